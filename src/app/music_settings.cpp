// Music settings: a small INI file in the configuration folder and the --music flag.
#include "app/music_settings.h"

#include <cstdio>
#include <cctype>
#include <cstdlib>

#include "base/data_read.h"
#include "base/ini.h"
#include "base/text_bytes.h"
#include "platform/user_folders.h"

namespace orv {

namespace {

bool ParseOnOff(const std::string& v, bool& on) {
  for (const char* yes : {"yes", "on", "1", "true"})
    if (EqualNoCase(v, yes)) return on = true, true;
  for (const char* no : {"no", "off", "0", "false"})
    if (EqualNoCase(v, no)) return on = false, true;
  return false;
}

bool ParseVolume(const std::string& v, int& volume) {
  char* end = nullptr;
  const long n = std::strtol(v.c_str(), &end, 10);
  if (v.empty() || *end != '\0' || n < 0 || n > 100) return false;
  volume = static_cast<int>(n);
  return true;
}

}  // namespace

std::string DefaultMusicSettingsPath() {
  const std::string config = UserConfigFolder();
  return config.empty() ? "" : config + "/orvanta/music.ini";
}

bool LoadMusicSettings(const std::string& path, MusicSettings& into, std::vector<std::string>& problems) {
  std::string text;
  if (path.empty() || !ReadDataFile(path, text)) return false;
  const std::string on = IniReadText(text, "Music", "On");
  if (!on.empty() && !ParseOnOff(on, into.On))
    problems.push_back(path + ": Music On=" + Printable(on) + " is none of yes, no, on, off, 1, 0");
  const std::string volume = IniReadText(text, "Music", "Volume");
  if (!volume.empty() && !ParseVolume(volume, into.Volume))
    problems.push_back(path + ": Music Volume=" + Printable(volume) + " is not a whole number from 0 to 100");
  return true;
}

bool ParseMusicFlag(const std::string& value, MusicSettings& into, std::string& error) {
  bool on = true;
  int volume = 0;
  if (ParseOnOff(value, on) && !std::isdigit(static_cast<unsigned char>(value[0]))) {
    into.On = on;
  } else if (ParseVolume(value, volume)) {
    into.On = volume > 0;
    if (volume > 0) into.Volume = volume;
  } else {
    error = "--music takes on, off or a volume from 0 to 100";
    return false;
  }
  return true;
}

void ApplyMusicSettings(const std::string& flag, bool verbose, SoundState& state, SoundDevice& device) {
  MusicSettings settings;
  std::vector<std::string> problems;
  LoadMusicSettings(DefaultMusicSettingsPath(), settings, problems);
  for (const std::string& p : problems) std::fprintf(stderr, "orvanta: %s\n", p.c_str());
  std::string error;
  if (!flag.empty() && !ParseMusicFlag(flag, settings, error)) std::fprintf(stderr, "orvanta: %s\n", error.c_str());
  state.MusicOn = settings.On && settings.Volume > 0;
  state.Verbose = verbose;
  device.SetMusicVolume(settings.Volume);
}

}  // namespace orv
