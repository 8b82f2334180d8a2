// SPDX-License-Identifier: GPL-3.0-or-later
#include "sharing/sharing_log.h"

// Debug details are off unless asked for (QT_LOGGING_RULES="quillo.sharing.debug=true").
Q_LOGGING_CATEGORY(lcSharing, "quillo.sharing", QtInfoMsg)
