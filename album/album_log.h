// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The logging category of the album folder: failures that are not shown to the user.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcAlbum)
