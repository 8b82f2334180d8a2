// SPDX-License-Identifier: GPL-3.0-or-later
#include "sharing/mail_sending.h"

#include "base/background_jobs.h"
#include "base/exception.h"
#include "base/globals.h"
#include "sharing/mail_address.h"
#include "sharing/sharing_log.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace quillo {

void SendBySMTP(const TSmtpSettings& Settings, const TMailMessage& Message,
                const TSmtpStepFeedback& Feedback) {
    TSmtpSender::TState state;
    // Every step is reported once and in order, even one that passed between two polls.
    unsigned reported = 0;
    int shownPercent = -1;
    const auto report = [&] {
        const unsigned reached = state.Reached.load();
        const int percent = state.Percent.load();
        for (auto step : {TSmtpStep::Connecting, TSmtpStep::Sending, TSmtpStep::Disconnecting,
                          TSmtpStep::Done}) {
            const unsigned bit = 1u << unsigned(step);
            const bool fresh = (reached & bit) && !(reported & bit);
            const bool moved = step == state.Step.load() && percent != shownPercent;
            if (!fresh && !moved) continue;
            reported |= bit;
            shownPercent = percent;
            if (Feedback && Feedback(step, percent)) state.Cancel = true;
        }
    };
    // The steps reached are reported also when sending fails, before its error.
    try {
        BackgroundJobs::waitWatching([&] { TSmtpSender::Send(Settings, Message, &state); }, report,
                                     30);
    } catch (...) {
        report();
        throw;
    }
    report();
}

int SendMailByProgram(const TMailMessage& Message) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    if (tool.isEmpty()) {
        qCDebug(lcSharing) << "xdg-email is not installed";
        return -1;
    }
    QStringList args{QStringLiteral("--utf8")};
    if (!Message.Subject.isEmpty()) args << QStringLiteral("--subject") << Message.Subject;
    // xdg-email writes each line end as CR LF into the mailto address itself, so the body goes
    // with the platform's own line ends: one CR LF would become two line breaks.
    QString body = Message.Body;
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    if (!body.isEmpty()) args << QStringLiteral("--body") << body;
    // The mail program reads the file later, so it must exist now; xdg-email checks that too.
    if (!Message.Attachment.isEmpty())
        args << QStringLiteral("--attach") << QFileInfo(Message.Attachment).absoluteFilePath();
    for (const MailAddress& address : parseAddressList(Message.Recipients))
        if (!address.address.startsWith(QLatin1Char('-'))) args << address.address;

    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(tool, args);
    if (!process.waitForStarted()) {
        qCDebug(lcSharing) << "xdg-email did not start:" << process.errorString();
        return -1;
    }
    // The mail program may stay open until the user has sent the message: no time limit.
    process.waitForFinished(-1);
    if (process.exitStatus() != QProcess::NormalExit) return -1;
    const int code = process.exitCode();
    // 3: no tool (no mail program) could open the mailto address.
    return code == 3 ? -1 : code;
}

void SendByMailProgram(const TMailMessage& Message) {
    const int code = SendMailByProgram(Message);
    if (code != 0)
        throw Exception(
            QCoreApplication::translate("MailSending", "Error sending E-Mail. Error code: %1")
                .arg(code));
}

QString DefaultMailSubject() {
    return QCoreApplication::translate("MailSending", "Take a look at my pictures!");
}

QString InvitationText() {
    const QString br = QStringLiteral("\r\n");
    return QCoreApplication::translate(
               "MailSending", "Hi! Here's my photo album. It was created by %1. In order to view "
                              "it, you will need to do the following:")
               .arg(ProgramName) +
           br + br + QCoreApplication::translate("MailSending", "1) Download the program at: ") +
           br + DownloadUrl + br + QCoreApplication::translate("MailSending", "2) Install it") +
           br +
           QCoreApplication::translate("MailSending", "3) Save the attached album file to a disk") +
           br +
           QCoreApplication::translate(
               "MailSending",
               "4) Run it, click File|Import Album... located the file and click Open") +
           br + br +
           QCoreApplication::translate("MailSending", "That's all! Hope you'll enjoy it!");
}

QString TestMessageText(const QString& Server, int Port, bool Authenticate,
                        const QString& UserName) {
    // The lines of the catalogue end in LF; the message's in CR LF.
    return QCoreApplication::translate(
               "MailSending", "This is a test message created by %1.\nYou used the following "
                              "settings: \n\nMail Server: %2\nPort: %3\nAuthentication: "
                              "%4\nUser Name: %5")
        .replace(QLatin1Char('\n'), QStringLiteral("\r\n"))
        .arg(MakerName + QLatin1Char(' ') + ProgramName, Server, QString::number(Port),
             Authenticate ? QCoreApplication::translate("MailSending", "yes")
                          : QCoreApplication::translate("MailSending", "no"),
             UserName);
}

} // namespace quillo
