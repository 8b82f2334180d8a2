// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a multi-line edit holds, for a setter that compares with the stored value. The edit shows
// any stored line breaks as "\n"; an unedited text gives back the stored value unchanged, so
// opening and confirming a dialog never rewrites "\r\n" texts from other copies of the program.
#include <QPlainTextEdit>

namespace quillo {

inline QString MemoText(const QPlainTextEdit* Memo, const QString& Stored) {
    const QString text = Memo->toPlainText();
    QString shown = Stored;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text == shown ? Stored : text;
}

} // namespace quillo
