// Where the screenshot key puts its pictures, and under which name.
#pragma once

#include <ctime>
#include <string>

#include "base/picture.h"
#include "platform/user_folders.h"  // PicturesFromUserDirs, which it reads

namespace orv {

// $XDG_PICTURES_DIR/Orvanta, else the pictures folder named in ~/.config/user-dirs.dirs, else
// ~/Pictures/Orvanta; "" when there is no home to put it in.
std::string ScreenshotFolder();

// "Orvanta-YYYY-MM-DD_HH-MM-SS.png" in local time; with "-2", "-3"... when that name is taken.
std::string ScreenshotName(const std::string& folder, const std::tm& when);

// Creates the folder when missing and writes the picture under a new name. Returns the path
// written, or "" with `error` saying why.
std::string SaveScreenshot(const std::string& folder, const std::tm& when, const Picture& picture, std::string& error);

}  // namespace orv
