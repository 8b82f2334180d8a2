// SPDX-License-Identifier: GPL-3.0-or-later
#include "lists/apply_filter.h"

#include "album/picture_item.h"
#include "base/messagebox.h"
#include "base/progress.h"
#include "imaging/filter_batch.h"
#include "imaging/picture_pages.h"
#include "lists/picture_list.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <QTimer>

namespace quillo {

namespace {

// A picture of several pages is refused, not filtered: the one failure the run tells, because
// the user would otherwise take the untouched file for a filtered one.
void tellSeveralPages(const QStringList& Files) {
    if (Files.isEmpty()) return;
    QStringList lines;
    for (const QString& file : Files)
        lines << SeveralPagesMessage(file, PicturePageCount(file));
    ShowMessageBox(lines.join(QLatin1Char('\n')), TMsgKind::mkWarning);
}

} // namespace

// Filters one picture by a direct call, without the batch, the questions or the progress display
// that a selection gets. An index outside the list does nothing.
void ApplyFilter(const QString& FilterKey, TPictureList* List, int Index) {
    if (!List || Index < 0 || Index >= List->ItemCount()) return;
    TPictureItem* picture = List->Picture(Index);
    if (!picture) return;
    const FilterFileResult result = FilterPictureFile(FilterKey, picture->FileName());
    // Done whatever the result was, so the item is refreshed after a failure too.
    picture->Reload();
    if (result == FilterFileResult::SeveralPages) tellSeveralPages({picture->FileName()});
}

namespace {

// One run over the selection: a child of the list (it goes with it), a timer step looking for
// the next result in list order, so the UI thread never waits for a picture.
class FilterRun : public QObject {
public:
    // files and pictures run in parallel: entry k of both belongs to the same selected row, and a
    // null picture has an empty file name.
    FilterRun(TPictureList* list, const QString& key, const QStringList& files,
              const QList<TPictureItem*>& pictures, std::function<void()> ended)
        : QObject(list), FList(list), FBatch(key, files), FFiles(files), FPictures(pictures),
          FEnded(std::move(ended)) {
        ShowProgress(QCoreApplication::translate("Lists", "Processing images..."), false);
        FBatch.Start();
        connect(&FStep, &QTimer::timeout, this, &FilterRun::step);
        FStep.start(kStepMs);
        announce();
    }
    ~FilterRun() override {
        if (!FDone) HideProgress(); // the list went before the end
    }

private:
    static constexpr int kStepMs = 10;

    void announce() {
        if (FNext >= FFiles.size()) return;
        SetProgressText(QCoreApplication::translate("Lists", "Processing image \"%1\"...")
                            .arg(FPictures[FNext] ? FPictures[FNext]->Caption() : QString()));
    }
    // Takes finished results in list order and leaves at the first one that is not ready. With 0,
    // 1 and 3 finished, one tick handles 0 and 1; 3 waits until 2 is done.
    void step() {
        while (FNext < FFiles.size()) {
            const qsizetype k = FNext;
            // An empty name has no result to wait for; the entry just counts as done.
            if (!FFiles[k].isEmpty()) {
                if (!FBatch.Ready(int(k))) return; // the next timer step looks again
                // Asked only after Ready has said yes, so the UI thread does not wait here.
                if (FBatch.Wait(int(k)) == FilterFileResult::SeveralPages)
                    FSeveralPages << FFiles[k];
            }
            if (FPictures[k]) FPictures[k]->Reload();
            ++FNext;
            const int now = int(FList->SelectedIndexes().size());
            SetProgress(now > 0 ? int(FNext * 100 / now) : 100);
            announce();
        }
        // Stopped before the message box: a tick delivered while that is open would run this
        // ending a second time.
        FStep.stop();
        // Tells the destructor that the progress display is already dealt with.
        FDone = true;
        HideProgress();
        tellSeveralPages(FSeveralPages);
        // A copy on the stack, so the callback outlives this object if running it destroys the
        // list and the run with it.
        const std::function<void()> ended = FEnded;
        deleteLater();
        if (ended) ended();
    }

    TPictureList* FList;
    TFilterBatch FBatch;
    QStringList FFiles;
    QList<TPictureItem*> FPictures;
    std::function<void()> FEnded;
    QTimer FStep;
    QStringList FSeveralPages;
    // Entries below FNext are finished and reloaded; step alone moves it on.
    qsizetype FNext = 0;
    bool FDone = false;
};

} // namespace

void ApplyFilterToSelection(TPictureList* List, const QString& FilterKey,
                            std::function<void()> Ended) {
    // Reports the end on each early return below: no list, nothing selected, or either question
    // not answered with yes.
    auto nothing = qScopeGuard([&] {
        if (Ended) Ended();
    });
    if (!List) return;
    const QList<int> selected = List->SelectedIndexes(); // list order
    if (selected.isEmpty()) return;
    const int n = int(selected.size());
    if (ShowMessageBox(
            QCoreApplication::translate("Lists", "Apply this filter to %1 image(s)?").arg(n),
            TMsgKind::mkWarningQuestion) != TMsgResult::mrYes)
        return;
    if (ShowMessageBox(QCoreApplication::translate(
                           "Lists", "You are about to apply filter to %1 image(s). This action "
                                    "cannot be undone. Proceed?")
                           .arg(List->SelectedIndexes().size()),
                       TMsgKind::mkWarningQuestion) != TMsgResult::mrYes)
        return;

    QStringList files;
    QList<TPictureItem*> pictures;
    for (int i : selected) {
        TPictureItem* p = List->Picture(i);
        pictures << p;
        // The empty name keeps both lists the same length when a row has no picture.
        files << (p ? p->FileName() : QString());
    }
    // The run belongs to List and deletes itself when finished.
    new FilterRun(List, FilterKey, files, pictures, std::move(Ended));
    // From here the run calls Ended; the guard must not, as the function has been moved away.
    nothing.dismiss();
}

} // namespace quillo
