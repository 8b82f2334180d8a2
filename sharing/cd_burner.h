// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writes a folder tree to a recordable disc as an ISO 9660 image with Joliet and Rock Ridge
// names (libisofs + libburn), erasing a rewritable disc first when asked and ejecting at the
// end when asked. A recorder address "stdio:/path/file.iso" writes an image file instead of a
// disc (libburn's pseudo-drive), which cannot be erased.
//
// Thread: Recorders and Burn block and may run on any thread, one at a time (they serialise
// themselves); Burn does the work as a Waiting job of the process's pools
// (base/background_jobs.h) and polls meanwhile. The state is shared through atomics only.
// Failure: Burn raises quillo::Exception "The Album CD could not be written: <reason>".
#include <QList>
#include <QString>
#include <atomic>
#include <functional>

namespace quillo {

struct TRecorder {
    QString Address; // handed back to Burn
    QString Name;    // vendor and product, for the user
    QString Display() const {
        return Name.trimmed() + QStringLiteral(" (") + Address + QLatin1Char(')');
    }
};

enum class TBurnPhase { Preparing, Erasing, Writing, Done };

class TCdBurner {
public:
    struct TRequest {
        QString Address;
        QString Folder;
        QString VolumeId; // the disc label; cut to the 32 bytes a volume id holds
        bool Erase = false;
        bool Eject = false;
    };
    struct TState {
        std::atomic<TBurnPhase> Phase{TBurnPhase::Preparing};
        std::atomic<int> ErasePercent{0};
        std::atomic<qint64> Written{0};
        std::atomic<qint64> Total{0};    // the image size in bytes, known when writing starts
        std::atomic<bool> Cancel{false}; // set by the watcher: the running erase or write stops
    };

    // The recorders libburn finds (drives that write CD or DVD media). Raises on a library
    // failure; no recorder gives an empty list.
    static QList<TRecorder> Recorders();

    // Blocks until the disc is written. Poll, when given, is called on the calling thread about
    // every 20 ms while the work runs elsewhere (to read State, set Cancel); no events are
    // processed in between. Returns as soon as the work ends.
    static void Burn(const TRequest& Request, TState& State,
                     const std::function<void()>& Poll = {});

    // A volume id of at most 32 bytes of UTF-8, cut at a character boundary.
    static QByteArray VolumeId(const QString& Label);
};

} // namespace quillo
