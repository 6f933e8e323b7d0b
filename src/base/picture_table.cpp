/*
 * Turns the text of the picture table into lists of rules and answers lookups in them.
 * ReadPictureTable splits each line into words and checks them with Number and PlainPath. It then
 * either stores an entry with its line number or adds a problem and goes on, so one pass gathers
 * the problems of the whole text. The map branch asks NumberOf about the half-filled table, which
 * is how a file listed twice is caught.
 */
#include "base/picture_table.h"

#include <sstream>

namespace orv {

namespace {

bool Number(const std::string& word, int low, int high, int& out) {
  // At most nine digits, so the largest value, 999999999, fits an int and stoi cannot throw. Signs
  // are refused too. A number out of range is still written to out.
  if (word.empty() || word.size() > 9 || word.find_first_not_of("0123456789") != std::string::npos) return false;
  out = std::stoi(word);
  return out >= low && out <= high;
}

// A path under the pictures folder: relative, "/" separators, nothing that climbs out.
bool PlainPath(const std::string& p) {
  // Two dots in a row are refused anywhere, so "a..b" fails as well as "../a".
  return !p.empty() && p.front() != '/' && p.find('\\') == std::string::npos && p.find("..") == std::string::npos;
}

}  // namespace

int PictureTable::NumberOf(const std::string& file) const {
  for (const auto& [number, entry] : Map)
    if (entry.File == file) return number;
  return -1;
}

// The first match in table order wins, so an exact path must stand above a wider pattern that also
// covers it. "a/b*" matches "a/b" itself as well as "a/bc".
const PictureTable::Size* PictureTable::SizeFor(const std::string& path) const {
  for (const Size& s : Sizes) {
    const bool prefix = !s.Pattern.empty() && s.Pattern.back() == '*';
    const std::string head = prefix ? s.Pattern.substr(0, s.Pattern.size() - 1) : s.Pattern;
    if (prefix ? path.compare(0, head.size(), head) == 0 : path == head) return &s;
  }
  return nullptr;
}

PictureTable ReadPictureTable(const std::string& text, std::vector<std::string>& problems) {
  PictureTable table;
  std::istringstream in(text);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (w.empty() || w[0][0] == '#') continue;
    const auto bad = [&](const std::string& why) { problems.push_back(std::to_string(n) + ": " + why); };
    if (w[0] == "map") {
      int number = 0;
      if (w.size() != 3) {
        bad("a map line is \"map NUMBER FILE\"");
      } else if (!Number(w[1], 0, 32767, number)) {
        bad("\"" + w[1] + "\" is no map picture number (0 to 32767)");
      } else if (w[2].find('/') != std::string::npos || !PlainPath(w[2])) {
        bad("\"" + w[2] + "\": a map picture is a file name under Images/Map/");
      } else if (table.Map.count(number)) {
        bad("map picture " + w[1] + " is already line " + std::to_string(table.Map[number].Line));
      } else if (const int other = table.NumberOf(w[2]); other >= 0) {
        bad(w[2] + " is already map picture " + std::to_string(other));
      } else {
        table.Map[number] = {w[2], n};
      }
    } else if (w[0] == "mirror" || w[0] == "mask") {
      if (w.size() != 3 || !PlainPath(w[1]) || !PlainPath(w[2]))
        bad("a made picture is \"" + w[0] + " OUTPUT SOURCE\" (paths under pictures/, no extension)");
      else
        table.MadeFrom.push_back(
            {w[0] == "mirror" ? PictureTable::Made::Kind::Mirror : PictureTable::Made::Kind::Mask, w[1], w[2], n});
    } else if (w[0] == "size") {
      // s is built before the word count is checked, hence the guard on w[1].
      PictureTable::Size s{w.size() > 1 ? w[1] : "", 0, 0, n};
      if (w.size() != 4 || !PlainPath(w[1]) || !Number(w[2], 1, 4096, s.Width) || !Number(w[3], 1, 4096, s.Height))
        bad("a size line is \"size PATH WIDTH HEIGHT\" (a final * matches any end)");
      else
        table.Sizes.push_back(s);
    } else {
      bad("unknown line \"" + w[0] + "\" (map, mirror, mask or size)");
    }
  }
  return table;
}

}  // namespace orv
