// SPDX-License-Identifier: GPL-3.0-or-later
#include "album/pictures.h"
#include "base/exception.h"
#include "base/mask_match.h"
#include "lists/image_item.h"
#include "lists/list_message.h"
#include "lists/search_thread.h"
#include "tests/support/test_env.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTest>
#include <gtest/gtest.h>

using namespace quillo;

namespace {

// Checks the file-name mask matcher, the size and date texts of an image item, and the thread that
// scans folders for pictures. The scan tests run a real worker over temporary folders; its
// messages reach Receiver only while the test lets the event loop run, and Receiver then pulls the
// found names from the thread. Scanner configures and starts the worker, and stops it at the end
// of each test.
const QString kPictureExtensions =
    QStringLiteral(".bmp|.jpg|.jpeg|.psd|.wmf|.png|.tiff|.pcx|.tga|.emf|.apm|.pcd|.tla|.wbmp");

// Letters match whatever their case, inside a set too. "abcbd" against "a*b?" needs a second try:
// ending the star at the first b leaves "cbd" for a single `?`, so the star has to stretch over
// "bc". A `]` right after the opening bracket counts as a plain character.
TEST(MaskMatch, Wildcards) {
    const struct {
        const char* name;
        const char* mask;
        bool match;
    } cases[] = {
        {"DSC001.JPG", "dsc*.jpg", true},
        {"dsc001.jpg", "dsc???.jpg", true},
        {"dsc01.jpg", "dsc???.jpg", false},
        {"a.jpg", "*", true},
        {"", "*", true},
        {"abc", "a*c*", true},
        {"abcbd", "a*b?", true},
        {"abcbd", "a*c", false},
        {"b7.png", "[a-c][0-9].png", true},
        {"B7.png", "[a-c]7.png", true},
        {"d7.png", "[a-c]7.png", false},
        {"d7.png", "[!a-c]7.png", true},
        {"a7.png", "[!a-c]7.png", false},
        {"].x", "[]]*", true},
        {"x-y", "x[-]y", true},
        {"photo.jpeg", "*.jpg", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MatchesMask(QString::fromUtf8(c.name), QString::fromUtf8(c.mask)), c.match)
            << c.name << " ~ " << c.mask;
    // The name already differs at the first letter, so the throw shows that a broken set is
    // reported even where the mask could not match anyway.
    EXPECT_THROW(MatchesMask(QStringLiteral("a"), QStringLiteral("b[ab")), Exception);
    EXPECT_THROW(MatchesMask(QStringLiteral("a"), QStringLiteral("[!")), Exception);
}

TEST(MaskMatch, ExplorerRuleAndExtensionList) {
    const QStringList ext = SplitExtensions(kPictureExtensions);
    EXPECT_EQ(ext.size(), 14);
    EXPECT_EQ(SplitExtensions(QStringLiteral("a||b|")),
              (QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")}));
    EXPECT_TRUE(MatchesPictureMask(QStringLiteral("b.JPG"), QString(), ext));
    EXPECT_FALSE(MatchesPictureMask(QStringLiteral("c.gif"), QString(), ext));
    EXPECT_TRUE(MatchesPictureMask(QStringLiteral("dsc01.png"), QStringLiteral("dsc*"), ext));
    EXPECT_FALSE(MatchesPictureMask(QStringLiteral("img.png"), QStringLiteral("dsc*"), ext));
    // A mask with a full stop is used as it is, whatever the list holds.
    EXPECT_TRUE(MatchesPictureMask(QStringLiteral("x.txt"), QStringLiteral("*.txt"), ext));
}

// Fractions are cut, not rounded: 1048575 / 1024 is 1023.999 and shows as 1023.9, while 1572864,
// one and a half megabytes, shows as 1.
TEST(ImageItem, FileSizeText) {
    const struct {
        qint32 size;
        const char* text;
    } cases[] = {
        {0, "0 bytes"},    {1023, "1023 bytes"},    {1536, "1.5 Kb"}, {1048575, "1023.9 Kb"},
        {1572864, "1 Mb"}, {1073741823, "1023 Mb"}, {1073741824, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TImageItem::FileSizeText(c.size), QString::fromUtf8(c.text)) << c.size;
    EXPECT_FALSE(TImageItem::DateTimeText(QDateTime(QDate(2004, 5, 6), QTime(0, 0)))
                     .contains(QLatin1Char(':')));
    EXPECT_TRUE(TImageItem::DateTimeText(QDateTime(QDate(2004, 5, 6), QTime(13, 14, 15)))
                    .contains(QLatin1String("14")));
}

// Stands in for the explorer's window: records the messages and takes the found names the way
// the explorer does.
class Receiver : public QObject {
public:
    TSearchThread* thread = nullptr;
    QList<int> messages;
    QStringList shown;
    int done = 0;

protected:
    // Acknowledges before taking, so that names found in between can raise a message of their own.
    // The end message takes nothing, so every name has to arrive through one of the other two.
    void customEvent(QEvent* e) override {
        auto* m = static_cast<TListMessage*>(e);
        messages << int(e->type() - QEvent::User);
        if (e->type() == WM_CLEARPICTURES) {
            m->Acknowledge();
            shown.clear();
            ++FScan;
            take();
        } else if (e->type() == WM_PICTURESADDED) {
            m->Acknowledge();
            take();
        } else if (e->type() == WM_PICTURESDONE) {
            ++done;
        }
    }

private:
    void take() {
        for (const QString& name : thread->TakeFound(FScan))
            shown << QFileInfo(name).fileName();
    }
    quint64 FScan = 0;
};

// The receiver is declared first because the thread is built with its address; it also outlives
// the thread on destruction.
struct Scanner {
    Receiver receiver;
    TSearchThread thread{&receiver};
    Scanner() {
        receiver.thread = &thread;
        thread.SetItemPause(1);
        thread.SetExtensions(kPictureExtensions);
        thread.start();
    }
    // Waits for the worker to end before removing its events, so that no late message can be
    // posted behind the removal.
    ~Scanner() {
        thread.Stop();
        EXPECT_TRUE(thread.wait(5000));
        QCoreApplication::removePostedEvents(&receiver);
    }
    // `expectedDone` is a running total, as `done` is not reset between scans: the second scan of
    // a test passes 2. Too low a number would return at once.
    void scan(const QString& folder, bool recursive, int expectedDone) {
        thread.StartScan(folder, recursive);
        EXPECT_TRUE(QTest::qWaitFor([&] { return receiver.done >= expectedDone; }, 10000));
    }
};

} // namespace

TEST(SearchThread, ListsMatchingFilesAndSkipsDotFolders) {
    const QString dir = test::makeTempDir(QStringLiteral("scan"));
    for (const char* f : {"b.JPG", "a.txt", "c.gif", "sub/d.png", ".thumbs/e.jpg", "sub/.x/f.jpg"})
        test::writeFile(dir + QLatin1Char('/') + QLatin1String(f), "x");
    Scanner s;
    s.scan(dir, false, 1);
    EXPECT_EQ(s.receiver.shown, QStringList{QStringLiteral("b.JPG")});
    EXPECT_EQ(s.receiver.messages.first(), 0x402);
    EXPECT_EQ(s.receiver.messages.last(), 0x403);

    s.scan(dir, true, 2);
    QStringList shown = s.receiver.shown;
    shown.sort();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("b.JPG"), QStringLiteral("d.png")}));

    // An unclosed bracket ends the scan quietly with an empty list and the usual end message.
    s.thread.SetMask(QStringLiteral("[b"));
    s.scan(dir, true, 3);
    EXPECT_TRUE(s.receiver.shown.isEmpty());

    // The broken mask has to go first, or it alone would explain the empty list. A missing folder
    // must still send the end message, else the wait times out.
    s.thread.SetMask(QString());
    s.scan(dir + QStringLiteral("/missing"), false, 4);
    EXPECT_TRUE(s.receiver.shown.isEmpty());
}

TEST(SearchThread, AddedMessagesAreCoalescedAndAbortKeepsWhatWasFound) {
    const QString dir = test::makeTempDir(QStringLiteral("many"));
    for (int i = 0; i < 40; ++i)
        test::writeFile(dir + QStringLiteral("/p%1.jpg").arg(i), "x");
    Scanner s;
    s.thread.SetItemPause(5); // the scan outlasts the busy spell below
    s.thread.StartScan(dir, false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return s.receiver.messages.contains(0x402); }, 5000));
    // The window is busy: the worker keeps finding files but leaves one message waiting.
    const qsizetype before = s.receiver.messages.count(0x401);
    // Sleeping blocks delivery while the worker goes on: 40 files at a pause of 5 come to 200,
    // more than these 150. Everything found meanwhile must arrive under a single message.
    QThread::msleep(150);
    QCoreApplication::processEvents();
    EXPECT_EQ(s.receiver.messages.count(0x401), before + 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return s.receiver.done == 1; }, 10000));
    EXPECT_EQ(s.receiver.shown.size(), 40);
    EXPECT_LT(s.receiver.messages.count(0x401), 40);

    s.thread.SetItemPause(20);
    s.thread.StartScan(dir + QStringLiteral("/"), false);
    // The list still holds 40 names from the first scan, so its size means something only once the
    // second clear message has come.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return s.receiver.messages.count(0x402) == 2 && s.receiver.shown.size() >= 3; },
        5000));
    s.thread.Abort();
    EXPECT_TRUE(QTest::qWaitFor([&] { return s.receiver.done == 2; }, 5000));
    EXPECT_GE(s.receiver.shown.size(), 3);
    EXPECT_LT(s.receiver.shown.size(), 40);
}
