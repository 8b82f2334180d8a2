// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fixed colours of the custom controls and the main window are those of a light desktop.
// Under a dark palette they are carried over: a light colour becomes the dark colour of the
// same hue (its lightness mirrored), and a text colour is pushed towards white or black until
// it reads on its background (contrast of at least 4.5:1, the usual rule for body text).
// Under a light palette every colour stays exactly as given. Pure functions, any thread.
#include <QColor>
#include <QPalette>

namespace quillo {

// The contrast ratio of two colours (1 to 21), from their relative luminances.
double ContrastRatio(const QColor& a, const QColor& b);

// True when the palette draws light text on a dark window.
bool IsDarkPalette(const QPalette& palette);

// Light as given under a light palette; its dark counterpart of the same hue under a dark one.
QColor ForPalette(const QColor& light, const QPalette& palette);

// Light as given under a light palette; under a dark one the palette's own colour of Role: a
// fixed background gives way to the dark theme's window or base.
QColor LightOrRole(const QColor& light, const QPalette& palette, QPalette::ColorRole role);

// The colour a share T of the way from From to To (0: From, 1: To), channel by channel.
QColor Mixed(const QColor& from, const QColor& to, double t);

// Text unchanged when it reaches the minimum contrast on Background, otherwise the nearest
// colour towards white or black (whichever reads better) that does.
QColor ReadableOn(const QColor& text, const QColor& background);

constexpr double kMinTextContrast = 4.5;

// The program's own dark palette, for a desktop that asks for dark colours while the platform
// theme gives light ones: light grey on dark grey, a blue highlight, links that read on it.
QPalette DarkPalette();

} // namespace quillo
