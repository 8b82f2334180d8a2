// Needs an X display (label x11): paints the root window and reads it back.
#include "platform/wallpaper.h"
#include "tests/support/test_env.h"

#include <QImage>
#include <gtest/gtest.h>
#include <memory>
#include <xcb/xcb.h>

using namespace quillo;

namespace {
quint32 rootPixel(xcb_connection_t* c, int x, int y) {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> image(
        xcb_get_image_reply(
            c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, root, int16_t(x), int16_t(y), 1, 1, ~0u),
            nullptr),
        &std::free);
    quint32 pixel = 0xdeadbeef;
    if (image && xcb_get_image_data_length(image.get()) >= 4)
        pixel = *reinterpret_cast<const quint32*>(xcb_get_image_data(image.get())) & 0xffffff;
    return pixel;
}
} // namespace

TEST(Wallpaper, PlainX11SessionPaintsTheRootWindow) {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "no X display";
    // A display with no client left resets itself, taking the background with it; a real
    // session always has clients, so the test keeps one open.
    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> keep(xcb_connect(nullptr, nullptr),
                                                                      &xcb_disconnect);
    ASSERT_EQ(xcb_connection_has_error(keep.get()), 0);
    const QString file = test::makeTempDir(QStringLiteral("wp")) + QStringLiteral("/wallpaper.bmp");
    for (const QRgb colour : {qRgb(200, 30, 40), qRgb(10, 120, 250)}) {
        QImage image(64, 48, QImage::Format_RGB888);
        image.fill(colour);
        ASSERT_TRUE(image.save(file, "BMP"));
        SetWallpaper(file); // XDG_CURRENT_DESKTOP is unset in tests
        EXPECT_EQ(rootPixel(keep.get(), 5, 5), colour & 0xffffff);
        EXPECT_EQ(rootPixel(keep.get(), 600, 400), colour & 0xffffff);
    }
    EXPECT_FALSE(PaintRootWindow(file + QStringLiteral(".missing")));
}
