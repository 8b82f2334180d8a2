// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/jxl_codec.h"

#include "imaging/decode_budget.h"
#include "imaging/imaging_log.h"
#include "imaging/jxl_library.h"

#include <QCoreApplication>
#include <QFile>
#include <cstring>
#include <memory>
#include <optional>

namespace quillo::codecs {

namespace {

// The library's table; only called once available() said it opened.
const TJxlLibrary& jxl() {
    // Dereferences without a test of its own, so a null table would crash here.
    return *TJxlLibrary::Open();
}

// run() and encodeJxl() ask this before their first call through jxl(), which keeps that
// dereference valid.
bool available() {
    return TJxlLibrary::Open() != nullptr;
}

struct DecoderDeleter {
    // Calling jxl() is valid here: unique_ptr skips the deleter for null, and a non-null decoder
    // can only have come from an opened library.
    void operator()(JxlDecoder* D) const { jxl().DecoderDestroy(D); }
};
struct EncoderDeleter {
    void operator()(JxlEncoder* E) const { jxl().EncoderDestroy(E); }
};
using DecoderPtr = std::unique_ptr<JxlDecoder, DecoderDeleter>;
using EncoderPtr = std::unique_ptr<JxlEncoder, EncoderDeleter>;

const std::uint8_t* bytes(const QByteArray& Data) {
    return reinterpret_cast<const std::uint8_t*>(Data.constData());
}

// Works on the header's numbers alone. With xsize 4000 and ysize 3000, orientation 6 gives 3000 x
// 4000, while orientation 3 (a half turn) leaves 4000 x 3000.
QSize uprightSize(const JxlBasicInfo& Info) {
    // Orientations 5..8 exchange the sides.
    return Info.orientation >= JXL_ORIENT_TRANSPOSE ? QSize(int(Info.ysize), int(Info.xsize))
                                                    : QSize(int(Info.xsize), int(Info.ysize));
}

// Runs the decoder over the whole file up to the event Until, handing every event to Step;
// false on a decoder error or when Step says so.
template <class StepFn> bool run(const QByteArray& Data, int Events, StepFn&& Step) {
    // Step answers with a number: below 0 fails the run, 0 goes on to the next event, above 0 ends
    // it early as a success. The decoder lives only for this call, so Step must not keep the
    // pointer it is given.
    if (!available()) return false;
    const DecoderPtr decoder(jxl().DecoderCreate(nullptr));
    // Boxes may be stored Brotli-compressed; decompression is switched on only for runs that
    // listen for boxes. Events and input must both be set before the first DecoderProcessInput.
    if (!decoder || jxl().DecoderSubscribeEvents(decoder.get(), Events) != JXL_DEC_SUCCESS ||
        ((Events & JXL_DEC_BOX) &&
         jxl().DecoderSetDecompressBoxes(decoder.get(), JXL_TRUE) != JXL_DEC_SUCCESS) ||
        jxl().DecoderSetInput(decoder.get(), bytes(Data), size_t(Data.size())) != JXL_DEC_SUCCESS)
        return false;
    // The whole file was handed over in one piece, so a later JXL_DEC_NEED_MORE_INPUT means that
    // it is cut short, and the loop treats it as an error.
    jxl().DecoderCloseInput(decoder.get());
    for (;;) {
        const JxlDecoderStatus status = jxl().DecoderProcessInput(decoder.get());
        if (status == JXL_DEC_ERROR || status == JXL_DEC_NEED_MORE_INPUT) {
            qCInfo(lcImaging, "libjxl: the file cannot be decoded");
            return false;
        }
        const int next = Step(decoder.get(), status);
        // JXL_DEC_SUCCESS is the decoder's last status, so the loop ends here even when Step
        // answers 0.
        if (status == JXL_DEC_SUCCESS) return next >= 0;
        if (next < 0) return false;
        if (next > 0) return true;
    }
}

// The EXIF and XMP boxes of a container, gathered as the decoder passes them.
struct Boxes {
    QByteArray Exif, Xmp;
    // The box being filled, Exif or Xmp of this same object; null while a box of another type
    // passes.
    QByteArray* Target = nullptr;

    // Ends the box being filled: what the decoder did not write is cut off.
    void finish(JxlDecoder* D) {
        if (!Target) return;
        // DecoderReleaseBoxBuffer returns the count of bytes left unwritten: a 64 KiB buffer
        // released with 60000 to spare is cut to 5536 bytes.
        Target->chop(qsizetype(jxl().DecoderReleaseBoxBuffer(D)));
        Target = nullptr;
    }
    int step(JxlDecoder* D, JxlDecoderStatus S) {
        constexpr qsizetype MaxBox = qsizetype(16) << 20;
        if (S == JXL_DEC_BOX || S == JXL_DEC_SUCCESS) {
            // The end of a box has no event of its own here: it shows by the next box starting or
            // by the file ending. The old buffer must be released before another can be set.
            finish(D);
            if (S == JXL_DEC_SUCCESS) return 1;
            JxlBoxType type;
            if (jxl().DecoderGetBoxType(D, type, JXL_TRUE) != JXL_DEC_SUCCESS) return -1;
            Target = std::memcmp(type, "Exif", 4) == 0   ? &Exif
                     : std::memcmp(type, "xml ", 4) == 0 ? &Xmp
                                                         : nullptr;
            if (!Target) return 0;
            // Writing starts at the front again, so a second box of the same type replaces the
            // first.
            Target->resize(qsizetype(64) << 10);
            return jxl().DecoderSetBoxBuffer(D, reinterpret_cast<std::uint8_t*>(Target->data()),
                                             size_t(Target->size())) == JXL_DEC_SUCCESS
                       ? 0
                       : -1;
        }
        if (S == JXL_DEC_BOX_NEED_MORE_OUTPUT && Target) {
            // The count must be taken, and the buffer released, before the resize, which may move
            // the bytes. A full 64 KiB buffer gives used = 65536, grows to 128 KiB and offers the
            // decoder the upper half.
            const qsizetype used = Target->size() - qsizetype(jxl().DecoderReleaseBoxBuffer(D));
            // Doubling from 64 KiB reaches 16 MiB after eight steps; a box that needs still more
            // ends the run.
            if (Target->size() >= MaxBox) return -1;
            Target->resize(Target->size() * 2);
            return jxl().DecoderSetBoxBuffer(D,
                                             reinterpret_cast<std::uint8_t*>(Target->data()) + used,
                                             size_t(Target->size() - used)) == JXL_DEC_SUCCESS
                       ? 0
                       : -1;
        }
        return 0;
    }
};

Boxes readBoxes(const QByteArray& Data) {
    Boxes boxes;
    // The result of run() is not looked at: without libjxl, or with a bare codestream, the boxes
    // simply stay empty.
    run(Data, JXL_DEC_BOX, [&](JxlDecoder* D, JxlDecoderStatus S) { return boxes.step(D, S); });
    return boxes;
}

} // namespace

TPictureMetadata jxlMetadata(const QByteArray& Data) {
    const Boxes boxes = readBoxes(Data);
    // No ICC profile is passed here, since it comes from the codestream and not from a box;
    // readJxl() supplies it.
    return TPictureMetadata::FromBlocks(ExifOfContainerBox(boxes.Exif), boxes.Xmp, QByteArray())
        .WithOrientation(TOrientation::Normal);
}

bool isJxl(const QByteArray& Data) {
    // Told by the signatures alone, so that no other file loads libjxl.
    static const char container[] = "\0\0\0\x0cJXL \r\n\x87\n";
    // The container signature begins with zero bytes, so its length is given. Taken as a C string
    // it would be empty, and every file would start with it.
    return Data.startsWith("\xff\x0a") || Data.startsWith(QByteArray(container, 12));
}

bool isJxlFile(const QString& FileName) {
    QFile file(FileName);
    // 16 bytes cover the longer signature, which has 12. A file that cannot be opened counts as
    // not JPEG XL.
    return file.open(QIODevice::ReadOnly) && isJxl(file.read(16));
}

namespace {

// The header's basic information; nullopt when unreadable.
std::optional<JxlBasicInfo> basicInfo(const QByteArray& Data) {
    std::optional<JxlBasicInfo> found;
    // Only the header event is subscribed and the answer 1 stops the run there, so no pixels are
    // decoded. Any other status arriving first means no header was found.
    run(Data, JXL_DEC_BASIC_INFO, [&](JxlDecoder* D, JxlDecoderStatus S) {
        JxlBasicInfo info;
        if (S != JXL_DEC_BASIC_INFO || jxl().DecoderGetBasicInfo(D, &info) != JXL_DEC_SUCCESS)
            return -1;
        found = info;
        return 1;
    });
    return found;
}

} // namespace

QSize jxlSize(const QByteArray& Data) {
    const std::optional<JxlBasicInfo> info = basicInfo(Data);
    return info ? uprightSize(*info) : QSize();
}

bool jxlHasAlpha(const QByteArray& Data) {
    const std::optional<JxlBasicInfo> info = basicInfo(Data);
    // False also when the header cannot be read or libjxl is absent.
    return info && info->alpha_bits > 0;
}

QString jxlMissingDecoder() {
    return available() ? QString()
                       : QCoreApplication::translate("Imaging", "no JPEG XL library (libjxl0.7)");
}

bool readJxl(const QByteArray& Data, Decoded& Out, qint64 Limit, bool Thumbnail) {
    if (const QString missing = jxlMissingDecoder(); !missing.isEmpty()) {
        Out.Failure = {TLoadError::UnknownFormat, missing};
        return false;
    }
    JxlBasicInfo info{};
    // Declared outside the callback so that the share is held until the function returns, past the
    // decoding and the copies below.
    std::optional<TDecodeBudget> hold;
    // Set in advance, so that every early exit has a reason; the size check replaces it with
    // TooLarge and a successful read clears it at the end.
    Out.Failure = {TLoadError::Damaged,
                   QCoreApplication::translate("Imaging", "the decoder stopped")};
    JxlPixelFormat format{3, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 0};
    QByteArray icc;
    PixelBuffer decoded;
    QSize size;
    const bool ok = run(
        Data, JXL_DEC_BASIC_INFO | JXL_DEC_COLOR_ENCODING | JXL_DEC_FULL_IMAGE,
        [&](JxlDecoder* D, JxlDecoderStatus S) {
            switch (S) {
            case JXL_DEC_BASIC_INFO: {
                if (jxl().DecoderGetBasicInfo(D, &info) != JXL_DEC_SUCCESS) return -1;
                size = uprightSize(info);
                // Widened before multiplying: 60000 x 60000 is 3.6 billion, more than an int
                // holds.
                const qint64 pixels = qint64(size.width()) * size.height();
                if (size.isEmpty() || pixels > Limit) {
                    Out.Failure = {TLoadError::TooLarge, QString()};
                    return -1;
                }
                // The output format has to be settled here, because the buffer size asked for
                // later depends on it.
                format.num_channels = info.alpha_bits > 0 ? 4 : 3;
                // libjxl works on planes of floats: about 12 bytes a pixel beside our buffers.
                hold.emplace(Thumbnail ? std::min(pixels * 20, TDecodeBudget::Total) : 0);
                return 0;
            }
            case JXL_DEC_COLOR_ENCODING: {
                size_t length = 0;
                // TARGET_DATA asks for the profile of the pixels as the decoder delivers them. A
                // profile that is missing, too long or unreadable does not fail the read: icc just
                // stays empty.
                if (jxl().DecoderGetICCProfileSize(D, nullptr, JXL_COLOR_PROFILE_TARGET_DATA,
                                                   &length) == JXL_DEC_SUCCESS &&
                    length > 0 && length < (size_t(16) << 20)) {
                    icc.resize(qsizetype(length));
                    if (jxl().DecoderGetColorAsICCProfile(
                            D, nullptr, JXL_COLOR_PROFILE_TARGET_DATA,
                            reinterpret_cast<std::uint8_t*>(icc.data()), length) != JXL_DEC_SUCCESS)
                        icc.clear();
                }
                return 0;
            }
            case JXL_DEC_NEED_IMAGE_OUT_BUFFER: {
                size_t length = 0;
                // Rows are packed without padding, so the length must be exact: 100 x 50 with
                // alpha is 20000 bytes. The loops below index by that layout and rely on this
                // check.
                if (jxl().DecoderImageOutBufferSize(D, &format, &length) != JXL_DEC_SUCCESS ||
                    length != size_t(size.width()) * size_t(size.height()) * format.num_channels)
                    return -1;
                decoded = PixelBuffer(length);
                return jxl().DecoderSetImageOutBuffer(D, &format, decoded.data(), length) ==
                               JXL_DEC_SUCCESS
                           ? 0
                           : -1;
            }
            case JXL_DEC_FULL_IMAGE:
                return 1; // the first frame
            default:
                return 0;
            }
        });
    // run() also succeeds when the decoder finishes without having asked for an image buffer;
    // decoded is then still null.
    if (!ok || !decoded) return false;
    const std::size_t count = std::size_t(size.width()) * std::size_t(size.height());
    PixelBuffer coverage; // null unless kept: a buffer of no bytes is still one byte
    if (format.num_channels == 4 && Out.KeepAlpha) coverage = PixelBuffer(count);
    if (format.num_channels == 4) { // over white or kept apart, in place: 4 bytes become 3
        std::uint8_t* p = decoded.data();
        // Going upwards is what makes the in-place packing work: pixel i is written at 3i to 3i+2,
        // and the next one is read from 4i+4. The detour through rgb is needed because a pixel's
        // source and target can overlap.
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint8_t* s = p + i * 4;
            const int a = s[3];
            std::uint8_t rgb[3];
            for (int c = 0; c < 3; ++c)
                rgb[c] = coverage ? s[c] : std::uint8_t((s[c] * a + 255 * (255 - a) + 127) / 255);
            if (coverage) coverage.data()[i] = s[3];
            std::memcpy(p + i * 3, rgb, 3);
        }
    }
    Out.Alpha = std::move(coverage);
    // Copied into a buffer of the exact size, as decoded may still have room for four bytes a
    // pixel.
    PixelBuffer pixels(count * 3);
    std::memcpy(pixels.data(), decoded.data(), count * 3);
    Out.Pixels = std::move(pixels);
    Out.Width = size.width();
    Out.Height = size.height();
    // The codestream's own orientation is applied; an EXIF tag beside it only repeats it.
    const Boxes boxes = readBoxes(Data);
    Out.Metadata = TPictureMetadata::FromBlocks(ExifOfContainerBox(boxes.Exif), boxes.Xmp, icc)
                       .WithOrientation(TOrientation::Normal);
    Out.FullSize = size;
    Out.Failure = TLoadFailure();
    return true;
}

QByteArray encodeJxl(const std::uint8_t* Pixels, int Width, int Height, int Quality,
                     const TPictureMetadata& Metadata) {
    // Pixels must hold Width * Height * 3 bytes, rows packed without padding.
    if (!Pixels || Width <= 0 || Height <= 0) return {};
    if (!available()) return {};
    const EncoderPtr encoder(jxl().EncoderCreate(nullptr));
    if (!encoder) return {};
    JxlEncoder* e = encoder.get();
    const QSize size(Width, Height);
    const QByteArray exif = Metadata.ExifBlock(size);
    const QByteArray xmp = Metadata.XmpPacket(size);
    // Boxes need the container format, so they are requested only when at least one will be added.
    if ((!exif.isEmpty() || !xmp.isEmpty()) && jxl().EncoderUseBoxes(e) != JXL_ENC_SUCCESS)
        return {};
    JxlBasicInfo info;
    // Fills in defaults for the fields not set below.
    jxl().EncoderInitBasicInfo(&info);
    info.xsize = std::uint32_t(Width);
    info.ysize = std::uint32_t(Height);
    info.bits_per_sample = 8;
    info.num_color_channels = 3;
    const QByteArray icc = Metadata.IccProfile();
    // Bytes 16 to 19 of an ICC header name the colour space. A grey or CMYK profile would not fit
    // three-channel pixels, so the picture is then declared sRGB.
    const bool profile = icc.size() >= 20 && icc.mid(16, 4) == "RGB ";
    // A profile of the picture's own is kept as its colour space (the pixels stay in it).
    info.uses_original_profile = profile ? JXL_TRUE : JXL_FALSE;
    // The basic info must be in place before the encoder accepts a profile or a colour encoding.
    if (jxl().EncoderSetBasicInfo(e, &info) != JXL_ENC_SUCCESS) return {};
    if (profile) {
        if (jxl().EncoderSetICCProfile(e, reinterpret_cast<const std::uint8_t*>(icc.constData()),
                                       size_t(icc.size())) != JXL_ENC_SUCCESS)
            return {};
    } else {
        JxlColorEncoding srgb;
        jxl().ColorEncodingSetToSRGB(&srgb, JXL_FALSE);
        if (jxl().EncoderSetColorEncoding(e, &srgb) != JXL_ENC_SUCCESS) return {};
    }
    // Exif boxes begin with the offset of the TIFF header (none here).
    if (!exif.isEmpty()) {
        const QByteArray box = QByteArray(4, '\0') + exif;
        if (jxl().EncoderAddBox(e, "Exif", bytes(box), size_t(box.size()), JXL_FALSE) !=
            JXL_ENC_SUCCESS)
            return {};
    }
    if (!xmp.isEmpty() && jxl().EncoderAddBox(e, "xml ", bytes(xmp), size_t(xmp.size()),
                                              JXL_FALSE) != JXL_ENC_SUCCESS)
        return {};
    // No box can be added after this call.
    jxl().EncoderCloseBoxes(e);
    // The settings belong to the encoder and go with it, so they are not freed here.
    JxlEncoderFrameSettings* settings = jxl().EncoderFrameSettingsCreate(e, nullptr);
    // Quality 90 is distance 1 (visually lossless); each 10 below adds one.
    const float distance = std::clamp(1.0f + float(90 - Quality) / 10.0f, 0.1f, 15.0f);
    jxl().EncoderSetFrameDistance(settings, distance);
    const JxlPixelFormat format{3, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 0};
    if (jxl().EncoderAddImageFrame(settings, &format, Pixels,
                                   std::size_t(Width) * std::size_t(Height) * 3) != JXL_ENC_SUCCESS)
        return {};
    // Tells the encoder that no further frame follows; it needs this to write the end of the
    // stream and report success.
    jxl().EncoderCloseInput(e);
    QByteArray out(qsizetype(64) << 10, Qt::Uninitialized);
    std::size_t used = 0;
    for (;;) {
        // Worked out anew each round, because the resize below may move the buffer. For 100000
        // bytes of output, the first 64 KiB fill up, the buffer doubles to 128 KiB, and writing
        // resumes at used.
        auto* next = reinterpret_cast<std::uint8_t*>(out.data()) + used;
        std::size_t avail = std::size_t(out.size()) - used;
        const JxlEncoderStatus status = jxl().EncoderProcessOutput(e, &next, &avail);
        used = std::size_t(next - reinterpret_cast<std::uint8_t*>(out.data()));
        if (status == JXL_ENC_SUCCESS) break;
        if (status != JXL_ENC_NEED_MORE_OUTPUT) {
            qCInfo(lcImaging, "libjxl: encoding failed");
            return {};
        }
        out.resize(out.size() * 2);
    }
    out.resize(qsizetype(used));
    return out;
}

} // namespace quillo::codecs
