// The talk box: its pictures, finding someone to talk to, opening and drawing the box, its keys.
#pragma once

#include <cstdint>
#include <string>

namespace orv {

struct FieldScreen;

// Loads the talk and mind-read pictures into imgTalk/imgTalkM; stops at the first that fails.
void LoadTalk(FieldScreen& f);

// Opens the box for every touched object that can talk (the last in slot order stays open), or
// the main menu when there is nobody.
void CheckTalk(FieldScreen& f);

// Opens the box anchored at a screen position (ax, ay) on `text`; an empty icon name shows none.
// Without loadIcon the speaker's icon is left for the caller to load with LoadTalkIcon.
void OpenTalkBox(FieldScreen& f, int32_t ax, int32_t ay, const std::string& text, const std::string& icon,
                 bool loadIcon = true);

// Loads a speaker's icon into the talk pictures, guarded: a missing, broken or oversized icon
// (more pixels than the field shows) leaves the picture there as it was.
void LoadTalkIcon(FieldScreen& f, const std::string& icon);

// Draws the open box into the back buffer and advances the typewriter and the arrow.
void DrawTalk(FieldScreen& f);

// Z, Left and Right while the box is open: answers, pages, closes. Acts only on a typed-out page.
void TalkKeyDown(FieldScreen& f, int keyCode);

}  // namespace orv
