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
  // The player's choice (settings file, command line or the front end's options panel).
  bool MusicOn = true;
  // Where the options panel keeps the choice for good (music.ini); "" keeps it for the run only.
  std::string SettingsFile;
  // Say on stderr which piece is missing (--verbose).
  bool Verbose = false;
  // The file of the piece last started and whether it loops; "" while silent.
  std::string MusicFile;
  bool MusicRepeat = false;
};

// Plays program folder + "\" + name + ".wav" asynchronously.
void PlaySoundFile(SoundDevice& sound, const std::string& programFolder, const std::string& name);
// Plays the piece "Music\" + name + ".ogg" (or ".wav"), looped when `repeat`. The looping piece
// already playing plays on; no name or a missing piece lets the old one fade out into silence.
// Never fails.
void PlayMusic(SoundDevice& sound, SoundState& state, const std::string& programFolder, const std::string& name,
               bool repeat);
// The player turned the music on or off: kept in the settings file when there is one (a file that
// cannot be written is reported on stderr), and at once: a piece playing fades out.
void SetMusicOn(SoundDevice& sound, SoundState& state, bool on);
// Closes all playback; a failure with a known description shows the "MCI ERROR" box.
void StopMusic(SoundDevice& sound, MessageBoxes& boxes, SoundState& state);

// The file a piece of music is read from ("" for a name that cannot name one).
std::string MusicPath(const std::string& programFolder, const std::string& name);

}  // namespace orv
