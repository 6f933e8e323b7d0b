// The level extension in the real editor, headless: every bundled level goes to Tiled's own JSON
// map and back into the same level tables, a file the extension wrote survives open and save
// byte for byte, edits made in the JSON arrive in the game, and what a map cannot say is refused.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <tuple>
#include <memory>

#include "core/headless_services.h"
#include "field_screen/field_state_json.h"
#include "content_test_util.h"
#include "core/data_file.h"
#include "base/failure.h"
#include "core/paths.h"
#include "field_screen/field_screen.h"
#include "field/level.h"
#include "platform/message_box.h"
#include "platform/sound.h"
#include "platform/tick.h"
#include "support/temp_dir.h"

namespace orv {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using test::Quoted;
using test::ReadText;
using test::RunTool;
using test::ToolRun;
using test::WriteText;

const fs::path kWorld = ORVANTA_BIN_DIR;  // the built world: levels with encoded lists, and the pictures
const fs::path kSources = ORVANTA_SOURCE_DIR "/content/levels";
const fs::path kExtension = ORVANTA_SOURCE_DIR "/tools/tiled/orvanta-level.js";

// Every level the world's sources hold, by name.
std::vector<std::string> BundledLevels() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(kSources))
    if (entry.path().extension() == ".olvl") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Tiled without a display, with the extension installed in a configuration folder of its own.
class Tiled {
 public:
  Tiled() {
    fs::create_directories(home_ / "config/tiled/extensions");
    fs::copy_file(kExtension, home_ / "config/tiled/extensions/orvanta-level.js");
    fs::create_directories(home_ / "runtime");
    ::chmod((home_ / "runtime").c_str(), 0700);
  }

  static bool Installed() { return RunTool("command -v tiled").exitCode == 0; }

  ToolRun Export(const std::string& format, const fs::path& in, const fs::path& out) const {
    return RunTool("env XDG_CONFIG_HOME=" + Quoted(home_ / "config") + " XDG_RUNTIME_DIR=" + Quoted(home_ / "runtime") +
                   " QT_QPA_PLATFORM=offscreen tiled --export-map " + format + " " + Quoted(in) + " " + Quoted(out));
  }

 private:
  test::TempDir dir_;
  fs::path home_ = dir_.Path();
};

// A program folder holding level files beside the built world's pictures.
struct Folder {
  test::TempDir Dir;
  Folder() { fs::create_directory_symlink(kWorld / "Images", fs::path(Dir.Path()) / "Images"); }
  fs::path operator/(const std::string& rel) const { return fs::path(Dir.Path()) / rel; }
};

// A level opened as the game opens it: its tables, and its state dump without the file's path.
struct Opened {
  LevelTables Tables;
  json Dump;
  std::vector<std::string> Faults;
};

Opened OpenAsGame(const fs::path& file) {
  HeadlessServices headless(file.parent_path().string(), 1000);
  Services& svc = headless.Svc;
  auto g = std::make_unique<Game>();
  auto f = std::make_unique<FieldScreen>(*g, svc);
  ForgetPathCache();
  Faults().Clear();
  f->LevelPath = svc.ProgramFolder + "\\" + file.filename().string();
  OpenLevel(*f);
  Opened o{*g, DumpFieldState(*f), Faults().Entries()};
  Faults().Clear();
  o.Dump.erase("LevelPath");
  return o;
}

#define REQUIRE_TILED() \
  if (!Tiled::Installed()) FAIL() << "the tiled package is missing: bash scripts/setup --test installs it"

void ExpectSameLevel(const fs::path& original, const fs::path& copy) {
  const Opened a = OpenAsGame(original), b = OpenAsGame(copy);
  EXPECT_EQ(a.Dump, b.Dump) << original << " and " << copy;
  EXPECT_TRUE(a.Tables == b.Tables) << original << " and " << copy;
  EXPECT_EQ(a.Faults.size(), b.Faults.size());  // their messages name the two files
}

// Level -> JSON -> level; then the written level once more through JSON, and straight through
// Tiled's open and save: neither may change a byte of what the extension wrote.
void RoundTrip(const Tiled& tiled, const fs::path& original, const Folder& out, const std::string& name) {
  const fs::path json1 = out / (name + ".json"), level1 = out / (name + ".olvl");
  const fs::path json2 = out / (name + ".2.json"), level2 = out / (name + ".2.olvl"), level3 = out / (name + ".3.olvl");
  const std::tuple<const char*, fs::path, fs::path> steps[] = {
      {"json", original, json1}, {"olvl", json1, level1}, {"json", level1, json2}, {"olvl", json2, level2}, {"olvl", level1, level3}};
  for (const auto& [format, from, to] : steps) {
    const ToolRun r = tiled.Export(format, from, to);
    ASSERT_EQ(r.exitCode, 0) << from << " -> " << to << ": " << r.output;
  }
  ExpectSameLevel(original, level1);
  EXPECT_EQ(ReadText(level1), ReadText(level2)) << name << ": opened and saved through JSON";
  EXPECT_EQ(ReadText(level1), ReadText(level3)) << name << ": opened and saved";
}

TEST(TiledLevels, EveryBuiltLevelComesBackThroughTiledJsonAsTheSameLevel) {
  REQUIRE_TILED();
  Tiled tiled;
  Folder out;
  for (const std::string& name : BundledLevels()) {
    SCOPED_TRACE(name);
    RoundTrip(tiled, kWorld / (std::string(name) + ".olvl"), out, name);
    // The encoded lists were shown as plain text and written encoded again.
    const std::string original = ReadText(kWorld / (std::string(name) + ".olvl"));
    if (original.find("\nMN1=") != std::string::npos) {
      EXPECT_NE(ReadText(out / (std::string(name) + ".olvl")).find("\nMNL1="), std::string::npos);
    }
  }
}

TEST(TiledLevels, EveryLevelSourceComesBackWithItsCommentsAndPlainSection) {
  REQUIRE_TILED();
  Tiled tiled;
  Folder sources, out;
  for (const std::string& name : BundledLevels()) {
    SCOPED_TRACE(name);
    const std::string file = std::string(name) + ".olvl";
    fs::copy_file(kSources / file, sources / file);
    RoundTrip(tiled, sources / file, out, name);
    // Every comment line and every line of the section the game does not read come back.
    const std::string written = ReadText(out / file);
    const std::string text = ReadText(kSources / file);
    bool plain = false;
    size_t pos = 0;
    while (pos < text.size()) {
      size_t end = text.find('\n', pos);
      if (end == std::string::npos) end = text.size();
      const std::string line = text.substr(pos, end - pos);
      pos = end + 1;
      if (!line.empty() && line[0] == '[') plain = line == "[ENCODED]";
      if ((!line.empty() && line[0] == ';') || (plain && !line.empty())) {
        EXPECT_NE(written.find(line + "\n"), std::string::npos) << "lost: " << line;
      }
    }
  }
}

json& LayerNamed(json& map, const std::string& name) {
  for (json& layer : map["layers"])
    if (layer["name"] == name) return layer;
  throw std::runtime_error("no layer " + name);
}

json* Property(json& object, const std::string& name) {
  for (json& p : object["properties"])
    if (p["name"] == name) return &p["value"];
  return nullptr;
}

TEST(TiledLevels, EditsMadeInTheJsonArriveInTheGame) {
  REQUIRE_TILED();
  Tiled tiled;
  Folder out;
  const fs::path original = kWorld / "Gullhaven.olvl";
  ASSERT_EQ(tiled.Export("json", original, out / "Gullhaven.json").exitCode, 0);
  json map = json::parse(ReadText(out / "Gullhaven.json"));

  // Pell (the talker with icon "Pell" who stands there from the start, not a later version of him
  // kept for the story) moves 24 pixels right and 8 down and says something new.
  int pellId = -1;
  for (json& o : LayerNamed(map, "Objects")["objects"]) {
    if (json* icon = Property(o, "TI"); icon && *icon == "Pell" && !Property(o, "IF")) {
      o["x"] = o["x"].get<double>() + 24;
      o["y"] = o["y"].get<double>() + 8;
      *Property(o, "1STTALK") = "The tide turned.%nSo did I.";
      pellId = o["id"];
    }
  }
  ASSERT_NE(pellId, -1);
  // The first wall grows 10 pixels wider; the first link leads somewhere else.
  json& wall = LayerNamed(map, "Walls")["objects"][0];
  wall["width"] = wall["width"].get<double>() + 10;
  json& link = LayerNamed(map, "Links")["objects"][0];
  *Property(link, "LN") = "BrindleInn";
  WriteText(out / "Edited.json", map.dump(1));
  const ToolRun r = tiled.Export("olvl", out / "Edited.json", out / "Gullhaven.olvl");
  ASSERT_EQ(r.exitCode, 0) << r.output;

  const Opened before = OpenAsGame(original), after = OpenAsGame(out / "Gullhaven.olvl");
  int pell = 0;
  for (int i = 1; i <= kMaxObjects; ++i)
    if (before.Tables.Objects[i].Active && before.Tables.Objects[i].TalkIcon == "Pell") pell = i;
  ASSERT_NE(pell, 0);
  EXPECT_EQ(after.Tables.Objects[pell].X, before.Tables.Objects[pell].X + 24);
  EXPECT_EQ(after.Tables.Objects[pell].Y, before.Tables.Objects[pell].Y + 8);
  EXPECT_EQ(after.Tables.Objects[pell].FirstTalk, "The tide turned.%nSo did I.");
  // Rectangles are numbered by creation across both layers; find the edited ones by their ids.
  int wallNo = 0, linkNo = 0;
  std::vector<int> ids;
  for (const char* layer : {"Walls", "Links"})
    for (const json& o : LayerNamed(map, layer)["objects"]) ids.push_back(o["id"]);
  std::sort(ids.begin(), ids.end());
  for (size_t i = 0; i < ids.size(); ++i) {
    if (ids[i] == wall["id"]) wallNo = static_cast<int>(i) + 1;
    if (ids[i] == link["id"]) linkNo = static_cast<int>(i) + 1;
  }
  EXPECT_EQ(after.Tables.Layers[wallNo].Width, before.Tables.Layers[wallNo].Width + 10);
  EXPECT_EQ(after.Tables.Layers[linkNo].LinkLevel, "BrindleInn");
  EXPECT_NE(before.Tables.Layers[linkNo].LinkLevel, "BrindleInn");
  // Nothing else moved.
  LevelTables expected = before.Tables;
  expected.Objects[pell] = after.Tables.Objects[pell];
  expected.Layers[wallNo] = after.Tables.Layers[wallNo];
  expected.Layers[linkNo] = after.Tables.Layers[linkNo];
  EXPECT_TRUE(expected == after.Tables);
}

TEST(TiledLevels, ALevelTheMapCannotSayIsRefusedWithItsReason) {
  REQUIRE_TILED();
  Tiled tiled;
  Folder out;
  const std::string gen = "[GEN]\nSWIDTH=320\nSHEIGHT=240\nTILESET=Grass\n";
  struct Case {
    const char* what;
    std::string text;
    const char* message;
  } cases[] = {
      {"object after the gap", gen + "[OBJECTS]\nPIC1=1\nX1=0\nY1=0\nPIC3=2\nX3=5\nY3=5\n", "object 3"},
      {"a key twice", gen + "[OBJECTS]\nPIC1=1\nX1=0\nX1=4\nY1=0\n", "X1 appears twice"},
      {"a section twice", gen + "[LAYERS]\nX1=0\nY1=0\nW1=5\nH1=5\n[layers]\nX2=3\n", "appears twice"},
      {"a place that is no number", gen + "[OBJECTS]\nPIC1=1\nX1=left\nY1=0\n", "X=left is not a number"},
      {"a place left to the level before", gen + "[LAYERS]\nX1=0\nY1=0\nW1=5\n", "has no H"},
      {"an encoded field without its length", gen + "IN1=abc\n", "IN1 needs both"},
      // What the game refuses is refused, never turned into something it reads.
      {"a blank between sign and digits", gen + "[LAYERS]\nX1=- 60\nY1=0\nW1=5\nH1=5\n", "X=- 60 is not a number"},
      {"a wall beyond what the game reads", gen + "[LAYERS]\nX1=32767.5\nY1=0\nW1=5\nH1=5\n", "X=32767.5 lies outside"},
      {"a size the game refuses", "[GEN]\nSWIDTH=999999999\n", "SWIDTH=999999999 lies outside"},
      {"more objects than the game reads", gen + "[OBJECTS]\n" + [] {
         std::string keys;
         for (int i = 1; i <= 201; ++i) keys += "PIC" + std::to_string(i) + "=1\nX" + std::to_string(i) + "=0\nY" + std::to_string(i) + "=0\n";
         return keys;
       }(), "object 201: the game reads only 200"},
      {"more than the game reads", gen + "[NOTES]\n" + std::string(8u << 20, ';'), "bytes, more than the 8388608 bytes the game reads"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteText(out / "Bad.olvl", c.text);
    fs::remove(out / "Bad.json");
    const ToolRun r = tiled.Export("json", out / "Bad.olvl", out / "Bad.json");
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(out / "Bad.json"));
  }
}

TEST(TiledLevels, AMapThatIsNoLevelIsNotWrittenAndTheOldFileStays) {
  REQUIRE_TILED();
  Tiled tiled;
  Folder out;
  WriteText(out / "Good.olvl", "[GEN]\nSWIDTH=320\nSHEIGHT=240\nTILESET=Grass\n[OBJECTS]\nPIC1=1\nX1=0\nY1=0\nPIC2=2\nX2=40\nY2=0\n");
  ASSERT_EQ(tiled.Export("json", out / "Good.olvl", out / "Good.json").exitCode, 0);
  const json good = json::parse(ReadText(out / "Good.json"));
  struct Case {
    const char* what;
    std::function<void(json&)> edit;
    const char* message;
  } cases[] = {
      {"an object without a picture number (an outline, not a picture)",
       [](json& m) {
         json& o = LayerNamed(m, "Objects")["objects"][0];
         o.erase("gid");
         json kept = json::array();
         for (json& p : o["properties"])
           if (p["name"] != "PIC") kept.push_back(p);
         o["properties"] = kept;
       },
       "has no PIC"},
      {"a value over two lines", [](json& m) { *Property(LayerNamed(m, "Objects")["objects"][1], "PIC") = "1\n2"; },
       "line break"},
      {"a rotated wall",
       [](json& m) {
         LayerNamed(m, "Walls")["objects"].push_back(
             {{"id", 99}, {"x", 1}, {"y", 1}, {"width", 5}, {"height", 5}, {"rotation", 30}, {"name", ""}, {"type", ""}, {"visible", true}});
         m["nextobjectid"] = 100;
       },
       "rotated"},
      // The refusal names the key and the character as they are written.
      {"a character beyond Latin-1",
       [](json& m) { m["properties"].push_back({{"name", "NOTE\u00ff\u00b5"}, {"type", "string"}, {"value", "5 \u20ac"}}); },
       "key NOTE\u00ff\u00b5 holds \"\u20ac\""},
      {"an object dragged past what the game reads", [](json& m) { LayerNamed(m, "Objects")["objects"][0]["x"] = 2147483647.5; },
       "X=2147483647.5 lies outside"},
      {"objects on a layer the level does not have",
       [](json& m) {
         json layer = LayerNamed(m, "Walls");
         layer["name"] = "Trees";
         layer["id"] = 50;
         layer["objects"] = json::array({{{"id", 98}, {"x", 1}, {"y", 1}, {"width", 5}, {"height", 5}, {"rotation", 0},
                                          {"name", ""}, {"type", ""}, {"visible", true}}});
         m["layers"].push_back(layer);
         m["nextobjectid"] = 100;
         m["nextlayerid"] = 51;
       },
       "\"Trees\" holds objects"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    json edited = good;
    c.edit(edited);
    WriteText(out / "Edited.json", edited.dump(1));
    WriteText(out / "Target.olvl", "old bytes\n");
    const ToolRun r = tiled.Export("olvl", out / "Edited.json", out / "Target.olvl");
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    EXPECT_EQ(ReadText(out / "Target.olvl"), "old bytes\n");
  }
}

// A picture stamped from the map pictures' tileset: its tile id is its picture number, Tiled's Y
// is its top edge as in the file, and a new object left where Tiled puts it (on top) takes the
// next free number; moved down among the others, it takes its place in the drawing order.
TEST(TiledLevels, AnObjectStampedFromTheMapPicturesTakesItsNumberAndRenumbersNothing) {
  REQUIRE_TILED();
  Tiled tiled;
  Folder out;
  WriteText(out / "Good.olvl", "[GEN]\nSWIDTH=320\nSHEIGHT=240\nTILESET=Grass\n[OBJECTS]\nPIC1=1\nX1=0\nY1=0\nPIC2=2\nX2=40\nY2=0\n");
  ASSERT_EQ(tiled.Export("json", out / "Good.olvl", out / "Good.json").exitCode, 0);
  const json good = json::parse(ReadText(out / "Good.json"));
  int gid = 0, pictureSets = 0;
  for (const json& ts : good["tilesets"]) {
    if (ts["name"] != "map-pictures") continue;
    ++pictureSets;
    gid = ts["firstgid"].get<int>() + 2;  // the picture of PIC 2
    EXPECT_EQ(ts.value("objectalignment", ""), "topleft");
  }
  ASSERT_EQ(pictureSets, 1) << good["tilesets"].dump();
  const json stamped = {{"id", 90}, {"gid", gid}, {"x", 100}, {"y", 60}, {"width", 1}, {"height", 30},
                        {"rotation", 0}, {"name", ""}, {"type", ""}, {"visible", true}};
  const std::pair<int, const char*> cases[] = {
      {-1, "PIC1=1\nX1=0\nY1=0\nPIC2=2\nX2=40\nY2=0\nPIC3=2\nX3=100\nY3=60\n"},  // left on top
      {1, "PIC1=1\nX1=0\nY1=0\nPIC2=2\nX2=100\nY2=60\nPIC3=2\nX3=40\nY3=0\n"},   // moved between the two
  };
  for (const auto& [at, expected] : cases) {
    SCOPED_TRACE(at);
    json map = good;
    json& objects = LayerNamed(map, "Objects")["objects"];
    objects.insert(at < 0 ? objects.end() : objects.begin() + at, stamped);
    map["nextobjectid"] = 91;
    WriteText(out / "Stamped.json", map.dump(1));
    const ToolRun r = tiled.Export("olvl", out / "Stamped.json", out / "Stamped.olvl");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(ReadText(out / "Stamped.olvl").find(expected), std::string::npos) << ReadText(out / "Stamped.olvl");
  }
}

// Every line of a file, as a sorted list.
std::vector<std::string> SortedLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(pos, end - pos));
    pos = end + 1;
  }
  std::sort(lines.begin(), lines.end());
  return lines;
}

// A level of the world's sources shows the sources' PNG pictures (their alpha is the see-through)
// from the one map pictures' tileset, each object at the file's own X and Y; a villager added to
// the crossroads adds her own lines and changes no other.
TEST(TiledLevels, ASourceLevelShowsTheMapPicturesTilesetAndANewVillagerAddsOnlyHerLines) {
  REQUIRE_TILED();
  Tiled tiled;
  Folder out;
  const fs::path level = kSources / "LinkMap.olvl";
  ASSERT_EQ(tiled.Export("json", level, out / "LinkMap.json").exitCode, 0);
  json map = json::parse(ReadText(out / "LinkMap.json"));
  int firstGid = 0, pictureSets = 0;
  for (const json& ts : map["tilesets"]) {
    if (!ts.contains("tiles")) continue;  // the background's square
    EXPECT_EQ(ts["name"], "map-pictures");
    ++pictureSets;
    firstGid = ts["firstgid"];
    EXPECT_EQ(ts.value("objectalignment", ""), "topleft");
    for (const json& tile : ts["tiles"]) {
      const std::string image = tile["image"];
      EXPECT_NE(image.find("pictures/Images/Map/"), std::string::npos) << image;
      EXPECT_EQ(image.substr(image.size() - 4), ".png") << image;
    }
  }
  ASSERT_EQ(pictureSets, 1);
  // Objects are listed with object 1 last (on top); each stands where the file places it.
  const json& objects = LayerNamed(map, "Objects")["objects"];
  const std::string text = ReadText(level);
  for (size_t i = 0; i < objects.size(); ++i) {
    const std::string n = std::to_string(objects.size() - i);
    for (const char* axis : {"x", "y"}) {
      const std::string line = "\n" + std::string(axis == std::string("x") ? "X" : "Y") + n + "=" +
                               std::to_string(objects[i][axis].get<int>()) + "\n";
      EXPECT_NE(text.find(line), std::string::npos) << "object " << n << ": " << line;
    }
  }

  ASSERT_EQ(tiled.Export("olvl", out / "LinkMap.json", out / "Before.olvl").exitCode, 0);
  const int next = static_cast<int>(objects.size()) + 1;
  LayerNamed(map, "Objects")["objects"].push_back(
      {{"id", map["nextobjectid"]}, {"gid", firstGid + 16}, {"x", 212}, {"y", 148}, {"width", 24}, {"height", 40},
       {"rotation", 0}, {"name", ""}, {"type", ""}, {"visible", true},
       {"properties", json::array({{{"name", "TALK"}, {"type", "string"}, {"value", "T"}},
                                   {{"name", "1STTALK"}, {"type", "string"}, {"value", "Hello."}}})}});
  map["nextobjectid"] = map["nextobjectid"].get<int>() + 1;
  WriteText(out / "Villager.json", map.dump(1));
  const ToolRun r = tiled.Export("olvl", out / "Villager.json", out / "After.olvl");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::vector<std::string> expected = SortedLines(ReadText(out / "Before.olvl"));
  const std::string n = std::to_string(next);
  for (const std::string& line : {"PIC" + n + "=16", "X" + n + "=212", "Y" + n + "=148", "TALK" + n + "=T", "1STTALK" + n + "=Hello."})
    expected.push_back(line);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(SortedLines(ReadText(out / "After.olvl")), expected);
}

TEST(TiledLevels, UnknownKeysSectionsAndCommentsComeBackAndFollowTheirObject) {
  REQUIRE_TILED();
  Tiled tiled;
  Folder out;
  WriteText(out / "Odd.olvl",
            "; a level of odd things\n[GEN]\nSWIDTH=320\nSHEIGHT=240\nTILESET=Grass\nWEATHER=rain\n"
            "[OBJECTS]\n; the well\nPIC1=1\nX1=0\nY1=0\nGLOW1=yes\n; the tree\nPIC2=2\nX2=40\nY2=0\nLOOSE=kept\n"
            "[NOTES]\nanything=at all\n");
  ASSERT_EQ(tiled.Export("json", out / "Odd.olvl", out / "Odd.json").exitCode, 0);
  // The tree is dragged above the well in the drawing order: it becomes object 1, with its comment.
  json map = json::parse(ReadText(out / "Odd.json"));
  json& objects = LayerNamed(map, "Objects")["objects"];
  std::swap(objects[0], objects[1]);
  WriteText(out / "Odd.json", map.dump(1));
  ASSERT_EQ(tiled.Export("olvl", out / "Odd.json", out / "Odd2.olvl").exitCode, 0);
  const std::string text = ReadText(out / "Odd2.olvl");
  for (const char* line : {"; a level of odd things\n[GEN]\n", "WEATHER=rain\n", "; the tree\nPIC1=2\n", "; the well\nPIC2=1\n",
                           "GLOW2=yes\n", "LOOSE=kept\n", "[NOTES]\nanything=at all\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
}

// The story-flag keys are properties of what they belong to: IF, SET, YES and NO of the object,
// IF of the rectangle, IF of the Script layer; they come back as written, and one added in Tiled
// arrives under its object's number.
TEST(TiledLevels, StoryFlagKeysArePropertiesOfTheirObjectRectangleAndScript) {
  REQUIRE_TILED();
  Tiled tiled;
  Folder in, out;
  WriteText(in / "Flags.olvl",
            "[GEN]\nSWIDTH=320\nSHEIGHT=240\nTILESET=Grass\n"
            "[OBJECTS]\nPIC1=1\nX1=0\nY1=0\nTALK1=T\n1STTALK1=The key?%ynstart%[yes]Here.%[no]Later.\n2NDTALK1=%same\n"
            "IF1=!1\nSET1=2=1\nYES1=1=1\nNO1=3=2\nPIC2=2\nX2=40\nY2=0\nIF2=1\n"
            "[LAYERS]\nX1=0\nY1=200\nW1=320\nH1=10\nEN1=T\nIF1=3=2\n"
            "[CIN]\nIF=!2\nTYPE1=27\nCHAR1=1\nSTRCON1=2\nINTCON1=1\nTYPE2=999\n");
  RoundTrip(tiled, in / "Flags.olvl", out, "Flags");
  const std::string written = ReadText(out / "Flags.olvl");
  for (const char* text : {"2NDTALK1=%same\nIF1=!1\nSET1=2=1\nYES1=1=1\nNO1=3=2\n", "Y2=0\nIF2=1\n",
                           "EN1=T\nIF1=3=2\n", "[CIN]\nIF=!2\nTYPE1=27\n"})
    EXPECT_NE(written.find(text), std::string::npos) << text << "\n" << written;

  json map = json::parse(ReadText(out / "Flags.json"));
  json* second = nullptr;
  std::map<std::string, std::map<std::string, std::string>> byPic;  // PIC -> flag keys
  for (json& o : LayerNamed(map, "Objects")["objects"]) {
    const std::string pic = Property(o, "PIC")->get<std::string>();
    for (const char* key : {"IF", "SET", "YES", "NO"})
      if (const json* v = Property(o, key)) byPic[pic][key] = v->get<std::string>();
    if (pic == "2") second = &o;
  }
  EXPECT_EQ(byPic["1"], (std::map<std::string, std::string>{{"IF", "!1"}, {"SET", "2=1"}, {"YES", "1=1"}, {"NO", "3=2"}}));
  EXPECT_EQ(byPic["2"], (std::map<std::string, std::string>{{"IF", "1"}}));
  json* rectangleIf = Property(LayerNamed(map, "Walls")["objects"][0], "IF");
  ASSERT_NE(rectangleIf, nullptr);
  EXPECT_EQ(*rectangleIf, "3=2");
  json* scriptIf = Property(LayerNamed(map, "Script"), "IF");
  ASSERT_NE(scriptIf, nullptr);
  EXPECT_EQ(*scriptIf, "!2");

  ASSERT_NE(second, nullptr);
  (*second)["properties"].push_back({{"name", "SET"}, {"type", "string"}, {"value", "4=9"}});
  WriteText(out / "Edited.json", map.dump(1));
  ASSERT_EQ(tiled.Export("olvl", out / "Edited.json", out / "Edited.olvl").exitCode, 0);
  EXPECT_NE(ReadText(out / "Edited.olvl").find("Y2=0\nIF2=1\nSET2=4=9\n"), std::string::npos) << ReadText(out / "Edited.olvl");
}

}  // namespace
}  // namespace orv

namespace orv {
namespace {

// "P" encodes as byte 160, a no-break space to a general-purpose trim: the value lost its end.
TEST(TiledLevels, AnEncodedValueEndingInPKeepsItsLastLetters) {
  REQUIRE_TILED();
  Tiled tiled;
  Folder out;
  WriteText(out / "Shop.olvl", "[GEN]\nSWIDTH=320\nSHEIGHT=240\nTILESET=Grass\n");
  ASSERT_EQ(WriteDataField((out / "Shop.olvl").string(), "IC1", "ICL1", "Restores PP"), "");
  ASSERT_EQ(tiled.Export("json", out / "Shop.olvl", out / "Shop.json").exitCode, 0);
  ASSERT_EQ(tiled.Export("olvl", out / "Shop.json", out / "Shop2.olvl").exitCode, 0);
  EXPECT_EQ(ReadDataField("IC1", "ICL1", (out / "Shop2.olvl").string()), "Restores PP");
}

}  // namespace
}  // namespace orv

namespace orv {
namespace {

// Round trips that changed what the game reads, each found by comparing the game's view of the
// level before and after: a value the extension does not change comes back byte for byte, one it
// must convert is converted by the game's own rules. Files are bytes: a byte-order mark is no
// reason to read them as UTF-8, a carriage return inside a value is part of it.
TEST(TiledLevels, ARoundTripNeverChangesWhatTheGameReads) {
  REQUIRE_TILED();
  Tiled tiled;
  Folder out;
  const std::string gen = "[GEN]\nSWIDTH=700\nSHEIGHT=500\nTILESET=Grass\n";
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> kept;  // lines that come back as they were
  } cases[] = {
      {"a place with a fraction the game rounds down", gen + "[OBJECTS]\nPIC1=1\nX1=0\nY1=0\nPIC2=2\nX2=433.4996\nY2=20\n",
       {"X2=433.4996\n"}},
      {"a wall at the edge of what the game reads", gen + "[LAYERS]\nX1=32767.4996\nY1=0\nW1=5\nH1=5\nEN1=T\n",
       {"X1=32767.4996\n"}},
      {"the other forms of a number", gen + "[LAYERS]\nX1=+5\nY1=5.\nW1=.5\nH1=007\nEN1=T\n[OBJECTS]\nPIC1=1\nX1=-0\nY1=\"12\"\n",
       {"X1=+5\n", "Y1=5.\n", "H1=007\n", "X1=-0\n", "Y1=\"12\"\n"}},
      {"a carriage return inside a talk text", gen + "[OBJECTS]\nPIC1=1\nX1=0\nY1=0\nTALK1=T\n1STTALK1=Hello\rthere\n",
       {"1STTALK1=Hello\rthere\n"}},
      {"a byte-order mark", "\xef\xbb\xbf; made elsewhere\n" + gen + "[OBJECTS]\nPIC1=1\nX1=0\nY1=0\nTALK1=T\n1STTALK1=trav\xc3\xa9ller\n",
       {"\xef\xbb\xbf; made elsewhere\n", "1STTALK1=trav\xc3\xa9ller\n"}},
      {"a byte-order mark before the first section", "\xef\xbb\xbf" + gen + "MUSIC=village\n", {"\xef\xbb\xbf[GEN]\n"}},
      {"Latin-1 letters that have no capital in Latin-1", gen + "\xff\xb5=1\n[NOTES]\n\xb5\xff=\xff\n", {"\xff\xb5=1\n", "\xb5\xff=\xff\n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteText(out / "Case.olvl", c.text);
    for (const fs::path& f : {out / "Case.json", out / "Back.olvl"}) fs::remove(f);
    ToolRun r = tiled.Export("json", out / "Case.olvl", out / "Case.json");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    r = tiled.Export("olvl", out / "Case.json", out / "Back.olvl");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    ExpectSameLevel(out / "Case.olvl", out / "Back.olvl");
    const std::string back = ReadText(out / "Back.olvl");
    for (const std::string& line : c.kept) EXPECT_NE(back.find(line), std::string::npos) << testing::PrintToString(line) << "\n" << back;
  }
}

// A place moved in Tiled to a fraction is written as the whole number the game makes of it.
TEST(TiledLevels, APlaceMovedToAFractionIsWrittenAsTheGameRoundsIt) {
  REQUIRE_TILED();
  Tiled tiled;
  Folder out;
  WriteText(out / "Walls.olvl", "[GEN]\nSWIDTH=320\nSHEIGHT=240\n[LAYERS]\nX1=1\nY1=1\nW1=5\nH1=5\nEN1=T\n");
  ASSERT_EQ(tiled.Export("json", out / "Walls.olvl", out / "Walls.json").exitCode, 0);
  const json map = json::parse(ReadText(out / "Walls.json"));
  const std::pair<double, const char*> cases[] = {{100.5, "X1=100\n"}, {101.5, "X1=102\n"}, {-2.5, "X1=-2\n"},
                                                  {32767.4996, "X1=32767\n"}, {433.4996, "X1=433\n"}};
  for (const auto& [x, line] : cases) {
    json moved = map;
    LayerNamed(moved, "Walls")["objects"][0]["x"] = x;
    WriteText(out / "Moved.json", moved.dump(1));
    const ToolRun r = tiled.Export("olvl", out / "Moved.json", out / "Moved.olvl");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(ReadText(out / "Moved.olvl").find(line), std::string::npos) << x << "\n" << ReadText(out / "Moved.olvl");
  }
}

// Our worst files: the extension's work grew with the square of the keys (8,000 commented keys
// took 293 s; 8 MB of keys crashed Tiled). Run by ctest with a time limit, so a return of that
// growth fails the test; each file also comes back as the same level.
TEST(TiledHang, TheWorstFilesOpenAndSaveInTimeLinearInTheirSize) {
  REQUIRE_TILED();
  Tiled tiled;
  Folder out;
  const std::string gen = "[GEN]\nSWIDTH=320\nSHEIGHT=240\n";
  std::string commented = gen, unknown = gen + "[NOTES]\n", full = gen + "[NOTES]\n";
  for (int i = 0; i < 8000; ++i) commented += "; about K" + std::to_string(i) + "\nK" + std::to_string(i) + "=v\n";
  for (int i = 0; i < 16000; ++i) unknown += "key" + std::to_string(i) + "=value " + std::to_string(i) + "\n";
  for (int i = 0; full.size() < (8u << 20) - 64; ++i) full += "key" + std::to_string(i) + "=value " + std::to_string(i) + "\n";
  const std::pair<const char*, std::string> cases[] = {{"Commented", commented}, {"Unknown", unknown}, {"Full", full}};
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    const fs::path level = out / (std::string(name) + ".olvl"), map = out / (std::string(name) + ".json"),
                   back = out / (std::string(name) + "2.olvl");
    WriteText(level, text);
    ToolRun r = tiled.Export("json", level, map);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    r = tiled.Export("olvl", map, back);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    ExpectSameLevel(level, back);
  }
  EXPECT_NE(ReadText(out / "Commented2.olvl").find("; about K7999\nK7999=v\n"), std::string::npos);
}

}  // namespace
}  // namespace orv
