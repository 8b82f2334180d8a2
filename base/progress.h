// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The five progress routines that long operations on the UI thread call between their steps.
// Core code calls them; the desktop program installs a ProgressSink that drives the progress
// window. Without a sink (command line, silent start, core tests) they do nothing and
// ProgressStopped() is false, so core operations run the same everywhere.
// Thread: UI thread only.
#include <QString>

namespace quillo {

class ProgressSink {
public:
    virtual ~ProgressSink() = default;
    virtual void show(const QString& text, bool canStop) = 0;
    virtual void setPosition(int percent) = 0;
    virtual void setText(const QString& text) = 0;
    virtual void hide() = 0;
    virtual bool stopped() const = 0;
};

// Installs the sink (not owned; nullptr removes it) and returns the previous one.
ProgressSink* SetProgressSink(ProgressSink* sink);

void ShowProgress(const QString& Text, bool CanStop);
void SetProgress(int Position);
void SetProgressText(const QString& Text);
void HideProgress();
bool ProgressStopped();
// True when a sink shows the progress to someone; pauses that only keep a text readable are
// skipped otherwise.
bool ProgressShown();

// Calls HideProgress() when it goes out of scope, also when the operation fails.
class ProgressGuard {
public:
    ProgressGuard(const QString& text, bool canStop) { ShowProgress(text, canStop); }
    ~ProgressGuard() { HideProgress(); }
    ProgressGuard(const ProgressGuard&) = delete;
    ProgressGuard& operator=(const ProgressGuard&) = delete;
};

} // namespace quillo
