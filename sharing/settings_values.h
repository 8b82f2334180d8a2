// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The preferences the settings dialog edits, as one value: read from the settings store, checked
// the way "OK" checks them, and written back in the dialog's fixed order. The password is held
// in the clear only here, in memory; the store keeps its protected form.
// Thread: UI thread (the settings store is UI-thread only).
#include <QString>

namespace quillo {

class TOptions;

struct TSettingsValues {
    bool DisplayQuickStart = true;
    bool UseExternalEditor = false;
    QString ExternalEditor;
    int ThumbSize = 2;
    bool DefaultEmailClient = true;
    QString SMTPServer;
    QString SMTPPort = QStringLiteral("25"); // as typed
    QString SenderEMail;
    bool SMTPAuthentication = false;
    QString SMTPUserName;
    QString SMTPPassword; // clear text
    // The stored password lives in a keyring that could not be reached: SMTPPassword is empty
    // and saving keeps the stored one unless a new one was typed.
    bool SMTPPasswordUnavailable = false;
    bool SecureAuthentication = true; // the password only over an encrypted connection
    bool EjectCD = true;
    bool ClearCD = false;
    bool BestFit = true;
    bool UseThumbnailCache = true; // share thumbnails with the desktop's other programs
    QString SMTPCAFile; // a private mail server's certificate authority; empty: the system's
};

// The stored values; the password is unprotected.
TSettingsValues LoadSettingsValues(const TOptions& Store);

// Throws Exception with the message of the first check that fails, in this order: with the
// program's own sending, server, sender and port (a whole number above 0); with the external
// editor, its path and the file; with the program's own sending, a server made of blanks.
void CheckSettingsValues(const TSettingsValues& Values);

// Writes the values in the dialog's order. The password is stored protected; an unchanged
// password keeps its stored form, and so does an unreadable one for which none was typed.
void SaveSettingsValues(const TSettingsValues& Values, TOptions& Store);

} // namespace quillo
