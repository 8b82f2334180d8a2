// SPDX-License-Identifier: GPL-3.0-or-later
#include "album/album_writer.h"

#include "album/album.h"
#include "album/album_image.h"
#include "album/extended.h"
#include "album/stream_tags.h"

#include <QtEndian>

namespace quillo {

namespace {
// Builds an album file in memory by appending to one byte array: the signature, the album's own
// properties, then one record per picture. Apart from Pictures, a property is a length-prefixed
// name followed by a tagged value, and a 00 where the next name would start ends the list.
// WriteAlbumStream fixes the order and calls writePicture for the records; both use the put
// helpers, which leave out empty strings, zero dates and zero tags altogether.
void putInt32(QByteArray& out, qint32 v) {
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

// The length is a single byte, so the text may hold at most 255 bytes. An empty name would come
// out as a bare 00, the mark that ends a property list.
void putShortString(QByteArray& out, QByteArrayView ascii) {
    out.append(static_cast<char>(ascii.size()));
    out.append(ascii);
}

void putName(QByteArray& out, const char* name) {
    putShortString(out, QByteArrayView(name));
}

// Picks the narrowest form that holds the value: 127 takes one byte, 128 and -129 take two, 40000
// takes four, each after its tag.
void putIntValue(QByteArray& out, qint32 v) {
    if (v >= -128 && v <= 127) {
        out.append(static_cast<char>(vaInt8));
        out.append(static_cast<char>(v));
    } else if (v >= -32768 && v <= 32767) {
        out.append(static_cast<char>(vaInt16));
        char b[2];
        qToLittleEndian(static_cast<qint16>(v), b);
        out.append(b, 2);
    } else {
        out.append(static_cast<char>(vaInt32));
        putInt32(out, v);
    }
}

void putDateValue(QByteArray& out, double v) {
    out.append(static_cast<char>(vaExtended));
    const TExtended80 e = DoubleToExtended(v);
    out.append(reinterpret_cast<const char*>(e.data()), static_cast<qsizetype>(e.size()));
}

void putTag(QByteArray& out, qint32 tag) {
    if (tag == 0) return;
    putName(out, "Tag");
    putIntValue(out, tag);
}

void putString(QByteArray& out, const char* name, const QString& text) {
    if (text.isEmpty()) return;
    putName(out, name);
    WriteStringValue(out, text);
}

void putDate(QByteArray& out, const char* name, double v) {
    if (v == 0) return;
    putName(out, name);
    putDateValue(out, v);
}

bool hasLoneSurrogate(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A proper pair is stepped over as a whole; a high half without its low half, or a low
        // half met first, falls to the branch below.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            return true;
    }
    return false;
}

void writePicture(QByteArray& out, const TAlbumImage& image) {
    putName(out, "TAlbumImage");
    out.append('\0'); // component name: always empty
    putTag(out, image.Tag);
    putString(out, "Caption", image.Caption());
    putString(out, "ImageFileName", image.GetImageFileName());
    putDate(out, "Added", image.Added());
    putString(out, "Place", image.Place());
    putDate(out, "Date", image.Date());
    putString(out, "Keywords", image.Keywords());
    putString(out, "Description", image.Description());
    out.append('\0'); // end of properties
    out.append('\0'); // end of child components
}
} // namespace

// UTF-8 is chosen only when strictly shorter: "café" has 4 units and 5 bytes, and 5 < 8 gives
// UTF-8, while "é" alone ties at 2 bytes and goes out as UTF-16. The stored length counts bytes in
// the 8-bit forms but 16-bit units after vaWString.
void WriteStringValue(QByteArray& out, const QString& Text) {
    const QByteArray u = Text.toUtf8();
    const qsizetype w = Text.size();
    // Text with an unpaired surrogate (possible in UTF-16 read from a file) has no exact UTF-8
    // form; UTF-16 keeps it as it was.
    if (u.size() < 2 * w && !hasLoneSurrogate(Text)) {
        if (u.size() == w) { // every character below U+0080
            if (u.size() <= 255) {
                out.append(static_cast<char>(vaString));
                out.append(static_cast<char>(u.size()));
            } else {
                out.append(static_cast<char>(vaLString));
                putInt32(out, static_cast<qint32>(u.size()));
            }
        } else {
            out.append(static_cast<char>(vaUTF8String));
            putInt32(out, static_cast<qint32>(u.size()));
        }
        out.append(u);
        return;
    }
    out.append(static_cast<char>(vaWString));
    putInt32(out, static_cast<qint32>(w));
    const qsizetype at = out.size();
    out.resize(at + 2 * w);
    qToLittleEndian<quint16>(Text.utf16(), w, out.data() + at);
}

QByteArray WriteAlbumStream(const TAlbum& Album) {
    QByteArray out;
    out.reserve(256 + Album.Images().Count() * 128);
    out.append("TPF0", 4);
    putName(out, "TAlbum");
    out.append('\0'); // component name: always empty
    putTag(out, Album.Tag);
    putString(out, "Description", Album.Description());
    putName(out, "AlbumType");
    out.append(static_cast<char>(vaIdent));
    putShortString(out, AlbumTypeName(Album.AlbumType()).toLatin1());
    putString(out, "Keywords", Album.Keywords());
    putDate(out, "Date", Album.Date());
    // Pictures has to stay the last property: its records follow the name without a value tag or a
    // count, so a property written after them would stand where another picture record or the
    // closing 00 is expected.
    putName(out, "Pictures");
    for (int i = 0; i < Album.Images().Count(); ++i)
        writePicture(out, *Album.Image(i));
    out.append('\0'); // end of the album's properties (also ends the picture list)
    out.append('\0'); // end of child components
    return out;
}

} // namespace quillo
