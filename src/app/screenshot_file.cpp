// Screenshot folder and file naming: never overwrites, never writes into the game's data.
#include "app/screenshot_file.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/png.h"

namespace orv {

namespace {

// The XDG_PICTURES_DIR line of user-dirs.dirs, with $HOME expanded; "" when absent.
std::string UserDirsPictures(const std::string& home) {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  std::string file = (config && *config) ? std::string(config) + "/user-dirs.dirs" : home + "/.config/user-dirs.dirs";
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    const std::string key = "XDG_PICTURES_DIR=\"";
    if (line.compare(0, key.size(), key) != 0) continue;
    std::string value = line.substr(key.size());
    if (value.empty() || value.back() != '"') return "";
    value.pop_back();
    if (value.compare(0, 5, "$HOME") == 0) value = home + value.substr(5);
    return value.empty() || value[0] != '/' ? "" : value;
  }
  return "";
}

}  // namespace

std::string ScreenshotFolder() {
  const char* pictures = std::getenv("XDG_PICTURES_DIR");
  if (pictures && *pictures) return std::string(pictures) + "/Orvanta";
  const char* home = std::getenv("HOME");
  if (!home || !*home) return "";
  if (std::string fromDirs = UserDirsPictures(home); !fromDirs.empty()) return fromDirs + "/Orvanta";
  return std::string(home) + "/Pictures/Orvanta";
}

std::string ScreenshotName(const std::string& folder, const std::tm& when) {
  char stamp[64];
  std::strftime(stamp, sizeof stamp, "Orvanta-%Y-%m-%d_%H-%M-%S", &when);
  std::error_code ec;
  std::string name = std::string(stamp) + ".png";
  for (int n = 2; std::filesystem::exists(std::filesystem::path(folder) / name, ec) && n < 10000; ++n)
    name = std::string(stamp) + "-" + std::to_string(n) + ".png";
  return name;
}

std::string SaveScreenshot(const std::string& folder, const std::tm& when, const Picture& picture, std::string& error) {
  if (folder.empty()) {
    error = "no folder for screenshots (HOME is not set)";
    return "";
  }
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (!std::filesystem::is_directory(folder, ec)) {
    error = "cannot make the folder " + folder + (ec ? ": " + ec.message() : "");
    return "";
  }
  const std::string path = (std::filesystem::path(folder) / ScreenshotName(folder, when)).string();
  // Claim the name first, so a picture saved the same second by another copy of the game is
  // never overwritten.
  if (std::FILE* claim = std::fopen(path.c_str(), "wx")) {
    std::fclose(claim);
  } else {
    error = "cannot create " + path;
    return "";
  }
  if (std::string why = SavePng(path, picture); !why.empty()) {
    std::filesystem::remove(path, ec);
    error = why;
    return "";
  }
  return path;
}

}  // namespace orv
