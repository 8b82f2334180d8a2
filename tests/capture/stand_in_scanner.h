// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A scanner library of the tests' own making, put in SANE's place (TScanner::UseLibrary) for as
// long as the object lives: one device, "stand-in:0", that scans a grey picture of 100 x 100
// pixels one line per read. The test decides when reads go on after the first line and whether
// telling the device to stop hangs until released (as a backend's cancel can), and sees what
// the scanner code called. One object at a time.
#include <chrono>

namespace quillo::test {

class StandInScanner {
public:
    StandInScanner();
    // Releases what is held, waits until the scanner code has let the library go, and puts
    // SANE back.
    ~StandInScanner();
    StandInScanner(const StandInScanner&) = delete;
    StandInScanner& operator=(const StandInScanner&) = delete;

    // From now on a read after the first line waits until releaseReads().
    void holdReads();
    void releaseReads();
    // True once a read waits (within the time given).
    bool waitForHeldRead(std::chrono::milliseconds Timeout);
    // From now on telling the device to stop waits until releaseCancel().
    void hangInCancel();
    void releaseCancel();

    // What the scanner code has called so far.
    struct Counts {
        int LinesRead = 0;
        int Cancels = 0;         // calls to stop begun
        int CancelsReturned = 0; // and ended
        int Closes = 0;
    };
    Counts counts() const;
};

} // namespace quillo::test
