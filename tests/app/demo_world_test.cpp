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

}  // namespace
}  // namespace orv
