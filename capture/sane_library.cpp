// SPDX-License-Identifier: GPL-3.0-or-later
#include "capture/sane_library.h"

#include "base/run_time_library.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace quillo {

namespace {

TSaneLibrary resolve(TRunTimeLibrary& Library) {
    TSaneLibrary f{};
    Library.Resolve("sane_init", f.init);
    Library.Resolve("sane_exit", f.exit);
    Library.Resolve("sane_get_devices", f.get_devices);
    Library.Resolve("sane_open", f.open);
    Library.Resolve("sane_close", f.close);
    Library.Resolve("sane_get_option_descriptor", f.get_option_descriptor);
    Library.Resolve("sane_control_option", f.control_option);
    Library.Resolve("sane_get_parameters", f.get_parameters);
    Library.Resolve("sane_start", f.start);
    Library.Resolve("sane_read", f.read);
    Library.Resolve("sane_cancel", f.cancel);
    Library.Resolve("sane_strstatus", f.strstatus);
    return f;
}

// SANE's network backends start net-snmp, which creates its state folder (/var/lib/snmp/...)
// and says so on standard error. Its configuration and state are pointed into the program's
// cache folder, unless the user set them, before the library loads.
void keepSnmpStateInTheCache() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
                           QStringLiteral("/Quillo/snmp");
    for (const char* name : {"SNMP_PERSISTENT_DIR", "SNMPCONFPATH"})
        if (!qEnvironmentVariableIsSet(name)) qputenv(name, QFile::encodeName(folder));
    if (!qEnvironmentVariableIsSet("MIBS")) qputenv("MIBS", "");
    if (!qEnvironmentVariableIsSet("MIBDIRS")) qputenv("MIBDIRS", QFile::encodeName(folder));
    // Made here, silently: net-snmp announces every folder it has to create.
    QDir().mkpath(qEnvironmentVariable("SNMP_PERSISTENT_DIR") + QStringLiteral("/cert_indexes"));
}

} // namespace

const TSaneLibrary* TSaneLibrary::Open(QString* Error) {
    static const bool environment = (keepSnmpStateInTheCache(), true);
    Q_UNUSED(environment);
    static TRunTimeLibrary library({{"sane", 1}});
    static const TSaneLibrary functions = resolve(library);
    if (library.IsComplete()) return &functions;
    if (Error) *Error = library.Error();
    return nullptr;
}

} // namespace quillo
