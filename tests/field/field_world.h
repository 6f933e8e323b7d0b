// A field screen over a small world in a temporary folder, with a fake clock and no sound.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/data_file.h"
#include "base/failure.h"
#include "support/headless_world.h"
#include "field_screen/field_screen.h"
#include "field/level.h"
#include "field/walking.h"
#include "platform/message_box.h"
#include "platform/sound.h"
#include "platform/tick.h"
#include "support/tiny_world.h"

namespace orv::test {

struct LevelKey {
  std::string Section, Key, Value;
};

class FieldWorld : public HeadlessWorld {
 public:
  FieldWorld() : HeadlessWorld(100000) { Faults().Clear(); }

  Game G;
  FieldScreen F{G, Svc};

  // Writes name + ".olvl" in the program folder, one key at a time as a level editor would.
  std::string Level(const std::string& name, const std::vector<LevelKey>& keys) const {
    const std::string file = Dir.Write(name + ".olvl", "");
    for (const auto& k : keys)
      if (!WriteIniValue(file, k.Section, k.Key, k.Value)) throw std::runtime_error("cannot write " + file);
    ForgetPathCache();
    return file;
  }

  // Map picture number `pic` as a solid w x h picture.
  void MapPicture(int pic, int w, int h, Pixel colour) const {
    WriteSolidGif(Dir, "Images/Map/" + MapPictureName(pic), w, h, colour);
  }

  void Gif(const std::string& rel, const Picture& p) const {
    Dir.Write(rel, "");
    const std::string why = SaveGif(Dir / rel, p);
    if (!why.empty()) throw std::runtime_error(why);
    ForgetPathCache();
  }

  // Opens a level of the program folder the way a level link names it.
  void Open(const std::string& name) {
    F.LevelPath = Dir.Path() + "\\" + name + ".olvl";
    OpenLevel(F);
  }

  // The lead's sprites (w x h, opaque) loaded, as the start sequence leaves them.
  void LoadLead(int w = 16, int h = 24) {
    WriteLeadSprites(Dir, w, h);
    F.LeadName = "Tobrin";
    LoadCharacter(F);
  }
};

// Level keys of a plain level w x h with no objects.
inline std::vector<LevelKey> LevelSize(int w, int h) {
  return {{"GEN", "SWIDTH", std::to_string(w)}, {"GEN", "SHEIGHT", std::to_string(h)}};
}

inline std::vector<LevelKey> operator+(std::vector<LevelKey> a, const std::vector<LevelKey>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace orv::test
