// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/imaging/photo_fixtures.h"

#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <jxl/encode.h>
#include <libheif/heif.h>
#include <vector>

#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <exiv2/exiv2.hpp>

namespace quillo::test {

namespace {

// Builds the picture files the format tests read back: HEIF and AVIF through libheif, JPEG XL
// through libjxl, and a DNG assembled byte by byte. Writers that take an orientation first turn
// the upright pixels by its inverse, then record the orientation, so a reader that applies it once
// gets the upright picture back. Both HEIF writers fill a library image, encode it and end in
// finishHeif, which writes the file and frees the encoder state. The DNG writer lays out its data
// and directories with TiffBuilder, whose offsets depend on the order of the calls. The remaining
// code judges decoded quadrants by hue and encodes a small EXIF block.
heif_image* toHeifImage(const TRGBImage& Picture) {
    heif_image* image = nullptr;
    if (heif_image_create(Picture.Width(), Picture.Height(), heif_colorspace_RGB,
                          heif_chroma_interleaved_RGB, &image)
            .code != heif_error_Ok)
        return nullptr;
    heif_image_add_plane(image, heif_channel_interleaved, Picture.Width(), Picture.Height(), 8);
    int stride = 0;
    std::uint8_t* plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
    // Rows are copied one at a time because libheif chooses the stride, which may exceed the three
    // bytes per pixel that the source rows are packed to.
    for (int y = 0; y < Picture.Height(); ++y)
        std::memcpy(plane + y * stride, Picture.Pixels() + std::size_t(y) * Picture.Width() * 3,
                    std::size_t(Picture.Width()) * 3);
    return image;
}

// The callback through which libheif hands over the encoded bytes; File is the QFile that
// finishHeif passes as user data.
heif_error toFile(heif_context*, const void* Data, size_t Size, void* File) {
    static_cast<QFile*>(File)->write(static_cast<const char*>(Data), qint64(Size));
    return heif_error{heif_error_Ok, heif_suberror_Unspecified, "ok"};
}

// Writes the context to FileName when Ok, then frees what the encode made; Ok stays the answer.
bool finishHeif(bool Ok, const QString& FileName, heif_context* Context, heif_encoder* Encoder,
                heif_image_handle* Handle) {
    if (Ok) {
        QFile file(FileName);
        heif_writer writer{1, toFile};
        // The file is opened first, so the callback never receives a closed one.
        Ok = file.open(QIODevice::WriteOnly) &&
             heif_context_write(Context, &writer, &file).code == heif_error_Ok;
    }
    // Runs on failure too: Handle and Encoder are still null when the encode stopped before making
    // them.
    heif_image_handle_release(Handle);
    if (Encoder) heif_encoder_release(Encoder);
    heif_context_free(Context);
    return Ok;
}

// A little-endian TIFF built blob by blob: data first, each directory after the data it points
// to, the first directory's offset patched into the header last.
class TiffBuilder {
public:
    // The values are TIFF's own field type codes, and directory() writes them out unchanged.
    enum Type : quint16 { Byte = 1, Ascii = 2, Short = 3, Long = 4, Rational = 5, SRational = 10 };
    // Count is the number of values, not bytes: three shorts have Count 3 and a six-byte Value.
    // Value must already be little-endian.
    struct Entry {
        quint16 Tag;
        Type T;
        quint32 Count;
        QByteArray Value;
    };
    // The length is given because the literal holds zero bytes. The last four are the place of the
    // first directory's offset, which finish() fills in.
    TiffBuilder() : FData("II*\0\0\0\0\0", 8) {}

    // Appends Bytes and returns their offset from the start of the file. Blobs start on even
    // offsets: with 11 bytes present, one zero is added and the blob lands at 12.
    quint32 blob(const QByteArray& Bytes) {
        if (FData.size() % 2) FData.append('\0');
        const quint32 at = quint32(FData.size());
        FData += Bytes;
        return at;
    }
    // Takes its entries by value because it sorts them and replaces long values with offsets. The
    // result is the directory's own offset, for a parent entry or for finish().
    quint32 directory(std::vector<Entry> Entries) {
        // TIFF wants the entries of a directory in ascending tag order; callers may list them in
        // any order.
        std::sort(Entries.begin(), Entries.end(),
                  [](const Entry& a, const Entry& b) { return a.Tag < b.Tag; });
        // An entry has four bytes for its value, so {8, 8, 8}, six bytes, moves to a blob and
        // leaves its offset, while {16} stays inline. This has to be done before the entry count
        // is written, or the blobs would land inside the directory.
        for (Entry& e : Entries)
            if (e.Value.size() > 4) e.Value = le32(blob(e.Value));
        const quint32 at = blob(le16(quint16(Entries.size())));
        // Each entry takes 12 bytes: two for the tag, two for the type, four for the count and
        // four for the value or offset.
        for (const Entry& e : Entries) {
            FData += le16(e.Tag) + le16(e.T) + le32(e.Count);
            // Short values sit at the start of the field, with zeros after them.
            FData += e.Value.leftJustified(4, '\0', true);
        }
        // No directory follows in the chain; the others are reached through offsets held in
        // entries.
        FData += le32(0);
        return at;
    }
    // First is what directory() returned for the main directory; it goes into bytes 4 to 7 of the
    // header.
    QByteArray finish(quint32 First) {
        qToLittleEndian(First, FData.data() + 4);
        return FData;
    }

    static QByteArray le16(quint16 V) {
        QByteArray b(2, '\0');
        qToLittleEndian(V, b.data());
        return b;
    }
    static QByteArray le32(quint32 V) {
        QByteArray b(4, '\0');
        qToLittleEndian(V, b.data());
        return b;
    }
    static Entry shorts(quint16 Tag, std::initializer_list<quint16> Values) {
        QByteArray v;
        for (quint16 x : Values)
            v += le16(x);
        return {Tag, Short, quint32(Values.size()), v};
    }
    static Entry longs(quint16 Tag, std::initializer_list<quint32> Values) {
        QByteArray v;
        for (quint32 x : Values)
            v += le32(x);
        return {Tag, Long, quint32(Values.size()), v};
    }
    static Entry text(quint16 Tag, const char* Text) {
        // The terminating zero is part of an Ascii value, so "T1" counts 3 and still fits inline.
        const QByteArray v(Text, qsizetype(std::strlen(Text)) + 1);
        return {Tag, Ascii, quint32(v.size()), v};
    }
    static Entry rationals(quint16 Tag, Type T, std::initializer_list<qint32> Numerators,
                           qint32 Denominator) {
        QByteArray v;
        // Each value is a numerator and a denominator of four bytes each. The casts keep the bits
        // of a negative numerator, so -15372 over 10000 reads back as -1.5372 when T is SRational.
        for (qint32 n : Numerators)
            v += le32(quint32(n)) + le32(quint32(Denominator));
        return {Tag, T, quint32(Numerators.size()), v};
    }

private:
    QByteArray FData;
};

} // namespace

bool writeDng(const QString& FileName, const TRGBImage& Upright, TOrientation Orientation,
              const TRGBImage& Preview, const char* DateTaken) {
    using B = TiffBuilder;
    TRGBImage stored, preview;
    stored.Assign(Upright);
    // For Rotate90 the inverse is Rotate270, so a 96 x 64 picture is stored as 64 x 96.
    stored.Orient(Inverse(Orientation));
    preview.Assign(Preview);
    preview.Orient(Inverse(Orientation));
    // The JPEG encoder writes to a named file, so the preview passes through one beside the
    // target, which is read back and removed.
    const QString jpegName = FileName + QStringLiteral(".preview.jpg");
    if (!preview.SaveAsJPG(jpegName)) return false;
    QFile jpegFile(jpegName);
    if (!jpegFile.open(QIODevice::ReadOnly)) return false;
    const QByteArray jpeg = jpegFile.readAll();
    jpegFile.remove();

    // RGGB mosaic of linear light (the stored values are sRGB-encoded).
    const int w = stored.Width(), h = stored.Height();
    QByteArray sensor;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Each sensor site keeps one channel: (0,0) red, (1,0) and (0,1) green, (1,1) blue.
            // The pattern in tag 33422 must say the same.
            const int channel = (y % 2) + (x % 2); // 0 red, 1 green, 2 blue
            const double v = stored.Pixels()[(std::size_t(y) * w + x) * 3 + channel] / 255.0;
            // Undoes the sRGB curve: a stored 128 is about 0.502 and becomes about 0.216, while
            // 255 stays 1 and gives 65535.
            const double linear = v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
            sensor += B::le16(quint16(std::lround(linear * 65535)));
        }

    B tiff;
    // Whatever a directory refers to is placed before it, since its offset must be known: picture
    // data, then the EXIF and raw directories, then the first.
    const quint32 jpegAt = tiff.blob(jpeg);
    const quint32 sensorAt = tiff.blob(sensor);
    const quint32 exif = tiff.directory({B::text(36867, DateTaken)});
    // The sensor picture is a single uncompressed strip, so rows per strip is the full height and
    // the byte count is the whole mosaic.
    const quint32 raw = tiff.directory({
        B::longs(254, {0}),
        B::longs(256, {quint32(w)}),
        B::longs(257, {quint32(h)}),
        B::shorts(258, {16}),
        B::shorts(259, {1}),
        B::shorts(262, {32803}), // colour filter array
        B::longs(273, {sensorAt}),
        B::shorts(277, {1}),
        B::longs(278, {quint32(h)}),
        B::longs(279, {quint32(sensor.size())}),
        B::shorts(284, {1}),
        B::shorts(33421, {2, 2}),
        {33422, B::Byte, 4, QByteArray("\0\1\1\2", 4)}, // R G / G B
        B::longs(50717, {65535}),
    });
    // The directory the header points to describes the preview and carries the camera's tags; 330
    // leads to the sensor picture and 34665 to the EXIF.
    const quint32 first = tiff.directory({
        B::longs(254, {1}), // the preview
        B::longs(256, {quint32(preview.Width())}),
        B::longs(257, {quint32(preview.Height())}),
        B::shorts(258, {8, 8, 8}),
        B::shorts(259, {7}), // JPEG
        B::shorts(262, {6}),
        B::text(271, "Tansy Optics"),
        B::text(272, "T1"),
        B::longs(273, {jpegAt}),
        B::shorts(274, {quint16(Orientation)}),
        B::shorts(277, {3}),
        B::longs(278, {quint32(preview.Height())}),
        B::longs(279, {quint32(jpeg.size())}),
        B::longs(330, {raw}),
        B::longs(34665, {exif}),
        {50706, B::Byte, 4, QByteArray("\1\4\0\0", 4)},
        B::text(50708, "Tansy Optics T1"),
        // XYZ to camera: the sensor records linear sRGB.
        B::rationals(50721, B::SRational,
                     {32406, -15372, -4986, -9689, 18758, 415, 557, -2040, 10570}, 10000),
        B::rationals(50728, B::Rational, {1, 1, 1}, 1),
        B::shorts(50778, {21}), // D65
    });
    QFile file(FileName);
    return file.open(QIODevice::WriteOnly) && file.write(tiff.finish(first)) > 0;
}

bool writeHeif(const QString& FileName, const TRGBImage& Upright, const HeifFixture& F) {
    TRGBImage stored;
    stored.Assign(Upright);
    stored.Orient(Inverse(F.Orientation));
    heif_context* context = heif_context_alloc();
    heif_encoder* encoder = nullptr;
    bool ok = heif_context_get_encoder_for_format(
                  context, F.Avif ? heif_compression_AV1 : heif_compression_HEVC, &encoder)
                  .code == heif_error_Ok;
    heif_image_handle* handle = nullptr;
    if (ok) {
        heif_encoder_set_lossy_quality(encoder, 90);
        heif_encoding_options* options = heif_encoding_options_alloc();
        // The orientation crosses by number, 1 to 8 as in EXIF; the encoder records the turn and
        // leaves the stored pixels alone.
        options->image_orientation = heif_orientation(int(F.Orientation));
        heif_image* image = toHeifImage(stored);
        ok = image && heif_context_encode_image(context, image, encoder, options, &handle).code ==
                          heif_error_Ok;
        heif_image_release(image);
        if (ok && F.Thumbnail) {
            // Scaled by the library into a box of half the given picture's width.
            heif_image* thumb = toHeifImage(*F.Thumbnail);
            heif_image_handle* thumbHandle = nullptr;
            ok = heif_context_encode_thumbnail(context, thumb, handle, encoder, nullptr,
                                               F.Thumbnail->Width() / 2, &thumbHandle)
                     .code == heif_error_Ok;
            heif_image_handle_release(thumbHandle);
            heif_image_release(thumb);
        }
        heif_encoding_options_free(options);
    }
    // The EXIF is attached to the encoded picture's handle, so it has to follow a successful
    // encode.
    if (ok && !F.Exif.isEmpty())
        ok = heif_context_add_exif_metadata(context, handle, F.Exif.constData(), int(F.Exif.size()))
                 .code == heif_error_Ok;
    return finishHeif(ok, FileName, context, encoder, handle);
}

bool writeTransparentHeif(const QString& FileName, const QImage& Picture) {
    // This format keeps R, G, B, A in that byte order with alpha not premultiplied, matching the
    // interleaved RGBA image below.
    const QImage rgba = Picture.convertToFormat(QImage::Format_RGBA8888);
    heif_image* image = nullptr;
    if (rgba.isNull() || heif_image_create(rgba.width(), rgba.height(), heif_colorspace_RGB,
                                           heif_chroma_interleaved_RGBA, &image)
                                 .code != heif_error_Ok)
        return false;
    heif_image_add_plane(image, heif_channel_interleaved, rgba.width(), rgba.height(), 8);
    int stride = 0;
    std::uint8_t* plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
    for (int y = 0; y < rgba.height(); ++y)
        std::memcpy(plane + y * stride, rgba.constScanLine(y), std::size_t(rgba.width()) * 4);
    heif_context* context = heif_context_alloc();
    heif_encoder* encoder = nullptr;
    heif_image_handle* handle = nullptr;
    bool ok = heif_context_get_encoder_for_format(context, heif_compression_HEVC, &encoder).code ==
              heif_error_Ok;
    if (ok) {
        heif_encoder_set_lossy_quality(encoder, 90);
        ok = heif_context_encode_image(context, image, encoder, nullptr, &handle).code ==
             heif_error_Ok;
    }
    heif_image_release(image);
    return finishHeif(ok, FileName, context, encoder, handle);
}

bool writeTransparentJxl(const QString& FileName, const QImage& Picture) {
    const QImage rgba = Picture.convertToFormat(QImage::Format_RGBA8888);
    if (rgba.isNull()) return false;
    QByteArray pixels;
    // The rows are joined without gaps, as the alignment of 0 in the pixel format below says.
    for (int y = 0; y < rgba.height(); ++y)
        pixels.append(reinterpret_cast<const char*>(rgba.constScanLine(y)), rgba.width() * 4);
    JxlEncoder* encoder = JxlEncoderCreate(nullptr);
    JxlBasicInfo info;
    // Fills in defaults, so it must precede the assignments.
    JxlEncoderInitBasicInfo(&info);
    info.xsize = std::uint32_t(rgba.width());
    info.ysize = std::uint32_t(rgba.height());
    info.bits_per_sample = 8;
    // Alpha counts as an extra channel here, although the pixel buffer interleaves all four.
    info.num_color_channels = 3;
    info.num_extra_channels = 1;
    info.alpha_bits = 8;
    JxlExtraChannelInfo alpha;
    JxlEncoderInitExtraChannelInfo(JXL_CHANNEL_ALPHA, &alpha);
    alpha.bits_per_sample = 8;
    JxlColorEncoding srgb;
    JxlColorEncodingSetToSRGB(&srgb, JXL_FALSE);
    const JxlPixelFormat format{4, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 0};
    // The header settings go in before the frame, and the chain stops at the first refusal.
    bool ok = JxlEncoderSetBasicInfo(encoder, &info) == JXL_ENC_SUCCESS &&
              JxlEncoderSetExtraChannelInfo(encoder, 0, &alpha) == JXL_ENC_SUCCESS &&
              JxlEncoderSetColorEncoding(encoder, &srgb) == JXL_ENC_SUCCESS &&
              JxlEncoderAddImageFrame(JxlEncoderFrameSettingsCreate(encoder, nullptr), &format,
                                      pixels.constData(), size_t(pixels.size())) == JXL_ENC_SUCCESS;
    // Says that no frame follows, so the encoder can finish the stream.
    JxlEncoderCloseInput(encoder);
    QByteArray out(1 << 16, '\0');
    std::size_t used = 0;
    while (ok) {
        // Worked out afresh on each pass because resize may move the buffer. Once the first 65536
        // bytes are full, the buffer doubles and writing goes on at offset 65536.
        auto* next = reinterpret_cast<std::uint8_t*>(out.data()) + used;
        std::size_t left = std::size_t(out.size()) - used;
        const JxlEncoderStatus status = JxlEncoderProcessOutput(encoder, &next, &left);
        used = std::size_t(next - reinterpret_cast<std::uint8_t*>(out.data()));
        if (status == JXL_ENC_SUCCESS) break;
        // Only a request for more room continues the loop; another status ends it as a failure.
        ok = status == JXL_ENC_NEED_MORE_OUTPUT;
        out.resize(out.size() * 2);
    }
    JxlEncoderDestroy(encoder);
    QFile file(FileName);
    return ok && file.open(QIODevice::WriteOnly) &&
           file.write(out.constData(), qint64(used)) == qint64(used);
}

// Samples one pixel at the centre of each quadrant and compares its channels with each other, not
// with fixed levels. Why must point to a string; it is written only on a mismatch.
bool showsQuadrantHuesUpright(const TRGBImage& Image, QString* Why) {
    if (!Image.HasImage()) return false;
    for (int q = 0; q < 4; ++q) {
        // q % 2 picks the column and q / 2 the row: in a 96 x 64 picture, q = 1 samples (72, 16)
        // and q = 2 samples (24, 48).
        const int x = (q % 2 ? 3 : 1) * Image.Width() / 4, y = (q / 2 ? 3 : 1) * Image.Height() / 4;
        const std::uint8_t* p = Image.Pixels() + (std::size_t(y) * Image.Width() + x) * 3;
        const int r = p[0], g = p[1], b = p[2];
        // The expected channel must lead both others by more than 40; for yellow, red and green
        // must each lead blue, whatever their own difference.
        const bool ok = q == 0   ? r > g + 40 && r > b + 40
                        : q == 1 ? g > r + 40 && g > b + 40
                        : q == 2 ? b > r + 40 && b > g + 40
                                 : r > b + 40 && g > b + 40;
        if (!ok) {
            *Why = QStringLiteral("quadrant %1 is %2,%3,%4").arg(q).arg(r).arg(g).arg(b);
            return false;
        }
    }
    return true;
}

QByteArray exifWithDate(const char* DateTaken, int OrientationTag) {
    Exiv2::ExifData exif;
    exif["Exif.Image.Make"] = "Tansy Optics";
    // The 16-bit type makes Exiv2 store a Short, the type EXIF gives this tag.
    exif["Exif.Image.Orientation"] = std::uint16_t(OrientationTag);
    exif["Exif.Photo.DateTimeOriginal"] = DateTaken;
    Exiv2::Blob blob;
    Exiv2::ExifParser::encode(blob, Exiv2::littleEndian, exif);
    // Copies the bytes, so the result outlives blob.
    return QByteArray(reinterpret_cast<const char*>(blob.data()), qsizetype(blob.size()));
}

} // namespace quillo::test
