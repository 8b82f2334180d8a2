// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's light/dark preference read from the desktop portal's settings, against a
// stand-in portal on the test's session bus (scripts/test.sh runs the tests in a private one).
#include "platform/desktop_colour_scheme.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>

namespace quillo {

// Answers Settings.Read as the portal does, the value in a variant in a variant; a key it does
// not know, or Answer empty, is the portal's NotFound error. Lives on a thread of its own: the
// caller blocks its thread while it waits for the reply.
class FakeSettingsPortal : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    explicit FakeSettingsPortal(QVariant Answer) : FAnswer(std::move(Answer)) {}

public slots:
    QDBusVariant Read(const QString& Namespace, const QString& Key) {
        if (Namespace != QLatin1String("org.freedesktop.appearance") ||
            Key != QLatin1String("color-scheme") || !FAnswer.isValid()) {
            sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                           QStringLiteral("Requested setting not found"));
            return {};
        }
        return QDBusVariant(QVariant::fromValue(QDBusVariant(FAnswer)));
    }

private:
    QVariant FAnswer;
};

namespace {

const QString PortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString PortalPath = QStringLiteral("/org/freedesktop/portal/desktop");

TEST(ColourScheme, SettingValuesAndTheirWrappings) {
    const struct {
        QVariant value;
        ColourScheme scheme;
    } cases[] = {
        {QVariant::fromValue(0u), ColourScheme::NoPreference},
        {QVariant::fromValue(1u), ColourScheme::Dark},
        {QVariant::fromValue(2u), ColourScheme::Light},
        {QVariant::fromValue(2), ColourScheme::Light},
        {QVariant::fromValue(7u), ColourScheme::NoPreference},
        {QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(1u)))),
         ColourScheme::Dark},
        {QVariant(QStringLiteral("1")), ColourScheme::NoPreference},
        {QVariant(), ColourScheme::NoPreference},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ColourSchemeFromSetting(c.value), c.scheme) << c.value.typeName();
}

class ColourSchemePortal : public ::testing::Test {
protected:
    void SetUp() override {
        if (!QDBusConnection::sessionBus().isConnected())
            GTEST_SKIP() << "needs a session bus (scripts/test.sh runs the tests in one)";
        thread.start();
    }
    void TearDown() override {
        stopPortal();
        thread.quit();
        thread.wait();
    }
    void startPortal(const QVariant& answer) {
        connection = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(
            QDBusConnection::SessionBus, QStringLiteral("fake-settings-portal")));
        portal = new FakeSettingsPortal(answer);
        portal->moveToThread(&thread);
        ASSERT_TRUE(
            connection->registerObject(PortalPath, portal, QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(connection->registerService(PortalService));
    }
    void stopPortal() {
        if (!portal) return;
        connection->unregisterObject(PortalPath);
        connection->unregisterService(PortalService);
        portal->deleteLater();
        portal = nullptr;
        connection.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-settings-portal"));
    }

    QThread thread;
    std::unique_ptr<QDBusConnection> connection;
    FakeSettingsPortal* portal = nullptr;
};

// Each answer of the portal, its error for an unknown setting, and no portal at all.
TEST_F(ColourSchemePortal, TheDesktopsAnswerOrNoPreference) {
    EXPECT_EQ(DesktopColourScheme(), ColourScheme::NoPreference) << "no portal on the bus";
    const struct {
        QVariant answer;
        ColourScheme scheme;
    } cases[] = {
        {QVariant::fromValue(1u), ColourScheme::Dark},
        {QVariant::fromValue(2u), ColourScheme::Light},
        {QVariant::fromValue(0u), ColourScheme::NoPreference},
        {QVariant(), ColourScheme::NoPreference}, // the setting is not known
    };
    for (const auto& c : cases) {
        startPortal(c.answer);
        EXPECT_EQ(DesktopColourScheme(5000), c.scheme) << c.answer.typeName();
        stopPortal();
    }
}

} // namespace
} // namespace quillo

#include "colour_scheme_test.moc"
