// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one rule for pictures the program declines to read: a name ending in ".gif" (any case) is
// refused by its name, without opening the file, although the libraries could read it.
// Thread: any.
#include <QString>

namespace quillo {

inline bool IsRefusedPicture(const QString& FileName) {
    return FileName.endsWith(QLatin1String(".gif"), Qt::CaseInsensitive);
}

} // namespace quillo
