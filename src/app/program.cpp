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
  for (ScreenId s : {ScreenId::Intro, ScreenId::Field, ScreenId::Battle})
    if (name == ScreenName(s)) {
      id = s;
      return true;
    }
  return false;
}

Program::Program(Services& services, ClientSocket* socket, FrontEndSettings settings)
    : Svc(services), G(std::make_unique<Game>()), socket_(socket), settings_(std::move(settings)) {}

bool Program::Typing() const { return focus_ == ScreenId::Intro && Intro && IntroTyping(*Intro); }

const char* Program::Caption(ScreenId id) { return id == ScreenId::Intro ? kIntroCaption : "Orvanta"; }
int Program::Width(ScreenId id) { return id == ScreenId::Intro ? kIntroWidth : kFieldWidth; }
int Program::Height(ScreenId id) { return id == ScreenId::Intro ? kIntroHeight : kFieldHeight; }

bool Program::IsOpen(ScreenId id) const {
  switch (id) {
    case ScreenId::Intro:
      return Intro != nullptr;
    case ScreenId::Field:
      return Field != nullptr;
    case ScreenId::Battle:
      return Battle != nullptr;
  }
  return false;
}

void Program::Open(ScreenId id) {
  if (!IsOpen(id)) {
    switch (id) {
      case ScreenId::Intro:
        Intro = std::make_unique<IntroScreen>(Svc, socket_, settings_);
        IntroLoad(*Intro);
        break;
      case ScreenId::Field:
        Field = std::make_unique<FieldScreen>(*G, Svc);
        FieldActivate(*Field);
        break;
      case ScreenId::Battle:
        Battle = std::make_unique<BattleScreen>(Svc);
        BattleLoad(*Battle);
        break;
    }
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
  return (Intro && Intro->QuitRequested) || (Field && Field->QuitRequested) || (Battle && Battle->QuitRequested);
}

void Program::FollowRequests() {
  if (!Intro || Intro->OpenRequest.empty()) return;
  ScreenId target;
  const bool known = ScreenFromName(Intro->OpenRequest, target);
  Intro->OpenRequest.clear();
  if (!known) return;
  // The new window first, then the front end steps aside.
  Open(target);
  Hide(ScreenId::Intro);
}

void Program::Handle(ScreenId id, const Event& e) {
  if (!IsOpen(id)) return;
  switch (id) {
    case ScreenId::Intro: {
      IntroScreen& s = *Intro;
      switch (e.Type) {
        case EventType::MouseMove:
          IntroMouseMove(s, e.X, e.Y);
          break;
        case EventType::MouseDown:
          IntroMouseDown(s, e.X, e.Y, e.Button);
          break;
        case EventType::MouseUp:
          IntroMouseUp(s, e.X, e.Y, e.Button);
          break;
        case EventType::TextInput:
          IntroTextInput(s, e.Text);
          break;
        case EventType::KeyDown:
          IntroKeyDown(s, e.Key);
          break;
        case EventType::Expose:
          s.Dirty = true;
          break;
        default:
          break;
      }
      break;
    }
    case ScreenId::Field:
      fieldRest_.Input(*Field);
      // The field acts on Shift only when it is held alone.
      if (e.Type == EventType::KeyDown) FieldKeyDown(*Field, e.Key, e.ShiftState == 1);
      if (e.Type == EventType::KeyUp) FieldKeyUp(*Field, e.Key, e.ShiftState == 1);
      break;
    case ScreenId::Battle:
      if (e.Type == EventType::KeyDown) BattleKeyDown(*Battle, e.Key);
      if (e.Type == EventType::KeyUp) BattleKeyUp(*Battle, e.Key);
      break;
  }
  FollowRequests();
}

void Program::Close(ScreenId id) {
  if (!IsOpen(id)) return;
  switch (id) {
    case ScreenId::Intro:
      IntroCloseRequest(*Intro);
      break;
    case ScreenId::Field:
      FieldClose(*Field);
      break;
    case ScreenId::Battle:
      // It has no close box of its own; a close from the window manager unloads it all the same.
      BattleClose(*Battle);
      break;
  }
}

void Program::QuitAll() {
  if (Battle) BattleClose(*Battle);
  if (Field) FieldClose(*Field);
  if (Intro) Intro->QuitRequested = true;
}

unsigned Program::Pass() {
  unsigned changed = 0;
  if (Intro) {
    IntroPoll(*Intro);
    if (IntroCompose(*Intro)) changed |= 1u << Index(ScreenId::Intro);
  }
  if (Field && !FieldResting() && GameLoopPass(*Field)) {
    changed |= 1u << Index(ScreenId::Field);
    fieldRest_.Drawn(*Field);
  }
  if (Battle && BattlePoll(*Battle)) changed |= 1u << Index(ScreenId::Battle);
  FollowRequests();
  return changed;
}

int64_t Program::MsUntilWork() {
  int64_t wait = -1;
  auto take = [&](int64_t ms) {
    if (ms >= 0 && (wait < 0 || ms < wait)) wait = ms;
  };
  if (Intro) take(Intro->Dirty ? 0 : IntroMsUntilTimer(*Intro));
  if (Field && !FieldResting()) take(MsUntilNextFrame(*Field));
  if (Battle) take(BattleMsUntilTimer(*Battle));
  return wait;
}

const Picture& Program::Shown(ScreenId id) const {
  switch (id) {
    case ScreenId::Intro:
      return Intro->BackBuffer;
    case ScreenId::Field:
      return Field->BackBuffer;
    case ScreenId::Battle:
      break;
  }
  return Battle->BackBuffer;
}

}  // namespace orv
