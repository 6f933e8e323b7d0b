// Finding the installed world from the executable's place.
#include "app/install_paths.h"

#include <filesystem>

namespace orv {

std::string DefaultProgramFolder(const std::string& exeDir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (fs::is_regular_file(fs::path(exeDir) / "LinkMap.olvl", ec)) return exeDir;
  const fs::path shared = fs::path(exeDir).parent_path() / "share" / "orvanta";
  if (fs::is_regular_file(shared / "LinkMap.olvl", ec)) return shared.lexically_normal().string();
  return exeDir;
}

}  // namespace orv
