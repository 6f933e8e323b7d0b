// Story flags on the field: conditional objects, rectangles and scripts, and the talks that set
// flags; a level without the new keys is untouched by them.
#include <gtest/gtest.h>

#include "dialogue/mind_read.h"
#include "dialogue/talk.h"
#include "dialogue/talk_world.h"
#include "field/collision.h"
#include "field/story.h"
#include "field_screen/cinematic.h"
#include "field_screen/field_screen.h"
#include "platform/events.h"

namespace orv {
namespace {

using test::LevelKey;
using test::LevelSize;
using test::TalkWorld;

void Press(TalkWorld& w, int keyCode) { FieldKeyDown(w.F, keyCode, false); }

// Talks to object `slot` and pages through to the end, answering a question with `yes`.
void TalkThrough(TalkWorld& w, int slot, bool yes = true) {
  w.TalkTo(slot);
  ASSERT_TRUE(w.F.Talking);
  for (int guard = 0; guard < 20 && w.F.Talking; ++guard) {
    w.TypeOut();
    if (w.F.Talk.ChoiceState == 1 && !yes) Press(w, key::kRight);
    Press(w, key::kZ);
  }
  ASSERT_FALSE(w.F.Talking);
}

// A villager (1) who sets flag 5 when the talk closes, the words he says afterwards (2), a door (3)
// standing while flag 5 is clear, and a wall rectangle (1) that stands only while flag 5 is set.
std::vector<LevelKey> Village() {
  return LevelSize(640, 480) + std::vector<LevelKey>{
      {"OBJECTS", "PIC1", "1"}, {"OBJECTS", "X1", "100"}, {"OBJECTS", "Y1", "100"}, {"OBJECTS", "TALK1", "T"},
      {"OBJECTS", "1STTALK1", "Find the key."}, {"OBJECTS", "IF1", "!5"}, {"OBJECTS", "SET1", "5=1"},
      {"OBJECTS", "PIC2", "1"}, {"OBJECTS", "X2", "100"}, {"OBJECTS", "Y2", "100"}, {"OBJECTS", "TALK2", "T"},
      {"OBJECTS", "1STTALK2", "Off you go, then."}, {"OBJECTS", "IF2", "5"},
      {"OBJECTS", "PIC3", "2"}, {"OBJECTS", "X3", "300"}, {"OBJECTS", "Y3", "200"}, {"OBJECTS", "IF3", "5=0"},
      {"LAYERS", "X1", "0"}, {"LAYERS", "Y1", "0"}, {"LAYERS", "W1", "10"}, {"LAYERS", "H1", "10"},
      {"LAYERS", "EN1", "T"}, {"LAYERS", "IF1", "5"}};
}

TEST(StoryFlags, ATalkThatClosesSetsAFlagAndTheVillagerAndTheDoorFollowAtOnce) {
  TalkWorld w;
  w.MapPicture(2, 40, 60, Rgb(120, 80, 20));
  w.Level("Village", Village());
  w.Open("Village");
  const auto& o = w.G.Objects;
  EXPECT_TRUE(o[1].Active);
  EXPECT_FALSE(o[2].Active) << "the later words wait for the flag";
  EXPECT_TRUE(o[3].Active) << "the door stands";
  EXPECT_FALSE(w.G.Layers[1].Enabled);

  TalkThrough(w, 1);
  EXPECT_EQ(w.F.Cin.CinFlags[5], 1);
  EXPECT_FALSE(o[1].Active);
  EXPECT_FALSE(o[1].Touched) << "an object that went away is no longer touched";
  EXPECT_TRUE(o[2].Active);
  EXPECT_FALSE(o[3].Active) << "the door opened the moment the talk closed";
  EXPECT_TRUE(w.G.Layers[1].Enabled);

  w.TalkTo(2);
  EXPECT_EQ(w.F.Talk.TalkPages[0], "Off you go, then.");

  // Opening the level again evaluates the conditions with the flags as they are.
  w.Open("Village");
  EXPECT_FALSE(o[1].Active);
  EXPECT_TRUE(o[2].Active);
}

TEST(StoryFlags, TheAnswerToAQuestionSetsItsOwnFlag) {
  for (bool yes : {true, false}) {
    TalkWorld w;
    w.Level("Ask", LevelSize(640, 480) + std::vector<LevelKey>{
                       {"OBJECTS", "PIC1", "1"}, {"OBJECTS", "X1", "100"}, {"OBJECTS", "Y1", "100"},
                       {"OBJECTS", "TALK1", "T"}, {"OBJECTS", "1STTALK1", "Help?%ynstart%[yes]Thanks!%[no]Pity."},
                       {"OBJECTS", "YES1", "7=1"}, {"OBJECTS", "NO1", "7=2"}, {"OBJECTS", "SET1", "8=3"}});
    w.MapPicture(1, 20, 20, Rgb(90, 60, 0));
    w.Open("Ask");
    TalkThrough(w, 1, yes);
    EXPECT_EQ(w.F.Cin.CinFlags[7], yes ? 1 : 2) << yes;
    EXPECT_EQ(w.F.Cin.CinFlags[8], 3) << "and the talk's closing its own";
  }
}

// A thought that moves the story on: reading object 1's mind sets flag 4 when the read closes, and the
// innkeeper (2) who stood there until then gives way to the one who knows (3).
TEST(StoryFlags, AMindReadThatClosesSetsItsFlagAndThePeopleFollow) {
  TalkWorld w;
  w.Level("Inn", LevelSize(640, 480) + std::vector<LevelKey>{
                     {"OBJECTS", "PIC1", "1"}, {"OBJECTS", "X1", "100"}, {"OBJECTS", "Y1", "100"},
                     {"OBJECTS", "MR1", "T"}, {"OBJECTS", "MRTEXT1", "Under my bench.%nShh."}, {"OBJECTS", "MRSET1", "4=1"},
                     {"OBJECTS", "PIC2", "1"}, {"OBJECTS", "X2", "300"}, {"OBJECTS", "Y2", "100"}, {"OBJECTS", "IF2", "!4"},
                     {"OBJECTS", "PIC3", "1"}, {"OBJECTS", "X3", "300"}, {"OBJECTS", "Y3", "100"}, {"OBJECTS", "IF3", "4"}});
  w.MapPicture(1, 20, 20, Rgb(90, 60, 0));
  w.Open("Inn");
  // The read of object 1 as CheckMindRead opens it, its two pages showing.
  w.F.MindReading = true;
  w.F.Mind.MindReadTarget = 1;
  w.F.Talk.TalkPages = {"Under my bench.", "Shh."};
  w.F.Talk.TalkPage = 0;
  MindReadNextPage(w.F);
  EXPECT_EQ(w.F.Cin.CinFlags[4], 0) << "the read is still open";
  MindReadNextPage(w.F);
  EXPECT_FALSE(w.F.MindReading);
  EXPECT_EQ(w.F.Cin.CinFlags[4], 1);
  EXPECT_FALSE(w.G.Objects[2].Active);
  EXPECT_TRUE(w.G.Objects[3].Active);
}

TEST(StoryFlags, AScriptWithAConditionPlaysOnceWhenItSetsItsOwnFlag) {
  TalkWorld w;
  w.Level("Scene", LevelSize(640, 480) + std::vector<LevelKey>{{"CIN", "IF", "!9"},
                                                               {"CIN", "TYPE1", "27"},
                                                               {"CIN", "STRCON1", "9"},
                                                               {"CIN", "INTCON1", "1"},
                                                               {"CIN", "CHAR1", "0"},
                                                               {"CIN", "TYPE2", "999"}});
  w.Open("Scene");
  EXPECT_TRUE(w.F.Cin.CinematicRunning);
  for (int i = 0; i < 10 && w.F.Cin.CinematicRunning; ++i) subCinematic(w.F);
  EXPECT_FALSE(w.F.Cin.CinematicRunning);
  EXPECT_EQ(w.F.Cin.CinFlags[9], 1);
  w.Open("Scene");
  EXPECT_FALSE(w.F.Cin.CinematicRunning) << "the scene played once";
}

TEST(StoryFlags, KeysThatDoNotReadAreLeftOutWithAFaultAndNothingCarriesToTheNextLevel) {
  TalkWorld w;
  w.Level("Bad", LevelSize(640, 480) + std::vector<LevelKey>{{"OBJECTS", "PIC1", "1"}, {"OBJECTS", "X1", "1"},
                                                             {"OBJECTS", "Y1", "1"}, {"OBJECTS", "IF1", "101"},
                                                             {"OBJECTS", "SET1", "five"}});
  w.Open("Bad");
  EXPECT_TRUE(w.G.Objects[1].Active) << "a condition that does not read is no condition";
  EXPECT_FALSE(w.G.Objects[1].Set);
  bool named = false;
  for (const auto& e : Faults().Entries()) named = named || e.find("[OBJECTS]IF1") != std::string::npos;
  EXPECT_TRUE(named);

  w.Level("Hidden", LevelSize(640, 480) + std::vector<LevelKey>{{"OBJECTS", "PIC1", "1"}, {"OBJECTS", "X1", "1"},
                                                                {"OBJECTS", "Y1", "1"}, {"OBJECTS", "IF1", "3"}});
  w.Open("Hidden");
  EXPECT_FALSE(w.G.Objects[1].Active);
  w.Level("Plain", LevelSize(640, 480) + std::vector<LevelKey>{{"OBJECTS", "PIC1", "1"}, {"OBJECTS", "X1", "1"},
                                                               {"OBJECTS", "Y1", "1"}});
  w.Open("Plain");
  EXPECT_TRUE(w.G.Objects[1].Active) << "the last level's condition did not carry over";
  SetStoryFlag(w.F, {3, 0});
  SetStoryFlag(w.F, {3, 1});
  EXPECT_TRUE(w.G.Objects[1].Active);
}

}  // namespace
}  // namespace orv
