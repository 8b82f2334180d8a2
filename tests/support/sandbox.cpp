// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/sandbox.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

namespace quillo::test {

namespace {
std::string g_root;
}

std::string setUpSandbox() {
    namespace fs = std::filesystem;
    const char* base = std::getenv("TMPDIR");
    std::string tmpl = std::string(base && *base ? base : "/tmp") + "/quillo-test-XXXXXX";
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("cannot create the test sandbox");
    g_root = tmpl;
    const std::pair<const char*, const char*> vars[] = {
        {"HOME", "/home"},          {"TMPDIR", "/tmp"},           {"XDG_CONFIG_HOME", "/config"},
        {"XDG_DATA_HOME", "/data"}, {"XDG_CACHE_HOME", "/cache"}, {"XDG_RUNTIME_DIR", "/runtime"},
    };
    for (const auto& [name, sub] : vars) {
        const std::string path = g_root + sub;
        fs::create_directories(path);
        setenv(name, path.c_str(), 1);
    }
    fs::permissions(g_root + "/runtime", fs::perms::owner_all, fs::perm_options::replace);
    // Where the tests find the programs and the source tree's files (kept when already set).
    setenv("QUILLO_BUILD_DIR", QUILLO_TEST_BUILD_DIR, 0);
    setenv("QUILLO_SOURCE_DIR", QUILLO_TEST_SOURCE_DIR, 0);
    // Offscreen unless the test runs under a display of its own choosing (label x11).
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    unsetenv("XDG_CURRENT_DESKTOP"); // desktop services stay quiet unless a test asks
    return g_root;
}

void tearDownSandbox() {
    if (g_root.empty() || std::getenv("QUILLO_KEEP_TEST_FILES")) return;
    std::error_code ec;
    std::filesystem::remove_all(g_root, ec);
}

} // namespace quillo::test
