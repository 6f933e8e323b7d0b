// Sound on SDL_mixer: one channel for WAVs, so a new sound cuts the one still playing, and music.
// Every file is read whole through the size-checked data reader and decoded from memory.
#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "base/data_read.h"
#include "platform/sound.h"

namespace orv {

namespace {

constexpr int kWavChannel = 0;
// The rate of the world's sounds and music: mixing at it spares converting every sample, and
// mixing half as many samples as at 44.1 kHz keeps the game's own share of a core small.
constexpr int kMixRate = 22050;
// Long enough to hear a piece leave, short enough that the next one follows a level change.
constexpr int kFadeOutMs = 400;
// Samples the mixer fills at a time: about 46 ms at the mixer's rate. A browser's audio runs at
// its own rate (48 kHz as a rule) and fills each buffer on the page's thread, so there the buffer
// is twice as long in samples: the same wait before a sound is heard, half as many calls.
#ifdef __EMSCRIPTEN__
constexpr int kMixChunk = 2048;
#else
constexpr int kMixChunk = 1024;
#endif
// How often a piece waiting for the old one to fade asks the shell to look again.
constexpr int kPumpMs = 20;

// ALSA prints its own failures straight to stderr (a dozen lines on a machine without a sound
// card) before SDL can report one clean error. SDL loads the library itself at run time, so its
// error handler is silenced the same way, without linking to it.
#ifdef __EMSCRIPTEN__
// A browser plays through its own audio: there is no ALSA to silence.
void SilenceAlsa() {}
#else
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

void SilenceAlsa() {
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  static bool done = false;
  if (done) return;
  done = true;
  void* lib = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
  if (!lib) return;  // kept loaded: SDL will use the same copy
  if (auto set = reinterpret_cast<SetHandler>(dlsym(lib, "snd_lib_error_set_handler")))
    set(IgnoreAlsaError);
}
#endif

// Bytes per second of 16-bit stereo at the mixer's rate: what a WAV becomes once loaded.
constexpr uint64_t kDeviceBytesPerSecond = uint64_t{kMixRate} * 2 * 2;

// Why FRAMES frames at RATE per second take too much once converted for the device, or "".
std::string LengthProblem(uint64_t frames, uint64_t rate) {
  const uint64_t ms = frames / rate * 1000 + frames % rate * 1000 / rate;
  const uint64_t converted = ms > UINT64_MAX / kDeviceBytesPerSecond ? UINT64_MAX : ms * kDeviceBytesPerSecond / 1000;
  if (converted <= kMaxDecodedSoundBytes) return "";
  return std::to_string(ms / 1000) + " s of sound, " + std::to_string(converted >> 20) +
         " MB once converted, more than the " + std::to_string(kMaxDecodedSoundBytes >> 20) + " MB a sound may take";
}

uint32_t Le32(const std::string& b, size_t at) {
  return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) | static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}
uint16_t Le16(const std::string& b, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

// The RIFF chunks up to the first data chunk after the format, walked as SDL walks them (an odd
// chunk is followed by a pad byte). Every chunk up to there must lie inside the file, so SDL never
// sizes a buffer by a length the file does not hold; a truncated sound is refused rather than
// played in part. The length is then judged from the header, before anything is decoded.
// FMT receives where the format chunk's body starts; a piece of music streams, so its length is
// not judged.
std::string HeaderProblem(const std::string& b, size_t* fmtAt = nullptr, bool judgeLength = true) {
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0)
    return "not a WAV sound (no RIFF WAVE header)";
  size_t at = 12, fmt = 0, fmtLength = 0;
  while (true) {
    if (b.size() - at < 8) return fmt ? "not a WAV sound (no data chunk)" : "not a WAV sound (no fmt chunk)";
    std::string id = b.substr(at, 4);
    for (char& c : id)
      if (c < ' ' || c > '~') c = '?';  // the name goes to a terminal
    const uint64_t length = Le32(b, at + 4);
    at += 8;
    if (length > b.size() - at)
      return "not a WAV sound (its " + id + " chunk declares " + std::to_string(length) + " bytes, the file holds " +
             std::to_string(b.size() - at) + ")";
    if (id == "fmt " && !fmt) {
      fmt = at;
      fmtLength = length;
    } else if (id == "data" && fmt) {
      if (fmtAt) *fmtAt = fmtLength < 16 ? 0 : fmt;
      if (fmtLength < 16 || !judgeLength) return "";  // SDL says what is wrong
      uint16_t tag = Le16(b, fmt);
      if (tag == 0xFFFE && fmtLength >= 26) tag = Le16(b, fmt + 24);  // extensible: the sub-format
      // PCM, float, A-law, mu-law: one frame per block. ADPCM decodes to at most four times the
      // file, so its length is judged once decoded.
      const bool framePerBlock = tag == 1 || tag == 3 || tag == 6 || tag == 7;
      const uint64_t rate = Le32(b, fmt + 4), blockAlign = Le16(b, fmt + 12);
      if (!framePerBlock || rate == 0 || blockAlign == 0) return "";
      // Whole frames only: never more than SDL decodes, so nothing is refused here that it plays.
      return LengthProblem(length / blockAlign, rate);
    }
    at += length + (length & 1);
    if (at > b.size()) at = b.size();
  }
}

std::string RateProblem(const char* kind, uint64_t rate, uint64_t channels) {
  if (channels >= 1 && channels <= kMaxMusicChannels && rate >= kMinMusicRate && rate <= kMaxMusicRate) return "";
  return std::string(kind) + " of " + std::to_string(channels) + (channels == 1 ? " channel" : " channels") + " at " +
         std::to_string(rate) + " Hz: music plays with 1 or 2 channels at " + std::to_string(kMinMusicRate) + " to " +
         std::to_string(kMaxMusicRate) + " Hz";
}

// An Ogg stream starts with a page whose first packet is the codec's identification header; for
// Vorbis that packet is 0x01 "vorbis", a version of 0, the channel count and the rate.
std::string OggVorbisProblem(const std::string& b) {
  constexpr size_t kPageHeader = 27;
  if (b.size() < kPageHeader || b.compare(0, 4, "OggS") != 0 || b[4] != 0) return "not an Ogg Vorbis file";
  const size_t segments = static_cast<uint8_t>(b[26]);
  const size_t packet = kPageHeader + segments;
  if (segments == 0 || b.size() < packet + 30) return "not an Ogg Vorbis file (its first page is cut short)";
  if (b.compare(packet, 7, "\x01vorbis") != 0) return "an Ogg file, but not Vorbis";
  if (Le32(b, packet + 7) != 0) return "an Ogg Vorbis file of an unknown version";
  return RateProblem("an Ogg Vorbis piece", Le32(b, packet + 12), static_cast<uint8_t>(b[packet + 11]));
}

std::string LowerExtension(const std::string& path) {
  const size_t dot = path.find_last_of("./");
  std::string ext = dot == std::string::npos || path[dot] != '.' ? "" : path.substr(dot);
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return ext;
}

bool IsWavName(const std::string& path) { return LowerExtension(path) == ".wav"; }

// A piece and the file bytes it is decoded from while it plays. It is freed by the device, through
// the mixer, never by its own destructor.
struct Piece {
  Mix_Music* Music = nullptr;
  std::unique_ptr<std::string> Bytes;
  bool Repeat = false;
};

// The mixer's thread, filling a buffer, holds the audio lock that every call into the mixer takes;
// a decoder stuck there once froze the game in its next call. What the game's thread needs each
// frame it learns without the lock: the mixer sets this when a piece has ended or faded out.
std::atomic<bool> gMusicEnded{true};
void OnMusicEnded() { gMusicEnded = true; }

#ifdef __EMSCRIPTEN__
// The browser mixes on the page's own thread, between the game's calls: nothing can hold the lock.
class MixerCalls {
 public:
  bool Call(const std::function<void()>& call) {
    call();
    return true;
  }
  static void Release(MixerCalls* calls) { delete calls; }
};
#else
// How long the game's thread waits for one call into the mixer before it goes on silent.
constexpr auto kMixerWait = std::chrono::milliseconds(1500);
// Calls into the mixer run on a thread of their own, one at a time, and the game's thread waits
// for each at most kMixerWait. A call that never returns leaves its thread behind, and every later
// call is refused at once.
class MixerCalls {
 public:
  MixerCalls() : thread_([this] { Run(); }) {}

  bool Call(std::function<void()> call) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (!done_.wait_for(lock, kMixerWait, [this] { return !job_; })) return false;  // the call before never came back
    job_ = std::move(call);
    wake_.notify_all();
    return done_.wait_for(lock, kMixerWait, [this] { return !job_; });
  }

  // Ends the thread, or, while it is stuck in a call, leaves it and this object to the process.
  static void Release(MixerCalls* calls) {
    {
      std::unique_lock<std::mutex> lock(calls->mutex_);
      if (calls->job_) {
        calls->thread_.detach();
        return;
      }
      calls->stop_ = true;
      calls->wake_.notify_all();
    }
    calls->thread_.join();
    delete calls;
  }

 private:
  void Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
      wake_.wait(lock, [this] { return stop_ || job_; });
      if (stop_) {
        // SDL keeps the error text of a thread it did not start until that thread lets it go.
        SDL_TLSCleanup();
        return;
      }
      lock.unlock();
      job_();
      lock.lock();
      job_ = nullptr;
      done_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::function<void()> job_;
  bool stop_ = false;
  std::thread thread_;
};
#endif

class SdlSound : public SoundDevice {
 public:
  SdlSound() {
    SilenceAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      problem_ = std::string("no sound device (") + SDL_GetError() + "): the game runs silent";
      return;
    }
    subsystem_ = true;
    if (Mix_OpenAudio(kMixRate, MIX_DEFAULT_FORMAT, 2, kMixChunk) != 0) {
      problem_ = std::string("no sound device (") + Mix_GetError() + "): the game runs silent";
      return;
    }
    open_ = true;
    gMusicEnded = true;
    Mix_AllocateChannels(1);
    Mix_VolumeMusic(volume_);
    Mix_HookMusicFinished(OnMusicEnded);
  }

  ~SdlSound() override {
    if (open_) {
      // A mixer that has come back meanwhile is closed after all; one that has not is left as it is.
      if (stuck_ && calls_->Call([] {})) stuck_ = false;
      std::string ignored;
      CloseAll(ignored);
      Mixer([] {
        Mix_HookMusicFinished(nullptr);
        Mix_CloseAudio();
      });
    }
    MixerCalls::Release(calls_);
    if (stuck_) {
      // The mixer may still read what it was given.
      (void)playing_.Bytes.release();
      (void)pending_.Bytes.release();
    } else if (subsystem_) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
  }

  void PlayWav(const std::string& path) override {
    last_ = path;
    if (!Usable()) return;
    // Missing, unreadable, too large or not a sound: nothing plays, nothing is said.
    std::string bytes;
    if (!ReadDataFile(path, bytes) || !WavProblem(bytes).empty()) return;
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!chunk) return;
    // The old chunk may still be mixing: stop the channel before freeing it.
    Mix_Chunk* old = chunk_;
    chunk_ = chunk;
    Mixer([old, chunk] {
      Mix_HaltChannel(kWavChannel);
      if (old) Mix_FreeChunk(old);
      Mix_PlayChannel(kWavChannel, chunk, 0);
    });
  }

  std::string PlayMusic(const std::string& path, bool repeat) override {
    if (!Usable()) return "";
    Piece next;
    next.Bytes = std::make_unique<std::string>();
    next.Repeat = repeat;
    std::string why;
    if (!ReadDataFile(path, *next.Bytes, &why) || !(why = MusicProblem(path, *next.Bytes)).empty()) {
      FadeOutMusic();
      return why;
    }
    // Only the decoder the name asks for: the mixer's own guess from the content would take a
    // MIDI file to its synthesiser.
    next.Music = Mix_LoadMUSType_RW(SDL_RWFromConstMem(next.Bytes->data(), static_cast<int>(next.Bytes->size())),
                                    IsWavName(path) ? MUS_WAV : MUS_OGG, 1);
    if (!next.Music) {
      FadeOutMusic();
      return std::string("not music the mixer can play (") + Mix_GetError() + ")";
    }
    Free(pending_);
    pending_ = std::move(next);
    // Starting a piece while another fades out would block until the fade ends: the new one
    // waits for Pump instead.
    StartFade();
    Pump();
    return "";
  }

  void FadeOutMusic() override {
    if (!Usable()) return;
    Free(pending_);
    StartFade();
  }

  void SetMusicVolume(int percent) override {
    volume_ = (percent < 0 ? 0 : percent > 100 ? 100 : percent) * MIX_MAX_VOLUME / 100;
    if (Usable()) Mixer([v = volume_] { Mix_VolumeMusic(v); });
  }

  // Called every frame: asks the mixer nothing while a piece plays.
  int Pump() override {
    if (!Usable()) return -1;
    if (playing_.Music && !gMusicEnded) return pending_.Music || fading_ ? kPumpMs : -1;
    Free(playing_);  // ended or faded: its bytes go
    fading_ = false;
    if (!pending_.Music || stuck_) return -1;
    playing_ = std::move(pending_);
    pending_ = Piece();
    gMusicEnded = false;
    // Written by the mixer's call, which may outlive this frame when it never comes back.
    auto started = std::make_shared<bool>(false);
    Mixer([music = playing_.Music, loops = playing_.Repeat ? -1 : 0, v = volume_, started] {  // 0: once
      Mix_VolumeMusic(v);
      *started = Mix_PlayMusic(music, loops) == 0;
    });
    if (!*started && !stuck_) {
      gMusicEnded = true;
      Free(playing_);
    }
    return -1;
  }

  int CloseAll(std::string& errorText) override {
    errorText.clear();
    if (!Usable()) return 0;
    Mix_Chunk* chunk = chunk_;
    chunk_ = nullptr;
    Mixer([chunk] {
      Mix_HaltChannel(-1);
      Mix_HaltMusic();
      if (chunk) Mix_FreeChunk(chunk);
    });
    Free(pending_);
    Free(playing_);
    fading_ = false;
    return 0;
  }

  std::string LastSound() const override { return last_; }
  std::string Problem() const override { return problem_; }

 private:
  // Runs a call into the mixer; false when it did not come back in time, and from then on the
  // game goes on silent, said once.
  bool Mixer(std::function<void()> call) {
    if (stuck_) return false;
    if (calls_->Call(std::move(call))) return true;
    stuck_ = true;
    problem_ = "the sound device stopped answering: the game goes on silent";
    std::fprintf(stderr, "orvanta: %s\n", problem_.c_str());
    return false;
  }
  bool Usable() const { return open_ && !stuck_; }

  // Only once the mixer no longer plays it: freeing a piece that fades would wait for the fade.
  void Free(Piece& piece) {
    if (piece.Music && !Mixer([music = piece.Music] { Mix_FreeMusic(music); })) {
      (void)piece.Bytes.release();  // the mixer may still read them
    }
    piece.Music = nullptr;
    piece.Bytes.reset();
  }

  void StartFade() {
    if (playing_.Music && !gMusicEnded && !fading_) {
      fading_ = true;
      Mixer([] { Mix_FadeOutMusic(kFadeOutMs); });
    }
  }

  MixerCalls* calls_ = new MixerCalls;
  bool subsystem_ = false;
  bool open_ = false;
  bool stuck_ = false;
  bool fading_ = false;  // the playing piece was asked to fade out
  int volume_ = MIX_MAX_VOLUME;
  Mix_Chunk* chunk_ = nullptr;
  Piece playing_, pending_;
  std::string last_;
  std::string problem_;
};

}  // namespace

std::unique_ptr<SoundDevice> MakeSdlSound() { return std::make_unique<SdlSound>(); }

std::string MusicProblem(const std::string& path, const std::string& bytes) {
  if (bytes.size() > static_cast<size_t>(INT32_MAX)) return "too large";
  if (!IsWavName(path)) return OggVorbisProblem(bytes);
  size_t fmt = 0;
  if (std::string why = HeaderProblem(bytes, &fmt, false); !why.empty()) return why;
  if (!fmt) return "not a WAV sound (its fmt chunk is cut short)";
  return RateProblem("a WAV piece", Le32(bytes, fmt + 4), Le16(bytes, fmt + 2));
}

std::string WavProblem(const std::string& bytes) {
  if (bytes.size() > static_cast<size_t>(INT32_MAX)) return "too large";
  // SDL takes the chunk sizes on trust (a data chunk declaring 4 GB gets a 4 GB buffer): the
  // header is checked against the file first.
  if (std::string why = HeaderProblem(bytes); !why.empty()) return why;
  SDL_AudioSpec decoded{};
  Uint8* samples = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, &decoded, &samples, &length))
    return std::string("not a WAV sound (") + SDL_GetError() + ")";
  SDL_FreeWAV(samples);
  const uint64_t frameBytes = static_cast<uint64_t>(SDL_AUDIO_BITSIZE(decoded.format)) / 8 * decoded.channels;
  if (frameBytes == 0 || decoded.freq <= 0) return "not a WAV sound (no samples)";
  return LengthProblem(uint64_t{length} / frameBytes, static_cast<uint64_t>(decoded.freq));
}

}  // namespace orv
