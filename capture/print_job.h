// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Prints a range of pages of a print layout onto a paged device: a printer of the print dialog
// or a PDF writer. The pages are laid out exactly as the preview shows them (at the layout's
// resolution, the screen's); each picture is read from its file again at the device's
// resolution, on the decode workers, a few pictures ahead of the page being drawn.
//
// Thread: UI thread (or the command line's main thread). Run shows the progress routines'
// texts and keeps the event loop turning (without user input) while it waits for pictures.
#include "capture/print_layout.h"
#include "capture/print_picture.h"

#include <functional>

class QPagedPaintDevice;

namespace quillo {

// The pictures of a run that could not be read: their cells stay without a picture.
struct TPrintFailures {
    int Count = 0;
    QString FirstFile;
    QString FirstError;
};

class TPrintJob {
public:
    TPrintJob(const TPrintLayout& Layout, int LayoutPpiX, int LayoutPpiY);

    // Pictures read ahead of the one being drawn.
    static constexpr int ReadAhead = 4;

    // The finest picture detail sent to the device (dots per inch).
    void SetMaxPpi(int Ppi) { FMaxPpi = Ppi; }

    // Prints pages First..Last (1-based, within 1..PageCount) onto Device, which must already
    // carry its page size and orientation (PrepareDevice) and paint from the paper's corner.
    // Throws quillo::Exception when the device cannot be opened or a page cannot be started;
    // progress is hidden again in any case.
    void Run(QPagedPaintDevice& Device, int First, int Last);

    // Sets Device's page to Setup's paper size and orientation in full page mode: the device
    // paints from the paper's corner, and the layout places the printable area itself.
    static void PrepareDevice(QPagedPaintDevice& Device, const TPageSetup& Setup);

    // Called after each page with the page, its position in the range (from 1) and the
    // range's length.
    std::function<void(int Page, int Position, int Count)> OnPage;

    // What the last Run could not read; each one is also logged (lcCapture, debug).
    const TPrintFailures& Failures() const { return FFailures; }

private:
    TPrintLayout FLayout;
    int FPpiX;
    int FPpiY;
    int FMaxPpi = MaxPrintPpi;
    TPrintFailures FFailures;
};

} // namespace quillo
