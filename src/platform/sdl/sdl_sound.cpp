// Sound on SDL_mixer: one channel for WAVs, so a new sound cuts the one still playing, and music.
#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <filesystem>

#include "platform/sound.h"

namespace orv {

namespace {

constexpr int kWavChannel = 0;

// ALSA prints its own failures straight to stderr (a dozen lines on a machine without a sound
// card) before SDL can report one clean error. SDL loads the library itself at run time, so its
// error handler is silenced the same way, without linking to it.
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

class SdlSound : public SoundDevice {
 public:
  SdlSound() {
    SilenceAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      problem_ = std::string("no sound device (") + SDL_GetError() + "): the game runs silent";
      return;
    }
    subsystem_ = true;
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
      problem_ = std::string("no sound device (") + Mix_GetError() + "): the game runs silent";
      return;
    }
    open_ = true;
    Mix_AllocateChannels(1);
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
    // Regular files only: a pipe would block the loader and a device would never end.
    std::error_code ec;
    if (path.find('\0') != std::string::npos || !std::filesystem::is_regular_file(path, ec)) return;
    // The file is opened and closed here: SDL_mixer forgets to close it when the bytes are not
    // a sound it knows.
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) return;  // missing or unreadable: nothing plays, nothing is said
    Mix_Chunk* chunk = Mix_LoadWAV_RW(file, 0);
    SDL_RWclose(file);
    if (!chunk) return;
    // The old chunk may still be mixing: stop the channel before freeing it.
    Mix_HaltChannel(kWavChannel);
    FreeChunk();
    chunk_ = chunk;
    Mix_PlayChannel(kWavChannel, chunk_, 0);
  }

  void PlayMusic(const std::string& path, bool repeat) override {
    if (!open_) return;
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    if (!music) return;
    Mix_HaltMusic();
    FreeMusic();
    music_ = music;
    Mix_PlayMusic(music_, repeat ? -1 : 0);  // 0: once
  }

  int CloseAll(std::string& errorText) override {
    errorText.clear();
    if (!open_) return 0;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    FreeChunk();
    FreeMusic();
    return 0;
  }

  std::string LastSound() const override { return last_; }
  std::string Problem() const override { return problem_; }

 private:
  void FreeChunk() {
    if (chunk_) Mix_FreeChunk(chunk_);
    chunk_ = nullptr;
  }
  void FreeMusic() {
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
  }

  bool subsystem_ = false;
  bool open_ = false;
  Mix_Chunk* chunk_ = nullptr;
  Mix_Music* music_ = nullptr;
  std::string last_;
  std::string problem_;
};

}  // namespace

std::unique_ptr<SoundDevice> MakeSdlSound() { return std::make_unique<SdlSound>(); }

}  // namespace orv
