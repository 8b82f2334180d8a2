// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The real main window for window tests: a fresh albums root and settings without the quick
// start window, the file dialogs answered by the test, and helpers to wait for the idle update
// and to make albums and folders of small pictures.
#include "album/album.h"
#include "album/albums.h"
#include "album/pictures.h"
#include "app/drop_commands.h"
#include "app/frm_main.h"
#include "app/main_actions.h"
#include "base/globals.h"
#include "lists/album_list.h"
#include "lists/image_explorer.h"
#include "lists/picture_list.h"
#include "lists/search_list.h"
#include "tests/support/test_env.h"
#include "tests/windows/controls.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace quillo::test {

using namespace quillo::MainAction;

// The main window with its two file dialogs answered by the test.
class TTestMain : public TfrmMain {
public:
    QString ImportName;
    QString ExportName;
    QString Proposed;

    QString odlgImportAlbumExecute() override { return ImportName; }
    QString sdlgExportAlbumExecute(const QString& ProposedName) override {
        Proposed = ProposedName;
        return ExportName;
    }
};

struct MainWindowFixture : ::testing::Test {
    test::MessageCollector boxes;
    std::unique_ptr<TTestMain> frm;
    QString root = TAlbums::DefaultRootPath();

    MainWindowFixture() {
        QDir(root).removeRecursively();
        QFile::remove(SettingsFileName());
        test::writeFile(SettingsFileName(),
                        "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Tansywheel\\Quillo\\1.1\\"
                        "Settings]\n\"DisplayQuickStart\"=dword:00000000\n");
    }
    ~MainWindowFixture() override { frm.reset(); }

    void start() {
        frm = std::make_unique<TTestMain>();
        ASSERT_TRUE(frm->FormCreate({}));
        ASSERT_TRUE(QTest::qWaitFor([&] { return frm->isVisible(); }, 5000));
        idle();
    }
    // Runs the event loop until it has nothing to do and is about to wait: the moment of the
    // window's idle update (QTest's waits never block, so they never make the application
    // idle). Thumbnails arriving under load may keep the loop busy for a while: bounded.
    static void idle() {
        QEventLoop loop;
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        // Connected after the window's own update, so that one has run when this quits.
        QObject::connect(QAbstractEventDispatcher::instance(),
                         &QAbstractEventDispatcher::aboutToBlock, &loop,
                         [&loop] { QTimer::singleShot(0, &loop, &QEventLoop::quit); });
        loop.exec();
    }
    QAction* action(Id id) const { return frm->Actions()->Action(id); }
    bool enabled(Id id) {
        idle();
        return action(id)->isEnabled();
    }
    // Runs a command as the user would: once the idle update has enabled it.
    void run(Id id) {
        ASSERT_TRUE(enabled(id)) << Name(id);
        action(id)->trigger();
    }

    QString picture(const QString& path, const QColor& colour = Qt::darkCyan) {
        test::writeFile(path, QByteArray());
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(colour);
        EXPECT_TRUE(image.save(path));
        return path;
    }
    // An album on disk holding Count pictures captioned "0", "1", ...
    void album(const QString& title, int count) {
        QDir().mkpath(root);
        TAlbum a(root);
        a.CreateNew(title);
        for (int i = 0; i < count; ++i)
            a.AddImage(picture(QDir(root).absoluteFilePath(
                                   QStringLiteral("../pictures/%1%2.png").arg(title).arg(i)),
                               QColor::fromHsv(i * 50, 200, 200)),
                       QString::number(i));
    }
    QStringList captions(const TPictures& pictures) {
        QStringList out;
        for (int i = 0; i < pictures.Count(); ++i)
            out << pictures.Items(i)->Caption();
        return out;
    }
    QStringList storedCaptions(const QString& title) {
        TAlbum a(root);
        a.Open(title);
        return captions(a.Images());
    }
    TPictureList* viewer() { return frm->AlbumViewerList(); }
    // The drag and drop handlers over the window's own lists, as the window wires them.
    TDropCommands drops() {
        TDropCommandTargets lists;
        lists.Explorer = [this]() -> TPictureList* {
            return control<TImageExplorer>(frm, "FImageExplorer");
        };
        lists.AlbumViewer = [this] { return viewer(); };
        lists.SearchResults = [this]() -> TPictureList* {
            return control<TSearchList>(frm, "FSearchList");
        };
        lists.AlbumList = [this] { return control<TAlbumList>(frm, "FAlbumList"); };
        lists.Album = [this] { return frm->CurrentAlbum(); };
        return TDropCommands(std::move(lists));
    }
    void select(TPictureList* list, QList<int> rows) {
        list->clearSelection();
        for (int row : rows)
            list->selectionModel()->select(list->model()->index(row, 0),
                                           QItemSelectionModel::Select);
    }
    void focus(QWidget* w) {
        w->setFocus();
        QCoreApplication::processEvents();
    }
    // A folder of Count pictures shown in the folder picture list.
    QString folder(int count) {
        const QString dir = test::makeTempDir(QStringLiteral("folder"));
        for (int i = 0; i < count; ++i)
            picture(dir + QStringLiteral("/f%1.png").arg(i));
        control<TImageExplorer>(frm, "FImageExplorer")->SetFolder(dir + QLatin1Char('/'), false);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return control<TImageExplorer>(frm, "FImageExplorer")->ItemCount() == count; },
            5000));
        return dir;
    }
    // A shell script standing in for an editor program; Body runs with the file as $1.
    QString editor(const QByteArray& body) {
        const QString path = test::makeTempDir(QStringLiteral("editor")) + QStringLiteral("/ed");
        test::writeFile(path, "#!/bin/sh\n" + body + "\n");
        QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
        return path;
    }
    void useEditor(const QString& program) {
        Options->Option(QStringLiteral("UseExternalEditor")).SetAsBoolean(true);
        Options->Option(QStringLiteral("ExternalEditor")).SetAsString(program);
    }
};

} // namespace quillo::test
