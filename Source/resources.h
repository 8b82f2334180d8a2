#pragma once
// The program's built-in resources, addressed by their resource numbers.
//   1001        the click sound (WAV)
//   1009, 1101..1106  24 x 24 toolbar images of the main window: delete, rename, view and
//               edit, new album, delete album, web page, e-mail
//   2001..2005  16 x 16 album type icons (personal, family, holiday, work, private)
//   3001        32 x 32 red cross: a thumbnail that failed to load
//   3002        32 x 32 hourglass: a thumbnail being loaded
//   4001        32 x 32 picture of the progress window
//   4002, 4003  64 x 16 arrow button strips (left, right): disabled, normal, hot, pressed
//   5001        640 x 480 background of the quick start window
//   5002, 5003  1200 x 64 quick start picture buttons (view albums, new album), four frames
//   5004        400 x 250 background of the about window
// The resources live in a static library, so they are registered on first use here rather than
// by each executable. Thread: any (registration is done once under a static initialiser).
#include <QByteArray>
#include <QImage>
#include <QString>

namespace quillo {

// The resource path of a number (":/quillo/..."); empty for an unknown number.
QString ResourcePath(int id);

// The bytes of a resource; empty for an unknown number.
QByteArray LoadResourceData(int id);

// A bitmap resource as ARGB32 premultiplied; a null image for an unknown number. Cheap: the
// images are decoded once and shared (implicitly shared QImage copies).
QImage LoadImageResource(int id);

} // namespace quillo
