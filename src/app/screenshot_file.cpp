// Screenshot folder and file naming: never overwrites, never writes into the game's data.
#include "app/screenshot_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "platform/png.h"

namespace orv {

namespace {

// The pictures folder named in the user-dirs.dirs file, "" when it names none.
std::string UserDirsPictures(const std::string& home) {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  std::string file = (config && *config) ? std::string(config) + "/user-dirs.dirs" : home + "/.config/user-dirs.dirs";
  std::ifstream in(file, std::ios::binary);
  std::string text;
  // The file is a few lines: one larger than this is no such file.
  text.resize(64 * 1024);
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(in.gcount()));
  return PicturesFromUserDirs(text, home);
}

}  // namespace

std::string PicturesFromUserDirs(const std::string& text, const std::string& home) {
  std::string found;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + at, end - at);
    at = end + 1;
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    constexpr std::string_view kKey = "XDG_PICTURES_DIR=\"";
    if (line.substr(0, kKey.size()) != kKey) continue;
    line.remove_prefix(kKey.size());
    // The value up to its closing quote, a backslash taking the next byte as it stands.
    std::string value;
    bool closed = false;
    for (size_t i = 0; i < line.size(); ++i) {
      if (line[i] == '"') {
        closed = true;
        break;
      }
      if (line[i] == '\\' && i + 1 < line.size()) ++i;
      value += line[i];
    }
    if (!closed) continue;
    // $HOME (or ${HOME}) stands for the home folder only as a whole name: "$HOMEX" is not it.
    for (std::string_view name : {"$HOME", "${HOME}"}) {
      if (value.compare(0, name.size(), name) == 0 && (value.size() == name.size() || value[name.size()] == '/')) {
        value = home + value.substr(name.size());
        break;
      }
    }
    // The last such line counts, as it would where the file is read by the shell.
    found = !value.empty() && value[0] == '/' ? value : "";
  }
  return found;
}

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
