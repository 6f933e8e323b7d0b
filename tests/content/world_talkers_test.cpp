// Every person of the bundled world who talks is solid and can be talked to from each side: the
// lead walks into them from above, below, the left and the right, stops in front of them, and Z
// opens their talk. Played headless over the bundled world, entered through a stub first level
// whose only rectangle links straight to a spot beside the talker.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/data_file.h"
#include "base/gif.h"
#include "support/run_tool.h"
#include "support/temp_dir.h"

namespace orv {
namespace {

namespace fs = std::filesystem;

const std::string kWorld = ORVANTA_BIN_DIR;
constexpr int kLeadWidth = 24, kLeadHeight = 32;
constexpr int kGap = 30;  // free ground between the lead and the talker when the walk starts

struct Talker {
  std::string level, speaker, firstTalk;
  int x = 0, y = 0, width = 0, height = 0;
};

std::string MapPicture(int pic) {
  const std::string zeros = pic <= 9 ? "00" : pic <= 99 ? "0" : "";
  return kWorld + "/Images/Map/" + zeros + std::to_string(pic + 1) + ".gif";
}

// Whether an object with this story condition stands there when a game starts, every flag 0.
bool PresentAtStart(const std::string& condition) {
  if (condition.empty() || condition[0] == '!') return true;
  const size_t eq = condition.find('=');
  return eq != std::string::npos && condition.substr(eq + 1) == "0";
}

// The bundled world's people who talk (as a new game finds them): talking objects with a speaker icon (doors, signs and
// wells talk without one).
std::vector<Talker> BundledTalkers() {
  std::vector<Talker> talkers;
  for (const auto& entry : fs::directory_iterator(kWorld)) {
    if (entry.path().extension() != ".olvl") continue;
    const std::string file = entry.path().string();
    for (int i = 1;; ++i) {
      const std::string n = std::to_string(i);
      const std::string pic = ReadIniValue("OBJECTS", "PIC" + n, file);
      if (pic.empty()) break;
      if (ReadIniValue("OBJECTS", "TALK" + n, file) != "T" || ReadIniValue("OBJECTS", "TI" + n, file).empty()) continue;
      if (!PresentAtStart(ReadIniValue("OBJECTS", "IF" + n, file))) continue;
      Talker t;
      t.level = entry.path().stem().string();
      t.speaker = ReadIniValue("OBJECTS", "TI" + n, file);
      t.firstTalk = ReadIniValue("OBJECTS", "1STTALK" + n, file);
      t.x = std::stoi(ReadIniValue("OBJECTS", "X" + n, file));
      t.y = std::stoi(ReadIniValue("OBJECTS", "Y" + n, file));
      const Picture p = LoadGif(MapPicture(std::stoi(pic)));
      t.width = p.Width();
      t.height = p.Height();
      // Of two people at one place the higher-numbered speaks: a later version of the same person.
      std::erase_if(talkers, [&](const Talker& o) { return o.level == t.level && o.x == t.x && o.y == t.y; });
      talkers.push_back(t);
    }
  }
  return talkers;
}

struct Side {
  const char* key;  // the arrow the lead walks with
  int dx, dy;       // his start, from the talker's top-left corner (filled in per talker)
};

// Where the lead starts, kGap pixels off the talker's side, his lowest row level with the
// talker's for the sideways walks.
Side Approach(const Talker& t, const std::string& key) {
  const int footLevel = t.height - kLeadHeight;
  if (key == "Down") return {"Down", 0, -kLeadHeight - kGap + 16};
  if (key == "Up") return {"Up", 0, t.height + kGap - 16};
  if (key == "Right") return {"Right", -kLeadWidth - kGap, footLevel};
  return {"Left", t.width + kGap, footLevel};
}

nlohmann::json StateOf(const test::TempDir& dir, const std::string& name) {
  std::ifstream in(dir / (name + ".json"));
  return in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
}

TEST(BundledWorldTalkers, EveryPersonWhoTalksIsSolidAndTalksFromEverySide) {
  const std::vector<Talker> talkers = BundledTalkers();
  ASSERT_GE(talkers.size(), 9u);  // Odda, Maro, Wren, Hobb, Biscuit, Ilsa, Bram, Elowen, Pell at least

  for (const Talker& t : talkers) {
    for (const char* key : {"Down", "Up", "Right", "Left"}) {
      SCOPED_TRACE(t.speaker + " in " + t.level + ", walking " + key);
      const Side side = Approach(t, key);
      const int startX = t.x + side.dx, startY = t.y + side.dy;

      // The stub's rectangle lies under the lead's start: the first frame takes him there.
      test::TempDir world;
      for (const auto& entry : fs::directory_iterator(kWorld)) {
        const std::string name = entry.path().filename().string();
        if (name == "Data" || name == "Images" || name == "tileset.ini" || entry.path().extension() == ".olvl")
          fs::create_symlink(entry.path(), fs::path(world.Path()) / (name == "LinkMap.olvl" ? "Crossroads.olvl" : name));
      }
      const std::string level = t.level == "LinkMap" ? "Crossroads" : t.level;
      world.Write("LinkMap.olvl", "[GEN]\nSWIDTH=320\nSHEIGHT=240\n[LAYERS]\nX1=0\nY1=0\nW1=320\nH1=240\nEN1=T\nWA1=T\n"
                                  "LI1=T\nLN1=" + level + "\nLX1=" + std::to_string(startX) + "\nLY1=" + std::to_string(startY) + "\n");
      const std::string script = world.Write(
          "walk.txt", std::string("wait 2\nstate start\ndown ") + key + "\nwait 60\nstate stopped\nwait 10\nstate still\nup " +
                          key + "\nwait 2\ndown Z\nwait 1\nup Z\nwait 5\nstate talk\n");
      test::TempDir out;
      const test::ToolRun run = test::RunTool(kWorld + "/orvanta --headless --screen field --data " + test::Quoted(world.Path()) +
                                              " --script " + test::Quoted(script) + " --out " + test::Quoted(out.Path()));
      ASSERT_EQ(run.exitCode, 0) << run.output;

      const auto start = StateOf(out, "start"), stopped = StateOf(out, "stopped"), still = StateOf(out, "still");
      const auto talk = StateOf(out, "talk");
      ASSERT_NE(stopped["LevelPath"].get<std::string>().find(level + ".olvl"), std::string::npos);
      const auto at = [](const nlohmann::json& s) {
        return std::pair<double, double>{s["PlayerX"].get<int>() + s["ScrollX"].get<double>(),
                                         s["PlayerY"].get<int>() + s["ScrollY"].get<double>()};
      };
      const auto [x0, y0] = at(start);
      const auto [x1, y1] = at(stopped);
      EXPECT_EQ(x0, startX);
      EXPECT_EQ(y0, startY);
      // Reachable: he walked up to the talker; solid: he stopped on his own side of them.
      EXPECT_EQ(at(still), at(stopped)) << "still walking: nothing stopped him";
      const double walked = std::abs(x1 - x0) + std::abs(y1 - y0);
      EXPECT_GE(walked, kGap / 2) << "stopped before reaching the talker";
      // Solid: he stops on his own side of them. Coming from below he is drawn over them, so his
      // head must stay level with their middle or lower: higher up he would stand on them.
      const std::string walk = key;
      const double middleX = x1 + kLeadWidth / 2.0, talkerMiddleY = t.y + t.height / 2.0;
      const bool besideThem = walk == "Down" ? y1 + kLeadHeight / 2.0 < talkerMiddleY
                              : walk == "Up" ? y1 >= talkerMiddleY
                              : walk == "Right" ? middleX < t.x
                                                : middleX > t.x + t.width;
      EXPECT_TRUE(besideThem) << "walked into the talker, up to " << x1 << ", " << y1;

      // Z talks to them (not the main menu): the talk opens on their first page.
      EXPECT_TRUE(talk["Talking"].get<bool>());
      EXPECT_EQ(talk["MenuState"], "");
      ASSERT_FALSE(talk["TalkPages"].empty());
      const std::string page = talk["TalkPages"][0].get<std::string>();
      EXPECT_FALSE(page.empty());
      EXPECT_EQ(t.firstTalk.rfind(page, 0), 0u) << page;
    }
  }
}

}  // namespace
}  // namespace orv
