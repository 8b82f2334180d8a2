// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: album files.
#include "tests/fuzz/fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return quillo::fuzz::FuzzAlbumReader(data, size);
}
