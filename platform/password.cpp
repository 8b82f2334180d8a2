// SPDX-License-Identifier: GPL-3.0-or-later
// libsecret pulls in GLib, whose headers must come before Qt's keyword macros.
#include <libsecret/secret.h>
#include <sodium.h>

#include "base/background_jobs.h"
#include "base/whole_file_writer.h"
#include "platform/password.h"
#include "platform/platform_log.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <condition_variable>
#include <mutex>

namespace quillo {

namespace {

// Turns a password into a string that can be stored, and back again. Protecting tries the desktop
// keyring first and falls back to encryption with a key file in KeyFolder; the result starts with
// a marker that says which was used. Reading picks the method by that marker and takes a string
// without one as the older scrambled form. For the keyring form the string holds just an id, so it
// is of use only while the keyring has the entry. libsodium must be initialised before its random
// or cipher functions are used, which sodiumReady sees to.
const QLatin1String kKeyringMarker("$QK1$");
const QLatin1String kLocalMarker("$QS1$");
// Covers everything done inside one withTimeout call: when storing, the clear and the store share
// these four seconds.
constexpr int kKeyringTimeoutMs = 4000;

// ---- the older scrambled form ----------------------------------------------------------------

// The runtime's 32-bit linear congruential generator, restarted for every conversion.
class ScrambleRandom {
public:
    // Returns a number from 0 to n - 1 by scaling the 32-bit state, not by a remainder: a state of
    // 0x80000000 gives 4 for n = 8 and 39 for n = 79. The seed relies on unsigned wrap-around.
    quint32 next(quint32 n) {
        FSeed = FSeed * 134775813u + 1u;
        return quint32((quint64(FSeed) * n) >> 32);
    }

private:
    // Both directions start from this value and must draw the same sequence; another seed would
    // make scrambled strings already stored unreadable.
    quint32 FSeed = 0x5EED1A7Bu;
};

// Gives a printable character from 48 ('0') to 126 ('~') and uses exactly one draw, which
// UnscramblePassword counts on.
QChar filler(ScrambleRandom& random) {
    return QChar(char16_t(48 + random.next(79)));
}

// ---- the local encrypted form ----------------------------------------------------------------

QString keyFileName(const QString& KeyFolder) {
    // No separator is added, so KeyFolder has to end with one.
    return KeyFolder + QStringLiteral("password.key");
}

bool sodiumReady() {
    // sodium_init returns 1 when the library was already initialised, so only a negative value is
    // a failure. The static runs it once, even with several threads calling.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// The per-user key; made (0600) when Create and missing or unusable. Empty when unavailable.
QByteArray userKey(const QString& KeyFolder, bool Create) {
    const QString keyFile = keyFileName(KeyFolder);
    QFile file(keyFile);
    if (file.open(QIODevice::ReadOnly)) {
        // One byte more than the key is asked for, so that a file that is too long shows up as a
        // wrong size: 32 bytes pass, 33 don't.
        const QByteArray key = file.read(crypto_secretbox_KEYBYTES + 1);
        if (key.size() == crypto_secretbox_KEYBYTES) return key;
    }
    // Reading stops here, since a newly made key couldn't open anything encrypted before.
    if (!Create) return {};
    QByteArray key(crypto_secretbox_KEYBYTES, '\0');
    randombytes_buf(key.data(), size_t(key.size()));
    QDir().mkpath(QFileInfo(keyFile).absolutePath());
    try {
        WholeFileWriter out(keyFile);
        // Set before the content is written, so the key is meant for the owner alone from the
        // start.
        out.SetPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        out.Write(key);
        out.Commit();
    } catch (const Exception& e) {
        qCWarning(lcPlatform) << "the password key could not be written:" << e.message();
        // No key is handed out that couldn't be saved; a password encrypted with it could never be
        // read back.
        return {};
    }
    return key;
}

// Opens what ProtectPasswordLocally made: base64 over a 24-byte nonce, a 16-byte authentication
// tag and the encrypted text. Each failure gives an empty string.
QString unprotectLocally(const QString& body, const QString& KeyFolder) {
    const QByteArray box =
        QByteArray::fromBase64(body.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // Bad base64 decodes to an empty array and fails this test as well. The subtractions below are
    // unsigned and would wrap round for anything shorter than nonce and tag.
    if (!sodiumReady() ||
        box.size() < qsizetype(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES))
        return {};
    const QByteArray key = userKey(KeyFolder, false);
    if (key.isEmpty()) return {};
    const auto* nonce = reinterpret_cast<const unsigned char*>(box.constData());
    const auto* cipher = nonce + crypto_secretbox_NONCEBYTES;
    const size_t cipherLen = size_t(box.size()) - crypto_secretbox_NONCEBYTES;
    // A box of 50 bytes leaves 26 after the nonce and 10 bytes of text after the tag.
    QByteArray plain(qsizetype(cipherLen - crypto_secretbox_MACBYTES), '\0');
    // Fails when the tag doesn't match, that is with another key or altered data, so damaged text
    // is never returned.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), cipher,
                                   cipherLen, nonce,
                                   reinterpret_cast<const unsigned char*>(key.constData())) != 0)
        return {};
    const QString text = QString::fromUtf8(plain);
    sodium_memzero(plain.data(), size_t(plain.size()));
    return text;
}

// ---- the desktop keyring ---------------------------------------------------------------------

const SecretSchema* schema() {
    // The attribute names must match those passed to the calls below. The schema name takes part
    // in the search too, so entries stored under another name wouldn't be found.
    static const SecretSchema s = {"org.tansywheel.Quillo.Password",
                                   SECRET_SCHEMA_NONE,
                                   {{"application", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                    {"id", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                    {nullptr, SecretSchemaAttributeType(0)}},
                                   0,
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   nullptr};
    return &s;
}

const char* kApplication = "Tansywheel Quillo";

bool keyringReachable() {
    // Without a session bus libsecret would try to start one; there is no keyring then anyway.
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // The user bus normally has its socket here, even when the address variable isn't set.
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
}

// Runs one blocking keyring call; cancels it when it takes longer than the timeout.
template <typename Call> auto withTimeout(Call call) {
    GCancellable* cancellable = g_cancellable_new();
    std::mutex mutex;
    std::condition_variable done;
    // Guarded by mutex. The watchdog tests it before waiting, so a call that ends before the
    // watchdog has started isn't missed.
    bool finished = false;
    QFuture<void> watchdog = BackgroundJobs::run(JobKind::Waiting, [&] {
        std::unique_lock lock(mutex);
        if (!done.wait_for(lock, std::chrono::milliseconds(kKeyringTimeoutMs),
                           [&] { return finished; }))
            g_cancellable_cancel(cancellable);
    });
    // Runs on the calling thread; a cancelled call comes back with an error set, which the
    // caller's function turns into its own result.
    auto result = call(cancellable);
    {
        std::lock_guard lock(mutex);
        finished = true;
    }
    done.notify_one();
    // The watchdog refers to the locals of this function and to cancellable, so it has to end
    // before they are released.
    watchdog.waitForFinished();
    g_object_unref(cancellable);
    return result;
}

// Returns the marker and a random id, 12 bytes as 24 hex digits, or an empty string when the
// keyring can't be used. The id needs libsodium to be ready, which ProtectPassword checks.
QString storeInKeyring(const QString& plain) {
    if (!keyringReachable()) return {};
    unsigned char raw[12];
    randombytes_buf(raw, sizeof raw);
    const QByteArray id = QByteArray(reinterpret_cast<const char*>(raw), sizeof raw).toHex();
    const QByteArray secret = plain.toUtf8();
    const bool stored = withTimeout([&](GCancellable* cancellable) {
        GError* error = nullptr;
        // One password per user: earlier entries are replaced.
        secret_password_clear_sync(schema(), cancellable, &error, "application", kApplication,
                                   nullptr);
        // A failed clear doesn't stop the store. The error must be null again before its address
        // is passed to the next call.
        g_clear_error(&error);
        const gboolean ok = secret_password_store_sync(
            schema(), SECRET_COLLECTION_DEFAULT, "Quillo SMTP password", secret.constData(),
            cancellable, &error, "application", kApplication, "id", id.constData(), nullptr);
        g_clear_error(&error);
        return ok != FALSE;
    });
    return stored ? kKeyringMarker + QString::fromLatin1(id) : QString();
}

// The secret stored under id (empty when there is none), or unavailable when the keyring did
// not answer: libsecret reports "not found" without an error.
TStoredPassword lookUpInKeyring(const QString& id) {
    if (!keyringReachable())
        return {QString(), true, QCoreApplication::translate("Password", "no session bus")};
    const QByteArray key = id.toUtf8();
    return withTimeout([&](GCancellable* cancellable) {
        GError* error = nullptr;
        gchar* found = secret_password_lookup_sync(schema(), cancellable, &error, "application",
                                                   kApplication, "id", key.constData(), nullptr);
        // Text and message are copied here, before both are freed below. The flag is true only
        // when an error came without a secret; a missing entry gives an empty text and false.
        TStoredPassword result{found ? QString::fromUtf8(found) : QString(), !found && error,
                               error ? QString::fromUtf8(error->message) : QString()};
        if (error)
            qCInfo(lcPlatform) << "the keyring could not be read:"
                               << QString::fromUtf8(error->message);
        g_clear_error(&error);
        if (found) secret_password_free(found);
        return result;
    });
}

} // namespace

// Puts 0 to 7 filler characters before each character and one after it. The fixed seed makes the
// first count 6, so a one-character password becomes 8 characters with the real one at index 6.
QString ScramblePassword(const QString& Plain) {
    ScrambleRandom random;
    QString out;
    for (const QChar c : Plain) {
        const quint32 k = random.next(8);
        for (quint32 j = 0; j < k; ++j)
            out += filler(random);
        out += c;
        out += filler(random);
    }
    return out;
}

QString UnscramblePassword(const QString& Scrambled) {
    ScrambleRandom random;
    QString out;
    qsizetype i = 0;
    while (i < Scrambled.size()) {
        const quint32 k = random.next(8);
        // The fillers' values don't matter, but their draws must be repeated to keep the generator
        // in step with ScramblePassword; one draw too few would shift each later position.
        for (quint32 j = 0; j < k; ++j)
            random.next(79);
        if (i + qsizetype(k) >= Scrambled.size()) break; // a damaged value: keep what could be read
        out += Scrambled[i + qsizetype(k)];
        random.next(79);
        // Skips the fillers, the character itself and the one filler after it.
        i += qsizetype(k) + 2;
    }
    return out;
}

QString ProtectPasswordLocally(const QString& Plain, const QString& KeyFolder) {
    if (Plain.isEmpty() || !sodiumReady()) return {};
    const QByteArray key = userKey(KeyFolder, true);
    if (key.isEmpty()) return {};
    QByteArray plain = Plain.toUtf8();
    QByteArray box(
        qsizetype(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) + plain.size(), '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(box.data());
    // A fresh nonce for each call, stored in front because decryption needs it; the same password
    // thus gives a different string each time.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(plain.constData()),
                          size_t(plain.size()), nonce,
                          reinterpret_cast<const unsigned char*>(key.constData()));
    sodium_memzero(plain.data(), size_t(plain.size()));
    return kLocalMarker + QString::fromLatin1(box.toBase64());
}

QString ProtectPassword(const QString& Plain, const QString& KeyFolder) {
    if (Plain.isEmpty()) return {};
    // An empty result stands for any keyring failure, including a timeout, and leads to the local
    // form. If that fails too, the caller gets an empty string.
    const QString inKeyring = sodiumReady() ? storeInKeyring(Plain) : QString();
    return inKeyring.isEmpty() ? ProtectPasswordLocally(Plain, KeyFolder) : inKeyring;
}

TStoredPassword ReadStoredPassword(const QString& Stored, const QString& KeyFolder) {
    if (Stored.isEmpty()) return {};
    if (Stored.startsWith(kLocalMarker))
        return {unprotectLocally(Stored.mid(kLocalMarker.size()), KeyFolder), false, {}};
    if (Stored.startsWith(kKeyringMarker))
        return lookUpInKeyring(Stored.mid(kKeyringMarker.size()));
    // Text without a marker can't be checked for damage: whatever it unscrambles to is returned.
    return {UnscramblePassword(Stored), false, {}};
}

// An empty result may mean no password or a keyring that didn't answer; ReadStoredPassword tells
// these apart.
QString UnprotectPassword(const QString& Stored, const QString& KeyFolder) {
    return ReadStoredPassword(Stored, KeyFolder).Plain;
}

} // namespace quillo
