// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/capture/scan_fixture.h"

#include "tests/support/sanitizer.h"
#include "tests/support/test_env.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <cstring>
#include <dlfcn.h>

namespace quillo::test {

namespace {
QString configFolder() {
    // Set up once per process, on the first call; later calls get the same folder and rewrite the
    // files in it.
    static const QString folder = [] {
        // Under AddressSanitizer the test backend is kept loaded: SANE unloads it at sane_exit,
        // and the leak check at exit can then name none of its frames (tests/sanitizer/lsan.supp
        // names the backend).
        if (kAddressSanitizer)
            dlopen(QUILLO_SANE_BACKENDS "/libsane-test.so.1", RTLD_NOW | RTLD_NODELETE);
        const QString dir = makeTempDir(QStringLiteral("sane"));
        // SANE looks for its configuration here instead of in the system's folders. It reads the
        // variable from the environment, so it must be set before sane_init; programs started
        // later, such as scanimage, inherit it.
        qputenv("SANE_CONFIG_DIR", QFile::encodeName(dir));
        return dir;
    }();
    return folder;
}

// Reads one whitespace-separated header token of a PNM file, skipping comments.
QByteArray token(const QByteArray& data, qsizetype& at) {
    // Loops because blanks may follow a comment and another comment may follow those. In "P5\n#
    // note\n640 480" the second call skips the comment and returns "640".
    for (;;) {
        while (at < data.size() && QChar::isSpace(uchar(data[at])))
            ++at;
        if (at < data.size() && data[at] == '#') {
            while (at < data.size() && data[at] != '\n')
                ++at;
            continue;
        }
        break;
    }
    const qsizetype start = at;
    while (at < data.size() && !QChar::isSpace(uchar(data[at])))
        ++at;
    // Leaves the position on the whitespace after the token, not past it. At the end of the data
    // the token is empty and its toInt() is 0, which the caller refuses as a size.
    return data.mid(start, at - start);
}
} // namespace

void configureSaneTest(int Devices, const QStringList& Extra) {
    const QString dir = configFolder();
    // Names the test backend alone, so a scanner attached to the machine never turns up in the
    // tests.
    writeFile(dir + QStringLiteral("/dll.conf"), "test\n");
    // The backend's own defaults, written out: a test.conf without them starts at 0 dpi.
    QStringList lines{QStringLiteral("number_of_devices %1").arg(Devices),
                      QStringLiteral("mode Gray"),
                      QStringLiteral("depth 8"),
                      QStringLiteral("resolution_min 1.0"),
                      QStringLiteral("resolution_max 1200.0"),
                      QStringLiteral("resolution_quant 1.0"),
                      QStringLiteral("resolution 50.0"),
                      QStringLiteral("geometry_min 0.0"),
                      QStringLiteral("geometry_max 200.0"),
                      QStringLiteral("geometry_quant 1.0"),
                      QStringLiteral("tl_x 0.0"),
                      QStringLiteral("tl_y 0.0"),
                      QStringLiteral("br_x 80.0"),
                      QStringLiteral("br_y 100.0"),
                      QStringLiteral("test-picture \"Color pattern\"")};
    // Extra lines come after the defaults, so an option repeated there is read later than its
    // default.
    lines += Extra;
    writeFile(dir + QStringLiteral("/test.conf"), lines.join(QLatin1Char('\n')).toUtf8() + '\n');
}

// The reference picture, scanned by SANE's own program, as RGB888; a null image on any failure.
// Call configureSaneTest first, so that scanimage finds the test devices.
QImage scanimagePicture(const QString& Device, const QStringList& Options) {
    QProcess scanimage;
    scanimage.start(QStringLiteral("scanimage"),
                    QStringList{QStringLiteral("-d"), Device, QStringLiteral("--format=pnm")} +
                        Options);
    if (!scanimage.waitForFinished(60000) || scanimage.exitCode() != 0) return {};
    const QByteArray data = scanimage.readAllStandardOutput();
    qsizetype at = 0;
    const QByteArray magic = token(data, at);
    const int width = token(data, at).toInt();
    const int height = token(data, at).toInt();
    // A P4 header has no maximum; reading one would eat into the samples. The 1 makes the check
    // below refuse bitmaps, as it does 16-bit scans with their 65535.
    const int maximum = magic == "P4" ? 1 : token(data, at).toInt();
    ++at; // the one whitespace byte before the samples
    if (width <= 0 || height <= 0 || maximum != 255) return {};
    QImage picture;
    // The length is checked first, so a scan cut short gives a null image and memcpy never reads
    // past the data.
    if (magic == "P6" && data.size() - at >= qsizetype(width) * height * 3) {
        picture = QImage(width, height, QImage::Format_RGB888);
        // Copied row by row, since QImage pads each line to a multiple of 4 bytes and PNM doesn't:
        // 157 RGB pixels are 471 bytes in the file and 472 in the image.
        for (int y = 0; y < height; ++y)
            memcpy(picture.scanLine(y), data.constData() + at + qsizetype(y) * width * 3,
                   size_t(width) * 3);
    } else if (magic == "P5" && data.size() - at >= qsizetype(width) * height) {
        picture = QImage(width, height, QImage::Format_Grayscale8);
        for (int y = 0; y < height; ++y)
            memcpy(picture.scanLine(y), data.constData() + at + qsizetype(y) * width,
                   size_t(width));
        // Gray scans become RGB with three equal channels, so callers compare one format whatever
        // the scan mode.
        picture = picture.convertToFormat(QImage::Format_RGB888);
    }
    return picture;
}

} // namespace quillo::test
