// Data files that are not plain files: folders, pipes, endless devices, huge files and names
// holding a 0 byte all read as missing, through every reader, and the programs go on.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "core/data_file.h"
#include "base/failure.h"
#include "core/party.h"
#include "core/random.h"
#include "field/level_file.h"
#include "base/data_read.h"
#include "base/gif.h"
#include "base/ini.h"
#include "support/run_tool.h"
#include "support/tiny_world.h"

namespace orv {
namespace {

namespace fs = std::filesystem;

// One path of each hostile kind inside dir, by name.
struct Hostile {
  std::string folder, pipe, endless, huge;
  explicit Hostile(const test::TempDir& dir, const std::string& stem = "bad") {
    folder = dir / (stem + "-folder");
    fs::create_directories(folder);
    pipe = dir / (stem + "-pipe");
    EXPECT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    endless = dir / (stem + "-zero");
    fs::create_symlink("/dev/zero", endless);
    huge = dir.Write(stem + "-huge", "[GEN]\nSWIDTH=640\n");
    fs::resize_file(huge, kMaxDataFileBytes + 1);  // sparse
  }
  std::vector<std::string> All() const { return {folder, pipe, endless, huge}; }
};

TEST(ReadDataFile, RefusesEverythingButARegularFileOfSaneSize) {
  test::TempDir dir;
  const Hostile bad(dir);
  const std::string fine = dir.Write("fine.ini", "[GEN]\nA=1\n");
  std::string bytes, why;
  EXPECT_TRUE(ReadDataFile(fine, bytes, &why)) << why;
  EXPECT_EQ(bytes, "[GEN]\nA=1\n");
  for (const std::string& path : bad.All()) {
    bytes = "stale";
    EXPECT_FALSE(ReadDataFile(path, bytes, &why)) << path;
    EXPECT_EQ(bytes, "") << path;
    EXPECT_FALSE(why.empty()) << path;
    EXPECT_FALSE(DataFileProblem(path).empty()) << path;
  }
  EXPECT_NE(DataFileProblem(bad.folder).find("folder"), std::string::npos);
  EXPECT_NE(DataFileProblem(bad.huge).find("bytes"), std::string::npos);
  // A name cut at a 0 byte would open the folder (or another file) instead.
  EXPECT_FALSE(ReadDataFile(dir.Path() + "/fine.ini" + std::string(1, '\0') + "x", bytes));
  EXPECT_FALSE(ReadDataFile(dir.Path() + std::string(1, '\0'), bytes));
}

TEST(ReadDataFile, EveryReaderTreatsHostileFilesAsMissing) {
  test::TempDir dir;
  const Hostile bad(dir);
  for (const std::string& path : bad.All()) {
    EXPECT_EQ(IniRead(path, "GEN", "SWIDTH"), "") << path;
    EXPECT_EQ(ReadIniValue("GEN", "SWIDTH", path), "") << path;
    EXPECT_EQ(ReadDataField("NAME", "NAMEL", path), "") << path;
    EXPECT_EQ(LevelFile(path).Value("GEN", "SWIDTH"), "") << path;
    EXPECT_THROW(LoadGif(path), StepFailed) << path;
  }
}

TEST(ReadDataFile, WritersNeverReplaceAFileTheyCannotRead) {
  test::TempDir dir;
  const Hostile bad(dir);
  EXPECT_FALSE(WriteIniValue(bad.folder, "GEN", "A", "1"));
  EXPECT_TRUE(fs::is_directory(bad.folder));
  EXPECT_NE(WriteDataField(bad.huge, "NAME", "NAMEL", "x"), "");
  EXPECT_EQ(fs::file_size(bad.huge), kMaxDataFileBytes + 1);
  // A file that is simply missing is still made.
  EXPECT_TRUE(WriteIniValue(dir / "new.ini", "GEN", "A", "1"));
  EXPECT_EQ(ReadIniValue("GEN", "A", dir / "new.ini"), "1");
}

TEST(ReadDataFile, CharacterNameWithAZeroByteLoadsNoFolder) {
  test::TempDir dir;
  // CHAR= followed by a 0 byte: the character file path would be cut to the Characters folder.
  dir.Write("Data/Player/Quenby.dat", std::string("[CHAR1]\nCHAR=") + '\0' + "\nLEVEL=3\n");
  fs::create_directories(dir / "Data/Characters");
  PartyState party;
  Random rng;
  LoadPartyData(party, dir.Path(), rng);
  EXPECT_EQ(party.Party[1].Level, 3);
}

// The programs themselves, over a world whose every data file is a folder, a pipe or an endless device.
TEST(ReadDataFile, ProgramsGoOnOverFoldersPipesAndDevices) {
  test::TempDir world, out;
  test::WriteLeadSprites(world);
  fs::create_directories(world / "LinkMap.olvl");
  fs::create_directories(world / "Data/Player/Quenby.dat");
  ASSERT_EQ(mkfifo((world / "tileset.ini").c_str(), 0600), 0);
  fs::create_directories(world / "Images/Background");
  fs::create_symlink("/dev/zero", world / "Images/Background/x.gif");
  const std::string script = world.Write("script.txt", "wait 3\ndown Right\nwait 5\nstate s\n");
  const std::string game = std::string(ORVANTA_BIN_DIR) + "/orvanta --headless --screen field --data ";
  test::ToolRun run =
      test::RunTool("timeout 60 " + game + test::Quoted(world.Path()) + " --script " + test::Quoted(script) +
                    " --out " + test::Quoted(out.Path()));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(fs::exists(out / "s.json"));

  // A script that is a folder is a clear error, not an abort.
  run = test::RunTool("timeout 60 " + game + test::Quoted(world.Path()) + " --script " + test::Quoted(world.Path()) +
                      " --out " + test::Quoted(out.Path()));
  EXPECT_EQ(run.exitCode, 2) << run.output;
  EXPECT_NE(run.output.find("cannot read script"), std::string::npos) << run.output;

  const std::string data = std::string(ORVANTA_BIN_DIR) + "/orvanta-data ";
  for (const std::string& args : {"get " + test::Quoted(world.Path()) + " A AL",
                                  "ini " + test::Quoted(world / "tileset.ini") + " GEN A"}) {
    run = test::RunTool("timeout 60 " + data + args);
    EXPECT_EQ(run.exitCode, 0) << args << " -> " << run.output;
    EXPECT_EQ(run.output, "\n") << args;
  }
  run = test::RunTool("timeout 60 " + data + "encode " + test::Quoted(world.Path()) + " A AL x");
  EXPECT_EQ(run.exitCode, 2) << run.output;
  EXPECT_TRUE(fs::is_directory(world.Path()));
}

}  // namespace
}  // namespace orv
