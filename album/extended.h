// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 80-bit extended floating-point value of the album file, converted with integer arithmetic
// only, so the result does not depend on the compiler's long double.
// Layout (10 bytes, little-endian): bytes 0-7 the significand with its explicit integer bit as
// bit 63; bytes 8-9 the sign (bit 15) and the exponent biased by 16383 (bits 0-14).
#include <array>
#include <cstdint>
#include <optional>

namespace quillo {

using TExtended80 = std::array<std::uint8_t, 10>;

// Exact for every finite double (the extended format has a wider range and significand).
TExtended80 DoubleToExtended(double Value);

// Rounds to the nearest double (ties to even). Infinity, NaN and values beyond the double range
// give nothing.
std::optional<double> ExtendedToDouble(const TExtended80& Bytes);

} // namespace quillo
