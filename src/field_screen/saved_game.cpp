/*
 * Turns a running field into a text file and back. Saving goes from a FieldState capture to a
 * SavedGame, then to text in sections, then to disk; loading runs the other way, and the save and
 * its level file are checked before the field is changed. VisitMember and VisitNpc list keys and
 * values once and are run with a Writer to save and a Reader to load, so both directions keep to
 * the same keys. Reading, restoring and saving report failure as a sentence and success as an
 * empty string.
 */
#include "field_screen/saved_game.h"

#include <cstdio>
#include <filesystem>
#include <map>

#include "base/data_read.h"
#include "base/data_write.h"
#include "base/failure.h"
#include "base/ini.h"
#include "core/numbers.h"
#include "field/level_reopen.h"
#include "field_screen/field_state.h"
#include "field/story.h"
#include "field_screen/field_screen.h"
#include "platform/user_folders.h"

namespace orv {

namespace {

// Values are one line of bytes as they stand (the game's texts are Latin-1); only what would
// break the line or be trimmed away is written as %XX.
std::string Escaped(const std::string& s) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    // Where char is signed, a Latin-1 letter such as 0xE9 would be negative without this cast,
    // fall under 0x20 and index kHex below its start.
    const auto c = static_cast<unsigned char>(s[i]);
    const bool edgeBlank = IsBlank(static_cast<char>(c)) && (i == 0 || i + 1 == s.size());
    // The percent sign is escaped so that Unescaped cannot take a plain one for the start of an
    // escape: 50% is stored as 50%25. A semicolon, 0x3B, becomes %3B: 0x3B >> 4 is 3, and 0x3B &
    // 15 is 11, the digit B.
    if (c == '%' || c < 0x20 || c == 0x7f || edgeBlank || c == ';') {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

bool Unescaped(std::string_view s, std::string& out) {
  out.clear();
  const auto hex = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '%') {
      out += s[i];
      continue;
    }
    // Both digits must be there: in %41 the index i + 2 is 2 and the size 3, so it decodes to A,
    // while %4 is refused.
    if (i + 2 >= s.size()) return false;
    const int hi = hex(s[i + 1]), lo = hex(s[i + 2]);
    if (hi < 0 || lo < 0) return false;
    out += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  return true;
}

// Plain decimals (the game's number reader takes no exponent), with digits enough to read back
// as the very same double.
std::string Real(double v) {
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.17f", v);
  std::string s = buf;
  while (s.size() > 1 && s.back() == '0') s.pop_back();
  // The loop above stops at the point, so a whole number keeps its own zeros:
  // 100.00000000000000000 is cut to 100 and a bare point, which goes here. 2.50000000000000000 has
  // already become 2.5.
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

// Every value of a party member under its name, for writing and reading alike.
template <class Visit>
void VisitMember(PartyMember& m, Visit&& v) {
  // Each name is also a key in the save file, and the value's type picks the overload of Writer or
  // Reader. Reader refuses a section that lacks a key, so a name added or changed here makes it
  // refuse saves written before the change.
  v("Name", m.Name);
  v("ElementType", m.ElementType);
  v("Level", m.Level);
  v("Exp", m.Exp);
  v("HP", m.HP);
  v("MaxHP", m.MaxHP);
  v("MaxPP", m.MaxPP);
  v("Attack", m.Attack);
  v("Defense", m.Defense);
  v("PP", m.PP);
  v("Agility", m.Agility);
  v("Luck", m.Luck);
  v("PowerBase", m.PowerBase);
  v("ResistBase", m.ResistBase);
  v("Items", m.Items);
  v("Condition", m.Condition);
  v("Strength", m.Strength);
  v("Weakness", m.Weakness);
  for (int e = 1; e <= 6; ++e) {
    const std::string letter(1, kElements[e - 1]);
    v("KivriCount" + letter, m.KivriCountOf(e));
    v("Power" + letter, m.Power[static_cast<size_t>(e)]);
    v("Resist" + letter, m.Resist[static_cast<size_t>(e)]);
  }
  v("KivriCount", m.KivriCount);
  for (int k = 1; k <= kMaxKivri; ++k) {
    KivriRecord& r = m.Kivri[static_cast<size_t>(k)];
    const std::string p = "Kivri" + std::to_string(k);
    v(p + "Name", r.Name);
    v(p + "Desc", r.Desc);
    v(p + "Element", r.Element);
    v(p + "AType", r.AType);
    v(p + "Spare", r.Spare);
    v(p + "Stat0", r.Stat0);
    v(p + "Stat1", r.Stat1);
    v(p + "Stat2", r.Stat2);
    v(p + "Stat3", r.Stat3);
    v(p + "Stat4", r.Stat4);
    v(p + "Stat5", r.Stat5);
    v(p + "State", r.State);
  }
}

// Facing has its own overload in Writer and Reader and is stored as text, so the save does not
// depend on the enum's numbers.
template <class Visit>
void VisitNpc(MapNpc& n, Visit&& v) {
  v("X", n.X);
  v("Y", n.Y);
  v("Pic", n.Pic);
  v("Visible", n.Visible);
  v("Walking", n.Walking);
  v("StepsLeft", n.StepsLeft);
  v("IconText", n.IconText);
  v("Frame", n.Frame);
  v("Facing", n.Facing);
}

// Collects the save in memory as one string; a key belongs to the section begun last. A string
// literal passed as a value would pick the bool overload, since C++ prefers that conversion to
// building a std::string, so texts have to arrive as std::string.
class Writer {
 public:
  void Section(const std::string& name) { out_ += "\n[" + name + "]\n"; }
  void operator()(const std::string& key, const std::string& v) { Line(key, Escaped(v)); }
  void operator()(const std::string& key, int32_t v) { Line(key, std::to_string(v)); }
  void operator()(const std::string& key, uint8_t v) { Line(key, std::to_string(v)); }
  void operator()(const std::string& key, bool v) { Line(key, v ? "yes" : "no"); }
  void operator()(const std::string& key, double v) { Line(key, Real(v)); }
  void operator()(const std::string& key, Facing v) { Line(key, FacingText(v)); }
  std::string Text() const { return out_; }

 private:
  void Line(const std::string& key, const std::string& value) { out_ += key + "=" + value + "\n"; }
  std::string out_ = "; Orvanta 2 saved game. Written by the game; a hand edit that does not read is refused.\n";
};

// The file's keys by lower-cased section and key: the first of each, as every reader takes them.
using Sections = std::map<std::string, std::map<std::string, std::string>>;

// Looks up keys of one section and stores their values in the fields it is given. The first
// problem sticks: after it Need returns null and later visits change nothing, so a caller can
// visit a whole record and look at Problem once. The Sections map is held by reference and has to
// outlive the Reader.
class Reader {
 public:
  Reader(const Sections& s, std::string section) : sections_(s), section_(std::move(section)) {}
  const std::string& Problem() const { return problem_; }
  bool Has(const std::string& key) const { return Find(key) != nullptr; }

  void operator()(const std::string& key, std::string& v) {
    if (const std::string* raw = Need(key); raw && !Unescaped(*raw, v)) Refuse(key, "has a broken % escape");
  }
  void operator()(const std::string& key, int32_t& v) {
    if (const std::string* raw = Need(key)) Number(key, *raw, INT32_MIN, INT32_MAX, v);
  }
  void operator()(const std::string& key, uint8_t& v) {
    // Read as int32_t first so that 256 is refused as out of range, not wrapped to 0.
    int32_t n = 0;
    if (const std::string* raw = Need(key); raw && Number(key, *raw, 0, 255, n)) v = static_cast<uint8_t>(n);
  }
  void operator()(const std::string& key, bool& v) {
    const std::string* raw = Need(key);
    if (!raw) return;
    if (EqualNoCase(*raw, "yes")) {
      v = true;
    } else if (EqualNoCase(*raw, "no")) {
      v = false;
    } else {
      Refuse(key, "is neither yes nor no");
    }
  }
  void operator()(const std::string& key, double& v) {
    const std::string* raw = Need(key);
    if (!raw) return;
    try {
      v = ToReal(*raw);
      if (v < -1e9 || v > 1e9) Refuse(key, "is out of range");
    } catch (const StepFailed&) {
      Refuse(key, "is not a number");
    }
  }
  void operator()(const std::string& key, Facing& v) {
    const std::string* raw = Need(key);
    if (!raw) return;
    // The text must match FacingText exactly, case included. A facing added to the enum must be
    // added to this list too, or a save holding it is refused.
    for (Facing f : {Facing::None, Facing::Left, Facing::Right, Facing::Up, Facing::Down, Facing::J, Facing::I})
      if (FacingText(f) == *raw) {
        v = f;
        return;
      }
    Refuse(key, "is no facing");
  }
  // Public because ReadSaveText calls it directly: in the Talked section the key itself is a
  // number to check. v changes only when the value is accepted.
  bool Number(const std::string& key, const std::string& raw, int64_t lo, int64_t hi, int32_t& v) {
    try {
      const int32_t n = ToInt32(raw);
      if (n < lo || n > hi) {
        Refuse(key, "is out of range");
        return false;
      }
      v = n;
      return true;
    } catch (const StepFailed&) {
      Refuse(key, "is not a whole number");
      return false;
    }
  }
  void Refuse(const std::string& key, const std::string& why) {
    if (problem_.empty()) problem_ = "[" + section_ + "] " + key + " " + why;
  }

 private:
  const std::string* Find(const std::string& key) const {
    const auto s = sections_.find(Lower(section_));
    if (s == sections_.end()) return nullptr;
    const auto k = s->second.find(Lower(key));
    return k == s->second.end() ? nullptr : &k->second;
  }
  const std::string* Need(const std::string& key) {
    const std::string* raw = Find(key);
    if (!raw) Refuse(key, "is missing");
    return problem_.empty() ? raw : nullptr;
  }

  const Sections& sections_;
  std::string section_;
  std::string problem_;
};

// "\Name.olvl" with a plain name: a save names a level of the program folder, nothing else.
bool PlainLevelName(const std::string& level) {
  // The shortest name that passes has 7 bytes: the backslash, one character and the 5 of .olvl.
  // The size is tested first, which keeps level[0] and size() - 5 valid.
  if (level.size() < 7 || level[0] != '\\' || !EqualNoCase(level.substr(level.size() - 5), ".olvl")) return false;
  for (size_t i = 1; i < level.size(); ++i) {
    const auto c = static_cast<unsigned char>(level[i]);
    if (c < 0x20 || c == '\\' || c == '/' || c == ':') return false;
  }
  return level.find("..") == std::string::npos;
}

}  // namespace

SavedGame CaptureGame(const FieldState& state) {
  const FieldVars& f = state.Vars;
  SavedGame s;
  s.Level = state.LevelFile;
  s.PlayerX = f.PlayerX;
  s.PlayerY = f.PlayerY;
  s.Direction = f.Direction;
  s.ScrollX = f.ScrollX;
  s.ScrollY = f.ScrollY;
  s.LastPlayerX = f.LastPlayerX;
  s.LastPlayerY = f.LastPlayerY;
  s.LastScrollX = f.LastScrollX;
  s.LastScrollY = f.LastScrollY;
  s.LastSaved = f.LastSaved;
  s.ScenePlaying = f.Cin.CinematicRunning;
  s.Flags = f.Cin.CinFlags;
  for (int i = 1; i <= kMaxObjects; ++i) {
    const MapObject& o = state.Tables.Objects[static_cast<size_t>(i)];
    // Counts other than 1 are listed, 0 among them: loaded objects with counts 1, 3 and 0 give two
    // entries. On restoring, an object not listed keeps the count OpenLevel leaves it with.
    if (o.Loaded && o.TalkCount != 1) s.TalkCounts.emplace_back(i, o.TalkCount);
  }
  s.Npcs = state.Tables.Npcs;
  s.Party = static_cast<const PartyState&>(state.Tables);
  return s;
}

SavedGame CaptureGame(const FieldScreen& f) { return CaptureGame(CaptureField(f)); }

std::string SaveText(const SavedGame& save) {
  SavedGame s = save;  // the visitors take what they visit by reference
  Writer w;
  w.Section("Save");
  w("Version", int32_t{kSaveVersion});
  w("Level", s.Level);
  w("X", s.PlayerX);
  w("Y", s.PlayerY);
  w("Direction", s.Direction);
  w("ScrollX", s.ScrollX);
  w("ScrollY", s.ScrollY);
  w("LastX", s.LastPlayerX);
  w("LastY", s.LastPlayerY);
  w("LastScrollX", s.LastScrollX);
  w("LastScrollY", s.LastScrollY);
  w("LastSaved", s.LastSaved);
  w("Scene", s.ScenePlaying);
  w("Coins", s.Party.Coins);
  w.Section("Flags");  // only those set: a flag not written is 0
  for (int i = 1; i <= kStoryFlagCount; ++i)
    if (s.Flags[static_cast<size_t>(i)] != 0) w(std::to_string(i), s.Flags[static_cast<size_t>(i)]);
  w.Section("Talked");  // objects of the open level talked to, with their talk counts
  for (const auto& [object, count] : s.TalkCounts) w(std::to_string(object), int32_t{count});
  for (int i = 1; i <= kMaxNpcs; ++i) {
    // A character with an empty Pic gets no section, and ReadSaveText accepts the absence of one.
    if (s.Npcs[static_cast<size_t>(i)].Pic.empty()) continue;
    w.Section("Npc" + std::to_string(i));
    VisitNpc(s.Npcs[static_cast<size_t>(i)], w);
  }
  for (int m = 1; m <= kPartySize; ++m) {
    w.Section("Member" + std::to_string(m));
    VisitMember(s.Party.Party[static_cast<size_t>(m)], w);
  }
  // A save cut short loses this last line: it is how a truncated file is told from a whole one.
  w.Section("End");
  return w.Text();
}

std::string ReadSaveText(const std::string& text, SavedGame& out) {
  Sections sections;
  std::string current;
  bool ended = false;
  IniReader r(text);
  while (r.Next()) {
    if (r.Kind() == IniReader::What::kSection) {
      current = Lower(r.Name());
      if (current == "end") ended = true;
      // Creates the section even when no key follows, so an empty [Npc3] counts as present and is
      // refused for lacking X, while leaving the section out is allowed.
      sections[current];
    } else if (r.Kind() == IniReader::What::kKey && !current.empty()) {
      // emplace does not replace: X=5 followed by X=9 in one section stays 5. Keys ahead of the
      // first section are passed over.
      sections[current].emplace(Lower(r.Name()), std::string(r.Value()));
    }
  }
  if (!sections.count("save")) return "it is no saved game (no [Save] section)";
  SavedGame s;
  Reader save(sections, "Save");
  int32_t version = 0;
  // The version is read on its own before the other keys, so a save in a newer format is reported
  // as that and not as one with an absent key.
  save("Version", version);
  if (!save.Problem().empty()) return save.Problem();
  if (version > kSaveVersion)
    return "it was made by a newer version of the game (format " + std::to_string(version) + ", this game reads " +
           std::to_string(kSaveVersion) + ")";
  if (version < 1) return "its format version " + std::to_string(version) + " is unknown";
  if (!ended) return "it is cut short (no [End] line): the save was not written whole";
  save("Level", s.Level);
  save("X", s.PlayerX);
  save("Y", s.PlayerY);
  save("Direction", s.Direction);
  save("ScrollX", s.ScrollX);
  save("ScrollY", s.ScrollY);
  save("LastX", s.LastPlayerX);
  save("LastY", s.LastPlayerY);
  save("LastScrollX", s.LastScrollX);
  save("LastScrollY", s.LastScrollY);
  save("LastSaved", s.LastSaved);
  save("Scene", s.ScenePlaying);
  save("Coins", s.Party.Coins);
  if (!save.Problem().empty()) return save.Problem();
  if (!PlainLevelName(s.Level)) return "[Save] Level \"" + s.Level + "\" names no level of the program folder";
  if (s.Direction < 1 || s.Direction > kCharacterPictures) return "[Save] Direction is out of range";

  for (const auto& [key, raw] : sections["flags"]) {
    FlagEffect e;
    if (const std::string problem = ParseEffect(key + "=" + raw, e); !problem.empty()) return "[Flags] " + problem;
    s.Flags[static_cast<size_t>(e.Flag)] = static_cast<uint8_t>(e.Value);
  }
  Reader talked(sections, "Talked");
  for (const auto& [key, raw] : sections["talked"]) {
    int32_t object = 0, count = 0;
    // These limits let RestoreGame use the object number as an index and store the count as
    // uint8_t without losing any of it.
    if (!talked.Number(key, key, 1, kMaxObjects, object) || !talked.Number(key, raw, 0, 255, count))
      return talked.Problem();
    s.TalkCounts.emplace_back(object, count);
  }
  for (int i = 1; i <= kMaxNpcs; ++i) {
    const std::string name = "Npc" + std::to_string(i);
    if (!sections.count(Lower(name))) continue;
    Reader npc(sections, name);
    VisitNpc(s.Npcs[static_cast<size_t>(i)], npc);
    if (!npc.Problem().empty()) return npc.Problem();
  }
  for (int m = 1; m <= kPartySize; ++m) {
    // Unlike the characters, party members are not optional: without its section the first key,
    // Name, is reported as absent and the save is refused.
    Reader member(sections, "Member" + std::to_string(m));
    VisitMember(s.Party.Party[static_cast<size_t>(m)], member);
    if (!member.Problem().empty()) return member.Problem();
  }
  out = std::move(s);
  return "";
}

std::string RestoreGame(FieldScreen& f, const SavedGame& s) {
  // Expects a Level that passed PlainLevelName: it is appended to the folder as it stands, and
  // substr(1) below drops its leading backslash.
  const std::string written = f.Svc.ProgramFolder + s.Level;
  const std::string file = ProgramPath(f, written);
  LevelSource source;
  // Taken before the read, so if the file is written meanwhile, this older stamp does not hide the
  // change.
  source.Stamp = StampOf(file);
  std::string why;
  if (!ReadDataFile(file, source.Text, &why)) return "its level " + s.Level.substr(1) + " is gone (" + why + ")";
  if (const std::string problem = LevelTextProblem(file, source.Text); !problem.empty())
    return "its level " + s.Level.substr(1) + " does not read: " + problem;

  // Flags first: the level's conditions are evaluated as it opens.
  f.Cin.CinFlags = s.Flags;
  static_cast<PartyState&>(f.G) = s.Party;
  f.LevelPath = written;
  // Opens the very text checked above, with no second read of the file. The values below are set
  // afterwards so that the save has the last word over anything the opening puts there.
  OpenLevel(f, &source);
  f.PlayerX = s.PlayerX;
  f.PlayerY = s.PlayerY;
  f.Direction = s.Direction;
  f.ScrollX = s.ScrollX;
  f.ScrollY = s.ScrollY;
  f.LastPlayerX = s.LastPlayerX;
  f.LastPlayerY = s.LastPlayerY;
  f.LastScrollX = s.LastScrollX;
  f.LastScrollY = s.LastScrollY;
  f.LastSaved = s.LastSaved;
  for (const auto& [object, count] : s.TalkCounts) f.G.Objects[static_cast<size_t>(object)].TalkCount = static_cast<uint8_t>(count);
  // A save made during a scene skips this, leaving the scene and its characters as OpenLevel set
  // them up.
  if (!s.ScenePlaying) {
    // The scene had ended (or never played): its characters stand where it left them.
    f.Cin.CinematicRunning = false;
    // A character is restored only where the opened level has the same Pic under that number; if
    // the level file was changed since the save and they differ, the level's own character stays.
    for (int i = 1; i <= kMaxNpcs; ++i)
      if (!s.Npcs[static_cast<size_t>(i)].Pic.empty() && s.Npcs[static_cast<size_t>(i)].Pic == f.G.Npcs[static_cast<size_t>(i)].Pic)
        f.G.Npcs[static_cast<size_t>(i)] = s.Npcs[static_cast<size_t>(i)];
  }
  return "";
}

// An empty result means there is no data folder, which SaveGameTo turns into a message.
std::string SaveFilePath() {
  const std::string data = UserDataFolder();
  return data.empty() ? "" : data + "/orvanta/save.ini";
}

std::string AutoSaveFilePath() {
  const std::string data = UserDataFolder();
  return data.empty() ? "" : data + "/orvanta/autosave.ini";
}

std::string NewestSave(const std::string& a, const std::string& b) {
  std::error_code ea, eb;
  const auto ta = std::filesystem::last_write_time(a, ea), tb = std::filesystem::last_write_time(b, eb);
  // A time that cannot be read counts as no file: the other path wins, or neither. On equal times
  // the strict comparison picks a.
  if (ea) return eb ? "" : b;
  if (eb) return a;
  return tb > ta ? b : a;
}

std::string SaveGameTo(const FieldScreen& f, const std::string& path) {
  if (path.empty()) return "there is no folder to save in (neither XDG_DATA_HOME nor HOME is set)";
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  if (ec) return "cannot make " + std::filesystem::path(path).parent_path().string() + ": " + ec.message();
  std::string why;
  return WriteFileWhole(path, SaveText(CaptureGame(f)), why) ? "" : why;
}

std::string LoadGameFrom(FieldScreen& f, const std::string& path) {
  std::string text, why;
  if (!ReadDataFile(path, text, &why)) return "cannot read " + path + ": " + why;
  if (text.size() > kMaxSaveBytes) return path + " is refused: it is far larger than any save";
  SavedGame s;
  if (const std::string problem = ReadSaveText(text, s); !problem.empty()) return path + " is refused: " + problem;
  // Reached only with a save that parsed. RestoreGame can still refuse because of the level file,
  // and then the field is as it was.
  if (const std::string problem = RestoreGame(f, s); !problem.empty()) return path + " is refused: " + problem;
  return "";
}

}  // namespace orv
