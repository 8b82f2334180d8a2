// SPDX-License-Identifier: GPL-3.0-or-later
#include "album/text_codec.h"

#include <QStringDecoder>

namespace quillo {

namespace {
// 0x80..0x9F; the five unassigned positions map to the C1 control of the same value.
const char16_t Cp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
} // namespace

// Each byte yields exactly one UTF-16 unit, so the output size is known up front and no input is
// refused. Only 0x80..0x9F goes through the table: 0x80 reads entry 0 and gives U+20AC, while 0xE9
// is already its own code point.
QString DecodeWindows1252(QByteArrayView Bytes) {
    QString out(Bytes.size(), Qt::Uninitialized);
    QChar* d = out.data();
    for (const char c : Bytes) {
        // Where char is signed, 0x80 and above would be negative and miss the range test below.
        const auto b = static_cast<unsigned char>(c);
        *d++ = (b >= 0x80 && b <= 0x9F) ? QChar(Cp1252High[b - 0x80]) : QChar(b);
    }
    return out;
}

QString DecodeUtf8OrWindows1252(QByteArrayView Bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    // Stateless makes a sequence cut off at the end count as an error. Storing the result in a
    // QString is what runs the conversion, so hasError() has an answer only after this line.
    QString text = decoder.decode(Bytes);
    if (decoder.hasError()) return DecodeWindows1252(Bytes);
    return text;
}

} // namespace quillo
