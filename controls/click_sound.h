// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The short click played by skinned buttons, without waiting for it to end.
// It is handed to a desktop sound player (paplay, else aplay) started as a detached process;
// where neither exists, or no audio device answers, nothing is heard and nothing is reported.
// Thread: UI thread.
#include <functional>

namespace quillo {

void PlayClickSound();

// Replaces how the sound is played (tests count the calls; a silent start can mute it).
// Returns the previous hook; an empty hook restores the desktop player.
using ClickSoundHook = std::function<void()>;
ClickSoundHook SetClickSoundHook(ClickSoundHook hook);

} // namespace quillo
