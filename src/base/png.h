// PNG screenshots.
#pragma once

#include <string>

#include "base/picture.h"

namespace orv {

// Returns "" on success, else what went wrong.
std::string SavePng(const std::string& path, const Picture& picture);

}  // namespace orv
