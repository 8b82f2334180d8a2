// SPDX-License-Identifier: GPL-3.0-or-later
#include "album/extended.h"

#include <bit>
#include <cstring>

namespace quillo {

namespace {
constexpr int ExtBias = 16383;
constexpr int DblBias = 1023;
constexpr std::uint64_t TopBit = std::uint64_t(1) << 63;
constexpr std::uint64_t DblFracMask = (std::uint64_t(1) << 52) - 1;

TExtended80 pack(std::uint64_t mantissa, std::uint16_t signExp) {
    TExtended80 out{};
    for (int i = 0; i < 8; ++i)
        out[static_cast<size_t>(i)] = static_cast<std::uint8_t>(mantissa >> (8 * i));
    out[8] = static_cast<std::uint8_t>(signExp);
    out[9] = static_cast<std::uint8_t>(signExp >> 8);
    return out;
}

// Shifts right by Shift bits, rounding to nearest with ties to even.
std::uint64_t shiftRound(std::uint64_t value, int shift) {
    if (shift <= 0) return value;
    if (shift > 64) return 0;
    const std::uint64_t kept = shift == 64 ? 0 : value >> shift;
    const std::uint64_t rest = shift == 64 ? value : value & ((std::uint64_t(1) << shift) - 1);
    const std::uint64_t half = std::uint64_t(1) << (shift - 1);
    if (rest > half || (rest == half && (kept & 1))) return kept + 1;
    return kept;
}
} // namespace

TExtended80 DoubleToExtended(double Value) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(Value);
    const std::uint16_t sign = (bits >> 63) ? 0x8000 : 0;
    const int exp = static_cast<int>((bits >> 52) & 0x7FF);
    std::uint64_t frac = bits & DblFracMask;
    if (exp == 0x7FF) // infinity or NaN
        return pack(TopBit | (frac << 11), static_cast<std::uint16_t>(sign | 0x7FFF));
    if (exp == 0) {
        if (frac == 0) return pack(0, sign);
        // Subnormal double: normalise, the extended format has room for it.
        int e = 1 - DblBias;
        std::uint64_t m = frac << 11;
        const int lead = std::countl_zero(m);
        m <<= lead;
        e -= lead;
        return pack(m, static_cast<std::uint16_t>(sign | (e + ExtBias)));
    }
    const int e = exp - DblBias + ExtBias;
    return pack(TopBit | (frac << 11), static_cast<std::uint16_t>(sign | e));
}

std::optional<double> ExtendedToDouble(const TExtended80& Bytes) {
    std::uint64_t m = 0;
    for (int i = 7; i >= 0; --i)
        m = (m << 8) | Bytes[static_cast<size_t>(i)];
    const std::uint16_t signExp = static_cast<std::uint16_t>(Bytes[8] | (Bytes[9] << 8));
    const std::uint64_t sign = (signExp & 0x8000) ? TopBit : 0;
    const int biased = signExp & 0x7FFF;
    if (biased == 0x7FFF) return std::nullopt;
    if (m == 0) return std::bit_cast<double>(sign);
    // Unbiased exponent of bit 63; denormals (and unnormals) are normalised first.
    int e = (biased == 0 ? 1 : biased) - ExtBias;
    const int lead = std::countl_zero(m);
    m <<= lead;
    e -= lead;
    if (e > DblBias) return std::nullopt;
    if (e >= 1 - DblBias) {
        std::uint64_t m53 = shiftRound(m, 11);
        if (m53 >> 53) { // rounding carried into a new bit
            m53 >>= 1;
            ++e;
            if (e > DblBias) return std::nullopt;
        }
        const std::uint64_t bits =
            sign | (static_cast<std::uint64_t>(e + DblBias) << 52) | (m53 & DblFracMask);
        return std::bit_cast<double>(bits);
    }
    // Subnormal double: the fraction holds m / 2^(11 + (1 - 1023 - e)); a carry into bit 52
    // correctly yields the smallest normal number.
    const std::uint64_t frac = shiftRound(m, 11 + (1 - DblBias - e));
    return std::bit_cast<double>(sign | frac);
}

} // namespace quillo
