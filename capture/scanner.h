// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Scanners and cameras through SANE, the scanner library of this platform.
//
// Every call blocks until the device has answered, which can take seconds (network probing,
// a scanner warming up): windows run them on a worker thread. SANE is not re-entrant, so the
// calls are serialised process-wide; each opens and closes its own SANE session, and nothing
// of SANE's is kept between calls.
// Scan never touches the clipboard: the picture goes straight into a temporary file.
#include "capture/scan_types.h"

#include <QList>
#include <QString>
#include <optional>

namespace quillo {

class TScanner {
public:
    // The devices SANE finds; empty with Error set when SANE itself failed.
    static QList<TScanDevice> Devices(QString* Error = nullptr);
    // The common options Device offers, with their current (default) values.
    static std::optional<TScanCapabilities> Capabilities(const QString& Device,
                                                         QString* Error = nullptr);
    // Scans one picture. Control (optional) carries the cancel request and the progress; a
    // cancel is seen between reads, after which the device is told to stop and nothing is kept.
    static TScanResult Scan(const TScanRequest& Request, TScanControl* Control = nullptr);
};

} // namespace quillo
