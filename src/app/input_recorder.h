// Records the player's input as a headless script: played back with --headless --script, it
// reproduces the run exactly.
#pragma once

#include <fstream>
#include <string>

namespace orv {

class InputRecorder {
 public:
  // Starts a recording; false with `error` when the file cannot be written.
  bool Open(const std::string& path, const std::string& screen, std::string& error);
  bool IsOpen() const { return out_.is_open(); }

  // One step of the screen's clock passed: a field frame, or a timer tick of the front end and
  // the battle demo (what the script's "wait 1" replays).
  void Step() { ++pendingSteps_; }
  void Key(bool down, int keyCode, bool shiftAlone);
  // Further script lines for input other than keys (mouse, typed text), written as given.
  void Line(const std::string& scriptLine);
  // Writes the steps since the last input, so the replay ends on the same frame.
  void Close();

 private:
  void FlushWait();
  std::ofstream out_;
  long pendingSteps_ = 0;
};

// The script's name for a key: Left, Up, Right, Down, Z, X, A, Q, Escape, Shift, Return, or its
// number.
std::string ScriptKeyText(int keyCode);

}  // namespace orv
