// What every check of the linter shares: the world's folder, the problems found so far, each data
// file and picture read once, and the few findings one check hands to another.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "field/level_file.h"
#include "ini_keys.h"
#include "lint.h"
#include "base/failure.h"

namespace orv::lint {

class Context {
 public:
  explicit Context(std::string dir) : dir_(std::move(dir)) {}

  std::vector<Problem> TakeProblems() { return std::move(problems_); }
  void Report(const std::string& file, const std::string& key, const std::string& problem) {
    problems_.push_back({file, key, problem});
  }

  // ---- Files, named relative to the program folder ----
  const std::string& Dir() const { return dir_; }
  std::string Full(const std::string& rel) const;
  bool Exists(const std::string& rel) const;
  // The way the game names a file on disk, relative to the program folder.
  std::string Shown(const std::string& rel) const;
  // Why a file that is there cannot be read as data (a folder, a pipe or device, too large), or ""
  // when it can or when it is simply missing.
  std::string Unreadable(const std::string& rel) const;
  // Reports a file that is there but cannot be read as data; its check then stops.
  bool ReportTooLarge(const std::string& file);
  // A key's value as the game reads it; a file too large to check reads as a file without keys.
  std::string Read(const std::string& file, const std::string& section, const std::string& key);
  const LevelFile& Ini(const std::string& file);

  // ---- Values ----
  // A whole number the game converts; false (and a report) when it would not convert.
  template <class Convert>
  bool CheckNumber(const std::string& file, const std::string& key, const std::string& value, Convert convert,
                   const std::string& what) {
    try {
      convert(value);
      return true;
    } catch (const StepFailed&) {
      Report(file, key, value.empty() ? "missing " + what : "\"" + value + "\" is not " + what);
      return false;
    }
  }
  bool Int16(const std::string& file, const std::string& key, const std::string& value);
  bool Int32(const std::string& file, const std::string& key, const std::string& value);
  // Flags are true only when exactly "T"; anything else written there is a likely mistake.
  bool Flag(const std::string& file, const std::string& section, const std::string& key);
  // Values cut by the reader, and sections and keys written twice.
  void CheckLengths(const std::string& file, const IniKeys& keys);
  // An encoded field of [GEN]: when the value is there, the length key must decode to a number.
  std::string Field(const std::string& file, const std::string& key, const std::string& lengthKey, bool required);

  // ---- Pictures (pictures.cpp) ----
  struct PictureCheck {
    std::optional<std::string> problem;
    int64_t width = 0, height = 0;
  };
  const PictureCheck& LoadPicture(const std::string& rel);
  std::optional<std::string> PictureProblem(const std::string& rel) { return LoadPicture(rel).problem; }
  void CheckPicture(const std::string& file, const std::string& key, const std::string& rel);
  int PictureWidth(const std::string& rel) { return static_cast<int>(LoadPicture(rel).width); }
  // Each level's pictures count against the game's budget from nothing.
  void StartLevelPictures() { levelPictureBytes_ = 0; }
  // Charges a picture of the level, `copies` times (its mask included), to the level's picture
  // budget as the game counts it, and reports the one that goes past it.
  void ChargePicture(const std::string& file, const std::string& key, const std::string& rel, int copies);

  // ---- Findings one check hands to another ----
  int talkBoxWidth = 0, mindBoxWidth = 0;  // the talk boxes' pictures, 0 when there are none
  int kivriDescLimit = 0;                  // where a Kivri description must end, 0 when unknown
  std::map<std::string, std::optional<std::string>> tilesetChecks;  // name and count -> problem

 private:
  std::string dir_;
  std::vector<Problem> problems_;
  std::map<std::string, PictureCheck> pictureChecks_;  // lower-case rel path -> what loading it found
  int64_t levelPictureBytes_ = 0;
  // Each data file parsed once with the game's own one-pass reader: a file is asked for
  // thousands of keys, and scanning it afresh for each made large files take hours.
  std::map<std::string, std::unique_ptr<LevelFile>> files_;  // full path -> contents
};

}  // namespace orv::lint
