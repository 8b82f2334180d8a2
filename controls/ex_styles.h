// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The looks of the gradient group box and the colour values the forms use. Colours written as
// 32-bit values are in the $00BBGGRR layout (red in the low byte), as stored by the forms.
#include <QColor>

namespace quillo {

enum class TExStyle { es_Custom, es_TuneUp, es_WindowsXP };

inline QColor ColorFromRef(quint32 value) {
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

struct TExStyleColors {
    QColor HeaderFont;
    QColor GradientTop;
    QColor GradientBtm;
    QColor Border;
    QColor Color;
};

// The colour row of a style; es_Custom has none and returns false.
inline bool ExStyleColors(TExStyle style, TExStyleColors& out) {
    switch (style) {
    case TExStyle::es_TuneUp:
        out = {ColorFromRef(0x007B2D02), ColorFromRef(0x00FFE3D6), ColorFromRef(0x00EFC7A5),
               ColorFromRef(0x00DEC3AD), ColorFromRef(0x00FDF1EB)};
        return true;
    case TExStyle::es_WindowsXP:
        out = {ColorFromRef(0x00C65D21), ColorFromRef(0x00FFFFFF), ColorFromRef(0x00EFC3B6),
               ColorFromRef(0x00F7DFD6), ColorFromRef(0x00FFFFFF)};
        return true;
    case TExStyle::es_Custom:
        break;
    }
    return false;
}

} // namespace quillo
