// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The memory that the thumbnail decodes of the whole process may hold at once. Each decode
// estimates what it will allocate and holds that much of the budget while it runs; one that
// would exceed what is left waits for the others to finish, one that would exceed the whole
// budget is refused. Browsing a folder of big pictures thus stays bounded however many decode
// workers run.
//
// Thread: any; waits only for other holders, which release when their decode ends.
#include <QtGlobal>

namespace quillo {

class TDecodeBudget {
public:
    static constexpr qint64 Total = qint64(200) << 20;

    // Holds Bytes of the budget until destroyed, waiting until they are free. Held() is false,
    // and nothing is held, when Bytes exceed Total; 0 holds nothing (a decode that is not a
    // thumbnail's) and counts as held.
    explicit TDecodeBudget(qint64 Bytes);
    ~TDecodeBudget();
    TDecodeBudget(const TDecodeBudget&) = delete;
    TDecodeBudget& operator=(const TDecodeBudget&) = delete;
    bool Held() const { return FHeld; }

private:
    qint64 FBytes = 0;
    bool FHeld = false;
};

} // namespace quillo
