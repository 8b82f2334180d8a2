// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Test support shared by every test binary.
//
// Each test binary's main() points HOME, TMPDIR and the XDG folders at a fresh temporary folder
// before Qt starts, so tests never touch the real user's files and binaries can run in parallel.
// MessageCollector installs a message-box hook for its lifetime: it records every box and
// answers questions from a queue (No when the queue is empty).
#include "base/messagebox.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <deque>
#include <utility>
#include <vector>

namespace quillo::test {

// The per-binary sandbox folder (HOME) set up by main().
QString sandboxHome();

// A new empty folder below the sandbox, unique per call.
QString makeTempDir(const QString& hint = QStringLiteral("t"));

// Writes bytes to a file, creating folders; returns the path.
QString writeFile(const QString& path, const QByteArray& bytes);
QByteArray readFile(const QString& path);

// What a program of the build wrote and how it ended.
struct ProgramRun {
    int code = -1; // exit status; -1 when it crashed or did not end within a minute
    QString out;
    QString err;
};

// Runs Program of the build folder (QUILLO_BUILD_DIR) with Arguments to its end, in the given
// environment (the test's own by default).
ProgramRun
runBuiltProgram(const QString& Program, const QStringList& Arguments,
                const QProcessEnvironment& Environment = QProcessEnvironment::systemEnvironment());

// The path of Program in the build folder.
QString builtProgram(const QString& Program);
// Runs the program at the path Program (any program) the same way.
ProgramRun runProgram(const QString& Program, const QStringList& Arguments,
                      const QProcessEnvironment& Environment);

// Sets an environment variable (unsets it for a null Value) for its lifetime, then puts the
// old value back.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* Name, const QByteArray& Value);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* FName;
    QByteArray FOld;
    bool FWasSet;
};

class MessageCollector {
public:
    MessageCollector();
    ~MessageCollector();
    MessageCollector(const MessageCollector&) = delete;
    MessageCollector& operator=(const MessageCollector&) = delete;

    void answer(TMsgResult result) { FAnswers.push_back(result); }
    const std::vector<std::pair<QString, TMsgKind>>& boxes() const { return FBoxes; }
    QStringList texts() const;
    void clear() { FBoxes.clear(); }

private:
    MessageBoxHook FPrevious;
    std::deque<TMsgResult> FAnswers;
    std::vector<std::pair<QString, TMsgKind>> FBoxes;
};

} // namespace quillo::test
