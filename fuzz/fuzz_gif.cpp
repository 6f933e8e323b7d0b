// Fuzz target: GIF loading from memory.
#include <cstdint>
#include <string>

#include "base/failure.h"
#include "base/gif.h"

// Turns the input into one byte string for the GIF loader; StepFailed is an accepted refusal,
// other exceptions escape.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  try {
    orv::LoadGifBytes(bytes, "fuzz.gif");
  } catch (const orv::StepFailed&) {
  }
  return 0;
}
