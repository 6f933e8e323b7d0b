// The music settings a player's run starts with.
#include "app/music_settings.h"

#include <cstdio>
#include <vector>

namespace orv {

// Fills one settings value in two layers, so what the flag sets replaces what the file gave; a
// problem in either is printed and the run still starts.
void ApplyMusicSettings(const std::string& flag, bool verbose, SoundState& state, SoundDevice& device) {
  MusicSettings settings;
  std::vector<std::string> problems;
  state.SettingsFile = DefaultMusicSettingsPath();
  LoadMusicSettings(state.SettingsFile, settings, problems);
  for (const std::string& p : problems) std::fprintf(stderr, "orvanta: %s\n", p.c_str());
  std::string error;
  if (!flag.empty() && !ParseMusicFlag(flag, settings, error)) std::fprintf(stderr, "orvanta: %s\n", error.c_str());
  // On with volume 0 counts as off here.
  state.MusicOn = settings.On && settings.Volume > 0;
  state.Verbose = verbose;
  device.SetMusicVolume(settings.Volume);
}

}  // namespace orv
