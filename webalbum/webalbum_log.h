// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Logging category of the web album folder: failures that are not shown to the user.
#include <QLoggingCategory>

namespace quillo {
Q_DECLARE_LOGGING_CATEGORY(lcWebAlbum)
} // namespace quillo
