// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Message boxes of the program. Every box goes through one replaceable hook: the desktop program
// installs one that shows a real top-most box titled ProgramName; tests install one that answers
// questions and collects texts; a silent start installs one that shows nothing. Without a hook
// (command line, core tests) the text goes to standard error, OK boxes answer OK and questions
// answer No, so nothing ever blocks an automated run.
// Thread: UI thread only.
#include <QString>
#include <functional>

namespace quillo {

enum class TMsgKind { mkPlain, mkError, mkWarning, mkInformation, mkQuestion, mkWarningQuestion };
enum class TMsgResult { mrOk, mrYes, mrNo };

using MessageBoxHook = std::function<TMsgResult(const QString& text, TMsgKind kind)>;

// Installs a hook and returns the previous one (empty for the built-in standard-error hook).
MessageBoxHook SetMessageBoxHook(MessageBoxHook hook);

TMsgResult ShowMessageBox(const QString& Text, TMsgKind Kind);
TMsgResult ShowPlainMessage(const QString& Text);

// True for the two kinds that ask Yes or No.
bool IsQuestionKind(TMsgKind kind);

} // namespace quillo
