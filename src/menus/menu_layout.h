// Where the field menus write texts that come from the world's data (names, descriptions) and
// the labels they write over the world's box pictures. The world linter measures each text at
// these places, so the two cannot drift apart.
#pragma once

#include <array>

#include "platform/text.h"

namespace orv::menu_layout {

// Main menu: the party box holds four member columns; each name, HP and PP line starts this far
// into its column.
inline constexpr int kPartyColumn = 50;
inline constexpr int kPartyTextX = 7;
inline constexpr double kPartyNameSize = 8;
// The label box names the selected icon (index 0: none selected, shown as "Status").
inline constexpr std::array<const char*, 5> kLabels = {"Status", "Lumeth", "Kivri", "Item", "Status"};
inline constexpr int kLabelX = 7;
inline constexpr double kLabelSize = 8;

// Kivri menu: boxes are copied kKivriBoxOffset pixels right of and below their slot's place.
inline constexpr int kKivriBoxOffset = 40;
inline constexpr int kKivriFirstColumn = 25;  // slot X of the first member's column
inline constexpr int kKivriColumnStep = 50;
inline constexpr int kKivriRowStep = 7;
inline constexpr int kKivriNameX = 37;  // a Kivri name, from its column's slot X
inline constexpr double kKivriNameSize = 7;
inline constexpr int kKivriPointerInset = 5;  // the pointer's slot X, from the member box's
inline constexpr int kKivriPointerX = 35;     // the pointer, from its slot X, in the first column
inline constexpr int kKivriMemberTextX = 47;  // "Name     Lv  N" in the member box
inline constexpr const char* kKivriLevelText = "     Lv  ";
inline constexpr int kKivriDescX = 50;  // the picked Kivri's description, under the main box
inline constexpr double kKivriDescSize = 8;
// Texts over the Kivri boxes, from the left edge of the box as drawn: the prompt and the hint in
// the prompt box, the caption over the description in the main box.
inline constexpr int kKivriPromptX = 7;
inline constexpr const char* kKivriPrompt = "Choose a Kivrii.";
inline constexpr int kKivriHintX = 25;  // "Set" or "Standby", after the key's picture
inline constexpr const char* kKivriSet = "Set";
inline constexpr const char* kKivriStandby = "Standby";
inline constexpr int kKivriRestingX = 5;
inline constexpr const char* kKivriResting = "Kivri is resting.";
inline constexpr int kKivriCaptionX = 10;
inline constexpr const char* kKivriCaption = "Effect of unleashing in battle:";

// Lumeth and item pages: the question in the question box, from its left edge.
inline constexpr int kQuestionX = 15;
inline constexpr const char* kWhoseLumeth = "Whose Lumeth?";
inline constexpr const char* kWhichLumeth = "Which Lumeth?";
inline constexpr const char* kWhoseItem = "Whose item?";
// Lumeth and item pages: the status box stands at kPageLeft; the face icon kFaceInset into it,
// and the member's name kNameGap right of the icon.
inline constexpr int kPageLeft = 40;
inline constexpr int kFaceInset = 10;
inline constexpr int kNameGap = 5;

// Status menu: the face icon's X; the name line starts kNameGap right of it, and the right column
// of values kStatusRightColumn right of the icon.
inline constexpr int kStatusFaceX = 60;
inline constexpr int kStatusRightColumn = 100;
inline constexpr const char* kStatusLevelText = "       Lv. ";

// The menus' usual text size, and their face: Arial, plain, at a size in points.
inline constexpr double kTextSize = 8;
inline Font MenuFont(double sizePt) {
  Font font;
  font.SizePt = sizePt;
  return font;
}

}  // namespace orv::menu_layout
