// SPDX-License-Identifier: GPL-3.0-or-later
// Replays the fuzz seed corpus, every truncation of it and a fixed set of byte mutations through
// the fuzz entry points, so each test run exercises the parsers' checks the way the fuzzer does.
// The entry points abort on a broken guarantee; reaching the end is the pass.
#include "tests/fuzz/fuzz_entries.h"
#include "tests/support/test_env.h"

#include <QDir>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

using Entry = int (*)(const std::uint8_t*, std::size_t);

void replay(const char* corpus, Entry entry, int mutations) {
    const QDir dir(qEnvironmentVariable("QUILLO_SOURCE_DIR") +
                   QStringLiteral("/tests/fuzz/corpus/") + QLatin1String(corpus));
    const QStringList seeds = dir.entryList(QDir::Files, QDir::Name);
    ASSERT_FALSE(seeds.isEmpty()) << dir.path().toStdString();
    QRandomGenerator rng(1234);
    for (const QString& name : seeds) {
        const QByteArray seed = quillo::test::readFile(dir.filePath(name));
        auto run = [&](const QByteArray& bytes) {
            entry(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                  static_cast<std::size_t>(bytes.size()));
        };
        for (qsizetype cut = 0; cut <= seed.size(); ++cut)
            run(seed.left(cut));
        for (int i = 0; i < mutations; ++i) {
            QByteArray bytes = seed;
            const int changes = 1 + static_cast<int>(rng.bounded(4));
            for (int c = 0; c < changes; ++c)
                bytes[static_cast<qsizetype>(rng.bounded(static_cast<quint32>(bytes.size())))] =
                    static_cast<char>(rng.bounded(256));
            run(bytes);
        }
    }
}

} // namespace

TEST(FuzzReplay, AlbumReader) {
    replay("album", quillo::fuzz::FuzzAlbumReader, 3000);
}

TEST(FuzzReplay, ArchiveReader) {
    replay("archive", quillo::fuzz::FuzzArchiveReader, 150);
}

TEST(FuzzReplay, LosslessJpeg) {
    replay("jpeg", quillo::fuzz::FuzzLosslessJpeg, 300);
}
