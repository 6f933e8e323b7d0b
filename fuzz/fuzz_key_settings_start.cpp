// Fuzz target: the shell's start with a key settings file, as the desktop does it: the file read
// from disk, its problems printed, then every key through the settings into the field.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/input_map.h"
#include "fuzz_world.h"
#include "platform/events.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orv::fuzz::FuzzWorld& w = orv::fuzz::SharedWorld();
  const std::string path = w.Write("keys.ini", data, size);
  orv::InputMap map;
  std::vector<std::string> problems;
  map.LoadFile(path, problems);
  // What reaches the terminal: a few dozen lines, none with a control byte or a 0 byte in it.
  if (problems.size() > 41) std::abort();
  for (const std::string& p : problems)
    for (char c : p)
      if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) std::abort();
  orv::FieldScreen& f = w.F();
  for (int vk = 1; vk < 256; ++vk) {
    const int key = map.FromKey(vk);
    if (key == 0) continue;
    orv::FieldKeyDown(f, key, false);
    if (vk % 8 == 0) w.Frame();
    orv::FieldKeyUp(f, key, false);
  }
  w.Forget();
  return 0;
}
