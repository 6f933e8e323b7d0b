// Fuzz target: talk mark-up shown in the talk box and paged through with the talk keys.
#include <cstdint>
#include <string>

#include "dialogue/talk.h"
#include "fuzz_world.h"
#include "platform/events.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orv::fuzz::FuzzWorld& w = orv::fuzz::SharedWorld();
  orv::FieldScreen& f = w.F();
  const std::string text(reinterpret_cast<const char*>(data), size);
  orv::OpenTalkBox(f, 60, 80, text, "Odda");
  // Enough frames and keys to type out, page, answer and close a few pages.
  static constexpr int kKeys[] = {orv::key::kZ, orv::key::kLeft, orv::key::kRight, orv::key::kZ};
  for (int i = 0; i < 40 && f.Talking; ++i) {
    w.Frame();
    if (i % 4 == 3) {
      const int k = kKeys[(i / 4) % 4];
      orv::FieldKeyDown(f, k, false);
      orv::FieldKeyUp(f, k, false);
    }
  }
  f.Talking = false;
  w.Forget();
  return 0;
}
