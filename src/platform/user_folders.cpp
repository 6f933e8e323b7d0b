// The configuration and pictures folders from the environment and user-dirs.dirs.
#include "platform/user_folders.h"

#include <cstdlib>
#include <fstream>
#include <string_view>

namespace orv {

namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The pictures folder named in the user-dirs.dirs file, "" when it names none.
std::string UserDirsPictures(const std::string& home) {
  std::ifstream in(UserConfigFolder() + "/user-dirs.dirs", std::ios::binary);
  std::string text;
  // The file is a few lines: one larger than this is no such file.
  text.resize(64 * 1024);
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(in.gcount()));
  return PicturesFromUserDirs(text, home);
}

}  // namespace

std::string UserConfigFolder() {
  if (std::string config = Env("XDG_CONFIG_HOME"); !config.empty()) return config;
  if (std::string home = Env("HOME"); !home.empty()) return home + "/.config";
  return "";
}

std::string UserDataFolder() {
  if (std::string data = Env("XDG_DATA_HOME"); !data.empty()) return data;
  if (std::string home = Env("HOME"); !home.empty()) return home + "/.local/share";
  return "";
}

std::string UserPicturesFolder() {
  if (std::string pictures = Env("XDG_PICTURES_DIR"); !pictures.empty()) return pictures;
  const std::string home = Env("HOME");
  if (home.empty()) return "";
  if (std::string fromDirs = UserDirsPictures(home); !fromDirs.empty()) return fromDirs;
  return home + "/Pictures";
}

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

}  // namespace orv
