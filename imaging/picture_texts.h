// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The words a picture carries for people rather than for machines: what other programs show as
// its title, description, keywords and place. The album's pictures hold the same four as their
// Caption, Description, Keywords and Place.
#include <QString>
#include <QStringList>

namespace quillo {

struct TPictureTexts {
    QString Title;
    QString Description;
    QString Keywords; // one text, the keywords joined by ", "
    QString Place;    // one text, the most specific part first, joined by ", "
    bool operator==(const TPictureTexts&) const = default;

    // The keywords of a Keywords text: split at commas and semicolons, trimmed, empty ones
    // left out, each once (the first spelling kept).
    static QStringList SplitKeywords(const QString& Keywords);
    static QString JoinKeywords(const QStringList& Keywords);
};

} // namespace quillo
