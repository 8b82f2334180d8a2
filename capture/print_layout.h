// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How an album's pictures are laid out on printed pages: the six layouts, the page count, the
// grid of cells and where each picture of a page goes. All measures are integer pixels at the
// resolution the layout is computed for (the screen's), so the preview, the page count and the
// printed page agree to the pixel; the printed page maps them onto the printer (see
// page_painter.h).
//
// A plain value with no widgets; UI thread (the preview window, the command line). Copies may be
// handed to workers.
#include "capture/page_setup.h"
#include "capture/print_cell.h"

#include <QList>
#include <QSize>
#include <QStringList>

namespace quillo {

enum class TPrintLayoutKind { OnePicture, Size355, Size46, Size57, Size810, ContactSheet };

// Space around every cell: each cell keeps half of it free on every side.
inline constexpr int CellSpacing = 40;

// Fits Size into Box with integer arithmetic: shrinks by width, then by height; when nothing
// was shrunk and Enlarge is set, grows to the box's width, or to its height when that is
// higher than the box. An empty Size gives an empty result.
QSize FitRect(QSize Size, QSize Box, bool Enlarge);

// The cell of a layout in pixels at PpiX x PpiY; empty for one picture per page.
QSize CellSize(TPrintLayoutKind Kind, int PpiX, int PpiY);

class TPrintLayout {
public:
    // Full paths of the pictures to print, in order.
    const QStringList& Files() const { return FFiles; }
    void SetFiles(const QStringList& Files) { FFiles = Files; }
    // The pictures' captions, in the files' order (missing ones are empty).
    void SetCaptions(const QStringList& Captions) { FCaptions = Captions; }

    // Captions under the contact sheet's cells; off at start.
    bool ShowCaptions() const { return FShowCaptions; }
    void SetShowCaptions(bool Show) { FShowCaptions = Show; }

    const TPageSetup& PageSetup() const { return FPageSetup; }
    void SetPageSetup(const TPageSetup& Setup) { FPageSetup = Setup; }

    TPrintLayoutKind Kind() const { return FKind; }
    void SetKind(TPrintLayoutKind Kind) { FKind = Kind; }

    // "Resize Picture to Fit Frame": fit a single picture to the printable area, and enlarge
    // pictures smaller than their frame.
    bool ShrinkToFit() const { return FShrinkToFit; }
    void SetShrinkToFit(bool Fit) { FShrinkToFit = Fit; }

    int PicturesPerPage() const { return FPicturesPerPage; }
    // The page shown; 1 at start. SetPage takes any value; ApplyLayout brings it into range.
    int Page() const { return FPage; }
    void SetPage(int Page) { FPage = Page; }

    // Pages needed for all files: at least 0 (no files, no pages).
    int PageCount() const;

    // Takes the pictures per page of the current layout at the given resolution (one per page
    // without cells, and then the page is left alone); with cells the page is kept within
    // 1 .. PageCount.
    void ApplyLayout(int PpiX, int PpiY);

    // Columns x rows of a page at the given resolution, each at least 1; 1 x 1 without cells.
    QSize Grid(int PpiX, int PpiY) const;

    // The cells of Page that hold a picture, row by row, at the given resolution. Each cell
    // carries everything needed to place its picture once the picture's size is known.
    QList<TPrintCell> Cells(int Page, int PpiX, int PpiY) const;

private:
    QStringList FFiles;
    QStringList FCaptions;
    bool FShowCaptions = false;
    TPageSetup FPageSetup;
    TPrintLayoutKind FKind = TPrintLayoutKind::OnePicture;
    bool FShrinkToFit = true;
    int FPicturesPerPage = 1;
    int FPage = 1;
};

} // namespace quillo
