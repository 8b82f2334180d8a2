// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The publishing wizard: one window for three jobs of the main window. The web job walks from
// the template choice through the album options and the output folder to the generated album;
// the CD job generates into the staging folder and burns it; the e-mail job sends an album
// archive. Pages: 0 welcome, 1 template, 2 options, 3 folder, 4 progress and finish, 5 e-mail,
// 6 CD. Pages are switched by Next and Back only.
//
// Generation runs on a worker (TPublishJob); page 4 shows its progress and stays painted, and
// Cancel (or the close box) stops it after the picture in hand, keeps what was written and
// closes the wizard once the worker has stopped. Sending and burning go through the services
// registered in album_delivery.h.
//
// The output parameters and the selected template index live as long as the program, so the
// next wizard starts from them. Thread: UI thread only.
#include "base/only_instance.h"
#include "webalbum/album_templates.h"
#include "webalbum/save_parameters.h"

#include <QDialog>
#include <vector>

class QLabel;
class QPushButton;
class QStackedWidget;

namespace quillo {

class TImagesList;
class TPublishJob;
class TWizardPageCD;
class TWizardPageEmail;
class TWizardPageFolder;
class TWizardPageOptions;
class TWizardPageProgress;
class TWizardPageTemplate;
class TWizardPageWelcome;

enum class TAlbumWizardJob { ajWebAlbum, ajBurnCD, ajEmail };

class TfrmWebAlbumWizard : public QDialog, public TOnlyInstance<TfrmWebAlbumWizard> {
    Q_OBJECT
public:
    // Pictures: not owned, must outlive the wizard (nullptr for the e-mail job).
    TfrmWebAlbumWizard(TAlbumWizardJob Job, const QString& AlbumName, const TImagesList* Pictures,
                       const QString& Attachment, const QString& TemplatesRoot,
                       QWidget* Parent = nullptr);
    ~TfrmWebAlbumWizard() override;

    // The output parameters of the last SaveParameters (program-wide).
    static const TSaveParameters& Parameters();

    // Reloads the catalogue, lists the templates sorted by name; true when there is one.
    bool GetTemplates();
    // Reads page 2 into the output parameters and proposes the folder for the selected template.
    void SaveParameters();
    // The generator's progress: action, file, progress bar; repaints the progress group.
    bool FeedBack(const QString& FileName, int Position, int Maximum, const QString& Action);
    // The selected template, or nullptr.
    const TTemplate* SelectedTemplate() const;
    // True while a generation runs.
    bool IsGenerating() const;

    QLabel* lblMainHeader = nullptr;
    QLabel* lblSubHeader = nullptr;
    QStackedWidget* PageControl1 = nullptr;
    TWizardPageWelcome* tsWelcome = nullptr;
    TWizardPageTemplate* tsTemplate = nullptr;
    TWizardPageOptions* tsOptions = nullptr;
    TWizardPageFolder* tsFolder = nullptr;
    TWizardPageProgress* tsProgress = nullptr;
    TWizardPageEmail* tsEmail = nullptr;
    TWizardPageCD* tsCD = nullptr;
    QPushButton* btnBack = nullptr;
    QPushButton* btnNext = nullptr;
    QPushButton* btnCancel = nullptr;

public slots:
    void reject() override;

protected:
    bool event(QEvent* Event) override;

private:
    void ApplyJobTexts();
    void SetHeader(const QString& Title, const QString& Subtitle);
    void ShowPage(int Index);
    void btnNextClick();
    void btnBackClick();
    void lsbTemplatesClick();
    void btnBrowseClick();
    void hlEmailSettingsClick();
    void SelectSendMethod();
    void PrepareCDPage();
    void StartCreation();
    void StartGeneration();
    void GenerationFinished(const QString& Error, bool Cancelled);
    void FinishWebAlbum();
    void BurnCD();
    void SendEmail();
    void ShowFinished(const QString& Action, const QString& Label, const QString& File);
    void CloseFinished();
    bool DeliveryStep(const QString& Action, const QString& File, int Position, int Maximum);

    TAlbumWizardJob FJob;
    QString FAlbumName;
    const TImagesList* FPictures;
    QString FAttachment;
    QString FTemplatesRoot;
    TAlbumTemplates FTemplates;
    std::vector<int> FListed; // catalogue index of each list entry
    TPublishJob* FPublishJob = nullptr;
    bool FActivated = false;
    bool FCloseWhenStopped = false;
    bool FDelivering = false;    // sending or burning runs inside a Next click
    bool FStopRequested = false; // Cancel during a delivery
    bool FErasing = false;       // the burn is erasing the disc: no Cancel meanwhile
    QString FImageDevice;        // "stdio:" and the image file chosen when no recorder exists
};

// Creates the wizard, shows it modally and destroys it when it closes. Does nothing while a
// wizard is open.
void ShowAlbumWizard(TAlbumWizardJob Job, const QString& AlbumName, const TImagesList* Pictures,
                     const QString& Attachment, const QString& TemplatesRoot);

} // namespace quillo
