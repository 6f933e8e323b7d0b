// Fuzz target: a level file opened over the bundled world and walked for a few frames, its
// level script steps (run on while they last) and talks included.
#include <cstdint>

#include "field/level.h"
#include "fuzz_world.h"
#include "platform/events.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orv::fuzz::FuzzWorld& w = orv::fuzz::SharedWorld();
  w.Write("Fuzz.olvl", data, size);
  orv::FieldScreen& f = w.F();
  f.LevelPath = w.Folder() + "\\Fuzz.olvl";
  orv::OpenLevel(f);
  // The input's first bytes choose the keys: walking, running, talking, reading, the menu.
  static constexpr int kKeys[] = {orv::key::kRight, orv::key::kDown, orv::key::kLeft, orv::key::kUp,
                                  orv::key::kZ,     orv::key::kA,    orv::key::kX,    orv::key::kQ};
  for (size_t i = 0; i < 6; ++i) {
    const int k = kKeys[(i < size ? data[i] : i) % 8];
    orv::FieldKeyDown(f, k, false);
    w.Frame();
    w.Frame();
    orv::FieldKeyUp(f, k, false);
  }
  // A level script runs on by itself; Z answers the steps that wait for it.
  for (int i = 0; i < 30 && f.Cin.CinematicRunning; ++i) {
    if (i % 5 == 4) {
      orv::FieldKeyDown(f, orv::key::kZ, false);
      orv::FieldKeyUp(f, orv::key::kZ, false);
    }
    w.Frame();
  }
  w.Forget();
  return 0;
}
