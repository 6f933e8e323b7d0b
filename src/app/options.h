// The orvanta command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "frontend/front_end_settings.h"
#include "version.h"

namespace orv {

inline constexpr const char* kVersionText = "Orvanta 2 " ORVANTA_VERSION;

struct Options {
  std::string Screen = "intro";  // which window opens first: intro, field or battle
  std::string DataDir;           // the program folder
  int Scale = 2;
  bool Headless = false;
  std::string ScriptFile;
  std::string OutDir = ".";
  bool Verbose = false;
  bool Help = false;
  bool Version = false;
  bool Fullscreen = false;    // start in desktop fullscreen
  std::string KeysFile;       // key settings; "" for the one in the configuration folder
  std::string RecordFile;     // where to record the player's input as a headless script
  bool Continue = false;      // the field opens at the newest save
  bool Watch = false;         // reopen the open level when its files change on disk
  std::string Level;          // --level: the field opens at this level ...
  std::optional<std::pair<int32_t, int32_t>> At;  // ... with the lead here (else the level's middle)
  std::string Music;          // --music for this run: on, off or a volume; "" for the settings file
  FrontEndSettings FrontEnd;  // the session's server address and port
};

// Parses argv; on a bad command line returns nothing and fills `error`. `exeDir` is the folder of
// the executable, the default program folder.
std::optional<Options> ParseOptions(int argc, const char* const* argv, const std::string& exeDir, std::string& error);

const char* UsageText();

}  // namespace orv
