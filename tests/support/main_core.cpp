// main() of the core test binaries: a sandboxed environment and a QGuiApplication (offscreen),
// so QImage, fonts and the clipboard work without a display.
#include "tests/support/sandbox.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    quillo::test::setUpSandbox();
    ::testing::InitGoogleTest(&argc, argv);
    QGuiApplication app(argc, argv);
    const int rc = RUN_ALL_TESTS();
    quillo::test::tearDownSandbox();
    return rc;
}
