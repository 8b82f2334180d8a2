// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/capture/stand_in_scanner.h"

#include "capture/sane_library.h"
#include "capture/scanner.h"

#include <condition_variable>
#include <cstring>
#include <mutex>
#include <sane/saneopts.h>

namespace quillo::test {

namespace {

// In pixels, and also in bytes, since a grey pixel of 8 bits takes one byte; readLine uses it as
// the length of a line.
constexpr int Width = 100;
constexpr int Lines = 100;

// Shared by the test's thread and the threads the scanner code calls from; the mutex guards each
// field. One condition variable serves all the waits, so a change must wake every waiter and let
// each test its own condition.
struct State {
    std::mutex mutex;
    std::condition_variable changed;
    bool holdReads = false;
    bool readHeld = false;
    bool hangInCancel = false;
    // Starts again at each open, while the counters below add up until the next StandInScanner is
    // made.
    int linesRead = 0;
    int cancels = 0;
    int cancelsReturned = 0;
    int closes = 0;
};

// The library's functions are plain pointers without a place for an object, so they find their
// state here.
State& state() {
    static State s;
    return s;
}

// Sets one of the state's switches and wakes the calls waiting on them.
void setFlag(bool State::*Flag, bool Value) {
    // The flag is changed under the mutex, so a waiter cannot miss it between testing its
    // condition and going to sleep.
    State& s = state();
    const std::lock_guard lock(s.mutex);
    s.*Flag = Value;
    s.changed.notify_all();
}

int Handle; // the one device's handle is this variable's address

SANE_Status init(SANE_Int* version, SANE_Auth_Callback) {
    if (version) *version = SANE_VERSION_CODE(1, 0, 0);
    return SANE_STATUS_GOOD;
}

void exitLibrary() {}

// The list ends with a null pointer, as SANE's does, and is static because the caller reads it
// after the call has returned.
SANE_Status getDevices(const SANE_Device*** list, SANE_Bool) {
    static const SANE_Device device{"stand-in:0", "Quillo", "stand-in", "virtual device"};
    static const SANE_Device* devices[] = {&device, nullptr};
    *list = devices;
    return SANE_STATUS_GOOD;
}

SANE_Status openDevice(SANE_String_Const name, SANE_Handle* handle) {
    // An empty name is SANE's way of asking for the first device, so it opens this one too.
    if (std::strcmp(name, "stand-in:0") != 0 && name[0] != '\0') return SANE_STATUS_INVAL;
    *handle = &Handle;
    State& s = state();
    const std::lock_guard lock(s.mutex);
    s.linesRead = 0;
    return SANE_STATUS_GOOD;
}

void closeDevice(SANE_Handle) {
    State& s = state();
    const std::lock_guard lock(s.mutex);
    ++s.closes;
}

// Only option 0, the number of options: the device has none of the common ones.
const SANE_Option_Descriptor* descriptor(SANE_Handle, SANE_Int option) {
    static const SANE_Option_Descriptor count{"",
                                              SANE_TITLE_NUM_OPTIONS,
                                              SANE_DESC_NUM_OPTIONS,
                                              SANE_TYPE_INT,
                                              SANE_UNIT_NONE,
                                              sizeof(SANE_Word),
                                              SANE_CAP_SOFT_DETECT,
                                              SANE_CONSTRAINT_NONE,
                                              {nullptr}};
    // Null for the other numbers tells the caller that there is no such option.
    return option == 0 ? &count : nullptr;
}

SANE_Status controlOption(SANE_Handle, SANE_Int option, SANE_Action action, void* value,
                          SANE_Int*) {
    // The count can be read but not set. Its value is 1 because option 0 counts itself.
    if (option != 0 || action != SANE_ACTION_GET_VALUE) return SANE_STATUS_INVAL;
    *static_cast<SANE_Int*>(value) = 1;
    return SANE_STATUS_GOOD;
}

// One grey frame that is also the last, with 100 bytes and 100 pixels to a line, 100 lines and 8
// bits a sample.
SANE_Status parameters(SANE_Handle, SANE_Parameters* p) {
    *p = SANE_Parameters{SANE_FRAME_GRAY, SANE_TRUE, Width, Width, Lines, 8};
    return SANE_STATUS_GOOD;
}

SANE_Status start(SANE_Handle) {
    return SANE_STATUS_GOOD;
}

SANE_Status readLine(SANE_Handle, SANE_Byte* data, SANE_Int size, SANE_Int* length) {
    State& s = state();
    std::unique_lock lock(s.mutex);
    *length = 0;
    // The first line always passes, so progress can rise above zero before the scan is held.
    if (s.holdReads && s.linesRead >= 1) {
        s.readHeld = true;
        s.changed.notify_all();
        // Waiting gives the mutex up, so the test can still read the counts and change the
        // switches.
        s.changed.wait(lock, [&s] { return !s.holdReads; });
        s.readHeld = false;
    }
    if (s.linesRead >= Lines) return SANE_STATUS_EOF;
    // A line is never split: a buffer of 99 bytes is refused.
    if (size < Width) return SANE_STATUS_INVAL;
    std::memset(data, 128, Width);
    *length = Width;
    ++s.linesRead;
    return SANE_STATUS_GOOD;
}

void cancelScan(SANE_Handle) {
    State& s = state();
    std::unique_lock lock(s.mutex);
    ++s.cancels;
    // Counted before and after the wait, so a hanging call shows as one cancel begun and none
    // returned.
    s.changed.wait(lock, [&s] { return !s.hangInCancel; });
    ++s.cancelsReturned;
}

SANE_String_Const statusText(SANE_Status) {
    return "stand-in status";
}

// Filled in by position, so the order must follow the members of TSaneLibrary.
const TSaneLibrary Library{init,        exitLibrary, getDevices,    openDevice,
                           closeDevice, descriptor,  controlOption, parameters,
                           start,       readLine,    cancelScan,    statusText};

} // namespace

StandInScanner::StandInScanner() {
    State& s = state();
    {
        // The state outlives each object, so it is reset before the scanner code can reach it.
        const std::lock_guard lock(s.mutex);
        s.holdReads = s.readHeld = s.hangInCancel = false;
        s.linesRead = s.cancels = s.cancelsReturned = s.closes = 0;
    }
    TScanner::UseLibrary(&Library);
}

StandInScanner::~StandInScanner() {
    // Both releases come first; Devices() would otherwise wait for ever behind a held call.
    releaseReads();
    releaseCancel();
    // A call begins only when the one before it has let the library go.
    TScanner::Devices();
    TScanner::UseLibrary(nullptr);
}

void StandInScanner::holdReads() {
    setFlag(&State::holdReads, true);
}

void StandInScanner::releaseReads() {
    setFlag(&State::holdReads, false);
}

bool StandInScanner::waitForHeldRead(std::chrono::milliseconds Timeout) {
    State& s = state();
    std::unique_lock lock(s.mutex);
    // Returns at once if a read is already held, and false when the time runs out.
    return s.changed.wait_for(lock, Timeout, [&s] { return s.readHeld; });
}

void StandInScanner::hangInCancel() {
    setFlag(&State::hangInCancel, true);
}

void StandInScanner::releaseCancel() {
    setFlag(&State::hangInCancel, false);
}

StandInScanner::Counts StandInScanner::counts() const {
    State& s = state();
    const std::lock_guard lock(s.mutex);
    // Taken under one lock, so the four numbers belong to the same moment; their order is that of
    // Counts.
    return {s.linesRead, s.cancels, s.cancelsReturned, s.closes};
}

} // namespace quillo::test
