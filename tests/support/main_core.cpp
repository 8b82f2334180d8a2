// SPDX-License-Identifier: GPL-3.0-or-later
// main() of the core test binaries: a sandboxed environment and a QGuiApplication (offscreen),
// so QImage, fonts and the clipboard work without a display.
#include "tests/support/sandbox.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the cases (CTest discovers them so at build time) needs no sandbox, application
    // or display.
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    quillo::test::setUpSandbox();
    QGuiApplication app(argc, argv);
    const int rc = RUN_ALL_TESTS();
    quillo::test::tearDownSandbox();
    return rc;
}
