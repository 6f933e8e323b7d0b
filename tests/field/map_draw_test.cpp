// Painting the level: background squares, the two depth passes, the mind-read mask rule, tilesets.
#include <gtest/gtest.h>

#include "core/numbers.h"
#include "field/map_draw.h"
#include "field_world.h"

namespace orv {
namespace {

using test::FieldWorld;
using test::LevelKey;
using test::LevelSize;

constexpr Pixel kMarker = Rgb(1, 2, 3);  // what the back buffer held before drawing
constexpr Pixel kGrass = Rgb(0, 120, 0);
constexpr Pixel kLead = Rgb(200, 60, 40);  // the colour of the test sprites

// A background picture larger than a square: only its top-left 50 x 50 may ever show.
void WriteBackground(const FieldWorld& w) {
  // The 20 pixel rim is magenta, so a square that copies more than 50 x 50 of the picture puts a
  // colour on the screen that no check accepts.
  Picture bg(70, 70, Rgb(255, 0, 255));
  FillRect(bg, 0, 0, 50, 50, kGrass);
  w.Gif("Images/Background/grass.gif", bg);
}

TEST(DrawBG, CoversTheLevelInSquaresFromTheTopLeftOfThePicture) {
  FieldWorld w;
  WriteBackground(w);
  w.Level("L", LevelSize(100, 100) + std::vector<LevelKey>{{"GEN", "TILESET", "grass"}});
  w.Open("L");
  w.F.ScrollX = 0;
  w.F.ScrollY = 0;
  w.F.BackBuffer.Clear(kMarker);
  DrawBG(w.F);
  // 100 / 50 + 1 = 3 squares a side.
  EXPECT_EQ(w.F.BackBuffer.Get(0, 0), kGrass);
  // Pixel 60 is 10 pixels into the second square, so it shows picture pixel 10. Tiling by the
  // picture's own 70 pixels would put the magenta rim there.
  EXPECT_EQ(w.F.BackBuffer.Get(60, 60), kGrass) << "squares repeat the top-left 50 x 50";
  EXPECT_EQ(w.F.BackBuffer.Get(149, 149), kGrass);
  // Three squares of 50 end at pixel 149, so 150 is the first column, and below it the first row,
  // that must keep what the buffer held.
  EXPECT_EQ(w.F.BackBuffer.Get(150, 10), kMarker);
  EXPECT_EQ(w.F.BackBuffer.Get(10, 150), kMarker);

  // The squares now start at 0 - 25 = -25 across and 0 + 10 = 10 down. Three of them reach x 124
  // and y 159, so the marker has to survive at x 125, y 9 and y 160. A negative scroll leaves a
  // strip above the level unpainted.
  w.F.ScrollX = 25;
  w.F.ScrollY = -10;
  w.F.BackBuffer.Clear(kMarker);
  DrawBG(w.F);
  EXPECT_EQ(w.F.BackBuffer.Get(124, 139), kGrass);
  EXPECT_EQ(w.F.BackBuffer.Get(125, 20), kMarker);
  EXPECT_EQ(w.F.BackBuffer.Get(20, 9), kMarker);
  EXPECT_EQ(w.F.BackBuffer.Get(20, 160), kMarker);
}

// Columns are width / 50 + 1 rounded ties to even: 375 gives 8 (to x 400), 376 gives 9.
TEST(DrawBG, ColumnCountRoundsTiesToEven) {
  // Width 375 gives 8.5, which goes to the even 8; rounding halves up would give 9 and paint x
  // 305. Width 376 gives 8.52 and so 9 columns, and 320 gives 7.4 and so 7.
  struct Case {
    int width;
    bool coversX305;
  } cases[] = {{375, false}, {376, true}, {320, true}};
  for (const auto& c : cases) {
    FieldWorld w;
    WriteBackground(w);
    w.Level("L", LevelSize(c.width, 240) + std::vector<LevelKey>{{"GEN", "TILESET", "grass"}});
    w.Open("L");
    // Scrolled by 100, the 8 columns of the 375 level end at screen x 300 and the 9 columns of the
    // 376 level at 350, so x 305 tells them apart. The 320 level stays unscrolled, where its 7
    // columns reach 350.
    w.F.ScrollX = c.width == 320 ? 0 : 100;
    w.F.ScrollY = 0;
    w.F.BackBuffer.Clear(kMarker);
    DrawBG(w.F);
    EXPECT_EQ(w.F.BackBuffer.Get(305, 5) == kGrass, c.coversX305) << c.width;
  }
}

// The squares one by one, each place rounded ties to even, onto a marker-filled screen: how the
// background was first drawn, the reference for the row-copying drawing.
Picture SquareBySquare(const FieldScreen& f) {
  Picture out(kFieldWidth, kFieldHeight, kMarker);
  // Dividing by 50.0 keeps the fraction that the rounding needs; whole-number division would turn
  // 376 into 8 columns. A level of size 0 still gets one square, while a width of -500 gives -9
  // columns, so the loops below paint nothing.
  const int cols = static_cast<int>(RoundHalfEven(f.LevelWidth / 50.0 + 1));
  const int rows = static_cast<int>(RoundHalfEven(f.LevelHeight / 50.0 + 1));
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c)
      Blit(out, static_cast<int>(RoundHalfEven(c * 50 - f.ScrollX)), static_cast<int>(RoundHalfEven(r * 50 - f.ScrollY)),
           50, 50, f.picBGImage, 0, 0);
  return out;
}

// Every pixel differs from its neighbours, so a square shifted by one pixel shows.
Picture Numbered(int side) {
  Picture p(side, side);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) p.Set(x, y, Rgb(x * 5, y * 5, 100 + x + y));
  return p;
}

TEST(DrawBG, PaintsExactlyWhatTheSquaresDoAndSaysWhenItCoversTheScreen) {
  // The rows probe the limits. A 2000 level has 41 squares, ending at 2050, so scroll 1730, 1810
  // leaves exactly 320 x 240 to fill and is the last place that covers the screen; one pixel
  // further falls short. Scroll -49, -3 starts the squares inside the screen, and a 30 pixel
  // picture cannot fill a square.
  struct Case {
    int width, height;
    double scrollX, scrollY;
    int side;  // of the background picture
    // True promises that no pixel of the old buffer is left. False promises nothing: at scroll
    // 700.5 the squares still land on the whole screen, yet the answer expected for a fractional
    // scroll is false.
    bool covers;
  } cases[] = {
      {2000, 2000, 700, 770, 70, true},     {2000, 2000, 0, 0, 50, true},
      {2000, 2000, 1730, 1810, 50, true},   {2000, 2000, 1731, 1811, 50, false},
      {100, 100, 25, -10, 70, false},       {300, 200, -10, -20, 50, false},
      {375, 240, 100, 0, 50, false},        {2000, 2000, -49, -3, 50, false},
      {2000, 2000, 700.5, 770, 50, false},  {2000, 2000, 701.5, 770.5, 70, false},
      {2000, 2000, 700, 770, 30, false},    {0, 0, 0, 0, 50, false},
      {-500, 400, 0, 0, 50, false},         {2000, 2000, 1e12, 0, 50, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " at " + std::to_string(c.scrollX) +
                 "," + std::to_string(c.scrollY) + " picture " + std::to_string(c.side));
    FieldWorld w;
    // The level size and picture are set directly, without opening a level, so sizes such as 0 and
    // -500 reach DrawBG unchanged.
    w.F.LevelWidth = c.width;
    w.F.LevelHeight = c.height;
    w.F.ScrollX = c.scrollX;
    w.F.ScrollY = c.scrollY;
    w.F.picBGImage = Numbered(c.side);
    // Twice, the picture changed in between: the second drawing must show the new picture.
    for (int pass = 0; pass < 2; ++pass) {
      // Pixel (7, 3) lies inside the part that is copied, even for the 30 pixel picture, so rows
      // kept from the first pass would differ from the reference.
      if (pass == 1) w.F.picBGImage.Set(7, 3, Rgb(255, 255, 0));
      w.F.BackBuffer.Clear(kMarker);
      Faults().Clear();
      Guarded([&] { DrawBG(w.F); });  // a place too far out to hold fails as a step
      // At 1e12 the reference itself cannot be computed, because the square's place does not fit
      // the int it is cast to. Only the covering answer is checked for that row.
      if (c.scrollX < 1e9) {
        EXPECT_EQ(w.F.BackBuffer, SquareBySquare(w.F)) << "pass " << pass;
      }
      EXPECT_EQ(BackgroundCoversScreen(w.F), c.covers);
      if (c.covers) {
        // The marker cannot be mistaken for background: its blue is 3, while the numbered
        // picture's blue runs from 100 upwards and the one changed pixel has red 255.
        for (int y = 0; y < kFieldHeight; ++y)
          for (int x = 0; x < kFieldWidth; ++x) ASSERT_NE(w.F.BackBuffer.Get(x, y), kMarker) << x << "," << y;
      }
    }
  }
}

// A world with the lead sprite at (100, 100) and one object whose place and kind vary.
struct DepthWorld : FieldWorld {
  // ScrollY is 30 so that level and screen heights differ. A depth test that compared an object's
  // level Y with the lead's screen Y would then give wrong results.
  DepthWorld() {
    LoadLead(16, 24);
    F.PlayerX = 100;
    F.PlayerY = 100;
    F.Direction = 1;
    F.ScrollX = 0;
    F.ScrollY = 30;
  }
  // Takes the top as a screen position and adds the scroll of 30 to get the level's Y1. At x 95
  // and 30 wide, the object spans the whole width of the 16 pixel lead at x 100.
  void Object(int top, int height, bool walkable) {
    MapPicture(1, 30, height, Rgb(0, 0, 200));
    Level("L", LevelSize(640, 480) + std::vector<LevelKey>{{"OBJECTS", "PIC1", "1"},
                                                            {"OBJECTS", "X1", "95"},
                                                            {"OBJECTS", "Y1", std::to_string(top + 30)},
                                                            {"OBJECTS", "WA1", walkable ? "T" : ""}});
    Open("L");
  }
};

// Three conditions must hold together: the object's top is strictly below the lead's top, it is at
// least 20 high, and it is not walkable. Each failing row breaks just one of them.
TEST(DrawMap, TallSolidObjectsBelowTheLeadCharacterStandInFront) {
  struct Case {
    const char* what;
    int top, height;  // top on the screen
    bool walkable, inFront;
  } cases[] = {
      {"1 pixel lower, 20 high", 101, 20, false, true},
      {"1 pixel lower, 19 high", 101, 19, false, false},
      {"top level with him", 100, 20, false, false},
      {"walkable", 101, 20, true, false},
      {"higher up", 90, 40, false, false},
  };
  for (const auto& c : cases) {
    DepthWorld w;
    w.Object(c.top, c.height, c.walkable);
    w.F.BackBuffer.Clear(kMarker);
    DrawMap(w.F);
    EXPECT_EQ(w.G.Objects[1].InFront, c.inFront) << c.what;
    // Pixel (105, 110) lies inside both the lead and the object in every row, so its colour shows
    // which was painted last.
    EXPECT_EQ(w.F.BackBuffer.Get(105, 110), c.inFront ? Rgb(0, 0, 200) : kLead) << c.what;
  }
}

TEST(DrawMap, LowerNumbersLieOnTopAndTilesetTilesAreNotDrawn) {
  FieldWorld w;
  w.MapPicture(1, 10, 10, Rgb(10, 0, 0));
  w.MapPicture(2, 10, 10, Rgb(20, 0, 0));
  w.MapPicture(3, 10, 10, Rgb(30, 0, 0));
  // Objects 2, 3 and 4 span x 0 to 9, and objects 1 and 5 span x 5 to 14. All five meet at x 7,
  // while x 12 belongs to 1 and 5 alone. Object 1 has the lowest number, so it would win both
  // places if its TS1 key did not keep it from being drawn.
  w.Level("L", LevelSize(640, 480) + std::vector<LevelKey>{{"OBJECTS", "PIC1", "3"},
                                                            {"OBJECTS", "X1", "5"},
                                                            {"OBJECTS", "TS1", "forest"},
                                                            {"OBJECTS", "PIC2", "2"},
                                                            {"OBJECTS", "X2", "0"},
                                                            {"OBJECTS", "PIC3", "1"},
                                                            {"OBJECTS", "PIC4", "1"},
                                                            {"OBJECTS", "PIC5", "1"},
                                                            {"OBJECTS", "X5", "5"}});
  w.Open("L");
  w.F.ScrollX = w.F.ScrollY = 0;
  w.F.PlayerY = 200;
  w.F.BackBuffer.Clear(kMarker);
  DrawMap(w.F);
  EXPECT_EQ(w.F.BackBuffer.Get(7, 5), Rgb(20, 0, 0)) << "object 2 covers object 5";
  EXPECT_NE(w.F.BackBuffer.Get(12, 5), Rgb(30, 0, 0)) << "object 1 is a tileset tile";
  EXPECT_EQ(w.F.BackBuffer.Get(12, 5), Rgb(10, 0, 0));
}

// Object pictures: a coloured pixel at (0, 0), transparent black at (1, 0).
TEST(DrawMap, WhileReadingAMindOnlyTheTargetKeepsItsMask) {
  FieldWorld w;
  Picture p(2, 1, kBlack);
  p.Set(0, 0, Rgb(0x80, 0, 0));
  // The file number is one higher than the PIC value: PIC 1 is read from 002.gif.
  w.Gif("Images/Map/002.gif", p);
  w.Level("L", LevelSize(640, 480) + std::vector<LevelKey>{{"OBJECTS", "PIC3", "1"},
                                                            {"OBJECTS", "PIC1", "1"},
                                                            {"OBJECTS", "X1", "50"},
                                                            {"OBJECTS", "PIC2", "1"},
                                                            {"OBJECTS", "X2", "60"},
                                                            {"OBJECTS", "PIC4", "1"},
                                                            {"OBJECTS", "X4", "70"},
                                                            {"OBJECTS", "X3", "80"}});
  w.Open("L");
  w.F.ScrollX = w.F.ScrollY = 0;
  w.F.PlayerY = 200;
  // Each channel has a bit that the object's red 0x80 lacks, so the two ways of drawing differ:
  // masked gives 80, 0, 0, and ORed gives 0x80 | 0x10 = 0x90 with 0x20 and 0x40 kept.
  constexpr Pixel kCycle = Rgb(0x10, 0x20, 0x40);

  w.F.BackBuffer.Clear(kCycle);
  DrawMap(w.F);
  EXPECT_EQ(w.F.BackBuffer.Get(80, 0), Rgb(0x80, 0, 0)) << "normal play: every object masked";

  w.F.BackBuffer.Clear(kCycle);
  DrawMap(w.F, 4);  // object 4 is being read
  EXPECT_EQ(w.F.BackBuffer.Get(70, 0), Rgb(0x80, 0, 0)) << "the object being read";
  // Black ORed onto the background would leave this pixel unchanged too, so it is the check at x
  // 70 that proves the mask was used.
  EXPECT_EQ(w.F.BackBuffer.Get(71, 0), kCycle);
  EXPECT_EQ(w.F.BackBuffer.Get(80, 0), Rgb(0x90, 0x20, 0x40)) << "ORed onto the background";
}

TEST(DrawMap, MirroredObjectsDrawTheFlippedCopy) {
  FieldWorld w;
  Picture p(2, 1, kBlack);
  p.Set(0, 0, Rgb(0, 0x80, 0));
  w.Gif("Images/Map/002.gif", p);
  // The picture is 2 wide at x 40, so flipping moves its green pixel from x 40 to x 41 and the
  // transparent one to x 40. The mask has to be flipped as well, or x 40 would not keep the
  // marker.
  w.Level("L", LevelSize(640, 480) + std::vector<LevelKey>{
                                         {"OBJECTS", "PIC1", "1"}, {"OBJECTS", "X1", "40"}, {"OBJECTS", "MI1", "T"}});
  w.Open("L");
  w.F.ScrollX = w.F.ScrollY = 0;
  w.F.PlayerY = 200;
  w.F.BackBuffer.Clear(kMarker);
  DrawMap(w.F);
  EXPECT_EQ(w.F.BackBuffer.Get(40, 0), kMarker);
  EXPECT_EQ(w.F.BackBuffer.Get(41, 0), Rgb(0, 0x80, 0));
}

TEST(DrawMap, MissingPicturesAreSkippedNotFatal) {
  FieldWorld w;  // no sprites, no map pictures
  w.Level("L", LevelSize(640, 480) + std::vector<LevelKey>{{"OBJECTS", "PIC1", "1"}});
  w.Open("L");
  // No picture has index 99, so the lead is skipped like the object, but the failed lookup is
  // still recorded as a fault.
  w.F.Direction = 99;
  w.F.BackBuffer.Clear(kMarker);
  DrawMap(w.F);
  EXPECT_EQ(w.F.BackBuffer.Get(0, 0), kMarker);
  EXPECT_TRUE(Faults().Contains("imgChar(99)"));
}

TEST(LoadTileset, CountFromTheDescriptionAndReadyMadeMasks) {
  FieldWorld w;
  test::WriteSolidGif(w.Dir, "Images/Tileset/forest/1.gif", 4, 4, Rgb(1, 0, 0));
  test::WriteSolidGif(w.Dir, "Images/Tileset/forest/1M.gif", 4, 4, kWhite);
  // Tile 2 gets no mask file on purpose. It must be ignored while the count is one and make the
  // load fail once the count reaches it.
  test::WriteSolidGif(w.Dir, "Images/Tileset/forest/2.gif", 4, 4, Rgb(2, 0, 0));
  w.F.TileSet = "forest";

  w.Dir.Write("tileset.ini", "[GEN]\nother=5\n");
  LoadTileset(w.F);
  EXPECT_EQ(w.F.imgTileSet.HighestIndex(), 1) << "no count: exactly one tile";
  EXPECT_EQ(w.F.imgTileSetM[1].Get(0, 0), kWhite) << "the mask file, not a generated mask";

  // Tile 1 loads, then picture 2, and then its missing mask throws, so tile 3 is never reached.
  // The picture is stored before its mask is read, which is why index 2 exists afterwards.
  w.Dir.Write("tileset.ini", "[GEN]\nforestMAX=3\n");
  EXPECT_THROW(LoadTileset(w.F), StepFailed) << "2M.gif is missing";
  EXPECT_EQ(w.F.imgTileSet.HighestIndex(), 2);
  EXPECT_EQ(w.F.imgTileSet[2].Get(0, 0), Rgb(2, 0, 0)) << "what loaded before the failure stays";
  EXPECT_FALSE(w.F.imgTileSet.Exists(3));

  // The two tiles from the failed load above are still held here, so a highest index of 2 shows
  // that the count is read before the old set is cleared.
  w.Dir.Write("tileset.ini", "[GEN]\nforestMAX=lots\n");
  EXPECT_THROW(LoadTileset(w.F), StepFailed);
  EXPECT_EQ(w.F.imgTileSet.HighestIndex(), 2) << "a bad count stops before anything is removed";
}

TEST(OpenLevel, TilesetTilesLoadTheLevelsTileset) {
  FieldWorld w;
  w.MapPicture(1, 4, 4, Rgb(1, 1, 1));
  test::WriteSolidGif(w.Dir, "Images/Tileset/cave/1.gif", 4, 4, Rgb(1, 0, 0));
  test::WriteSolidGif(w.Dir, "Images/Tileset/cave/1M.gif", 4, 4, kWhite);
  // TILESET names the folder here, just as it names the background picture in the DrawBG tests.
  // Only cave has files, so following the tile's own TS1 value, forest, would find nothing to
  // load.
  w.Level("L", LevelSize(640, 480) + std::vector<LevelKey>{{"GEN", "TILESET", "cave"},
                                                            {"OBJECTS", "PIC1", "1"},
                                                            {"OBJECTS", "TT1", "5"},
                                                            {"OBJECTS", "TS1", "forest"}});
  w.Open("L");
  EXPECT_EQ(w.F.imgTileSet.HighestIndex(), 1) << "the tileset named by TILESET, not by the tile";
  EXPECT_TRUE(w.G.Objects[1].Active);
}

}  // namespace
}  // namespace orv
