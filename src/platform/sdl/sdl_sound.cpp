// Sound on SDL_mixer: one channel for WAVs, so a new sound cuts the one still playing, and music.
// Every file is read whole through the size-checked data reader and decoded from memory.
#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <cstdint>
#include <memory>
#include <string>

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
std::string HeaderProblem(const std::string& b) {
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
      if (fmtLength < 16) return "";  // SDL says what is wrong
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

// A piece and the file bytes it is decoded from while it plays.
struct Piece {
  Mix_Music* Music = nullptr;
  std::unique_ptr<std::string> Bytes;
  bool Repeat = false;

  Piece() = default;
  Piece(const Piece&) = delete;
  Piece& operator=(const Piece&) = delete;
  Piece(Piece&& o) noexcept : Music(o.Music), Bytes(std::move(o.Bytes)), Repeat(o.Repeat) { o.Music = nullptr; }
  Piece& operator=(Piece&& o) noexcept {
    if (this != &o) {
      Free();
      Music = o.Music;
      Bytes = std::move(o.Bytes);
      Repeat = o.Repeat;
      o.Music = nullptr;
    }
    return *this;
  }
  ~Piece() { Free(); }
  // Only once the mixer no longer plays it: freeing a piece that fades would wait for the fade.
  void Free() {
    if (Music) Mix_FreeMusic(Music);
    Music = nullptr;
    Bytes.reset();
  }
};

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
    Mix_AllocateChannels(1);
    Mix_VolumeMusic(volume_);
  }

  ~SdlSound() override {
    std::string ignored;
    CloseAll(ignored);
    if (open_) Mix_CloseAudio();
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  void PlayWav(const std::string& path) override {
    last_ = path;
    if (!open_) return;
    // Missing, unreadable, too large or not a sound: nothing plays, nothing is said.
    std::string bytes;
    if (!ReadDataFile(path, bytes) || !WavProblem(bytes).empty()) return;
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!chunk) return;
    // The old chunk may still be mixing: stop the channel before freeing it.
    Mix_HaltChannel(kWavChannel);
    FreeChunk();
    chunk_ = chunk;
    Mix_PlayChannel(kWavChannel, chunk_, 0);
  }

  std::string PlayMusic(const std::string& path, bool repeat) override {
    if (!open_) return "";
    Piece next;
    next.Bytes = std::make_unique<std::string>();
    next.Repeat = repeat;
    std::string why;
    if (!ReadDataFile(path, *next.Bytes, &why)) {
      FadeOutMusic();
      return why;
    }
    next.Music = Mix_LoadMUS_RW(SDL_RWFromConstMem(next.Bytes->data(), static_cast<int>(next.Bytes->size())), 1);
    if (!next.Music) {
      FadeOutMusic();
      return std::string("not music the mixer can play (") + Mix_GetError() + ")";
    }
    pending_ = std::move(next);
    // Starting a piece while another fades out would block until the fade ends: the new one
    // waits for Pump instead.
    if (Mix_PlayingMusic() && Mix_FadingMusic() != MIX_FADING_OUT) Mix_FadeOutMusic(kFadeOutMs);
    Pump();
    return "";
  }

  void FadeOutMusic() override {
    if (!open_) return;
    pending_.Free();
    if (Mix_PlayingMusic() && Mix_FadingMusic() != MIX_FADING_OUT) Mix_FadeOutMusic(kFadeOutMs);
  }

  void SetMusicVolume(int percent) override {
    volume_ = (percent < 0 ? 0 : percent > 100 ? 100 : percent) * MIX_MAX_VOLUME / 100;
    if (open_) Mix_VolumeMusic(volume_);
  }

  int Pump() override {
    if (!open_) return -1;
    if (Mix_PlayingMusic()) return pending_.Music || Mix_FadingMusic() == MIX_FADING_OUT ? kPumpMs : -1;
    playing_.Free();  // ended or faded: its bytes go
    if (!pending_.Music) return -1;
    playing_ = std::move(pending_);
    Mix_VolumeMusic(volume_);
    Mix_PlayMusic(playing_.Music, playing_.Repeat ? -1 : 0);  // 0: once
    return -1;
  }

  int CloseAll(std::string& errorText) override {
    errorText.clear();
    if (!open_) return 0;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    FreeChunk();
    pending_.Free();
    playing_.Free();
    return 0;
  }

  std::string LastSound() const override { return last_; }
  std::string Problem() const override { return problem_; }

 private:
  void FreeChunk() {
    if (chunk_) Mix_FreeChunk(chunk_);
    chunk_ = nullptr;
  }

  bool subsystem_ = false;
  bool open_ = false;
  int volume_ = MIX_MAX_VOLUME;
  Mix_Chunk* chunk_ = nullptr;
  Piece playing_, pending_;
  std::string last_;
  std::string problem_;
};

}  // namespace

std::unique_ptr<SoundDevice> MakeSdlSound() { return std::make_unique<SdlSound>(); }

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
