// The installed game, from `cmake --install` and from the Debian package: laid out where each
// belongs, and running from its own place.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "app/install_paths.h"
#include "support/run_tool.h"
#include "support/temp_dir.h"

namespace orv {
namespace {

namespace fs = std::filesystem;

// Plays a short walk on the field with the executable at `game`, which gets no --data: the world
// must be found from the executable's place. Returns the final state.
nlohmann::json WalkWithoutDataFolder(const std::string& game, const test::TempDir& scratch) {
  // The scratch folder holds both the script and the output, so nothing is written into the
  // installed tree under test.
  const std::string script = scratch.Write("walk.txt", "down Right\nwait 30\nup Right\nstate s\n");
  const test::ToolRun run = test::RunTool(test::Quoted(game) + " --headless --screen field --script " +
                                          test::Quoted(script) + " --out " + test::Quoted(scratch.Path()));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  std::ifstream in(scratch / "s.json");
  // With exceptions turned off, malformed JSON gives a discarded value and a missing file gives
  // null. Neither is an object, so callers assert is_object() before they read a field.
  return in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
}

TEST(Install, InstalledTreeRunsFromATemporaryPrefix) {
  test::TempDir prefix, scratch;
  const test::ToolRun install = test::RunTool(std::string(ORVANTA_CMAKE_COMMAND) + " --install " +
                                              test::Quoted(ORVANTA_BIN_DIR) + " --prefix " + test::Quoted(prefix.Path()));
  // Everything below reads the installed tree, so a failed install ends the test here.
  ASSERT_EQ(install.exitCode, 0) << install.output;
  for (const char* file : {"bin/orvanta", "bin/orvanta-lint", "bin/orvanta-data", "share/orvanta/LinkMap.olvl",
                           "share/orvanta/Data/Player/Quenby.dat", "share/applications/orvanta.desktop",
                           "share/icons/hicolor/64x64/apps/orvanta.png", "share/man/man6/orvanta.6.gz",
                           "share/man/man1/orvanta-lint.1.gz", "share/man/man1/orvanta-data.1.gz",
                           "bin/orvanta-level-picture", "share/man/man1/orvanta-level-picture.1.gz",
                           "share/orvanta/tiled/orvanta-level.js", "share/orvanta/LICENSE",
                           "share/orvanta/LICENSE-world", "share/orvanta/THIRD-PARTY-NOTICES"})
    EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
  // The Debian package puts its programs under games and its papers under share/doc; a plain
  // install uses bin and share/orvanta.
  EXPECT_FALSE(fs::exists(prefix / "games")) << "the package's layout stays out of a plain install";
  EXPECT_FALSE(fs::exists(prefix / "share/doc/orvanta")) << "the package's layout stays out of a plain install";

  const nlohmann::json state = WalkWithoutDataFolder(prefix / "bin/orvanta", scratch);
  ASSERT_TRUE(state.is_object());
  EXPECT_GT(state["LevelWidth"].get<int>(), 0) << "the first level came from the installed world";
  // The lead starts at x 60, so a larger value means that the 30 frames of Right moved him.
  EXPECT_GT(state["PlayerX"].get<int>(), 60) << "the installed world loaded and Tobrin walked";
}

// The installed linter without a folder checks the world the installed game plays, not bin/ (where
// it used to report that the first level does not exist). A level removed from the installed world
// shows that it read that world.
TEST(Install, InstalledLinterWithoutAFolderChecksTheInstalledWorld) {
  test::TempDir prefix;
  const test::ToolRun install = test::RunTool(std::string(ORVANTA_CMAKE_COMMAND) + " --install " +
                                              test::Quoted(ORVANTA_BIN_DIR) + " --prefix " + test::Quoted(prefix.Path()));
  ASSERT_EQ(install.exitCode, 0) << install.output;
  const std::string lint = test::Quoted(prefix / "bin/orvanta-lint");
  const std::string world = test::Quoted(prefix / "share/orvanta");
  // The linter runs once without a folder and once with the installed world named. The two results
  // are compared with each other and not with fixed text, so the test doesn't depend on what the
  // linter has to say about the world.
  const test::ToolRun asInstalled = test::RunTool(lint), named = test::RunTool(lint + " " + world);
  EXPECT_EQ(asInstalled.exitCode, named.exitCode) << asInstalled.output;
  EXPECT_EQ(asInstalled.output, named.output);

  // remove() returns false when there was nothing to remove, so the assertion also proves that the
  // level had been installed.
  ASSERT_TRUE(fs::remove(prefix / "share/orvanta/Whisperwood.olvl"));
  const test::ToolRun broken = test::RunTool(lint);
  EXPECT_EQ(broken.exitCode, 1) << broken.output;
  EXPECT_NE(broken.output.find("linked level Whisperwood.olvl does not exist"), std::string::npos) << broken.output;
  // Equal output once more, now with a known error in it, shows that the bare call reads this same
  // folder.
  EXPECT_EQ(broken.output, test::RunTool(lint + " " + world).output);
}

// What `cpack` makes: lintian finds nothing to warn about, the Maintainer field is the one setting,
// and the unpacked tree runs the game and the linter on the world under share/games.
TEST(Install, DebianPackagePassesLintianAndRunsFromItsTree) {
  test::TempDir out, tree, scratch;
  // The package is built into a temporary folder, so the search for .deb files below can't pick up
  // one left by an earlier build.
  const test::ToolRun pack = test::RunTool(test::Quoted(ORVANTA_CPACK_COMMAND) + " --config " +
                                           test::Quoted(fs::path(ORVANTA_BIN_DIR) / "CPackConfig.cmake") + " -B " +
                                           test::Quoted(out.Path()));
  ASSERT_EQ(pack.exitCode, 0) << pack.output;
  std::vector<fs::path> debs;
  for (const auto& e : fs::directory_iterator(out.Path()))
    if (e.path().extension() == ".deb") debs.push_back(e.path());
  // debs[0] is used from here on, so the test must stop unless there is exactly one package.
  ASSERT_EQ(debs.size(), 1u) << pack.output;
  const std::string deb = test::Quoted(debs[0]);

  // With warnings added to --fail-on, the exit code alone tells whether lintian found an error or
  // a warning.
  const test::ToolRun lintian = test::RunTool("lintian --fail-on error,warning " + deb);
  EXPECT_EQ(lintian.exitCode, 0) << "lintian (installed by scripts/setup --test):\n" << lintian.output;
  // Asked for a single field, dpkg-deb prints its value without the field name, followed by a
  // newline.
  EXPECT_EQ(test::RunTool("dpkg-deb -f " + deb + " Maintainer").output, std::string(ORVANTA_MAINTAINER) + "\n");
  // The long description is packaging/description.txt as written: control-file indents, " ."
  // for a blank line, nothing escaped.
  std::string description = test::RunTool("dpkg-deb -f " + deb + " Description").output, longText;
  // The first line of the field is the short summary, which description.txt doesn't hold, so it is
  // cut off together with its newline.
  description.erase(0, description.find('\n') + 1);
  // Each pass takes one line, from at up to the newline at end. The output ends with a newline, so
  // after the last line at equals the size and the loop stops.
  for (size_t at = 0; at < description.size();) {
    const size_t end = description.find('\n', at);
    // The +1 skips the one-space indent and the -1 makes up for it in the length. For " .\n" at
    // the start, at is 0 and end is 2, so line is substr(1, 1), a dot, and an empty line is added.
    const std::string line = description.substr(at + 1, end - at - 1);
    longText += (line == "." ? "" : line) + "\n";
    at = end + 1;
  }
  std::ifstream descriptionFile(fs::path(ORVANTA_SOURCE_DIR) / "packaging/description.txt");
  // The stream iterators copy the file byte for byte, so line breaks and trailing spaces must
  // match too.
  EXPECT_EQ(longText, std::string(std::istreambuf_iterator<char>(descriptionFile), {}));

  // Unpacking with -x only extracts the files: it needs no root rights, runs no package scripts
  // and leaves the system's package list alone.
  const test::ToolRun unpack = test::RunTool("dpkg-deb -x " + deb + " " + test::Quoted(tree.Path()));
  ASSERT_EQ(unpack.exitCode, 0) << unpack.output;
  for (const char* file : {"usr/games/orvanta", "usr/games/orvanta-lint", "usr/games/orvanta-data",
                           "usr/share/games/orvanta/LinkMap.olvl", "usr/share/games/orvanta/Data/Player/Quenby.dat",
                           "usr/share/doc/orvanta/copyright", "usr/share/doc/orvanta/changelog.gz",
                           "usr/share/doc/orvanta/THIRD-PARTY-NOTICES",
                           "usr/share/man/man6/orvanta.6.gz", "usr/share/applications/orvanta.desktop",
                           "usr/share/icons/hicolor/64x64/apps/orvanta.png"})
    EXPECT_TRUE(fs::is_regular_file(tree / file)) << file;
  const test::ToolRun desktop = test::RunTool("desktop-file-validate " + test::Quoted(tree / "usr/share/applications/orvanta.desktop"));
  EXPECT_EQ(desktop.exitCode, 0) << desktop.output;
  // The validator can print warnings or hints and still exit with 0, so its output must be empty
  // as well.
  EXPECT_EQ(desktop.output, "");

  // Here the program lies in usr/games and the world in usr/share/games/orvanta, so this tries
  // another way from the executable to the world than the plain install does.
  const nlohmann::json state = WalkWithoutDataFolder(tree / "usr/games/orvanta", scratch);
  ASSERT_TRUE(state.is_object());
  EXPECT_GT(state["PlayerX"].get<int>(), 60) << "the packaged world loaded and Tobrin walked";
  const std::string lint = test::Quoted(tree / "usr/games/orvanta-lint");
  const test::ToolRun asInstalled = test::RunTool(lint);
  // As for the plain install, the bare call must give the same result as the call that names the
  // packaged world.
  const test::ToolRun named = test::RunTool(lint + " " + test::Quoted(tree / "usr/share/games/orvanta"));
  EXPECT_EQ(asInstalled.exitCode, named.exitCode) << asInstalled.output;
  EXPECT_EQ(asInstalled.output, named.output);
}

TEST(Install, ProgramFolderFoundFromTheExecutablesPlace) {
  test::TempDir dir;
  // Empty level files are enough, since the search has to find LinkMap.olvl and not to load it.
  dir.Write("build/LinkMap.olvl", "");
  dir.Write("usr/share/games/orvanta/LinkMap.olvl", "");
  dir.Write("local/share/orvanta/LinkMap.olvl", "");
  // This share folder holds a data file but no LinkMap.olvl, so it must be passed over.
  dir.Write("nolevel/share/orvanta/Data/Player/Quenby.dat", "");
  // The folders of the executables have to exist, though no executable is put in them. The build
  // folder is already there because its level was written above.
  for (const char* d : {"usr/games", "local/bin", "nolevel/bin", "bare"})
    fs::create_directories(dir / d);
  const struct {
    const char* exeDir;
    const char* expected;
    const char* what;
  } cases[] = {
      {"build", "build", "a build folder holds its own world"},
      {"usr/games", "usr/share/games/orvanta", "the Debian package"},
      {"local/bin", "local/share/orvanta", "cmake --install"},
      {"nolevel/bin", "nolevel/bin", "a share folder without the first level is not a world"},
      {"bare", "bare", "nothing found: the executable's folder, as before"},
  };
  // The function is called directly with each folder, so no program has to be installed. The
  // comparison is of the path as spelled, so a result with ".." left in it would not match.
  for (const auto& c : cases) EXPECT_EQ(DefaultProgramFolder(dir / c.exeDir), dir / c.expected) << c.what;
}

}  // namespace
}  // namespace orv
