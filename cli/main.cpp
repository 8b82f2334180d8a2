// quillo-cli: a thin command line over the core classes, for scripting, benchmarks and tests.
#include "base/exception.h"
#include "cli/command.h"
#include "version.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>

namespace quillo::cli {

namespace {
std::vector<CliCommand>& registry() {
    static std::vector<CliCommand> commands;
    return commands;
}
} // namespace

void CliRegistry::add(const CliCommand& command) {
    auto& commands = registry();
    commands.push_back(command);
    std::stable_sort(
        commands.begin(), commands.end(), [](const CliCommand& a, const CliCommand& b) {
            return a.order != b.order ? a.order < b.order : qstrcmp(a.name, b.name) < 0;
        });
}

const std::vector<CliCommand>& CliRegistry::all() {
    return registry();
}

const CliCommand* CliRegistry::find(const QString& name) {
    for (const CliCommand& c : registry())
        if (name == QLatin1String(c.name)) return &c;
    return nullptr;
}

void out(const QString& line) {
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
}

void err(const QString& line) {
    std::fputs(line.toUtf8().constData(), stderr);
    std::fputc('\n', stderr);
}

int usageError(const CliCommand& command) {
    err(QStringLiteral("usage: quillo-cli %1").arg(QLatin1String(command.usage)));
    return 2;
}

namespace {
void printHelp() {
    out(QStringLiteral("usage: quillo-cli COMMAND [ARGUMENTS]\n"));
    out(QStringLiteral("Commands:"));
    for (const CliCommand& c : CliRegistry::all())
        out(QStringLiteral("  %1\n      %2").arg(QLatin1String(c.usage), QLatin1String(c.summary)));
    out(QStringLiteral("\n  --help       this text\n  --version    the program's version"));
}
} // namespace

} // namespace quillo::cli

int main(int argc, char** argv) {
    using namespace quillo::cli;
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty() || args.first() == QLatin1String("--help") ||
        args.first() == QLatin1String("-h")) {
        printHelp();
        return args.isEmpty() ? 2 : 0;
    }
    if (args.first() == QLatin1String("--version")) {
        out(QStringLiteral(QUILLO_VERSION));
        return 0;
    }
    const CliCommand* command = CliRegistry::find(args.first());
    if (!command) {
        err(QStringLiteral("quillo-cli: unknown command \"%1\" (see --help)").arg(args.first()));
        return 2;
    }
    // "quillo-cli COMMAND --help" explains the command instead of taking "--help" as a title.
    if (args.size() > 1 && (args[1] == QLatin1String("--help") || args[1] == QLatin1String("-h"))) {
        out(QStringLiteral("usage: quillo-cli %1\n%2")
                .arg(QLatin1String(command->usage), QLatin1String(command->summary)));
        return 0;
    }
    try {
        return command->run(args.mid(1));
    } catch (const quillo::Exception& e) {
        if (!e.isSilent()) err(e.message());
        return 1;
    } catch (const std::exception& e) {
        err(QString::fromUtf8(e.what()));
        return 1;
    }
}
