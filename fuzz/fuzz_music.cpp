// Fuzz target: a piece of music as a level opens it, under both names a piece may have (".ogg"
// and ".wav"): checked, opened by the mixer when the check accepts it, started and stopped
// (SDL's dummy audio driver). Seeds: orvanta-music-corpus.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "platform/sound.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string stem = [] {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return "/tmp/orvanta-fuzz-music-" + std::to_string(::getpid());
  }();
  static std::unique_ptr<orv::SoundDevice> sound = orv::MakeSdlSound();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  for (const char* ext : {".ogg", ".wav"}) {
    const std::string path = stem + ext;
    orv::MusicProblem(path, bytes);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    sound->PlayMusic(path, true);
    sound->Pump();
    std::string ignored;
    sound->CloseAll(ignored);
    std::remove(path.c_str());
  }
  return 0;
}
