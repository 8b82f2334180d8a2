// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/mask_match.h"

#include "base/exception.h"

#include <QCoreApplication>

namespace quillo {

namespace {

// Index just past the set that starts at mask[i] == '['; throws when it is never closed.
int setEnd(const QString& mask, int i) {
    int j = i + 1;
    // The order of these two steps makes a ']' after '[' or '[!' literal: in "[!]a]" the set
    // closes at index 4 and 5 is returned, while "[]" is never closed.
    if (j < mask.size() && mask[j] == QLatin1Char('!')) ++j;
    if (j < mask.size() && mask[j] == QLatin1Char(']')) ++j;
    while (j < mask.size() && mask[j] != QLatin1Char(']'))
        ++j;
    if (j >= mask.size())
        throw Exception(QCoreApplication::translate("MaskMatch", "Invalid mask: %1").arg(mask));
    return j + 1;
}

bool inSet(const QString& mask, int begin, int end, QChar c) {
    // The caller passes the result of setEnd as end, so the set is known to be closed and the
    // reads stay inside the mask.
    int j = begin + 1;
    bool negate = false;
    if (mask[j] == QLatin1Char('!')) {
        negate = true;
        ++j;
    }
    const int last = end - 1; // the closing ']'
    bool found = false;
    for (bool first = true; j < last; first = false) {
        if (!first && mask[j] == QLatin1Char(']')) break;
        const QChar lo = mask[j];
        // A '-' makes a range only with a character on both sides before the closing bracket. In
        // "[a-]" last is 3 and j + 2 is 3, so 'a' and '-' are taken as single characters.
        if (j + 2 < last && mask[j + 1] == QLatin1Char('-')) {
            const QChar hi = mask[j + 2];
            if (c >= lo && c <= hi) found = true;
            j += 3;
        } else {
            if (c == lo) found = true;
            ++j;
        }
    }
    return found != negate;
}

void validate(const QString& mask) {
    // The whole mask is checked up front because match may stop early: name "b" against "a[" would
    // fail at the first letter and the open bracket would go unnoticed.
    for (int i = 0; i < mask.size();)
        i = mask[i] == QLatin1Char('[') ? setEnd(mask, i) : i + 1;
}

// Iterative matcher with single-star backtracking; both strings are already case-folded.
bool match(const QString& name, const QString& mask) {
    int n = 0, m = 0;
    // starMask is the mask position after the latest '*', -1 before any; starName is where the
    // name resumes after the characters that star has taken.
    int starMask = -1, starName = 0;
    while (n < name.size()) {
        if (m < mask.size()) {
            const QChar mc = mask[m];
            if (mc == QLatin1Char('*')) {
                starMask = ++m;
                starName = n;
                continue;
            }
            if (mc == QLatin1Char('?')) {
                ++m;
                ++n;
                continue;
            }
            if (mc == QLatin1Char('[')) {
                const int end = setEnd(mask, m);
                if (inSet(mask, m, end, name[n])) {
                    m = end;
                    ++n;
                    continue;
                }
            } else if (mc == name[n]) {
                ++m;
                ++n;
                continue;
            }
        }
        if (starMask < 0) return false;
        // The latest star takes one more character and matching restarts behind it. For "abab" and
        // "*ab", the mask runs out at n = 2; retries from 1 and then 2 reach the end of both.
        // Earlier stars need no retry, as the latest one can take up any extra characters.
        m = starMask;
        n = ++starName;
    }
    // Stars left over match nothing, so "a*" accepts "a".
    while (m < mask.size() && mask[m] == QLatin1Char('*'))
        ++m;
    return m == mask.size();
}

} // namespace

bool MatchesMask(const QString& Name, const QString& Mask) {
    const QString mask = Mask.toCaseFolded();
    validate(mask);
    return match(Name.toCaseFolded(), mask);
}

bool MatchesPictureMask(const QString& Name, const QString& Mask, const QStringList& Extensions) {
    const QString mask = Mask.isEmpty() ? QStringLiteral("*") : Mask;
    if (mask.contains(QLatin1Char('.'))) return MatchesMask(Name, mask);
    // The mask "img" is tried as "img.jpg" and so on; with no extensions a mask without a dot
    // matches nothing.
    for (const QString& ext : Extensions)
        if (MatchesMask(Name, mask + ext)) return true;
    return false;
}

QStringList SplitExtensions(const QString& List) {
    QStringList result = List.split(QLatin1Char('|'));
    // Splitting an empty string yields one empty piece, so this also turns an empty List into an
    // empty result.
    if (!result.isEmpty() && result.last().isEmpty()) result.removeLast();
    return result;
}

} // namespace quillo
