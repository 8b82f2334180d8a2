// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Printing a layout's pages into a PDF file, for the command line: the same layout and drawing
// as the print dialog's printers. The file is written to a temporary file and renamed over the
// target at the end, so a failure leaves no half-written file and an old file untouched.
// Thread: the main thread.
#include "capture/print_job.h"
#include "capture/print_layout.h"

#include <QString>

namespace quillo {

struct TPdfPrint {
    QString FileName;
    QString Title; // the document's title
    int First = 1; // pages First..Last, within 1..PageCount
    int Last = 1;
    int Dpi = 300;      // the PDF's resolution, and so the printed pictures' detail
    int LayoutPpi = 96; // resolution the layout is computed at (the screen's)
};

// Throws quillo::Exception with a message for the user when the file cannot be written.
// Returns the pictures that could not be read (the file is written without them).
TPrintFailures PrintToPdf(const TPrintLayout& Layout, const TPdfPrint& Print);

} // namespace quillo
