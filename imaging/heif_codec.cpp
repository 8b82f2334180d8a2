// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/heif_codec.h"

#include "imaging/decode_budget.h"
#include "imaging/heif_library.h"
#include "imaging/imaging_log.h"
#include "imaging/rgb_image.h"

#include <QCoreApplication>
#include <QFile>
#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <vector>

namespace quillo::codecs {

namespace {

// The library's table; only called once available() said it opened.
const THeifLibrary& heif() {
    return *THeifLibrary::Open();
}

// Must be true before heif() is used. open(), heifMissingDecoder() and canEncodeHeif() make this
// check for the public functions, which go no further when it fails.
bool available() {
    return THeifLibrary::Open() != nullptr;
}

// unique_ptr calls its deleter only for a non-null pointer, so an empty Context, Handle, Image or
// Encoder never reaches heif() and may exist without the library.
struct ContextDeleter {
    void operator()(heif_context* c) const { heif().context_free(c); }
};
struct HandleDeleter {
    void operator()(heif_image_handle* h) const { heif().image_handle_release(h); }
};
struct ImageDeleter {
    void operator()(heif_image* i) const { heif().image_release(i); }
};
struct EncoderDeleter {
    void operator()(heif_encoder* e) const { heif().encoder_release(e); }
};
using Context = std::unique_ptr<heif_context, ContextDeleter>;
using Handle = std::unique_ptr<heif_image_handle, HandleDeleter>;
using Image = std::unique_ptr<heif_image, ImageDeleter>;
using Encoder = std::unique_ptr<heif_encoder, EncoderDeleter>;

const std::uint8_t* bytes(const QByteArray& Data) {
    return reinterpret_cast<const std::uint8_t*>(Data.constData());
}

// True means the call failed, so callers wrap a libheif call in it and leave on true. The message
// may be null, which %s must not be given.
bool logged(const heif_error& Error, const char* What) {
    if (Error.code == heif_error_Ok) return false;
    qCInfo(lcImaging, "libheif: %s: %s", What, Error.message ? Error.message : "");
    return true;
}

// Returns false in every case, so that a decoding function can record the failure and return in
// one statement.
bool fail(Decoded& Out, TLoadError Error, const QString& Reason = QString()) {
    Out.Failure = {Error, Reason};
    return false;
}

// The opposite sense of fail(): true when Error is an error, which is then logged and recorded as
// Damaged. What stands in for a missing message.
bool failed(Decoded& Out, const heif_error& Error, const char* What) {
    if (!logged(Error, What)) return false;
    Out.Failure = {TLoadError::Damaged, QString::fromUtf8(Error.message ? Error.message : What)};
    return true;
}

// What decoding a picture item holds: libheif's YCbCr planes and its RGB(A) picture, then our
// RGB copy. A thumbnail's decode holds that much of the workers' shared budget (at most all of
// it: a picture larger than the budget then decodes alone).
qint64 decodeBytes(int Width, int Height, bool Alpha) {
    // Comes to 8 bytes a pixel, or 9 with alpha: 4000 x 3000 without alpha counts as 96,000,000
    // bytes. Width is widened first so that the product is not computed in int.
    return qint64(Width) * Height * (2 + (Alpha ? 4 : 3) + 3);
}

// The file's context over Data, which must outlive it (no copy is made).
Context open(const QByteArray& Data) {
    // The order matters: the brands are looked at first, so data of another format returns before
    // the library is opened.
    if (!isHeif(Data) || !available()) return nullptr;
    Context context(heif().context_alloc());
    if (!context) return nullptr;
    if (logged(heif().context_read_from_memory_without_copy(context.get(), Data.constData(),
                                                            size_t(Data.size()), nullptr),
               "read"))
        return nullptr;
    return context;
}

// Accepts an empty context, so callers can chain open() and primary() and test only the handle.
Handle primary(const Context& C) {
    heif_image_handle* handle = nullptr;
    if (!C || logged(heif().context_get_primary_image_handle(C.get(), &handle), "primary image"))
        return nullptr;
    return Handle(handle);
}

// Limit counts pixels, not bytes. The parameters are 64 bits wide, so two int sides multiply
// without overflow before the comparison.
bool acceptable(qint64 Width, qint64 Height, qint64 Limit) {
    return Width > 0 && Height > 0 && Width * Height <= Limit;
}

// Decodes one picture item as 8-bit RGB, transparency laid over white.
bool decode(heif_image_handle* H, Decoded& Out, qint64 Limit, bool Thumbnail) {
    // The sizes come from the item's description, so an oversized picture is refused before any
    // memory is spent on decoding it.
    const int w = heif().image_handle_get_width(H), h = heif().image_handle_get_height(H);
    if (!acceptable(w, h, Limit)) return fail(Out, TLoadError::TooLarge);
    const bool alpha = heif().image_handle_has_alpha_channel(H) != 0;
    // Held until the function returns, and so across both the decode and our copy. A request above
    // Total could never be met, hence the min; a decode that is not for a thumbnail asks for 0.
    const TDecodeBudget hold(Thumbnail ? std::min(decodeBytes(w, h, alpha), TDecodeBudget::Total)
                                       : 0);
    heif_image* raw = nullptr;
    if (failed(Out,
               heif().decode_image(
                   H, &raw, heif_colorspace_RGB,
                   alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, nullptr),
               "decode"))
        return false;
    // Owned from here on, so each return below releases the decoded picture.
    const Image image(raw);
    int stride = 0;
    const std::uint8_t* plane =
        heif().image_get_plane_readonly(raw, heif_channel_interleaved, &stride);
    // The buffers below are sized by the picture actually decoded, not by the sizes announced
    // earlier, so these are checked in their own right.
    const int dw = heif().image_get_width(raw, heif_channel_interleaved);
    const int dh = heif().image_get_height(raw, heif_channel_interleaved);
    if (!plane || !acceptable(dw, dh, Limit)) return fail(Out, TLoadError::Damaged);
    PixelBuffer pixels(std::size_t(dw) * std::size_t(dh) * 3);
    const bool keep = alpha && Out.KeepAlpha;
    PixelBuffer coverage; // null unless kept: a buffer of no bytes is still one byte
    if (keep) coverage = PixelBuffer(std::size_t(dw) * std::size_t(dh));
    for (int y = 0; y < dh; ++y) {
        // Rows in libheif's plane lie stride bytes apart and may be padded, while ours are packed
        // at 3 bytes a pixel; so each row start is computed separately.
        const std::uint8_t* s = plane + std::ptrdiff_t(y) * stride;
        std::uint8_t* d = pixels.data() + std::size_t(y) * std::size_t(dw) * 3;
        if (!alpha) {
            std::memcpy(d, s, std::size_t(dw) * 3);
            continue;
        }
        std::uint8_t* k = keep ? coverage.data() + std::size_t(y) * std::size_t(dw) : nullptr;
        for (int x = 0; x < dw; ++x, s += 4, d += 3) {
            const int a = s[3];
            // With alpha kept, the colours are stored unblended and the coverage goes to its own
            // plane, one byte a pixel. Blending here as well would apply the transparency twice
            // for whoever uses that plane.
            if (k) {
                std::memcpy(d, s, 3);
                k[x] = s[3];
                continue;
            }
            // Blends over white; the 127 rounds to the nearest value. A sample of 100 at alpha 128
            // gives (12800 + 32385 + 127) / 255 = 177. Alpha 0 gives 255 and alpha 255 gives the
            // sample itself, so the result fits a byte.
            for (int c = 0; c < 3; ++c)
                d[c] = std::uint8_t((s[c] * a + 255 * (255 - a) + 127) / 255);
        }
    }
    // The picture's fields are written only once everything has succeeded, so a failed thumbnail
    // leaves no partial picture before readHeif tries the primary item.
    Out.Pixels = std::move(pixels);
    Out.Alpha = std::move(coverage);
    Out.Width = dw;
    Out.Height = dh;
    return true;
}

// The smallest thumbnail item that still covers the picture fitted into Box.
Handle coveringThumbnail(heif_image_handle* H, QSize Box) {
    const int count = heif().image_handle_get_number_of_thumbnails(H);
    // An empty Box means no thumbnail is wanted; the caller then decodes the primary picture.
    if (count <= 0 || Box.width() <= 0 || Box.height() <= 0) return nullptr;
    const QSize fit =
        TRGBImage::FitSize(heif().image_handle_get_width(H), heif().image_handle_get_height(H),
                           Box.width(), Box.height());
    std::vector<heif_item_id> ids(static_cast<std::size_t>(count));
    heif().image_handle_get_list_of_thumbnail_IDs(H, ids.data(), count);
    Handle best;
    for (heif_item_id id : ids) {
        heif_image_handle* t = nullptr;
        if (logged(heif().image_handle_get_thumbnail(H, id, &t), "thumbnail")) continue;
        // Owned at once: a thumbnail that is passed over is released at the end of its turn, and
        // one that is replaced is released by the move into best.
        Handle thumb(t);
        const int tw = heif().image_handle_get_width(t), th = heif().image_handle_get_height(t);
        // Both sides must reach the fitted size, so that a thumbnail is never enlarged. For a fit
        // of 400 x 300, 320 x 240 is passed over, and 512 x 384 is preferred to 1024 x 768 for its
        // smaller area.
        if (tw < fit.width() || th < fit.height()) continue;
        if (!best || qint64(tw) * th < qint64(heif().image_handle_get_width(best.get())) *
                                           heif().image_handle_get_height(best.get()))
            best = std::move(thumb);
    }
    return best;
}

// Returns the first usable block of Type, or an empty array. ContentType narrows the choice
// further where one type is shared by different contents, as "mime" is; null accepts any.
QByteArray metadataBlock(heif_image_handle* H, const char* Type, const char* ContentType) {
    const int count = heif().image_handle_get_number_of_metadata_blocks(H, Type);
    if (count <= 0) return {};
    std::vector<heif_item_id> ids(static_cast<std::size_t>(count));
    heif().image_handle_get_list_of_metadata_block_IDs(H, Type, ids.data(), count);
    for (heif_item_id id : ids) {
        if (ContentType) {
            const char* type = heif().image_handle_get_metadata_content_type(H, id);
            if (!type || std::strcmp(type, ContentType) != 0) continue;
        }
        const size_t size = heif().image_handle_get_metadata_size(H, id);
        // Empty blocks and those over 64 MiB are skipped before memory is allocated for them; a
        // later block may still serve.
        if (size == 0 || size > (size_t(64) << 20)) continue;
        QByteArray block(qsizetype(size), Qt::Uninitialized);
        if (logged(heif().image_handle_get_metadata(H, id, block.data()), "metadata")) continue;
        return block;
    }
    return {};
}

TPictureMetadata metadataOf(heif_image_handle* H) {
    const QByteArray exif = ExifOfContainerBox(metadataBlock(H, "Exif", nullptr));
    const QByteArray xmp = metadataBlock(H, "mime", "application/rdf+xml");
    QByteArray icc;
    const heif_color_profile_type type = heif().image_handle_get_color_profile_type(H);
    // Only these two types carry raw ICC data; for any other the profile stays empty.
    if (type == heif_color_profile_type_prof || type == heif_color_profile_type_rICC) {
        icc.resize(qsizetype(heif().image_handle_get_raw_color_profile_size(H)));
        if (icc.isEmpty() ||
            logged(heif().image_handle_get_raw_color_profile(H, icc.data()), "profile"))
            icc.clear();
    }
    // libheif applies the item's rotation and mirroring while decoding. Keeping the orientation
    // from the Exif block as well would turn the picture a second time.
    return TPictureMetadata::FromBlocks(exif, xmp, icc).WithOrientation(TOrientation::Normal);
}

} // namespace

namespace {

// The brands of a file's "ftyp" box: the major brand first, then the compatible ones.
std::vector<QByteArray> brands(const QByteArray& Data) {
    std::vector<QByteArray> out;
    if (Data.size() < 16 || std::memcmp(Data.constData() + 4, "ftyp", 4) != 0) return out;
    const auto* p = bytes(Data);
    // The box size is big-endian. The bytes are read as unsigned, since a plain char of 0x80 or
    // more could be negative and spoil the sum.
    const qsizetype size = qsizetype(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
    const qsizetype end = std::min(Data.size(), size);
    out.push_back(Data.mid(8, 4));
    // Bytes 12 to 15 hold the minor version, so the compatible brands start at 16. A box size of
    // 24 gives two, at 16 and 20; below 20 only the major brand is returned. The end is also
    // bounded by Data, which may be just the head of a file.
    for (qsizetype at = 16; at + 4 <= end; at += 4)
        out.push_back(Data.mid(at, 4));
    return out;
}

bool oneOf(const QByteArray& Brand, std::initializer_list<const char*> Names) {
    for (const char* name : Names)
        if (Brand == name) return true;
    return false;
}

bool hevcBrand(const QByteArray& Brand) {
    return oneOf(Brand, {"heic", "heix", "hevc", "hevx", "heim", "heis", "hevm", "hevs"});
}

bool av1Brand(const QByteArray& Brand) {
    return oneOf(Brand, {"avif", "avis"});
}

} // namespace

bool isHeif(const QByteArray& Data) {
    // Told by the brands alone, so that no other file loads libheif.
    for (const QByteArray& brand : brands(Data))
        if (hevcBrand(brand) || av1Brand(brand) || oneOf(brand, {"mif1", "msf1"})) return true;
    return false;
}

bool isHeifFile(const QString& FileName) {
    QFile file(FileName);
    // The brands stand at the start of the file, so its first 4096 bytes are enough. A file that
    // can't be opened counts as not HEIF.
    return file.open(QIODevice::ReadOnly) && isHeif(file.read(4096));
}

QString heifFormatName(const QByteArray& Data) {
    const std::vector<QByteArray> all = brands(Data);
    if (all.empty() || av1Brand(all.front()))
        return all.empty() ? QStringLiteral("HEIC") : QStringLiteral("AVIF");
    // A generic major brand ("mif1") names no coding: the compatible brands do.
    if (!hevcBrand(all.front()) && std::any_of(all.begin(), all.end(), av1Brand))
        return QStringLiteral("AVIF");
    // Also the answer for an HEVC major brand that lists "avif" among the compatible ones: the
    // major brand decides. With "mif1" as major brand, the same list gives AVIF.
    return QStringLiteral("HEIC");
}

// An empty result means that nothing is missing. The library is tested first because the decoder
// query below goes through heif().
QString heifMissingDecoder(const QByteArray& Data) {
    if (!available()) return QCoreApplication::translate("Imaging", "no HEIF library (libheif1)");
    const bool avif = heifFormatName(Data) == QLatin1String("AVIF");
    if (heif().have_decoder_for_format(avif ? heif_compression_AV1 : heif_compression_HEVC))
        return {};
    return avif ? QCoreApplication::translate("Imaging", "no AV1 decoder")
                : QCoreApplication::translate("Imaging", "no HEVC decoder");
}

bool readHeif(const QByteArray& Data, Decoded& Out, QSize Box, qint64 Limit) {
    // Asked before opening, so that a missing library or decoder is reported with its reason
    // instead of as a damaged file.
    const QString missing = heifMissingDecoder(Data);
    if (!missing.isEmpty()) return fail(Out, TLoadError::UnknownFormat, missing);
    // Declared before the handle and therefore destroyed after it. The context reads from Data
    // without a copy, so Data has to stay unchanged until both are gone.
    const Context context = open(Data);
    const Handle handle = primary(context);
    if (!handle)
        return fail(Out, TLoadError::Damaged,
                    QCoreApplication::translate("Imaging", "no primary picture"));
    const QSize full(heif().image_handle_get_width(handle.get()),
                     heif().image_handle_get_height(handle.get()));
    // The primary picture has to be within Limit even when a small thumbnail would be decoded in
    // its place.
    if (!acceptable(full.width(), full.height(), Limit)) return fail(Out, TLoadError::TooLarge);
    const bool thumbnail = Box.isValid() && !Box.isEmpty();
    bool ok = false;
    if (const Handle thumb = coveringThumbnail(handle.get(), Box))
        ok = decode(thumb.get(), Out, Limit, thumbnail);
    // Reached when no thumbnail covers Box or its decode failed. The flag still reflects Box, so
    // this larger decode takes its share of the budget too.
    if (!ok) ok = decode(handle.get(), Out, Limit, thumbnail);
    if (!ok) return false;
    // Metadata and full size come from the primary item even when the pixels are a thumbnail's.
    Out.Metadata = metadataOf(handle.get());
    Out.FullSize = full;
    return true;
}

// Reads only the item's description, without decoding pixels. Data that can't be opened gives an
// invalid QSize.
QSize heifSize(const QByteArray& Data) {
    const Context context = open(Data);
    const Handle handle = primary(context);
    if (!handle) return QSize();
    return QSize(heif().image_handle_get_width(handle.get()),
                 heif().image_handle_get_height(handle.get()));
}

bool heifHasAlpha(const QByteArray& Data) {
    const Context context = open(Data);
    const Handle handle = primary(context);
    return handle && heif().image_handle_has_alpha_channel(handle.get()) != 0;
}

TPictureMetadata heifMetadata(const QByteArray& Data) {
    const Context context = open(Data);
    const Handle handle = primary(context);
    return handle ? metadataOf(handle.get()) : TPictureMetadata();
}

bool canEncodeHeif(bool Avif) {
    // The library can be installed without an encoder for one of the formats, so its presence
    // alone is not enough.
    return available() &&
           heif().have_encoder_for_format(Avif ? heif_compression_AV1 : heif_compression_HEVC) != 0;
}

namespace {

// Called by libheif with successive pieces of the finished file; Target is the QByteArray that
// encodeHeif passes to context_write.
heif_error writeToBytes(heif_context*, const void* Data, size_t Size, void* Target) {
    static_cast<QByteArray*>(Target)->append(static_cast<const char*>(Data), qsizetype(Size));
    return heif_error{heif_error_Ok, heif_suberror_Unspecified, "ok"};
}

} // namespace

// Pixels are packed RGB rows of Width * 3 bytes without alpha. An empty result is the only sign of
// failure; the reason of a failed library call goes to the log.
QByteArray encodeHeif(const std::uint8_t* Pixels, int Width, int Height, bool Avif, int Quality,
                      const TPictureMetadata& Metadata) {
    if (!Pixels || Width <= 0 || Height <= 0 || !canEncodeHeif(Avif)) return {};
    Context context(heif().context_alloc());
    heif_encoder* e = nullptr;
    if (!context ||
        logged(heif().context_get_encoder_for_format(
                   context.get(), Avif ? heif_compression_AV1 : heif_compression_HEVC, &e),
               "encoder"))
        return {};
    const Encoder encoder(e);
    heif().encoder_set_lossy_quality(e, Quality);
    heif_image* raw = nullptr;
    if (logged(heif().image_create(Width, Height, heif_colorspace_RGB, heif_chroma_interleaved_RGB,
                                   &raw),
               "create"))
        return {};
    const Image image(raw);
    if (logged(heif().image_add_plane(raw, heif_channel_interleaved, Width, Height, 8), "plane"))
        return {};
    int stride = 0;
    std::uint8_t* plane = heif().image_get_plane(raw, heif_channel_interleaved, &stride);
    if (!plane) return {};
    // Copied row by row because the plane's rows may be padded: at a width of 5, row 2 starts at
    // byte 30 of Pixels but at 2 * stride in the plane.
    for (int y = 0; y < Height; ++y)
        std::memcpy(plane + std::ptrdiff_t(y) * stride,
                    Pixels + std::size_t(y) * std::size_t(Width) * 3, std::size_t(Width) * 3);
    const QByteArray icc = Metadata.IccProfile();
    // Bytes 16 to 19 of an ICC header name the colour space of its data. The pixels are RGB, so a
    // grey or CMYK profile would misdescribe them and is left out, as is one too short to hold the
    // field. It has to be set before encoding.
    if (!icc.isEmpty() && icc.mid(16, 4) == "RGB ")
        heif().image_set_raw_color_profile(raw, "prof", icc.constData(), size_t(icc.size()));
    heif_image_handle* h = nullptr;
    if (logged(heif().context_encode_image(context.get(), raw, e, nullptr, &h), "encode"))
        return {};
    // EXIF and XMP are attached to the encoded item, which exists only now, and both have to be
    // added before the context is written.
    const Handle handle(h);
    const QSize size(Width, Height);
    const QByteArray exif = Metadata.ExifBlock(size);
    if (!exif.isEmpty() && logged(heif().context_add_exif_metadata(
                                      context.get(), h, exif.constData(), int(exif.size())),
                                  "EXIF"))
        return {};
    const QByteArray xmp = Metadata.XmpPacket(size);
    if (!xmp.isEmpty() &&
        logged(heif().context_add_XMP_metadata(context.get(), h, xmp.constData(), int(xmp.size())),
               "XMP"))
        return {};
    QByteArray out;
    // The 1 is the version of the writer structure, which holds just the callback. The write below
    // gathers the whole file in out.
    heif_writer writer{1, writeToBytes};
    if (logged(heif().context_write(context.get(), &writer, &out), "write")) return {};
    return out;
}

} // namespace quillo::codecs
