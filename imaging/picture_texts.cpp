// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/picture_texts.h"

#include <QRegularExpression>
#include <QSet>

namespace quillo {

// Turns a keywords text into a clean list and back, comparing keywords without regard to case:
// "Sea; sea" gives "Sea".
QStringList TPictureTexts::SplitKeywords(const QString& Keywords) {
    static const QRegularExpression separators(QStringLiteral("[,;]"));
    QStringList result;
    QSet<QString> seen;
    for (const QString& part : Keywords.split(separators)) {
        const QString keyword = part.trimmed();
        if (keyword.isEmpty() || seen.contains(keyword.toCaseFolded())) continue;
        seen.insert(keyword.toCaseFolded());
        result << keyword;
    }
    return result;
}

QString TPictureTexts::JoinKeywords(const QStringList& Keywords) {
    // Splitting the joined text again breaks up an element such as "sea, sky" and drops repeats
    // across elements.
    return SplitKeywords(Keywords.join(QLatin1Char(','))).join(QStringLiteral(", "));
}

} // namespace quillo
