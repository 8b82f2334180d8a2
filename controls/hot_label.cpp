/*
 * Sets up a label's link look and sends its clicks on. Both constructors run init for cursor and
 * colour; enter and leave then swap the font, with FInside keeping the two in pairs. A left-button
 * release ends in Click, which chooses between address and callback and triggers the action last.
 */
#include "controls/hot_label.h"

#include <QAction>
#include <QDesktopServices>
#include <QMouseEvent>
#include <QUrl>

namespace quillo {

namespace {
// An empty hook tests false, and Click then uses QDesktopServices.
THotLabel::OpenUrlHook& openUrlHook() {
    static THotLabel::OpenUrlHook hook;
    return hook;
}
} // namespace

THotLabel::OpenUrlHook THotLabel::SetOpenUrlHook(OpenUrlHook hook) {
    return std::exchange(openUrlHook(), std::move(hook));
}

THotLabel::THotLabel(QWidget* parent) : QLabel(parent) {
    init();
}

THotLabel::THotLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    init();
}

void THotLabel::init() {
    setCursor(Qt::PointingHandCursor);
    SetHotColor(palette().color(QPalette::Link));
}

void THotLabel::SetHotColor(const QColor& value) {
    FHotColor = value;
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, value);
    setPalette(pal);
    update();
}

void THotLabel::enterEvent(QEnterEvent* event) {
    QLabel::enterEvent(event);
    // A second enter without a leave between them would save the underlined font as the one to
    // restore.
    if (FInside) return;
    FInside = true;
    FSavedStyle = font();
    if (isEnabled()) {
        QFont f = font();
        f.setUnderline(true);
        setFont(f);
    }
}

void THotLabel::leaveEvent(QEvent* event) {
    QLabel::leaveEvent(event);
    if (!FInside) return;
    FInside = false;
    setFont(FSavedStyle);
}

void THotLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton) return;
    update();
    Click();
}

void THotLabel::Click() {
    if (!FURL.isEmpty()) {
        if (openUrlHook())
            openUrlHook()(FURL);
        else
            QDesktopServices::openUrl(QUrl::fromUserInput(FURL));
    } else if (OnClick) {
        OnClick(this);
    }
    // FAction is a QPointer, so an action deleted elsewhere reads as null here.
    if (FAction) FAction->trigger();
}

} // namespace quillo
