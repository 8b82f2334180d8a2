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
// registered in album_delivery.h, run as a waiting job of the process's pools: their steps come
// back to page 4 as queued calls, their outcome as the job's value, and the wizard stays
// responsive meanwhile (Cancel asks the delivery to stop at its next step).
//
// The output parameters and the selected template index live as long as the program, so the
// next wizard starts from them. Thread: UI thread only.
#include "base/only_instance.h"
#include "webalbum/album_delivery.h"
#include "webalbum/album_templates.h"
#include "webalbum/save_parameters.h"

#include <QDialog>
#include <QFutureWatcher>
#include <atomic>
#include <functional>
#include <memory>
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
    // True while the e-mail is sent or the disc burned.
    bool IsDelivering() const { return FDelivering; }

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
    void DeliveryStep(const QString& Action, const QString& File, int Position, int Maximum);
    using TDeliverJob = std::function<void(const TDeliveryReport&)>;
    void StartDelivery(TDeliverJob Deliver, std::function<void(const QString& Error)> Done);
    void BurnFinished(const QString& Error);
    void MailFinished(const QString& Error, bool Smtp, const QString& Recipients);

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
    bool FDelivering = false; // sending or burning runs
    // Cancel during a delivery; read by the delivery's job at each step.
    std::shared_ptr<std::atomic<bool>> FStopRequested = std::make_shared<std::atomic<bool>>();
    QFutureWatcher<QString> FDelivery; // the running delivery; its value: the error, or empty
    bool FErasing = false;             // the burn is erasing the disc: no Cancel meanwhile
    QString FImageDevice;              // "stdio:" and the image file chosen when no recorder exists
};

// Creates the wizard, shows it modally and destroys it when it closes. Does nothing while a
// wizard is open.
void ShowAlbumWizard(TAlbumWizardJob Job, const QString& AlbumName, const TImagesList* Pictures,
                     const QString& Attachment, const QString& TemplatesRoot);

} // namespace quillo
