// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// THistory: the undo and redo stacks of the image viewer. Each step is a caption (the edit's
// name) and an exact copy of the whole picture as it was before that edit.
//
// User interface thread only. Memory grows with the picture size times the steps held; neither
// stack ever holds more than MaxCount steps (the oldest goes first).
#include "imaging/rgb_image.h"

#include <QString>
#include <deque>

namespace quillo {

struct THistoryItem {
    QString Caption;
    TRGBImage Bitmap;
};

class THistory {
public:
    THistory() = default;
    THistory(const THistory&) = delete;
    THistory& operator=(const THistory&) = delete;

    // Copies Bitmap onto the stack under Caption; ignored for an empty picture or caption.
    void PushUndo(const TRGBImage& Bitmap, const QString& Caption);
    void PushRedo(const TRGBImage& Bitmap, const QString& Caption);
    // Moves the top step's picture into Target and drops the step; nothing when empty.
    void PopUndo(TRGBImage& Target);
    void PopRedo(TRGBImage& Target);

    // The top step's caption; empty when the stack is empty.
    QString UndoCaption() const;
    QString RedoCaption() const;
    int UndoCount() const { return int(FUndo.size()); }
    int RedoCount() const { return int(FRedo.size()); }

    void ClearUndo() { FUndo.clear(); }
    void ClearRedo() { FRedo.clear(); }
    void Clear();

    int MaxCount() const { return FMaxCount; }
    // Ignored for N <= 0 or N == MaxCount; otherwise empties the redo stack and drops the
    // oldest undo steps beyond N.
    void SetMaxCount(int N);

private:
    using Stack = std::deque<THistoryItem>; // back = top
    void Push(Stack& S, const TRGBImage& Bitmap, const QString& Caption);
    static void Pop(Stack& S, TRGBImage& Target);
    void Trim(Stack& S) const;

    Stack FUndo;
    Stack FRedo;
    int FMaxCount = 1;
};

} // namespace quillo
