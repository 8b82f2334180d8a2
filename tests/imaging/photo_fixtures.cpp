#include "tests/imaging/photo_fixtures.h"

#include <QFile>
#include <cstring>
#include <libheif/heif.h>

#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <exiv2/exiv2.hpp>

namespace quillo::test {

namespace {

heif_image* toHeifImage(const TRGBImage& Picture) {
    heif_image* image = nullptr;
    if (heif_image_create(Picture.Width(), Picture.Height(), heif_colorspace_RGB,
                          heif_chroma_interleaved_RGB, &image)
            .code != heif_error_Ok)
        return nullptr;
    heif_image_add_plane(image, heif_channel_interleaved, Picture.Width(), Picture.Height(), 8);
    int stride = 0;
    std::uint8_t* plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
    for (int y = 0; y < Picture.Height(); ++y)
        std::memcpy(plane + y * stride, Picture.Pixels() + std::size_t(y) * Picture.Width() * 3,
                    std::size_t(Picture.Width()) * 3);
    return image;
}

heif_error toFile(heif_context*, const void* Data, size_t Size, void* File) {
    static_cast<QFile*>(File)->write(static_cast<const char*>(Data), qint64(Size));
    return heif_error{heif_error_Ok, heif_suberror_Unspecified, "ok"};
}

} // namespace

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
    if (ok && !F.Exif.isEmpty())
        ok = heif_context_add_exif_metadata(context, handle, F.Exif.constData(),
                                            int(F.Exif.size()))
                 .code == heif_error_Ok;
    if (ok) {
        QFile file(FileName);
        heif_writer writer{1, toFile};
        ok = file.open(QIODevice::WriteOnly) &&
             heif_context_write(context, &writer, &file).code == heif_error_Ok;
    }
    heif_image_handle_release(handle);
    if (encoder) heif_encoder_release(encoder);
    heif_context_free(context);
    return ok;
}

QByteArray exifWithDate(const char* DateTaken, int OrientationTag) {
    Exiv2::ExifData exif;
    exif["Exif.Image.Make"] = "Tansy Optics";
    exif["Exif.Image.Orientation"] = std::uint16_t(OrientationTag);
    exif["Exif.Photo.DateTimeOriginal"] = DateTaken;
    Exiv2::Blob blob;
    Exiv2::ExifParser::encode(blob, Exiv2::littleEndian, exif);
    return QByteArray(reinterpret_cast<const char*>(blob.data()), qsizetype(blob.size()));
}

} // namespace quillo::test
