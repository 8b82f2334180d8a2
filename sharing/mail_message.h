// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One message to send: what the user typed plus the album archive to attach.
#include <QString>

namespace quillo {

struct TMailMessage {
    QString Subject;
    QString Body;       // line breaks CR LF, LF or CR
    QString Recipients; // addresses separated by commas ("Name <a@b>" is accepted too)
    QString Sender;     // the "From" address
    QString Attachment; // full path of the file to attach; empty: no attachment
};

} // namespace quillo
