// orvanta-lint [DIR]: checks a program folder (by default the world the game beside it would play).
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/install_paths.h"
#include "lint.h"

int main(int argc, char** argv) {
  if (argc > 2 || (argc == 2 && (std::string(argv[1]) == "-h" || std::string(argv[1]) == "--help"))) {
    std::fprintf(stderr, "usage: orvanta-lint [DIR]   (DIR defaults to the world the installed game plays)\n");
    return 2;
  }
  // Without a folder, the world is found as the game finds its own: a build folder, or the
  // installed world beside the tool's bin/.
  const std::string dir = argc == 2 ? argv[1] : orv::DefaultProgramFolder(orv::ExecutableFolder(argv[0]));
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) {
    std::fprintf(stderr, "orvanta-lint: %s is not a folder\n", dir.c_str());
    return 2;
  }
  auto problems = orv::lint::LintWorld(dir);
  for (const auto& p : problems) std::printf("%s\n", orv::lint::Format(p).c_str());
  return problems.empty() ? 0 : 1;
}
