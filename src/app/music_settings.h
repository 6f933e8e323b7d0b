// The player's music choice at the start of a run: the settings file, then the command line.
#pragma once

#include <string>

#include "core/music_settings.h"
#include "core/sound.h"
#include "platform/sound.h"

namespace orv {

// The settings file, then the flag (when given), handed to the sound state and the device, which
// also learns the file, so that the options panel's choice is kept there; problems go to stderr.
void ApplyMusicSettings(const std::string& flag, bool verbose, SoundState& state, SoundDevice& device);

}  // namespace orv
