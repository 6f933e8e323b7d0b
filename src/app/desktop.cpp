// The desktop shell: one SDL window per open screen, paced by the real clock, on the shared shell
// loop. Between passes the loop waits for events until some screen has work instead of spinning.
// Around the game it carries what a desktop player expects (see desktop_comforts.h) and the
// player's key and music settings.
#include <cstdio>
#include <iostream>

#include "app/desktop_comforts.h"
#include "app/input_map.h"
#include "app/input_recorder.h"
#include "app/music_settings.h"
#include "app/program.h"
#include "app/run.h"
#include "app/shell_loop.h"
#include "platform/failure.h"
#include "platform/window.h"

namespace orv {

namespace {

// With --watch the shell looks at the level's files this often: a save shows well within half a
// second, and a few stat calls ten times a second cost nothing measurable.
constexpr int kWatchMs = 100;

InputMap LoadKeySettings(const Options& options) {
  InputMap keys;
  std::vector<std::string> problems;
  const std::string path = options.KeysFile.empty() ? DefaultKeySettingsPath() : options.KeysFile;
  // The file in the configuration folder is optional; one named on the command line is not.
  if (!path.empty() && !keys.LoadFile(path, problems) && !options.KeysFile.empty())
    std::fprintf(stderr, "orvanta: cannot read the key settings %s; the default keys stand\n", path.c_str());
  for (const std::string& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
  return keys;
}

ShellSettings DesktopSettings(const Options& options) {
  ShellSettings s;
  s.Watch = options.Watch;
  s.WatchEveryMs = kWatchMs;
  s.Fullscreen = options.Fullscreen;
  s.ReportFirstFrame = options.Verbose;
  return s;
}

}  // namespace

int RunDesktop(const Options& options) {
  auto windows = MakeSdlWindowSystem(options.Scale, options.Verbose);
  if (!windows) return 1;
  RealTickSource clock;
  return RunDesktopOn(options, *windows, clock, nullptr);
}

int RunDesktopOn(const Options& options, WindowSystem& windows, TickSource& clock,
                 const std::function<void(Program&)>& atEnd) {
  PausableTickSource ticks(clock);
  auto sound = MakeSdlSound();
  if (options.Verbose && !sound->Problem().empty()) std::fprintf(stderr, "orvanta: %s\n", sound->Problem().c_str());
  AnsweredBoxes boxes(windows.Boxes());
  Random rng;
  Services services{options.DataDir, ticks, *sound, boxes, rng, {}};
  ApplyMusicSettings(options.Music, options.Verbose, services.SoundStatus, *sound);
  auto socket = MakeTcpClientSocket();
  Program program(services, socket.get(), options.FrontEnd);
  // An idle field stops drawing until input comes: an idle game costs next to nothing.
  program.SetFieldRests(true);
  const InputMap keys = LoadKeySettings(options);

  InputRecorder recorder;
  if (!options.RecordFile.empty()) {
    std::string why;
    // Asked for and impossible, the recording stops the start: a run the player meant to keep
    // would otherwise be lost.
    if (!recorder.Open(options.RecordFile, options.Screen, why, options.DataDir)) {
      std::fprintf(stderr, "orvanta: %s\n", why.c_str());
      return 2;
    }
  }
  ShellLoop loop(program, windows, clock, DesktopSettings(options), std::cerr);
  ScreenId first = ScreenId::Intro;
  ScreenFromName(options.Screen, first);
  program.Open(first);
  DesktopComforts comforts(program, ticks, boxes, keys, recorder);
  loop.SetComforts(&comforts);
  loop.SetSound(sound.get());

  const int code = loop.Run();
  if (code != 0) return code;
  recorder.Close();
  if (atEnd) atEnd(program);
  if (!recorder.WriteError().empty()) {
    std::fprintf(stderr, "orvanta: %s\n", recorder.WriteError().c_str());
    return 1;
  }
  return 0;
}

}  // namespace orv
