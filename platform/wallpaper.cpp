// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/wallpaper.h"

#include "platform/run_tool.h"

#include <QFileInfo>
#include <QImage>
#include <QUrl>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace quillo {

namespace {

// Makes a picture the desktop wallpaper. SetWallpaper picks a way by the desktop's name: a
// settings tool run through RunTool, or, for a desktop it does not know, PaintRootWindow, which
// draws on the X11 root window itself. Results of the tools and of the painting are dropped there,
// so a failure changes nothing for the caller. Nothing is kept in the process between calls; one
// paint finds the pixmap of the one before through two properties on the root window.
bool gsettings(const QString& schema, const QString& key, const QString& value) {
    return RunTool(QStringLiteral("gsettings"), {QStringLiteral("set"), schema, key, value});
}

// Xfce keeps a picture per monitor and workspace, so the channel is listed first and each matching
// property is set to the same path.
void setXfceWallpaper(const QString& path) {
    const QString channel = QStringLiteral("xfce4-desktop");
    QByteArray listing;
    RunTool(QStringLiteral("xfconf-query"), {QStringLiteral("-c"), channel, QStringLiteral("-l")},
            &listing);
    bool any = false;
    for (const QByteArray& line : listing.split('\n')) {
        const QString property = QString::fromUtf8(line.trimmed());
        if (property.startsWith(QLatin1String("/backdrop/")) &&
            property.endsWith(QLatin1String("/last-image"))) {
            RunTool(QStringLiteral("xfconf-query"),
                    {QStringLiteral("-c"), channel, QStringLiteral("-p"), property,
                     QStringLiteral("-s"), path});
            any = true;
        }
    }
    // Also reached when the listing failed, as its text is then empty. The property may not exist
    // yet, so -n creates it, and creating needs the type given with -t.
    if (!any)
        RunTool(QStringLiteral("xfconf-query"),
                {QStringLiteral("-c"), channel, QStringLiteral("-p"),
                 QStringLiteral("/backdrop/screen0/monitor0/workspace0/last-image"),
                 QStringLiteral("-n"), QStringLiteral("-t"), QStringLiteral("string"),
                 QStringLiteral("-s"), path});
}

struct XcbDisconnect {
    void operator()(xcb_connection_t* c) const { xcb_disconnect(c); }
};

// xcb hands out replies allocated with malloc, so they must go back through free, not delete.
template <typename Reply> using XcbReply = std::unique_ptr<Reply, decltype(&std::free)>;

// The 0 asks the server to create a missing atom, so XCB_ATOM_NONE here means that the request
// failed.
xcb_atom_t internAtom(xcb_connection_t* c, const char* name) {
    XcbReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Reads one 32-bit unit without deleting the property. A property that is missing, or has another
// type or size, gives XCB_NONE.
xcb_pixmap_t pixmapProperty(xcb_connection_t* c, xcb_window_t root, xcb_atom_t atom) {
    XcbReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, root, atom, XCB_ATOM_PIXMAP, 0, 1),
                               nullptr),
        &std::free);
    if (!reply || reply->type != XCB_ATOM_PIXMAP || xcb_get_property_value_length(reply.get()) != 4)
        return XCB_NONE;
    return *static_cast<xcb_pixmap_t*>(xcb_get_property_value(reply.get()));
}

} // namespace

// Each return before the root window's attributes are changed leaves the old background in place;
// a pixmap created by then goes away with the connection.
bool PaintRootWindow(const QString& FileName) {
    QImage picture(FileName);
    if (picture.isNull() || qEnvironmentVariableIsEmpty("DISPLAY")) return false;
    int screenNumber = 0;
    std::unique_ptr<xcb_connection_t, XcbDisconnect> connection(
        xcb_connect(nullptr, &screenNumber));
    xcb_connection_t* c = connection.get();
    // xcb_connect returns an object even when it fails, so the error is asked for here and the
    // object is still released by XcbDisconnect.
    if (xcb_connection_has_error(c)) return false;
    const xcb_setup_t* setup = xcb_get_setup(c);
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(setup);
    for (int i = 0; i < screenNumber && it.rem; ++i)
        xcb_screen_next(&it);
    if (!it.rem) return false;
    const xcb_screen_t* screen = it.data;
    // Only the common layout: 24 or 32 bits deep, 32 bits per pixel, least significant byte first.
    if ((screen->root_depth != 24 && screen->root_depth != 32) ||
        setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST)
        return false;
    bool thirtyTwoBits = false;
    for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
        if (f.data->depth == screen->root_depth) thirtyTwoBits = f.data->bits_per_pixel == 32;
    if (!thirtyTwoBits) return false;

    const int width = screen->width_in_pixels, height = screen->height_in_pixels;
    // Fills the screen and crops the overhang evenly. A 4000x3000 picture on a 1920x1080 screen
    // becomes 1920x1440, and the copy then starts at row 180.
    QImage scaled =
        picture.scaled(width, height, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    scaled =
        scaled.copy((scaled.width() - width) / 2, (scaled.height() - height) / 2, width, height)
            .convertToFormat(QImage::Format_RGB32);

    const xcb_window_t root = screen->root;
    const xcb_pixmap_t pixmap = xcb_generate_id(c);
    xcb_create_pixmap(c, screen->root_depth, pixmap, root, uint16_t(width), uint16_t(height));
    const xcb_gcontext_t gc = xcb_generate_id(c);
    xcb_create_gc(c, gc, pixmap, 0, nullptr);
    const qsizetype lineBytes = scaled.bytesPerLine();
    // The server counts its limit in units of 4 bytes; 64 bytes are left for the request's header.
    // With a limit of 65535 units and 1920 pixels (7680 bytes) a row, 262076 bytes hold 34 rows,
    // so 1080 rows take 32 requests, the last with 26.
    const qsizetype maxBytes = qsizetype(xcb_get_maximum_request_length(c)) * 4 - 64;
    const int rowsPerRequest = int(qMax<qsizetype>(1, maxBytes / lineBytes));
    for (int y = 0; y < height; y += rowsPerRequest) {
        const int rows = qMin(rowsPerRequest, height - y);
        xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, gc, uint16_t(width), uint16_t(rows), 0,
                      int16_t(y), 0, screen->root_depth, uint32_t(rows * lineBytes),
                      scaled.constScanLine(y));
    }
    xcb_free_gc(c, gc);

    // The pixmap outlives this connection; the one an earlier setter left behind is freed.
    const xcb_atom_t rootAtom = internAtom(c, "_XROOTPMAP_ID");
    const xcb_atom_t esetrootAtom = internAtom(c, "ESETROOT_PMAP_ID");
    if (rootAtom == XCB_ATOM_NONE || esetrootAtom == XCB_ATOM_NONE) return false;
    const xcb_pixmap_t previous = pixmapProperty(c, root, rootAtom);
    // Must be read before the properties are replaced below. The same id in both marks a pixmap
    // kept by a setter that has ended; killing that client by the id makes the server free it.
    // When the two differ, it is left alone.
    if (previous != XCB_NONE && previous == pixmapProperty(c, root, esetrootAtom))
        xcb_kill_client(c, previous);
    xcb_change_window_attributes(c, root, XCB_CW_BACK_PIXMAP, &pixmap);
    // A width and height of 0 reach to the window's edges. Setting the background alone repaints
    // nothing.
    xcb_clear_area(c, 0, root, 0, 0, 0, 0);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, root, rootAtom, XCB_ATOM_PIXMAP, 32, 1, &pixmap);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, root, esetrootAtom, XCB_ATOM_PIXMAP, 32, 1,
                        &pixmap);
    // Without this the server would free the pixmap on disconnect, and the properties would name a
    // pixmap that is gone.
    xcb_set_close_down_mode(c, XCB_CLOSE_DOWN_RETAIN_PERMANENT);
    // A round trip makes sure the server has taken every request before the connection ends.
    XcbReply<xcb_get_input_focus_reply_t> sync(
        xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr), &std::free);
    return sync != nullptr && !xcb_connection_has_error(c);
}

void SetWallpaper(const QString& FileName) {
    const QFileInfo info(FileName);
    if (!info.isFile()) return;
    const QString path = info.absoluteFilePath();
    const QString uri = QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
    // The variable may hold several names: "ubuntu:GNOME" gives UBUNTU and GNOME. Whole names are
    // compared, in upper case.
    const QStringList desktops = qEnvironmentVariable("XDG_CURRENT_DESKTOP")
                                     .toUpper()
                                     .split(QLatin1Char(':'), Qt::SkipEmptyParts);
    const auto is = [&](std::initializer_list<const char*> names) {
        for (const char* name : names)
            if (desktops.contains(QLatin1String(name))) return true;
        return false;
    };

    // The first branch that matches wins, whatever the order of names in the variable.
    if (is({"X-CINNAMON", "CINNAMON"})) {
        gsettings(QStringLiteral("org.cinnamon.desktop.background"), QStringLiteral("picture-uri"),
                  uri);
    } else if (is({"MATE"})) {
        // This key takes a plain path, not a URI.
        gsettings(QStringLiteral("org.mate.background"), QStringLiteral("picture-filename"), path);
    } else if (is({"GNOME", "GNOME-CLASSIC", "GNOME-FLASHBACK", "UNITY", "BUDGIE", "PANTHEON",
                   "UBUNTU", "POP"})) {
        const QString schema = QStringLiteral("org.gnome.desktop.background");
        gsettings(schema, QStringLiteral("picture-uri"), uri);
        gsettings(schema, QStringLiteral("picture-uri-dark"), uri); // only on newer versions
    } else if (is({"XFCE"})) {
        setXfceWallpaper(path);
    } else if (is({"KDE"})) {
        RunTool(QStringLiteral("plasma-apply-wallpaperimage"), {path});
    } else {
        // Also the way taken when the variable is unset or empty.
        PaintRootWindow(path);
    }
}

} // namespace quillo
