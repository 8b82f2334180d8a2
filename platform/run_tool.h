// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs a desktop tool found on PATH with an argument list (never through a shell) and waits for
// it, killing it when it takes longer than the limit. Its error output is dropped.
// Thread: any.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace quillo {

// True when the tool exists and ended normally with status 0. Output, when given, receives
// what the tool wrote on its standard output.
bool RunTool(const QString& Program, const QStringList& Arguments, QByteArray* Output = nullptr,
             int TimeoutMs = 5000);

} // namespace quillo
