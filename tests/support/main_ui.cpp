// main() of the window test binaries: a sandboxed environment and a QApplication (offscreen).
#include "tests/support/sandbox.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    quillo::test::setUpSandbox();
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    const int rc = RUN_ALL_TESTS();
    quillo::test::tearDownSandbox();
    return rc;
}
