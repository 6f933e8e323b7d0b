// The player's own folders, as the desktop names them: where settings live and where pictures go.
#pragma once

#include <string>

namespace orv {

// $XDG_CONFIG_HOME, else ~/.config; "" when neither variable is set.
std::string UserConfigFolder();

// $XDG_DATA_HOME, else ~/.local/share; "" when neither variable is set.
std::string UserDataFolder();

// $XDG_PICTURES_DIR, else the pictures folder named in the configuration folder's
// user-dirs.dirs, else ~/Pictures; "" when there is no home to put it in.
std::string UserPicturesFolder();

// The XDG_PICTURES_DIR value of a user-dirs.dirs file's text: "$HOME/..." or an absolute path,
// quoted, backslash escapes undone; "" when the file names none that is usable.
std::string PicturesFromUserDirs(const std::string& text, const std::string& home);

}  // namespace orv
