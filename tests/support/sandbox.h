#pragma once
// Points HOME, TMPDIR and the XDG folders at a fresh folder; called first thing in main().
// Returns the folder. The folder is removed at exit unless QUILLO_KEEP_TEST_FILES is set.
#include <string>

namespace quillo::test {
std::string setUpSandbox();
void tearDownSandbox();
} // namespace quillo::test
