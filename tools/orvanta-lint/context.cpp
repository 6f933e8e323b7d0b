/*
 * Resolves file names against the program folder, keeps one parsed copy of each data file, and
 * checks single values read from it. Reads go through Ini, which parses a file on its first
 * request and hands out the same copy afterwards. The checks add what they find to the shared
 * problem list and carry on, so one bad value does not end the run.
 */
#include "context.h"

#include <filesystem>

#include "core/data_file.h"
#include "core/numbers.h"
#include "core/paths.h"
#include "base/data_read.h"
#include "base/ini.h"

namespace orv::lint {

namespace fs = std::filesystem;

std::string Context::Full(const std::string& rel) const { return ResolvePath(dir_, rel); }

// The error code keeps the test from throwing: a path that cannot be examined counts as absent,
// and so does a folder.
bool Context::Exists(const std::string& rel) const {
  std::error_code ec;
  return fs::is_regular_file(Full(rel), ec);
}

// With the folder "world", "world/Data/a.ini" is shown as "Data/a.ini"; a path that does not start
// with the folder comes back as it was given.
std::string Context::Shown(const std::string& rel) const {
  std::string full = Full(rel);
  std::string prefix = dir_ + "/";
  return full.rfind(prefix, 0) == 0 ? full.substr(prefix.size()) : rel;
}

std::string Context::Unreadable(const std::string& rel) const {
  const std::string full = Full(rel);
  std::error_code ec;
  if (!fs::exists(full, ec)) return "";  // missing, or a link to nothing
  return DataFileProblem(full);
}

// Covers whatever Unreadable finds, not size alone. A missing file gives false and no report here.
bool Context::ReportTooLarge(const std::string& file) {
  const std::string problem = Unreadable(file);
  if (problem.empty()) return false;
  Report(file, "(file)", problem + "; the game reads it as missing, not checked");
  return true;
}

// The key is the resolved path, so two spellings that resolve alike share one parse. Entries are
// never removed, so the reference lasts as long as the context.
const LevelFile& Context::Ini(const std::string& file) {
  const std::string full = Full(file);
  auto it = files_.find(full);
  if (it == files_.end()) it = files_.emplace(full, std::make_unique<LevelFile>(full)).first;
  return *it->second;
}

std::string Context::Read(const std::string& file, const std::string& section, const std::string& key) {
  return Ini(file).Value(section, key);
}

// The converted number is dropped; only whether the conversion throws counts.
bool Context::Int16(const std::string& file, const std::string& key, const std::string& value) {
  return CheckNumber(file, key, value, [](const std::string& v) { ToInt16(v); }, "a 16-bit whole number");
}

bool Context::Int32(const std::string& file, const std::string& key, const std::string& value) {
  return CheckNumber(file, key, value, [](const std::string& v) { ToInt32(v); }, "a whole number");
}

// An absent flag is false without a report, while "t" is false with one.
bool Context::Flag(const std::string& file, const std::string& section, const std::string& key) {
  std::string v = Read(file, section, key);
  if (!v.empty() && v != "T" && v != "F") Report(file, key, "flag \"" + v + "\" counts as false; only \"T\" is true");
  return v == "T";
}

void Context::CheckLengths(const std::string& file, const IniKeys& keys) {
  for (const auto& [section, list] : keys.sections)
    for (const auto& k : list)
      if (k.valueLength > kIniValueChars)
        Report(file, k.name, "value of " + std::to_string(k.valueLength) + " characters is cut to " +
                                 std::to_string(kIniValueChars));
  for (const auto& s : keys.duplicateSections) Report(file, "[" + s + "]", "second section of this name is never read");
  for (const auto& [s, k] : keys.duplicateKeys) Report(file, k, "key written twice in [" + s + "]; only the first is read");
}

std::string Context::Field(const std::string& file, const std::string& key, const std::string& lengthKey,
                           bool required) {
  std::string raw = Read(file, "GEN", key);
  std::string rawLength = Read(file, "GEN", lengthKey);
  if (raw.empty() && rawLength.empty()) {
    if (required) Report(file, key, "missing encoded field");
    return "";
  }
  if (raw.empty()) {
    Report(file, key, "length key " + lengthKey + " is there but the field is missing");
    return "";
  }
  std::string length = DecodeField(rawLength);
  // The digits sit at positions 4 and 5 of the decoded text: "abcd12xy" gives "12", and four
  // characters or fewer give "".
  std::string digits = length.size() > 4 ? length.substr(4, 2) : std::string();
  int32_t n = 0;
  try {
    n = ToInt32(digits);
  } catch (const StepFailed&) {
    Report(file, lengthKey, rawLength.empty() ? "length key missing: the field " + key + " reads as \"\""
                                              : "length key does not decode to a number: the field " + key +
                                                    " reads as \"\"");
    return "";
  }
  std::string value = DecodeField(raw);
  // The sign is tested first because -1 as size_t would wrap the sum to 3 and pass. A length of 12
  // needs at least 16 decoded characters.
  if (n < 0 || value.size() < 4 + static_cast<size_t>(n))
    Report(file, lengthKey, "length " + std::to_string(n) + " is longer than the field " + key + " holds");
  return Ini(file).Field(key, lengthKey);
}

}  // namespace orv::lint
