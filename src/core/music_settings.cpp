// Music settings: a small INI file in the configuration folder and the --music flag.
#include "core/music_settings.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "core/data_file.h"
#include "base/data_read.h"
#include "base/ini.h"
#include "base/text_bytes.h"
#include "platform/user_folders.h"

namespace orv {

namespace {

// Turns the texts of an INI file and of the --music flag into MusicSettings, and writes the on/off
// choice back to the file. Both readers go through ParseOnOff and ParseVolume, which set their
// output only when they accept the text, so a rejected value leaves the earlier setting standing.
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
  // Empty text would otherwise pass as 0. Trailing characters, as in "50%", stop strtol early and
  // are refused; a number too big for long comes back clamped, still outside 0 to 100.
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

std::string SaveMusicOn(const std::string& path, bool on) {
  if (path.empty()) return "no configuration folder is known";
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  // A folder that already exists sets no error in ec.
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  if (ec) return folder.string() + ": " + ec.message();
  if (!WriteIniValue(path, "Music", "On", on ? "yes" : "no")) return path + ": cannot be written";
  return "";
}

bool ParseMusicFlag(const std::string& value, MusicSettings& into, std::string& error) {
  bool on = true;
  int volume = 0;
  // The digit test sends "1" to the volume branch, so here it means volume 1, while On=1 in the
  // file means yes. value[0] is read only after a match, so value is not empty.
  if (ParseOnOff(value, on) && !std::isdigit(static_cast<unsigned char>(value[0]))) {
    into.On = on;
  } else if (ParseVolume(value, volume)) {
    into.On = volume > 0;
    // "0" turns the music off but keeps the earlier Volume.
    if (volume > 0) into.Volume = volume;
  } else {
    error = "--music takes on, off or a volume from 0 to 100";
    return false;
  }
  return true;
}

}  // namespace orv
