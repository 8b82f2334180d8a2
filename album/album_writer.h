// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Serialises an album and its pictures into the bytes of its album file (signature "TPF0").
#include <QByteArray>
#include <QString>

namespace quillo {

class TAlbum;

QByteArray WriteAlbumStream(const TAlbum& Album);

// A string value with its tag: 06/0C for ASCII, 14 for UTF-8, 12 for UTF-16LE, whichever the
// text's mix of characters makes shortest.
void WriteStringValue(QByteArray& Out, const QString& Text);

} // namespace quillo
