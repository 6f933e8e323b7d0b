// The lead character's sprite pictures, and his walking step of each frame.
#pragma once

namespace orv {

struct Field;

inline constexpr int kCentreX = 160;  // the sprite stops here and the level scrolls instead
inline constexpr int kCentreY = 120;

// Loads the 16 walking pictures of f.LeadName and their masks; each step is guarded.
void LoadCharacter(Field& f);

// Animates, keeps the scroll in range, moves for the held arrows, and steps back when blocked.
void DrawCharacter(Field& f);

}  // namespace orv
