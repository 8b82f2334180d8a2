// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Sends one message through an SMTP server with libcurl: LOGIN authentication, a multipart
// message (the body text, then, with an attachment, an empty text part and the file in base64
// named after it), each recipient addressed. Addresses are read as RFC 5322 address lists
// (sharing/mail_address.h); headers are written by sharing/mail_headers.h.
//
// Connection security: port 465 is TLS from the first byte; on other ports STARTTLS is used
// when the server offers it. With authentication and SecureAuthentication on (the default), TLS
// is required, so a server without it, or a man in the middle who hides its offer, is refused
// before any password is sent; with SecureAuthentication off the user has allowed the password
// in the clear; without authentication nothing is refused for want of TLS. Certificates and
// host names are always verified, against CaFile when one is set.
// The attachment is streamed from its file, never held whole in memory. A message larger than
// the size the server announces (EHLO SIZE) is stopped before its transfer.
//
// Thread: Send blocks and may run on any thread; the state is shared with the thread that
// watches it (steps, progress, cancel), through atomics only.
// Failure: raises quillo::Exception in words: the step the server refused and its own reply
// (never the reply to the closing QUIT), what was wrong with a certificate, or the network's
// message.
#include "sharing/mail_message.h"
#include "sharing/smtp_settings.h"

#include <atomic>

namespace quillo {

enum class TSmtpStep { Idle, Connecting, Sending, Disconnecting, Done };

class TSmtpSender {
public:
    struct TState {
        std::atomic<TSmtpStep> Step{TSmtpStep::Idle};
        std::atomic<unsigned> Reached{0}; // bit n: step n was entered (none is skipped)
        std::atomic<int> Percent{0};      // 10 when sending starts, up to 90 at its end
        std::atomic<bool> Cancel{false};  // set by the watcher; Send then fails at once
    };

    static void Send(const TSmtpSettings& Settings, const TMailMessage& Message,
                     TState* State = nullptr);
};

} // namespace quillo
