// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/palette_colours.h"

#include <cmath>

namespace quillo {

namespace {
// Derives colours for a light or dark palette from its arguments alone and keeps no state.
// ReadableOn() tests candidates from Mixed() with ContrastRatio(), which rests on this luminance:
// sRGB channels made linear, then weighted with green counting most. ForPalette() and
// LightOrRole() both branch on IsDarkPalette() and hand the light colour back untouched when it is
// false.
double luminance(const QColor& c) {
    const auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

} // namespace

QColor Mixed(const QColor& from, const QColor& to, double t) {
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * t),
                            float(from.greenF() + (to.greenF() - from.greenF()) * t),
                            float(from.blueF() + (to.blueF() - from.blueF()) * t));
}

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    // The 0.05 keeps the divisor above zero: white on black gives 1.05 / 0.05 = 21, equal colours
    // give 1, in either argument order.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool IsDarkPalette(const QPalette& palette) {
    // Equal lightness counts as a light palette.
    return palette.color(QPalette::Window).lightness() <
           palette.color(QPalette::WindowText).lightness();
}

QColor ForPalette(const QColor& light, const QPalette& palette) {
    if (!IsDarkPalette(palette)) return light;
    const QColor hsl = light.toHsl();
    // Lightness 0.9 becomes 0.1 and white becomes black. Greys have hue -1, which fromHslF()
    // accepts.
    return QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), 1.0f - hsl.lightnessF());
}

QColor LightOrRole(const QColor& light, const QPalette& palette, QPalette::ColorRole role) {
    return IsDarkPalette(palette) ? palette.color(role) : light;
}

QColor ReadableOn(const QColor& text, const QColor& background) {
    if (ContrastRatio(text, background) >= kMinTextContrast) return text;
    const QColor end = ContrastRatio(Qt::white, background) >= ContrastRatio(Qt::black, background)
                           ? QColor(Qt::white)
                           : QColor(Qt::black);
    // The smallest step of a twentieth that reaches the contrast; the end colour at the latest.
    for (int step = 1; step < 20; ++step) {
        // Black on grey 53 starts at about 1.7, so white is the end; step 12 gives about 4.3 and
        // step 13 about 5.0, so the 65% mix is returned.
        const QColor c = Mixed(text, end, step / 20.0);
        if (ContrastRatio(c, background) >= kMinTextContrast) return c;
    }
    // The better of white and black reaches at least the square root of 21, about 4.58, on any
    // background, so this result passes too.
    return end;
}

QPalette DarkPalette() {
    const QColor window(53, 53, 53), base(35, 35, 35), text(230, 230, 230);
    const QColor disabledText(128, 128, 128);
    // Argument order: window text, button, light, dark, mid, text, bright text, base, window.
    QPalette p(text, window, window.lighter(150), window.darker(150), window.darker(120), text,
               Qt::white, base, window);
    p.setColor(QPalette::AlternateBase, QColor(45, 45, 45));
    p.setColor(QPalette::ToolTipBase, window);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, QColor(150, 150, 150));
    p.setColor(QPalette::Highlight, QColor(42, 100, 170));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, QColor(110, 170, 255));
    p.setColor(QPalette::LinkVisited, QColor(190, 150, 255));
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabledText);
    p.setColor(QPalette::Disabled, QPalette::Light, window);
    return p;
}

} // namespace quillo
