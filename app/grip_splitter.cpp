// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/grip_splitter.h"

#include "app/grip_splitter_handle.h"

namespace quillo {

// Replaces the handles of a QSplitter: Qt calls createHandle for each one it needs, and GripHandle
// later finds them again by a checked cast.
TGripSplitter::TGripSplitter(Qt::Orientation Orientation, QWidget* Parent)
    : QSplitter(Orientation, Parent) {}

TGripSplitterHandle* TGripSplitter::GripHandle(int Index) const {
    return qobject_cast<TGripSplitterHandle*>(handle(Index));
}

QSplitterHandle* TGripSplitter::createHandle() {
    return new TGripSplitterHandle(orientation(), this);
}

} // namespace quillo
