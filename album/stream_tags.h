// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Value tags of the album file's property records.

namespace quillo {

enum TValueTag : unsigned char {
    vaNull = 0x00,
    vaInt8 = 0x02,
    vaInt16 = 0x03,
    vaInt32 = 0x04,
    vaExtended = 0x05,
    vaString = 0x06,
    vaIdent = 0x07,
    vaFalse = 0x08,
    vaTrue = 0x09,
    vaLString = 0x0C,
    vaNil = 0x0D,
    vaWString = 0x12,
    vaInt64 = 0x13,
    vaUTF8String = 0x14,
};

} // namespace quillo
