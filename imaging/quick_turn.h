// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The three turns by whole quarters that TRGBImage::QuickRotate and the pixel routines make.
// The values are the codes these routines took as numbers; any other value turns nothing.
namespace quillo {

enum class TQuickTurn : int {
    Clockwise = 0,        // a quarter turn clockwise
    HalfTurn = 1,         // half a turn
    Counterclockwise = 2, // a quarter turn counterclockwise
};

} // namespace quillo
