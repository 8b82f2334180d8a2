// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/progress.h"

namespace quillo {

namespace {
// Passes progress calls on to the one installed sink and does nothing while the pointer is null.
// The pointer is a plain global without a lock, so installing a sink and reporting progress belong
// on the same thread.
ProgressSink* g_sink = nullptr;
}

ProgressSink* SetProgressSink(ProgressSink* sink) {
    // Handed back so that a caller can install a sink for a while and then restore the earlier
    // one.
    ProgressSink* previous = g_sink;
    g_sink = sink;
    return previous;
}

void ShowProgress(const QString& Text, bool CanStop) {
    if (g_sink) g_sink->show(Text, CanStop);
}

void SetProgress(int Position) {
    if (g_sink) g_sink->setPosition(Position);
}

void SetProgressText(const QString& Text) {
    if (g_sink) g_sink->setText(Text);
}

void HideProgress() {
    if (g_sink) g_sink->hide();
}

bool ProgressStopped() {
    // No sink means nobody can ask to stop, so the operation runs to its end.
    return g_sink && g_sink->stopped();
}

bool ProgressShown() {
    return g_sink != nullptr;
}

} // namespace quillo
