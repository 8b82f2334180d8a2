#pragma once
// Sends one message through an SMTP server with libcurl: LOGIN authentication, a multipart
// message (the body text, then, with an attachment, an empty text part and the file in base64
// named after it), each recipient addressed.
//
// Connection security: port 465 is TLS from the first byte; on other ports STARTTLS is used
// when the server offers it and required when SecureAuthentication is on, so a server without
// TLS is refused before any password is sent. Certificates and host names are always verified.
// The attachment is streamed from its file, never held whole in memory.
//
// Thread: Send blocks and may run on any thread; the state is shared with the thread that
// watches it (steps, progress, cancel), through atomics only.
// Failure: raises quillo::Exception with the network's or the server's message (the server's
// last reply is appended to the library's text).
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

    // The addresses of a comma-separated recipients text ("Name <a@b>" gives a@b).
    static QStringList SplitRecipients(const QString& Recipients);
    // A header value: CR and LF become spaces; non-ASCII text becomes RFC 2047 words.
    static QByteArray EncodeHeader(const QString& Text);
};

} // namespace quillo
