// The bundled world's story played headless from the field's first frame to the ending's last page,
// with the game's own keys: walking by the levels' places, talking, reading a mind, answering yes
// and no. After each step the story flags are what that step makes them; the story is saved (F5)
// before Ilsa hands over the lantern and loaded (F9) after she has, and the load takes it back.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_tool.h"
#include "support/temp_dir.h"

namespace orv {
namespace {

// Script pieces: an arrow held for some frames (the lead walks 2 pixels a frame), a key pressed
// once, a wait, and talk pages turned with Z (each typed out before the next press).
std::string Walk(const std::string& key, int frames) {
  return "down " + key + "\nwait " + std::to_string(frames) + "\nup " + key + "\n";
}
std::string Press(const std::string& key, int after) {
  return "down " + key + "\nwait 1\nup " + key + "\n" + (after ? "wait " + std::to_string(after) + "\n" : "");
}
std::string Wait(int frames) { return "wait " + std::to_string(frames) + "\n"; }
std::string Pages(int presses) {
  std::string s;
  for (int i = 0; i < presses; ++i) s += Press("Z", 80);
  return s;
}

struct Step {
  const char* name;
  const char* level;  // where the step ends
  const char* flags;  // every story flag not 0 after it, "N=V" apart
  std::string script;
};

// F5 is key 116, F9 key 120.
const std::vector<Step>& Story() {
  static const std::vector<Step> steps = {
      {"start", "LinkMap", "", Wait(1)},
      {"dell", "LinkMap", "", Walk("Right", 67) + Walk("Up", 30) + Pages(1)},
      {"goal", "LinkMap", "", Pages(2) + Press("Z", 10)},
      {"village", "Brindlemoor", "", Walk("Down", 10) + Walk("Right", 340) + Wait(1)},
      {"atmaro", "Brindlemoor", "", Walk("Down", 15) + Walk("Right", 168) + Walk("Down", 40) + Wait(1)},
      {"maroask", "Brindlemoor", "", Pages(4)},
      {"maroyes", "Brindlemoor", "2=1", Pages(1)},
      {"maro", "Brindlemoor", "2=1", Press("Z", 5)},
      {"inn", "BrindleInn", "2=1", Walk("Up", 36) + Walk("Right", 80) + Walk("Up", 30) + Wait(1)},
      {"atilsa", "BrindleInn", "2=1", Walk("Up", 50) + Walk("Left", 37) + Walk("Up", 40) + Wait(1)},
      {"ilsa", "BrindleInn", "2=1 3=1", Pages(4)},
      {"atbram", "BrindleInn", "2=1 3=1", Walk("Down", 60) + Walk("Right", 100) + Walk("Up", 30) + Wait(1)},
      {"mind", "BrindleInn", "2=1 3=1", Press("A", 30)},
      {"bram", "BrindleInn", "2=1 3=1 4=1", Pages(3)},
      {"atilsa2", "BrindleInn", "2=1 3=1 4=1", Walk("Left", 100) + Walk("Up", 40) + Wait(1)},
      {"saved", "BrindleInn", "2=1 3=1 4=1", Press("116", 2)},
      {"answered", "BrindleInn", "2=1 3=1 4=1 5=1 10=2", Pages(2) + Press("Right", 2) + Pages(1) + Press("Z", 5)},
      {"loaded", "BrindleInn", "2=1 3=1 4=1", Press("120", 2)},
      {"lantern", "BrindleInn", "2=1 3=1 4=1 5=1 10=2", Pages(2) + Press("Right", 2) + Pages(1) + Press("Z", 5)},
      {"outside", "Brindlemoor", "2=1 3=1 4=1 5=1 10=2", Walk("Down", 60) + Walk("Right", 36) + Walk("Down", 80) + Wait(1)},
      {"crossroads2", "LinkMap", "2=1 3=1 4=1 5=1 10=2", Walk("Up", 14) + Walk("Left", 330) + Wait(1)},
      {"forest", "Whisperwood", "2=1 3=1 4=1 5=1 10=2", Walk("Left", 167) + Walk("Up", 120) + Wait(1)},
      {"atelowen", "Whisperwood", "2=1 3=1 4=1 5=1 10=2", Walk("Up", 279) + Walk("Right", 50) + Wait(1)},
      {"elowen", "Whisperwood", "2=1 3=1 4=1 5=1 6=1 10=2", Pages(5)},
      {"crossroads3", "LinkMap", "2=1 3=1 4=1 5=1 6=1 10=2", Walk("Left", 45) + Walk("Down", 350) + Wait(1)},
      {"cave", "Greyhollow", "2=1 3=1 4=1 5=1 6=1 10=2", Walk("Down", 41) + Walk("Left", 141) + Walk("Up", 50) + Wait(1)},
      {"atcrystal", "Greyhollow", "2=1 3=1 4=1 5=1 6=1 10=2", Walk("Right", 178) + Walk("Up", 60) + Wait(1)},
      {"crystal", "Greyhollow", "2=1 3=1 4=1 5=1 6=1 7=2 10=2", Pages(4)},
      {"attunnel", "Greyhollow", "2=1 3=1 4=1 5=1 6=1 7=2 10=2", Walk("Right", 60) + Walk("Up", 50) + Walk("Right", 43) + Wait(1)},
      {"tunnel", "MistTunnel", "2=1 3=1 4=1 5=1 6=1 7=2 10=2", Walk("Up", 60) + Wait(1)},
      {"atgarrow", "MistTunnel", "2=1 3=1 4=1 5=1 6=1 7=2 10=2", Walk("Up", 20) + Wait(1)},
      {"garrow", "MistTunnel", "2=1 3=1 4=1 5=1 6=1 7=2 8=1 10=2", Pages(5)},
      {"backincave", "Greyhollow", "2=1 3=1 4=1 5=1 6=1 7=2 8=1 10=2", Walk("Down", 100) + Wait(1)},
      {"nearexit", "Greyhollow", "2=1 3=1 4=1 5=1 6=1 7=2 8=1 10=2", Walk("Left", 40) + Walk("Down", 90) + Walk("Left", 238) + Wait(1)},
      {"crossroads4", "LinkMap", "2=1 3=1 4=1 5=1 6=1 7=2 8=1 10=2", Walk("Down", 120) + Wait(1)},
      {"shore", "Gullhaven", "2=1 3=1 4=1 5=1 6=1 7=2 8=1 10=2", Walk("Up", 23) + Walk("Right", 143) + Walk("Down", 300) + Wait(1)},
      {"hesk", "Gullhaven", "2=1 3=1 4=1 5=1 6=1 7=2 8=1 10=2", Wait(100)},
      {"hesk2", "Gullhaven", "2=1 3=1 4=1 5=1 6=1 7=2 8=1 10=2", Pages(3)},
      {"theend", "Gullhaven", "2=1 3=1 4=1 5=1 6=1 7=2 8=1 10=2", Pages(2)},
      {"after", "Gullhaven", "2=1 3=1 4=1 5=1 6=1 7=2 8=2 10=2", Pages(1) + Wait(150)},
      {"remembered", "Gullhaven", "2=1 3=1 4=1 5=1 6=1 7=2 8=2 10=2", Walk("Down", 134) + Walk("Right", 60) + Wait(1) + Pages(1)},
  };
  return steps;
}

nlohmann::json State(const test::TempDir& out, const std::string& name) {
  std::ifstream in(out / (name + ".json"));
  return in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
}

std::map<int, int> Flags(const nlohmann::json& state) {
  std::map<int, int> flags;
  const nlohmann::json& all = state["CinFlags"];
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i].get<int>() != 0) flags[static_cast<int>(i) + 1] = all[i].get<int>();
  return flags;
}

std::map<int, int> Expected(const std::string& text) {
  std::map<int, int> flags;
  std::istringstream in(text);
  std::string pair;
  while (in >> pair) flags[std::stoi(pair.substr(0, pair.find('=')))] = std::stoi(pair.substr(pair.find('=') + 1));
  return flags;
}

TEST(StoryWalkthrough, TheWholeStoryPlaysToItsEndingWithASaveAndALoadOnTheWay) {
  std::string script;
  for (const Step& s : Story()) script += s.script + "state " + s.name + "\n";
  test::TempDir out;
  const std::string file = out.Write("story.txt", script);
  const test::ToolRun run =
      test::RunTool(std::string(ORVANTA_BIN_DIR) + "/orvanta --headless --screen field --data " +
                    test::Quoted(ORVANTA_BIN_DIR) + " --script " + test::Quoted(file) + " --out " + test::Quoted(out.Path()));
  ASSERT_EQ(run.exitCode, 0) << run.output;

  for (const Step& s : Story()) {
    SCOPED_TRACE(s.name);
    const nlohmann::json state = State(out, s.name);
    ASSERT_TRUE(state.is_object()) << "no state after this step";
    EXPECT_EQ(state["LevelPath"], std::string("\\") + s.level + ".olvl");
    EXPECT_EQ(Flags(state), Expected(s.flags));
  }

  // Within the first seconds Dell, by the road, gives the story's goal.
  const nlohmann::json dell = State(out, "dell");
  ASSERT_TRUE(dell["Talking"].get<bool>());
  EXPECT_EQ(dell["TalkPages"][0].get<std::string>().rfind("Tobrin? I'm Dell", 0), 0u);
  EXPECT_NE(dell["TalkPages"][1].get<std::string>().find("Garrow"), std::string::npos);
  // Maro asks on his last page; Bram's thoughts are read, not spoken.
  EXPECT_TRUE(State(out, "maroask")["Talking"].get<bool>());
  EXPECT_TRUE(State(out, "mind")["MindReading"].get<bool>());
  // The load found the saved game again, story and all: the place, the flags, who was talked to.
  const nlohmann::json saved = State(out, "saved"), loaded = State(out, "loaded");
  for (const char* key : {"LevelPath", "PlayerX", "PlayerY", "ScrollX", "ScrollY", "Direction", "CinFlags", "Coins",
                          "Party", "Objects"})
    EXPECT_EQ(loaded[key], saved[key]) << key;
  // The closing scene's last page says the story is over; then the shore is the player's again.
  const nlohmann::json end = State(out, "theend");
  EXPECT_TRUE(end["CinematicRunning"].get<bool>());
  EXPECT_EQ(end["TalkPage"].get<int>(), static_cast<int>(end["TalkPages"].size()) - 1);
  EXPECT_NE(end["TalkPages"][1].get<std::string>().find("THE END"), std::string::npos);
  EXPECT_NE(end["TalkPages"].back().get<std::string>().find("yours to wander"), std::string::npos);
  const nlohmann::json after = State(out, "after");
  EXPECT_FALSE(after["CinematicRunning"].get<bool>());
  EXPECT_FALSE(after["Talking"].get<bool>());
  // And Pell remembers.
  const nlohmann::json pell = State(out, "remembered");
  ASSERT_TRUE(pell["Talking"].get<bool>());
  EXPECT_EQ(pell["TalkPages"][0].get<std::string>().rfind("The storm has blown out to sea", 0), 0u);
}

}  // namespace
}  // namespace orv
