// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The preview's pictures: each file is read the first time a page shows it, fitted into the box
// its cell needs on the page (a one-inch contact-sheet cell holds a few kilobytes, not the whole
// photo), together with its full size, which places it on the page. An entry serves every box
// it covers; a larger box reads the file again. The pictures held stay within a byte budget:
// beyond it the least recently used go and are read again when shown again.
// A file that cannot be read is tried once and stays without a picture.
// Thread: UI thread only (reads on the calling thread).
#include <QHash>
#include <QImage>
#include <QSize>
#include <QString>

namespace quillo {

class TPrintPictureCache {
public:
    struct TEntry {
        QImage Picture; // null when the file could not be read
        QSize FullSize; // the picture's size in its file
        QSize Box;      // the box Picture was fitted into (never enlarged)
        quint64 LastUse = 0;
    };

    // 96 MB: a few hundred pages' worth of contact-sheet cells, or about 35 full pages.
    static constexpr qint64 kDefaultBudget = qint64(96) << 20;

    // The largest box a picture is kept at (the printable area at screen resolution); a change
    // applies to pictures read afterwards.
    void SetBox(QSize Box) { FBox = Box; }
    QSize Box() const { return FBox; }
    void SetBudget(qint64 Bytes) { FBudget = Bytes; }

    // The entry of FileName holding at least what a picture fitted into Box shows (Box bounded
    // by Box(); an empty Box means Box()), read now when no entry covers it. The reference
    // stays valid until the next call.
    const TEntry& Picture(const QString& FileName, QSize Box = QSize());
    bool Contains(const QString& FileName) const { return FEntries.contains(FileName); }
    int Count() const { return int(FEntries.size()); }
    // How many files were read so far (including failed reads and reads again).
    int Reads() const { return FReads; }
    // The bytes of the pictures held.
    qint64 Bytes() const { return FBytes; }
    void Clear() {
        FEntries.clear();
        FBytes = 0;
    }

private:
    void trimTo(qint64 Budget, const QString& Keep);

    QSize FBox{1024, 1024};
    qint64 FBudget = kDefaultBudget;
    QHash<QString, TEntry> FEntries;
    qint64 FBytes = 0;
    quint64 FUses = 0;
    int FReads = 0;
};

} // namespace quillo
