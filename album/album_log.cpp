// SPDX-License-Identifier: GPL-3.0-or-later
#include "album/album_log.h"

// Warnings and worse are logged by default; debug and info are not.
Q_LOGGING_CATEGORY(lcAlbum, "quillo.album", QtWarningMsg)
