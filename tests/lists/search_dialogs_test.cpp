// SPDX-License-Identifier: GPL-3.0-or-later
// "Image Search" and "Search Albums" driven through their controls.
#include "album/albums.h"
#include "base/progress.h"
#include "controls/hot_label.h"
#include "lists/frm_search_albums.h"
#include "lists/frm_search_images.h"
#include "lists/search_image.h"
#include "lists/search_list.h"
#include "lists/search_parameters.h"
#include "tests/windows/album_fixture.h"
#include "tests/windows/modal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace quillo;
using namespace quillo::test;

namespace {

// Drives the picture-search and album-search dialogs through their widgets and checks both what
// they show and what they find. SearchFixture puts two small albums on disk and a result list over
// them; a click on Search turns the controls into TSearchParameters and fills that list, which
// resultCaptions makes easy to compare. Anything that must act while a call is blocking is set up
// before that call: the progress sink ahead of the click, and onModal ahead of ShowAlbumSearch.
QString shown(const QAbstractButton* button) {
    return button->text().remove(QLatin1Char('&'));
}

QStringList items(const QComboBox* combo) {
    QStringList list;
    for (int i = 0; i < combo->count(); ++i)
        list << combo->itemText(i);
    return list;
}

// Two albums in a collection and a results list over it. "Trip" holds Seaside, CHELSEA and
// Sunset, "Home" holds Sea view; every picture is 40 x 30.
struct SearchFixture {
    // The order of these members matters: `albums` is built from the root of `disk`, and `list` is
    // pointed at `albums`, so each is destroyed before what it uses.
    AlbumsOnDisk disk;
    TAlbums albums{disk.root};
    TSearchList list;
    TAlbum* trip = nullptr;
    TAlbum* home = nullptr;

    SearchFixture() {
        trip = add(QStringLiteral("Trip"), {"Seaside", "CHELSEA", "Sunset"});
        home = add(QStringLiteral("Home"), {"Sea view"});
        list.SetAlbums(&albums);
    }

    // Makes an album with one picture per caption, then overwrites the captions in order. The
    // local pointer gives up ownership only after Add has returned, so an exception before that
    // still frees the album. Trip is added before Home, which is the order the expected results
    // follow.
    TAlbum* add(const QString& title, std::initializer_list<const char*> captions) {
        auto album = disk.album(title, int(captions.size()));
        int i = 0;
        for (const char* caption : captions)
            album->Image(i++)->SetCaption(QString::fromLatin1(caption));
        albums.Add(album.get());
        return album.release();
    }

    QStringList resultCaptions() {
        QStringList captions;
        for (int i = 0; i < list.ResultCount(); ++i)
            captions << list.Result(i)->Caption();
        return captions;
    }
};

} // namespace

TEST(ImageSearch, DefaultsAndEnableRules) {
    SearchFixture fx;
    // With no album passed in there is nothing for "selected album" to mean, so that choice must
    // be disabled.
    TfrmSearchImages none(&fx.list, &fx.albums, nullptr);
    EXPECT_FALSE(none.rbSelectedAlbum->isEnabled());

    // Taken just before the dialog is made, because the dialog remembers its own time of creation
    // and the date check further down compares the two.
    const QDateTime before = QDateTime::currentDateTime();
    TfrmSearchImages f(&fx.list, &fx.albums, fx.trip);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Image Search"));
    EXPECT_TRUE(f.rbSelectedAlbum->isEnabled());
    EXPECT_TRUE(f.rbAllAlbums->isChecked());
    EXPECT_EQ(shown(f.rbAllAlbums), QStringLiteral("Search in all albums"));
    EXPECT_EQ(shown(f.rbSelectedAlbum), QStringLiteral("Search in selected album"));
    EXPECT_EQ(shown(f.rbLatestSearchResults),
              QStringLiteral("Search within the latest search results"));
    EXPECT_TRUE(f.edtText->text().isEmpty());
    const std::pair<QCheckBox*, const char*> fields[] = {{f.cbName, "Name"},
                                                         {f.cbPlace, "Place"},
                                                         {f.cbKeywords, "Keywords"},
                                                         {f.cbDescription, "Description"}};
    for (const auto& [box, text] : fields) {
        EXPECT_EQ(shown(box), QString::fromLatin1(text));
        EXPECT_TRUE(box->isChecked()) << text;
    }
    EXPECT_EQ(shown(f.cbSearchBySize), QStringLiteral("Search pictures which size is:"));
    EXPECT_EQ(items(f.cbSizeCriteria), QStringList({"less than", "is equal to", "greater than"}));
    EXPECT_EQ(f.cbSizeCriteria->currentIndex(), 0);
    EXPECT_TRUE(f.cbSize->isEditable());
    EXPECT_EQ(items(f.cbSize), QStringList({"320x240", "640x480", "800x600", "1024x768"}));
    EXPECT_EQ(f.cbSize->currentText(), QStringLiteral("1024x768"));
    EXPECT_EQ(shown(f.cbSearchByDate), QStringLiteral("Search pictures added within"));
    EXPECT_EQ(f.cbAddedWithin->currentText(), QStringLiteral("1 week of"));
    EXPECT_EQ(f.dtpDate->date(), before.date());
    EXPECT_EQ(shown(f.btnSearch), QStringLiteral("Search"));
    EXPECT_TRUE(f.btnSearch->isDefault());
    EXPECT_EQ(f.btnCancel->text(), QStringLiteral("Cancel"));
    EXPECT_TRUE(f.hlSummary->isHidden());

    // The size and date controls follow their boxes, both ways.
    const std::pair<QCheckBox*, std::vector<QWidget*>> switches[] = {
        {f.cbSearchBySize, {f.cbSizeCriteria, f.cbSize}},
        {f.cbSearchByDate, {f.cbAddedWithin, f.dtpDate}}};
    for (const auto& [box, controls] : switches) {
        // If the box starts unticked, setting it to false emits no signal, so the first round
        // checks the state the constructor left. The other two check the switch on and back off.
        for (bool on : {false, true, false}) {
            box->setChecked(on);
            for (QWidget* control : controls)
                EXPECT_EQ(control->isEnabled(), on) << control->metaObject()->className();
        }
    }

    // The date is the picker's day at the time of day the dialog was made.
    f.cbSearchByDate->setChecked(true);
    // Moves the day only. The time of day must survive, so three days earlier than `before` is the
    // expected value to within the time it took to build the dialog.
    f.dtpDate->setDate(before.date().addDays(-3));
    const TSearchParameters p = f.ReadParameters();
    const double expected = DateTimeFromQt(before.addDays(-3));
    EXPECT_TRUE(p.FByDate);
    // Dates count in days, so 5.0 / 86400 allows five seconds. The next check adds that the dialog
    // cannot be older than `before`; its 1e-9 of a day, less than a tenth of a millisecond, covers
    // rounding.
    EXPECT_NEAR(p.FDate, expected, 5.0 / 86400);
    EXPECT_GE(p.FDate, expected - 1e-9);

    f.show();
    EXPECT_EQ(f.focusWidget(), f.edtText);
}

// Months count as 30 days each, whatever the calendar says, so "6 months of" gives 180. The table
// has to keep the order of the combo box, as both are read by the same index.
TEST(ImageSearch, DayChoicesMapToDays) {
    SearchFixture fx;
    TfrmSearchImages f(&fx.list, &fx.albums, nullptr);
    const std::pair<const char*, int> choices[] = {
        {"1 day of", 1},     {"2 days of", 2},     {"3 days of", 3},     {"1 week of", 7},
        {"2 weeks of", 14},  {"3 weeks of", 21},   {"1 month of", 30},   {"2 months of", 60},
        {"3 months of", 90}, {"4 months of", 120}, {"5 months of", 150}, {"6 months of", 180}};
    // An assertion that ends the test, because the loop runs to the combo's count and would read
    // past the table if the combo had more entries.
    ASSERT_EQ(f.cbAddedWithin->count(), int(std::size(choices)));
    for (int i = 0; i < f.cbAddedWithin->count(); ++i) {
        f.cbAddedWithin->setCurrentIndex(i);
        EXPECT_EQ(f.cbAddedWithin->currentText(), QString::fromLatin1(choices[i].first));
        EXPECT_EQ(f.ReadParameters().FDays, choices[i].second) << choices[i].first;
    }
}

TEST(ImageSearch, EachFieldBoxSetsItsOwnFlag) {
    SearchFixture fx;
    TfrmSearchImages f(&fx.list, &fx.albums, nullptr);
    const std::pair<QCheckBox*, bool TSearchParameters::*> fields[] = {
        {f.cbName, &TSearchParameters::FInName},
        {f.cbPlace, &TSearchParameters::FInPlace},
        {f.cbKeywords, &TSearchParameters::FInKeywords},
        {f.cbDescription, &TSearchParameters::FInDescription}};
    for (const auto& cleared : fields) {
        QCheckBox* box = cleared.first;
        // Sets all four boxes in each round, which also ticks again the one cleared in the round
        // before. With a single box off, a box wired to another field's flag shows up as two wrong
        // flags.
        for (const auto& field : fields)
            field.first->setChecked(field.first != box);
        const TSearchParameters p = f.ReadParameters();
        for (const auto& [other, flag] : fields)
            EXPECT_EQ(p.*flag, other != box) << shown(box).toStdString() << " cleared";
    }
}

TEST(ImageSearch, SearchFillsListAndShowsSummary) {
    SearchFixture fx;
    TfrmSearchImages f(&fx.list, &fx.albums, fx.trip);
    f.show();
    // Leaves the caption as the one field searched, so the results depend on nothing else the
    // pictures may hold. "sea" is then found in Seaside, CHELSEA and Sea view, but not in Sunset.
    f.cbPlace->setChecked(false);
    f.cbKeywords->setChecked(false);
    f.cbDescription->setChecked(false);
    f.edtText->setText(QStringLiteral("sea"));
    // Enter in the text box runs the default button.
    QTest::keyClick(f.edtText, Qt::Key_Return);
    EXPECT_EQ(fx.resultCaptions(), QStringList({"Seaside", "CHELSEA", "Sea view"}));
    // The dialog was opened with Trip selected, yet a picture from Home is found: the selected
    // album plays no part while "all albums" is ticked.
    EXPECT_EQ(fx.list.Result(2)->Album(), fx.home);
    EXPECT_FALSE(f.hlSummary->isHidden());
    EXPECT_EQ(f.hlSummary->text(), QStringLiteral("Found 3 pictures matching search criteria"));
    EXPECT_FALSE(f.btnSearch->isEnabled());
    EXPECT_EQ(f.btnCancel->text(), QStringLiteral("Close"));
    EXPECT_EQ(f.focusWidget(), f.btnCancel);
    EXPECT_TRUE(f.isVisible());

    // Each kind of criterion control brings the button back.
    const std::function<void()> changes[] = {
        [&] { f.rbLatestSearchResults->setChecked(true); },
        [&] { f.edtText->setText(QStringLiteral("chel")); },
        [&] { f.cbKeywords->setChecked(true); },
        [&] { f.cbSearchByDate->setChecked(true); },
        [&] { f.cbAddedWithin->setCurrentIndex(0); },
        [&] { f.dtpDate->setDate(f.dtpDate->date().addDays(-1)); },
        [&] { f.cbSize->setEditText(QStringLiteral("10x10")); },
        [&] { f.cbSizeCriteria->setCurrentIndex(2); },
    };
    // The button is switched off by hand before each change, so each control has to bring it back
    // alone. A change must really alter the value, since Qt widgets emit no change signal
    // otherwise; index 0, for instance, differs from the default "1 week of" at index 3.
    for (const auto& change : changes) {
        f.btnSearch->setEnabled(false);
        change();
        EXPECT_TRUE(f.btnSearch->isEnabled());
    }

    // Narrowing the latest results in place.
    f.cbSearchByDate->setChecked(false);
    f.rbLatestSearchResults->setChecked(true);
    f.edtText->setText(QStringLiteral("chel"));
    QTest::mouseClick(f.btnSearch, Qt::LeftButton);
    EXPECT_EQ(fx.resultCaptions(), QStringList({"CHELSEA"}));
    EXPECT_EQ(f.hlSummary->text(), QStringLiteral("Found 1 pictures matching search criteria"));

    // The selected album only, with the size condition read from the boxes.
    f.edtText->clear();
    // Sunset comes back although the latest results held CHELSEA alone, so this choice searches
    // the album afresh and not the earlier results.
    f.rbSelectedAlbum->setChecked(true);
    f.cbSearchBySize->setChecked(true);
    f.cbSizeCriteria->setCurrentIndex(2);
    // The blanks around the size must be ignored. At 40 x 30 the pictures exceed 39x29 on both
    // sides; against 40x29 below, the width is only equal, so none of them counts as greater even
    // though 30 exceeds 29.
    f.cbSize->setEditText(QStringLiteral(" 39x29 "));
    QTest::mouseClick(f.btnSearch, Qt::LeftButton);
    EXPECT_EQ(fx.resultCaptions(), QStringList({"Seaside", "CHELSEA", "Sunset"}));
    f.cbSize->setEditText(QStringLiteral("40x29"));
    QTest::mouseClick(f.btnSearch, Qt::LeftButton);
    EXPECT_EQ(fx.list.ResultCount(), 0);
    EXPECT_EQ(f.hlSummary->text(), QStringLiteral("Found 0 pictures matching search criteria"));

    // A click on the summary closes the dialog.
    QTest::mouseClick(f.hlSummary, Qt::LeftButton);
    EXPECT_FALSE(f.isVisible());
}

// The progress window lets input through between the steps of a search; here that input
// comes from the progress sink, at the first step.
class InputDuringSearch : public ProgressSink {
public:
    std::function<void()> OnFirstStep;
    bool Stop = false;
    void show(const QString&, bool) override {}
    void setPosition(int) override {
        // The callback is emptied before it runs, because the input it sends could lead back here.
        // It therefore runs once, however many steps the search reports.
        if (auto step = std::exchange(OnFirstStep, nullptr)) step();
    }
    void setText(const QString&) override {}
    void hide() override {}
    bool stopped() const override { return Stop; }
};

TEST(ImageSearch, InputDuringSearchNeitherClosesNorSearchesAgain) {
    SearchFixture fx;
    TfrmSearchImages f(&fx.list, &fx.albums, nullptr);
    f.show();
    f.edtText->setText(QStringLiteral("sea"));
    InputDuringSearch sink;
    // The sink is a local object, so the previous one has to be put back before this test returns.
    ProgressSink* previous = SetProgressSink(&sink);
    int searchesSeen = 0;
    // Runs inside the mouse click below, in the middle of the search. It tries each way to disturb
    // it: Escape, closing the window, a new text and Enter. Setting Stop last ends the search
    // after the first step.
    sink.OnFirstStep = [&] {
        ++searchesSeen;
        EXPECT_FALSE(f.btnSearch->isEnabled());
        QTest::keyClick(f.edtText, Qt::Key_Escape);
        f.close();
        f.edtText->setText(QStringLiteral("sun")); // a criterion change does not re-arm Search
        QTest::keyClick(f.edtText, Qt::Key_Return);
        sink.Stop = true; // "Stop": keeps what was found so far
    };
    QTest::mouseClick(f.btnSearch, Qt::LeftButton);
    SetProgressSink(previous);

    // Shows that the callback ran at all; without it the checks below would say nothing about
    // input during a search.
    EXPECT_EQ(searchesSeen, 1);
    EXPECT_TRUE(f.isVisible());
    // Seaside matches "sea", the text at the time of the click, and not "sun", typed during the
    // search. The stop keeps Sea view and CHELSEA from being reached.
    EXPECT_EQ(fx.resultCaptions(), QStringList({"Seaside"}));
    EXPECT_EQ(f.hlSummary->text(), QStringLiteral("Found 1 pictures matching search criteria"));
    EXPECT_FALSE(f.btnSearch->isEnabled());
    EXPECT_EQ(f.btnCancel->text(), QStringLiteral("Close"));
}

TEST(ImageSearch, DateWindowComesFromThePicker) {
    SearchFixture fx;
    const QDateTime now = QDateTime::currentDateTime();
    fx.trip->Image(0)->SetDate(DateTimeFromQt(now.addDays(-2)));
    fx.trip->Image(1)->SetDate(DateTimeFromQt(now.addDays(-9)));
    fx.trip->Image(2)->SetDate(DateTimeFromQt(now.addDays(-40)));
    fx.home->Image(0)->SetDate(DateTimeFromQt(now.addDays(-100)));
    TfrmSearchImages f(&fx.list, &fx.albums, nullptr);
    f.show();
    f.cbSearchByDate->setChecked(true);
    // Picker offset, index in the day choices, expected captions. The window reaches back from the
    // picker's date and includes its edge: Sunset is 40 days old, exactly 2 days before day 38.
    // Sea view, at 100 days, lies 5 before day 95 and so within the week, while Sunset is 55 days
    // away on the other side.
    const std::tuple<int, int, QStringList> cases[] = {
        {0, 3, {"Seaside"}},                                   // 1 week of today
        {0, 5, {"Seaside", "CHELSEA"}},                        // 3 weeks of today
        {-38, 1, {"Sunset"}},                                  // 2 days of 38 days ago
        {-95, 3, {"Sea view"}},                                // 1 week of 95 days ago
        {0, 11, {"Seaside", "CHELSEA", "Sunset", "Sea view"}}, // 6 months of today
    };
    for (const auto& [offset, choice, expected] : cases) {
        // Each case after the first changes the day or the choice, which enables the Search button
        // that the previous search switched off. Two equal cases in a row would click a disabled
        // button.
        f.dtpDate->setDate(now.date().addDays(offset));
        f.cbAddedWithin->setCurrentIndex(choice);
        QTest::mouseClick(f.btnSearch, Qt::LeftButton);
        EXPECT_EQ(fx.resultCaptions(), expected) << offset << " " << choice;
    }
}

TEST(ImageSearch, InvalidSizeShowsErrorAndSearchesNothing) {
    SearchFixture fx;
    TfrmSearchImages f(&fx.list, &fx.albums, nullptr);
    f.show();
    // Puts a known result in the list first, so that the failed searches below can be seen to
    // leave it untouched.
    f.edtText->setText(QStringLiteral("sun"));
    QTest::mouseClick(f.btnSearch, Qt::LeftButton);
    ASSERT_EQ(fx.resultCaptions(), QStringList({"Sunset"}));

    MessageCollector boxes;
    f.edtText->setText(QStringLiteral("sea"));
    f.cbSearchBySize->setChecked(true);
    const char* sizes[] = {"axb", "-1x5", "", "x", "640"};
    for (const char* size : sizes) {
        // Emptied for each size, so that one box per click can be counted, and so that the check
        // after the loop sees the message for "640" alone.
        boxes.clear();
        f.cbSize->setEditText(QString::fromLatin1(size));
        QTest::mouseClick(f.btnSearch, Qt::LeftButton);
        ASSERT_EQ(boxes.boxes().size(), 1u) << size;
        EXPECT_FALSE(boxes.boxes()[0].first.isEmpty()) << size;
        EXPECT_EQ(boxes.boxes()[0].second, TMsgKind::mkError) << size;
        EXPECT_EQ(fx.resultCaptions(), QStringList({"Sunset"})) << size;
        // A refused search leaves the button enabled, which the loop also relies on for its next
        // click.
        EXPECT_TRUE(f.btnSearch->isEnabled()) << size;
    }
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral(
                                 "\"640\" is not a valid picture size. Enter the width and height "
                                 "in pixels, for example 640x480.")});

    // An unticked size condition leaves the size text alone.
    boxes.clear();
    // The combo still holds the invalid "640"; the search must now run without reading it.
    f.cbSearchBySize->setChecked(false);
    QTest::mouseClick(f.btnSearch, Qt::LeftButton);
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(fx.resultCaptions(), QStringList({"Seaside", "CHELSEA", "Sea view"}));

    QTest::keyClick(f.edtText, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
}

TEST(AlbumSearch, DefaultsAndResults) {
    {
        // Kept in a block of its own, so this dialog is gone before ShowAlbumSearch opens others.
        TfrmSearchAlbums f;
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Search Albums"));
        EXPECT_TRUE(f.edtText->text().isEmpty());
        for (QCheckBox* box : {f.cbTitle, f.cbDescription, f.cbKeywords})
            EXPECT_TRUE(box->isChecked());
        EXPECT_EQ(shown(f.cbTitle), QStringLiteral("Title"));
        EXPECT_EQ(shown(f.cbDescription), QStringLiteral("Description"));
        EXPECT_EQ(shown(f.cbKeywords), QStringLiteral("Keywords"));
        EXPECT_TRUE(f.btnOk->isDefault());
        EXPECT_EQ(f.btnOk->text(), QStringLiteral("OK"));
        EXPECT_EQ(f.btnCancel->text(), QStringLiteral("Cancel"));
    }

    // How the dialog is closed, with what text: only OK with a text gives a search.
    struct Case {
        const char* name;
        QString text;
        std::function<void(TfrmSearchAlbums*)> close;
        bool result;
    };
    // The text " x " must come back with its blanks, as the loop compares it untrimmed.
    const Case cases[] = {
        {"OK", QStringLiteral("sea"),
         [](TfrmSearchAlbums* f) { QTest::mouseClick(f->btnOk, Qt::LeftButton); }, true},
        {"Enter", QStringLiteral(" x "),
         [](TfrmSearchAlbums* f) { QTest::keyClick(f->edtText, Qt::Key_Return); }, true},
        {"OK, empty", QString(),
         [](TfrmSearchAlbums* f) { QTest::mouseClick(f->btnOk, Qt::LeftButton); }, false},
        {"Cancel", QStringLiteral("sea"),
         [](TfrmSearchAlbums* f) { QTest::mouseClick(f->btnCancel, Qt::LeftButton); }, false},
        {"Escape", QStringLiteral("sea"),
         [](TfrmSearchAlbums* f) { QTest::keyClick(f->edtText, Qt::Key_Escape); }, false},
    };
    for (const Case& c : cases) {
        TAlbumSearchParameters p;
        // A marker that must still be there when the dialog is refused. InDescription works the
        // same way: it starts true and is unticked in the dialog, so it turns false only if the
        // choices were copied back.
        p.Text = QStringLiteral("before");
        // Has to be arranged before ShowAlbumSearch, which does not return until the dialog is
        // closed.
        onModal<TfrmSearchAlbums>([&](TfrmSearchAlbums* f) {
            f->edtText->setText(c.text);
            f->cbDescription->setChecked(false);
            c.close(f);
        });
        EXPECT_EQ(ShowAlbumSearch(p), c.result) << c.name;
        EXPECT_EQ(p.Text, c.result ? c.text : QStringLiteral("before")) << c.name;
        EXPECT_EQ(p.InDescription, !c.result) << c.name;
        EXPECT_TRUE(p.InTitle && p.InKeywords) << c.name;
    }

    // One dialog at a time.
    bool nestedRefused = false;
    onModal<TfrmSearchAlbums>([&](TfrmSearchAlbums* f) {
        TAlbumSearchParameters inner;
        // Called while the outer dialog is open. It has to return false at once, since a second
        // dialog would block inside this callback and the reject below would not be reached.
        nestedRefused = !ShowAlbumSearch(inner);
        f->reject();
    });
    TAlbumSearchParameters p;
    EXPECT_FALSE(ShowAlbumSearch(p));
    EXPECT_TRUE(nestedRefused);
    EXPECT_EQ(TfrmSearchAlbums::Instance(), nullptr);
}
