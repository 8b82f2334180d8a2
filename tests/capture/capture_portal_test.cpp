// SPDX-License-Identifier: GPL-3.0-or-later
// The whole-screen capture of Wayland desktops, through the desktop portal's Screenshot call,
// against a stand-in portal on the test's session bus (scripts/test.sh runs the tests in a
// private one): the blocking form of the command line and the form of the capture window, which
// returns at once and hands the picture over from the event loop.
#include "base/exception.h"
#include "capture/screen_capture.h"
#include "capture/screen_portal.h"
#include "tests/support/test_env.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QFile>
#include <QImage>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <atomic>
#include <gtest/gtest.h>

namespace quillo {

// Answers Screenshot as a portal does: a request object path at once, then the Response
// signal on that path a little later. Lives on a thread of its own, because the caller blocks
// the main thread while it waits for the call's reply.
class FakeScreenshotPortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Screenshot")
    Q_PROPERTY(uint version READ version)
public:
    FakeScreenshotPortal(QDBusConnection Connection, QString File, uint Answer)
        : FConnection(std::move(Connection)), FFile(std::move(File)), FAnswer(Answer) {}
    uint version() const { return 2; }
    void setAnswer(uint Answer) { FAnswer = Answer; }

public slots:
    QDBusObjectPath Screenshot(const QString&, const QVariantMap& options,
                               const QDBusMessage& call) {
        QString sender = call.service().mid(1);
        sender.replace(QLatin1Char('.'), QLatin1Char('_'));
        const QString path =
            QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2")
                .arg(sender, options.value(QStringLiteral("handle_token")).toString());
        QTimer::singleShot(50, this, [this, path] {
            QDBusMessage response = QDBusMessage::createSignal(
                path, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
            response << FAnswer.load()
                     << QVariantMap{{QStringLiteral("uri"), QUrl::fromLocalFile(FFile).toString()}};
            FConnection.send(response);
        });
        return QDBusObjectPath(path);
    }

private:
    QDBusConnection FConnection;
    QString FFile;
    std::atomic<uint> FAnswer;
};

namespace {

const QString PortalService = QStringLiteral("org.freedesktop.portal.Desktop");

class PortalTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!QDBusConnection::sessionBus().isConnected())
            GTEST_SKIP() << "needs a session bus (scripts/test.sh runs the tests in one)";
        qputenv("XDG_SESSION_TYPE", "wayland");
        file = test::makeTempDir(QStringLiteral("portal")) + QStringLiteral("/Screenshot.png");
        QImage screen(640, 400, QImage::Format_RGB32);
        screen.fill(qRgb(200, 40, 90));
        ASSERT_TRUE(screen.save(file));
        thread.start();
    }
    void TearDown() override {
        if (portal) {
            portal->deleteLater();
            connection->unregisterObject(QStringLiteral("/org/freedesktop/portal/desktop"));
            connection->unregisterService(PortalService);
        }
        thread.quit();
        thread.wait();
        connection.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-portal"));
        qunsetenv("XDG_SESSION_TYPE");
    }
    void startPortal(uint answer) {
        connection = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(
            QDBusConnection::SessionBus, QStringLiteral("fake-portal")));
        portal = new FakeScreenshotPortal(*connection, file, answer);
        portal->moveToThread(&thread);
        ASSERT_TRUE(connection->registerObject(
            QStringLiteral("/org/freedesktop/portal/desktop"), portal,
            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties));
        ASSERT_TRUE(connection->registerService(PortalService));
    }

    QString file;
    QThread thread;
    std::unique_ptr<QDBusConnection> connection;
    FakeScreenshotPortal* portal = nullptr;
};

TEST_F(PortalTest, WholeScreenComesFromThePortal) {
    // Response code 0 means success; the 1 used in the next test means the user cancelled.
    startPortal(0);
    QString why;
    EXPECT_EQ(ScreenAccess(&why), TScreenAccess::saPortal);
    EXPECT_TRUE(why.contains(QLatin1String("only the whole screen"))) << why.toStdString();
    const QImage picture = CaptureDesktop();
    // Size and colour are those of the file saved in SetUp(), so the picture came through the
    // portal's answer.
    EXPECT_EQ(picture.size(), QSize(640, 400));
    EXPECT_EQ(picture.pixel(10, 10), qRgb(200, 40, 90));
    EXPECT_TRUE(QFile::exists(file)) << "the desktop's file is left where it is";
}

TEST_F(PortalTest, RefusalsAndAMissingPortalAreClearErrors) {
    // No portal has been started yet. If nothing is thrown, error stays empty and the search for
    // the message fails.
    std::string error;
    try {
        CaptureDesktop();
    } catch (const Exception& e) {
        error = e.message().toStdString();
    }
    EXPECT_EQ(ScreenAccess(), TScreenAccess::saNone);
    EXPECT_NE(error.find("The screen cannot be read"), std::string::npos) << error;

    startPortal(1);
    error.clear();
    try {
        CaptureDesktop();
    } catch (const Exception& e) {
        error = e.message().toStdString();
    }
    EXPECT_NE(error.find("(cancelled)"), std::string::npos) << error;
    QImage none;
    // The portal is running by now, yet a single window still cannot be had through it.
    EXPECT_THROW(CaptureForegroundWindow(0, &none), Exception);
}

TEST_F(PortalTest, TheWindowsFormReturnsAtOnceAndAnswersFromTheEventLoop) {
    startPortal(0);
    struct Case {
        uint answer;
        const char* error; // empty: the picture comes
    };
    for (const Case& c : {Case{0, ""}, Case{1, "(cancelled)"}, Case{2, "(refused)"}, Case{0, ""}}) {
        SCOPED_TRACE(c.answer);
        portal->setAnswer(c.answer);
        bool called = false;
        QImage picture;
        QString error;
        QObject context;
        StartCaptureDesktop(&context, [&](const QImage& p, const QString& e) {
            EXPECT_FALSE(called) << "the outcome comes once";
            called = true;
            picture = p;
            error = e;
        });
        EXPECT_FALSE(called) << "the caller is not held while the portal answers";
        ASSERT_TRUE(QTest::qWaitFor([&] { return called; }, 10000));
        if (*c.error) {
            EXPECT_TRUE(picture.isNull());
            EXPECT_TRUE(error.contains(QLatin1String(c.error))) << error.toStdString();
        } else {
            EXPECT_EQ(picture.size(), QSize(640, 400));
            EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        }
    }
}

TEST_F(PortalTest, AnAnswerAfterItsContextHasGoneIsDropped) {
    startPortal(0);
    bool early = false, later = false;
    auto gone = std::make_unique<QObject>();
    TScreenPortal::StartScreenshot(gone.get(),
                                   [&](const QImage&, const QString&) { early = true; });
    gone.reset();
    // Sent after the first answer on the same connection: the first has been dealt with when
    // the second arrives.
    QObject context;
    TScreenPortal::StartScreenshot(&context, [&](const QImage&, const QString&) { later = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return later; }, 10000));
    EXPECT_FALSE(early);
}

TEST_F(PortalTest, APortalThatNeverAnswersEndsInTheTimeout) {
    startPortal(0);
    // The stand-in answers 50 ms after the call; a timeout of 0 ends the wait first.
    bool called = false;
    QString error;
    QObject context;
    TScreenPortal::StartScreenshot(
        &context,
        [&](const QImage& p, const QString& e) {
            called = true;
            EXPECT_TRUE(p.isNull());
            error = e;
        },
        0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return called; }, 10000));
    EXPECT_TRUE(error.contains(QLatin1String("no answer"))) << error.toStdString();
}

} // namespace
} // namespace quillo

#include "capture_portal_test.moc"
