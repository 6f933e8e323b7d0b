// Fault log shared by every guarded step.
#include "base/failure.h"

#include <cstdio>

#include "base/text_bytes.h"

namespace orv {

void Fail(const std::string& what) { throw StepFailed(what); }

void FaultLog::Record(const std::string& what) {
  // A runaway frame loop could log the same fault every frame; keep memory bounded.
  constexpr size_t kMaxEntries = 10000;
  // Per-frame faults repeat; say each distinct one once.
  if (echo_ && !Contains(what)) std::fprintf(stderr, "skipped: %s\n", Printable(what).c_str());
  ++recorded_;
  if (entries_.size() < kMaxEntries) entries_.push_back(what);
}

bool FaultLog::Contains(const std::string& fragment) const {
  for (const auto& e : entries_)
    if (e.find(fragment) != std::string::npos) return true;
  return false;
}

FaultLog& Faults() {
  static FaultLog log;
  return log;
}

}  // namespace orv
