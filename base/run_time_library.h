// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A shared library opened on first use instead of linked, for libraries that few runs need but
// whose loading every start paid for: libcurl with its TLS, LDAP and SSH libraries took ~15 ms
// of each start of both programs, SANE ~4 ms, libheif's start-up of its HEVC decoder about a
// third of quillo-cli's instructions. The functions a caller uses are resolved into a table of
// pointers (sharing/curl_library.h, capture/sane_library.h, imaging/*_library.h).
//
// A table is declared from one list per library, one line per function,
//     #define QUILLO_CURL_FUNCTIONS(X) X(easy_init, curl_easy_init) X(...)
// where X(Member, Symbol) names the member and the library's own function: the member has the
// type of that function as the library's header declares it (QUILLO_RUN_TIME_MEMBER, inside the
// table's struct) and is looked up by its name (QUILLO_RUN_TIME_RESOLVER(Name, Table, List)
// defines `Table Name(TRunTimeLibrary&)`, which fills a table).
//
// Tests make a library absent by naming it in QUILLO_TEST_ABSENT_LIBRARIES (comma-separated
// names as given to the constructor, "heif,jxl"): it is then not opened and says so.
//
// Thread: one object per table, made once (a function-local static); the library stays loaded
// for the process.
#include <QLibrary>
#include <QString>
#include <initializer_list>
#include <utility>

#define QUILLO_RUN_TIME_MEMBER(Member, Symbol) decltype(&::Symbol) Member = nullptr;
#define QUILLO_RUN_TIME_RESOLVE(Member, Symbol) Library.Resolve(#Symbol, Functions.Member);
#define QUILLO_RUN_TIME_RESOLVER(Name, Table, List)                                                \
    Table Name(::quillo::TRunTimeLibrary& Library) {                                               \
        Table Functions;                                                                           \
        List(QUILLO_RUN_TIME_RESOLVE) return Functions;                                            \
    }

namespace quillo {

class TRunTimeLibrary {
public:
    // Opens the first of Names that loads: (name without "lib" and suffix, version of the
    // file name), e.g. {"curl", "4"} for libcurl.so.4, {"jxl", "0.7"} for libjxl.so.0.7.
    explicit TRunTimeLibrary(std::initializer_list<std::pair<const char*, const char*>> Names);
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
    // Functions when the library is complete; else nullptr, and Error gets why.
    template <typename Table>
    const Table* IfComplete(const Table& Functions, QString* Error) const {
        if (IsComplete()) return &Functions;
        if (Error) *Error = FError;
        return nullptr;
    }

private:
    QFunctionPointer find(const char* Symbol);
    QLibrary FLibrary;
    QString FError;
};

} // namespace quillo
