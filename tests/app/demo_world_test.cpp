// The bundled demo world end to end: walking from the crossroads into the village and back.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>

#include "support/run_tool.h"
#include "support/temp_dir.h"

namespace orv {
namespace {

nlohmann::json State(const test::TempDir& out, const std::string& name) {
  std::ifstream in(out / (name + ".json"));
  EXPECT_TRUE(in.good()) << name;
  return in ? nlohmann::json::parse(in) : nlohmann::json();
}

TEST(DemoWorld, CrossroadsToTheVillageAndBack) {
  test::TempDir out;
  const std::string script = out.Write("walk.txt",
                                       "down Right\nwait 420\nup Right\nstate village\n"
                                       "down Left\nwait 80\nup Left\nstate crossroads\n");
  const test::ToolRun run =
      test::RunTool(std::string(ORVANTA_BIN_DIR) + "/orvanta --headless --screen field --data " +
                    test::Quoted(ORVANTA_BIN_DIR) + " --script " + test::Quoted(script) + " --out " + test::Quoted(out.Path()));
  ASSERT_EQ(run.exitCode, 0) << run.output;

  const nlohmann::json village = State(out, "village");
  EXPECT_NE(village["LevelPath"].get<std::string>().find("Brindlemoor.olvl"), std::string::npos);
  EXPECT_GT(village["PlayerX"].get<int>(), 0);  // entered at the left edge, then walked on
  EXPECT_EQ(village["ScrollX"].get<double>(), 0);

  const nlohmann::json back = State(out, "crossroads");
  EXPECT_NE(back["LevelPath"].get<std::string>().find("LinkMap.olvl"), std::string::npos);
  // Entered at the right edge: the scroll shows the hub's last screen.
  EXPECT_EQ(back["ScrollX"].get<double>(), back["LevelWidth"].get<int>() - 320);
  EXPECT_LT(back["PlayerX"].get<int>(), 320);
}

// A newcomer once walked into the forest, stepped a little left of the road and walked back south:
// he came out at the crossroads' top edge inside the cliff, and no key moved him again.
TEST(DemoWorld, BackFromTheForestBesideTheRoadTobrinCanWalkOnAtTheCrossroads) {
  test::TempDir out;
  const std::string script = out.Write(
      "walk.txt",
      "down Down\nwait 30\nup Down\ndown Right\nwait 165\nup Right\ndown Up\nwait 150\nup Up\nwait 60\n"
      "state forest\ndown Left\nwait 2\nup Left\ndown Down\nwait 60\nup Down\nstate arrived\n"
      "down Down\nwait 30\nup Down\nstate walked\n");
  const test::ToolRun run =
      test::RunTool(std::string(ORVANTA_BIN_DIR) + "/orvanta --headless --screen field --data " +
                    test::Quoted(ORVANTA_BIN_DIR) + " --script " + test::Quoted(script) + " --out " + test::Quoted(out.Path()));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  ASSERT_NE(State(out, "forest")["LevelPath"].get<std::string>().find("Whisperwood.olvl"), std::string::npos);
  const nlohmann::json arrived = State(out, "arrived"), walked = State(out, "walked");
  ASSERT_NE(arrived["LevelPath"].get<std::string>().find("LinkMap.olvl"), std::string::npos);
  const double levelX = arrived["PlayerX"].get<int>() + arrived["ScrollX"].get<double>();
  EXPECT_GE(levelX, 370);
  EXPECT_LE(levelX, 390) << "the step left put him beside the road";
  EXPECT_GT(walked["PlayerY"].get<int>() + walked["ScrollY"].get<double>(),
            arrived["PlayerY"].get<int>() + arrived["ScrollY"].get<double>() + 50)
      << "Down takes him on into the crossroads";
}

}  // namespace
}  // namespace orv
