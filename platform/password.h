// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The stored form of the SMTP password. The clear password lives only in memory.
//
//   "$QK1$<id>"      kept in the desktop keyring (Secret Service), looked up by <id>;
//   "$QS1$<base64>"  encrypted and authenticated (XSalsa20-Poly1305) with a random per-user key
//                    kept in KeyFolder + "password.key" (mode 0600; the caller passes the
//                    settings folder), used when no keyring answers;
//   anything else    the older scrambled form, which earlier versions stored; still read.
// The scrambled form only uses the characters '0' to '~', so the markers cannot be mistaken.
// Keyring calls give up after a few seconds, so a missing or stuck keyring never hangs the
// program; a value that cannot be read back (other user, lost key, damaged text) reads as the
// empty password. A keyring that cannot be reached is told apart from a password that is not
// there: the stored value may still be good, so it must not be replaced unasked.
// Thread: any; UI thread in practice.
#include <QString>

namespace quillo {

struct TStoredPassword {
    QString Plain;
    // The value is kept in the keyring and the keyring could not be reached (no session bus,
    // no keyring service, no answer in time): Plain is empty and says nothing.
    bool Unavailable = false;
    // With Unavailable: why, as the system or the keyring said it.
    QString Why;
};

TStoredPassword ReadStoredPassword(const QString& Stored, const QString& KeyFolder);

// Empty stays empty. KeyFolder ends with a separator.
QString ProtectPassword(const QString& Plain, const QString& KeyFolder);
// ReadStoredPassword's Plain.
QString UnprotectPassword(const QString& Stored, const QString& KeyFolder);

// The local encrypted form alone (no keyring).
QString ProtectPasswordLocally(const QString& Plain, const QString& KeyFolder);
// The older scrambled form; empty stays empty.
QString ScramblePassword(const QString& Plain);
QString UnscramblePassword(const QString& Scrambled);

} // namespace quillo
