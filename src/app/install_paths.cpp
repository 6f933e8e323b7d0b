// Finding the installed world from the executable's place.
#include "app/install_paths.h"

#include <filesystem>

#include "platform/process_info.h"

namespace orv {

namespace fs = std::filesystem;

std::string ExecutableFolder(const char* argv0) {
  std::error_code ec;
  fs::path self = ExecutablePath();
  if (self.empty()) self = fs::absolute(argv0, ec);
  return self.parent_path().string();
}

std::string DefaultProgramFolder(const std::string& exeDir) {
  // Relative to the executable's folder, in the order tried.
  static const char* const kPlaces[] = {".", "../share/games/orvanta", "../share/orvanta"};
  std::error_code ec;
  for (const char* place : kPlaces) {
    const fs::path dir = fs::path(exeDir) / place;
    if (fs::is_regular_file(dir / "LinkMap.olvl", ec))
      return place == kPlaces[0] ? exeDir : dir.lexically_normal().string();
  }
  return exeDir;
}

}  // namespace orv
