// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The libjxl functions the JPEG XL codec uses, from libjxl opened the first time a JPEG XL file
// is met or written (base/run_time_library.h) rather than linked: its symbols and the C++
// runtime's it pulls in were looked up at every start. Names follow libjxl's without "Jxl".
//
// Thread: Open may be called from any thread; the table is made once and never changes.
#include "base/run_time_library.h"

#include <QString>
#include <jxl/decode.h>
#include <jxl/encode.h>

namespace quillo {

// One line per function: X(member, the library's function).
#define QUILLO_JXL_FUNCTIONS(X)                                                                    \
    X(DecoderCreate, JxlDecoderCreate)                                                             \
    X(DecoderDestroy, JxlDecoderDestroy)                                                           \
    X(DecoderSubscribeEvents, JxlDecoderSubscribeEvents)                                           \
    X(DecoderSetDecompressBoxes, JxlDecoderSetDecompressBoxes)                                     \
    X(DecoderSetInput, JxlDecoderSetInput)                                                         \
    X(DecoderCloseInput, JxlDecoderCloseInput)                                                     \
    X(DecoderProcessInput, JxlDecoderProcessInput)                                                 \
    X(DecoderGetBasicInfo, JxlDecoderGetBasicInfo)                                                 \
    X(DecoderGetICCProfileSize, JxlDecoderGetICCProfileSize)                                       \
    X(DecoderGetColorAsICCProfile, JxlDecoderGetColorAsICCProfile)                                 \
    X(DecoderImageOutBufferSize, JxlDecoderImageOutBufferSize)                                     \
    X(DecoderSetImageOutBuffer, JxlDecoderSetImageOutBuffer)                                       \
    X(DecoderGetBoxType, JxlDecoderGetBoxType)                                                     \
    X(DecoderSetBoxBuffer, JxlDecoderSetBoxBuffer)                                                 \
    X(DecoderReleaseBoxBuffer, JxlDecoderReleaseBoxBuffer)                                         \
    X(EncoderCreate, JxlEncoderCreate)                                                             \
    X(EncoderDestroy, JxlEncoderDestroy)                                                           \
    X(EncoderUseBoxes, JxlEncoderUseBoxes)                                                         \
    X(EncoderInitBasicInfo, JxlEncoderInitBasicInfo)                                               \
    X(EncoderSetBasicInfo, JxlEncoderSetBasicInfo)                                                 \
    X(EncoderSetICCProfile, JxlEncoderSetICCProfile)                                               \
    X(ColorEncodingSetToSRGB, JxlColorEncodingSetToSRGB)                                           \
    X(EncoderSetColorEncoding, JxlEncoderSetColorEncoding)                                         \
    X(EncoderAddBox, JxlEncoderAddBox)                                                             \
    X(EncoderCloseBoxes, JxlEncoderCloseBoxes)                                                     \
    X(EncoderFrameSettingsCreate, JxlEncoderFrameSettingsCreate)                                   \
    X(EncoderSetFrameDistance, JxlEncoderSetFrameDistance)                                         \
    X(EncoderAddImageFrame, JxlEncoderAddImageFrame)                                               \
    X(EncoderCloseInput, JxlEncoderCloseInput)                                                     \
    X(EncoderProcessOutput, JxlEncoderProcessOutput)

struct TJxlLibrary {
    QUILLO_JXL_FUNCTIONS(QUILLO_RUN_TIME_MEMBER)

    // The table, libjxl opened the first time; nullptr when it cannot be opened or lacks a
    // function (Error then says why).
    static const TJxlLibrary* Open(QString* Error = nullptr);
};

} // namespace quillo
