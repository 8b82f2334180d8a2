// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// E-mail addresses as the user types them, read by the address-list rules of RFC 5322: a list
// separated by commas, each entry a bare address or a display name with an address in angle
// brackets; display names may be quoted (commas and all) and hold any Unicode text; comments
// in parentheses are ignored. Groups ("Friends: a@b, c@d;") are refused with a message.
//
// The address is given back in the form the SMTP envelope carries: ASCII, the domain in its
// IDNA form. A local part outside ASCII would need the server's SMTPUTF8, which is not used, so
// it is refused.
// Thread: any (pure functions).
#include <QList>
#include <QString>

namespace quillo {

struct MailAddress {
    QString displayName; // as the reader sees it, unquoted; may be empty
    QString address;     // local-part@domain, for the envelope

    bool operator==(const MailAddress&) const = default;
};

// Every address of the list, in order; empty entries are skipped. Raises quillo::Exception
// naming the first entry that is no address, or the group.
QList<MailAddress> parseAddressList(const QString& text);

// Exactly one address (the sender's): raises as above, and when the text holds none or more.
MailAddress parseMailbox(const QString& text);

} // namespace quillo
