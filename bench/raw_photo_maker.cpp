// SPDX-License-Identifier: GPL-3.0-or-later
// Makes camera raw files for bench/photo_formats_bench.sh: each JPEG given becomes a DNG whose
// sensor holds the photo and whose embedded JPEG preview is a quarter of its width, as
// cameras write them. LibRaw reads such files; no Debian package writes raw files.
//   raw_photo_maker OUT_DIR IN.jpg...
#include "imaging/rgb_image.h"
#include "tests/imaging/photo_fixtures.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: raw_photo_maker OUT_DIR IN.jpg...\n");
        return 2;
    }
    for (const QString& in : args.mid(1)) {
        quillo::TRGBImage photo, preview;
        if (!photo.LoadFromFile(in) || !preview.Assign(photo) ||
            !preview.Resize(photo.Width() / 4, photo.Height() / 4)) {
            std::fprintf(stderr, "raw_photo_maker: cannot read %s\n", qUtf8Printable(in));
            return 1;
        }
        const QString out =
            args[0] + QLatin1Char('/') + QFileInfo(in).completeBaseName() + QStringLiteral(".dng");
        if (!quillo::test::writeDng(out, photo, quillo::TOrientation::Normal, preview,
                                    "2019:06:01 12:30:45")) {
            std::fprintf(stderr, "raw_photo_maker: cannot write %s\n", qUtf8Printable(out));
            return 1;
        }
    }
    return 0;
}
