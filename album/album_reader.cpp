#include "album/album_reader.h"

#include "album/album.h"
#include "album/album_image.h"
#include "album/extended.h"
#include "album/stream_tags.h"
#include "album/text_codec.h"
#include "app/exception.h"

#include <QtEndian>
#include <memory>

namespace quillo {

namespace {
const char* const StreamReadError = "Stream read error";
const char* const InvalidValue = "Invalid property value";

// The range of dates the program can show (years 1 to 9999); anything else in a file is damage.
constexpr double MinDate = -693594.0;
constexpr double MaxDate = 2958466.0;

[[noreturn]] void fail(const char* message) {
    throw Exception(QString::fromLatin1(message));
}

// A picture's file lies directly in its album folder. A name that reaches elsewhere would let
// a foreign album file point the editor or "delete picture" at any file of the user.
QString checkedFileName(const QString& name) {
    if (name == QLatin1String(".") || name == QLatin1String("..") ||
        name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QChar(0)))
        fail(InvalidValue);
    return name;
}
} // namespace

struct TAlbumReader::Value {
    quint8 tag = vaNull;
    qint64 integer = 0;
    double real = 0;
    QString text;

    bool isInteger() const {
        return tag == vaInt8 || tag == vaInt16 || tag == vaInt32 || tag == vaInt64;
    }

    QString asString() const {
        if (tag == vaString || tag == vaLString || tag == vaWString || tag == vaUTF8String)
            return text;
        fail(InvalidValue);
    }

    QString asIdent() const {
        switch (tag) {
        case vaIdent:
            return text;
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

    qint32 asInt32() const {
        if (!isInteger() || integer < INT32_MIN || integer > INT32_MAX) fail(InvalidValue);
        return static_cast<qint32>(integer);
    }

    double asDate() const {
        double v = 0;
        if (tag == vaExtended)
            v = real;
        else if (isInteger())
            v = static_cast<double>(integer);
        else
            fail(InvalidValue);
        if (!(v >= MinDate && v < MaxDate)) fail(InvalidValue);
        return v;
    }
};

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
    if (Count < 0 || Count > FData.size() - FPos) fail(StreamReadError);
    const QByteArrayView bytes = FData.sliced(FPos, static_cast<qsizetype>(Count));
    FPos += static_cast<qsizetype>(Count);
    return bytes;
}

qint32 TAlbumReader::ReadInt32() {
    return qFromLittleEndian<qint32>(ReadBytes(4).data());
}

QByteArrayView TAlbumReader::ReadShortString() {
    const quint8 n = ReadByte();
    return ReadBytes(n);
}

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
        v.text = DecodeWindows1252(ReadBytes(ReadByte()));
        break;
    case vaLString:
        v.text = DecodeWindows1252(ReadBytes(ReadInt32()));
        break;
    case vaIdent:
        v.text = QString::fromLatin1(ReadBytes(ReadByte()));
        break;
    case vaUTF8String:
        v.text = QString::fromUtf8(ReadBytes(ReadInt32()));
        break;
    case vaWString: {
        const qint64 count = ReadInt32();
        const QByteArrayView raw = ReadBytes(count * 2);
        v.text.resize(static_cast<qsizetype>(count));
        qFromLittleEndian<quint16>(raw.data(), static_cast<qsizetype>(count), v.text.data());
        break;
    }
    default:
        fail(InvalidValue);
    }
    return v;
}

// Files written elsewhere may carry a flags byte (F0..FF) before a component; flag 2 means a
// child position follows as an integer value.
void TAlbumReader::ReadPrefix() {
    if (PeekByte() < 0xF0) return;
    const quint8 flags = ReadByte() & 0x0F;
    if (flags & 2) ReadValue().asInt32();
}

void TAlbumReader::ReadEndOfChildren() {
    // This program's albums and pictures have no child components.
    if (ReadByte() != 0) fail("Invalid stream format");
}

void TAlbumReader::Read(TAlbum& Album, QByteArrayView Data) {
    TAlbumReader reader(Data);
    Album.FLoading = true;
    struct EndLoading {
        TAlbum& album;
        ~EndLoading() { album.FLoading = false; }
    } guard{Album};
    reader.ReadAlbum(Album);
}

void TAlbumReader::ReadAlbum(TAlbum& Album) {
    if (ReadBytes(FData.size() < 4 ? FData.size() : 4) != QByteArrayView("TPF0", 4))
        fail("Invalid stream format");
    ReadComponent(Album.Name, QStringLiteral("TAlbum"),
                  [&](QByteArrayView name) { ReadAlbumProperty(Album, name); });
}

void TAlbumReader::ReadComponent(QString& ComponentName, const QString& ClassName,
                                 const std::function<void(QByteArrayView)>& ReadProperty) {
    ReadPrefix();
    ReadShortString(); // class name
    ComponentName = DecodeWindows1252(ReadShortString());
    while (PeekByte() != 0) {
        const QByteArrayView name = ReadShortString();
        try {
            ReadProperty(name);
        } catch (const Exception& e) {
            throw Exception(QStringLiteral("Error reading %1%2%3: %4")
                                .arg(ComponentName.isEmpty() ? ClassName : ComponentName,
                                     QStringLiteral("."), QString::fromLatin1(name), e.message()));
        }
    }
    ReadByte();
    ReadEndOfChildren();
}

void TAlbumReader::ReadAlbumProperty(TAlbum& Album, QByteArrayView Name) {
    if (Name == QByteArrayView("Pictures")) {
        ReadPictures(Album);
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
        throw Exception(
            QStringLiteral("Property %1 does not exist").arg(QString::fromLatin1(Name)));
}

void TAlbumReader::ReadPictures(TAlbum& Album) {
    // Pictures without dates in the file are dated at the moment of reading.
    const TDateTime now = Now();
    while (PeekByte() != 0) {
        auto image = std::make_unique<TAlbumImage>(&Album, now);
        image->FLoading = true;
        image->SetOnChange([&Album](TPictureItem* sender) { Album.ImageChanged(sender); });
        ReadPicture(*image);
        image->FLoading = false;
        Album.Images().Add(image.release());
    }
}

void TAlbumReader::ReadPicture(TAlbumImage& Image) {
    ReadComponent(Image.Name, QStringLiteral("TAlbumImage"),
                  [&](QByteArrayView name) { ReadPictureProperty(Image, name); });
}

void TAlbumReader::ReadPictureProperty(TAlbumImage& Image, QByteArrayView Name) {
    const Value v = ReadValue();
    if (Name == QByteArrayView("Caption"))
        Image.SetCaption(v.asString());
    else if (Name == QByteArrayView("ImageFileName"))
        Image.SetImageFileName(checkedFileName(v.asString()));
    else if (Name == QByteArrayView("Added"))
        Image.SetAdded(v.asDate());
    else if (Name == QByteArrayView("Place"))
        Image.SetPlace(v.asString());
    else if (Name == QByteArrayView("Date"))
        Image.SetDate(v.asDate());
    else if (Name == QByteArrayView("Keywords"))
        Image.SetKeywords(v.asString());
    else if (Name == QByteArrayView("Description"))
        Image.SetDescription(v.asString());
    else if (Name == QByteArrayView("Tag"))
        Image.Tag = v.asInt32();
    else if (Name == QByteArrayView("Name"))
        Image.Name = v.asString();
    else if (Name == QByteArrayView("Left") || Name == QByteArrayView("Top"))
        v.asInt32();
    else
        throw Exception(
            QStringLiteral("Property %1 does not exist").arg(QString::fromLatin1(Name)));
}

} // namespace quillo
