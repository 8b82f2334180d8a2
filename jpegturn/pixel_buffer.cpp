// SPDX-License-Identifier: GPL-3.0-or-later
#include "jpegturn/pixel_buffer.h"

#include <cstdlib>
#include <new>
#include <sys/mman.h>

namespace quillo {

namespace {
// Allocates, adopts and releases pixel memory under one size rule: requests below 4 MiB go to
// malloc, larger ones to memory aligned for huge pages. Both kinds end in free, so reset needs
// only FRelease to tell adopted data from its own.
constexpr std::size_t HugePage = std::size_t(2) << 20;
constexpr std::size_t HugeThreshold = std::size_t(4) << 20;
} // namespace

void* PixelBuffer::allocateRaw(std::size_t Size) {
    // A zero size asks for one byte, so null can only mean that memory ran out.
    if (Size < HugeThreshold) return std::malloc(Size ? Size : 1);
    // Whole huge pages: 5 MiB becomes 6 MiB, while size() still reports 5.
    const std::size_t rounded = (Size + HugePage - 1) / HugePage * HugePage;
    void* p = std::aligned_alloc(HugePage, rounded);
    if (p) ::madvise(p, rounded, MADV_HUGEPAGE); // advice only; failure just means small pages
    return p;
}

void PixelBuffer::freeRaw(void* Data) {
    std::free(Data);
}

PixelBuffer::PixelBuffer(std::size_t Size) {
    FData = static_cast<std::uint8_t*>(allocateRaw(Size));
    if (!FData) throw std::bad_alloc();
    FSize = Size;
}

PixelBuffer PixelBuffer::Adopt(std::uint8_t* Data, std::size_t Size, Release Free) {
    PixelBuffer buffer;
    buffer.FData = Data;
    buffer.FSize = Size;
    buffer.FRelease = Free;
    return buffer;
}

PixelBuffer& PixelBuffer::operator=(PixelBuffer&& Other) noexcept {
    if (this != &Other) {
        reset();
        FData = Other.FData;
        FSize = Other.FSize;
        FRelease = Other.FRelease;
        Other.FData = nullptr;
        Other.FSize = 0;
    }
    return *this;
}

void PixelBuffer::reset() {
    if (FRelease && FData)
        FRelease(FData);
    else
        freeRaw(FData);
    FRelease = nullptr;
    FData = nullptr;
    FSize = 0;
}

} // namespace quillo
