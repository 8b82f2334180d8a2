// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/orientation.h"

#include <array>

namespace quillo {

namespace {

// Each orientation as the integer matrix that maps a stored pixel's position (x right, y down,
// relative to the centre) to its upright position, row-major {a, b, c, d}: x' = a x + b y,
// y' = c x + d y. Index = tag value - 1.
using Matrix = std::array<int, 4>;
constexpr std::array<Matrix, 8> Matrices{{
    {1, 0, 0, 1},   // Normal
    {-1, 0, 0, 1},  // FlipHorizontal
    {-1, 0, 0, -1}, // Rotate180
    {1, 0, 0, -1},  // FlipVertical
    {0, 1, 1, 0},   // Transpose
    {0, -1, 1, 0},  // Rotate90 (clockwise on screen: right goes to bottom)
    {0, -1, -1, 0}, // Transverse
    {0, 1, -1, 0},  // Rotate270
}};

Matrix matrixOf(TOrientation O) {
    return Matrices[std::size_t(int(O) - 1)];
}

TOrientation fromMatrix(const Matrix& M) {
    for (std::size_t i = 0; i < Matrices.size(); ++i)
        if (Matrices[i] == M) return TOrientation(int(i) + 1);
    return TOrientation::Normal; // unreachable: the eight form a group
}

} // namespace

TOrientation OrientationFromTag(long Value) {
    return Value >= 1 && Value <= 8 ? TOrientation(int(Value)) : TOrientation::Normal;
}

bool SwapsSides(TOrientation O) {
    return int(O) >= 5;
}

QSize OrientedSize(QSize Stored, TOrientation O) {
    return SwapsSides(O) ? Stored.transposed() : Stored;
}

TOrientation Compose(TOrientation First, TOrientation Then) {
    const Matrix a = matrixOf(Then), b = matrixOf(First);
    return fromMatrix({a[0] * b[0] + a[1] * b[2], a[0] * b[1] + a[1] * b[3],
                       a[2] * b[0] + a[3] * b[2], a[2] * b[1] + a[3] * b[3]});
}

TOrientation Inverse(TOrientation O) {
    for (int i = 1; i <= 8; ++i)
        if (Compose(O, TOrientation(i)) == TOrientation::Normal) return TOrientation(i);
    return TOrientation::Normal;
}

} // namespace quillo
