// SPDX-License-Identifier: GPL-3.0-or-later
#include "capture/frm_capture_screen.h"

#include "album/album.h"
#include "base/exception.h"
#include "base/helper.h"
#include "base/messagebox.h"
#include "capture/capture_file.h"
#include "capture/capture_log.h"
#include "capture/screen_capture.h"
#include "capture/screen_reader.h"
#include "controls/hot_label.h"
#include "imaging/rgb_image.h"
#include "lists/picture_list.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace quillo {

namespace {

// Drives the window that grabs the whole screen or one foreground window and files each picture in
// an album. A click goes through CaptureAfterHiding, which hides this window, waits HideDelayMs
// and then runs CaptureDesktop or CaptureWindow; both hand their image to AddCapture, which writes
// a temporary BMP, gives it to the album and selects the last list row. FCapturing is set for the
// length of that trip and stops both further clicks and the title polling. On X11 a timer keeps
// the window link's text in step with the current target.
QString windowLinkText() {
    return QCoreApplication::translate("quillo::TfrmCaptureScreen",
                                       "Click here to capture only a foreground window");
}

// The only-if-exists argument is 0, so the server creates a missing atom and XCB_ATOM_NONE means
// the request itself failed. The caller owns an xcb reply and has to free it; free accepts null.
xcb_atom_t internAtom(xcb_connection_t* Connection, const char* Name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        Connection, xcb_intern_atom(Connection, 0, uint16_t(std::strlen(Name)), Name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// Asks an X window manager for a close box only. The Motif hints Qt derives from the window
// flags (no minimise or maximise function) are not enough: some window managers (Openbox) keep
// those boxes on every normal or dialog window whatever the hints say, and take them away only
// from tool bar windows. The type is a floating tool bar, with "normal" after it for window
// managers that do not know that type. Must run before the window is first shown.
void askForCloseBoxOnly(QWidget* Window) {
    // Null on a platform other than X11, such as Wayland, where the window just keeps the hints
    // from its Qt flags.
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) return;
    xcb_connection_t* c = x11->connection();
    const xcb_atom_t types[] = {internAtom(c, "_NET_WM_WINDOW_TYPE_TOOLBAR"),
                                internAtom(c, "_NET_WM_WINDOW_TYPE_NORMAL")};
    const xcb_atom_t property = internAtom(c, "_NET_WM_WINDOW_TYPE");
    if (property == XCB_ATOM_NONE || types[0] == XCB_ATOM_NONE) return;
    // winId() creates the native window if there is none yet, which lets the property be set
    // before the first show. 32 is the bits per item and 2 the number of atoms, which must match
    // the length of types.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(Window->winId()), property,
                        XCB_ATOM_ATOM, 32, 2, types);
    xcb_flush(c);
}

} // namespace

// Lets the window outlive its album: FAlbum becomes null and AddCapture then drops pictures with a
// log warning. A window working on a different album is left alone.
void TfrmCaptureScreen::ForgetAlbum(TAlbum* Album) {
    if (TfrmCaptureScreen* window = Instance(); window && window->FAlbum == Album)
        window->FAlbum = nullptr;
}

TfrmCaptureScreen* TfrmCaptureScreen::ShowCaptureWindow(TPictureList* List, TAlbum* Album,
                                                        QWidget* MainWindow) {
    // The previous window goes before the new one is built; deleting null does nothing when there
    // is none.
    delete Instance();
    auto* window = new TfrmCaptureScreen(List, Album);
    if (MainWindow && MainWindow->isVisible() &&
        ShowMessageBox(tr("Would you like to hide the main window while capturing?"),
                       TMsgKind::mkQuestion) == TMsgResult::mrYes)
        window->MinimizeProgram();
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

TfrmCaptureScreen::TfrmCaptureScreen(TPictureList* List, TAlbum* Album)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      FAlbum(Album), FPictureList(List) {
    setObjectName(QStringLiteral("frmCaptureScreen"));
    setWindowTitle(tr("Capture Screen/Window"));
    // A capture window left open must not keep the program alive after the main window closed.
    setAttribute(Qt::WA_QuitOnClose, false);

    lblHeading = new QLabel(tr("Use this window to capture screen and window images"), this);
    QFont bold = lblHeading->font();
    bold.setBold(true);
    lblHeading->setFont(bold);
    hlCaptureScreen = new THotLabel(tr("Click here to capture whole screen"), this);
    hlCaptureScreen->setObjectName(QStringLiteral("hlCaptureScreen"));
    hlCaptureWindow = new THotLabel(windowLinkText(), this);
    hlCaptureWindow->setObjectName(QStringLiteral("hlCaptureWindow"));
    lblCapturedNumber = new QLabel(tr("No images captured so far..."), this);
    lblCapturedNumber->setObjectName(QStringLiteral("lblCapturedNumber"));
    btnClose = new QPushButton(tr("Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    // The links take the keyboard too, so both captures work without a mouse.
    for (THotLabel* link : {hlCaptureScreen, hlCaptureWindow})
        link->setFocusPolicy(Qt::StrongFocus);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblHeading);
    layout->addSpacing(8);
    layout->addWidget(hlCaptureScreen);
    layout->addWidget(hlCaptureWindow);
    layout->addSpacing(8);
    layout->addWidget(lblCapturedNumber);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnClose);
    layout->addLayout(buttons);
    // Ties the window to its layout's size hint, so it grows and shrinks with the title shown in
    // the window link.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    hlCaptureScreen->OnClick = [this](THotLabel*) { hlCaptureScreenClick(); };
    hlCaptureWindow->OnClick = [this](THotLabel*) { hlCaptureWindowClick(); };
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);

    tmrTarget = new QTimer(this);
    tmrTarget->setInterval(100);
    connect(tmrTarget, &QTimer::timeout, this, &TfrmCaptureScreen::tmrTargetTimer);

    QString why;
    // Only X11 gets a reader and a running timer. In the other two cases FReader stays null, which
    // FindTargetWindow and CaptureWindow check for.
    switch (ScreenAccess(&why)) {
    case TScreenAccess::saX11:
        FReader = std::make_unique<TScreenReader>();
        tmrTarget->start();
        break;
    case TScreenAccess::saPortal:
        hlCaptureWindow->setEnabled(false);
        hlCaptureWindow->setToolTip(why);
        break;
    case TScreenAccess::saNone:
        // Both links stay: a click explains why nothing can be captured.
        break;
    }

    adjustSize();
    askForCloseBoxOnly(this);
    // Needs the size settled by adjustSize: on a free area of 1920 x 1040 at the origin, a 400 x
    // 200 window lands at 959 - 199 = 760 and 519 - 99 = 420.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TfrmCaptureScreen::~TfrmCaptureScreen() = default;

void TfrmCaptureScreen::MinimizeProgram() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // FMinimized records just the windows minimised here, so closeEvent does not bring up one
        // the user had already minimised or hidden.
        if (window == this || !window->isVisible() || window->isMinimized()) continue;
        FMinimized.append(window);
        window->showMinimized();
    }
}

TScreenWindow TfrmCaptureScreen::FindTargetWindow() const {
    if (!FReader) return {};
    return FReader->ForegroundWindow(quint32(winId()));
}

void TfrmCaptureScreen::tmrTargetTimer() {
    // The timer keeps firing while this window is hidden for a capture; the link's text stays as
    // it was until the capture ends.
    if (FCapturing) return;
    ShowTargetTitle(FindTargetWindow().Title);
}

void TfrmCaptureScreen::ShowTargetTitle(const QString& Title) {
    // The timer calls this ten times a second, so an unchanged title must not touch the label and
    // its layout.
    if (Title == FTargetTitle) return;
    FTargetTitle = Title;
    hlCaptureWindow->setText(Title.isEmpty() ? windowLinkText() + QLatin1Char('.')
                                             : tr("Click here to capture \"%1\".").arg(Title));
}

void TfrmCaptureScreen::ShowAgain() {
    show();
    raise();
    activateWindow();
}

void TfrmCaptureScreen::hlCaptureScreenClick() {
    CaptureAfterHiding([this](const std::function<void()>& Finished) { CaptureDesktop(Finished); });
}

void TfrmCaptureScreen::hlCaptureWindowClick() {
    CaptureAfterHiding([this](const std::function<void()>& Finished) {
        // Finished has to run even when no valid target is found, or FCapturing would stay set and
        // the window hidden.
        const auto finished = qScopeGuard(Finished);
        // Looked up afresh once this window is hidden, so the target can differ from the title
        // last shown in the link.
        const TScreenWindow target = FindTargetWindow();
        if (target.IsValid()) CaptureWindow(target);
    });
}

// Capture must call the function it is given when it is done, at once or later; until then new
// clicks are ignored.
void TfrmCaptureScreen::CaptureAfterHiding(const TCapture& Capture) {
    if (FCapturing) return; // a click that arrived while the window was hidden
    FCapturing = true;
    hide();
    // The second step: the event loop has meanwhile let the windows below repaint.
    QTimer::singleShot(HideDelayMs, this, [this, Capture] {
        // Captures only this, so CaptureDesktop can keep a copy and call it after this lambda has
        // returned. A second call is harmless: it clears the flag and shows the window again.
        const auto finished = [this] {
            FCapturing = false;
            ShowAgain();
        };
        try {
            Capture(finished);
        } catch (...) {
            finished();
            throw;
        }
    });
}

void TfrmCaptureScreen::CaptureDesktop(const std::function<void()>& Finished) {
    // The result arrives through a callback, so Finished is captured by value to live until then.
    StartCaptureDesktop(this, [this, Finished](const QImage& Picture, const QString& Error) {
        // Declared outside the try block, so it runs after the catch: a message box is answered
        // before this window returns.
        const auto again = qScopeGuard([this, &Finished] {
            ShowAgain();
            if (Finished) Finished();
        });
        try {
            if (Picture.isNull()) throw Exception(Error);
            AddCapture(Picture);
        } catch (const Exception& e) {
            if (!e.isSilent()) ShowMessageBox(e.message(), TMsgKind::mkWarning);
        }
    });
}

void TfrmCaptureScreen::CaptureWindow(const TScreenWindow& Window) {
    // Placed ahead of the checks so that the early return also brings the window back.
    const auto again = qScopeGuard([this] { ShowAgain(); });
    if (!FReader || Window.Frame.width() <= 0 || Window.Frame.height() <= 0) return;
    try {
        const QImage picture = FReader->Grab(Window.Frame);
        // A null picture without an error text goes on to AddCapture, which ignores it, so the
        // user sees no message.
        if (picture.isNull() && !FReader->LastError().isEmpty())
            throw Exception(FReader->LastError());
        AddCapture(picture);
    } catch (const Exception& e) {
        if (!e.isSilent()) ShowMessageBox(e.message(), TMsgKind::mkWarning);
    }
}

// Reports a failed file or album step by throwing Exception; both callers run it inside a try
// block that shows the message.
void TfrmCaptureScreen::AddCapture(const QImage& Picture) {
    if (Picture.isNull()) return;
    if (!FAlbum) {
        qCWarning(lcCapture) << "capture without an album dropped";
        return;
    }
    TRGBImage image;
    if (!image.AssignBitmap(Picture)) return;
    const QString file = SaveTempBitmap(image);
    if (file.isEmpty()) throw Exception(tr("Cannot write the file \"%1\".").arg(GetTempFolder()));
    // Counting only what the album took: a count that includes lost captures would tell the
    // user a picture is in the album when it is not.
    if (!AddTempFileToAlbum(*FAlbum, file, QStringLiteral("screen capture")))
        throw Exception(tr("Cannot copy the picture into the album \"%1\".").arg(FAlbum->Title()));
    SetCount(FCount + 1);
    // The picture is already stored and counted here, so a missing or empty list only skips the
    // selection.
    TPictureList* list = FPictureList;
    if (!list || list->ItemCount() == 0) return;
    const QModelIndex last = list->model()->index(list->ItemCount() - 1, 0);
    list->clearSelection();
    list->selectionModel()->setCurrentIndex(last, QItemSelectionModel::ClearAndSelect);
    list->setFocus();
    list->scrollTo(last);
}

void TfrmCaptureScreen::SetCount(int N) {
    if (N == FCount) return;
    FCount = N;
    lblCapturedNumber->setText(tr("Captured %1 image(s).").arg(N));
}

void TfrmCaptureScreen::closeEvent(QCloseEvent* Event) {
    // The exchange empties FMinimized first, so a second close restores nothing twice. A QPointer
    // is null if its window was destroyed in the meantime.
    for (const QPointer<QWidget>& window : std::exchange(FMinimized, {}))
        if (window) {
            // Clears the minimised bit alone, so a window that was maximised before comes back
            // maximised.
            window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
            window->show();
        }
    Event->accept();
}

void TfrmCaptureScreen::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    if ((Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter ||
         Event->key() == Qt::Key_Space)) {
        if (hlCaptureScreen->hasFocus()) return hlCaptureScreen->Click();
        // With the window link disabled, the key falls through to QWidget's own handling.
        if (hlCaptureWindow->hasFocus() && hlCaptureWindow->isEnabled())
            return hlCaptureWindow->Click();
    }
    QWidget::keyPressEvent(Event);
}

} // namespace quillo
