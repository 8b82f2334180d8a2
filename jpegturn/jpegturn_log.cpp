// SPDX-License-Identifier: GPL-3.0-or-later
#include "jpegturn/jpegturn_log.h"

// Defines the logging category that the header declares, warnings upward by default.
Q_LOGGING_CATEGORY(lcJpegTurn, "quillo.jpegturn", QtWarningMsg)
