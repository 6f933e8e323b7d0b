/*
 * Closes the talk box and the mind read, then sizes both boxes and the six glyphs from their
 * pictures, each in its own Guarded step so one failure does not stop the rest.
 */
#include "dialogue/dialogue_field.h"

#include "base/failure.h"

namespace orv {

void ClearDialogue(DialogueField& f) {
  f.Talking = false;
  Guarded([&] { f.Talk.TalkBoxWidth = f.imgTalk[0].Width(); });
  Guarded([&] { f.Talk.TalkBoxHeight = f.imgTalk[0].Height(); });
  f.MindReading = false;
  Guarded([&] { f.Mind.MindBoxWidth = f.imgTalk[1].Width(); });
  Guarded([&] { f.Mind.MindBoxHeight = f.imgTalk[1].Height(); });
  for (int i = 1; i <= 6; ++i) {
    const int glyph = i <= 3 ? 2 : 3;  // left glyphs, then right glyphs
    Guarded([&] { f.Mind.MindGlyphs[i].Width = f.imgTalk[glyph].Width(); });
    Guarded([&] { f.Mind.MindGlyphs[i].Height = f.imgTalk[glyph].Height(); });
  }
}

}  // namespace orv
