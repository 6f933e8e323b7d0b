// Mind reading: the casting pose, the thought box with its rising glyphs, and its pages.
#include "dialogue/mind_read.h"

#include <algorithm>
#include <limits>

#include "base/failure.h"
#include "core/mask.h"
#include "core/numbers.h"
#include "dialogue/page_text.h"
#include "dialogue/dialogue_field.h"
#include "platform/events.h"
#include "base/gif.h"
#include "platform/text.h"
#include "field/story.h"

namespace orv {

namespace {

constexpr int kBox = 1, kLeftGlyph = 2, kRightGlyph = 3;
// These number both the picture slots of the casting pose and the values Direction steps through
// during a read.
constexpr int kPoseFirst = 17, kPoseLast = 21;
constexpr Pixel kThoughtColour = Rgb(0, 0, 192);

// A glyph drawn through its mask, only the rows inside the box's band [top, bottom).
void DrawGlyph(DialogueField& f, const MapObject& g, int picture, int32_t top, int32_t bottom) {
  // Worked in 64 bits so Y plus Height cannot overflow. With Y 95, Height 20 and a band from 100
  // to 160, rows 100 to 114 are drawn, starting at picture row 5.
  const int64_t from = std::max<int64_t>(g.Y, top), to = std::min<int64_t>(int64_t{g.Y} + g.Height, bottom);
  if (to <= from) return;
  const int sy = static_cast<int>(from - g.Y);
  BlitMasked(f.BackBuffer, g.X, static_cast<int>(from), g.Width, static_cast<int>(to - from), f.imgTalk[picture],
             f.imgTalkM[picture], 0, sy);
}

int32_t SizeOr0(const PictureList& list, int i, bool width) {
  if (!list.Exists(i)) return 0;
  return width ? list[i].Width() : list[i].Height();
}

}  // namespace

// Each heading covers two consecutive numbers, and each diagonal shares a letter with a straight
// heading. The letter becomes part of the pose's file names.
char MindReadFacing(int direction) {
  switch (direction) {
    case kHeadingDown: case kHeadingDown + 1: case kHeadingDownLeft: case kHeadingDownLeft + 1: return 'D';
    case kHeadingLeft: case kHeadingLeft + 1: case kHeadingUpLeft: case kHeadingUpLeft + 1: return 'R';
    case kHeadingUp: case kHeadingUp + 1: case kHeadingUpRight: case kHeadingUpRight + 1: return 'U';
    case kHeadingRight: case kHeadingRight + 1: case kHeadingDownRight: case kHeadingDownRight + 1: return 'L';
  }
  return 'D';
}

void CheckMindRead(DialogueField& f) {
  int target = 0;
  // The lowest-numbered object that is both touched and readable wins.
  for (int i = 1; i <= kMaxObjects && target == 0; ++i)
    if (f.G.Objects[i].CanMindRead && f.G.Objects[i].Touched) target = i;
  if (target == 0) return;  // the request waits for a readable object

  MindReadState& m = f.Mind;
  const MapObject& o = f.G.Objects[target];
  m.MindReadTarget = target;
  // Saved, and the facing worked out, before Direction is overwritten with the pose;
  // MindReadNextPage puts it back.
  m.SavedDirection = f.Direction;
  const char facing = MindReadFacing(f.Direction);
  f.MindReading = true;

  // Anchored where the map shows the object, as the talk box is.
  m.MindBoxX = RoundToInt32(o.X - f.ScrollX) + 5;
  m.MindBoxY = RoundToInt32(o.Y - f.ScrollY) - m.MindBoxHeight - 10;
  if (m.MindBoxX + m.MindBoxWidth >= kFieldWidth) m.MindBoxX = kFieldWidth - 5 - m.MindBoxWidth;
  if (m.MindBoxY + m.MindBoxHeight >= kFieldHeight) m.MindBoxY = kFieldHeight - 5 - m.MindBoxHeight;
  // Near the top or left edge the box keeps the same margin as on the other sides, so the
  // thoughts stay readable.
  if (m.MindBoxX < 5) m.MindBoxX = 5;
  // The left and top limits come last, so a box too large for the field still keeps its top-left
  // corner in view.
  if (m.MindBoxY < 5) m.MindBoxY = 5;

  // Missing glyph pictures count as empty: the read must still start, or the request would
  // restart it every frame.
  const int32_t w2 = SizeOr0(f.imgTalk, kLeftGlyph, true), h2 = SizeOr0(f.imgTalk, kLeftGlyph, false);
  // Glyphs 1 to 3 stand left of the box and 4 to 6 right of it. Both columns use the left glyph's
  // height: at 12 pixels the rows start 15, 30 and 45 below the box's top.
  for (int k = 1; k <= 6; ++k) {
    MapObject& g = m.MindGlyphs[k];
    const int row = k <= 3 ? k : k - 3;
    g.X = k <= 3 ? m.MindBoxX - w2 : m.MindBoxX + m.MindBoxWidth;
    g.Y = m.MindBoxY + row * (h2 + 3);
  }

  // The thoughts go into the talk state's page list, which DrawMindRead and MindReadNextPage read
  // from.
  f.Talk.TalkPages = CutPages(o.MindReadText);
  f.MindReadEnabled = false;
  f.Direction = kPoseFirst;

  // Slots 17 to 21 take pictures 01 to 05 for the facing. Each is emptied first, so a load that
  // fails cannot leave an earlier read's pose behind.
  for (int e = kPoseFirst; e <= kPoseLast; ++e) {
    f.imgChar[e].Reset(0, 0);
    f.imgCharM[e].Reset(0, 0);
    f.imgChar[e] = LoadGif(ProgramPath(f, std::string("\\Images\\Character\\TobrinMindRead") + facing + "0" +
                                              std::to_string(e - kPoseFirst + 1) + ".gif"));
    GenerateMask(f.imgChar[e], f.imgCharM[e]);
  }
}

void DrawMindRead(DialogueField& f) {
  MindReadState& m = f.Mind;
  // The pose moves on one picture per call and wraps from 21 to 17.
  if (++f.Direction > kPoseLast) f.Direction = kPoseFirst;

  Guarded([&] {
    const Picture& box = f.imgTalk[kBox];
    Blit(f.BackBuffer, m.MindBoxX, m.MindBoxY, m.MindBoxWidth, m.MindBoxHeight, box, 0, 0);
  });

  const int32_t top = m.MindBoxY, bottom = m.MindBoxY + m.MindBoxHeight;
  for (int k = 1; k <= 6; ++k) {
    MapObject& g = m.MindGlyphs[k];
    --g.Y;
    // A glyph wholly above the band starts again at the bottom: with top 100 and height 12 that
    // happens at Y 88.
    if (g.Y + g.Height <= top) g.Y = bottom;
    Guarded([&] { DrawGlyph(f, g, k <= 3 ? kLeftGlyph : kRightGlyph, top, bottom); });
  }

  const TalkState& t = f.Talk;
  // Without a valid page the box and glyphs are still drawn, just with no text.
  if (t.TalkPage < 0 || t.TalkPage >= static_cast<int32_t>(t.TalkPages.size())) return;
  WrapPage(t.TalkPages[static_cast<size_t>(t.TalkPage)], std::numeric_limits<int32_t>::max(), m.MindBoxWidth,
           m.Wrapped);
  // Lines are 10 pixels apart, the first 5 below the box's top.
  for (int n = 1; n <= 4; ++n)
    DrawText(f.BackBuffer, m.MindBoxX + kPageTextLeft, m.MindBoxY - 5 + 10 * n, m.Wrapped.Lines[n - 1], PageFont(),
             kThoughtColour);
}

void MindReadNextPage(DialogueField& f) {
  TalkState& t = f.Talk;
  ++t.TalkPage;
  // The size is made signed before subtracting, so an empty page list gives -1 and the first key
  // press ends the read.
  if (t.TalkPage > static_cast<int32_t>(t.TalkPages.size()) - 1) {
    f.MindReading = false;
    t.TalkPage = 0;
    f.Direction = f.Mind.SavedDirection;
    f.BackColor = kBlack;
    const int32_t i = f.Mind.MindReadTarget;
    if (i >= 1 && i <= kMaxObjects) {
      // The object's story flag is set only here, once the last page has been passed.
      if (const MapObject& o = f.G.Objects[static_cast<size_t>(i)]; o.Read) SetStoryFlag(f, *o.Read);
    }
  }
}

void MakeAllReadable(DialogueField& f) {
  for (int i = 1; i <= kMaxObjects; ++i) {
    MapObject& o = f.G.Objects[i];
    o.CanMindRead = true;
    // Overwrites whatever thoughts the object had with its first talk text.
    o.MindReadText = o.FirstTalk;
  }
}

// Each channel drops by 0 to 2 per call and returns to 150 at zero or below, so 1 less 2 becomes
// 150. The order of the draws decides which channel gets which random number.
void SwapBGColor(DialogueField& f) {
  f.SwapRed -= f.Svc.Rng.Below(3);
  f.SwapBlue -= f.Svc.Rng.Below(3);
  f.SwapGreen -= f.Svc.Rng.Below(3);
  if (f.SwapRed <= 0) f.SwapRed = 150;
  if (f.SwapBlue <= 0) f.SwapBlue = 150;
  if (f.SwapGreen <= 0) f.SwapGreen = 150;
  f.BackColor = Rgb(f.SwapRed, f.SwapGreen, f.SwapBlue);
  // Wipes the whole back buffer, so this has to run before anything of the frame is drawn.
  f.BackBuffer.Clear(f.BackColor);
}

// CheckMindRead opens this overlay by setting MindReading, and MindReadNextPage closes it by
// clearing the flag. Keys other than Z do nothing here.
const Overlay<DialogueField> kMindRead = {
    [](const DialogueField& f) { return f.MindReading; },
    false,
    DrawMindRead,
    [](DialogueField& f, int keyCode) {
      if (keyCode == key::kZ) MindReadNextPage(f);
    },
};

}  // namespace orv
