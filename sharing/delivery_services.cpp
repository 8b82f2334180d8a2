// SPDX-License-Identifier: GPL-3.0-or-later
#include "sharing/delivery_services.h"

#include "base/exception.h"
#include "base/globals.h"
#include "base/options.h"
#include "sharing/cd_job.h"
#include "sharing/mail_archive.h"
#include "sharing/mail_sending.h"
#include "sharing/sharing_log.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QScopeGuard>
#include <limits>

namespace quillo {

namespace {
// The address behind each entry of the last listing; an entry typed or kept from elsewhere is
// taken as an address itself.
QHash<QString, QString>& listedAddresses() {
    // Made on the first call and kept between calls: BurnerDeviceEntries refills it and
    // BurnAlbumCD reads it. No lock guards it, hence the rule that listing and burning must not
    // overlap.
    static QHash<QString, QString> addresses;
    return addresses;
}

// An option counts as off while no Options object exists.
bool option(const char* name) {
    return Options && Options->Option(QLatin1String(name)).AsBoolean();
}
} // namespace

// Reports a single step and returns at once when the mail program takes over; the SMTP way blocks
// and reports through a callback. That way needs Options to be set, as it is dereferenced for the
// server settings.
void SendAlbumMail(const TMailRequest& Request, const TDeliveryReport& Report) {
    const TMailMessage message{Request.Subject, Request.Body, Request.Recipients, Request.Sender,
                               Request.Attachment};
    if (!Request.UseSmtp) {
        if (Report)
            Report(QCoreApplication::translate("AlbumDelivery", "Sending message..."),
                   Request.Attachment, 10, 100);
        SendByMailProgram(message);
        MailArchive::handedOver(Request.Attachment); // the mail program reads it while it runs
        return;
    }
    // Set up before the settings are read and the server is contacted, so the archive is removed
    // on an exception from either as well as after a normal end. The mail program's branch has
    // returned by now and keeps its file.
    auto remove = qScopeGuard([&] {
        if (!Request.Attachment.isEmpty() && QFile::exists(Request.Attachment) &&
            !QFile::remove(Request.Attachment))
            qCWarning(lcSharing) << "Cannot remove the sent archive" << Request.Attachment;
    });
    const TSmtpSettings settings = TSmtpSettings::FromOptions(*Options);
    if (Report)
        Report(QCoreApplication::translate("AlbumDelivery", "Connecting to server..."),
               Request.Attachment, 0, 100);
    // The callback's answer is the reverse of Report's: false from Report (stop) becomes true
    // here. Without a Report it is false, so the sending goes on.
    SendBySMTP(settings, message, [&](TSmtpStep step, int percent) {
        if (!Report) return false;
        switch (step) {
        case TSmtpStep::Sending:
            return !Report(QCoreApplication::translate("AlbumDelivery", "Sending message..."),
                           Request.Attachment, percent, 100);
        // Both closing steps show a fixed 90 and ignore percent.
        case TSmtpStep::Disconnecting:
        case TSmtpStep::Done:
            return !Report(QCoreApplication::translate("AlbumDelivery", "Disconnecting..."),
                           Request.Attachment, 90, 100);
        default:
            return !Report(QCoreApplication::translate("AlbumDelivery", "Connecting to server..."),
                           Request.Attachment, 0, 100);
        }
    });
}

QStringList BurnerDeviceEntries() {
    QStringList entries;
    QHash<QString, QString>& addresses = listedAddresses();
    // Emptied first, so that entries of an earlier listing no longer map to an address.
    addresses.clear();
    try {
        // When Recorders() throws, the loop has not begun and the returned list is empty.
        for (const TRecorder& recorder : TCdBurner::Recorders()) {
            entries << recorder.Display();
            addresses.insert(recorder.Display(), recorder.Address);
        }
    } catch (const Exception& e) {
        // The page then says that no recorder was found; the reason is only logged.
        qCWarning(lcSharing) << "Listing the recorders failed:" << e.message();
    }
    return entries;
}

void BurnAlbumCD(const TBurnRequest& Request, const TDeliveryReport& Report) {
    if (Report)
        Report(QCoreApplication::translate("AlbumDelivery", "Preparing CD-ROM..."), Request.Folder,
               0, 100);
    TCdBurner::TRequest request;
    request.Address = listedAddresses().value(Request.Device, Request.Device);
    request.Folder = Request.Folder;
    request.VolumeId = Request.Label;
    request.Erase = option("ClearCD");
    request.Eject = option("EjectCD");
    BurnFolder(request, [&](TBurnPhase phase, qint64 position, qint64 maximum) {
        if (!Report) return false;
        // The progress bar counts in int: a DVD-sized image is shown in KiB.
        while (maximum > std::numeric_limits<int>::max()) {
            // Both values shrink together, so their ratio holds: 2,350,000,000 of 4,700,000,000
            // bytes becomes 2,294,921 of 4,589,843 after one round, which fits an int.
            position /= 1024;
            maximum /= 1024;
        }
        switch (phase) {
        // Erasing is shown on a scale of 100, whatever maximum says.
        case TBurnPhase::Erasing:
            return !Report(ClearingCdAction(), Request.Folder, int(position), 100);
        case TBurnPhase::Writing:
        case TBurnPhase::Done:
            return !Report(QCoreApplication::translate("AlbumDelivery", "Burning CD-ROM..."),
                           Request.Folder, int(position), int(maximum));
        default:
            return !Report(QCoreApplication::translate("AlbumDelivery", "Preparing CD-ROM..."),
                           Request.Folder, 0, 100);
        }
    });
}

void AddSharingServices(TAlbumDelivery& Delivery) {
    Delivery.SendMail = SendAlbumMail;
    Delivery.BurnerDevices = BurnerDeviceEntries;
    Delivery.BurnCD = BurnAlbumCD;
    Delivery.PrepareStagingFolder = [] { return PrepareStagingFolder(); };
}

} // namespace quillo
