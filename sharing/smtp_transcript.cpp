// SPDX-License-Identifier: GPL-3.0-or-later
#include "sharing/smtp_transcript.h"

#include <QCoreApplication>
#include <QList>

namespace quillo {

// Follows an SMTP dialogue from both sides: sent remembers the command last given, and received
// assembles the reply and files it under that command. A reply starting with 4 or 5 is kept
// together with its command and recipient, and refusal later words it by that command. freeze ends
// the recording.
void SmtpTranscript::received(const QByteArray& line) {
    if (FFrozen) return;
    const QByteArray text = line.trimmed();
    if (text.size() < 3) return;
    // "250-SIZE 10240000" or "250 SIZE 10240000" in the answer to EHLO.
    if (FCommand == "EHLO" && text.size() > 4) {
        // A bare "SIZE" has one word and "SIZE 0" is not above 0; both leave the limit as it was.
        const QList<QByteArray> words = text.mid(4).simplified().split(' ');
        if (words.size() == 2 && words[0].compare("SIZE", Qt::CaseInsensitive) == 0) {
            bool ok = false;
            const qint64 limit = words[1].toLongLong(&ok);
            if (ok && limit > 0) FSizeLimit = limit;
        }
    }
    // A hyphen after the code announces more lines. "552-Too big" and "552 Try less" become
    // "552-Too big Try less": only the first line keeps its code.
    const bool last = text.size() == 3 || text[3] != '-';
    FReply += (FReply.isEmpty() ? QByteArray() : QByteArray(" ")) +
              (FReply.isEmpty() ? text : text.mid(4));
    if (!last) return;
    if (FReply[0] == '4' || FReply[0] == '5') {
        FFailedReply = FReply;
        FFailedCommand = FCommand;
        FFailedRecipient = FRecipient;
    }
    FReply.clear();
}

void SmtpTranscript::sent(const QByteArray& line) {
    if (FFrozen) return;
    static const QList<QByteArray> verbs{"EHLO", "HELO", "STARTTLS", "AUTH", "MAIL",
                                         "RCPT", "DATA", "QUIT",     "RSET"};
    const QByteArray verb = line.trimmed().split(' ').constFirst().toUpper();
    // Leaving FCommand alone files the reply to the password under AUTH, and the verdict on the
    // message text under DATA.
    if (!verbs.contains(verb)) return; // the lines of an AUTH exchange, or the message itself
    FCommand = verb;
    if (verb == "MAIL") FMailStarted = true;
    if (verb == "RCPT") {
        const qsizetype open = line.indexOf('<'), close = line.lastIndexOf('>');
        FRecipient =
            open >= 0 && close > open ? line.mid(open + 1, close - open - 1) : QByteArray();
    }
}

QString SmtpTranscript::refusal(const QString& Server) const {
    if (FFailedReply.isEmpty()) return QString();
    const QString reply = QString::fromUtf8(FFailedReply);
    if (FFailedCommand == "AUTH")
        return QCoreApplication::translate("SmtpSender", "The server %1 refused the login: %2")
            .arg(Server, reply);
    if (FFailedCommand == "MAIL")
        return QCoreApplication::translate("SmtpSender",
                                           "The server %1 refused to take the message: %2")
            .arg(Server, reply);
    if (FFailedCommand == "RCPT")
        return QCoreApplication::translate("SmtpSender",
                                           "The server %1 refused the recipient %2: %3")
            .arg(Server, QString::fromUtf8(FFailedRecipient), reply);
    if (FFailedCommand == "DATA")
        return QCoreApplication::translate("SmtpSender", "The server %1 refused the message: %2")
            .arg(Server, reply);
    if (FFailedCommand == "STARTTLS")
        return QCoreApplication::translate("SmtpSender",
                                           "The server %1 refused the secure connection: %2")
            .arg(Server, reply);
    // Left for the other commands, such as EHLO, and for a refusal in the greeting, before any
    // command was sent.
    return QCoreApplication::translate("SmtpSender", "The server %1 answered: %2")
        .arg(Server, reply);
}

} // namespace quillo
