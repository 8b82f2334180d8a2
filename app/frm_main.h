#pragma once
// The main window. It owns, for its whole life, the album collection, the album list, the
// folder explorer and the search list, and it is the one place where the program comes up and
// goes down:
//   FormCreate()   builds everything in a fixed order and posts WMInitialize; an error ends the
//                  start (warning box unless silent-abort, window never shown);
//   WMInitialize() runs once from the event loop and decides what the start shows;
//   destructor     (FormDestroy) stores the view state and writes the settings once.
// Thread: UI thread only.
#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <memory>

namespace quillo {

class SingleInstance;
class TAlbums;
class TOptionsViewer;

class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmMain(QWidget* parent = nullptr);
    ~TfrmMain() override;

    // The construction sequence. Arguments exclude the program name. False when the start
    // ended here (an error, or a hand-over to the running instance): the window stays hidden
    // and the caller ends the program with ExitCode().
    bool FormCreate(const QStringList& Arguments);
    int ExitCode() const { return FExitCode; }

    void ParseCommandLine(const QStringList& Arguments);
    bool Silent() const { return FSilent; }
    const QString& ImportFileName() const { return FImportFileName; }
    // The album collection; null before step 11 of FormCreate and after FormDestroy.
    TAlbums* Albums() const { return FAlbums.get(); }

    // Second start-up phase; posted by FormCreate.
    void WMInitialize();
    // Requests of another instance.
    void WMCloseInstance();
    void WMActivateInstance();

    // "New Photo Album": starts the new album wizard.
    virtual void actNewPhotoAlbumExecute();

protected:
    void customEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void ActivateRunningInstance();
    [[noreturn]] void CloseRunningInstance();
    void RegisterAlbumFileType();
    void OptionsChanged();
    void FormDestroy();

    bool FSilent = false;
    QString FImportFileName;
    std::unique_ptr<SingleInstance> FMutex;
    std::unique_ptr<TOptionsViewer> FOptionsViewer;
    std::unique_ptr<TAlbums> FAlbums;
    bool FScanning = false;
    bool FCreated = false; // FormCreate finished: shutdown may write the settings
    int FExitCode = 0;
};

} // namespace quillo
