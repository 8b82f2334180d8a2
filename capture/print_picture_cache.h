#pragma once
// The preview's pictures: each file is read the first time a page shows it and kept until the
// cache goes, fitted into a box no larger than the preview can show (a whole 12 MP photo would
// hold 36 MB per picture), together with its full size, which places it on the page.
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
    };

    // Pictures are kept fitted into Box (never enlarged); a change applies to pictures read
    // afterwards.
    void SetBox(QSize Box) { FBox = Box; }
    QSize Box() const { return FBox; }

    // The entry of FileName, read now when it was not read before.
    const TEntry& Picture(const QString& FileName);
    bool Contains(const QString& FileName) const { return FEntries.contains(FileName); }
    int Count() const { return int(FEntries.size()); }
    // How many files were read so far (including failed reads).
    int Reads() const { return FReads; }
    void Clear() { FEntries.clear(); }

private:
    QSize FBox{1024, 1024};
    QHash<QString, TEntry> FEntries;
    int FReads = 0;
};

} // namespace quillo
