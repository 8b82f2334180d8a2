// SPDX-License-Identifier: GPL-3.0-or-later
// The publishing wizard's web job driven through its controls, offscreen.
#include "base/messagebox.h"
#include "base/web_addresses.h"
#include "controls/hot_label.h"
#include "tests/support/dark_palette.h"
#include "tests/support/test_env.h"
#include "tests/webalbum/webalbum_fixture.h"
#include "tests/windows/modal.h"
#include "webalbum/album_delivery.h"
#include "webalbum/frm_web_album_wizard.h"
#include "webalbum/images_list.h"
#include "webalbum/publish_folder.h"
#include "webalbum/web_album_generator.h"
#include "webalbum/wizard_page_cd.h"
#include "webalbum/wizard_page_folder.h"
#include "webalbum/wizard_page_options.h"
#include "webalbum/wizard_page_progress.h"
#include "webalbum/wizard_page_template.h"
#include "webalbum/wizard_page_welcome.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <optional>

using namespace quillo;
using namespace quillo::test;

namespace {

// A templates root with the grid template under three folders, named as given.
QString makeTemplatesRoot(const QStringList& names) {
    const QString root = makeTempDir(QStringLiteral("templates"));
    int folder = 0;
    for (const QString& name : names) {
        // Folders are numbered in the order of the names, so the first name is always in t0; a
        // test that browses to a template's own folder relies on this.
        const QString dir = root + QStringLiteral("/t%1").arg(folder++);
        const QString file = writeGridTemplate(dir);
        QByteArray text = readFile(file);
        // The grid template is written with the default attribute Name="Test", and this
        // replacement is what tells the templates apart. The name goes into the XML unescaped, so
        // it must not hold quotes or ampersands.
        text.replace("Name=\"Test\"", "Name=\"" + name.toUtf8() + "\"");
        writeFile(file, text);
    }
    return root;
}

// Picks Folder in the folder chooser once it is open (gives up after about five seconds). The
// chooser is moved into Folder with an empty file name, so it answers Folder itself whatever its
// list has loaded or selected meanwhile; selecting Folder as an entry of its parent would leave
// the answer to the file-name field, which may still name the parent.
void chooseWhenOpen(const QString& Folder, int Tries = 1000) {
    // The caller arms this before the click that opens the chooser, because that click does not
    // return while the chooser is open; the timer then fires inside the chooser's own event loop.
    // Each miss arms a new timer with one try less, so 1000 tries of 5 ms make the five seconds.
    QTimer::singleShot(5, [Folder, Tries] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            if (Tries > 0) chooseWhenOpen(Folder, Tries - 1);
            return;
        }
        if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            name->clear();
        dialog->setDirectory(Folder);
        // QFileDialog::accept is protected, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

// A wizard on screen with its own pictures, and a record of the addresses it opens. The wizard is
// given a pointer to the pictures member, which is declared before it and therefore outlives it.
// The hook captures this object's address, so the object must stay where it was constructed.
struct Wizard {
    TImagesList pictures;
    std::unique_ptr<TfrmWebAlbumWizard> w;
    std::vector<QString> opened;
    OpenWebAddressHook previous;

    explicit Wizard(const QString& root, int count = 3, QSize size = QSize(64, 48),
                    const QString& album = QStringLiteral("Trip"),
                    TAlbumWizardJob job = TAlbumWizardJob::ajWebAlbum) {
        pictures = makePictures(makeTempDir(QStringLiteral("src")), count, size);
        pictures.Title = QStringLiteral("Trip");
        pictures.Description = QStringLiteral("Summer by the sea");
        w = std::make_unique<TfrmWebAlbumWizard>(job, album, &pictures, QString(), root);
        // The hook keeps addresses from reaching a real browser or file manager and stores them in
        // the order they were opened. The former hook is kept for the destructor.
        previous = SetOpenWebAddressHook([this](const QString& url) { opened.push_back(url); });
        w->show();
        w->activateWindow();
        // EXPECT is used because the ASSERT macros return from the function, which does not
        // compile in a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
    }
    ~Wizard() {
        // The window goes first, while the hook still points to a living object; only then is the
        // former hook put back.
        w.reset();
        SetOpenWebAddressHook(previous);
    }
    int page() const { return w->PageControl1->currentIndex(); }
    QString title() const { return w->lblMainHeader->text(); }
    QString subtitle() const { return w->lblSubHeader->text(); }
    void next() { w->btnNext->click(); }
    void back() { w->btnBack->click(); }
};

} // namespace

TEST(PublishWizard, PagesOfTheWebJobForwardAndBack) {
    // The names are given in the reverse of the expected order, so a list that merely followed the
    // folders t0, t1 and t2 would fail the sort checks below.
    Wizard f(makeTemplatesRoot(
        {QStringLiteral("zeta"), QStringLiteral("Blue"), QStringLiteral("Amber")}));
    EXPECT_EQ(f.w->windowTitle(), QStringLiteral("Web Album Wizard"));
    EXPECT_EQ(f.page(), 0);
    EXPECT_EQ(f.title(), QStringLiteral("Creating new web album"));
    EXPECT_FALSE(f.w->btnBack->isEnabled());
    EXPECT_TRUE(f.w->tsWelcome->lblIntro->text().endsWith(
        QStringLiteral("All images will be copied to the web album folder.")));

    f.next();
    EXPECT_EQ(f.page(), 1);
    EXPECT_EQ(f.title(), QStringLiteral("Selecting a Template"));
    QListWidget* list = f.w->tsTemplate->lsbTemplates;
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Amber")); // sorted by name
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("Blue"));
    EXPECT_EQ(list->item(2)->text(), QStringLiteral("zeta"));
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(f.w->SelectedTemplate()->Name, QStringLiteral("Amber"));
    EXPECT_TRUE(f.w->btnBack->isEnabled());

    f.back();
    EXPECT_EQ(f.page(), 0);
    // Coming back to the first page sets another header than the one it opened with, "Creating new
    // web album", so both texts are checked.
    EXPECT_EQ(f.title(), QStringLiteral("Creating New Album"));
    EXPECT_EQ(f.subtitle(), QStringLiteral("This wizard will help you create the new album"));
    EXPECT_FALSE(f.w->btnBack->isEnabled());

    f.next();
    // Row 1 is picked because row 0 is already current when the page opens; only a change proves
    // that the selection is followed.
    list->setCurrentRow(1);
    EXPECT_EQ(f.w->SelectedTemplate()->Name, QStringLiteral("Blue"));
    f.next();
    EXPECT_EQ(f.page(), 2);
    EXPECT_EQ(f.title(), QStringLiteral("Tune Up Your Album"));
    // Nothing on the page is squeezed below the height it needs.
    QCoreApplication::processEvents();
    // The casts give the braced list one element type, since radio buttons and check boxes are
    // different classes.
    for (QWidget* control : {static_cast<QWidget*>(f.w->tsOptions->chb640),
                             static_cast<QWidget*>(f.w->tsOptions->chb800),
                             static_cast<QWidget*>(f.w->tsOptions->chbBigPhoto)})
        EXPECT_GE(control->height(), control->minimumSizeHint().height())
            << control->objectName().toStdString();
    EXPECT_EQ(f.w->tsOptions->edTitle->text(), QStringLiteral("Trip"));
    EXPECT_EQ(f.w->tsOptions->edDescr->text(), QStringLiteral("Summer by the sea"));

    // Back to the templates and forward again resets the album's texts.
    f.w->tsOptions->edTitle->setText(QStringLiteral("Changed"));
    f.w->tsOptions->edDescr->setText(QStringLiteral("Changed too"));
    f.back();
    EXPECT_EQ(f.page(), 1);
    EXPECT_EQ(f.title(), QStringLiteral("Selecting a Template"));
    EXPECT_EQ(f.subtitle(), QStringLiteral("Select which template should be used for your album"));
    f.next();
    EXPECT_EQ(f.w->tsOptions->edTitle->text(), QStringLiteral("Trip"));
    EXPECT_EQ(f.w->tsOptions->edDescr->text(), QStringLiteral("Summer by the sea"));

    f.next();
    EXPECT_EQ(f.page(), 3);
    EXPECT_EQ(f.title(), QStringLiteral("Select the Location of Your Album"));
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The album's own folder, whatever the template: two albums never share one by default.
    EXPECT_EQ(f.w->tsFolder->edStoryRoot->text(), documents + QStringLiteral("/Web Albums/Trip/"));
    f.back();
    EXPECT_EQ(f.page(), 2);
    EXPECT_EQ(f.title(), QStringLiteral("Tune Up Your Album"));
}

TEST(PublishWizard, SaveParametersReadsThePhotoOptions) {
    Wizard f(makeTemplatesRoot({QStringLiteral("Blue")}));
    f.next();
    f.next();
    TWizardPageOptions* o = f.w->tsOptions;
    // Each case picks a size and says whether resizing is on. The last one selects 800 with
    // resizing off and expects 0 by 0, so the check box overrules the size button. Note that 1280
    // goes with 720, while the other three sizes are 4:3.
    const struct {
        QRadioButton* size;
        bool resize;
        QSize expected;
    } cases[] = {
        {o->chb640, true, {640, 480}},   {o->chb800, true, {800, 600}},
        {o->chb1024, true, {1024, 768}}, {o->chb1280, true, {1280, 720}},
        {o->chb800, false, {0, 0}},
    };
    // The defaults are checked before the loop, which changes both the size and the resize box.
    EXPECT_TRUE(o->chb1024->isChecked());
    for (QCheckBox* box : {o->chbChangeSize, o->chbProportional, o->chbBigPhoto})
        EXPECT_TRUE(box->isChecked());
    for (const auto& c : cases) {
        c.size->setChecked(true);
        o->chbChangeSize->setChecked(c.resize);
        // Parameters() is read through the class, not through this wizard, so the controls must be
        // saved before each look at it.
        f.w->SaveParameters();
        const TSaveParameters& p = TfrmWebAlbumWizard::Parameters();
        EXPECT_EQ(QSize(p.Width, p.Height), c.expected) << c.size->text().toStdString();
        EXPECT_EQ(p.ResizePhotos, c.resize);
    }
    o->EdHomePage->setText(QStringLiteral("https://example.org/"));
    o->EdFooter->setText(QStringLiteral("by me"));
    o->chbProportional->setChecked(false);
    f.w->SaveParameters();
    const TSaveParameters& p = TfrmWebAlbumWizard::Parameters();
    EXPECT_EQ(p.HomePage, QStringLiteral("https://example.org/"));
    EXPECT_EQ(p.Footer, QStringLiteral("by me"));
    EXPECT_FALSE(p.KeepProportions);
    // By now the last case has switched resizing off and the proportions box was just unchecked.
    // chbBigPhoto is the one box of the three still checked.
    EXPECT_TRUE(p.OnlyIfLarger);
}

TEST(PublishWizard, NoTemplatesClosesTheWizard) {
    MessageCollector messages;
    // The folder exists but holds no template. The wizard still opens on its first page, and the
    // error comes with the click on Next.
    Wizard f(makeTempDir(QStringLiteral("empty")));
    f.next();
    EXPECT_EQ(messages.texts(),
              QStringList{QStringLiteral("No templates found. The Web Album Wizard will now be "
                                         "closed.")});
    EXPECT_EQ(messages.boxes().at(0).second, TMsgKind::mkError);
    EXPECT_FALSE(f.w->isVisible());
    // The wizard closes itself here, and the result is the same as for a cancelled one.
    EXPECT_EQ(f.w->result(), QDialog::Rejected);
}

TEST(PublishWizard, BrowsedFolderUnsafeNameAndTheFinishedAlbum) {
    MessageCollector messages;
    const QString root = makeTemplatesRoot({QStringLiteral("Blue")});
    // An album named ".." would make a path that leads out of the chosen folder. The wizard uses
    // "Web Album" as the folder name instead, both in the default location and below a browsed
    // folder.
    Wizard f(root, 3, QSize(64, 48), QStringLiteral(".."));
    f.next();
    f.next();
    f.next();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    EXPECT_EQ(f.w->tsFolder->edStoryRoot->text(),
              documents + QStringLiteral("/Web Albums/Web Album/"));

    // "Browse..." into the template's own folder: refused when Next is clicked.
    const QString web = makeTempDir(QStringLiteral("web"));
    // The refused folder comes first and the usable one second, so the loop ends with a location
    // from which the album can be created.
    for (const QString& choice : {root + QStringLiteral("/t0"), web}) {
        // Armed before the click, because the click returns only after the chooser has closed.
        chooseWhenOpen(choice);
        f.w->tsFolder->btnBrowse->click();
        EXPECT_EQ(f.w->tsFolder->edStoryRoot->text(), choice + QStringLiteral("/Web Album/"));
        if (choice != web) {
            f.next();
            // The refusal leaves the wizard on the folder page with one warning, and the album's
            // folder has not been created.
            EXPECT_EQ(f.page(), 3);
            ASSERT_EQ(messages.boxes().size(), 1u);
            EXPECT_EQ(messages.boxes()[0].second, TMsgKind::mkWarning);
            EXPECT_FALSE(QFile::exists(choice + QStringLiteral("/Web Album")));
        }
    }

    f.next();
    EXPECT_EQ(f.page(), 4);
    EXPECT_EQ(f.title(), QStringLiteral("Creating Album"));
    // The caption of the Next button turning to "Close" marks the end of the generation. The wait
    // keeps the event loop running, so progress can arrive; it gives up after 20 seconds.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return f.w->btnNext->text() == QLatin1String("Close"); }, 20000));
    const QString out = web + QStringLiteral("/Web Album/");
    EXPECT_EQ(f.w->tsProgress->lblProcessingAction->text(),
              QStringLiteral("The Web Album is successfully created"));
    EXPECT_EQ(f.w->tsProgress->lblProgressCaption->text(), QStringLiteral("Album is placed in: "));
    EXPECT_EQ(f.w->tsProgress->lblProcessingFile->text(), out);
    // Done: the header no longer asks to wait.
    EXPECT_FALSE(f.w->lblSubHeader->text().contains(QStringLiteral("Please wait")));
    EXPECT_FALSE(f.w->btnCancel->isEnabled());
    EXPECT_FALSE(f.w->btnBack->isEnabled());
    // Index pages are numbered from 1 and picture pages from 0, so details-2.html belongs to the
    // last of the three pictures.
    EXPECT_TRUE(QFile::exists(out + QStringLiteral("Index1.html")));
    EXPECT_TRUE(QFile::exists(out + QStringLiteral("details-2.html")));

    // The link opens the album's folder, and the Next button, now "Close", opens the first index
    // page. The order of the two recorded addresses tells them apart.
    f.w->tsProgress->htlOpenFolder->Click();
    f.next();
    EXPECT_EQ(f.w->result(), QDialog::Accepted);
    ASSERT_EQ(f.opened.size(), 2u);
    EXPECT_EQ(QUrl(f.opened[0]).toLocalFile(), out);
    EXPECT_EQ(QUrl(f.opened[1]).toLocalFile(), out + QStringLiteral("Index1.html"));
}

TEST(PublishWizard, UncheckedViewBoxOpensNothingAtClose) {
    Wizard f(makeTemplatesRoot({QStringLiteral("Blue")}));
    // Three clicks pass the welcome, template and options pages to reach the folder page; the
    // fourth starts the generation.
    for (int i = 0; i < 4; ++i)
        f.next();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return f.w->btnNext->text() == QLatin1String("Close"); }, 20000));
    // The box is read when the wizard closes, so unchecking it after the album is finished still
    // counts.
    f.w->tsProgress->chOpenWebAlbum->setChecked(false);
    f.next();
    EXPECT_TRUE(f.opened.empty());
}

TEST(PublishWizard, CancelDuringGenerationStopsAndKeepsWhatWasWritten) {
    // Eighty copies of one 3 MP photo, resized: long enough to be stopped half way.
    const QString dir = makeTempDir(QStringLiteral("many"));
    // The photo is painted and encoded once and then copied, which is much cheaper than making
    // eighty of them.
    const QString photo = makePicture(dir + QStringLiteral("/photo.jpg"), QSize(2000, 1500));
    // The fixture makes no pictures of its own here. The wizard holds a pointer to f.pictures, so
    // the ones added below reach it, as long as they are added before the generation starts.
    Wizard f(makeTemplatesRoot({QStringLiteral("Stopped")}), 0, QSize(64, 48),
             QStringLiteral("Stopped"));
    for (int i = 0; i < 80; ++i) {
        const QString copy = dir + QStringLiteral("/p%1.jpg").arg(i);
        QFile::copy(photo, copy);
        f.pictures.Add({copy, {}, copy, {}, {}, {}});
    }
    for (int i = 0; i < 3; ++i)
        f.next();
    // Read on the folder page, before the next click starts writing, so that the files can be
    // looked up after the wizard has closed.
    const QString out = TfrmWebAlbumWizard::Parameters().Folder;
    f.next();
    // Next has returned while the album is still being made, so the click does not wait for the
    // work to finish.
    ASSERT_TRUE(f.w->IsGenerating());
    // The page stays painted: progress arrives while the worker runs.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return f.w->tsProgress->lblProcessingAction->text() ==
                   QLatin1String("Creating the album...");
        },
        20000));
    // The wizard does not have to be gone when this click returns, hence the wait for it to hide.
    f.w->btnCancel->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.w->isVisible(); }, 20000));
    EXPECT_EQ(f.w->result(), QDialog::Rejected);
    EXPECT_FALSE(f.w->IsGenerating());
    // The first picture page stays on disk, while the page of the eightieth picture, number 79,
    // and the index page were not reached.
    EXPECT_TRUE(QFile::exists(out + QStringLiteral("details-0.html")));
    EXPECT_FALSE(QFile::exists(out + QStringLiteral("details-79.html")));
    EXPECT_FALSE(QFile::exists(out + QStringLiteral("Index1.html")));
}

TEST(PublishWizard, AskedBeforeAnotherAlbumsWebAlbumIsReplaced) {
    MessageCollector messages;
    const QString root = makeTemplatesRoot({QStringLiteral("Blue")});
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString out = documents + QStringLiteral("/Web Albums/Big/");
    TSaveParameters other;
    other.Folder = out;
    other.Album = QStringLiteral("Summer Trip");
    // The other album is generated directly, without a wizard, into the folder that the wizard
    // proposes for an album named "Big". Its six pictures give the pages details-0 to details-5.
    GenerateWebAlbum(TTemplate(writeGridTemplate(makeTempDir(QStringLiteral("tmpl")))),
                     makePictures(makeTempDir(QStringLiteral("summer")), 6), other, {});
    ASSERT_TRUE(QFile::exists(out + QStringLiteral("details-5.html")));

    Wizard f(root, 2, QSize(64, 48), QStringLiteral("Big"));
    for (int i = 0; i < 3; ++i)
        f.next();
    // The rest of the test makes sense only if the proposed folder is the occupied one, so a
    // difference ends the test here.
    ASSERT_EQ(f.w->tsFolder->edStoryRoot->text(), out);
    f.next(); // answered No: nothing happens
    EXPECT_EQ(f.page(), 3);
    ASSERT_EQ(messages.boxes().size(), 1u);
    EXPECT_EQ(messages.boxes()[0].first,
              QStringLiteral("The folder \"%1\" holds the web album of \"Summer Trip\". Replace it "
                             "with the web album of \"Big\"?")
                  .arg(out));
    EXPECT_EQ(messages.boxes()[0].second, TMsgKind::mkWarningQuestion);
    // The last page of the old album is still there, so asking the question removed nothing.
    EXPECT_TRUE(QFile::exists(out + QStringLiteral("details-5.html")));

    // The answer has to be set before the click, because the question is asked and answered within
    // it.
    messages.answer(TMsgResult::mrYes);
    f.next();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return f.w->btnNext->text() == QLatin1String("Close"); }, 20000));
    // The new album has two pictures, so details-1.html is its last page. A leftover
    // details-2.html could only come from the six pages of the old album.
    EXPECT_TRUE(QFile::exists(out + QStringLiteral("details-1.html")));
    EXPECT_FALSE(QFile::exists(out + QStringLiteral("details-2.html")));
    // Asked on behalf of "Summer Trip", the folder now names "Big" as its owner, so the
    // replacement changed the recorded album too.
    EXPECT_EQ(OtherAlbumInFolder(out, QStringLiteral("Summer Trip")), QStringLiteral("Big"));
}

namespace {
// Holds a delivery running on its pool thread after each step it reports, until the test has
// looked at the wizard and lets it go on: the burn and the window take turns, in order.
class StepGate {
public:
    // Called on the burn thread. Each call takes the next step number and returns once that many
    // releases were given: the second step passes when FReleased reaches 2. Releases are counted,
    // so one given ahead of its step is not lost. The wait gives up the lock, which lets release()
    // take it.
    void passed() {
        std::unique_lock lock(FLock);
        const int step = ++FReported;
        FChanged.notify_all();
        // Bounded: a test that stops releasing fails instead of hanging the suite.
        FChanged.wait_for(lock, std::chrono::seconds(20), [&] { return FReleased >= step; });
    }
    void release() {
        const std::lock_guard lock(FLock);
        ++FReleased;
        FChanged.notify_all();
    }

private:
    // Guards both counters, which the burn thread and the test thread change.
    std::mutex FLock;
    std::condition_variable FChanged;
    int FReported = 0, FReleased = 0;
};
} // namespace

// The burn runs beside the wizard, which stays responsive: each step shows on the progress page
// while the burn goes on; Cancel while the disc is burned asks first, and No lets the burn go
// on; while the disc is erased Cancel is not offered at all.
TEST(PublishWizard, CancellingTheBurnAsksAndIsNotOfferedDuringTheErase) {
    MessageCollector messages;
    const QString staging = makeTempDir(QStringLiteral("staging"));
    std::optional<Wizard> f;
    StepGate gate;
    // These are written on the burn thread and read by the test, hence atomic.
    std::atomic<bool> goesOnAfterNo = false, stopsAfterYes = false, called = false;
    std::atomic<QThread*> burnThread = nullptr;
    const QString burning = QStringLiteral("Burning CD-ROM...");
    TAlbumDelivery delivery;
    delivery.BurnerDevices = [] { return QStringList{QStringLiteral("Recorder")}; };
    delivery.PrepareStagingFolder = [&] { return staging; };
    // Stands in for the recorder: it reports two erase steps and three burn steps, and keeps the
    // answers that matter. Report returns whether the burn may go on.
    delivery.BurnCD = [&](const TBurnRequest& Request, const TDeliveryReport& Report) {
        called = true;
        burnThread = QThread::currentThread();
        const auto step = [&](const QString& action, int position, int maximum) {
            // The answer is taken before the gate holds the thread. A Cancel clicked while a step
            // is held therefore shows in the answer to the following step, not in its own.
            const bool goOn = Report(action, Request.Folder, position, maximum);
            gate.passed();
            return goOn;
        };
        step(ClearingCdAction(), 10, 100);
        step(ClearingCdAction(), 100, 100);
        step(burning, 1, 10);
        // No is given while step 1 of the burn is held and Yes while step 2 is held, so the
        // answers are read from steps 2 and 3.
        goesOnAfterNo = step(burning, 2, 10);
        stopsAfterYes = !step(burning, 3, 10);
    };
    const TAlbumDelivery previous = SetAlbumDelivery(delivery);
    // The wizard is built only after the replacement delivery is in place.
    f.emplace(makeTemplatesRoot({QStringLiteral("Blue")}), 2, QSize(64, 48), QStringLiteral("Trip"),
              TAlbumWizardJob::ajBurnCD);
    f->next(); // templates
    f->next(); // options
    f->next(); // the CD page
    f->next(); // create and burn
    // Waits for the text and the bar together, because steps of the same action differ only in
    // their position.
    const auto shown = [&](const QString& action, int position) {
        return QTest::qWaitFor(
            [&] {
                return f->w->tsProgress->lblProcessingAction->text() == action &&
                       f->w->tsProgress->prgBar->value() == position;
            },
            20000);
    };
    ASSERT_TRUE(shown(ClearingCdAction(), 10));
    EXPECT_FALSE(f->w->btnCancel->isEnabled());
    // The erase steps that are still seen after this show that the wizard stayed open and the work
    // went on.
    f->w->reject(); // the window's close box: ignored while erasing
    gate.release();
    ASSERT_TRUE(shown(ClearingCdAction(), 100));
    gate.release();
    ASSERT_TRUE(shown(burning, 1));
    EXPECT_TRUE(f->w->btnCancel->isEnabled());
    // Set before the click, which asks the question and takes the answer at once.
    messages.answer(TMsgResult::mrNo);
    f->w->btnCancel->click();
    gate.release();
    ASSERT_TRUE(shown(burning, 2));
    messages.answer(TMsgResult::mrYes);
    f->w->btnCancel->click();
    gate.release();
    // The window is not checked during the fifth step, so its release is given in advance. That
    // makes five releases for five reported steps.
    gate.release();
    EXPECT_TRUE(QTest::qWaitFor([&] { return called && !f->w->isVisible(); }, 20000));
    SetAlbumDelivery(previous);
    // The test runs on the window's thread, so a different thread here shows that the burn did not
    // block the window.
    EXPECT_NE(burnThread.load(), QThread::currentThread());
    EXPECT_TRUE(goesOnAfterNo);
    EXPECT_TRUE(stopsAfterYes);
    const QString question = QStringLiteral("This will stop CD bruning process. If you have a "
                                            "CD-R, you will not be able to use this CD any more. "
                                            "Continue?");
    // Two questions, one for each Cancel during the burn. The attempt to close during the erase
    // asked nothing.
    EXPECT_EQ(messages.texts(), (QStringList{question, question}));
    EXPECT_EQ(f->w->result(), QDialog::Rejected);
}

// Without a recorder the CD page offers the disc as an image file, written where the user says.
TEST(PublishWizard, WithoutARecorderTheDiscGoesToAnImageFile) {
    MessageCollector messages;
    const QString staging = makeTempDir(QStringLiteral("staging"));
    const QString target = makeTempDir(QStringLiteral("images")) + QStringLiteral("/trip.iso");
    QString device;
    TAlbumDelivery delivery;
    // An empty list of recorders is what makes the CD page offer the image file.
    delivery.BurnerDevices = [] { return QStringList(); };
    delivery.PrepareStagingFolder = [&] { return staging; };
    // Only the requested device is kept; nothing is reported and no disc image is written.
    delivery.BurnCD = [&](const TBurnRequest& Request, const TDeliveryReport&) {
        device = Request.Device;
    };
    const TAlbumDelivery previous = SetAlbumDelivery(delivery);
    Wizard f(makeTemplatesRoot({QStringLiteral("Blue")}), 2, QSize(64, 48), QStringLiteral("Trip"),
             TAlbumWizardJob::ajBurnCD);
    f.next();
    f.next();
    f.next();
    EXPECT_EQ(f.w->tsCD->edDevices->currentText(), QStringLiteral("Disc image file (.iso)"));
    // Armed before Next, which opens the save dialog and would otherwise wait in it.
    onModal<QFileDialog>([&](QFileDialog* dialog) {
        EXPECT_EQ(dialog->objectName(), QStringLiteral("sdDiscImage"));
        dialog->selectFile(target);
        QMetaObject::invokeMethod(dialog, "accept");
    });
    f.next();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !device.isEmpty(); }, 20000));
    SetAlbumDelivery(previous);
    // The chosen file reaches the burn step as a device, with "stdio:" in front of its path.
    EXPECT_EQ(device, QStringLiteral("stdio:") + target);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
}

// Under a dark application palette the grey window gives way to the palette's own and every
// text of every page reads on what it stands on; a light palette keeps the grey.
TEST(PublishWizard, TextsReadUnderALightAndADarkPalette) {
    const QString root = makeTemplatesRoot({QStringLiteral("Blue")});
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        // The dark palette is created before the wizard and only in the second pass. Being
        // declared first, it is also destroyed after the wizard, so the window has the same
        // palette for its whole life.
        std::optional<DarkApplicationPalette> darkness;
        if (dark) darkness.emplace();
        Wizard f(root);
        if (!dark) {
            EXPECT_EQ(f.w->palette().color(QPalette::Window), QColor(0xcc, 0xcc, 0xcc));
            continue;
        }
        EXPECT_EQ(f.w->palette().color(QPalette::Window), darkPalette().color(QPalette::Window));
        f.next(); // the template page and its preview picture
        EXPECT_TRUE(unreadableTexts(f.w.get()).isEmpty())
            << unreadableTexts(f.w.get()).join(QLatin1Char(' ')).toStdString();
    }
}
