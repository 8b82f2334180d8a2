// SPDX-License-Identifier: GPL-3.0-or-later
#include "album/picture_item.h"
#include "album/pictures.h"
#include "imaging/thumbnail_cache.h"
#include "lists/image_explorer.h"
#include "lists/image_item.h"
#include "lists/list_message.h"
#include "lists/picture_list_model.h"
#include "lists/search_thread.h"
#include "tests/support/test_env.h"

#include <QAbstractItemModelTester>
#include <QDateTime>
#include <QFile>
#include <QScopeGuard>
#include <QTest>
#include <gtest/gtest.h>

using namespace quillo;

namespace {

// Entries are separated by "|" and keep their dot. There is no ".gif", which the first test relies
// on when it expects c.gif to be left out.
const QString kPictureExtensions =
    QStringLiteral(".bmp|.jpg|.jpeg|.psd|.wmf|.png|.tiff|.pcx|.tga|.emf|.apm|.pcd|.tla|.wbmp");

// Holds an explorer together with a model tester that aborts on any inconsistency, and counts end
// notices. The notice handler captures this object's address, so a fixture must stay where it was
// built; the destruction test therefore keeps it on the heap.
struct ExplorerFixture {
    TImageExplorer explorer;
    QAbstractItemModelTester tester{explorer.Model(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal};
    int finished = 0;
    ExplorerFixture() {
        explorer.SetExtensions(kPictureExtensions);
        // A short pause per item keeps ordinary scans quick; tests that must act in the middle of
        // a scan set a longer one.
        explorer.SearchThread()->SetItemPause(1);
        explorer.OnFinished = [this](TPictureList*) { ++finished; };
    }
    // The number is the total of end notices since the fixture was made, not how many more to wait
    // for. Events are processed during the wait, and it gives up after ten seconds.
    bool waitFinished(int n) {
        return QTest::qWaitFor([&] { return finished >= n; }, 10000);
    }
    QStringList captions() const {
        QStringList c;
        for (int i = 0; i < explorer.ItemCount(); ++i)
            c << explorer.Model()->Caption(i);
        // Sorted here, so these comparisons do not depend on the order of the rows. The camera
        // folder test reads the model directly because order is its subject.
        c.sort();
        return c;
    }
};

} // namespace

TEST(ImageExplorer, ListsPicturesAndDoesNotRescanTheSameFolder) {
    const QString dir = test::makeTempDir(QStringLiteral("ex"));
    // One file for each rule: b.JPG matches although its extension is in capitals, a.txt and c.gif
    // are not in the extension list, and d.png shows up only when subfolders are included.
    for (const char* f : {"b.JPG", "a.txt", "c.gif", "sub/d.png"})
        test::writeFile(dir + QLatin1Char('/') + QLatin1String(f), "x");
    ExplorerFixture f;
    EXPECT_EQ(f.explorer.ThumbWidth(), 64);
    f.explorer.SetFolder(dir, false);
    ASSERT_TRUE(f.waitFinished(1));
    EXPECT_EQ(f.captions(), QStringList{QStringLiteral("b.JPG")});

    f.explorer.SetFolder(dir, false); // same request: only the end notice, at once
    // Read without running the event loop, so the notice must come from within SetFolder itself.
    // The wait that follows shows that no second one arrives late.
    EXPECT_EQ(f.finished, 2);
    QTest::qWait(50);
    EXPECT_EQ(f.finished, 2);
    EXPECT_EQ(f.explorer.ItemCount(), 1);

    // Asking for subfolders makes this a different request, so the folder is scanned again. The
    // old rows are replaced, otherwise b.JPG would be listed twice.
    f.explorer.SetFolder(dir, true);
    ASSERT_TRUE(f.waitFinished(3));
    EXPECT_EQ(f.captions(), (QStringList{QStringLiteral("b.JPG"), QStringLiteral("d.png")}));

    // The mask takes the place of the extension list: a.txt appears although ".txt" is not among
    // the extensions, and both pictures disappear.
    f.explorer.SetMask(QStringLiteral("*.txt"));
    f.explorer.SetFolder(dir + QStringLiteral("/"), true);
    ASSERT_TRUE(f.waitFinished(4));
    EXPECT_EQ(f.captions(), QStringList{QStringLiteral("a.txt")});
}

TEST(ImageExplorer, StopKeepsWhatWasFound) {
    const QString dir = test::makeTempDir(QStringLiteral("stop"));
    for (int i = 0; i < 60; ++i)
        test::writeFile(dir + QStringLiteral("/p%1.jpg").arg(i), "x");
    ExplorerFixture f;
    // The longer pause stretches the scan of 60 files, so that it can be stopped after a few have
    // arrived.
    f.explorer.SearchThread()->SetItemPause(20);
    f.explorer.SetFolder(dir, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.explorer.ItemCount() >= 3; }, 5000));
    // An empty folder name stops the scan. It still brings an end notice and clears the stored
    // folder, but the rows found so far stay.
    f.explorer.SetFolder(QString(), false);
    ASSERT_TRUE(f.waitFinished(1));
    const int found = f.explorer.ItemCount();
    EXPECT_GE(found, 3);
    EXPECT_LT(found, 60);
    EXPECT_TRUE(f.explorer.Folder().isEmpty());
    // A late batch from the stopped scan would raise the count during this wait.
    QTest::qWait(60);
    EXPECT_EQ(f.explorer.ItemCount(), found);
}

TEST(ImageExplorer, NothingIsDeliveredAfterDestruction) {
    const QString dir = test::makeTempDir(QStringLiteral("die"));
    for (int i = 0; i < 30; ++i)
        test::writeFile(dir + QStringLiteral("/p%1.jpg").arg(i), "x");
    // Counts the scan's messages that reach any object, from the moment the explorer is gone.
    struct Watch : QObject {
        bool armed = false;
        int delivered = 0;
        // Installed on the application, the filter sees events for all receivers in the main
        // thread before they are handled. Returning false lets them continue, so watching does not
        // alter the run.
        bool eventFilter(QObject*, QEvent* e) override {
            const int t = int(e->type());
            if (armed && (t == WM_PICTURESADDED || t == WM_CLEARPICTURES || t == WM_PICTURESDONE ||
                          t == WM_THUMBNAILREADY))
                ++delivered;
            return false;
        }
    } watch;
    QCoreApplication::instance()->installEventFilter(&watch);
    for (int wait : {0, 5, 40}) { // before the clear, while adding, later in the scan
        auto f = std::make_unique<ExplorerFixture>();
        f->explorer.SearchThread()->SetItemPause(2);
        f->explorer.SetFolder(dir, false);
        QTest::qWait(wait);
        // Counting starts only after the destructor has returned, so messages handled during the
        // shutdown are not counted. No events run between the two lines; whatever is still queued
        // would be delivered in the wait below.
        f.reset();
        watch.armed = true;
        QTest::qWait(100);
        EXPECT_EQ(watch.delivered, 0) << wait;
        watch.armed = false;
    }
    QCoreApplication::instance()->removeEventFilter(&watch);
}

TEST(ImageExplorer, EditingACaptionRenamesTheFile) {
    const QString dir = test::makeTempDir(QStringLiteral("ren"));
    test::writeFile(dir + QStringLiteral("/one.jpg"), "1");
    test::writeFile(dir + QStringLiteral("/two.jpg"), "2");
    test::writeFile(dir + QStringLiteral("/notes.txt"), "n");
    ExplorerFixture f;
    f.explorer.SetFolder(dir, false);
    ASSERT_TRUE(f.waitFinished(1));
    ASSERT_EQ(f.explorer.ItemCount(), 2);
    // The test does not rely on which of the two pictures comes first, so the row of one.jpg is
    // looked up.
    const int row = f.explorer.Model()->Caption(0) == QLatin1String("one.jpg") ? 0 : 1;
    TPictureItem* p = f.explorer.Picture(row);
    // Returns the caption as it stands after the edit, so a refused name shows up as the old
    // caption.
    auto edit = [&](const QString& name) {
        f.explorer.Model()->setData(f.explorer.Model()->index(row), name, Qt::EditRole);
        return f.explorer.Model()->Caption(row);
    };
    test::MessageCollector boxes;

    // notes.txt is not in the list, which shows pictures only, so the clash has to be found on
    // disk.
    EXPECT_EQ(edit(QStringLiteral("notes.txt")), QStringLiteral("one.jpg"));
    EXPECT_EQ(boxes.texts(),
              QStringList{QStringLiteral("The file \"%1/notes.txt\" already exists.").arg(dir)});
    // A name that leads out of the folder is refused without a message: the count at the end of
    // the test is still the single box from the clash above.
    EXPECT_EQ(edit(QStringLiteral("../escape.jpg")), QStringLiteral("one.jpg"));
    EXPECT_TRUE(QFile::exists(dir + QStringLiteral("/one.jpg")));

    EXPECT_EQ(edit(QStringLiteral("renamed.jpg")), QStringLiteral("renamed.jpg"));
    // The item obtained before the rename is still the one in the row, and its path and caption
    // follow the new name.
    EXPECT_EQ(p->FileName(), dir + QStringLiteral("/renamed.jpg"));
    EXPECT_EQ(p->Caption(), QStringLiteral("renamed.jpg"));
    EXPECT_TRUE(QFile::exists(dir + QStringLiteral("/renamed.jpg")));
    EXPECT_EQ(boxes.texts().size(), 1);
}

TEST(ImageExplorer, InfoTipTellsSizesDateAndPath) {
    const QString dir = test::makeTempDir(QStringLiteral("tip"));
    // A real image is needed here, as the tip gives its size in pixels; the tests above make do
    // with files holding a character or so.
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::green);
    ASSERT_TRUE(picture.save(dir + QStringLiteral("/pic.png")));
    ExplorerFixture f;
    f.explorer.SetFolder(dir, false);
    ASSERT_TRUE(f.waitFinished(1));
    ASSERT_EQ(f.explorer.ItemCount(), 1);
    const QString path = dir + QStringLiteral("/pic.png");
    const QString tip = f.explorer.Model()->index(0).data(Qt::ToolTipRole).toString();
    const QStringList lines = tip.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("Original size: 40x30"));
    // The expected text comes from the same formatting function, so this checks which size is
    // shown and not how it is written.
    EXPECT_EQ(lines[1], QStringLiteral("Size on disk: %1")
                            .arg(TImageItem::FileSizeText(qint32(QFileInfo(path).size()))));
    // Only the label is compared, because the rest depends on when the file was written.
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("Date: ")));
    EXPECT_EQ(lines[3], QStringLiteral("File: ") + path);
}

TEST(ImageExplorer, CameraFolderInNameOrderAndASecondVisitDecodesNothing) {
    const QString dir = test::makeTempDir(QStringLiteral("camera"));
    // Deliberately out of order. Plain text sorting would give 1, 10, 100, 9, whereas the rows
    // must follow the numbers: 1, 9, 10, 100.
    const QStringList names{"IMG_10.jpg", "IMG_9.jpg", "IMG_1.jpg", "IMG_100.jpg"};
    for (const QString& name : names) {
        QImage picture(60, 40, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        ASSERT_TRUE(picture.save(dir + "/" + name));
        QFile file(dir + "/" + name); // older than a moment: a fresh file is not cached
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-600),
                                     QFileDevice::FileModificationTime));
    }
    UseThumbnailCache(true);
    // The cache switch is global, so it is turned off again even if an assertion ends the test
    // early.
    auto off = qScopeGuard([] { UseThumbnailCache(false); });
    ExplorerFixture f;
    // Visits the folder and loads every thumbnail; returns the decodes it took.
    // (The second visit asks for subfolders too, so the folder is scanned again.)
    const auto visit = [&](int Visit) {
        const int before = ThumbnailDecodeCount();
        f.explorer.SetFolder(dir, Visit == 2);
        EXPECT_TRUE(f.waitFinished(Visit));
        // This only requests the thumbnails; they may become ready later, which is why Loaded is
        // polled afterwards.
        for (int i = 0; i < f.explorer.ItemCount(); ++i)
            f.explorer.Picture(i)->GetThumbnail();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                for (int i = 0; i < f.explorer.ItemCount(); ++i)
                    if (!f.explorer.Picture(i)->Loaded()) return false;
                return true;
            },
            10000));
        // The decode counter is not reset between visits, so the difference gives the decodes of
        // this visit alone.
        return ThumbnailDecodeCount() - before;
    };
    EXPECT_EQ(visit(1), 4);
    QStringList shown;
    for (int i = 0; i < f.explorer.ItemCount(); ++i)
        shown << f.explorer.Model()->Caption(i);
    EXPECT_EQ(shown, (QStringList{"IMG_1.jpg", "IMG_9.jpg", "IMG_10.jpg", "IMG_100.jpg"}));
    // The folder has no subfolders, so the second scan finds the same four unchanged files and
    // takes each thumbnail from the cache.
    EXPECT_EQ(visit(2), 0);
}
