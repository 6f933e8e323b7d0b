// The level script: one step per call, the scripted characters (NPCs) drawn and moved.
#pragma once

#include <string>

namespace orv {

struct FieldScreen;

// Takes at most one step of the level's script, then draws and moves the NPCs (not after a level
// change). Counts a timed pause down; a talk or a pause holds the script.
void subCinematic(FieldScreen& f);

// Draws the visible NPCs and moves the walking ones 3 pixels; a walk ends when its steps run out.
void DrawNPCs(FieldScreen& f);

// The lowest NPC number 1 to 10 whose picture name is `name`, or 0.
int GetNPCNumber(const FieldScreen& f, const std::string& name);

// Z while the script waits for it: releases the pause. Returns whether Z was taken for that.
bool ReleaseCinematicPause(FieldScreen& f);

}  // namespace orv
