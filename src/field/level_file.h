// A level file read once and then asked for its many keys: the same answers as ReadIniValue and
// ReadDataField give, without reading and scanning the whole file again for every key.
#pragma once

#include <string>
#include <unordered_map>

namespace orv {

class LevelFile {
 public:
  // A missing or unreadable file reads as a file without keys.
  explicit LevelFile(const std::string& path);
  // The same from a file's bytes already read; `name` stands for its path in messages.
  static LevelFile FromText(const std::string& name, const std::string& text);

  // As ReadIniValue(section, key, path).
  std::string Value(const std::string& section, const std::string& key) const;
  // As ReadDataField(key, lengthKey, path), faults included.
  std::string Field(const std::string& key, const std::string& lengthKey) const;

  const std::string& Path() const { return path_; }

 private:
  LevelFile() = default;
  void Index(const std::string& text);

  std::string path_;
  // "section\nkey", both lower-cased: the first value of the first section of each name.
  std::unordered_map<std::string, std::string> values_;
};

}  // namespace orv
