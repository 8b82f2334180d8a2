// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Batch filters: one of the eight picture filters applied to every selected picture of a
// picture list, each file rewritten in place (no undo). Pictures are read, filtered and written
// two at a time on the decode pool; the progress window and the thumbnail reloads follow in
// list order on the UI thread, a timer step after each result, so the event loop turns and the
// windows stay painted meanwhile.
// Thread: UI thread only.
#include <QString>
#include <functional>

namespace quillo {

class TPictureList;

// Asks twice, then filters the selected pictures of List with the filter of FilterKey (see
// imaging/image_filter.h; any other key changes no pixel, and the file is still written back).
// Unreadable pictures and pictures whose extension cannot be written are left alone without a
// message; every processed picture reloads its thumbnail. Nothing happens without a list or a
// selection. Returns once the run has started; Ended is called once, on the UI thread, when it
// is over (after the last message), or before the call returns when nothing is run. A list
// destroyed meanwhile ends the run (the files being written are finished).
void ApplyFilterToSelection(TPictureList* List, const QString& FilterKey,
                            std::function<void()> Ended = {});

// Filters picture Index of List in place and reloads its thumbnail (one picture, on the
// calling thread).
void ApplyFilter(const QString& FilterKey, TPictureList* List, int Index);

} // namespace quillo
