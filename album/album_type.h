// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The kind of an album. The identifiers are stored by name in the album file.
#include <QIcon>
#include <QString>
#include <optional>

namespace quillo {

enum TAlbumType : quint8 { atPersonal = 0, atFamily, atHoliday, atWork, atPrivate };

constexpr int AlbumTypeCount = 5;

// "atPersonal" ... "atPrivate"; empty for a value outside the range.
QString AlbumTypeName(int Type);
// The value named by Identifier (exact case), or nothing.
std::optional<TAlbumType> AlbumTypeFromName(const QString& Identifier);

// The type's text in the album dialogs ("Personal Album (keep your personal photos here)");
// empty for a value outside the range.
QString AlbumTypeText(int Type);

// The 16 x 16 icon of the type (TResource::AlbumPersonal onwards); a null icon outside 0..4.
QIcon AlbumTypeIcon(int Type);

} // namespace quillo
