// SPDX-License-Identifier: GPL-3.0-or-later
#include "capture/capture_log.h"

// Defines the category once; logging rules match it by this string.
Q_LOGGING_CATEGORY(lcCapture, "quillo.capture")
