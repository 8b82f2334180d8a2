// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The logging category of the sharing services (mail, CD). Failures that are not shown to the
// user (a file of the staging folder that cannot be removed) are warnings here; details of the
// failures that are shown go to the debug level, off by default, so the command line keeps its
// one error line.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcSharing)
