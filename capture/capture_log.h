// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Logging category of the capture folder: screen reading and scanning failures that are not
// shown to the user are written here.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcCapture)
