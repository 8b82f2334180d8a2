// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// File-name wildcard matching of the folder explorer: the whole name, without regard to case.
//   *      any run of characters, also none
//   ?      exactly one character
//   [set]  one character of the set; ranges as a-z; '!' right after '[' negates the set;
//          a ']' right after '[' or '[!' is taken literally.
// Thread: any.
#include <QString>
#include <QStringList>

namespace quillo {

// Throws Exception for a mask that is not a valid pattern (an opening bracket never closed).
bool MatchesMask(const QString& Name, const QString& Mask);

// The explorer's rule: an empty mask means "*"; a mask holding '.' is matched as it is;
// otherwise the name must match the mask followed by one of the extensions (".jpg", ...).
// Throws like MatchesMask.
bool MatchesPictureMask(const QString& Name, const QString& Mask, const QStringList& Extensions);

// Splits "a|b|" at every '|': an empty piece between two separators is kept, an empty rest after
// the last separator is not.
QStringList SplitExtensions(const QString& List);

} // namespace quillo
