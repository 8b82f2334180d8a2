// SPDX-License-Identifier: GPL-3.0-or-later
#include "album/album_reader.h"

#include "album/album.h"
#include "album/album_image.h"
#include "album/extended.h"
#include "album/stream_tags.h"
#include "album/text_codec.h"
#include "base/exception.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QtEndian>
#include <memory>

namespace quillo {

namespace {
// Only marked for translation here; fail() looks up the text when it raises, in the language then
// in use.
const char* const StreamReadError = QT_TRANSLATE_NOOP("AlbumReader", "Stream read error");
const char* const InvalidValue = QT_TRANSLATE_NOOP("AlbumReader", "Invalid property value");

// The range of dates the program can show (years 1 to 9999); anything else in a file is damage.
constexpr double MinDate = -693594.0;
// Exclusive bound: 2958465.5 is accepted, 2958466.0 is refused.
constexpr double MaxDate = 2958466.0;

[[noreturn]] void fail(const char* message) {
    throw Exception(QCoreApplication::translate("AlbumReader", message));
}

} // namespace

// One tagged value as it stands in the file. ReadValue fills the member that fits the tag, and the
// as... methods check tag and range before handing it out. Because raw points into the reader's
// data, a Value must not outlive that buffer.
struct TAlbumReader::Value {
    quint8 tag = vaNull;
    qint64 integer = 0;
    double real = 0;
    // The bytes of a string or identifier (UTF-16LE code units for vaWString), decoded only
    // when the value is applied: checking a record allocates nothing.
    QByteArrayView raw;

    bool isInteger() const {
        return tag == vaInt8 || tag == vaInt16 || tag == vaInt32 || tag == vaInt64;
    }

    bool isString() const {
        return tag == vaString || tag == vaLString || tag == vaWString || tag == vaUTF8String;
    }

    void checkString() const {
        if (!isString()) fail(InvalidValue);
    }

    // The tag selects the encoding. Tags without text give an empty string rather than an error,
    // so callers check the tag first.
    QString text() const {
        switch (tag) {
        case vaString:
        case vaLString:
            return DecodeWindows1252(raw);
        case vaUTF8String:
            return QString::fromUtf8(raw);
        case vaIdent:
            return QString::fromLatin1(raw);
        case vaWString: {
            QString out(raw.size() / 2, Qt::Uninitialized);
            // Converts from little-endian units whatever the byte order of the machine. Halving
            // the size loses nothing, because ReadValue always reads an even number of bytes for
            // this tag.
            qFromLittleEndian<quint16>(raw.data(), raw.size() / 2, out.data());
            return out;
        }
        default:
            return QString();
        }
    }

    QString asString() const {
        checkString();
        return text();
    }

    // A picture's file lies directly in its album folder. A name that reaches elsewhere would
    // let a foreign album file point the editor or "delete picture" at any file of the user.
    // '.', '/', '\\' and NUL are one code unit in every string encoding of the file and never
    // part of another character, so the raw units tell.
    void checkFileName() const {
        checkString();
        const bool wide = tag == vaWString;
        const qsizetype count = wide ? raw.size() / 2 : raw.size();
        // Catches "." and "..", which name folders. For ".." the count is 2 and both units are
        // dots, so the flag survives the loop and the name is refused; in "a." the first unit
        // clears it.
        bool onlyDots = count == 1 || count == 2;
        for (qsizetype i = 0; i < count; ++i) {
            const char16_t unit = wide ? qFromLittleEndian<quint16>(raw.data() + 2 * i)
                                       : static_cast<unsigned char>(raw[i]);
            if (unit == u'/' || unit == u'\\' || unit == 0) fail(InvalidValue);
            onlyDots = onlyDots && unit == u'.';
        }
        if (onlyDots) fail(InvalidValue);
    }

    // Null, False, True and nil have tags of their own and carry no text, so their names are
    // supplied here; other identifiers come from the raw bytes.
    QString asIdent() const {
        switch (tag) {
        case vaIdent:
            return text();
        case vaNull:
            return QStringLiteral("Null");
        case vaFalse:
            return QStringLiteral("False");
        case vaTrue:
            return QStringLiteral("True");
        case vaNil:
            return QStringLiteral("nil");
        default:
            fail(InvalidValue);
        }
    }

    // The stored width does not matter, only the value: 5 held as vaInt64 is accepted, 2147483648
    // is refused instead of being cut to 32 bits.
    qint32 asInt32() const {
        if (!isInteger() || integer < INT32_MIN || integer > INT32_MAX) fail(InvalidValue);
        return static_cast<qint32>(integer);
    }

    // A date may also be stored as an integer tag, which is taken as a whole number.
    double asDate() const {
        double v = 0;
        if (tag == vaExtended)
            v = real;
        else if (isInteger())
            v = static_cast<double>(integer);
        else
            fail(InvalidValue);
        // Written as a negated range test so that NaN, for which both comparisons are false, is
        // refused too.
        if (!(v >= MinDate && v < MaxDate)) fail(InvalidValue);
        return v;
    }
};

// Looks without moving FPos, so callers can test for an end mark or a prefix and leave the byte
// for the next read.
quint8 TAlbumReader::PeekByte() const {
    if (FPos >= FData.size()) fail(StreamReadError);
    return static_cast<quint8>(FData[FPos]);
}

quint8 TAlbumReader::ReadByte() {
    const quint8 b = PeekByte();
    ++FPos;
    return b;
}

QByteArrayView TAlbumReader::ReadBytes(qint64 Count) {
    // Compares with what is left instead of adding to FPos, so a huge Count cannot overflow. With
    // 10 bytes and FPos at 8, a Count of 3 exceeds the remaining 2 and fails. Negative lengths
    // from damaged 32-bit fields are refused here as well.
    if (Count < 0 || Count > FData.size() - FPos) fail(StreamReadError);
    const QByteArrayView bytes = FData.sliced(FPos, static_cast<qsizetype>(Count));
    FPos += static_cast<qsizetype>(Count);
    return bytes;
}

qint32 TAlbumReader::ReadInt32() {
    return qFromLittleEndian<qint32>(ReadBytes(4).data());
}

// A length byte followed by that many bytes, so 255 at most; the result is a view into the data,
// not a copy.
QByteArrayView TAlbumReader::ReadShortString() {
    const quint8 n = ReadByte();
    return ReadBytes(n);
}

// Consumes the tag and its whole payload, leaving FPos at the next item. Whether the type suits
// the property is decided later by the as... methods.
TAlbumReader::Value TAlbumReader::ReadValue() {
    Value v;
    v.tag = ReadByte();
    switch (v.tag) {
    case vaNull:
    case vaFalse:
    case vaTrue:
    case vaNil:
        break;
    case vaInt8:
        // The cast restores the sign: byte FE becomes -2, not 254.
        v.integer = static_cast<qint8>(ReadByte());
        break;
    case vaInt16:
        v.integer = qFromLittleEndian<qint16>(ReadBytes(2).data());
        break;
    case vaInt32:
        v.integer = ReadInt32();
        break;
    case vaInt64:
        v.integer = qFromLittleEndian<qint64>(ReadBytes(8).data());
        break;
    case vaExtended: {
        TExtended80 bytes;
        const QByteArrayView raw = ReadBytes(10);
        std::copy(raw.begin(), raw.end(), bytes.begin());
        const std::optional<double> d = ExtendedToDouble(bytes);
        if (!d) fail(InvalidValue);
        v.real = *d;
        break;
    }
    case vaString:
    case vaIdent:
        v.raw = ReadBytes(ReadByte());
        break;
    case vaLString:
    case vaUTF8String:
        v.raw = ReadBytes(ReadInt32());
        break;
    case vaWString:
        // Widened to 64 bits before doubling: 1073741824 units make 2147483648 bytes, which would
        // overflow a 32-bit product.
        v.raw = ReadBytes(static_cast<qint64>(ReadInt32()) * 2);
        break;
    default:
        // The length of an unknown tag's payload is not known, so it cannot be skipped and reading
        // has to stop.
        fail(InvalidValue);
    }
    return v;
}

// Files written elsewhere may carry a flags byte (F0..FF) before a component; flag 2 means a
// child position follows as an integer value.
void TAlbumReader::ReadPrefix() {
    // A byte below F0 is the length of the class name and stays unread. F2, for example, is
    // consumed as a prefix with flag 2, and the integer after it is read and dropped.
    if (PeekByte() < 0xF0) return;
    const quint8 flags = ReadByte() & 0x0F;
    if (flags & 2) ReadValue().asInt32();
}

void TAlbumReader::ReadEndOfChildren() {
    // This program's albums and pictures have no child components.
    if (ReadByte() != 0) fail(QT_TRANSLATE_NOOP("AlbumReader", "Invalid stream format"));
}

void TAlbumReader::Read(TAlbum& Album, const QByteArray& Data,
                        const std::shared_ptr<const void>& Owner) {
    TAlbumReader reader(Data, Owner);
    // A listener sees the pictures arrive while the file is read, as without deferring; also
    // when reading fails half-way.
    const auto load = qScopeGuard([&] {
        // Being declared before the rollback below, this guard runs after it, when FLoading
        // already has its earlier value again.
        if (Album.OnImagesChange()) Album.LoadPendingImages();
    });
    const QScopedValueRollback<bool> loading(Album.FLoading, true);
    reader.ReadAlbum(Album);
}

// Builds real pictures from Begin up to End, the kind of range CheckPictures hands to the album.
// Both must lie on picture boundaries; an empty range adds nothing.
void TAlbumReader::ReadPictures(TAlbum& Album, const QByteArray& Data, qsizetype Begin,
                                qsizetype End, TDateTime Now) {
    TAlbumReader reader(Data, nullptr);
    reader.FPos = Begin;
    const QScopedValueRollback<bool> loading(Album.FLoading, true);
    while (reader.FPos < End) {
        // Held by the unique_ptr until the list takes it, so a picture that fails half-way is
        // freed and never joins the album.
        auto image = std::make_unique<TAlbumImage>(&Album, Now);
        // The handler is attached while FLoading is set, so the setters used during reading report
        // nothing; edits after it is cleared do.
        image->FLoading = true;
        image->SetOnChange([&Album](TPictureItem* sender) { Album.ImageChanged(sender); });
        reader.ReadPicture(image.get());
        image->FLoading = false;
        Album.FImages.Add(image.release());
    }
}

void TAlbumReader::ReadAlbum(TAlbum& Album) {
    // Asking for no more than the file holds makes a file of 3 bytes fail as an invalid format
    // instead of as a read error.
    if (ReadBytes(FData.size() < 4 ? FData.size() : 4) != QByteArrayView("TPF0", 4))
        fail(QT_TRANSLATE_NOOP("AlbumReader", "Invalid stream format"));
    ReadComponent(Album.Name, QStringLiteral("TAlbum"),
                  [&](QByteArrayView name) { ReadAlbumProperty(Album, name); });
}

// Reads one component: optional prefix, class name, component name, then pairs of property name
// and value up to a zero byte, then the empty child list. ReadProperty must consume exactly its
// property's data, or the next name is read from the wrong place.
void TAlbumReader::ReadComponent(QString& ComponentName, const QString& ClassName,
                                 const std::function<void(QByteArrayView)>& ReadProperty) {
    ReadPrefix();
    ReadShortString(); // class name
    const QByteArrayView name = ReadShortString();
    // An empty name in the file still clears an earlier one; when both are empty there is nothing
    // to decode or assign.
    if (!name.isEmpty() || !ComponentName.isEmpty()) ComponentName = DecodeWindows1252(name);
    // A zero where a name length would stand ends the properties; it is only peeked at here and
    // consumed after the loop.
    while (PeekByte() != 0) {
        const QByteArrayView property = ReadShortString();
        try {
            ReadProperty(property);
        } catch (const Exception& e) {
            // Nested components wrap the message once per level. A bad caption in an unnamed
            // picture of an unnamed album reads "Error reading TAlbum.Pictures: Error reading
            // TAlbumImage.Caption: Invalid property value".
            throw Exception(QCoreApplication::translate("AlbumReader", "Error reading %1%2%3: %4")
                                .arg(ComponentName.isEmpty() ? ClassName : ComponentName,
                                     QStringLiteral("."), QString::fromLatin1(property),
                                     e.message()));
        }
    }
    ReadByte();
    ReadEndOfChildren();
}

void TAlbumReader::ReadAlbumProperty(TAlbum& Album, QByteArrayView Name) {
    // Tested before ReadValue because the pictures follow directly, without a value tag.
    if (Name == QByteArrayView("Pictures")) {
        CheckPictures(Album);
        return;
    }
    const Value v = ReadValue();
    if (Name == QByteArrayView("Description"))
        Album.SetDescription(v.asString());
    else if (Name == QByteArrayView("Keywords"))
        Album.SetKeywords(v.asString());
    else if (Name == QByteArrayView("Date"))
        Album.SetDate(v.asDate());
    else if (Name == QByteArrayView("AlbumType")) {
        const std::optional<TAlbumType> type = AlbumTypeFromName(v.asIdent());
        if (!type) fail(InvalidValue);
        Album.SetAlbumType(*type);
    } else if (Name == QByteArrayView("Tag"))
        Album.Tag = v.asInt32();
    else if (Name == QByteArrayView("Name"))
        Album.Name = v.asString();
    else if (Name == QByteArrayView("Left") || Name == QByteArrayView("Top"))
        v.asInt32();
    else
        throw Exception(QCoreApplication::translate("AlbumReader", "Property %1 does not exist")
                            .arg(QString::fromLatin1(Name)));
}

void TAlbumReader::CheckPictures(TAlbum& Album) {
    // Pictures without dates in the file are dated at the moment of reading.
    const TDateTime now = Now();
    // Start of the range handed to the album. The pictures are only checked now; the objects are
    // made later from these bytes.
    const qsizetype begin = FPos;
    qsizetype end = begin;
    // The pictures read whole are kept, also when a later one fails.
    const auto keep =
        qScopeGuard([&] { Album.AddPendingPictures(FOwnedData, FOwner, begin, end, now); });
    // The zero is left unread, and ReadComponent takes it as the end of the album's properties.
    // Pictures must therefore be the last property of the album.
    while (PeekByte() != 0) {
        ReadPicture(nullptr);
        // Moves only past whole pictures: if the third of three is damaged, end stays behind the
        // second, and those two are kept while the error goes on.
        end = FPos;
    }
}

// With a null Image the picture is only checked; its name then goes to scratch, so error messages
// can still use it.
void TAlbumReader::ReadPicture(TAlbumImage* Image) {
    QString scratch;
    QString& name = Image ? Image->Name : scratch;
    ReadComponent(name, QStringLiteral("TAlbumImage"),
                  [&](QByteArrayView property) { ReadPictureProperty(Image, name, property); });
}

// Checking and loading share this code, so both refuse the same data. Each value is validated
// before Image is tested; a check moved inside the if would be skipped in the first pass and fail
// only on loading.
void TAlbumReader::ReadPictureProperty(TAlbumImage* Image, QString& ComponentName,
                                       QByteArrayView Name) {
    const Value v = ReadValue();
    if (Name == QByteArrayView("Caption")) {
        v.checkString();
        if (Image) Image->SetCaption(v.text());
    } else if (Name == QByteArrayView("ImageFileName")) {
        v.checkFileName();
        if (Image) Image->SetImageFileName(v.text());
    } else if (Name == QByteArrayView("Added")) {
        const double date = v.asDate();
        if (Image) Image->SetAdded(date);
    } else if (Name == QByteArrayView("Place")) {
        v.checkString();
        if (Image) Image->SetPlace(v.text());
    } else if (Name == QByteArrayView("Date")) {
        const double date = v.asDate();
        if (Image) Image->SetDate(date);
    } else if (Name == QByteArrayView("Keywords")) {
        v.checkString();
        if (Image) Image->SetKeywords(v.text());
    } else if (Name == QByteArrayView("Description")) {
        v.checkString();
        if (Image) Image->SetDescription(v.text());
    } else if (Name == QByteArrayView("Tag")) {
        const qint32 tag = v.asInt32();
        if (Image) Image->Tag = tag;
    } else if (Name == QByteArrayView("Name")) {
        // Goes through the reference, not Image, so the name also reaches error messages while
        // only checking.
        ComponentName = v.asString();
    } else if (Name == QByteArrayView("Left") || Name == QByteArrayView("Top")) {
        // The position is checked to be an integer and then dropped.
        v.asInt32();
    } else {
        throw Exception(QCoreApplication::translate("AlbumReader", "Property %1 does not exist")
                            .arg(QString::fromLatin1(Name)));
    }
}

} // namespace quillo
