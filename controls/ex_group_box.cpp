// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/ex_group_box.h"

#include "controls/palette_colours.h"

#include <QPainter>

namespace quillo {

// Paints a box with a one-pixel frame and a gradient header, coloured by a preset style or by
// single colours. SetStyle copies a preset into the colour fields; setting a gradient, border or
// body colour that differs from the preset turns the style into es_Custom. ShownColours adapts
// colours to the current palette for painting and leaves the stored ones untouched. FBorder is the
// header's height and also sets the top margin for the contents.
TExGroupBox::TExGroupBox(QWidget* parent) : QWidget(parent) {
    resize(185, 96);
    FHeaderFont = font();
    FHeaderFont.setBold(true);
    SetStyle(TExStyle::es_WindowsXP);
    updateMargins();
}

// Mixes linearly by channel, from top at k 0 to bottom at k border - 1. From red 100 to 200 with
// border 5, k 1 gives 100 + 1 * 100 / 4 = 125. The early return avoids dividing by zero at border
// 1.
QColor TExGroupBox::GradientLine(const QColor& top, const QColor& bottom, int k, int border) {
    if (border <= 1) return top;
    auto channel = [&](int t, int b) { return t + k * (b - t) / (border - 1); };
    return QColor(channel(top.red(), bottom.red()), channel(top.green(), bottom.green()),
                  channel(top.blue(), bottom.blue()));
}

void TExGroupBox::setStyleColor(QColor& field, const QColor& value, QColor TExStyleColors::*entry) {
    if (value == field) return;
    TExStyleColors row;
    // FStyle is set directly, which leaves the other colours as they are. A value equal to the
    // preset's own does not change the style.
    if (ExStyleColors(FStyle, row) && row.*entry != value) FStyle = TExStyle::es_Custom;
    field = value;
    update();
}

void TExGroupBox::SetColorGradientTop(const QColor& value) {
    setStyleColor(FColorGradientTop, value, &TExStyleColors::GradientTop);
}

void TExGroupBox::SetColorGradientBtm(const QColor& value) {
    setStyleColor(FColorGradientBtm, value, &TExStyleColors::GradientBtm);
}

void TExGroupBox::SetColorBorder(const QColor& value) {
    setStyleColor(FColorBorder, value, &TExStyleColors::Border);
}

void TExGroupBox::SetColor(const QColor& value) {
    setStyleColor(FColor, value, &TExStyleColors::Color);
}

void TExGroupBox::SetHeaderFontColor(const QColor& value) {
    if (value == FHeaderFontColor) return;
    FHeaderFontColor = value;
    update();
}

void TExGroupBox::SetCaption(const QString& value) {
    if (value == FCaption) return;
    FCaption = value;
    update();
}

void TExGroupBox::SetHeaderFont(const QFont& value) {
    FHeaderFont = value;
    update();
}

void TExGroupBox::SetStyle(TExStyle value) {
    if (value == FStyle) return;
    FStyle = value;
    TExStyleColors row;
    // A style without a preset row keeps the colours already there.
    if (ExStyleColors(value, row)) {
        FColorGradientTop = row.GradientTop;
        FColorGradientBtm = row.GradientBtm;
        FColorBorder = row.Border;
        FColor = row.Color;
        FHeaderFontColor = row.HeaderFont;
    }
    update();
}

void TExGroupBox::SetBorder(int value) {
    if (value == FBorder) return;
    FBorder = value;
    updateMargins();
    update();
}

// One pixel for the frame plus the header: with FBorder 20 the top margin is 21. A negative height
// counts as 0.
void TExGroupBox::updateMargins() {
    setContentsMargins(1, 1 + qMax(0, FBorder), 1, 1);
}

TExGroupBox::TShownColours TExGroupBox::ShownColours() const {
    const QPalette& pal = palette();
    TShownColours c;
    c.Border = ForPalette(FColorBorder, pal);
    c.Body = LightOrRole(Qt::white, pal, QPalette::Base);
    c.GradientTop = ForPalette(FColorGradientTop, pal);
    c.GradientBtm = ForPalette(FColorGradientBtm, pal);
    c.HeaderFont = ForPalette(FHeaderFontColor, pal);
    // The caption lies over the gradient, so its colour is adjusted against the top colour and
    // then the bottom one.
    if (IsDarkPalette(pal))
        c.HeaderFont = ReadableOn(ReadableOn(c.HeaderFont, c.GradientTop), c.GradientBtm);
    return c;
}

void TExGroupBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect();
    const TShownColours shown = ShownColours();
    const QColor& top = shown.GradientTop;
    const QColor& btm = shown.GradientBtm;
    p.fillRect(r, shown.Border);
    p.fillRect(r.adjusted(1, 1, -1, -1), shown.Body);

    if (FBorder > 0) {
        const int left = 1;
        // The last column is included when drawing: in a width of 185, column 184 is frame and the
        // header ends at 183.
        const int right = r.width() - 2;
        if (depth() <= 8) {
            // Few colours: a flat band one line taller in the average colour.
            const QColor avg((top.red() + btm.red()) / 2, (top.green() + btm.green()) / 2,
                             (top.blue() + btm.blue()) / 2);
            p.fillRect(QRect(QPoint(left, 1), QPoint(right, FBorder + 1)), avg);
        } else {
            for (int k = 0; k < FBorder; ++k) {
                p.setPen(GradientLine(top, btm, k, FBorder));
                p.drawLine(left, 1 + k, right, 1 + k);
            }
        }
        if (!FCaption.isEmpty()) {
            p.setFont(FHeaderFont);
            p.setPen(shown.HeaderFont);
            const QFontMetrics fm(FHeaderFont);
            const int h = fm.height();
            const int x = 1 + FBorder / 2;
            // Centres the text in the header; drawText wants the baseline, so the ascent is added
            // below. FBorder 20 and a text height of 15 give y 3.
            const int y = (FBorder - h + 1) / 2;
            p.drawText(QPoint(x, y + fm.ascent()), FCaption);
        }
    }
}

} // namespace quillo
