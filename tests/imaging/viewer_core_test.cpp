// SPDX-License-Identifier: GPL-3.0-or-later
// The image viewer's core: zoom rules, display scaling, the edit trail behind lossless saves,
// saving edited pictures, and the two-worker batch filter.
#include "base/exception.h"
#include "imaging/crop_tool.h"
#include "imaging/edit_trail.h"
#include "imaging/filter_batch.h"
#include "imaging/picture_save.h"
#include "imaging/view_scaler.h"
#include "imaging/viewer_zoom.h"
#include "tests/imaging/fixtures.h"
#include "tests/support/test_env.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace quillo;
using namespace quillo::test;

namespace {

// Makes a picture of one colour. Pixels are three bytes each, red, green and blue, with no padding
// between rows, which is what lets one loop over ByteCount cover them.
TRGBImage solid(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    TRGBImage i;
    i.CreateBlank(w, h);
    for (std::size_t p = 0; p < i.ByteCount(); p += 3) {
        i.Pixels()[p] = r;
        i.Pixels()[p + 1] = g;
        i.Pixels()[p + 2] = b;
    }
    return i;
}

// Does to the pixels what TEditTrail::Then records for the same kind, so a test can keep a picture
// and its trail in step. Other changes nothing here, as it names no particular edit.
void applyKind(TRGBImage& i, TEditKind k) {
    switch (k) {
    case TEditKind::RotateClockwise:
        i.RotateClockwise();
        break;
    case TEditKind::RotateCounterclockwise:
        i.RotateCounterclockwise();
        break;
    case TEditKind::HalfTurn:
        i.QuickRotate(TQuickTurn::HalfTurn);
        break;
    case TEditKind::FlipHorizontal:
        i.FlipHorizontal();
        break;
    case TEditKind::FlipVertical:
        i.FlipVertical();
        break;
    case TEditKind::Other:
        break;
    }
}

} // namespace

TEST(ViewerZoom, ClampsAndSteps) {
    // Zooms are cut down to whole tens and then held between 10 and 500: 57 gives 50 and 99 gives
    // 90, not the nearer 60 and 100, while 5 and -20 are raised to 10.
    const struct {
        int in, out;
    } cases[] = {{57, 50},  {5, 10},  {10, 10},   {500, 500}, {510, 500},
                 {-20, 10}, {99, 90}, {100, 100}, {9999, 500}};
    for (const auto& c : cases)
        EXPECT_EQ(ClampZoom(c.in), c.out) << c.in;
}

TEST(ViewerZoom, BestFitNeverEnlarges) {
    // The smaller of the two side ratios decides, and the result is cut down to tens as in
    // ClampZoom. For 6000 x 4000 in 1280 x 800 the height allows 20 % and the width 21 %, so 20 is
    // expected.
    const struct {
        int w, h, boxW, boxH, zoom;
    } cases[] = {
        {2000, 1000, 630, 350, 30}, // FitSize 630 x 315: 31 %, cut to 30
        {200, 100, 630, 350, 100},  // fits already: never above 100
        {1000, 2000, 630, 350, 10}, // tall: 175 x 350 -> 17 -> 10
        {6000, 4000, 1280, 800, 20}, {1, 1, 630, 350, 100},
        {0, 100, 630, 350, 0}, // nothing to fit: Best Fit does nothing
    };
    for (const auto& c : cases)
        EXPECT_EQ(BestFitZoom(c.w, c.h, c.boxW, c.boxH), c.zoom) << c.w << "x" << c.h;
}

TEST(ViewScaler, BoxFilterAveragesAndKeepsExactSize) {
    // Left half black, right half white: a 2:1 reduction gives each target pixel the mean of
    // a 2 x 2 block, and the column at the border sees both.
    TRGBImage src = solid(6, 4, 0, 0, 0);
    // Columns 3 to 5 become 200. Halved, target column 0 comes from source columns 0 and 1, column
    // 1 from 2 and 3, giving (0 + 200) / 2 = 100, and column 2 from 4 and 5.
    for (int y = 0; y < 4; ++y)
        for (int x = 3; x < 6; ++x)
            for (int c = 0; c < 3; ++c)
                src.Pixels()[(y * 6 + x) * 3 + c] = 200;
    const TRGBImage half = ScalePicture(src, 3, 2);
    ASSERT_EQ(half.Width(), 3);
    ASSERT_EQ(half.Height(), 2);
    EXPECT_EQ(half.Pixels()[0], 0);
    EXPECT_EQ(half.Pixels()[3], 100); // columns 2 and 3
    EXPECT_EQ(half.Pixels()[6], 200);

    // The same size must give the same pixels, with no smoothing on the way.
    const TRGBImage same = ScalePicture(src, 6, 4);
    EXPECT_EQ(maxDifference(same, src), 0);
    // A target side of zero or a source without pixels gives a picture without an image, which
    // callers can tell by HasImage.
    EXPECT_FALSE(ScalePicture(src, 0, 4).HasImage());
    EXPECT_FALSE(ScalePicture(TRGBImage(), 3, 3).HasImage());
    // Growing sides repeat pixels instead of failing.
    EXPECT_EQ(ScalePicture(src, 12, 8).Width(), 12);
}

TEST(ViewScaler, GrowingAndShrinkingSidesReadOnlyTheSource) {
    // Each source pixel carries its column in red, its row in green and a constant blue, so a
    // target pixel tells which source pixels it was made of.
    const struct {
        // The sizes cover sides of one pixel, sides that stay as they are, one side growing while
        // the other shrinks (7 x 5 to 3 x 11), and growth by a single pixel (255 to 256).
        int srcW, srcH, w, h;
    } cases[] = {{2, 3, 5, 7},   {1, 1, 4, 3},       {3, 2, 7, 1},     {7, 5, 3, 11},
                 {5, 5, 5, 13},  {4, 9, 9, 4},       {255, 2, 256, 3}, {16, 16, 2, 1},
                 {10, 1, 31, 1}, {200, 150, 641, 37}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.srcW << "x" << c.srcH << " -> " << c.w << "x" << c.h);
        TRGBImage src;
        ASSERT_TRUE(src.CreateBlank(c.srcW, c.srcH));
        for (int y = 0; y < c.srcH; ++y)
            for (int x = 0; x < c.srcW; ++x) {
                std::uint8_t* p = src.Pixels() + (std::size_t(y) * c.srcW + x) * 3;
                // The position fits in a byte because the largest source side is 255, so the
                // highest value stored is 254. A larger case would wrap around and break the order
                // checked below.
                p[0] = std::uint8_t(x);
                p[1] = std::uint8_t(y);
                p[2] = 77;
            }
        const TRGBImage out = ScalePicture(src, c.w, c.h);
        ASSERT_EQ(out.Width(), c.w);
        ASSERT_EQ(out.Height(), c.h);
        // Along each side: values within the source and never going back; a growing side shows
        // every source pixel in turn, each as often as the others give or take one.
        const auto checkSide = [](const std::vector<int>& seen, int source) {
            // These checks hold for growing and shrinking sides alike. An ASSERT inside the lambda
            // leaves only the lambda, so the other side is still checked.
            for (std::size_t i = 0; i < seen.size(); ++i) {
                ASSERT_LT(seen[i], source) << "at " << i;
                if (i > 0) {
                    ASSERT_LE(seen[i - 1], seen[i]) << "at " << i;
                }
            }
            // A shrinking side mixes several source pixels into one, so its values need not
            // include each column or row. The counts below make sense only when the target has at
            // least as many pixels as the source.
            if (int(seen.size()) < source) return;
            ASSERT_EQ(seen.front(), 0);
            ASSERT_EQ(seen.back(), source - 1);
            // Counts how often each source pixel appears. Growing 2 to 5 must show one twice and
            // the other three times; growing 255 to 256 shows exactly one of them twice.
            std::vector<int> count(std::size_t(source), 0);
            for (const int v : seen)
                ++count[std::size_t(v)];
            const auto [low, high] = std::minmax_element(count.begin(), count.end());
            EXPECT_GE(*low, 1);
            EXPECT_LE(*high - *low, 1);
        };
        // Red holds the column, so the top row is enough to check the width; green holds the row,
        // so the left column is enough for the height.
        std::vector<int> columns, rows;
        for (int x = 0; x < c.w; ++x)
            columns.push_back(out.Pixels()[std::size_t(x) * 3]);
        for (int y = 0; y < c.h; ++y)
            rows.push_back(out.Pixels()[std::size_t(y) * c.w * 3 + 1]);
        checkSide(columns, c.srcW);
        checkSide(rows, c.srcH);
        // A mean of equal values is that value again, so any other number in blue means that bytes
        // from outside the source or from another channel were mixed in.
        for (std::size_t p = 2; p < out.ByteCount(); p += 3)
            ASSERT_EQ(out.Pixels()[p], 77) << "byte " << p;
    }
}

TEST(ViewScaler, MagnifiedRegionReadsOnlyTheShownPixels) {
    const TRGBImage pic = patternImage(40, 30);
    // At 500 % the view pixel (x, y) shows picture pixel (x / 5, y / 5).
    const QRect area(103, 47, 20, 9);
    const QImage part = RenderMagnified(pic, 500, area);
    ASSERT_EQ(part.size(), area.size());
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x) {
            // The area starts inside a magnified pixel: 103 / 5 is 20 with 3 left over, and 47 / 5
            // is 9 with 2 left over. A renderer that began on a whole picture pixel would be
            // shifted here.
            const int sx = (area.left() + x) / 5, sy = (area.top() + y) / 5;
            const std::uint8_t* p = pic.Pixels() + (sy * 40 + sx) * 3;
            ASSERT_EQ(part.pixel(x, y), qRgb(p[0], p[1], p[2])) << x << "," << y;
        }
    // Beyond the zoomed picture (200 x 150) the view is white.
    const QImage beyond = RenderMagnified(pic, 500, QRect(195, 145, 10, 10));
    // Pixel (9, 9) of this area is (204, 154) of the view, outside the picture on both sides.
    // Pixel (0, 0) is (195, 145), which still shows the last picture pixel, (39, 29).
    EXPECT_EQ(beyond.pixel(9, 9), qRgb(255, 255, 255));
    EXPECT_NE(beyond.pixel(0, 0), qRgb(255, 255, 255));
}

TEST(EditTrail, ComposedOrientationMatchesTheEditsPixelForPixel) {
    // Unequal sides make a quarter turn show in the size as well as in the pixels.
    const TRGBImage original = patternImage(7, 5);
    // The second and third pairs use the same two edits in opposite order, which give different
    // pictures, so a trail that ignored the order would fail. The last one mirrors twice, which
    // amounts to a half turn.
    const std::vector<std::vector<TEditKind>> sequences = {
        {},
        {TEditKind::RotateClockwise},
        {TEditKind::FlipHorizontal, TEditKind::RotateClockwise},
        {TEditKind::RotateClockwise, TEditKind::FlipHorizontal},
        {TEditKind::FlipVertical, TEditKind::RotateCounterclockwise, TEditKind::FlipHorizontal},
        {TEditKind::RotateCounterclockwise, TEditKind::FlipVertical, TEditKind::HalfTurn,
         TEditKind::RotateClockwise},
        {TEditKind::FlipVertical, TEditKind::FlipHorizontal},
    };
    for (const auto& seq : sequences) {
        TRGBImage edited;
        edited.Assign(original);
        TEditTrail trail = TEditTrail::Start(QStringLiteral("a.jpg"));
        // Then returns the longer trail and the result must be assigned, while applyKind changes
        // the picture itself.
        for (TEditKind k : seq) {
            applyKind(edited, k);
            trail = trail.Then(k);
        }
        ASSERT_TRUE(trail.OrientationOnly(QStringLiteral("a.jpg")));
        // The trail's own recipe: mirror first, then the quarter turns.
        TRGBImage replay;
        replay.Assign(original);
        if (trail.Mirrored) replay.FlipHorizontal();
        for (int i = 0; i < trail.QuarterTurns; ++i)
            replay.RotateClockwise();
        EXPECT_EQ(maxDifference(replay, edited), 0) << "sequence of " << seq.size();
    }
    const TEditTrail lossy = TEditTrail::Start(QStringLiteral("a.jpg"))
                                 .Then(TEditKind::RotateClockwise)
                                 .Then(TEditKind::Other);
    // One edit that is not a turn or flip is enough to rule out the lossless route, whatever else
    // the trail holds.
    EXPECT_FALSE(lossy.OrientationOnly(QStringLiteral("a.jpg")));
    // The trail is also tied to the file it started from: even without edits it says nothing about
    // b.jpg.
    EXPECT_FALSE(
        TEditTrail::Start(QStringLiteral("a.jpg")).OrientationOnly(QStringLiteral("b.jpg")));
}

// Crops among turns and flips: the trail's recipe (the original under its orientation, then cut
// to its rectangle) gives the edited picture, pixel for pixel, whatever the order.
TEST(EditTrail, CropsMoveWithLaterTurnsAndTheRecipeGivesTheEditedPicture) {
    // As above the sides differ, so a crop rectangle carried through a turn with width and height
    // mixed up would not fit.
    const TRGBImage original = patternImage(11, 7);
    struct Step {
        TEditKind kind;
        QRect crop; // a crop when not empty, else kind
    };
    const auto crop = [](int x, int y, int w, int h) {
        return Step{TEditKind::Other, QRect(x, y, w, h)};
    };
    const auto turn = [](TEditKind k) { return Step{k, QRect()}; };
    // Each crop is given in the coordinates of the picture as it stands at that step. For the
    // second sequence, the 11 x 7 original turned clockwise is 7 x 11, and the crop (2, 1) 6 x 4
    // lands at (2, 2) 4 x 6, since its new left is 7 - (1 + 4).
    const std::vector<std::vector<Step>> sequences = {
        {crop(2, 1, 6, 4)},
        {crop(2, 1, 6, 4), turn(TEditKind::RotateClockwise)},
        {crop(2, 1, 6, 4), turn(TEditKind::RotateCounterclockwise)},
        {crop(1, 2, 7, 4), turn(TEditKind::HalfTurn), turn(TEditKind::FlipHorizontal)},
        {turn(TEditKind::RotateClockwise), crop(1, 3, 4, 5), turn(TEditKind::FlipVertical)},
        {crop(3, 1, 7, 5), crop(1, 1, 4, 2), turn(TEditKind::RotateClockwise)},
        {turn(TEditKind::FlipHorizontal), crop(0, 0, 5, 7), turn(TEditKind::RotateCounterclockwise),
         crop(2, 1, 4, 3), turn(TEditKind::HalfTurn)},
    };
    for (const auto& seq : sequences) {
        TRGBImage edited;
        edited.Assign(original);
        TEditTrail trail = TEditTrail::Start(QStringLiteral("a.jpg"));
        for (const Step& step : seq) {
            if (step.crop.isEmpty()) {
                applyKind(edited, step.kind);
                trail = trail.Then(step.kind);
                continue;
            }
            // The size must be taken before CropPicture shrinks the picture: the trail needs the
            // frame in which the rectangle was drawn.
            const QSize shown(edited.Width(), edited.Height());
            ASSERT_TRUE(CropPicture(edited, step.crop));
            trail = trail.Cropped(step.crop, shown);
        }
        // Crops do not spoil the trail for the lossless route, unlike TEditKind::Other.
        ASSERT_TRUE(trail.OrientationOnly(QStringLiteral("a.jpg")));
        // Each sequence holds at least one crop, so none of them may count as unchanged, even
        // where turns and flips cancel out.
        EXPECT_FALSE(trail.IsIdentity());
        TRGBImage replay;
        replay.Assign(original);
        replay.Orient(trail.Orientation());
        // CropFrame is the size of the whole original after its orientation. Crop is only valid
        // inside that frame, so the replay orients first and cuts second.
        EXPECT_EQ(QSize(replay.Width(), replay.Height()), trail.CropFrame);
        ASSERT_TRUE(CropPicture(replay, trail.Crop));
        EXPECT_EQ(maxDifference(replay, edited), 0) << "sequence of " << seq.size();
    }
}

// Two ways of failing are told apart: an extension that cannot be written throws, while a failed
// write or an empty picture returns false.
TEST(PictureSave, RefusesUnwritableExtensionsAndKeepsTheOldFileOnFailure) {
    const QString dir = makeTempDir();
    TRGBImage pic = patternImage(16, 12);
    const QString jpeg = dir + "/photo.jpeg";
    writeFile(jpeg, "not touched");
    try {
        SaveEditedPicture(pic, jpeg, TEditTrail::Start(jpeg).Then(TEditKind::Other));
        FAIL() << "no error for .jpeg";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), "Cannot save a file. Unsupported file extension.");
    }
    // The extension is refused before the old file is opened for writing, so its content survives.
    EXPECT_EQ(readFile(jpeg), "not touched");

    // A write into a folder that does not exist fails and reports it.
    EXPECT_FALSE(SaveEditedPicture(pic, dir + "/missing/x.png", TEditTrail::Start(jpeg)));
    // An empty picture must not leave an empty file behind, which the next line checks.
    EXPECT_FALSE(SaveEditedPicture(TRGBImage(), dir + "/empty.png", TEditTrail::Start(jpeg)));
    EXPECT_FALSE(QFileInfo::exists(dir + "/empty.png"));
}

TEST(PictureSave, TurnedBackJpegIsLeftAsItWasAndTurnedJpegGetsTheTurnedPixels) {
    const QString dir = makeTempDir();
    TRGBImage pic = patternImage(64, 48);
    const QString file = dir + "/photo.jpg";
    ASSERT_TRUE(pic.SaveToFile(file));
    const QByteArray before = readFile(file);

    TRGBImage shown;
    ASSERT_TRUE(shown.LoadFromFile(file));
    TEditTrail trail = TEditTrail::Start(file);
    // Four clockwise turns compose to none. The trail then matches the file again, although the
    // picture has been turned and edits were recorded.
    for (int i = 0; i < 4; ++i) {
        shown.RotateClockwise();
        trail = trail.Then(TEditKind::RotateClockwise);
    }
    ASSERT_TRUE(SaveEditedPicture(shown, file, trail));
    EXPECT_EQ(readFile(file), before); // no decode and encode round for a full turn

    // A fifth turn leaves one quarter turn in all, so the file becomes 48 x 64.
    shown.RotateClockwise();
    ASSERT_TRUE(SaveEditedPicture(shown, file, trail.Then(TEditKind::RotateClockwise)));
    TRGBImage back;
    ASSERT_TRUE(back.LoadFromFile(file));
    EXPECT_EQ(back.Width(), 48);
    EXPECT_EQ(back.Height(), 64);
    // The mean difference per byte is compared, not each pixel, because JPEG data decoded after a
    // turn need not match the turned pixels exactly. A wrong direction or a missing turn would go
    // far over the limit.
    double sum = 0;
    for (std::size_t i = 0; i < back.ByteCount(); ++i)
        sum += std::abs(int(back.Pixels()[i]) - int(shown.Pixels()[i]));
    EXPECT_LT(sum / double(back.ByteCount()), 12.0); // the turned picture, not another one
}

// Copy To a .jpg takes the lossless route as saving over the source does: unedited, the copy is
// the same file (bytes and modification time); turned, it is what turning the source in place
// writes; only a changed picture is encoded again.
TEST(PictureSave, CopyOfAJpegTurnedOrNotIsLossless) {
    const QString dir = makeTempDir();
    const QString file = dir + "/photo.jpg";
    ASSERT_TRUE(patternImage(64, 48).SaveToFile(file));
    // A time a month back can be told from that of a freshly written file, so the check on the
    // copy shows that the time was carried over.
    const QDateTime old = QDateTime::currentDateTime().addDays(-30);
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // Qt sets the time through an open file. The block closes it before the file is read and
        // copied below.
        ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
    }
    const QByteArray original = readFile(file);
    TRGBImage shown;
    ASSERT_TRUE(shown.LoadFromFile(file));
    const TEditTrail start = TEditTrail::Start(file);

    ASSERT_TRUE(SaveEditedPicture(shown, dir + "/copy.jpg", start));
    EXPECT_EQ(readFile(dir + "/copy.jpg"), original);
    // Whole seconds are compared, so finer parts of the time do not matter.
    EXPECT_EQ(QFileInfo(dir + "/copy.jpg").lastModified().toSecsSinceEpoch(),
              old.toSecsSinceEpoch());

    // The reference is a byte copy turned and saved over itself. Its trail has to start from its
    // own name, while the trail for turned.jpg starts from photo.jpg and is saved under another
    // name.
    const QString inPlace = dir + "/in-place.jpg";
    ASSERT_TRUE(QFile::copy(file, inPlace));
    const TEditTrail turned = start.Then(TEditKind::RotateClockwise);
    TRGBImage turnedShown;
    turnedShown.Assign(shown);
    turnedShown.RotateClockwise();
    ASSERT_TRUE(SaveEditedPicture(turnedShown, inPlace,
                                  TEditTrail::Start(inPlace).Then(TEditKind::RotateClockwise)));
    ASSERT_TRUE(SaveEditedPicture(turnedShown, dir + "/turned.jpg", turned));
    EXPECT_EQ(readFile(dir + "/turned.jpg"), readFile(inPlace));
    EXPECT_EQ(readFile(file), original) << "the source is left alone";

    // Brightness cannot be expressed as a turn or a crop, so the trail records Other and the
    // pixels shown are encoded anew.
    TRGBImage lighter;
    lighter.Assign(shown);
    lighter.AdjustBrightness(0.1);
    ASSERT_TRUE(SaveEditedPicture(lighter, dir + "/lighter.jpg", start.Then(TEditKind::Other)));
    EXPECT_NE(readFile(dir + "/lighter.jpg"), original);
}

// The same pictures lie in two folders. The batch filters the first, FilterPictureFile goes
// through the second one file at a time, and both must end with the same bytes.
TEST(FilterBatch, TwoWorkersWriteWhatOneAtATimeWritesAndLeaveOthersAlone) {
    const QString dirA = makeTempDir(), dirB = makeTempDir();
    QStringList a, b;
    const char* names[] = {"p0.jpg", "p1.bmp", "p2.png", "p3.jpg", "p4.jpg", "p5.tiff"};
    int n = 0;
    for (const char* name : names) {
        // Each picture has its own size, from 96 x 64 up to 136 x 84, so a result written to the
        // wrong file would be noticed.
        TRGBImage pic = patternImage(96 + 8 * n, 64 + 4 * n);
        ++n;
        ASSERT_TRUE(pic.SaveToFile(dirA + "/" + name));
        ASSERT_TRUE(pic.SaveToFile(dirB + "/" + name));
        a << dirA + "/" + name;
        b << dirB + "/" + name;
    }
    // Left alone without a message: an unwritable extension and an unreadable file.
    TRGBImage odd = patternImage(20, 20);
    // SaveAsJPG is called directly, since the extension .jpeg is not one that saving by name
    // accepts.
    ASSERT_TRUE(odd.SaveAsJPG(dirA + "/q.jpeg"));
    const QByteArray jpegBefore = readFile(dirA + "/q.jpeg");
    writeFile(dirA + "/broken.jpg", "garbage");
    // These two go only into the first list, at places 6 and 7. The second list keeps the six
    // files that can be filtered.
    a << dirA + "/q.jpeg" << dirA + "/broken.jpg";

    // The second filter works on what the first one wrote, in both folders alike, so the
    // comparison after the loop covers both filters in turn.
    for (const QString& key : {QStringLiteral("grayscale"), QStringLiteral("sharpen")}) {
        TFilterBatch batch(key, a);
        batch.Start();
        std::vector<FilterFileResult> results;
        // Wait takes the place in the list given to the batch, so results[i] belongs to a[i]
        // whichever worker finished first.
        for (int i = 0; i < batch.Count(); ++i)
            results.push_back(batch.Wait(i));
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(results[std::size_t(i)], FilterFileResult::Written);
        EXPECT_EQ(results[6], FilterFileResult::Unsupported);
        EXPECT_EQ(results[7], FilterFileResult::Unreadable);
        for (const QString& f : b)
            EXPECT_EQ(FilterPictureFile(key, f), FilterFileResult::Written);
    }
    // Runs over the shorter list, so the two files left alone are compared separately with their
    // content from before.
    for (int i = 0; i < b.size(); ++i)
        EXPECT_EQ(readFile(a[i]), readFile(b[i])) << a[i].toStdString();
    EXPECT_EQ(readFile(dirA + "/q.jpeg"), jpegBefore);
    EXPECT_EQ(readFile(dirA + "/broken.jpg"), "garbage");
}
