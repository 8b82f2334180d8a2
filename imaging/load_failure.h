// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Why a picture could not be read, for the log and for the messages that say why.
#include <QCoreApplication>
#include <QString>

namespace quillo {

enum class TLoadError {
    None,
    NotOpened,     // the file could not be opened for reading (Reason holds the system's words)
    UnknownFormat, // no reader knows the bytes
    TooLarge,      // the picture needs more memory than its purpose allows
    Damaged,       // a known format whose bytes are broken
    OutOfMemory,   // the memory the picture needed was not there this time
};

struct TLoadFailure {
    TLoadError Error = TLoadError::None;
    QString Reason; // the system's or the library's own words; may be empty

    // Whether the same file would fail again: not when it could not be opened (its permissions
    // may change) or memory ran short.
    bool Lasting() const {
        return Error == TLoadError::UnknownFormat || Error == TLoadError::TooLarge ||
               Error == TLoadError::Damaged;
    }

    // One short phrase: "unknown format", "too large", "damaged", "out of memory", or the
    // reason the file could not be opened ("Permission denied").
    QString Describe() const {
        switch (Error) {
        case TLoadError::None:
            return QString();
        case TLoadError::NotOpened:
            return Reason.isEmpty() ? QCoreApplication::translate("Imaging", "cannot be opened")
                                    : Reason;
        case TLoadError::UnknownFormat:
            return QCoreApplication::translate("Imaging", "unknown format");
        case TLoadError::TooLarge:
            return QCoreApplication::translate("Imaging", "too large");
        case TLoadError::Damaged:
            return QStringLiteral("damaged");
        case TLoadError::OutOfMemory:
            return QCoreApplication::translate("Imaging", "out of memory");
        }
        return QString();
    }
};

} // namespace quillo
