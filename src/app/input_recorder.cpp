// Writing recordings in the headless script's own format.
#include "app/input_recorder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "app/script.h"
#include "platform/events.h"

namespace orv {

std::string ScriptKeyText(int keyCode) {
  for (const char* name : {"Left", "Up", "Right", "Down", "Z", "X", "A", "Q", "Escape", "Shift", "Return", "Backspace", "Tab"})
    if (ScriptKeyCode(name) == keyCode) return name;
  return std::to_string(keyCode);
}

bool InputRecorder::Open(const std::string& path, const std::string& screen, std::string& error) {
  Close();
  // A recording shows how the player played: readable by the player alone, also when it
  // replaces an older one.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0 || ::fchmod(fd, 0600) != 0) {
    error = "cannot write the recording " + path + ": " + std::strerror(errno);
    if (fd >= 0) ::close(fd);
    return false;
  }
  out_ = ::fdopen(fd, "w");
  if (!out_) {
    error = "cannot write the recording " + path + ": " + std::strerror(errno);
    ::close(fd);
    return false;
  }
  pendingSteps_ = 0;
  writtenDowns_.clear();
  Write("# Orvanta recording: play with orvanta --headless --screen " + screen + " --script FILE\n");
  return true;
}

void InputRecorder::Write(const std::string& text) {
  std::fputs(text.c_str(), out_);
  // Flushed at every input, so a run that ends badly still leaves its recording.
  std::fflush(out_);
}

void InputRecorder::FlushWait() {
  // The script reader takes at most a million steps in one wait.
  while (pendingSteps_ > 0) {
    long n = pendingSteps_ > 1000000 ? 1000000 : pendingSteps_;
    std::fputs(("wait " + std::to_string(n) + "\n").c_str(), out_);
    pendingSteps_ -= n;
  }
}

void InputRecorder::Key(bool down, int keyCode, bool shiftAlone, bool typing) {
  if (!out_) return;
  if (down) {
    if (typing && keyCode != key::kTab && keyCode != key::kEscape) return;
    writtenDowns_.insert(keyCode);
  } else if (writtenDowns_.erase(keyCode) == 0) {
    return;  // its press was typing
  }
  FlushWait();
  Write(std::string(down ? "down " : "up ") + ScriptKeyText(keyCode) + (down && shiftAlone ? " shift" : "") + "\n");
}

void InputRecorder::Line(const std::string& scriptLine) {
  if (!out_) return;
  FlushWait();
  Write(scriptLine + "\n");
}

void InputRecorder::Close() {
  if (!out_) return;
  FlushWait();
  std::fclose(out_);
  out_ = nullptr;
}

}  // namespace orv
