// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Print Pictures": lays pictures out on pages in one of six layouts, previews one page at a
// time on a scaled sheet with its margins, changes the page setup and prints a range of pages
// to a printer of the system or to a PDF file.
//
// The layout (page count, cells, places) is computed at the screen's pixels per inch, so the
// preview shows the printed page exactly; printing reads each picture again at the printer's
// resolution (capture/print_job.h). Pictures shown are read once per window and kept until it
// closes (capture/print_picture_cache.h).
// Thread: UI thread only. At most one window exists at a time (ShowPrintPreview).
#include "base/only_instance.h"
#include "capture/print_layout.h"
#include "capture/print_picture_cache.h"

#include <QDialog>
#include <QImage>
#include <memory>

class QCheckBox;
class QFrame;
class QLabel;
class QPrinter;
class QPushButton;
class QRadioButton;

namespace quillo {

class TExGroupBox;
class TPictureList;
class TSkinButton;

class TfrmPrintPreview : public QDialog, public TOnlyInstance<TfrmPrintPreview> {
    Q_OBJECT
public:
    explicit TfrmPrintPreview(QWidget* Parent = nullptr);
    ~TfrmPrintPreview() override;

    // The list's selected pictures in list order, or all of them when none is selected.
    void SetPictures(TPictureList* List);
    void SetFiles(const QStringList& Files); // the same from file names
    void SetAlbumName(const QString& Name) { FAlbumName = Name; }

    int PageCount() const { return FLayout.PageCount(); }
    int Page() const { return FLayout.Page(); }
    int PicturesPerPage() const { return FLayout.PicturesPerPage(); }
    const TPrintLayout& Layout() const { return FLayout; }
    TPageSetup PageSetup() const { return FLayout.PageSetup(); }
    // The screen's pixels per inch, at which pages are laid out.
    int ScreenPpiX() const;
    int ScreenPpiY() const;
    // The print job's title: maker, program and the album's name.
    QString JobTitle() const;
    // The composed page shown in the preview.
    const QImage& PreviewImage() const { return FPreview; }
    const TPrintPictureCache& Cache() const { return FCache; }

    void UpdatePageText();
    void ApplyLayout();
    void LayoutSheet();
    void Redraw();

    // The printer the print dialog chooses and the page setup edits.
    QPrinter& Printer() { return *FPrinter; }
    // Raises the page setup's margins to the printer's hardware margins and lays the sheet out
    // again when that changed them, so the preview shows what the printer prints.
    void KeepClearOfPrinter();

    // Prints pages First..Last onto Printer (as the print dialog left it: a printer or a PDF
    // file), with the page setup of this window. Errors are shown in a box.
    void PrintPages(QPrinter& Printer, int First, int Last);

protected:
    void showEvent(QShowEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void BuildControls();
    TPrintLayoutKind CheckedLayout() const;
    // Draws page Page onto Target (white first), reading pictures through the cache.
    void RenderPage(QImage& Target, int Page);
    void sbPrevMouseDown();
    void sbNextMouseDown();
    void btnPrintClick();
    void btnPageSetupClick();
    void cbShrinkToFitClick();

    TPrintLayout FLayout;
    TPrintPictureCache FCache;
    QString FAlbumName;
    QImage FPreview;
    std::unique_ptr<QPrinter> FPrinter; // the page setup and the printer chosen in this window
    bool FRendering = false;
    bool FRedrawPending = false;

    TExGroupBox* egbLayout = nullptr;
    QRadioButton* rbOnePicture = nullptr;
    QRadioButton* rbSize355 = nullptr;
    QRadioButton* rbSize46 = nullptr;
    QRadioButton* rbSize57 = nullptr;
    QRadioButton* rbSize810 = nullptr;
    QRadioButton* rbContactSheet = nullptr;
    QCheckBox* cbShrinkToFit = nullptr;
    QCheckBox* cbCaptions = nullptr; // captions under the contact sheet's cells
    TSkinButton* sbPrev = nullptr;
    TSkinButton* sbNext = nullptr;
    QLabel* lblPageOfPages = nullptr;
    QPushButton* btnPrint = nullptr;
    QPushButton* btnPageSetup = nullptr;
    QPushButton* btnCancel = nullptr;
    QWidget* pnlPreview = nullptr;
    QWidget* pnlShadow = nullptr;
    QFrame* pnlPicture = nullptr;
    QWidget* pnlMargins = nullptr;
    QFrame* shpMargins = nullptr;
    QLabel* imgPicture = nullptr;
};

// Shows the print preview modally for List's pictures when none is open and List is given.
void ShowPrintPreview(const QString& AlbumName, TPictureList* List, QWidget* Parent = nullptr);

} // namespace quillo
