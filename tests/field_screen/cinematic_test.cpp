// The level script: steps taken one a call, NPCs drawn and walked, talks and pauses holding it,
// the script starting with its level and a level change from a step.
#include <gtest/gtest.h>

#include "dialogue/talk_world.h"
#include "field_screen/cinematic.h"
#include "platform/events.h"

namespace orv {
namespace {

using test::LevelKey;

constexpr Pixel kHesk = Rgb(0, 90, 200);

struct Step {
  int kind;
  std::string charNo = "1";
  std::string strCon = "";
  int intCon = 0, x = 0, y = 0;
};

struct CinWorld : test::TalkWorld {
  CinWorld() { test::WriteSolidGif(Dir, "Images/NPCs/Hesk.gif", 10, 10, kHesk); }

  // A level named `name` with NPCs named in `npcs` (1 up) and the script `steps`.
  void Scene(const std::vector<Step>& steps, const std::vector<std::string>& npcs = {"Hesk"},
             const std::string& name = "Pier") {
    std::vector<LevelKey> keys = test::LevelSize(640, 480);
    for (size_t i = 0; i < npcs.size(); ++i) keys.push_back({"CCHAR", "PIC" + std::to_string(i + 1), npcs[i]});
    for (size_t i = 0; i < steps.size(); ++i) {
      const std::string n = std::to_string(i + 1);
      const Step& s = steps[i];
      keys.push_back({"CIN", "TYPE" + n, std::to_string(s.kind)});
      keys.push_back({"CIN", "CHAR" + n, s.charNo});
      keys.push_back({"CIN", "STRCON" + n, s.strCon});
      keys.push_back({"CIN", "INTCON" + n, std::to_string(s.intCon)});
      keys.push_back({"CIN", "XPOS" + n, std::to_string(s.x)});
      keys.push_back({"CIN", "YPOS" + n, std::to_string(s.y)});
    }
    Level(name, keys);
    Open(name);
  }
  MapNpc& Npc(int i) { return G.Npcs[i]; }
};

TEST(subCinematic, ShowWalkEndThenTheWalkRunsOutAndTheNpcStays) {
  CinWorld w;
  w.Scene({{1, "1", "", 0, 100, 60}, {0, "1", "Hesk"}, {2, "1", "", 30}, {999, ""}});
  EXPECT_TRUE(w.F.Cin.CinematicRunning);  // a level with a script plays it at once
  subCinematic(w.F);
  EXPECT_EQ(w.Npc(1).X, 100);
  EXPECT_FALSE(w.Npc(1).Visible);
  subCinematic(w.F);
  EXPECT_TRUE(w.Npc(1).Visible);
  EXPECT_EQ(w.F.BackBuffer.Get(101, 61), kHesk);
  subCinematic(w.F);
  EXPECT_TRUE(w.Npc(1).Walking);
  EXPECT_EQ(w.Npc(1).Facing, Facing::Left);
  EXPECT_EQ(w.Npc(1).X, 97);  // the step's own call moves him once
  EXPECT_EQ(w.Npc(1).StepsLeft, 27);
  subCinematic(w.F);
  EXPECT_FALSE(w.F.Cin.CinematicRunning);
  EXPECT_EQ(w.F.Cin.CinStepIndex, 4);
  EXPECT_EQ(w.Npc(1).X, 94);
  for (int k = 0; k < 20; ++k) DrawNPCs(w.F);
  // 30 pixels in 10 moves of 3, then the walk ends.
  EXPECT_EQ(w.Npc(1).X, 70);
  EXPECT_EQ(w.Npc(1).Facing, Facing::None);
  EXPECT_FALSE(w.Npc(1).Walking);
  EXPECT_TRUE(w.Npc(1).Visible);
}

TEST(subCinematic, ATalkHoldsTheScriptUntilTheBoxCloses) {
  CinWorld w;
  w.Scene({{1, "1", "", 0, 100, 120}, {6, "1", "Ahoy!%nBack to shore."}, {21}, {999, ""}});
  subCinematic(w.F);
  OpenTalkBox(w.F, 10, 100, "Busy", "");  // another box opens before the talk step
  for (int k = 0; k < 3; ++k) subCinematic(w.F);
  EXPECT_EQ(w.F.Cin.CinStepIndex, 1);
  w.F.Talking = false;
  subCinematic(w.F);
  EXPECT_TRUE(w.F.Talking);
  EXPECT_EQ(w.F.Talk.TalkPages, (std::vector<std::string>{"Ahoy!", "Back to shore."}));
  EXPECT_EQ(w.F.Talk.TalkBoxX, 105);  // anchored at the NPC's screen position
  EXPECT_EQ(w.F.Talk.TalkBoxY, 120 - test::kBoxH - 10);
  EXPECT_FALSE(w.F.Talk.ShowTalkIcon);
  for (int page = 0; page < 2; ++page) {
    subCinematic(w.F);
    w.TypeOut();
    FieldKeyDown(w.F, key::kZ, false);
    FieldKeyUp(w.F, key::kZ, false);
  }
  EXPECT_FALSE(w.F.Talking);
  EXPECT_EQ(w.F.Cin.CinLeadFacing, Facing::None);
  subCinematic(w.F);
  EXPECT_EQ(w.F.Cin.CinLeadFacing, Facing::Up);
}

TEST(subCinematic, PausesCountFramesOrWaitForZ) {
  CinWorld w;
  w.Scene({{19, "1", "", 3}, {22}, {20}, {23}, {999, ""}});
  subCinematic(w.F);
  EXPECT_EQ(w.F.Cin.CinWait, 3);
  for (int k = 0; k < 3; ++k) subCinematic(w.F);  // three frames without a step
  EXPECT_EQ(w.F.Cin.CinStepIndex, 1);
  subCinematic(w.F);
  EXPECT_EQ(w.F.Cin.CinLeadFacing, Facing::Down);
  subCinematic(w.F);
  for (int k = 0; k < 50; ++k) subCinematic(w.F);
  EXPECT_EQ(w.F.Cin.CinStepIndex, 3);
  // That Z only releases the pause: no talk request, so no main menu either.
  FieldKeyDown(w.F, key::kZ, false);
  EXPECT_FALSE(w.F.TalkEnabled);
  EXPECT_EQ(w.F.Cin.CinWait, 0);
  subCinematic(w.F);
  EXPECT_EQ(w.F.Cin.CinLeadFacing, Facing::Left);
}

TEST(subCinematic, StepsThatCannotActDoNothingAndTheScriptGoesOn) {
  CinWorld w;
  w.Scene({{1, "x", "", 0, 5, 5},     // no NPC number
           {1, "11", "", 0, 5, 5},    // outside 1 to 10
           {0, "1", "Nobody"},        // no NPC of that name
           {14}, {26},                // codes that only redraw
           {27, "1", "7", 200}, {27, "1", "101", 1}, {27, "1", "8", 300},
           {1, "1", "", 0, 40, 50}, {999, ""}},
          {"Hesk"});
  w.Npc(1).X = 1;
  for (int k = 0; k < 8; ++k) subCinematic(w.F);
  EXPECT_EQ(w.Npc(1).X, 1);
  EXPECT_FALSE(w.Npc(1).Visible);
  EXPECT_EQ(w.F.Cin.CinFlags[7], 200);
  EXPECT_EQ(w.F.Cin.CinFlags[8], 0);  // 300 does not fit a byte
  subCinematic(w.F);
  EXPECT_EQ(w.Npc(1).X, 40);
}

TEST(GetNPCNumber, FindsTheLowestNumberWithTheName) {
  CinWorld w;
  w.Scene({{999, ""}}, {"Gull", "Hesk", "Hesk"});
  EXPECT_EQ(GetNPCNumber(w.F, "Hesk"), 2);
  EXPECT_EQ(GetNPCNumber(w.F, "Gull"), 1);
  EXPECT_EQ(GetNPCNumber(w.F, "hesk"), 0);
  EXPECT_EQ(GetNPCNumber(w.F, "Pell"), 0);
}

TEST(subCinematic, ChangeLevelOpensTheNamedFileAndItsOwnScriptState) {
  CinWorld w;
  w.Level("Shore", test::LevelSize(640, 480));
  w.Scene({{13, "1", "Shore.olvl", 0, 200, 300}, {0, "1", "Hesk"}});
  subCinematic(w.F);
  EXPECT_NE(w.F.LevelPath.find("Shore.olvl"), std::string::npos);
  EXPECT_EQ(w.F.LevelWidth, 640);
  EXPECT_FALSE(w.F.Cin.CinematicRunning);  // the shore has no script
  EXPECT_EQ(w.F.Cin.CinStepIndex, 0);
  EXPECT_EQ(w.F.PlayerX + w.F.ScrollX, 200);
  EXPECT_EQ(w.F.PlayerY + w.F.ScrollY, 300);
}

TEST(CinematicFrames, TheLeadWaitsWhileTheScriptRunsAndNpcsDrawUnderTheTalkBox) {
  CinWorld w;
  w.LoadLead();
  w.Scene({{1, "1", "", 0, 50, 100}, {0, "1", "Hesk"}, {6, "1", "Hello"}, {999, ""}});
  FieldScreen& f = w.F;
  f.PlayerX = 160, f.PlayerY = 120, f.Direction = 1, f.WalkSpeed = 2, f.FrameInterval = 20, f.GameRunning = true;
  const auto frame = [&] {
    w.Ticks.Advance(21);
    ASSERT_TRUE(GameLoopPass(f));
  };
  FieldKeyDown(f, key::kRight, false);  // no walking during the scene
  FieldKeyDown(f, key::kA, false);
  for (int k = 0; k < 3; ++k) frame();
  EXPECT_EQ(f.PlayerX, 160);
  EXPECT_FALSE(f.MindReadEnabled);
  EXPECT_TRUE(f.Talking);
  EXPECT_EQ(f.BackBuffer.Get(51, 101), kHesk);                    // the NPC over the map
  EXPECT_EQ(f.BackBuffer.Get(f.Talk.TalkBoxX + 1, f.Talk.TalkBoxY + 40), Rgb(20, 20, 90));  // the box
  w.TypeOut();
  FieldKeyDown(f, key::kZ, false);
  FieldKeyUp(f, key::kZ, false);
  frame();
  EXPECT_FALSE(f.Cin.CinematicRunning);
  frame();
  EXPECT_EQ(f.BackBuffer.Get(51, 101), kHesk);  // he stays after the scene
  FieldKeyDown(f, key::kRight, false);
  frame();
  EXPECT_GT(f.PlayerX + f.ScrollX, 160);
}

}  // namespace
}  // namespace orv
