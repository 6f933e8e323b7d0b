// Mistakes the game takes without a word: a section it does not know (a misspelled [LAYERS] drops
// every wall and link), music that is not there, a level exactly the screen's size.
#include <algorithm>
#include <filesystem>

#include "checks.h"
#include "core/numbers.h"
#include "core/sound.h"
#include "field/field.h"
#include "field/level.h"

namespace orv::lint {

namespace {

constexpr const char* kLevelSections[] = {"GEN", "OBJECTS", "LAYERS", "CIN", "CCHAR"};
constexpr int kScreenWidth = kFieldWidth, kScreenHeight = kFieldHeight;

// Letters to change, add or drop to make one name the other.
size_t EditDistance(const std::string& a, const std::string& b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

void CheckSections(Context& c, const std::string& file, const IniKeys& keys) {
  for (const auto& [name, entries] : keys.sections) {
    if (std::find(std::begin(kLevelSections), std::end(kLevelSections), name) != std::end(kLevelSections)) continue;
    std::string problem = "unknown section [" + name + "], never read";
    for (const char* known : kLevelSections)
      if (EditDistance(name, known) <= 2 && !keys.sections.count(known)) {
        problem += ": did you mean [" + std::string(known) + "]? Its " + std::to_string(entries.size()) +
                   (entries.size() == 1 ? " key is" : " keys are") + " lost";
        break;
      }
    c.Report(file, "[" + name + "]", problem);
  }
}

// Screen-sized levels are scrolled as if they had room: the lead reaches the middle of the
// screen, the scroll takes over and is held at the level's end, and he walks no further.
// A scene that sends the lead on by a step of its own (type 13, change level) before he is ever
// free is never walked: its size is the scene's business.
bool SceneOnly(Context& c, const std::string& file) {
  if (!c.Read(file, "CIN", "IF").empty()) return false;
  for (int i = 1; i <= kMaxCinSteps; ++i) {
    const std::string type = c.Read(file, "CIN", "TYPE" + std::to_string(i));
    if (type == "13") return true;
    if (type.empty() || type == "999") return false;
  }
  return false;
}

void CheckScreenSize(Context& c, const std::string& file) {
  if (SceneOnly(c, file)) return;
  const auto width = OptionalInt16(c.Read(file, "GEN", "SWIDTH"));
  const auto height = OptionalInt16(c.Read(file, "GEN", "SHEIGHT"));
  if (width && *width == kScreenWidth)
    c.Report(file, "SWIDTH", "the level is exactly as wide as the screen (" + std::to_string(kScreenWidth) +
                                 "): the lead cannot walk past the middle of the screen, from either side; make it "
                                 "at least " + std::to_string(kScreenWidth + 1));
  if (height && *height == kScreenHeight)
    c.Report(file, "SHEIGHT", "the level is exactly as high as the screen (" + std::to_string(kScreenHeight) +
                                  "): the lead cannot walk past the middle of the screen, from either side; make it "
                                  "at least " + std::to_string(kScreenHeight + 1));
}

// A world built without its music has no Music folder at all, and is silent by design.
void CheckMusic(Context& c, const std::string& file) {
  const std::string piece = c.Read(file, "GEN", "MUSIC");
  std::error_code ec;
  if (piece.empty() || !std::filesystem::is_directory(c.Full("Music"), ec)) return;
  const std::string path = MusicPath(c.Dir(), piece);
  if (path.empty() || !std::filesystem::exists(path, ec))
    c.Report(file, "MUSIC", "no piece \"" + piece + "\" in Music/ (" + piece + ".ogg or " + piece +
                                ".wav): the level is silent");
}

}  // namespace

void LintLevelMistakes(Context& c, const std::string& file, const IniKeys& keys) {
  CheckSections(c, file, keys);
  CheckScreenSize(c, file);
  CheckMusic(c, file);
}

}  // namespace orv::lint
