// SPDX-License-Identifier: GPL-3.0-or-later
#include "lists/image_item.h"

#include "base/helper.h"

#include <QCoreApplication>
#include <QLocale>

namespace quillo {

// Builds the text of a picture's info tip: GetInfoText fetches the pixel size, file size and date,
// and has the two static helpers format the latter two.
QString TImageItem::FileSizeText(qint32 Size) {
    if (Size < 1024) return QCoreApplication::translate("Lists", "%1 bytes").arg(Size);
    // 1536 bytes give 1 and 15360 / 1024 % 10 = 5, so "1.5 Kb"; 2047 bytes give "1.9 Kb", not 2.0.
    if (Size < 1048576)
        return QCoreApplication::translate("Lists", "%1.%2 Kb")
            .arg(Size / 1024)
            .arg(qint64(Size) * 10 / 1024 % 10);
    if (Size < 1073741824)
        return QCoreApplication::translate("Lists", "%1 Mb").arg(Size / 1024 / 1024);
    return QString();
}

QString TImageItem::DateTimeText(const QDateTime& Value) {
    const QLocale locale;
    QString text = locale.toString(Value.date(), QLocale::ShortFormat);
    if (Value.time() != QTime(0, 0))
        text += QLatin1Char(' ') + locale.toString(Value.time(), QLocale::LongFormat);
    return text;
}

// Line ends are converted before the values go in, and the file name is inserted in the last call,
// so a "%1" inside it stays as it is.
QString TImageItem::GetInfoText() {
    const int w = ImageWidth();
    const int h = ImageHeight();
    // The lines of the catalogue end in LF; the hint's in CR LF.
    return QCoreApplication::translate("Lists", "Original size: %1x%2\nSize on disk: %3\nDate: "
                                                "%4\nFile: %5")
        .replace(QLatin1Char('\n'), QStringLiteral("\r\n"))
        .arg(w)
        .arg(h)
        .arg(FileSizeText(GetFileSize32(FFileName)),
             DateTimeText(DateTimeToQt(GetFileDate(FFileName))), FFileName);
}

} // namespace quillo
