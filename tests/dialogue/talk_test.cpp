// The talk box: which text opens, where the box stands, the typewriter, pages, questions, arrow.
#include <gtest/gtest.h>

#include "platform/events.h"
#include "talk_world.h"

namespace orv {
namespace {

using test::TalkWorld;

void Press(TalkWorld& w, int keyCode) { FieldKeyDown(w.F, keyCode, false); }

TEST(CheckTalk, ChoosesFirstThenSecondTextAndStartsOverAfterALevelClear) {
  struct Case {
    const char* second;
    const char* talks[3];
  } cases[] = {
      {"Again?", {"Hello", "Again?", "Again?"}},
      {"%same", {"Hello", "Hello", "Hello"}},
  };
  for (const auto& c : cases) {
    TalkWorld w;
    w.Talker("Hello", c.second);
    for (int visit = 0; visit < 2; ++visit) {
      for (const char* expected : c.talks) {
        w.TalkTo();
        ASSERT_TRUE(w.F.Talking);
        EXPECT_EQ(w.F.Talk.TalkPages, std::vector<std::string>{expected}) << c.second;
        EXPECT_FALSE(w.F.TalkEnabled);
        w.F.Talking = false;
      }
      w.Open("Talk");  // a new visit starts with the first text again
    }
  }
}

TEST(CheckTalk, EveryTouchedTalkerAdvancesAndTheHighestSlotStaysOpen) {
  TalkWorld w;
  w.Talker("First");
  MapObject& other = w.G.Objects[7];
  other = w.G.Objects[1];
  other.FirstTalk = "Seventh";
  other.Touched = true;
  w.TalkTo(1);
  EXPECT_EQ(w.F.Talk.TalkPages[0], "Seventh");
  EXPECT_EQ(w.G.Objects[1].TalkCount, 2);
  EXPECT_EQ(w.G.Objects[7].TalkCount, 2);
}

// A crowd of talkers on the lead loaded every one's icon on one Z press (200 talkers with big
// icons took 45 s): only the icon of the box that stays open is loaded now, and it shows.
TEST(CheckTalk, CrowdOfTalkersLoadsOnlyTheShownIcon) {
  TalkWorld w;
  test::WriteSolidGif(w.Dir, "Images/Character/Icons/Ilsa.gif", 20, 20, Rgb(1, 200, 1));
  ForgetPathCache();
  w.Talker("First");
  for (int i = 1; i <= 200; ++i) {
    MapObject& o = w.G.Objects[i];
    o = w.G.Objects[1];
    o.TalkIcon = i == 200 ? "Ilsa" : "Absent" + std::to_string(i);
    o.Touched = true;
  }
  Faults().Clear();
  w.TalkTo(1);
  EXPECT_FALSE(Faults().Contains("Absent")) << ::testing::PrintToString(Faults().Entries());
  EXPECT_EQ(w.G.Objects[1].TalkCount, 2) << "every talker's text still moves on";
  ASSERT_TRUE(w.F.Talk.ShowTalkIcon);
  DrawTalk(w.F);
  EXPECT_EQ(w.F.BackBuffer.Get(w.F.Talk.IconBoxX + 5, w.F.Talk.IconBoxY + 5), Rgb(1, 200, 1));
}

// A 4096 x 4096 icon took 67 MB and a third of a second for each talk: an icon of more pixels
// than the field is refused from its header, and the last icon stays.
TEST(CheckTalk, IconLargerThanTheFieldIsRefused) {
  TalkWorld w;
  test::WriteSolidGif(w.Dir, "Images/Character/Icons/Ilsa.gif", 20, 20, Rgb(1, 200, 1));
  test::WriteSolidGif(w.Dir, "Images/Character/Icons/Huge.gif", 400, 300, Rgb(200, 1, 1));
  test::WriteSolidGif(w.Dir, "Images/Character/Icons/Full.gif", 320, 240, Rgb(1, 1, 200));
  ForgetPathCache();
  w.Talker("Hi", "%same", 100, 120, "Ilsa");
  w.TalkTo();
  Faults().Clear();
  w.G.Objects[1].TalkIcon = "Huge";
  w.TalkTo();
  EXPECT_TRUE(Faults().Contains("Huge.gif")) << ::testing::PrintToString(Faults().Entries());
  EXPECT_EQ(w.F.imgTalk[5].Width(), 20);
  w.G.Objects[1].TalkIcon = "Full";
  w.TalkTo();
  EXPECT_EQ(w.F.imgTalk[5].Width(), 320) << "an icon as large as the field still loads";
}

TEST(OpenTalkBox, StandsByTheSpeakerOnTheScreenAndKeepsInsideIt) {
  struct Case {
    int x, y;           // object's level position
    double sx, sy;      // scroll
    int boxX, boxY;     // expected box corner
  } cases[] = {
      {40, 100, 0, 0, 45, 40},
      {340, 150, 300, 50, 45, 40},      // scrolled: the box follows the speaker on the screen
      {300, 100, 0, 0, 115, 40},        // right edge: 315 - width
      {40, 400, 0, 50, 45, 185},        // bottom: 235 - height
      {41, 100, 0.5, 0, 45, 40},        // 40.5 rounds to even
      // Near the top and left edges the box keeps a margin of 5 inside the window.
      {40, 30, 0, 0, 45, 5},
      {300, 10, 0, 0, 115, 5},
      {10, 100, 30, 0, 5, 40},          // speaker scrolled partly out on the left
      {0, 0, 20, 20, 5, 5},
  };
  for (const auto& c : cases) {
    TalkWorld w;
    w.Talker("Hi", "%same", c.x, c.y);
    w.F.ScrollX = c.sx;
    w.F.ScrollY = c.sy;
    w.TalkTo();
    EXPECT_EQ(w.F.Talk.TalkBoxX, c.boxX) << c.x << "," << c.y;
    EXPECT_EQ(w.F.Talk.TalkBoxY, c.boxY) << c.x << "," << c.y;
    EXPECT_EQ(w.F.Talk.ArrowX, c.boxX + test::kBoxW - 15);
    EXPECT_EQ(w.F.Talk.ArrowY, c.boxY + test::kBoxH - 5);
  }
}

TEST(OpenTalkBox, IconFrameHangsUnderTheBoxOrAboveItNearTheBottom) {
  TalkWorld w;
  test::WriteSolidGif(w.Dir, "Images/Character/Icons/Ilsa.gif", 20, 20, Rgb(1, 200, 1));
  ForgetPathCache();
  OpenTalkBox(w.F, 40, 100, "Hi", "Ilsa");
  EXPECT_TRUE(w.F.Talk.ShowTalkIcon);
  EXPECT_EQ(w.F.Talk.IconBoxX, 45 + test::kBoxW - test::kIconFrameSide - 5);
  EXPECT_EQ(w.F.Talk.IconBoxY, 40 + test::kBoxH);
  DrawTalk(w.F);
  EXPECT_EQ(w.F.BackBuffer.Get(w.F.Talk.IconBoxX + 5, w.F.Talk.IconBoxY + 5), Rgb(1, 200, 1));
  EXPECT_EQ(w.F.BackBuffer.Get(w.F.Talk.IconBoxX + 1, w.F.Talk.IconBoxY + 1), Rgb(120, 90, 30));

  // Box bottom at 230: the frame would reach 260, so it goes above the box; the box then keeps
  // a 15-pixel margin from the bottom, once, with the frame above it and the arrow under it.
  OpenTalkBox(w.F, 40, 240, "Hi", "Nobody");  // a missing icon keeps the last one
  EXPECT_EQ(w.F.Talk.TalkBoxY, 180);
  EXPECT_EQ(w.F.Talk.IconBoxY, 150);
  DrawTalk(w.F);
  EXPECT_EQ(w.F.Talk.TalkBoxY, 175);
  EXPECT_EQ(w.F.Talk.IconBoxY, 145);
  EXPECT_EQ(w.F.Talk.ArrowY, 225);
  EXPECT_EQ(w.F.BackBuffer.Get(w.F.Talk.IconBoxX + 5, w.F.Talk.IconBoxY + 5), Rgb(1, 200, 1));
  DrawTalk(w.F);
  EXPECT_EQ(w.F.Talk.TalkBoxY, 175);
}

TEST(DrawTalk, TypesAWordEveryThreeFramesAndIgnoresZUntilDone) {
  TalkWorld w;
  OpenTalkBox(w.F, 40, 100, "one two three%nlast", "");
  // Word i shows once WordClock reaches 3 i; the page is complete once WordClock passes 6.
  struct Frame {
    int wordClock;
    const char* line;
  } frames[] = {{1, " one"}, {2, " one"}, {3, " one two"}, {6, " one two three"}, {7, " one two three"}};
  int drawn = 0;
  for (const auto& fr : frames) {
    while (drawn < fr.wordClock) {
      DrawTalk(w.F);
      ++drawn;
      Press(w, key::kZ);  // ignored while typing
      EXPECT_EQ(w.F.Talk.TalkPage, 0);
    }
    EXPECT_EQ(w.F.Talk.WordClock, fr.wordClock);
    EXPECT_EQ(w.F.Talk.Wrapped.Lines[0], fr.line);
    EXPECT_FALSE(w.F.Talk.PageComplete);
  }
  DrawTalk(w.F);
  EXPECT_TRUE(w.F.Talk.PageComplete);
  EXPECT_EQ(w.F.Talk.WordClock, 7);
  Press(w, key::kZ);
  Press(w, key::kZ);  // a second Z before the next frame does not skip the new page
  EXPECT_EQ(w.F.Talk.TalkPage, 1);
  EXPECT_EQ(w.F.Talk.WordClock, 0);
  EXPECT_EQ(w.TypeOut(), 2);  // one word: complete on the second frame
  w.F.BackColor = Rgb(9, 9, 9);
  Press(w, key::kZ);
  EXPECT_FALSE(w.F.Talking);
  EXPECT_EQ(w.F.Talk.TalkPage, 0);
  EXPECT_EQ(w.F.BackColor, kBlack);
}

TEST(DrawTalk, AnEmptyTextIsOneEmptyPageThatZCloses) {
  TalkWorld w;
  w.Talker("");
  w.TalkTo();
  EXPECT_EQ(w.F.Talk.TalkPages, std::vector<std::string>{""});
  EXPECT_EQ(w.TypeOut(), 1);
  Press(w, key::kZ);
  EXPECT_FALSE(w.F.Talking);
}

TEST(DrawTalk, QuestionThroughYesNoSwitchingBackAndAnsweringAgain) {
  TalkWorld w;
  OpenTalkBox(w.F, 40, 100, "Play?%ynstart%[yes]Great!%[no]Boring.%nBye", "");
  DrawTalk(w.F);
  auto& t = w.F.Talk;
  EXPECT_EQ(t.ChoiceState, 1);  // "Yes" from the first frame
  EXPECT_EQ(t.TalkPages[0], "Play?");
  EXPECT_EQ(t.YesReply, "Great!");
  EXPECT_EQ(t.NoReply, "Boring.");
  const int r = t.TalkBoxX + test::kBoxW, b = t.TalkBoxY + test::kBoxH;
  EXPECT_EQ(w.F.BackBuffer.Get(r - 30 - 32 + 1, b + 1), Rgb(0, 160, 0));  // yes, no, answer box
  EXPECT_EQ(w.F.BackBuffer.Get(r - 30 - 16 + 1, b + 1), Rgb(160, 0, 0));
  EXPECT_EQ(w.F.BackBuffer.Get(r - 1, b + 1), Rgb(60, 60, 60));
  w.TypeOut();

  struct Step {
    int key;
    int choice;
    const char* page;
  } steps[] = {
      {key::kRight, 2, "Play?"}, {key::kRight, 1, "Play?"}, {key::kLeft, 2, "Play?"},
      {key::kZ, 3, "Boring."},   {key::kRight, 1, "Boring."}, {key::kZ, 3, "Great!"},
      {key::kLeft, 2, "Great!"}, {key::kZ, 3, "Boring."},
  };
  for (const auto& s : steps) {
    Press(w, s.key);
    EXPECT_EQ(t.ChoiceState, s.choice) << s.key;
    EXPECT_EQ(t.TalkPages[0], s.page) << s.key;
    w.TypeOut();
  }
  // The reply shows without the row: the answer box area is the map again.
  DrawTalk(w.F);
  w.F.BackBuffer.Clear(kBlack);
  DrawTalk(w.F);
  EXPECT_EQ(w.F.BackBuffer.Get(r - 1, b + 1), kBlack);
  Press(w, key::kZ);
  EXPECT_EQ(t.TalkPage, 1);
  EXPECT_EQ(t.ChoiceState, 0);
}

TEST(DrawTalk, TheArrowBobsOnlyWhilePagesFollow) {
  TalkWorld w;
  OpenTalkBox(w.F, 40, 100, "one%ntwo", "");
  auto& t = w.F.Talk;
  const int y0 = t.ArrowY;
  // Up 5 pixels in 5 frames, back down in 5; frames 2..8 and round again.
  const int rise[] = {-1, -2, -3, -4, -5, -4, -3, -2, -1, 0, -1};
  for (int k = 0; k < 11; ++k) {
    w.F.BackBuffer.Clear(kBlack);
    DrawTalk(w.F);
    EXPECT_EQ(t.ArrowY, y0 + rise[k]) << k;
    const int frame = 2 + k % 7;
    EXPECT_EQ(t.ArrowFrame, frame) << k;
    EXPECT_EQ(w.F.BackBuffer.Get(t.ArrowX + 3, t.ArrowY + 3), test::ArrowColour(frame)) << k;
  }
  w.TypeOut();
  Press(w, key::kZ);
  const int frameOnLastPage = t.ArrowFrame;
  w.TypeOut();
  EXPECT_EQ(t.ArrowFrame, frameOnLastPage);  // the last page has no arrow
}

}  // namespace
}  // namespace orv

namespace orv {
namespace {

TEST(CheckTalk, ZWithNobodyToTalkToOpensTheMainMenu) {
  test::TalkWorld w;
  w.Talker("Hello");
  w.F.TalkEnabled = true;
  CheckTalkOrMenu(w.F);  // the talker is not touched
  EXPECT_FALSE(w.F.Talking);
  EXPECT_EQ(w.F.Menu.State, MenuState::MainMenu);
}

}  // namespace
}  // namespace orv

namespace orv {
namespace {

TEST(DrawTalk, WithoutAnyTalkPictureAQuestionIsStillAnsweredAndClosed) {
  test::FieldWorld w;  // no talk pictures at all: LoadTalk stops at its first one
  EXPECT_FALSE(Guarded([&] { LoadTalk(w.F); }));
  ClearLevel(w.F);
  OpenTalkBox(w.F, 40, 100, "Play?%ynstart%[yes]Great!%[no]Boring.", "Nobody");
  int frames = 0;
  while (!w.F.Talk.PageComplete && frames < 100) DrawTalk(w.F), ++frames;
  EXPECT_TRUE(w.F.Talk.PageComplete);
  FieldKeyDown(w.F, key::kZ, false);
  EXPECT_EQ(w.F.Talk.TalkPages[0], "Great!");
  for (int k = 0; k < 10; ++k) DrawTalk(w.F);
  FieldKeyDown(w.F, key::kZ, false);
  EXPECT_FALSE(w.F.Talking);
}

}  // namespace
}  // namespace orv

namespace orv {
namespace {

TEST(TalkKeys, ZAndAAskInAnyMenuButNotDuringATalkOrRead) {
  struct Case {
    MenuState menu;
    bool talking, reading;
    bool talkAsked, readAsked;
  } cases[] = {
      {MenuState::None, false, false, true, true},
      {MenuState::ItemMenu, false, false, true, true},  // waits until the field is back
      {MenuState::None, true, false, false, false},
      {MenuState::None, false, true, false, false},
  };
  for (const auto& c : cases) {
    test::TalkWorld w;
    w.F.Menu.State = c.menu;
    w.F.Talking = c.talking;
    w.F.MindReading = c.reading;
    w.F.Talk.TalkPages = {"one", "two", "three"};
    FieldKeyDown(w.F, key::kZ, false);
    FieldKeyDown(w.F, key::kA, false);
    EXPECT_EQ(w.F.TalkEnabled, c.talkAsked) << c.menu << c.talking << c.reading;
    EXPECT_EQ(w.F.MindReadEnabled, c.readAsked) << c.menu << c.talking << c.reading;
    FieldKeyUp(w.F, key::kZ, false);
    EXPECT_FALSE(w.F.TalkEnabled);
  }
}

}  // namespace
}  // namespace orv
