// SPDX-License-Identifier: GPL-3.0-or-later
// Needs an X display (label x11): paints the root window and reads its background back.
#include "platform/wallpaper.h"
#include "tests/support/test_env.h"

#include <QImage>
#include <gtest/gtest.h>
#include <memory>
#include <xcb/xcb.h>

using namespace quillo;

namespace {
// The pixel at (x, y) of the picture the root window shows as its background: the pixmap that
// _XROOTPMAP_ID names. Read from the pixmap rather than the screen, so windows other programs
// show on the same display meanwhile do not change the answer.
quint32 backgroundPixel(xcb_connection_t* c, int x, int y) {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const char name[] = "_XROOTPMAP_ID";
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof name - 1, name), nullptr),
        &std::free);
    if (!atom || atom->atom == XCB_ATOM_NONE) return 0xdeadbeef;
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> property(
        xcb_get_property_reply(c, xcb_get_property(c, 0, root, atom->atom, XCB_ATOM_PIXMAP, 0, 1),
                               nullptr),
        &std::free);
    if (!property || xcb_get_property_value_length(property.get()) != 4) return 0xdeadbeef;
    const auto pixmap = *static_cast<const xcb_pixmap_t*>(xcb_get_property_value(property.get()));
    std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> image(
        xcb_get_image_reply(
            c,
            xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, int16_t(x), int16_t(y), 1, 1, ~0u),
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
        EXPECT_EQ(backgroundPixel(keep.get(), 5, 5), colour & 0xffffff);
        EXPECT_EQ(backgroundPixel(keep.get(), 600, 400), colour & 0xffffff);
    }
    EXPECT_FALSE(PaintRootWindow(file + QStringLiteral(".missing")));
}
