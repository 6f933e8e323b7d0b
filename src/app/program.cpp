// Opening, showing and hiding the three windows, and routing input and time to their screens.
#include "app/program.h"

#include "base/failure.h"
#include "battle/battle_shell.h"
#include "field_screen/field_shell.h"
#include "frontend/intro_shell.h"

namespace orv {

// Keeps one slot per screen, with a visible flag for each and one focus shared by all. Open fills
// an empty slot and Hide only clears the flag, so a hidden screen keeps its state and is shown
// again as it was. Input and time are handed to the screens, and after either one the program
// collects their requests to open another window.
const char* ScreenName(ScreenId id) {
  switch (id) {
    case ScreenId::Intro:
      return "intro";
    case ScreenId::Field:
      return "field";
    case ScreenId::Battle:
      return "battle";
  }
  return "";
}

// Leaves id untouched when the name is unknown, so callers must check the result first.
bool ScreenFromName(const std::string& name, ScreenId& id) {
  for (ScreenId s : kScreenIds)
    if (name == ScreenName(s)) {
      id = s;
      return true;
    }
  return false;
}

Program::Program(Services& services, ClientSocket* socket, FrontEndSettings settings)
    : Svc(services), socket_(socket), settings_(std::move(settings)) {}

bool Program::Typing() const { return IsOpen(focus_) && screens_[Index(focus_)]->Typing(); }

std::unique_ptr<Screen> Program::Make(ScreenId id) {
  switch (id) {
    case ScreenId::Intro:
      return MakeIntroScreen(Svc, socket_, settings_);
    case ScreenId::Field:
      return MakeFieldScreen(Svc);
    case ScreenId::Battle:
      return MakeBattleScreen(Svc);
  }
  return nullptr;
}

void Program::Open(ScreenId id) {
  if (!IsOpen(id)) {
    screens_[Index(id)] = Make(id);
    // AllowRest reaches just the screens that exist when it is called, so a new one gets the
    // remembered setting here, before it is activated.
    screens_[Index(id)]->AllowRest(rests_);
    screens_[Index(id)]->Activate();
  }
  visible_[Index(id)] = true;
  focus_ = id;
}

void Program::Hide(ScreenId id) {
  visible_[Index(id)] = false;
  if (focus_ != id) return;
  // The loop doesn't stop at a match, so the last visible one wins: with battle and intro both
  // showing, focus goes to intro. With none visible it stays where it was.
  for (ScreenId s : {ScreenId::Battle, ScreenId::Field, ScreenId::Intro})
    if (visible_[Index(s)]) focus_ = s;
}

bool Program::QuitRequested() const {
  for (const auto& s : screens_)
    if (s && s->QuitRequested()) return true;
  return false;
}

void Program::FollowRequests() {
  for (ScreenId id : kScreenIds) {
    if (!IsOpen(id)) continue;
    ScreenId target;
    const std::string request = screens_[Index(id)]->TakeOpenRequest();
    if (request.empty() || !ScreenFromName(request, target)) continue;
    // The new window first, then the asking one steps aside.
    Open(target);
    // Open has already moved the focus to the target, so hiding the asking window leaves it there.
    Hide(id);
  }
}

void Program::Handle(ScreenId id, const Event& e) {
  if (!IsOpen(id)) return;
  screens_[Index(id)]->Input(e);
  FollowRequests();
}

void Program::Close(ScreenId id) {
  if (IsOpen(id)) screens_[Index(id)]->Close();
}

void Program::QuitAll() {
  // From the battle down to the front end.
  for (auto s = screens_.rbegin(); s != screens_.rend(); ++s)
    if (*s) (*s)->Quit();
}

unsigned Program::Pass() {
  unsigned changed = 0;
  // Screens at index 1 and 2 that changed give 2 | 4 = 6. The bits are set before requests are
  // followed, so they don't report a window opened by this pass.
  for (ScreenId id : kScreenIds)
    if (IsOpen(id) && screens_[Index(id)]->Pass()) changed |= 1u << Index(id);
  FollowRequests();
  return changed;
}

// The shortest wait among the screens; a negative one means no work is due, so -1, 35 and 20 give
// 20.
int64_t Program::MsUntilWork() {
  int64_t wait = -1;
  for (const auto& s : screens_) {
    const int64_t ms = s ? s->MsUntilWork() : -1;
    if (ms >= 0 && (wait < 0 || ms < wait)) wait = ms;
  }
  return wait;
}

void Program::AllowRest(bool rests) {
  rests_ = rests;
  for (const auto& s : screens_)
    if (s) s->AllowRest(rests);
}

void Program::AdvanceScriptClock(FakeTickSource& ticks) {
  if (IsOpen(focus_)) {
    screens_[Index(focus_)]->AdvanceScriptClock(ticks);
  } else {
    // Keeps the fake clock moving when the focus has no open screen.
    ticks.Advance(kScriptTimerTick);
  }
}

bool Program::ContinueSaved(ScreenId id, std::string& why) {
  if (!IsOpen(id)) {
    why = std::string("the ") + ScreenName(id) + " window is not open";
    return false;
  }
  return screens_[Index(id)]->ContinueSaved(why);
}

bool Program::StartAt(ScreenId id, const std::string& level, std::optional<std::pair<int32_t, int32_t>> at,
                      std::string& why) {
  if (!IsOpen(id)) {
    why = std::string("the ") + ScreenName(id) + " window is not open";
    return false;
  }
  return screens_[Index(id)]->StartAt(level, at, why);
}

bool Program::FollowFiles(std::ostream& err) {
  bool followed = false;
  for (const auto& s : screens_)
    if (s && s->FollowFiles(err)) followed = true;
  return followed;
}

// Needs an open screen: unlike State, it has no empty value to return.
const Picture& Program::Shown(ScreenId id) const { return screens_[Index(id)]->Shown(); }

void Program::BringUpToDate(ScreenId id) {
  if (IsOpen(id)) screens_[Index(id)]->BringUpToDate();
}

nlohmann::json Program::State(ScreenId id) const {
  return IsOpen(id) ? screens_[Index(id)]->State() : nlohmann::json();
}

}  // namespace orv
