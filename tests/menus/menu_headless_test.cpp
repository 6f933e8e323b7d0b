// The menus end to end through the headless runner, over a small world with a party read from
// its files: Z with nobody near opens the main menu, every page opens, a Kivri is traded and
// traded back, X leads back to walking. Whole screens are compared exactly.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>

#include "core/data_file.h"
#include "menu_world.h"
#include "base/png.h"
#include "support/run_tool.h"

namespace orv {
namespace {

using nlohmann::json;

// One party member as the world's files need it. The name also forms the paths of the member's
// data file, sprite and face, so it has to match in all of them.
struct Member {
  const char* Name;
  const char* Kivri;  // lines of the player file after the level
};
// Entry 0 is blank so that the index equals the number in [CHAR1] to [CHAR4]. Lusa's empty line
// gives the element page a member without any Kivri.
constexpr Member kMembers[] = {
    {},
    {"Tobrin", "EKIVRI=1\nEKIVRI1=Pebblit\nFKIVRI=1\nFKIVRI1=Emberwick\nDSTATE2=STANDBY\n"},
    {"Borrek", "WKIVRI=1\nWKIVRI1=Driplet\n"},
    {"Lusa", ""},
    {"Kessa", "DKIVRI=1\nDKIVRI1=Umbrel\n"},
};

// Builds the data folder that the runner reads: lead sprites, map, menu pictures, player file,
// then one data file per member and per Kivri. It returns void because the ASSERT macros leave the
// function with a plain return.
void WriteWorld(const test::TempDir& w) {
  test::WriteLeadSprites(w);
  w.Write("LinkMap.olvl", "[GEN]\nSWIDTH=640\nSHEIGHT=480\n");
  test::WriteMenuPictures(w);
  std::string player = "[GEN]\nCOINS=1275\n";
  for (int i = 1; i <= 4; ++i) {
    const Member& m = kMembers[i];
    // Every member gets a different level and experience: member 2 has level 11 and 2000. A screen
    // showing the wrong member's values cannot match then.
    player += "[CHAR" + std::to_string(i) + "]\nCHAR=" + m.Name + "\nLEVEL=" + std::to_string(9 + i) +
              "\nEXP=" + std::to_string(1000 * i) + "\n" + m.Kivri;
    // The file is created empty first, and the fields are then written into it by path.
    const std::string file = w.Write(std::string("Data/Characters/") + m.Name + ".dat", "");
    // The values 40 + 7 * k + i run from 41 to 93. As i stays below 7, no two of the 32 are equal,
    // so a stat read from the wrong field or member shows.
    for (int k = 0; k < 8; ++k)
      ASSERT_EQ(
          WriteDataField(file, "STAT" + std::to_string(k), "STATL" + std::to_string(k), std::to_string(40 + 7 * k + i)),
          "");
    ASSERT_EQ(WriteDataField(file, "TYPE", "TYPEL", "E"), "");
    // Both colours must agree with Screen::Sprite and Screen::Face below, which repeat the same
    // formulas for the expected pictures.
    test::WriteSolidGif(w, std::string("Images/Character/") + m.Name + "D1.gif", 24, 32, Rgb(200, 10 * i, 40));
    test::WriteSolidGif(w, std::string("Images/Character/Icons/") + m.Name + ".gif", 32, 32, Rgb(10 * i, 200, 90));
  }
  w.Write("Data/Player/Quenby.dat", player);
  for (const char* k : {"Pebblit", "Emberwick", "Driplet", "Umbrel"}) {
    const std::string file = w.Write(std::string("Data/Kivri/") + k + ".dat", "");
    ASSERT_EQ(WriteDataField(file, "DESC", "DESCL", std::string("What ") + k + " does."), "");
    ASSERT_EQ(WriteDataField(file, "ATYPE", "ATYPEL", "Single"), "");
    for (int s = 0; s < 6; ++s)
      ASSERT_EQ(WriteDataField(file, "STAT" + std::to_string(s), "STATL" + std::to_string(s), std::to_string(s + 1)),
                "");
  }
}

// Z held over a frame on the field: nobody near, so the main menu opens.
const std::string kOpenMainMenu = "wait 2\ndown Z\nwait 1\nup Z\nwait 1\n";

// Key presses in the runner's script: each one down, then up, then one frame drawn.
std::string Press(const std::string& keys) {
  // Splits the keys at blanks; the blank added to the end flushes the last one. "Z Down" becomes
  // down Z, up Z, wait 1, down Down, up Down, wait 1. Every press therefore costs one frame, which
  // also moves the pointer's wobble by a step.
  std::string out, key;
  for (char c : keys + " ") {
    if (c != ' ') {
      key += c;
    } else if (!key.empty()) {
      out += "down " + key + "\nup " + key + "\nwait 1\n";
      key.clear();
    }
  }
  return out;
}

// Binary mode keeps the bytes as they are on platforms that translate line ends. A file that
// cannot be opened gives an empty string.
std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Reads one dump written by the script's state command. A missing dump is recorded as a failure
// and returned as a null value; ASSERT cannot be used in a function that returns something.
json State(const test::TempDir& out, const std::string& name) {
  std::ifstream in(out / (name + ".json"));
  EXPECT_TRUE(in.good()) << name;
  return in ? json::parse(in) : json();
}

// A whole expected screen, drawn from the layout worked out by hand.
class Screen {
 public:
  // Takes the file-to-colour table that WriteMenuPictures returns. Pictures are plain rectangles,
  // so a colour and a size are enough to redraw a whole page in the same order as the menu, with
  // later calls covering earlier ones.
  explicit Screen(std::map<std::string, Pixel> colours) : colour_(std::move(colours)) {}
  // The size comes from kMenuPictures, and a name that is not listed there draws nothing. Pictures
  // shown at another size, such as the grown icon or the balls, go through Fill.
  void Box(const std::string& file, int x, int y) {
    for (const auto& p : test::kMenuPictures)
      if (file == p.File) FillRect(P, x, y, p.W, p.H, colour_.at(file));
  }
  void Fill(const std::string& file, int x, int y, int w, int h) { FillRect(P, x, y, w, h, colour_.at(file)); }
  void Sprite(int i, int x, int y) { FillRect(P, x, y, 24, 32, Rgb(200, 10 * i, 40)); }
  void Face(int i, int x, int y) { FillRect(P, x, y, 32, 32, Rgb(10 * i, 200, 90)); }
  void Text(int x, int y, const std::string& s, double size = 8, Pixel colour = kWhite) {
    Font f;
    f.SizePt = size;
    DrawText(P, x, y, s, f, colour);
  }
  // Exactly the shot's bytes once encoded the same way.
  void ExpectShot(const test::TempDir& out, const std::string& shot) {
    // The expected picture is saved next to the runner's shots, so that after a failure the two
    // can be opened side by side.
    const std::string mine = out / ("expected-" + shot + ".png");
    ASSERT_EQ(SavePng(mine, P), "");
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both files' binary content on a
    // mismatch.
    EXPECT_TRUE(Bytes(mine) == Bytes(out / (shot + ".png"))) << shot << " differs from " << mine;
  }
  Picture P{320, 240, kBlack};

 private:
  std::map<std::string, Pixel> colour_;
};

// Turns a dumped number into text for the expected lines. A value that is not a number throws
// instead of being drawn as something else.
std::string N(const json& v) { return std::to_string(v.get<long long>()); }

// Each test gets its own fixture object and with it two fresh folders, one for the world and one
// for the runner's output. Run must come first; State, Bytes and Screen then work on what it left
// behind.
class MenusThroughTheRunner : public ::testing::Test {
 protected:
  void Run(const std::string& script) {
    WriteWorld(world_);
    const std::string file = world_.Write("script.txt", script);
    const test::ToolRun r = test::RunTool(std::string(ORVANTA_BIN_DIR) + "/orvanta --headless --screen field --data " +
                                          test::Quoted(world_.Path()) + " --script " + test::Quoted(file) + " --out " +
                                          test::Quoted(out_.Path()));
    // The runner's output goes into the failure message, as the process itself leaves no other
    // trace in the test log.
    ASSERT_EQ(r.exitCode, 0) << r.output;
  }
  test::TempDir world_, out_;
};

TEST_F(MenusThroughTheRunner, EveryPageOpensAndXLeadsBackToWalking) {
  // Traced through the cursors: Down in the Lumeth choice takes row 1 to 2; two X return to the
  // main menu, where two Right reach icon 3; one Left from icon 1 wraps to icon 4, the status
  // page; two Right there take member 0 to 2 before Z opens the element page.
  Run(kOpenMainMenu + "state main\nshot main\n" +                                   // nobody near
      Press("Z") + "state lumeth\nshot lumeth\n" + Press("Z Down") + "state lumchoose\n" +  // Lumeth, row 2
      Press("X X Right Right Z") + "state item\nshot item\n" +                            // item, member 2
      Press("X Left Z") + "state status\nshot status\n" +                                 // status, member 1
      Press("Right Right Z") + "state element\nshot element\n" +                          // element page, member 3
      Press("X X") + "shot main-again\n" +                                                 // back to the main menu
      Press("X") + "state field\ndown Right\nwait 10\nup Right\nstate walked\n");      // and walking
  const json main = State(out_, "main");
  EXPECT_EQ(main["MenuState"], "MainMenu");
  EXPECT_EQ(State(out_, "lumeth")["MenuCursors"], (json{{"m", 0}, {"r", 1}, {"m2", 1}, {"r2", 1}}));
  EXPECT_EQ(State(out_, "lumchoose")["MenuState"], "LumChooseMenu");
  EXPECT_EQ(State(out_, "lumchoose")["MenuCursors"]["r"], 2);
  EXPECT_EQ(State(out_, "item")["MenuState"], "ItemMenu");
  EXPECT_EQ(State(out_, "item")["MenuCursors"]["m"], 1);
  EXPECT_EQ(State(out_, "status")["MenuCursors"]["m"], 0);
  EXPECT_EQ(State(out_, "element")["MenuState"], "StatusElementMenu");
  EXPECT_EQ(State(out_, "element")["MenuCursors"]["m"], 2);
  EXPECT_EQ(State(out_, "field")["MenuState"], "");
  EXPECT_EQ(State(out_, "field")["TalkEnabled"], false);
  EXPECT_GT(State(out_, "walked")["PlayerX"].get<int>(), main["PlayerX"].get<int>()) << "walking again";
  // The main menu has no wobbling pointer, so both shots can match byte for byte however many
  // frames lie between them.
  EXPECT_TRUE(Bytes(out_ / "main.png") == Bytes(out_ / "main-again.png")) << "every entry selects Lumeth again";

  const json& party = main["Party"];

  // The main menu over the field: the lead where the map draws him (his standing picture is the
  // one the menus show), the Lumeth icon grown.
  {
    // The call is repeated for the colour table it returns. The run is over by now, so writing the
    // pictures again no longer affects the shots.
    Screen m(test::WriteMenuPictures(world_));
    m.Sprite(1, main["PlayerX"].get<int>(), main["PlayerY"].get<int>());
    m.Fill("LumethIcon", 45, 205, 35, 35);
    m.Box("KivriIcon", 80, 210);
    m.Box("ItemIcon", 110, 210);
    m.Box("StatusIcon", 140, 210);
    m.Box("MenuDescription", 170, 210);
    m.Box("MenuHPPP", 50, 0);
    m.Text(177, 215, "Lumeth");
    for (int i = 0; i < 4; ++i) {
      const int dx = 50 * i;
      // With HP and PP at their maximum, the blue outline covers the red one completely, so one
      // outline per gauge is enough. The texts follow it because they overlap its upper rows.
      DrawRectOutline(m.P, 57 + dx, 20, 92 + dx, 24, Rgb(0, 0, 248));  // full: blue over red
      DrawRectOutline(m.P, 57 + dx, 30, 92 + dx, 34, Rgb(0, 0, 248));
      m.Text(57 + dx, 5, party[i]["Name"].get<std::string>());
      m.Text(57 + dx, 15, "HP " + N(party[i]["HP"]), 7);
      m.Text(57 + dx, 25, "PP " + N(party[i]["PP"]), 7);
    }
    m.ExpectShot(out_, "main");
  }

  // The Lumeth page one frame after opening: member 1 raised, the pointer one step up-right.
  {
    Screen l(test::WriteMenuPictures(world_));
    l.Box("LumCharBox", 40, 40);
    l.Box("LumStatusBox", 40, 88);
    l.Box("LumWhoseLum", 160, 40);
    l.Box("LumIcons", 160, 62);
    l.Box("LumShortcuts", 160, 138);
    l.Box("LumDesc", 40, 180);
    l.Sprite(1, 40, 46);
    l.Sprite(2, 70, 51);
    l.Sprite(3, 95, 51);
    l.Sprite(4, 120, 51);
    // One frame after opening, the wobble has moved the pointer from (40, 83) to (41, 82).
    l.Box("Pointer", 41, 82);
    l.Face(1, 50, 95);
    l.Text(175, 45, "Whose Lumeth?");
    const json& p = party[0];
    l.Text(87, 95, p["Name"].get<std::string>());
    l.Text(89, 105, "   Lv   " + N(p["Level"]));
    l.Text(50, 135, "HP   " + N(p["HP"]) + " / " + N(p["MaxHP"]));
    l.Text(50, 144, "PP   " + N(p["PP"]) + " / " + N(p["MaxPP"]));
    l.Text(50, 153, "Exp");
    l.Text(70, 162, N(p["Exp"]));
    l.Text(55, 185, "1275   Coins");
    l.ExpectShot(out_, "lumeth");
  }

  // The item page opens on member 2.
  {
    Screen t(test::WriteMenuPictures(world_));
    t.Box("LumCharBox", 40, 40);
    t.Box("LumStatusBox", 40, 88);
    t.Box("LumWhoseLum", 160, 40);
    t.Box("LumIcons", 160, 62);
    t.Box("ItemShortcuts", 160, 138);
    t.Box("LumDesc", 40, 180);
    t.Sprite(1, 40, 51);
    t.Sprite(2, 70, 46);
    t.Sprite(3, 95, 51);
    t.Sprite(4, 120, 51);
    // One member further than on the Lumeth page: 41 + 25 = 66.
    t.Box("Pointer", 66, 82);
    t.Box("ItemArrangeItems", 165, 143);
    t.Box("ItemViewEquipment", 165, 153);
    t.Face(2, 50, 95);
    t.Text(175, 45, "Whose item?");
    const json& p = party[1];
    t.Text(87, 95, p["Name"].get<std::string>());
    t.Text(89, 105, "   Lv   " + N(p["Level"]));
    t.Text(50, 135, "HP   " + N(p["HP"]) + " / " + N(p["MaxHP"]));
    t.Text(50, 144, "PP   " + N(p["PP"]) + " / " + N(p["MaxPP"]));
    t.Text(50, 153, "Exp");
    t.Text(70, 162, N(p["Exp"]));
    t.Text(55, 185, "1275   Coins");
    t.ExpectShot(out_, "item");
  }

  // The status page on member 1, and the element page on member 3.
  for (const char* page : {"status", "element"}) {
    // Both pages share the face, the stat lines and the condition text, so one pass builds either.
    // They differ in the boxes, the sprites, the pointer and the element table.
    const bool element = std::string(page) == "element";
    const json& p = party[element ? 2 : 0];
    Screen t(test::WriteMenuPictures(world_));
    t.Box(element ? "StatusDesc" : "StatusCharacter", 40, 40);
    if (!element) t.Box("StatusControls", 190, 40);
    t.Box(element ? "StatusElementStats" : "StatusMain", 40, 85);
    const int spriteX[] = {40, 70, 95, 120};
    if (!element)
      for (int i = 1; i <= 4; ++i) t.Sprite(i, spriteX[i - 1], 45);
    t.Face(element ? 3 : 1, 50, 95);
    t.Box("Pointer", element ? 40 : 35, element ? 147 : 72);
    t.Text(97, 90, p["Name"].get<std::string>() + "       Lv. " + N(p["Level"]));
    t.Text(97, 100, "EXP             " + N(p["Exp"]));
    t.Text(97, 110, "HP             " + N(p["HP"]));
    t.Text(97, 120, "PP             " + N(p["PP"]));
    t.Text(192, 90, "Attack  " + N(p["Attack"]));
    t.Text(192, 100, "Defense " + N(p["Defense"]));
    t.Text(192, 110, "Agility " + N(p["Agility"]));
    t.Text(192, 120, "Luck    " + N(p["Luck"]));
    // Offsets from the box's left edge at 40, so the first column is at x 103. The counts below
    // are listed in the same element order as the Power and Resist arrays, which lets one index
    // serve all three rows.
    const int columns[] = {63, 95, 127, 160, 192, 222};
    const char* counts[] = {"KivriCountE", "KivriCountF", "KivriCountN", "KivriCountW", "KivriCountH", "KivriCountD"};
    if (!element) {
      for (int e = 0; e < 6; ++e) t.Text(40 + columns[e], 190, N(p[counts[e]]));
    } else {
      t.Text(55, 165, "Kivri");
      t.Text(55, 175, "Power");
      t.Text(55, 185, "Resist");
      for (int e = 0; e < 6; ++e) {
        t.Text(40 + columns[e], 165, "0/" + N(p[counts[e]]));  // Lusa holds none
        t.Text(40 + columns[e], 175, N(p["Power"][e]));
        t.Text(40 + columns[e], 185, N(p["Resist"][e]));
      }
    }
    t.Text(50, 137, p["Condition"].get<std::string>());
    t.ExpectShot(out_, page);
  }
}

TEST_F(MenusThroughTheRunner, AKivriTradedAndTradedBackLeavesTheScreenAsItWas) {
  // Z picks row 0, Left moves the target from Borrek to Tobrin on the same row, Z asks and the
  // next Z trades. The extra wait before each Kivri shot makes it the second frame after opening,
  // so the wobble stands alike in all three.
  Run(kOpenMainMenu + Press("Right Z") + "wait 1\nstate kivri\nshot kivri\n" +  // Borrek's Driplet picked
      Press("Z Left Z") + "state trade\nshot trade\n" + Press("Z") + "wait 1\nstate traded\nshot traded\n" +
      Press("Z Left Z Z") + "wait 1\nstate back\nshot back\n" + Press("X X") + "state field\n");
  const json kivri = State(out_, "kivri"), traded = State(out_, "traded"), back = State(out_, "back");
  // The menu opened on member 1, row 0. The target cursors m2 and r2 still have their starting
  // value 1, since no Kivri has been picked yet.
  EXPECT_EQ(kivri["MenuCursors"], (json{{"m", 1}, {"r", 0}, {"m2", 1}, {"r2", 1}}));
  EXPECT_EQ(State(out_, "trade")["MenuState"], "KivriTradeMenu");
  EXPECT_EQ(traded["MenuState"], "KivriMenu");
  EXPECT_EQ(traded["Party"][0]["KivriName"][0], "Driplet");
  EXPECT_EQ(traded["Party"][1]["KivriName"][0], "Pebblit");
  EXPECT_EQ(traded["Party"][1]["KivriDesc"][0], "What Pebblit does.");
  EXPECT_EQ(traded["Party"][0]["KivriCountE"], 1) << "the counts stay";
  EXPECT_EQ(traded["Party"][0]["Attack"], kivri["Party"][0]["Attack"]);
  // The whole party is compared, so the second trade must restore descriptions, elements, states
  // and stats too, not just the names.
  EXPECT_EQ(back["Party"], kivri["Party"]);
  // Guards the comparison after it: if a trade changed nothing on the screen, equal pictures would
  // prove nothing.
  EXPECT_FALSE(Bytes(out_ / "traded.png") == Bytes(out_ / "kivri.png"));
  EXPECT_TRUE(Bytes(out_ / "back.png") == Bytes(out_ / "kivri.png")) << "the same screen, wobble included";
  EXPECT_EQ(State(out_, "field")["MenuState"], "");

  // The Kivri page two frames after opening (the wobble is back where it started): Borrek's
  // Driplet picked.
  const json& party = kivri["Party"];
  {
    Screen k(test::WriteMenuPictures(world_));
    k.Box("KivriChar", 40, 40);
    k.Box("KivriWhichKivri", 180, 40);
    k.Box("KivriMain", 40, 80);
    for (int i = 1; i <= 4; ++i) k.Sprite(i, 10 + 50 * i, 75);
    // Balls stand at x 55 + 50 per member and 7 pixels apart downwards, each beside the name at x
    // 62. Lusa's column, at 155, stays empty.
    k.Fill("EarthBall", 55, 109, 6, 6);
    k.Fill("FireBall", 55, 116, 6, 6);
    k.Fill("WaterBall", 105, 109, 6, 6);
    k.Fill("DarkBall", 205, 109, 6, 6);
    k.Box("Pointer", 90, 112);
    k.Text(47, 45, "Borrek     Lv  " + N(party[1]["Level"]));
    k.Text(187, 45, "Choose a Kivrii.");
    k.Text(50, 187, "Effect of unleashing in battle:");
    k.Text(62, 106, "Pebblit", 7);
    // Tobrin's lines hold the only STANDBY in the player file, and his second name is the only one
    // drawn in red.
    k.Text(62, 113, "Emberwick", 7, Rgb(255, 0, 0));
    k.Text(112, 106, "Driplet", 7);
    k.Text(212, 106, "Umbrel", 7);
    k.Box("SIcon", 185, 65);
    k.Text(205, 60, "Standby");
    k.Box("HelpIcon", 250, 63);
    k.Text(50, 197, "What Driplet does.");
    k.ExpectShot(out_, "kivri");
  }

  // The confirmation: Borrek's Kivri for Tobrin's.
  {
    Screen t(test::WriteMenuPictures(world_));
    t.Box("KivriTradeIsThisOK", 40, 40);
    t.Box("KivriTradeCharBox", 40, 88);
    t.Box("KivriTradeCharBox", 160, 88);
    // The picked member is on the left and the target on the right, so Borrek, party[1], comes
    // before Tobrin, party[0], throughout this page.
    t.Sprite(2, 45, 45);
    t.Sprite(1, 150, 45);
    t.Face(2, 50, 98);
    t.Face(1, 170, 98);
    t.Text(175, 45, "Trade");
    t.Text(187, 60, "Borrek's Lum");
    t.Text(92, 105, "Borrek");
    t.Text(212, 105, "Tobrin");
    t.Text(92, 115, "Lv      " + N(party[1]["Level"]));
    t.Text(212, 115, "Lv      " + N(party[0]["Level"]));
    // One row per stat: d is the distance below the faces, which end at 98 + 32 = 130. The two
    // label columns differ in Attack alone, with three blanks for the picked member and four for
    // the target.
    struct {
      int d;
      const char *picked, *target, *value;
    } lines[] = {{5, "HP       ", "HP       ", "HP"},           {15, "PP       ", "PP       ", "PP"},
                 {25, "Attack   ", "Attack    ", "Attack"},   {35, "Defense   ", "Defense   ", "Defense"},
                 {45, "Agility   ", "Agility   ", "Agility"}, {55, "Luck      ", "Luck      ", "Luck"}};
    for (const auto& l : lines) {
      t.Text(50, 130 + l.d, l.picked + N(party[1][l.value]));
      t.Text(170, 130 + l.d, l.target + N(party[0][l.value]));
    }
    t.ExpectShot(out_, "trade");
  }
}

}  // namespace
}  // namespace orv
