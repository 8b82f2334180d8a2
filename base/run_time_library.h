// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A shared library opened on first use instead of linked, for libraries that few runs need but
// whose loading every start paid for: libcurl with its TLS, LDAP and SSH libraries took ~15 ms
// of each start of both programs, SANE ~4 ms. The functions a caller uses are resolved into a
// table of pointers (sharing/curl_library.h, capture/sane_library.h).
//
// Thread: one object per table, made once (a function-local static); the library stays loaded
// for the process.
#include <QLibrary>
#include <QString>
#include <initializer_list>
#include <utility>

namespace quillo {

class TRunTimeLibrary {
public:
    // Opens the first of Names that loads: (name without "lib" and suffix, major version),
    // e.g. {"curl", 4} for libcurl.so.4.
    explicit TRunTimeLibrary(std::initializer_list<std::pair<const char*, int>> Names);
    TRunTimeLibrary(const TRunTimeLibrary&) = delete;
    TRunTimeLibrary& operator=(const TRunTimeLibrary&) = delete;

    // Sets Into to Symbol's address (nullptr, remembered as an error, when missing).
    template <typename Function> void Resolve(const char* Symbol, Function& Into) {
        Into = reinterpret_cast<Function>(find(Symbol));
    }
    // Whether the library was opened and every symbol asked for was found.
    bool IsComplete() const { return FError.isEmpty(); }
    // What went wrong, for the user: the library's file and the loader's message.
    QString Error() const { return FError; }

private:
    QFunctionPointer find(const char* Symbol);
    QLibrary FLibrary;
    QString FError;
};

} // namespace quillo
