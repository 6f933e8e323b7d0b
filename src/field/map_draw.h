// Painting the level into the back buffer: background squares, objects in two depth passes, tilesets.
#pragma once

#include <cstdint>
#include <optional>

namespace orv {

struct Field;

// Covers the level with the top-left 50 x 50 of the background picture, square by square.
void DrawBG(Field& f);

// Whether DrawBG will paint every pixel of the back buffer, so clearing it first would be wasted.
bool BackgroundCoversScreen(const Field& f);

// Draws the objects under the lead character, the lead character, then the tall ones in front.
// While a mind is read only the object read (readTarget) keeps its mask: the others are ORed onto
// the background's colour.
void DrawMap(Field& f, std::optional<int32_t> readTarget = std::nullopt);

// Loads the pictures and ready-made masks of the tileset named by f.TileSet; stops at the first failure.
void LoadTileset(Field& f);

}  // namespace orv
