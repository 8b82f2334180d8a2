// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/globals.h"
#include "platform/password.h"
#include "tests/support/test_env.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace quillo;

namespace {
// Covers a single character, a blank with quote and backslash, text that itself contains a
// stored-value prefix, non-ASCII letters and a long password.
const QStringList kPasswords = {
    QStringLiteral("x"),
    QStringLiteral("secret"),
    QStringLiteral("pa ss\"w\\ord$QS1$"),
    QStringLiteral("Grüße, ☃ and 日本"),
    QString(300, QLatin1Char('z')),
};
}

TEST(Password, RoundTripsInEveryForm) {
    for (const QString& p : kPasswords) {
        const QString stored = ProtectPassword(p, SettingsFolder());
        // Only the start shared by the protected forms is checked here; the local form below must
        // carry its full $QS1$ prefix.
        EXPECT_TRUE(stored.startsWith(QLatin1String("$Q"))) << stored.toStdString();
        if (p.size() > 4) { // a short one may turn up in random text
            EXPECT_FALSE(stored.contains(p)) << "clear text in " << stored.toStdString();
        }
        EXPECT_EQ(UnprotectPassword(stored, SettingsFolder()), p);

        const QString local = ProtectPasswordLocally(p, SettingsFolder());
        EXPECT_TRUE(local.startsWith(QLatin1String("$QS1$")));
        EXPECT_NE(local, ProtectPasswordLocally(p, SettingsFolder())); // a fresh nonce every time
        EXPECT_EQ(UnprotectPassword(local, SettingsFolder()), p);

        const QString scrambled = ScramblePassword(p);
        // The scrambled length stays between two and nine characters for each one of the password:
        // "secret", with six, gives 12 to 54.
        EXPECT_GE(scrambled.size(), 2 * p.size());
        EXPECT_LE(scrambled.size(), 9 * p.size());
        EXPECT_EQ(scrambled, ScramblePassword(p)); // a fixed seed: earlier values stay readable
        EXPECT_EQ(UnprotectPassword(scrambled, SettingsFolder()), p);
    }
    // An empty password is stored as an empty string in every form and read back as one, so no
    // marker is left for it.
    const QString keys = SettingsFolder();
    for (const QString& empty : {ProtectPassword({}, keys), ProtectPasswordLocally({}, keys),
                                 ScramblePassword({}), UnprotectPassword({}, keys)})
        EXPECT_EQ(empty, QString());
}

TEST(Password, KeyFileIsPrivateAndDamageReadsAsNoPassword) {
    const QString stored = ProtectPasswordLocally(QStringLiteral("secret"), SettingsFolder());
    const QString keyFile = SettingsFolder() + QStringLiteral("password.key");
    ASSERT_TRUE(QFileInfo::exists(keyFile));
    // Masks out the read and write bits of the owner, which Qt reports as both Owner and User. Any
    // bit left over, for group, others or execution, fails the test.
    EXPECT_EQ(QFileInfo(keyFile).permissions() &
                  ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                    QFileDevice::WriteUser),
              0);

    QString tampered = stored;
    // Index 20 lies 15 characters past the five of the prefix. Switching between A and B always
    // changes the character yet keeps it valid base64, so the value still decodes and has to be
    // refused when it is opened.
    tampered[20] = tampered[20] == QLatin1Char('A') ? 'B' : 'A'; // inside the nonce
    // Besides the altered value: a prefix with nothing after it, text that does not decode, a
    // value cut short and an entry that does not exist. Each reads as an empty password.
    for (const QString& bad :
         {tampered, QStringLiteral("$QS1$"), QStringLiteral("$QS1$!!not base64"), stored.left(20),
          QStringLiteral("$QK1$no-such-entry")})
        EXPECT_EQ(UnprotectPassword(bad, SettingsFolder()), QString()) << bad.toStdString();
    // A damaged scrambled value gives what can be read, never more than its length allows.
    EXPECT_LE(UnprotectPassword(QStringLiteral("0"), SettingsFolder()).size(), 1);

    // Another user's key (or a lost one) cannot open the value.
    QFile::remove(keyFile);
    EXPECT_EQ(UnprotectPassword(stored, SettingsFolder()), QString());
    // Protecting again with the key file gone makes a new key. The new value opens with it while
    // the old one stays unreadable, so a lost key is not recreated from anything fixed.
    const QString again = ProtectPasswordLocally(QStringLiteral("secret"), SettingsFolder());
    EXPECT_EQ(UnprotectPassword(again, SettingsFolder()), QStringLiteral("secret"));
    EXPECT_EQ(UnprotectPassword(stored, SettingsFolder()), QString());
}
