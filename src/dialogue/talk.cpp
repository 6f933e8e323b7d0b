// The talk box: typewriter pages with wrapping, speaker icon, bobbing arrow and yes/no questions.
#include "dialogue/talk.h"

#include <string_view>

#include "base/failure.h"
#include "core/mask.h"
#include "core/numbers.h"
#include "dialogue/page_text.h"
#include "dialogue/dialogue_field.h"
#include "platform/events.h"
#include "base/gif.h"
#include "platform/text.h"
#include "field/story.h"

namespace orv {

namespace {

constexpr int kBoxPicture = 0, kIconFrame = 4, kIcon = 5, kArrowFirst = 5, kArrowLast = 12;
constexpr int kAnswerBox = 13, kYes = 14, kNo = 15;
constexpr int kBottomMargin = 15;
constexpr int32_t kEdgeMargin = 5;
constexpr int kFramesPerWord = 3;
constexpr std::string_view kQuestion = "%ynstart";

const Font& LabelFont() {
  static const Font font{"Courier New", 8, false, false, false};
  return font;
}

Picture& Talk(DialogueField& f, int i) { return f.imgTalk[i]; }

void LoadMasked(DialogueField& f, int i, const std::string& name) {
  f.imgTalk[i] = LoadGif(ProgramPath(f, "\\Images\\Talk\\" + name));
  GenerateMask(f.imgTalk[i], f.imgTalkM[i]);
}

// The text an object says now: its second text once the first was heard, unless that is "%same".
const std::string& ChooseText(MapObject& o) {
  if (o.TalkCount != 1 && o.SecondTalk != "%same") return o.SecondTalk;
  if (o.TalkCount < 255) ++o.TalkCount;
  return o.FirstTalk;
}

// A question page: question "%ynstart" "%" 5-character tag, yes reply "%" 4-character tag, no reply.
void TakeQuestion(TalkState& t, std::string& page, size_t at) {
  if (t.ChoiceState == 0) t.ChoiceState = 1;
  size_t cut[4] = {};  // start of the pieces after the first three "%"
  size_t from = 0;
  for (int k = 0; k < 4; ++k) {
    const size_t p = page.find('%', from);
    if (p == std::string::npos) {
      if (k < 3) Fail("talk page has a question without both replies: " + page);
      cut[k] = page.size() + 1;
      break;
    }
    cut[k] = p + 1;
    from = p + 1;
  }
  // Pieces 3 and 4 (1-based) run from cut[1] and cut[2] to the next "%".
  const auto piece = [&](int k) {
    const size_t end = cut[k + 1] - 1;
    return std::string_view(page).substr(cut[k], end - cut[k]);
  };
  const std::string_view yes = piece(1), no = piece(2);
  t.YesReply.assign(yes.size() > 5 ? yes.substr(5) : std::string_view());
  t.NoReply.assign(no.size() > 4 ? no.substr(4) : std::string_view());
  page.resize(at);
}

void DrawChoiceRow(DialogueField& f) {
  TalkState& t = f.Talk;
  const int32_t r = t.TalkBoxX + t.TalkBoxWidth, b = t.TalkBoxY + t.TalkBoxHeight;
  // Missing pictures count as empty: the label still shows and the page goes on typing.
  const auto width = [&](int i) { return f.imgTalk.Exists(i) ? f.imgTalk[i].Width() : 0; };
  const int32_t w13 = width(kAnswerBox), w14 = width(kYes), w15 = width(kNo);
  const auto copy = [&](int i, int32_t x) {
    const Picture& p = Talk(f, i);
    Blit(f.BackBuffer, x, b, p.Width(), p.Height(), p, 0, 0);
  };
  Guarded([&] { copy(kAnswerBox, r - w13); });
  Guarded([&] { copy(kYes, r - w13 - w14 - w15); });
  Guarded([&] { copy(kNo, r - w13 - w14); });
  DrawText(f.BackBuffer, r - w13 + 7, b + 5, t.ChoiceState == 1 ? "Yes" : "No", LabelFont(), kWhite);
}

void DrawArrow(DialogueField& f) {
  TalkState& t = f.Talk;
  t.ArrowY += t.ArrowBob < 5 ? -1 : 1;
  if (++t.ArrowBob >= 10) t.ArrowBob = 0;
  if (++t.ArrowFrame > 8) t.ArrowFrame = 2;
  const int i = t.ArrowFrame + 4;
  DrawMasked(f.BackBuffer, t.ArrowX, t.ArrowY, f.imgTalk[i], f.imgTalkM[i]);
}

// The object whose talk the box shows, null for a script's words.
const MapObject* Speaker(const DialogueField& f) {
  const int32_t i = f.Talk.TalkObject;
  return i >= 1 && i <= kMaxObjects ? &f.G.Objects[static_cast<size_t>(i)] : nullptr;
}

void NextPage(DialogueField& f) {
  TalkState& t = f.Talk;
  ++t.TalkPage;
  t.WordClock = 0;
  t.ChoiceState = 0;
  t.PageComplete = false;  // a second Z before the next frame must not skip the new page
  if (t.TalkPage > static_cast<int32_t>(t.TalkPages.size()) - 1) {
    f.Talking = false;
    t.TalkPage = 0;
    f.BackColor = kBlack;
    if (const MapObject* o = Speaker(f); o && o->Set) SetStoryFlag(f, *o->Set);
  }
}

// The page shown, or null when TalkPage names no page (a mind read took the pages over).
std::string* CurrentPage(TalkState& t) {
  if (t.TalkPage < 0 || t.TalkPage >= static_cast<int32_t>(t.TalkPages.size())) return nullptr;
  return &t.TalkPages[static_cast<size_t>(t.TalkPage)];
}

}  // namespace

void LoadTalk(DialogueField& f) {
  f.imgTalk[kBoxPicture] = LoadGif(ProgramPath(f, "\\Images\\Talk\\TalkBox01.gif"));
  for (int i = 1; i <= kNo; ++i) {
    if (!f.imgTalk.Exists(i)) f.imgTalk.Create(i);
    if (!f.imgTalkM.Exists(i)) f.imgTalkM.Create(i);
  }
  f.imgTalk[1] = LoadGif(ProgramPath(f, "\\Images\\Talk\\MindReadBox.gif"));
  LoadMasked(f, 2, "MindReadLeft.gif");
  LoadMasked(f, 3, "MindReadRight.gif");
  LoadMasked(f, kIconFrame, "TalkIconBox.gif");
  for (int i = kArrowFirst; i <= kArrowLast; ++i) LoadMasked(f, i, "RedArrow0" + std::to_string(i - 4) + ".gif");
  f.imgTalk[kAnswerBox] = LoadGif(ProgramPath(f, "\\Images\\Talk\\YesNoBox.gif"));
  f.imgTalk[kYes] = LoadGif(ProgramPath(f, "\\Images\\Talk\\Yes.gif"));
  f.imgTalk[kNo] = LoadGif(ProgramPath(f, "\\Images\\Talk\\No.gif"));
}

void CheckTalk(DialogueField& f) {
  // Every touched talker opens the box in turn and each one's text moves on, but only the last
  // box stays: its icon alone is loaded, so a crowd of talkers costs one icon per Z press.
  const std::string* shownIcon = nullptr;
  for (int i = 1; i <= kMaxObjects; ++i) {
    MapObject& o = f.G.Objects[i];
    if (!o.CanTalk || !o.Touched) continue;
    Guarded([&] {
      const std::string text = ChooseText(o);
      // The box stands by the speaker as the map shows him, also on a scrolled level.
      OpenTalkBox(f, RoundToInt32(o.X - f.ScrollX), RoundToInt32(o.Y - f.ScrollY), text, o.TalkIcon, false);
      f.Talk.TalkObject = i;
      shownIcon = &o.TalkIcon;
    });
  }
  if (shownIcon && !shownIcon->empty()) LoadTalkIcon(f, *shownIcon);
}

void LoadTalkIcon(DialogueField& f, const std::string& icon) {
  // An icon sits in a small frame on the field: one larger than the whole field is refused from
  // its header, before anything large is read into memory.
  constexpr int64_t kMaxIconPixels = int64_t{kFieldWidth} * kFieldHeight;
  // A missing icon leaves element 5 as it was: the last speaker's icon or an arrow frame.
  Guarded([&] {
    f.imgTalk[kIcon] = LoadGif(ProgramPath(f, "\\Images\\Character\\Icons\\" + icon + ".gif"), kMaxIconPixels);
  });
}

void OpenTalkBox(DialogueField& f, int32_t ax, int32_t ay, const std::string& text, const std::string& icon,
                 bool loadIcon) {
  TalkState& t = f.Talk;
  f.Talking = true;
  const int32_t w0 = Talk(f, kBoxPicture).Width(), h0 = Talk(f, kBoxPicture).Height();
  t.TalkBoxX = ax + 5;
  t.TalkBoxY = ay - h0 - 10;
  if (t.TalkBoxX + w0 >= kFieldWidth) t.TalkBoxX = kFieldWidth - 5 - w0;
  if (t.TalkBoxY + h0 >= kFieldHeight) t.TalkBoxY = kFieldHeight - 5 - h0;
  // A speaker near the top or left edge would push the box out of the window, where nobody
  // could read it: it keeps the same margin there as on the right and at the bottom.
  if (t.TalkBoxX < kEdgeMargin) t.TalkBoxX = kEdgeMargin;
  if (t.TalkBoxY < kEdgeMargin) t.TalkBoxY = kEdgeMargin;
  t.TalkPages = CutPages(text);

  if (icon.empty()) {
    t.ShowTalkIcon = false;
  } else {
    t.ShowTalkIcon = true;
    if (loadIcon) LoadTalkIcon(f, icon);
    Guarded([&] {
      t.IconBoxHeight = Talk(f, kIconFrame).Height();
      t.IconBoxWidth = Talk(f, kIconFrame).Width();
    });
    t.IconBoxY = t.TalkBoxY + t.TalkBoxHeight;
    t.IconBoxX = t.TalkBoxX + t.TalkBoxWidth - t.IconBoxWidth - 5;
    if (t.IconBoxY + t.IconBoxHeight >= kFieldHeight) t.IconBoxY = t.TalkBoxY - t.IconBoxHeight;
  }

  t.ArrowX = t.TalkBoxX + t.TalkBoxWidth - 15;
  t.ArrowY = t.TalkBoxY + t.TalkBoxHeight - 5;
  t.ArrowFrame = 1;
  t.ArrowBob = 0;
  t.TalkPage = 0;
  t.WordClock = 0;
  f.TalkEnabled = false;
  t.ChoiceState = 0;
  t.TalkObject = 0;
}

void DrawTalk(DialogueField& f) {
  TalkState& t = f.Talk;
  if (kFieldHeight - kBottomMargin < t.TalkBoxY + t.TalkBoxHeight) {
    t.TalkBoxY = kFieldHeight - kBottomMargin - t.TalkBoxHeight;
    t.IconBoxY = t.TalkBoxY - t.IconBoxHeight;
    t.ArrowY = t.TalkBoxY + t.TalkBoxHeight;
  }
  Guarded([&] {
    const Picture& box = Talk(f, kBoxPicture);
    Blit(f.BackBuffer, t.TalkBoxX, t.TalkBoxY, box.Width(), box.Height(), box, 0, 0);
  });
  if (t.ShowTalkIcon) {
    Guarded([&] {
      const Picture& frame = Talk(f, kIconFrame);
      Blit(f.BackBuffer, t.IconBoxX, t.IconBoxY, frame.Width(), frame.Height(), frame, 0, 0);
    });
    Guarded([&] {
      const Picture& icon = Talk(f, kIcon);
      Blit(f.BackBuffer, t.IconBoxX + 5, t.IconBoxY + 5, icon.Width(), icon.Height(), icon, 0, 0);
    });
  }

  // The words are those of the page as this frame found it, before a question is cut off.
  std::string* page = CurrentPage(t);
  std::string uncut;
  std::string_view words;
  if (page) {
    words = *page;
    const size_t at = page->find(kQuestion);
    if (t.ChoiceState != 3 && at != std::string::npos) {
      uncut = *page;
      words = uncut;
      Guarded([&] { TakeQuestion(t, *page, at); });
    }
  }

  if (t.ChoiceState == 1 || t.ChoiceState == 2) Guarded([&] { DrawChoiceRow(f); });

  if (page) {
    const int32_t lastWord = WordCount(words) - 1;
    if (int64_t{t.WordClock} > int64_t{kFramesPerWord} * lastWord) {
      t.PageComplete = true;
    } else {
      ++t.WordClock;
      t.PageComplete = false;
    }
    const int32_t shown = t.WordClock < 0 ? 0 : t.WordClock / kFramesPerWord + 1;
    WrapPage(words, shown, t.TalkBoxWidth, t.Wrapped);
    for (int n = 1; n <= 4; ++n)
      DrawText(f.BackBuffer, t.TalkBoxX + kPageTextLeft, t.TalkBoxY - 5 + 10 * n, t.Wrapped.Lines[n - 1], PageFont(),
               kWhite);
  }

  if (t.TalkPage < static_cast<int32_t>(t.TalkPages.size()) - 1) Guarded([&] { DrawArrow(f); });
}

void TalkKeyDown(DialogueField& f, int keyCode) {
  TalkState& t = f.Talk;
  if (!t.PageComplete) return;
  if (keyCode == key::kRight && t.ChoiceState != 0) {
    t.ChoiceState = t.ChoiceState + 1 > 2 ? 1 : t.ChoiceState + 1;
  } else if (keyCode == key::kLeft && t.ChoiceState != 0) {
    t.ChoiceState = t.ChoiceState - 1 == 0 ? 2 : t.ChoiceState - 1;
  } else if (keyCode == key::kZ) {
    std::string* page = CurrentPage(t);
    if ((t.ChoiceState == 1 || t.ChoiceState == 2) && page) {
      const bool yes = t.ChoiceState == 1;
      *page = yes ? t.YesReply : t.NoReply;
      t.ChoiceState = 3;
      if (const MapObject* o = Speaker(f)) {
        const std::optional<FlagEffect>& answered = yes ? o->Yes : o->No;
        if (answered) SetStoryFlag(f, *answered);
      }
      t.WordClock = 0;
      t.PageComplete = false;
    } else {
      NextPage(f);
    }
  }
}

const Overlay<DialogueField> kTalkBox = {
    [](const DialogueField& f) { return f.Talking; },
    false,
    DrawTalk,
    TalkKeyDown,
};

}  // namespace orv
