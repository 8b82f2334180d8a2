// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Header values of the messages we write, as RFC 5322, 2047 and 2231 want them: ASCII only,
// lines folded before 78 characters, text outside ASCII in encoded words (UTF-8, base64), an
// address always outside any encoded word, and a file name outside ASCII (or a long one) as an
// RFC 2231 parameter, in the content type's name and in the disposition's file name. CR and LF
// in the user's text become spaces, so no text can start a header of its own.
// Thread: any (pure functions).
#include "sharing/mail_address.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace quillo {

// An unstructured value (Subject). Used is the length of "Name: " before it on its line.
QByteArray encodeUnstructured(const QString& text, int used);

// One address: the bare address, or the display name (quoted or encoded) and the address in
// angle brackets.
QByteArray encodeMailbox(const MailAddress& mailbox, int used);

// Addresses separated by commas, folded between addresses.
QByteArray encodeAddressList(const QList<MailAddress>& addresses, int used);

// The Content-Type value of an attachment with its name parameter.
QByteArray attachmentContentType(const QByteArray& mimeType, const QString& fileName);

// The Content-Disposition value "attachment" with the file name parameter.
QByteArray attachmentDisposition(const QString& fileName);

} // namespace quillo
