#pragma once
// Entry points that feed outside bytes to the album file reader and the archive importer.
// Shared by the libFuzzer targets and the replay test. Each returns 0 and aborts the process
// when it finds a broken guarantee (a round trip that changes an album, a file written outside
// the albums root, an import that leaves something behind after a failure).
#include <cstddef>
#include <cstdint>

namespace quillo::fuzz {

int FuzzAlbumReader(const std::uint8_t* Data, std::size_t Size);
int FuzzArchiveReader(const std::uint8_t* Data, std::size_t Size);

} // namespace quillo::fuzz
