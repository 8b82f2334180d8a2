// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Makes a picture file the desktop wallpaper, through the desktop that runs the session
// (XDG_CURRENT_DESKTOP): GNOME and its relatives, Cinnamon and MATE through gsettings, Xfce
// through xfconf-query, KDE Plasma through plasma-apply-wallpaperimage. On a plain X11 session
// the picture is painted on the root window, where other X clients find it (_XROOTPMAP_ID).
// Failures are silent: a missing tool, a desktop that refuses, no display.
// Thread: any (child processes are waited for, a few seconds at most).
#include <QString>

namespace quillo {

void SetWallpaper(const QString& FileName);

// The plain X11 route alone: scales the picture to fill the first screen and makes it the root
// window's background. False when there is no display or it cannot take the picture.
bool PaintRootWindow(const QString& FileName);

} // namespace quillo
