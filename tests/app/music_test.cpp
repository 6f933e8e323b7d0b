// Music through the game's own callers, heard by a fake sound service: level openings, the battle,
// missing pieces, and the player's settings.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <memory>
#include <string>
#include <vector>

#include "app/music_settings.h"
#include "battle/battle_screen.h"
#include "core/data_file.h"
#include "core/headless_services.h"
#include "core/sound.h"
#include "field_screen/field_screen.h"
#include "field/level.h"
#include "platform/message_box.h"
#include "platform/tick.h"
#include "support/music_files.h"
#include "support/temp_dir.h"

namespace orv {
namespace {

// Records what the game asked for, as "play NAME loop|once", "fade", "stop" and "volume N".
class FakeSound : public SoundDevice {
 public:
  void PlayWav(const std::string& path) override { last_ = path; }
  std::string PlayMusic(const std::string& path, bool repeat) override {
    if (path.find("broken") != std::string::npos) return "not music";
    Log.push_back("play " + std::filesystem::path(path).filename().string() + (repeat ? " loop" : " once"));
    return "";
  }
  void FadeOutMusic() override { Log.push_back("fade"); }
  void SetMusicVolume(int percent) override { Log.push_back("volume " + std::to_string(percent)); }
  int CloseAll(std::string& errorText) override {
    errorText = CloseError;
    Log.push_back("stop");
    return CloseError.empty() ? 0 : 263;
  }
  std::string LastSound() const override { return last_; }

  std::vector<std::string> Log;
  std::string CloseError;

 private:
  std::string last_;
};

struct MusicWorld {
  MusicWorld() {
    // Found without regard to letter case, like every data file.
    Dir.Write("music/Crossroads.OGG", "ogg bytes");
    Dir.Write("music/village.ogg", "ogg bytes");
    Dir.Write("music/battle.ogg", "ogg bytes");
    Dir.Write("music/broken.ogg", "not ogg");
    Dir.Write("music/inn.wav", "wav bytes");
    for (const auto& [level, piece] : std::vector<std::pair<std::string, std::string>>{
             {"LinkMap", "crossroads"}, {"Hub2", "crossroads"}, {"Village", "village"}, {"Silent", ""},
             {"Lost", "nowhere"}, {"Broken", "broken"}, {"Hub3", "CROSSROADS"}, {"Inn", "inn"}, {"Climb", "../Music/village"}}) {
      const std::string file = Dir.Write(level + ".olvl", "");
      WriteIniValue(file, "GEN", "SWIDTH", "320");
      if (!piece.empty()) WriteIniValue(file, "GEN", "MUSIC", piece);
    }
    ForgetPathCache();
  }
  void Open(const std::string& level) {
    Field.LevelPath = Dir.Path() + "\\" + level + ".olvl";
    OpenLevel(Field);
  }

  test::TempDir Dir;
  FakeSound Sound;
  HeadlessServices Headless{Dir.Path(), 1000, Sound};
  FakeTickSource& Ticks = Headless.Ticks;
  ScriptedMessageBoxes& Boxes = Headless.Boxes;
  Services& Svc = Headless.Svc;
  Game G;
  FieldScreen Field{G, Svc};
};

TEST(Music, LevelToLevel) {
  struct Case {
    std::vector<std::string> levels;
    std::vector<std::string> heard;
  };
  const Case cases[] = {
      {{"LinkMap"}, {"play Crossroads.OGG loop"}},
      // The same piece plays on, also when the level itself opens again.
      {{"LinkMap", "Hub2", "Hub3", "LinkMap"}, {"play Crossroads.OGG loop"}},
      {{"LinkMap", "Village", "LinkMap"}, {"play Crossroads.OGG loop", "play village.ogg loop", "play Crossroads.OGG loop"}},
      // No piece, or one that is missing or broken: the old one fades out; silence fades nothing.
      {{"LinkMap", "Silent", "Silent", "Village"}, {"play Crossroads.OGG loop", "fade", "play village.ogg loop"}},
      {{"Village", "Lost", "Lost"}, {"play village.ogg loop", "fade"}},
      {{"Village", "Broken"}, {"play village.ogg loop", "fade"}},
      {{"Lost", "Silent"}, {}},
      // A name is one file of the music folder: no path climbs elsewhere.
      {{"Village", "Climb"}, {"play village.ogg loop", "fade"}},
      {{"Inn"}, {"play inn.wav loop"}},
  };
  for (const Case& c : cases) {
    MusicWorld w;
    for (const std::string& level : c.levels) w.Open(level);
    EXPECT_EQ(w.Sound.Log, c.heard) << testing::PrintToString(c.levels);
  }
}

TEST(Music, MissingPieceIsOneVerboseLineNamingIt) {
  for (bool verbose : {false, true}) {
    MusicWorld w;
    w.Svc.SoundStatus.Verbose = verbose;
    testing::internal::CaptureStderr();
    w.Open("Lost");
    w.Open("Silent");
    const std::string err = testing::internal::GetCapturedStderr();
    if (verbose) {
      EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
      EXPECT_NE(err.find("music \"nowhere\" not played"), std::string::npos) << err;
    } else {
      EXPECT_EQ(err, "");
    }
  }
}

TEST(Music, BattlePlaysItsPieceOnceAndItsCloseStopsIt) {
  MusicWorld w;
  w.Open("LinkMap");
  BattleScreen b(w.Svc);
  BattleLoad(b);
  BattleClose(b);
  EXPECT_EQ(w.Sound.Log, (std::vector<std::string>{"play Crossroads.OGG loop", "play battle.ogg once", "stop"}));
  EXPECT_TRUE(w.Boxes.Log.empty());
  // A close that fails says so in the box; after a stop the same level piece starts again.
  w.Sound.CloseError = "The device is not ready.";
  StopMusic(w.Sound, w.Boxes, w.Svc.SoundStatus);
  ASSERT_EQ(w.Boxes.Log.size(), 1u);
  EXPECT_EQ(w.Boxes.Log[0].Title, "MCI ERROR");
  EXPECT_EQ(w.Boxes.Log[0].Text, "The device is not ready.");
  w.Open("LinkMap");
  EXPECT_EQ(w.Sound.Log.back(), "play Crossroads.OGG loop");
}

TEST(Music, SettingsFileAndFlag) {
  struct Case {
    std::string file;  // music.ini in the configuration folder; "" for none
    std::string flag;  // --music; "" for none
    std::vector<std::string> heard;
  };
  const Case cases[] = {
      {"", "", {"volume 100", "play Crossroads.OGG loop"}},
      {"[Music]\nOn=no\n", "", {"volume 100"}},
      {"[Music]\nOn=yes\nVolume=35\n", "", {"volume 35", "play Crossroads.OGG loop"}},
      {"[Music]\nVolume=0\n", "", {"volume 0"}},
      // The flag wins for its run; a volume also turns music on.
      {"[Music]\nOn=off\nVolume=35\n", "60", {"volume 60", "play Crossroads.OGG loop"}},
      {"[Music]\nOn=off\n", "on", {"volume 100", "play Crossroads.OGG loop"}},
      {"[Music]\nVolume=35\n", "off", {"volume 35"}},
      // A bad value is reported and leaves the default.
      {"[Music]\nOn=maybe\nVolume=300\n", "", {"volume 100", "play Crossroads.OGG loop"}},
  };
  for (const Case& c : cases) {
    test::TempDir config;
    if (!c.file.empty()) config.Write("orvanta/music.ini", c.file);
    const char* old = std::getenv("XDG_CONFIG_HOME");
    const std::string saved = old ? old : "";
    setenv("XDG_CONFIG_HOME", config.Path().c_str(), 1);
    MusicWorld w;
    testing::internal::CaptureStderr();
    ApplyMusicSettings(c.flag, false, w.Svc.SoundStatus, w.Sound);
    const std::string err = testing::internal::GetCapturedStderr();
    if (old) setenv("XDG_CONFIG_HOME", saved.c_str(), 1); else unsetenv("XDG_CONFIG_HOME");
    w.Open("LinkMap");
    EXPECT_EQ(w.Sound.Log, c.heard) << c.file << " --music " << c.flag;
    EXPECT_EQ(err.find("maybe") != std::string::npos, c.file.find("maybe") != std::string::npos) << err;
  }
}

TEST(Music, FlagValues) {
  struct Case {
    std::string value;
    bool ok, on;
    int volume;
  };
  const Case cases[] = {{"on", true, true, 100},  {"OFF", true, false, 100}, {"0", true, false, 100},
                        {"1", true, true, 1},     {"100", true, true, 100},  {"101", false, true, 100},
                        {"-5", false, true, 100}, {"", false, true, 100},    {"loud", false, true, 100}};
  for (const Case& c : cases) {
    MusicSettings s;
    std::string error;
    EXPECT_EQ(ParseMusicFlag(c.value, s, error), c.ok) << c.value;
    EXPECT_EQ(s.On, c.on) << c.value;
    EXPECT_EQ(s.Volume, c.volume) << c.value;
  }
}

// A MIDI file saved as a level's music froze the desktop game for good: the mixer's synthesiser
// held the audio lock, stderr grew by megabytes a second and SIGTERM went unheard. Now the piece
// is refused in one line and SIGTERM ends the game through its quit path. Run by ctest with a
// time limit, so a hang fails the test.
TEST(MusicHang, SigtermEndsTheDesktopGameWhoseMusicIsMidi) {
  test::TempDir dir;
  dir.Write("Music/crossroads.ogg", test::MidiWithEndlessTrack());
  const std::string level = dir.Write("LinkMap.olvl", "");
  WriteIniValue(level, "GEN", "SWIDTH", "320");
  WriteIniValue(level, "GEN", "MUSIC", "crossroads");
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  for (const std::string& set : std::vector<std::string>{"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy",
                                                         "HOME=" + dir.Path(), "XDG_CONFIG_HOME=" + dir.Path() + "/config"})
    env.push_back(set);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  const std::string exe = std::string(ORVANTA_BIN_DIR) + "/orvanta", err = dir / "stderr.txt";
  std::vector<std::string> args{exe, "--screen", "field", "--data", dir.Path(), "--verbose"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, exe.c_str(), &files, nullptr, argv.data(), envp.data()), 0);
  posix_spawn_file_actions_destroy(&files);
  // Time to open the level and start its music: the freeze came within its first frames.
  std::this_thread::sleep_for(std::chrono::seconds(3));
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status)) << "status " << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  std::stringstream text;
  text << std::ifstream(err).rdbuf();
  EXPECT_LT(text.str().size(), 16384u);
  EXPECT_NE(text.str().find("music \"crossroads\" not played"), std::string::npos) << text.str();
  EXPECT_NE(text.str().find("not an Ogg Vorbis file"), std::string::npos) << text.str();
}

}  // namespace
}  // namespace orv
