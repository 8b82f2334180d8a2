// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/frm_new_album_wizard.h"

#include "album/album.h"
#include "album/album_type.h"
#include "album/memo_text.h"
#include "album/properties_form.h"
#include "base/exception.h"
#include "base/globals.h"
#include "base/helper.h"
#include "base/messagebox.h"
#include "controls/ex_group_box.h"
#include "controls/wizard_header.h"
#include "lists/image_explorer.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeView>
#include <QVBoxLayout>

namespace quillo {

namespace {

// Indexed by page number, so there must be one title for each page, in the order in which the
// constructor adds the pages. The macro just marks the texts for translation; tr() looks them up
// when they are shown, and finds them because the context given here is the class name.
const char* const kPageTitles[] = {
    QT_TRANSLATE_NOOP("quillo::TfrmNewAlbumWizard", "Welcome to the New Photo Album Wizard"),
    QT_TRANSLATE_NOOP("quillo::TfrmNewAlbumWizard", "Specify the new album properties"),
    QT_TRANSLATE_NOOP("quillo::TfrmNewAlbumWizard",
                      "Select folder with photos. You may skip this step."),
    QT_TRANSLATE_NOOP("quillo::TfrmNewAlbumWizard", "Ready to create the new photo album."),
};

QLabel* newText(const QString& Text, QWidget* Parent) {
    auto* label = new QLabel(Text, Parent);
    label->setWordWrap(true);
    // Without this the label would guess the format, and a text that looks like markup would be
    // shown as rich text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

// A page with its introduction text on top; the rest goes below in the returned layout.
QVBoxLayout* newPage(QWidget*& Page, QWidget* Owner, const QString& Name, const QString& Intro) {
    // Page is an output: the caller's pointer is set here, and the caller adds its fields to the
    // returned layout.
    Page = new QWidget(Owner);
    Page->setObjectName(Name);
    auto* layout = new QVBoxLayout(Page);
    layout->setContentsMargins(12, 10, 12, 6);
    layout->addWidget(newText(Intro, Page));
    return layout;
}

} // namespace

// The album is the caller's and is edited in place. The pages are built before anything is
// connected, since the handlers reach into widgets of several pages. A null album is tolerated:
// the fields then stay empty and Apply refuses.
TfrmNewAlbumWizard::TfrmNewAlbumWizard(TAlbum* Album, QWidget* Parent)
    : QDialog(Parent), FAlbum(Album) {
    setObjectName(QStringLiteral("frmNewAlbumWizard"));
    setWindowTitle(tr("New Photo Album Wizard"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    // White header band with the step caption.
    auto* header = new TWizardHeader(QStringLiteral("lblCaptionText"), QString(), QIcon(), 0, this);
    lblCaptionText = header->Title();

    // Pages are created in tab order; the buttons come last.
    pcMain = new QStackedWidget(this);
    pcMain->setObjectName(QStringLiteral("pcMain"));
    // The order of these four calls gives the page numbers that ShowPage and kPageTitles work
    // with. The stored pointers let the other methods ask which page is showing without relying on
    // a number.
    pcMain->addWidget(tsWelcome = NewWelcomePage());
    pcMain->addWidget(tsProperties = NewPropertiesPage());
    pcMain->addWidget(tsImages = NewImagesPage());
    pcMain->addWidget(tsFinish = NewFinishPage());

    btnBack = new QPushButton(tr("< Back"), this);
    btnBack->setObjectName(QStringLiteral("btnBack"));
    btnNext = new QPushButton(tr("Next >"), this);
    btnNext->setObjectName(QStringLiteral("btnNext"));
    // Enter then presses Next without moving the focus, which is another reason why the handler
    // itself must check the field being edited.
    btnNext->setDefault(true);
    btnCancel = new QPushButton(tr("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // A click leaves the focus where it is, so the page's own field checks run once, in the
    // button's handler, and a refused value keeps the user on the page.
    for (QPushButton* b : {btnBack, btnNext, btnCancel})
        b->setFocusPolicy(Qt::TabFocus);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(8, 4, 8, 8);
    buttons->addStretch(1);
    buttons->addWidget(btnBack);
    buttons->addWidget(btnNext);
    buttons->addSpacing(8);
    buttons->addWidget(btnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header);
    layout->addWidget(NewSeparator(this));
    layout->addWidget(pcMain, 1);
    layout->addWidget(NewSeparator(this));
    layout->addLayout(buttons);
    resize(560, 460);

    connect(btnNext, &QPushButton::clicked, this, &TfrmNewAlbumWizard::btnNextClick);
    connect(btnBack, &QPushButton::clicked, this, &TfrmNewAlbumWizard::btnBackClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cbAddPictures, &QCheckBox::toggled, this, &TfrmNewAlbumWizard::cbAddPicturesClick);
    // Both signals are needed: selectionChanged follows the keyboard, while a click on the folder
    // already selected changes no selection and still loads the preview again.
    connect(stvBrowser, &QTreeView::clicked, this, &TfrmNewAlbumWizard::StartPreview);
    connect(stvBrowser->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TfrmNewAlbumWizard::StartPreview);

    // The box starts unchecked and so sends no signal. Calling the handler directly disables the
    // tree and hides the preview to match.
    cbAddPicturesClick();
    ShowPage(0);
}

TfrmNewAlbumWizard::~TfrmNewAlbumWizard() {
    // The explorer is a child widget and is deleted after this body has run, so it can still be
    // told to stop here.
    StopPreview();
}

QWidget* TfrmNewAlbumWizard::NewWelcomePage() {
    QWidget* page = nullptr;
    auto* layout =
        newPage(page, pcMain, QStringLiteral("tsWelcome"),
                tr("Welcome to the Album Creation Wizard. This wizard will help you create a "
                   "new photo album. You can specify album name, type, description, keywords "
                   "and even choose which photos you want to add to the album."));
    layout->addStretch(1);
    layout->addWidget(newText(tr("Click Next to proceed, click Cancel to quit the wizard."), page));
    return page;
}

QWidget* TfrmNewAlbumWizard::NewPropertiesPage() {
    QWidget* page = nullptr;
    auto* layout = newPage(page, pcMain, QStringLiteral("tsProperties"),
                           tr("Here you can specify album name, type, description "
                              "and keywords for the new album."));
    edtTitle = new QLineEdit(page);
    edtTitle->setObjectName(QStringLiteral("edtTitle"));
    mmDescription = new QPlainTextEdit(page);
    mmDescription->setObjectName(QStringLiteral("mmDescription"));
    mmDescription->setTabChangesFocus(true);
    mmKeywords = new QPlainTextEdit(page);
    mmKeywords->setObjectName(QStringLiteral("mmKeywords"));
    mmKeywords->setTabChangesFocus(true);
    // Room for three lines of text, with 10 pixels added for the frame and margins.
    mmKeywords->setFixedHeight(mmKeywords->fontMetrics().lineSpacing() * 3 + 10);
    cbAlbumType = new QComboBox(page);
    cbAlbumType->setObjectName(QStringLiteral("cbAlbumType"));
    // Items are added in the order of the type numbers, so an item's index is its album type.
    // LoadProperties and Apply convert between the two with a plain cast; sorting the list or
    // inserting an item would break that.
    for (int t = 0; t < AlbumTypeCount; ++t)
        cbAlbumType->addItem(AlbumTypeIcon(t), AlbumTypeText(t));
    AddLabelledFields(layout, page,
                      {{tr("Album &Name:"), edtTitle},
                       {tr("&Description:"), mmDescription},
                       {tr("&Keywords:"), mmKeywords},
                       {tr("Album &Type:"), cbAlbumType}});
    // The title and the keywords are checked when the focus leaves them. The description has no
    // such check and is stored by Apply.
    edtTitle->installEventFilter(this);
    mmKeywords->installEventFilter(this);
    return page;
}

QWidget* TfrmNewAlbumWizard::NewImagesPage() {
    QWidget* page = nullptr;
    auto* layout =
        newPage(page, pcMain, QStringLiteral("tsImages"),
                tr("Here you can select a folder which contains the pictures you would like "
                   "to add to the newly created album. Check the \"Add pictures\" check box "
                   "before selecting the folder with pictures."));
    cbAddPictures = new QCheckBox(tr("&Add pictures from selected folder"), page);
    cbAddPictures->setObjectName(QStringLiteral("cbAddPictures"));
    layout->addWidget(cbAddPictures);

    // Folders only, from "/" down, opened at the home folder. Nothing is selected until the
    // user picks a folder, so no folder is taken by default.
    FFolderModel = new QFileSystemModel(this);
    // The tree does not follow changes on disk, so a folder in it may be gone by the time it is
    // picked. SelectedFolder checks for that.
    FFolderModel->setOption(QFileSystemModel::DontWatchForChanges, true);
    FFolderModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    FFolderModel->setRootPath(QStringLiteral("/"));
    stvBrowser = new QTreeView(page);
    stvBrowser->setObjectName(QStringLiteral("stvBrowser"));
    stvBrowser->setModel(FFolderModel);
    stvBrowser->setHeaderHidden(true);
    // Leaves column 0, the folder name, and hides the columns for size, type and date.
    for (int c = 1; c < FFolderModel->columnCount(); ++c)
        stvBrowser->hideColumn(c);
    stvBrowser->setSelectionMode(QAbstractItemView::SingleSelection);
    stvBrowser->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const QModelIndex home = FFolderModel->index(QDir::homePath());
    if (home.isValid()) {
        // NoUpdate makes the home folder current without selecting it, so SelectedFolder still
        // returns an empty string.
        stvBrowser->selectionModel()->setCurrentIndex(home, QItemSelectionModel::NoUpdate);
        // A row shows only when its ancestors are open. For /home/user this expands /home and then
        // /, and leaves the home folder itself closed.
        for (QModelIndex p = home.parent(); p.isValid(); p = p.parent())
            stvBrowser->expand(p);
        stvBrowser->scrollTo(home);
    }

    egbFolderPreview = new TExGroupBox(page);
    egbFolderPreview->setObjectName(QStringLiteral("egbFolderPreview"));
    egbFolderPreview->SetCaption(tr("Folder Preview"));
    auto* boxLayout = new QVBoxLayout(egbFolderPreview);
    pnlFolderPreview = new QWidget(egbFolderPreview);
    pnlFolderPreview->setObjectName(QStringLiteral("pnlFolderPreview"));
    boxLayout->addWidget(pnlFolderPreview);
    auto* panelLayout = new QVBoxLayout(pnlFolderPreview);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    FImageExplorer = new TImageExplorer(pnlFolderPreview);
    FImageExplorer->setObjectName(QStringLiteral("FImageExplorer"));
    FImageExplorer->SetExtensions(PictureExtensions);
    FImageExplorer->SetThumbWidth(64);
    FImageExplorer->SetThumbHeight(64);
    // A preview: captions are not edited here.
    FImageExplorer->setEditTriggers(QAbstractItemView::NoEditTriggers);
    panelLayout->addWidget(FImageExplorer);

    auto* row = new QHBoxLayout;
    row->addWidget(stvBrowser, 1);
    row->addWidget(egbFolderPreview, 1);
    layout->addLayout(row, 1);
    return page;
}

QWidget* TfrmNewAlbumWizard::NewFinishPage() {
    QWidget* page = nullptr;
    auto* layout =
        newPage(page, pcMain, QStringLiteral("tsFinish"),
                tr("Congradulations! The new photo album is about to be created. If you want "
                   "to change some of the album settings, please push the Back button. To "
                   "create a new album, click Finish. To quit without creating the album, "
                   "click Cancel."));
    layout->addStretch(1);
    return page;
}

void TfrmNewAlbumWizard::ShowPage(int Index) {
    const int last = pcMain->count() - 1;
    // Numbers outside the pages are ignored, so a step back from page 0, which asks for -1,
    // changes nothing.
    if (Index < 0 || Index > last) return;
    // Must come before the page is switched, while currentWidget still names the page being left.
    if (pcMain->currentWidget() == tsImages && Index != pcMain->indexOf(tsImages)) StopPreview();
    pcMain->setCurrentIndex(Index);
    btnBack->setEnabled(Index > 0);
    btnNext->setText(Index == last ? tr("Finish") : tr("Next >"));
    lblCaptionText->setText(tr(kPageTitles[Index]));
    // The numbered caption follows once the page is on screen.
    QMetaObject::invokeMethod(this, &TfrmNewAlbumWizard::UpdateStepCaption, Qt::QueuedConnection);

    QWidget* page = pcMain->currentWidget();
    if (page == tsProperties) {
        LoadProperties();
        edtTitle->setFocus(Qt::OtherFocusReason);
        edtTitle->selectAll();
    } else if (page == tsImages) {
        // Leaving this page emptied the preview, but the tree kept its selection, so coming back
        // loads the folder again.
        StartPreview();
        cbAddPictures->setFocus(Qt::OtherFocusReason);
    } else {
        btnNext->setFocus(Qt::OtherFocusReason);
    }
}

void TfrmNewAlbumWizard::UpdateStepCaption() {
    // The page is read when the queued call runs. If two page changes come in quick succession,
    // both calls show the title of the last one. Page 1 gives "Step 2. Specify the new album
    // properties".
    const int index = pcMain->currentIndex();
    lblCaptionText->setText(
        tr("Step %1. %2").arg(QString::number(index + 1), tr(kPageTitles[index])));
}

// Filled once: going back to the page keeps what was typed but not yet applied.
void TfrmNewAlbumWizard::LoadProperties() {
    if (FPropertiesLoaded || !FAlbum) return;
    FPropertiesLoaded = true;
    edtTitle->setText(FAlbum->Title());
    mmDescription->setPlainText(FAlbum->Description());
    mmKeywords->setPlainText(FAlbum->Keywords());
    cbAlbumType->setCurrentIndex(int(FAlbum->AlbumType()));
}

bool TfrmNewAlbumWizard::eventFilter(QObject* Watched, QEvent* Event) {
    // FLeaving is set while LeaveField shows its message and puts the focus back. Those steps move
    // the focus themselves, and without the flag they would start a second check from inside the
    // first.
    if (Event->type() == QEvent::FocusOut && !FLeaving && !FClosing && FAlbum) {
        const auto reason = static_cast<QFocusEvent*>(Event)->reason();
        // Switching windows is not leaving the field, and a user cancelling the wizard is not
        // asked to correct it first.
        const bool leaves = reason != Qt::ActiveWindowFocusReason &&
                            reason != Qt::PopupFocusReason &&
                            QApplication::focusWidget() != btnCancel;
        // The result is not needed here: on a refusal LeaveField has already restored the text and
        // returned the focus to the field.
        if (leaves && Watched == edtTitle) LeaveTitle();
        if (leaves && Watched == mmKeywords) LeaveKeywords();
    }
    return QDialog::eventFilter(Watched, Event);
}

void TfrmNewAlbumWizard::done(int Result) {
    // Closing may move the focus out of a field; that is no reason to check it.
    FClosing = true;
    QDialog::done(Result);
    // Cleared again so that the checks work if the same dialog is shown once more.
    FClosing = false;
}

bool TfrmNewAlbumWizard::LeaveField(QWidget* Field, const std::function<void()>& Store,
                                    const std::function<void()>& Restore) {
    // Store signals a refused value by throwing. The message is shown, Restore puts back the value
    // the album still holds, and false tells the button handlers to stay on the page. A silent
    // exception skips the message but is a refusal all the same.
    try {
        Store();
        return true;
    } catch (const Exception& e) {
        FLeaving = true;
        if (!e.isSilent()) ShowMessageBox(e.message(), TMsgKind::mkWarning);
        Restore();
        // A field on a page no longer showing cannot usefully take the focus.
        if (Field->isVisible()) Field->setFocus(Qt::OtherFocusReason);
        FLeaving = false;
        return false;
    }
}

bool TfrmNewAlbumWizard::LeaveTitle() {
    // An empty title may be left without complaint, so that the user can move about the page.
    // Apply still passes it to SetTitle at the end, and a refusal would show up there.
    if (!FAlbum || edtTitle->text().isEmpty()) return true;
    return LeaveField(
        edtTitle, [this] { FAlbum->SetTitle(edtTitle->text()); },
        [this] { edtTitle->setText(FAlbum->Title()); });
}

bool TfrmNewAlbumWizard::LeaveKeywords() {
    if (!FAlbum) return true;
    const QString text = MemoText(mmKeywords, FAlbum->Keywords());
    if (text.isEmpty()) return true;
    // Capturing text by reference works because LeaveField calls the function before it returns
    // and does not keep it.
    return LeaveField(
        mmKeywords, [this, &text] { FAlbum->SetKeywords(text); },
        [this] { mmKeywords->setPlainText(FAlbum->Keywords()); });
}

bool TfrmNewAlbumWizard::Apply() {
    if (!FAlbum) return false;
    // The setters run in order and the first refusal ends the block. If the keywords are refused,
    // the title and description are already in the album; the wizard stays open and the next
    // Finish sets all four values again.
    try {
        FAlbum->SetTitle(edtTitle->text());
        FAlbum->SetDescription(MemoText(mmDescription, FAlbum->Description()));
        FAlbum->SetKeywords(MemoText(mmKeywords, FAlbum->Keywords()));
        const int type = cbAlbumType->currentIndex();
        // The index is -1 when the box has no current item; that, like any number outside the
        // types, falls back to atPersonal.
        FAlbum->SetAlbumType(type >= 0 && type < AlbumTypeCount ? TAlbumType(type) : atPersonal);
    } catch (const Exception& e) {
        if (!e.isSilent()) ShowMessageBox(e.message(), TMsgKind::mkWarning);
        return false;
    }
    return true;
}

// The buttons do not take the focus: the field being edited is left here, and a refused value
// keeps the user on the page.
bool TfrmNewAlbumWizard::LeaveFocusedField() {
    // The other pages have no fields that need a check.
    if (pcMain->currentWidget() != tsProperties) return true;
    QWidget* focused = QApplication::focusWidget();
    if (focused == edtTitle) return LeaveTitle();
    if (focused == mmKeywords) return LeaveKeywords();
    return true;
}

void TfrmNewAlbumWizard::btnNextClick() {
    if (!LeaveFocusedField()) return;
    const int index = pcMain->currentIndex();
    // With four pages, numbers 0 to 2 move on and page 3 applies the values. If Apply fails, the
    // wizard stays open on the last page, and Back leads to the field to correct.
    if (index < pcMain->count() - 1) {
        ShowPage(index + 1);
        return;
    }
    if (Apply()) accept();
}

void TfrmNewAlbumWizard::btnBackClick() {
    if (LeaveFocusedField()) ShowPage(pcMain->currentIndex() - 1);
}

void TfrmNewAlbumWizard::cbAddPicturesClick() {
    const bool on = cbAddPictures->isChecked();
    stvBrowser->setEnabled(on);
    pnlFolderPreview->setEnabled(on);
    FImageExplorer->setVisible(on);
    if (on)
        StartPreview();
    else
        StopPreview();
}

void TfrmNewAlbumWizard::StartPreview() {
    // The tree, the check box and ShowPage all call this, so the conditions are tested here and
    // not by the callers. With no folder selected the preview is left as it is.
    if (!cbAddPictures->isChecked() || pcMain->currentWidget() != tsImages) return;
    const QString folder = SelectedFolder();
    if (!folder.isEmpty()) FImageExplorer->SetFolder(folder, true);
}

void TfrmNewAlbumWizard::StopPreview() {
    if (FImageExplorer) FImageExplorer->SetFolder(QString(), true);
}

QString TfrmNewAlbumWizard::SelectedFolder() const {
    const QModelIndexList rows = stvBrowser->selectionModel()->selectedRows();
    if (rows.isEmpty()) return QString();
    const QString path = FFolderModel->filePath(rows.first());
    return !path.isEmpty() && QFileInfo(path).isDir() ? AddBackslash(path) : QString();
}

QString TfrmNewAlbumWizard::PicturesFolder() const {
    // A folder that is still selected in the tree does not count once the box is unchecked.
    return cbAddPictures->isChecked() ? SelectedFolder() : QString();
}

bool RunNewAlbumWizard(TAlbum* Album, QString& PicturesFolder) {
    // One wizard at a time: a second call while one exists returns false and leaves PicturesFolder
    // untouched. After Cancel, by contrast, it is set to an empty string.
    if (TfrmNewAlbumWizard::Instance() || !Album) return false;
    TfrmNewAlbumWizard frmNewAlbumWizard(Album, QApplication::activeWindow());
    // A false result does not mean the album is unchanged. A title or keywords accepted when their
    // field was left are already stored in it, even if the user then cancels.
    const bool ok = frmNewAlbumWizard.exec() == QDialog::Accepted;
    PicturesFolder = ok ? frmNewAlbumWizard.PicturesFolder() : QString();
    return ok;
}

} // namespace quillo
