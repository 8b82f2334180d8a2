#include <gtest/gtest.h>
TEST(WebAlbumBrowser, Placeholder) {
    GTEST_SKIP();
}
