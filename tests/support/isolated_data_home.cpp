// The tests never touch the player's own save: every test, and every program a test starts,
// keeps its saves in a folder of this test run's own.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

struct IsolatedDataHome {
  IsolatedDataHome() {
    path = std::filesystem::temp_directory_path() / ("orvanta-test-data-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    ::setenv("XDG_DATA_HOME", path.c_str(), 1);
  }
  ~IsolatedDataHome() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path;
};

const IsolatedDataHome kIsolated;

}  // namespace
