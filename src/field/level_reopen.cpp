// Reopening a level in place: OpenLevel does the opening, this keeps the lead and the scroll.
#include "field/level_reopen.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "base/failure.h"
#include "core/numbers.h"
#include "core/paths.h"
#include "field/field.h"
#include "field/level.h"
#include "field/level_file.h"
#include "base/data_read.h"

namespace orv {

namespace {

// One axis: the lead's level point and the scroll, kept where they fit the new size. A level
// smaller than the screen counts as the screen's size, where the scroll cannot move.
void KeepOnAxis(double point, int32_t levelSize, int32_t screen, int32_t sprite, int32_t& player, double& scroll) {
  const double size = std::max(levelSize, screen);
  point = std::clamp(point, 0.0, std::max(0.0, size - sprite));
  scroll = std::clamp(scroll, 0.0, size - screen);
  // The lead must stay on the screen: the scroll follows him where the clamp left him off it.
  if (point - scroll < 0) scroll = point;
  if (point - scroll > screen - sprite) scroll = point - (screen - sprite);
  scroll = std::clamp(scroll, 0.0, size - screen);
  player = RoundToInt32(point - scroll);
}

}  // namespace

std::string LevelFileProblem(const std::string& path) {
  std::string text, why;
  if (!ReadDataFile(path, text, &why)) return "cannot read it: " + why;
  return LevelTextProblem(path, text);
}

std::string LevelTextProblem(const std::string& path, const std::string& text) {
  if (text.empty()) return "it is empty";
  const LevelFile file = LevelFile::FromText(path, text);
  for (const char* key : {"SWIDTH", "SHEIGHT"}) {
    const std::string v = file.Value("GEN", key);
    if (v.empty()) return std::string("[GEN] has no ") + key;
    try {
      ToInt16(v);
    } catch (const StepFailed&) {
      return std::string("[GEN] ") + key + "=" + v + " is not a whole number from -32768 to 32767";
    }
  }
  return "";
}

void ReopenLevel(Field& f, const LevelSource* source) {
  const double x = f.PlayerX + f.ScrollX, y = f.PlayerY + f.ScrollY;
  double scrollX = f.ScrollX, scrollY = f.ScrollY;
  const int32_t direction = f.Direction;
  ForgetPathCache();  // the author may have added pictures since the folder was last listed
  OpenLevel(f, source);
  f.Direction = direction;
  KeepOnAxis(x, f.LevelWidth, kFieldWidth, f.PlayerWidth, f.PlayerX, scrollX);
  KeepOnAxis(y, f.LevelHeight, kFieldHeight, f.PlayerHeight, f.PlayerY, scrollY);
  f.ScrollX = scrollX;
  f.ScrollY = scrollY;
}

std::vector<std::string> LevelSourceFiles(const Field& f) {
  std::set<std::string> written = {f.LevelPath, "\\Images\\Background\\" + f.TileSet + ".gif"};
  for (int i = 1; i <= kMaxObjects; ++i)
    if (f.G.Objects[i].Active) written.insert("\\Images\\Map\\" + MapPictureName(f.G.Objects[i].Pic));
  for (int i = 1; i <= kMaxNpcs; ++i)
    if (!f.G.Npcs[i].Pic.empty()) written.insert("\\Images\\NPCs\\" + f.G.Npcs[i].Pic + ".gif");
  std::vector<std::string> files;
  for (const std::string& w : written) files.push_back(ProgramPath(f, w));
  return files;
}

}  // namespace orv
