// The player's music choice: on or off and how loud, from a file beside the key settings (which
// the front end's options panel writes) and, for one run, from the command line.
#pragma once

#include <string>
#include <vector>

namespace orv {

struct MusicSettings {
  bool On = true;
  int Volume = 100;  // 0 to 100
};

// $XDG_CONFIG_HOME/orvanta/music.ini, else ~/.config/orvanta/music.ini; "" when neither is known.
std::string DefaultMusicSettingsPath();

// Reads "[Music]" "On" (yes/no, on/off, 1/0, true/false) and "Volume" (0 to 100) over `into`.
// A bad value leaves its setting as it was and adds one "file: ..." problem. Returns false when
// the file cannot be read (a missing file is no problem of its own).
bool LoadMusicSettings(const std::string& path, MusicSettings& into, std::vector<std::string>& problems);

// Writes "[Music]" "On=yes" or "On=no" into the file for good, keeping its other lines, and makes
// the file and its folder when missing. Returns "" or why it could not.
std::string SaveMusicOn(const std::string& path, bool on);

// The command line's --music value: "on", "off" or a volume from 0 to 100 (0 is off).
bool ParseMusicFlag(const std::string& value, MusicSettings& into, std::string& error);

}  // namespace orv
