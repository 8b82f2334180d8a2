#include "webalbum/webalbum_log.h"

namespace quillo {
Q_LOGGING_CATEGORY(lcWebAlbum, "quillo.webalbum", QtWarningMsg)
} // namespace quillo
