// SPDX-License-Identifier: GPL-3.0-or-later
#include "capture/frm_print_preview.h"

#include "Source/resources.h"
#include "album/picture_item.h"
#include "base/exception.h"
#include "base/globals.h"
#include "base/messagebox.h"
#include "capture/page_painter.h"
#include "capture/print_job.h"
#include "controls/ex_group_box.h"
#include "controls/ex_styles.h"
#include "controls/skin_button.h"
#include "lists/picture_list.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>

namespace quillo {

namespace {

// The window's plain title, also put back when RenderPage has finished showing its reading
// progress there. A free function has no tr() of its own, so the class name is given as the
// translation context by hand.
QString printCaption() {
    return QCoreApplication::translate("quillo::TfrmPrintPreview", "Print Pictures");
}

// Loads the arrow at the parent's pixel ratio so that it stays sharp on scaled screens, then
// freezes the button at the size it has by then, so the pager's layout cannot stretch it.
TSkinButton* arrowButton(QWidget* Parent, TResource Resource, const QString& Name) {
    auto* b = new TSkinButton(Parent);
    b->setObjectName(Name);
    b->SetPicture(QPixmap::fromImage(LoadImageResource(Resource, Parent->devicePixelRatioF())));
    b->SetPushButton(false);
    b->setFixedSize(b->size());
    return b;
}

} // namespace

// The printer is made before the body runs because the start page is fitted to its margins below.
// The controls come before the size, since minimumSizeHint depends on them. Nothing is composed
// yet: that waits for showEvent.
TfrmPrintPreview::TfrmPrintPreview(QWidget* Parent)
    : QDialog(Parent), FPrinter(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    setObjectName(QStringLiteral("frmPrintPreview"));
    setWindowTitle(printCaption());
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setSizeGripEnabled(true);
    BuildControls();
    // Large fonts make the controls taller: the window never starts larger than the screen's
    // free area (less room for the frame's title bar).
    QSize start(760, 560);
    // With no screen known the size stays 760 x 560. A free area of 800 x 600 gives a limit of 784
    // x 552 and so a start of 760 x 552, unless the minimum size hint asks for more.
    if (const QScreen* s = screen()) {
        const QRect free = s->availableGeometry();
        start = start.boundedTo(free.size() - QSize(16, 48)).expandedTo(minimumSizeHint());
    }
    resize(start);
    // The start page keeps clear of the default printer's hardware margins.
    FLayout.SetPageSetup(FLayout.PageSetup().ClearOf(FPrinter->pageLayout()));
    const TPageSetup::TPixels pixels = FLayout.PageSetup().Pixels(ScreenPpiX(), ScreenPpiY());
    // The cache's box is the printable area at the screen's pixels per inch. It must follow each
    // change of the page setup, so btnPageSetupClick and KeepClearOfPrinter set it again before
    // they redraw.
    FCache.SetBox(QSize(pixels.PrintableWidth(), pixels.PrintableHeight()));
    UpdatePageText();
}

// Defined here, where QPrinter is a complete type: the header only declares it, and the unique_ptr
// needs the full class to delete it.
TfrmPrintPreview::~TfrmPrintPreview() = default;

// Called once, from the constructor. Each control gets a parent inside this window, so Qt deletes
// them with it and the raw pointers in the class own nothing.
void TfrmPrintPreview::BuildControls() {
    egbLayout = new TExGroupBox(this);
    egbLayout->setObjectName(QStringLiteral("egbLayout"));
    egbLayout->SetColorGradientTop(ColorFromRef(0x00F6F4EC));
    egbLayout->SetColorGradientBtm(ColorFromRef(0x00E0A279));
    egbLayout->SetColorBorder(ColorFromRef(0x00A47458));
    egbLayout->SetHeaderFontColor(ColorFromRef(0x007B2D02));
    QFont bold = egbLayout->HeaderFont();
    bold.setBold(true);
    egbLayout->SetHeaderFont(bold);
    egbLayout->SetBorder(18);
    egbLayout->SetCaption(tr("Select Layout"));
    auto* radios = new QVBoxLayout(egbLayout);
    radios->setSpacing(4);
    // Makes one layout choice. The slot captures only this, because it runs long after the
    // references held by the outer lambda are gone. It listens to clicked, which setChecked does
    // not send, so the initial check below starts no layout while controls are still missing.
    auto radio = [&](const char* Name, const QString& Text) {
        auto* r = new QRadioButton(Text, egbLayout);
        r->setObjectName(QLatin1String(Name));
        radios->addWidget(r);
        connect(r, &QRadioButton::clicked, this, [this] { ApplyLayout(); });
        return r;
    };
    rbOnePicture = radio("rbOnePicture", tr("One Picture per Page"));
    rbSize355 = radio("rbSize355", tr("3.5 x 5 Size Picture"));
    rbSize46 = radio("rbSize46", tr("4 x 6 Size Pictures"));
    rbSize57 = radio("rbSize57", tr("5 x 7 Size Pictures"));
    rbSize810 = radio("rbSize810", tr("8 x 10 Size Pictures"));
    rbContactSheet = radio("rbContactSheet", tr("Contact Sheet"));
    // Radio buttons with the same parent exclude each other, so one stays checked from here on,
    // and CheckedLayout can test them one by one.
    rbOnePicture->setChecked(true);

    cbShrinkToFit = new QCheckBox(tr("Resize Picture to Fit Frame"), this);
    cbShrinkToFit->setObjectName(QStringLiteral("cbShrinkToFit"));
    cbShrinkToFit->setChecked(true);
    connect(cbShrinkToFit, &QCheckBox::clicked, this, [this] { cbShrinkToFitClick(); });
    cbCaptions = new QCheckBox(tr("Print Captions on Contact Sheet"), this);
    cbCaptions->setObjectName(QStringLiteral("cbCaptions"));
    // Captions change how the page is drawn, so the page is composed again without going through
    // ApplyLayout.
    connect(cbCaptions, &QCheckBox::clicked, this, [this] {
        FLayout.SetShowCaptions(cbCaptions->isChecked());
        Redraw();
    });

    sbPrev = arrowButton(this, TResource::ArrowLeft, QStringLiteral("sbPrev"));
    sbPrev->setAccessibleName(tr("Previous page"));
    sbNext = arrowButton(this, TResource::ArrowRight, QStringLiteral("sbNext"));
    sbNext->setAccessibleName(tr("Next page"));
    connect(sbPrev, &QAbstractButton::pressed, this, [this] { sbPrevMouseDown(); });
    connect(sbNext, &QAbstractButton::pressed, this, [this] { sbNextMouseDown(); });
    // Page Up / Page Down turn pages from anywhere in the window.
    connect(new QShortcut(QKeySequence(Qt::Key_PageUp), this), &QShortcut::activated, this,
            [this] { sbPrevMouseDown(); });
    connect(new QShortcut(QKeySequence(Qt::Key_PageDown), this), &QShortcut::activated, this,
            [this] { sbNextMouseDown(); });
    lblPageOfPages = new QLabel(tr("1 of 1"), this);
    lblPageOfPages->setObjectName(QStringLiteral("lblPageOfPages"));
    lblPageOfPages->setAlignment(Qt::AlignCenter);

    btnPrint = new QPushButton(QStringLiteral("Print..."), this);
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    btnPrint->setDefault(true);
    btnPageSetup = new QPushButton(tr("Page Setup..."), this);
    btnPageSetup->setObjectName(QStringLiteral("btnPageSetup"));
    btnCancel = new QPushButton(tr("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnPrint, &QPushButton::clicked, this, [this] { btnPrintClick(); });
    connect(btnPageSetup, &QPushButton::clicked, this, [this] { btnPageSetupClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    // The preview: a gray area holding the sheet, its shadow and the dashed margin frame.
    pnlPreview = new QWidget(this);
    pnlPreview->setObjectName(QStringLiteral("pnlPreview"));
    pnlPreview->setAutoFillBackground(true);
    QPalette gray = pnlPreview->palette();
    gray.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    pnlPreview->setPalette(gray);
    pnlPreview->setMinimumSize(200, 200);
    // eventFilter lays the sheet out again whenever this area changes size. The widgets inside
    // have no layout manager and are placed by hand in LayoutSheet.
    pnlPreview->installEventFilter(this);
    // Made before pnlPicture: later siblings lie on top, so the sheet covers its shadow except for
    // the offset edge.
    pnlShadow = new QWidget(pnlPreview);
    pnlShadow->setObjectName(QStringLiteral("pnlShadow"));
    pnlShadow->setAutoFillBackground(true);
    QPalette dark = pnlShadow->palette();
    dark.setColor(QPalette::Window, QColor(0x40, 0x40, 0x40));
    pnlShadow->setPalette(dark);
    pnlPicture = new QFrame(pnlPreview);
    pnlPicture->setObjectName(QStringLiteral("pnlPicture"));
    pnlPicture->setFrameShape(QFrame::Box);
    pnlPicture->setLineWidth(1);
    pnlPicture->setAutoFillBackground(true);
    QPalette white = pnlPicture->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    pnlPicture->setPalette(white);
    pnlMargins = new QWidget(pnlPicture);
    pnlMargins->setObjectName(QStringLiteral("pnlMargins"));
    shpMargins = new QFrame(pnlMargins);
    // The style sheet below selects the frame by this very name; changing one without the other
    // loses the dashed line.
    shpMargins->setObjectName(QStringLiteral("Shape1"));
    shpMargins->setStyleSheet(QStringLiteral("QFrame#Shape1 { border: 1px dashed #c0c0c0; }"));
    // Made after the dashed frame and so stacked above it. LayoutSheet keeps it one pixel inside,
    // which leaves the dashes visible.
    imgPicture = new QLabel(pnlMargins);
    imgPicture->setObjectName(QStringLiteral("imgPicture"));

    auto* pager = new QHBoxLayout;
    pager->addWidget(sbPrev);
    pager->addWidget(lblPageOfPages, 1);
    pager->addWidget(sbNext);
    auto* left = new QVBoxLayout;
    left->addWidget(egbLayout);
    left->addWidget(cbShrinkToFit);
    left->addWidget(cbCaptions);
    left->addSpacing(8);
    left->addLayout(pager);
    left->addStretch(1);
    left->addWidget(btnPrint);
    left->addWidget(btnPageSetup);
    left->addWidget(btnCancel);
    auto* side = new QWidget(this);
    side->setLayout(left);
    // As wide as its texts need at the user's font size, and no wider.
    side->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    side->setMinimumWidth(200);
    auto* all = new QHBoxLayout(this);
    all->addWidget(side);
    all->addWidget(pnlPreview, 1);
}

int TfrmPrintPreview::ScreenPpiX() const {
    return logicalDpiX();
}

int TfrmPrintPreview::ScreenPpiY() const {
    return logicalDpiY();
}

QString TfrmPrintPreview::JobTitle() const {
    QString title = MakerName + QLatin1Char(' ') + ProgramName;
    if (!FAlbumName.isEmpty()) title += QStringLiteral(" - ") + FAlbumName;
    return title;
}

// Copies file names and captions out of the list and keeps no pointer to it. List must not be
// null.
void TfrmPrintPreview::SetPictures(TPictureList* List) {
    QStringList files, captions;
    QList<int> rows = List->SelectedIndexes();
    if (rows.isEmpty())
        for (int i = 0; i < List->ItemCount(); ++i)
            rows << i;
    // Rows without a picture are skipped. Both lists grow together, so a caption keeps the same
    // index as its file.
    for (int i : rows)
        if (const TPictureItem* item = List->Picture(i)) {
            files << item->FileName();
            captions << item->Caption();
        }
    SetFiles(files);
    FLayout.SetCaptions(captions);
}

// Updates the page count and arrows but composes nothing; the first page is drawn when the window
// is shown.
void TfrmPrintPreview::SetFiles(const QStringList& Files) {
    FLayout.SetFiles(Files);
    UpdatePageText();
}

// One picture per page is also the answer when none of the other buttons is checked.
TPrintLayoutKind TfrmPrintPreview::CheckedLayout() const {
    if (rbSize355->isChecked()) return TPrintLayoutKind::Size355;
    if (rbSize46->isChecked()) return TPrintLayoutKind::Size46;
    if (rbSize57->isChecked()) return TPrintLayoutKind::Size57;
    if (rbSize810->isChecked()) return TPrintLayoutKind::Size810;
    if (rbContactSheet->isChecked()) return TPrintLayoutKind::ContactSheet;
    return TPrintLayoutKind::OnePicture;
}

// Has to run after anything that changes the page or the page count. On page 1 of 3 only the next
// arrow is enabled, on page 3 only the previous one.
void TfrmPrintPreview::UpdatePageText() {
    lblPageOfPages->setText(tr("%1 of %2").arg(FLayout.Page()).arg(PageCount()));
    sbPrev->setEnabled(FLayout.Page() > 1);
    sbNext->setEnabled(FLayout.Page() < PageCount());
}

// The kind is set first because the layout is computed from it. The page text comes before the
// redraw, which may take long while pictures are read, so the new count shows at once.
void TfrmPrintPreview::ApplyLayout() {
    FLayout.SetKind(CheckedLayout());
    FLayout.ApplyLayout(ScreenPpiX(), ScreenPpiY());
    UpdatePageText();
    Redraw();
}

void TfrmPrintPreview::sbPrevMouseDown() {
    // Page Up calls this directly, whatever the state of the arrow button, so the limit is checked
    // here as well.
    if (FLayout.Page() < 2) return;
    FLayout.SetPage(FLayout.Page() - 1);
    UpdatePageText();
    Redraw();
}

void TfrmPrintPreview::sbNextMouseDown() {
    // The same check for Page Down, which would otherwise step past the last page.
    if (FLayout.Page() >= PageCount()) return;
    FLayout.SetPage(FLayout.Page() + 1);
    UpdatePageText();
    Redraw();
}

void TfrmPrintPreview::cbShrinkToFitClick() {
    FLayout.SetShrinkToFit(cbShrinkToFit->isChecked());
    Redraw();
}

void TfrmPrintPreview::showEvent(QShowEvent* Event) {
    QDialog::showEvent(Event);
    // The sheet is placed first: Redraw, which ApplyLayout ends with, composes the page at the
    // size imgPicture got here.
    LayoutSheet();
    ApplyLayout();
}

// Only watches: the event goes on to the preview area as usual.
bool TfrmPrintPreview::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == pnlPreview && Event->type() == QEvent::Resize) LayoutSheet();
    return QDialog::eventFilter(Watched, Event);
}

// Scales the paper into the preview area and places sheet, shadow, margin frame and picture. Take
// a page of 816 x 1056 with margins of 96, drawn as a sheet of 408 x 528 in an area of 438 x 558.
// The sheet starts at 15, 15 and its shadow at 19, 19; each margin becomes 96 * 408 / 816 = 48;
// the margin frame is 310 x 430 and the picture 308 x 428.
void TfrmPrintPreview::LayoutSheet() {
    const TPageSetup::TPixels page = FLayout.PageSetup().Pixels(ScreenPpiX(), ScreenPpiY());
    // The page's size divides the margins below, so a page without one leaves the sheet as it is.
    if (page.PageWidth <= 0 || page.PageHeight <= 0) return;
    // The 30 pixels leave a gap of at least 15 on each side, enough for the shadow's offset of 4.
    const QSize sheet = FitRect(QSize(page.PageWidth, page.PageHeight),
                                QSize(pnlPreview->width() - 30, pnlPreview->height() - 30), false);
    const int w = std::max(sheet.width(), 4), h = std::max(sheet.height(), 4);
    // Multiplied before dividing: in whole numbers 96 / 816 alone would be 0 and the margin would
    // vanish.
    const int left = page.MarginLeft * w / page.PageWidth;
    const int right = page.MarginRight * w / page.PageWidth;
    const int top = page.MarginTop * h / page.PageHeight;
    const int bottom = page.MarginBottom * h / page.PageHeight;
    pnlPicture->setGeometry((pnlPreview->width() - w) / 2, (pnlPreview->height() - h) / 2, w, h);
    pnlShadow->setGeometry(pnlPicture->x() + 4, pnlPicture->y() + 4, w, h);
    // Children of the sheet sit in its client area, inside its 1-pixel border.
    const QRect client = pnlPicture->contentsRect();
    // Margins count from the sheet's outer edge, while the client area starts one pixel inside it;
    // the 1 taken off makes up for that.
    pnlMargins->setGeometry(client.left() + left - 1, client.top() + top - 1,
                            std::max(2, client.width() - left - right),
                            std::max(2, client.height() - top - bottom));
    shpMargins->setGeometry(0, 0, pnlMargins->width(), pnlMargins->height());
    // At least one pixel each way, because a painter cannot work on the null image that an empty
    // size would give.
    imgPicture->setGeometry(1, 1, std::max(1, pnlMargins->width() - 2),
                            std::max(1, pnlMargins->height() - 2));
    Redraw();
}

void TfrmPrintPreview::Redraw() {
    // Composing lets pending events run, which may ask for another redraw: that one waits until
    // the page being composed is done.
    if (FRendering) {
        FRedrawPending = true;
        return;
    }
    // A request that arrives while the page is composed leads to another pass, unless the window
    // has been closed meanwhile. Many requests during one pass still cost only one more.
    do {
        // Cleared before composing, not after, or a request made during RenderPage would be lost.
        FRedrawPending = false;
        // Size and page number are read anew on each pass, so a resize or page turn made during
        // the last one is taken up.
        QImage page(imgPicture->size(), QImage::Format_RGB32);
        RenderPage(page, FLayout.Page());
        FPreview = page;
        imgPicture->setPixmap(QPixmap::fromImage(FPreview));
    } while (FRedrawPending && isVisible());
}

void TfrmPrintPreview::RenderPage(QImage& Target, int Page) {
    FRendering = true;
    // Runs on an exception too. If FRendering stayed set, each later Redraw would only note its
    // request and return, and the preview would never change again.
    const auto restore = qScopeGuard([this] {
        setWindowTitle(printCaption());
        FRendering = false;
    });
    Target.fill(Qt::white);
    const int ppiX = ScreenPpiX(), ppiY = ScreenPpiY();
    const TPageSetup::TPixels pixels = FLayout.PageSetup().Pixels(ppiX, ppiY);
    // Maps the printable area, in screen pixels, onto the whole target. In the example at
    // LayoutSheet, 624 x 864 is drawn into 308 x 428.
    const TPageMapping mapping = TPageMapping::Stretched(
        pixels.PrintableWidth(), pixels.PrintableHeight(), Target.width(), Target.height());
    const QSize grid = FLayout.Grid(ppiX, ppiY);
    const int cells = grid.width() * grid.height();
    QPainter painter(&Target);
    DrawPage(painter, FLayout, Page, ppiX, ppiY, mapping, [&](const TPrintCell& Cell) {
        if (cells > 1) {
            // Pictures are read here the first time; show how far the page is and keep the
            // window alive meanwhile.
            setWindowTitle(tr("%1 (reading %2%)")
                               .arg(printCaption())
                               .arg((Cell.Row * Cell.Columns + Cell.Column) * 100 / cells));
            // Clicks, resizes and closing are handled in here, in the middle of painting.
            // FRendering keeps a Redraw they cause from starting a second composition inside this
            // one.
            QCoreApplication::processEvents();
        }
        const TPrintPictureCache::TEntry& entry = FCache.Picture(Cell.FileName, Cell.ReadBox());
        return PlacePicture(Cell, mapping, entry.Picture, entry.FullSize);
    });
}

// Asks for printer and range, fits the margins to the printer chosen, then prints. Without pages
// no dialog opens.
void TfrmPrintPreview::btnPrintClick() {
    if (PageCount() < 1) return;
    // Qt's print dialog puts the printer back on the default device while it is made, and then
    // offers "Print to File (PDF)" only when the printer still says so as it shows: the last
    // choice of this window is given back to the printer in between.
    const bool toFile = FPrinter->outputFormat() == QPrinter::PdfFormat;
    const QString file = FPrinter->outputFileName();
    QPrintDialog dialog(FPrinter.get(), this);
    if (toFile) {
        FPrinter->setOutputFormat(QPrinter::PdfFormat);
        FPrinter->setOutputFileName(file);
    }
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, true);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialog.setMinMax(1, PageCount());
    // The range fields start at the page on view.
    dialog.setFromTo(FLayout.Page(), FLayout.Page());
    if (dialog.exec() != QDialog::Accepted) return;
    KeepClearOfPrinter(); // the printer chosen may not print as near the edge as the last
    // Read after KeepClearOfPrinter, because wider margins may lay the pictures out on a different
    // number of pages.
    int first = 1, last = PageCount();
    switch (dialog.printRange()) {
    case QAbstractPrintDialog::AllPages:
        break;
    // The preview has no selection of its own, so this choice prints the page on view, like
    // CurrentPage.
    case QAbstractPrintDialog::Selection:
    case QAbstractPrintDialog::CurrentPage:
        first = last = FLayout.Page();
        break;
    case QAbstractPrintDialog::PageRange:
        // Keeps the range inside the pages and in order. With 5 pages, 4 to 9 becomes 4 to 5, and
        // 4 to 2 becomes page 4 alone, since the end is never below the start.
        first = std::clamp(dialog.fromPage(), 1, PageCount());
        last = std::clamp(dialog.toPage(), first, PageCount());
        break;
    }
    PrintPages(*FPrinter, first, last);
}

void TfrmPrintPreview::PrintPages(QPrinter& Printer, int First, int Last) {
    // Set before the job starts, as Qt ignores a document name given once printing is under way.
    Printer.setDocName(JobTitle());
    TPrintJob::PrepareDevice(Printer, FLayout.PageSetup());
    try {
        // The job gets the same pixels per inch as the preview, so both divide the pictures into
        // pages alike.
        TPrintJob job(FLayout, ScreenPpiX(), ScreenPpiY());
        job.Run(Printer, First, Last);
    } catch (const Exception& e) {
        // A silent exception ends the job without a message. Anything not derived from Exception
        // passes on to the caller.
        if (!e.isSilent()) ShowMessageBox(e.message(), TMsgKind::mkError);
    }
}

void TfrmPrintPreview::btnPageSetupClick() {
    // The dialog edits the printer's page, which carries this window's page setup in.
    FPrinter->setFullPage(false);
    FPrinter->setPageLayout(FLayout.PageSetup().ToPageLayout());
    QPageSetupDialog dialog(FPrinter.get(), this);
    if (dialog.exec() == QDialog::Accepted)
        FLayout.SetPageSetup(
            TPageSetup::FromPageLayout(FPrinter->pageLayout()).ClearOf(FPrinter->pageLayout()));
    const TPageSetup::TPixels pixels = FLayout.PageSetup().Pixels(ScreenPpiX(), ScreenPpiY());
    // Reached after Cancel too, then with the setup unchanged. The box is set before the two calls
    // below, which compose the page from the cache.
    FCache.SetBox(QSize(pixels.PrintableWidth(), pixels.PrintableHeight()));
    LayoutSheet();
    ApplyLayout();
}

void TfrmPrintPreview::KeepClearOfPrinter() {
    const TPageSetup clear = FLayout.PageSetup().ClearOf(FPrinter->pageLayout());
    // Spares a new layout and redraw when the margins already clear the printer's.
    if (clear == FLayout.PageSetup()) return;
    FLayout.SetPageSetup(clear);
    const TPageSetup::TPixels pixels = clear.Pixels(ScreenPpiX(), ScreenPpiY());
    FCache.SetBox(QSize(pixels.PrintableWidth(), pixels.PrintableHeight()));
    LayoutSheet();
    ApplyLayout();
}

void ShowPrintPreview(const QString& AlbumName, TPictureList* List, QWidget* Parent) {
    // exec() below runs its own event loop, so this can be called again while the window is open;
    // such a call does nothing.
    if (TfrmPrintPreview::Instance() || !List) return;
    TfrmPrintPreview preview(Parent);
    // Filled before exec(), so the first showing already lays out and draws the pictures.
    preview.SetPictures(List);
    preview.SetAlbumName(AlbumName);
    preview.exec();
}

} // namespace quillo
