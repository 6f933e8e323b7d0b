// Sound output: asynchronous WAV playback and background music.
#pragma once

#include <memory>
#include <string>

namespace orv {

class SoundDevice {
 public:
  virtual ~SoundDevice() = default;
  // Starts the WAV at path and returns at once; it cuts any sound still playing. A missing or
  // unreadable file plays nothing and reports nothing.
  virtual void PlayWav(const std::string& path) = 0;
  // Starts looping (or one-shot) music from a file; a missing file does nothing.
  virtual void PlayMusic(const std::string& path, bool repeat) = 0;
  // Closes everything opened for playback. Returns 0, or an error code with its text.
  virtual int CloseAll(std::string& errorText) = 0;
  // What was last asked to play (for tests and the headless runner).
  virtual std::string LastSound() const = 0;
  // Why nothing can be heard ("" when sound works or silence was asked for).
  virtual std::string Problem() const { return ""; }
};

// No device at all: everything is silently nothing.
std::unique_ptr<SoundDevice> MakeSilentSound();
// SDL audio; falls back to silence when no device opens (SDL_AUDIODRIVER=dummy works).
std::unique_ptr<SoundDevice> MakeSdlSound();

}  // namespace orv
