// The field screen: the field with the talk box, the mind read and the menus over it, its start
// sequence, frame loop and keys, as the shell sees them.
#pragma once

#include <cstdint>
#include <span>

#include "dialogue/dialogue_field.h"
#include "field/field.h"
#include "field/overlay.h"
#include "menus/menu_field.h"

namespace orv {

struct FieldScreen : DialogueField, MenuField {
  FieldScreen(Game& game, Services& services)
      : Field(game, services), DialogueField(game, services), MenuField(game, services) {}

  void ResetOverlays() override;
};

// Start sequence up to the frame loop, each step guarded; the shell then runs the loop.
void FieldActivate(FieldScreen& f);

// One pass of the frame loop: reads the tick and draws a frame into BackBuffer when one is due.
// Returns whether it drew.
bool GameLoopPass(FieldScreen& f);

// How long the shell may wait for events before the next pass would draw a frame.
uint32_t MsUntilNextFrame(const FieldScreen& f);

void FieldKeyDown(FieldScreen& f, int keyCode, bool shift);
void FieldKeyUp(FieldScreen& f, int keyCode, bool shift);

// The menus in the order the frame asks them; each menu state shows exactly one of them.
std::span<const Overlay<MenuField>* const> FieldMenus();

// Looks for someone to talk to; with nobody there, Z opens the main menu instead.
void CheckTalkOrMenu(FieldScreen& f);

}  // namespace orv
