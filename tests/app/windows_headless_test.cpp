// The headless runner over the front end and the battle demo: mouse, typing, message-box answers
// and the close box, the windows opened from the front end, and what the state and shots hold.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>

#include "app/options.h"
#include "app/script.h"
#include "frontend/intro_world.h"
#include "support/run_tool.h"
#include "support/tiny_world.h"

namespace orv {
namespace {

// Drives the game as a separate process: a text script of clicks, keys and waits goes in, and JSON
// state dumps and PNG shots come back to be checked. RunScript writes the script into the world
// folder and runs the program headless, and the dumps land in a second folder where ReadState,
// Slurp and PngSize pick them up. Scripts that click in the front end first wait out kWholeIntro
// frames. A state command placed after the step that ends the program must leave no file, which is
// how the tests see that it stopped. The last two tests call the script and option parsers
// directly, without a process.
test::ToolRun RunScript(const test::TempDir& world, const std::string& screen, const std::string& script,
                  const std::string& out, const std::string& extra = "") {
  const std::string scriptFile = world.Write("script.txt", script);
  // An empty screen leaves the --screen option out altogether, so the program has to fall back on
  // its own default window.
  return test::RunTool(std::string(ORVANTA_BIN_DIR) + "/orvanta --headless " +
                       (screen.empty() ? "" : "--screen " + screen + " ") + "--data " + test::Quoted(world.Path()) +
                       " --script " + test::Quoted(scriptFile) + " --out " + test::Quoted(out) + " " + extra);
}

nlohmann::json ReadState(const std::string& path) {
  std::ifstream in(path);
  // A missing dump is recorded as a failure and read as a null value, so the checks that follow
  // fail by comparison while the test runs on. Malformed JSON throws instead.
  EXPECT_TRUE(in.good()) << path;
  return in ? nlohmann::json::parse(in) : nlohmann::json();
}

std::string Slurp(const std::string& path) {
  // Binary mode keeps the bytes as they were written, so a search covers the whole dump whatever
  // key the text might sit under.
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Width and height from a PNG's header.
std::pair<int, int> PngSize(const std::string& path) {
  // A PNG opens with 8 signature bytes, then the first chunk's 4-byte length and 4-byte type, so
  // the width starts at byte 16 and the height at byte 20, both big-endian. The buffer starts
  // zeroed, so an unreadable file gives 0 by 0 and fails the comparison.
  std::ifstream in(path, std::ios::binary);
  unsigned char h[24] = {};
  in.read(reinterpret_cast<char*>(h), 24);
  auto be = [&](int at) { return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3]; };
  return {be(16), be(20)};
}

// Comes to 574 frames. After this wait the first test finds timeLine off and the login control
// visible, so later clicks have something to land on.
constexpr int kWholeIntro = 80 * 4 + 254;

TEST(HeadlessWindows, FrontEndIsTheDefaultAndItsTitleOpensTheBattleDemo) {
  test::TempDir world, out;
  test::WriteFrontEndPictures(world);
  test::ToolRun r = RunScript(world, "",
                        "shot start\nwait " + std::to_string(kWholeIntro) +
                            "\nstate intro\nclick 200 60\nstate battle\nwait 3\nshot battle\n",
                        out.Path());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(PngSize(out / "start.png"), std::make_pair(398, 183));
  nlohmann::json intro = ReadState(out / "intro.json");
  EXPECT_EQ(intro["Screen"], "intro");
  EXPECT_EQ(intro["IntroStage"], 3);
  EXPECT_EQ(intro["MapX"], -96);
  EXPECT_EQ(intro["timeLine"], false);
  EXPECT_EQ(intro["Controls"]["cmdLogin"]["Visible"], true);
  EXPECT_EQ(intro["Controls"]["cmdLogin"]["Left"], 168);
  EXPECT_EQ(intro["ChosenCompanions"].size(), 3u);
  nlohmann::json battle = ReadState(out / "battle.json");
  EXPECT_EQ(battle["Screen"], "battle");
  EXPECT_EQ(battle["Windows"], nlohmann::json::array({"battle"}));  // the front end is hidden
  EXPECT_EQ(battle["Angle1"], 18);
  EXPECT_EQ(battle["timeBattle"], true);
  EXPECT_EQ(PngSize(out / "battle.png"), std::make_pair(320, 240));
}

TEST(HeadlessWindows, PanelsTypingAndTheQuitQuestion) {
  test::TempDir world, out;
  test::WriteFrontEndPictures(world);
  // An answer line comes before the close it is meant for, because the question is raised and
  // settled within close itself. The first close has no answer queued, and the window must survive
  // it just as it survives the explicit no.
  test::ToolRun r = RunScript(world, "intro",
                        "wait " + std::to_string(kWholeIntro) +
                            "\nclick 200 135\n"       // Log In
                            "move 130 162\nstate hover\n"
                            "click 156 164\n"         // the Log-In icon
                            "click 150 42\ntype Tobrin of Vell\n"
                            "click 150 122\ntype s3cret pass\n"
                            "close\nstate asked\n"    // unanswered: No
                            "answer no\nclose\nstate no\n"
                            "answer yes\nclose\nstate never\n",
                        out.Path());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(ReadState(out / "hover.json")["Controls"]["lblDesc"]["Text"], "New User");
  EXPECT_EQ(ReadState(out / "hover.json")["CustomCursor"], true);
  nlohmann::json no = ReadState(out / "no.json");
  EXPECT_EQ(no["Controls"]["txtUserName"]["Text"], "Tobrin of Vell");
  // The typed password has 11 characters, blank included, and each bullet takes 3 bytes in UTF-8,
  // so the text is 33 bytes long.
  EXPECT_EQ(no["Controls"]["txtPassword"]["Text"].get<std::string>().size(), 11u * 3);  // 11 bullets
  EXPECT_EQ(no["Windows"], nlohmann::json::array({"intro"}));
  // The last close was answered yes, so the program ended before it reached this state command,
  // still with exit code 0.
  EXPECT_FALSE(std::ifstream(out / "never.json").good());
  // The password is nowhere: not in a dump, not on the console.
  for (const char* dump : {"asked.json", "no.json"})
    EXPECT_EQ(Slurp(out / dump).find("s3cret"), std::string::npos) << dump;
  EXPECT_EQ(r.output.find("s3cret"), std::string::npos);
}

TEST(HeadlessWindows, MapDemoOpensTheFieldScreen) {
  test::TempDir world, out;
  test::WriteFrontEndPictures(world);
  test::WriteLeadSprites(world);
  test::ToolRun r = RunScript(world, "intro", "wait " + std::to_string(kWholeIntro) + "\nclick 200 150\nwait 2\nstate s\nshot f\n",
                        out.Path());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  nlohmann::json s = ReadState(out / "s.json");
  EXPECT_EQ(s["Screen"], "field");
  EXPECT_EQ(s["Windows"], nlohmann::json::array({"field"}));
  EXPECT_TRUE(s.contains("PlayerX"));
  EXPECT_EQ(PngSize(out / "f.png"), std::make_pair(320, 240));
}

TEST(HeadlessWindows, BattleDemoTurnsWithTheArrowKeysAndEscapeEndsIt) {
  test::TempDir world, out;
  // The world folder is left empty here, so the battle has to run without any data files. State b
  // follows the key press with no wait between, so the held key must show at once, before another
  // frame passes.
  test::ToolRun r = RunScript(world, "battle", "wait 70\nstate a\ndown Right\nstate b\nup Right\nwait 1\ndown Escape\nstate never\n",
                        out.Path());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  nlohmann::json a = ReadState(out / "a.json");
  EXPECT_EQ(a["timeLumeth"], true);
  EXPECT_LT(a["Letterbox"], 0);
  EXPECT_EQ(ReadState(out / "b.json")["RightHeld"], true);
  EXPECT_FALSE(std::ifstream(out / "never.json").good());
}

TEST(HeadlessWindows, ScriptCommandsAndTheirErrors) {
  std::vector<ScriptCommand> c;
  std::string error;
  // Only the single blank after "type" is a separator: of the two blanks written there the second
  // belongs to the text, as does the one at the end of the line.
  ASSERT_TRUE(ParseScript("move 3 -4\nclick 10 20\ntype  two  blanks \nanswer yes\nclose\ndown Backspace\n", c, error))
      << error;
  ASSERT_EQ(c.size(), 6u);
  EXPECT_EQ(c[0].What, ScriptCommand::Kind::Move);
  EXPECT_EQ(c[0].Y, -4);
  EXPECT_EQ(c[1].What, ScriptCommand::Kind::Click);
  EXPECT_EQ(c[2].Name, " two  blanks ");  // typed exactly as written after "type "
  EXPECT_TRUE(c[3].Yes);
  EXPECT_EQ(c[4].What, ScriptCommand::Kind::Close);
  EXPECT_EQ(c[5].Key, 8);
  for (const char* bad : {"click 1\n", "move a b\n", "answer maybe\n", "type\n", "close now\n"}) {
    c.clear();
    EXPECT_FALSE(ParseScript(bad, c, error)) << bad;
    EXPECT_NE(error.find("line 1"), std::string::npos) << bad;
  }
}

TEST(HeadlessWindows, CommandLineChoosesTheWindowAndTheServer) {
  std::string error;
  // The count passed with these arguments includes the program name, as in main: one name and
  // three option pairs make 7.
  const char* ok[] = {"orvanta", "--screen", "battle", "--server", "10.0.0.7", "--port", "7000"};
  auto o = ParseOptions(7, ok, "/x", error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->Screen, "battle");
  EXPECT_EQ(o->FrontEnd.DefaultServerAddress, "10.0.0.7");
  EXPECT_EQ(o->FrontEnd.RemotePort, 7000);
  const char* none[] = {"orvanta"};
  EXPECT_EQ(ParseOptions(1, none, "/x", error)->Screen, "intro");
  // 0 and 65536 lie just outside the valid ports 1 to 65535, and "x" is no number at all.
  for (const char* port : {"0", "65536", "x"}) {
    const char* bad[] = {"orvanta", "--port", port};
    EXPECT_FALSE(ParseOptions(3, bad, "/x", error)) << port;
  }
  const char* badScreen[] = {"orvanta", "--screen", "menu"};
  EXPECT_FALSE(ParseOptions(3, badScreen, "/x", error));
  const std::string usage = UsageText();
  for (const char* command : {"wait N", "down KEY", "up KEY", "move X Y", "click X Y", "type TEXT", "answer yes|no",
                              "close", "shot NAME", "state NAME", "--server", "--port", "intro|field|battle"})
    EXPECT_NE(usage.find(command), std::string::npos) << command;
}

}  // namespace
}  // namespace orv
