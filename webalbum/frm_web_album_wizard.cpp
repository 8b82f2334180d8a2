// SPDX-License-Identifier: GPL-3.0-or-later
#include "webalbum/frm_web_album_wizard.h"

#include "base/background_jobs.h"
#include "base/exception.h"
#include "base/globals.h"
#include "base/helper.h"
#include "base/messagebox.h"
#include "base/option_keys.h"
#include "base/web_addresses.h"
#include "base/whole_file_writer.h"
#include "controls/ex_group_box.h"
#include "controls/hot_label.h"
#include "controls/palette_colours.h"
#include "controls/wizard_header.h"
#include "platform/browse_for_folder.h"
#include "webalbum/album_delivery.h"
#include "webalbum/images_list.h"
#include "webalbum/publish_folder.h"
#include "webalbum/publish_job.h"
#include "webalbum/publish_record.h"
#include "webalbum/webalbum_log.h"
#include "webalbum/wizard_page_cd.h"
#include "webalbum/wizard_page_email.h"
#include "webalbum/wizard_page_folder.h"
#include "webalbum/wizard_page_options.h"
#include "webalbum/wizard_page_progress.h"
#include "webalbum/wizard_page_template.h"
#include "webalbum/wizard_page_welcome.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTextEdit>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

namespace quillo {

namespace {

// The CD page's choice when no recorder exists: the disc written to an image file.
QString discImageEntry() {
    // Serves as both the visible entry and its marker: PrepareCDPage adds this text to the device
    // list, and StartCreation recognises the choice by comparing the current text with it. Both
    // must keep calling this function, or the image file dialog is not offered.
    return QCoreApplication::translate("quillo::TfrmWebAlbumWizard", "Disc image file (.iso)");
}

// The values are page indexes in PageControl1, so their order must match the addWidget calls in
// the constructor. A page inserted in one place and not in the other makes Next and Back act on
// the wrong page.
enum Page { pgWelcome, pgTemplate, pgOptions, pgFolder, pgProgress, pgEmail, pgCD };

// Program-wide: the next wizard starts from the last parameters and template.
TSaveParameters g_parameters;
// An index into the catalogue FTemplates, not a row of the sorted list; lsbTemplatesClick
// translates the row through FListed before storing it. -1 means that no template has been
// selected since the program started.
int g_selectedTemplate = -1;

// Ends with a space because ApplyJobTexts appends a sentence of the particular job directly to it.
QString jobText() {
    return QCoreApplication::translate(
        "quillo::TfrmWebAlbumWizard",
        "This Wizard will guide you through the album creation process. It will help you select "
        "the most appropriate options for your album. Note that none of your images will be "
        "changed while creating the album. ");
}

// The line breaks and the download address are joined in outside the translated pieces, so a
// translation cannot drop or alter them. The program's name fills %1 in the first sentence.
QString invitationText() {
    const QString crlf = QStringLiteral("\r\n");
    return QCoreApplication::translate(
               "quillo::TfrmWebAlbumWizard",
               "Hi! Here's my photo album. It was created by %1. In order to view "
               "it, you will need to do the following:")
               .arg(ProgramName) +
           crlf + crlf +
           QCoreApplication::translate("quillo::TfrmWebAlbumWizard",
                                       "1) Download the program at: ") +
           crlf + DownloadUrl + crlf +
           QCoreApplication::translate("quillo::TfrmWebAlbumWizard", "2) Install it") + crlf +
           QCoreApplication::translate("quillo::TfrmWebAlbumWizard",
                                       "3) Save the attached album file to a disk") +
           crlf +
           QCoreApplication::translate(
               "quillo::TfrmWebAlbumWizard",
               "4) Run it, click File|Import Album... located the file and click Open") +
           crlf + crlf +
           QCoreApplication::translate("quillo::TfrmWebAlbumWizard",
                                       "That's all! Hope you'll enjoy it!");
}

void openLocal(const QString& Path) {
    OpenWebAddress(QUrl::fromLocalFile(Path).toString());
}

} // namespace

// Builds the window and its connections but leaves the texts of the job to ApplyJobTexts, which
// runs at the first activation. Pictures is kept as a bare pointer and read again when the options
// page opens and when generation starts.
TfrmWebAlbumWizard::TfrmWebAlbumWizard(TAlbumWizardJob Job, const QString& AlbumName,
                                       const TImagesList* Pictures, const QString& Attachment,
                                       const QString& TemplatesRoot, QWidget* Parent)
    : QDialog(Parent), FJob(Job), FAlbumName(AlbumName), FPictures(Pictures),
      FAttachment(Attachment), FTemplatesRoot(TemplatesRoot) {
    setObjectName(QStringLiteral("frmWebAlbumWizard"));
    setWindowTitle(tr("Web Album Wizard"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    QPalette grey = palette();
    // 13421772; under a dark palette the palette's own window colour.
    grey.setColor(QPalette::Window, LightOrRole(QColor(0xcc, 0xcc, 0xcc), grey, QPalette::Window));
    setPalette(grey);

    // White header band: title, subtitle and the program's picture.
    auto* header = new TWizardHeader(QStringLiteral("lblMainHeader"),
                                     QStringLiteral("lblSubHeader"), windowIcon(), 48, this);
    // The two labels belong to the header widget; they are kept here because SetHeader and
    // ShowFinished rewrite them as the wizard moves on.
    lblMainHeader = header->Title();
    lblSubHeader = header->Subtitle();

    PageControl1 = new QStackedWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addWidget(tsWelcome = new TWizardPageWelcome(PageControl1));
    PageControl1->addWidget(tsTemplate = new TWizardPageTemplate(PageControl1));
    PageControl1->addWidget(tsOptions = new TWizardPageOptions(PageControl1));
    PageControl1->addWidget(tsFolder = new TWizardPageFolder(PageControl1));
    PageControl1->addWidget(tsProgress = new TWizardPageProgress(PageControl1));
    PageControl1->addWidget(tsEmail = new TWizardPageEmail(PageControl1));
    PageControl1->addWidget(tsCD = new TWizardPageCD(PageControl1));

    btnBack = new QPushButton(tr("< Back"), this);
    btnBack->setObjectName(QStringLiteral("btnBack"));
    // There is nothing before the welcome page. btnNextClick enables Back once the templates are
    // listed.
    btnBack->setEnabled(false);
    btnNext = new QPushButton(tr("Next >"), this);
    btnNext->setObjectName(QStringLiteral("btnNext"));
    btnNext->setDefault(true);
    btnCancel = new QPushButton(tr("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(8, 6, 8, 8);
    buttons->addStretch(1);
    buttons->addWidget(btnBack);
    buttons->addWidget(btnNext);
    buttons->addSpacing(8);
    buttons->addWidget(btnCancel);

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header);
    layout->addWidget(line);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(buttons);
    // The designed size, grown where the pages' controls need more at the user's fonts (the
    // size choices of the options page were squeezed into each other).
    const QSize designed = QSize(579, 411).expandedTo(layout->minimumSize());
    // expandedTo takes the larger value of each dimension on its own: if the layout needs 620 by
    // 400, the window becomes 620 by 411. The same size is the minimum, so the user cannot shrink
    // the pages below it.
    resize(designed);
    setMinimumSize(designed);

    connect(btnNext, &QPushButton::clicked, this, &TfrmWebAlbumWizard::btnNextClick);
    connect(btnBack, &QPushButton::clicked, this, &TfrmWebAlbumWizard::btnBackClick);
    // The button, Escape and the close box all end in the overridden reject(), so work in progress
    // is handled the same way whichever the user chooses.
    connect(btnCancel, &QPushButton::clicked, this, &TfrmWebAlbumWizard::reject);
    // The signal also comes from the keyboard and from setCurrentRow. The slot ignores the row it
    // carries and asks the list for the current one, so btnNextClick can call it directly as well.
    connect(tsTemplate->lsbTemplates, &QListWidget::currentRowChanged, this,
            &TfrmWebAlbumWizard::lsbTemplatesClick);
    connect(tsFolder->btnBrowse, &QPushButton::clicked, this, &TfrmWebAlbumWizard::btnBrowseClick);
    // The folder is read when the link is clicked, not when the wizard is built, so it is the one
    // the finished job used.
    tsProgress->htlOpenFolder->OnClick = [](THotLabel*) { openLocal(g_parameters.Folder); };
    tsEmail->hlEmailSettings->OnClick = [this](THotLabel*) { hlEmailSettingsClick(); };
    ShowPage(pgWelcome);
}

TfrmWebAlbumWizard::~TfrmWebAlbumWizard() {
    // Deleted here although this window is its parent: Qt would delete the child in the base class
    // destructor, after the members its signals act on are gone.
    delete FPublishJob; // waits for a worker still stopping
    // A delivery still running reports to this window: stop it and wait for its end.
    FStopRequested->store(true);
    // Disconnecting comes before the wait, so the finished handler cannot call Done on a window
    // being destroyed. Steps still queued for this window are dropped by Qt together with it. The
    // wait lasts until the delivery sees the stop request or ends by itself.
    FDelivery.disconnect(this);
    FDelivery.waitForFinished();
}

// Returns a reference to the shared parameters, not a snapshot: a later wizard changes what the
// caller sees through it.
const TSaveParameters& TfrmWebAlbumWizard::Parameters() {
    return g_parameters;
}

bool TfrmWebAlbumWizard::event(QEvent* Event) {
    const bool result = QDialog::event(Event);
    if (Event->type() == QEvent::WindowActivate) {
        // The job's texts and page are set once, when the wizard first becomes active: doing it
        // again when a window opened over it closes would throw the user back to the first page
        // and lose what was typed.
        if (!FActivated) {
            FActivated = true;
            ApplyJobTexts();
        }
        // Unlike the texts, the focus is set at each activation, so Enter works on Next again
        // after a message box closes. It is skipped while Next is disabled, as it is during
        // generation or delivery.
        if (btnNext->isEnabled() && btnNext->isVisible()) btnNext->setFocus();
    }
    return result;
}

// Runs once per wizard, from event(). It sets the texts and, where the job does not begin on the
// welcome page, the first page.
void TfrmWebAlbumWizard::ApplyJobTexts() {
    switch (FJob) {
    case TAlbumWizardJob::ajWebAlbum:
        setWindowTitle(tr("Web Album Wizard"));
        tsWelcome->lblWelcome->setText(tr("Welcome to Web Album Wizard."));
        tsWelcome->lblIntro->setText(jobText() + tr("All images will be copied to the web album "
                                                    "folder."));
        SetHeader(tr("Creating new web album"),
                  tr("This wizard will help you create your web album"));
        ShowPage(pgWelcome);
        break;
    // No page is chosen here: the welcome page put up by the constructor is also the first page of
    // this job.
    case TAlbumWizardJob::ajBurnCD:
        setWindowTitle(tr("Burn Album Wizard"));
        tsWelcome->lblWelcome->setText(tr("Welcome to Burning Album Wizard."));
        tsWelcome->lblIntro->setText(jobText() + tr("Do not forget to insert the CD into your the "
                                                    "CD-drive."));
        SetHeader(tr("Creating and burning album"),
                  tr("This wizard will help you create and burn your album"));
        break;
    // This job needs no template, options or folder. It starts on the e-mail page, where Next
    // leads straight to StartCreation, so Back has nowhere to go.
    case TAlbumWizardJob::ajEmail:
        ShowPage(pgEmail);
        btnBack->setEnabled(false);
        SetHeader(tr("Setting up e-mail parameters"),
                  tr("Please specify the subject and the e-mail text"));
        tsEmail->edSubject->setText(tr("Take a look at my pictures!"));
        tsEmail->edBody->setPlainText(invitationText());
        SelectSendMethod();
        break;
    }
}

void TfrmWebAlbumWizard::SetHeader(const QString& Title, const QString& Subtitle) {
    lblMainHeader->setText(Title);
    lblSubHeader->setText(Subtitle);
}

// Switches the page and nothing else; the header texts and the state of the buttons are up to the
// caller.
void TfrmWebAlbumWizard::ShowPage(int Index) {
    PageControl1->setCurrentIndex(Index);
}

// Entry 0 stands for the default mail program and entry 1 for SMTP, the same numbering SendEmail
// tests. Without an Options object the default mail program is chosen.
void TfrmWebAlbumWizard::SelectSendMethod() {
    const bool defaultClient =
        !Options || Options->Option(OptionKey::DefaultEmailClient).AsBoolean();
    tsEmail->cbSelectSend->setCurrentIndex(defaultClient ? 0 : 1);
}

// Runs each time Next leaves the welcome page, so the list and FListed are rebuilt together; row r
// of the list must always correspond to FListed[r]. A loading error is reported but does not
// decide the result: true means that at least one template can be chosen.
bool TfrmWebAlbumWizard::GetTemplates() {
    tsTemplate->lsbTemplates->clear();
    FListed.clear();
    QString failure;
    try {
        FTemplates.LoadFromFolder(FTemplatesRoot);
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what()); // the templates loaded before it stay listed
    }
    // FListed starts as 0, 1, 2 and so on and is then sorted by the names behind the indexes. With
    // the catalogue Wood, Basic, Night it becomes 1, 2, 0, so row 0 shows Basic, catalogue entry
    // 1. Templates of equal name keep their catalogue order.
    for (int i = 0; i < FTemplates.Count(); ++i)
        FListed.push_back(i);
    // The catalogue's order is the file system's; the list is sorted by name.
    std::stable_sort(FListed.begin(), FListed.end(), [this](int a, int b) {
        return QString::localeAwareCompare(FTemplates.GetTemplate(a)->Name,
                                           FTemplates.GetTemplate(b)->Name) < 0;
    });
    {
        // Without the blocker, filling the list could trigger lsbTemplatesClick and change
        // g_selectedTemplate halfway through. The caller selects a row once the list is complete.
        const QSignalBlocker blocker(tsTemplate->lsbTemplates);
        for (int index : FListed)
            tsTemplate->lsbTemplates->addItem(FTemplates.GetTemplate(index)->Name);
    }
    // Shown after the list is filled and the signals are released, so the user sees the templates
    // that did load behind the message.
    if (!failure.isEmpty()) ShowMessageBox(failure, TMsgKind::mkError);
    return !FListed.empty();
}

// The index outlives the wizard but is looked up in this wizard's own catalogue, so GetTemplates
// must have run before the result is used.
const TTemplate* TfrmWebAlbumWizard::SelectedTemplate() const {
    return g_selectedTemplate >= 0 ? FTemplates.GetTemplate(g_selectedTemplate) : nullptr;
}

void TfrmWebAlbumWizard::lsbTemplatesClick() {
    const int row = tsTemplate->lsbTemplates->currentRow();
    // The list reports row -1 when nothing is current; the previous selection and its preview then
    // stay as they are.
    if (row < 0 || row >= int(FListed.size())) return;
    const TTemplate* t = FTemplates.GetTemplate(FListed[size_t(row)]);
    TWizardPageTemplate::ShowFitted(tsTemplate->imgPreviewTemplate, t->PreviewImage);
    TWizardPageTemplate::ShowFitted(tsTemplate->imgAuthorLogo, t->CreatorLogo);
    tsTemplate->htlAuthor->setText(t->Creator);
    tsTemplate->htlAuthor->SetURL(t->CreatorURL);
    tsTemplate->richDescription->clear();
    tsTemplate->richDescription->setPlainText(t->Description.join(QLatin1Char('\n')));
    g_selectedTemplate = FListed[size_t(row)];
}

// Copies the options page into the program-wide parameters. It must run before the folder page or
// the CD page is prepared, since both build on the Folder it leaves behind.
void TfrmWebAlbumWizard::SaveParameters() {
    const TWizardPageOptions* o = tsOptions;
    g_parameters.HomePage = o->EdHomePage->text();
    g_parameters.Title = o->edTitle->text();
    g_parameters.Description = o->edDescr->text();
    g_parameters.Footer = o->EdFooter->text();
    const bool resize = o->chbChangeSize->isChecked();
    // This size applies when none of the three radio buttons tested below is checked. With chb800
    // checked and resizing on, 800 by 600 is stored; with resizing off, width and height are
    // stored as 0 whichever button is checked.
    QSize size(1280, 720);
    if (o->chb640->isChecked())
        size = QSize(640, 480);
    else if (o->chb800->isChecked())
        size = QSize(800, 600);
    else if (o->chb1024->isChecked())
        size = QSize(1024, 768);
    g_parameters.Width = resize ? size.width() : 0;
    g_parameters.Height = resize ? size.height() : 0;
    g_parameters.ResizePhotos = resize;
    g_parameters.KeepProportions = o->chbProportional->isChecked();
    g_parameters.OnlyIfLarger = o->chbBigPhoto->isChecked();
    g_parameters.KeepLocation = o->chbKeepLocation->isChecked();
    g_parameters.Album = FAlbumName;
    // The proposal is made from the album name alone and replaces an earlier choice, so going back
    // to the options and pressing Next again discards a browsed folder. For the CD job
    // PrepareCDPage overwrites it at once with the staging folder.
    g_parameters.Folder = ProposedWebAlbumFolder(FAlbumName);
}

void TfrmWebAlbumWizard::btnBrowseClick() {
    // Passed in as the starting choice and filled with the user's pick; when the dialog is
    // cancelled, g_parameters.Folder is left untouched.
    QString chosen = g_parameters.Folder;
    if (!BrowseForFolder(tr("Specify the Web Album folder:"), QDir::homePath(), chosen)) return;
    // The final folder is derived from the pick and the album name, so it may differ from the
    // folder clicked. The edit field is updated along with it because StartCreation works from
    // g_parameters.Folder and not from the field.
    g_parameters.Folder = BrowsedWebAlbumFolder(chosen, FAlbumName);
    tsFolder->edStoryRoot->setText(g_parameters.Folder);
}

void TfrmWebAlbumWizard::hlEmailSettingsClick() {
    if (const auto& show = AlbumDelivery().ShowEmailSettings)
        show();
    else
        ShowMessageBox(tr("The settings are not available in this version of the "
                          "program."),
                       TMsgKind::mkInformation);
    // The default mail program may have been switched on or off in the settings, so the choice on
    // the page is read from the options again.
    SelectSendMethod();
}

// The visible page is the wizard's whole state: each case completes the page being left and
// prepares the one that follows, with the header set to match.
void TfrmWebAlbumWizard::btnNextClick() {
    switch (PageControl1->currentIndex()) {
    case pgWelcome:
        SetHeader(tr("Selecting a Template"),
                  tr("Select which template should be used for your album"));
        ShowPage(pgTemplate);
        if (GetTemplates()) {
            // Coming from the welcome page, the first template in sorted order becomes the
            // selected one. The direct call after it fills in the details even if row 0 was
            // already current and the list sends no signal.
            tsTemplate->lsbTemplates->setCurrentRow(0);
            lsbTemplatesClick();
            btnBack->setEnabled(true);
        } else {
            ShowMessageBox(tr("No templates found. The Web Album Wizard will now be closed."),
                           TMsgKind::mkError);
            // Nothing is running yet, so the base class is called directly, without the checks of
            // the overridden reject().
            QDialog::reject();
        }
        break;
    case pgTemplate:
        SetHeader(tr("Tune Up Your Album"), tr("Specify how your album and the photos look"));
        ShowPage(pgOptions);
        // Title and description are refilled from the album whenever Next leads here; coming back
        // from a later page keeps what the user typed.
        tsOptions->edTitle->setText(FPictures ? FPictures->Title : QString());
        tsOptions->edDescr->setText(FPictures ? FPictures->Description : QString());
        break;
    case pgOptions:
        SaveParameters();
        if (FJob == TAlbumWizardJob::ajBurnCD) {
            PrepareCDPage();
        } else {
            SetHeader(tr("Select the Location of Your Album"),
                      tr("Specify where the wizard should place the newly created "
                         "album"));
            ShowPage(pgFolder);
            tsFolder->edStoryRoot->setText(g_parameters.Folder);
        }
        break;
    // Each job has its own last input page, and all three lead here. StartCreation tells them
    // apart by FJob, not by the page.
    case pgFolder:
    case pgEmail:
    case pgCD:
        StartCreation();
        break;
    case pgProgress:
        CloseFinished();
        break;
    }
}

// Going back changes only the page, the header and the Back button. Parameters already saved stay
// until SaveParameters runs again, and the template list is not reloaded, so its selection
// survives.
void TfrmWebAlbumWizard::btnBackClick() {
    switch (PageControl1->currentIndex()) {
    case pgTemplate:
        SetHeader(tr("Creating New Album"), tr("This wizard will help you create the new album"));
        ShowPage(pgWelcome);
        btnBack->setEnabled(false);
        break;
    case pgOptions:
        SetHeader(tr("Selecting a Template"),
                  tr("Select which template should be used for your album"));
        ShowPage(pgTemplate);
        break;
    case pgFolder:
    case pgEmail:
    case pgCD:
        // The e-mail page is the first page of its job, so there are no options to return to.
        if (FJob == TAlbumWizardJob::ajEmail) return;
        SetHeader(tr("Tune Up Your Album"), tr("Specify how your album and the photos look"));
        ShowPage(pgOptions);
        break;
    default:
        break;
    }
}

void TfrmWebAlbumWizard::PrepareCDPage() {
    const auto& devices = AlbumDelivery().BurnerDevices;
    tsCD->edDevices->clear();
    // BurnerDevices may be unset, which counts the same as finding no recorder.
    if (devices) tsCD->edDevices->addItems(devices());
    // Without a recorder the disc can still be made, as an image file to burn later.
    if (tsCD->edDevices->count() == 0 && AlbumDelivery().BurnCD)
        tsCD->edDevices->addItem(discImageEntry());
    // The list can be empty here only if there is neither a recorder nor a burning service.
    tsCD->edDevices->setEnabled(tsCD->edDevices->count() > 0);
    if (tsCD->edDevices->count() > 0) tsCD->edDevices->setCurrentIndex(0);
    tsCD->edCDLabel->setText(FAlbumName);
    SetHeader(tr("Specifying CD Burning Settings"),
              tr("Please, select among the CD burning settings below"));
    ShowPage(pgCD);
    QDir().mkpath(StagingFolder);
    // Replaces the folder proposed by SaveParameters. The trailing separator matters: BurnCD
    // appends autorun.inf directly to this value.
    g_parameters.Folder = AddBackslash(StagingFolder);
}

// Asks all questions and makes all checks before leaving the input page. Each refusal returns
// while that page is still up and Next still enabled, so the user can correct the input and try
// again.
void TfrmWebAlbumWizard::StartCreation() {
    if (FJob == TAlbumWizardJob::ajBurnCD) {
        // An empty list is refused only when burning is possible. Without a burning service the
        // album is still generated, and BurnCD() then tells the user where it lies.
        if (AlbumDelivery().BurnCD && tsCD->edDevices->count() == 0) {
            ShowMessageBox(tr("No CD recorder was found. Connect a CD recorder and "
                              "try again."),
                           TMsgKind::mkWarning);
            return;
        }
        // BurnCD() prefers this value to the selected device. A file chosen in an earlier attempt
        // must not remain when the user has since picked a recorder.
        FImageDevice.clear();
        if (tsCD->edDevices->currentText() == discImageEntry()) {
            QFileDialog dialog(this, tr("Save the Disc Image"));
            dialog.setObjectName(QStringLiteral("sdDiscImage"));
            dialog.setOption(QFileDialog::DontUseNativeDialog);
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setNameFilter(tr("Disc images (*.iso)"));
            dialog.setDefaultSuffix(QStringLiteral("iso"));
            dialog.setDirectory(QDir::homePath());
            dialog.selectFile(FAlbumName + QStringLiteral(".iso"));
            if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
            // The prefix marks a file in the place of a device: choosing /home/me/Trip.iso gives
            // stdio:/home/me/Trip.iso, which BurnCD() passes on as the device name.
            FImageDevice = QStringLiteral("stdio:") + dialog.selectedFiles().first();
        }
        // A CD carries only this album: what earlier jobs staged is removed first.
        if (const auto& prepare = AlbumDelivery().PrepareStagingFolder) {
            // Comes after the file dialog, so cancelling that dialog leaves the staging folder as
            // it was. The folder returned here is the one the album is generated into and burned
            // from.
            try {
                g_parameters.Folder = AddBackslash(prepare());
            } catch (const Exception& e) {
                ShowMessageBox(e.message(), TMsgKind::mkError);
                return;
            }
        }
    }
    if (FJob == TAlbumWizardJob::ajWebAlbum) {
        const TTemplate* t = SelectedTemplate();
        try {
            // Refuses a folder by throwing, and the exception's text is what the user reads. The
            // templates root and the selected template's folder are passed in for the check; the
            // latter is empty when no template is selected.
            CheckWebAlbumFolder(g_parameters.Folder, FTemplatesRoot, t ? t->Folder : QString());
        } catch (const Exception& e) {
            ShowMessageBox(e.message(), TMsgKind::mkWarning);
            return;
        }
        // An empty name means there is no other album to replace, and no question is asked. Any
        // answer but Yes, including closing the box, returns to the folder page.
        const QString other = OtherAlbumInFolder(g_parameters.Folder, FAlbumName);
        if (!other.isEmpty() &&
            ShowMessageBox(ReplaceWebAlbumQuestion(g_parameters.Folder, other, FAlbumName),
                           TMsgKind::mkWarningQuestion) != TMsgResult::mrYes)
            return;
    }
    if (FJob == TAlbumWizardJob::ajEmail) {
        // An empty note means the attachment needs no warning.
        const QString note = LargeArchiveNote(FAttachment);
        if (!note.isEmpty() && ShowMessageBox(note + tr(" Do you want to send it anyway?"),
                                              TMsgKind::mkQuestion) != TMsgResult::mrYes)
            return;
    }
    SetHeader(tr("Creating Album"), tr("Please wait while the wizard creates the new album"));
    ShowPage(pgProgress);
    // Cancel stays enabled as the way to stop the work. Next comes back as Close in ShowFinished;
    // after a failed generation or burn it stays disabled.
    btnNext->setEnabled(false);
    btnBack->setEnabled(false);
    // An e-mail sends an existing file and skips generation. The other two jobs generate first,
    // and GenerationFinished decides whether a burn follows.
    if (FJob == TAlbumWizardJob::ajEmail)
        SendEmail();
    else
        StartGeneration();
}

void TfrmWebAlbumWizard::StartGeneration() {
    const TTemplate* t = SelectedTemplate();
    if (!t || !FPictures) {
        ShowMessageBox(tr("No template is selected."), TMsgKind::mkError);
        return;
    }
    // Created and connected once, then reused: connecting again would deliver each signal twice.
    if (!FPublishJob) {
        FPublishJob = new TPublishJob(this);
        connect(FPublishJob, &TPublishJob::Progress, this,
                [this](const QString& file, int position, int maximum, const QString& action) {
                    FeedBack(file, position, maximum, action);
                });
        connect(FPublishJob, &TPublishJob::Finished, this, &TfrmWebAlbumWizard::GenerationFinished);
    }
    FPublishJob->Start(*t, *FPictures, g_parameters);
}

bool TfrmWebAlbumWizard::IsGenerating() const {
    return FPublishJob && FPublishJob->IsRunning();
}

// Shows the progress of both generation and delivery. The result is always true; stopping does not
// pass through it but through TPublishJob::Cancel or FStopRequested.
bool TfrmWebAlbumWizard::FeedBack(const QString& FileName, int Position, int Maximum,
                                  const QString& Action) {
    tsProgress->lblProcessingAction->setText(Action);
    tsProgress->lblProcessingFile->setText(FileName);
    // The maximum is set before the value, because QProgressBar ignores a value outside its range.
    // Negative maxima count as 0, which also keeps the bounds of clamp in order: position 12 of 10
    // shows 10, and position 3 of -1 shows 0.
    tsProgress->prgBar->setMaximum(std::max(0, Maximum));
    tsProgress->prgBar->setValue(std::clamp(Position, 0, std::max(0, Maximum)));
    tsProgress->egbCreating->update();
    return true;
}

void TfrmWebAlbumWizard::GenerationFinished(const QString& Error, bool Cancelled) {
    // Tested before the error, so a failure reported while the wizard is stopping closes it
    // without a message. The base class reject() is called because there is nothing left to stop.
    if (FCloseWhenStopped || Cancelled) {
        QDialog::reject();
        return;
    }
    if (!Error.isEmpty()) {
        // Only Cancel remains.
        ShowMessageBox(Error, TMsgKind::mkError);
        return;
    }
    if (FJob == TAlbumWizardJob::ajBurnCD)
        BurnCD();
    else
        FinishWebAlbum();
}

// The page stays pgProgress, so the next press of the button, now labelled Close, reaches
// CloseFinished. Cancel has nothing left to do and is disabled.
void TfrmWebAlbumWizard::ShowFinished(const QString& Action, const QString& Label,
                                      const QString& File) {
    btnNext->setEnabled(true);
    btnNext->setText(tr("Close"));
    btnCancel->setEnabled(false);
    tsProgress->lblProcessingAction->setText(Action);
    tsProgress->lblProgressCaption->setText(Label);
    tsProgress->lblProcessingFile->setText(File);
    tsProgress->prgBar->hide();
    // The job is over: the header no longer asks to wait.
    lblSubHeader->setText(Action);
    btnNext->setFocus();
}

void TfrmWebAlbumWizard::FinishWebAlbum() {
    ShowFinished(tr("The Web Album is successfully created"), tr("Album is placed in: "),
                 g_parameters.Folder);
}

void TfrmWebAlbumWizard::DeliveryStep(const QString& Action, const QString& File, int Position,
                                      int Maximum) {
    // Steps arrive as queued calls, so one may be handled after the delivery has ended; it would
    // overwrite the final texts.
    if (!FDelivering) return;
    FeedBack(File, Position, Maximum, Action);
    if (FJob == TAlbumWizardJob::ajBurnCD) {
        // A disc being erased cannot be stopped without ruining it.
        FErasing = Action == ClearingCdAction();
        btnCancel->setEnabled(!FErasing);
    }
}

// Runs Deliver on a pool thread and later calls Done on the UI thread with the error text, empty
// when nothing was thrown. A delivery that stops on request without throwing also ends with an
// empty text, which is why the Done handlers look at FStopRequested.
void TfrmWebAlbumWizard::StartDelivery(TDeliverJob Deliver,
                                       std::function<void(const QString& Error)> Done) {
    FDelivering = true;
    // Cleared before the job starts; a request left over from before would stop the new delivery
    // at its first step.
    FStopRequested->store(false);
    // Called on the job's thread: the step goes to this window as a queued call (the window
    // outlives the job: its destructor waits), the answer is the stop request as it stands.
    const TDeliveryReport report = [this, stop = FStopRequested](const QString& action,
                                                                 const QString& file, int position,
                                                                 int maximum) {
        // Widgets may be touched on the UI thread only, so the step is copied into the call and
        // handed over without waiting for it to be shown.
        QMetaObject::invokeMethod(
            this,
            [this, action, file, position, maximum] {
                DeliveryStep(action, file, position, maximum);
            },
            Qt::QueuedConnection);
        // False tells the delivery to stop. The flag is captured as a shared pointer, so the job
        // holds its own reference to it.
        return !stop->load();
    };
    // Removes the handler of an earlier delivery; otherwise its Done would be called again when
    // this one ends.
    FDelivery.disconnect(this);
    // Connected before setFuture, so the end of a very short job is not missed. FDelivering is
    // cleared before Done runs, because Done may open a message box or close the wizard, and by
    // then the delivery no longer counts as running.
    connect(&FDelivery, &QFutureWatcher<QString>::finished, this, [this, Done] {
        FDelivering = false;
        FErasing = false;
        Done(FDelivery.result());
    });
    FDelivery.setFuture(BackgroundJobs::run(JobKind::Waiting, [Deliver, report] {
        try {
            // Exceptions are turned into the job's value here, so Done receives a failure as plain
            // text.
            Deliver(report);
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
        return QString();
    }));
}

void TfrmWebAlbumWizard::BurnCD() {
    // The album lies in the staging folder, which is of no use to open once the disc is made.
    tsProgress->htlOpenFolder->setEnabled(false);
    tsProgress->chOpenWebAlbum->hide();
    // The disc carries the web album alone, not the generator's bookkeeping.
    if (QFile record(TPublishRecord::FileName(g_parameters.Folder));
        record.exists() && !record.remove()) {
        ShowMessageBox(
            tr("Cannot delete file \"%1\". %2").arg(record.fileName(), record.errorString()),
            TMsgKind::mkError);
        return;
    }
    // The file goes into the album folder before the burn starts, so it ends up in the root of
    // what is burned. It names the same start page that CloseFinished opens for a web album.
    if (tsCD->chAutorun->isChecked()) {
        const QString autorun = g_parameters.Folder + QStringLiteral("autorun.inf");
        try {
            WholeFileWriter::WriteFile(autorun, "[Autorun]\r\nOpen=Index1.html\r\n");
        } catch (const FileWriteError& e) {
            ShowMessageBox(tr("Cannot write file \"%1\". %2").arg(autorun, e.Reason()),
                           TMsgKind::mkError);
            return;
        }
    }
    const auto& burn = AlbumDelivery().BurnCD;
    // Generation has already succeeded, so the user is told where the album is before the wizard
    // closes.
    if (!burn) {
        ShowMessageBox(tr("CD burning is not available in this version of the "
                          "program. The album is in \"%1\".")
                           .arg(g_parameters.Folder),
                       TMsgKind::mkInformation);
        QDialog::reject();
        return;
    }
    // The widgets are read here, on the UI thread, and the job gets copies. A chosen image file
    // takes precedence over the text of the device list.
    const TBurnRequest request{FImageDevice.isEmpty() ? tsCD->edDevices->currentText()
                                                      : FImageDevice,
                               tsCD->edCDLabel->text(), g_parameters.Folder};
    StartDelivery([burn, request](const TDeliveryReport& report) { burn(request, report); },
                  [this](const QString& error) { BurnFinished(error); });
}

void TfrmWebAlbumWizard::BurnFinished(const QString& Error) {
    if (!Error.isEmpty()) {
        ShowMessageBox(Error, TMsgKind::mkError); // only Cancel remains
        return;
    }
    // No error but a stop request means the user cancelled, so the wizard closes without
    // announcing success.
    if (FStopRequested->load()) {
        QDialog::reject();
        return;
    }
    ShowFinished(tr("The Album CD is successfully created."),
                 tr("Album is successfully copied to your CD."), QString());
    // There is no file to name here, so the empty label is hidden.
    tsProgress->lblProcessingFile->hide();
}

void TfrmWebAlbumWizard::SendEmail() {
    // These links and the check box below concern a generated album, which this job does not
    // produce.
    for (THotLabel* link :
         {tsProgress->htlOpenFolder, tsProgress->htlOpenManual, tsProgress->htlDownloadAdditional})
        link->setEnabled(false);
    tsProgress->chOpenWebAlbum->hide();
    const auto& send = AlbumDelivery().SendMail;
    const QString recipients = tsEmail->edEmails->text();
    const bool smtp = tsEmail->cbSelectSend->currentIndex() == 1;
    // A missing service takes the same way out as a failed delivery: message, then close.
    if (!send) {
        MailFinished(tr("Sending e-mail is not available in this version of the "
                        "program."),
                     smtp, recipients);
        return;
    }
    // Everything the job needs is copied out of the page before it starts, since the job must not
    // read widgets from its own thread. Without Options the sender is empty.
    const TMailRequest request{tsEmail->edSubject->text(),
                               tsEmail->edBody->toPlainText(),
                               recipients,
                               FAttachment,
                               smtp,
                               Options ? Options->Option(OptionKey::SenderEMail).AsString()
                                       : QString()};
    StartDelivery(
        [send, request](const TDeliveryReport& report) { send(request, report); },
        [this, smtp, recipients](const QString& error) { MailFinished(error, smtp, recipients); });
}

// Unlike a failed burn, a failed e-mail closes the wizard after the message.
void TfrmWebAlbumWizard::MailFinished(const QString& Error, bool Smtp, const QString& Recipients) {
    if (!Error.isEmpty()) {
        ShowMessageBox(Error, TMsgKind::mkInformation);
        QDialog::reject();
        return;
    }
    if (FStopRequested->load()) {
        QDialog::reject();
        return;
    }
    // The mail program has the message now; it is sent only when the user sends it there.
    if (Smtp)
        ShowFinished(tr("The Album was successfully sent."), tr("Album is sent to: "), Recipients);
    else
        ShowFinished(tr("The Album was handed to your e-mail program. Send the "
                        "message from there."),
                     tr("Addressed to: "), Recipients);
}

void TfrmWebAlbumWizard::CloseFinished() {
    // The job is tested as well as the box: the other jobs merely hide the box, so it may still be
    // checked. Folder must end in a separator, as /home/me/Trip/ does, for the name of the start
    // page to be appended.
    if (FJob == TAlbumWizardJob::ajWebAlbum && tsProgress->chOpenWebAlbum->isChecked())
        openLocal(g_parameters.Folder + QStringLiteral("Index1.html"));
    accept();
}

// Closes at once only when nothing runs. Otherwise it records the wish to stop and returns with
// the window open; the handler that receives the end of the work closes it.
void TfrmWebAlbumWizard::reject() {
    if (IsGenerating()) {
        // The worker finishes the picture in hand; GenerationFinished then closes the wizard.
        FCloseWhenStopped = true;
        btnCancel->setEnabled(false);
        tsProgress->lblProcessingAction->setText(tr("Stopping..."));
        FPublishJob->Cancel();
        return;
    }
    if (FDelivering) {
        if (FJob == TAlbumWizardJob::ajBurnCD) {
            // The Cancel button is already disabled during erasing, but Escape and the close box
            // still come this way.
            if (FErasing) return;
            // No: the burn goes on and the wizard stays to tell how it ended.
            if (ShowMessageBox(tr("This will stop CD bruning process. If you have a "
                                  "CD-R, you will not be able to use this CD any "
                                  "more. Continue?"),
                               TMsgKind::mkQuestion) != TMsgResult::mrYes)
                return;
            // The burn went on while the question was open; it may have ended meanwhile.
            if (!FDelivering) return;
        }
        FStopRequested->store(true); // the delivery stops at its next step, then the wizard closes
        return;
    }
    QDialog::reject();
}

void ShowAlbumWizard(TAlbumWizardJob Job, const QString& AlbumName, const TImagesList* Pictures,
                     const QString& Attachment, const QString& TemplatesRoot) {
    // A second call while a wizard is open returns without bringing up another window or changing
    // the open one.
    if (TfrmWebAlbumWizard::Instance()) return;
    TfrmWebAlbumWizard wizard(Job, AlbumName, Pictures, Attachment, TemplatesRoot,
                              QApplication::activeWindow());
    // Blocks until the wizard closes. The wizard is then destroyed on return, and its destructor
    // waits for work still stopping, so Pictures need not outlive this call.
    wizard.exec();
}

} // namespace quillo
