// The installed game: laid out like a desktop program and running from its prefix.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "app/install_paths.h"
#include "support/run_tool.h"
#include "support/temp_dir.h"

namespace orv {
namespace {

TEST(Install, InstalledTreeRunsFromATemporaryPrefix) {
  test::TempDir prefix;
  const test::ToolRun install = test::RunTool(std::string(ORVANTA_CMAKE_COMMAND) + " --install " +
                                              test::Quoted(ORVANTA_BIN_DIR) + " --prefix " + test::Quoted(prefix.Path()));
  ASSERT_EQ(install.exitCode, 0) << install.output;
  namespace fs = std::filesystem;
  EXPECT_TRUE(fs::is_regular_file(prefix / "share/applications/orvanta.desktop"));
  EXPECT_TRUE(fs::is_regular_file(prefix / "share/icons/hicolor/64x64/apps/orvanta.png"));
  EXPECT_TRUE(fs::is_regular_file(prefix / "share/orvanta/Data/Player/Quenby.dat"));
  EXPECT_TRUE(fs::is_regular_file(prefix / "share/orvanta/tiled/orvanta-level.js"));
  EXPECT_TRUE(fs::is_regular_file(prefix / "bin/orvanta-level-picture"));

  // No --data: the installed executable finds its world under share/orvanta.
  const std::string script = prefix.Write("walk.txt", "down Right\nwait 30\nup Right\nstate s\n");
  const test::ToolRun run = test::RunTool(test::Quoted(prefix / "bin/orvanta") + " --headless --screen field --script " +
                                          test::Quoted(script) + " --out " + test::Quoted(prefix.Path()));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::ifstream in(prefix / "s.json");
  const nlohmann::json state = nlohmann::json::parse(in);
  EXPECT_GT(state["LevelWidth"].get<int>(), 0) << "the first level came from the installed world";
  EXPECT_GT(state["PlayerX"].get<int>(), 60) << "the installed world loaded and Tobrin walked";
}

TEST(Install, ProgramFolderFoundFromTheExecutablesPlace) {
  test::TempDir dir;
  dir.Write("build/LinkMap.olvl", "");
  dir.Write("usr/share/orvanta/LinkMap.olvl", "");
  std::filesystem::create_directories(dir / "usr/bin");
  std::filesystem::create_directories(dir / "bare");
  EXPECT_EQ(DefaultProgramFolder(dir / "build"), dir / "build");
  EXPECT_EQ(DefaultProgramFolder(dir / "usr/bin"), dir / "usr/share/orvanta");
  EXPECT_EQ(DefaultProgramFolder(dir / "bare"), dir / "bare") << "nothing found: the executable's folder, as before";
}

}  // namespace
}  // namespace orv
