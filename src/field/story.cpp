/*
 * Makes the open level follow the story flags, recomputing conditional objects and layers from
 * their kept Loaded and EnabledInFile values.
 */
#include "field/story.h"

#include "field/field.h"

namespace orv {

void ApplyConditions(Field& f) {
  const StoryFlags& flags = f.Cin.CinFlags;
  for (int i = 1; i <= kMaxObjects; ++i) {
    MapObject& o = f.G.Objects[static_cast<size_t>(i)];
    if (!o.If) continue;
    o.Active = o.Loaded && Holds(*o.If, flags);
    // DrawMap skips inactive objects, so it would leave an old InFront set.
    if (!o.Active) o.Touched = o.InFront = false;
  }
  for (int i = 1; i <= kMaxLayers; ++i) {
    MapLayer& l = f.G.Layers[static_cast<size_t>(i)];
    if (l.If) l.Enabled = l.EnabledInFile && Holds(*l.If, flags);
  }
}

void SetStoryFlag(Field& f, const FlagEffect& e) {
  if (Apply(e, f.Cin.CinFlags)) ApplyConditions(f);
}

// A script without a condition may play.
bool SceneMayPlay(const Field& f) { return !f.G.CinIf || Holds(*f.G.CinIf, f.Cin.CinFlags); }

}  // namespace orv
