// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where and how the program's own SMTP sending connects: the server settings, with the password
// in the clear (only in memory, never logged).
#include <QString>

namespace quillo {

class TOptions;

struct TSmtpSettings {
    QString Server;
    int Port = 25;
    bool Authenticate = false; // LOGIN with UserName and Password
    QString UserName;
    QString Password;
    // With Authenticate: refuse a connection without TLS before the password is sent. Off only
    // when the user has allowed the password in the clear.
    bool SecureAuthentication = true;
    // The certificates of the authorities trusted instead of the system's store (a private
    // server's own authority); empty: the system's store.
    QString CaFile;
    int ConnectTimeoutSeconds = 30;

    // The stored SMTP settings; the password is unprotected here. With authentication off the
    // user name and password stay empty, whatever the store holds. Throws Exception, before
    // anything connects, when authentication is on and the stored password is kept in a
    // keyring that cannot be reached.
    static TSmtpSettings FromOptions(const TOptions& Options);
};

} // namespace quillo
