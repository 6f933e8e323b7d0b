// Fuzz target: a sound file as the game plays it, read through the data reader, checked by the
// WAV reader and, when that accepts it, decoded by the mixer (SDL's dummy audio driver).
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "platform/sound.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = [] {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return "/tmp/orvanta-fuzz-wav-" + std::to_string(::getpid()) + ".wav";
  }();
  static std::unique_ptr<orv::SoundDevice> sound = orv::MakeSdlSound();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  orv::WavProblem(bytes);
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  sound->PlayWav(path);
  std::remove(path.c_str());
  std::string ignored;
  sound->CloseAll(ignored);
  return 0;
}
