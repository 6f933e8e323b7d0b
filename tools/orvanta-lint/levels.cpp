// Level files: [GEN], the objects, the rectangles and the script's characters, each numbered table
// read as far as the game reads it.
#include <algorithm>
#include <filesystem>

#include "checks.h"
#include "core/numbers.h"
#include "field/level.h"
#include "base/text_case.h"

namespace orv::lint {

namespace {

namespace fs = std::filesystem;

// The game's own limits, so the linter and the level reader cannot drift apart.
constexpr int kMaxObjectsRead = kLevelKeysRead;
constexpr int kMaxLayersRead = kLevelLayersRead;

// Keys of a numbered table that the game never reads: beyond the table, after the end of the
// numbering, or of a name the table does not have.
void CheckNumberedKeys(Context& c, const std::string& file, const IniKeys& keys, const std::string& section,
                       const std::set<std::string>& names, int limit, int loaded, const std::string& what) {
  // `loaded` is how many entries were read before the numbering broke off, so entry loaded + 1 is
  // the gap. [GEN] has no such gap: its caller passes 0 and only `limit` counts there.
  auto it = keys.sections.find(section);
  if (it == keys.sections.end()) return;
  std::set<int> reported;
  for (const auto& k : it->second) {
    auto [name, n] = SplitNumbered(k.name);
    if (section == "GEN" && n < 0) continue;  // the plain level keys
    // In [GEN] an unfamiliar numbered name is passed over in silence; in the other tables it is
    // reported. SplitNumbered gives -1 for a key without a usable number, so a bare "PIC" in
    // [OBJECTS] ends up here too.
    if (!names.count(name) || n < 1) {
      if (section != "GEN") c.Report(file, k.name, "unknown key in [" + section + "], never read");
      continue;
    }
    if (section == "GEN") {
      if (n > limit) c.Report(file, k.name, what + " " + std::to_string(n) + " is beyond " + std::to_string(limit) + ", never read");
      continue;
    }
    // One line per entry is enough: with 3 rectangles loaded, X5 and Y5 together give a single
    // report, that rectangle 5 comes after the gap at rectangle 4.
    if (n <= loaded || reported.count(n)) continue;
    reported.insert(n);
    if (n > limit)
      c.Report(file, k.name, what + " " + std::to_string(n) + " is beyond " + std::to_string(limit) + ", ignored");
    else
      c.Report(file, k.name, what + " " + std::to_string(n) + " comes after the gap at " + what + " " +
                                 std::to_string(loaded + 1) + ", ignored");
  }
}

// [GEN]: the level's size, background, retreat and encoded lists. Returns its tileset name.
std::string LintGen(Context& c, const std::string& file, const IniKeys& keys) {
  // The sizes stay 0 when the text does not convert, so the screen test below passes over a value
  // that Int16 has already turned down.
  std::string w = c.Read(file, "GEN", "SWIDTH"), h = c.Read(file, "GEN", "SHEIGHT");
  int width = 0, height = 0;
  if (c.Int16(file, "SWIDTH", w)) width = ToInt16(w);
  if (c.Int16(file, "SHEIGHT", h)) height = ToInt16(h);
  // Gives one report even when both sizes are too small, and then under SWIDTH: 300 x 200 names
  // SWIDTH, 400 x 200 names SHEIGHT.
  if ((width > 0 && width < 320) || (height > 0 && height < 240))
    c.Report(file, width > 0 && width < 320 ? "SWIDTH" : "SHEIGHT", "level is smaller than the 320 x 240 screen");
  const std::string tileSet = c.Read(file, "GEN", "TILESET");
  // Must come before the level's first ChargePicture. The background, then the objects, then the
  // script's characters are charged after it, so what is charged first decides which later picture
  // goes past the budget.
  c.StartLevelPictures();
  if (tileSet.empty()) {
    c.Report(file, "TILESET", "missing: the level has no background picture");
  } else {
    c.CheckPicture(file, "TILESET", "Images/Background/" + tileSet + ".gif");
    // One copy, since the background is charged without a mask; objects and characters are charged
    // two.
    c.ChargePicture(file, "TILESET", "Images/Background/" + tileSet + ".gif", 1);
  }
  // The retreat position is checked only when the flag is exactly "T"; otherwise missing
  // coordinates are no mistake.
  if (c.Flag(file, "GEN", "RETREATABLE")) {
    c.Int16(file, "RETREATX", c.Read(file, "GEN", "RETREATX"));
    c.Int16(file, "RETREATY", c.Read(file, "GEN", "RETREATY"));
  }
  static const char* kLists[] = {"IN", "IA", "IC", "IM", "WN", "WA", "WC", "WM",
                                 "AN", "AA", "AC", "AM", "MN", "ML", "MU", "MM"};
  // Each entry pairs a field with its length key, such as IN1 with INL1. The decoded text is
  // dropped here; the call is made for the reports it gives.
  for (int i = 1; i <= kGenListSize; ++i)
    for (const char* list : kLists)
      c.Field(file, list + std::to_string(i), std::string(list) + "L" + std::to_string(i), false);
  // The length keys are listed as names of their own because SplitNumbered turns "INL1" into
  // ("INL", 1), not into "IN".
  CheckNumberedKeys(c, file, keys, "GEN", {"IN", "IA", "IC", "IM", "WN", "WA", "WC", "WM", "AN", "AA", "AC", "AM", "MN", "ML",
                                           "MU", "MM", "INL", "IAL", "ICL", "IML", "WNL", "WAL", "WCL", "WML", "ANL", "AAL",
                                           "ACL", "AML", "MNL", "MLL", "MUL", "MML"},
                    kGenListSize, 0, "list entry");
  return tileSet;
}

// Returns how many objects the game loads.
int LintObjects(Context& c, const std::string& file, const std::string& tileSet) {
  // Becomes the `loaded` count of CheckNumberedKeys. It is raised before the object's values are
  // checked, so an object with a bad picture number still counts, and only an empty PIC ends the
  // table.
  int count = 0;
  std::set<int32_t> charged, mirrored;
  for (int i = 1; i <= kMaxObjectsRead; ++i) {
    const std::string n = std::to_string(i);
    const std::string pic = c.Read(file, "OBJECTS", "PIC" + n);
    if (pic.empty()) break;
    count = i;
    // ToInt32 throws on text it cannot convert. CheckNumber tries it first and turns the failure
    // into a report, so the second conversion inside the branch cannot throw.
    if (c.CheckNumber(file, "PIC" + n, pic, [](const std::string& v) { ToInt32(v); }, "a picture number")) {
      int32_t p = ToInt32(pic);
      if (p < 0 || p > kMaxMapPic) {
        c.Report(file, "PIC" + n, "picture number " + pic + " is outside 0 to " + std::to_string(kMaxMapPic));
      } else {
        const std::string rel = "Images/Map/" + MapPictureName(p);
        c.CheckPicture(file, "PIC" + n, rel);
        // Objects of one picture share it; a mirrored one adds a mirror and its mask.
        if (charged.insert(p).second) c.ChargePicture(file, "PIC" + n, rel, 2);
        // Mirrors are tracked apart from plain pictures: three objects with picture 7, two of them
        // mirrored, charge it twice in all, once plain and once mirrored.
        if (c.Read(file, "OBJECTS", "MI" + n) == "T" && mirrored.insert(p).second) c.ChargePicture(file, "MI" + n, rel, 2);
      }
    }
    // Called for its report on values other than "T" and "F"; the result is not needed, as the
    // mirror was charged above.
    c.Flag(file, "OBJECTS", "MI" + n);
    const std::string icon = c.Read(file, "OBJECTS", "TI" + n);
    if (!icon.empty()) c.CheckPicture(file, "TI" + n, "Images/Character/Icons/" + icon + ".gif");
    std::string tt = c.Read(file, "OBJECTS", "TT" + n);
    int32_t tileType = 0;
    if (!tt.empty() && c.Int32(file, "TT" + n, tt)) tileType = ToInt32(tt);
    std::string ts = c.Read(file, "OBJECTS", "TS" + n);
    // A missing name and a written "0" are treated alike, so neither is reported as hiding the
    // object.
    if (ts.empty()) ts = "0";
    if (ts != "0" && tileType != 5)
      c.Report(file, "TS" + n, "tileset name \"" + ts + "\" hides the object, which still blocks walking");
    // The tileset looked up is the level's own. The object's name only decides whether the lookup
    // is made, and a missing one, now "0", normally differs from the level's and so leads to it.
    if (tileType == 5 && ts != tileSet) CheckTileset(c, file, "TS" + n, tileSet);
    for (const char* axis : {"X", "Y"}) {
      const std::string key = axis + n, place = c.Read(file, "OBJECTS", key);
      // The order matters: ToInt32 would throw on a value that Int32 has just turned down.
      if (c.Int32(file, key, place) && !WithinReach(ToInt32(place)))
        c.Report(file, key, place + " lies beyond any level (more than " + std::to_string(kObjectReach) +
                                " pixels out); the game leaves the object out");
    }
    if (c.Flag(file, "OBJECTS", "TALK" + n)) {
      const std::string first = c.Read(file, "OBJECTS", "1STTALK" + n);
      const std::string second = c.Read(file, "OBJECTS", "2NDTALK" + n);
      if (first.empty()) c.Report(file, "1STTALK" + n, "empty talk text: the talk box cannot be closed");
      else CheckTalkText(c, file, "1STTALK" + n, first);
      // "%same" stands in place of a text and has no pages to measure, so it skips the mark-up
      // check.
      if (second.empty()) c.Report(file, "2NDTALK" + n, "empty talk text: the second talk cannot be closed");
      else if (second != "%same") CheckTalkText(c, file, "2NDTALK" + n, second);
    }
    if (c.Flag(file, "OBJECTS", "MR" + n)) {
      const std::string text = c.Read(file, "OBJECTS", "MRTEXT" + n);
      if (text.empty()) c.Report(file, "MRTEXT" + n, "empty mind-read text");
      else CheckMindText(c, file, "MRTEXT" + n, text);
    }
    c.Flag(file, "OBJECTS", "WA" + n);
  }
  return count;
}

// Returns how many rectangles the game loads; their links go to `links`.
int LintLayers(Context& c, Links& links, const std::string& file) {
  // Counted like the objects: the first empty X ends the table, even when Y, W or H of that number
  // are written.
  int count = 0;
  for (int i = 1; i <= kMaxLayersRead; ++i) {
    const std::string n = std::to_string(i);
    const std::string x = c.Read(file, "LAYERS", "X" + n);
    if (x.empty()) break;
    count = i;
    c.Int16(file, "X" + n, x);
    for (const char* k : {"Y", "W", "H"}) c.Int16(file, k + n, c.Read(file, "LAYERS", k + n));
    c.Flag(file, "LAYERS", "JU" + n);
    c.Flag(file, "LAYERS", "EN" + n);
    c.Flag(file, "LAYERS", "WA" + n);
    c.Flag(file, "LAYERS", "RA" + n);
    // The flags above are checked for every rectangle; from here on only links matter, and LN, LX
    // and LY of other rectangles are not looked at.
    if (!c.Flag(file, "LAYERS", "LI" + n)) continue;
    const std::string target = c.Read(file, "LAYERS", "LN" + n);
    if (target.empty()) {
      c.Report(file, "LN" + n, "link without a level name");
    } else if (!c.Exists(target + ".olvl")) {
      c.Report(file, "LN" + n, "linked level " + target + ".olvl does not exist");
    } else {
      // Both ends are lower case because CheckReached compares them that way. A link counts here
      // even when its EN is not "T", unlike in links.rects below.
      links.to[Lower(file)].insert(Lower(c.Shown(target + ".olvl")));
    }
    CheckEntry(c, file, "LX" + n, c.Read(file, "LAYERS", "LX" + n), {"%left", "%right", "%last"});
    CheckEntry(c, file, "LY" + n, c.Read(file, "LAYERS", "LY" + n), {"%top", "%bottom", "%last"});
    // Only enabled links to a level that exists are kept for the checks on entry positions. A
    // number that does not convert becomes nullopt, and CheckEntriesInsideLinks passes over a
    // rectangle that lacks one.
    if (!target.empty() && c.Exists(target + ".olvl") && c.Read(file, "LAYERS", "EN" + n) == "T") {
      const auto num = [&](const char* k) { return OptionalInt16(c.Read(file, "LAYERS", k + n)); };
      links.rects.push_back({file, n, Lower(c.Shown(target + ".olvl")), num("X"), num("Y"), num("W"), num("H"),
                             c.Read(file, "LAYERS", "LX" + n), c.Read(file, "LAYERS", "LY" + n)});
    }
  }
  return count;
}

// The script's characters: their numbers, and their pictures as "pic:" + name.
std::set<std::string> LintNpcs(Context& c, const std::string& file, const IniKeys& keys) {
  // Holds two kinds of entry for LintScript: PIC3=guard adds "3" and "pic:guard", so a step can be
  // matched by character number or by picture name. A character beyond the limit adds neither.
  std::set<std::string> names;
  auto it = keys.sections.find("CCHAR");
  if (it == keys.sections.end()) return names;
  // Goes through the keys as listed instead of counting up from 1, so a gap in the numbering does
  // not end this table.
  for (const auto& k : it->second) {
    auto [name, n] = SplitNumbered(k.name);
    if (name != "PIC" || n < 1) {
      c.Report(file, k.name, "unknown key in [CCHAR], never read");
      continue;
    }
    const std::string pic = c.Read(file, "CCHAR", k.name);
    if (pic.empty()) continue;
    if (n > kMaxNpcs) {
      c.Report(file, k.name, "character " + std::to_string(n) + " is beyond " + std::to_string(kMaxNpcs) + ", ignored");
      continue;
    }
    names.insert(std::to_string(n));
    names.insert("pic:" + pic);
    c.CheckPicture(file, k.name, "Images/NPCs/" + pic + ".gif");
    // Charged for each character, so two that use one picture cost it twice, while objects share
    // theirs.
    c.ChargePicture(file, k.name, "Images/NPCs/" + pic + ".gif", 2);
  }
  return names;
}

// Runs the checks of one level in an order they depend on: LintGen supplies the tileset name and
// starts the picture count for LintObjects and LintNpcs, the two loaded counts go to
// CheckNumberedKeys, and LintNpcs must run before LintScript, which takes its names. A file that
// cannot be read as data stops at the first line, so it adds no links.
void LintLevel(Context& c, Links& links, const std::string& file) {
  if (c.ReportTooLarge(file)) return;
  const IniKeys keys = ListKeys(c.Full(file));
  c.CheckLengths(file, keys);
  LintLevelMistakes(c, file, keys);
  const std::string tileSet = LintGen(c, file, keys);
  const int objects = LintObjects(c, file, tileSet);
  CheckNumberedKeys(c, file, keys, "OBJECTS",
                    {"PIC", "MI", "TI", "TT", "TS", "X", "Y", "TALK", "1STTALK", "2NDTALK", "MR", "MRTEXT", "WA", "IF",
                     "SET", "YES", "NO", "MRSET"},
                    kMaxObjectsRead, objects, "object");
  const int layers = LintLayers(c, links, file);
  CheckNumberedKeys(c, file, keys, "LAYERS", {"X", "Y", "W", "H", "JU", "EN", "WA", "LI", "LN", "LX", "LY", "RA", "IF"},
                    kMaxLayersRead, layers, "rectangle");
  const std::set<std::string> npcs = LintNpcs(c, file, keys);
  LintScript(c, links, file, keys, npcs);
}

}  // namespace

// Lints each level by itself first and the world after that. CheckLinks needs the links of all
// levels in place, since it follows them from LinkMap.olvl and compares entries with rectangles in
// other files.
void LintLevels(Context& c) {
  std::vector<std::string> levels;
  std::error_code ec;
  // The error_code forms keep a missing or unreadable folder from throwing; the loop just ends
  // with the levels found so far.
  for (fs::directory_iterator d(c.Dir(), ec), end; !ec && d != end; d.increment(ec)) {
    std::string name = d->path().filename().string();
    // More than five characters means a bare ".olvl" is no level, and it keeps size() - 5 from
    // wrapping round on short names.
    if (Lower(name).size() > 5 && Lower(name).substr(name.size() - 5) == ".olvl") levels.push_back(name);
  }
  // Directory order is unspecified; sorting keeps the reports in the same order from run to run.
  std::sort(levels.begin(), levels.end());
  // A first level that is there but cannot be read is left to LintLevel, which reports it through
  // ReportTooLarge, so it is not called missing as well.
  if (!c.Exists("LinkMap.olvl") && c.Unreadable("LinkMap.olvl").empty())
    c.Report("LinkMap.olvl", "(file)", "the first level does not exist");
  Links links;
  for (const std::string& level : levels) LintLevel(c, links, level);
  CheckLinks(c, links, levels);
  LintReach(c, levels);
  LintStoryFlags(c, levels);
}

}  // namespace orv::lint
