/*
 * Defines the album logging category, which by default passes warnings and above.
 */
#include "album/album_log.h"

Q_LOGGING_CATEGORY(lcAlbum, "quillo.album", QtWarningMsg)
