// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/base_log.h"

// Defines the category that the header declares for its includers.
Q_LOGGING_CATEGORY(lcBase, "quillo.base")
