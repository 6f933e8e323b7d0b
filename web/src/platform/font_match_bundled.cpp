// Font matching in the browser, where there is no fontconfig: the faces bundled under /fonts.
#include "platform/sdl/font_match.h"
#include "platform/sdl/font_table.h"

namespace orv {

bool StartFontMatching() { return true; }

bool MatchFont(const std::string& family, bool bold, bool italic, FontMatch& r) {
  return MatchBundledFont("/fonts", family, bold, italic, r);
}

}  // namespace orv
