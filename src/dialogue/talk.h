// The talk box: its pictures, finding someone to talk to, opening and drawing the box, its keys.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dialogue/page_text.h"
#include "field/overlay.h"

namespace orv {

struct DialogueField;

// The talk box's state.
struct TalkState {
  std::vector<std::string> TalkPages;  // from 0; shared with the mind-read view
  int32_t TalkPage = 0;
  int32_t TalkBoxX = 0, TalkBoxY = 0;
  int32_t TalkBoxWidth = 0, TalkBoxHeight = 0;
  bool ShowTalkIcon = false;
  int32_t IconBoxX = 0, IconBoxY = 0;
  int32_t IconBoxWidth = 0, IconBoxHeight = 0;
  int32_t ArrowX = 0, ArrowY = 0;
  int32_t ArrowFrame = 0;
  uint8_t ArrowBob = 0;
  int32_t WordClock = 0;
  bool PageComplete = false;
  uint8_t ChoiceState = 0;  // 0 no question, 1 "Yes" selected, 2 "No" selected, 3 answered
  std::string YesReply, NoReply;
  WrappedPage Wrapped;
  int32_t TalkObject = 0;  // the object whose words the box shows, 0 for a script's

  bool operator==(const TalkState&) const = default;
};

// Loads the talk and mind-read pictures into imgTalk/imgTalkM; stops at the first that fails.
void LoadTalk(DialogueField& f);

// Opens the box for every touched object that can talk (the last in slot order stays open). With
// nobody to talk to the request stays (TalkEnabled): the screen opens its main menu then.
void CheckTalk(DialogueField& f);

// Opens the box anchored at a screen position (ax, ay) on `text`; an empty icon name shows none.
// Without loadIcon the speaker's icon is left for the caller to load with LoadTalkIcon.
void OpenTalkBox(DialogueField& f, int32_t ax, int32_t ay, const std::string& text, const std::string& icon,
                 bool loadIcon = true);

// Loads a speaker's icon into the talk pictures, guarded: a missing, broken or oversized icon
// (more pixels than the field shows) leaves the picture there as it was.
void LoadTalkIcon(DialogueField& f, const std::string& icon);

// Draws the open box into the back buffer and advances the typewriter and the arrow.
void DrawTalk(DialogueField& f);

// Z, Left and Right while the box is open: answers, pages, closes. Acts only on a typed-out page.
void TalkKeyDown(DialogueField& f, int keyCode);

// The talk box: it takes the keys while it is open.
extern const Overlay<DialogueField> kTalkBox;

}  // namespace orv
