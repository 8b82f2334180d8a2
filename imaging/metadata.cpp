// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/metadata.h"

#include "base/whole_file_writer.h"
#include "imaging/heif_codec.h"
#include "imaging/imaging_log.h"
#include "imaging/jxl_codec.h"
#include "imaging/raw_codec.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <cmath>
#include <cstring>
#include <mutex>
#include <optional>
#include <zlib.h>

#include "imaging/metadata_data.h"

namespace quillo {

namespace {

// Carries a picture's EXIF, IPTC, XMP and colour profile from one encoded file to another through
// Exiv2. FromFile and FromBytes fill a Data by way of readImage, or hand HEIF and JPEG XL to their
// own codecs, while FromBlocks parses loose blocks. Copies of a TPictureMetadata share that Data,
// so the code that fits tags to new pixels works on its own copy of them. WriteInto and ReplaceIn
// both go through writeMetadata, which alters the caller's bytes once the new file is complete.
// initializeExiv2 has to run before the XMP toolkit is used, and Exiv2's exceptions end here as an
// empty value or false.
void lockXmp(void* Mutex, bool Lock) {
    auto* m = static_cast<std::mutex*>(Mutex);
    if (Lock)
        m->lock();
    else
        m->unlock();
}

// Exiv2 reports oddities of the files it reads on standard error by default; they go to our log.
void logExiv2(int Level, const char* Message) {
    const QString text = QString::fromUtf8(Message).trimmed();
    // Exiv2's levels rise from debug to error, so its warnings go to our debug log and errors are
    // logged as information: an odd file is no fault of the program.
    if (Level >= Exiv2::LogMsg::error)
        qCInfo(lcImaging) << "exiv2:" << text;
    else
        qCDebug(lcImaging) << "exiv2:" << text;
}

} // namespace

// The XMP toolkit must be initialised once, before threads use it, and is not thread-safe
// without a lock of ours.
void initializeExiv2() {
    static std::once_flag once;
    // Threads that arrive while the first is still initialising wait here, so the methods below
    // can call this each time at little cost.
    std::call_once(once, [] {
        // The toolkit keeps this address and locks through it for the rest of the run, so the
        // mutex is static and outlives the lambda.
        static std::mutex xmpMutex;
        Exiv2::XmpParser::initialize(lockXmp, &xmpMutex);
        Exiv2::LogMsg::setHandler(logExiv2);
    });
}

namespace {

// An absent tag is no error. Erasing through end() would be undefined, hence the test.
void eraseExif(Exiv2::ExifData& Exif, const char* Name) {
    auto it = Exif.findKey(Exiv2::ExifKey(Name));
    if (it != Exif.end()) Exif.erase(it);
}

// Changes a tag that is there and adds none: a source without pixel dimensions does not gain them.
// The text is parsed by the value already held, so the tag keeps its type, short or long.
void updateExif(Exiv2::ExifData& Exif, const char* Name, std::uint32_t Value) {
    auto it = Exif.findKey(Exiv2::ExifKey(Name));
    if (it != Exif.end()) it->setValue(std::to_string(Value));
}

// Like updateExif, leaves a property that is absent absent.
void updateXmp(Exiv2::XmpData& Xmp, const char* Name, long Value) {
    auto it = Xmp.findKey(Exiv2::XmpKey(Name));
    if (it != Xmp.end()) it->setValue(std::to_string(Value));
}

// EXIF for upright pixels of the given size.
void fitExif(Exiv2::ExifData& Exif, QSize Size) {
    // The pixels are already turned. A source tagged 6 whose tag stayed would be turned a second
    // time by every reader that honours it.
    updateExif(Exif, "Exif.Image.Orientation", 1);
    updateExif(Exif, "Exif.Photo.PixelXDimension", std::uint32_t(Size.width()));
    updateExif(Exif, "Exif.Photo.PixelYDimension", std::uint32_t(Size.height()));
    // The stored picture's own layout tags (size, strips, compression) describe the file they
    // came from; the writer takes those of the new file.
    for (const char* key : {"Exif.Image.ImageWidth",
                            "Exif.Image.ImageLength",
                            "Exif.Image.BitsPerSample",
                            "Exif.Image.Compression",
                            "Exif.Image.PhotometricInterpretation",
                            "Exif.Image.StripOffsets",
                            "Exif.Image.SamplesPerPixel",
                            "Exif.Image.RowsPerStrip",
                            "Exif.Image.StripByteCounts",
                            "Exif.Image.PlanarConfiguration",
                            "Exif.Image.Predictor",
                            "Exif.Image.TileWidth",
                            "Exif.Image.TileLength",
                            "Exif.Image.TileOffsets",
                            "Exif.Image.TileByteCounts",
                            "Exif.Image.ExtraSamples",
                            "Exif.Image.SampleFormat",
                            "Exif.Image.NewSubfileType",
                            "Exif.Image.SubIFDs",
                            "Exif.Image.JPEGTables",
                            "Exif.Image.InterColorProfile",
                            "Exif.Image.XMLPacket",
                            "Exif.Image.IPTCNAA",
                            "Exif.Image.ImageResources"})
        eraseExif(Exif, key);
    // The embedded thumbnail shows the picture before its turn or crop, so it goes together with
    // its own tags.
    Exiv2::ExifThumb(Exif).erase();
}

// The XMP may repeat the orientation and sizes of the EXIF. Both are fitted, or readers that
// prefer one or the other would disagree about the picture.
void fitXmp(Exiv2::XmpData& Xmp, QSize Size) {
    updateXmp(Xmp, "Xmp.tiff.Orientation", 1);
    updateXmp(Xmp, "Xmp.exif.PixelXDimension", Size.width());
    updateXmp(Xmp, "Xmp.exif.PixelYDimension", Size.height());
    updateXmp(Xmp, "Xmp.tiff.ImageWidth", Size.width());
    updateXmp(Xmp, "Xmp.tiff.ImageLength", Size.height());
    // Thumbnails kept in the XMP show the old pixels as well.
    for (auto it = Xmp.begin(); it != Xmp.end();) {
        // rfind with position 0 tests for a prefix, so the nested entries below the thumbnail list
        // go as well. erase gives the next position, which is why the loop steps on only when
        // nothing was erased.
        if (it->key().rfind("Xmp.xmp.Thumbnails", 0) == 0)
            it = Xmp.erase(it);
        else
            ++it;
    }
}

// Exiv2 0.27 writes a PNG profile chunk (iCCP) with an empty name, which PNG forbids: readers
// warn and may drop the profile. The chunk gets a name and its checksum again.
void namePngProfile(QByteArray& Png) {
    static const char Name[] = "ICC Profile";
    // Each chunk is a length (4 bytes), a type (4), the data and a checksum (4): 12 bytes besides
    // the data, the least that must remain for another chunk.
    qsizetype at = 8; // after the signature
    while (at + 12 <= Png.size()) {
        const auto* p = reinterpret_cast<const uchar*>(Png.constData()) + at;
        const quint32 length =
            quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | p[3];
        // Added up in 64 bits, since the length comes from the file and may be near 4 GiB. A chunk
        // that runs past the end stops the walk with the bytes unchanged.
        if (qint64(at) + 12 + length > Png.size()) return;
        if (std::memcmp(p + 4, "iCCP", 4) == 0) {
            // The data begins with the name, closed by a zero byte. A first byte of zero therefore
            // means an empty name.
            if (length == 0 || p[8] != 0) return; // named already
            QByteArray chunk = Png.mid(at + 4, 4 + qsizetype(length));
            // Goes in after the type and before the zero byte already there, which then closes the
            // name; that is why the literal's own terminator is left out.
            chunk.insert(4, Name, qsizetype(sizeof(Name) - 1));
            // A PNG checksum covers the type and the data but not the length, which is just what
            // chunk holds.
            const quint32 crc = quint32(
                crc32(0, reinterpret_cast<const Bytef*>(chunk.constData()), uInt(chunk.size())));
            QByteArray replacement;
            // The length counts the data alone. For 500 bytes of data, chunk grows from 504 to 515
            // bytes with the 11 letters of the name, and the new length is 511.
            const quint32 newLength = quint32(chunk.size() - 4);
            for (int shift : {24, 16, 8, 0})
                replacement.append(char(newLength >> shift));
            replacement.append(chunk);
            for (int shift : {24, 16, 8, 0})
                replacement.append(char(crc >> shift));
            // This may move the buffer and leaves p dangling, so the walk ends here; a PNG holds
            // one profile at most.
            Png.replace(at, 12 + qsizetype(length), replacement);
            return;
        }
        at += 12 + qsizetype(length);
    }
}

// Makes a copy, because the DataBuf frees its memory when it goes.
QByteArray bytesOf(const Exiv2::DataBuf& Buffer) {
    return Buffer.size_ > 0
               ? QByteArray(reinterpret_cast<const char*>(Buffer.pData_), qsizetype(Buffer.size_))
               : QByteArray();
}

// EXIF ("2019:06:01 12:30:00") and XMP ("2019-06-01T12:30:00+02:00", "2019-06-01") dates as
// the local time the camera wrote; zero dates mean "unknown".
QDateTime parseDate(const std::string& Text) {
    const QString text = QString::fromStdString(Text).trimmed();
    // Ten characters are the shortest full date.
    if (text.size() < 10) return QDateTime();
    const QString day = text.left(10);
    // A date of zeros, "0000:00:00", is valid in neither form and so ends as unknown.
    QDate date = QDate::fromString(day, QStringLiteral("yyyy:MM:dd"));
    if (!date.isValid()) date = QDate::fromString(day, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid()) return QDateTime();
    QTime time(0, 0);
    // Position 10, a blank in EXIF and a T in XMP, is skipped unread, so both forms share this
    // step. From "2019-06-01T12:30:00+02:00" it takes "12:30:00" and drops the offset. A missing
    // or unreadable time leaves midnight.
    if (text.size() >= 19) {
        const QTime t = QTime::fromString(text.mid(11, 8), QStringLiteral("HH:mm:ss"));
        if (t.isValid()) time = t;
    }
    return QDateTime(date, time);
}

} // namespace

// Copies share one Data through d instead of cloning it, so a Data must not be changed once a
// value holds it.
TPictureMetadata::TPictureMetadata() = default;
TPictureMetadata::~TPictureMetadata() = default;
TPictureMetadata::TPictureMetadata(const TPictureMetadata&) = default;
TPictureMetadata& TPictureMetadata::operator=(const TPictureMetadata&) = default;
TPictureMetadata::TPictureMetadata(TPictureMetadata&&) noexcept = default;
TPictureMetadata& TPictureMetadata::operator=(TPictureMetadata&&) noexcept = default;

namespace {

// Declared ahead because FromFile and FromBytes use it before its definition below.
std::shared_ptr<TPictureMetadata::Data> readImage(Exiv2::Image& Image);

} // namespace

// Reading goes through Exiv2's plain file access: its path-based opening would also fetch
// "http://" names over the network.
TPictureMetadata TPictureMetadata::FromFile(const QString& FileName) {
    TPictureMetadata result;
    // These are read whole and passed to FromBytes, which picks their codec by content. A file
    // that does not open gives an empty value.
    if (codecs::isHeifFile(FileName) || codecs::isJxlFile(FileName)) {
        QFile file(FileName);
        if (file.open(QIODevice::ReadOnly)) return FromBytes(file.readAll());
        return result;
    }
    try {
        initializeExiv2();
        // The file name is passed in the system's own encoding. open takes over the io, which then
        // lives as long as the image.
        Exiv2::BasicIo::AutoPtr io(new Exiv2::FileIo(QFile::encodeName(FileName).toStdString()));
        Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(io);
        if (image.get()) result.d = readImage(*image);
    } catch (const std::exception& e) {
        // Not the end of the matter: result is still empty here, and the raw fallback below gets
        // its turn.
        qCDebug(lcImaging) << "no metadata read from" << FileName << ":" << e.what();
    }
    // Raw formats Exiv2 cannot read (CR3) still say when and how they were taken.
    if (!result.HasExif() && codecs::isRawName(FileName))
        if (TPictureMetadata record = codecs::rawCameraMetadata(FileName); record.HasExif())
            return record;
    return result;
}

// Sets the known fields as EXIF tags, encodes them and lets FromBlocks parse the block again, so
// the result has the same form as metadata read from a file. Fields that are empty or not positive
// are left out.
TPictureMetadata TPictureMetadata::FromCameraRecord(const TCameraRecord& Record) {
    try {
        initializeExiv2();
        Exiv2::ExifData exif;
        // EXIF stores fractions: an aperture of 5.6 with denominator 10 becomes 56/10.
        const auto rational = [](double Value, int Denominator) {
            return Exiv2::URational(std::uint32_t(std::lround(Value * Denominator)),
                                    std::uint32_t(Denominator));
        };
        if (!Record.Make.isEmpty()) exif["Exif.Image.Make"] = Record.Make.toStdString();
        if (!Record.Model.isEmpty()) exif["Exif.Image.Model"] = Record.Model.toStdString();
        if (Record.Taken.isValid())
            exif["Exif.Photo.DateTimeOriginal"] =
                Record.Taken.toString(QStringLiteral("yyyy:MM:dd HH:mm:ss")).toStdString();
        // Short exposures are written as cameras show them: 0.004 s gives 1/250. From one second
        // on, tenths are kept: 2.5 s gives 25/10.
        if (Record.ExposureSeconds > 0)
            exif["Exif.Photo.ExposureTime"] =
                Record.ExposureSeconds < 1
                    ? Exiv2::URational(1, std::uint32_t(std::lround(1 / Record.ExposureSeconds)))
                    : rational(Record.ExposureSeconds, 10);
        if (Record.FNumber > 0) exif["Exif.Photo.FNumber"] = rational(Record.FNumber, 10);
        if (Record.FocalLength > 0)
            exif["Exif.Photo.FocalLength"] = rational(Record.FocalLength, 10);
        // The tag holds 16 bits. A higher speed is left out rather than wrapped: 102400 would read
        // as 36864.
        if (Record.Iso > 0 && Record.Iso <= 65535)
            exif["Exif.Photo.ISOSpeedRatings"] = std::uint16_t(Record.Iso);
        if (exif.empty()) return TPictureMetadata();
        Exiv2::Blob blob;
        Exiv2::ExifParser::encode(blob, Exiv2::littleEndian, exif);
        return FromBlocks(
            QByteArray(reinterpret_cast<const char*>(blob.data()), qsizetype(blob.size())), {}, {});
    } catch (const std::exception& e) {
        qCInfo(lcImaging) << "camera record not encoded:" << e.what();
        return TPictureMetadata();
    }
}

// Also takes the picture-less JPEG of the lossless transform, as only the segments matter here.
// Unknown or broken bytes give an empty value, not an error.
TPictureMetadata TPictureMetadata::FromBytes(const QByteArray& FileBytes) {
    TPictureMetadata result;
    if (FileBytes.isEmpty()) return result;
    if (codecs::isHeif(FileBytes)) return codecs::heifMetadata(FileBytes);
    if (codecs::isJxl(FileBytes)) return codecs::jxlMetadata(FileBytes);
    try {
        initializeExiv2();
        // The image may read straight from FileBytes, which outlives it; readImage copies what is
        // kept.
        Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(
            reinterpret_cast<const Exiv2::byte*>(FileBytes.constData()), long(FileBytes.size()));
        if (image.get()) result.d = readImage(*image);
    } catch (const std::exception& e) {
        qCDebug(lcImaging) << "no metadata read from memory:" << e.what();
    }
    return result;
}

namespace {

std::shared_ptr<TPictureMetadata::Data> readImage(Exiv2::Image& Image) {
    // The accessors below return what this call has parsed, so it comes first. Its exceptions pass
    // to the callers, which catch them.
    Image.readMetadata();
    auto data = std::make_shared<TPictureMetadata::Data>();
    data->Exif = Image.exifData();
    data->Iptc = Image.iptcData();
    data->Xmp = Image.xmpData();
    if (Image.iccProfileDefined()) data->Icc = bytesOf(*Image.iccProfile());
    // TIFF keeps its profile among the EXIF tags; it is held in one place, as the profile.
    auto icc = data->Exif.findKey(Exiv2::ExifKey("Exif.Image.InterColorProfile"));
    if (icc != data->Exif.end()) {
        // A profile the image itself reported wins; the tag fills in only when there is none.
        if (data->Icc.isEmpty() && icc->size() > 0) {
            Exiv2::DataBuf buffer(icc->size());
            // A profile is plain bytes, so no byte order applies to the copy.
            icc->copy(buffer.pData_, Exiv2::invalidByteOrder);
            data->Icc = bytesOf(buffer);
        }
        // Erased whether or not it was used, or the profile would be held twice.
        data->Exif.erase(icc);
    }
    // Null stands for "nothing found", so that d stays null.
    if (data->Exif.empty() && data->Iptc.empty() && data->Xmp.empty() && data->Icc.isEmpty())
        return nullptr;
    return data;
}

} // namespace

// The EXIF is parsed before the XMP in one try: when the EXIF throws, the XMP is not reached, but
// the profile, set afterwards, is kept all the same.
TPictureMetadata TPictureMetadata::FromBlocks(const QByteArray& Exif, const QByteArray& Xmp,
                                              const QByteArray& Icc) {
    TPictureMetadata result;
    auto data = std::make_shared<Data>();
    try {
        initializeExiv2();
        QByteArray tiff = Exif;
        // JPEG puts these six bytes before the block, while the parser wants the TIFF header
        // first. Blocks without the prefix pass unchanged.
        if (tiff.startsWith(QByteArrayLiteral("Exif\0\0"))) tiff.remove(0, 6);
        if (!tiff.isEmpty())
            Exiv2::ExifParser::decode(data->Exif,
                                      reinterpret_cast<const Exiv2::byte*>(tiff.constData()),
                                      std::uint32_t(tiff.size()));
        // The XMP parser reports failure by its result, not by throwing; what it had filled in by
        // then is cleared.
        if (!Xmp.isEmpty() && Exiv2::XmpParser::decode(data->Xmp, Xmp.toStdString()) != 0) {
            qCInfo(lcImaging) << "an XMP packet could not be parsed";
            data->Xmp.clear();
        }
    } catch (const std::exception& e) {
        qCInfo(lcImaging) << "metadata blocks not parsed:" << e.what();
    }
    data->Icc = Icc;
    if (data->Exif.empty() && data->Xmp.empty() && data->Icc.isEmpty()) return result;
    result.d = std::move(data);
    return result;
}

// For pictures whose turn is known from elsewhere than their tags. The Data is cloned first, as
// other values may share it. IsEmpty does not count the orientation, so a value holding nothing
// else still writes nothing.
TPictureMetadata TPictureMetadata::WithOrientation(TOrientation Stored) const {
    TPictureMetadata result;
    auto data = d ? std::make_shared<Data>(*d) : std::make_shared<Data>();
    data->Oriented = Stored;
    result.d = std::move(data);
    return result;
}

bool TPictureMetadata::IsEmpty() const {
    return !d || (d->Exif.empty() && d->Iptc.empty() && d->Xmp.empty() && d->Icc.isEmpty());
}

bool TPictureMetadata::HasExif() const {
    return d && !d->Exif.empty();
}

bool TPictureMetadata::HasXmp() const {
    return d && !d->Xmp.empty();
}

bool TPictureMetadata::HasIptc() const {
    return d && !d->Iptc.empty();
}

TOrientation TPictureMetadata::Orientation() const {
    if (!d) return TOrientation::Normal;
    // An orientation set by WithOrientation overrides the tags, then EXIF comes before XMP. A
    // present EXIF tag settles it even when the XMP disagrees.
    if (d->Oriented) return *d->Oriented;
    try {
        auto exif = d->Exif.findKey(Exiv2::ExifKey("Exif.Image.Orientation"));
        // An entry can exist without a value; count keeps toLong from being asked for a number
        // that is not there.
        if (exif != d->Exif.end() && exif->count() > 0) return OrientationFromTag(exif->toLong());
        auto xmp = d->Xmp.findKey(Exiv2::XmpKey("Xmp.tiff.Orientation"));
        if (xmp != d->Xmp.end() && xmp->count() > 0) return OrientationFromTag(xmp->toLong());
    } catch (const std::exception& e) {
        qCDebug(lcImaging) << "unreadable orientation:" << e.what();
    }
    return TOrientation::Normal;
}

QDateTime TPictureMetadata::DateTaken() const {
    if (!d) return QDateTime();
    try {
        // The moment of exposure comes before that of digitizing, and EXIF before XMP. A date that
        // is zero or unreadable does not end the search: the next key is tried.
        for (const char* key : {"Exif.Photo.DateTimeOriginal", "Exif.Photo.DateTimeDigitized"}) {
            auto it = d->Exif.findKey(Exiv2::ExifKey(key));
            if (it == d->Exif.end()) continue;
            const QDateTime when = parseDate(it->toString());
            if (when.isValid()) return when;
        }
        for (const char* key : {"Xmp.exif.DateTimeOriginal", "Xmp.photoshop.DateCreated",
                                "Xmp.exif.DateTimeDigitized", "Xmp.xmp.CreateDate"}) {
            auto it = d->Xmp.findKey(Exiv2::XmpKey(key));
            if (it == d->Xmp.end()) continue;
            const QDateTime when = parseDate(it->toString());
            if (when.isValid()) return when;
        }
    } catch (const std::exception& e) {
        qCDebug(lcImaging) << "unreadable date taken:" << e.what();
    }
    return QDateTime();
}

QByteArray TPictureMetadata::IccProfile() const {
    return d ? d->Icc : QByteArray();
}

// Invalid both without a profile and when Qt cannot use the one there is, so callers need to test
// isValid.
QColorSpace TPictureMetadata::ColorSpace() const {
    if (!d || d->Icc.isEmpty()) return QColorSpace();
    return QColorSpace::fromIccProfile(d->Icc);
}

QString TPictureMetadata::Value(const char* Key) const {
    if (!d || !Key) return QString();
    try {
        const std::string key(Key);
        // Each family has its own key class, chosen by the prefix. A name the class does not know
        // throws, which ends as an empty string, like a tag that is absent.
        if (key.rfind("Exif.", 0) == 0) {
            auto it = d->Exif.findKey(Exiv2::ExifKey(key));
            if (it != d->Exif.end()) return QString::fromStdString(it->toString());
        } else if (key.rfind("Iptc.", 0) == 0) {
            auto it = d->Iptc.findKey(Exiv2::IptcKey(key));
            if (it != d->Iptc.end()) return QString::fromStdString(it->toString());
        } else if (key.rfind("Xmp.", 0) == 0) {
            auto it = d->Xmp.findKey(Exiv2::XmpKey(key));
            if (it != d->Xmp.end()) return QString::fromStdString(it->toString());
        }
    } catch (const std::exception&) {
        // an unknown key: no value
    }
    return QString();
}

bool TPictureMetadata::WriteInto(QByteArray& FileBytes, QSize PixelSize) const {
    // With nothing to carry, the bytes stay as they are, including metadata already in them; this
    // counts as success.
    if (IsEmpty()) return true;
    return writeMetadata(FileBytes, PixelSize);
}

bool TPictureMetadata::ReplaceIn(QByteArray& FileBytes) const {
    // Has no shortcut for an empty value: here emptiness has to reach the file and clear its EXIF,
    // IPTC and XMP.
    return writeMetadata(FileBytes, std::nullopt);
}

// Fitted, when PixelSize is given, to upright pixels of that size (WriteInto); otherwise put in
// as it is, where every kind the format holds is replaced, emptied when this value has none.
bool TPictureMetadata::writeMetadata(QByteArray& FileBytes, std::optional<QSize> PixelSize) const {
    if (FileBytes.isEmpty()) return false;
    // Stands in for a null d, so the steps below need no test of their own.
    const Data none;
    const Data& own = d ? *d : none;
    try {
        initializeExiv2();
        const auto* bytes = reinterpret_cast<const Exiv2::byte*>(FileBytes.constData());
        // Formats Exiv2 does not know (TGA has no signature) hold no metadata: no failure.
        if (Exiv2::ImageFactory::getType(bytes, long(FileBytes.size())) == Exiv2::ImageType::none)
            return PixelSize.has_value();
        Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(bytes, long(FileBytes.size()));
        if (!image.get()) return false;
        // Loads what the file already holds, so that parts not set below, such as a JPEG comment,
        // are written back instead of lost.
        image->readMetadata();
        bool any = false;
        if (image->checkMode(Exiv2::mdExif) & Exiv2::amWrite) {
            // A copy, since fitting must not touch the Data that other values share.
            Exiv2::ExifData exif = own.Exif;
            if (PixelSize) fitExif(exif, *PixelSize);
            image->setExifData(exif);
            any = true;
        }
        if (image->checkMode(Exiv2::mdIptc) & Exiv2::amWrite) {
            image->setIptcData(own.Iptc);
            any = true;
        }
        if (image->checkMode(Exiv2::mdXmp) & Exiv2::amWrite) {
            Exiv2::XmpData xmp = own.Xmp;
            if (PixelSize) fitXmp(xmp, *PixelSize);
            image->setXmpData(xmp);
            any = true;
        }
        // Exiv2 0.27 reports no access mode for profiles; it writes them into these formats.
        const int type = image->imageType();
        // Our pixels are always RGB: a CMYK or gray profile of the source would misdescribe them.
        const bool rgbProfile = own.Icc.size() >= 20 && own.Icc.mid(16, 4) == "RGB ";
        // Bytes 16 to 19 of an ICC header name its colour space, padded with a blank to four
        // letters; a shorter profile cannot be judged and is not written.
        if (rgbProfile && (type == Exiv2::ImageType::jpeg || type == Exiv2::ImageType::png ||
                           type == Exiv2::ImageType::tiff)) {
            Exiv2::DataBuf profile(reinterpret_cast<const Exiv2::byte*>(own.Icc.constData()),
                                   long(own.Icc.size()));
            image->setIccProfile(profile, false);
            any = true;
        }
        // WriteInto takes this as success, as the picture is whole without metadata; ReplaceIn was
        // asked for nothing but the metadata and reports false.
        if (!any) return PixelSize.has_value(); // the format holds none of it (BMP, TGA)
        image->writeMetadata();
        // The image writes to memory of its own, not to FileBytes, so the result is read back.
        // Opening again returns to its start.
        Exiv2::BasicIo& io = image->io();
        if (io.open() != 0) return false;
        const Exiv2::DataBuf written = io.read(long(io.size()));
        io.close();
        if (written.size_ <= 0) return false;
        // The first change to the caller's bytes: each failure above leaves them as they were. It
        // follows the last read from the image, which may have pointed into the old bytes.
        FileBytes = bytesOf(written);
        if (type == Exiv2::ImageType::png) namePngProfile(FileBytes);
        return true;
    } catch (const std::exception& e) {
        qCInfo(lcImaging) << "metadata not written:" << e.what();
        return false;
    }
}

// The EXIF fitted to upright pixels as a bare TIFF block, without the "Exif" prefix JPEG puts
// before it. Empty when there is none or it cannot be encoded.
QByteArray TPictureMetadata::ExifBlock(QSize PixelSize) const {
    if (!HasExif()) return {};
    try {
        Exiv2::ExifData exif = d->Exif;
        fitExif(exif, PixelSize);
        Exiv2::Blob blob;
        Exiv2::ExifParser::encode(blob, Exiv2::littleEndian, exif);
        return QByteArray(reinterpret_cast<const char*>(blob.data()), qsizetype(blob.size()));
    } catch (const std::exception& e) {
        qCInfo(lcImaging) << "EXIF not encoded:" << e.what();
        return {};
    }
}

QByteArray TPictureMetadata::XmpPacket(QSize PixelSize) const {
    if (!HasXmp()) return {};
    try {
        // Encoding uses the XMP toolkit, and this value may not have passed through a method that
        // set it up.
        initializeExiv2();
        Exiv2::XmpData xmp = d->Xmp;
        fitXmp(xmp, PixelSize);
        std::string packet;
        if (Exiv2::XmpParser::encode(packet, xmp) != 0) return {};
        return QByteArray::fromStdString(packet);
    } catch (const std::exception& e) {
        qCInfo(lcImaging) << "XMP not encoded:" << e.what();
        return {};
    }
}

// The box starts with a big-endian offset, counted from the end of that field, to the TIFF header.
// With an offset of 6 in a box of 100 bytes, the block starts at 10 and has 90 bytes.
QByteArray ExifOfContainerBox(const QByteArray& Box) {
    if (Box.size() < 4) return {};
    const quint32 offset = quint32(uchar(Box[0])) << 24 | quint32(uchar(Box[1])) << 16 |
                           quint32(uchar(Box[2])) << 8 | uchar(Box[3]);
    // The sum is made in 64 bits, so an offset near the 32-bit limit cannot wrap round and pass
    // the test.
    return qint64(offset) + 4 <= Box.size() ? Box.mid(4 + qsizetype(offset)) : QByteArray();
}

TOrientation ReadOrientation(const QString& FileName) {
    return TPictureMetadata::FromFile(FileName).Orientation();
}

// To must hold upright pixels already, because WriteInto sets the orientation to normal.
bool CopyMetadata(const QString& From, const QString& To) {
    const TPictureMetadata metadata = TPictureMetadata::FromFile(From);
    // Having nothing to carry is a success, but a missing file also reads as empty, so both files
    // are checked.
    if (metadata.IsEmpty()) return QFileInfo(From).isFile() && QFileInfo(To).isFile();
    QFile file(To);
    if (!file.open(QIODevice::ReadOnly)) return false;
    QByteArray bytes = file.readAll();
    file.close();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // Takes the size from the header without decoding the pixels.
    const QSize size = QImageReader(&buffer).size();
    // The buffer points at bytes, which WriteInto is about to replace.
    buffer.close();
    if (!size.isValid() || !metadata.WriteInto(bytes, size)) return false;
    QString error;
    // Reached only with complete new bytes, so an unreadable size or a failed WriteInto leaves To
    // untouched.
    if (WholeFileWriter::TryWriteFile(To, bytes, &error)) return true;
    qCWarning(lcImaging) << "cannot carry the metadata:" << error;
    return false;
}

} // namespace quillo
