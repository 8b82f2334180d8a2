// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the image viewer needs of the picture list it steps through. The viewer sits below the
// lists, so the list it is opened on is handed in behind this interface.
// Thread: UI thread only. The list outlives the viewer window.
#include <QString>

namespace quillo {

class TViewerList {
public:
    virtual ~TViewerList() = default;
    virtual int ItemCount() const = 0;
    // Full path of picture Index; empty for an index out of range.
    virtual QString FileName(int Index) const = 0;
    // Asks (when Confirm) and deletes the picture's file and entry; the list reports failures.
    virtual void DeletePicture(int Index, bool Confirm) = 0;
    // The picture's file changed: its thumbnail is rebuilt.
    virtual void Reload(int Index) = 0;
};

} // namespace quillo
