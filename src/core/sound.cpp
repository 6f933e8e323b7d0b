// Sound routines on top of the platform's sound device.
#include "core/sound.h"

#include <filesystem>

#include "core/paths.h"

namespace orv {

void PlaySoundFile(SoundDevice& sound, const std::string& programFolder, const std::string& name) {
  sound.PlayWav(ResolvePath(programFolder, "\\" + name + ".wav"));
}

void PlayMusic(SoundDevice& sound, const std::string& programFolder, const std::string& name, bool repeat) {
  if (name.empty() || name.find('\0') != std::string::npos) return;
  for (const char* ext : {".ogg", ".wav"}) {
    std::string path = ResolvePath(programFolder, "\\Music\\" + name + ext);
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) {
      sound.PlayMusic(path, repeat);
      return;
    }
  }
}

void StopMusic(SoundDevice& sound, MessageBoxes& boxes, SoundState& state) {
  std::string text;
  state.MciError = sound.CloseAll(text);
  if (state.MciError == 0) return;
  state.MciErrorText = text.substr(0, 128);
  state.MciErrorOk = !text.empty();
  if (state.MciErrorOk) boxes.Show(state.MciErrorText, "MCI ERROR", BoxIcon::Critical, BoxButtons::Ok);
}

}  // namespace orv
