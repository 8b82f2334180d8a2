// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/messagebox.h"

#include <cstdio>

namespace quillo {

namespace {
// Sends message boxes to one replaceable hook, or to standard error when none is set. The slot is
// a local static, so it is constructed on first use, even by a call during static initialisation.
MessageBoxHook& hookSlot() {
    static MessageBoxHook hook;
    return hook;
}
} // namespace

MessageBoxHook SetMessageBoxHook(MessageBoxHook hook) {
    MessageBoxHook previous = std::move(hookSlot());
    // The slot is assigned at once because a moved-from std::function has no specified content.
    hookSlot() = std::move(hook);
    return previous;
}

bool IsQuestionKind(TMsgKind kind) {
    return kind == TMsgKind::mkQuestion || kind == TMsgKind::mkWarningQuestion;
}

TMsgResult ShowMessageBox(const QString& Text, TMsgKind Kind) {
    if (const MessageBoxHook& hook = hookSlot()) return hook(Text, Kind);
    std::fprintf(stderr, "Quillo: %s\n", Text.toLocal8Bit().constData());
    return IsQuestionKind(Kind) ? TMsgResult::mrNo : TMsgResult::mrOk;
}

TMsgResult ShowPlainMessage(const QString& Text) {
    return ShowMessageBox(Text, TMsgKind::mkPlain);
}

} // namespace quillo
