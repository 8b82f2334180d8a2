// SPDX-License-Identifier: GPL-3.0-or-later
// Scanning through SANE's test backend: the device list and options, pictures compared with
// what scanimage reads from the same device, cancelling, the chooser and the progress window,
// and the clipboard left as it was.
#include "album/album.h"
#include "album/album_image.h"
#include "base/globals.h"
#include "base/helper.h"
#include "capture/capture_file.h"
#include "capture/frm_scan_progress.h"
#include "capture/frm_select_source.h"
#include "capture/scan_choice.h"
#include "capture/scan_image.h"
#include "capture/scanner.h"
#include "lists/picture_list.h"
#include "tests/capture/scan_fixture.h"
#include "tests/capture/stand_in_scanner.h"
#include "tests/support/test_env.h"
#include "tests/windows/album_fixture.h"
#include "tests/windows/modal.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QProcessEnvironment>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cmath>
#include <gtest/gtest.h>
#include <thread>

namespace quillo {
namespace {

using test::configureSaneTest;
using test::scanimagePicture;

// The stand-in device's request: its defaults.
const TScanRequest StandInRequest{QStringLiteral("stand-in:0"), 0, {}, std::nullopt, {}};

// Files a scan or an import may leave in the temporary folder.
QStringList temporaryLeftovers() {
    // The check covers the whole folder, not one scan's file: a leftover of either pattern from an
    // earlier step counts too, so a finished scan's bitmap must be removed before a test expects
    // an empty list.
    return QDir(GetTempFolder())
        .entryList({QStringLiteral("*.bmp"), QStringLiteral("$$$*")}, QDir::Files);
}

// The SANE configuration is written again before each test, so one that changed it, as
// NoScannerIsToldAndAddsNothing does with dll.conf, does not leave the next test without devices.
class ScannerTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitPaths();
        configureSaneTest();
    }
};

TEST_F(ScannerTest, ListsTheTestDevicesAndTheirCommonOptions) {
    QString error;
    const QList<TScanDevice> devices = TScanner::Devices(&error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    QStringList names;
    for (const TScanDevice& d : devices)
        names << d.Name;
    // Compared as a list, so the order counts too. There are two names because SetUp takes the
    // default number of devices.
    EXPECT_EQ(names, (QStringList{QStringLiteral("test:0"), QStringLiteral("test:1")}));

    const std::optional<TScanCapabilities> caps =
        TScanner::Capabilities(QStringLiteral("test:0"), &error);
    // An ASSERT, because the lines below dereference the optional and would be undefined without a
    // value.
    ASSERT_TRUE(caps) << error.toStdString();
    EXPECT_TRUE(caps->Modes.contains(QStringLiteral("Color")));
    EXPECT_TRUE(caps->Modes.contains(QStringLiteral("Gray")));
    EXPECT_EQ(caps->DefaultMode, QStringLiteral("Gray"));
    EXPECT_EQ(caps->DefaultResolution, 50);
    EXPECT_TRUE(caps->Resolutions.contains(50));
    EXPECT_TRUE(caps->Resolutions.contains(300));
    EXPECT_TRUE(std::is_sorted(caps->Resolutions.begin(), caps->Resolutions.end()));
    ASSERT_TRUE(caps->MaxArea && caps->DefaultArea);
    EXPECT_TRUE(caps->MaxArea->contains(*caps->DefaultArea));
}

// One scan described twice: device, resolution, mode and area go into the TScanRequest,
// scanimageOptions into the scanimage command line, and both must ask for the same thing.
// Resolution 0, an empty mode and no area leave the device's defaults, which matches an empty
// option list.
struct ScanCase {
    const char* device;
    int resolution;
    const char* mode;
    std::optional<QRectF> area;
    QStringList scanimageOptions;
};

TEST_F(ScannerTest, PictureMatchesWhatScanimageReads) {
    // The area is x, y, width and height in millimetres, so QRectF(10, 20, 30, 25) corresponds to
    // -l 10 -t 20 -x 30 -y 25.
    const ScanCase cases[] = {
        {"test:0", 0, "", std::nullopt, {}},
        {"test:0", 75, "Color", std::nullopt, {"--resolution", "75", "--mode", "Color"}},
        {"test:1", 60, "Gray", std::nullopt, {"--resolution", "60", "--mode", "Gray"}},
        {"test:0",
         100,
         "Color",
         QRectF(10, 20, 30, 25),
         {"--resolution", "100", "--mode", "Color", "-l", "10", "-t", "20", "-x", "30", "-y",
          "25"}},
    };
    for (const ScanCase& c : cases) {
        SCOPED_TRACE(c.scanimageOptions.join(' ').toStdString());
        TScanRequest request;
        request.Device = QString::fromLatin1(c.device);
        request.Resolution = c.resolution;
        request.Mode = QString::fromLatin1(c.mode);
        request.Area = c.area;
        const TScanResult result = TScanner::Scan(request);
        // Ends the test at the first case that fails, since there is then no file to load and
        // compare.
        ASSERT_EQ(result.Status, TScanStatus::ssDone) << result.Error.toStdString();
        const QImage expected = scanimagePicture(request.Device, c.scanimageOptions);
        ASSERT_FALSE(expected.isNull());
        // The reference is RGB888 and QImage's comparison also takes the pixel format into
        // account, so without the conversion a file in another format would differ even with the
        // same colours.
        const QImage scanned = QImage(result.FileName).convertToFormat(QImage::Format_RGB888);
        EXPECT_EQ(scanned.size(), expected.size());
        EXPECT_EQ(result.Size, expected.size());
        EXPECT_TRUE(scanned == expected) << "pixels differ from scanimage's";
        // The file says the resolution it was scanned at (the device's default is 50 dpi).
        const int dpi = c.resolution > 0 ? c.resolution : 50;
        EXPECT_EQ(result.Resolution, dpi);
        // An image stores dots per metre and an inch is 0.0254 m: 75 dpi gives 2952.76, rounded to
        // 2953, and the default 50 dpi gives 1968.5, rounded to 1969.
        EXPECT_EQ(QImage(result.FileName).dotsPerMeterX(), std::lround(dpi / 0.0254));
        EXPECT_EQ(QImage(result.FileName).dotsPerMeterY(), std::lround(dpi / 0.0254));
        // The file of a finished scan is left to the caller. It is removed inside the loop so that
        // the leftover check holds for each case by itself.
        RemoveTempBitmap(result.FileName);
        EXPECT_EQ(temporaryLeftovers(), QStringList());
    }
}

TEST_F(ScannerTest, RefusesWhatTheDeviceCannotDo) {
    struct {
        const char* device;
        const char* mode;
        int resolution;
        // In millimetres: QRectF(150, 0, 100, 10) starts within the 200 mm width but ends at 250,
        // so it is the right edge that is out of range.
        std::optional<QRectF> area;
        const char* error;
    } cases[] = {
        {"test:9", "", 0, std::nullopt, "could not be opened"},
        {"test:0", "Sepia", 0, std::nullopt, "has no mode \"Sepia\""},
        // Beyond the device's range (1 to 1200 dpi, 200 mm wide): refused, not clamped.
        {"test:0", "", 99999, std::nullopt, "cannot scan at 99999 dpi"},
        {"test:0", "", 0, QRectF(150, 0, 100, 10), "cannot scan that area"},
    };
    // Each case gets one thing wrong and leaves the rest at the defaults, so the part of the
    // message that is matched shows which check refused it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        TScanRequest request;
        request.Device = QString::fromLatin1(c.device);
        request.Mode = QString::fromLatin1(c.mode);
        request.Resolution = c.resolution;
        request.Area = c.area;
        const TScanResult result = TScanner::Scan(request);
        EXPECT_EQ(result.Status, TScanStatus::ssFailed);
        EXPECT_TRUE(result.Error.contains(QLatin1String(c.error))) << result.Error.toStdString();
        // A refused scan names no file, so its caller has nothing to remove.
        EXPECT_TRUE(result.FileName.isEmpty());
    }
}

// Cancelling is tried on a device of our own: SANE's test backend stops its reader thread
// asynchronously and now and then deadlocks in it, which says nothing about this code.
TEST_F(ScannerTest, CancelStopsTheScanAndKeepsNothing) {
    test::StandInScanner device;
    // Both the library and the hold must be in place before the worker starts; otherwise the scan
    // could read all its lines before the test gets to cancel it.
    device.holdReads();
    TScanControl control;
    TScanResult result;
    std::thread worker([&] { result = TScanner::Scan(StandInRequest, &control); });
    // Kept as a value and checked with EXPECT: an ASSERT would leave the function with the thread
    // still joinable, and destroying such a std::thread ends the whole program. After a timeout
    // the test still releases the reads and joins.
    const bool held = device.waitForHeldRead(std::chrono::seconds(20));
    EXPECT_TRUE(held);
    // The read that is held is the second one, so one line of 100 has already arrived and the
    // progress must have left zero.
    EXPECT_GT(control.Percent, 0);
    // Cancel is set before the reads are released. In the other order the worker could read many
    // more lines before it saw the flag.
    control.Cancel = true;
    device.releaseReads();
    // The worker writes the result, so it may be looked at only after the join.
    worker.join();
    EXPECT_EQ(result.Status, TScanStatus::ssCancelled);
    EXPECT_TRUE(result.FileName.isEmpty());
    // One line was read before the hold, and the held read may still deliver the second when it is
    // released; a third would mean that the flag was not looked at between reads.
    EXPECT_LE(device.counts().LinesRead, 2) << "reads went on after the cancel";
    EXPECT_EQ(device.counts().Cancels, 1) << "the device is told to stop";
    EXPECT_EQ(device.counts().Closes, 1);
    EXPECT_EQ(temporaryLeftovers(), QStringList());
}

// The desktop command: chooser, progress window, album, list and clipboard.
class AcquireTest : public ScannerTest {
protected:
    void SetUp() override {
        ScannerTest::SetUp();
        album = disk.album(QStringLiteral("Scans"), 2);
        // The list shows the album's own picture collection, so it has to be filled once here and
        // again on each change; the callback does the latter when a scan adds a picture.
        list.SetPictures(&album->Images());
        list.SyncItems();
        album->SetOnImagesChange([this](TAlbum*) { list.SyncItems(); });
        // A marker text: anything that put the scan on the clipboard would replace it, and the
        // tests would see that.
        QApplication::clipboard()->setText(QStringLiteral("the user's own text"));
    }
    // The members are destroyed in reverse order, the list before the album. Taking the callback
    // away first keeps a late change of the album from reaching a list that is gone.
    void TearDown() override { album->SetOnImagesChange({}); }

    // Chooses Row with Mode and Resolution in the chooser once it shows the device's options.
    static void choose(int row, const QString& mode, int resolution) {
        // This only arranges what will happen: the function runs once the chooser is open, after
        // choose() has returned. That is why it captures copies and not references.
        test::onModal<TfrmSelectSource>(
            [=](TfrmSelectSource* chooser) {
                // The steps depend on each other: a row can be chosen only once the devices are
                // listed, and the mode and resolution only once the options of that row are shown.
                // qWaitFor keeps events running meanwhile, so the window can fill itself.
                EXPECT_TRUE(QTest::qWaitFor([&] { return chooser->DevicesListed(); }, 20000));
                chooser->lbSources->setCurrentRow(row);
                EXPECT_TRUE(QTest::qWaitFor([&] { return chooser->OptionsShown(); }, 20000));
                chooser->cbMode->setCurrentText(mode);
                // Found by the number stored with the entry, not by its label. For a number the
                // box does not hold, findData gives -1, which selects nothing.
                chooser->cbResolution->setCurrentIndex(chooser->cbResolution->findData(resolution));
                chooser->btnBox->button(QDialogButtonBox::Ok)->click();
            },
            20000);
    }

    // Expects what SetUp left behind: its two pictures, its clipboard text and no temporary files.
    void expectUntouched() {
        EXPECT_EQ(album->Images().Count(), 2);
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("the user's own text"));
        EXPECT_EQ(temporaryLeftovers(), QStringList());
    }

    // The order matters: the list points into the album and the album's files are on the disk
    // fixture, so destruction in reverse takes the list first and the folder last.
    test::AlbumsOnDisk disk;
    std::unique_ptr<TAlbum> album;
    TPictureList list;
};

TEST_F(AcquireTest, AddsUntitledAtTheEndSelectsItAndLeavesTheClipboard) {
    // The second device, Color and 75 dpi differ from the first row and from the defaults test:0
    // reports, Gray and 50 dpi, so the checks of the remembered choice below cannot pass by
    // falling back on those.
    choose(1, QStringLiteral("Color"), 75);
    TAlbumImage* image = TScanImage::AcquireToAlbum(nullptr, *album, &list);
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(album->Images().Count(), 3);
    // The pointer returned is the album's own entry at the last index, not a copy, so the test
    // does not delete it.
    EXPECT_EQ(album->Image(2), image);
    EXPECT_EQ(image->Caption(), QStringLiteral("untitled"));
    const QImage expected =
        scanimagePicture(QStringLiteral("test:1"), {"--resolution", "75", "--mode", "Color"});
    // The name is appended without a separator, so AlbumPath() has to end in one.
    const QImage added(album->AlbumPath() + image->GetImageFileName());
    // Size and resolution are enough here; the pixels are compared in
    // PictureMatchesWhatScanimageReads.
    EXPECT_EQ(added.size(), expected.size());
    EXPECT_EQ(added.dotsPerMeterX(), std::lround(75 / 0.0254)) << "marked at its 75 dpi";
    // The third row comes from the callback set in SetUp; the test itself does not refresh the
    // list.
    EXPECT_EQ(list.ItemCount(), 3);
    EXPECT_EQ(list.currentIndex().row(), 2);
    EXPECT_EQ(list.SelectedIndexes(), QList<int>{2});
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("the user's own text"));
    EXPECT_EQ(temporaryLeftovers(), QStringList());

    // The choice is remembered and preselected next time.
    const TScanRequest remembered = LoadScanChoice();
    EXPECT_EQ(remembered.Device, QStringLiteral("test:1"));
    EXPECT_EQ(remembered.Resolution, 75);
    EXPECT_EQ(remembered.Mode, QStringLiteral("Color"));
    // Never run as a modal window: it lists the devices and loads the options by itself while
    // qWaitFor handles events.
    TfrmSelectSource chooser(remembered);
    EXPECT_TRUE(QTest::qWaitFor([&] { return chooser.OptionsShown(); }, 20000));
    EXPECT_EQ(chooser.lbSources->currentRow(), 1);
    EXPECT_EQ(chooser.cbMode->currentText(), QStringLiteral("Color"));
    EXPECT_EQ(chooser.cbResolution->currentData().toInt(), 75);
    // Windows name the device by its model.
    EXPECT_EQ(chooser.Request().DeviceLabel, QStringLiteral("Noname frontend-tester"));
}

TEST_F(AcquireTest, CancellingTheChooserAddsNothing) {
    // Rejected without waiting for DevicesListed(), so closing has to work even if the devices are
    // still being looked for.
    test::onModal<TfrmSelectSource>([](TfrmSelectSource* chooser) { chooser->reject(); });
    EXPECT_EQ(TScanImage::AcquireToAlbum(nullptr, *album, &list), nullptr);
    expectUntouched();
}

// The progress window's Cancel, on the stand-in device (see CancelStopsTheScanAndKeepsNothing),
// also when telling the device to stop hangs: the window closes on the cancelled result and
// never waits for the device.
TEST_F(AcquireTest, CancellingTheScanAddsNothing) {
    for (const bool hangs : {false, true}) {
        SCOPED_TRACE(hangs ? "cancel hangs" : "cancel returns");
        // Each round has its own device, and its destructor puts SANE back before the next round
        // begins.
        test::StandInScanner device;
        device.holdReads();
        if (hangs) device.hangInCancel();
        choose(0, QString(), 0);
        bool sawProgress = false;
        // Two handlers now wait at once, the chooser's and this one, told apart by their window
        // type. This one may capture by reference because AcquireToAlbum runs before the variables
        // go out of scope.
        test::onModal<TfrmScanProgress>(
            [&](TfrmScanProgress* progress) {
                // The window stays responsive while the worker reads: the bar moves and Cancel
                // works.
                EXPECT_TRUE(
                    QTest::qWaitFor([&] { return progress->pbProgress->value() > 0; }, 20000));
                sawProgress = true;
                // Cancel comes before the release, as in the test without windows; otherwise the
                // scan could run to its end and add a picture.
                progress->btnCancel->click();
                device.releaseReads();
            },
            20000);
        // A window that waited for the device would wait for ever: after 20 s the device is let
        // go, and the check below fails instead of the test hanging.
        QObject scope;
        // The timer is tied to scope, which is declared after the device and so destroyed before
        // it. If the round ends early, the pending call is dropped and cannot touch a device that
        // is gone.
        QTimer::singleShot(20000, &scope, [&] { device.releaseCancel(); });
        EXPECT_EQ(TScanImage::AcquireToAlbum(nullptr, *album, &list), nullptr);
        if (hangs) {
            // Still 0 means that AcquireToAlbum came back while the call to stop was blocked. A 1
            // would mean that it returned only after the timer had let the device go.
            EXPECT_EQ(device.counts().CancelsReturned, 0) << "the window waited for the device";
        }
        EXPECT_TRUE(sawProgress);
        expectUntouched();
        // Must come before Devices(), which cannot begin until the earlier call has let the
        // library go and would otherwise wait on the hanging cancel.
        device.releaseCancel();
        EXPECT_EQ(TScanner::Devices().size(), 1) << "SANE is free again once the device stopped";
        // Counted after Devices() has returned, so the scan is finished with the library and the
        // number no longer changes.
        EXPECT_EQ(device.counts().Cancels, 1);
    }
}

TEST_F(AcquireTest, NoScannerIsToldAndAddsNothing) {
    // A dll.conf with only a blank line names no backend, so SANE starts but finds no device.
    test::writeFile(qEnvironmentVariable("SANE_CONFIG_DIR") + QStringLiteral("/dll.conf"), "\n");
    QString status;
    // Starts as true, the opposite of what is expected, so the check below also fails if the
    // chooser never opened.
    bool scanEnabled = true;
    test::onModal<TfrmSelectSource>(
        [&](TfrmSelectSource* chooser) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return chooser->DevicesListed(); }, 20000));
            // Copied out because the chooser no longer exists when the checks after AcquireToAlbum
            // run.
            status = chooser->lblStatus->text();
            scanEnabled = chooser->btnBox->button(QDialogButtonBox::Ok)->isEnabled();
            chooser->reject();
        },
        20000);
    EXPECT_EQ(TScanImage::AcquireToAlbum(nullptr, *album, &list), nullptr);
    EXPECT_EQ(status, QStringLiteral("No scanner found."));
    EXPECT_FALSE(scanEnabled);
    expectUntouched();
}

TEST_F(ScannerTest, CommandLineScansIntoTheAlbum) {
    test::AlbumsOnDisk unused; // albums of the command line live in the sandbox's documents
    const auto run = [](const QStringList& args) {
        return test::runBuiltProgram(QStringLiteral("quillo-cli"), args);
    };
    ASSERT_EQ(run({QStringLiteral("new"), QStringLiteral("Scanned")}).code, 0);

    const test::ProgramRun list = run({QStringLiteral("scan"), QStringLiteral("--list")});
    EXPECT_EQ(list.code, 0);
    // A line of the list starts with the device name and a tab, so a script can cut the name off
    // and pass it to --device.
    EXPECT_TRUE(list.out.startsWith(QStringLiteral("test:0\t"))) << list.out.toStdString();
    // The network backends' SNMP state goes to the program's cache, made there silently.
    EXPECT_EQ(list.err, QString()) << list.err.toStdString();
    EXPECT_TRUE(QFileInfo(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
                          QStringLiteral("/Quillo/snmp/cert_indexes"))
                    .isDir());
    // Without a scanner the list says so.
    const QString noScanners = test::makeTempDir(QStringLiteral("nosane"));
    test::writeFile(noScanners + QStringLiteral("/dll.conf"), "\n");
    // Only the child process gets the folder without backends. The test's own SANE_CONFIG_DIR
    // stays as it is, so the scans below still find their devices.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("SANE_CONFIG_DIR"), noScanners);
    const test::ProgramRun none =
        test::runBuiltProgram(QStringLiteral("quillo-cli"), {"scan", "--list"}, env);
    EXPECT_EQ(none.code, 1);
    EXPECT_EQ(none.err.trimmed(), QStringLiteral("No scanner found.")) << none.err.toStdString();
    // The message goes to standard error only; a script that reads the list must not take it for a
    // device.
    EXPECT_TRUE(none.out.isEmpty());

    const test::ProgramRun scan =
        run({QStringLiteral("scan"), QStringLiteral("Scanned"), QStringLiteral("--device"),
             QStringLiteral("test:1"), QStringLiteral("--resolution"), QStringLiteral("75")});
    // An area in millimetres, as scanimage takes it.
    const test::ProgramRun part = run(
        {"scan", "Scanned", "--device", "test:1", "--resolution", "75", "--area", "10,20,30,25"});
    EXPECT_EQ(part.code, 0) << part.err.toStdString();
    // 30 mm at 75 dpi is about 88.6 pixels. Asking scanimage for the same area avoids deciding
    // here how that is rounded. Neither side names a mode, so both use the device's default.
    const QImage area =
        scanimagePicture(QStringLiteral("test:1"),
                         {"--resolution", "75", "-l", "10", "-t", "20", "-x", "30", "-y", "25"});
    EXPECT_EQ(part.out.trimmed(), QStringLiteral("%1x%2").arg(area.width()).arg(area.height()));
    EXPECT_EQ(scan.code, 0) << scan.err.toStdString();
    const QImage expected = scanimagePicture(QStringLiteral("test:1"), {"--resolution", "75"});
    EXPECT_EQ(scan.out.trimmed(),
              QStringLiteral("%1x%2").arg(expected.width()).arg(expected.height()));
    const test::ProgramRun show = run({QStringLiteral("show"), QStringLiteral("Scanned")});
    EXPECT_TRUE(show.out.contains(QStringLiteral("[1] untitled"))) << show.out.toStdString();

    // The codes separate two kinds of failure: "many" is not a number and "10,20,0,5" has no
    // width, so the command line is wrong and the code is 2; 99999 is a proper number that the
    // device refuses, so the job failed and the code is 1.
    struct {
        QStringList args;
        int code;
        const char* error;
    } failures[] = {
        {{"scan", "No such album"}, 1, "Album \"No such album\" not found."},
        {{"scan", "Scanned", "--device", "test:7"}, 1, "could not be opened"},
        {{"scan", "Scanned", "--resolution", "many"}, 2, "usage: quillo-cli scan"},
        {{"scan", "Scanned", "--resolution", "99999"}, 1, "cannot scan at 99999 dpi"},
        {{"scan", "Scanned", "--area", "10,20,30"}, 2, "usage: quillo-cli scan"},
        {{"scan", "Scanned", "--area", "10,20,0,5"}, 2, "usage: quillo-cli scan"},
        {{"scan"}, 2, "usage: quillo-cli scan"},
    };
    for (const auto& f : failures) {
        const test::ProgramRun r = run(f.args);
        EXPECT_EQ(r.code, f.code) << f.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(QLatin1String(f.error))) << r.err.toStdString();
        // trimmed() takes off the last line end, so a newline that remains means a second line.
        EXPECT_EQ(r.err.trimmed().count(QLatin1Char('\n')), 0)
            << "one line: " << r.err.toStdString();
    }
}

} // namespace
} // namespace quillo
