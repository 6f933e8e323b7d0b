// --level NAME [--at X,Y]: the field opens at that level with the lead's top-left corner at that
// level point (the scroll as the game sets it for a link's place by numbers), or in its middle.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>

#include "app/options.h"
#include "support/run_tool.h"
#include "support/temp_dir.h"
#include "support/tiny_world.h"

namespace orv {
namespace {

// Checks where the field opens for a level and place given on the command line, in two ways. The
// first test runs the real program headless once per Case, has a script dump the state to at.json,
// and compares that with the row's level and point. The second calls ParseOptions directly, so
// refusals and the parsed values are seen without starting the game.
struct Case {
  const char* what;
  std::string arguments;
  const char* level;
  int x, y;           // the lead's level point
  const char* error;  // on stderr, or "" for none
};

TEST(StartAtLevel, TheFieldOpensAtTheLevelAndPlaceAsked) {
  test::TempDir world, out;
  test::WriteLeadSprites(world);
  test::WriteSolidGif(world, "Images/Background/grass.gif", 50, 50, Rgb(40, 140, 60));
  world.Write("LinkMap.olvl", "[GEN]\nSWIDTH=1000\nSHEIGHT=800\nTILESET=grass\n");
  world.Write("Second.olvl", "[GEN]\nSWIDTH=640\nSHEIGHT=480\nTILESET=grass\n");
  const std::string script = world.Write("script.txt", "wait 1\nstate at\n");
  // With no place given, the 640 by 480 level puts the lead at its middle, 320,240. The unknown
  // level is no failure: the run still exits with 0, but opens LinkMap at 60,170 and prints the
  // error.
  const Case cases[] = {
      {"a place near the start", "--level Second --at 40,30", "\\Second.olvl", 40, 30, ""},
      {"a place that scrolls", "--level Second --at 500,400", "\\Second.olvl", 500, 400, ""},
      {"the level's middle", "--level Second", "\\Second.olvl", 320, 240, ""},
      {"a path, as Tiled names the open map", "--level /any/where/content/levels/Second.olvl --at 200,100",
       "\\Second.olvl", 200, 100, ""},
      {"a level that is not there", "--level Nowhere --at 5,5", "\\LinkMap.olvl", 60, 170,
       "orvanta: --level: no level Nowhere.olvl in"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const test::ToolRun r =
        test::RunTool(std::string(ORVANTA_BIN_DIR) + "/orvanta --headless --data " + test::Quoted(world.Path()) +
                      " --script " + test::Quoted(script) + " --out " + test::Quoted(out.Path()) + " " + c.arguments);
    // All cases share one out folder, so a failed run must end the test here, before an earlier
    // case's at.json could be read as its result.
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::ifstream in(out / "at.json");
    const nlohmann::json s = nlohmann::json::parse(in);
    EXPECT_EQ(s["LevelPath"], c.level);
    // The player's position is relative to the scroll, so only the sum gives the level point; how
    // it splits between the two is not checked.
    EXPECT_EQ(s["PlayerX"].get<int>() + s["ScrollX"].get<double>(), c.x);
    EXPECT_EQ(s["PlayerY"].get<int>() + s["ScrollY"].get<double>(), c.y);
    if (*c.error) {
      EXPECT_NE(r.output.find(c.error), std::string::npos) << r.output;
    }
  }
}

TEST(StartAtLevel, ACommandLineThatCannotSayWhereIsRefused) {
  // 5,40000 is well formed and still refused: a coordinate has a range as well as a form.
  const std::pair<std::vector<const char*>, const char*> cases[] = {
      {{"orvanta", "--at", "5,5"}, "--at goes with --level NAME"},
      {{"orvanta", "--level", "Second", "--at", "5"}, "--at takes a level point X,Y"},
      {{"orvanta", "--level", "Second", "--at", "5,y"}, "--at takes a level point X,Y"},
      {{"orvanta", "--level", "Second", "--at", "5,40000"}, "--at takes a level point X,Y"},
      {{"orvanta", "--level", "Second", "--screen", "battle"}, "--level opens the field"},
  };
  for (const auto& [argv, message] : cases) {
    std::string error;
    // These lists have no closing null pointer, so the count is the parser's only bound.
    EXPECT_FALSE(ParseOptions(static_cast<int>(argv.size()), argv.data(), "/x", error)) << message;
    EXPECT_NE(error.find(message), std::string::npos) << error;
  }
  std::string error;
  // A negative coordinate is accepted, and --level alone selects the field screen.
  const char* ok[] = {"orvanta", "--level", "Second", "--at", "-5,7"};
  const auto o = ParseOptions(5, ok, "/x", error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->Screen, "field");
  EXPECT_EQ(o->At, (std::pair<int32_t, int32_t>{-5, 7}));
}

}  // namespace
}  // namespace orv
