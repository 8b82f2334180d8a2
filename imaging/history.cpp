// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/history.h"

namespace quillo {

void THistory::Push(Stack& S, const TRGBImage& Bitmap, const QString& Caption) {
    if (Caption.isEmpty() || !Bitmap.HasImage()) return;
    // Copied into a local item first, so a failed copy leaves the stack as it was.
    THistoryItem item{Caption, TRGBImage()};
    if (!item.Bitmap.Assign(Bitmap)) return; // out of memory: the step is not recorded
    S.push_back(std::move(item));
    Trim(S);
}

void THistory::Pop(Stack& S, TRGBImage& Target) {
    if (S.empty()) return;
    // Target's old picture is overwritten, so a caller that wants it back pushes it on the other
    // stack first.
    Target = std::move(S.back().Bitmap);
    S.pop_back();
}

void THistory::Trim(Stack& S) const {
    while (int(S.size()) > FMaxCount)
        S.pop_front();
}

// Redo steps stay untouched here; dropping them after a new edit is up to the caller.
void THistory::PushUndo(const TRGBImage& Bitmap, const QString& Caption) {
    Push(FUndo, Bitmap, Caption);
}

void THistory::PushRedo(const TRGBImage& Bitmap, const QString& Caption) {
    Push(FRedo, Bitmap, Caption);
}

void THistory::PopUndo(TRGBImage& Target) {
    Pop(FUndo, Target);
}

void THistory::PopRedo(TRGBImage& Target) {
    Pop(FRedo, Target);
}

QString THistory::UndoCaption() const {
    return FUndo.empty() ? QString() : FUndo.back().Caption;
}

QString THistory::RedoCaption() const {
    return FRedo.empty() ? QString() : FRedo.back().Caption;
}

void THistory::Clear() {
    ClearUndo();
    ClearRedo();
}

void THistory::SetMaxCount(int N) {
    // A limit of 0 would make Trim drop every step just pushed.
    if (N <= 0 || N == FMaxCount) return;
    FMaxCount = N;
    ClearRedo();
    // With 7 undo steps and N = 4, the 3 oldest go.
    Trim(FUndo);
}

} // namespace quillo
