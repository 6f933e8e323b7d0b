// The keys of an INI file as the game's reader finds them, and the small text cuts the checks share.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace orv::lint {

// Names of the sections and keys of an INI file, as the game's reader would find them: a key
// counts in the first section of its name only, and only its first occurrence is read.
struct IniKeys {
  struct Key {
    std::string name;  // as written
    size_t valueLength = 0;
  };
  std::map<std::string, std::vector<Key>> sections;  // upper-case section name -> keys in order
  std::vector<std::string> duplicateSections;        // as written
  std::vector<std::pair<std::string, std::string>> duplicateKeys;  // section, key
};

// What cannot be read has no keys, as for the game.
IniKeys ListKeys(const std::string& path);

// "PIC12" -> ("PIC", 12); keys without a number give -1.
std::pair<std::string, int> SplitNumbered(const std::string& key);

// Cuts text at every occurrence of `sep`, letter case ignored when asked.
std::vector<std::string> Cut(const std::string& text, const std::string& sep, bool ignoreCase);

}  // namespace orv::lint
