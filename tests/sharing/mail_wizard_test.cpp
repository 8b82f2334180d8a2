// SPDX-License-Identifier: GPL-3.0-or-later
// The publishing wizard's e-mail job with the program's own delivery services: the server's
// refusal in its own words, the mail program's route said as a hand-over, and the question
// before a large archive goes.
#include "base/globals.h"
#include "base/options.h"
#include "sharing/delivery_services.h"
#include "tests/sharing/mail_peer.h"
#include "tests/support/test_env.h"
#include "webalbum/album_delivery.h"
#include "webalbum/frm_web_album_wizard.h"
#include "webalbum/wizard_page_email.h"
#include "webalbum/wizard_page_progress.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

using namespace quillo;
using namespace quillo::test;

namespace {

struct EmailJob {
    std::unique_ptr<TfrmWebAlbumWizard> w;
    TAlbumDelivery previous;

    // Recipients typed into the box; empty: the box left as the page shows it.
    EmailJob(const QString& attachment, TAlbumDelivery delivery,
             const QString& recipients = QStringLiteral("\"Doe, Ann\" <ann@example.test>")) {
        previous = SetAlbumDelivery(std::move(delivery));
        w = std::make_unique<TfrmWebAlbumWizard>(TAlbumWizardJob::ajEmail, QStringLiteral("Trip"),
                                                 nullptr, attachment,
                                                 makeTempDir(QStringLiteral("templates")));
        w->show();
        w->activateWindow(); // activation opens the e-mail page
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        if (!recipients.isEmpty()) w->tsEmail->edEmails->setText(recipients);
    }
    ~EmailJob() {
        w.reset();
        SetAlbumDelivery(std::move(previous));
    }
    // Sends by the given route (0: mail program, 1: SMTP server) and waits for the sending job,
    // which runs beside the window, to end.
    void send(int route) {
        w->tsEmail->cbSelectSend->setCurrentIndex(route);
        w->btnNext->click();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !w->IsDelivering(); }, 30000));
    }
    QString action() const { return w->tsProgress->lblProcessingAction->text(); }
};

TAlbumDelivery sharingServices() {
    TAlbumDelivery d;
    AddSharingServices(d);
    return d;
}

} // namespace

TEST(EmailJob, ServersRefusalAndTheMailProgramsHandOver) {
    SmtpPeer full(SmtpPeer::Tls::None, QStringLiteral("-"), QString(),
                  {"--data-reply", "552 5.2.2 Mailbox full of holiday photos"});
    ASSERT_TRUE(full.Ready());
    InitGlobals();
    Options->Option(QStringLiteral("SMTPServer")).SetAsString(QStringLiteral("127.0.0.1"));
    Options->Option(QStringLiteral("SMTPPort")).SetAsInteger(full.Port());
    Options->Option(QStringLiteral("SenderEMail")).SetAsString(QStringLiteral("me@example.test"));
    MessageCollector boxes;
    {
        EmailJob job(writeFile(makeTempDir() + QStringLiteral("/Trip.alb"), "QALB"),
                     sharingServices());
        job.send(1);
        ASSERT_EQ(boxes.texts(),
                  QStringList{"The server 127.0.0.1 refused the message: 552 5.2.2 Mailbox full of "
                              "holiday photos"});
        EXPECT_EQ(boxes.boxes()[0].second, TMsgKind::mkInformation);
        EXPECT_FALSE(job.w->isVisible());
    }

    // A stand-in mail program that takes the message.
    const QString bin = makeTempDir(QStringLiteral("bin"));
    writeFile(bin + QStringLiteral("/xdg-email"), "#!/bin/sh\nexit 0\n");
    QFile::setPermissions(bin + QStringLiteral("/xdg-email"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.toLocal8Bit() + ':' + path);
    {
        EmailJob job(writeFile(makeTempDir() + QStringLiteral("/Trip.alb"), "QALB"),
                     sharingServices());
        job.send(0);
        EXPECT_EQ(job.action(), QStringLiteral("The Album was handed to your e-mail program. Send "
                                               "the message from there."));
        EXPECT_EQ(job.w->btnNext->text(), QStringLiteral("Close"));
    }
    qputenv("PATH", path);
    Options->Discard();
    DoneGlobals();
}

TEST(EmailJob, LargeArchiveAsksFirst) {
    const QString archive = makeTempDir() + QStringLiteral("/Trip.alb");
    QFile big(archive);
    ASSERT_TRUE(big.open(QIODevice::WriteOnly) && big.resize(21'000'000));
    big.close();
    int sent = 0;
    TAlbumDelivery d;
    d.SendMail = [&](const TMailRequest&, const TDeliveryReport&) { ++sent; };
    EmailJob job(archive, d);
    MessageCollector boxes; // answers No
    job.send(1);
    EXPECT_EQ(boxes.texts(), QStringList{"The album archive is 21.0 MB, and many mail servers "
                                         "refuse messages over 20 MB. Do you want to send it "
                                         "anyway?"});
    EXPECT_EQ(boxes.boxes()[0].second, TMsgKind::mkQuestion);
    EXPECT_EQ(sent, 0);
    EXPECT_EQ(job.w->PageControl1->currentWidget(), job.w->tsEmail) << "back to the e-mail page";
    boxes.answer(TMsgResult::mrYes);
    job.send(1);
    EXPECT_EQ(sent, 1);
    EXPECT_EQ(job.action(), QStringLiteral("The Album was successfully sent."));
}

// The recipient box shows its example address only as a hint: nothing typed, nothing sent to it.
TEST(EmailJob, TheExampleRecipientIsOnlyAHint) {
    std::optional<TMailRequest> sent;
    TAlbumDelivery d;
    d.SendMail = [&](const TMailRequest& request, const TDeliveryReport&) { sent = request; };
    EmailJob job(writeFile(makeTempDir() + QStringLiteral("/Trip.alb"), "QALB"), d, QString());
    EXPECT_EQ(job.w->tsEmail->edEmails->text(), QString());
    EXPECT_EQ(job.w->tsEmail->edEmails->placeholderText(), QStringLiteral("friend@example.com"));
    job.send(0);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->Recipients, QString());
}
