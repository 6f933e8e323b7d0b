// A temporary folder for a test's small world, removed when the test ends.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "core/paths.h"

namespace orv::test {

// Gives a test its own folder for as long as the object lives; construction, destruction and Write
// change the disk first and call ForgetPathCache second.
class TempDir {
 public:
  TempDir() {
    static int counter = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("orvanta-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // A reused process id can bring back a name that an earlier run left on disk.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
    ForgetPathCache();
  }
  ~TempDir() {
    // With an error code, a failed removal doesn't throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
    ForgetPathCache();
  }
  // A copy's destructor would delete the folder while the other object still used it.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  std::string Path() const { return path_.string(); }
  std::string operator/(const std::string& rel) const { return (path_ / rel).string(); }

  // Writes a file (creating folders) with exactly these bytes.
  std::string Write(const std::string& rel, const std::string& bytes) const {
    auto p = path_ / rel;
    std::filesystem::create_directories(p.parent_path());
    // The temporary stream closes when this statement ends, before the cache is dropped.
    std::ofstream(p, std::ios::binary) << bytes;
    ForgetPathCache();
    return p.string();
  }

  std::string Read(const std::string& rel) const {
    std::ifstream in(path_ / rel, std::ios::binary);
    // A missing file reads as an empty string.
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

 private:
  std::filesystem::path path_;
};

}  // namespace orv::test
