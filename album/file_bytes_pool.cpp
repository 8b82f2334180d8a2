// SPDX-License-Identifier: GPL-3.0-or-later
#include "album/file_bytes_pool.h"

#include "jpegturn/pixel_buffer.h"

#include <QFile>

namespace quillo {

namespace {
// Large enough for the huge-page policy; files above MaxPooled would waste too much of a block.
constexpr qsizetype BlockSize = qsizetype(4) << 20;
constexpr qsizetype MaxPooled = qsizetype(256) << 10;
} // namespace

TFileBytesPool::TFileBytes TFileBytesPool::ReadAll(QFile& File) {
    const qint64 size = File.size();
    if (size <= 0 || size > MaxPooled) return {File.readAll(), nullptr};
    if (!FBlock || FUsed + size + 1 > BlockSize) {
        FBlock = std::make_shared<PixelBuffer>(static_cast<std::size_t>(BlockSize));
        FUsed = 0;
    }
    char* at = reinterpret_cast<char*>(FBlock->data()) + FUsed;
    // One byte more than the size tells a file that grew since it was measured.
    const qint64 got = File.read(at, size + 1);
    if (got > size) {
        File.seek(0);
        return {File.readAll(), nullptr};
    }
    if (got <= 0) return {};
    FUsed += got;
    return {QByteArray::fromRawData(at, static_cast<qsizetype>(got)), FBlock};
}

} // namespace quillo
