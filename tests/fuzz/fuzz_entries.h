// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Entry points that feed outside bytes to the album file reader, the archive importer and the
// lossless JPEG turn. Shared by the libFuzzer targets and the replay tests. Each returns 0 and
// aborts the process when it finds a broken guarantee (a round trip that changes an album, a
// file written outside the albums root, an import that leaves something behind after a failure,
// a lossless turn whose picture differs from the one TurboJPEG's transform makes).
#include <cstddef>
#include <cstdint>

namespace quillo::fuzz {

int FuzzAlbumReader(const std::uint8_t* Data, std::size_t Size);
int FuzzArchiveReader(const std::uint8_t* Data, std::size_t Size);
// The first byte picks the turn or flip, the rest is the JPEG file.
int FuzzLosslessJpeg(const std::uint8_t* Data, std::size_t Size);

} // namespace quillo::fuzz
