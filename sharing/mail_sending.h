// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two ways a message leaves the program, as the desktop program and the command line call
// them: through the SMTP server of the settings, or handed to the desktop's mail program.
// Both wait for the end while the calling thread keeps processing its events (when an event
// loop exists), so windows stay responsive.
// Thread: the calling (UI) thread; the SMTP transfer runs on a worker thread of its own, which
// has ended when the call returns.
#include "sharing/mail_message.h"
#include "sharing/smtp_sender.h"
#include "sharing/smtp_settings.h"

#include <functional>

namespace quillo {

// Called on the calling thread when the step or the position changes; true asks to cancel.
using TSmtpStepFeedback = std::function<bool(TSmtpStep Step, int Percent)>;

// Raises quillo::Exception with the server's or the network's message.
void SendBySMTP(const TSmtpSettings& Settings, const TMailMessage& Message,
                const TSmtpStepFeedback& Feedback);

// Hands subject, body, recipients and attachment to the desktop's mail program (xdg-email) and
// returns its result: 0 on success, -1 when no mail program is found, otherwise the tool's
// failure code.
int SendMailByProgram(const TMailMessage& Message);

// SendMailByProgram, raising "Error sending E-Mail. Error code: <n>" for a non-zero result.
void SendByMailProgram(const TMailMessage& Message);

// The texts of the e-mail job and of the test message.
QString DefaultMailSubject();
QString InvitationText();
QString TestMessageText(const QString& Server, int Port, bool Authenticate,
                        const QString& UserName);

} // namespace quillo
