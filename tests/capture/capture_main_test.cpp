// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's "Capture Screen or Window..." and "Get from Scanner or Camera..." commands.
#include "capture/frm_capture_screen.h"
#include "capture/frm_select_source.h"
#include "tests/capture/scan_fixture.h"
#include "tests/windows/main_fixture.h"
#include "tests/windows/modal.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace quillo::test {
namespace {

using CaptureMain = MainWindowFixture;

// Drives the scanner and screen capture commands from a running main window and checks what the
// user would see. The acquire test fills in the source dialog from a handler that must be set
// before the command runs, since the command does not return while the dialog is open. It then
// expects the new picture as the third of the album, selected at row 2 counting from 0, with the
// clipboard text untouched.
TEST_F(CaptureMain, AcquireAddsUntitledToTheSelectedAlbumAndShowsIt) {
    configureSaneTest();
    album(QStringLiteral("Trip"), 2);
    start();
    ASSERT_EQ(frm->CurrentAlbum()->Title(), QStringLiteral("Trip"));
    QApplication::clipboard()->setText(QStringLiteral("copied before"));
    onModal<TfrmSelectSource>(
        [](TfrmSelectSource* chooser) {
            // The mode list is used only once the device's options are shown, which can take a
            // while, hence the long limit.
            EXPECT_TRUE(QTest::qWaitFor([&] { return chooser->OptionsShown(); }, 20000));
            chooser->cbMode->setCurrentText(QStringLiteral("Color"));
            chooser->btnBox->button(QDialogButtonBox::Ok)->click();
        },
        20000);
    run(actAcquire);
    EXPECT_EQ(storedCaptions(QStringLiteral("Trip")), QStringList({"0", "1", "untitled"}));
    EXPECT_EQ(viewer()->currentIndex().row(), 2);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("copied before"));
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(CaptureMain, CaptureOpensOneWindowForTheShownAlbum) {
    album(QStringLiteral("Trip"), 1);
    start();
    for (int i = 0; i < 2; ++i) {
        // The answer is given before the command that asks the question. With No the main window
        // must not be minimised.
        boxes.answer(TMsgResult::mrNo);
        run(actCaptureScreen);
        TfrmCaptureScreen* window = TfrmCaptureScreen::Instance();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->lblCapturedNumber->text(),
                  QStringLiteral("No images captured so far..."));
        EXPECT_FALSE(frm->isMinimized());
    }
    // The question comes up for each command, also when a capture window is already open.
    EXPECT_EQ(
        boxes.texts(),
        QStringList(2, QStringLiteral("Would you like to hide the main window while capturing?")));
    int windows = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        windows += qobject_cast<TfrmCaptureScreen*>(w) != nullptr;
    EXPECT_EQ(windows, 1) << "a second command replaces the first window";
    // The window goes with the main window, before the albums it refers to.
    frm.reset();
    EXPECT_EQ(TfrmCaptureScreen::Instance(), nullptr);
}

} // namespace
} // namespace quillo::test
