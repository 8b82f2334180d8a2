// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/frm_main.h"

#include "app/folder_browser.h"

#include "album/album_archive.h"
#include "album/albums.h"
#include "app/album_commands.h"
#include "app/capture_commands.h"
#include "app/drop_commands.h"
#include "app/frm_album_viewer.h"
#include "app/frm_quick_start.h"
#include "app/main_view_state.h"
#include "app/picture_commands.h"
#include "app/print_commands.h"
#include "app/publish_commands.h"
#include "app/search_commands.h"
#include "base/checkpoint.h"
#include "base/command_line.h"
#include "base/exception.h"
#include "base/globals.h"
#include "base/messagebox.h"
#include "base/option_keys.h"
#include "base/web_addresses.h"
#include "capture/frm_capture_screen.h"
#include "imaging/folder_viewer_list.h"
#include "imaging/frm_image_viewer.h"
#include "imaging/thumbnail_cache.h"
#include "lists/album_list.h"
#include "lists/image_explorer.h"
#include "lists/picture_list.h"
#include "lists/search_list.h"
#include "platform/file_type.h"
#include "platform/single_instance.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QFileInfo>
#include <QLayout>
#include <QTimer>

namespace quillo {

namespace {
// Window messages of the main window.
const QEvent::Type WM_INITIALIZE = QEvent::Type(QEvent::User + 1);
// How long a "/U" start waits for the running instance to take the close request.
constexpr int kCloseWaitMs = 10000;
constexpr int kActivateWaitMs = 3000;
} // namespace

TfrmMain::TfrmMain(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmMain"));
}

TfrmMain::~TfrmMain() {
    FormDestroy();
}

bool TfrmMain::FormCreate(const QStringList& Arguments) {
    try {
        Checkpoint("TfrmMain.FormCreate.1");
        FSilent = false;
        FImportFileName.clear();

        Checkpoint("TfrmMain.FormCreate.2");
        InitGlobals();
        UseThumbnailCache(Options->Option(OptionKey::UseThumbnailCache).AsBoolean());

        Checkpoint("TfrmMain.FormCreate.3");
        const QString caption = MakerName + QLatin1Char(' ') + ProgramName;
        setWindowTitle(caption);

        Checkpoint("TfrmMain.FormCreate.4");
        ParseCommandLine(Arguments);

        Checkpoint("TfrmMain.FormCreate.5");
        FMutex =
            std::make_unique<SingleInstance>(SingleInstance::DefaultName(MakerName + ProgramName));
        FMutex->OnActivate = [this] { WMActivateInstance(); };
        FMutex->OnClose = [this] { WMCloseInstance(); };
        FMutex->OnView = [this](const QStringList& FileNames) {
            // Not inside the socket's handler: the viewer runs its own event loop.
            QTimer::singleShot(0, this, [this, FileNames] { ViewPictureFiles(FileNames); });
        };
        FMutex->OnImport = [this](const QString& FileName) {
            // An album archive opened while this instance runs: imported here, its questions
            // and errors shown by this window.
            QTimer::singleShot(0, this, [this, FileName] {
                WMActivateInstance();
                RunCommand([this, FileName] {
                    SelectImportedAlbum(StartupImport(*FAlbums, FileName, false));
                });
            });
        };
        const auto handOver = [this] {
            if (!FImportFileName.isEmpty())
                return FMutex->TellRunningImport(QFileInfo(FImportFileName).absoluteFilePath(),
                                                 kActivateWaitMs);
            return !FPictures.isEmpty()
                       ? FMutex->TellRunningView(FPictures, kActivateWaitMs)
                       : FMutex->TellRunning(SingleInstance::Request::Activate, kActivateWaitMs);
        };
        // Without the lock file or the socket the program still runs, only the rule is lost.
        if (FMutex->ClaimOrHandOver(handOver, kActivateWaitMs) ==
            SingleInstance::Claim::HandedOver) {
            ActivateRunningInstance();
            throw Exception(); // handed over: end without a window or a box
        }

        Checkpoint("TfrmMain.FormCreate.6");
        try {
            RegisterAlbumFileType();
        } catch (const Exception& e) {
            if (!e.isSilent()) ShowPlainMessage(e.message());
        }

        Checkpoint("TfrmMain.FormCreate.7");
        // menu bar colour #CCCCCC: with the menu bar and commands
        CreateActions();

        Checkpoint("TfrmMain.FormCreate.8");
        // folder explorer inside egbFileViewer, given PictureExtensions, events connected
        CreateLayout();

        Checkpoint("TfrmMain.FormCreate.9");
        // toolbar icons (Qt icons carry their alpha; no image list to re-create)

        Checkpoint("TfrmMain.FormCreate.10");
        // every action's hint := its caption
        ConnectActions();

        Checkpoint("TfrmMain.FormCreate.11");
        FAlbums = std::make_unique<TAlbums>(); // opens every album on disk
        // album list FAlbumList in pnlAlbums
        FAlbumList = new TAlbumList(pnlAlbums);
        FAlbumList->setObjectName(QStringLiteral("FAlbumList"));
        pnlAlbums->layout()->addWidget(FAlbumList);
        FAlbumList->SetAlbums(FAlbums.get());
        FAlbumList->OnAlbumChange = [this](TAlbums* Sender, TAlbum* Album) {
            CollectionAlbumChanged(Sender, Album);
        };
        // The selection, not the current row: a click moves the current row first.
        connect(FAlbumList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                &TfrmMain::AlbumListSelect);
        FAlbumList->installEventFilter(this);

        Checkpoint("TfrmMain.FormCreate.12");
        // double-buffered painting: Qt widgets always are

        Checkpoint("TfrmMain.FormCreate.13");
        // search results list FSearchList in egbAlbumSearch: created with the panes

        Checkpoint("TfrmMain.FormCreate.14");
        ApplyViewState();

        Checkpoint("TfrmMain.FormCreate.15");
        FOptionsViewer =
            std::make_unique<TOptionsViewer>([this](TOptionsViewer*) { OptionsChanged(); });
        Options->AddViewer(FOptionsViewer.get());

        Checkpoint("TfrmMain.FormCreate.16");
        QCoreApplication::postEvent(this, new QEvent(WM_INITIALIZE));
        FCreated = true;
        return true;
    } catch (const Exception& e) {
        if (!e.isSilent()) ShowMessageBox(e.message(), TMsgKind::mkWarning);
        FExitCode = e.isSilent() ? 0 : 1;
    } catch (const std::exception& e) {
        ShowMessageBox(QString::fromLocal8Bit(e.what()), TMsgKind::mkWarning);
        FExitCode = 1;
    }
    // A start that ended here writes nothing: a store that stopped half-way through Load
    // must not overwrite what the user has stored.
    if (Options) Options->Discard();
    return false;
}

void TfrmMain::ParseCommandLine(const QStringList& Arguments) {
    const TCommandLine line = ParseArguments(Arguments);
    if (line.CloseRunning) CloseRunningInstance();
    FSilent = line.Silent;
    FImportFileName = line.ImportFileName;
    FPictures = line.Pictures;
}

void TfrmMain::ActivateRunningInstance() {
    // The running instance brings itself to the front when it receives the request, which
    // TellRunning has already delivered.
}

void TfrmMain::CloseRunningInstance() {
    SingleInstance running(SingleInstance::DefaultName(MakerName + ProgramName));
    running.TellRunning(SingleInstance::Request::Close, kCloseWaitMs);
    throw Exception(); // ends this start in every case, without a window or a box
}

void TfrmMain::RegisterAlbumFileType() {
    // An installed program's desktop entry and MIME type come with its package.
    if (!RegistersForUser(QCoreApplication::applicationDirPath())) return;
    const QString program = QCoreApplication::applicationFilePath();
    RegisterFileType(QStringLiteral(".alb"), ProgramName,
                     DesktopExecArgument(program) + QStringLiteral(" /I:%f"), 0, program);
    RegisterPictureViewer(ProgramName, DesktopExecArgument(program) + QStringLiteral(" %f"));
}

void TfrmMain::customEvent(QEvent* event) {
    if (event->type() == WM_INITIALIZE) {
        // An error let out of a start-up command is shown like any command's: an exception
        // leaving an event handler would end the program.
        RunCommand([this] { WMInitialize(); });
        return;
    }
    QMainWindow::customEvent(event);
}

void TfrmMain::WMInitialize() {
    Checkpoint("TfrmMain.WMInitialize");
    frmAlbumViewer->SetShowDescription(
        Options->Option(OptionKey::ShowAlbumDescription).AsBoolean());
    ApplyThumbSize(ThumbSize());
    // The folder tree starts at the user's home folder, this system's counterpart of C:.
    FFolderBrowser->SelectHomeFolder();

    if (!FImportFileName.isEmpty()) {
        // Errors go to an error box unless silent.
        if (FSilent) {
            SelectImportedAlbum(StartupImport(*FAlbums, FImportFileName, true));
            QCoreApplication::quit();
            return;
        }
        // The window is up and painted before the import and its progress window: the import
        // is the next step of the event loop.
        show();
        QMetaObject::invokeMethod(
            this,
            [this] {
                RunCommand([this] {
                    SelectImportedAlbum(StartupImport(*FAlbums, FImportFileName, false));
                });
            },
            Qt::QueuedConnection);
    } else if (FSilent) {
        QCoreApplication::quit();
    } else if (!FPictures.isEmpty()) {
        // Like a picture viewer: the picture alone; the program ends with the viewer unless the
        // main window was shown meanwhile.
        ViewPictureFiles(FPictures);
        if (!isVisible()) QCoreApplication::quit();
    } else if (Options->Option(OptionKey::DisplayQuickStart).AsBoolean()) {
        TfrmQuickStart frmQuickStart;
        const int result = frmQuickStart.exec();
        if (result == TfrmQuickStart::qrExit) {
            QCoreApplication::quit(); // the settings are still written at shutdown
            return;
        }
        show();
        // The chosen command runs once the window is up: the next step of the event loop.
        QMetaObject::invokeMethod(
            this,
            [this, result] {
                if (result == TfrmQuickStart::qrNewAlbum)
                    RunCommand([this] { FAlbumCommands->actNewPhotoAlbumExecute(); });
                else if (result == TfrmQuickStart::qrOtherProducts)
                    RunCommand([] { OpenWebAddress(OtherProductsUrl); });
            },
            Qt::QueuedConnection);
    } else {
        show();
    }
}

void TfrmMain::ViewPictureFiles(const QStringList& FileNames) {
    auto list = std::make_unique<TFolderViewerList>(TFolderViewerList::ForFiles(FileNames));
    if (list->ItemCount() == 0) return;
    const int index = list->Index();
    if (TfrmImageViewer* open = TfrmImageViewer::Instance()) {
        // The open viewer moves to the pictures (asking about unsaved edits first).
        try {
            open->SwitchList(std::move(list), index);
        } catch (const Exception& e) {
            if (!e.isSilent()) ShowMessageBox(e.message(), TMsgKind::mkError);
        }
        if (open->isMinimized()) open->showNormal();
        open->raise();
        open->activateWindow();
        return;
    }
    const QString edit = ShowImageViewer(*list, index, isVisible() ? this : nullptr);
    if (!edit.isEmpty()) LaunchEditor(edit);
}

void TfrmMain::WMCloseInstance() {
    close();
}

void TfrmMain::WMActivateInstance() {
    if (!isVisible()) return; // a silent run or a start that has not shown the window yet
    if (isMinimized()) showNormal();
    raise();
    activateWindow();
}

void TfrmMain::closeEvent(QCloseEvent* event) {
    QMainWindow::closeEvent(event);
    if (event->isAccepted())
        QCoreApplication::quit(); // closing the main window ends the program, nothing else does
}

void TfrmMain::FormDestroy() {
    Checkpoint("TfrmMain.FormDestroy");
    FDestroying = true;
    if (FOptionsViewer && Options) Options->RemoveViewer(FOptionsViewer.get());
    FOptionsViewer.reset();
    if (FCreated) StoreViewState();       // includes the album viewer's description flag
    delete TfrmCaptureScreen::Instance(); // it refers to an album and the viewer's list
    if (frmAlbumViewer) {
        // The viewer takes its panel back and goes before the albums it may show.
        frmAlbumViewer->SetAlbum(nullptr);
        frmAlbumViewer->pnlAlbumViewer->setParent(frmAlbumViewer);
        delete frmAlbumViewer;
        frmAlbumViewer = nullptr;
    }
    delete FSearchList;
    FSearchList = nullptr;
    delete FAlbumList;
    FAlbumList = nullptr;
    FAlbums.reset();
    delete FImageExplorer;
    FImageExplorer = nullptr;
    DoneGlobals();
    FMutex.reset();
}

} // namespace quillo
