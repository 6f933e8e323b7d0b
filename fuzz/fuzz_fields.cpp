// Fuzz target: encoded fields, numbers and the field encoder's round trip.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/data_file.h"
#include "base/failure.h"
#include "core/numbers.h"

namespace {

template <class F>
void Quietly(F&& f) {
  try {
    f();
  } catch (const orv::StepFailed&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string all(reinterpret_cast<const char*>(data), size);
  // The first line is the length key's raw text, the rest the field's.
  const size_t cut = all.find('\n');
  const std::string rawLength = cut == std::string::npos ? std::string() : all.substr(0, cut);
  const std::string raw = cut == std::string::npos ? all : all.substr(cut + 1);
  Quietly([&] { orv::DecodeDataField(raw, rawLength, "fuzz:LENGTH"); });
  orv::DecodeField(all);
  Quietly([&] { orv::ToInt16(all, "fuzz"); });
  Quietly([&] { orv::ToInt32(all, "fuzz"); });
  Quietly([&] { orv::ToReal(all, "fuzz"); });
  // What the encoder accepts must read back as it was.
  if (orv::EncodeProblem(raw).empty() && orv::DecodeField(orv::EncodeText(raw)) != raw) std::abort();
  return 0;
}
