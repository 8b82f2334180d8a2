// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The desktop's light/dark preference, as the desktop portal's settings give it
// ("org.freedesktop.appearance" "color-scheme": 0 no preference, 1 prefer dark, 2 prefer
// light). No session bus, no portal, an error or no answer within the time limit: no
// preference, silently. Thread: any thread with an event dispatcher (a blocking D-Bus call).
#include <QVariant>

namespace quillo {

enum class ColourScheme { NoPreference, Dark, Light };

// The scheme a "color-scheme" value stands for, unwrapping the variants D-Bus nests it in;
// anything else is no preference.
ColourScheme ColourSchemeFromSetting(const QVariant& value);

// Asks the portal on the session bus, waiting at most TimeoutMs for its answer.
ColourScheme DesktopColourScheme(int TimeoutMs = 500);

} // namespace quillo
