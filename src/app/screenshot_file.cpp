// Screenshot folder and file naming: never overwrites, never writes into the game's data.
#include "app/screenshot_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "base/png.h"
#include "platform/user_folders.h"

namespace orv {

std::string ScreenshotFolder() {
  const std::string pictures = UserPicturesFolder();
  return pictures.empty() ? "" : pictures + "/Orvanta";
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
  std::error_code ec, made;
  // The reason is the making's: asking afterwards whether the folder is there would only say
  // that it is not.
  std::filesystem::create_directories(folder, made);
  if (!std::filesystem::is_directory(folder, ec)) {
    const std::error_code why = made ? made : ec;
    error = "cannot make the folder " + folder + (why ? ": " + why.message() : ": a file of that name is in the way");
    return "";
  }
  const std::string path = (std::filesystem::path(folder) / ScreenshotName(folder, when)).string();
  // Claim the name first, so a picture saved the same second by another copy of the game is
  // never overwritten.
  if (std::FILE* claim = std::fopen(path.c_str(), "wx")) {
    std::fclose(claim);
  } else {
    error = "cannot create " + path + ": " + std::strerror(errno);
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
