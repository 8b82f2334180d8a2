// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The publishing commands of the main window: "Create as Web Page...", "Burn on CD...",
// "Send by E-mail..." (the publishing wizard over the album shown) and "Settings...". Errors go
// out as Exception; the window's command runner shows them.
// It owns nothing: TPublishCommandTargets asks the window for the album each time.
// Thread: UI thread only.
#include <functional>

namespace quillo {

class TAlbum;

struct TPublishCommandTargets {
    std::function<TAlbum*()> Album; // the album shown, or null
};

class TPublishCommands {
public:
    explicit TPublishCommands(TPublishCommandTargets Targets);

    // Hands the publishing wizard the services that live beside it (the settings dialog) and
    // removes the mail archives an earlier run left; once, before the first command.
    static void RegisterPublishingServices();

    void actCreateAsWebPageExecute();
    void actBurnOnCDExecute();
    // Packs the album into a private folder of its own, by a job beside the UI thread, and
    // opens the wizard's e-mail job on it once it is complete (a failure is shown in a box).
    // The archive goes when the wizard closes, unless it was handed to the mail program,
    // which reads it later: then it goes when the program ends.
    void actSendByEmailExecute();
    void actSettingsExecute();

private:
    TPublishCommandTargets F;
};

} // namespace quillo
