// SPDX-License-Identifier: GPL-3.0-or-later
#include "jpegturn/jpeg_block_arrays.h"

#include "jpegturn/jpegturn_log.h"

#include <cstdlib>
#include <new>
// clang-format off
#include <jerror.h>
// clang-format on

namespace quillo::jpegblocks {

namespace {

// Gives libjpeg codec objects block arrays of the program's own, together with the error handling
// they share. useErrors and useOwnArrays hook the functions into a codec, and addArray and
// holdRows set up an array before libjpeg reaches it through accessArray. A packed array holds one
// group of rows at a time, which is packed when the decoder asks for the next. Errors end in a
// longjmp to the manager's Jump, so setjmp must have been called there first.
[[noreturn]] void onError(j_common_ptr Codec) {
    auto* errors = reinterpret_cast<ErrorManager*>(Codec->err);
    (*Codec->err->format_message)(Codec, errors->Message);
    qCInfo(lcJpegTurn, "libjpeg: %s", errors->Message);
    std::longjmp(errors->Jump, 1);
}

void onMessage(j_common_ptr Codec) {
    char text[JMSG_LENGTH_MAX];
    (*Codec->err->format_message)(Codec, text);
    qCDebug(lcJpegTurn, "libjpeg: %s", text);
}

// The decoder moves on to rows Start..: the rows it held are packed, and it gets the cleared
// rows to fill. Going back to packed rows is an error (the caller reads again, unpacked).
JBLOCKARRAY accessPacked(j_common_ptr Codec, jvirt_barray_control& A, JDIMENSION Start,
                         JDIMENSION Count) {
    if (A.HeldCount > 0 && Start == A.HeldStart && Count == A.HeldCount) return A.HeldRows.data();
    // Overlap with the held rows counts as going back: with rows 4 and 5 held, a request for 5 and
    // 6 fails.
    if (Count > A.MaxAccess ||
        (A.HeldCount > 0 && Start < A.HeldStart + A.HeldCount && A.HeldStart < Start + Count) ||
        !packHeld(A)) {
        // Set before fail, which jumps away; readSource looks at this flag to decide on a second,
        // plain read.
        A.OutOfOrder = true;
        fail(Codec, JERR_BAD_VIRTUAL_ACCESS);
    }
    A.HeldStart = Start;
    A.HeldCount = Count;
    return A.HeldRows.data();
}

} // namespace

JBLOCKARRAY accessArray(j_common_ptr Codec, jvirt_barray_ptr A, JDIMENSION Start, JDIMENSION Count,
                        boolean) {
    if (Count == 0 || Start + Count > A->Height) fail(Codec, JERR_BAD_VIRTUAL_ACCESS);
    if (A->IsPacked) return accessPacked(Codec, *A, Start, Count);
    if (!A->Source) {
        if (A->Rows.empty()) fail(Codec, JERR_VIRTUAL_BUG);
        return A->Rows.data() + Start;
    }
    if (Count > A->StripRows.size()) fail(Codec, JERR_BAD_VIRTUAL_ACCESS);
    // Fill overwrites the same strip on each access, so rows handed out earlier change.
    A->Fill(*A, Start, Count);
    return A->StripRows.data();
}

void useErrors(j_common_ptr Codec, ErrorManager& Errors) {
    // jpeg_std_error sets every handler, so the two replacements must follow it.
    Codec->err = jpeg_std_error(&Errors.Base);
    Errors.Base.error_exit = onError;
    Errors.Base.output_message = onMessage;
}

[[noreturn]] void fail(j_common_ptr Codec, int Code) {
    Codec->err->msg_code = Code;
    (*Codec->err->error_exit)(Codec);
    std::abort(); // error_exit does not return
}

void (*useOwnArrays(j_common_ptr Codec, void* Client, RequestArray Request,
                    void (*Realize)(j_common_ptr)))(j_common_ptr) {
    Codec->client_data = Client;
    // Taken before it is replaced below. Codec->mem exists only once libjpeg has created the codec
    // object.
    void (*library)(j_common_ptr) = Codec->mem->realize_virt_arrays;
    Codec->mem->request_virt_barray = Request;
    Codec->mem->realize_virt_arrays = Realize;
    Codec->mem->access_virt_barray = accessArray;
    return library;
}

jvirt_barray_ptr addArray(j_common_ptr Codec, std::deque<jvirt_barray_control>& Arrays,
                          JDIMENSION Width, JDIMENSION Height, JDIMENSION MaxAccess) {
    try {
        // A deque keeps its elements in place as it grows at the end, so pointers returned earlier
        // stay valid.
        jvirt_barray_control& a = Arrays.emplace_back();
        a.Width = Width;
        a.Height = Height;
        a.MaxAccess = MaxAccess;
        return &a;
    } catch (const std::bad_alloc&) {
        fail(Codec, JERR_OUT_OF_MEMORY);
    }
}

void holdRows(jvirt_barray_control& A, TJpegPackedBlocks* Into, JDIMENSION Offset) {
    A.IsPacked = true;
    A.PackInto = Into;
    A.PackOffset = Offset;
    A.Held.reset(new JBLOCK[std::size_t(A.MaxAccess) * A.Width]());
    A.HeldRows.resize(A.MaxAccess);
    for (JDIMENSION r = 0; r < A.MaxAccess; ++r)
        A.HeldRows[r] = A.Held.get() + std::size_t(r) * A.Width;
}

bool packHeld(jvirt_barray_control& A) {
    // A refused row leaves HeldCount as it was, and accessPacked then marks the array OutOfOrder.
    for (JDIMENSION r = 0; r < A.HeldCount; ++r)
        if (!A.PackInto->PackRow(A.HeldStart + A.PackOffset + r, A.HeldRows[r][0])) return false;
    // Only a group that joins on moves the end: at 2, packing rows 2 and 3 makes it 4, while
    // packing 4 and 5 first leaves it at 2.
    if (A.HeldStart == A.PackedEnd) A.PackedEnd += A.HeldCount;
    A.HeldCount = 0;
    return true;
}

JDIMENSION roundUp(JDIMENSION N, int M) {
    // With M = 2, 5 becomes 6 and 6 stays 6.
    return (N + JDIMENSION(M) - 1) / JDIMENSION(M) * JDIMENSION(M);
}

std::size_t scanStart(const unsigned char* Data, std::size_t Size, std::size_t* Frame) {
    std::size_t at = 2;
    while (at + 4 <= Size && Data[at] == 0xFF) {
        const int marker = Data[at + 1];
        // Big-endian, and it counts its own two bytes: 00 10 is 16, so the next marker is 18 bytes
        // on.
        const std::size_t length = std::size_t(Data[at + 2]) << 8 | Data[at + 3];
        // C4, C8 and CC lie in the range but are no frame headers.
        const bool sof =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (sof && Frame) *Frame = at;
        if (marker == 0xDA) return at + 2 + length <= Size ? at + 2 + length : 0;
        at += 2 + length;
    }
    return 0;
}

} // namespace quillo::jpegblocks
