// Which font file a family, weight and slant resolve to: fontconfig on the desktop, the table of
// bundled faces in the browser (font_table.h).
#pragma once

#include <string>

namespace orv {

// Where a family, weight and slant ended up, and what the file lacks and must be synthesised.
struct FontMatch {
  std::string File;
  bool FakeBold = false;
  bool FakeItalic = false;
};

// Made ready once before the first match; false (said on stderr) when it could not start.
bool StartFontMatching();

// True when the face found is the family asked for or a stand-in bound to it (Liberation Sans for
// Arial), not a generic default; `r` holds the face found either way, File "" when none.
bool MatchFont(const std::string& family, bool bold, bool italic, FontMatch& r);

}  // namespace orv
