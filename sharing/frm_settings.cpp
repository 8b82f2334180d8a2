// SPDX-License-Identifier: GPL-3.0-or-later
#include "sharing/frm_settings.h"

#include "base/exception.h"
#include "base/globals.h"
#include "base/helper.h"
#include "base/messagebox.h"
#include "sharing/frm_program_list.h"
#include "sharing/frm_test_email.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace quillo {

namespace {

// Builds the two-tab preferences dialog, fills it from the settings store and writes it back on
// "OK". The constructor creates the widgets, then connects them, then loads the values, because
// the loading and the enabling rules reach into both tabs. LoadSettings and Values are mirror
// images around TSettingsValues, and SaveSettings passes one such snapshot through the check
// before it writes. "Test E-Mail..." goes round the store: it packs the entries as typed and gives
// them to a process-wide opener held here, or to the test window while that opener is empty.
TTestEmailOpener& testEmailOpener() {
    static TTestEmailOpener opener;
    return opener;
}

// Hands back the same pointer with its own type, so that creating, naming and storing a widget fit
// in one expression. The object names are not translated and so stay the same in each language.
template <class T> T* named(T* Widget, const char* Name) {
    Widget->setObjectName(QLatin1String(Name));
    return Widget;
}

// Enabled with the normal window colour, or disabled with the button face colour.
void enableField(QWidget* Field, bool Enabled) {
    Field->setEnabled(Enabled);
    QPalette palette = Field->palette();
    // Only the Disabled group's base colour is replaced, with one read from the Active group,
    // which is never changed here. Repeated calls therefore give the same palette, and one call
    // serves both states.
    palette.setColor(QPalette::Disabled, QPalette::Base,
                     palette.color(QPalette::Active, QPalette::Button));
    Field->setPalette(palette);
}

} // namespace

TfrmSettings::TfrmSettings(QWidget* Parent) : QDialog(Parent) {
    setObjectName(QStringLiteral("frmSettings"));
    setWindowTitle(tr("Settings..."));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    PageControl = named(new QTabWidget(this), "PageControl");
    PageControl->setDocumentMode(true); // flat tabs
    // The order of the two addTab calls must match TSettingsTab, since ShowSettings uses the enum
    // value as the page index: General is 0, Email is 1.
    PageControl->addTab(NewGeneralTab(), tr("General"));
    PageControl->addTab(NewEmailTab(), tr("E-Mail"));

    btnOK = named(new QPushButton(tr("OK"), this), "btnOK");
    // Enter pressed in a line edit triggers this button.
    btnOK->setDefault(true);
    btnCancel = named(new QPushButton(tr("Cancel"), this), "btnCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl, 1);
    layout->addLayout(buttons);
    // Only the starting size. The constraint set below makes the layout's minimum the dialog's
    // minimum, so the window grows when a label shown later needs more height.
    resize(361, 422);
    layout->setSizeConstraint(QLayout::SetMinimumSize); // room for the password warning

    connect(btnOK, &QPushButton::clicked, this, &TfrmSettings::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnBrowse, &QPushButton::clicked, this, &TfrmSettings::btnBrowseClick);
    connect(btnTestEmail, &QPushButton::clicked, this, &TfrmSettings::btnTestEmailClick);
    connect(btnBrowseCAFile, &QPushButton::clicked, this, &TfrmSettings::btnBrowseCAFileClick);
    // The signal is toggled and not clicked, so a change made by setChecked counts too. Switching
    // between the two radio buttons toggles both and runs UpdateEnabling twice, which does no harm
    // because it works everything out again from the current states. The list type is written out
    // because check boxes and radio buttons have no common pointer type to deduce.
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
             cbUseExternalEditor, rbUseDefaultClient, rbUseInternalEmail, cbRequiresAuthentication,
             cbSecureAuthentication})
        connect(b, &QAbstractButton::toggled, this, &TfrmSettings::UpdateEnabling);

    // Must stay after both tabs are built: it writes to widgets of each, and the pointers are null
    // until then.
    LoadSettings();
    cbDisplayQuickStart->setFocus();
}

TfrmSettings::~TfrmSettings() = default;

// The opener is shared by all dialogs of the process, not kept per window. A caller can put the
// old state back by passing the returned value in again; an empty function brings back the default
// test window.
TTestEmailOpener TfrmSettings::SetTestEmailOpener(TTestEmailOpener Opener) {
    return std::exchange(testEmailOpener(), std::move(Opener));
}

// The page has no parent while it is built; addTab gives it to the tab widget, which then owns it
// and, through it, the controls created with the page as parent.
QWidget* TfrmSettings::NewGeneralTab() {
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("tsGeneral"));
    cbDisplayQuickStart =
        named(new QCheckBox(tr("Display Quick Start Page"), tab), "cbDisplayQuickStart");
    cbUseExternalEditor =
        named(new QCheckBox(tr("Use the following program to edit pictures:"), tab),
              "cbUseExternalEditor");
    edtExternalEditor = named(new QLineEdit(tab), "edtExternalEditor");
    btnBrowse = named(new QPushButton(QStringLiteral("..."), tab), "btnBrowse");
    btnBrowse->setFixedWidth(32);
    cbThumbSize = named(new QComboBox(tab), "cbThumbSize");
    // The position in this list is the value saved as ThumbSize: 0 is 32 pixels, 1 is 64 and 2 is
    // 128. Adding or moving an entry changes the meaning of stored settings and the limits of the
    // clamp in LoadSettings.
    cbThumbSize->addItems(
        {tr("Small (32x32 pixels)"), tr("Medium (64x64 pixels)"), tr("Large (128x128 pixels)")});
    cbEjectCD = named(new QCheckBox(tr("Eject CD-ROM after burning"), tab), "cbEjectCD");
    cbClearCD = named(new QCheckBox(tr("Clear CD-Rom before burning"), tab), "cbClearCD");
    cbBestFit =
        named(new QCheckBox(tr("Fit pictures to window size in Image Viewer"), tab), "cbBestFit");
    cbUseThumbnailCache = named(new QCheckBox(tr("Share thumbnails with other programs"), tab),
                                "cbUseThumbnailCache");
    cbUseThumbnailCache->setToolTip(
        tr("Keep the thumbnails in the desktop's thumbnail folder, where file managers "
           "and other picture programs find them, so that a folder seen once opens "
           "at once."));

    auto* editor = new QHBoxLayout;
    // The left margin sets the program's path below the check box that switches it on.
    editor->setContentsMargins(20, 0, 0, 0);
    editor->addWidget(edtExternalEditor, 1);
    editor->addWidget(btnBrowse);
    auto* thumbs = new QHBoxLayout;
    auto* thumbLabel = new QLabel(tr("Thumb Size:"), tab);
    thumbLabel->setBuddy(cbThumbSize);
    thumbs->addWidget(thumbLabel);
    thumbs->addWidget(cbThumbSize, 1);
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(cbDisplayQuickStart);
    layout->addWidget(cbUseExternalEditor);
    layout->addLayout(editor);
    layout->addLayout(thumbs);
    layout->addWidget(cbUseThumbnailCache);
    layout->addWidget(cbEjectCD);
    layout->addWidget(cbClearCD);
    layout->addWidget(cbBestFit);
    layout->addStretch(1);
    return tab;
}

// Both radio buttons have the page as parent, and Qt makes radio buttons with the same parent
// exclusive, so no button group is needed. Moving one into a container of its own would let both
// be checked.
QWidget* TfrmSettings::NewEmailTab() {
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("tsEmail"));
    rbUseDefaultClient = named(new QRadioButton(tr("Use my current e-mail client program"), tab),
                               "rbUseDefaultClient");
    rbUseInternalEmail =
        named(new QRadioButton(tr("I want to configure this program to send e-mail:"), tab),
              "rbUseInternalEmail");
    auto* note = new QLabel(tr("If you are using web mail, like Yahoo mail to send "
                               "your e-mail, select this option."),
                            tab);
    note->setWordWrap(true);
    edtMailServerAddress = named(new QLineEdit(tab), "edtMailServerAddress");
    edtSMTPPort = named(new QLineEdit(QStringLiteral("25"), tab), "edtSMTPPort");
    edtSMTPPort->setMaximumWidth(70);
    edtSenderEMail = named(new QLineEdit(tab), "edtSenderEMail");
    cbRequiresAuthentication = named(new QCheckBox(tr("My server requires authentication"), tab),
                                     "cbRequiresAuthentication");
    edtUserName = named(new QLineEdit(tab), "edtUserName");
    edtPassword = named(new QLineEdit(tab), "edtPassword");
    edtPassword->setEchoMode(QLineEdit::Password);
    cbSecureAuthentication =
        named(new QCheckBox(tr("Secure password authentication"), tab), "cbSecureAuthentication");
    lblPasswordInClear =
        named(new QLabel(tr("Warning: without a secure connection, your user\nname and "
                            "password are sent unencrypted."),
                         tab),
              "lblPasswordInClear");
    // Lines broken by hand and the height held: the tab page gives a label shown later less
    // room than its lines need.
    lblPasswordInClear->setMinimumHeight(lblPasswordInClear->sizeHint().height());
    edtCAFile = named(new QLineEdit(tab), "edtCAFile");
    // Seen only while the field is empty, so it tells the user what leaving it empty means.
    edtCAFile->setPlaceholderText(tr("the system's certificate authorities"));
    btnBrowseCAFile = named(new QPushButton(QStringLiteral("..."), tab), "btnBrowseCAFile");
    btnBrowseCAFile->setFixedWidth(32);
    btnTestEmail = named(new QPushButton(tr("Test E-Mail..."), tab), "btnTestEmail");

    auto* server = new QGridLayout;
    server->setContentsMargins(20, 0, 0, 0);
    server->addWidget(new QLabel(tr("Mail Server (smtp.example.com):"), tab), 0, 0);
    server->addWidget(new QLabel(tr("Port:"), tab), 0, 1);
    server->addWidget(edtMailServerAddress, 1, 0);
    server->addWidget(edtSMTPPort, 1, 1);
    server->addWidget(new QLabel(tr("Your E-Mail Address (required):"), tab), 2, 0, 1, 2);
    server->addWidget(edtSenderEMail, 3, 0, 1, 2);
    server->addWidget(cbRequiresAuthentication, 4, 0, 1, 2);
    // A form inside row 5 of the grid, with a margin of its own: its 20 pixels add to the grid's
    // 20, which shows that these fields depend on the authentication box above them.
    auto* account = new QFormLayout;
    account->setContentsMargins(20, 0, 0, 0);
    account->addRow(tr("User Name:"), edtUserName);
    account->addRow(tr("Password:"), edtPassword);
    lblPasswordUnavailable =
        named(new QLabel(tr("The desktop keyring cannot be reached, so the stored "
                            "password cannot be shown. It is kept unless you type a "
                            "new one."),
                         tab),
              "lblPasswordUnavailable");
    lblPasswordUnavailable->setWordWrap(true);
    // Hidden explicitly, or it would appear together with its page; LoadSettings then decides
    // whether it is shown.
    lblPasswordUnavailable->hide();
    account->addRow(lblPasswordUnavailable);
    account->addRow(cbSecureAuthentication);
    account->addRow(lblPasswordInClear);
    server->addLayout(account, 5, 0, 1, 2);
    auto* caLabel = new QLabel(tr("Certificate authority of a private server (optional):"), tab);
    caLabel->setBuddy(edtCAFile);
    server->addWidget(caLabel, 6, 0, 1, 2);
    auto* ca = new QHBoxLayout;
    ca->addWidget(edtCAFile, 1);
    ca->addWidget(btnBrowseCAFile);
    server->addLayout(ca, 7, 0, 1, 2);
    auto* test = new QHBoxLayout;
    test->addStretch(1);
    test->addWidget(btnTestEmail);

    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(rbUseDefaultClient);
    layout->addWidget(rbUseInternalEmail);
    layout->addWidget(note);
    layout->addLayout(server);
    layout->addLayout(test);
    layout->addStretch(1);
    return tab;
}

void TfrmSettings::LoadSettings() {
    // Without a settings store the dialog still opens, with the defaults of TSettingsValues.
    const TSettingsValues v = Options ? LoadSettingsValues(*Options) : TSettingsValues();
    cbDisplayQuickStart->setChecked(v.DisplayQuickStart);
    cbUseExternalEditor->setChecked(v.UseExternalEditor);
    edtExternalEditor->setText(v.ExternalEditor);
    // A stored number outside the list would leave the box with no selection, and Values would
    // then return -1. Clamped, a stored 7 selects entry 2 and a stored -5 selects entry 0.
    cbThumbSize->setCurrentIndex(std::clamp(v.ThumbSize, 0, 2));
    cbEjectCD->setChecked(v.EjectCD);
    cbClearCD->setChecked(v.ClearCD);
    cbBestFit->setChecked(v.BestFit);
    cbUseThumbnailCache->setChecked(v.UseThumbnailCache);
    // Both buttons are set because unchecking is not enough: Qt ignores setChecked(false) on the
    // checked button of an exclusive group. With DefaultEmailClient false, it is the second call,
    // checking the other button, that makes the switch.
    rbUseDefaultClient->setChecked(v.DefaultEmailClient);
    rbUseInternalEmail->setChecked(!v.DefaultEmailClient);
    edtMailServerAddress->setText(v.SMTPServer);
    edtSMTPPort->setText(v.SMTPPort);
    edtSenderEMail->setText(v.SenderEMail);
    cbRequiresAuthentication->setChecked(v.SMTPAuthentication);
    edtUserName->setText(v.SMTPUserName);
    edtPassword->setText(v.SMTPPassword);
    // Remembered because an empty password field cannot show whether there is no password or it
    // could not be read. Values passes the flag on beside the text.
    FPasswordUnavailable = v.SMTPPasswordUnavailable;
    lblPasswordUnavailable->setVisible(FPasswordUnavailable);
    cbSecureAuthentication->setChecked(v.SecureAuthentication);
    edtCAFile->setText(v.SMTPCAFile);
    // The toggled signals come only for states that change, so this call settles the enabling
    // whatever was loaded.
    UpdateEnabling();
}

// Takes the entries as typed: nothing is trimmed or checked, and the text of disabled fields is
// included, so turning an option off does not drop what stands in its fields. The port stays text
// here.
TSettingsValues TfrmSettings::Values() const {
    TSettingsValues v;
    v.DisplayQuickStart = cbDisplayQuickStart->isChecked();
    v.UseExternalEditor = cbUseExternalEditor->isChecked();
    v.ExternalEditor = edtExternalEditor->text();
    v.ThumbSize = cbThumbSize->currentIndex();
    v.DefaultEmailClient = !rbUseInternalEmail->isChecked();
    v.SMTPServer = edtMailServerAddress->text();
    v.SMTPPort = edtSMTPPort->text();
    v.SenderEMail = edtSenderEMail->text();
    v.SMTPAuthentication = cbRequiresAuthentication->isChecked();
    v.SMTPUserName = edtUserName->text();
    v.SMTPPassword = edtPassword->text();
    v.SMTPPasswordUnavailable = FPasswordUnavailable;
    v.SecureAuthentication = cbSecureAuthentication->isChecked();
    v.EjectCD = cbEjectCD->isChecked();
    v.ClearCD = cbClearCD->isChecked();
    v.BestFit = cbBestFit->isChecked();
    v.UseThumbnailCache = cbUseThumbnailCache->isChecked();
    v.SMTPCAFile = edtCAFile->text();
    return v;
}

// Works only from the current state of the boxes and buttons, so it may be called at any time and
// any number of times. The order matters in one place: the authentication box must get its enabled
// state before that state is read for the account fields.
void TfrmSettings::UpdateEnabling() {
    const bool editor = cbUseExternalEditor->isChecked();
    enableField(edtExternalEditor, editor);
    btnBrowse->setEnabled(editor);
    const bool own = rbUseInternalEmail->isChecked();
    for (QWidget* field : {edtSenderEMail, edtMailServerAddress, edtSMTPPort})
        enableField(field, own);
    cbRequiresAuthentication->setEnabled(own);
    // A disabled box keeps its tick, so the tick alone is not enough. Suppose authentication is
    // ticked and the user changes to the default mail client: own becomes false, the box is
    // disabled, account becomes false, and the name and password fields are disabled with the
    // warning hidden.
    const bool account =
        cbRequiresAuthentication->isChecked() && cbRequiresAuthentication->isEnabled();
    enableField(edtUserName, account);
    enableField(edtPassword, account);
    cbSecureAuthentication->setEnabled(account);
    lblPasswordInClear->setVisible(account && !cbSecureAuthentication->isChecked());
    enableField(edtCAFile, own);
    btnBrowseCAFile->setEnabled(own);
    btnTestEmail->setEnabled(own);
}

// One snapshot is both checked and written, so what reaches the store is exactly what passed. The
// check throws before the first write. Without a store the check still runs and nothing is
// written.
void TfrmSettings::SaveSettings() {
    const TSettingsValues v = Values();
    CheckSettingsValues(v);
    if (Options) SaveSettingsValues(v, *Options);
}

void TfrmSettings::btnOKClick() {
    try {
        // The exception has to be caught here, as Qt does not support exceptions passing from a
        // slot through its event loop. The return below skips accept, which keeps the dialog open
        // with the entries intact.
        SaveSettings();
    } catch (const Exception& e) {
        ShowMessageBox(e.message(), TMsgKind::mkWarning);
        return;
    }
    accept();
}

void TfrmSettings::btnBrowseClick() {
    const QString path =
        ChooseProgram(tr("Choose program you want to use to edit your album pictures."), this);
    // An empty path means that nothing was chosen; the present entry then stays.
    if (!path.isEmpty()) edtExternalEditor->setText(path);
}

void TfrmSettings::btnBrowseCAFileClick() {
    // The chooser starts from the current entry. It returns an empty string when cancelled, and
    // the field is then left alone.
    const QString file = QFileDialog::getOpenFileName(
        this, tr("Certificate authority of the mail server"), edtCAFile->text(),
        tr("Certificates (*.pem *.crt *.cer);;All Files (*)"));
    if (!file.isEmpty()) edtCAFile->setText(file);
}

// Each failed check throws to the handler at the end, so the first problem found is the only one
// shown. Exceptions from opening the test window end in the same message box.
void TfrmSettings::btnTestEmailClick() {
    try {
        if (edtMailServerAddress->text().isEmpty())
            throw Exception(tr("You haven't specified Mail Server."));
        if (!IsSocketsAvailable())
            throw Exception(tr("You need to install WinSock2 before using this "
                               "feature. Please refer program manual for more "
                               "information."));
        bool ok = false;
        // Blanks around the number are accepted: " 587 " gives 587. An empty field or "25a" leaves
        // ok false, and the message quotes the text as typed.
        const int port = edtSMTPPort->text().trimmed().toInt(&ok);
        if (!ok) throw Exception(tr("'%1' is not a valid integer value").arg(edtSMTPPort->text()));
        // Filled by position, so the order here must follow the members of TTestEmailRequest. Name
        // and password go along even when authentication is off; ShowTestEmail leaves them out in
        // that case.
        const TTestEmailRequest request{edtMailServerAddress->text(),
                                        port,
                                        cbRequiresAuthentication->isChecked(),
                                        edtUserName->text(),
                                        edtPassword->text(),
                                        cbSecureAuthentication->isChecked(),
                                        edtCAFile->text().trimmed()};
        // An empty std::function tests as false, which selects the real window.
        if (const TTestEmailOpener& opener = testEmailOpener())
            opener(request);
        else
            ShowTestEmail(request.Server, request.Port, request.Authenticate, request.UserName,
                          request.Password, request.SecureAuthentication, request.CaFile);
    } catch (const Exception& e) {
        ShowMessageBox(e.message(), TMsgKind::mkError);
    }
}

void ShowSettings(TSettingsTab Tab) {
    if (TfrmSettings::Instance()) return;
    // Lives on the stack: exec returns once the dialog is closed, and the dialog is destroyed on
    // leaving the function.
    TfrmSettings dialog(QApplication::activeWindow());
    dialog.PageControl->setCurrentIndex(int(Tab));
    dialog.exec();
}

} // namespace quillo
