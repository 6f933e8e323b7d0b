// The failure model: checked primitives throw StepFailed; guarded steps catch it, log it, go on.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace orv {

// The only exception the game throws: a step that cannot be carried out (missing file, bad number,
// index out of range). Programming errors assert instead.
class StepFailed : public std::runtime_error {
 public:
  explicit StepFailed(const std::string& what) : std::runtime_error(what) {}
};

[[noreturn]] void Fail(const std::string& what);

// Every skipped step lands here; printed with --verbose, inspected by tests.
class FaultLog {
 public:
  void Record(const std::string& what);
  const std::vector<std::string>& Entries() const { return entries_; }
  // Faults recorded since the last Clear, also those past the bound of Entries.
  uint64_t Recorded() const { return recorded_; }
  void Clear() {
    entries_.clear();
    recorded_ = 0;
  }
  void SetEcho(bool echo) { echo_ = echo; }  // print each fault to stderr as it happens
  bool Contains(const std::string& fragment) const;

 private:
  std::vector<std::string> entries_;
  uint64_t recorded_ = 0;
  bool echo_ = false;
};

FaultLog& Faults();

// Runs one guarded step: a StepFailed abandons that step only. Returns whether it completed.
template <class F>
bool Guarded(F&& step) {
  try {
    step();
    return true;
  } catch (const StepFailed& e) {
    Faults().Record(e.what());
    return false;
  }
}

}  // namespace orv
