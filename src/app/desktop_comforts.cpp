// The desktop's additions to the shell loop.
#include "app/desktop_comforts.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "app/screenshot_file.h"

namespace orv {

namespace {

constexpr uint32_t kTimerTick = 35;

}  // namespace

BoxResult AnsweredBoxes::Show(const std::string& text, const std::string& title, BoxIcon icon, BoxButtons buttons) {
  BoxResult r = inner_.Show(text, title, icon, buttons);
  if (buttons == BoxButtons::YesNo) Answers.push_back(r);
  return r;
}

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

DesktopComforts::DesktopComforts(Program& program, PausableTickSource& ticks, AnsweredBoxes& boxes,
                                 const InputMap& keys, InputRecorder& recorder)
    : program_(program),
      ticks_(ticks),
      boxes_(boxes),
      keys_(keys),
      recorder_(recorder),
      recordClock_(ticks.Now()),
      recordedFrames_{program.Frames(ScreenId::Intro), program.Frames(ScreenId::Field), program.Frames(ScreenId::Battle)} {}

void DesktopComforts::Key(ScreenId id, const Event& e, Window* window) {
  const bool down = e.Type == EventType::KeyDown;
  if (down && ShellKey(id, e, window)) return;
  if (!down && swallowedUps_.erase(e.Key)) return;
  Event mapped = e;
  mapped.Key = e.GameKey ? e.Key : keys_.FromKey(e.Key);
  if (mapped.Key == 0) return;  // a setting took this key away from the game
  // A held pad shoulder is Shift to the game, as a held Shift key is.
  if (padKeys_.ShiftHeld() && mapped.ShiftState == 0) mapped.ShiftState = 1, mapped.Shift = true;
  Deliver(id, mapped);
}

bool DesktopComforts::ShellKey(ScreenId id, const Event& e, Window* window) {
  const bool fullscreenKey = e.Key == key::kF11 || (e.Key == key::kReturn && (e.ShiftState & 4));
  if (!fullscreenKey && e.Key != key::kF12) return false;
  // The shell's own keys never reach the game.
  swallowedUps_.insert(e.Key);
  if (e.Key == key::kF12)
    Screenshot(id);
  else if (window)
    window->SetFullscreen(!window->Fullscreen());
  return true;
}

void DesktopComforts::Screenshot(ScreenId id) {
  std::string why;
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const std::string path = SaveScreenshot(ScreenshotFolder(), local, program_.Shown(id), why);
  if (path.empty())
    std::fprintf(stderr, "orvanta: no screenshot: %s\n", why.c_str());
  else
    std::fprintf(stderr, "orvanta: screenshot saved to %s\n", path.c_str());
  if (!path.empty() && screenshotSaved_) screenshotSaved_(path);
}

void DesktopComforts::Deliver(ScreenId id, Event e) {
  if (e.Type == EventType::KeyDown) held_[e.Key] = id;
  if (e.Type == EventType::KeyUp) held_.erase(e.Key);
  const bool focused = id == program_.Focus();
  const bool typing = focused && program_.Typing();
  program_.Handle(id, e);
  if (!focused) return;
  Answers();
  // The frames a resting field passed over came before this key. (A timer tick that is due has
  // not run yet: the pass after this key runs it.)
  if (id == ScreenId::Field) RecordWaits();
  recorder_.Key(e.Type == EventType::KeyDown, e.Key, e.ShiftState == 1, typing);
}

void DesktopComforts::Pad(const Event& e) {
  switch (e.Type) {
    case EventType::PadButtonDown:
    case EventType::PadButtonUp:
      if (e.Button < 0 || e.Button >= kPadButtonCount) return;
      pads_[e.Pad].Buttons[static_cast<size_t>(e.Button)] = e.Type == EventType::PadButtonDown;
      break;
    case EventType::PadStick:
      pads_[e.Pad].StickX = e.X;
      pads_[e.Pad].StickY = e.Y;
      break;
    case EventType::PadRemoved:
      pads_.erase(e.Pad);
      break;
    default:
      return;
  }
  PadChanged();
}

void DesktopComforts::PadChanged() {
  for (Event e : padKeys_.Update(keys_, MergePads(pads_))) Deliver(program_.Focus(), e);
}

void DesktopComforts::Focus(const Event& e) {
  sawFocus_ = true;
  if (e.Type == EventType::Activate) focused_.insert(e.WindowId);
  if (e.Type == EventType::Deactivate) focused_.erase(e.WindowId);
}

void DesktopComforts::Pause() {
  while (!held_.empty()) {
    auto [k, screen] = *held_.begin();
    Event up;
    up.Type = EventType::KeyUp;
    up.Key = k;
    Deliver(screen, up);
  }
  // The pad's keys were among those let go just now.
  pads_.clear();
  padKeys_.ReleaseAll();
  ticks_.Pause();
}

void DesktopComforts::AfterPass() {
  if (!recorder_.IsOpen()) return;
  Answers();
  RecordWaits();
}

void DesktopComforts::Mouse(const Event& e) {
  if (e.Type == EventType::MouseMove) {
    recorder_.Line("move " + std::to_string(e.X) + " " + std::to_string(e.Y));
  } else if (e.Button == 1) {
    recorder_.Line("click " + std::to_string(e.X) + " " + std::to_string(e.Y));
  }
}

void DesktopComforts::Answers() {
  // Every answer given to a box goes into the recording before the input or step that asked.
  for (BoxResult r : boxes_.Answers) recorder_.Line(r == BoxResult::Yes ? "answer yes" : "answer no");
  boxes_.Answers.clear();
}

void DesktopComforts::Closed() {
  Answers();
  recorder_.Line("close");
}

void DesktopComforts::RecordWaits() {
  if (!recorder_.IsOpen()) return;
  // A screen that runs by frames waits a frame a step; the others a timer tick. Frames that pass
  // while a screen is not focused are no steps of the recording.
  const ScreenId focus = program_.Focus();
  for (ScreenId s : kScreenIds)
    if (s != focus) recordedFrames_[static_cast<size_t>(s)] = program_.Frames(s);
  int64_t& recorded = recordedFrames_[static_cast<size_t>(focus)];
  if (program_.Frames(focus) >= 0) {
    for (recorded = std::max<int64_t>(recorded, 0); recorded < program_.Frames(focus); ++recorded) recorder_.Step();
    recordClock_ = ticks_.Now();
  } else {
    while (TicksSince(ticks_.Now(), recordClock_) >= kTimerTick) {
      recordClock_ += kTimerTick;
      recorder_.Step();
    }
  }
}

}  // namespace orv
