// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Exiv2 containers behind TPictureMetadata, shared by the files that implement it; nothing
// outside imaging/metadata*.cpp includes this header.

// Exiv2 0.27 hands out its objects through std::auto_ptr, deprecated since C++11; the library
// is what Debian ships, so the warning is silenced for the files that include it.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include "imaging/metadata.h"

#include <exiv2/exiv2.hpp>
#include <optional>

namespace quillo {

struct TPictureMetadata::Data {
    Exiv2::ExifData Exif;
    Exiv2::IptcData Iptc;
    Exiv2::XmpData Xmp;
    QByteArray Icc;
    // Set when the decoder knows how the stored pixels stand better than the tags do.
    std::optional<TOrientation> Oriented;
};

// Sets up Exiv2's XMP toolkit and log once; call before any Exiv2 work.
void initializeExiv2();

} // namespace quillo
