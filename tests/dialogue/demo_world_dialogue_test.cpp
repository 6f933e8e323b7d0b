// The bundled world end to end: talking to the crossroads peddler, answering her question and
// reading her mind, and watching the pier scene that sends Tobrin back to the shore.
#include <gtest/gtest.h>

#include "headless_run.h"

namespace orv {
namespace {

// Plays the bundled world in the headless program by feeding it a script of key presses, waits and
// state dumps. RunBundled writes the script into the output folder and runs the tool, and the
// tests then read the named JSON dumps back from that folder. Each run is a new process, so a
// script has to walk from the start of the game to the place it tests. The waits are tuned to the
// world's layout and walking speed, and a change to either can make a script miss its target.
test::ToolRun RunBundled(const std::string& script, const test::TempDir& out) {
  const std::string file = out.Write("script.txt", script);
  return test::RunTool(std::string(ORVANTA_BIN_DIR) + "/orvanta --headless --screen field --data " +
                       test::Quoted(ORVANTA_BIN_DIR) + " --script " + test::Quoted(file) + " --out " +
                       test::Quoted(out.Path()));
}

// Right and then down to the peddler. Each key is released before the next goes down, so the walk
// has no diagonal part.
constexpr const char* kToOdda = "wait 2\ndown Right\nwait 205\nup Right\ndown Down\nwait 30\nup Down\nwait 2\n";
constexpr const char* kPressZ = "down Z\nwait 1\nup Z\n";  // held for a frame, as a key press is

TEST(DemoWorldDialogue, TheCrossroadsPeddlerTalksAsksAndThinks) {
  test::TempDir out;
  std::string script = kToOdda;
  // The first Z opens the talk and the second turns to the page with the question. The long waits
  // let a page finish before the next key.
  script += std::string(kPressZ) + "wait 80\nstate page1\n" + kPressZ + "wait 80\nstate question\n";
  // Right moves to the other choice and Z takes it; the last Z closes the talk after the reply.
  script += "down Right\nwait 1\nup Right\n" + std::string(kPressZ) + "wait 60\nstate answer\n" + kPressZ + "wait 2\n";
  // A asks for the mind reading, and two presses of Z go through its two pages. Each press ends
  // with its own key release, so the second counts as a new one.
  script += "state closed\ndown A\nwait 1\nup A\nwait 3\nstate reading\n" + std::string(kPressZ) + kPressZ + "wait 2\nstate done\n";
  const test::ToolRun run = RunBundled(script, out);
  ASSERT_EQ(run.exitCode, 0) << run.output;

  const auto page1 = test::StateOf(out, "page1");
  EXPECT_TRUE(page1["Talking"]);
  EXPECT_TRUE(page1["ShowTalkIcon"]);
  EXPECT_EQ(page1["TalkPages"].size(), 2u);
  const auto question = test::StateOf(out, "question");
  // TalkPage counts from 0, so 1 is the second of the two pages.
  EXPECT_EQ(question["TalkPage"], 1);
  EXPECT_EQ(question["ChoiceState"], 1);
  const auto answer = test::StateOf(out, "answer");
  EXPECT_EQ(answer["ChoiceState"], 3);
  // The reply stands as the second page, so the list still has two entries after the answer.
  EXPECT_EQ(answer["TalkPages"], nlohmann::json({"Well met, traveller! Odda is my name, and trinkets are the game.",
                                                 "Suit yourself, but luck waits for nobody."}));
  EXPECT_FALSE(test::StateOf(out, "closed")["Talking"]);
  const auto reading = test::StateOf(out, "reading");
  EXPECT_TRUE(reading["MindReading"]);
  EXPECT_EQ(reading["TalkPages"], nlohmann::json({"Three silver for a plain river pebble. Business is business.",
                                                  "I hope that cave keeps its secret a while longer."}));
  const auto done = test::StateOf(out, "done");
  EXPECT_FALSE(done["MindReading"]);
  // The reading changes the direction for its pose; the one from before must be back afterwards.
  EXPECT_EQ(done["Direction"], test::StateOf(out, "closed")["Direction"]);
  EXPECT_EQ(done["MenuState"], "");
}

TEST(DemoWorldDialogue, ThePierScenePlaysAndSendsTobrinBackToTheShore) {
  test::TempDir out;
  std::string script =
      "wait 2\ndown Right\nwait 165\nup Right\ndown Down\nwait 300\nup Down\n"   // south to the shore
      "down Right\nwait 106\nup Right\ndown Down\nwait 300\nup Down\n"          // out along the pier
      "wait 40\nstate talk\n";
  // Three presses take the scene's talk to its end; the wait after them leaves time for the change
  // of level.
  for (int page = 0; page < 3; ++page) script += std::string(kPressZ) + "wait 60\n";
  script += "wait 40\nstate shore\ndown Up\nwait 10\nup Up\nstate walked\n";
  const test::ToolRun run = RunBundled(script, out);
  ASSERT_EQ(run.exitCode, 0) << run.output;

  const auto talk = test::StateOf(out, "talk");
  EXPECT_NE(talk["LevelPath"].get<std::string>().find("GullPier"), std::string::npos);
  EXPECT_TRUE(talk["CinematicRunning"]);
  EXPECT_TRUE(talk["Talking"]);
  EXPECT_TRUE(talk["Npcs"][0]["Visible"]);
  const auto shore = test::StateOf(out, "shore");
  EXPECT_EQ(shore["LevelPath"], "Gullhaven.olvl");
  EXPECT_FALSE(shore["CinematicRunning"]);
  // Screen position plus scroll gives the position in the level, so the check does not depend on
  // where the view stands.
  EXPECT_EQ(shore["PlayerX"].get<double>() + shore["ScrollX"].get<double>(), 656);
  EXPECT_EQ(shore["PlayerY"].get<double>() + shore["ScrollY"].get<double>(), 380);
  const auto walked = test::StateOf(out, "walked");
  EXPECT_LT(walked["PlayerY"].get<double>() + walked["ScrollY"].get<double>(), 380);  // walking again
}

}  // namespace
}  // namespace orv
