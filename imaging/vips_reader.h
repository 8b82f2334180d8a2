// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pictures too big to decode whole through the toolkit, read through libvips (opened on first
// use): shrunk on load into a box in bounded memory (rows or tiles at a time), or whole straight
// into the one RGB buffer the caller keeps (no second full copy on the way).
//
// Thread: any; each call is independent (libvips is thread-safe).
#include "imaging/image_codecs.h"
#include "imaging/load_failure.h"

#include <QSize>

namespace quillo::codecs {

// Reads from File (an open file, read from its start) or, when Bytes is given, from those bytes.
// With a valid Box (stored terms: no turn is applied) the picture comes back shrunk to fit it,
// never enlarged; without one, whole. The pixels are 8-bit RGB, transparency laid over white.
// False with Why set when libvips is missing or cannot read the picture.
bool readWithVips(int File, const QByteArray* Bytes, QSize Box, Decoded& Out, TLoadFailure& Why);

} // namespace quillo::codecs
