// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/hot_label.h"

#include "controls/palette_colours.h"

#include <QAction>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QUrl>

namespace quillo {

namespace {
// Keeps a label's WindowText role in step with its hot colour and turns a left release into an
// opened address or a callback. Setting the colour and a palette change both end in
// showHotColor(), which writes the palette only when the shown colour differs. Entering saves the
// font that leaving puts back, with FInside pairing the two. The hook that opens addresses is one
// static shared by the labels.
THotLabel::OpenUrlHook& openUrlHook() {
    static THotLabel::OpenUrlHook hook;
    return hook;
}
} // namespace

THotLabel::OpenUrlHook THotLabel::SetOpenUrlHook(OpenUrlHook hook) {
    // The previous hook is returned so that a caller can put it back; an empty one brings back
    // QDesktopServices.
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
    showHotColor();
}

void THotLabel::showHotColor() {
    QPalette pal = palette();
    // Its own text colour is the hot colour: light or dark is the surroundings' palette.
    const bool dark =
        IsDarkPalette(parentWidget() ? parentWidget()->palette() : QGuiApplication::palette());
    const QColor shown = dark ? ReadableOn(FHotColor, pal.color(QPalette::Window)) : FHotColor;
    if (pal.color(QPalette::WindowText) == shown) return; // also ends the change it causes
    pal.setColor(QPalette::WindowText, shown);
    setPalette(pal);
    update();
}

void THotLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) showHotColor();
}

void THotLabel::enterEvent(QEnterEvent* event) {
    QLabel::enterEvent(event);
    // A second enter without a leave would save the underlined font as the one to restore.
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
    // FAction is a QPointer: it reads null once the action is destroyed, and nothing is triggered.
    if (FAction) FAction->trigger();
}

} // namespace quillo
