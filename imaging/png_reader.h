// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A PNG decoded with libpng's simplified interface straight into the packed RGB buffer: no
// toolkit picture on the way (so no second copy of a big picture), transparency laid over white,
// 16-bit, gray and palette pictures brought to 8-bit RGB. libpng's own messages come back in the
// failure instead of going to standard error. The bytes must have passed ScanPng (and TrimPng):
// libpng still allocates every ancillary chunk it keeps, within its default limits.
//
// Thread: any; nothing is shared.
#include "imaging/image_codecs.h"

#include <QByteArray>

namespace quillo::codecs {

bool readPngRgb(const QByteArray& Data, Decoded& Out);

} // namespace quillo::codecs
