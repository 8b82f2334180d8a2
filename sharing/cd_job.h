// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The CD job's steps around the burner: the staging folder the web album is generated into,
// the auto-run file, and burning with the progress reported to the calling thread.
// Thread: any; BurnFolder blocks (the publishing wizard runs it as a pool job).
#include "sharing/cd_burner.h"

#include <functional>

namespace quillo {

// $XDG_CACHE_HOME/Quillo/cd/ (the user's cache folder), with a trailing '/'.
QString CdStagingFolder();

// Creates the staging folder, emptied of everything earlier jobs left in it (symbolic links
// are removed, never followed). Raises when it cannot be emptied or created.
QString PrepareStagingFolder();

// Writes Folder + "autorun.inf": section "Autorun", key "Open", value "Index1.html".
void WriteAutorun(const QString& Folder);

// Position and maximum of the progress: 0..100 while erasing, bytes written of the image size
// while writing. Returning true asks to cancel the running erase or write.
using TBurnFeedback = std::function<bool(TBurnPhase Phase, qint64 Position, qint64 Maximum)>;

// TCdBurner::Burn, reporting through Feedback on the calling thread.
void BurnFolder(const TCdBurner::TRequest& Request, const TBurnFeedback& Feedback);

} // namespace quillo
