// Fuzz target: the headless script parser.
#include <cstdint>
#include <string>
#include <vector>

#include "app/script.h"

// Parses the input into fresh locals and ignores the outcome, so only a crash or escaping
// exception shows.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<orv::ScriptCommand> commands;
  std::string error;
  orv::ParseScript(std::string(reinterpret_cast<const char*>(data), size), commands, error);
  return 0;
}
