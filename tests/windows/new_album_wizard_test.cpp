// SPDX-License-Identifier: GPL-3.0-or-later
// The new album wizard driven through its controls, on an album not yet on disk.
#include "app/frm_new_album_wizard.h"
#include "lists/image_explorer.h"
#include "tests/support/dark_palette.h"
#include "tests/windows/album_fixture.h"
#include "tests/windows/modal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>
#include <optional>

using namespace quillo;
using namespace quillo::test;

namespace {

// Works the wizard through its real widgets and compares the result with the album object, the
// returned folder, the message boxes and the contents of the albums root. Page and field tests
// build the dialog themselves and show it without a modal loop. Tests of finishing and cancelling
// call RunNewAlbumWizard, which blocks until the dialog closes, so the steps to perform must be
// handed to onModal before that call. The title "Home" is already taken in the root, which gives
// the tests a name the wizard refuses.
const QString kTaken =
    QStringLiteral("Cannot change the title of album \"Untitled Album\" to \"Home\". Probably "
                   "album with this name already exists.");
// The one box expected for both a line break ("sea\nsand") and a tab ("x\ty") in the keywords.
const QString kBadKeywords =
    QStringLiteral("Invalid keywords. Keywords should not contain control characters or spaces.");

// An albums root holding the album "Home", and a new album object for it, not on disk.
struct NewAlbum {
    // Has to stay the first member: the two albums below are initialised from it, and being
    // destroyed in reverse order they go before it does.
    AlbumsOnDisk disk;
    std::unique_ptr<TAlbum> home = disk.album(QStringLiteral("Home"), 0);
    // Knows its root folder but is not written there, so rootEntries() lists just "Home" until
    // something creates a folder for this album.
    std::unique_ptr<TAlbum> album = [this] {
        auto a = std::make_unique<TAlbum>(disk.root);
        a->SetTitle(QStringLiteral("Untitled Album"));
        return a;
    }();

    // Lists files as well as folders, so a stray file left in the root fails a comparison too.
    QStringList rootEntries() const {
        return QDir(disk.root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    }
};

// Keeps the event loop running for up to five seconds, because the numbered caption comes from a
// posted update; gives false if it has not arrived by then.
bool waitForStepCaption(TfrmNewAlbumWizard* f, const QString& expected) {
    return QTest::qWaitFor([&] { return f->lblCaptionText->text() == expected; }, 5000);
}

// Needed before any check of QApplication::focusWidget(), which is null while no window of the
// application is active. A failed ASSERT leaves this helper, not the calling test.
void showActive(QWidget* w) {
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
}

// Moves forward only, by clicking Next. It stops at index 3, the last page, because Next is the
// Finish button there and another click would close the wizard. Asked for a page already passed,
// it runs on to the last page and the assertion fails. The pages on the way must hold values that
// Next accepts.
void goToPage(TfrmNewAlbumWizard* f, QWidget* page) {
    while (f->pcMain->currentWidget() != page && f->pcMain->currentIndex() < 3)
        f->btnNext->click();
    ASSERT_EQ(f->pcMain->currentWidget(), page);
}

void selectFolder(TfrmNewAlbumWizard* f, const QString& path) {
    auto* model = qobject_cast<QFileSystemModel*>(f->stvBrowser->model());
    // A path that does not exist gives an invalid index, so the folder has to be created before
    // this is called.
    const QModelIndex index = model->index(path);
    ASSERT_TRUE(index.isValid()) << path.toStdString();
    // Makes the folder current and also selects it; the preview test shows that a merely current
    // folder is a different state.
    f->stvBrowser->setCurrentIndex(index);
}

} // namespace

TEST(NewAlbumWizard, WalksThePagesWithStepCaptions) {
    // Declared before the wizard in each test that builds one, so that the wizard, which is given
    // a bare pointer to the album, is destroyed first.
    NewAlbum n;
    TfrmNewAlbumWizard f(n.album.get());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("New Photo Album Wizard"));
    f.show();

    struct Step {
        QWidget* page;
        QString title;
    };
    const std::vector<Step> steps = {
        {f.tsWelcome, QStringLiteral("Welcome to the New Photo Album Wizard")},
        {f.tsProperties, QStringLiteral("Specify the new album properties")},
        {f.tsImages, QStringLiteral("Select folder with photos. You may skip this step.")},
        {f.tsFinish, QStringLiteral("Ready to create the new photo album.")},
    };
    // Checks the page with index i from zero, while captions count from one: for i = 2 the title
    // is first plain and then becomes "Step 3. Select folder with photos...". The plain title must
    // be compared before the wait, as the wait lets the posted update through.
    auto expectPage = [&](int i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(f.pcMain->currentWidget(), steps[i].page);
        // The plain title first; the numbered one once the posted update has arrived.
        EXPECT_EQ(f.lblCaptionText->text(), steps[i].title);
        EXPECT_TRUE(
            waitForStepCaption(&f, QStringLiteral("Step %1. ").arg(i + 1) + steps[i].title));
        EXPECT_EQ(f.btnBack->isEnabled(), i > 0);
        EXPECT_EQ(f.btnNext->text(), i == 3 ? QStringLiteral("Finish") : QStringLiteral("Next >"));
    };
    EXPECT_EQ(f.btnBack->text(), QStringLiteral("< Back"));
    EXPECT_EQ(f.btnCancel->text(), QStringLiteral("Cancel"));
    EXPECT_TRUE(f.btnNext->isDefault());
    expectPage(0);
    for (int i = 1; i < 4; ++i) {
        f.btnNext->click();
        expectPage(i);
    }
    // Starts at 2 because the loop above ended on page 3, and ends on page 0, where Back must be
    // disabled again.
    for (int i = 2; i >= 0; --i) {
        f.btnBack->click();
        expectPage(i);
    }
    // Three clicks on Next lead from page 0 to page 3; a fourth would have been Finish.
    EXPECT_TRUE(f.isVisible());
}

TEST(NewAlbumWizard, PropertiesPageShowsTheAlbumAndKeepsTyping) {
    NewAlbum n;
    // The album holds the line break as \r\n, while the plain text edit gives it back as \n, hence
    // the different text expected below.
    n.album->SetDescription(QStringLiteral("Sea\r\nand sand"));
    n.album->SetKeywords(QStringLiteral("beach"));
    n.album->SetAlbumType(atWork);
    TfrmNewAlbumWizard f(n.album.get());
    f.show();
    goToPage(&f, f.tsProperties);
    EXPECT_EQ(f.edtTitle->text(), QStringLiteral("Untitled Album"));
    EXPECT_EQ(f.mmDescription->toPlainText(), QStringLiteral("Sea\nand sand"));
    EXPECT_EQ(f.mmKeywords->toPlainText(), QStringLiteral("beach"));
    const QStringList types = {
        QStringLiteral("Personal Album (keep your personal photos here)"),
        QStringLiteral("Family Album (for your family photos)"),
        QStringLiteral("Holiday Album (keep the pictures of your vacation)"),
        QStringLiteral("Work Album (a place for the photos of your workmates)"),
        QStringLiteral("Private Album (keep your private photoes here)"),
    };
    ASSERT_EQ(f.cbAlbumType->count(), types.size());
    for (int i = 0; i < types.size(); ++i)
        EXPECT_EQ(f.cbAlbumType->itemText(i), types[i]);
    // The value of the album type serves directly as the row of the combo box, so the order of the
    // rows must follow the enumeration.
    EXPECT_EQ(f.cbAlbumType->currentIndex(), int(atWork));

    // What was typed but not yet applied survives a trip to another page.
    f.mmDescription->setPlainText(QStringLiteral("typed"));
    f.cbAlbumType->setCurrentIndex(int(atHoliday));
    f.btnBack->click();
    f.btnNext->click();
    EXPECT_EQ(f.mmDescription->toPlainText(), QStringLiteral("typed"));
    EXPECT_EQ(f.cbAlbumType->currentIndex(), int(atHoliday));
}

TEST(NewAlbumWizard, LeavingAFieldChecksItsValue) {
    NewAlbum n;
    MessageCollector boxes;
    TfrmNewAlbumWizard f(n.album.get());
    showActive(&f);
    goToPage(&f, f.tsProperties);

    struct Case {
        QString typed;
        QString box; // empty: accepted
        // What the album must hold after the field was left; the keywords cases further down use
        // it for the keywords.
        QString title;
    };
    // The order matters, since all cases run on one dialog and one album. "Trip" comes last
    // because it is the one that changes the title. The empty title raises no box, yet the album
    // keeps the title it had.
    const std::vector<Case> titles = {
        {QStringLiteral("Home"), kTaken, QStringLiteral("Untitled Album")},
        {QStringLiteral("a/b"), QStringLiteral("The title contains invalid characters."),
         QStringLiteral("Untitled Album")},
        {QString(), QString(), QStringLiteral("Untitled Album")},
        {QStringLiteral("Trip"), QString(), QStringLiteral("Trip")},
    };
    for (const Case& c : titles) {
        SCOPED_TRACE(c.typed.toStdString());
        boxes.clear();
        // A refused title is replaced in the field by the one the album had before the attempt.
        const QString before = n.album->Title();
        f.edtTitle->setFocus();
        f.edtTitle->setText(c.typed);
        // Leaving the field is what starts the check. Focus goes on to the description if the
        // title is accepted and stays in the title if not.
        QTest::keyClick(f.edtTitle, Qt::Key_Tab);
        EXPECT_EQ(n.album->Title(), c.title);
        if (c.box.isEmpty()) {
            EXPECT_TRUE(boxes.boxes().empty());
            EXPECT_EQ(QApplication::focusWidget(), f.mmDescription);
        } else {
            ASSERT_EQ(boxes.boxes().size(), 1u);
            EXPECT_EQ(boxes.boxes()[0].first, c.box);
            EXPECT_EQ(boxes.boxes()[0].second, TMsgKind::mkWarning);
            EXPECT_EQ(f.edtTitle->text(), before);
            EXPECT_EQ(QApplication::focusWidget(), f.edtTitle);
        }
    }

    // Each case builds on the one before: the first refusal leaves the keywords empty, "sea" is
    // accepted, and the second refusal falls back to "sea".
    const std::vector<Case> keywords = {
        {QStringLiteral("sea\nsand"), kBadKeywords, QString()},
        {QStringLiteral("sea"), QString(), QStringLiteral("sea")},
        {QStringLiteral("x\ty"), kBadKeywords, QStringLiteral("sea")},
    };
    for (const Case& c : keywords) {
        SCOPED_TRACE(c.typed.toStdString());
        boxes.clear();
        f.mmKeywords->setFocus();
        f.mmKeywords->setPlainText(c.typed);
        QTest::keyClick(f.mmKeywords, Qt::Key_Tab);
        EXPECT_EQ(n.album->Keywords(), c.title);
        EXPECT_EQ(boxes.texts(), c.box.isEmpty() ? QStringList() : QStringList{c.box});
        EXPECT_EQ(f.mmKeywords->toPlainText(), c.title);
        // Compares two truth values: the focus must still be in the field exactly when a box was
        // expected.
        EXPECT_EQ(QApplication::focusWidget() == f.mmKeywords, !c.box.isEmpty());
    }

    // Next from a refused name keeps the page, once for the one box.
    boxes.clear();
    f.edtTitle->setFocus();
    f.edtTitle->setText(QStringLiteral("Home"));
    // Return reaches Next as the default button of the dialog. The title is "Trip" by now, so the
    // box names that instead of "Untitled Album".
    QTest::keyClick(f.edtTitle, Qt::Key_Return);
    EXPECT_EQ(boxes.texts(),
              QStringList{QStringLiteral("Cannot change the title of album \"Trip\" to "
                                         "\"Home\". Probably album with this name already "
                                         "exists.")});
    EXPECT_EQ(f.pcMain->currentWidget(), f.tsProperties);
    EXPECT_EQ(f.edtTitle->text(), QStringLiteral("Trip"));
    // The album is still off disk: renames only checked the name.
    EXPECT_EQ(n.rootEntries(), QStringList{QStringLiteral("Home")});
}

TEST(NewAlbumWizard, FinishAppliesEverythingAndStaysOpenOnARefusal) {
    NewAlbum n;
    MessageCollector boxes;
    // A value the wizard would not produce, to show that the call itself empties the argument when
    // no folder was chosen.
    QString folder = QStringLiteral("unchanged");
    bool stayed = false;
    // Capturing by reference works here because RunNewAlbumWizard returns only after the dialog
    // has closed, while these locals still exist.
    onModal<TfrmNewAlbumWizard>([&](TfrmNewAlbumWizard* f) {
        goToPage(f, f->tsProperties);
        f->mmDescription->setPlainText(QStringLiteral("Two\nlines"));
        f->cbAlbumType->setCurrentIndex(int(atPrivate));
        goToPage(f, f->tsFinish);
        // Values set without leaving the fields reach the album only at Finish.
        f->edtTitle->setText(QStringLiteral("Home"));
        f->mmKeywords->setPlainText(QStringLiteral("sea\nsand"));
        // Both fields are wrong now, but this click reports just the title. The second click, with
        // "Summer" in place, reports the keywords, and the third one closes the dialog. That makes
        // two boxes for three clicks, in the order compared below.
        f->btnNext->click();
        stayed = f->isVisible() && f->pcMain->currentWidget() == f->tsFinish;
        f->edtTitle->setText(QStringLiteral("Summer"));
        f->btnNext->click();
        stayed = stayed && f->isVisible();
        f->mmKeywords->setPlainText(QStringLiteral("sea"));
        f->btnNext->click();
    });
    EXPECT_TRUE(RunNewAlbumWizard(n.album.get(), folder));
    EXPECT_TRUE(stayed);
    EXPECT_EQ(boxes.texts(), (QStringList{kTaken, kBadKeywords}));
    EXPECT_TRUE(folder.isEmpty());
    EXPECT_EQ(n.album->Title(), QStringLiteral("Summer"));
    EXPECT_EQ(n.album->Description(), QStringLiteral("Two\nlines"));
    EXPECT_EQ(n.album->Keywords(), QStringLiteral("sea"));
    EXPECT_EQ(n.album->AlbumType(), atPrivate);
    // Finishing changes the album object only; no folder "Summer" appears in the root.
    EXPECT_EQ(n.rootEntries(), QStringList{QStringLiteral("Home")});
    EXPECT_EQ(TfrmNewAlbumWizard::Instance(), nullptr);
}

TEST(NewAlbumWizard, CancelLeavesNothingAndOneWizardAtATime) {
    NewAlbum n;
    const QString pictures = makeTempDir(QStringLiteral("pics"));
    QString folder = QStringLiteral("unchanged");
    bool nestedRefused = false;
    onModal<TfrmNewAlbumWizard>([&](TfrmNewAlbumWizard* f) {
        QString nested;
        // Has to return at once with false. A second modal dialog would block this action, and the
        // first one could not be worked any further.
        nestedRefused = !RunNewAlbumWizard(f->Album(), nested);
        goToPage(f, f->tsImages);
        f->cbAddPictures->setChecked(true);
        // The box is ticked and a folder selected, which Finish would return, so the empty folder
        // below is due to the cancelling.
        selectFolder(f, pictures);
        goToPage(f, f->tsFinish);
        f->edtTitle->setText(QStringLiteral("Other"));
        QTest::keyClick(f, Qt::Key_Escape);
    });
    EXPECT_FALSE(RunNewAlbumWizard(n.album.get(), folder));
    EXPECT_TRUE(nestedRefused);
    EXPECT_TRUE(folder.isEmpty());
    EXPECT_EQ(n.album->Title(), QStringLiteral("Untitled Album"));
    EXPECT_EQ(n.rootEntries(), QStringList{QStringLiteral("Home")});
    // Without an album the call returns false without opening a dialog, so no action is queued for
    // it.
    EXPECT_FALSE(RunNewAlbumWizard(nullptr, folder));

    // Escape from a field holding a refused name closes without a box.
    MessageCollector boxes;
    onModal<TfrmNewAlbumWizard>([&](TfrmNewAlbumWizard* f) {
        goToPage(f, f->tsProperties);
        f->edtTitle->setFocus();
        f->edtTitle->setText(QStringLiteral("Home"));
        QTest::keyClick(f->edtTitle, Qt::Key_Escape);
    });
    EXPECT_FALSE(RunNewAlbumWizard(n.album.get(), folder));
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(n.album->Title(), QStringLiteral("Untitled Album"));
}

TEST(NewAlbumWizard, PicturesFolderNeedsTheBoxAndAFolder) {
    const QString pictures = makeTempDir(QStringLiteral("pics"));
    struct Case {
        bool tick;
        QString select; // empty: no selection
        QString expected;
    };
    // Both conditions are tried singly and then together; only the last case gives a folder, and
    // it comes back with a slash at its end.
    const std::vector<Case> cases = {
        {false, pictures, QString()},
        {true, QString(), QString()},
        {true, pictures, pictures + QLatin1Char('/')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tick);
        NewAlbum n;
        QString folder = QStringLiteral("unchanged");
        onModal<TfrmNewAlbumWizard>([&](TfrmNewAlbumWizard* f) {
            goToPage(f, f->tsImages);
            f->cbAddPictures->setChecked(c.tick);
            // In the first case the tree is disabled, but selecting from code works all the same,
            // so an unticked box with a selected folder is really tested.
            if (!c.select.isEmpty()) selectFolder(f, c.select);
            goToPage(f, f->tsFinish);
            f->btnNext->click();
        });
        EXPECT_TRUE(RunNewAlbumWizard(n.album.get(), folder));
        EXPECT_EQ(folder, c.expected);
    }
}

TEST(NewAlbumWizard, PreviewScansTheSelectedFolderWhileTicked) {
    NewAlbum n;
    const QString pictures = makeTempDir(QStringLiteral("pics"));
    for (const QString& name : {QStringLiteral("a.png"), QStringLiteral("sub/b.jpg")}) {
        // QImage::save creates no folders, so this write has to bring "sub" into being before
        // b.jpg is saved over the empty file.
        writeFile(pictures + QLatin1Char('/') + name, QByteArray());
        QImage image(20, 10, QImage::Format_RGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(pictures + QLatin1Char('/') + name));
    }
    // Must not be counted: the preview is expected to hold two items, a.png and sub/b.jpg.
    writeFile(pictures + QStringLiteral("/notes.txt"), "text");

    TfrmNewAlbumWizard f(n.album.get());
    f.show();
    goToPage(&f, f.tsImages);
    TImageExplorer* preview = f.ImageExplorer();
    EXPECT_EQ(f.cbAddPictures->text(), QStringLiteral("&Add pictures from selected folder"));
    EXPECT_FALSE(f.cbAddPictures->isChecked());
    EXPECT_FALSE(f.stvBrowser->isEnabled());
    EXPECT_FALSE(f.pnlFolderPreview->isEnabled());
    EXPECT_FALSE(preview->isVisible());
    // The tree opens at the home folder without taking it as the pictures folder.
    auto* model = qobject_cast<QFileSystemModel*>(f.stvBrowser->model());
    EXPECT_EQ(model->filePath(f.stvBrowser->currentIndex()), QDir::homePath());
    EXPECT_FALSE(f.stvBrowser->selectionModel()->hasSelection());

    f.cbAddPictures->setChecked(true);
    EXPECT_TRUE(f.stvBrowser->isEnabled());
    EXPECT_TRUE(f.pnlFolderPreview->isEnabled());
    EXPECT_TRUE(preview->isVisible());
    selectFolder(&f, pictures);
    EXPECT_EQ(preview->Folder(), pictures + QLatin1Char('/'));
    EXPECT_TRUE(preview->Recursive());
    // The items arrive while the event loop runs. Reaching two also proves that the subfolder was
    // read, as the folder itself holds one picture.
    EXPECT_TRUE(QTest::qWaitFor([&] { return preview->ItemCount() == 2; }, 5000));

    // Clearing the box hides the preview and stops its scan; leaving the page stops it too,
    // and coming back to the page with the box ticked scans again.
    f.cbAddPictures->setChecked(false);
    EXPECT_FALSE(preview->isVisible());
    EXPECT_TRUE(preview->Folder().isEmpty());
    f.cbAddPictures->setChecked(true);
    // No folder was selected anew: the tree kept its selection while the box was clear.
    EXPECT_EQ(preview->Folder(), pictures + QLatin1Char('/'));
    f.btnNext->click();
    EXPECT_TRUE(preview->Folder().isEmpty());
    f.btnBack->click();
    EXPECT_EQ(preview->Folder(), pictures + QLatin1Char('/'));
}

// The header band is white with black text under a light palette; under a dark one every text
// of every page reads on what it stands on.
TEST(NewAlbumWizard, TextsReadUnderALightAndADarkPalette) {
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        // Declared outside the branch and before the wizard, so that the dark palette is in force
        // when the wizard is built and until it is destroyed.
        std::optional<DarkApplicationPalette> darkness;
        if (dark) darkness.emplace();
        NewAlbum n;
        TfrmNewAlbumWizard f(n.album.get());
        const QWidget* band = f.findChild<QWidget*>(QStringLiteral("pnlWizardHeader"));
        ASSERT_TRUE(band);
        if (!dark) {
            EXPECT_EQ(band->palette().color(QPalette::Window), QColor(Qt::white));
            EXPECT_EQ(band->palette().color(QPalette::WindowText), QColor(Qt::black));
            continue;
        }
        // Under a dark palette the band takes the palette's Base colour in place of the fixed
        // white.
        EXPECT_EQ(band->palette().color(QPalette::Window), darkPalette().color(QPalette::Base));
        EXPECT_TRUE(unreadableTexts(&f).isEmpty())
            << unreadableTexts(&f).join(QLatin1Char(' ')).toStdString();
    }
}
