// SPDX-License-Identifier: GPL-3.0-or-later
// The thumbnail path and the pool of two decode workers.
#include "imaging/decode_pool.h"
#include "imaging/thumbnail.h"
#include "tests/imaging/fixtures.h"
#include "tests/support/test_env.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>

using namespace quillo;
using quillo::test::patternImage;

TEST(Thumbnail, ShrinkOnLoadGivesTheSameFitAsAFullDecode) {
    const QString dir = test::makeTempDir(QStringLiteral("thumb"));
    // The longer side takes the box and the other keeps the proportion with its fraction dropped:
    // 1001 x 333 in a box of 100 gives 333 * 100 / 1001 = 33.27, so 33, and 300 x 200 in 128 gives
    // 85.33, so 85.
    const struct {
        const char* name;
        int w, h, box;
        QSize fitted;
    } cases[] = {
        {"land.jpg", 1600, 1200, 128, {128, 96}}, // 1/8 DCT scale covers 128 x 96
        {"port.jpg", 1200, 1600, 64, {48, 64}},   {"odd.jpg", 1001, 333, 100, {100, 33}},
        {"small.jpg", 100, 50, 128, {100, 50}}, // never enlarged
        {"land.png", 640, 480, 128, {128, 96}},   {"land.psd", 300, 200, 128, {128, 85}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = dir + "/" + c.name;
        ASSERT_TRUE(patternImage(c.w, c.h).SaveToFile(file));
        const ThumbnailResult r = LoadThumbnail(file, c.box, c.box);
        ASSERT_TRUE(r.Ok) << r.Error.toStdString();
        EXPECT_EQ(r.ImageSize, QSize(c.w, c.h));
        EXPECT_EQ(r.Picture.size(), c.fitted);

        // Colours match the full-decode route closely (both are smooth reductions).
        TRGBImage full;
        ASSERT_TRUE(full.LoadFromFile(file));
        const QSize fit = full.FitSize(c.box, c.box);
        full.Resize(fit.width(), fit.height());
        TRGBImage thumb;
        thumb.AssignBitmap(r.Picture);
        EXPECT_LT(test::maxDifference(thumb, full), 60);

        const QImage boxed = r.Boxed(c.box, c.box);
        EXPECT_EQ(boxed.size(), QSize(c.box, c.box));
        // The picture sits centred in the box. The division drops a half, so an odd margin puts
        // its spare row below: a height of 33 in a box of 100 leaves 67 rows, 33 above and 34
        // below.
        const int left = (c.box - c.fitted.width()) / 2, top = (c.box - c.fitted.height()) / 2;
        // A picture that fills the box on this axis has no margin, and left - 1 would be outside
        // the image. Only small.jpg has margins on both axes: 14 at the left and 39 at the top.
        if (left > 0) {
            EXPECT_EQ(boxed.pixel(left - 1, top), qRgb(255, 255, 255));
        }
        if (top > 0) {
            EXPECT_EQ(boxed.pixel(left, top - 1), qRgb(255, 255, 255));
        }
        EXPECT_EQ(boxed.pixel(left, top), r.Picture.pixel(0, 0));
    }
}

TEST(Thumbnail, FailuresAreReportedNotThrown) {
    const QString dir = test::makeTempDir(QStringLiteral("thumbfail"));
    patternImage(40, 40).SaveToFile(dir + "/real.png");
    // The bytes are those of a valid PNG, so this failure comes from the name and not from the
    // content.
    QFile::copy(dir + "/real.png", dir + "/real.gif");
    // Begins with the bytes a JPEG starts with, so a check of the first bytes alone would let it
    // through.
    test::writeFile(dir + "/junk.jpg", "\xFF\xD8\xFF garbage");
    for (const char* name : {"real.gif", "junk.jpg", "missing.png"}) {
        const ThumbnailResult r = LoadThumbnail(dir + "/" + name, 128, 128);
        EXPECT_FALSE(r.Ok) << name;
        EXPECT_FALSE(r.Error.isEmpty()) << name;
        EXPECT_TRUE(r.Picture.isNull()) << name;
        // A failed result can still be drawn: its box comes out plain white.
        EXPECT_EQ(r.Boxed(16, 16).pixel(8, 8), qRgb(255, 255, 255)) << name;
    }
    // A box with an empty side fails even for a file that reads well.
    EXPECT_FALSE(LoadThumbnail(dir + "/real.png", 0, 128).Ok);
}

TEST(DecodePool, AtMostTwoJobsRunAtOnce) {
    std::atomic<int> running{0}, peak{0}, done{0};
    for (int i = 0; i < 8; ++i)
        DecodePool::instance().submit([&] {
            const int now = ++running;
            // Raises peak to now without a lock. A failed exchange reloads seen, so the loop tries
            // again only while this job's count is still the higher one: with now 2 and seen 0, if
            // another job has just stored 1, seen becomes 1 and the next round stores 2.
            int seen = peak.load();
            while (now > seen && !peak.compare_exchange_weak(seen, now)) {
            }
            // Holds the worker long enough for the other one to overlap it; with instant jobs peak
            // could stay at 1.
            QThread::msleep(20);
            --running;
            ++done;
        });
    // An exception that left a worker thread would end the whole process, so the pool has to catch
    // it and still count the job as finished.
    DecodePool::instance().submit([] { throw std::runtime_error("swallowed"); });
    ASSERT_TRUE(DecodePool::instance().waitForDone(10000));
    EXPECT_EQ(done.load(), 8);
    // Equality checks both sides: never more than two at once, and two really do run together.
    EXPECT_EQ(peak.load(), 2);
}

TEST(DecodePool, ThumbnailsArriveOnTheCallersThread) {
    const QString dir = test::makeTempDir(QStringLiteral("pool"));
    QStringList files;
    for (int i = 0; i < 6; ++i) {
        files << QStringLiteral("%1/p%2.jpg").arg(dir).arg(i);
        // Each picture has its own width, 200 to 205, so a result can be matched to its file
        // whatever the order of arrival.
        ASSERT_TRUE(patternImage(200 + i, 100).SaveToFile(files.back()));
    }
    QObject context;
    std::vector<QSize> sizes(files.size());
    int arrived = 0;
    bool onCallerThread = true;
    for (int i = 0; i < files.size(); ++i)
        DecodePool::instance().submitThumbnail(
            files[i], QSize(64, 64), &context, [&, i](const ThumbnailResult& r) {
                // The callbacks run on the thread that waits below, which is why arrived and sizes
                // need no lock.
                onCallerThread &= QThread::currentThread() == context.thread();
                sizes[size_t(i)] = r.ImageSize;
                ++arrived;
            });
    QDeadlineTimer deadline(10000);
    // Results are delivered only while this thread runs its event loop, so a plain wait would
    // never see them.
    while (arrived < files.size() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_EQ(arrived, files.size());
    EXPECT_TRUE(onCallerThread);
    for (int i = 0; i < files.size(); ++i)
        EXPECT_EQ(sizes[size_t(i)], QSize(200 + i, 100));

    // A context that is gone before delivery never hears back.
    bool called = false;
    {
        QObject shortLived;
        DecodePool::instance().submitThumbnail(files[0], QSize(64, 64), &shortLived,
                                               [&](const ThumbnailResult&) { called = true; });
        // The decode ends while the context still lives, but no events run before it is destroyed,
        // so the result is dropped at delivery and not for want of a finished job.
        DecodePool::instance().waitForDone(10000);
    }
    QCoreApplication::processEvents();
    EXPECT_FALSE(called);

    // Delivery always comes from the event loop, even when the job is done before it is asked.
    DecodePool::instance().submitThumbnail(files[0], QSize(64, 64), &context,
                                           [&](const ThumbnailResult&) { called = true; });
    // Waits for the job without running events, so called must still be false afterwards.
    ASSERT_TRUE(DecodePool::instance().waitForDone(10000));
    EXPECT_FALSE(called);
    QDeadlineTimer again(10000);
    while (!called && !again.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(called);
}

// A small file that claims many pixels is shrunk on load (rows at a time), not decoded whole:
// its thumbnail comes back with the picture's full size. The memory this takes is checked in
// hostile_input_test.cpp, in a process of its own.
TEST(Thumbnail, PicturesOfManyPixelsAreShrunkOnLoad) {
    const QString dir = test::makeTempDir(QStringLiteral("bomb"));
    // The fraction is dropped here too: 600 * 128 / 30000 = 2.56 gives a height of 2.
    const struct {
        int width, height;
        QSize fitted;
    } cases[] = {{8000, 8000, {128, 128}}, {30000, 600, {128, 2}}, {4096, 4096, {128, 128}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        const QString file = test::writeFile(dir + QStringLiteral("/b%1.png").arg(c.width),
                                             test::zeroPng(c.width, c.height));
        // Confirms the premise: 8000 x 8000 is 64 million pixels in under 400000 bytes.
        EXPECT_LT(QFileInfo(file).size(), 400000);
        const ThumbnailResult r = LoadThumbnail(file, 128, 128);
        ASSERT_TRUE(r.Ok) << r.Error.toStdString();
        EXPECT_EQ(r.ImageSize, QSize(c.width, c.height));
        EXPECT_EQ(r.Picture.size(), c.fitted);
    }
}
