// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Write failures on demand, for tests of what a failed write leaves behind.
// FileSizeLimit works for anyone: while it lives, a write past Bytes into any regular file of
// this process fails with EFBIG ("File too large") instead of raising SIGXFSZ.
// SmallFileSystem mounts a tmpfs of a given size (and, optionally, number of files) on a new
// folder; only root may mount, so Mounted() tells whether the test can go on. It is unmounted
// when the object goes.
#include <QString>

namespace quillo::test {

class FileSizeLimit {
public:
    explicit FileSizeLimit(qint64 Bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    unsigned long long FOldSoft = 0;
    void (*FOldHandler)(int) = nullptr;
};

class SmallFileSystem {
public:
    explicit SmallFileSystem(qint64 Bytes, qint64 Files = 0);
    ~SmallFileSystem();
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool Mounted() const { return FMounted; }
    // Why it is not mounted (for the skip message).
    const QString& WhyNot() const { return FWhyNot; }
    // The mounted folder, without a trailing separator.
    const QString& Path() const { return FPath; }
    // Fills what is left with one file ("fill" in Path) until the disk is full; Remove frees it.
    void Fill() const;
    void Unfill() const;

private:
    QString FPath;
    QString FWhyNot;
    bool FMounted = false;
};

// The shell words that run a command of the build under a file size limit of Bytes with
// SIGXFSZ ignored (the limit and the ignored signal are inherited through exec).
QStringList UnderFileSizeLimit(qint64 Bytes, const QString& Program, const QStringList& Arguments);

} // namespace quillo::test
