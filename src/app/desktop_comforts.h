// What a desktop player expects around the game, on top of the shell loop: key settings and game
// pads, the shell's own keys (fullscreen, screenshot), a pause while the game's windows are in
// the background, and recording the input as a replayable script.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "app/input_map.h"
#include "app/input_recorder.h"
#include "app/program.h"
#include "platform/message_box.h"
#include "platform/tick.h"
#include "platform/window.h"

namespace orv {

// Passes boxes through and remembers the answers, so a recording can give them back in order.
class AnsweredBoxes : public MessageBoxes {
 public:
  explicit AnsweredBoxes(MessageBoxes& inner) : inner_(inner) {}
  BoxResult Show(const std::string& text, const std::string& title, BoxIcon icon, BoxButtons buttons) override;
  std::vector<BoxResult> Answers;

 private:
  MessageBoxes& inner_;
};

// The merged state of every pad: buttons pressed on any, the stick pushed furthest.
PadState MergePads(const std::map<int, PadState>& pads);

class DesktopComforts {
 public:
  // `ticks` is the game's clock, stopped while paused; `recorder` may be closed (no recording).
  DesktopComforts(Program& program, PausableTickSource& ticks, AnsweredBoxes& boxes, const InputMap& keys,
                  InputRecorder& recorder);

  // A key for the screen `id`, from its window (null when it has none): the shell's own keys act
  // here, the rest reach the game through the key settings.
  void Key(ScreenId id, const Event& e, Window* window);
  // A pad's button, stick or removal: the keys a keyboard would have sent reach the focused screen.
  void Pad(const Event& e);
  // Activate and Deactivate: which of the game's windows have the focus.
  void Focus(const Event& e);
  // The game is in the background: none of its windows has the focus (while the desktop never
  // said, it has).
  bool Background() const { return sawFocus_ && focused_.empty(); }
  // Held keys are let go and the clock stops; Resume starts it again.
  void Pause();
  void Resume() { ticks_.Resume(); }

  // What the recording writes around the shell's own steps.
  void AfterPass();
  void Mouse(const Event& e);
  void Answers();
  void Closed();
  // Called with the file of every screenshot saved (the browser offers it as a download).
  void OnScreenshot(std::function<void(const std::string&)> saved) { screenshotSaved_ = std::move(saved); }

 private:
  void Deliver(ScreenId id, Event e);
  // F11, Alt+Enter and F12 belong to the shell; true when `e` was one of them.
  bool ShellKey(ScreenId id, const Event& e, Window* window);
  void Screenshot(ScreenId id);
  void PadChanged();
  void RecordWaits();

  Program& program_;
  PausableTickSource& ticks_;
  AnsweredBoxes& boxes_;
  const InputMap& keys_;
  InputRecorder& recorder_;
  PadKeys padKeys_;
  std::map<int, PadState> pads_;
  // Keys held down, by the screen they went to, so they can be let go when the game pauses.
  std::map<int, ScreenId> held_;
  std::set<int> swallowedUps_;  // keys the shell took for itself: their releases stay with it
  std::function<void(const std::string&)> screenshotSaved_;
  std::set<uint32_t> focused_;
  bool sawFocus_ = false;
  // The replay's "wait 1": a field frame (drawn, or passed over while the field rested), or a
  // 35 ms tick of the other windows.
  uint32_t recordClock_;
  std::array<int64_t, 3> recordedFrames_{};  // by ScreenId: frames already written as waits
};

}  // namespace orv
