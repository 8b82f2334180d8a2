// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/external_editor.h"

#include "base/globals.h"
#include "base/option_keys.h"
#include "base/options.h"
#include "platform/open_command.h"

#include <QPointer>
#include <QProcess>
#include <QWidget>

namespace quillo {

bool LaunchEditor(const QString& FileName, QWidget* Block, std::function<void()> Ended) {
    QStringList command;
    if (Options && Options->Option(OptionKey::UseExternalEditor).AsBoolean())
        command = {Options->Option(OptionKey::ExternalEditor).AsString(), FileName};
    else
        command = DefaultOpenCommand(FileName);
    if (command.isEmpty() || command.first().isEmpty()) return false;

    // Not owned by a window: the editor is not stopped when a window goes.
    auto* editor = new QProcess;
    editor->setStandardInputFile(QProcess::nullDevice());
    editor->setStandardOutputFile(QProcess::nullDevice());
    editor->setStandardErrorFile(QProcess::nullDevice());
    // The file is one argument of its own: no shell ever sees it.
    editor->start(command.first(), command.mid(1), QIODevice::NotOpen);
    if (!editor->waitForStarted(-1)) {
        delete editor;
        return false;
    }
    // The window takes no input until the editor ends (a disabled window drops it, shortcuts
    // included), but it still repaints.
    const QPointer<QWidget> window = Block;
    const QPointer<QWidget> focus = Block ? Block->focusWidget() : nullptr; // comes back after
    if (Block) Block->setEnabled(false);
    const bool blocked = Block;
    QObject::connect(editor, &QProcess::finished, editor, [editor, window, focus, blocked, Ended] {
        editor->deleteLater();
        if (blocked && !window) return; // what Ended would look at went with the window
        if (window) window->setEnabled(true);
        if (focus) focus->setFocus();
        if (Ended) Ended();
    });
    return true;
}

} // namespace quillo
