// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/run_time_library.h"

#include <QCoreApplication>

namespace quillo {

namespace {

// Names are compared whole and with case, without trimming: "heif, jxl" hides heif but not jxl. An
// empty variable hides nothing.
bool hiddenByTests(const char* Name) {
    const QByteArray names = qgetenv("QUILLO_TEST_ABSENT_LIBRARIES");
    return !names.isEmpty() && names.split(',').contains(QByteArray(Name));
}

} // namespace

TRunTimeLibrary::TRunTimeLibrary(std::initializer_list<std::pair<const char*, const char*>> Names) {
    // Must be set before load(). The library then stays mapped after this object is gone, so
    // pointers already resolved remain valid.
    FLibrary.setLoadHints(QLibrary::PreventUnloadHint);
    QString tried;
    for (const auto& [name, version] : Names) {
        const QString file =
            QStringLiteral("lib%1.so.%2").arg(QLatin1String(name), QLatin1String(version));
        if (hiddenByTests(name)) {
            if (tried.isEmpty()) tried = QStringLiteral("%1: absent for this test").arg(file);
            continue;
        }
        FLibrary.setFileNameAndVersion(QString::fromLatin1(name), QString::fromLatin1(version));
        // Success leaves FError empty, dropping the errors of names tried before it.
        if (FLibrary.load()) return;
        // Only the first candidate's reason is kept, so the list's order decides which error the
        // user sees.
        if (tried.isEmpty()) tried = FLibrary.errorString();
    }
    FError = tried.isEmpty() ? QCoreApplication::translate("RunTimeLibrary", "no library to load")
                             : tried;
}

QFunctionPointer TRunTimeLibrary::find(const char* Symbol) {
    if (!FLibrary.isLoaded()) return nullptr;
    const QFunctionPointer f = FLibrary.resolve(Symbol);
    // The first missing symbol is remembered; later lookups still run but do not replace the
    // message.
    if (!f && FError.isEmpty())
        FError = QCoreApplication::translate("RunTimeLibrary", "%1 has no %2")
                     .arg(FLibrary.fileName(), QString::fromLatin1(Symbol));
    return f;
}

} // namespace quillo
