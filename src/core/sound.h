// The game's sound routines: a fire-and-forget WAV, the music entry point, and closing it all.
#pragma once

#include <cstdint>
#include <string>

#include "platform/message_box.h"
#include "platform/sound.h"

namespace orv {

struct SoundState {
  int32_t MciError = 0;
  std::string MciErrorText;
  bool MciErrorOk = false;
};

// Plays program folder + "\" + name + ".wav" asynchronously.
void PlaySoundFile(SoundDevice& sound, const std::string& programFolder, const std::string& name);
// Plays "Music/" + name + ".ogg" or ".wav" when such a file exists; never fails.
void PlayMusic(SoundDevice& sound, const std::string& programFolder, const std::string& name, bool repeat);
// Closes all playback; a failure with a known description shows the "MCI ERROR" box.
void StopMusic(SoundDevice& sound, MessageBoxes& boxes, SoundState& state);

}  // namespace orv
