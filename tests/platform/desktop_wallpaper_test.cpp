// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop route of SetWallpaper, against the real settings service on a private session bus
// started inside the sandbox (so the settings land in the sandbox's config folder).
#include "platform/run_tool.h"
#include "platform/wallpaper.h"
#include "tests/support/test_env.h"

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <gtest/gtest.h>

using namespace quillo;

// Skips unless both dbus-daemon and the background schema are present, then points this process at
// its own bus, so that SetWallpaper and the gsettings read after it reach the same settings.
TEST(Wallpaper, GnomeSessionStoresThePictureInItsSettings) {
    QByteArray schemas;
    if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty() ||
        !RunTool(QStringLiteral("gsettings"), {QStringLiteral("list-schemas")}, &schemas) ||
        !schemas.contains("org.gnome.desktop.background\n"))
        GTEST_SKIP() << "no session bus daemon or desktop settings schemas";
    QProcess bus;
    bus.start(QStringLiteral("dbus-daemon"),
              {QStringLiteral("--session"), QStringLiteral("--nofork"),
               QStringLiteral("--print-address=1")});
    // The daemon prints its address as one line, so waiting for output also waits until there is
    // an address to read.
    ASSERT_TRUE(bus.waitForReadyRead(10000));
    const QByteArray oldBus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus.readLine().trimmed());

    const QString file =
        test::makeTempDir(QStringLiteral("wp g")) + QStringLiteral("/wall paper.bmp");
    QImage image(8, 8, QImage::Format_RGB888);
    image.fill(Qt::green);
    ASSERT_TRUE(image.save(file, "BMP"));
    // The variable is a colon-separated list with GNOME second here, so comparing the whole string
    // would miss it. It is set only around the call because other tests rely on it being unset.
    qputenv("XDG_CURRENT_DESKTOP", "ubuntu:GNOME");
    SetWallpaper(file);
    qunsetenv("XDG_CURRENT_DESKTOP");
    QByteArray uri;
    EXPECT_TRUE(RunTool(QStringLiteral("gsettings"),
                        {QStringLiteral("get"), QStringLiteral("org.gnome.desktop.background"),
                         QStringLiteral("picture-uri")},
                        &uri));
    // gsettings prints a string in single quotes with a newline after it. The blank in the file
    // name must come back encoded, as wall%20paper.bmp.
    EXPECT_EQ(uri.trimmed(), "'" + QUrl::fromLocalFile(file).toEncoded() + "'");

    bus.kill();
    bus.waitForFinished(5000);
    qputenv("DBUS_SESSION_BUS_ADDRESS", oldBus);
}
