// Program-folder paths: "\" separators, names matched without regard to letter case.
#pragma once

#include <string>

namespace orv {

// Joins the program folder and a path written with "\" or "/" separators (a leading separator
// is allowed). When a component is not found under its exact name, it is matched without regard
// to letter case against the directory listing. A path that would climb out of the program
// folder with ".." is refused: the result then names nothing, so opening it fails like a
// missing file. Components that do not exist are kept as written.
std::string ResolvePath(const std::string& programFolder, const std::string& relative);

// Forget cached directory listings (after a test writes new files).
void ForgetPathCache();

}  // namespace orv
