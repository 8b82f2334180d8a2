// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An owned, uninitialised byte buffer for picture pixels.
//
// Large buffers are aligned to 2 MiB and advised as transparent huge pages: on the virtual
// machines we run on, faulting in fresh 4 KiB pages costs about 20 us each (a 12 MP picture
// ~0.1-0.2 s), while huge pages make the same first touch a few milliseconds. Small buffers come
// from plain malloc. A buffer a library allocated can be adopted with the library's own release
// function, so a big picture is never copied just to change owners. Move-only; any thread.
#include <cstddef>
#include <cstdint>

namespace quillo {

class PixelBuffer {
public:
    PixelBuffer() = default;
    // Allocates Size bytes, contents undefined. Throws std::bad_alloc when memory runs out.
    explicit PixelBuffer(std::size_t Size);
    ~PixelBuffer() { reset(); }
    PixelBuffer(PixelBuffer&& Other) noexcept
        : FData(Other.FData), FSize(Other.FSize), FRelease(Other.FRelease) {
        Other.FData = nullptr;
        Other.FSize = 0;
    }
    PixelBuffer& operator=(PixelBuffer&& Other) noexcept;
    PixelBuffer(const PixelBuffer&) = delete;
    PixelBuffer& operator=(const PixelBuffer&) = delete;

    std::uint8_t* data() const { return FData; }
    std::size_t size() const { return FSize; }
    explicit operator bool() const { return FData != nullptr; }
    void reset();

    // Takes over Data (Size bytes), released with Release when the buffer goes.
    using Release = void (*)(void*);
    static PixelBuffer Adopt(std::uint8_t* Data, std::size_t Size, Release Free);

    // Raw allocation with the same policy, for buffers handed to toolkit images (release with
    // freeRaw). Returns nullptr when memory runs out.
    static void* allocateRaw(std::size_t Size);
    static void freeRaw(void* Data);

private:
    std::uint8_t* FData = nullptr;
    std::size_t FSize = 0;
    Release FRelease = nullptr; // nullptr: freeRaw
};

} // namespace quillo
