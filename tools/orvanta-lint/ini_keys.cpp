/*
 * Turns an INI file into key lists and cuts up strings for the checks. ListKeys walks the reader's
 * events, files each key under the section opened last, and sets repeats aside to be reported.
 * Callers then pass those key names to SplitNumbered to get a table column and an entry number.
 */
#include "ini_keys.h"

#include <cctype>

#include "base/data_read.h"
#include "base/ini.h"
#include "base/text_case.h"

namespace orv::lint {

IniKeys ListKeys(const std::string& path) {
  IniKeys out;
  std::string text;
  ReadDataFile(path, text);
  IniReader r(text, /*trackKeys=*/true);
  std::vector<IniKeys::Key>* current = nullptr;
  std::string currentName;
  while (r.Next()) {
    switch (r.Kind()) {
      case IniReader::What::kSection:
        currentName = Upper(std::string(r.Name()));
        // The pointer stays valid as more sections are added, because std::map does not move its
        // elements.
        current = &out.sections[currentName];
        break;
      case IniReader::What::kRepeatedSection:
        out.duplicateSections.emplace_back(r.Name());
        break;
      case IniReader::What::kRepeatedKey:
        out.duplicateKeys.emplace_back(currentName, r.Name());
        break;
      case IniReader::What::kKey:
        // The length as written, quotes included: what the value check has always measured.
        current->push_back({std::string(r.Name()), r.Written().size()});
        break;
    }
  }
  return out;
}

std::pair<std::string, int> SplitNumbered(const std::string& key) {
  size_t d = key.size();
  while (d > 0 && std::isdigit(static_cast<unsigned char>(key[d - 1]))) --d;
  // At most six digits are accepted, which keeps std::stoi within int: "X1234567" gives
  // ("X1234567", -1).
  if (d == key.size() || key.size() - d > 6) return {Upper(key), -1};
  // "01" is not the key the game builds for 1.
  if (key[d] == '0') return {Upper(key), -1};
  return {Upper(key.substr(0, d)), std::stoi(key.substr(d))};
}

std::vector<std::string> Cut(const std::string& text, const std::string& sep, bool ignoreCase) {
  std::vector<std::string> pieces;
  const std::string hay = ignoreCase ? Lower(text) : text;
  const std::string needle = ignoreCase ? Lower(sep) : sep;
  size_t start = 0;
  while (true) {
    // Positions found in the lowered copy cut the original text, so Lower must keep the length. An
    // empty sep would never advance.
    size_t at = hay.find(needle, start);
    if (at == std::string::npos) break;
    pieces.push_back(text.substr(start, at - start));
    start = at + sep.size();
  }
  pieces.push_back(text.substr(start));
  return pieces;
}

}  // namespace orv::lint
