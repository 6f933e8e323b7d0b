// One pass of the INI line reader builds the index; lookups follow the same rules.
#include "field/level_file.h"

#include "core/data_file.h"
#include "base/failure.h"
#include "base/data_read.h"
#include "base/ini.h"

namespace orv {

namespace {

// A level's tables read a few thousand keys; a file of hundreds of thousands took over 100 MB and
// a second to index. Keys past this many are left out, and the fault log says so.
constexpr size_t kMaxIndexedKeys = 65536;

std::string IndexKey(std::string_view section, std::string_view key) {
  return Lower(section) + '\n' + Lower(key);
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
  IniReader r(text);
  std::string section;  // folded name of the section being read
  while (r.Next()) {
    if (r.Kind() == IniReader::What::kSection) section = Lower(r.Name());
    if (r.Kind() != IniReader::What::kKey) continue;
    if (values_.size() == kMaxIndexedKeys) {
      Faults().Record(path_ + ": more than " + std::to_string(kMaxIndexedKeys) +
                      " keys; the keys after them are not read");
      break;
    }
    values_.emplace(section + '\n' + Lower(r.Name()), r.Value());  // the first of a key wins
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
