// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/run_time_library.h"

#include <QCoreApplication>

namespace quillo {

TRunTimeLibrary::TRunTimeLibrary(std::initializer_list<std::pair<const char*, int>> Names) {
    FLibrary.setLoadHints(QLibrary::PreventUnloadHint);
    QString tried;
    for (const auto& [name, version] : Names) {
        FLibrary.setFileNameAndVersion(QString::fromLatin1(name), version);
        if (FLibrary.load()) return;
        if (tried.isEmpty()) tried = FLibrary.errorString();
    }
    FError = tried.isEmpty() ? QCoreApplication::translate("RunTimeLibrary", "no library to load")
                             : tried;
}

QFunctionPointer TRunTimeLibrary::find(const char* Symbol) {
    if (!FLibrary.isLoaded()) return nullptr;
    const QFunctionPointer f = FLibrary.resolve(Symbol);
    if (!f && FError.isEmpty())
        FError = QCoreApplication::translate("RunTimeLibrary", "%1 has no %2")
                     .arg(FLibrary.fileName(), QString::fromLatin1(Symbol));
    return f;
}

} // namespace quillo
