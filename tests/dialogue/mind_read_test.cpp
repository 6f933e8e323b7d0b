// Mind reading: the pending request, the pose's facing letters, the box, the rising glyphs clipped
// to the box, paging, and the pages it shares with the talk box.
#include <gtest/gtest.h>

#include "dialogue/mind_read.h"
#include "platform/events.h"
#include "talk_world.h"

namespace orv {
namespace {

using test::TalkWorld;

Pixel PoseColour(char letter, int n) { return Rgb(letter, 40 * n, 7); }

struct MindWorld : TalkWorld {
  MindWorld() {
    LoadLead();
    for (char letter : {'D', 'L', 'U', 'R'})
      for (int n = 1; n <= 5; ++n)
        test::WriteSolidGif(Dir, std::string("Images/Character/TobrinMindRead") + letter + "0" + std::to_string(n) + ".gif",
                            16, 24, PoseColour(letter, n));
    ForgetPathCache();
  }
  // Object 1 readable with `text`, at level (x, y).
  void Thinker(const std::string& text, int x = 100, int y = 120) {
    Talker("Hello", "%same", x, y);
    G.Objects[1].CanMindRead = true;
    G.Objects[1].MindReadText = text;
  }
};

TEST(CheckMindRead, APendingRequestStartsWhenAReadableObjectIsTouchedWithoutANewKey) {
  MindWorld w;
  w.Thinker("Cabbage.%nSausage?");
  w.F.Direction = 3;
  FieldKeyDown(w.F, key::kA, false);
  EXPECT_TRUE(w.F.MindReadEnabled);
  CheckMindRead(w.F);
  EXPECT_FALSE(w.F.MindReading);
  EXPECT_TRUE(w.F.MindReadEnabled);  // still pending

  w.G.Objects[1].Touched = true;
  CheckMindRead(w.F);
  EXPECT_TRUE(w.F.MindReading);
  EXPECT_FALSE(w.F.MindReadEnabled);
  EXPECT_EQ(w.F.Mind.MindReadTarget, 1);
  EXPECT_EQ(w.F.Mind.SavedDirection, 3);
  EXPECT_EQ(w.F.Direction, 17);
  EXPECT_EQ(w.F.Talk.TalkPages, (std::vector<std::string>{"Cabbage.", "Sausage?"}));

  // A does nothing during the read; Z turns the page, and after the last the view ends.
  FieldKeyDown(w.F, key::kA, false);
  EXPECT_FALSE(w.F.MindReadEnabled);
  FieldKeyDown(w.F, key::kZ, false);
  EXPECT_EQ(w.F.Talk.TalkPage, 1);
  EXPECT_FALSE(w.F.TalkEnabled);
  w.F.BackColor = Rgb(5, 5, 5);
  FieldKeyDown(w.F, key::kZ, false);
  EXPECT_FALSE(w.F.MindReading);
  EXPECT_EQ(w.F.Talk.TalkPage, 0);
  EXPECT_EQ(w.F.Direction, 3);
  EXPECT_EQ(w.F.BackColor, kBlack);
}

TEST(CheckMindRead, FacingLettersPickThePosePictures) {
  struct Case {
    int direction;
    char letter;
  } cases[] = {{1, 'D'}, {10, 'D'}, {3, 'R'}, {12, 'R'}, {5, 'U'}, {14, 'U'}, {7, 'L'}, {16, 'L'}};
  MindWorld w;
  w.Thinker("Hmm");
  w.G.Objects[1].Touched = true;
  for (const auto& c : cases) {
    EXPECT_EQ(MindReadFacing(c.direction), c.letter) << c.direction;
    w.F.Direction = c.direction;
    w.F.MindReadEnabled = true;
    CheckMindRead(w.F);
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(w.F.imgChar[16 + n].Get(0, 0), PoseColour(c.letter, n)) << c.direction;
    EXPECT_EQ(w.F.imgCharM[17].Get(0, 0), kBlack);  // the pose is opaque: its mask keeps it
  }
  // The pose cycles 17..21 once a frame.
  int seen[5] = {};
  for (int k = 0; k < 5; ++k) {
    DrawMindRead(w.F);
    seen[k] = w.F.Direction;
  }
  EXPECT_EQ(std::vector<int>(seen, seen + 5), (std::vector<int>{18, 19, 20, 21, 17}));
}

TEST(CheckMindRead, BoxStandsByTheObjectOnTheScreenAndGlyphsFlankIt) {
  MindWorld w;
  w.Thinker("Hmm", 340, 150);
  w.F.ScrollX = 300;
  w.F.ScrollY = 50;
  w.G.Objects[1].Touched = true;
  w.F.MindReadEnabled = true;
  CheckMindRead(w.F);
  const auto& m = w.F.Mind;
  EXPECT_EQ(m.MindBoxX, 45);                    // 40 on the screen + 5
  EXPECT_EQ(m.MindBoxY, 100 - test::kMindH - 10);
  for (int k = 1; k <= 6; ++k) {
    const int row = k <= 3 ? k : k - 3;
    EXPECT_EQ(m.MindGlyphs[k].X, k <= 3 ? 45 - test::kGlyphW : 45 + test::kMindW) << k;
    EXPECT_EQ(m.MindGlyphs[k].Y, m.MindBoxY + row * (test::kGlyphH + 3)) << k;
  }
}

TEST(CheckMindRead, BoxOfAThinkerNearTheTopOrLeftEdgeStaysInsideTheWindow) {
  struct Case {
    int x, y;
    int boxX, boxY;
  } cases[] = {{100, 20, 105, 5}, {-30, 150, 5, 150 - test::kMindH - 10}, {0, 0, 5, 5}};
  for (const auto& c : cases) {
    MindWorld w;
    w.Thinker("Hmm", c.x, c.y);
    w.G.Objects[1].Touched = true;
    w.F.MindReadEnabled = true;
    CheckMindRead(w.F);
    EXPECT_EQ(w.F.Mind.MindBoxX, c.boxX) << c.x << "," << c.y;
    EXPECT_EQ(w.F.Mind.MindBoxY, c.boxY) << c.x << "," << c.y;
  }
}

// Rows of the back buffer in the left glyphs' column that show glyph colour.
std::vector<int> GlyphRows(const FieldScreen& f) {
  std::vector<int> rows;
  for (int y = 0; y < kFieldHeight; ++y)
    if (f.BackBuffer.Get(f.Mind.MindGlyphs[1].X + 2, y) == Rgb(250, 0, 250)) rows.push_back(y);
  return rows;
}

TEST(DrawMindRead, GlyphsRiseAndAreClippedToTheBoxAtBothEdges) {
  MindWorld w;
  w.Thinker("Hmm", 100, 150);
  w.G.Objects[1].Touched = true;
  w.F.MindReadEnabled = true;
  CheckMindRead(w.F);
  auto& m = w.F.Mind;
  const int top = m.MindBoxY, bottom = m.MindBoxY + test::kMindH;
  // Only glyph 1 is left in play, so the column shows it alone.
  m.MindGlyphs[2].X = m.MindGlyphs[3].X = -100;
  m.MindGlyphs[1].Y = top + 2;

  const auto frame = [&] {
    w.F.BackBuffer.Clear(kBlack);
    DrawMindRead(w.F);
    return GlyphRows(w.F);
  };
  const auto span = [](int from, int to) {
    std::vector<int> v;
    for (int y = from; y < to; ++y) v.push_back(y);
    return v;
  };
  EXPECT_EQ(frame(), span(top + 1, top + 11));  // wholly inside
  EXPECT_EQ(frame(), span(top, top + 10));      // touching the top edge
  EXPECT_EQ(frame(), span(top, top + 9));       // its lower rows only
  for (int k = 0; k < 7; ++k) frame();
  EXPECT_EQ(frame(), span(top, top + 1));       // the last row
  EXPECT_EQ(frame(), std::vector<int>{});       // gone: placed at the bottom edge, outside
  EXPECT_EQ(m.MindGlyphs[1].Y, bottom);
  EXPECT_EQ(frame(), span(bottom - 1, bottom));  // its first row comes up from the bottom edge
  EXPECT_EQ(frame(), span(bottom - 2, bottom));
}

TEST(CheckMindRead, AReadDuringATalkSharesItsPages) {
  MindWorld w;
  w.Thinker("thought one%nthought two");
  OpenTalkBox(w.F, 40, 100, "talk one%ntalk two%ntalk three", "");
  w.TypeOut();
  FieldKeyDown(w.F, key::kZ, false);
  EXPECT_EQ(w.F.Talk.TalkPage, 1);
  w.G.Objects[1].Touched = true;
  w.F.MindReadEnabled = true;  // asked for before the talk
  CheckMindRead(w.F);
  EXPECT_TRUE(w.F.MindReading);
  EXPECT_TRUE(w.F.Talking);
  w.TypeOut();
  EXPECT_EQ(w.F.Talk.Wrapped.Lines[0], " thought two");  // the talk box shows the thoughts from its page
  FieldKeyDown(w.F, key::kZ, false);
  EXPECT_FALSE(w.F.Talking);  // past the thoughts' last page
  EXPECT_TRUE(w.F.MindReading);
  DrawMindRead(w.F);
  EXPECT_EQ(w.F.Mind.Wrapped.Lines[0], " thought one");  // the view starts over from the first page
}

TEST(MakeAllReadable, QMakesEveryObjectThinkItsFirstTalk) {
  MindWorld w;
  w.Talker("Hello there");
  FieldKeyDown(w.F, key::kQ, false);
  EXPECT_TRUE(w.G.Objects[1].CanMindRead);
  EXPECT_EQ(w.G.Objects[1].MindReadText, "Hello there");
  EXPECT_TRUE(w.G.Objects[kMaxObjects].CanMindRead);
}

}  // namespace
}  // namespace orv

namespace orv {
namespace {

TEST(MindReadFrames, TheViewDriftsUnmasksTheOthersAndEndsAsTheFieldWas) {
  MindWorld w;
  w.MapPicture(1, 20, 20, Rgb(150, 90, 20));
  w.MapPicture(2, 20, 20, Rgb(10, 200, 10));
  w.Level("Read", test::LevelSize(640, 480) + std::vector<test::LevelKey>{
                      {"OBJECTS", "PIC1", "1"}, {"OBJECTS", "X1", "70"}, {"OBJECTS", "Y1", "170"},
                      {"OBJECTS", "MR1", "T"}, {"OBJECTS", "MRTEXT1", "Sausage?"},
                      {"OBJECTS", "PIC2", "2"}, {"OBJECTS", "X2", "200"}, {"OBJECTS", "Y2", "100"}});
  w.Open("Read");
  FieldScreen& f = w.F;
  f.PlayerX = 60, f.PlayerY = 120, f.ScrollY = 50, f.Direction = 1, f.WalkSpeed = 2;
  f.FrameInterval = 20, f.GameRunning = true;
  const auto frame = [&] {
    w.Ticks.Advance(21);
    ASSERT_TRUE(GameLoopPass(f));
  };
  frame();
  frame();
  const Picture before = f.BackBuffer;

  FieldKeyDown(f, key::kA, false);
  frame();  // the walking step marks the thinker touched; the read starts in the same frame
  EXPECT_TRUE(f.MindReading);
  frame();
  const Pixel bg = f.BackColor;
  EXPECT_NE(bg, kBlack);
  EXPECT_EQ(f.BackBuffer.Get(205, 55), Rgb(10, 200, 10) | bg);  // the other object, merged
  EXPECT_EQ(f.BackBuffer.Get(85, 135), Rgb(150, 90, 20));       // the one being read, whole
  // The map drew the pose frame that the view then advanced.
  const int drawn = f.Direction == 17 ? 21 : f.Direction - 1;
  EXPECT_EQ(f.BackBuffer.Get(f.PlayerX + 1, f.PlayerY + 1), PoseColour('D', drawn - 16));

  FieldKeyDown(f, key::kZ, false);
  FieldKeyUp(f, key::kZ, false);
  EXPECT_FALSE(f.MindReading);
  frame();
  EXPECT_TRUE(f.BackBuffer == before);
}

}  // namespace
}  // namespace orv
