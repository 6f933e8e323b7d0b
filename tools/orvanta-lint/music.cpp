// The start-up sound and every piece of music the levels and the battle name: a file that is
// there but past the data limits or not a sound the game plays is silence in the game. A piece
// that is missing is silence too, as the game means it to be.
#include <algorithm>
#include <filesystem>

#include "checks.h"
#include "core/sound.h"
#include "base/data_read.h"
#include "platform/sound.h"
#include "base/text_case.h"

namespace orv::lint {

namespace {

namespace fs = std::filesystem;

// `file` and `key` name where the sound is asked for; the file itself when nothing names it.
void CheckSound(Context& c, std::string file, const std::string& key, const std::string& what, const std::string& full) {
  std::error_code ec;
  if (full.empty() || !fs::exists(full, ec)) return;
  const std::string shown = full.rfind(c.Dir() + "/", 0) == 0 ? full.substr(c.Dir().size() + 1) : full;
  std::string bytes, why;
  if (!ReadDataFile(full, bytes, &why)) {
  } else if (what == "start-up sound") {
    why = WavProblem(bytes);
  } else {
    why = MusicProblem(full, bytes);
  }
  if (file.empty()) file = shown;
  if (!why.empty()) c.Report(file, key, what + " " + shown + ": " + why + "; the game plays nothing");
}

}  // namespace

void LintSounds(Context& c) {
  CheckSound(c, "", "(file)", "start-up sound", c.Full("halvent.wav"));
  std::vector<std::pair<std::string, std::string>> pieces{{"", "battle"}};  // level (none: the battle), piece
  std::error_code ec;
  for (fs::directory_iterator d(c.Dir(), ec), end; !ec && d != end; d.increment(ec)) {
    const std::string name = d->path().filename().string();
    if (Lower(name).ends_with(".olvl") && c.Unreadable(name).empty())
      pieces.emplace_back(name, c.Read(name, "GEN", "MUSIC"));
  }
  std::sort(pieces.begin(), pieces.end());
  for (const auto& [file, piece] : pieces)
    if (!piece.empty())
      CheckSound(c, file, file.empty() ? "(file)" : "MUSIC", "music", MusicPath(c.Dir(), piece));
}

}  // namespace orv::lint
