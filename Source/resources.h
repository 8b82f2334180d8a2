// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's built-in resources, named by TResource; the values are their resource numbers.
// The resources live in a static library, so they are registered on first use here rather than
// by each executable. Thread: any (registration is done once under a static initialiser).
#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <QString>

namespace quillo {

enum class TResource : int {
    ClickSound = 1001, // the click sound (WAV)
    // 24 x 24 toolbar images of the main window
    ToolDelete = 1009,
    ToolRename = 1101,
    ToolViewEdit = 1102,
    ToolNewAlbum = 1103,
    ToolDeleteAlbum = 1104,
    ToolWebPage = 1105,
    ToolEmail = 1106,
    // 16 x 16 album type icons, in the order of the types
    AlbumPersonal = 2001,
    AlbumFamily = 2002,
    AlbumHoliday = 2003,
    AlbumWork = 2004,
    AlbumPrivate = 2005,
    ThumbnailFailed = 3001,  // 32 x 32 red cross: a thumbnail that failed to load
    ThumbnailLoading = 3002, // 32 x 32 hourglass: a thumbnail being loaded
    ProgressPicture = 4001,  // 32 x 32 picture of the progress window
    // 64 x 16 arrow button strips: disabled, normal, hot, pressed
    ArrowLeft = 4002,
    ArrowRight = 4003,
    QuickStart = 5001,         // 640 x 480 background of the quick start window
    QuickStartAlbums = 5002,   // 1200 x 64 quick start picture button "view albums", four frames
    QuickStartNewAlbum = 5003, // 1200 x 64 quick start picture button "new album", four frames
    About = 5004,              // 400 x 250 background of the about window
};

// The resource path (":/quillo/..."); empty for a value TResource does not name.
QString ResourcePath(TResource Id);

// The bytes of a resource; empty for a value TResource does not name.
QByteArray LoadResourceData(TResource Id);

// A bitmap resource as ARGB32 premultiplied; a null image for a value TResource does not name.
// Cheap: the images are decoded once and shared (implicitly shared QImage copies).
QImage LoadImageResource(TResource Id);

// The bitmap for a screen of DevicePixelRatio: where the ratio is above 1 and the resource has a
// version drawn at twice the size (NAME@2x.png: the icons, strips and window pictures), that
// version with a device pixel ratio of 2, so that it paints at the 1x size in logical pixels; else
// as above.
QImage LoadImageResource(TResource Id, qreal DevicePixelRatio);

// A bitmap resource as an icon, with its twice-as-large version where there is one: sharp at a
// device pixel ratio of 2 (QIcon picks the version by the painted size in device pixels).
QIcon LoadIconResource(TResource Id);

} // namespace quillo
