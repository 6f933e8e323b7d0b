// The bundled faces, and matching a family against them.
#include "platform/sdl/font_table.h"
#include "base/text_case.h"

#include <cctype>

namespace orv {

namespace {

// Only the faces the game draws with: Arial plain and bold (menus, front end, the quit question),
// Courier New plain and italic (talk and thoughts), Comic Sans MS bold (the title).
constexpr BundledFace kFaces[] = {
    {"Arial", false, false, "LiberationSans-Regular.ttf"},
    {"Arial", true, false, "LiberationSans-Bold.ttf"},
    {"Courier New", false, false, "LiberationMono-Regular.ttf"},
    {"Courier New", false, true, "LiberationMono-Italic.ttf"},
    {"Comic Sans MS", true, false, "ComicNeue-Bold.otf"},
};

// Family names compare without regard to case, as fontconfig compares them.
bool SameFamily(const std::string& a, const char* b) { return EqualNoCase(a, b); }

}  // namespace

std::span<const BundledFace> BundledFaces() { return kFaces; }

bool MatchBundledFont(const std::string& folder, const std::string& family, bool bold, bool italic, FontMatch& r) {
  const bool known = [&] {
    for (const BundledFace& f : kFaces)
      if (SameFamily(family, f.Family)) return true;
    return false;
  }();
  const char* wanted = known ? nullptr : "Arial";
  // Best: the face itself; else the closest of the family, preferring the right weight.
  const BundledFace* best = nullptr;
  int bestScore = -1;
  for (const BundledFace& f : kFaces) {
    if (wanted ? !SameFamily(wanted, f.Family) : !SameFamily(family, f.Family)) continue;
    const int score = (f.Bold == bold ? 2 : 0) + (f.Italic == italic ? 1 : 0);
    if (score > bestScore) best = &f, bestScore = score;
  }
  r.File = folder + "/" + best->File;
  // A face lighter or more upright than asked for is emboldened or slanted, as on the desktop.
  r.FakeBold = bold && !best->Bold;
  r.FakeItalic = italic && !best->Italic;
  return known;
}

}  // namespace orv
