// Links between levels: entries, levels no link reaches, and links that never let go of the lead.
#include "checks.h"

#include "core/numbers.h"
#include "base/text_case.h"

namespace orv::lint {

std::optional<int> OptionalInt16(const std::string& v) {
  try {
    return ToInt16(v);
  } catch (const StepFailed&) {
    return std::nullopt;
  }
}

namespace {

// Levels no link chain from the first level reaches are never played.
void CheckReached(Context& c, const Links& links, const std::vector<std::string>& levels) {
  std::set<std::string> reached;
  std::vector<std::string> todo{Lower(c.Shown("LinkMap.olvl"))};
  while (!todo.empty()) {
    std::string l = todo.back();
    todo.pop_back();
    if (!reached.insert(l).second) continue;
    if (auto it = links.to.find(l); it != links.to.end())
      for (const std::string& next : it->second) todo.push_back(next);
  }
  for (const std::string& level : levels)
    if (!reached.count(Lower(level))) c.Report(level, "(file)", "no link leads here from LinkMap.olvl");
}

// An entry by numbers that lands inside an enabled link of the level it leads to: the lead
// arrives on that link and is sent on in the next frame, back and forth for ever when the two
// links lead to each other's levels.
void CheckEntriesInsideLinks(Context& c, const Links& links) {
  for (const LinkRect& from : links.rects) {
    const auto ex = OptionalInt16(from.lx), ey = OptionalInt16(from.ly);
    if (!ex || !ey) continue;
    for (const LinkRect& there : links.rects) {
      if (Lower(there.file) != from.target || !there.x || !there.y || !there.w || !there.h) continue;
      // Touching an edge counts, as it does for the lead.
      if (*ex >= *there.x && *ex <= *there.x + *there.w && *ey >= *there.y && *ey <= *there.y + *there.h) {
        c.Report(from.file, "LX" + from.n,
                 "entry point (" + from.lx + ", " + from.ly + ") lies inside link " + there.n + " of " + there.file +
                     ": the lead is sent on at once");
        break;
      }
    }
  }
}

// Which entry code a link's placement follows: the first of %top, %bottom, %left, %right,
// %last that it holds, "" for a placement by numbers (the only kind that is remembered).
std::string EntryCode(const LinkRect& l) {
  if (l.ly == "%top" || l.ly == "%bottom") return l.ly;
  if (l.lx == "%left" || l.lx == "%right") return l.lx;
  if (l.lx == "%last" || l.ly == "%last") return "%last";
  return "";
}

// A %last entry on a level the lead can reach from the first level before any placement by
// numbers was made: there is no position to go back to, and the game does not take the link.
void CheckLastBeforeAnySavedPosition(Context& c, const Links& links) {
  std::set<std::string> reached;
  std::vector<std::string> todo{Lower(c.Shown("LinkMap.olvl"))};
  while (!todo.empty()) {
    const std::string l = todo.back();
    todo.pop_back();
    if (!reached.insert(l).second) continue;
    for (const LinkRect& link : links.rects)
      if (Lower(link.file) == l && !EntryCode(link).empty()) todo.push_back(link.target);
  }
  for (const LinkRect& link : links.rects)
    if (EntryCode(link) == "%last" && reached.count(Lower(link.file)))
      c.Report(link.file, (link.lx == "%last" ? "LX" : "LY") + link.n,
               "%last entry on a level reached before any entry by numbers: no position is saved yet, the link "
               "is not taken");
}

}  // namespace

void CheckEntry(Context& c, const std::string& file, const std::string& key, const std::string& value,
                const std::set<std::string>& codes) {
  if (codes.count(value)) return;
  if (!value.empty() && value[0] == '%') {
    c.Report(file, key, "\"" + value + "\" is not an entry code here (" +
                            (codes.count("%left") ? std::string("%left, %right, %last") : "%top, %bottom, %last") + ")");
    return;
  }
  c.CheckNumber(file, key, value, [](const std::string& v) { ToInt16(v); }, "an entry code or a 16-bit whole number");
}

void CheckLinks(Context& c, const Links& links, const std::vector<std::string>& levels) {
  CheckReached(c, links, levels);
  CheckEntriesInsideLinks(c, links);
  CheckLastBeforeAnySavedPosition(c, links);
}

}  // namespace orv::lint
