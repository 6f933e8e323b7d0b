// One pass over a level file's lines builds the index; lookups follow the INI reader's rules.
#include "field/level_file.h"

#include <unordered_set>

#include "core/data_file.h"
#include "platform/failure.h"
#include "platform/data_read.h"
#include "platform/ini.h"

namespace orv {

namespace {

constexpr size_t kMaxValueChars = 254;
// A level's tables read a few thousand keys; a file of hundreds of thousands took over 100 MB and
// a second to index. Keys past this many are left out, and the fault log says so.
constexpr size_t kMaxIndexedKeys = 65536;

// Lower-cases A-Z only, exactly the letters the INI reader matches without regard to case.
std::string Folded(const std::string& s) {
  std::string out = s;
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string IndexKey(const std::string& section, const std::string& key) {
  return Folded(section) + '\n' + Folded(key);
}

}  // namespace

LevelFile::LevelFile(const std::string& path) : path_(path) {
  std::string text;
  if (ReadDataFile(path, text)) Index(text);  // a folder, pipe or oversized file reads as missing
}

LevelFile LevelFile::FromText(const std::string& name, const std::string& text) {
  LevelFile file;
  file.path_ = name;
  file.Index(text);
  return file;
}

void LevelFile::Index(const std::string& text) {

  std::unordered_set<std::string> seenSections;
  std::string section;      // folded name of the section being read
  bool reading = false;     // false before the first section and inside a repeated one
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    const std::string line = IniTrim(text.substr(pos, end - pos));
    pos = end + 1;
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      const size_t close = line.find(']');
      section = Folded(IniTrim(line.substr(1, close == std::string::npos ? std::string::npos : close - 1)));
      // Only the first section of a name is ever read; a repeat does not reopen it.
      reading = seenSections.insert(section).second;
      continue;
    }
    if (!reading) continue;
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string value = IniTrim(line.substr(eq + 1));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
      value = value.substr(1, value.size() - 2);
    if (value.size() > kMaxValueChars) value.resize(kMaxValueChars);
    if (values_.size() == kMaxIndexedKeys) {
      Faults().Record(path_ + ": more than " + std::to_string(kMaxIndexedKeys) +
                      " keys; the keys after them are not read");
      break;
    }
    values_.emplace(section + '\n' + Folded(IniTrim(line.substr(0, eq))), std::move(value));  // first wins
  }
}

std::string LevelFile::Value(const std::string& section, const std::string& key) const {
  if (section.empty() || key.empty()) return "";
  auto it = values_.find(IndexKey(section, key));
  return it == values_.end() ? std::string() : it->second;
}

std::string LevelFile::Field(const std::string& key, const std::string& lengthKey) const {
  if (key.empty()) return "";
  return DecodeDataField(Value("GEN", key), Value("GEN", lengthKey), path_ + ":" + lengthKey);
}

}  // namespace orv
