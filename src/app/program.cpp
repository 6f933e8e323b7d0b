// Opening, showing and hiding the three windows, and routing input and time to their screens.
#include "app/program.h"

#include "platform/failure.h"

namespace orv {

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

bool ScreenFromName(const std::string& name, ScreenId& id) {
  for (ScreenId s : kScreenIds)
    if (name == ScreenName(s)) {
      id = s;
      return true;
    }
  return false;
}

Program::Program(Services& services, ClientSocket* socket, FrontEndSettings settings)
    : Svc(services), G(std::make_unique<Game>()), socket_(socket), settings_(std::move(settings)) {}

bool Program::Typing() const { return IsOpen(focus_) && screens_[Index(focus_)]->Typing(); }

const char* Program::Caption(ScreenId id) { return id == ScreenId::Intro ? kIntroCaption : "Orvanta"; }
int Program::Width(ScreenId id) { return id == ScreenId::Intro ? kIntroWidth : kFieldWidth; }
int Program::Height(ScreenId id) { return id == ScreenId::Intro ? kIntroHeight : kFieldHeight; }

std::unique_ptr<Screen> Program::Make(ScreenId id) {
  switch (id) {
    case ScreenId::Intro:
      Intro = std::make_unique<IntroScreen>(Svc, socket_, settings_);
      return MakeIntroShell(*Intro);
    case ScreenId::Field:
      Field = std::make_unique<FieldScreen>(*G, Svc);
      return MakeFieldShell(*Field, fieldRest_);
    case ScreenId::Battle:
      Battle = std::make_unique<BattleScreen>(Svc);
      return MakeBattleShell(*Battle);
  }
  return nullptr;
}

void Program::Open(ScreenId id) {
  if (!IsOpen(id)) {
    screens_[Index(id)] = Make(id);
    screens_[Index(id)]->Activate();
  }
  visible_[Index(id)] = true;
  focus_ = id;
}

void Program::Hide(ScreenId id) {
  visible_[Index(id)] = false;
  if (focus_ != id) return;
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
  for (ScreenId id : kScreenIds)
    if (IsOpen(id) && screens_[Index(id)]->Pass()) changed |= 1u << Index(id);
  FollowRequests();
  return changed;
}

int64_t Program::MsUntilWork() {
  int64_t wait = -1;
  for (const auto& s : screens_) {
    const int64_t ms = s ? s->MsUntilWork() : -1;
    if (ms >= 0 && (wait < 0 || ms < wait)) wait = ms;
  }
  return wait;
}

const Picture& Program::Shown(ScreenId id) const { return screens_[Index(id)]->Shown(); }

nlohmann::json Program::State(ScreenId id) const {
  return IsOpen(id) ? screens_[Index(id)]->State() : nlohmann::json();
}

}  // namespace orv
