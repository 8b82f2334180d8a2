// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/platform_log.h"

// Defines the logging category under which this folder's code writes messages.
Q_LOGGING_CATEGORY(lcPlatform, "quillo.platform")
