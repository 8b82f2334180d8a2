// SPDX-License-Identifier: GPL-3.0-or-later
// "quillo-cli mail", black box: the album archive reaches a real SMTP server and imports again;
// with --client the message is handed to the desktop's mail program (a stand-in xdg-email that
// records its arguments) and its result codes become the program's message.
#include "base/globals.h"
#include "base/options.h"
#include "platform/password.h"
#include "sharing/mail_sending.h"
#include "tests/sharing/mail_peer.h"
#include "tests/sharing/sharing_test_files.h"
#include "tests/support/test_env.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace quillo;
using namespace quillo::test;

namespace {

// Runs the built program as a process of its own and returns its exit status and both outputs. The
// default environment is read at each call, so it reflects what the test has changed by then.
ProgramRun cli(const QStringList& args,
               const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
    return runBuiltProgram(QStringLiteral("quillo-cli"), args, env);
}

// Stores a complete set of SMTP options for the next run of the program. That run is another
// process and sees only what is stored, so the globals are opened and closed again here, before
// cli() is called. A second call replaces the values, which is how a test switches to a password
// the server refuses.
void storeSmtpSettings(int port, const QString& password) {
    InitGlobals();
    Options->Option(QStringLiteral("SMTPServer")).SetAsString(QStringLiteral("127.0.0.1"));
    Options->Option(QStringLiteral("SMTPPort")).SetAsInteger(port);
    Options->Option(QStringLiteral("SMTPAuthentication")).SetAsBoolean(true);
    Options->Option(QStringLiteral("SMTPUserName")).SetAsString(QStringLiteral("cli.user"));
    // The option holds the protected form, made with the settings folder, and not the password
    // itself. The program has to recover the password from it before it can log in.
    Options->Option(QStringLiteral("SMTPPassword"))
        .SetAsString(ProtectPasswordLocally(password, SettingsFolder()));
    Options->Option(QStringLiteral("SenderEMail")).SetAsString(QStringLiteral("me@example.test"));
    // The loopback server has no TLS: the user allows the password in the clear.
    Options->Option(QStringLiteral("SecureAuthentication")).SetAsBoolean(false);
    DoneGlobals();
}

} // namespace

TEST(MailCommand, SendsTheArchiveThatImportsAgainAndRemovesIt) {
    // One peer and one album serve all the steps below, and the peer's log keeps growing. Later
    // checks therefore compare with what earlier steps left there: one delivered message and the
    // logins so far.
    SmtpPeer peer(SmtpPeer::Tls::None, QStringLiteral("cli.user"), QStringLiteral("pw"));
    ASSERT_TRUE(peer.Ready());
    storeSmtpSettings(peer.Port(), QStringLiteral("pw"));
    // Setup steps are asserted, since without the album and its two pictures each later failure
    // would be misleading.
    ASSERT_EQ(cli({"new", "Mailed"}).code, 0);
    ASSERT_EQ(
        cli({"add", "Mailed", makePicture("a.png", Qt::red), makePicture("b.png", Qt::blue)}).code,
        0);

    const ProgramRun sent = cli({"mail", "Mailed", "--to", "anna@example.test, bob@example.test"});
    ASSERT_EQ(sent.code, 0) << sent.err.toStdString();
    EXPECT_TRUE(sent.out.contains(QLatin1String("The Album was successfully sent.")));
    // Looks for the archive under its plain name directly in the temporary folder; the check after
    // the refused login also looks for the private folders.
    EXPECT_FALSE(QFileInfo::exists(QDir::tempPath() + QStringLiteral("/Mailed.alb")));

    // Two recipients still make one message, with both addresses in its envelope.
    const QList<QJsonObject> mails = peer.Events(QStringLiteral("message"));
    ASSERT_EQ(mails.size(), 1);
    // No --subject and no --text were given, so the defaults must arrive.
    EXPECT_EQ(mails[0].value(QStringLiteral("subject")).toString(), DefaultMailSubject());
    EXPECT_EQ(mails[0].value(QStringLiteral("rcpts")).toArray(),
              QJsonArray({"anna@example.test", "bob@example.test"}));
    EXPECT_EQ(mails[0].value(QStringLiteral("from")).toString(), QStringLiteral("me@example.test"));
    const QJsonArray parts = mails[0].value(QStringLiteral("parts")).toArray();
    // The count guards the indexes used below: part 0 is the text and part 2 the archive.
    ASSERT_EQ(parts.size(), 3);
    // The log holds the contents of the parts as base64, so they are decoded and compared as
    // bytes, line ends included.
    EXPECT_EQ(QByteArray::fromBase64(
                  parts[0].toObject().value(QStringLiteral("data")).toString().toLatin1()),
              InvitationText().toUtf8());
    EXPECT_EQ(parts[2].toObject().value(QStringLiteral("filename")).toString(),
              QStringLiteral("Mailed.alb"));

    // The archive as it arrived imports on another machine (another home) into the same files.
    const QString archive =
        writeFile(makeTempDir() + QStringLiteral("/Mailed.alb"),
                  QByteArray::fromBase64(
                      parts[2].toObject().value(QStringLiteral("data")).toString().toLatin1()));
    // Only HOME differs. The import thus meets a home without the album and cannot pass by finding
    // the original files.
    QProcessEnvironment other = QProcessEnvironment::systemEnvironment();
    const QString otherHome = makeTempDir(QStringLiteral("otherhome"));
    other.insert(QStringLiteral("HOME"), otherHome);
    const ProgramRun imported = cli({"import", archive}, other);
    ASSERT_EQ(imported.code, 0) << imported.err.toStdString();
    const QString albums = QStringLiteral("/Documents/My Albums/Mailed");
    // Compares the imported album folder with the one that was mailed from the sandbox home.
    EXPECT_EQ(filesBelow(otherHome + albums), filesBelow(sandboxHome() + albums));

    // A refused login is reported with the server's words, status 1; the archive goes too.
    storeSmtpSettings(peer.Port(), QStringLiteral("wrong"));
    const ProgramRun denied = cli({"mail", "Mailed", "--to", "anna@example.test"});
    EXPECT_EQ(denied.code, 1);
    EXPECT_TRUE(denied.err.contains(QLatin1String("535"))) << denied.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(QDir::tempPath() + QStringLiteral("/Mailed.alb")));
    // A private folder left behind would be listed even if the archive inside it were gone.
    EXPECT_TRUE(QDir(QDir::tempPath()).entryList({"quillo-mail-*"}, QDir::AllEntries).isEmpty());

    // A password kept in a keyring out of reach: one line, status 1, and the server never asked.
    InitGlobals();
    // Only the password changes; server, port and user name are still those stored above. The new
    // value sends the program to the keyring, as the expected message shows.
    Options->Option(QStringLiteral("SMTPPassword"))
        .SetAsString(QStringLiteral("$QK1$0123456789abcdef01234567"));
    DoneGlobals();
    QProcessEnvironment noBus = QProcessEnvironment::systemEnvironment();
    // Removing the bus address is not enough, because D-Bus clients can also look for a socket in
    // XDG_RUNTIME_DIR. That variable therefore points to an empty folder.
    noBus.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    noBus.insert(QStringLiteral("XDG_RUNTIME_DIR"), makeTempDir(QStringLiteral("no-bus")));
    // The log already holds the logins of the two runs before, so the count is taken now and must
    // be unchanged afterwards.
    const qsizetype logins = peer.Events(QStringLiteral("auth")).size();
    const ProgramRun unreachable = cli({"mail", "Mailed", "--to", "anna@example.test"}, noBus);
    EXPECT_EQ(unreachable.code, 1);
    // Compares the whole error output with its line end, so an additional line would fail the
    // test.
    EXPECT_EQ(unreachable.err.toStdString(),
              "The desktop keyring cannot be reached, so the stored password cannot be read (no "
              "session bus). The mail is not sent.\n");
    EXPECT_EQ(peer.Events(QStringLiteral("auth")).size(), logins);
    // Still the one message of the first run: neither the refused login nor the unreachable
    // keyring let another through.
    EXPECT_EQ(peer.Events(QStringLiteral("message")).size(), 1);
}

// An archive over 20 MB is named with a warning; a server announcing a smaller SIZE stops it
// before it goes, in one line with both sizes.
TEST(MailCommand, LargeArchiveWarnsAndTheServersLimitStopsIt) {
    // The peer announces a limit of 1,000,000 bytes, which the error below gives as 1.0 MB.
    SmtpPeer small(SmtpPeer::Tls::None, QStringLiteral("cli.user"), QStringLiteral("pw"),
                   {"--size-limit", "1000000"});
    ASSERT_TRUE(small.Ready());
    storeSmtpSettings(small.Port(), QStringLiteral("pw"));
    // 21,000,000 bytes show as 21.0 MB, just over the warning's threshold of 20 MB. The size is
    // divisible by 4, so filling 5,250,000 values of 32 bits covers the buffer exactly, and the
    // fixed seed gives the same bytes in each run.
    QByteArray noise(21'000'000, Qt::Uninitialized); // does not shrink in the archive
    QRandomGenerator random(7);
    random.fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
    ASSERT_EQ(cli({"new", "Large"}).code, 0);
    ASSERT_EQ(
        cli({"add", "Large", writeFile(makeTempDir() + QStringLiteral("/big.jpg"), noise)}).code,
        0);
    const ProgramRun r = cli({"mail", "Large", "--to", "anna@example.test"});
    EXPECT_EQ(r.code, 1);
    // The warning goes to standard output and does not stop the mail by itself. What ends the run
    // with status 1 is the server's limit, reported on standard error.
    EXPECT_TRUE(r.out.contains(QLatin1String("Warning: The album archive is 21.0 MB, and many mail "
                                             "servers refuse messages over 20 MB.")))
        << r.out.toStdString();
    // Without its final line end the error text must contain no further one, so it is a single
    // line.
    EXPECT_EQ(r.err.trimmed().count(u'\n'), 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QLatin1String("more than the 1.0 MB the server 127.0.0.1 accepts, "
                                             "so it was not sent.")))
        << r.err.toStdString();
    EXPECT_TRUE(small.Events(QStringLiteral("message")).isEmpty());
}

TEST(MailCommand, ClientHandsOverToTheMailProgramAndMapsItsCodes) {
    ASSERT_EQ(cli({"new", "Handed"}).code, 0);
    // A stand-in for xdg-email: records its arguments, one per line, and ends with FAKE_CODE.
    const QString bin = makeTempDir(QStringLiteral("bin"));
    const QString argsFile = bin + QStringLiteral("/args");
    // Each argument is followed by a line "--", since a plain line break could not separate
    // arguments that contain line breaks, as the message text does. The file is written anew on
    // each call and so shows the latest one. Without FAKE_CODE the script ends with 0.
    writeFile(bin + QStringLiteral("/xdg-email"),
              "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n--\\n' \"$a\"; done > \"$FAKE_ARGS\"\n"
              "exit ${FAKE_CODE:-0}\n");
    // The script needs the execute permission to be run through PATH.
    QFile::setPermissions(bin + QStringLiteral("/xdg-email"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The test's folder comes first, so its xdg-email is found before an installed one.
    env.insert(QStringLiteral("PATH"), bin + QStringLiteral(":/usr/bin:/bin"));
    env.insert(QStringLiteral("FAKE_ARGS"), argsFile);

    // A link planted where the archive used to be written, to a file of another owner.
    const QString victim =
        writeFile(makeTempDir() + QStringLiteral("/victim"), "twenty bytes, kept.");
    // Writing the archive to this predictable name would follow the link and overwrite the victim
    // file, which is compared further down.
    ASSERT_TRUE(QFile::link(victim, QDir::tempPath() + QStringLiteral("/Handed.alb")));

    const ProgramRun handed =
        cli({"mail", "Handed", "--to", "\"Doe, Ann\" <a@example.test>,b@example.test", "--subject",
             "Our album", "--text", "Line 1\r\nLine 2", "--client"},
            env);
    ASSERT_EQ(handed.code, 0) << handed.err.toStdString();
    // The output ends with a separator, and skipping empty parts drops the empty piece after it.
    // An empty argument would vanish in the same way, which the expected count would show.
    const QStringList args =
        QString::fromUtf8(readFile(argsFile)).split(QStringLiteral("\n--\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(args.size(), 9);
    // The folder name is not known in advance, so the path is taken from the arguments and put
    // into the expected list; the checks after it examine the path itself.
    const QString archive = args[6];
    // The recipients arrive as separate bare addresses, without "Doe, Ann", and the CR LF in the
    // text has become LF.
    EXPECT_EQ(args, (QStringList{"--utf8", "--subject", "Our album", "--body", "Line 1\nLine 2",
                                 "--attach", archive, "a@example.test", "b@example.test"}));
    // Its own folder, private, never the planted link.
    const QFileInfo folder(QFileInfo(archive).path());
    EXPECT_EQ(folder.path(), QDir::tempPath());
    EXPECT_TRUE(folder.fileName().startsWith(QLatin1String("quillo-mail-")))
        << archive.toStdString();
    EXPECT_EQ(QFileInfo(archive).fileName(), QStringLiteral("Handed.alb"));
    // Qt reports the rights of the owner and of the current user in separate digits, so both sets
    // are expected. The mask keeps the digits for group and others as well, which must be zero:
    // the folder is 0700, the file below 0600.
    EXPECT_EQ(folder.permissions() & 0x7777, QFile::ReadOwner | QFile::WriteOwner |
                                                 QFile::ExeOwner | QFile::ReadUser |
                                                 QFile::WriteUser | QFile::ExeUser);
    EXPECT_EQ(QFileInfo(archive).permissions() & 0x7777,
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    EXPECT_TRUE(QFileInfo::exists(archive)) << "the mail program reads it later";
    EXPECT_EQ(readFile(victim), QByteArray("twenty bytes, kept."));
    // The link is neither followed nor replaced.
    EXPECT_TRUE(QFileInfo(QDir::tempPath() + QStringLiteral("/Handed.alb")).isSymLink());

    // The default text goes with plain line ends; the next start removes the earlier archive.
    ASSERT_EQ(cli({"mail", "Handed", "--to", "a@example.test", "--client"}, env).code, 0);
    const QStringList again =
        QString::fromUtf8(readFile(argsFile)).split(QStringLiteral("\n--\n"), Qt::SkipEmptyParts);
    // One recipient fewer than before makes eight arguments; the text is still at index 4 and the
    // archive at 6.
    ASSERT_EQ(again.size(), 8);
    EXPECT_EQ(again[4],
              QString(InvitationText()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // The process that made the first folder has ended, so the second run may clear it away. Its
    // own archive must outlive it, because the mail program opens it later.
    EXPECT_FALSE(QFileInfo::exists(folder.filePath())) << "left by the first run";
    EXPECT_TRUE(QFileInfo::exists(again[6]));

    struct Case {
        const char* code;
        const char* path;
        const char* message;
    };
    // A status of 3 and a mail program that cannot be started share the code -1, while 4 is passed
    // on as it is.
    const Case cases[] = {
        {"3", nullptr, "Error sending E-Mail. Error code: -1"},
        {"4", nullptr, "Error sending E-Mail. Error code: 4"},
        {"0", "/nonexistent", "Error sending E-Mail. Error code: -1"},
    };
    for (const Case& c : cases) {
        // A copy for each case, so a status or PATH set for one does not carry over to the next.
        QProcessEnvironment e = env;
        e.insert(QStringLiteral("FAKE_CODE"), QLatin1String(c.code));
        if (c.path) e.insert(QStringLiteral("PATH"), QLatin1String(c.path));
        const ProgramRun r = cli({"mail", "Handed", "--to", "a@example.test", "--client"}, e);
        EXPECT_EQ(r.code, 1) << c.message;
        EXPECT_EQ(r.err.trimmed(), QLatin1String(c.message));
    }
    // A command without recipients ends with 2, apart from the 1 of a mail that failed.
    EXPECT_EQ(cli({"mail", "Handed"}).code, 2);
}
