// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/message_handler.h"

#include <cstdio>
#include <cstring>

// Sorts log messages by category: the program's own and fatal ones go straight on, while the rest
// are relabelled as library messages and dropped unless this category is enabled. The QtFatalMsg
// threshold keeps lesser levels off by default.
Q_LOGGING_CATEGORY(lcLibraries, "quillo.libraries", QtFatalMsg)

namespace quillo {

namespace {

QtMessageHandler previousHandler = nullptr;

void pass(QtMsgType Type, const QMessageLogContext& Context, const QString& Message) {
    if (previousHandler) {
        previousHandler(Type, Context, Message);
        return;
    }
    std::fprintf(stderr, "%s\n", qUtf8Printable(qFormatLogMessage(Type, Context, Message)));
}

bool ours(const char* Category) {
    return Category && std::strncmp(Category, "quillo.", 7) == 0 &&
           std::strcmp(Category, "quillo.libraries") != 0;
}

void route(QtMsgType Type, const QMessageLogContext& Context, const QString& Message) {
    if (Type == QtFatalMsg || ours(Context.category)) {
        pass(Type, Context, Message);
        return;
    }
    if (!lcLibraries().isEnabled(Type)) return;
    // The source position is kept and only the category changes; the original name moves into the
    // text, as in "qt.gui.icc: ...".
    const QMessageLogContext context(Context.file, Context.line, Context.function,
                                     lcLibraries().categoryName());
    const bool named = Context.category && std::strcmp(Context.category, "default") != 0;
    pass(Type, context,
         named ? QStringLiteral("%1: %2").arg(QLatin1String(Context.category), Message) : Message);
}

} // namespace

void InstallMessageHandler() {
    static bool installed = false;
    // A second installation would return route itself as the previous handler, and pass would then
    // call route without end.
    if (installed) return;
    installed = true;
    previousHandler = qInstallMessageHandler(route);
}

} // namespace quillo
