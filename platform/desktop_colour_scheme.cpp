// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop_colour_scheme.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>

namespace quillo {

// Asks the desktop portal over D-Bus for its colour setting and reduces the reply to one of three
// values. The query checks the bus, sends one blocking call and hands the first reply argument to
// the decoder, which peels off nested variants before reading the number. Each failure on the way
// ends in NoPreference, so callers need no error path.
ColourScheme ColourSchemeFromSetting(const QVariant& value) {
    QVariant v = value;
    // Settings.Read wraps the value in one variant more than Settings.ReadOne does.
    for (int depth = 0; depth < 4 && v.metaType() == QMetaType::fromType<QDBusVariant>(); ++depth)
        v = v.value<QDBusVariant>().variant();
    // The type is checked first because toUInt would also convert other types, such as the string
    // "1".
    if (v.metaType() != QMetaType::fromType<uint>() && v.metaType() != QMetaType::fromType<int>())
        return ColourScheme::NoPreference;
    switch (v.toUInt()) {
    case 1:
        return ColourScheme::Dark;
    case 2:
        return ColourScheme::Light;
    default:
        return ColourScheme::NoPreference;
    }
}

ColourScheme DesktopColourScheme(int TimeoutMs) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return ColourScheme::NoPreference;
    QDBusMessage read = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.portal.Desktop"),
        QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("Read"));
    read << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("color-scheme");
    // Not started on demand: a desktop without a running portal has no preference to give.
    read.setAutoStartService(false);
    const QDBusMessage reply = bus.call(read, QDBus::Block, TimeoutMs);
    // A timeout arrives here as an error message, not as a reply.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return ColourScheme::NoPreference;
    return ColourSchemeFromSetting(reply.arguments().constFirst());
}

} // namespace quillo
