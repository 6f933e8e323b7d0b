// Fuzz target: the INI reader and the level file index over the same bytes must agree.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "field/level_file.h"
#include "base/ini.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const orv::LevelFile level = orv::LevelFile::FromText("fuzz.olvl", text);
  for (const char* section : {"GEN", "OBJECTS", "LAYERS", "CIN", "CCHAR", "gen"})
    for (const char* key : {"SWIDTH", "PIC1", "X1", "TYPE1", "Y2", "TILESET", "pic1"}) {
      const std::string a = orv::IniReadText(text, section, key);
      // The level reader is an index of the same rules: a difference is a fault of one of them.
      if (a != level.Value(section, key)) std::abort();
    }
  return 0;
}
