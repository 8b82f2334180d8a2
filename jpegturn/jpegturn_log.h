// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The logging category of the lossless JPEG transform ("quillo.jpegturn"). What libjpeg says
// about odd files is logged at info level, off unless asked for
// (QT_LOGGING_RULES="quillo.jpegturn.info=true"); the caller reports the failure itself.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcJpegTurn)
