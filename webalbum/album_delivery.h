// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the publishing wizard hands an album on beyond the web folder: the e-mail job's sending,
// the CD job's recorders and burning, and the settings dialog behind "Change E-Mail Settings...".
// Those services live beside the wizard, not below it, so the program registers them here at
// start-up (the desktop program's main window); an empty entry means the service is not
// available in this build and the wizard says so.
//
// Thread: registered and read on the UI thread. SendMail and BurnCD block until the delivery
// has ended; the wizard runs them as a waiting job of the process's pools, so they run on a
// pool thread, must not touch widgets, and call their report on that thread. The other
// services run on the UI thread. Failures throw Exception with the message for the user.
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <functional>

namespace quillo {

struct TMailRequest {
    QString Subject;
    QString Body;
    QString Recipients;   // as typed: addresses separated by commas
    QString Attachment;   // the album archive
    bool UseSmtp = false; // false: the desktop's mail program
    QString Sender;       // the "SenderEMail" setting (SMTP only)
};

struct TBurnRequest {
    QString Device; // an entry of BurnerDevices()
    QString Label;  // disc label
    QString Folder; // the staged web album, ending with '/'
};

// A step of a running delivery for the wizard's progress page, callable from any thread.
// Returns false once the user has asked to stop.
// The action a burn reports while it erases the disc: stopping then would ruin the disc, so
// the wizard offers no Cancel during it.
inline QString ClearingCdAction() {
    return QCoreApplication::translate("AlbumDelivery", "Clearing CD-ROM...");
}

using TDeliveryReport =
    std::function<bool(const QString& Action, const QString& File, int Position, int Maximum)>;

struct TAlbumDelivery {
    std::function<void(const TMailRequest&, const TDeliveryReport&)> SendMail;
    std::function<void()> ShowEmailSettings;
    std::function<QStringList()> BurnerDevices;
    std::function<void(const TBurnRequest&, const TDeliveryReport&)> BurnCD;
    // The CD job's staging folder, emptied of what earlier jobs left there, ending with '/'.
    std::function<QString()> PrepareStagingFolder;
};

// Many mail servers refuse messages over 20 MB, and an archive grows by a third on the way.
inline constexpr qint64 kLargeMailArchive = 20'000'000;
// For an archive file over kLargeMailArchive: "The album archive is <size>, and many mail
// servers refuse messages over 20 MB."; empty for a smaller or missing file.
QString LargeArchiveNote(const QString& Archive);

// The registered services (all empty until the program registers them).
const TAlbumDelivery& AlbumDelivery();
// Replaces the registered services and returns the previous ones.
TAlbumDelivery SetAlbumDelivery(TAlbumDelivery Delivery);

} // namespace quillo
