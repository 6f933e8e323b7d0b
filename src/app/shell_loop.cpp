// The shell loop: passes, presenting, waiting and event routing, the same for every window system.
#include "app/shell_loop.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "app/desktop_comforts.h"
#include "platform/process_info.h"
#include "platform/text.h"

namespace orv {

namespace {

constexpr uint32_t kNoticeMs = 2000;

// A dark band along the window's foot with the line in it, where it covers the least.
void DrawNotice(Picture& p, const std::string& text) {
  static const Font kNoticeFont{"Arial", 8, true, false, false};
  const int h = TextHeight(kNoticeFont) + 4;
  const int w = std::min(p.Width(), TextWidth(text, kNoticeFont) + 8);
  FillRect(p, 0, p.Height() - h, w, h, Rgb(16, 16, 32));
  DrawText(p, 4, p.Height() - h + 2, text, kNoticeFont, Rgb(255, 255, 255));
}

// With nothing due, wake now and then anyway: cheap, and the loop never sleeps unboundedly.
constexpr int kIdleWaitMs = 500;
// While paused only input can wake the shell; the timeout merely bounds the sleep.
constexpr int kPausedWaitMs = 1000;

}  // namespace

ShellLoop::ShellLoop(Program& program, WindowSystem& windows, TickSource& clock, ShellSettings settings,
                     std::ostream& err)
    : program_(program), windows_(windows), clock_(clock), settings_(settings), err_(err), lastWatch_(clock.Now()) {}

int ShellLoop::Run() {
  while (!program_.QuitRequested())
    if (!Step(INT_MAX)) return 1;
  return 0;
}

bool ShellLoop::Step(int maxWaitMs) {
  Watch();
  if (!paused_ && !PassAndPresent()) return false;
  Pump(WaitMs(maxWaitMs));
  FollowFocus();
  return true;
}

void ShellLoop::Watch() {
  // Half the period: a wake-up that comes a millisecond early must not wait a whole period more.
  if (!settings_.Watch || TicksSince(clock_.Now(), lastWatch_) < static_cast<uint32_t>(settings_.WatchEveryMs / 2))
    return;
  lastWatch_ = clock_.Now();
  // A reopened level's frame is drawn by the pass that follows.
  program_.FollowFiles(err_);
}

bool ShellLoop::PassAndPresent() {
  OwnBoxes(program_.Focus());
  if (beforePass_) beforePass_();
  const unsigned changed = program_.Pass();
  if (comforts_) comforts_->AfterPass();
  TakeNotices();
  for (ScreenId s : kScreenIds) {
    if (!program_.IsOpen(s)) continue;
    if (!SyncWindow(s)) return false;
    Present(s, changed & (1u << static_cast<unsigned>(s)));
  }
  UpdateCursor();
  return true;
}

bool ShellLoop::SyncWindows() {
  for (ScreenId s : kScreenIds)
    if (program_.IsOpen(s) && !SyncWindow(s)) return false;
  return true;
}

bool ShellLoop::SyncWindow(ScreenId s) {
  ShellWindow& w = Of(s);
  if (!w.W) {
    w.W = windows_.Open(program_.Caption(s), program_.Width(s), program_.Height(s), program_.HasCloseBox(s));
    if (!w.W) return false;
    w.Visible = true;
    if (settings_.Fullscreen) w.W->SetFullscreen(true);
  }
  if (w.Visible != program_.IsVisible(s)) {
    w.Visible = program_.IsVisible(s);
    w.W->Show(w.Visible);
    w.MustPresent = w.Visible;
  }
  return true;
}

void ShellLoop::PresentAll() {
  for (ScreenId s : kScreenIds)
    if (program_.IsOpen(s) && Of(s).W) Present(s, true);
}

void ShellLoop::Notify(const std::string& text) {
  notice_ = text;
  noticeOn_ = program_.Focus();
  noticeSince_ = clock_.Now();
}

void ShellLoop::TakeNotices() {
  for (ScreenId s : kScreenIds)
    if (std::string text = program_.TakeNotice(s); !text.empty()) Notify(text);
}

bool ShellLoop::NoticeOn(ScreenId id) const {
  return !notice_.empty() && id == noticeOn_ && TicksSince(clock_.Now(), noticeSince_) < kNoticeMs;
}

void ShellLoop::Present(ScreenId id, bool changed) {
  ShellWindow& w = Of(id);
  const bool notice = NoticeOn(id);
  if (notice != w.NoticeShown) w.MustPresent = true;  // the notice comes or goes
  if (!w.Visible || !(changed || w.MustPresent)) return;
  // An idle screen redraws the same picture again and again; showing it again would cost the
  // desktop far more than comparing it, so only a changed (or exposed) frame is presented.
  const Picture& picture = program_.Shown(id);
  if (w.MustPresent || !(picture == w.LastShown)) {
    if (notice) {
      noticed_ = picture;
      DrawNotice(noticed_, notice_);
      w.W->Present(noticed_);
    } else {
      w.W->Present(picture);
    }
    w.NoticeShown = notice;
    w.LastShown = picture;  // same size every frame: copies without allocating
    if (!firstShown_ && settings_.ReportFirstFrame)
      std::fprintf(stderr, "orvanta: first frame shown %ld ms after start\n", MsSinceProcessStart());
    firstShown_ = true;
  }
  w.MustPresent = false;
}

void ShellLoop::UpdateCursor() {
  // A screen may show its own pointer (the front end over its clickable icons); only the front
  // end's window has ever asked for one.
  Window* intro = Of(ScreenId::Intro).W.get();
  const Picture* cursor = program_.Cursor(ScreenId::Intro);
  if (!intro || cursor == cursor_) return;
  cursor_ = cursor;
  intro->SetCursor(cursor_ ? *cursor_ : Picture(), 1, 1);
}

int ShellLoop::WaitMs(int maxWaitMs) {
  // A piece of music waiting for the old one to fade starts from here.
  soundDue_ = !paused_ && sound_ ? sound_->Pump() : -1;
  if (maxWaitMs <= 0) return 0;  // a turn that may not wait needs to know no more
  return std::min(IdleMs(), maxWaitMs);
}

int ShellLoop::IdleMs() {
  int wait = kPausedWaitMs;
  if (!paused_) {
    const int64_t due = program_.MsUntilWork();
    wait = due < 0 || due > kIdleWaitMs ? kIdleWaitMs : static_cast<int>(due);
    if (soundDue_ >= 0 && soundDue_ < wait) wait = soundDue_;
  }
  if (settings_.Watch) wait = std::min(wait, settings_.WatchEveryMs);
  // A notice showing must be taken away on time.
  if (!notice_.empty()) {
    const uint32_t shown = TicksSince(clock_.Now(), noticeSince_);
    if (shown < kNoticeMs) wait = std::min(wait, static_cast<int>(kNoticeMs - shown));
    else notice_.clear();
  }
  return wait;
}

void ShellLoop::Pump(int waitMs) {
  // Handle what has arrived; wait for more only while nothing is due.
  while (auto e = windows_.WaitEvent(waitMs)) {
    waitMs = 0;
    Dispatch(*e);
    if (program_.QuitRequested()) break;
  }
}

void ShellLoop::Dispatch(const Event& e) {
  ScreenId id = program_.Focus();
  const bool known = ScreenOf(e.WindowId, id);
  OwnBoxes(id);
  switch (e.Type) {
    case EventType::Expose:
      if (known) Of(id).MustPresent = true;
      break;
    case EventType::Activate:
    case EventType::Deactivate:
      if (comforts_) comforts_->Focus(e);
      break;
    case EventType::Close:
      program_.Close(id);
      if (comforts_ && id == program_.Focus()) comforts_->Closed();
      break;
    case EventType::Quit:
      program_.QuitAll();
      break;
    case EventType::KeyDown:
    case EventType::KeyUp:
      if (comforts_)
        comforts_->Key(id, e, known ? Of(id).W.get() : nullptr);
      else
        program_.Handle(id, e);
      break;
    case EventType::PadButtonDown:
    case EventType::PadButtonUp:
    case EventType::PadStick:
    case EventType::PadRemoved:
      if (comforts_) comforts_->Pad(e);
      break;
    case EventType::MouseMove:
    case EventType::MouseDown:
      if (comforts_ && known && id == program_.Focus()) comforts_->Mouse(e);
      program_.Handle(id, e);
      if (comforts_) comforts_->Answers();
      break;
    default:
      // Typed text is not recorded: it may be a password.
      program_.Handle(id, e);
      break;
  }
}

void ShellLoop::FollowFocus() {
  // In the background the game waits: held keys are let go and its clock stops.
  if (!comforts_) return;
  const bool background = comforts_->Background();
  if (background && !paused_) {
    comforts_->Pause();
    paused_ = true;
  } else if (!background && paused_) {
    comforts_->Resume();
    paused_ = false;
    for (ShellWindow& w : shell_) w.MustPresent = true;
  }
}

bool ShellLoop::ScreenOf(uint32_t windowId, ScreenId& id) const {
  for (ScreenId s : kScreenIds) {
    const ShellWindow& w = shell_[static_cast<size_t>(s)];
    if (w.W && w.W->Id() == windowId) {
      id = s;
      return true;
    }
  }
  return false;
}

uint32_t ShellLoop::WindowOf(ScreenId id) const {
  const ShellWindow& w = shell_[static_cast<size_t>(id)];
  return w.W ? w.W->Id() : 0;
}

void ShellLoop::OwnBoxes(ScreenId id) { windows_.Boxes().SetOwner(WindowOf(id)); }

}  // namespace orv
