// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/skin_button.h"

#include "controls/click_sound.h"
#include "controls/palette_colours.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

namespace quillo {

// Paints a button from one frame of a strip, or from the style's panel, and keeps a latch (FDown)
// beside Qt's own isDown(). The left-button and Space release handlers latch through SetDown()
// before the base class emits clicked(), which is routed to Click() for the sound and OnClick.
// Frame and caption colour are chosen from the same state: enabled, pressed or latched, hot,
// focused. Setters that change the strip or its frame count also resize the button to one frame.
TSkinButton::TSkinButton(QWidget* parent) : QAbstractButton(parent) {
    for (QColor& c : FColors)
        c = Qt::black;
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    // The click() made for Enter emits clicked() too, so sound and OnClick need no code of their
    // own there.
    connect(this, &QAbstractButton::clicked, this, &TSkinButton::Click);
}

QSize TSkinButton::frameSize() const {
    // In logical pixels: a picture drawn for a device pixel ratio of 2 has twice the pixels.
    const QSize whole = FPicture.deviceIndependentSize().toSize();
    // A strip 280 wide gives frames of 40 when read as 7 and of 70 when read as 4, which is why
    // SetOwnerDrawFocus() fits the size again.
    return QSize(whole.width() / FrameCount(), whole.height());
}

void TSkinButton::fitToFrame() {
    if (FPicture.isNull()) return;
    resize(frameSize());
}

void TSkinButton::SetPicture(const QPixmap& value) {
    FPicture = value;
    fitToFrame();
    updateGeometry();
    update();
}

void TSkinButton::SetOwnerDrawFocus(bool value) {
    if (value == FOwnerDrawFocus) return;
    FOwnerDrawFocus = value;
    fitToFrame();
    updateGeometry();
    update();
}

void TSkinButton::SetAlignment(Qt::Alignment value) {
    FAlignment = value;
    update();
}

void TSkinButton::SetMargin(int value) {
    FMargin = value;
    update();
}

void TSkinButton::SetVertMargin(int value) {
    FVertMargin = value;
    update();
}

void TSkinButton::SetFocusInsets(int left, int top, int right, int bottom) {
    FFocusLeft = left;
    FFocusTop = top;
    FFocusRight = right;
    FFocusBottom = bottom;
    update();
}

void TSkinButton::SetStateColor(TColorState state, const QColor& value) {
    FColors[state] = value;
    update();
}

QSize TSkinButton::sizeHint() const {
    if (!FPicture.isNull()) return frameSize();
    const QFontMetrics fm = fontMetrics();
    return QSize(fm.horizontalAdvance(text()) + 2 * FMargin + 8, fm.height() + 10);
}

bool TSkinButton::shownFocused() const {
    return hasFocus();
}

// Down is tested before hot, since the mouse is usually over a button being pressed. The focused
// frames lie three after their plain twins: hot and focused in a 7-frame strip is 2 + 3 = 5.
// Disabled returns before the shift, having no focused twin.
int TSkinButton::FrameIndex() const {
    if (!isEnabled()) return 0;
    const int focusedShift = (FOwnerDrawFocus && shownFocused()) ? 3 : 0;
    if (isDown() || FDown) return 3 + focusedShift;
    if (FHot) return 2 + focusedShift;
    return 1 + focusedShift;
}

// Tests the states in the order of FrameIndex(), but the focused colours apply with a 4-frame
// strip or no picture as well.
QColor TSkinButton::captionColor() const {
    const bool focused = shownFocused();
    if (!isEnabled()) return FColors[csDisabled];
    if (isDown() || FDown) return FColors[focused ? csDownFocused : csDown];
    if (FHot) return FColors[focused ? csHiliteFocused : csHilite];
    return FColors[focused ? csNormalFocused : csNormal];
}

QColor TSkinButton::ShownCaptionColor() const {
    const QColor c = captionColor();
    // On a picture the caption keeps its colour: the picture does not follow the palette.
    if (!FPicture.isNull() || !IsDarkPalette(palette())) return c;
    // Mirrored first, then checked against the Button role as the panel's colour: the default
    // black becomes white.
    return ReadableOn(ForPalette(c, palette()), palette().color(QPalette::Button));
}

namespace {
// The dotted focus rectangle: every other pixel of the outline inverted, so that it shows on any
// picture whatever the style (styles draw their own focus frame only after keyboard navigation,
// or not at all for a custom button).
void drawFocusRect(QPainter& p, const QRect& r) {
    if (r.isEmpty()) return;
    QPolygon dots;
    const auto dot = [&dots](int x, int y) {
        if ((x + y) % 2 == 0) dots << QPoint(x, y);
    };
    for (int x = r.left(); x <= r.right(); ++x) {
        dot(x, r.top());
        // In a rectangle one pixel high both edges are the same line; adding its dots twice would
        // let the second XOR undo the first.
        if (r.bottom() != r.top()) dot(x, r.bottom());
    }
    // The corners already belong to the horizontal edges, so the sides leave them out for the same
    // reason.
    for (int y = r.top() + 1; y < r.bottom(); ++y) {
        dot(r.left(), y);
        if (r.right() != r.left()) dot(r.right(), y);
    }
    p.save();
    // XOR with white inverts each channel, so 0x20 turns into 0xDF. The save and restore keep this
    // mode away from the caption drawn later.
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.setPen(QPen(Qt::white, 0));
    p.drawPoints(dots);
    p.restore();
}
} // namespace

void TSkinButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const bool pressed = isDown() || FDown;
    if (!FPicture.isNull()) {
        // The strip is shifted left until the wanted frame is at 0: frame 3 of width 40 is drawn
        // at -120, and the widget's edges cut off the rest.
        p.drawPixmap(-FrameIndex() * frameSize().width(), 0, FPicture);
    } else {
        QStyleOptionButton opt;
        opt.initFrom(this);
        opt.state |= pressed ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &opt, &p, this);
    }

    if (hasFocus() && focusPolicy() != Qt::NoFocus && !(FOwnerDrawFocus && !FPicture.isNull()))
        drawFocusRect(p, rect().adjusted(FFocusLeft, FFocusTop, -FFocusRight, -FFocusBottom));

    if (!text().isEmpty()) {
        const QFontMetrics fm = fontMetrics();
        const int tw = fm.horizontalAdvance(text());
        const int th = fm.height();
        int x;
        if (FAlignment & Qt::AlignLeft)
            x = FMargin;
        else if (FAlignment & Qt::AlignRight)
            x = width() - tw - FMargin;
        else
            x = (width() - tw) / 2;
        int y = FVertMargin + (height() - th) / 2;
        if (pressed) {
            ++x;
            ++y;
        }
        p.setPen(ShownCaptionColor());
        // drawText() takes the baseline, so the ascent is added to the top of the line.
        p.drawText(QPoint(x, y + fm.ascent()), text());
    }
}

void TSkinButton::enterEvent(QEnterEvent* event) {
    QAbstractButton::enterEvent(event);
    FHot = true;
    update();
    if (OnMouseEnter) OnMouseEnter(this);
}

void TSkinButton::leaveEvent(QEvent* event) {
    QAbstractButton::leaveEvent(event);
    FHot = false;
    update();
    if (OnMouseLeave) OnMouseLeave(this);
}

void TSkinButton::mouseReleaseEvent(QMouseEvent* event) {
    // Must run before the base class, which clears isDown() and emits clicked(); this way OnClick
    // already finds Down() true. A release outside the button does not latch.
    if (event->button() == Qt::LeftButton && isDown() && hitButton(event->position().toPoint()))
        SetDown(true);
    QAbstractButton::mouseReleaseEvent(event);
}

void TSkinButton::keyPressEvent(QKeyEvent* event) {
    // Enter presses a focused button as Space does, the way of the desktop's dialogs.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier && !event->isAutoRepeat()) {
        click();
        // The event stays accepted, so it does not travel on to a dialog that would press its
        // default button.
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void TSkinButton::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat() && isDown()) SetDown(true);
    QAbstractButton::keyReleaseEvent(event);
}

void TSkinButton::SetDown(bool value) {
    // The equality test lets the release of a group pass over buttons that are already up without
    // raising their OnPush.
    if (!FPushButton || value == FDown) return;
    FDown = value;
    if (value && parentWidget()) {
        const auto siblings =
            parentWidget()->findChildren<TSkinButton*>(Qt::FindDirectChildrenOnly);
        // Index 0 is a group like any other. A released sibling raises its own OnPush before this
        // button does, and the false it receives does not start another round.
        for (TSkinButton* other : siblings)
            if (other != this && other->FGroupIndex == FGroupIndex) other->SetDown(false);
    }
    update();
    if (OnPush) OnPush(this);
}

void TSkinButton::Click() {
    if (FPlaySound) PlayClickSound();
    if (OnClick) OnClick(this);
}

} // namespace quillo
