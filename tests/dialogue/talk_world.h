// A field world with the talk pictures written and loaded: box 200 x 50, icon frame 30 x 30,
// arrows 8 x 8 (each frame its own colour), mind-read box 160 x 48, glyphs 6 x 10.
#pragma once

#include <string>

#include "dialogue/talk.h"
#include "field/field_world.h"

namespace orv::test {

inline constexpr int kBoxW = 200, kBoxH = 50, kIconFrameSide = 30, kMindW = 160, kMindH = 48;
inline constexpr int kGlyphW = 6, kGlyphH = 10;

inline Pixel ArrowColour(int frame) { return Rgb(200, 10 * frame, 0); }

// The talk and mind-read pictures, solid colours (the arrow frames tell themselves apart).
inline void WriteTalkPictures(const TempDir& dir) {
    const auto talk = [&](const std::string& name, int w, int h, Pixel c) {
      WriteSolidGif(dir, "Images/Talk/" + name + ".gif", w, h, c);
    };
    talk("TalkBox01", kBoxW, kBoxH, Rgb(20, 20, 90));
    talk("MindReadBox", kMindW, kMindH, Rgb(220, 220, 160));
    talk("MindReadLeft", kGlyphW, kGlyphH, Rgb(250, 0, 250));
    talk("MindReadRight", kGlyphW, kGlyphH, Rgb(0, 250, 250));
    talk("TalkIconBox", kIconFrameSide, kIconFrameSide, Rgb(120, 90, 30));
    for (int k = 1; k <= 8; ++k) talk("RedArrow0" + std::to_string(k), 8, 8, ArrowColour(k));
    talk("YesNoBox", 30, 14, Rgb(60, 60, 60));
    talk("Yes", 16, 14, Rgb(0, 160, 0));
    talk("No", 16, 14, Rgb(160, 0, 0));
    ForgetPathCache();
}

class TalkWorld : public FieldWorld {
 public:
  TalkWorld() {
    WriteTalkPictures(Dir);
    LoadTalk(F);
    ClearLevel(F);
  }

  // A level whose object 1 (a 20 x 20 picture at level (x, y)) says `first`, then `second`.
  void Talker(const std::string& first, const std::string& second = "%same", int x = 100, int y = 120,
              const std::string& icon = "") {
    MapPicture(1, 20, 20, Rgb(90, 60, 0));
    std::vector<LevelKey> keys = LevelSize(640, 480) + std::vector<LevelKey>{
        {"OBJECTS", "PIC1", "1"}, {"OBJECTS", "X1", std::to_string(x)}, {"OBJECTS", "Y1", std::to_string(y)},
        {"OBJECTS", "TALK1", "T"}, {"OBJECTS", "1STTALK1", first}, {"OBJECTS", "2NDTALK1", second}};
    if (!icon.empty()) keys.push_back({"OBJECTS", "TI1", icon});
    Level("Talk", keys);
    Open("Talk");
  }

  // Z pressed next to object 1.
  void TalkTo(int slot = 1) {
    G.Objects[slot].Touched = true;
    F.TalkEnabled = true;
    CheckTalkOrMenu(F);
  }

  // Draws frames of the box until the page is typed out; returns how many it took.
  int TypeOut() {
    int frames = 0;
    while (!F.Talk.PageComplete && frames < 1000) {
      DrawTalk(F);
      ++frames;
    }
    return frames;
  }
};

}  // namespace orv::test
