// Fuzz target: the user-dirs.dirs reader that finds the pictures folder for screenshots.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/user_folders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string folder = orv::PicturesFromUserDirs(std::string(reinterpret_cast<const char*>(data), size), "/home/u");
  // Whatever the file says, the folder is absolute or there is none.
  if (!folder.empty() && folder[0] != '/') std::abort();
  return 0;
}
