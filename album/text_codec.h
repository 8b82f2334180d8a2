// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Byte strings from files written elsewhere: Windows-1252 single-byte text, and UTF-8 that
// falls back to Windows-1252 for bytes that are not valid UTF-8.
#include <QByteArray>
#include <QString>

namespace quillo {

QString DecodeWindows1252(QByteArrayView Bytes);
QString DecodeUtf8OrWindows1252(QByteArrayView Bytes);

} // namespace quillo
