// The desktop shell: one SDL window per open screen, paced by the real clock. Between passes it
// waits for events until some screen has work instead of spinning; handlers run only between
// passes, on this one thread. It also carries what a desktop player expects around the game:
// resizable and fullscreen windows, key settings and game pads, screenshots, a pause while the
// game's windows are in the background, and recording the input as a replayable script.
#include <array>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <map>
#include <set>

#include "app/input_map.h"
#include "app/input_recorder.h"
#include "app/level_watch.h"
#include "app/music_settings.h"
#include "app/program.h"
#include "app/run.h"
#include "app/screenshot_file.h"
#include "core/failure.h"
#include "platform/process_info.h"
#include "platform/window.h"

namespace orv {

namespace {

constexpr ScreenId kScreens[] = {ScreenId::Intro, ScreenId::Field, ScreenId::Battle};
// With nothing due, wake now and then anyway: cheap, and the loop never sleeps unboundedly.
constexpr int kIdleWaitMs = 500;
// While paused only input can wake the shell; the timeout merely bounds the sleep.
constexpr int kPausedWaitMs = 1000;
constexpr uint32_t kTimerTick = 35;
// With --watch the shell looks at the level's files this often: a save shows well within half a
// second, and a few stat calls ten times a second cost nothing measurable.
constexpr int kWatchMs = 100;

struct ShellWindow {
  std::unique_ptr<Window> W;
  bool Visible = false;
  bool MustPresent = true;  // exposed, or never presented
  Picture LastShown;
};

// Passes boxes through and remembers the answers, so a recording can give them back in order.
class AnsweredBoxes : public MessageBoxes {
 public:
  explicit AnsweredBoxes(MessageBoxes& inner) : inner_(inner) {}
  BoxResult Show(const std::string& text, const std::string& title, BoxIcon icon, BoxButtons buttons) override {
    BoxResult r = inner_.Show(text, title, icon, buttons);
    if (buttons == BoxButtons::YesNo) Answers.push_back(r);
    return r;
  }
  std::vector<BoxResult> Answers;

 private:
  MessageBoxes& inner_;
};

// The merged state of every pad: buttons pressed on any, the stick pushed furthest.
PadState MergePads(const std::map<int, PadState>& pads) {
  PadState merged;
  long best = -1;
  for (const auto& [id, p] : pads) {
    for (int i = 0; i < kPadButtonCount; ++i) merged.Buttons[i] = merged.Buttons[i] || p.Buttons[i];
    const long reach = static_cast<long>(p.StickX) * p.StickX + static_cast<long>(p.StickY) * p.StickY;
    if (reach > best) {
      best = reach;
      merged.StickX = p.StickX;
      merged.StickY = p.StickY;
    }
  }
  return merged;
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

  InputMap keys;
  {
    std::vector<std::string> problems;
    const std::string path = options.KeysFile.empty() ? DefaultKeySettingsPath() : options.KeysFile;
    // The file in the configuration folder is optional; one named on the command line is not.
    if (!path.empty() && !keys.LoadFile(path, problems) && !options.KeysFile.empty())
      std::fprintf(stderr, "orvanta: cannot read the key settings %s; the default keys stand\n", path.c_str());
    for (const std::string& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
  }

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

  LevelWatch watch;
  uint32_t lastWatch = clock.Now();

  std::array<ShellWindow, 3> shell;
  bool customCursor = false;
  bool firstShown = false;
  ScreenId first = ScreenId::Intro;
  ScreenFromName(options.Screen, first);
  program.Open(first);

  auto screenOf = [&](uint32_t windowId, ScreenId& id) {
    for (ScreenId s : kScreens) {
      const ShellWindow& w = shell[static_cast<size_t>(s)];
      if (w.W && w.W->Id() == windowId) {
        id = s;
        return true;
      }
    }
    return false;
  };
  auto windowOf = [&](uint32_t windowId) -> Window* {
    ScreenId id;
    return screenOf(windowId, id) ? shell[static_cast<size_t>(id)].W.get() : nullptr;
  };

  // Every answer given to a box goes into the recording before the input or step that asked.
  auto recordAnswers = [&] {
    for (BoxResult r : boxes.Answers) recorder.Line(r == BoxResult::Yes ? "answer yes" : "answer no");
    boxes.Answers.clear();
  };

  // The replay's "wait 1": a field frame (drawn, or passed over while the field rested), or a
  // 35 ms tick of the other windows.
  uint32_t recordClock = ticks.Now();
  uint64_t recordedFrames = program.FieldFrames();
  auto recordWaits = [&] {
    if (!recorder.IsOpen()) return;
    if (program.Focus() == ScreenId::Field) {
      for (; recordedFrames < program.FieldFrames(); ++recordedFrames) recorder.Step();
      recordClock = ticks.Now();
    } else {
      recordedFrames = program.FieldFrames();
      while (TicksSince(ticks.Now(), recordClock) >= kTimerTick) {
        recordClock += kTimerTick;
        recorder.Step();
      }
    }
  };

  // Keys held down, by the screen they went to, so they can be let go when the game pauses.
  std::map<int, ScreenId> held;
  auto deliverKey = [&](ScreenId id, Event e) {
    if (e.Type == EventType::KeyDown) held[e.Key] = id;
    if (e.Type == EventType::KeyUp) held.erase(e.Key);
    const bool focused = id == program.Focus();
    const bool typing = focused && program.Typing();
    program.Handle(id, e);
    if (focused) {
      recordAnswers();
      // The frames a resting field passed over came before this key. (A timer tick that is due
      // has not run yet: the pass after this key runs it.)
      if (id == ScreenId::Field) recordWaits();
      recorder.Key(e.Type == EventType::KeyDown, e.Key, e.ShiftState == 1, typing);
    }
  };

  PadKeys padKeys;
  std::map<int, PadState> pads;
  auto padChanged = [&] {
    for (Event e : padKeys.Update(keys, MergePads(pads))) deliverKey(program.Focus(), e);
  };

  std::set<uint32_t> focusedWindows;
  bool sawFocus = false;  // until the desktop says otherwise, the game has the focus
  bool paused = false;
  std::set<int> swallowedUps;  // keys the shell took for itself: their releases stay with it

  while (!program.QuitRequested()) {
    // A question asked now belongs to the window it is about: stays above it, keeps it waiting.
    auto ownBoxes = [&](ScreenId id) {
      const ShellWindow& w = shell[static_cast<size_t>(id)];
      windows.Boxes().SetOwner(w.W ? w.W->Id() : 0);
    };
    // Half the period: a wake-up that comes a millisecond early must not wait a whole period more.
    if (options.Watch && TicksSince(clock.Now(), lastWatch) >= kWatchMs / 2) {
      lastWatch = clock.Now();
      // The reopened level's frame is drawn by the pass that follows.
      watch.Poll(program, std::cerr);
    }
    if (!paused) {
      ownBoxes(program.Focus());
      const unsigned changed = program.Pass();
      if (recorder.IsOpen()) {
        recordAnswers();
        recordWaits();
      }
      for (ScreenId s : kScreens) {
        ShellWindow& w = shell[static_cast<size_t>(s)];
        if (!program.IsOpen(s)) continue;
        if (!w.W) {
          w.W = windows.Open(Program::Caption(s), Program::Width(s), Program::Height(s), s == ScreenId::Intro);
          if (!w.W) return 1;
          w.Visible = true;
          if (options.Fullscreen) w.W->SetFullscreen(true);
        }
        if (w.Visible != program.IsVisible(s)) {
          w.Visible = program.IsVisible(s);
          w.W->Show(w.Visible);
          w.MustPresent = w.Visible;
        }
        if (!w.Visible) continue;
        // An idle screen redraws the same picture again and again; showing it again would cost
        // the desktop far more than comparing it, so only a changed (or exposed) frame is presented.
        const Picture& picture = program.Shown(s);
        if ((changed & (1u << static_cast<unsigned>(s))) || w.MustPresent) {
          if (w.MustPresent || !(picture == w.LastShown)) {
            w.W->Present(picture);
            w.LastShown = picture;  // same size every frame: copies without allocating
            if (!firstShown && options.Verbose)
              std::fprintf(stderr, "orvanta: first frame shown %ld ms after start\n", MsSinceProcessStart());
            firstShown = true;
          }
          w.MustPresent = false;
        }
      }
      // Clickable icons of the front end show its own pointer.
      if (program.Intro && shell[0].W && program.Intro->CustomCursor != customCursor) {
        customCursor = program.Intro->CustomCursor;
        shell[0].W->SetCursor(customCursor ? program.Intro->picCursor : Picture(), 1, 1);
      }
    }
    // Handle what has arrived; wait for more only while nothing is due.
    int wait = kPausedWaitMs;
    if (!paused) {
      int64_t due = program.MsUntilWork();
      wait = due < 0 || due > kIdleWaitMs ? kIdleWaitMs : static_cast<int>(due);
      // A piece of music waiting for the old one to fade starts from here.
      if (const int soundDue = sound->Pump(); soundDue >= 0 && soundDue < wait) wait = soundDue;
    }
    if (options.Watch) wait = std::min(wait, kWatchMs);
    while (auto e = windows.WaitEvent(wait)) {
      wait = 0;
      ScreenId id = program.Focus();
      const bool known = screenOf(e->WindowId, id);
      ownBoxes(id);
      switch (e->Type) {
        case EventType::Expose:
          if (known) shell[static_cast<size_t>(id)].MustPresent = true;
          break;
        case EventType::Activate:
          sawFocus = true;
          focusedWindows.insert(e->WindowId);
          break;
        case EventType::Deactivate:
          sawFocus = true;
          focusedWindows.erase(e->WindowId);
          break;
        case EventType::Close:
          program.Close(id);
          if (id == program.Focus()) {
            recordAnswers();
            recorder.Line("close");
          }
          break;
        case EventType::Quit:
          program.QuitAll();
          break;
        case EventType::KeyDown:
        case EventType::KeyUp: {
          const bool down = e->Type == EventType::KeyDown;
          // The shell's own keys never reach the game.
          const bool fullscreenKey = e->Key == key::kF11 || (e->Key == key::kReturn && (e->ShiftState & 4));
          if (down && (fullscreenKey || e->Key == key::kF12)) {
            swallowedUps.insert(e->Key);
            if (e->Key == key::kF12) {
              std::string why;
              std::time_t now = std::time(nullptr);
              std::tm local{};
              localtime_r(&now, &local);
              const std::string path = SaveScreenshot(ScreenshotFolder(), local, program.Shown(id), why);
              if (path.empty())
                std::fprintf(stderr, "orvanta: no screenshot: %s\n", why.c_str());
              else
                std::fprintf(stderr, "orvanta: screenshot saved to %s\n", path.c_str());
            } else if (Window* w = windowOf(e->WindowId)) {
              w->SetFullscreen(!w->Fullscreen());
            }
            break;
          }
          if (!down && swallowedUps.erase(e->Key)) break;
          Event mapped = *e;
          mapped.Key = keys.FromKey(e->Key);
          if (mapped.Key == 0) break;  // a setting took this key away from the game
          // A held pad shoulder is Shift to the game, as a held Shift key is.
          if (padKeys.ShiftHeld() && mapped.ShiftState == 0) mapped.ShiftState = 1, mapped.Shift = true;
          deliverKey(id, mapped);
          break;
        }
        case EventType::PadButtonDown:
        case EventType::PadButtonUp:
          if (e->Button >= 0 && e->Button < kPadButtonCount) {
            pads[e->Pad].Buttons[static_cast<size_t>(e->Button)] = e->Type == EventType::PadButtonDown;
            padChanged();
          }
          break;
        case EventType::PadStick:
          pads[e->Pad].StickX = e->X;
          pads[e->Pad].StickY = e->Y;
          padChanged();
          break;
        case EventType::PadRemoved:
          pads.erase(e->Pad);
          padChanged();
          break;
        case EventType::MouseMove:
        case EventType::MouseDown:
          if (known && id == program.Focus()) {
            if (e->Type == EventType::MouseMove) {
              recorder.Line("move " + std::to_string(e->X) + " " + std::to_string(e->Y));
            } else if (e->Button == 1) {
              recorder.Line("click " + std::to_string(e->X) + " " + std::to_string(e->Y));
            }
          }
          program.Handle(id, *e);
          recordAnswers();
          break;
        default:
          // Typed text is not recorded: it may be a password.
          program.Handle(id, *e);
          break;
      }
      if (program.QuitRequested()) break;
    }

    // In the background the game waits: held keys are let go and its clock stops.
    const bool background = sawFocus && focusedWindows.empty();
    if (background && !paused) {
      while (!held.empty()) {
        auto [k, screen] = *held.begin();
        Event up;
        up.Type = EventType::KeyUp;
        up.Key = k;
        deliverKey(screen, up);
      }
      // The pad's keys were among those let go just now.
      pads.clear();
      padKeys.ReleaseAll();
      ticks.Pause();
      paused = true;
    } else if (!background && paused) {
      ticks.Resume();
      paused = false;
      for (ShellWindow& w : shell) w.MustPresent = true;
    }
  }
  recorder.Close();
  if (atEnd) atEnd(program);
  if (!recorder.WriteError().empty()) {
    std::fprintf(stderr, "orvanta: %s\n", recorder.WriteError().c_str());
    return 1;
  }
  return 0;
}

}  // namespace orv
