// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The e-mail and CD services as the publishing wizard reaches them: SMTP or the desktop's mail
// program for the e-mail job, the recorders and the burner for the CD job, each reporting its
// steps to the wizard's progress page. The desktop program registers them at start-up.
// Thread: SendAlbumMail and BurnAlbumCD any: each blocks until the delivery has ended and
// reports on its own thread (the wizard runs them as pool jobs and forwards the steps to its
// window). BurnerDeviceEntries on the UI thread, not while a burn runs (the burn reads the
// addresses it listed).
#include "webalbum/album_delivery.h"

namespace quillo {

// SendMail: through the SMTP server of the settings ("Connecting to server...", "Sending
// message..." at 10, "Disconnecting..." at 90), after which the archive is removed (it is a
// copy of the whole album); or handed to the mail program, which reads the archive later, so
// it stays until the program ends (MailArchive::handedOver). Raises the server's or the network's
// message, or "Error sending E-Mail. Error code: <n>".
void SendAlbumMail(const TMailRequest& Request, const TDeliveryReport& Report);

// The recorders found, as the entries the CD page lists (none when the search fails).
QStringList BurnerDeviceEntries();

// Erases first when "ClearCD" is on ("Clearing CD-ROM...", 0 to 100), writes the staged folder
// ("Burning CD-ROM...", over the image's size), ejects when "EjectCD" is on. A report that
// returns false cancels the running erase or write. Raises "The Album CD could not be written:
// <reason>".
void BurnAlbumCD(const TBurnRequest& Request, const TDeliveryReport& Report);

// Fills the mail and CD entries of Delivery with the services above.
void AddSharingServices(TAlbumDelivery& Delivery);

} // namespace quillo
