// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/imaging_log.h"

// The one definition that users of the header's declaration link to.
Q_LOGGING_CATEGORY(lcImaging, "quillo.imaging", QtWarningMsg)
