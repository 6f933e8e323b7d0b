// A player's run: set-up and end around the shell loop.
#include "app/desktop_session.h"

#include <cstdio>
#include <iostream>

#include "app/music_settings.h"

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

SoundDevice& Started(SoundDevice& sound, const Options& options) {
  if (options.Verbose && !sound.Problem().empty()) std::fprintf(stderr, "orvanta: %s\n", sound.Problem().c_str());
  return sound;
}

}  // namespace

DesktopSession::DesktopSession(const Options& options, WindowSystem& windows, TickSource& clock,
                               std::unique_ptr<SoundDevice> sound, bool fieldRests)
    : options_(options),
      ticks_(clock),
      sound_(std::move(sound)),
      boxes_(windows.Boxes()),
      services_{options.DataDir, ticks_, Started(*sound_, options), boxes_, rng_, {}},
      socket_(MakeTcpClientSocket()),
      program_(services_, socket_.get(), options.FrontEnd),
      keys_(LoadKeySettings(options)),
      loop_(program_, windows, clock, DesktopSettings(options), std::cerr),
      comforts_(program_, ticks_, boxes_, keys_, recorder_) {
  ApplyMusicSettings(options.Music, options.Verbose, services_.SoundStatus, *sound_);
  program_.AllowRest(fieldRests);
  OnScreenshot(nullptr);
  loop_.SetComforts(&comforts_);
  loop_.SetSound(sound_.get());
}

void DesktopSession::OnScreenshot(std::function<void(const std::string&)> saved) {
  comforts_.OnScreenshot([this, saved = std::move(saved)](const std::string& path) {
    loop_.Notify("Screenshot saved to " + path);
    if (saved) saved(path);
  });
}

int DesktopSession::Start() {
  if (!options_.RecordFile.empty()) {
    std::string why;
    // Asked for and impossible, the recording stops the start: a run the player meant to keep
    // would otherwise be lost.
    if (!recorder_.Open(options_.RecordFile, options_.Screen, why, options_.DataDir)) {
      std::fprintf(stderr, "orvanta: %s\n", why.c_str());
      return 2;
    }
  }
  ScreenId first = ScreenId::Intro;
  ScreenFromName(options_.Screen, first);
  program_.Open(first);
  if (std::string why; options_.Continue && !program_.ContinueSaved(first, why))
    std::fprintf(stderr, "orvanta: --continue: %s; a new game starts\n", why.c_str());
  if (std::string why; !options_.Level.empty() && !program_.StartAt(first, options_.Level, options_.At, why))
    std::fprintf(stderr, "orvanta: --level: %s; the game starts as it always does\n", why.c_str());
  return 0;
}

int DesktopSession::Finish() {
  recorder_.Close();
  if (!recorder_.WriteError().empty()) {
    std::fprintf(stderr, "orvanta: %s\n", recorder_.WriteError().c_str());
    return 1;
  }
  return 0;
}

}  // namespace orv
