// The field behind the shell's one interface.
#include "field_screen/field_shell.h"

#include <cstdio>
#include <filesystem>
#include <utility>

#include "base/failure.h"
#include "core/data_file.h"
#include "core/numbers.h"
#include "field/collision.h"
#include "field_screen/field_rest.h"
#include "field_screen/field_screen.h"
#include "field_screen/saved_game.h"
#include "field_screen/field_state_json.h"
#include "field_screen/level_watch.h"
#include "platform/events.h"

namespace orv {

namespace {

class FieldShell : public Screen {
 public:
  explicit FieldShell(Services& services) : g_(std::make_unique<Game>()), f_(*g_, services) {}
  FieldScreen& Field() { return f_; }

  std::string Caption() const override { return "Orvanta"; }
  int Width() const override { return kFieldWidth; }
  int Height() const override { return kFieldHeight; }
  void Activate() override {
    FieldActivate(f_);
    linksSeen_ = f_.LinksTaken;
    if (!NewestSave(savePath_, autoPath_).empty()) notice_ = "F9 continues your saved game";
  }
  bool Pass() override {
    const bool drew = !rest_.Resting() && GameLoopPass(f_);
    if (drew) rest_.Drawn(f_);
    // Entering a level through a link saves the game, as the player would expect of a journey.
    // (A scripted run's clock draws its frames itself: this looks after every pass either way.)
    if (f_.LinksTaken != linksSeen_) {
      linksSeen_ = f_.LinksTaken;
      Save(false);
    }
    return drew;
  }
  int64_t MsUntilWork() override { return rest_.Resting() ? -1 : MsUntilNextFrame(f_); }
  void Input(const Event& e) override {
    rest_.Input(f_);
    if (e.Type == EventType::KeyDown && e.Key == kSaveKey) return Save(true);
    if (e.Type == EventType::KeyDown && e.Key == kLoadKey) return Load();
    // Escape ends the game from the field: what the player did is kept.
    if (e.Type == EventType::KeyDown && e.Key == key::kEscape && !f_.QuitRequested) Save(false);
    // The field acts on Shift only when it is held alone.
    if (e.Type == EventType::KeyDown) FieldKeyDown(f_, e.Key, e.ShiftState == 1);
    if (e.Type == EventType::KeyUp) FieldKeyUp(f_, e.Key, e.ShiftState == 1);
  }
  void Close() override {
    if (!f_.QuitRequested) Save(false);
    FieldClose(f_);
  }
  void Quit() override { FieldClose(f_); }
  bool QuitRequested() const override { return f_.QuitRequested; }
  const Picture& Shown() const override { return f_.BackBuffer; }
  nlohmann::json State() override { return DumpFieldState(f_); }

  void AllowRest(bool allowed) override { rest_.Allow(allowed); }
  bool Resting() const override { return rest_.Resting(); }
  int64_t Frames() const override { return static_cast<int64_t>(rest_.Frames()); }
  // One frame: the clock moves to the first tick at which a pass draws, and the frame is drawn.
  void AdvanceScriptClock(FakeTickSource& ticks) override {
    ticks.Advance(MsUntilNextFrame(f_));
    // A pass whose time has come always draws; the bound only guards against a broken screen.
    for (int tries = 0; tries < 1000 && !GameLoopPass(f_); ++tries) ticks.Advance(1);
  }
  std::string TakeNotice() override { return std::exchange(notice_, ""); }
  bool ContinueSaved(std::string& why) override {
    const std::string newest = NewestSave(savePath_, autoPath_);
    if (newest.empty()) {
      why = "there is no saved game yet";
      return false;
    }
    why = LoadGameFrom(f_, newest);
    if (!why.empty()) return false;
    linksSeen_ = f_.LinksTaken;
    notice_ = "Game loaded";
    return true;
  }
  bool StartAt(const std::string& level, std::optional<std::pair<int32_t, int32_t>> at, std::string& why) override {
    const std::string path = f_.Svc.ProgramFolder + "\\" + level + ".olvl";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(ProgramPath(f_, path), ec)) {
      why = "no level " + level + ".olvl in " + f_.Svc.ProgramFolder;
      return false;
    }
    try {
      if (!at) {
        const std::string full = ProgramPath(f_, path);
        at = {{ToInt16(ReadIniValue("GEN", "SWIDTH", full), full + ":[GEN]SWIDTH") / 2,
               ToInt16(ReadIniValue("GEN", "SHEIGHT", full), full + ":[GEN]SHEIGHT") / 2}};
      }
      SetTobrinPos(f_, std::to_string(at->first), std::to_string(at->second), path);
    } catch (const StepFailed& e) {
      why = e.what();
      return false;
    }
    f_.LevelPath = path;
    OpenLevel(f_);
    linksSeen_ = f_.LinksTaken;
    return true;
  }
  bool FollowFiles(std::ostream& err) override {
    // A reopened level changes the field outside input: a resting screen must draw it.
    return watch_.Poll(f_, err, [this] { rest_.Input(f_); });
  }

 private:
  static constexpr int kSaveKey = 116;  // F5
  static constexpr int kLoadKey = 120;  // F9

  // Only while the lead can walk: a talk, a menu or a scene is no place to come back to. A save
  // made by the game itself (a link, quitting) is taken whatever stands over the field.
  bool CanSave() const {
    return f_.Started && !f_.LevelPath.empty() && !f_.Talking && !f_.MindReading && f_.Menu.State == MenuState::None &&
           !f_.Cin.CinematicRunning;
  }
  void Save(bool asked) {
    if (!f_.Started || f_.LevelPath.empty()) return;
    if (asked && !CanSave()) {
      notice_ = "Can't save now: finish what is going on first";
      return;
    }
    const std::string problem = SaveGameTo(f_, asked ? savePath_ : autoPath_);
    if (!problem.empty()) {
      std::fprintf(stderr, "orvanta: the game was not saved: %s\n", problem.c_str());
      notice_ = "Not saved: " + problem;
    } else if (asked) {
      notice_ = "Game saved";
    }
  }
  // The player's own save first (F5 and F9 are a pair); without one, the game's own.
  void Load() {
    std::error_code ec;
    const std::string path = std::filesystem::exists(savePath_, ec) ? savePath_ : NewestSave(autoPath_, autoPath_);
    if (path.empty()) {
      notice_ = "Nothing to load yet";
      return;
    }
    const std::string problem = LoadGameFrom(f_, path);
    if (!problem.empty()) {
      std::fprintf(stderr, "orvanta: %s\n", problem.c_str());
      notice_ = "That save can't be loaded";
      return;
    }
    linksSeen_ = f_.LinksTaken;
    notice_ = "Game loaded";
  }

  std::unique_ptr<Game> g_;  // the program's tables, which live as long as the field
  FieldScreen f_;
  FieldRest rest_;
  LevelWatch watch_;
  std::string savePath_ = SaveFilePath();
  std::string autoPath_ = AutoSaveFilePath();
  uint32_t linksSeen_ = 0;
  std::string notice_;
};

}  // namespace

std::unique_ptr<Screen> MakeFieldScreen(Services& services) { return std::make_unique<FieldShell>(services); }

FieldScreen* FieldOf(Screen* s) {
  auto* shell = dynamic_cast<FieldShell*>(s);
  return shell ? &shell->Field() : nullptr;
}

const FieldScreen* FieldOf(const Screen* s) { return FieldOf(const_cast<Screen*>(s)); }

}  // namespace orv
