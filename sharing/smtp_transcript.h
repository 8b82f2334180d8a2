// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What an SMTP conversation told us, fed line by line from libcurl's protocol trace: the
// message size limit the server announces (EHLO "SIZE"), and the reply of the step that failed
// with the command it answered, so the user reads the server's own words. Outgoing lines are
// only classified: their text is never kept (AUTH lines carry the password), except the address
// of a RCPT command.
//
// Once frozen (when the transfer has ended) nothing changes it, so the reply to the closing
// QUIT never replaces the reason of a failure.
// Thread: fed by the thread that runs the transfer; read by it after the transfer.
#include <QByteArray>
#include <QString>

namespace quillo {

class SmtpTranscript {
public:
    void received(const QByteArray& line);
    void sent(const QByteArray& line);
    void freeze() { FFrozen = true; }

    // The limit in bytes the server announced; 0: none.
    qint64 sizeLimit() const { return FSizeLimit; }
    // True once a command went out that starts the transfer of a message (MAIL).
    bool mailStarted() const { return FMailStarted; }
    // The last 4xx or 5xx reply, its lines joined by spaces; empty: none.
    const QByteArray& failedReply() const { return FFailedReply; }

    // The failure in words: which step the server refused and its reply, for example "The
    // server mail.example.org refused the message: 552 5.3.4 Message too big". Empty when the
    // server refused nothing.
    QString refusal(const QString& Server) const;

private:
    QByteArray FReply;       // the reply being read (multi-line replies)
    QByteArray FCommand;     // verb of the last command sent: EHLO, AUTH, MAIL, RCPT, DATA...
    QByteArray FRecipient;   // address of the last RCPT
    QByteArray FFailedReply; // the last reply with a 4xx or 5xx code
    QByteArray FFailedCommand;
    QByteArray FFailedRecipient;
    qint64 FSizeLimit = 0;
    bool FMailStarted = false;
    bool FFrozen = false;
};

} // namespace quillo
