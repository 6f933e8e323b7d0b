// Writing recordings in the headless script's own format.
#include "app/input_recorder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iterator>

#include "app/script.h"
#include "platform/events.h"

namespace orv {

std::string ScriptKeyText(int keyCode) {
  for (const char* name : {"Left", "Up", "Right", "Down", "Z", "X", "A", "Q", "Escape", "Shift", "Return", "Backspace", "Tab"})
    if (ScriptKeyCode(name) == keyCode) return name;
  return std::to_string(keyCode);
}

namespace {

// Whether path, once its links are followed, names something inside folder (or folder itself).
bool Inside(const std::string& path, const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path base = fs::weakly_canonical(fs::absolute(folder, ec), ec);
  if (ec || base.empty()) return false;
  const fs::path target = fs::weakly_canonical(fs::absolute(path, ec), ec);
  if (ec) return false;
  const auto [b, t] = std::mismatch(base.begin(), base.end(), target.begin(), target.end());
  return b == base.end() || (std::next(b) == base.end() && b->empty());
}

}  // namespace

bool InputRecorder::Open(const std::string& path, const std::string& screen, std::string& error,
                         const std::string& dataFolder) {
  Close();
  const std::string what = "cannot write the recording " + path + ": ";
  if (!dataFolder.empty() && Inside(path, dataFolder)) {
    error = what + "it lies inside the game's data folder " + dataFolder;
    return false;
  }
  // Opened without waiting, so a FIFO nobody reads is refused instead of stopping the start; a
  // target that is not a regular file is refused before anything is written to it.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0600);
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0) {
    error = what + (errno == ENXIO ? "it is not a regular file" : std::strerror(errno));
    if (fd >= 0) ::close(fd);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    error = what + "it is not a regular file";
    ::close(fd);
    return false;
  }
  // A recording shows how the player played: readable by the player alone, also when it
  // replaces an older one.
  if (::fchmod(fd, 0600) != 0 || ::ftruncate(fd, 0) != 0 || ::fcntl(fd, F_SETFL, 0) != 0) {
    error = what + std::strerror(errno);
    ::close(fd);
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
  path_ = path;
  writeError_.clear();
  Write("# Orvanta recording: play with orvanta --headless --screen " + screen + " --script FILE\n");
  return true;
}

void InputRecorder::Check(bool ok) {
  if (!ok && writeError_.empty()) writeError_ = "the recording " + path_ + " was not written: " + std::strerror(errno);
}

void InputRecorder::Write(const std::string& text) {
  Check(std::fputs(text.c_str(), out_) >= 0);
  // Flushed at every input, so a run that ends badly still leaves its recording.
  Check(std::fflush(out_) == 0);
}

void InputRecorder::FlushWait() {
  // The script reader takes at most a million steps in one wait.
  while (pendingSteps_ > 0) {
    long n = pendingSteps_ > 1000000 ? 1000000 : pendingSteps_;
    Check(std::fputs(("wait " + std::to_string(n) + "\n").c_str(), out_) >= 0);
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
  Check(std::fclose(out_) == 0);
  out_ = nullptr;
}

}  // namespace orv
