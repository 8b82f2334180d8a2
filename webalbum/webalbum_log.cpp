// SPDX-License-Identifier: GPL-3.0-or-later
#include "webalbum/webalbum_log.h"

namespace quillo {
Q_LOGGING_CATEGORY(lcWebAlbum, "quillo.webalbum", QtWarningMsg)
} // namespace quillo
