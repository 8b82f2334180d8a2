// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How far the decoding of a JPEG's blocks has come: the decoding thread tells, and threads that
// encode parts of the turned picture meanwhile (jpeg_chunk_encoder.h) wait for the rows they
// read. Rows count MCU rows, or block rows in a picture of one component.
#include <atomic>
#include <cstdint>
// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on

namespace quillo::jpegblocks {

class TJpegDecodeProgress {
public:
    // The source's block arrays, one a component (Count of them). Given by the decoding thread
    // before it first publishes; read by the others once a wait has returned true.
    jvirt_barray_ptr Sources[MAX_COMPONENTS] = {};
    bool HasSources = false;
    // Decoding thread: gives the sources, or when given before checks that they are the same.
    bool Give(jvirt_barray_ptr const* Arrays, int Count) {
        if (HasSources) {
            for (int c = 0; c < Count; ++c)
                if (Sources[c] != Arrays[c]) return false;
            return true;
        }
        for (int c = 0; c < Count; ++c)
            Sources[c] = Arrays[c];
        HasSources = true;
        return true;
    }

    // Decoding thread: rows 0..Rows-1 are decoded and packed, and stay as they are.
    void Publish(std::uint32_t Rows) {
        if (Rows <= FRows.load(std::memory_order_relaxed) || Rows >= Failed) return;
        FRows.store(Rows, std::memory_order_release);
        FRows.notify_all();
    }
    // Decoding thread: every row is there.
    void Finish() { set(All); }
    // Decoding thread: decoding failed, or went back to rows published before; waiters give up.
    void Fail() { set(Failed); }

    bool Finished() const { return FRows.load(std::memory_order_acquire) == All; }

    // Any thread: waits until Rows rows are there. False when decoding failed.
    bool WaitFor(std::uint32_t Rows) const {
        std::uint32_t now = FRows.load(std::memory_order_acquire);
        while (now < Rows) {
            FRows.wait(now, std::memory_order_acquire);
            now = FRows.load(std::memory_order_acquire);
        }
        return now != Failed;
    }

private:
    static constexpr std::uint32_t All = UINT32_MAX, Failed = UINT32_MAX - 1;
    void set(std::uint32_t Value) {
        FRows.store(Value, std::memory_order_release);
        FRows.notify_all();
    }
    std::atomic<std::uint32_t> FRows{0};
};

} // namespace quillo::jpegblocks
