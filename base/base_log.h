// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The logging category of base/: the settings store and the shared routines.
// Failures that are not shown to the user are logged here, never swallowed silently.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcBase)
