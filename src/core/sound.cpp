// Sound routines on top of the platform's sound device.
#include "core/sound.h"

#include <cstdio>

#include "core/music_settings.h"
#include "core/paths.h"
#include "base/data_read.h"

namespace orv {

void PlaySoundFile(SoundDevice& sound, const std::string& programFolder, const std::string& name) {
  sound.PlayWav(ResolvePath(programFolder, "\\" + name + ".wav"));
}

// The explicit length 3 keeps the NUL in the set of refused characters; a plain literal would end
// before it.
std::string MusicPath(const std::string& programFolder, const std::string& name) {
  // A name is one file in the music folder, never a path of its own.
  if (name.empty() || name.find_first_of(std::string("/\\\0", 3)) != std::string::npos) return "";
  // Remembers the .ogg path, so a piece with neither file still comes back under a name that can
  // be reported.
  std::string first;
  for (const char* ext : {".ogg", ".wav"}) {
    std::string path = ResolvePath(programFolder, "\\Music\\" + name + ext);
    if (DataFileProblem(path).empty()) return path;
    if (first.empty()) first = path;
  }
  return first;  // names the missing piece in messages
}

void PlayMusic(SoundDevice& sound, SoundState& state, const std::string& programFolder, const std::string& name,
               bool repeat) {
  // Music that is off returns before any state changes, so no piece is recorded as playing.
  if (!state.MusicOn) return;
  const std::string path = MusicPath(programFolder, name);
  // Names that differ only in letter case find the same file: it plays on too.
  if (!path.empty() && path == state.MusicFile && state.MusicRepeat && repeat) return;
  // Taken before MusicFile is cleared, because the fade at the end depends on it.
  const bool wasPlaying = !state.MusicFile.empty();
  state.MusicFile.clear();
  // An empty path leaves the reason empty too, so the tests below check both.
  std::string why = path.empty() ? "" : DataFileProblem(path);
  if (why.empty() && !path.empty()) why = sound.PlayMusic(path, repeat);
  if (why.empty() && !path.empty()) {
    state.MusicFile = path;
    state.MusicRepeat = repeat;
    return;
  }
  if (wasPlaying) sound.FadeOutMusic();
  if (state.Verbose && !name.empty())
    std::fprintf(stderr, "orvanta: music \"%s\" not played: %s\n", name.c_str(),
                 path.empty() ? "not a file name" : (path + ": " + why).c_str());
}

void SetMusicOn(SoundDevice& sound, SoundState& state, bool on) {
  // A failed save is only reported; the choice still takes effect for this run.
  if (!state.SettingsFile.empty()) {
    const std::string why = SaveMusicOn(state.SettingsFile, on);
    if (!why.empty()) std::fprintf(stderr, "orvanta: the music setting is not kept: %s\n", why.c_str());
  }
  state.MusicOn = on;
  // Turning music on starts nothing by itself; the next PlayMusic call does.
  if (on || state.MusicFile.empty()) return;
  state.MusicFile.clear();
  sound.FadeOutMusic();
}

void StopMusic(SoundDevice& sound, MessageBoxes& boxes, SoundState& state) {
  std::string text;
  // Forgotten even if closing fails, or PlayMusic would take the same looping piece for one still
  // playing and skip it.
  state.MusicFile.clear();
  state.MciError = sound.CloseAll(text);
  if (state.MciError == 0) return;
  state.MciErrorText = text.substr(0, 128);
  state.MciErrorOk = !text.empty();
  if (state.MciErrorOk) boxes.Show(state.MciErrorText, "MCI ERROR", BoxIcon::Critical, BoxButtons::Ok);
}

}  // namespace orv
