// Writing recordings in the headless script's own format.
#include "app/input_recorder.h"

#include "app/script.h"

namespace orv {

std::string ScriptKeyText(int keyCode) {
  for (const char* name : {"Left", "Up", "Right", "Down", "Z", "X", "A", "Q", "Escape", "Shift", "Return", "Backspace", "Tab"})
    if (ScriptKeyCode(name) == keyCode) return name;
  return std::to_string(keyCode);
}

bool InputRecorder::Open(const std::string& path, const std::string& screen, std::string& error) {
  out_.open(path, std::ios::binary | std::ios::trunc);
  if (!out_) {
    error = "cannot write the recording " + path;
    return false;
  }
  out_ << "# Orvanta recording: play with orvanta --headless --screen " << screen << " --script FILE\n";
  out_.flush();
  pendingSteps_ = 0;
  return true;
}

void InputRecorder::FlushWait() {
  // The script reader takes at most a million steps in one wait.
  while (pendingSteps_ > 0) {
    long n = pendingSteps_ > 1000000 ? 1000000 : pendingSteps_;
    out_ << "wait " << n << "\n";
    pendingSteps_ -= n;
  }
}

void InputRecorder::Key(bool down, int keyCode, bool shiftAlone) {
  if (!out_.is_open()) return;
  FlushWait();
  out_ << (down ? "down " : "up ") << ScriptKeyText(keyCode) << (down && shiftAlone ? " shift" : "") << "\n";
  // Flushed at every input, so a run that ends badly still leaves its recording.
  out_.flush();
}

void InputRecorder::Line(const std::string& scriptLine) {
  if (!out_.is_open()) return;
  FlushWait();
  out_ << scriptLine << "\n";
  out_.flush();
}

void InputRecorder::Close() {
  if (!out_.is_open()) return;
  FlushWait();
  out_.close();
}

}  // namespace orv
