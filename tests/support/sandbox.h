// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Points HOME, TMPDIR and the XDG folders at a fresh folder and sets QUILLO_BUILD_DIR,
// QUILLO_SOURCE_DIR and QT_QPA_PLATFORM=offscreen where they are unset; called first thing in
// main() before any test runs. Returns the folder. The folder is removed at exit unless
// QUILLO_KEEP_TEST_FILES is set.
#include <string>

namespace quillo::test {
std::string setUpSandbox();
void tearDownSandbox();
} // namespace quillo::test
