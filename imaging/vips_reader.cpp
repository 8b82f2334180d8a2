// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/vips_reader.h"

#include "imaging/vips_library.h"

#include <QCoreApplication>

#include <cstring>

namespace quillo::codecs {

namespace {

// Holds one reference of a libvips object for a scope.
template <typename T> struct Ref {
    const TVipsLibrary* V;
    T* P = nullptr;
    ~Ref() {
        if (P) V->object_unref(P);
    }
    // Runs a step that makes *Next from the held object; on success holds the result instead.
    template <typename Step> bool step(Step&& Run) {
        // The held object is released only after its successor exists, since the new image keeps
        // its own reference to its input. On failure the old one stays held for the destructor.
        T* next = nullptr;
        const int status = Run(&next);
        if (status != 0 || !next) return false;
        if (P) V->object_unref(P);
        P = next;
        return true;
    }
};

void fail(const TVipsLibrary* V, TLoadFailure& Why) {
    // The text is copied before the buffer is cleared; clearing keeps this failure out of the next
    // one's message.
    const QString text = QString::fromUtf8(V->error_buffer()).trimmed();
    V->error_clear();
    Why.Error = text.contains(QLatin1String("not a known")) ? TLoadError::UnknownFormat
                                                            : TLoadError::Damaged;
    Why.Reason = text.section(QLatin1Char('\n'), 0, 0);
}

} // namespace

bool readWithVips(int File, const QByteArray* Bytes, QSize Box, Decoded& Out, TLoadFailure& Why) {
    QString error;
    const TVipsLibrary* v = TVipsLibrary::Open(&error);
    if (!v) {
        Why = {TLoadError::TooLarge, error};
        return false;
    }
    Ref<VipsSource> source{v};
    // Bytes takes precedence over File. libvips does not copy that memory, so it must stay
    // unchanged until the pixels are written out below.
    source.P = Bytes ? v->source_new_from_memory(Bytes->constData(), size_t(Bytes->size()))
                     : v->source_new_from_descriptor(File);
    Ref<VipsImage> image{v};
    if (!source.P) {
        fail(v, Why);
        return false;
    }
    // A default QSize is -1 x -1, hence invalid, and selects the whole picture.
    const bool box = Box.isValid() && !Box.isEmpty();
    const bool loaded = image.step([&](VipsImage** Next) {
        if (box)
            return v->thumbnail_source(source.P, Next, Box.width(), "height", Box.height(), "size",
                                       VIPS_SIZE_DOWN, "no_rotate", TRUE, nullptr);
        *Next = v->image_new_from_source(source.P, "", "access", VIPS_ACCESS_SEQUENTIAL, nullptr);
        // A failed open leaves *Next null, which step counts as failure despite this status.
        return 0;
    });
    // These steps mostly build a pipeline; pixels are computed when written to memory, so damaged
    // data may only show up there.
    if (!loaded || !image.step([&](VipsImage** Next) {
            return v->colourspace(image.P, Next, VIPS_INTERPRETATION_sRGB, nullptr);
        })) {
        fail(v, Why);
        return false;
    }
    if (v->image_hasalpha(image.P)) {
        // One value for each RGB band, as alpha is flattened after the sRGB conversion.
        const double white[] = {255, 255, 255};
        VipsArrayDouble* background = v->array_double_new(white, 3);
        const bool flat = image.step([&](VipsImage** Next) {
            return v->flatten(image.P, Next, "background", background, nullptr);
        });
        // Our reference is dropped before the result is checked, so both outcomes release it.
        v->area_unref(reinterpret_cast<VipsArea*>(background));
        if (!flat) {
            fail(v, Why);
            return false;
        }
    }
    if (!image.step([&](VipsImage** Next) { return v->cast_uchar(image.P, Next, nullptr); })) {
        fail(v, Why);
        return false;
    }
    const int w = v->image_get_width(image.P), h = v->image_get_height(image.P);
    if (v->image_get_bands(image.P) != 3) {
        Why = {TLoadError::UnknownFormat,
               QCoreApplication::translate("Imaging", "not an RGB picture")};
        return false;
    }
    size_t size = 0;
    auto* pixels = static_cast<std::uint8_t*>(v->image_write_to_memory(image.P, &size));
    if (!pixels) {
        fail(v, Why);
        return false;
    }
    // Three bytes a pixel without row padding: 400 x 300 must give 360000.
    if (size != size_t(w) * size_t(h) * 3) {
        v->free(pixels);
        Why = {TLoadError::Damaged,
               QCoreApplication::translate("Imaging", "unexpected pixel layout")};
        return false;
    }
    // The buffer came from GLib's allocator, so v->free goes along as its release function.
    Out.Pixels = PixelBuffer::Adopt(pixels, size, v->free);
    Out.Width = w;
    Out.Height = h;
    return true;
}

} // namespace quillo::codecs
