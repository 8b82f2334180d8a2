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
    bool SecureAuthentication = false; // refuse a server that offers no TLS
    // An extra certificate bundle trusted instead of the system's store; empty: the system's.
    QString CaFile;
    int ConnectTimeoutSeconds = 30;

    // The stored SMTP settings; the password is unprotected here. With authentication off the
    // user name and password stay empty, whatever the store holds. CaFile comes from the
    // environment variable QUILLO_SMTP_CA_FILE (for a private server with its own authority).
    static TSmtpSettings FromOptions(const TOptions& Options);
};

} // namespace quillo
