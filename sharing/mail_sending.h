// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two ways a message leaves the program, as the desktop program and the command line call
// them: through the SMTP server of the settings, or handed to the desktop's mail program.
// Both block the calling thread until the end; a window that must stay responsive runs them as
// a job of the process's pools (base/background_jobs.h) and takes the outcome from its future.
// Thread: any, usually a pool job or the command line's main thread; the SMTP transfer itself
// runs as a Waiting job, which has ended when the call returns. Feedback is called on the
// calling thread.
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
