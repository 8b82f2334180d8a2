// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A splitter whose handles are TGripSplitterHandle: flat, in the window colour, with grip dots
// where a grip source is set. Thread: UI thread only.
#include <QSplitter>

namespace quillo {

class TGripSplitterHandle;

class TGripSplitter : public QSplitter {
    Q_OBJECT
public:
    explicit TGripSplitter(Qt::Orientation Orientation, QWidget* Parent = nullptr);

    // Handle Index (1 .. count - 1) as a grip handle; nullptr when there is none.
    TGripSplitterHandle* GripHandle(int Index) const;

protected:
    QSplitterHandle* createHandle() override;
};

} // namespace quillo
