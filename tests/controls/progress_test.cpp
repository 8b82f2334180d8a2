// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/frm_progress.h"
#include "base/progress.h"
#include "tests/support/dark_palette.h"

#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>
#include <optional>

using namespace quillo;

TEST(ProgressWindow, RoutinesDoNothingBeforeAWindowExists) {
    InstallProgressWindow();
    SetProgress(50);
    SetProgressText(QStringLiteral("x"));
    EXPECT_FALSE(ProgressStopped());
    HideProgress();
    EXPECT_EQ(TfrmProgress::Instance(), nullptr);
}

TEST(ProgressWindow, ShowsDisablesOthersAndSeesStop) {
    InstallProgressWindow();
    QWidget main, alreadyDisabled;
    main.show();
    // Disabled before the progress window opens, to tell whether hiding it restores the earlier
    // state or simply enables everything.
    alreadyDisabled.setEnabled(false);
    alreadyDisabled.show();

    ShowProgress(QStringLiteral("Removing pictures..."), false);
    TfrmProgress* f = TfrmProgress::Instance();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->size(), QSize(406, 52));
    EXPECT_FALSE(f->btnStop->isVisible());
    EXPECT_EQ(f->lblAction->text(), QStringLiteral("Removing pictures..."));
    EXPECT_FALSE(main.isEnabled());

    SetProgress(40);
    SetProgressText(QStringLiteral("Removing \"a.jpg\""));
    EXPECT_EQ(f->pbMain->value(), 40);
    EXPECT_EQ(f->lblAction->text(), QStringLiteral("Removing \"a.jpg\""));

    // Shown again while open: reused, position reset, now with the button.
    ShowProgress(QStringLiteral("Searching images..."), true);
    EXPECT_EQ(TfrmProgress::Instance(), f);
    // The row with the button adds 29 pixels to the height, 52 + 29 = 81.
    EXPECT_EQ(f->size(), QSize(406, 81));
    EXPECT_TRUE(f->btnStop->isVisible());
    EXPECT_EQ(f->pbMain->value(), 0);

    EXPECT_FALSE(ProgressStopped());
    QTest::mouseClick(f->btnStop, Qt::LeftButton);
    // A later progress report must not wipe out the stop request.
    SetProgress(10);
    EXPECT_TRUE(ProgressStopped());
    ShowProgress(QStringLiteral("again"), true); // still visible: the flag stays
    EXPECT_TRUE(ProgressStopped());

    HideProgress();
    EXPECT_EQ(TfrmProgress::Instance(), nullptr);
    EXPECT_TRUE(main.isEnabled());
    EXPECT_FALSE(alreadyDisabled.isEnabled());
    // Hiding clears the stop flag, so the next piece of work does not start out stopped.
    EXPECT_FALSE(ProgressStopped());

    ShowProgress(QStringLiteral("next"), true);
    EXPECT_FALSE(ProgressStopped());
    HideProgress();
}

// Esc and a close request never hide the window or re-enable the others while the work runs:
// with "Stop" they stop it, without they do nothing.
TEST(ProgressWindow, EscAndCloseOnlyStop) {
    InstallProgressWindow();
    QWidget main;
    main.show();
    const struct {
        bool canStop;
        bool byEsc;
    } cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    // Each case ends with HideProgress, so it begins with a new window and no stop request left
    // from the case before.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "canStop " << c.canStop << " esc " << c.byEsc);
        ShowProgress(QStringLiteral("Copying images..."), c.canStop);
        TfrmProgress* f = TfrmProgress::Instance();
        ASSERT_NE(f, nullptr);
        if (c.byEsc)
            QTest::keyClick(f, Qt::Key_Escape);
        else
            f->close();
        SetProgress(20);
        EXPECT_TRUE(f->isVisible());
        EXPECT_FALSE(main.isEnabled());
        EXPECT_EQ(TfrmProgress::Instance(), f);
        // Either way of asking counts as a stop exactly when the button is offered.
        EXPECT_EQ(ProgressStopped(), c.canStop);
        HideProgress();
        EXPECT_TRUE(main.isEnabled());
    }
}

// Over the main window (batch filters) and over a modal window on it (printing), the window
// stays enabled, stands over the window it was started from and its Stop is not blocked.
TEST(ProgressWindow, StaysEnabledAndUsableOverTheWindowItStartedFrom) {
    InstallProgressWindow();
    QMainWindow main;
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    QDialog print(&main);
    print.setWindowModality(Qt::ApplicationModal);
    for (const bool overModal : {false, true}) {
        SCOPED_TRACE(overModal ? "over a modal window" : "over the main window");
        if (overModal) {
            print.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&print));
        }
        QWidget* owner = overModal ? static_cast<QWidget*>(&print) : &main;
        ShowProgress(QStringLiteral("Printing the pictures..."), true);
        TfrmProgress* f = TfrmProgress::Instance();
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->isEnabled());
        EXPECT_FALSE(owner->isEnabled());
        ASSERT_NE(f->windowHandle(), nullptr);
        EXPECT_EQ(f->windowHandle()->transientParent(), owner->windowHandle());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
        QTest::mouseClick(f->btnStop, Qt::LeftButton);
        SetProgress(10);
        EXPECT_TRUE(ProgressStopped());
        HideProgress();
        EXPECT_TRUE(owner->isEnabled());
    }
}

TEST(ProgressWindow, GuardHidesOnFailure) {
    InstallProgressWindow();
    try {
        ProgressGuard guard(QStringLiteral("Copying images..."), false);
        EXPECT_NE(TfrmProgress::Instance(), nullptr);
        // Unwinding destroys the guard before the handler is entered, so the window must be gone
        // by the check below. An int shows that this does not depend on the exception type.
        throw 1;
    } catch (int) {
    }
    EXPECT_EQ(TfrmProgress::Instance(), nullptr);
}

// The window paints its light grey under a light palette and the palette's window colour under
// a dark one, on which its text reads (the grey would carry the palette's light text).
TEST(ProgressWindow, PaintsItsGreyOnlyUnderALightPalette) {
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        std::optional<test::DarkApplicationPalette> darkness;
        if (dark) darkness.emplace();
        TfrmProgress f;
        f.lblAction->setText(QStringLiteral("Removing pictures..."));
        const QImage painted = f.grab().toImage();
        const QColor fill = painted.pixelColor(3, 3); // inside the frame, beside the picture
        EXPECT_EQ(fill,
                  dark ? test::darkPalette().color(QPalette::Window) : QColor(0xCC, 0xCC, 0xCC));
        if (dark) {
            EXPECT_GE(ContrastRatio(f.lblAction->palette().color(QPalette::WindowText), fill),
                      kMinTextContrast);
        }
    }
}
