// The content builder: lays the whole program folder of the demo world from its sources.
#pragma once

#include <string>
#include <vector>

namespace orv::content {

struct BuildReport {
  std::vector<std::string> errors;    // "file:line: problem", source files named relative to the content folder
  std::vector<std::string> warnings;  // the same, for what builds but is likely a mistake
  int written = 0;                  // files created or changed
  int unchanged = 0;                // files whose bytes were already right
  int removed = 0;                  // outputs of an earlier build whose source is gone
};

// Builds everything from contentDir into outDir. Nothing is written when a source has an error.
BuildReport BuildContent(const std::string& contentDir, const std::string& outDir);

// The length key of an encoded field: "L" after the name, before any index ("STAT0" -> "STATL0").
std::string LengthKeyOf(const std::string& key);

// A contact sheet of every GIF below dir whose path starts with prefix, for looking at the art:
// pictures enlarged `scale` times, see-through black shown as a grey checker. "" on success.
std::string ContactSheet(const std::string& dir, const std::string& prefix, const std::string& pngPath, int scale);

// The start-up chime, a 16-bit mono WAV file, always the same bytes.
std::string ChimeWav();

}  // namespace orv::content
