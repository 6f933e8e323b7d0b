// Painting the level into the back buffer: background squares, objects in two depth passes, tilesets.
#pragma once

namespace orv {

struct FieldScreen;

// Covers the level with the top-left 50 x 50 of the background picture, square by square.
void DrawBG(FieldScreen& f);

// Whether DrawBG will paint every pixel of the back buffer, so clearing it first would be wasted.
bool BackgroundCoversScreen(const FieldScreen& f);

// Draws the objects under the lead character, the lead character, then the tall ones in front.
void DrawMap(FieldScreen& f);

// Loads the pictures and ready-made masks of the tileset named by f.TileSet; stops at the first failure.
void LoadTileset(FieldScreen& f);

}  // namespace orv
