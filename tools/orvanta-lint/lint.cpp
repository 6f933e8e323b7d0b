// The world linter's checks: levels, links, pictures, talk mark-up, the party and its files,
// the tileset. Values are read through the game's own readers, so what the linter sees is what
// the game sees.
#include "lint.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "core/data_file.h"
#include "platform/failure.h"
#include "core/numbers.h"
#include "core/party.h"
#include "core/paths.h"
#include "platform/text_bytes.h"
#include "dialogue/page_text.h"
#include "field/level.h"
#include "field/level_file.h"
#include "menus/menu_layout.h"
#include "platform/data_read.h"
#include "platform/gif.h"
#include "platform/ini.h"
#include "platform/sound.h"
#include "core/sound.h"
#include "platform/text_case.h"

namespace orv::lint {

namespace fs = std::filesystem;

// Values quoted from data files may hold any byte; the line shows them escaped, never cut.
std::string Format(const Problem& p) { return Printable(p.file + ":" + p.key + ": " + p.problem); }

namespace {

// The game's own limits, so the linter and the level reader cannot drift apart.
constexpr int kMaxObjectsRead = kLevelKeysRead;
constexpr int kMaxLayersRead = kLevelLayersRead;
constexpr int kCinScan = kLevelKeysRead;
constexpr const char* kTalkBox = "talk box";
constexpr const char* kMindBox = "mind-read box";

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

IniKeys ListKeys(const std::string& path) {
  IniKeys out;
  std::string text;
  ReadDataFile(path, text);  // what cannot be read has no keys, as for the game
  IniReader r(text, /*trackKeys=*/true);
  std::vector<IniKeys::Key>* current = nullptr;
  std::string currentName;
  while (r.Next()) {
    switch (r.Kind()) {
      case IniReader::What::kSection:
        currentName = Upper(std::string(r.Name()));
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

// "PIC12" -> ("PIC", 12); keys without a number give -1.
std::pair<std::string, int> SplitNumbered(const std::string& key) {
  size_t d = key.size();
  while (d > 0 && std::isdigit(static_cast<unsigned char>(key[d - 1]))) --d;
  if (d == key.size() || key.size() - d > 6) return {Upper(key), -1};
  // "01" is not the key the game builds for 1.
  if (key[d] == '0') return {Upper(key), -1};
  return {Upper(key.substr(0, d)), std::stoi(key.substr(d))};
}

// Cuts text at every occurrence of `sep`, letter case ignored when asked.
std::vector<std::string> Cut(const std::string& text, const std::string& sep, bool ignoreCase) {
  std::vector<std::string> pieces;
  const std::string hay = ignoreCase ? Lower(text) : text;
  const std::string needle = ignoreCase ? Lower(sep) : sep;
  size_t start = 0;
  while (true) {
    size_t at = hay.find(needle, start);
    if (at == std::string::npos) break;
    pieces.push_back(text.substr(start, at - start));
    start = at + sep.size();
  }
  pieces.push_back(text.substr(start));
  return pieces;
}

class Linter {
 public:
  explicit Linter(std::string dir) : dir_(std::move(dir)) {}

  std::vector<Problem> Run() {
    ForgetPathCache();
    talkBoxWidth_ = PictureWidth("Images/Talk/TalkBox01.gif");
    mindBoxWidth_ = PictureWidth("Images/Talk/MindReadBox.gif");
    LintLevels();
    LintParty();
    LintMenuTexts();
    LintDataFolder("Data/Characters", [this](const std::string& rel) { LintCharacterFile(rel); });
    LintDataFolder("Data/Kivri", [this](const std::string& rel) { LintKivriFile(rel); });
    LintTilesetFile();
    LintSounds();
    return std::move(problems_);
  }

 private:
  std::string dir_;
  std::vector<Problem> problems_;
  struct PictureCheck {
    std::optional<std::string> problem;
    int64_t width = 0, height = 0;
  };
  std::map<std::string, PictureCheck> pictureChecks_;  // lower-case rel path -> what loading it found
  std::set<std::string> checkedCharacters_, checkedKivri_;
  std::set<std::string> levelsLinted_;
  std::map<std::string, std::set<std::string>> links_;  // level -> levels it links to
  // Every enabled link rectangle with its entry, for the checks that follow links across levels.
  struct LinkRect {
    std::string file, n;   // the level it lies in (as listed) and its number
    std::string target;    // the level it leads to, lower case as links_ has it
    std::optional<int> x, y, w, h;
    std::string lx, ly;
  };
  std::vector<LinkRect> linkRects_;
  // Each data file parsed once with the game's own one-pass reader: a file is asked for
  // thousands of keys, and scanning it afresh for each made large files take hours.
  std::map<std::string, std::unique_ptr<LevelFile>> files_;  // full path -> contents
  std::map<std::string, std::optional<std::string>> tilesetChecks_;  // name and count -> problem
  int talkBoxWidth_ = 0, mindBoxWidth_ = 0;

  void Report(const std::string& file, const std::string& key, const std::string& problem) {
    problems_.push_back({file, key, problem});
  }

  std::string Full(const std::string& rel) const { return ResolvePath(dir_, rel); }

  bool Exists(const std::string& rel) const {
    std::error_code ec;
    return fs::is_regular_file(Full(rel), ec);
  }

  // The way the game names a file on disk, relative to the program folder.
  std::string Shown(const std::string& rel) const {
    std::string full = Full(rel);
    std::string prefix = dir_ + "/";
    return full.rfind(prefix, 0) == 0 ? full.substr(prefix.size()) : rel;
  }

  const PictureCheck& LoadPicture(const std::string& rel) {
    auto it = pictureChecks_.find(Lower(rel));
    if (it != pictureChecks_.end()) return it->second;
    PictureCheck check;
    const std::string unreadable = Unreadable(rel);
    if (!unreadable.empty()) {
      check.problem = "picture " + rel + ": " + unreadable;
    } else if (!Exists(rel)) {
      check.problem = "picture " + rel + " does not exist";
    } else {
      try {
        Picture p = LoadGif(Full(rel));
        if (p.Empty()) check.problem = "picture " + rel + " is empty";
        check.width = p.Width();
        check.height = p.Height();
      } catch (const StepFailed& e) {
        check.problem = "picture " + rel + " does not load (" + std::string(e.what()) + ")";
      }
    }
    return pictureChecks_.emplace(Lower(rel), std::move(check)).first->second;
  }

  std::optional<std::string> PictureProblem(const std::string& rel) { return LoadPicture(rel).problem; }

  // Charges a picture of the level, `copies` times (its mask included), to the level's picture
  // budget as the game counts it, and reports the one that goes past it.
  void ChargePicture(const std::string& file, const std::string& key, const std::string& rel, int copies) {
    const PictureCheck& p = LoadPicture(rel);
    const int64_t bytes = p.width * p.height * static_cast<int64_t>(sizeof(Pixel)) * copies;
    if (levelPictureBytes_ + bytes > kLevelPictureBudget) {
      Report(file, key, "picture " + rel + " would take the level's pictures past " +
                            std::to_string(kLevelPictureBudget >> 20) + " MB; the game leaves it out");
      return;
    }
    levelPictureBytes_ += bytes;
  }
  int64_t levelPictureBytes_ = 0;

  void CheckPicture(const std::string& file, const std::string& key, const std::string& rel) {
    if (auto problem = PictureProblem(rel)) Report(file, key, *problem);
  }

  int PictureWidth(const std::string& rel) { return static_cast<int>(LoadPicture(rel).width); }

  // Why a file that is there cannot be read as data (a folder, a pipe or device, too large), or ""
  // when it can or when it is simply missing.
  std::string Unreadable(const std::string& rel) const {
    const std::string full = Full(rel);
    std::error_code ec;
    if (!fs::exists(full, ec)) return "";  // missing, or a link to nothing
    return DataFileProblem(full);
  }

  // Reports a file that is there but cannot be read as data; its linter then stops.
  bool ReportTooLarge(const std::string& file) {
    const std::string problem = Unreadable(file);
    if (problem.empty()) return false;
    Report(file, "(file)", problem + "; the game reads it as missing, not checked");
    return true;
  }

  // A file too large to check reads as a file without keys.
  const LevelFile& Ini(const std::string& file) {
    const std::string full = Full(file);
    auto it = files_.find(full);
    if (it == files_.end())
      it = files_.emplace(full, std::make_unique<LevelFile>(full)).first;
    return *it->second;
  }

  std::string Read(const std::string& file, const std::string& section, const std::string& key) {
    return Ini(file).Value(section, key);
  }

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
  bool Int16(const std::string& file, const std::string& key, const std::string& value) {
    return CheckNumber(file, key, value, [](const std::string& v) { ToInt16(v); }, "a 16-bit whole number");
  }
  bool Int32(const std::string& file, const std::string& key, const std::string& value) {
    return CheckNumber(file, key, value, [](const std::string& v) { ToInt32(v); }, "a whole number");
  }

  // Flags are true only when exactly "T"; anything else written there is a likely mistake.
  bool Flag(const std::string& file, const std::string& section, const std::string& key) {
    std::string v = Read(file, section, key);
    if (!v.empty() && v != "T" && v != "F")
      Report(file, key, "flag \"" + v + "\" counts as false; only \"T\" is true");
    return v == "T";
  }

  void CheckLengths(const std::string& file, const IniKeys& keys) {
    for (const auto& [section, list] : keys.sections)
      for (const auto& k : list)
        if (k.valueLength > kIniValueChars)
          Report(file, k.name, "value of " + std::to_string(k.valueLength) + " characters is cut to " +
                                   std::to_string(kIniValueChars));
    for (const auto& s : keys.duplicateSections) Report(file, "[" + s + "]", "second section of this name is never read");
    for (const auto& [s, k] : keys.duplicateKeys) Report(file, k, "key written twice in [" + s + "]; only the first is read");
  }

  // An encoded field: when the value is there, the length key must decode to a number.
  std::string Field(const std::string& file, const std::string& key, const std::string& lengthKey, bool required) {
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
    if (n < 0 || value.size() < 4 + static_cast<size_t>(n))
      Report(file, lengthKey, "length " + std::to_string(n) + " is longer than the field " + key + " holds");
    return Ini(file).Field(key, lengthKey);
  }

  // ---- Levels ----

  void LintLevels() {
    std::vector<std::string> levels;
    std::error_code ec;
    for (fs::directory_iterator d(dir_, ec), end; !ec && d != end; d.increment(ec)) {
      std::string name = d->path().filename().string();
      if (Lower(name).size() > 5 && Lower(name).substr(name.size() - 5) == ".olvl") levels.push_back(name);
    }
    std::sort(levels.begin(), levels.end());
    if (!Exists("LinkMap.olvl") && Unreadable("LinkMap.olvl").empty())
      Report("LinkMap.olvl", "(file)", "the first level does not exist");
    for (const std::string& level : levels) LintLevel(level);
    // Levels no link chain from the first level reaches are never played.
    std::set<std::string> reached;
    std::vector<std::string> todo{Lower(Shown("LinkMap.olvl"))};
    while (!todo.empty()) {
      std::string l = todo.back();
      todo.pop_back();
      if (!reached.insert(l).second) continue;
      for (const std::string& next : links_[l]) todo.push_back(next);
    }
    for (const std::string& level : levels)
      if (!reached.count(Lower(level))) Report(level, "(file)", "no link leads here from LinkMap.olvl");
    CheckEntriesInsideLinks();
    CheckLastBeforeAnySavedPosition();
  }

  void LintLevel(const std::string& file) {
    levelsLinted_.insert(Lower(file));
    if (ReportTooLarge(file)) return;
    const IniKeys keys = ListKeys(Full(file));
    CheckLengths(file, keys);

    // GEN
    std::string w = Read(file, "GEN", "SWIDTH"), h = Read(file, "GEN", "SHEIGHT");
    int width = 0, height = 0;
    if (Int16(file, "SWIDTH", w)) width = ToInt16(w);
    if (Int16(file, "SHEIGHT", h)) height = ToInt16(h);
    if ((width > 0 && width < 320) || (height > 0 && height < 240))
      Report(file, width > 0 && width < 320 ? "SWIDTH" : "SHEIGHT", "level is smaller than the 320 x 240 screen");
    const std::string tileSet = Read(file, "GEN", "TILESET");
    levelPictureBytes_ = 0;
    if (tileSet.empty()) {
      Report(file, "TILESET", "missing: the level has no background picture");
    } else {
      CheckPicture(file, "TILESET", "Images/Background/" + tileSet + ".gif");
      ChargePicture(file, "TILESET", "Images/Background/" + tileSet + ".gif", 1);
    }
    if (Flag(file, "GEN", "RETREATABLE")) {
      Int16(file, "RETREATX", Read(file, "GEN", "RETREATX"));
      Int16(file, "RETREATY", Read(file, "GEN", "RETREATY"));
    }
    static const char* kLists[] = {"IN", "IA", "IC", "IM", "WN", "WA", "WC", "WM",
                                   "AN", "AA", "AC", "AM", "MN", "ML", "MU", "MM"};
    for (int i = 1; i <= kGenListSize; ++i)
      for (const char* list : kLists)
        Field(file, list + std::to_string(i), std::string(list) + "L" + std::to_string(i), false);
    CheckNumberedKeys(file, keys, "GEN", {"IN", "IA", "IC", "IM", "WN", "WA", "WC", "WM", "AN", "AA", "AC", "AM", "MN", "ML",
                                          "MU", "MM", "INL", "IAL", "ICL", "IML", "WNL", "WAL", "WCL", "WML", "ANL", "AAL",
                                          "ACL", "AML", "MNL", "MLL", "MUL", "MML"},
                      kGenListSize, 0, "list entry");

    const int objects = LintObjects(file, tileSet);
    CheckNumberedKeys(file, keys, "OBJECTS",
                      {"PIC", "MI", "TI", "TT", "TS", "X", "Y", "TALK", "1STTALK", "2NDTALK", "MR", "MRTEXT", "WA"},
                      kMaxObjectsRead, objects, "object");
    const int layers = LintLayers(file);
    CheckNumberedKeys(file, keys, "LAYERS", {"X", "Y", "W", "H", "JU", "EN", "WA", "LI", "LN", "LX", "LY", "RA"},
                      kMaxLayersRead, layers, "rectangle");
    std::set<std::string> npcs = LintNpcs(file, keys);
    LintCinematic(file, keys, npcs);
  }

  // Keys of a numbered table that the game never reads: beyond the table, after the end of the
  // numbering, or of a name the table does not have.
  void CheckNumberedKeys(const std::string& file, const IniKeys& keys, const std::string& section,
                         const std::set<std::string>& names, int limit, int loaded, const std::string& what) {
    auto it = keys.sections.find(section);
    if (it == keys.sections.end()) return;
    std::set<int> reported;
    for (const auto& k : it->second) {
      auto [name, n] = SplitNumbered(k.name);
      if (section == "GEN" && n < 0) continue;  // the plain level keys
      if (!names.count(name) || n < 1) {
        if (section != "GEN") Report(file, k.name, "unknown key in [" + section + "], never read");
        continue;
      }
      if (section == "GEN") {
        if (n > limit) Report(file, k.name, what + " " + std::to_string(n) + " is beyond " + std::to_string(limit) + ", never read");
        continue;
      }
      if (n <= loaded || reported.count(n)) continue;
      reported.insert(n);
      if (n > limit)
        Report(file, k.name, what + " " + std::to_string(n) + " is beyond " + std::to_string(limit) + ", ignored");
      else
        Report(file, k.name, what + " " + std::to_string(n) + " comes after the gap at " + what + " " +
                                 std::to_string(loaded + 1) + ", ignored");
    }
  }

  int LintObjects(const std::string& file, const std::string& tileSet) {
    int count = 0;
    std::set<int32_t> charged, mirrored;
    for (int i = 1; i <= kMaxObjectsRead; ++i) {
      const std::string n = std::to_string(i);
      const std::string pic = Read(file, "OBJECTS", "PIC" + n);
      if (pic.empty()) break;
      count = i;
      if (CheckNumber(file, "PIC" + n, pic, [](const std::string& v) { ToInt32(v); }, "a picture number")) {
        int32_t p = ToInt32(pic);
        if (p < 0 || p > kMaxMapPic) {
          Report(file, "PIC" + n, "picture number " + pic + " is outside 0 to " + std::to_string(kMaxMapPic));
        } else {
          const std::string rel = "Images/Map/" + MapPictureName(p);
          CheckPicture(file, "PIC" + n, rel);
          // Objects of one picture share it; a mirrored one adds a mirror and its mask.
          if (charged.insert(p).second) ChargePicture(file, "PIC" + n, rel, 2);
          if (Read(file, "OBJECTS", "MI" + n) == "T" && mirrored.insert(p).second) ChargePicture(file, "MI" + n, rel, 2);
        }
      }
      Flag(file, "OBJECTS", "MI" + n);
      const std::string icon = Read(file, "OBJECTS", "TI" + n);
      if (!icon.empty()) CheckPicture(file, "TI" + n, "Images/Character/Icons/" + icon + ".gif");
      std::string tt = Read(file, "OBJECTS", "TT" + n);
      int32_t tileType = 0;
      if (!tt.empty() && Int32(file, "TT" + n, tt)) tileType = ToInt32(tt);
      std::string ts = Read(file, "OBJECTS", "TS" + n);
      if (ts.empty()) ts = "0";
      if (ts != "0" && tileType != 5)
        Report(file, "TS" + n, "tileset name \"" + ts + "\" hides the object, which still blocks walking");
      if (tileType == 5 && ts != tileSet) CheckTileset(file, "TS" + n, tileSet);
      for (const char* axis : {"X", "Y"}) {
        const std::string key = axis + n, place = Read(file, "OBJECTS", key);
        if (Int32(file, key, place) && !WithinReach(ToInt32(place)))
          Report(file, key, place + " lies beyond any level (more than " + std::to_string(kObjectReach) +
                                " pixels out); the game leaves the object out");
      }
      if (Flag(file, "OBJECTS", "TALK" + n)) {
        const std::string first = Read(file, "OBJECTS", "1STTALK" + n);
        const std::string second = Read(file, "OBJECTS", "2NDTALK" + n);
        if (first.empty()) Report(file, "1STTALK" + n, "empty talk text: the talk box cannot be closed");
        else CheckTalkText(file, "1STTALK" + n, first);
        if (second.empty()) Report(file, "2NDTALK" + n, "empty talk text: the second talk cannot be closed");
        else if (second != "%same") CheckTalkText(file, "2NDTALK" + n, second);
      }
      if (Flag(file, "OBJECTS", "MR" + n)) {
        const std::string text = Read(file, "OBJECTS", "MRTEXT" + n);
        if (text.empty()) Report(file, "MRTEXT" + n, "empty mind-read text");
        else CheckMindText(file, "MRTEXT" + n, text);
      }
      Flag(file, "OBJECTS", "WA" + n);
    }
    return count;
  }

  // A box picture's frame is 3 pixels wide: a line ending closer to the box's right edge than
  // this touches it or is drawn over it.
  static constexpr int32_t kFrameClearance = 4;

  // A page wrapped by the game's own rule and measured in the face it is drawn in: words that
  // fall past the fourth line are never shown, and a line wider than the box spills over its
  // right edge (the wrap counts 8 pixels a letter and no spaces, the face draws spaces too).
  void CheckPage(const std::string& file, const std::string& key, const std::string& page, int index, int boxWidth,
                 const std::string& what, const std::string& box) {
    if (boxWidth <= 0) return;
    WrappedPage wrapped;
    WrapPage(page, std::numeric_limits<int32_t>::max(), boxWidth, wrapped);
    int32_t kept = 0;  // every word kept on a line brings its space
    for (const std::string& line : wrapped.Lines) kept += static_cast<int32_t>(std::count(line.begin(), line.end(), ' '));
    if (kept < WordCount(page))
      Report(file, key, what + " " + std::to_string(index) + " runs past the four lines of the box");
    for (size_t n = 0; n < wrapped.Lines.size(); ++n) {
      const std::string line = what + " " + std::to_string(index) + " line " + std::to_string(n + 1);
      if (const int32_t past = PastRightEdge(wrapped.Lines[n], boxWidth)) {
        Report(file, key, line + " runs " + std::to_string(past) + " pixels past the " + box);
      } else if (const int32_t into = PastRightEdge(wrapped.Lines[n], boxWidth - kFrameClearance)) {
        Report(file, key, line + " ends " + std::to_string(kFrameClearance - into) + " pixels inside the " + box +
                              ", on its frame (keep " + std::to_string(kFrameClearance) + " clear)");
      }
    }
  }

  void CheckTalkText(const std::string& file, const std::string& key, const std::string& text) {
    const std::vector<std::string> pages = Cut(text, "%n", true);
    for (size_t p = 0; p < pages.size(); ++p) {
      const std::string& page = pages[p];
      const int index = static_cast<int>(p) + 1;
      size_t at = page.find("%ynstart");
      if (at == std::string::npos) {
        if (Lower(page).find("%ynstart") != std::string::npos)
          Report(file, key, "page " + std::to_string(index) + ": the question mark-up is written \"%ynstart\", in small letters");
        CheckPage(file, key, page, index, talkBoxWidth_, "page", kTalkBox);
        continue;
      }
      std::vector<std::string> pieces = Cut(page, "%", false);
      if (pieces.size() < 4 || pieces[2].size() <= 5 || pieces[3].size() <= 4) {
        Report(file, key, "page " + std::to_string(index) +
                              " asks a question without both replies (\"%ynstart%\" + 5-character tag + yes reply + "
                              "\"%\" + 4-character tag + no reply)");
        continue;
      }
      CheckPage(file, key, page.substr(0, at), index, talkBoxWidth_, "question of page", kTalkBox);
      CheckPage(file, key, pieces[2].substr(5), index, talkBoxWidth_, "yes reply of page", kTalkBox);
      CheckPage(file, key, pieces[3].substr(4), index, talkBoxWidth_, "no reply of page", kTalkBox);
    }
  }

  void CheckMindText(const std::string& file, const std::string& key, const std::string& text) {
    const std::vector<std::string> pages = Cut(text, "%n", true);
    for (size_t p = 0; p < pages.size(); ++p) {
      if (pages[p].find('%') != std::string::npos)
        Report(file, key, "page " + std::to_string(p + 1) + " of a mind-read text shows its \"%\" mark-up as text");
      CheckPage(file, key, pages[p], static_cast<int>(p) + 1, mindBoxWidth_, "page", kMindBox);
    }
  }

  void CheckTileset(const std::string& file, const std::string& key, const std::string& tileSet) {
    const std::string ini = "tileset.ini";
    if (!Exists(ini)) {
      Report(file, key, "a tileset tile loads tileset \"" + tileSet + "\", but tileset.ini does not exist");
      return;
    }
    std::string max = Read(ini, "GEN", tileSet + "MAX");
    if (max.empty()) max = "1";
    int16_t count = 0;
    try {
      count = ToInt16(max);
    } catch (const StepFailed&) {
      return;  // reported with tileset.ini itself
    }
    if (auto problem = TilesetProblem(tileSet, count)) Report(file, key, *problem);
  }

  // The first tile picture of a tileset that is missing or does not load. The tiles after it
  // are not looked at: a runaway count costs one check and one line, not tens of thousands.
  std::optional<std::string> TilesetProblem(const std::string& tileSet, int count) {
    const std::string memo = Lower(tileSet) + "\n" + std::to_string(count);
    if (auto it = tilesetChecks_.find(memo); it != tilesetChecks_.end()) return it->second;
    std::optional<std::string> problem;
    for (int k = 1; k <= count && !problem; ++k) {
      const std::string base = "Images/Tileset/" + tileSet + "/" + std::to_string(k);
      problem = PictureProblem(base + ".gif");
      if (!problem) problem = PictureProblem(base + "M.gif");
      if (problem && k < count)
        *problem += "; tiles " + std::to_string(k + 1) + " to " + std::to_string(count) + " not checked";
    }
    tilesetChecks_[memo] = problem;
    return problem;
  }

  int LintLayers(const std::string& file) {
    int count = 0;
    for (int i = 1; i <= kMaxLayersRead; ++i) {
      const std::string n = std::to_string(i);
      const std::string x = Read(file, "LAYERS", "X" + n);
      if (x.empty()) break;
      count = i;
      Int16(file, "X" + n, x);
      for (const char* k : {"Y", "W", "H"}) Int16(file, k + n, Read(file, "LAYERS", k + n));
      Flag(file, "LAYERS", "JU" + n);
      Flag(file, "LAYERS", "EN" + n);
      Flag(file, "LAYERS", "WA" + n);
      Flag(file, "LAYERS", "RA" + n);
      if (!Flag(file, "LAYERS", "LI" + n)) continue;
      const std::string target = Read(file, "LAYERS", "LN" + n);
      if (target.empty()) {
        Report(file, "LN" + n, "link without a level name");
      } else if (!Exists(target + ".olvl")) {
        Report(file, "LN" + n, "linked level " + target + ".olvl does not exist");
      } else {
        links_[Lower(file)].insert(Lower(Shown(target + ".olvl")));
      }
      CheckEntry(file, "LX" + n, Read(file, "LAYERS", "LX" + n), {"%left", "%right", "%last"});
      CheckEntry(file, "LY" + n, Read(file, "LAYERS", "LY" + n), {"%top", "%bottom", "%last"});
      if (!target.empty() && Exists(target + ".olvl") && Read(file, "LAYERS", "EN" + n) == "T") {
        const auto num = [&](const char* k) { return OptionalInt16(Read(file, "LAYERS", k + n)); };
        linkRects_.push_back({file, n, Lower(Shown(target + ".olvl")), num("X"), num("Y"), num("W"), num("H"),
                              Read(file, "LAYERS", "LX" + n), Read(file, "LAYERS", "LY" + n)});
      }
    }
    return count;
  }

  static std::optional<int> OptionalInt16(const std::string& v) {
    try {
      return ToInt16(v);
    } catch (const StepFailed&) {
      return std::nullopt;
    }
  }

  // An entry by numbers that lands inside an enabled link of the level it leads to: the lead
  // arrives on that link and is sent on in the next frame, back and forth for ever when the two
  // links lead to each other's levels.
  void CheckEntriesInsideLinks() {
    for (const LinkRect& from : linkRects_) {
      const auto ex = OptionalInt16(from.lx), ey = OptionalInt16(from.ly);
      if (!ex || !ey) continue;
      for (const LinkRect& there : linkRects_) {
        if (Lower(there.file) != from.target || !there.x || !there.y || !there.w || !there.h) continue;
        // Touching an edge counts, as it does for the lead.
        if (*ex >= *there.x && *ex <= *there.x + *there.w && *ey >= *there.y && *ey <= *there.y + *there.h) {
          Report(from.file, "LX" + from.n,
                 "entry point (" + from.lx + ", " + from.ly + ") lies inside link " + there.n + " of " + there.file +
                     ": the lead is sent on at once");
          break;
        }
      }
    }
  }

  // Which entry code a link's placement follows: the first of %top, %bottom, %left, %right,
  // %last that it holds, "" for a placement by numbers (the only kind that is remembered).
  static std::string EntryCode(const LinkRect& l) {
    if (l.ly == "%top" || l.ly == "%bottom") return l.ly;
    if (l.lx == "%left" || l.lx == "%right") return l.lx;
    if (l.lx == "%last" || l.ly == "%last") return "%last";
    return "";
  }

  // A %last entry on a level the lead can reach from the first level before any placement by
  // numbers was made: there is no position to go back to, and the game does not take the link.
  void CheckLastBeforeAnySavedPosition() {
    std::set<std::string> reached;
    std::vector<std::string> todo{Lower(Shown("LinkMap.olvl"))};
    while (!todo.empty()) {
      const std::string l = todo.back();
      todo.pop_back();
      if (!reached.insert(l).second) continue;
      for (const LinkRect& link : linkRects_)
        if (Lower(link.file) == l && !EntryCode(link).empty()) todo.push_back(link.target);
    }
    for (const LinkRect& link : linkRects_)
      if (EntryCode(link) == "%last" && reached.count(Lower(link.file)))
        Report(link.file, (link.lx == "%last" ? "LX" : "LY") + link.n,
               "%last entry on a level reached before any entry by numbers: no position is saved yet, the link "
               "is not taken");
  }

  void CheckEntry(const std::string& file, const std::string& key, const std::string& value,
                  const std::set<std::string>& codes) {
    if (codes.count(value)) return;
    if (!value.empty() && value[0] == '%') {
      Report(file, key, "\"" + value + "\" is not an entry code here (" +
                            (codes.count("%left") ? std::string("%left, %right, %last") : "%top, %bottom, %last") + ")");
      return;
    }
    CheckNumber(file, key, value, [](const std::string& v) { ToInt16(v); }, "an entry code or a 16-bit whole number");
  }

  std::set<std::string> LintNpcs(const std::string& file, const IniKeys& keys) {
    std::set<std::string> names;
    auto it = keys.sections.find("CCHAR");
    if (it == keys.sections.end()) return names;
    for (const auto& k : it->second) {
      auto [name, n] = SplitNumbered(k.name);
      if (name != "PIC" || n < 1) {
        Report(file, k.name, "unknown key in [CCHAR], never read");
        continue;
      }
      const std::string pic = Read(file, "CCHAR", k.name);
      if (pic.empty()) continue;
      if (n > kMaxNpcs) {
        Report(file, k.name, "character " + std::to_string(n) + " is beyond " + std::to_string(kMaxNpcs) + ", ignored");
        continue;
      }
      names.insert(std::to_string(n));
      names.insert("pic:" + pic);
      CheckPicture(file, k.name, "Images/NPCs/" + pic + ".gif");
      ChargePicture(file, k.name, "Images/NPCs/" + pic + ".gif", 2);
    }
    return names;
  }

  void LintCinematic(const std::string& file, const IniKeys& keys, const std::set<std::string>& npcs) {
    auto it = keys.sections.find("CIN");
    if (it == keys.sections.end()) return;
    static const std::set<std::string> kStepKeys = {"TYPE", "XPOS", "YPOS", "STRCON", "INTCON", "CHAR", "DESC"};
    for (const auto& k : it->second) {
      auto [name, n] = SplitNumbered(k.name);
      if (!kStepKeys.count(name) || n < 1) Report(file, k.name, "unknown key in [CIN], never read");
      else if (name == "TYPE" && n > kMaxCinSteps && n <= kCinScan) Report(file, k.name, "step " + std::to_string(n) + " is beyond " + std::to_string(kMaxCinSteps) + ", ignored");
      else if (name == "TYPE" && n > kCinScan) Report(file, k.name, "step " + std::to_string(n) + " is beyond " + std::to_string(kCinScan) + ", never read");
    }
    bool anyStep = false, ends = false;
    for (int i = 1; i <= kMaxCinSteps; ++i) {
      const std::string n = std::to_string(i);
      const std::string type = Read(file, "CIN", "TYPE" + n);
      if (type.empty()) continue;
      anyStep = true;
      if (!Int32(file, "TYPE" + n, type)) continue;
      const int32_t kind = ToInt32(type);
      ends = ends || kind == 999 || kind == 13;
      for (const char* k : {"XPOS", "YPOS", "INTCON"}) {
        std::string v = Read(file, "CIN", k + n);
        if (!v.empty()) Int32(file, k + n, v);
      }
      if (kind == 999) continue;
      const std::string charNo = Read(file, "CIN", "CHAR" + n);
      int32_t npc = 0;
      try {
        npc = ToInt32(charNo);
      } catch (const StepFailed&) {
        Report(file, "CHAR" + n, charNo.empty() ? "missing NPC number: the step does nothing"
                                                : "\"" + charNo + "\" is not an NPC number: the step does nothing");
        continue;
      }
      const std::string str = Read(file, "CIN", "STRCON" + n);
      const bool actsOnNpc = (kind >= 1 && kind <= 12);
      if (actsOnNpc && (npc < 1 || npc > kMaxNpcs))
        Report(file, "CHAR" + n, "NPC number " + charNo + " is outside 1 to " + std::to_string(kMaxNpcs));
      else if (actsOnNpc && !npcs.count(std::to_string(npc)))
        Report(file, "CHAR" + n, "no character " + charNo + " in [CCHAR]");
      if (kind == 0 && !npcs.count("pic:" + str)) Report(file, "STRCON" + n, "show step names no character of [CCHAR]: \"" + str + "\"");
      if (kind == 6) {
        if (str.empty()) Report(file, "STRCON" + n, "talk step without a text");
        else CheckTalkText(file, "STRCON" + n, str);
      }
      if (kind == 13) {
        if (str.empty() || !Exists(str)) Report(file, "STRCON" + n, "change-level step names no level file: \"" + str + "\"");
        else links_[Lower(file)].insert(Lower(Shown(str)));
        Int16(file, "XPOS" + n, Read(file, "CIN", "XPOS" + n));
        Int16(file, "YPOS" + n, Read(file, "CIN", "YPOS" + n));
      }
      if (kind == 27) {
        int32_t flag = 0;
        try {
          flag = ToInt32(str);
        } catch (const StepFailed&) {
          flag = 0;
        }
        if (flag < 1 || flag > kCinFlagCount)
          Report(file, "STRCON" + n, "script variable \"" + str + "\" is not a number from 1 to " +
                                         std::to_string(kCinFlagCount));
      }
      const bool known = (kind >= 0 && kind <= 13) || kind == 19 || kind == 20 || (kind >= 21 && kind <= 24) || kind == 27;
      if (!known) Report(file, "TYPE" + n, "step code " + type + " does nothing");
    }
    // A level with a script plays it when it opens and the lead waits until it ends.
    if (anyStep && !ends)
      Report(file, "CIN", "the script never ends (no step 999 or 13): the lead character cannot walk on this level");
  }

  // ---- Menu texts ----
  // Each text a menu writes from the world's data, measured in the menu's face at the place the
  // menu writes it, against the column or box it belongs to (a box's 3-pixel frame included).

  static constexpr int kBoxFrame = 3;

  // How far text written at x in the menu face reaches past `limit`; 0 when it stays inside.
  static int32_t Past(const std::string& text, double sizePt, int x, int limit) {
    return std::max(0, x + TextWidth(text, menu_layout::MenuFont(sizePt)) - limit);
  }

  void ReportPast(const std::string& file, const std::string& key, const std::string& what, int32_t past,
                  const std::string& where) {
    if (past > 0) Report(file, key, what + " runs " + std::to_string(past) + " pixels past " + where);
  }

  struct MenuMember {
    std::string section, name, level;
    std::vector<std::pair<std::string, std::string>> kivri;  // key, name, in the menu's order
  };

  std::vector<MenuMember> MenuParty() {
    std::vector<MenuMember> party;
    const std::string file = "Data/Player/Quenby.dat";
    if (!Exists(file) || !DataFileProblem(Full(file)).empty()) return party;
    for (int i = 1; i <= kPartySize; ++i) {
      MenuMember m;
      m.section = "CHAR" + std::to_string(i);
      m.name = Read(file, m.section, "CHAR");
      m.level = Read(file, m.section, "LEVEL");
      for (const char* e = kElements; *e; ++e) {
        const std::string key = std::string(1, *e) + "KIVRI";
        int count = 0;  // a count the game refuses leaves the member without those Kivri
        try {
          count = ToKivriCount(Read(file, m.section, key), key);
        } catch (const StepFailed&) {
        }
        for (int k = 1; k <= count && m.kivri.size() < static_cast<size_t>(kMaxKivri); ++k)
          m.kivri.emplace_back(key + std::to_string(k), Read(file, m.section, key + std::to_string(k)));
      }
      party.push_back(std::move(m));
    }
    return party;
  }

  void LintMenuTexts() {
    namespace L = menu_layout;
    const std::string file = "Data/Player/Quenby.dat";
    const std::vector<MenuMember> party = MenuParty();
    const std::string ui = "Images/Interface/";

    // Main menu: the label box and the party box's columns.
    if (const int w = PictureWidth(ui + "MenuDescription.gif"); w > 0)
      for (size_t k = 1; k < L::kLabels.size(); ++k)
        ReportPast(ui + "MenuDescription.gif", L::kLabels[k], std::string("label \"") + L::kLabels[k] + "\"",
                   Past(L::kLabels[k], L::kLabelSize, L::kLabelX, w - kBoxFrame), "the label box");
    // Labels the other menus write over the world's boxes.
    const struct {
      const char* picture;
      int x;
      const char* text;
    } kBoxLabels[] = {
        {"LumWhoseLum.gif", L::kQuestionX, L::kWhoseLumeth},   {"LumWhoseLum.gif", L::kQuestionX, L::kWhichLumeth},
        {"LumWhoseLum.gif", L::kQuestionX, L::kWhoseItem},     {"KivriWhichKivri.gif", L::kKivriPromptX, L::kKivriPrompt},
        {"KivriWhichKivri.gif", L::kKivriHintX, L::kKivriStandby}, {"KivriWhichKivri.gif", L::kKivriRestingX, L::kKivriResting},
        {"KivriMain.gif", L::kKivriCaptionX, L::kKivriCaption},
    };
    for (const auto& label : kBoxLabels)
      if (const int w = PictureWidth(ui + label.picture); w > 0)
        ReportPast(ui + label.picture, label.text, std::string("label \"") + label.text + "\"",
                   Past(label.text, L::kTextSize, label.x, w - kBoxFrame), "its box");
    const int partyBox = PictureWidth(ui + "MenuHPPP.gif");
    for (size_t i = 0; i < party.size(); ++i) {
      const int x = L::kPartyTextX + L::kPartyColumn * static_cast<int>(i);
      int limit = x + L::kPartyColumn;
      std::string where = "its " + std::to_string(L::kPartyColumn) + "-pixel column of the party box";
      if (partyBox > 0 && partyBox - kBoxFrame < limit) {
        limit = partyBox - kBoxFrame;
        where = "the party box";
      }
      ReportPast(file, party[i].section + "/CHAR", "member name \"" + party[i].name + "\"",
                 Past(party[i].name, L::kPartyNameSize, x, limit), where);
    }

    // Kivri menu: names in the member columns, which end where the next column's pointer stands
    // (the last one at the main box's frame); the picked member's line; the description line.
    const int kivriMain = PictureWidth(ui + "KivriMain.gif");
    const int kivriChar = PictureWidth(ui + "KivriChar.gif");
    for (size_t i = 0; i < party.size(); ++i) {
      const int column = static_cast<int>(i);
      const int x = L::kKivriFirstColumn + L::kKivriColumnStep * column + L::kKivriNameX;
      const bool last = i + 1 == party.size();
      if (last && kivriMain <= 0) continue;
      const int limit = last ? L::kKivriBoxOffset + kivriMain - kBoxFrame
                             : L::kKivriPointerInset + L::kKivriPointerX + L::kKivriColumnStep * (column + 1);
      const std::string where = last ? "the Kivri box" : "its column, under the next column's pointer";
      for (const auto& [key, name] : party[i].kivri)
        ReportPast(file, party[i].section + "/" + key, "Kivri name \"" + name + "\" in the Kivri menu",
                   Past(name, L::kKivriNameSize, x, limit), where);
      if (kivriChar > 0) {
        const std::string line = party[i].name + L::kKivriLevelText + party[i].level;
        ReportPast(file, party[i].section + "/CHAR", "member line \"" + line + "\" in the Kivri menu",
                   Past(line, L::kTextSize, L::kKivriMemberTextX, L::kKivriBoxOffset + kivriChar - kBoxFrame),
                   "the member box");
      }
    }
    kivriDescLimit_ = kivriMain > 0 ? L::kKivriBoxOffset + kivriMain - kBoxFrame : 0;

    // Lumeth and item pages, and the status menu: the name beside the first member's face icon.
    if (party.empty()) return;
    const int face = PictureWidth("Images/Character/Icons/" + party[0].name + ".gif");
    const int statusBox = PictureWidth(ui + "LumStatusBox.gif");
    for (const MenuMember& m : party) {
      if (statusBox > 0)
        ReportPast(file, m.section + "/CHAR", "member name \"" + m.name + "\" on the Lumeth and item pages",
                   Past(m.name, L::kTextSize, L::kPageLeft + L::kFaceInset + face + L::kNameGap,
                        L::kPageLeft + statusBox - kBoxFrame),
                   "the status box");
      const std::string line = m.name + L::kStatusLevelText + m.level;
      ReportPast(file, m.section + "/CHAR", "status line \"" + line + "\"",
                 Past(line, L::kTextSize, L::kStatusFaceX + face + L::kNameGap,
                      L::kStatusFaceX + face + L::kStatusRightColumn),
                 "the status menu's right column");
    }
  }
  int kivriDescLimit_ = 0;

  // ---- Party ----

  void LintParty() {
    const std::string file = "Data/Player/Quenby.dat";
    if (!Exists(file)) {
      Report(file, "(file)", "the player file does not exist: the party is empty");
      return;
    }
    if (ReportTooLarge(file)) return;
    CheckLengths(file, ListKeys(Full(file)));
    Int32(file, "COINS", Read(file, "GEN", "COINS"));
    for (int i = 1; i <= kPartySize; ++i) {
      const std::string s = "CHAR" + std::to_string(i);
      const std::string name = Read(file, s, "CHAR");
      if (name.empty()) {
        Report(file, s + "/CHAR", "party member " + std::to_string(i) + " has no name");
      } else {
        const std::string charFile = "Data/Characters/" + name + ".dat";
        if (!Exists(charFile)) Report(file, s + "/CHAR", "character file " + charFile + " does not exist");
      }
      Int32(file, s + "/LEVEL", Read(file, s, "LEVEL"));
      Int32(file, s + "/EXP", Read(file, s, "EXP"));
      int total = 0;
      for (const char* e = kElements; *e; ++e) {
        const std::string key = std::string(1, *e) + "KIVRI";
        const std::string v = Read(file, s, key);
        if (v.empty()) continue;
        int count = 0;
        try {
          count = ToKivriCount(v, key);
        } catch (const StepFailed&) {
          Report(file, s + "/" + key, "\"" + v + "\" is not a Kivri count from 0 to 255");
          continue;
        }
        total += count;
        for (int k = 1; k <= count; ++k) {
          const std::string kk = key + std::to_string(k);
          const std::string kivri = Read(file, s, kk);
          if (kivri.empty()) Report(file, s + "/" + kk, "missing Kivri name");
          else if (!Exists("Data/Kivri/" + kivri + ".dat"))
            Report(file, s + "/" + kk, "Kivri file Data/Kivri/" + kivri + ".dat does not exist");
        }
      }
      if (total > kMaxKivri)
        Report(file, s, std::to_string(total) + " Kivri, more than the ten slots of a member; the rest are dropped");
      for (int k = 1; k <= std::max(total, kMaxKivri); ++k) {
        const std::string key = "DSTATE" + std::to_string(k);
        const std::string v = Read(file, s, key);
        if (!v.empty() && v != "SET" && v != "STANDBY")
          Report(file, s + "/" + key, "\"" + v + "\" is neither SET nor STANDBY");
        else if (!v.empty() && k > total)
          Report(file, s + "/" + key, "state of slot " + std::to_string(k) + ", which holds no Kivri");
      }
    }
  }

  template <class F>
  void LintDataFolder(const std::string& folder, F lintOne) {
    std::vector<std::string> files;
    std::error_code ec;
    for (fs::directory_iterator d(Full(folder), ec), end; !ec && d != end; d.increment(ec)) {
      std::string name = d->path().filename().string();
      // Regular files only: opening a pipe would wait for a writer for ever.
      if (d->is_regular_file(ec) && Lower(name).size() > 4 && Lower(name).substr(name.size() - 4) == ".dat")
        files.push_back(folder + "/" + name);
    }
    std::sort(files.begin(), files.end());
    for (const std::string& f : files) lintOne(f);
  }

  void CheckElement(const std::string& file, const std::string& key, const std::string& value) {
    const std::string letters = kElements;
    if (value.size() != 1 || letters.find(value[0]) == std::string::npos) {
      std::string listed;
      for (char e : letters) listed += (listed.empty() ? "" : ", ") + std::string(1, e);
      Report(file, key, "\"" + value + "\" is none of the element letters " + listed);
    }
  }

  void LintCharacterFile(const std::string& file) {
    if (ReportTooLarge(file)) return;
    CheckLengths(file, ListKeys(Full(file)));
    for (int k = 0; k <= 7; ++k) {
      const std::string key = "STAT" + std::to_string(k);
      std::string v = Field(file, key, "STATL" + std::to_string(k), true);
      if (!v.empty()) Int32(file, key, v);
    }
    for (const char* key : {"TYPE", "STRENGTH", "WEAKNESS"}) {
      std::string v = Field(file, key, std::string(key) + "L", true);
      if (!v.empty()) CheckElement(file, key, v);
    }
  }

  void LintKivriFile(const std::string& file) {
    if (ReportTooLarge(file)) return;
    CheckLengths(file, ListKeys(Full(file)));
    const std::string desc = Field(file, "DESC", "DESCL", true);
    if (kivriDescLimit_ > 0)
      ReportPast(file, "DESC", "description in the Kivri menu",
                 Past(desc, menu_layout::kKivriDescSize, menu_layout::kKivriDescX, kivriDescLimit_), "the Kivri box");
    Field(file, "ATYPE", "ATYPEL", true);
    for (int k = 0; k <= 5; ++k) {
      const std::string key = "STAT" + std::to_string(k);
      std::string v = Field(file, key, "STATL" + std::to_string(k), true);
      if (!v.empty()) Int32(file, key, v);
    }
  }

  // The start-up sound and every piece of music the levels and the battle name: a file that is
  // there but past the data limits or not a sound the game plays is silence in the game. A piece
  // that is missing is silence too, as the game means it to be.
  void LintSounds() {
    auto check = [this](std::string file, const std::string& key, const std::string& what, const std::string& full) {
      std::error_code ec;
      if (full.empty() || !fs::exists(full, ec)) return;
      const std::string shown = full.rfind(dir_ + "/", 0) == 0 ? full.substr(dir_.size() + 1) : full;
      std::string bytes, why;
      if (!ReadDataFile(full, bytes, &why)) {
      } else if (what == "start-up sound") {
        why = WavProblem(bytes);
      } else {
        why = MusicProblem(full, bytes);
      }
      if (file.empty()) file = shown;
      if (!why.empty()) Report(file, key, what + " " + shown + ": " + why + "; the game plays nothing");
    };
    check("", "(file)", "start-up sound", Full("halvent.wav"));
    std::vector<std::pair<std::string, std::string>> pieces{{"", "battle"}};
    std::error_code ec;
    for (fs::directory_iterator d(dir_, ec), end; !ec && d != end; d.increment(ec)) {
      const std::string name = d->path().filename().string();
      if (Lower(name).ends_with(".olvl") && Unreadable(name).empty()) pieces.emplace_back(name, Read(name, "GEN", "MUSIC"));
    }
    std::sort(pieces.begin(), pieces.end());
    for (const auto& [file, piece] : pieces)
      if (!piece.empty()) check(file, file.empty() ? "(file)" : "MUSIC", "music", MusicPath(dir_, piece));
  }

  void LintTilesetFile() {
    const std::string file = "tileset.ini";
    if (!Exists(file) || ReportTooLarge(file)) return;
    const IniKeys keys = ListKeys(Full(file));
    CheckLengths(file, keys);
    auto it = keys.sections.find("GEN");
    if (it == keys.sections.end()) return;
    for (const auto& k : it->second) {
      std::string upper = Upper(k.name);
      if (upper.size() <= 3 || upper.substr(upper.size() - 3) != "MAX") {
        Report(file, k.name, "unknown key, never read (tileset counts are written NAMEMAX)");
        continue;
      }
      const std::string tileSet = k.name.substr(0, k.name.size() - 3);
      const std::string v = Read(file, "GEN", k.name);
      if (v.empty()) continue;
      if (!Int16(file, k.name, v)) continue;
      if (auto problem = TilesetProblem(tileSet, ToInt16(v))) Report(file, k.name, *problem);
    }
  }
};

}  // namespace

std::vector<Problem> LintWorld(const std::string& dir) { return Linter(dir).Run(); }

}  // namespace orv::lint
