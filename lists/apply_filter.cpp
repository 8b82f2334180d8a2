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

void ApplyFilter(const QString& FilterKey, TPictureList* List, int Index) {
    if (!List || Index < 0 || Index >= List->ItemCount()) return;
    TPictureItem* picture = List->Picture(Index);
    if (!picture) return;
    const FilterFileResult result = FilterPictureFile(FilterKey, picture->FileName());
    picture->Reload();
    if (result == FilterFileResult::SeveralPages) tellSeveralPages({picture->FileName()});
}

void ApplyFilterToSelection(TPictureList* List, const QString& FilterKey) {
    if (!List) return;
    const QList<int> selected = List->SelectedIndexes(); // list order
    if (selected.isEmpty()) return;
    const int n = int(selected.size());
    if (ShowMessageBox(QStringLiteral("Apply this filter to %1 image(s)?").arg(n),
                       TMsgKind::mkWarningQuestion) != TMsgResult::mrYes)
        return;
    if (ShowMessageBox(QStringLiteral("You are about to apply filter to %1 image(s). This action "
                                      "cannot be undone. Proceed?")
                           .arg(List->SelectedIndexes().size()),
                       TMsgKind::mkWarningQuestion) != TMsgResult::mrYes)
        return;

    QStringList files;
    QList<TPictureItem*> pictures;
    for (int i : selected) {
        TPictureItem* p = List->Picture(i);
        pictures << p;
        files << (p ? p->FileName() : QString());
    }
    QStringList severalPages;
    {
        ShowProgress(QStringLiteral("Processing images..."), false);
        const auto hide = qScopeGuard([] { HideProgress(); });
        TFilterBatch batch(FilterKey, files);
        batch.Start();
        int done = 0;
        for (int k = 0; k < n; ++k) {
            SetProgressText(QStringLiteral("Processing image \"%1\"...")
                                .arg(pictures[k] ? pictures[k]->Caption() : QString()));
            if (!files[k].isEmpty() && batch.Wait(k, [] {
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
                }) == FilterFileResult::SeveralPages)
                severalPages << files[k];
            if (pictures[k]) pictures[k]->Reload();
            ++done;
            const int now = int(List->SelectedIndexes().size());
            SetProgress(now > 0 ? done * 100 / now : 100);
        }
    }
    tellSeveralPages(severalPages);
}

} // namespace quillo
