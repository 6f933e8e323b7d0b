// Window fitting, key settings, the pad's keys, screenshot names and recordings.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>

#include "app/input_map.h"
#include "app/input_recorder.h"
#include "app/screenshot_file.h"
#include "app/script.h"
#include "base/view_fit.h"
#include "support/temp_dir.h"

namespace orv {
namespace {

TEST(FitView, LargestWholeFactorCentred) {
  struct Case {
    int w, h;
    int scale, x, y;
  } cases[] = {
      {320, 240, 1, 0, 0},      // exact
      {640, 480, 2, 0, 0},      // exact 2x
      {1920, 1080, 4, 320, 60}, // height limits: 4x = 1280 x 960
      {1000, 480, 2, 180, 0},   // width to spare
      {639, 479, 1, 159, 119},  // one pixel short of 2x
      {200, 100, 1, -60, -70},  // smaller than 1x: centred, edges cut
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    ViewFit v = FitView(c.w, c.h, 320, 240);
    EXPECT_EQ(v.Scale, c.scale);
    EXPECT_EQ(v.X, c.x);
    EXPECT_EQ(v.Y, c.y);
    EXPECT_EQ(v.Width, 320 * c.scale);
    EXPECT_EQ(v.Height, 240 * c.scale);
  }
  // The front end's odd size fits the same way.
  ViewFit front = FitView(1280, 720, 398, 183);
  EXPECT_EQ(front.Scale, 3);
  EXPECT_EQ(front.X, (1280 - 1194) / 2);
}

TEST(FitView, WindowPointsBackToGamePixels) {
  EXPECT_EQ(UnfitCoordinate(320 + 7, 320, 4), 1);
  EXPECT_EQ(UnfitCoordinate(320 + 3, 320, 4), 0);
  EXPECT_EQ(UnfitCoordinate(319, 320, 4), -1);  // left of the picture is outside it
  EXPECT_EQ(UnfitCoordinate(0, 320, 4), -80);
}

TEST(InputMap, DefaultsSendEveryKeyAsItselfAndThePadAsTheGameKeys) {
  InputMap m;
  for (int vk : {key::kZ, key::kX, key::kLeft, key::kEscape, int{'B'}, 123}) EXPECT_EQ(m.FromKey(vk), vk);
  EXPECT_EQ(m.FromPad(PadButton::South), key::kZ);
  EXPECT_EQ(m.FromPad(PadButton::East), key::kX);
  EXPECT_EQ(m.FromPad(PadButton::West), key::kA);
  EXPECT_EQ(m.FromPad(PadButton::North), key::kQ);
  EXPECT_EQ(m.FromPad(PadButton::Start), key::kEscape);
  EXPECT_EQ(m.FromPad(PadButton::LeftShoulder), key::kShift);
  EXPECT_EQ(m.FromPad(PadButton::DPadLeft), key::kLeft);
  EXPECT_EQ(m.FromPad(PadButton::Guide), 0);
}

TEST(InputMap, SettingsRemapAndReportUnknownNamesWithFileAndLine) {
  InputMap m;
  std::vector<std::string> problems;
  m.LoadText(
      "# my keys\n"
      "[keyboard]\n"
      "Z = Return, space\n"
      "X = Backtick\n"          // unknown key: X keeps its keys
      "Jump = J\n"              // unknown game key
      "Up = W\n"
      "[gamepad]\n"
      "A = South\n"
      "Z = Turbo\n"             // unknown button: Z keeps South... which A just took
      "[mouse]\n",
      "keys.ini", problems);
  EXPECT_EQ(m.FromKey(13), key::kZ);
  EXPECT_EQ(m.FromKey(32), key::kZ);
  EXPECT_EQ(m.FromKey(key::kZ), 0) << "the old Z key no longer talks";
  EXPECT_EQ(m.FromKey(key::kX), key::kX);
  EXPECT_EQ(m.FromKey('W'), key::kUp);
  EXPECT_EQ(m.FromKey(key::kUp), 0);
  EXPECT_EQ(m.FromPad(PadButton::South), key::kA);
  EXPECT_EQ(m.FromPad(PadButton::West), 0);
  ASSERT_EQ(problems.size(), 4u);
  EXPECT_EQ(problems[0].rfind("keys.ini:4: unknown key \"Backtick\"", 0), 0u) << problems[0];
  EXPECT_EQ(problems[1].rfind("keys.ini:5: unknown game key \"Jump\"", 0), 0u) << problems[1];
  EXPECT_EQ(problems[2].rfind("keys.ini:9: unknown pad button \"Turbo\"", 0), 0u) << problems[2];
  EXPECT_EQ(problems[3].rfind("keys.ini:10: unknown section", 0), 0u) << problems[3];
}

TEST(InputMap, MissingOrUnreadableFileKeepsTheDefaults) {
  test::TempDir dir;
  InputMap m;
  std::vector<std::string> problems;
  EXPECT_FALSE(m.LoadFile(dir / "none.ini", problems));
  EXPECT_FALSE(m.LoadFile(dir.Path(), problems)) << "a folder is not a settings file";
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(m.FromKey(key::kZ), key::kZ);
  dir.Write("keys.ini", "[keyboard]\nZ = K\n");
  EXPECT_TRUE(m.LoadFile(dir / "keys.ini", problems));
  EXPECT_EQ(m.FromKey('K'), key::kZ);
}

TEST(InputMap, SettingsPathFollowsTheConfigurationFolder) {
  const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
  std::string saved = oldConfig ? oldConfig : "";
  setenv("XDG_CONFIG_HOME", "/tmp/cfg", 1);
  EXPECT_EQ(DefaultKeySettingsPath(), "/tmp/cfg/orvanta/keys.ini");
  unsetenv("XDG_CONFIG_HOME");
  if (const char* home = std::getenv("HOME")) {
    EXPECT_EQ(DefaultKeySettingsPath(), std::string(home) + "/.config/orvanta/keys.ini");
  }
  if (oldConfig) setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
}

TEST(PadKeys, StickDeadZoneAndEightDirections) {
  using V = std::vector<int>;
  struct Case {
    int x, y;
    V arrows;
  } cases[] = {
      {0, 0, {}},
      {kStickDeadZone - 1, 0, {}},
      {6000, 6000, {}},  // inside the circle though each axis alone is near it
      {32767, 0, {key::kRight}},
      {-32768, 0, {key::kLeft}},
      {0, 32767, {key::kDown}},
      {0, -32768, {key::kUp}},
      {20000, 20000, {key::kDown, key::kRight}},
      {-20000, -20000, {key::kLeft, key::kUp}},
      {-20000, 20000, {key::kDown, key::kLeft}},
      {20000, -20000, {key::kUp, key::kRight}},
      {30000, 10000, {key::kRight}},  // under 22.5 degrees off the axis stays straight
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    EXPECT_EQ(StickArrows(c.x, c.y), c.arrows);
  }
}

std::string Describe(const std::vector<Event>& events) {
  std::string s;
  for (const Event& e : events)
    s += std::string(e.Type == EventType::KeyDown ? "down " : "up ") + std::to_string(e.Key) + (e.Shift ? "s" : "") + ";";
  return s;
}

TEST(PadKeys, ButtonsAndStickGiveKeyPairsLikeAKeyboard) {
  InputMap map;
  PadKeys pad;
  PadState s;
  s.Buttons[static_cast<int>(PadButton::South)] = true;
  EXPECT_EQ(Describe(pad.Update(map, s)), "down 90;");
  EXPECT_EQ(Describe(pad.Update(map, s)), "") << "a held button repeats nothing";
  // D-pad left and the stick left hold the same key: one press, released with the last.
  s.Buttons[static_cast<int>(PadButton::DPadLeft)] = true;
  s.StickX = -30000;
  EXPECT_EQ(Describe(pad.Update(map, s)), "down 37;");
  s.Buttons[static_cast<int>(PadButton::DPadLeft)] = false;
  EXPECT_EQ(Describe(pad.Update(map, s)), "");
  // The stick turns to down-left: Down joins the held Left.
  s.StickX = -20000, s.StickY = 20000;
  EXPECT_EQ(Describe(pad.Update(map, s)), "down 40;");
  // A shoulder is Shift: what follows carries Shift alone, as a held Shift key would.
  s.Buttons[static_cast<int>(PadButton::LeftShoulder)] = true;
  s.Buttons[static_cast<int>(PadButton::North)] = true;
  EXPECT_EQ(Describe(pad.Update(map, s)), "down 16s;down 81s;");
  EXPECT_EQ(Describe(pad.ReleaseAll()), "up 40;up 37;up 16;up 81;up 90;");
}

TEST(Screenshot, NamedByTimeNeverOverwritingAndFolderProblemsReported) {
  test::TempDir dir;
  std::tm when{};
  when.tm_year = 126, when.tm_mon = 11, when.tm_mday = 15, when.tm_hour = 9, when.tm_min = 5, when.tm_sec = 7;
  Picture p(4, 3, Rgb(10, 20, 30));
  std::string error;
  const std::string folder = dir / "Pictures/Orvanta";
  std::string first = SaveScreenshot(folder, when, p, error);
  EXPECT_EQ(first, folder + "/Orvanta-2026-12-15_09-05-07.png") << error;
  std::string second = SaveScreenshot(folder, when, p, error);
  EXPECT_EQ(second, folder + "/Orvanta-2026-12-15_09-05-07-2.png") << error;
  EXPECT_TRUE(std::filesystem::file_size(first) > 0);

  dir.Write("file", "x");
  EXPECT_EQ(SaveScreenshot(dir / "file/Orvanta", when, p, error), "");
  EXPECT_NE(error.find("cannot make the folder"), std::string::npos) << error;
}

TEST(Screenshot, FolderFromTheEnvironment) {
  const char* old = std::getenv("XDG_PICTURES_DIR");
  std::string saved = old ? old : "";
  setenv("XDG_PICTURES_DIR", "/srv/pics", 1);
  EXPECT_EQ(ScreenshotFolder(), "/srv/pics/Orvanta");
  if (old)
    setenv("XDG_PICTURES_DIR", saved.c_str(), 1);
  else
    unsetenv("XDG_PICTURES_DIR");
}

TEST(InputRecorder, WritesAScriptTheRunnerReadsBack) {
  test::TempDir dir;
  InputRecorder r;
  std::string error;
  ASSERT_TRUE(r.Open(dir / "run.txt", "field", error)) << error;
  r.Step(), r.Step(), r.Step();
  r.Key(true, key::kDown, false);
  r.Step();
  r.Key(true, key::kShift, true);
  r.Key(false, key::kDown, false);
  r.Key(true, 123, false);
  r.Step(), r.Step();
  r.Close();
  const std::string text = dir.Read("run.txt");
  std::vector<ScriptCommand> commands;
  ASSERT_TRUE(ParseScript(text, commands, error)) << error << "\n" << text;
  ASSERT_EQ(commands.size(), 7u) << text;
  EXPECT_EQ(commands[0].What, ScriptCommand::Kind::Wait);
  EXPECT_EQ(commands[0].Count, 3);
  EXPECT_EQ(commands[1].Key, key::kDown);
  EXPECT_EQ(commands[2].Count, 1);
  EXPECT_EQ(commands[3].Key, key::kShift);
  EXPECT_TRUE(commands[3].Shift);
  EXPECT_EQ(commands[4].What, ScriptCommand::Kind::KeyUp);
  EXPECT_EQ(commands[5].Key, 123);
  EXPECT_EQ(commands[6].Count, 2) << "the steps after the last key are kept";
}

TEST(InputRecorder, UnwritableFileIsReported) {
  test::TempDir dir;
  InputRecorder r;
  std::string error;
  EXPECT_FALSE(r.Open(dir / "no/such/folder/run.txt", "field", error));
  EXPECT_NE(error.find("cannot write"), std::string::npos);
}

// user-dirs.dirs expanded "$HOMEX/Pics" as the home folder + "X/Pics", kept \" as it stood and
// ignored "${HOME}": the value is read as the file's own format has it.
TEST(PicturesFromUserDirs, FollowsTheFilesOwnFormat) {
  struct Case {
    const char* text;
    const char* folder;
  } cases[] = {
      {"XDG_PICTURES_DIR=\"$HOME/Pics\"\n", "/h/Pics"},
      {"XDG_PICTURES_DIR=\"$HOME\"\n", "/h"},
      {"XDG_PICTURES_DIR=\"${HOME}/Pics\"\n", "/h/Pics"},
      {"XDG_PICTURES_DIR=\"$HOMEX/Pics\"\n", ""},
      {"XDG_PICTURES_DIR=\"/srv/My \\\"Best\\\" \\\\ Pics\"\n", "/srv/My \"Best\" \\ Pics"},
      {"# XDG_PICTURES_DIR=\"/no\"\n  XDG_PICTURES_DIR=\"/yes\" # comment\n", "/yes"},
      {"XDG_PICTURES_DIR=\"/a\"\nXDG_PICTURES_DIR=\"/b\"\n", "/b"},
      {"XDG_PICTURES_DIR=\"/unclosed\n", ""},
      {"XDG_PICTURES_DIR=\"Pics\"\n", ""},
      {"XDG_PICTURES_DIR=\"/ends in a backslash\\", ""},
      {"XDG_MUSIC_DIR=\"/music\"\n", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(PicturesFromUserDirs(c.text, "/h"), c.folder) << c.text;
}

// A read-only pictures folder was reported as "No such file or directory", a file in the folder's
// place and "cannot create" gave no reason at all.
TEST(SaveScreenshot, FailuresSayTheRealReason) {
  test::TempDir dir;
  dir.Write("file", "x");
  // A link to nowhere under the picture's name: the name looks free, the claim finds it taken.
  std::filesystem::create_directories(dir / "taken");
  std::filesystem::create_symlink(dir / "nowhere", dir / "taken/Orvanta-2026-01-01_00-00-00.png");
  std::tm when{};
  when.tm_year = 126;
  when.tm_mday = 1;
  const Picture picture(4, 4, kWhite);
  struct Case {
    std::string folder, says;
  } cases[] = {
      {dir / "file", "cannot make the folder " + (dir / "file") + ": Not a directory"},
      {dir / "taken", "cannot create " + (dir / "taken/Orvanta-2026-01-01_00-00-00.png") + ": File exists"},
      {dir / "ro/Orvanta", "cannot make the folder " + (dir / "ro/Orvanta") + ": Permission denied"},
  };
  // Permissions do not stop root.
  const bool root = ::geteuid() == 0;
  std::filesystem::create_directories(dir / "ro");
  std::filesystem::permissions(dir / "ro", std::filesystem::perms(0555));
  for (const auto& c : cases) {
    if (root && c.says.find("Permission") != std::string::npos) continue;
    std::string error;
    EXPECT_EQ(SaveScreenshot(c.folder, when, picture, error), "");
    EXPECT_EQ(error, c.says);
  }
  std::filesystem::permissions(dir / "ro", std::filesystem::perms(0755));
}

// A key-settings file of bad lines printed each one raw: escape sequences reached the terminal,
// a 0 byte cut the name, and 1 MB of them made half a million lines before the first frame.
TEST(InputMap, ProblemsAreEscapedAndCappedWithACount) {
  std::string text = std::string("[keyboard]\nZ = \x1b[31mRed\nX = Na") + '\0' + "me\n";
  for (int i = 0; i < 5000; ++i) text += "junk\n";
  InputMap keys;
  std::vector<std::string> problems;
  keys.LoadText(text, "keys.ini", problems);
  ASSERT_EQ(problems.size(), 41u);
  EXPECT_EQ(problems[0], "keys.ini:2: unknown key \"\\x1b[31mRed\"; Z keeps its keys");
  EXPECT_EQ(problems[1], "keys.ini:3: unknown key \"Na\\x00me\"; X keeps its keys");
  EXPECT_EQ(problems.back(), "keys.ini: 4962 more problems not shown");
  EXPECT_EQ(keys.FromKey(key::kZ), key::kZ) << "the default stands";
}

// --record to a FIFO nobody read hung the start before any window; to a device the recording
// was lost with exit 0; into the data folder it replaced the world's first level.
TEST(InputRecorder, RefusesTargetsThatAreNotItsOwnFile) {
  test::TempDir dir;
  std::filesystem::create_directories(dir / "w");
  dir.Write("w/LinkMap.olvl", "[GEN]\n");
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  std::filesystem::create_directory_symlink(dir / "w", dir / "link");
  struct Case {
    std::string target, data, why;
  } cases[] = {
      {dir / "fifo", "", "not a regular file"},
      {"/dev/full", "", "not a regular file"},
      {dir / "w", "", "Is a directory"},
      {dir / "w/LinkMap.olvl", dir / "w", "data folder"},
      {dir / "w/new.txt", dir / "w/", "data folder"},
      {dir / "link/../w/LinkMap.olvl", dir / "link", "data folder"},
      {dir / "link/LinkMap.olvl", dir / "w", "data folder"},
  };
  for (const auto& c : cases) {
    InputRecorder r;
    std::string error;
    EXPECT_FALSE(r.Open(c.target, "field", error, c.data)) << c.target;
    EXPECT_NE(error.find(c.why), std::string::npos) << c.target << ": " << error;
  }
  EXPECT_EQ(dir.Read("w/LinkMap.olvl"), "[GEN]\n");
  InputRecorder beside;
  std::string error;
  EXPECT_TRUE(beside.Open(dir / "wx.txt", "field", error, dir / "w")) << "a neighbour's name is not inside: " << error;
}

// A full disk lost the recording silently: the first failed write is kept for the shell to report.
TEST(InputRecorder, FailedWriteIsReported) {
  test::TempDir dir;
  InputRecorder r;
  std::string error;
  ASSERT_TRUE(r.Open(dir / "run.txt", "field", error)) << error;
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 200;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  for (int i = 0; i < 100; ++i) r.Key(i % 2 == 0, key::kDown, false), r.Step();
  r.Close();
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_NE(r.WriteError().find("run.txt was not written: File too large"), std::string::npos) << r.WriteError();
}

}  // namespace
}  // namespace orv
