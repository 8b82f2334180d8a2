// SPDX-License-Identifier: GPL-3.0-or-later
// The about and quick start windows, and what start-up does with the quick start's choice.
#include "app/frm_about.h"
#include "app/frm_main.h"
#include "app/frm_quick_start.h"
#include "base/exception.h"
#include "base/globals.h"
#include "base/web_addresses.h"
#include "controls/hot_label.h"
#include "controls/palette_colours.h"
#include "controls/skin_button.h"
#include "tests/support/dark_palette.h"
#include "tests/support/test_env.h"
#include "tests/windows/modal.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <gtest/gtest.h>
#include <initializer_list>

using namespace quillo;
using quillo::test::onModal;

namespace {

// Collects the web addresses the windows open instead of starting a browser.
struct OpenedAddresses {
    QStringList urls;
    OpenWebAddressHook previous =
        SetOpenWebAddressHook([this](const QString& url) { urls << url; });
    ~OpenedAddresses() { SetOpenWebAddressHook(std::move(previous)); }
};

QString storedSettings() {
    return QString::fromUtf8(quillo::test::readFile(SettingsFileName()));
}

} // namespace

TEST(About, ShowsNameAndVersionAndClosesOnEscOnce) {
    InitPaths();
    bool shown = false;
    onModal<TfrmAbout>([&](TfrmAbout* f) {
        shown = true;
        EXPECT_EQ(f->lblProgramName->text(), QStringLiteral("Tansywheel Quillo"));
        EXPECT_EQ(f->lblVersion->text(), QStringLiteral("Version: 1.1.3.93"));
        EXPECT_EQ(f->size(), f->imgMain->size() + QSize(2, 2));
        EXPECT_TRUE(f->windowFlags() & Qt::WindowStaysOnTopHint);
        ShowAbout(); // already open: returns at once instead of opening a second one
        EXPECT_EQ(QApplication::activeModalWidget(), f);
        // Esc pressed while "Close" has the focus still reaches the window.
        f->btnClose->setFocus();
        QTest::keyClick(f->btnClose, Qt::Key_Escape);
    });
    ShowAbout();
    EXPECT_TRUE(shown);
    EXPECT_EQ(TfrmAbout::Instance(), nullptr);
}

// The notice states the program's licence (the old "all rights reserved" contradicted it), fits
// its box, and every text reads on the picture under a light and a dark application palette.
TEST(About, NoticeIsTheLicenceAndTextsReadOnThePicture) {
    const QPalette saved = QApplication::palette();
    const auto restore = qScopeGuard([&] { QApplication::setPalette(saved); });
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        QApplication::setPalette(dark ? test::darkPalette() : saved);
        TfrmAbout f;
        const QString notice = f.lblLegalNotice->text();
        for (const char* part :
             {"Copyright \u00A9", "Tansywheel", "free software", "GNU General Public License",
              "version 3 or later", "no warranty", "/usr/share/doc/quillo", "LICENSE"})
            EXPECT_TRUE(notice.contains(QString::fromUtf8(part))) << part;
        EXPECT_FALSE(notice.contains(QStringLiteral("rights reserved"), Qt::CaseInsensitive));
        EXPECT_FALSE(notice.contains(QStringLiteral("not allowed")));
        EXPECT_LE(f.lblLegalNotice->heightForWidth(f.lblLegalNotice->width()),
                  f.lblLegalNotice->height());

        const QImage picture = f.imgMain->pixmap().toImage();
        for (QLabel* text : {f.lblProgramName, f.lblVersion, f.lblLegalNotice,
                             static_cast<QLabel*>(f.hlOtherProducts)}) {
            text->ensurePolished();
            const QColor ink = text->palette().color(text->foregroundRole());
            const QPoint at = text->geometry().center() - f.imgMain->pos();
            EXPECT_GE(ContrastRatio(ink, picture.pixelColor(at)), kMinTextContrast)
                << text->text().left(20).toStdString();
        }
    }
}

TEST(About, ClosesOnClicksAndOpensOtherProducts) {
    const struct {
        const char* what;
        std::function<QWidget*(TfrmAbout*)> target;
        bool opensPage;
    } cases[] = {
        {"picture", [](TfrmAbout* f) { return f->imgMain; }, false},
        {"version label", [](TfrmAbout* f) { return f->lblVersion; }, false},
        {"legal notice", [](TfrmAbout* f) { return f->lblLegalNotice; }, false},
        {"Close", [](TfrmAbout* f) { return f->btnClose; }, false},
        {"other products", [](TfrmAbout* f) { return f->hlOtherProducts; }, true},
    };
    for (const auto& c : cases) {
        OpenedAddresses opened;
        bool wasVisibleWhenOpened = true;
        SetOpenWebAddressHook([&](const QString& url) {
            opened.urls << url;
            wasVisibleWhenOpened = TfrmAbout::Instance() && TfrmAbout::Instance()->isVisible();
        });
        onModal<TfrmAbout>([&](TfrmAbout* f) { QTest::mouseClick(c.target(f), Qt::LeftButton); });
        ShowAbout();
        EXPECT_EQ(TfrmAbout::Instance(), nullptr) << c.what;
        EXPECT_EQ(opened.urls, c.opensPage ? QStringList{OtherProductsUrl} : QStringList())
            << c.what;
        if (c.opensPage) {
            EXPECT_FALSE(wasVisibleWhenOpened) << "the window hides first";
        }
    }
}

// Keys as the keyboard gives them: each to the widget that has the focus at that moment.
static void pressKeys(QWidget* window, std::initializer_list<Qt::Key> keys) {
    for (Qt::Key key : keys)
        QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, key);
}

TEST(QuickStart, EachChoiceGivesItsResult) {
    using Action = std::function<void(TfrmQuickStart*)>;
    const struct {
        const char* what;
        Action act;
        int result;
    } cases[] = {
        {"view albums (mouse down)",
         [](TfrmQuickStart* f) { QTest::mousePress(f->sbViewMyAlbums, Qt::LeftButton); },
         TfrmQuickStart::qrViewAlbums},
        {"picture", [](TfrmQuickStart* f) { QTest::mouseClick(f->imgMain, Qt::LeftButton); },
         TfrmQuickStart::qrViewAlbums},
        {"Esc", [](TfrmQuickStart* f) { QTest::keyClick(f, Qt::Key_Escape); },
         TfrmQuickStart::qrViewAlbums},
        {"new album (mouse down)",
         [](TfrmQuickStart* f) { QTest::mousePress(f->sbNewAlbum, Qt::LeftButton); },
         TfrmQuickStart::qrNewAlbum},
        {"other products",
         [](TfrmQuickStart* f) { QTest::mouseClick(f->hlOtherProducts, Qt::LeftButton); },
         TfrmQuickStart::qrOtherProducts},
        {"Exit", [](TfrmQuickStart* f) { QTest::mouseClick(f->btnExit, Qt::LeftButton); },
         TfrmQuickStart::qrExit},
        {"Tab, Enter",
         [](TfrmQuickStart* f) {
             pressKeys(f, {Qt::Key_Tab, Qt::Key_Return});
         },
         TfrmQuickStart::qrViewAlbums},
        {"Tab, Tab, Space",
         [](TfrmQuickStart* f) {
             pressKeys(f, {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Space});
         },
         TfrmQuickStart::qrNewAlbum},
        {"Tab, Tab, Enter",
         [](TfrmQuickStart* f) {
             pressKeys(f, {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Enter});
         },
         TfrmQuickStart::qrNewAlbum},
    };
    OpenedAddresses opened;
    for (const auto& c : cases) {
        TfrmQuickStart f;
        EXPECT_EQ(f.size(), QSize(640, 480));
        onModal<TfrmQuickStart>([&](TfrmQuickStart* w) {
            QTest::keyClick(w, Qt::Key_Return); // Enter chooses nothing, least of all "Exit"
            EXPECT_TRUE(w->isVisible()) << c.what;
            c.act(w);
        });
        EXPECT_EQ(f.exec(), c.result) << c.what;
        EXPECT_FALSE(f.isVisible()) << c.what;
    }
    EXPECT_TRUE(opened.urls.isEmpty()) << "the main window opens the page, not the window";
}

// Its texts keep their dark-on-light colours on the picture under a dark application palette.
TEST(QuickStart, TextsReadOnThePictureUnderADarkPalette) {
    test::DarkApplicationPalette dark;
    TfrmQuickStart f;
    const QImage picture = f.imgMain->pixmap().toImage();
    for (QLabel* text : {f.lblQuestion, f.lblDisplayQuickStart}) {
        text->ensurePolished();
        const QColor ink = text->palette().color(text->foregroundRole());
        EXPECT_GE(ContrastRatio(ink, picture.pixelColor(text->geometry().center())),
                  kMinTextContrast)
            << text->text().toStdString();
    }
}

TEST(QuickStart, CheckBoxWritesTheSetting) {
    InitGlobals();
    TOption& option = Options->Option(QStringLiteral("DisplayQuickStart"));
    ASSERT_TRUE(option.AsBoolean());
    TfrmQuickStart f;
    f.show();
    EXPECT_TRUE(f.cbDisplayQuickStart->isChecked());
    QTest::mouseClick(f.cbDisplayQuickStart, Qt::LeftButton);
    EXPECT_FALSE(option.AsBoolean());
    QTest::mouseClick(f.lblDisplayQuickStart, Qt::LeftButton); // the text toggles the box as well
    EXPECT_TRUE(f.cbDisplayQuickStart->isChecked());
    EXPECT_TRUE(option.AsBoolean());
    Options->Discard();
    DoneGlobals();
}

namespace {

class StartingMain : public TfrmMain {
public:
    int newAlbums = 0;
    QString failure; // what the new album command throws, as the model does for a folder it
                     // cannot write
protected:
    bool RunNewAlbumWizard(TAlbum*, QString&) override {
        ++newAlbums;
        if (!failure.isEmpty()) throw Exception(failure);
        return false;
    }
};

// One start of the program up to the end of WMInitialize, with Choose acting in the quick start
// window (never called when the window is not offered). Returns whether the main window showed.
struct StartResult {
    bool quickStartShown = false;
    bool mainShown = false;
    int newAlbums = 0;
    QStringList urls;
};

StartResult startProgram(const std::function<void(TfrmQuickStart*)>& choose,
                         const QString& NewAlbumFailure = QString()) {
    StartResult r;
    OpenedAddresses opened;
    {
        StartingMain frmMain;
        frmMain.failure = NewAlbumFailure;
        EXPECT_TRUE(frmMain.FormCreate({}));
        // Refers to this call's locals: deleted before they go, as the window may never come.
        const QPointer<QTimer> poll = onModal<TfrmQuickStart>([&](TfrmQuickStart* f) {
            r.quickStartShown = true;
            EXPECT_FALSE(frmMain.isVisible()) << "the main window waits for the choice";
            choose(f);
        });
        QCoreApplication::sendPostedEvents(&frmMain); // WMInitialize
        QCoreApplication::sendPostedEvents(&frmMain); // the choice, once the window shows
        r.mainShown = frmMain.isVisible();
        r.newAlbums = frmMain.newAlbums;
        delete poll.data();
        QCoreApplication::processEvents();
    } // shutdown writes the settings
    r.urls = opened.urls;
    return r;
}

} // namespace

TEST(QuickStart, StartUpActsOnTheChoice) {
    // Exit after clearing the box: no main window, and the cleared box is stored at shutdown.
    StartResult r = startProgram([](TfrmQuickStart* f) {
        QTest::mouseClick(f->cbDisplayQuickStart, Qt::LeftButton);
        QTest::mouseClick(f->btnExit, Qt::LeftButton);
    });
    EXPECT_TRUE(r.quickStartShown);
    EXPECT_FALSE(r.mainShown);
    EXPECT_TRUE(storedSettings().contains(QStringLiteral("\"DisplayQuickStart\"=dword:00000000")))
        << storedSettings().toStdString();

    // Not offered any more: the main window comes up directly.
    r = startProgram([](TfrmQuickStart* f) { f->reject(); });
    EXPECT_FALSE(r.quickStartShown);
    EXPECT_TRUE(r.mainShown);

    // Offered again once the setting is back; the choices run after the main window shows.
    InitGlobals();
    Options->Option(QStringLiteral("DisplayQuickStart")).SetAsBoolean(true);
    DoneGlobals();
    r = startProgram([](TfrmQuickStart* f) { QTest::mousePress(f->sbNewAlbum, Qt::LeftButton); });
    EXPECT_TRUE(r.quickStartShown);
    EXPECT_TRUE(r.mainShown);
    EXPECT_EQ(r.newAlbums, 1);
    EXPECT_TRUE(r.urls.isEmpty());

    r = startProgram(
        [](TfrmQuickStart* f) { QTest::mouseClick(f->hlOtherProducts, Qt::LeftButton); });
    EXPECT_TRUE(r.mainShown);
    EXPECT_EQ(r.newAlbums, 0);
    EXPECT_EQ(r.urls, QStringList{OtherProductsUrl});

    r = startProgram([](TfrmQuickStart* f) { QTest::keyClick(f, Qt::Key_Escape); });
    EXPECT_TRUE(r.mainShown);
    EXPECT_EQ(r.newAlbums, 0);
    EXPECT_TRUE(r.urls.isEmpty());
    EXPECT_TRUE(storedSettings().contains(QStringLiteral("\"DisplayQuickStart\"=dword:00000001")));
}

// A choice whose command fails (a documents folder that cannot be written) shows the error in a
// box, as every command does, and the program goes on: an exception let out of the start-up
// message would end it.
TEST(QuickStart, AFailingChoiceIsShownAndTheProgramGoesOn) {
    InitGlobals();
    Options->Option(QStringLiteral("DisplayQuickStart")).SetAsBoolean(true);
    DoneGlobals();
    test::MessageCollector boxes;
    const QString failure =
        QStringLiteral("Cannot create directory \"/home/u/Documents/My Albums/Trip/\". "
                       "Permission denied");
    const StartResult r = startProgram(
        [](TfrmQuickStart* f) { QTest::mousePress(f->sbNewAlbum, Qt::LeftButton); }, failure);
    EXPECT_TRUE(r.mainShown);
    EXPECT_EQ(r.newAlbums, 1);
    EXPECT_EQ(boxes.texts(), QStringList{failure});
}
