// SPDX-License-Identifier: GPL-3.0-or-later
#include "capture/screen_reader.h"

#include <QCoreApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <optional>

namespace quillo {

namespace {

// Asks an X server about windows and copies pixels from its root window, waiting for each reply in
// turn. The constructor connects and stores the root window, its depth, size and red mask, which
// ForegroundWindow and Grab depend on. ForegroundWindow picks a starting window and climbs from it
// with the private helpers, while Grab works on the root alone. Both check the connection first;
// the helpers do not, so they may run only behind that check. A window can vanish between two
// requests, so a missing reply is treated as "nothing there" and not as an error.
template <typename Reply> using XcbReply = std::unique_ptr<Reply, decltype(&std::free)>;
// Replies are allocated with malloc and belong to the caller. A failed request gives a null
// pointer, which each user tests before reading.
template <typename Reply> XcbReply<Reply> own(Reply* reply) {
    return {reply, &std::free};
}

// Bounds the walks up owners and parents: a window tree can change under us, and owner chains
// written by other programs can loop.
constexpr int MaxSteps = 32;
constexpr int MaxTitleLength = 259;
// Rows per GetImage request: keeps each reply well below what the server will send at once.
constexpr int GrabStripBytes = 4 * 1024 * 1024;

} // namespace

void TScreenReader::Disconnect::operator()(xcb_connection_t* c) const {
    xcb_disconnect(c);
}

TScreenReader::TScreenReader(const QByteArray& Display) {
    int screenNumber = 0;
    xcb_connection_t* c =
        xcb_connect(Display.isEmpty() ? nullptr : Display.constData(), &screenNumber);
    // xcb_connect returns an object even on failure, and that object must be disconnected as well.
    // FConnection stays null, which is what IsConnected reports.
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        FLastError = QCoreApplication::translate("Capture", "Cannot connect to the X display.");
        return;
    }
    FConnection.reset(c);
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    // The display name selects the screen: ":0.1" gives screenNumber 1, so the iterator moves one
    // step.
    for (int i = 0; i < screenNumber && it.rem; ++i)
        xcb_screen_next(&it);
    const xcb_screen_t* screen = it.data;
    FRoot = screen->root;
    FRootDepth = screen->root_depth;
    FDesktop = QRect(0, 0, screen->width_in_pixels, screen->height_in_pixels);
    // Visuals are listed under their depth, hence two loops to find the root's own. If it is not
    // found, FRedMask stays 0 and Grab leaves the byte order as it is.
    for (auto d = xcb_screen_allowed_depths_iterator(screen); d.rem; xcb_depth_next(&d))
        for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
            if (v.data->visual_id == screen->root_visual) FRedMask = v.data->red_mask;
}

TScreenReader::~TScreenReader() = default;

QRect TScreenReader::DesktopRect() const {
    return FDesktop;
}

quint32 TScreenReader::atom(const char* Name) {
    // The 1 means "only if it exists": an unknown name gives no atom instead of creating one, and
    // the property readers take that as an absent property.
    auto reply = own(xcb_intern_atom_reply(
        FConnection.get(), xcb_intern_atom(FConnection.get(), 1, uint16_t(strlen(Name)), Name),
        nullptr));
    return reply ? reply->atom : quint32(XCB_ATOM_NONE);
}

quint32 TScreenReader::windowProperty(quint32 Window, quint32 Property) {
    if (Property == XCB_ATOM_NONE) return 0;
    auto reply = own(xcb_get_property_reply(
        FConnection.get(),
        xcb_get_property(FConnection.get(), 0, Window, Property, XCB_ATOM_WINDOW, 0, 1), nullptr));
    // Other programs write these properties, so type, format and size must all fit before the
    // value is read as a window id.
    if (!reply || reply->type != XCB_ATOM_WINDOW || reply->format != 32 ||
        xcb_get_property_value_length(reply.get()) != 4)
        return 0;
    return *static_cast<const quint32*>(xcb_get_property_value(reply.get()));
}

QString TScreenReader::windowTitle(quint32 Window) {
    auto read = [&](quint32 Property, quint32 Type) -> std::optional<QByteArray> {
        if (Property == XCB_ATOM_NONE) return std::nullopt;
        auto reply = own(xcb_get_property_reply(
            FConnection.get(),
            xcb_get_property(FConnection.get(), 0, Window, Property, Type, 0, 1024), nullptr));
        // Only an absent or non-text property moves on to the next source. A _NET_WM_NAME that
        // exists but is empty counts as found, and WM_NAME is then not read.
        if (!reply || reply->type == XCB_ATOM_NONE || reply->format != 8) return std::nullopt;
        return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                          xcb_get_property_value_length(reply.get()));
    };
    QString title;
    if (auto utf8 = read(atom("_NET_WM_NAME"), atom("UTF8_STRING")))
        title = QString::fromUtf8(*utf8);
    else if (auto plain = read(XCB_ATOM_WM_NAME, XCB_ATOM_ANY))
        title = QString::fromLatin1(*plain);
    return title.left(MaxTitleLength);
}

quint32 TScreenReader::parentOf(quint32 Window) {
    auto tree = own(xcb_query_tree_reply(FConnection.get(),
                                         xcb_query_tree(FConnection.get(), Window), nullptr));
    // Gives 0 for a failed query and for the root itself, which has no parent.
    return tree ? tree->parent : 0;
}

bool TScreenReader::isViewable(quint32 Window) {
    auto attributes = own(xcb_get_window_attributes_reply(
        FConnection.get(), xcb_get_window_attributes(FConnection.get(), Window), nullptr));
    // Viewable means that the window and all its ancestors are mapped, so a child of an unmapped
    // window does not count.
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

quint32 TScreenReader::topmostMappedChild() {
    auto tree = own(
        xcb_query_tree_reply(FConnection.get(), xcb_query_tree(FConnection.get(), FRoot), nullptr));
    if (!tree) return 0;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    // Children come bottom to top.
    for (int i = xcb_query_tree_children_length(tree.get()) - 1; i >= 0; --i) {
        auto attributes = own(xcb_get_window_attributes_reply(
            FConnection.get(), xcb_get_window_attributes(FConnection.get(), children[i]), nullptr));
        // Override-redirect windows are typically menus and tooltips, and input-only windows have
        // no pixels of their own.
        if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE &&
            !attributes->override_redirect && attributes->_class == XCB_WINDOW_CLASS_INPUT_OUTPUT)
            return children[i];
    }
    return 0;
}

QRect TScreenReader::frameRect(quint32 Window) {
    auto geometry = own(xcb_get_geometry_reply(
        FConnection.get(), xcb_get_geometry(FConnection.get(), Window), nullptr));
    if (!geometry) return {};
    auto origin = own(xcb_translate_coordinates_reply(
        FConnection.get(), xcb_translate_coordinates(FConnection.get(), Window, FRoot, 0, 0),
        nullptr));
    if (!origin) return {};
    const int border = geometry->border_width;
    // The translated origin lies inside the border. With a border of 2, a 300x200 window whose
    // origin is at (12, 22) gives (10, 20) and 304x204.
    return QRect(origin->dst_x - border, origin->dst_y - border, geometry->width + 2 * border,
                 geometry->height + 2 * border);
}

TScreenWindow TScreenReader::ForegroundWindow(quint32 ExcludeId) {
    FLastError.clear();
    if (!FConnection) return {};
    xcb_connection_t* c = FConnection.get();

    quint32 window = windowProperty(FRoot, atom("_NET_ACTIVE_WINDOW"));
    if (window == 0) {
        auto focus = own(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
        // The focus can also be one of two special values or the root, none of which is a window
        // to capture.
        if (focus && focus->focus != XCB_NONE && focus->focus != XCB_INPUT_FOCUS_POINTER_ROOT &&
            focus->focus != FRoot)
            window = focus->focus;
    }
    if (window == 0) window = topmostMappedChild();
    if (window == 0) return {};

    // A dialog belongs to its owner: go up while the owner is on the screen.
    const quint32 transientFor = atom("WM_TRANSIENT_FOR");
    for (int step = 0; step < MaxSteps; ++step) {
        // Stops at the first owner that is missing, hidden, the root or the window itself. Two
        // windows that name each other end with the step limit.
        const quint32 owner = windowProperty(window, transientFor);
        if (owner == 0 || owner == window || owner == FRoot || !isViewable(owner)) break;
        window = owner;
    }

    // From the client (or a window inside it) up to the top-level below the root; the title is
    // that of the deepest window on the way that has one.
    TScreenWindow result;
    result.Client = window;
    quint32 top = window;
    for (int step = 0; step < MaxSteps; ++step) {
        // Checked at each level, so the id of a client or of its frame both match. The search then
        // gives nothing; it does not go on to another window.
        if (top == ExcludeId) return {};
        if (result.Title.isEmpty()) {
            result.Title = windowTitle(top);
            if (!result.Title.isEmpty()) result.Client = top;
        }
        const quint32 parent = parentOf(top);
        // The window went away during the climb, or the query failed.
        if (parent == 0) return {};
        if (parent == FRoot) break;
        top = parent;
    }
    // After a normal end of the loop top has been checked against ExcludeId; the repeat matters
    // when the steps ran out just after top moved up.
    if (top == ExcludeId || !isViewable(top)) return {};
    result.Id = top;
    // A failed geometry query gives an empty rectangle, which the desktop test below rejects.
    result.Frame = frameRect(top);
    // Window managers park helper windows (focus holders) outside the screen: no target.
    if (!result.Frame.intersects(FDesktop)) return {};
    return result;
}

QImage TScreenReader::Grab(const QRect& Rect) {
    FLastError.clear();
    if (!FConnection) return {};
    // The server refuses a rectangle that reaches outside the root. Nothing left after clipping
    // gives a null image with an empty LastError, which callers can tell from a failure.
    const QRect area = Rect.intersected(FDesktop);
    if (area.isEmpty()) return {};
    xcb_connection_t* c = FConnection.get();
    if (FRootDepth != 24 && FRootDepth != 32) {
        FLastError =
            QCoreApplication::translate("Capture", "Screens of %1 bits per pixel cannot be read.")
                .arg(FRootDepth);
        return {};
    }
    QImage image(area.size(), QImage::Format_RGB32);
    if (image.isNull()) {
        FLastError =
            QCoreApplication::translate("Capture", "Not enough memory for the screen picture.");
        return {};
    }
    // At 1920 pixels a row takes 7680 bytes, so a strip has 546 rows and a 1080-row desktop needs
    // strips of 546 and 534. At least one row is needed for the loop to advance.
    const int rowsPerStrip = qMax(1, GrabStripBytes / (area.width() * 4));
    for (int y = 0; y < area.height(); y += rowsPerStrip) {
        const int rows = qMin(rowsPerStrip, area.height() - y);
        xcb_generic_error_t* error = nullptr;
        auto reply = own(xcb_get_image_reply(
            c,
            xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, FRoot, int16_t(area.x()),
                          int16_t(area.y() + y), uint16_t(area.width()), uint16_t(rows), ~0u),
            &error));
        std::free(error);
        const int length = reply ? xcb_get_image_data_length(reply.get()) : 0;
        // The copy below reads four bytes per pixel, so a shorter reply must be refused before it.
        if (!reply || length < rows * area.width() * 4) {
            FLastError = QCoreApplication::translate("Capture", "The screen could not be read.");
            return {};
        }
        // Taken from the reply and not from the width, so padding at the end of the server's rows
        // is skipped.
        const int stride = length / rows;
        const uchar* data = xcb_get_image_data(reply.get());
        for (int row = 0; row < rows; ++row)
            std::memcpy(image.scanLine(y + row), data + row * stride, size_t(area.width()) * 4);
    }
    // Root visuals with red in the low byte store pixels as BGR.
    return FRedMask == 0xff ? image.rgbSwapped() : image;
}

} // namespace quillo
