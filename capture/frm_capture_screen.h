// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Capture Screen/Window": a small stay-on-top window that takes any number of pictures of the
// whole screen or of the window in front into an album, and counts them.
//
// One instance at a time (ShowCaptureWindow replaces the previous one). The window has no
// parent; it never keeps the program running by itself. Under X it is typed as a floating tool
// bar so that every window manager gives it a close box only (task bars may then leave it out).
// The album and the picture list are not owned: the list is watched (QPointer); the album
// must outlive the window or be withdrawn with ForgetAlbum first.
// Thread: UI thread only.
#include "base/only_instance.h"
#include "capture/screen_window.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QTimer;

namespace quillo {

class TAlbum;
class THotLabel;
class TPictureList;
class TScreenReader;

class TfrmCaptureScreen : public QWidget, public TOnlyInstance<TfrmCaptureScreen> {
    Q_OBJECT
public:
    // Closes a previous capture window, asks whether to hide MainWindow (when it is visible),
    // then shows a new window for Album and its picture List, in front and focused.
    static TfrmCaptureScreen* ShowCaptureWindow(TPictureList* List, TAlbum* Album,
                                                QWidget* MainWindow);
    // The album is going away: captures no longer go into it.
    static void ForgetAlbum(TAlbum* Album);

    TfrmCaptureScreen(TPictureList* List, TAlbum* Album);
    ~TfrmCaptureScreen() override;

    // The window a window capture would take now; invalid when there is none or it is this
    // window.
    TScreenWindow FindTargetWindow() const;
    // Captures Window's rectangle into the album, then shows this window again.
    void CaptureWindow(const TScreenWindow& Window);
    // Starts a capture of the whole desktop and returns; when the picture has come (a desktop
    // portal may first ask the user) puts it into the album, shows this window again and calls
    // Finished (when given).
    void CaptureDesktop(const std::function<void()>& Finished = {});
    void SetCount(int N);
    int Count() const { return FCount; }

    // How long the window stays hidden before the screen is read, so the windows below repaint.
    static constexpr int HideDelayMs = 300;

    QLabel* lblHeading;
    THotLabel* hlCaptureScreen;
    THotLabel* hlCaptureWindow;
    QLabel* lblCapturedNumber;
    QPushButton* btnClose;
    QTimer* tmrTarget;

protected:
    void closeEvent(QCloseEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;

private:
    void tmrTargetTimer();
    void ShowTargetTitle(const QString& Title);
    void hlCaptureScreenClick();
    void hlCaptureWindowClick();
    // Hides the window and returns; HideDelayMs later, when the windows below have repainted,
    // runs Capture, which calls the function it is given once when the capture has ended (at
    // once, or when the desktop has answered); the window is then shown again, also when
    // Capture throws. Clicks meanwhile are ignored.
    using TCapture = std::function<void(const std::function<void()>& Finished)>;
    void CaptureAfterHiding(const TCapture& Capture);
    void AddCapture(const QImage& Picture);
    void ShowAgain();
    void MinimizeProgram();

    TAlbum* FAlbum;
    QPointer<TPictureList> FPictureList;
    int FCount = 0;
    QString FTargetTitle;
    QList<QPointer<QWidget>> FMinimized;    // the program's windows hidden on request, for Close
    std::unique_ptr<TScreenReader> FReader; // X11 only
    bool FCapturing = false;
};

} // namespace quillo
