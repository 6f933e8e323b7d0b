// Case-insensitive resolution of program-folder paths, with a small listing cache.
#include "core/paths.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <vector>

#include "base/text_case.h"

namespace orv {

namespace fs = std::filesystem;

namespace {


// Directory -> (lower-case name -> real name). Content rarely changes while the game runs;
// tests that write files call ForgetPathCache.
std::map<std::string, std::map<std::string, std::string>>& Listings() {
  static std::map<std::string, std::map<std::string, std::string>> cache;
  return cache;
}

const std::map<std::string, std::string>& Listing(const std::string& dir) {
  auto& cache = Listings();
  auto it = cache.find(dir);
  if (it != cache.end()) return it->second;
  std::map<std::string, std::string> names;
  std::error_code ec;
  for (fs::directory_iterator d(dir, ec), end; !ec && d != end; d.increment(ec)) {
    std::string name = d->path().filename().string();
    names.emplace(Lower(name), name);  // first one wins if two differ only by case
  }
  return cache.emplace(dir, std::move(names)).first->second;
}

}  // namespace

void ForgetPathCache() { Listings().clear(); }

std::string ResolvePath(const std::string& programFolder, const std::string& relative) {
  std::vector<std::string> parts;
  std::string cur;
  for (char c : relative) {
    if (c == '\\' || c == '/') {
      if (!cur.empty()) parts.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) parts.push_back(cur);

  std::string path = programFolder.empty() ? std::string(".") : programFolder;
  bool exists = true;
  for (const std::string& part : parts) {
    if (part == ".") continue;
    if (part == "..") return programFolder + "/\x01refused-parent-path";  // never opens
    std::string next = path + "/" + part;
    std::error_code ec;
    if (exists && !fs::exists(next, ec)) {
      const auto& names = Listing(path);
      auto it = names.find(Lower(part));
      if (it != names.end()) {
        next = path + "/" + it->second;
      } else {
        exists = false;
      }
    }
    path = next;
  }
  return path;
}

}  // namespace orv
