// SPDX-License-Identifier: GPL-3.0-or-later
#include "album/picture_item.h"
#include "album/pictures.h"
#include "base/progress.h"
#include "imaging/decode_pool.h"
#include "imaging/thumbnail_cache.h"
#include "imaging/thumbnail_scheduler.h"
#include "lists/list_message.h"
#include "lists/picture_list.h"
#include "lists/picture_list_model.h"
#include "tests/support/test_env.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QImage>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

using namespace quillo;

namespace {

// The file format follows from the suffix of the name, because save() gets no explicit format. A
// failed save is reported but does not stop the test, and the path is returned in either case.
// Using a name again overwrites the file, which the reload test relies on.
QString makePicture(const QString& dir, const QString& name, QSize size,
                    QColor color = QColor(0, 0, 200)) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(color);
    const QString path = dir + QLatin1Char('/') + name;
    EXPECT_TRUE(img.save(path)) << path.toStdString();
    return path;
}

// Events keep being processed during the wait, so messages posted to the list are delivered
// meanwhile. After 20 seconds it gives up and returns false, so callers have to check the result.
bool waitLoaded(TPictureItem* item) {
    return QTest::qWaitFor([&] { return item->Loaded(); }, 20000);
}

// The colour checks use thresholds instead of equality, because JPEG compression and scaling may
// shift values a little. The default picture colour has blue 200, well above the limit of 150 in
// isBlue.
bool isWhite(QRgb c) {
    return qRed(c) > 245 && qGreen(c) > 245 && qBlue(c) > 245;
}
bool isBlue(QRgb c) {
    return qBlue(c) > 150 && qRed(c) < 60 && qGreen(c) < 60;
}
bool isRed(QRgb c) {
    return qRed(c) > 150 && qGreen(c) < 90 && qBlue(c) < 90;
}

// Records what the progress routines were told.
struct ProgressRecorder : ProgressSink {
    QStringList texts;
    int position = -1;
    bool shown = false;
    // Installs the recorder while it is being constructed and keeps the sink it replaces, which
    // the destructor puts back. It comes after the other fields, so they are initialised before
    // the recorder can be called.
    ProgressSink* previous = SetProgressSink(this);
    ~ProgressRecorder() override { SetProgressSink(previous); }
    void show(const QString& t, bool) override {
        shown = true;
        texts << t;
    }
    // Only the last position is kept, and hide() leaves it alone, so a test can still read it
    // after the operation has ended.
    void setPosition(int p) override { position = p; }
    void setText(const QString& t) override { texts << t; }
    void hide() override { shown = false; }
    // Never asks for a stop, so the operation under test runs through all its files.
    bool stopped() const override { return false; }
};

// The order of the members matters. The tester needs the model of an existing list, and
// destruction runs backwards, so the tester goes first, then the list, and last the collection the
// list points to. In Fatal mode the tester aborts the run as soon as the model breaks a rule of
// Qt's item models.
struct ListFixture {
    TPictures pictures;
    TPictureList list;
    QAbstractItemModelTester tester{list.Model(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal};
    explicit ListFixture(int thumb = 128) {
        list.SetThumbWidth(thumb);
        list.SetThumbHeight(thumb);
        list.SetPictures(&pictures);
        list.resize(600, 400);
    }
    // Puts the item in the collection only. The list gets an entry for it later, through
    // SyncItems() or a WM_PICTURESADDED message, so tests can choose when that happens.
    TPictureItem* add(const QString& path) {
        auto* item = new TPictureItem(path);
        pictures.Add(item);
        return item;
    }
};

} // namespace

TEST(PictureList, ThumbnailsAreFittedAndCentredOnWhite) {
    const QString dir = test::makeTempDir(QStringLiteral("fit"));
    const struct {
        QSize picture;
        int box;
        // Expected place of the picture inside the box. 4000 x 3000 shrinks to 128 x 96, leaving
        // (128 - 96) / 2 = 16 rows above. 100 x 50 is not enlarged, so its margins are 14 and 39.
        // 3000 x 4000 becomes 48 x 64 in the 64 box, with 8 columns on each side.
        QRect placed;
    } cases[] = {
        {{4000, 3000}, 128, {0, 16, 128, 96}},
        {{100, 50}, 128, {14, 39, 100, 50}},
        {{3000, 4000}, 64, {8, 0, 48, 64}},
    };
    for (const auto& c : cases) {
        ListFixture f(c.box);
        TPictureItem* item = f.add(makePicture(
            dir, QStringLiteral("p%1x%2.jpg").arg(c.picture.width()).arg(c.picture.height()),
            c.picture));
        // Has to come before the thumbnail is asked for: it ties the item to the list, from which
        // the size of the box comes.
        f.list.SyncItems();
        // The first call starts the load and its result is ignored. The call after the wait
        // returns the finished thumbnail.
        item->GetThumbnail();
        ASSERT_TRUE(waitLoaded(item));
        const QImage t = item->GetThumbnail();
        ASSERT_EQ(t.size(), QSize(c.box, c.box));
        const QRect r = c.placed;
        // Samples one pixel inside the corners, which leaves room for blending at the picture's
        // edge.
        EXPECT_TRUE(isBlue(t.pixel(r.left() + 1, r.top() + 1))) << c.picture.width();
        EXPECT_TRUE(isBlue(t.pixel(r.right() - 1, r.bottom() - 1))) << c.picture.width();
        // A side without a margin is skipped, since its neighbour would lie outside the image. In
        // the first case left is 0, and column -1 does not exist.
        if (r.left() > 0) {
            EXPECT_TRUE(isWhite(t.pixel(r.left() - 1, r.center().y())));
        }
        if (r.top() > 0) {
            EXPECT_TRUE(isWhite(t.pixel(r.center().x(), r.top() - 1)));
        }
        // QRect::bottom() is the last row inside the rectangle. With top 16 and height 96 it is
        // 111, so row 112 is the first white one below the picture.
        if (r.bottom() < c.box - 1) {
            EXPECT_TRUE(isWhite(t.pixel(r.center().x(), r.bottom() + 1)));
        }
        // The item reports the size of the picture on disk, not that of the thumbnail.
        EXPECT_EQ(item->ImageWidth(), c.picture.width());
        EXPECT_EQ(item->ImageHeight(), c.picture.height());
    }
}

TEST(PictureList, UnreadableFilesGetTheRedCross) {
    const QString dir = test::makeTempDir(QStringLiteral("bad"));
    ListFixture f(64);
    // A real picture named .gif is refused like a file that is no picture at all.
    QImage(10, 10, QImage::Format_RGB32).save(dir + QStringLiteral("/real.png"), "PNG");
    // Renaming leaves the PNG data as it is, so only the name can be the reason for the refusal.
    // The upper-case suffix also shows that case makes no difference.
    QFile::rename(dir + QStringLiteral("/real.png"), dir + QStringLiteral("/real.GIF"));
    TPictureItem* gif = f.add(dir + QStringLiteral("/real.GIF"));
    TPictureItem* text =
        f.add(test::writeFile(dir + QStringLiteral("/notes.jpg"), "not a picture"));
    f.list.SyncItems();
    for (TPictureItem* item : {gif, text}) {
        item->GetThumbnail();
        // A failed load counts as loaded too, so the wait ends normally. The failure shows only in
        // the cross and in the width of 0.
        ASSERT_TRUE(waitLoaded(item));
        const QImage t = item->GetThumbnail();
        // (32, 32) is the middle of the 64 box, where the cross is drawn, while the corner at (2,
        // 2) stays white.
        EXPECT_TRUE(isRed(t.pixel(32, 32)));
        EXPECT_TRUE(isWhite(t.pixel(2, 2)));
        EXPECT_EQ(item->ImageWidth(), 0);
    }
}

TEST(PictureList, AtMostTwoPicturesDecodeAtOnce) {
    const QString dir = test::makeTempDir(QStringLiteral("two"));
    ListFixture f;
    QList<TPictureItem*> items;
    for (int i = 0; i < 6; ++i)
        items << f.add(makePicture(dir, QStringLiteral("big%1.jpg").arg(i), {2400, 1800}));
    f.list.SyncItems();
    ThumbnailScheduler& scheduler = ThumbnailScheduler::instance();
    // The scheduler is shared by the whole process, so a peak left by earlier loads has to be
    // cleared before the new requests.
    scheduler.ResetPeak();
    // All six are requested before any wait. Waiting for each in turn would never let two loads
    // compete for a slot.
    for (TPictureItem* item : items)
        item->GetThumbnail();
    for (TPictureItem* item : items)
        ASSERT_TRUE(waitLoaded(item));
    // The lower bound shows that the peak was recorded at all; without it a counter stuck at 0
    // would pass the next check.
    EXPECT_GE(scheduler.PeakRunning(), 1);
    EXPECT_LE(scheduler.PeakRunning(), 2);
    EXPECT_EQ(scheduler.Running(), 0);
}

TEST(PictureList, ThumbnailsAreDecodedAtTheDeviceSize) {
    const QString dir = test::makeTempDir(QStringLiteral("dpr"));
    const QString file = makePicture(dir, QStringLiteral("wide.png"), {800, 600});
    QFile old(file); // older than a moment: a fresh file is not cached
    ASSERT_TRUE(old.open(QIODevice::ReadWrite));
    // Moves the modification time ten minutes back, so that the file is old enough for the cache
    // entries checked below.
    ASSERT_TRUE(old.setFileTime(QDateTime::currentDateTime().addSecs(-600),
                                QFileDevice::FileModificationTime));
    old.close();
    // Takes the place of a list, so the pixel ratio can be chosen freely without a screen of that
    // scale. The box stays 128 x 128 in logical units.
    struct Target : TThumbnailTarget {
        qreal ratio = 1;
        int ThumbWidth() const override { return 128; }
        int ThumbHeight() const override { return 128; }
        qreal ThumbPixelRatio() const override { return ratio; }
        void ThumbnailReady(TPictureItem*) override {}
    };
    const struct {
        qreal ratio;
        int side;    // device pixels of the 128 box
        // At ratio 1.5 the box has 128 * 1.5 = 192 device pixels a side. The 800 x 600 picture
        // then becomes 192 x 144, which leaves (192 - 144) / 2 = 24 rows above it.
        QRect drawn; // where the picture lies in them
        ThumbnailFlavor stored;
    } cases[] = {
        {1, 128, {0, 16, 128, 96}, ThumbnailFlavor::Normal},
        {1.5, 192, {0, 24, 192, 144}, ThumbnailFlavor::Large},
        {2, 256, {0, 32, 256, 192}, ThumbnailFlavor::Large},
    };
    // Removes the shared cache on every way out of the test, including an early return from a
    // failed ASSERT, so later tests do not run with it.
    const auto noCache = qScopeGuard([] { SetSharedThumbnailCache(nullptr); });
    for (const auto& c : cases) {
        // Each ratio gets a cache folder of its own. Ratios 1.5 and 2 both store the Large
        // flavour, so in a common folder the entry of the first would already exist for the
        // second.
        auto cache =
            std::make_shared<const TThumbnailCache>(dir + QStringLiteral("/cache%1").arg(c.side));
        SetSharedThumbnailCache(cache);
        // Declared before the item so that it is destroyed after it; the item is attached to it by
        // address.
        Target target;
        target.ratio = c.ratio;
        TPictureItem item(file);
        item.AttachToList(&target);
        item.GetThumbnail();
        ASSERT_TRUE(waitLoaded(&item));
        const QImage t = item.Thumbnail();
        EXPECT_EQ(t.size(), QSize(c.side, c.side)) << c.ratio;
        EXPECT_EQ(t.devicePixelRatio(), c.ratio);
        // 192 device pixels at ratio 1.5 are again 128 logical ones, so the thumbnail takes the
        // same room in a layout at each ratio.
        EXPECT_EQ(t.deviceIndependentSize(), QSizeF(128, 128));
        EXPECT_EQ(item.ThumbWidth(), 128);
        const QRect r = c.drawn;
        EXPECT_TRUE(isBlue(t.pixel(r.topLeft()))) << c.ratio;
        EXPECT_TRUE(isBlue(t.pixel(r.bottomRight()))) << c.ratio;
        EXPECT_TRUE(isWhite(t.pixel(r.center().x(), r.top() - 1))) << c.ratio;
        EXPECT_TRUE(isWhite(t.pixel(r.center().x(), r.bottom() + 1))) << c.ratio;
        // The shared cache keeps its own sizes: 128 for a plain 128 box, 256 beyond.
        const std::optional<ThumbnailSource> source = cache->Describe(file);
        ASSERT_TRUE(source);
        // Checks both flavours, so the test also fails when an entry is written that the ratio
        // does not call for.
        for (ThumbnailFlavor flavor : {ThumbnailFlavor::Normal, ThumbnailFlavor::Large})
            EXPECT_EQ(QFile::exists(cache->EntryPath(flavor, *source)), flavor == c.stored)
                << c.ratio;
    }
    // A picture that cannot be read gets the failure mark at the same ratio (an outcome of
    // another ratio would be dropped, leaving the hourglass).
    Target twice;
    twice.ratio = 2;
    TPictureItem bad(test::writeFile(dir + QStringLiteral("/bad.jpg"), "not a picture"));
    bad.AttachToList(&twice);
    bad.GetThumbnail();
    ASSERT_TRUE(waitLoaded(&bad));
    EXPECT_EQ(bad.Thumbnail().devicePixelRatio(), 2);
    EXPECT_TRUE(isRed(bad.Thumbnail().pixel(128, 128)));
}

TEST(PictureList, OnlyVisibleEntriesLoadAndReloadRedecodes) {
    const QString dir = test::makeTempDir(QStringLiteral("vis"));
    const QString file = makePicture(dir, QStringLiteral("one.png"), {40, 30});
    ListFixture f(64);
    // The same file is used 200 times. The items are still separate, each with its own load state,
    // so only their position in the list can make a difference.
    for (int i = 0; i < 200; ++i)
        f.add(file);
    f.list.SyncItems();
    // Counts finished loads as well as running ones, so the number does not fall when a load ends
    // between two checks.
    const auto started = [&] {
        int n = 0;
        for (int i = 0; i < f.pictures.Count(); ++i)
            if (f.pictures.Items(i)->Loading() || f.pictures.Items(i)->Loaded()) ++n;
        return n;
    };
    // Painting asks for nothing, and neither does a hidden list.
    f.list.grab();
    f.list.RequestVisibleThumbnails();
    EXPECT_EQ(started(), 0);
    // Shown: the request timer asks for the visible entries only.
    f.list.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return started() > 0; }, 20000));
    // Compared as soon as the first loads show up, so the request for the visible rows has to
    // cover them all in one go.
    EXPECT_EQ(started(), f.list.VisibleRows().size());
    // An independent limit: if VisibleRows() wrongly returned all 200 entries, the comparison
    // above could still hold.
    EXPECT_LT(started(), 60);

    // The file changes on disk: Reload decodes it again.
    TPictureItem* first = f.pictures.Items(0);
    ASSERT_TRUE(waitLoaded(first));
    EXPECT_EQ(first->ImageWidth(), 40);
    makePicture(dir, QStringLiteral("one.png"), {50, 20});
    first->Reload();
    // Waits for the new width as well, because the item was already loaded with width 40 before
    // the reload.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return first->Loaded() && first->ImageWidth() == 50; }, 20000));
}

TEST(PictureList, OnScreenEntriesLoadFirstTopLeftFirst) {
    const QString dir = test::makeTempDir(QStringLiteral("order"));
    const QString file = makePicture(dir, QStringLiteral("one.png"), {40, 30});
    ListFixture f(64);
    f.list.setLayoutMode(QListView::SinglePass); // every entry has its place before the scroll
    f.list.show();
    // The order in which loads end, as entry indexes.
    struct Recorder : QObject {
        TPictures* pictures;
        QList<int> order;
        // Returns false so that the list still receives the event. The filter only notes the index
        // of the item the message names.
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == WM_THUMBNAILREADY)
                order << pictures->IndexOf(static_cast<TListMessage*>(e)->Item);
            return false;
        }
    } recorder;
    recorder.pictures = &f.pictures;
    f.list.installEventFilter(&recorder);

    // No decode slot free: what is drawn now waits. The first screen fills up as a scan would
    // fill it (a few entries drawn, then more drawn with them), then the list is scrolled to its
    // end, all before any load starts.
    ThumbnailScheduler& scheduler = ThumbnailScheduler::instance();
    // Loads left over from earlier tests would hold slots or end in between, so the scheduler must
    // be idle first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return scheduler.Running() == 0; }, 20000));
    struct Hold {
        ThumbnailScheduler& scheduler;
        ~Hold() { scheduler.SetMaxRunning(DecodePool::MaxWorkers); } // also when a check fails
    } hold{scheduler};
    // With no slots, requests are accepted but none starts. Such items already report Loading(),
    // which is how the two groups are collected below.
    scheduler.SetMaxRunning(0);
    for (int i = 0; i < 5; ++i)
        f.add(file);
    f.list.SyncItems();
    f.list.RequestVisibleThumbnails();
    for (int i = 0; i < 245; ++i)
        f.add(file);
    f.list.SyncItems();
    f.list.RequestVisibleThumbnails();
    // The first group is taken before scrolling. Its items stay queued afterwards, so the second
    // group has to leave them out.
    QList<int> top, bottom;
    for (int i = 0; i < f.pictures.Count(); ++i)
        if (f.pictures.Items(i)->Loading()) top << i;
    f.list.verticalScrollBar()->setValue(f.list.verticalScrollBar()->maximum());
    f.list.RequestVisibleThumbnails();
    for (int i = 0; i < f.pictures.Count(); ++i)
        if (f.pictures.Items(i)->Loading() && !top.contains(i)) bottom << i;
    ASSERT_FALSE(top.isEmpty());
    ASSERT_FALSE(bottom.isEmpty());
    // Shows that the screens do not overlap, and that the order expected at the end, bottom before
    // top, differs from plain index order.
    EXPECT_LT(top.last(), bottom.first());

    // One slot freed, so loads end in the order they start: what is on screen now first, then
    // what was scrolled away; each top left first.
    scheduler.SetMaxRunning(1);
    const qsizetype total = top.size() + bottom.size();
    EXPECT_TRUE(QTest::qWaitFor([&] { return recorder.order.size() == total; }, 20000));
    // For example, if entries 0 to 39 were requested first and 210 to 249 after the scroll, the
    // loads must end as 210 to 249, then 0 to 39.
    EXPECT_EQ(recorder.order, bottom + top);
}

TEST(PictureList, TheModelCarriesTheThumbnailAndTheDelegatePaintsIt) {
    const QString dir = test::makeTempDir(QStringLiteral("role"));
    ListFixture f(64);
    TPictureItem* item = f.add(makePicture(dir, QStringLiteral("a.png"), {40, 30}));
    f.list.SyncItems();
    const QModelIndex index = f.list.Model()->index(0);
    // Reads the role through the model. Calling GetThumbnail() on the item here would itself start
    // the load that has to be absent.
    const auto shown = [&] { return index.data(TPictureListModel::ThumbnailRole).value<QImage>(); };
    EXPECT_TRUE(shown().isNull()); // reading the role asks for nothing
    EXPECT_FALSE(item->Loading());

    // Asked for by the shown list; the arrival is a change of the role, nothing else.
    QSignalSpy changed(f.list.Model(), &QAbstractItemModel::dataChanged);
    f.list.show();
    // The role also carries the hourglass for a while, so a non-null image is not enough. Blue in
    // the middle of the box marks the picture itself.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !shown().isNull() && isBlue(shown().pixel(32, 32)); }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return changed.size() >= 2; }, 20000));
    for (const QList<QVariant>& signal : changed) { // the hourglass, then the picture
        EXPECT_EQ(signal.at(0).toModelIndex(), index);
        // Argument 2 of dataChanged is the list of changed roles. Naming just the thumbnail role
        // tells views that captions and the rest stay as they were.
        EXPECT_EQ(signal.at(2).value<QList<int>>(), QList<int>{TPictureListModel::ThumbnailRole});
    }
    EXPECT_EQ(shown(), item->Thumbnail());

    const QRect icon = f.list.visualRect(index);
    const QImage shot = f.list.viewport()->grab(icon).toImage();
    int blue = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            blue += isBlue(shot.pixel(x, y));
    // 40 x 30 fits into the 64 box without scaling, so exactly 1200 blue pixels must reach the
    // screen.
    EXPECT_EQ(blue, 40 * 30);
}

TEST(PictureList, VisibleRowsAreTheEntriesInTheViewport) {
    ListFixture f(64);
    // The files do not exist. Only the geometry of the entries counts here, so nothing has to be
    // loaded.
    for (int i = 0; i < 300; ++i)
        f.add(QStringLiteral("/nowhere/%1.jpg").arg(i));
    f.list.SyncItems();
    f.list.show();
    QScrollBar* bar = f.list.verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    // Covers both ends, the middle and one step away from each end, where rows may be cut by the
    // edge of the viewport.
    for (int value : {0, 1, bar->maximum() / 2, bar->maximum() - 1, bar->maximum()}) {
        bar->setValue(value);
        QList<int> expected;
        // Tests every entry's rectangle against the viewport, slowly but independently of
        // VisibleRows(). An entry that is only partly visible counts.
        for (int i = 0; i < f.list.ItemCount(); ++i)
            if (f.list.visualRect(f.list.Model()->index(i)).intersects(f.list.viewport()->rect()))
                expected << i;
        EXPECT_FALSE(expected.isEmpty()) << value;
        EXPECT_EQ(f.list.VisibleRows(), expected) << value;
    }
}

TEST(PictureList, AddedMessagesAppendEachPictureOnce) {
    ListFixture f;
    // postEvent takes ownership of the message, so it has to be created with new and must not be
    // used afterwards. With an empty collection it adds nothing.
    QCoreApplication::postEvent(&f.list, new TListMessage(WM_PICTURESADDED));
    QCoreApplication::processEvents();
    EXPECT_EQ(f.list.ItemCount(), 0);

    TPictureItem* item = f.add(QStringLiteral("/nowhere/a.jpg"));
    QCoreApplication::postEvent(&f.list, new TListMessage(WM_PICTURESADDED));
    // Two notices for one new picture are delivered together. The second finds nothing left to
    // append, so the count stays at 1.
    QCoreApplication::postEvent(&f.list, new TListMessage(WM_PICTURESADDED));
    QCoreApplication::processEvents();
    EXPECT_EQ(f.list.ItemCount(), 1);
    EXPECT_EQ(f.list.Model()->Caption(0), QStringLiteral("a.jpg"));
    EXPECT_EQ(item->List(), &f.list);

    // Right after an append the next one may wait; the end notice still comes after it.
    f.add(QStringLiteral("/nowhere/b.jpg"));
    QCoreApplication::postEvent(&f.list, new TListMessage(WM_PICTURESADDED));
    QCoreApplication::postEvent(&f.list, new TListMessage(WM_PICTURESDONE));
    QCoreApplication::processEvents();
    EXPECT_EQ(f.list.ItemCount(), 2);

    // The callbacks are set only now, so the counts cover just the clear and done messages posted
    // below.
    int finished = 0, changes = 0;
    f.list.OnFinished = [&](TPictureList*) { ++finished; };
    f.list.OnChange = [&](TPictureList*) { ++changes; };
    QCoreApplication::postEvent(&f.list, new TListMessage(WM_CLEARPICTURES));
    QCoreApplication::postEvent(&f.list, new TListMessage(WM_PICTURESDONE));
    QCoreApplication::processEvents();
    EXPECT_EQ(f.list.ItemCount(), 0);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(changes, 1);
}

TEST(PictureList, ReadyMessageForADeletedItemChangesNothing) {
    const QString dir = test::makeTempDir(QStringLiteral("gone"));
    ListFixture f(64);
    f.add(makePicture(dir, QStringLiteral("a.png"), {20, 20}));
    TPictureItem* doomed = f.add(makePicture(dir, QStringLiteral("b.png"), {20, 20}));
    f.list.SyncItems();
    doomed->GetThumbnail(); // a load in flight while the item goes away
    // The collection and the model are changed separately, with the same index, so that both are
    // left with the first picture only.
    f.pictures.Delete(1);
    f.list.Model()->RemoveEntry(1);
    // The message names an item that is no longer in the collection, as a late notice from its
    // load would. It must neither bring an entry back nor remove another.
    QCoreApplication::postEvent(&f.list, new TListMessage(WM_THUMBNAILREADY, doomed));
    // Leaves time for the posted message and also for the end of the load that was under way.
    QTest::qWait(50);
    EXPECT_EQ(f.list.ItemCount(), 1);
    EXPECT_EQ(f.pictures.Count(), 1);
}

TEST(PictureList, SetPicturesOnAnEmptyListOnlyStoresIt) {
    // Both collections are declared before the list, so they are still there when the list is
    // destroyed.
    TPictures a, b;
    a.Add(new TPictureItem(QStringLiteral("/x/1.jpg")));
    b.Add(new TPictureItem(QStringLiteral("/x/2.jpg")));
    b.Add(new TPictureItem(QStringLiteral("/x/3.jpg")));
    TPictureList list;
    list.SetPictures(&a);
    EXPECT_EQ(list.Pictures(), &a);
    // The collection already holds one picture, but no entry appears until SyncItems() is called.
    EXPECT_EQ(list.ItemCount(), 0);
    list.SyncItems();
    EXPECT_EQ(list.ItemCount(), 1);
    list.SetPictures(&b); // entries exist: rebuilt for the new collection
    // No SyncItems() is needed this time: the list had an entry, so the exchange itself rebuilds
    // it from one entry to two.
    EXPECT_EQ(list.ItemCount(), 2);
    EXPECT_EQ(list.Model()->Caption(1), QStringLiteral("3.jpg"));
}

TEST(PictureList, DeletingKeepsWhatCannotBeDeleted) {
    // No Trash (the data folder that would hold the home Trash is a file): files are deleted for
    // good.
    const test::ScopedEnvironment noTrash(
        "XDG_DATA_HOME",
        test::writeFile(test::makeTempDir(QStringLiteral("no-data")) + QStringLiteral("/data"),
                        "a file, not a folder")
            .toUtf8());
    const QString dir = test::makeTempDir(QStringLiteral("del"));
    ListFixture f(32);
    f.add(test::writeFile(dir + QStringLiteral("/a.jpg"), "a"));
    // A folder where a file is expected: it exists but cannot be removed as a file.
    QDir().mkpath(dir + QStringLiteral("/b.jpg/inside"));
    f.add(dir + QStringLiteral("/b.jpg"));
    f.add(test::writeFile(dir + QStringLiteral("/c.jpg"), "c"));
    f.add(dir + QStringLiteral("/gone.jpg"));
    f.list.SyncItems();
    test::MessageCollector boxes;

    f.list.selectAll();
    // Leaves a.jpg, b.jpg and c.jpg selected, which gives the 3 in the question. gone.jpg stays in
    // the list but out of the selection.
    f.list.selectionModel()->select(f.list.Model()->index(3), QItemSelectionModel::Deselect);
    // The answer is set before the call, because the question is put and answered while
    // DeleteSelected() runs. After No, all four entries remain.
    boxes.answer(TMsgResult::mrNo);
    f.list.DeleteSelected(true, true);
    EXPECT_EQ(f.list.ItemCount(), 4);
    EXPECT_EQ(boxes.texts(),
              QStringList{QStringLiteral("This will remove 3 selected files. Continue?")});

    // Created only after the refused attempt, so the first recorded text belongs to the deletion
    // that really runs.
    ProgressRecorder progress;
    boxes.answer(TMsgResult::mrYes);
    f.list.DeleteSelected(true, true);
    EXPECT_EQ(f.list.ItemCount(), 2);
    EXPECT_EQ(f.pictures.Count(), 2);
    EXPECT_EQ(f.pictures.Items(0)->Caption(), QStringLiteral("b.jpg"));
    // With a.jpg and c.jpg gone, b.jpg moves from row 1 to row 0 and stays selected, so the user
    // sees which file was not deleted.
    EXPECT_EQ(f.list.SelectedIndexes(), QList<int>{0});
    EXPECT_FALSE(QFile::exists(dir + QStringLiteral("/a.jpg")));
    EXPECT_FALSE(QFile::exists(dir + QStringLiteral("/c.jpg")));
    EXPECT_EQ(progress.position, 100);
    EXPECT_FALSE(progress.shown);
    EXPECT_EQ(progress.texts.first(), QStringLiteral("Removing pictures..."));
    EXPECT_TRUE(progress.texts.contains(QStringLiteral("Removing \"c.jpg\"")));
    // One message for the files that stayed: how many, the first with the system's reason.
    EXPECT_EQ(boxes.texts().size(), 3) << boxes.texts().join('|').toStdString();
    // Texts 0 and 1 are the two questions, answered No and Yes, so the report on the failure is
    // text 2.
    EXPECT_EQ(boxes.texts().value(2), QStringLiteral("1 of 3 files could not be deleted. Error "
                                                     "deleting \"b.jpg\". Is a directory"));

    // One picture: asked by name; a failure is reported; a file already gone is just removed.
    boxes.clear();
    boxes.answer(TMsgResult::mrYes);
    f.list.DeletePicture(0, true);
    EXPECT_EQ(boxes.texts(),
              (QStringList{QStringLiteral("This will remove the file \"b.jpg\". Continue?"),
                           QStringLiteral("Error deleting \"b.jpg\". Is a directory")}));
    EXPECT_EQ(f.list.ItemCount(), 2);
    // Row 1 is now gone.jpg, whose file never existed. It leaves the list without a question or an
    // error.
    f.list.DeletePicture(1, false);
    EXPECT_EQ(f.list.ItemCount(), 1);
    f.list.DeletePicture(5, false); // no such entry
    EXPECT_EQ(f.list.ItemCount(), 1);
}

TEST(PictureList, EditedCaptionGoesThroughTheList) {
    struct Refusing : TPictureList {
        // The caption comes in by reference, so an override can replace the text before the model
        // stores it.
        void CaptionEdited(int, QString& caption) override {
            if (caption == QLatin1String("bad")) caption = QStringLiteral("kept");
        }
    } list;
    TPictures pictures;
    pictures.Add(new TPictureItem(QStringLiteral("/x/one.jpg")));
    list.SetPictures(&pictures);
    list.SyncItems();
    // Uses the model call an inline editor makes when it commits its text, so no editor has to be
    // opened.
    list.Model()->setData(list.Model()->index(0), QStringLiteral("bad"), Qt::EditRole);
    EXPECT_EQ(list.Model()->Caption(0), QStringLiteral("kept"));
    list.Model()->setData(list.Model()->index(0), QStringLiteral("new"), Qt::EditRole);
    EXPECT_EQ(list.Model()->Caption(0), QStringLiteral("new"));
    EXPECT_EQ(pictures.Items(0)->Caption(), QStringLiteral("new")); // the entry shows its picture's
}

TEST(PictureList, PicturesOutliveTheirList) {
    const QString dir = test::makeTempDir(QStringLiteral("outlive"));
    TPictures pictures;
    auto* item = new TPictureItem(makePicture(dir, QStringLiteral("a.png"), {30, 20}));
    pictures.Add(item);
    {
        TPictureList list;
        list.SetPictures(&pictures);
        list.SyncItems();
        item->GetThumbnail(); // a load in flight when the list goes
    }
    // No box size was set on this list, so 128 x 128 is the default. The image has to keep its
    // size although the list that asked for it is gone.
    EXPECT_EQ(item->GetThumbnail().size(), QSize(128, 128)); // keeps what it had; no list to ask
    // The width is known although nothing here waited for the load to end.
    EXPECT_EQ(item->ImageWidth(), 30);
    EXPECT_EQ(item->List(), nullptr);
}

TEST(PictureList, DeletedPicturesGoToTheTrash) {
    const QString dir = test::makeTempDir(QStringLiteral("trash"));
    const QString trash =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Trash/";
    ListFixture f(32);
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
        f.add(test::writeFile(dir + QLatin1Char('/') + QLatin1String(name), name));
    f.list.SyncItems();
    test::MessageCollector boxes;

    boxes.answer(TMsgResult::mrYes);
    f.list.DeletePicture(0, true);
    boxes.answer(TMsgResult::mrYes);
    // Deleting a.jpg has moved the others up, so this selects the two that are left, hence the 2
    // in the second question.
    f.list.selectAll();
    f.list.DeleteSelected(true, false);
    EXPECT_EQ(
        boxes.texts(),
        (QStringList{QStringLiteral("This will move the file \"a.jpg\" to the Trash. Continue?"),
                     QStringLiteral("This will move 2 selected files to the Trash. "
                                    "Continue?")}));
    EXPECT_EQ(f.list.ItemCount(), 0);
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) {
        EXPECT_FALSE(QFile::exists(dir + QLatin1Char('/') + QLatin1String(name)));
        // Each file was written with its own name as content, so this shows that the right file
        // arrived and that its data is intact.
        EXPECT_EQ(test::readFile(trash + "files/" + name), QByteArray(name));
        // The info entry records where the file came from, percent-encoded with the slashes kept,
        // so that it can be restored to its old place.
        EXPECT_TRUE(test::readFile(trash + "info/" + name + ".trashinfo")
                        .contains("Path=" + QUrl::toPercentEncoding(dir + "/" + name, "/")));
    }

    // A Trash that cannot take the file: it stays, listed, and the failure is said.
    f.add(test::writeFile(dir + QStringLiteral("/d.jpg"), "d"));
    f.list.SyncItems();
    // Puts a plain file where the Trash keeps its files folder, so nothing can be moved into it.
    QDir(trash + "files").removeRecursively();
    test::writeFile(trash + "files", "not a folder");
    boxes.clear();
    boxes.answer(TMsgResult::mrYes);
    f.list.DeletePicture(0, true);
    // Text 0 is the question, so the report on the failure is text 1.
    const QString failure = boxes.texts().value(1);
    // The system's wording may differ, so only the fixed beginning is compared. The length check
    // makes sure that some reason follows it.
    EXPECT_TRUE(failure.startsWith(QStringLiteral("Error deleting \"d.jpg\". ")) &&
                failure.size() > QStringLiteral("Error deleting \"d.jpg\". ").size())
        << failure.toStdString(); // with the system's reason
    EXPECT_EQ(f.list.ItemCount(), 1);
    EXPECT_EQ(test::readFile(dir + QStringLiteral("/d.jpg")), QByteArray("d"));
}
