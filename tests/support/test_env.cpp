// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/test_env.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace quillo::test {

// Gives the tests their folders, files, child processes and temporary overrides. The folders come
// from HOME and TMPDIR through Qt, so main() must have set up the sandbox before the first call.
// ScopedEnvironment and MessageCollector replace process-wide state and put back what they found,
// so overlapping ones must end in reverse order.
QString sandboxHome() {
    return QDir::homePath();
}

QString makeTempDir(const QString& hint) {
    // Shared by all hints: "settings" may get tmp-settings-0 and "pictures" then tmp-pictures-1.
    static QAtomicInt counter;
    const QString path = QStringLiteral("%1/tmp-%2-%3")
                             .arg(QDir::tempPath(), hint)
                             .arg(counter.fetchAndAddRelaxed(1));
    QDir(path).removeRecursively();
    QDir().mkpath(path);
    return path;
}

QString writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
    return path;
}

ProgramRun runBuiltProgram(const QString& Program, const QStringList& Arguments,
                           const QProcessEnvironment& Environment) {
    return runProgram(builtProgram(Program), Arguments, Environment);
}

QString builtProgram(const QString& Program) {
    return qEnvironmentVariable("QUILLO_BUILD_DIR") + QLatin1Char('/') + Program;
}

ProgramRun runProgram(const QString& Program, const QStringList& Arguments,
                      const QProcessEnvironment& Environment) {
    QProcess process;
    process.setProcessEnvironment(Environment);
    process.start(Program, Arguments);
    ProgramRun r;
    // Also false when the program could not be started. The result then keeps code -1 and empty
    // output.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished(5000);
        return r;
    }
    r.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    r.out = QString::fromUtf8(process.readAllStandardOutput());
    r.err = QString::fromUtf8(process.readAllStandardError());
    return r;
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    // A file that cannot be opened reads the same as an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

MessageCollector::MessageCollector() {
    // The hook holds this, so the collector must stay in place until its destructor removes the
    // hook. Only questions use up a queued answer.
    FPrevious = SetMessageBoxHook([this](const QString& text, TMsgKind kind) {
        FBoxes.emplace_back(text, kind);
        if (!IsQuestionKind(kind)) return TMsgResult::mrOk;
        if (FAnswers.empty()) return TMsgResult::mrNo;
        const TMsgResult r = FAnswers.front();
        FAnswers.pop_front();
        return r;
    });
}

// FWasSet tells an unset variable from an empty one. Name is kept as a pointer and must outlive
// the object.
ScopedEnvironment::ScopedEnvironment(const char* Name, const QByteArray& Value)
    : FName(Name), FOld(qgetenv(Name)), FWasSet(qEnvironmentVariableIsSet(Name)) {
    if (Value.isNull())
        qunsetenv(Name);
    else
        qputenv(Name, Value);
}

ScopedEnvironment::~ScopedEnvironment() {
    if (FWasSet)
        qputenv(FName, FOld);
    else
        qunsetenv(FName);
}

MessageCollector::~MessageCollector() {
    SetMessageBoxHook(std::move(FPrevious));
}

QStringList MessageCollector::texts() const {
    QStringList list;
    for (const auto& box : FBoxes)
        list << box.first;
    return list;
}

} // namespace quillo::test
