#pragma once
// Sub-commands of quillo-cli. Each cli/cmd_*.cpp file registers its commands with a static
// CliRegistrar; main() dispatches on the first argument. A command returns the exit status;
// a quillo::Exception escaping it is printed on standard error and gives status 1.
#include <QStringList>
#include <vector>

namespace quillo::cli {

struct CliCommand {
    const char* name;    // "albums"
    const char* usage;   // "albums"  (the arguments after the program name, for --help)
    const char* summary; // one line for --help
    int (*run)(const QStringList& args); // args: everything after the command name
    int order = 100;                     // position in --help; lower first, then by name
};

class CliRegistry {
public:
    static void add(const CliCommand& command);
    static const std::vector<CliCommand>& all(); // sorted by order, then name
    static const CliCommand* find(const QString& name);
};

struct CliRegistrar {
    explicit CliRegistrar(const CliCommand& command) { CliRegistry::add(command); }
};

// Usage error of a command: prints "usage: quillo-cli USAGE" on standard error, returns 2.
int usageError(const CliCommand& command);
// Prints a line on standard output / standard error (UTF-8).
void out(const QString& line);
void err(const QString& line);

} // namespace quillo::cli
