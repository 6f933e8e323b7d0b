// The world linter, run on small worlds the test writes (each broken one way) and on the bundled world.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <map>

#include "content_test_util.h"
#include "core/data_file.h"
#include "base/gif.h"
#include "support/music_files.h"
#include "support/tiny_world.h"

namespace orv {
namespace {

namespace fs = std::filesystem;
using test::Quoted;
using test::RunTool;
using test::TempFolder;
using test::WriteText;

// The tests judge the built linter from outside, by its exit code and its printed report: 0 with
// an empty report for a world without problems, 1 when there is something to report, 2 when the
// folder itself cannot be linted.
const std::string kLinter = ORVANTA_BIN_DIR "/orvanta-lint";

// A small world that lints clean: two linked levels, one talking object, an NPC, a party.
struct World {
  // Contents are written byte for byte as given, so a test may also put a broken picture, a music
  // file or a 0 byte here under the path the linter will look at.
  std::map<std::string, std::string> text;  // INI files, path -> contents
  std::vector<std::string> pictures;        // GIFs to paint
  // Kept apart from the plain INI texts because these values go through WriteDataField, which
  // stores a length key beside the value. Write works out that key's name, so a test names only
  // the field.
  std::map<std::string, std::map<std::string, std::string>> encoded;  // data file -> field -> value
  // Looked up by the same path as in pictures. An entry here paints nothing by itself: the path
  // must be in pictures too.
  std::map<std::string, std::pair<int, int>> sizes;                   // pictures other than 8 x 8

  // Everything the two levels and the player file name has to exist here, or the clean test fails
  // and the tests that compare a whole report get extra lines. A new reference in these texts
  // therefore needs its picture or data file added as well.
  World() {
    // The tests edit this text by searching for exact pieces such as "PIC2=9" or "TYPE2=999", so a
    // change of wording or order here can make their searches fail. Link 1 covers x 630 to 640,
    // the right edge of the 640-wide level, and rectangle 2 is a wall 5 pixels high along the top.
    text["LinkMap.olvl"] =
        "[GEN]\nSWIDTH=640\nSHEIGHT=480\nTILESET=Grass\n"
        "[OBJECTS]\nPIC1=0\nX1=10\nY1=20\nTALK1=T\nTI1=Odda\n1STTALK1=Hello.%nBuy?%ynstart%[yes]Thanks!%[no]Pity.\n"
        "2NDTALK1=%same\nMR1=T\nMRTEXT1=Hmm.\nPIC2=9\nX2=100\nY2=100\n"
        "[LAYERS]\nX1=630\nY1=0\nW1=10\nH1=480\nEN1=T\nLI1=T\nLN1=Second\nLX1=%left\nLY1=0\n"
        "X2=0\nY2=0\nW2=640\nH2=5\nEN2=T\n"
        "[CCHAR]\nPIC1=Hesk\n"
        "[CIN]\nTYPE1=0\nCHAR1=1\nSTRCON1=Hesk\nTYPE2=999\n";
    // The way back: the link covers x -10 to 0, just outside the left edge. %last is accepted here
    // for LY1, while one of the broken cases shows that the same code in LX1 is reported.
    text["Second.olvl"] =
        "[GEN]\nSWIDTH=640\nSHEIGHT=480\nTILESET=Grass\n"
        "[LAYERS]\nX1=-10\nY1=0\nW1=10\nH1=480\nEN1=T\nLI1=T\nLN1=LinkMap\nLX1=%right\nLY1=%last\n";
    // An object's number is one less than its picture's, and the zeros in front depend on the
    // number before the one is added: PIC1=0 is 001.gif and PIC2=9 is 0010.gif, not 010.gif, while
    // the PIC2=55 of a broken case is looked for as 056.gif.
    pictures = {"Images/Background/Grass.gif", "Images/Map/001.gif", "Images/Map/0010.gif",
                "Images/Character/Icons/Odda.gif", "Images/NPCs/Hesk.gif"};
    // The party file is plain INI text. Four members are written, each with a character file of
    // the same name, and only the first wears a Kivri. LEVEL=3 shows up again in the status line
    // that the menu test expects, "Lv. 3".
    std::string player = "[GEN]\nCOINS=10\n";
    for (int i = 1; i <= 4; ++i) {
      player += "[CHAR" + std::to_string(i) + "]\nCHAR=Hero" + std::to_string(i) + "\nLEVEL=3\nEXP=100\n";
      if (i == 1) player += "EKIVRI=1\nEKIVRI1=Pebble\nDSTATE1=STANDBY\n";
      encoded["Data/Characters/Hero" + std::to_string(i) + ".dat"] = {
          {"STAT0", "100"}, {"STAT1", "80"}, {"STAT2", "60"}, {"STAT3", "40"}, {"STAT4", "20"},
          {"STAT5", "20"},  {"STAT6", "10"}, {"STAT7", "50"}, {"TYPE", "E"},   {"STRENGTH", "F"}, {"WEAKNESS", "W"}};
    }
    text["Data/Player/Quenby.dat"] = player;
    encoded["Data/Kivri/Pebble.dat"] = {{"DESC", "Throws a pebble."}, {"ATYPE", "Single"}, {"STAT0", "1"},
                                        {"STAT1", "2"}, {"STAT2", "3"}, {"STAT3", "4"}, {"STAT4", "5"}, {"STAT5", "6"}};
  }

  // Texts go first, then pictures, then encoded fields, so a path that is in both text and
  // pictures ends up as the painted GIF. A failed ASSERT in here leaves only this method: the
  // calling test is marked as failed but goes on with a half-written world.
  void Write(const fs::path& dir) const {
    for (const auto& [path, contents] : text) WriteText(dir / path, contents);
    for (const auto& path : pictures) {
      fs::create_directories((dir / path).parent_path());
      // The method is const, so the size is read with at() after a count(); operator[] would
      // insert and does not compile on a const map.
      const auto size = sizes.count(path) ? sizes.at(path) : std::pair{8, 8};
      Picture p(size.first, size.second, Rgb(40, 160, 60));
      ASSERT_EQ(SaveGif((dir / path).string(), p), "");
    }
    // The fields of a file are added one call at a time, so a data file grows field by field and
    // several keys share one path.
    for (const auto& [path, fields] : encoded) {
      fs::create_directories((dir / path).parent_path());
      for (const auto& [key, value] : fields) {
        // Finds where the digits at the end of the key begin, because the "L" of the length key
        // goes in front of them: STAT0 gives "STAT" + "L" + "0" = STATL0, and DESC, which has no
        // digits, gives DESCL. The d > 0 test stops the loop at the start of a key made of digits
        // only.
        size_t d = key.size();
        while (d > 0 && key[d - 1] >= '0' && key[d - 1] <= '9') --d;
        ASSERT_EQ(WriteDataField((dir / path).string(), key, key.substr(0, d) + "L" + key.substr(d), value), "");
      }
    }
  }
};

// The folder is quoted because the command passes through a shell-like line of text; the world to
// lint is the linter's only argument.
test::ToolRun Lint(const fs::path& dir) { return RunTool(kLinter + " " + Quoted(dir)); }

TEST(WorldLint, CleanWorldPassesAndEachKindOfProblemIsReportedAsFileKeyProblem) {
  {
    // The untouched fixture must come out clean first. Without this, a broken case could pass on a
    // problem that the fixture had all along.
    TempFolder tmp("lint-clean");
    World().Write(tmp.Path());
    test::ToolRun run = Lint(tmp.Path());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output, "");
  }
  struct Case {
    const char* name;
    // Changes the world in memory, before Write, so the linter meets the mistake as if the author
    // had saved it.
    std::function<void(World&)> breakIt;
    const char* expected;  // one output line starts with this
  };
  // Builds an edit that swaps the first place where the text occurs. The closure copies the
  // pointers, which is enough because they point at string literals. The search is asserted, so a
  // case whose text is no longer in the fixture fails by name instead of linting an unbroken
  // world; a wrong file name gives an empty text and fails the same way.
  auto replace = [](const char* file, const char* from, const char* to) {
    return [=](World& w) {
      std::string& t = w.text[file];
      size_t at = t.find(from);
      ASSERT_NE(at, std::string::npos) << from;
      t.replace(at, std::string(from).size(), to);
    };
  };
  // Each case makes one mistake, but the linter may print further lines that follow from it, so
  // only the start of one line is asked for. The gap cases rest on the fixture's counts: LinkMap
  // has objects 1 and 2, so PIC4 comes after a gap at 3; Second has one rectangle, so X3 comes
  // after a gap at 2.
  const Case cases[] = {
      {"level size that does not convert", replace("LinkMap.olvl", "SWIDTH=640", "SWIDTH=wide"),
       "LinkMap.olvl:SWIDTH: \"wide\" is not a 16-bit whole number"},
      {"object picture missing", replace("LinkMap.olvl", "PIC2=9", "PIC2=55"),
       "LinkMap.olvl:PIC2: picture Images/Map/056.gif does not exist"},
      {"object picture that does not load", [](World& w) {
         // The good picture has to leave the list before the broken text takes its path. Write
         // paints pictures after the texts, and would otherwise cover the broken file with a GIF
         // that loads.
         std::erase(w.pictures, "Images/Map/0010.gif");
         w.text["Images/Map/0010.gif"] = "GIF89a broken";
       },
       "LinkMap.olvl:PIC2: picture Images/Map/0010.gif does not load"},
      {"background missing", replace("LinkMap.olvl", "TILESET=Grass", "TILESET=Snow"),
       "LinkMap.olvl:TILESET: picture Images/Background/Snow.gif does not exist"},
      {"speaker icon missing", replace("LinkMap.olvl", "TI1=Odda", "TI1=Nobody"),
       "LinkMap.olvl:TI1: picture Images/Character/Icons/Nobody.gif does not exist"},
      {"NPC picture missing", replace("LinkMap.olvl", "[CCHAR]\nPIC1=Hesk", "[CCHAR]\nPIC1=Ghost"),
       "LinkMap.olvl:PIC1: picture Images/NPCs/Ghost.gif does not exist"},
      {"link to a level that does not exist", replace("LinkMap.olvl", "LN1=Second", "LN1=Nowhere"),
       "LinkMap.olvl:LN1: linked level Nowhere.olvl does not exist"},
      {"entry neither code nor number", replace("Second.olvl", "LY1=%last", "LY1=middle"),
       "Second.olvl:LY1: \"middle\" is not an entry code or a 16-bit whole number"},
      // Reproducers of links that never let go: the lead arriving on a link of the next level,
      // and a %last entry taken before any position was saved.
      {"entry point inside a link of the destination", replace("LinkMap.olvl", "LX1=%left\nLY1=0", "LX1=0\nLY1=100"),
       "LinkMap.olvl:LX1: entry point (0, 100) lies inside link 1 of Second.olvl"},
      {"%last entry before any saved position", replace("Second.olvl", "LX1=%right", "LX1=%last"),
       "Second.olvl:LX1: %last entry on a level reached before any entry by numbers"},
      {"entry code of the other axis", replace("LinkMap.olvl", "LX1=%left", "LX1=%top"),
       "LinkMap.olvl:LX1: \"%top\" is not an entry code here"},
      {"object after a gap", replace("LinkMap.olvl", "PIC2=9\n", "PIC2=9\nPIC4=0\nX4=1\nY4=1\n"),
       "LinkMap.olvl:PIC4: object 4 comes after the gap at object 3, ignored"},
      {"object beyond two hundred", replace("LinkMap.olvl", "PIC2=9\n", "PIC2=9\nPIC201=0\n"),
       "LinkMap.olvl:PIC201: object 201 is beyond 200, ignored"},
      {"rectangle after a gap", replace("Second.olvl", "LY1=%last\n", "LY1=%last\nX3=0\nY3=0\nW3=5\nH3=5\n"),
       "Second.olvl:X3: rectangle 3 comes after the gap at rectangle 2, ignored"},
      {"question without its replies", replace("LinkMap.olvl", "%[no]Pity.", ""),
       "LinkMap.olvl:1STTALK1: page 2 asks a question without both replies"},
      {"party member without a character file", [](World& w) { w.encoded.erase("Data/Characters/Hero2.dat"); },
       "Data/Player/Quenby.dat:CHAR2/CHAR: character file Data/Characters/Hero2.dat does not exist"},
      {"more than ten Kivri",
       replace("Data/Player/Quenby.dat", "EKIVRI=1\nEKIVRI1=Pebble\n",
               "EKIVRI=11\nEKIVRI1=Pebble\nEKIVRI2=Pebble\nEKIVRI3=Pebble\nEKIVRI4=Pebble\nEKIVRI5=Pebble\n"
               "EKIVRI6=Pebble\nEKIVRI7=Pebble\nEKIVRI8=Pebble\nEKIVRI9=Pebble\nEKIVRI10=Pebble\nEKIVRI11=Pebble\n"),
       "Data/Player/Quenby.dat:CHAR1: 11 Kivri, more than the ten slots"},
      {"script without an end", replace("LinkMap.olvl", "TYPE2=999", "TYPE2=21"),
       "LinkMap.olvl:CIN: the script never ends"},
      {"flag in small letters", replace("LinkMap.olvl", "TALK1=T", "TALK1=t"),
       "LinkMap.olvl:TALK1: flag \"t\" counts as false"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder tmp("lint-broken");
    // A new world and a new folder for each case, so that no mistake carries over into the next
    // one.
    World w;
    c.breakIt(w);
    w.Write(tmp.Path());
    test::ToolRun run = Lint(tmp.Path());
    EXPECT_EQ(run.exitCode, 1) << run.output;
    // The line break put in front of both strings ties the match to the start of a line, the first
    // line included. Without it the expected text could be found in the middle of another report.
    EXPECT_NE(("\n" + run.output).find(std::string("\n") + c.expected), std::string::npos) << run.output;
  }
}

// Each text is wrapped by the game's rule and each line measured as drawn: one pixel in, 7 pixels a
// character of the talk face, spaces included, against the talk box (220) or the mind-read box (200),
// whose last 3 pixels are its frame.
TEST(WorldLint, TalkAndMindReadLinesWiderThanTheirBoxOrOnItsFrameAreReportedInPixels) {
  struct Case {
    const char* name;
    const char* from;
    const char* to;
    // An empty list stands for a clean world. Lines are compared in the order the linter prints
    // them, so a new kind of report on these levels also changes these lists.
    std::vector<std::string> expected;  // the whole report
  };
  // By the rule above, 30 characters end at 1 + 30 * 7 = 211, 9 pixels inside the 220 of the talk
  // box. 31 end at 218, past 217 where the 3 pixels of frame begin, and are reported although they
  // are inside the box. 32 end at 225, 5 pixels past it. Against the mind-read box, 34 characters
  // end at 239, 39 past its 200.
  const Case cases[] = {
      {"30 characters drawn end 9 pixels inside, clear of the frame", "1STTALK1=Hello.",
       "1STTALK1=Welcome to the Brass Kettle! Sit by the fire, dear; you're half frozen.", {}},
      {"31 characters drawn end 2 pixels inside, on the box's frame", "1STTALK1=Hello.",
       "1STTALK1=Welcome to the Brass Kettle! Sit by the fire, dear, you are half frozen.",
       {"LinkMap.olvl:1STTALK1: page 1 line 2 ends 2 pixels inside the talk box, on its frame (keep 4 clear)"}},
      {"one character more runs over, on the page where it is", "1STTALK1=Hello.",
       "1STTALK1=Hello.%nWelcome to the Brass Kettle! Sit by the fire, dear, you look half frozen.",
       {"LinkMap.olvl:1STTALK1: page 2 line 2 runs 5 pixels past the talk box"}},
      {"a reply is measured as the page it becomes", "[yes]Thanks!",
       "[yes]Ha! Catch me if you can... well, you can't. I'm the fastest in Brindlemoor!",
       {"LinkMap.olvl:1STTALK1: yes reply of page 2 line 2 runs 33 pixels past the talk box"}},
      {"a thought against the narrower mind-read box", "MRTEXT1=Hmm.",
       "MRTEXT1=If I hide in the hay cart nobody will find me until supper.",
       {"LinkMap.olvl:MRTEXT1: page 1 line 2 runs 39 pixels past the mind-read box"}},
      {"a script's talk step", "TYPE2=999",
       "TYPE2=6\nCHAR2=1\nSTRCON2=No sailing today. The sea smells of storm, and my knees agree.\nTYPE3=999",
       {"LinkMap.olvl:STRCON2: page 1 line 2 runs 40 pixels past the talk box"}},
      {"only the four drawn lines are measured", "1STTALK1=Hello.",
       "1STTALK1=Rooms are upstairs, stew is in the pot, and Bram is in his usual corner by the fire, and the cat "
       "sleeps on the stairs, so mind your step.",
       {"LinkMap.olvl:1STTALK1: page 1 runs past the four lines of the box",
        "LinkMap.olvl:1STTALK1: page 1 line 2 ends 2 pixels inside the talk box, on its frame (keep 4 clear)",
        "LinkMap.olvl:1STTALK1: page 1 line 3 runs 19 pixels past the talk box",
        "LinkMap.olvl:1STTALK1: page 1 line 4 runs 19 pixels past the talk box"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder tmp("lint-width");
    World w;
    std::string& level = w.text["LinkMap.olvl"];
    const size_t at = level.find(c.from);
    ASSERT_NE(at, std::string::npos);
    level.replace(at, std::string(c.from).size(), c.to);
    w.Write(tmp.Path());
    // The fixture has no box pictures, so they are painted here after Write. Their widths are what
    // the expected pixel counts are measured against: change 220 or 200 and the numbers in the
    // cases change with them.
    for (const auto& [path, width] : {std::pair{"Images/Talk/TalkBox01.gif", 220}, {"Images/Talk/MindReadBox.gif", 200}}) {
      fs::create_directories((tmp.Path() / path).parent_path());
      ASSERT_EQ(SaveGif((tmp.Path() / path).string(), Picture(width, 50, Rgb(20, 30, 80))), "");
    }
    test::ToolRun run = Lint(tmp.Path());
    // The expected report is joined with a line break after each line, the last included, so an
    // empty list gives "" and the comparison covers the clean case too.
    std::string expected;
    for (const std::string& line : c.expected) expected += line + "\n";
    EXPECT_EQ(run.output, expected);
    // The exit code has to agree with the report: 0 only when no line is expected.
    EXPECT_EQ(run.exitCode, c.expected.empty() ? 0 : 1);
  }
}

// Texts the menus write from the world's data, measured in the menus' face where each menu writes
// them: a Kivri name ends where the next member's column begins under the pointer (the last column
// at the Kivri box's frame), a description at that frame, a member's name at its party-box column,
// a label at the label box's frame. Box pictures are only measured when the world has them.
TEST(WorldLint, MenuTextsWiderThanTheirColumnOrBoxAreReportedInPixels) {
  struct Case {
    const char* name;
    std::function<void(World&)> change;
    // A picture left out of this map is not in the world at all, which is how a case keeps the
    // checks against the other boxes out of its report.
    std::map<std::string, int> boxes;   // interface picture -> width
    std::vector<std::string> expected;  // the whole report
  };
  // Gives a member one Kivri: the count and the name go right under the member's section header,
  // and the Kivri gets its own data file, copied from Pebble so that only the description differs.
  // The member must be 1 to 4, the sections the fixture writes, since the search for the header is
  // not checked. The count is a text so that a case can pass one the game refuses.
  const auto kivri = [](World& w, int member, const std::string& name, const std::string& desc,
                        const std::string& count = "1") {
    std::string& player = w.text["Data/Player/Quenby.dat"];
    const std::string section = "[CHAR" + std::to_string(member) + "]\n";
    player.insert(player.find(section) + section.size(), "NKIVRI=" + count + "\nNKIVRI1=" + name + "\n");
    // Without this file the name in the party file would point at nothing, and the case would no
    // longer be about widths alone.
    w.encoded["Data/Kivri/" + name + ".dat"] = w.encoded["Data/Kivri/Pebble.dat"];
    w.encoded["Data/Kivri/" + name + ".dat"]["DESC"] = desc;
  };
  // The menus' face is not of one width as the talk face is: "Lumeth" and "Status" have six
  // letters each, yet against the same 38-pixel box they run 7 and 3 pixels past. The expected
  // numbers therefore cannot be worked out by counting letters. The two label cases change nothing
  // in the world, since those texts are the menus' own and only the box gets narrower.
  const Case cases[] = {
      {"short names and descriptions fit", [&](World& w) { kivri(w, 2, "Moss", "Hardens the party's defense."); },
       {{"KivriMain.gif", 240}, {"MenuHPPP.gif", 220}, {"MenuDescription.gif", 100}}, {}},
      {"a name under the next column's pointer", [&](World& w) { kivri(w, 2, "Thistledown", "Seeds."); }, {},
       {"Data/Player/Quenby.dat:CHAR2/NKIVRI1: Kivri name \"Thistledown\" in the Kivri menu runs 20 pixels past "
        "its column, under the next column's pointer"}},
      // The game refuses a count past 255 and shows none of those Kivri; the linter once read
      // the count as any whole number and measured names the menu never shows.
      {"a count the game refuses puts no names in the menu",
       [&](World& w) { kivri(w, 2, "Thistledown", "Seeds.", "256"); }, {},
       {"Data/Player/Quenby.dat:CHAR2/NKIVRI: \"256\" is not a Kivri count from 0 to 255"}},
      {"the last column ends at the Kivri box's frame", [&](World& w) { kivri(w, 4, "Thistledownling", "Seeds."); },
       {{"KivriMain.gif", 200}},
       {"Data/Player/Quenby.dat:CHAR4/NKIVRI1: Kivri name \"Thistledownling\" in the Kivri menu runs 37 pixels "
        "past the Kivri box"}},
      {"a description against the Kivri box",
       [&](World& w) { kivri(w, 2, "Moss", "Raises a mossy shell that hardens the party's defense."); },
       {{"KivriMain.gif", 240}},
       {"Data/Kivri/Moss.dat:DESC: description in the Kivri menu runs 39 pixels past the Kivri box"}},
      {"a member's name in the party box",
       [](World& w) {
         std::string& player = w.text["Data/Player/Quenby.dat"];
         // 10 is the length of "CHAR=Hero2". The search does not stop at the section header, as
         // "[CHAR2]" has no "=" after CHAR. One long name brings two reports, for it is drawn in
         // the party box and again in the status line.
         player.replace(player.find("CHAR=Hero2"), 10, "CHAR=Bartholomew");
         // The renamed member needs a character file under the new name, or the report would also
         // say that it is missing. Hero2.dat stays behind without a member and brings no report.
         w.encoded["Data/Characters/Bartholomew.dat"] = w.encoded["Data/Characters/Hero2.dat"];
       },
       {{"MenuHPPP.gif", 220}},
       {"Data/Player/Quenby.dat:CHAR2/CHAR: member name \"Bartholomew\" runs 14 pixels past its 50-pixel column of "
        "the party box",
        "Data/Player/Quenby.dat:CHAR2/CHAR: status line \"Bartholomew       Lv. 3\" runs 13 pixels past the status "
        "menu's right column"}},
      {"labels against a narrow label box", [](World&) {}, {{"MenuDescription.gif", 38}},
       {"Images/Interface/MenuDescription.gif:Lumeth: label \"Lumeth\" runs 7 pixels past the label box",
        "Images/Interface/MenuDescription.gif:Status: label \"Status\" runs 3 pixels past the label box"}},
      {"the page question against a narrow question box", [](World&) {}, {{"LumWhoseLum.gif", 80}},
       {"Images/Interface/LumWhoseLum.gif:Whose Lumeth?: label \"Whose Lumeth?\" runs 16 pixels past its box",
        "Images/Interface/LumWhoseLum.gif:Which Lumeth?: label \"Which Lumeth?\" runs 12 pixels past its box"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder tmp("lint-menus");
    World w;
    // The change comes before Write because it edits the texts in memory; the box pictures come
    // after it because they go straight to the disk.
    c.change(w);
    w.Write(tmp.Path());
    for (const auto& [name, width] : c.boxes) {
      const fs::path path = tmp.Path() / "Images/Interface" / name;
      fs::create_directories(path.parent_path());
      ASSERT_EQ(SaveGif(path.string(), Picture(width, 40, Rgb(20, 30, 80))), "");
    }
    test::ToolRun run = Lint(tmp.Path());
    std::string expected;
    for (const std::string& line : c.expected) expected += line + "\n";
    EXPECT_EQ(run.output, expected);
    EXPECT_EQ(run.exitCode, c.expected.empty() ? 0 : 1);
  }
}

// Story flags: each condition and effect read as the game reads it, reported with its file and
// key when it does not read, and flags that nothing sets or nothing reads named where they are used.
TEST(WorldLint, StoryFlagConditionsAndEffectsAreCheckedAcrossTheWorld) {
  // Unlike the edits of the first test these hold strings, because objects and script below put
  // their texts together at run time and a pointer to such a text would not outlive the call.
  struct Edit {
    std::string level, from, to;  // the first `from` of the level becomes `to`
  };
  struct Case {
    const char* name;
    std::vector<Edit> edits;
    std::vector<std::string> expected;  // the whole report
  };
  // Adds keys at the top of the section. The number at the end of a key says which object it
  // belongs to, so "IF2" here belongs to object 2 although it stands before PIC1.
  const auto objects = [](const std::string& lines) { return Edit{"LinkMap.olvl", "[OBJECTS]\n", "[OBJECTS]\n" + lines}; };
  // The fixture's script is step 1 and its end, step 2 (999).
  const auto script = [](const std::string& condition, const std::string& steps) {
    return Edit{"LinkMap.olvl", "[CIN]\nTYPE1=0\nCHAR1=1\nSTRCON1=Hesk\nTYPE2=999\n",
                "[CIN]\n" + condition + "TYPE1=0\nCHAR1=1\nSTRCON1=Hesk\n" + steps + "TYPE9=999\n"};
  };
  // Step type 27 sets a flag: STRCON holds the flag's number and INTCON its value, here flag 2 to
  // 1. That is why the cases below find an unread flag reported at STRCON2 and a value of 300 at
  // INTCON2.
  const std::string setsFlag2 = "TYPE2=27\nCHAR2=1\nSTRCON2=2\nINTCON2=1\n";
  // A condition is a flag (1), its opposite (!1) or a flag with a value (5=2); an effect is
  // FLAG=VALUE. In the first case flag 1 is set by object 1 and read by object 2 and by the other
  // level, while the script asks for !2 and sets flag 2 itself, so each flag has both a setter and
  // a reader and the report stays empty. Leave out either side and a line about the flag appears.
  const Case cases[] = {
      {"a door that opens after a talk, and a scene that plays once",
       {objects("SET1=1=1\nIF2=!1\n"), {"Second.olvl", "EN1=T\n", "EN1=T\nIF1=1\n"}, script("IF=!2\n", setsFlag2)},
       {}},
      {"a condition that is no flag number", {objects("IF2=1!\n")},
       {"LinkMap.olvl:IF2: condition: \"1!\" is not a flag number"}},
      {"a flag out of range", {{"Second.olvl", "EN1=T\n", "EN1=T\nIF1=101\n"}},
       {"Second.olvl:IF1: condition: flag 101 is out of range (1 to 100)"}},
      {"an effect's value out of range", {objects("SET1=3=256\n")},
       {"LinkMap.olvl:SET1: effect: value 256 is out of range (0 to 255)"}},
      {"an effect without its value", {objects("YES1=4\n")}, {"LinkMap.olvl:YES1: effect: \"4\" is not FLAG=VALUE"}},
      {"a script condition that mixes ! and =", {script("IF=!4=1\n", "")},
       {"LinkMap.olvl:IF: condition: \"!4=1\" mixes \"!\" and \"=\""}},
      {"a flag read in two levels and set nowhere",
       {objects("IF2=5\n"), {"Second.olvl", "EN1=T\n", "EN1=T\nIF1=5=2\n"}},
       {"LinkMap.olvl:IF2: flag 5 is read here but nothing in the world sets it: it stays 0",
        "Second.olvl:IF1: flag 5 is read here but nothing in the world sets it: it stays 0"}},
      {"a flag set by an answer and read nowhere", {objects("NO1=6=1\n")},
       {"LinkMap.olvl:NO1: flag 6 is set here but nothing in the world reads it"}},
      {"a script step that sets a flag nothing reads", {script("", setsFlag2)},
       {"LinkMap.olvl:STRCON2: flag 2 is set here but nothing in the world reads it"}},
      {"a script step whose value does not fit a flag sets nothing",
       {script("IF=!2\n", "TYPE2=27\nCHAR2=1\nSTRCON2=2\nINTCON2=300\n")},
       {"LinkMap.olvl:INTCON2: flag value 300 is out of range (0 to 255): the step sets nothing",
        "LinkMap.olvl:IF: flag 2 is read here but nothing in the world sets it: it stays 0"}},
      {"a script step after the script's end is never played",
       {script("IF=!2\n", "TYPE2=999\nTYPE3=27\nCHAR3=1\nSTRCON3=2\nINTCON3=1\n")},
       {"LinkMap.olvl:TYPE3: step 3 comes after the script ends at step 2: flag 2 is never set",
        "LinkMap.olvl:IF: flag 2 is read here but nothing in the world sets it: it stays 0"}},
      {"effects that are never applied", {objects("SET2=8=1\nIF1=8\nTALK2=F\nYES2=8=2\n")},
       {"LinkMap.olvl:SET2: object 2 does not talk (no TALK2=T): the effect is never applied",
        "LinkMap.olvl:YES2: object 2 asks no yes/no question (\"%ynstart\"): the effect is never applied"}},
      {"a mind read that moves the story on, and one on an object with no mind to read",
       {objects("MRSET1=9=1\nIF2=9\nMRSET2=7=1\nIF1=7\n")},
       {"LinkMap.olvl:MRSET2: object 2 has no mind to read (no MR2=T): the effect is never applied"}},
      {"a condition past the objects the game reads is reported once, as such", {objects("IF4=1!\n")},
       {"LinkMap.olvl:IF4: object 4 comes after the gap at object 3, ignored"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder tmp("lint-flags");
    World w;
    // The edits of a case run one after another on the same world, so a later one searches the
    // text as the earlier ones left it.
    for (const Edit& e : c.edits) {
      std::string& text = w.text[e.level];
      const size_t at = text.find(e.from);
      ASSERT_NE(at, std::string::npos) << e.from;
      text.replace(at, e.from.size(), e.to);
    }
    w.Write(tmp.Path());
    test::ToolRun run = Lint(tmp.Path());
    std::string expected;
    for (const std::string& line : c.expected) expected += line + "\n";
    EXPECT_EQ(run.output, expected);
    EXPECT_EQ(run.exitCode, c.expected.empty() ? 0 : 1);
  }
}

TEST(WorldLint, EncodedFieldWhoseLengthKeyDoesNotDecodeIsReported) {
  TempFolder tmp("lint-length");
  // The world is written whole first, and only then is one key on the disk spoiled; the fixture
  // itself can only produce length keys that match their values.
  World().Write(tmp.Path());
  // DESCL is the length key that Write made for DESC. The value under DESC stays as it was, so
  // what is reported is the length alone.
  const std::string kivri = (tmp.Path() / "Data/Kivri/Pebble.dat").string();
  // "ORVA" + "4?" decodes to no number: the game reads the field as "".
  ASSERT_TRUE(WriteIniValue(kivri, "GEN", "DESCL", EncodeText("ORVA4?")));
  test::ToolRun run = Lint(tmp.Path());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("Data/Kivri/Pebble.dat:DESCL: length key does not decode to a number"), std::string::npos)
      << run.output;
}

TEST(WorldLint, HugeFilesPipesAndRunawayTileCountsAreReportedNotReadForEver) {
  TempFolder tmp("lint-hostile");
  World w;
  // A count with no tiles behind it: the fixture has no tileset pictures, so a linter that
  // reported tile by tile would print thousands of lines.
  w.text["tileset.ini"] = "[GEN]\nRockMAX=30000\n";
  w.Write(tmp.Path());
  // Sparse: as large as it says without filling the disk.
  const fs::path huge = tmp.Path() / "Huge.olvl";
  WriteText(huge, "[GEN]\nSWIDTH=640\n");
  // 64 shifted by 20 bits is 67108864, the number of bytes the report must name. The readable text
  // at the start shows that size alone is enough for the file to be reported.
  fs::resize_file(huge, 64u << 20);
  // Opening a pipe for reading waits until somebody opens it for writing, and nobody does here. No
  // line is asked for about it: that the linter comes back at all is the check.
  ASSERT_EQ(mkfifo((tmp.Path() / "Data/Kivri/Pipe.dat").c_str(), 0600), 0);
  test::ToolRun run = Lint(tmp.Path());
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("Huge.olvl:(file): 67108864 bytes"), std::string::npos) << run.output;
  // None of the 30000 tiles has a picture: one line says so, not two per tile.
  size_t lines = 0;
  // Each search starts one character after the last hit, so separate lines are counted one by one
  // and the loop ends when no further hit is found.
  for (size_t at = run.output.find("tileset.ini:RockMAX:"); at != std::string::npos;
       at = run.output.find("tileset.ini:RockMAX:", at + 1))
    ++lines;
  // The report is cut in the failure message, which would otherwise hold tens of thousands of
  // lines just when this check fails.
  EXPECT_EQ(lines, 1u) << run.output.substr(0, 2000);
}

// What the game reads as missing, or refuses, the linter reports: levels that are folders, pipes
// or endless devices, objects beyond any level, pictures past a level's budget, and values
// holding a 0 byte shown whole instead of cut.
TEST(WorldLint, UnreadableLevelsFarObjectsPictureBudgetAndZeroBytes) {
  TempFolder tmp("lint-unreadable");
  World w;
  w.text["LinkMap.olvl"] += "[OBJECTS]\n";  // a repeated section is never read: use the first
  std::string& map = w.text["LinkMap.olvl"];
  // Object 3 may stand before object 2 in the text, as the number in the key decides. The 0 byte
  // is added through a string of length one, because a plain literal would end at it and the "a"
  // behind it would be lost.
  map.insert(map.find("PIC2=9"), "PIC3=0\nX3=5\nY3=-2147483648\nTI3=Odd" + std::string(1, '\0') + "a\n");
  // These land at the end of [CCHAR], the section just before [CIN], and make three more people
  // after Hesk. Reports name no section, so object 3 and person 3 are both "PIC3"; the picture's
  // path in the message tells them apart.
  map.insert(map.find("[CIN]"), "PIC2=Big1\nPIC3=Big2\nPIC4=Big3\n");
  w.Write(tmp.Path());
  for (int i = 1; i <= 3; ++i)
    test::WriteScreenOnlyGif((tmp.Path() / ("Images/NPCs/Big" + std::to_string(i) + ".gif")).string(), kMaxGifSide,
                             kMaxGifSide);
  // The name ends in .olvl, so the linter takes this folder for a level, as it does the pipe and
  // the device below.
  fs::create_directories(tmp.Path() / "Folder.olvl");
  ASSERT_EQ(mkfifo((tmp.Path() / "Pipe.olvl").c_str(), 0600), 0);
  // Reading /dev/zero has no end, so this has to be recognised by its kind and not by reading it.
  // The link must be followed for that, since the report speaks of what it points to.
  fs::create_symlink("/dev/zero", tmp.Path() / "Zero.olvl");
  test::ToolRun run = Lint(tmp.Path());
  EXPECT_EQ(run.exitCode, 1) << run.output;
  // The doubled backslash makes the expected text hold the four characters \x00, which is how the
  // report shows the 0 byte. The picture's name thus appears in full, with the "a" that follows
  // it.
  for (const char* line : {"Folder.olvl:(file): is a folder; the game reads it as missing",
                           "Pipe.olvl:(file): is not a regular file; the game reads it as missing",
                           "Zero.olvl:(file): is not a regular file; the game reads it as missing",
                           "LinkMap.olvl:Y3: -2147483648 lies beyond any level",
                           "LinkMap.olvl:TI3: picture Images/Character/Icons/Odd\\x00a.gif does not exist",
                           // Big1 and the small pictures leave less than Big2 needs, as in the game.
                           "LinkMap.olvl:PIC3: picture Images/NPCs/Big2.gif would take the level's pictures past 256 MB",
                           "LinkMap.olvl:PIC4: picture Images/NPCs/Big3.gif would take the level's pictures past 256 MB"})
    EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
  // The first large picture still fits, so the limit counts what the level has taken so far and
  // does not turn down a picture for its own size.
  EXPECT_EQ(run.output.find("Big1.gif would"), std::string::npos) << run.output;
}

// A valid 20 MB start-up sound was loaded whole by the game and the linter said nothing: sounds
// and pieces of music past the data limit, or that no decoder plays, are reported; so is a piece
// that is simply missing (silence too, and most often a misspelled name).
TEST(WorldLint, TwentyMegabyteStartUpSoundAndUnplayableMusicAreReported) {
  TempFolder tmp("lint-sounds");
  World w;
  // Placed before TILESET so that the key falls inside [GEN]. The piece is found although the file
  // is CROSSROADS.ogg, and Village below finds village.ogg: capitals make no difference, so the
  // report is about the contents of the file and not about its name.
  w.text["LinkMap.olvl"].insert(w.text["LinkMap.olvl"].find("TILESET"), "MUSIC=crossroads\n");
  w.text["Second.olvl"].insert(w.text["Second.olvl"].find("TILESET"), "MUSIC=nowhere\n");
  // This level has nothing but its music and may bring other reports, which is why the test looks
  // for single lines and not for the whole report.
  w.text["Third.olvl"] = "[GEN]\nMUSIC=Village\n";
  w.text["Music/CROSSROADS.ogg"] = "RIFF, not Ogg";
  w.text["Music/village.ogg"] = test::OggVorbis(1, 22050, 0.1);
  w.text["Fourth.olvl"] = "[GEN]\nMUSIC=slow\n";
  // A proper Ogg Vorbis file, unlike CROSSROADS.ogg, but with a rate of 1 Hz in the expected line.
  // Being readable is thus not enough to pass.
  w.text["Music/slow.ogg"] = test::OggVorbis(1, 22050, 0.1, -1, 1);
  w.Write(tmp.Path());
  // The header of a WAV that says 20 MB of samples follow, and the samples (sparse: no disk used).
  const std::string header = std::string("RIFF") + std::string("\x24\0\x40\x01", 4) + "WAVEfmt " +
                             std::string("\x10\0\0\0\1\0\1\0\x44\xac\0\0\x44\xac\0\0\1\0\x08\0", 20) + "data" +
                             std::string("\0\0\x40\x01", 4);
  // The strings above that hold 0 bytes are given their lengths, 4 and 20, because without them
  // they would end at the first 0. The parts add up to 4 + 4 + 8 + 20 + 4 + 4 = 44 bytes.
  WriteText(tmp.Path() / "halvent.wav", header);
  // The 44 bytes of header and 20 << 20 = 20971520 of samples make the 20971564 bytes in the
  // expected line, against a limit of 8388608.
  fs::resize_file(tmp.Path() / "halvent.wav", header.size() + (20u << 20));
  // No level asks for this piece, yet it is reported under its own path: the music folder is gone
  // through as well as the MUSIC keys. The folder exists by now because Write has put the other
  // pieces there.
  ASSERT_EQ(mkfifo((tmp.Path() / "Music/battle.ogg").c_str(), 0600), 0);
  test::ToolRun run = Lint(tmp.Path());
  EXPECT_EQ(run.exitCode, 1) << run.output;
  for (const char* line : {"halvent.wav:(file): start-up sound halvent.wav: 20971564 bytes, more than the 8388608",
                           "Music/battle.ogg:(file): music Music/battle.ogg: is not a regular file; the game plays nothing",
                           "LinkMap.olvl:MUSIC: music Music/CROSSROADS.ogg: not an Ogg Vorbis file",
                           "Fourth.olvl:MUSIC: music Music/slow.ogg: an Ogg Vorbis piece of 1 channel at 1 Hz"})
    EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
  // The good piece must not be named anywhere. The search is for the small-letter file name, as a
  // report about the file would write it.
  EXPECT_EQ(run.output.find("village"), std::string::npos) << run.output;
  // A piece that is not there is silence too, which the author is told of.
  EXPECT_NE(run.output.find("Second.olvl:MUSIC: no piece \"nowhere\" in Music/"), std::string::npos) << run.output;

  // Cut to a playable size, with a header that says so, the same sound passes.
  WriteText(tmp.Path() / "halvent.wav", header.substr(0, 4) + std::string("\xc4\x0f\0\0", 4) + header.substr(8, 32) +
                                            std::string("\xa0\x0f\0\0", 4) + std::string(4000, '\x80'));
  // The new header keeps the old one except for its two sizes: the first 4 bytes, then 32 from
  // position 8 on. With 4000 samples the file is 4044 bytes, well under the limit, and writing it
  // again has replaced the long one. Only this sound is checked, as the other problems are still
  // in the world.
  run = Lint(tmp.Path());
  EXPECT_EQ(run.output.find("halvent.wav"), std::string::npos) << run.output;
}

TEST(WorldLint, FolderThatDoesNotExistCannotBeLinted) {
  test::ToolRun run = RunTool(kLinter + " /nonexistent/orvanta-world");
  // A code of its own, so that a caller can tell a wrong path from a world with mistakes, which
  // gives 1.
  EXPECT_EQ(run.exitCode, 2) << run.output;
}

// What the game takes without a word: a misspelled section, music that is not there, a level of
// the screen's size, a person boxed in on one side, a link that lands the lead in a wall.
TEST(WorldLint, MistakesTheGameTakesSilentlyAreReported) {
  struct Edit {
    const char* file;
    const char* from;
    const char* to;
  };
  struct Case {
    const char* name;
    std::vector<Edit> edits;
    const char* expected;  // one output line starts with this
  };
  // Some numbers come from the fixture. LinkMap's [LAYERS] has nine keys for rectangle 1 and five
  // for rectangle 2, the 14 that are lost. The talker moved to x 100 is 8 pixels wide, so a wall
  // starting at 108 touches her right side. The arrival at (10, 120) lies in a wall over x 0 to 30
  // and y 100 to 200. The case without edits works because Odda already stands at x 10, too near
  // the left edge.
  const Case cases[] = {
      {"a misspelled section", {{"LinkMap.olvl", "[LAYERS]", "[LAYER]"}},
       "LinkMap.olvl:[LAYER]: unknown section [LAYER], never read: did you mean [LAYERS]? Its 14 keys are lost"},
      {"a section nobody reads", {{"Second.olvl", "[LAYERS]", "[NOTES]\nsky=blue\n[LAYERS]"}},
       "Second.olvl:[NOTES]: unknown section [NOTES], never read"},
      {"music that is not there", {{"LinkMap.olvl", "TILESET=Grass", "TILESET=Grass\nMUSIC=fanfare"}},
       "LinkMap.olvl:MUSIC: no piece \"fanfare\" in Music/ (fanfare.ogg or fanfare.wav): the level is silent"},
      {"a level as wide as the screen", {{"Second.olvl", "SWIDTH=640", "SWIDTH=320"}},
       "Second.olvl:SWIDTH: the level is exactly as wide as the screen (320): the lead cannot walk past the middle"},
      {"a level as high as the screen", {{"Second.olvl", "SHEIGHT=480", "SHEIGHT=240"}},
       "Second.olvl:SHEIGHT: the level is exactly as high as the screen (240)"},
      {"a talker with a wall at her right",
       {{"LinkMap.olvl", "X1=10\nY1=20", "X1=100\nY1=100"}, {"LinkMap.olvl", "X2=100\nY2=100", "X2=300\nY2=300"},
        {"LinkMap.olvl", "H2=5\nEN2=T\n", "H2=5\nEN2=T\nX3=108\nY3=60\nW3=40\nH3=100\nEN3=T\n"}},
       "LinkMap.olvl:TALK1: talker Odda cannot be reached from the right: walls, objects or the level's edge"},
      {"a talker at the level's edge", {},
       "LinkMap.olvl:TALK1: talker Odda cannot be reached from the left"},
      {"a link whose arrivals stand in a wall",
       {{"Second.olvl", "LY1=%last\n", "LY1=%last\nX2=0\nY2=100\nW2=30\nH2=100\nEN2=T\n"}},
       "LinkMap.olvl:LN1: crossed at y 66 to 210, the lead arrives in Second.olvl inside a wall"},
      {"an arrival by numbers inside a wall",
       {{"LinkMap.olvl", "LX1=%left\nLY1=0", "LX1=10\nLY1=120"},
        {"Second.olvl", "LY1=%last\n", "LY1=%last\nX2=0\nY2=100\nW2=30\nH2=100\nEN2=T\n"}},
       "LinkMap.olvl:LX1: the lead arrives in Second.olvl at (10, 120) inside a wall, an object or outside the level"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // As the case without edits shows, this world has a report as soon as the walking pictures are
    // there, so exit code 1 proves little here and the expected line is what counts. The clean
    // test leaves those pictures out and gets no such report.
    World w;
    // The lead's sixteen walking pictures, so that where he can stand is known.
    for (const char* suffix : {"D1", "D2", "L1", "L2", "U1", "U2", "R1", "R2", "DL1", "DL2", "UL1", "UL2", "UR1", "UR2",
                               "DR1", "DR2"}) {
      const std::string path = std::string("Images/Character/Tobrin") + suffix + ".gif";
      w.pictures.push_back(path);
      // The lead is larger than the 8 x 8 of the other pictures, and the places where he fits, and
      // so the reports about walls and edges, depend on this size.
      w.sizes[path] = {24, 32};
    }
    // Gives the world a Music folder with no piece in it, so the case with the missing music meets
    // a folder that exists.
    w.text["Music/readme.txt"] = "the pieces\n";
    // Edits run in order on one world. The talker case needs all three: one moves her away from
    // the edge, one takes the other object out of her way, one builds the wall.
    for (const Edit& e : c.edits) {
      std::string& t = w.text[e.file];
      const size_t at = t.find(e.from);
      ASSERT_NE(at, std::string::npos) << e.from;
      t.replace(at, std::string(e.from).size(), e.to);
    }
    TempFolder tmp("lint-silent");
    w.Write(tmp.Path());
    const test::ToolRun run = Lint(tmp.Path());
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(("\n" + run.output).find(std::string("\n") + c.expected), std::string::npos) << run.output;
  }
}

// The folder of the built linter is also that of the built world. An empty report is asked for
// besides exit code 0, so a new check in the linter has to hold for the bundled levels too.
TEST(WorldLint, BundledWorldLintsClean) {
  test::ToolRun run = RunTool(kLinter + " " + Quoted(ORVANTA_BIN_DIR));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.output, "");
}

}  // namespace
}  // namespace orv
