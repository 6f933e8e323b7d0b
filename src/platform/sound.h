// Sound output: asynchronous WAV playback and background music.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace orv {

// A WAV is converted to the device's format when it is loaded; a small file of a low rate can
// grow forty-fold, so the converted size has a limit of its own beside the file's.
inline constexpr uint64_t kMaxDecodedSoundBytes = 32u << 20;

class SoundDevice {
 public:
  virtual ~SoundDevice() = default;
  // Starts the WAV at path and returns at once; it cuts any sound still playing. A missing or
  // unreadable file plays nothing and reports nothing.
  virtual void PlayWav(const std::string& path) = 0;
  // Starts the piece of music in the file at path, looped or once; a piece still playing fades
  // out first. Returns "" or why the file cannot be played (whatever played then fades out).
  virtual std::string PlayMusic(const std::string& path, bool repeat) = 0;
  // Lets the playing piece fade out into silence.
  virtual void FadeOutMusic() = 0;
  // Music volume from 0 to 100.
  virtual void SetMusicVolume(int percent) { (void)percent; }
  // Work left for the shell's thread (a piece waiting for the old one to fade): call again
  // within the returned milliseconds, or not at all for -1.
  virtual int Pump() { return -1; }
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

// Music plays at these rates and channel counts only: the mixer resamples everything else, and
// at the extremes that costs memory out of all proportion (a piece claiming 1 Hz) or plays silence.
inline constexpr int kMinMusicRate = 8000, kMaxMusicRate = 48000;
inline constexpr int kMaxMusicChannels = 2;

// Why the bytes of a music file cannot be played, or "". A piece is what its name says it is: a
// ".wav" a WAV, anything else Ogg Vorbis, judged from its first bytes and header only (the mixer
// would otherwise guess the format from the content and hand a MIDI file to its synthesiser).
std::string MusicProblem(const std::string& path, const std::string& bytes);

// Why the bytes of a WAV file cannot be played, or "": not a WAV the decoder reads, or more than
// kMaxDecodedSoundBytes once converted for the device. Needs no sound device.
std::string WavProblem(const std::string& bytes);

}  // namespace orv
