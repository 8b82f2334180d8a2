// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/frm_progress.h"

#include "Source/resources.h"
#include "app/window_placement.h"
#include "base/progress.h"
#include "controls/palette_colours.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QWindow>

namespace quillo {

namespace {

// The tall height makes room for the Stop button, which ends at 48 + 25 = 73; the short one ends
// just below the bar.
constexpr int kWidth = 406;
constexpr int kTallHeight = 81;
constexpr int kShortHeight = 52;

// The window the progress window stands over: the modal window the work was started from
// (the print window, say), else the main window, else whatever is active.
QWidget* progressOwner() {
    if (QWidget* w = QApplication::activeModalWidget()) return w;
    if (QWidget* w = VisibleMainWindow()) return w;
    return QApplication::activeWindow();
}

class ProgressWindowSink final : public ProgressSink {
public:
    void show(const QString& text, bool canStop) override {
        TfrmProgress* f = TfrmProgress::Instance();
        if (!f) f = new TfrmProgress;
        f->pbMain->setValue(0);
        f->lblAction->setText(text);
        f->btnStop->setVisible(canStop);
        f->setFixedSize(kWidth, canStop ? kTallHeight : kShortHeight);
        if (!f->isVisible()) {
            QWidget* owner = progressOwner();
            CentreOn(f, owner);
            // Stacked over its owner by the window manager, but not its child: the owner is
            // disabled while the work runs, and a child window would be disabled with it.
            f->winId();
            if (owner && owner->window()->windowHandle())
                f->windowHandle()->setTransientParent(owner->window()->windowHandle());
        }
        f->show();
        QCoreApplication::processEvents();
    }
    void setPosition(int percent) override {
        if (TfrmProgress* f = TfrmProgress::Instance()) {
            f->pbMain->setValue(qBound(0, percent, 100));
            f->repaint();
            QCoreApplication::processEvents();
        }
    }
    void setText(const QString& text) override {
        if (TfrmProgress* f = TfrmProgress::Instance()) {
            f->lblAction->setText(text);
            f->lblAction->repaint();
            QCoreApplication::processEvents();
        }
    }
    void hide() override { delete TfrmProgress::Instance(); }
    bool stopped() const override {
        const TfrmProgress* f = TfrmProgress::Instance();
        return f && f->Stopped();
    }
};

} // namespace

TfrmProgress::TfrmProgress(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setFixedSize(kWidth, kTallHeight);
    // Modal to the whole program, but shown without a loop of its own: a modal window open
    // under it (the print window) would otherwise block its Stop button.
    setWindowModality(Qt::ApplicationModal);

    auto* picture = new QLabel(this);
    picture->setGeometry(8, 8, 32, 32);
    picture->setPixmap(QPixmap::fromImage(
        LoadImageResource(TResource::ProgressPicture, qApp->devicePixelRatio())));

    lblAction = new QLabel(this);
    lblAction->setGeometry(44, 8, 353, 15);
    lblAction->setTextFormat(Qt::PlainText);

    pbMain = new QProgressBar(this);
    pbMain->setGeometry(44, 24, 353, 17);
    pbMain->setRange(0, 100);
    pbMain->setTextVisible(false);

    btnStop = new QPushButton(tr("Stop"), this);
    btnStop->setGeometry(308, 48, 91, 25);
    btnStop->setDefault(true);
    connect(btnStop, &QPushButton::clicked, this, &TfrmProgress::btnStopClick);
}

TfrmProgress::~TfrmProgress() {
    enableOthers();
}

void TfrmProgress::btnStopClick() {
    FStopped = true;
}

void TfrmProgress::reject() {
    // Without a visible Stop button Esc does nothing. In neither case does the window close; only
    // the sink removes it.
    if (btnStop->isVisible()) btnStopClick();
}

void TfrmProgress::closeEvent(QCloseEvent* event) {
    // A close request from the window manager (Alt+F4) is treated like Esc.
    event->ignore();
    reject();
}

void TfrmProgress::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // Windows that were already disabled are skipped, so enableOthers does not enable
        // something that was disabled for another reason.
        if (w == this || !w->isVisible() || !w->isEnabled()) continue;
        w->setEnabled(false);
        FDisabledWindows.append(w);
    }
    BringToFront(this);
    // Showing the window clears a stop request left from an earlier task.
    FStopped = false;
}

void TfrmProgress::hideEvent(QHideEvent* event) {
    enableOthers();
    QDialog::hideEvent(event);
}

void TfrmProgress::enableOthers() {
    for (const QPointer<QWidget>& w : std::as_const(FDisabledWindows))
        if (w) w->setEnabled(true);
    FDisabledWindows.clear();
}

void TfrmProgress::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), LightOrRole(QColor(0xCC, 0xCC, 0xCC), palette(), QPalette::Window));
    p.setPen(ForPalette(Qt::black, palette()));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void InstallProgressWindow() {
    // Static, because the sink pointer handed over must stay valid after this function returns.
    static ProgressWindowSink sink;
    SetProgressSink(&sink);
}

} // namespace quillo
