// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The block arrays the lossless transform (jpeg_block_transform.h) installs in libjpeg's codec
// objects in place of the library's own, and the error handling those objects share. For the
// transform's own files only.
#include "jpegturn/jpeg_packed_blocks.h"

#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <deque>
#include <memory>
#include <vector>
// clang-format off
#include <jpeglib.h>
// clang-format on

// libjpeg leaves its virtual block arrays opaque; an application that installs its own array
// methods (jpeg_block_transform.cpp, jpeg_band_decoder.cpp: on every codec object) defines them.
// Every block array those objects see is one of these.
struct jvirt_barray_control {
    JDIMENSION Width = 0;  // blocks per row, padding to whole MCUs included
    JDIMENSION Height = 0; // rows, likewise
    // Stored arrays (the decoded source), plain: row pointers into the transform's mapping.
    std::vector<JBLOCKROW> Rows;
    // Stored arrays, packed (a sequential source, whose decoder visits each row once): the
    // decoder fills the rows of Held, which are packed into Packed when it moves on.
    bool IsPacked = false;
    quillo::TJpegPackedBlocks Packed;
    quillo::TJpegPackedBlocks* PackInto = nullptr; // Packed, or a whole picture's (a band's)
    JDIMENSION PackOffset = 0;                     // this array's row 0 is that row there
    JDIMENSION MaxAccess = 0;                      // rows the decoder asks for at once
    std::unique_ptr<JBLOCK[]> Held;
    std::vector<JBLOCKROW> HeldRows;
    JDIMENSION HeldStart = 0, HeldCount = 0;
    bool OutOfOrder = false;  // the decoder went back to rows already packed
    JDIMENSION PackedEnd = 0; // rows 0..PackedEnd-1 of this array are packed
    // Made arrays (the turned picture): blocks made from Source on access, into Strip.
    const jvirt_barray_control* Source = nullptr;
    JDIMENSION SourceWidth = 0, SourceHeight = 0; // the source component's real blocks
    JDIMENSION RealWidth = 0, RealHeight = 0;     // this component's real blocks
    JDIMENSION RowOffset = 0; // this array's row 0 is that row of the whole turned component
    JDIMENSION ColOffset = 0; // and its column 0 that column
    JDIMENSION Columns = 0;   // real blocks in each of this array's rows
    void (*Fill)(const jvirt_barray_control&, JDIMENSION, JDIMENSION) = nullptr;
    const quillo::TJpegPackedBlocks::Move* BlockMove = nullptr; // for a packed Source
    std::unique_ptr<JBLOCK[]> Strip;
    std::vector<JBLOCKROW> StripRows;
};

namespace quillo::jpegblocks {

// A codec's error manager: errors are logged and jump back to Jump.
struct ErrorManager {
    jpeg_error_mgr Base;
    std::jmp_buf Jump;
    char Message[JMSG_LENGTH_MAX]; // the error that ended the work, once one did
};
// Installs ErrorManager's handlers on Errors and makes it Codec's error manager.
void useErrors(j_common_ptr Codec, ErrorManager& Errors);
[[noreturn]] void fail(j_common_ptr Codec, int Code);

using RequestArray = jvirt_barray_ptr (*)(j_common_ptr, int, boolean, JDIMENSION, JDIMENSION,
                                          JDIMENSION);
// Makes Codec use our block arrays: Request and Realize as its array methods, Client as its
// client data. Returns the library's own realize method (to be called from Realize).
void (*useOwnArrays(j_common_ptr Codec, void* Client, RequestArray Request,
                    void (*Realize)(j_common_ptr)))(j_common_ptr);
// A new array of Width x Height blocks in Arrays, for a decoder that asks for MaxAccess rows at
// once (libjpeg's request_virt_barray).
jvirt_barray_ptr addArray(j_common_ptr Codec, std::deque<jvirt_barray_control>& Arrays,
                          JDIMENSION Width, JDIMENSION Height, JDIMENSION MaxAccess);
// Makes A a packed array whose rows go to Into from row Offset on.
void holdRows(jvirt_barray_control& A, TJpegPackedBlocks* Into, JDIMENSION Offset);
// Packs the rows the decoder holds; they are all zero again afterwards.
bool packHeld(jvirt_barray_control& A);
// libjpeg's access_virt_barray for our arrays: a plain array's rows, a packed one's held rows
// (packing those it held before), a made one's strip.
JBLOCKARRAY accessArray(j_common_ptr Codec, jvirt_barray_ptr A, JDIMENSION Start, JDIMENSION Count,
                        boolean Writable);

JDIMENSION roundUp(JDIMENSION N, int M);
// Where the entropy-coded data of a one-scan JPEG begins (after its SOS segment), and where its
// frame header is; 0 when not found.
std::size_t scanStart(const unsigned char* Data, std::size_t Size, std::size_t* Frame);

} // namespace quillo::jpegblocks
