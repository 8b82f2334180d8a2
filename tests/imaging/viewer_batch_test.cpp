// SPDX-License-Identifier: GPL-3.0-or-later
// Batch filters on the selected pictures of a real picture list.
#include "album/picture_item.h"
#include "album/pictures.h"
#include "base/progress.h"
#include "imaging/decode_pool.h"
#include "lists/apply_filter.h"
#include "lists/picture_list.h"
#include "tests/imaging/fixtures.h"
#include "tests/support/test_env.h"

#include <QFile>
#include <QItemSelectionModel>
#include <QTest>
#include <gtest/gtest.h>

using namespace quillo;
using namespace quillo::test;

namespace {

// Records the progress routines in the order they were called.
struct ProgressLog : ProgressSink {
    QStringList calls;
    // Constructing the log is enough to start recording: the initializer installs it and keeps the
    // sink that SetProgressSink hands back, which the destructor puts in place again. A test
    // therefore creates its log before it starts a run.
    ProgressSink* previous = SetProgressSink(this);
    ~ProgressLog() override { SetProgressSink(previous); }
    void show(const QString& t, bool canStop) override {
        // The bool is formatted as a number, so a progress window that cannot be stopped is logged
        // as "show Processing images... 0".
        calls << QStringLiteral("show %1 %2").arg(t).arg(canStop);
    }
    void setPosition(int p) override { calls << QStringLiteral("at %1").arg(p); }
    void setText(const QString& t) override { calls << t; }
    void hide() override { calls << QStringLiteral("hide"); }
    // Never asks for a stop, so a run under this log is not cut short from here.
    bool stopped() const override { return false; }
};

// Pictures on disk with the items and the list that show them. The list is declared after the
// pictures it points to, so it is destroyed before them.
struct Fixture {
    TPictures pictures;
    TPictureList list;
    QString dir = makeTempDir();
    Fixture(const QStringList& names) {
        list.SetPictures(&pictures);
        int n = 0;
        for (const QString& name : names) {
            const QString path = dir + "/" + name;
            // A .jpeg name is written with .jpg added and then renamed, b.jpeg.jpg to b.jpeg. The
            // file holds real JPEG data under an extension that the filter run does not write.
            const QString made = path.endsWith(".jpeg") ? path + ".jpg" : path;
            // The width grows with the index (40, 41, 42 and so on), so no two files of a fixture
            // hold the same picture.
            EXPECT_TRUE(patternImage(40 + n, 30).SaveToFile(made));
            if (made != path) QFile::rename(made, path);
            auto* item = new TPictureItem(path);
            item->SetCaption(name);
            pictures.Add(item);
            ++n;
        }
        list.SyncItems();
        list.resize(400, 300);
        list.show();
    }
    // Gives running decode jobs up to 20 seconds to end before the members they may work for are
    // destroyed.
    ~Fixture() { DecodePool::instance().waitForDone(20000); }
    // Adds the rows to the selection without clearing it. The order of the rows is the order of
    // selecting, which tests mix on purpose.
    void select(std::initializer_list<int> rows) {
        for (int r : rows)
            list.selectionModel()->select(list.model()->index(r, 0), QItemSelectionModel::Select);
    }
    QByteArray bytes(int i) const { return readFile(pictures.Items(i)->FileName()); }
};

} // namespace

TEST(BatchFilter, BothQuestionsCarryTheCountAndNoLeavesEverything) {
    // With 0 the first question is refused; with 1 the first gets a Yes and the second is refused.
    for (int refuseAt : {0, 1}) {
        Fixture f({"a.png", "b.png", "c.png", "d.png"});
        f.select({3, 0, 2});
        // Row 0 is among the selected ones, so its bytes would differ if a filter ran after all.
        const QByteArray before = f.bytes(0);
        MessageCollector boxes;
        if (refuseAt == 1) boxes.answer(TMsgResult::mrYes);
        boxes.answer(TMsgResult::mrNo);
        ProgressLog progress;
        bool ended = false;
        ApplyFilterToSelection(&f.list, QStringLiteral("grayscale"), [&] { ended = true; });
        // The end callback is due even on a refusal, and before the call returns, as no event loop
        // runs in between.
        EXPECT_TRUE(ended) << "nothing runs after a No";
        QStringList expected{"Apply this filter to 3 image(s)?"};
        if (refuseAt == 1)
            expected << "You are about to apply filter to 3 image(s). This action cannot be "
                        "undone. Proceed?";
        EXPECT_EQ(boxes.texts(), expected);
        for (const auto& b : boxes.boxes())
            EXPECT_EQ(b.second, TMsgKind::mkWarningQuestion);
        EXPECT_TRUE(progress.calls.isEmpty());
        EXPECT_EQ(f.bytes(0), before);
    }
}

TEST(BatchFilter, RunsInListOrderWithThePositionsAndLeavesUnwritableFilesAlone) {
    Fixture f({"a.png", "b.jpeg", "c.bmp", "d.png", "e.jpg"});
    // Selected as 4, 1, 0, 2, yet the log below expects a, b, c, e: the run follows the list. Row
    // 3 stays unselected to show that its file is not touched.
    f.select({4, 1, 0, 2});
    const QByteArray jpeg = f.bytes(1), untouched = f.bytes(3);
    MessageCollector boxes;
    boxes.answer(TMsgResult::mrYes);
    boxes.answer(TMsgResult::mrYes);
    ProgressLog progress;
    // The run goes on beside the event loop: the call returns with the first picture
    // announced, the rest follows from the loop.
    bool ended = false;
    ApplyFilterToSelection(&f.list, QStringLiteral("grayscale"), [&] { ended = true; });
    EXPECT_FALSE(ended);
    EXPECT_EQ(progress.calls.last(), QStringLiteral("Processing image \"a.png\"..."));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended; }, 20000));
    EXPECT_EQ(boxes.texts().size(), 2) << "no message besides the two questions";
    // Four pictures make steps of 25. The .jpeg is announced and counted like the others, although
    // its file is not written.
    EXPECT_EQ(
        progress.calls,
        (QStringList{"show Processing images... 0", "Processing image \"a.png\"...", "at 25",
                     "Processing image \"b.jpeg\"...", "at 50", "Processing image \"c.bmp\"...",
                     "at 75", "Processing image \"e.jpg\"...", "at 100", "hide"}));
    EXPECT_EQ(f.bytes(1), jpeg);
    EXPECT_EQ(f.bytes(3), untouched);
    // Gray means equal red, green and blue. The PNG and the BMP must match exactly, while the JPEG
    // (row 4) gets a tolerance of 8 because its encoding is lossy.
    for (int i : {0, 2, 4}) {
        TRGBImage done;
        ASSERT_TRUE(done.LoadFromFile(f.pictures.Items(i)->FileName()));
        for (std::size_t p = 0; p < done.ByteCount(); p += 3) {
            ASSERT_NEAR(done.Pixels()[p], done.Pixels()[p + 1], i == 4 ? 8 : 0);
            ASSERT_NEAR(done.Pixels()[p], done.Pixels()[p + 2], i == 4 ? 8 : 0);
        }
    }
    // Thumbnails were reloaded: the items load again.
    QTRY_VERIFY_WITH_TIMEOUT(f.pictures.Items(0)->Loaded(), 20000);
}

TEST(BatchFilter, OnePictureApplyFilterSkipsBadIndexes) {
    Fixture f({"a.png"});
    const QByteArray before = f.bytes(0);
    // The list has one item, so index 1 is just past its end. This call, the one with -1 and the
    // one without a list must return without touching the file.
    ApplyFilter(QStringLiteral("darken"), &f.list, 1);
    ApplyFilter(QStringLiteral("darken"), &f.list, -1);
    ApplyFilter(QStringLiteral("darken"), nullptr, 0);
    EXPECT_EQ(f.bytes(0), before);
    ApplyFilter(QStringLiteral("darken"), &f.list, 0);
    EXPECT_NE(f.bytes(0), before);
}

TEST(BatchFilter, APictureOfSeveralPagesIsLeftWholeAndSaidSo) {
    Fixture f({"a.png", "scan.tiff"});
    const QByteArray pages = multiPageTiff({QSize(40, 30), QSize(30, 40), QSize(20, 20)});
    // The fixture made a picture of one page under this name; the three pages replace it on disk
    // after the list was filled.
    writeFile(f.pictures.Items(1)->FileName(), pages);
    f.select({0, 1});
    const QByteArray before = f.bytes(0);
    MessageCollector boxes;
    // Two answers for the two questions. The third box is the warning, which only informs.
    boxes.answer(TMsgResult::mrYes);
    boxes.answer(TMsgResult::mrYes);
    ProgressLog progress;
    bool ended = false;
    ApplyFilterToSelection(&f.list, QStringLiteral("grayscale"), [&] { ended = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended; }, 20000));
    EXPECT_NE(f.bytes(0), before);
    EXPECT_EQ(f.bytes(1), pages);
    ASSERT_EQ(boxes.boxes().size(), 3u);
    EXPECT_EQ(boxes.boxes()[2].first, "\"" + f.pictures.Items(1)->FileName() +
                                          "\" holds 3 pages, and only its first page can be "
                                          "edited: the file was left as it was, and nothing "
                                          "was written.");
    EXPECT_EQ(boxes.boxes()[2].second, TMsgKind::mkWarning);
    EXPECT_EQ(progress.calls.last(), QStringLiteral("hide")) << "said after the run";
}
