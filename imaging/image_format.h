#pragma once
// The file formats TRGBImage writes, each named by one extension ("bmp", "jpg", "png", "psd",
// "tga", "tiff"); None: a file name it cannot write.
namespace quillo {

enum class TImageFormat : int { None = 0, Bmp, Jpg, Png, Psd, Tga, Tiff };

} // namespace quillo
