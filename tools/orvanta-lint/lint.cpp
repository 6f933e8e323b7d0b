// The world linter: levels, links, pictures, talk mark-up, the party and its files, the tileset
// and the music, each checked in a file of its own (checks.h). Values are read through the game's
// own readers, so what the linter sees is what the game sees.
#include "lint.h"

#include "checks.h"
#include "core/paths.h"
#include "base/text_bytes.h"

namespace orv::lint {

// Values quoted from data files may hold any byte; the line shows them escaped, never cut.
std::string Format(const Problem& p) { return Printable(p.file + ":" + p.key + ": " + p.problem); }

std::vector<Problem> LintWorld(const std::string& dir) {
  ForgetPathCache();
  Context c(dir);
  c.talkBoxWidth = c.PictureWidth("Images/Talk/TalkBox01.gif");
  c.mindBoxWidth = c.PictureWidth("Images/Talk/MindReadBox.gif");
  LintLevels(c);
  LintParty(c);
  LintMenuTexts(c);  // before the Kivri files: it finds where their descriptions must end
  LintCharacterFiles(c);
  LintKivriFiles(c);
  LintTilesetFile(c);
  LintSounds(c);
  return c.TakeProblems();
}

}  // namespace orv::lint
