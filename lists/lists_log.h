// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The logging category of lists/: picture lists, the folder scan and search.
// Failures that are not shown to the user are logged here, never swallowed silently.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcLists)
