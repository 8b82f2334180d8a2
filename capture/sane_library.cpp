// SPDX-License-Identifier: GPL-3.0-or-later
#include "capture/sane_library.h"

#include "base/run_time_library.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace quillo {

namespace {

QUILLO_RUN_TIME_RESOLVER(resolve, TSaneLibrary, QUILLO_SANE_FUNCTIONS)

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
    static TRunTimeLibrary library({{"sane", "1"}});
    static const TSaneLibrary functions = resolve(library);
    return library.IfComplete(functions, Error);
}

} // namespace quillo
