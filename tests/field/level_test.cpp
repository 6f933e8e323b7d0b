// Reading level files: limits, gaps, picture names and sharing, flags, and what a clear keeps.
#include <gtest/gtest.h>

#include "field/level.h"
#include "field/level_file.h"
#include "field_world.h"

namespace orv {
namespace {

using test::FieldWorld;
using test::LevelKey;
using test::LevelSize;

// Writes small level files, opens them and checks the game tables and picture lists that result.
// OpenLevel clears the old level, then fills objects, rectangles, script steps, characters and
// lists from numbered keys; ClearLevel is also called alone to show what it leaves behind. Some
// fields outlive a clear, so several tests open two levels in a row in one world. Bad values and
// missing pictures do not stop the reading but add an entry to the shared Faults() list.
// LevelFile, the index built from one reading of a file, is checked against the plain INI readers.
TEST(MapPictureName, ZerosChosenByTheNumberNotTheName) {
  struct Case {
    int32_t pic;
    const char* name;
  } cases[] = {{0, "001.gif"},   {8, "009.gif"},    {9, "0010.gif"},   {10, "011.gif"},
               {98, "099.gif"},  {99, "0100.gif"},  {100, "101.gif"},  {999, "1000.gif"},
               {kMaxMapPic, "32767.gif"}, {INT32_MAX, "2147483648.gif"}};  // the last in 64 bits: no overflow
  // The file number is pic + 1, but the zeros depend on pic: two below 10, one below 100, none
  // from there on. So pic 9 gives 00 before 10, and pic 99 gives 0 before 100, both one digit
  // longer than the names next to them.
  for (const auto& c : cases) EXPECT_EQ(MapPictureName(c.pic), c.name) << c.pic;
}

TEST(OpenLevel, ObjectsStopAtTheFirstMissingPicture) {
  FieldWorld w;
  w.MapPicture(1, 8, 8, Rgb(9, 9, 9));
  w.Level("L", LevelSize(400, 300) + std::vector<LevelKey>{{"OBJECTS", "PIC1", "1"},
                                                            {"OBJECTS", "PIC2", "1"},
                                                            {"OBJECTS", "PIC4", "1"},
                                                            {"OBJECTS", "X4", "7"}});
  w.Open("L");
  EXPECT_TRUE(w.G.Objects[1].Active);
  EXPECT_TRUE(w.G.Objects[2].Active);
  EXPECT_FALSE(w.G.Objects[3].Active);
  EXPECT_FALSE(w.G.Objects[4].Active);
  // X4 is in the file, yet the gap at PIC3 ends the reading, so object 4 keeps its 0.
  EXPECT_EQ(w.G.Objects[4].X, 0);
}

TEST(OpenLevel, ReadsAtMost200ObjectsAnd30Rectangles) {
  FieldWorld w;
  w.MapPicture(1, 4, 4, Rgb(9, 9, 9));
  std::string text = "[GEN]\nSWIDTH=400\nSHEIGHT=300\n[OBJECTS]\n";
  // One entry past each limit is written, 201 and 31, so that both the last one read and the first
  // one ignored can be checked. A rectangle's X is set to its own number, so Layers[30].X being 30
  // shows that no entry slipped.
  for (int i = 1; i <= 201; ++i) text += "PIC" + std::to_string(i) + "=1\n";
  text += "[LAYERS]\n";
  for (int i = 1; i <= 31; ++i) {
    const std::string n = std::to_string(i);
    text += "X" + n + "=" + n + "\nEN" + n + "=T\n";
  }
  w.Dir.Write("L.olvl", text);
  w.Open("L");
  EXPECT_TRUE(w.G.Objects[200].Active);
  EXPECT_FALSE(w.G.Objects[201].Active);
  EXPECT_EQ(w.F.imgTile.HighestIndex(), 1) << "one shared picture for all";
  EXPECT_TRUE(w.G.Layers[30].Enabled);
  EXPECT_EQ(w.G.Layers[30].X, 30);
  EXPECT_FALSE(w.G.Layers[31].Enabled);
}

TEST(OpenLevel, RectanglesStopAtTheFirstMissingX) {
  FieldWorld w;
  // EN2 would enable rectangle 2, but without X1 the reading ends before it.
  w.Level("L", LevelSize(400, 300) + std::vector<LevelKey>{{"LAYERS", "X2", "5"}, {"LAYERS", "EN2", "T"}});
  w.Open("L");
  EXPECT_FALSE(w.G.Layers[2].Enabled);
}

TEST(OpenLevel, RectangleKeysAndLinkEntries) {
  FieldWorld w;
  // Rectangle 2 needs its X2 to be reached at all; its EN2 then fails for being lower case, and
  // LN2 is skipped for want of an LI2 of T.
  w.Level("L", LevelSize(400, 300) + std::vector<LevelKey>{{"LAYERS", "X1", "10"},
                                                            {"LAYERS", "Y1", "20"},
                                                            {"LAYERS", "W1", "30"},
                                                            {"LAYERS", "H1", "40"},
                                                            {"LAYERS", "EN1", "T"},
                                                            {"LAYERS", "WA1", "T"},
                                                            {"LAYERS", "JU1", "T"},
                                                            {"LAYERS", "RA1", "T"},
                                                            {"LAYERS", "LI1", "T"},
                                                            {"LAYERS", "LN1", "Cave"},
                                                            {"LAYERS", "LX1", "%left"},
                                                            {"LAYERS", "LY1", "120"},
                                                            {"LAYERS", "X2", "1"},
                                                            {"LAYERS", "EN2", "t"},
                                                            {"LAYERS", "LN2", "Ignored"}});
  w.Open("L");
  const MapLayer& l = w.G.Layers[1];
  EXPECT_EQ(l.X, 10);
  EXPECT_EQ(l.Y, 20);
  EXPECT_EQ(l.Width, 30);
  EXPECT_EQ(l.Height, 40);
  EXPECT_TRUE(l.Enabled && l.Walkable && l.FlagJU && l.FlagRA && l.IsLink);
  EXPECT_EQ(l.LinkLevel, "Cave");
  // %left is not a number, so link coordinates are kept as text, the plain 120 included.
  EXPECT_EQ(l.LinkX, "%left");
  EXPECT_EQ(l.LinkY, "120");
  EXPECT_FALSE(w.G.Layers[2].Enabled) << "flags are exactly \"T\"";
  EXPECT_EQ(w.G.Layers[2].LinkLevel, "") << "LN is read only for links";
}

TEST(OpenLevel, ObjectKeysAndFlags) {
  FieldWorld w;
  w.MapPicture(3, 10, 6, Rgb(1, 2, 3));
  // Object 2 tests the gates: TALK2 is t and not T, so its 1STTALK2 must stay unread, and MRTEXT2
  // is skipped because there is no MR2. TS2 and TT2 are read without either flag.
  w.Level("L", LevelSize(400, 300) + std::vector<LevelKey>{{"OBJECTS", "PIC1", "3"},
                                                            {"OBJECTS", "X1", "12.5"},
                                                            {"OBJECTS", "Y1", "-7"},
                                                            {"OBJECTS", "TI1", "Ana"},
                                                            {"OBJECTS", "TALK1", "T"},
                                                            {"OBJECTS", "1STTALK1", "Hello%nThere"},
                                                            {"OBJECTS", "2NDTALK1", "%same"},
                                                            {"OBJECTS", "MR1", "T"},
                                                            {"OBJECTS", "MRTEXT1", "Hmm"},
                                                            {"OBJECTS", "WA1", "T"},
                                                            {"OBJECTS", "PIC2", "3"},
                                                            {"OBJECTS", "TALK2", "t"},
                                                            {"OBJECTS", "1STTALK2", "unread"},
                                                            {"OBJECTS", "MRTEXT2", "unread"},
                                                            {"OBJECTS", "TS2", "forest"},
                                                            {"OBJECTS", "TT2", "4"}});
  w.Open("L");
  const MapObject& a = w.G.Objects[1];
  EXPECT_EQ(a.Pic, 3);
  EXPECT_EQ(a.X, 12) << "ties round to even";
  EXPECT_EQ(a.Y, -7);
  // The size has no key of its own; it comes from the 10 x 6 picture.
  EXPECT_EQ(a.Width, 10);
  EXPECT_EQ(a.Height, 6);
  EXPECT_EQ(a.TalkIcon, "Ana");
  EXPECT_TRUE(a.CanTalk);
  EXPECT_EQ(a.FirstTalk, "Hello%nThere");
  EXPECT_EQ(a.SecondTalk, "%same");
  EXPECT_TRUE(a.CanMindRead);
  EXPECT_EQ(a.MindReadText, "Hmm");
  EXPECT_TRUE(a.Walkable);
  EXPECT_EQ(a.TileSetName, "0") << "a missing TS counts as \"0\"";
  EXPECT_EQ(a.TileType, 0);
  EXPECT_EQ(a.TalkCount, 1);

  const MapObject& b = w.G.Objects[2];
  EXPECT_FALSE(b.CanTalk);
  EXPECT_EQ(b.FirstTalk, "");
  EXPECT_FALSE(b.CanMindRead);
  // A missing WA reads as not walkable, although ClearLevel leaves Walkable true; the reader
  // overwrites it.
  EXPECT_FALSE(b.Walkable);
  EXPECT_EQ(b.TileSetName, "forest");
  EXPECT_EQ(b.TileType, 4);
}

TEST(OpenLevel, ObjectsWithOnePictureShareOneSlot) {
  FieldWorld w;
  w.MapPicture(4, 10, 10, Rgb(40, 0, 0));
  w.MapPicture(7, 20, 5, Rgb(70, 0, 0));
  w.MapPicture(0, 3, 3, Rgb(1, 0, 0));
  // Slots are given out in reading order: picture 4 takes slot 1, 7 takes 2, the second 4 goes
  // back to 1, and the two zeros take 3 and 4. A picture and its mask use the same slot number, so
  // the two lists must grow together.
  w.Level("L", LevelSize(400, 300) + std::vector<LevelKey>{{"OBJECTS", "PIC1", "4"},
                                                            {"OBJECTS", "PIC2", "7"},
                                                            {"OBJECTS", "PIC3", "4"},
                                                            {"OBJECTS", "PIC4", "0"},
                                                            {"OBJECTS", "PIC5", "0"}});
  w.Open("L");
  struct Expect {
    int object, slot, width;
  } expected[] = {{1, 1, 10}, {2, 2, 20}, {3, 1, 10}, {4, 3, 3}, {5, 4, 3}};
  for (const auto& e : expected) {
    EXPECT_EQ(w.G.Objects[e.object].TileIndex, e.slot) << "object " << e.object;
    EXPECT_EQ(w.G.Objects[e.object].Width, e.width) << "object " << e.object;
  }
  EXPECT_EQ(w.F.imgTile.HighestIndex(), 4) << "picture 0 never shares";
  EXPECT_EQ(w.F.imgTileM.HighestIndex(), 4);
  EXPECT_EQ(w.F.imgTile[2].Get(0, 0), Rgb(70, 0, 0));
  EXPECT_EQ(w.F.imgTileM[2].Get(0, 0), kBlack) << "opaque pixels mask black";
}

TEST(OpenLevel, MirroredObjectsGetAFlippedCopyAndItsMask) {
  FieldWorld w;
  // PIC 5 is file 006.gif. Black counts as transparent, so it becomes white in the mask, and the
  // red pixel becomes black. Flipping a row 3 wide moves x to 2 - x, which takes the red pixel
  // from 0 to 2.
  Picture p(3, 1, kBlack);
  p.Set(0, 0, Rgb(200, 0, 0));  // left pixel red, the others transparent
  w.Gif("Images/Map/006.gif", p);
  w.Level("L", LevelSize(400, 300) + std::vector<LevelKey>{
                                         {"OBJECTS", "PIC1", "5"}, {"OBJECTS", "PIC2", "5"}, {"OBJECTS", "MI2", "T"}});
  w.Open("L");
  EXPECT_FALSE(w.G.Objects[1].Mirrored);
  EXPECT_TRUE(w.G.Objects[2].Mirrored);
  // Only object 2 asks for mirroring, but both objects share slot 1, and the copy is found there.
  ASSERT_TRUE(w.F.imgMirror.Exists(1));
  EXPECT_EQ(w.F.imgMirror[1].Get(2, 0), Rgb(200, 0, 0));
  EXPECT_EQ(w.F.imgMirror[1].Get(0, 0), kBlack);
  EXPECT_EQ(w.F.imgMirrorM[1].Get(2, 0), kBlack);
  EXPECT_EQ(w.F.imgMirrorM[1].Get(0, 0), kWhite);
}

TEST(OpenLevel, ScriptStepsAllowGapsAndKeepOnly25) {
  FieldWorld w;
  // TYPE2 is absent and TYPE3 empty, and reading still goes on to TYPE4, unlike objects and
  // rectangles, where a gap ends it. TYPE30 lies past the last of the 25 steps.
  w.Level("L", LevelSize(400, 300) + std::vector<LevelKey>{{"CIN", "TYPE1", "2"},
                                                            {"CIN", "XPOS1", "10"},
                                                            {"CIN", "YPOS1", "20"},
                                                            {"CIN", "INTCON1", "30"},
                                                            {"CIN", "STRCON1", "Guard"},
                                                            {"CIN", "CHAR1", "1"},
                                                            {"CIN", "DESC1", "walks"},
                                                            {"CIN", "TYPE3", ""},
                                                            {"CIN", "TYPE4", "999"},
                                                            {"CIN", "TYPE30", "5"}});
  w.Open("L");
  const CinStep& s = w.G.CinSteps[1];
  EXPECT_EQ(s.Kind, CinStepKind::WalkLeft);
  EXPECT_EQ(s.XPos, 10);
  EXPECT_EQ(s.YPos, 20);
  EXPECT_EQ(s.IntCon, 30);
  EXPECT_EQ(s.StrCon, "Guard");
  EXPECT_EQ(s.CharNo, "1");
  EXPECT_EQ(s.Desc, "walks");
  // An empty TYPE gives ShowNpc, the same kind ClearLevel leaves in a step, so the kind alone does
  // not tell an unused step from a real one.
  EXPECT_EQ(w.G.CinSteps[3].Kind, CinStepKind::ShowNpc);
  EXPECT_EQ(w.G.CinSteps[4].Kind, CinStepKind::End);
}

TEST(OpenLevel, CharactersKeepTheirNumberedSlots) {
  FieldWorld w;
  test::WriteSolidGif(w.Dir, "Images/NPCs/Guard.gif", 5, 7, Rgb(3, 3, 3));
  // PIC1 is missing and PIC2 is still loaded into slot 2, so the list has a hole at 1. PIC11 is
  // not loaded, which leaves 2 as the highest slot.
  w.Level("L", LevelSize(400, 300) + std::vector<LevelKey>{{"CCHAR", "PIC2", "Guard"}, {"CCHAR", "PIC11", "Guard"}});
  w.Open("L");
  EXPECT_EQ(w.G.Npcs[2].Pic, "Guard");
  EXPECT_FALSE(w.F.imgNPC.Exists(1));
  ASSERT_TRUE(w.F.imgNPC.Exists(2));
  EXPECT_EQ(w.F.imgNPC[2].Width(), 5);
  EXPECT_EQ(w.F.imgNPCM[2].Height(), 7);
  EXPECT_EQ(w.F.imgNPC.HighestIndex(), 2);
}

TEST(OpenLevel, GenListsAreDecodedFields) {
  FieldWorld w;
  const std::string file = w.Level("L", LevelSize(400, 300));
  // An empty return from WriteDataField means success. A field goes with a second key for its
  // length, which is why two key names are passed.
  ASSERT_EQ(WriteDataField(file, "IN1", "INL1", "Potion"), "");
  ASSERT_EQ(WriteDataField(file, "IA1", "IAL1", "True"), "");
  ASSERT_EQ(WriteDataField(file, "IC1", "ICL1", "Heals"), "");
  // IM1 is given the value that a map flag would accept, and MM2 below the one that an item flag
  // would, so both must read as false.
  ASSERT_EQ(WriteDataField(file, "IM1", "IML1", "1"), "");
  ASSERT_EQ(WriteDataField(file, "WN20", "WNL20", "Sword"), "");
  ASSERT_EQ(WriteDataField(file, "MN2", "MNL2", "Hut"), "");
  ASSERT_EQ(WriteDataField(file, "ML2", "MLL2", "North"), "");
  ASSERT_EQ(WriteDataField(file, "MU2", "MUL2", "1"), "");
  ASSERT_EQ(WriteDataField(file, "MM2", "MML2", "True"), "");
  w.Open("L");
  EXPECT_EQ(w.G.GenListI[1].NText, "Potion");
  EXPECT_TRUE(w.G.GenListI[1].AFlag);
  EXPECT_EQ(w.G.GenListI[1].CText, "Heals");
  EXPECT_FALSE(w.G.GenListI[1].MFlag) << "item flags compare with \"True\"";
  EXPECT_EQ(w.G.GenListW[20].NText, "Sword");
  EXPECT_EQ(w.G.GenListM[2].NText, "Hut");
  EXPECT_EQ(w.G.GenListM[2].LText, "North");
  EXPECT_TRUE(w.G.GenListM[2].UFlag);
  EXPECT_FALSE(w.G.GenListM[2].MFlag) << "map flags compare with \"1\"";
}

TEST(OpenLevel, GenKeysAndRetreat) {
  FieldWorld w;
  test::WriteSolidGif(w.Dir, "Images/Background/grass.gif", 60, 60, Rgb(0, 90, 0));
  w.Level("L", LevelSize(640, 480) + std::vector<LevelKey>{{"GEN", "TILESET", "grass"},
                                                            {"GEN", "RETREATABLE", "T"},
                                                            {"GEN", "RETREATX", "12"},
                                                            {"GEN", "RETREATY", "34"}});
  w.Open("L");
  EXPECT_EQ(w.F.LevelWidth, 640);
  EXPECT_EQ(w.F.LevelHeight, 480);
  EXPECT_EQ(w.F.TileSet, "grass");
  EXPECT_EQ(w.F.picBGImage.Width(), 60);
  EXPECT_EQ(w.F.picBGImage.Get(0, 0), Rgb(0, 90, 0));
  EXPECT_EQ(w.F.RetreatX, 12);
  EXPECT_EQ(w.F.RetreatY, 34);

  // RETREATX 99 comes without RETREATABLE, so the point of the earlier level stays stored.
  w.Level("M", LevelSize(320, 240) + std::vector<LevelKey>{{"GEN", "RETREATX", "99"}});
  w.Open("M");
  EXPECT_EQ(w.F.RetreatX, 12) << "read only when RETREATABLE is T";
}

// Each bad value is skipped on its own, leaves its field as it was, and names file and key.
TEST(OpenLevel, BadValuesAreSkippedOneByOne) {
  FieldWorld w;
  w.MapPicture(0, 4, 4, Rgb(1, 1, 1));
  // Level A supplies known values, so that a field left alone by level B can be told from one set
  // to 0.
  w.Level("A", LevelSize(640, 480) + std::vector<LevelKey>{{"OBJECTS", "PIC1", "0"}, {"OBJECTS", "X1", "33"}});
  w.Open("A");
  // A key that is present but unreadable still counts as present: PIC1 and the rectangle's X1 keep
  // their entries in use, so Y1 and EN1 are read. SHEIGHT 40000 is a number but exceeds 32767, the
  // 16-bit maximum.
  w.Level("B", std::vector<LevelKey>{{"GEN", "SWIDTH", "abc"},
                                     {"GEN", "SHEIGHT", "40000"},
                                     {"OBJECTS", "PIC1", "abc"},
                                     {"OBJECTS", "X1", "1e3"},
                                     {"OBJECTS", "Y1", "5"},
                                     {"OBJECTS", "PIC2", "-3"},
                                     {"LAYERS", "X1", "x"},
                                     {"LAYERS", "Y1", "8"},
                                     {"LAYERS", "EN1", "T"}});
  Faults().Clear();
  w.Open("B");
  EXPECT_EQ(w.F.LevelWidth, 640);
  EXPECT_EQ(w.F.LevelHeight, 480) << "a value outside 16 bits fails too";
  const MapObject& o = w.G.Objects[1];
  EXPECT_TRUE(o.Active);
  EXPECT_EQ(o.Pic, 0) << "cleared, and the bad number leaves it so";
  EXPECT_EQ(o.X, 33) << "X is not cleared between levels";
  EXPECT_EQ(o.Y, 5);
  EXPECT_EQ(w.G.Objects[2].Pic, 0);
  EXPECT_TRUE(w.G.Layers[1].Enabled);
  EXPECT_EQ(w.G.Layers[1].Y, 8);
  for (const char* key : {"[GEN]SWIDTH", "[GEN]SHEIGHT", "[OBJECTS]PIC1", "[OBJECTS]X1", "[OBJECTS]PIC2", "[LAYERS]X1"})
    EXPECT_TRUE(Faults().Contains(std::string("B.olvl:") + key)) << key;
}

TEST(OpenLevel, MissingFilesNeverStopTheLevel) {
  FieldWorld w;
  w.Level("A", LevelSize(500, 400) + std::vector<LevelKey>{{"GEN", "TILESET", "gone"}, {"OBJECTS", "PIC1", "3"}});
  w.Open("A");
  EXPECT_TRUE(w.G.Objects[1].Active);
  // The object still takes slot 1, which holds an empty picture, so the index stays usable and the
  // size reads 0.
  EXPECT_EQ(w.G.Objects[1].TileIndex, 1);
  EXPECT_EQ(w.G.Objects[1].Width, 0) << "the size of the empty slot";
  EXPECT_TRUE(Faults().Contains("004.gif"));
  EXPECT_TRUE(Faults().Contains("gone.gif"));

  w.Open("Nowhere");
  EXPECT_EQ(w.F.LevelWidth, 500) << "a missing level keeps the size";
  EXPECT_EQ(w.F.TileSet, "");
  // ClearLevel leaves Active as it was; the reader turns it off here on finding no PIC1.
  EXPECT_FALSE(w.G.Objects[1].Active);
  EXPECT_EQ(w.F.imgTile.HighestIndex(), 0);
}

TEST(ClearLevel, ResetsWhatItOwnsAndKeepsTheRest) {
  FieldWorld w;
  for (int p = 1; p <= 12; ++p) w.MapPicture(p, 4, 4, Rgb(p, 0, 0));
  test::WriteSolidGif(w.Dir, "Images/NPCs/Guard.gif", 5, 7, Rgb(3, 3, 3));
  std::vector<LevelKey> a = LevelSize(700, 500);
  // Each object names its own picture, so twelve slots are filled, and MI fills the mirror lists
  // as well; otherwise clearing them would prove nothing.
  for (int i = 1; i <= 12; ++i) {
    a.push_back({"OBJECTS", "PIC" + std::to_string(i), std::to_string(i)});
    a.push_back({"OBJECTS", "MI" + std::to_string(i), "T"});
  }
  a = a + std::vector<LevelKey>{{"OBJECTS", "TALK1", "T"},
                                {"OBJECTS", "1STTALK1", "hi"},
                                {"OBJECTS", "X1", "77"},
                                {"LAYERS", "X1", "1"},
                                {"LAYERS", "EN1", "T"},
                                {"LAYERS", "LI1", "T"},
                                {"LAYERS", "LX1", "50"},
                                {"LAYERS", "LN1", "B"},
                                {"CIN", "TYPE1", "4"},
                                {"CCHAR", "PIC1", "Guard"}};
  w.Level("A", a);
  w.Open("A");
  ASSERT_EQ(w.F.imgTile.HighestIndex(), 12);
  // These values do not come from the level file, so they are set by hand to something the clear
  // must change or, for the character's X, must keep.
  w.F.Menu.State = MenuState::MainMenu;
  w.F.TalkEnabled = w.F.MindReadEnabled = true;
  w.F.Cin.CinStepIndex = 3;
  w.G.Npcs[1].Visible = true;
  w.G.Npcs[1].X = 40;

  ClearLevel(w.F);
  // Slots count from 1, so a highest index of 0 means an empty list.
  for (const PictureList* list : {&w.F.imgTile, &w.F.imgTileM, &w.F.imgMirror, &w.F.imgMirrorM, &w.F.imgNPC,
                                  &w.F.imgNPCM})
    EXPECT_EQ(list->HighestIndex(), 0) << list->Name();
  EXPECT_EQ(w.F.Menu.State, MenuState::None);
  EXPECT_FALSE(w.F.TalkEnabled || w.F.MindReadEnabled);
  EXPECT_EQ(w.F.Cin.CinStepIndex, 0);
  const MapObject& o = w.G.Objects[1];
  EXPECT_EQ(o.Pic, 0);
  EXPECT_FALSE(o.CanTalk);
  EXPECT_EQ(o.FirstTalk, "");
  EXPECT_TRUE(o.Walkable);
  // 0 is no slot, so the object, though still active, does not point at a picture of the old
  // level.
  EXPECT_EQ(o.TileIndex, 0);
  EXPECT_TRUE(o.Active) << "left for the next reader";
  EXPECT_TRUE(o.Mirrored);
  EXPECT_EQ(o.X, 77);
  EXPECT_EQ(o.Width, 4);
  EXPECT_FALSE(w.G.Layers[1].Enabled);
  // A link is undone through IsLink and LinkLevel; LinkX stays behind and means nothing while
  // IsLink is false.
  EXPECT_FALSE(w.G.Layers[1].IsLink);
  EXPECT_EQ(w.G.Layers[1].LinkLevel, "");
  EXPECT_EQ(w.G.Layers[1].LinkX, "50");
  EXPECT_EQ(w.G.CinSteps[1].Kind, CinStepKind::ShowNpc);
  EXPECT_FALSE(w.G.Npcs[1].Visible);
  // The name stays although imgNPC is now empty, so a Pic that is set does not mean that a picture
  // is loaded.
  EXPECT_EQ(w.G.Npcs[1].Pic, "Guard");
  EXPECT_EQ(w.G.Npcs[1].X, 40);
  EXPECT_EQ(w.F.LevelWidth, 700);

  // The next level's pictures start again at slot 1; its rectangle without LI keeps the old entry.
  w.Level("B", LevelSize(320, 240) + std::vector<LevelKey>{
                                         {"OBJECTS", "PIC1", "9"}, {"LAYERS", "X1", "2"}, {"LAYERS", "EN1", "T"}});
  w.Open("B");
  EXPECT_EQ(w.G.Objects[1].TileIndex, 1);
  EXPECT_EQ(w.F.imgTile.HighestIndex(), 1);
  // Rgb(9, 0, 0) is picture 9; a slot left over from level A would show picture 1 in its place.
  EXPECT_EQ(w.F.imgTile[1].Get(0, 0), Rgb(9, 0, 0));
  EXPECT_FALSE(w.G.Layers[1].IsLink);
  EXPECT_EQ(w.G.Layers[1].LinkX, "50");
}

// The level reader answers from one reading of the file; it must agree with the INI reader.
TEST(LevelFile, AgreesWithTheIniReaders) {
  test::TempDir dir;
  // The text gathers awkward cases: a key before any section, blanks around the equals sign,
  // repeated keys and sections, double, single and half quotes, a comment, a line with no equals
  // sign, a value that contains one, a value of 300 characters and an unclosed header.
  const std::string file = dir.Write("x.olvl",
                                     "KEY=before any section\r\n"
                                     "[Gen]\r\n"
                                     "  Swidth  =  640  \r\n"
                                     "swidth=second one loses\r\n"
                                     "quoted=\"  blanks  \"\r\n"
                                     "single='x'\r\n"
                                     "half=\"open\r\n"
                                     "; PIC9=commented\r\n"
                                     "noequals\r\n"
                                     "eq=a=b\r\n"
                                     "long=" + std::string(300, 'v') + "\r\n"
                                     "[OBJECTS]\n"
                                     "PIC1=4\n"
                                     "[gen]\n"
                                     "late=from a repeated section\n"
                                     "[objects\n"
                                     "PIC2=unclosed header repeats OBJECTS\n");
  ASSERT_EQ(WriteDataField(file, "IN1", "INL1", "Potion"), "");
  ASSERT_EQ(WriteDataField(file, "IN2", "INL2", "Elixir"), "");
  ASSERT_TRUE(WriteIniValue(file, "GEN", "INL2", "ORVA-1"));  // a broken length
  // The index is built after the writes above, since it answers from one reading and would not see
  // a later change.
  const LevelFile level(file);
  const std::pair<const char*, const char*> keys[] = {
      {"GEN", "KEY"},    {"GEN", "SWIDTH"}, {"gen", "quoted"},  {"GEN", "single"},  {"GEN", "half"},
      {"GEN", "PIC9"},   {"GEN", "; PIC9"}, {"GEN", "noequals"}, {"GEN", "eq"},     {"GEN", "long"},
      {"OBJECTS", "PIC1"}, {"OBJECTS", "PIC2"}, {"GEN", "late"}, {"GEN", ""},       {"", "PIC1"},
      {"NONE", "PIC1"}};
  // No values are spelled out here: ReadIniValue sets the expected one, so a change in its rules
  // must be matched in LevelFile.
  for (const auto& [section, key] : keys)
    EXPECT_EQ(level.Value(section, key), ReadIniValue(section, key, file)) << section << "/" << key;
  // IN1 is whole, IN2 has a spoiled length and IN3 does not exist.
  for (const char* n : {"1", "2", "3"}) {
    const std::string key = std::string("IN") + n, lengthKey = std::string("INL") + n;
    Faults().Clear();
    const std::string expected = ReadDataField(key, lengthKey, file);
    // A copy is needed, since both readers write to the same list and it is cleared before the
    // second one runs.
    const std::vector<std::string> expectedFaults = Faults().Entries();
    Faults().Clear();
    EXPECT_EQ(level.Field(key, lengthKey), expected) << key;
    EXPECT_EQ(Faults().Entries(), expectedFaults) << key;
  }
  // Two readers that both failed would also agree, so one value is checked outright.
  EXPECT_EQ(level.Field("IN1", "INL1"), "Potion");
  EXPECT_EQ(LevelFile(dir / "missing.olvl").Value("GEN", "SWIDTH"), "");
}

}  // namespace
}  // namespace orv

namespace orv {
namespace {

// Twenty 4096 x 4096 pictures in a small folder once took 2.8 GB. Each costs 128 MB with its mask:
// two fit the level's 256 MB, the third is refused before it is decoded, naming it.
TEST(OpenLevel, PicturesPastTheLevelBudgetAreLeftOutByName) {
  FieldWorld w;
  std::vector<LevelKey> keys = LevelSize(640, 480);
  for (int i = 1; i <= 3; ++i) {
    w.Dir.Write("Images/Map/" + MapPictureName(i), "");
    test::WriteScreenOnlyGif(w.Dir / ("Images/Map/" + MapPictureName(i)), kMaxGifSide, kMaxGifSide);
    keys.push_back({"OBJECTS", "PIC" + std::to_string(i), std::to_string(i)});
  }
  keys.push_back({"OBJECTS", "PIC4", "1"});  // shares the first picture: costs nothing more
  w.Level("Big", keys);
  w.Open("Big");
  EXPECT_EQ(w.G.Objects[1].Width, kMaxGifSide);
  EXPECT_EQ(w.G.Objects[2].Width, kMaxGifSide);
  EXPECT_EQ(w.G.Objects[4].Width, kMaxGifSide);
  // The refused object keeps a slot with an empty picture, and reading goes on to object 4.
  EXPECT_TRUE(w.F.imgTile[w.G.Objects[3].TileIndex].Empty());
  EXPECT_LE(w.F.LevelPictureBytes, kLevelPictureBudget);
  EXPECT_TRUE(Faults().Contains(MapPictureName(3))) << ::testing::PrintToString(Faults().Entries());
  // The next level starts with the whole budget again.
  w.Level("Small", LevelSize(640, 480) + std::vector<LevelKey>{{"OBJECTS", "PIC1", "3"}});
  // Picture 3 is the one refused before, so its loading shows that neither the spent bytes nor the
  // refusal carry over.
  w.Open("Small");
  EXPECT_EQ(w.G.Objects[1].Width, kMaxGifSide);
}

}  // namespace
}  // namespace orv

namespace orv {
namespace {

// A level of 839,000 keys took 112 MB and 1.3 s to open: the index keeps 65,536 keys at most
// (the tables read a few thousand), and says when it stopped.
TEST(LevelFile, IndexOfAHugeLevelStopsAtItsKeyBudget) {
  std::string text = "[GEN]\nSWIDTH=640\n[OBJECTS]\n";
  for (int i = 0; i < 70000; ++i) text += "K" + std::to_string(i) + "=v\n";
  text += "LAST=after the budget\n";
  Faults().Clear();
  const LevelFile level = LevelFile::FromText("huge.olvl", text);
  EXPECT_EQ(level.Value("GEN", "SWIDTH"), "640");
  // SWIDTH is the first key and K0 the second, so Kn is key n + 2: K65534 is number 65,536 and the
  // last one kept, K65535 the first one dropped.
  EXPECT_EQ(level.Value("OBJECTS", "K65534"), "v");
  EXPECT_EQ(level.Value("OBJECTS", "K65535"), "") << "past the budget";
  // Dropped keys read as empty, just like keys that are absent, so the fault entry is the sign
  // that the level was cut short.
  EXPECT_EQ(level.Value("OBJECTS", "LAST"), "");
  EXPECT_TRUE(Faults().Contains("huge.olvl: more than 65536 keys")) << ::testing::PrintToString(Faults().Entries());
}

}  // namespace
}  // namespace orv
