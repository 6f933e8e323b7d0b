// tileset.ini and the tile pictures a level's tileset objects load through it.
#include "checks.h"

#include "core/numbers.h"
#include "base/text_case.h"

namespace orv::lint {

namespace {

// The first tile picture of a tileset that is missing or does not load. The tiles after it
// are not looked at: a runaway count costs one check and one line, not tens of thousands.
std::optional<std::string> TilesetProblem(Context& c, const std::string& tileSet, int count) {
  const std::string memo = Lower(tileSet) + "\n" + std::to_string(count);
  if (auto it = c.tilesetChecks.find(memo); it != c.tilesetChecks.end()) return it->second;
  std::optional<std::string> problem;
  for (int k = 1; k <= count && !problem; ++k) {
    const std::string base = "Images/Tileset/" + tileSet + "/" + std::to_string(k);
    problem = c.PictureProblem(base + ".gif");
    if (!problem) problem = c.PictureProblem(base + "M.gif");
    if (problem && k < count)
      *problem += "; tiles " + std::to_string(k + 1) + " to " + std::to_string(count) + " not checked";
  }
  c.tilesetChecks[memo] = problem;
  return problem;
}

}  // namespace

void CheckTileset(Context& c, const std::string& file, const std::string& key, const std::string& tileSet) {
  const std::string ini = "tileset.ini";
  if (!c.Exists(ini)) {
    c.Report(file, key, "a tileset tile loads tileset \"" + tileSet + "\", but tileset.ini does not exist");
    return;
  }
  std::string max = c.Read(ini, "GEN", tileSet + "MAX");
  if (max.empty()) max = "1";
  int16_t count = 0;
  try {
    count = ToInt16(max);
  } catch (const StepFailed&) {
    return;  // reported with tileset.ini itself
  }
  if (auto problem = TilesetProblem(c, tileSet, count)) c.Report(file, key, *problem);
}

void LintTilesetFile(Context& c) {
  const std::string file = "tileset.ini";
  if (!c.Exists(file) || c.ReportTooLarge(file)) return;
  const IniKeys keys = ListKeys(c.Full(file));
  c.CheckLengths(file, keys);
  auto it = keys.sections.find("GEN");
  if (it == keys.sections.end()) return;
  for (const auto& k : it->second) {
    std::string upper = Upper(k.name);
    if (upper.size() <= 3 || upper.substr(upper.size() - 3) != "MAX") {
      c.Report(file, k.name, "unknown key, never read (tileset counts are written NAMEMAX)");
      continue;
    }
    const std::string tileSet = k.name.substr(0, k.name.size() - 3);
    const std::string v = c.Read(file, "GEN", k.name);
    if (v.empty()) continue;
    if (!c.Int16(file, k.name, v)) continue;
    if (auto problem = TilesetProblem(c, tileSet, ToInt16(v))) c.Report(file, k.name, *problem);
  }
}

}  // namespace orv::lint
