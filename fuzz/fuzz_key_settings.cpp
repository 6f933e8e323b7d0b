// Fuzz target: the player's key settings file, read over the default map and then asked for keys.
#include <cstdint>
#include <string>
#include <vector>

#include "app/input_map.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orv::InputMap map;
  std::vector<std::string> problems;
  map.LoadText(std::string(reinterpret_cast<const char*>(data), size), "keys.ini", problems);
  for (int vk = 0; vk < 256; ++vk) map.FromKey(vk);
  for (int b = 0; b < orv::kPadButtonCount; ++b) map.FromPad(static_cast<orv::PadButton>(b));
  return 0;
}
