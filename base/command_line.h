#pragma once
// The program's command-line switches, examined in order:
//   "/U"         (exactly) close the running instance and end; later arguments are not read;
//   "/S"         (exactly) silent start;
//   "/I:<path>"  (prefix without regard to case) import the archive <path>; a later one wins.
// Anything else is ignored.
#include <QString>
#include <QStringList>

namespace quillo {

struct TCommandLine {
    bool CloseRunning = false;
    bool Silent = false;
    QString ImportFileName;
};

// Arguments without the program name.
TCommandLine ParseArguments(const QStringList& Arguments);

} // namespace quillo
