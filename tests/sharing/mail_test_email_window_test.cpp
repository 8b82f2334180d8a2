// SPDX-License-Identifier: GPL-3.0-or-later
// The test message window against a real SMTP server on loopback: the send button rule, the
// progress steps, the message that arrives (with the window's unsaved settings and the stored
// sender), the success box, and a refused login shown as an error with the button usable again.
#include "base/globals.h"
#include "base/options.h"
#include "base/progress.h"
#include "sharing/frm_test_email.h"
#include "tests/sharing/mail_peer.h"
#include "tests/support/test_env.h"
#include "tests/windows/modal.h"

#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace quillo;
using namespace quillo::test;

namespace {

// Opens the test message window twice against one loopback server, first with the password the
// server accepts and then with a wrong one. ShowTestEmail holds the test until the window closes,
// so a callback registered beforehand does the typing, clicking and waiting from inside it. What
// the callback sees goes into local flags, message boxes go to a collector, and progress calls end
// up in this sink as short strings such as "pos 30". These records are compared once the window is
// gone, and the server's own record of received mail is read after both rounds.
struct RecordingSink : ProgressSink {
    QStringList calls;
    void show(const QString& text, bool) override { calls << QStringLiteral("show ") + text; }
    void setPosition(int percent) override { calls << QStringLiteral("pos %1").arg(percent); }
    void setText(const QString& text) override { calls << QStringLiteral("text ") + text; }
    void hide() override { calls << QStringLiteral("hide"); }
    bool stopped() const override { return false; }
};

} // namespace

TEST(TestEmailWindow, SendsWithTheUnsavedSettingsAndReportsTheOutcome) {
    SmtpPeer peer(SmtpPeer::Tls::None, QStringLiteral("tester"), QStringLiteral("pw"));
    ASSERT_TRUE(peer.Ready());
    InitGlobals();
    // The sender is the one mail setting taken from the stored options; server, port, login and
    // password reach the window as arguments of ShowTestEmail.
    Options->Option(QStringLiteral("SenderEMail"))
        .SetAsString(QStringLiteral("stored@example.test"));
    MessageCollector boxes;
    RecordingSink sink;
    ProgressSink* previous = SetProgressSink(&sink);

    // Both rounds share the server, the sink and the box collector, so the last two are emptied at
    // the start of each round.
    for (const QString& password : {QStringLiteral("pw"), QStringLiteral("wrong")}) {
        boxes.clear();
        sink.calls.clear();
        // Each flag starts at the opposite of its expected value, so the checks below fail if the
        // callback never runs.
        bool enabledAtStart = true, enabledTyped = false, enabledAfter = false;
        // Must be registered before ShowTestEmail is called, since that call does not return until
        // the window has been closed.
        onModal<TfrmTestEmail>([&](TfrmTestEmail* w) {
            EXPECT_EQ(w->windowTitle(), QStringLiteral("Test E-Mail"));
            enabledAtStart = w->btnSendTextEmail->isEnabled();
            QTest::keyClicks(w->edtTestAddress, QStringLiteral("check@example.test"));
            enabledTyped = w->btnSendTextEmail->isEnabled();
            // A second window is never opened over the first.
            ShowTestEmail(QStringLiteral("127.0.0.1"), peer.Port(), false, {}, {}, false);
            w->btnSendTextEmail->click();
            // The transfer runs beside the window: the click returns at once, the window
            // waits for the outcome without being closable.
            EXPECT_FALSE(w->btnClose->isEnabled());
            // Rejecting a dialog normally hides it; during the transfer the window has to ignore
            // this and stay visible.
            w->reject();
            EXPECT_TRUE(w->isVisible());
            // The wait keeps the event loop running so that the outcome can reach the window;
            // 30000 ms is only the upper limit.
            EXPECT_TRUE(QTest::qWaitFor([&] { return w->btnClose->isEnabled(); }, 30000));
            enabledAfter = w->btnSendTextEmail->isEnabled();
            w->btnClose->click();
        });
        ShowTestEmail(QStringLiteral("127.0.0.1"), peer.Port(), true, QStringLiteral("tester"),
                      password, false);
        EXPECT_FALSE(enabledAtStart);
        EXPECT_TRUE(enabledTyped);
        EXPECT_TRUE(enabledAfter);
        EXPECT_EQ(TfrmTestEmail::Instance(), nullptr);
        // An assertion rather than an expectation, because the checks below index the first box.
        ASSERT_EQ(boxes.boxes().size(), 1u) << password.toStdString();
        EXPECT_EQ(sink.calls.first(), QStringLiteral("show Connecting to server..."));
        EXPECT_EQ(sink.calls.last(), QStringLiteral("hide"));
        if (password == QLatin1String("pw")) {
            EXPECT_EQ(
                boxes.boxes()[0].first,
                QStringLiteral("The test message has been sent. Please check your mail box."));
            EXPECT_EQ(boxes.boxes()[0].second, TMsgKind::mkPlain);
            EXPECT_TRUE(sink.calls.contains(QStringLiteral("text Sending message...")));
            EXPECT_TRUE(sink.calls.contains(QStringLiteral("pos 30")));
            EXPECT_TRUE(sink.calls.contains(QStringLiteral("text Disconnecting...")));
            EXPECT_TRUE(sink.calls.contains(QStringLiteral("pos 80")));
        } else {
            // 535 is the SMTP reply code for failed authentication, so the box has to carry the
            // server's answer.
            EXPECT_TRUE(boxes.boxes()[0].first.contains(QLatin1String("535")));
            EXPECT_EQ(boxes.boxes()[0].second, TMsgKind::mkError);
        }
    }
    const QList<QJsonObject> mails = peer.Events(QStringLiteral("message"));
    // Two attempts but one message: the refused login must not deliver anything.
    ASSERT_EQ(mails.size(), 1);
    EXPECT_EQ(mails[0].value(QStringLiteral("subject")).toString(), QStringLiteral("test"));
    EXPECT_EQ(mails[0].value(QStringLiteral("from")).toString(),
              QStringLiteral("stored@example.test"));
    EXPECT_EQ(mails[0].value(QStringLiteral("rcpts")).toArray(),
              QJsonArray({"check@example.test"}));
    const QByteArray body = QByteArray::fromBase64(mails[0]
                                                       .value(QStringLiteral("parts"))
                                                       .toArray()[0]
                                                       .toObject()
                                                       .value(QStringLiteral("data"))
                                                       .toString()
                                                       .toLatin1());
    // The settings close the message text, and the user name is its very end, so nothing such as
    // the password may follow it.
    EXPECT_TRUE(body.endsWith("Port: " + QByteArray::number(peer.Port()) +
                              "\r\nAuthentication: yes\r\nUser Name: tester"))
        << body.toStdString();
    // The sink is a local object, so the previous one goes back before this function ends.
    SetProgressSink(previous);
    Options->Discard();
    DoneGlobals();
}
