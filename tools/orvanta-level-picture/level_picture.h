// A whole level as one picture, drawn by the field screen's own drawing code, with an optional
// overlay of what the author cannot see in play: walls, links, talkers, minds, entry points, and
// the objects and rectangles that are there only while a story-flag condition holds.
#pragma once

#include <string>
#include <vector>

#include "base/picture.h"

namespace orv {

struct LevelPictureRequest {
  std::string Folder;  // the program folder
  std::string Level;   // the level's name in it ("Gullhaven" or "Gullhaven.olvl")
  bool Overlay = false;
};

// Draws the level into `out`. Returns "" or why no picture could be made; what the level's
// opening skipped (a missing picture, say) goes to `problems`, and the picture is still made.
std::string DrawLevelPicture(const LevelPictureRequest& request, Picture& out, std::vector<std::string>& problems);

}  // namespace orv
