// The story's flags at work on the field: conditional objects, rectangles and scripts follow the
// flags, evaluated when a level opens and again whenever a flag changes (never per frame).
#pragma once

#include "core/story_flags.h"

namespace orv {

struct Field;

// Makes every conditional object and rectangle of the open level present or absent as the flags
// now say. An object that goes away is no longer touched or in front of the lead.
void ApplyConditions(Field& f);

// Sets a flag; when its value changed, the conditions are evaluated again at once (a door opens
// the moment the talk that opens it closes).
void SetStoryFlag(Field& f, const FlagEffect& e);

// Whether the level's script may play on opening: it has no condition, or its condition holds.
bool SceneMayPlay(const Field& f);

}  // namespace orv
