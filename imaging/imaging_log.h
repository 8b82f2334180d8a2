// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The logging category of the imaging folder: failures that are not shown to the user. Warnings
// are on by default; what the imaging libraries say about odd files is logged at info level,
// which is off unless asked for (QT_LOGGING_RULES="quillo.imaging.info=true"), so the user sees
// only the program's own message.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcImaging)
