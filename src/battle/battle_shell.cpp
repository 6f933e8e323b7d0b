// The battle demo behind the shell's one interface.
#include "battle/battle_shell.h"

#include "battle/battle_screen.h"
#include "battle/battle_state_json.h"

namespace orv {

namespace {

class BattleShell : public Screen {
 public:
  explicit BattleShell(Services& services) : b_(services) {}
  BattleScreen& Battle() { return b_; }

  std::string Caption() const override { return "Orvanta"; }
  int Width() const override { return kBattleWidth; }
  int Height() const override { return kBattleHeight; }
  void Activate() override { BattleLoad(b_); }
  bool Pass() override { return BattlePoll(b_); }
  int64_t MsUntilWork() override { return BattleMsUntilTimer(b_); }
  void Input(const Event& e) override {
    if (e.Type == EventType::KeyDown) BattleKeyDown(b_, e.Key);
    if (e.Type == EventType::KeyUp) BattleKeyUp(b_, e.Key);
  }
  // It has no close box of its own; a close from the window manager unloads it all the same.
  void Close() override { BattleClose(b_); }
  void Quit() override { BattleClose(b_); }
  bool QuitRequested() const override { return b_.QuitRequested; }
  const Picture& Shown() const override { return b_.BackBuffer; }
  nlohmann::json State() override { return DumpBattleState(b_); }

 private:
  BattleScreen b_;
};

}  // namespace

std::unique_ptr<Screen> MakeBattleScreen(Services& services) { return std::make_unique<BattleShell>(services); }

BattleScreen* BattleOf(Screen* s) {
  auto* shell = dynamic_cast<BattleShell*>(s);
  return shell ? &shell->Battle() : nullptr;
}

}  // namespace orv
