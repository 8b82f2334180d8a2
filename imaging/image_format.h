// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The file formats TRGBImage writes, each named by one extension ("bmp", "jpg", "png", "psd",
// "tga", "tiff", then "webp", "heic", "avif", "jxl"); None: a file name it cannot write. HEIC
// and AVIF are writable only where the build's libheif has their encoder.
namespace quillo {

enum class TImageFormat : int { None = 0, Bmp, Jpg, Png, Psd, Tga, Tiff, Webp, Heic, Avif, Jxl };

} // namespace quillo
