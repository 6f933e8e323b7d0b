// The talk box, the speaker icon frame, the yes/no pictures and the mind-read box.
#include "art.h"
#include "art_kit.h"

namespace orv::content::art {
namespace {

// Night-blue glass for the talk box, so the game's white italic text stands out.
constexpr Pixel kTalkTop = Hex(0x2a3a80);
constexpr Pixel kTalkBottom = Hex(0x121a44);

// Small gold studs in the corners of the talk frames.
void Studs(Picture& p, int w, int h) {
  for (int x : {1, w - 4})
    for (int y : {1, h - 4}) Sprite(p, x, y, {".g.", "gGg", ".g."}, {{'g', kGoldLo}, {'G', kGold}});
}

Picture PaintTalkBox() {
  Picture p(220, 50);
  Panel(p, 0, 0, 220, 50, kTalkTop, 2);
  Gradient(p, 4, 4, 212, 42, kTalkTop, kTalkBottom, 5);
  // A faint sheen under the top edge, like light on glass.
  FillRect(p, 4, 4, 212, 1, Mix(kTalkTop, kFrame, 0.35));
  Studs(p, 220, 50);
  return p;
}

Picture PaintTalkIconBox() {
  Picture p(42, 42);
  Panel(p, 0, 0, 42, 42, kTalkBottom, 3);
  Studs(p, 42, 42);
  return p;
}

Picture PaintYesNoBox() {
  Picture p(32, 20);
  Panel(p, 0, 0, 32, 20, kTalkBottom, 1);
  return p;
}

Picture Answer(const char* word, Pixel tint) {
  Picture p(28, 20);
  Panel(p, 0, 0, 28, 20, kTalkTop, 1);
  Gradient(p, 3, 3, 22, 14, kTalkTop, kTalkBottom, 3);
  const int w = TextWidth(word, Font::Large);
  ShadowText(p, (28 - w) / 2, 6, word, tint, kInk, Font::Large);
  return p;
}

Picture PaintYes() { return Answer("YES", Hex(0xb4f0a0)); }
Picture PaintNo() { return Answer("NO", Hex(0xffb0a0)); }

// Pale lilac paper with a violet frame: the thoughts are written in dark blue.
Picture PaintMindReadBox() {
  Picture p(200, 50);
  const FrameTones violet{Hex(0xe6d4ff), Hex(0xa888e0), Hex(0x6a4aa8)};
  Panel(p, 0, 0, 200, 50, Hex(0xf0eaff), 2, violet);
  Gradient(p, 4, 4, 192, 42, Hex(0xf4f0ff), Hex(0xd8ccf4), 4);
  // Soft motes drifting in the paper.
  for (int y = 5; y < 45; ++y)
    for (int x = 5; x < 195; ++x)
      if (Hash(x, y, 41) < 0.012) p.Set(x, y, Hex(0xc4b0ec));
  for (int x : {1, 196})
    for (int y : {1, 46}) Sprite(p, x, y, {".v.", "vVv", ".v."}, {{'v', Hex(0x8a68d0)}, {'V', Hex(0xfbf4ff)}});
  return p;
}

const ArtRegistrar kTalkBox("Images/Talk/TalkBox01.gif", PaintTalkBox);
const ArtRegistrar kTalkIconBox("Images/Talk/TalkIconBox.gif", PaintTalkIconBox);
const ArtRegistrar kYesNoBox("Images/Talk/YesNoBox.gif", PaintYesNoBox);
const ArtRegistrar kYes("Images/Talk/Yes.gif", PaintYes);
const ArtRegistrar kNo("Images/Talk/No.gif", PaintNo);
const ArtRegistrar kMindReadBox("Images/Talk/MindReadBox.gif", PaintMindReadBox);

}  // namespace
}  // namespace orv::content::art
