// Reopening the open level from its file in place, for an author who saved it while playing:
// the lead stays where he stood, facing the same way, with the screen scrolled as it was.
#pragma once

#include <string>
#include <vector>

#include "field/level.h"

namespace orv {

struct Field;

// Why the level file at `path` would not replace the open level ("" when it would): a file that
// cannot be read, or whose size keys are not numbers, is taken for a save still in progress or a
// mistake, and the old level stays.
std::string LevelFileProblem(const std::string& path);
// The same for the file's bytes already read; `name` stands for its path in messages.
std::string LevelTextProblem(const std::string& name, const std::string& text);

// Opens f.LevelPath again as any opening does (talk and menus close, its script starts) and puts
// the lead back at the level point he stood on, facing the same way, the scroll kept; both are
// moved only as far as needed to stay inside a level that became smaller.
// `source`: the level file read already (what was checked is what is opened).
void ReopenLevel(Field& f, const LevelSource* source = nullptr);

// The files the open level was made from: its level file, background, object and character
// pictures, as found in the program folder.
std::vector<std::string> LevelSourceFiles(const Field& f);

}  // namespace orv
