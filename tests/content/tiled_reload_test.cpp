// The level extension in a running Tiled (headless): a level whose file changes on disk is read
// again, as Ctrl+R reads it, and Tiled stays alive with the same level. A tileset made for each
// picture crashed Tiled's reload (exit 139) on four of the eight bundled levels.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "content_test_util.h"

namespace orv {
namespace {

namespace fs = std::filesystem;
using test::Quoted;
using test::ReadText;
using test::RunTool;
using test::WriteText;

const fs::path kContent = ORVANTA_SOURCE_DIR "/content";
const fs::path kExtension = ORVANTA_SOURCE_DIR "/tools/tiled/orvanta-level.js";

// A second extension, for the test only: each map Tiled opens, at start and at every reload, is
// saved through the level format as "NAME-N.olvl" (N counting its openings).
const char* kRecorder = R"(
var counts = {};
tiled.assetOpened.connect(function (asset) {
  if (!asset.isTileMap) return;
  var name = asset.fileName.replace(/^.*\//, "").replace(/\.olvl$/, "");
  counts[name] = (counts[name] || 0) + 1;
  var out = ")";

// Waits up to a minute (a slow, sanitized machine) for the file; false when it never came.
bool WaitFor(const fs::path& file) {
  for (int i = 0; i < 600; ++i) {
    if (fs::exists(file)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

bool Alive(pid_t pid) { return ::kill(pid, 0) == 0; }

TEST(TiledReload, EveryBundledLevelIsReadAgainWithTiledAliveAndTheLevelUnchanged) {
  if (RunTool("command -v tiled").exitCode != 0) FAIL() << "the tiled package is missing: bash scripts/setup --test installs it";
  test::TempFolder tmp("tiled-reload");
  const fs::path home = tmp.Path() / "home", content = tmp.Path() / "content", out = tmp.Path() / "out";
  fs::create_directories(home / "config/tiled/extensions");
  fs::create_directories(home / "runtime");
  ::chmod((home / "runtime").c_str(), 0700);
  fs::create_directories(out);
  fs::copy_file(kExtension, home / "config/tiled/extensions/orvanta-level.js");
  WriteText(home / "config/tiled/extensions/zz-recorder.js",
            std::string(kRecorder) + out.string() +
                "/\" + name + \"-\" + counts[name] + \".olvl\";\n  tiled.mapFormat(\"olvl\").write(asset, out);\n});\n");
  // A copy of the levels beside the sources' pictures and the built world, as an author's
  // checkout has them.
  fs::create_directories(content / "levels");
  fs::create_directory_symlink(kContent / "pictures", content / "pictures");
  fs::create_directory_symlink(ORVANTA_BIN_DIR, tmp.Path() / "build");
  std::vector<std::string> names;
  std::string files;
  for (const auto& entry : fs::directory_iterator(kContent / "levels")) {
    if (entry.path().extension() != ".olvl") continue;
    names.push_back(entry.path().stem().string());
    fs::copy_file(entry.path(), content / "levels" / entry.path().filename());
    files += " " + Quoted(content / "levels" / entry.path().filename());
  }
  ASSERT_GE(names.size(), 8u);

  const test::ToolRun started = RunTool(
      "env XDG_CONFIG_HOME=" + Quoted(home / "config") + " XDG_RUNTIME_DIR=" + Quoted(home / "runtime") +
      " QT_QPA_PLATFORM=offscreen tiled --new-instance" + files + " >" + Quoted(tmp.Path() / "tiled.log") +
      " 2>&1 & echo $!");
  const pid_t pid = static_cast<pid_t>(std::stoi(started.output));
  struct Stop {
    pid_t pid;
    ~Stop() {
      ::kill(pid, SIGTERM);
      for (int i = 0; i < 50 && Alive(pid); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
      if (Alive(pid)) ::kill(pid, SIGKILL);
    }
  } stop{pid};

  for (const std::string& name : names) ASSERT_TRUE(WaitFor(out / (name + "-1.olvl"))) << name << " never opened";
  // Each file changes on disk (written again, as an editor saves: a new file renamed over it).
  for (const std::string& name : names) {
    const fs::path level = content / "levels" / (name + ".olvl");
    WriteText(level.string() + ".new", ReadText(level));
    fs::rename(level.string() + ".new", level);
  }
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(WaitFor(out / (name + "-2.olvl"))) << "never read again; Tiled " << (Alive(pid) ? "alive" : "gone")
                                                    << "\n" << ReadText(tmp.Path() / "tiled.log");
    EXPECT_EQ(ReadText(out / (name + "-2.olvl")), ReadText(out / (name + "-1.olvl")));
  }
  // The crash came once the map was read again, as Tiled put it in place of the old one.
  std::this_thread::sleep_for(std::chrono::seconds(3));
  EXPECT_TRUE(Alive(pid)) << ReadText(tmp.Path() / "tiled.log");
}

}  // namespace
}  // namespace orv
