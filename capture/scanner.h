// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Scanners and cameras through SANE, the scanner library of this platform.
//
// Every call blocks until the device has answered, which can take seconds (network probing,
// a scanner warming up): windows run them on a worker thread. SANE is not re-entrant, so the
// calls are serialised process-wide; each opens and closes its own SANE session, and nothing
// of SANE's is kept between calls. A call that waits more than 30 s for the one before it
// (a backend that never came back from a cancel) fails instead of waiting on.
// Scan never touches the clipboard: the picture goes straight into a temporary file.
#include "capture/scan_types.h"

#include <QList>
#include <QString>
#include <optional>

namespace quillo {

struct TSaneLibrary;

class TScanner {
public:
    // The devices SANE finds; empty with Error set when SANE itself failed.
    static QList<TScanDevice> Devices(QString* Error = nullptr);
    // The common options Device offers, with their current (default) values.
    static std::optional<TScanCapabilities> Capabilities(const QString& Device,
                                                         QString* Error = nullptr);
    // Scans one picture. Control (optional) carries the cancel request and the progress; a
    // cancel is seen between reads, after which the device is told to stop and nothing is kept.
    // The result is published to Control before the device is let go (TScanControl).
    static TScanResult Scan(const TScanRequest& Request, TScanControl* Control = nullptr);

    // Calls Library's functions instead of libsane's from now on; nullptr: libsane again. For a
    // device of our own making (the tests' stand-in); not while a call runs.
    static void UseLibrary(const TSaneLibrary* Library);
};

} // namespace quillo
