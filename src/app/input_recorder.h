// Records the player's input as a headless script: played back with --headless --script, it
// reproduces the run exactly.
#pragma once

#include <cstdio>
#include <set>
#include <string>

namespace orv {

class InputRecorder {
 public:
  // Starts a recording; false with `error` when the file cannot be written, exists and is not a
  // regular file (a FIFO nobody reads, a device), or lies inside `dataFolder` (the game's data).
  bool Open(const std::string& path, const std::string& screen, std::string& error,
            const std::string& dataFolder = "");
  bool IsOpen() const { return out_ != nullptr; }

  // One step of the screen's clock passed: a field frame, or a timer tick of the front end and
  // the battle demo (what the script's "wait 1" replays).
  void Step() { ++pendingSteps_; }
  // While `typing`, keys spell a name or a password: only Tab and Escape (which move between the
  // boxes and close the panel) are written, and a key's release only when its press was.
  void Key(bool down, int keyCode, bool shiftAlone, bool typing = false);
  // Further script lines for input other than keys (mouse, typed text), written as given.
  void Line(const std::string& scriptLine);
  // Writes the steps since the last input, so the replay ends on the same frame.
  void Close();
  // The first write that failed (a full disk, an I/O error), "" while all went well.
  const std::string& WriteError() const { return writeError_; }
  ~InputRecorder() { Close(); }

 private:
  void FlushWait();
  void Write(const std::string& text);
  void Check(bool ok);
  std::FILE* out_ = nullptr;
  std::string path_;
  std::string writeError_;
  long pendingSteps_ = 0;
  std::set<int> writtenDowns_;
};

// The script's name for a key: Left, Up, Right, Down, Z, X, A, Q, Escape, Shift, Return, or its
// number.
std::string ScriptKeyText(int keyCode);

}  // namespace orv
