// The world linter: reads a program folder the way the game does and lists what would go wrong.
#pragma once

#include <string>
#include <vector>

namespace orv::lint {

struct Problem {
  std::string file;     // relative to the program folder, "/" separators
  std::string key;      // the key (or picture, or section) the problem is about
  std::string problem;  // what the content author should know
};

// "file:key: problem"
std::string Format(const Problem& p);

// Every problem of the world in `dir`, in a stable order (file by file, in reading order).
std::vector<Problem> LintWorld(const std::string& dir);

}  // namespace orv::lint
