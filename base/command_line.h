// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's command-line switches, examined in order:
//   "/U"         (exactly) close the running instance and end; later arguments are not read;
//   "/S"         (exactly) silent start;
//   "/I:<path>"  (prefix without regard to case) import the archive <path>; a later one wins;
//   <file>.alb   an existing album archive (the desktop entry opens one so): like "/I:<file>";
//   <file>       any other argument naming an existing file: a picture to open in the viewer.
// Anything else is ignored.
#include <QString>
#include <QStringList>

namespace quillo {

struct TCommandLine {
    bool CloseRunning = false;
    bool Silent = false;
    QString ImportFileName;
    QStringList Pictures; // in the order given
};

// Arguments without the program name.
TCommandLine ParseArguments(const QStringList& Arguments);

} // namespace quillo
