// orvanta-lint [DIR]: checks a program folder (by default the bundled world beside the tool).
#include <cstdio>
#include <filesystem>
#include <string>

#include "lint.h"

// Measuring talk lines starts fontconfig, whose one known leak the platform already suppresses;
// the sanitizers' note that it did so would otherwise end up in the linter's report.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

int main(int argc, char** argv) {
  if (argc > 2 || (argc == 2 && (std::string(argv[1]) == "-h" || std::string(argv[1]) == "--help"))) {
    std::fprintf(stderr, "usage: orvanta-lint [DIR]   (DIR defaults to the folder of this program)\n");
    return 2;
  }
  std::error_code ec;
  std::string dir;
  if (argc == 2) {
    dir = argv[1];
  } else {
    std::filesystem::path self = std::filesystem::canonical("/proc/self/exe", ec);
    dir = ec ? std::filesystem::path(argv[0]).parent_path().string() : self.parent_path().string();
    if (dir.empty()) dir = ".";
  }
  if (!std::filesystem::is_directory(dir, ec)) {
    std::fprintf(stderr, "orvanta-lint: %s is not a folder\n", dir.c_str());
    return 2;
  }
  auto problems = orv::lint::LintWorld(dir);
  for (const auto& p : problems) std::printf("%s\n", orv::lint::Format(p).c_str());
  return problems.empty() ? 0 : 1;
}
