// The page of the Lumeth and item menus: loading, layout and the drawing steps they share.
#include "menus/member_page.h"

#include "base/failure.h"
#include "menus/menu_common.h"
#include "menus/menu_layout.h"

namespace orv {

namespace {

// Sprites fill slots 8 to 11 and faces 12 to 15, both in party order, so cursor m added to a base
// finds the member's picture: m = 2 gives sprite 10 and face 14.
constexpr int kFirstSprite = 8;
constexpr int kFirstFace = 12;
constexpr int kPageSlots = 15;
constexpr int kRaised = 5;  // the chosen member stands this much higher

}  // namespace

// The old slots go first, so a failure leaves a half-filled set that the caller has to rebuild.
// Sizes go through the 20-entry item table, so extra can hold at most five pictures.
void OpenMemberPage(MenuField& f, const std::string& shortcuts, const std::vector<std::string>& extra) {
  const int slots = kPageSlots + static_cast<int>(extra.size());
  RemoveMenuSlots(f);
  CreateMenuSlots(f, slots);
  LoadSlot(f, 1, InterfacePicture("Pointer.gif"));
  MakeSlotMask(f, 1);
  LoadSlot(f, 2, InterfacePicture("LumCharBox.gif"));
  LoadSlot(f, 3, InterfacePicture("LumStatusBox.gif"));
  LoadSlot(f, 4, InterfacePicture("LumWhoseLum.gif"));
  LoadSlot(f, 5, InterfacePicture("LumIcons.gif"));
  LoadSlot(f, 6, InterfacePicture(shortcuts));
  LoadSlot(f, 7, InterfacePicture("LumDesc.gif"));
  for (int i = 1; i <= kPartySize; ++i) LoadSlot(f, kFirstSprite + i - 1, SpritePicture(f.G.Party[i].Name));
  for (int i = 1; i <= kPartySize; ++i) LoadSlot(f, kFirstFace + i - 1, IconPicture(f.G.Party[i].Name));
  for (size_t e = 0; e < extra.size(); ++e)
    LoadSlot(f, kPageSlots + 1 + static_cast<int>(e), InterfacePicture(extra[e]));
  for (int k = kFirstSprite; k < kFirstSprite + kPartySize; ++k) MakeSlotMask(f, k);
  // The layout below reads W and H, so the sizes must be in the table first; later boxes build on
  // the places of earlier ones.
  TakeSlotSizes(f, 1, slots);

  X(f, 2) = 40;
  Y(f, 2) = 40;
  X(f, 3) = menu_layout::kPageLeft;
  Y(f, 3) = Y(f, 2) + H(f, 2);
  X(f, 4) = X(f, 2) + W(f, 2);
  Y(f, 4) = 40;
  X(f, 5) = X(f, 4);
  Y(f, 5) = Y(f, 4) + H(f, 4);
  X(f, 6) = X(f, 5);
  Y(f, 6) = Y(f, 5) + H(f, 5);
  X(f, 7) = 40;
  Y(f, 7) = Y(f, 6) + H(f, 6);
  X(f, 1) = 45;
  // The pointer ends 5 pixels below the box: with a box 60 high and a pointer 16 high, Y is 40 +
  // 60 - 16 + 5 = 89, so it ends at 105 and the box at 100.
  Y(f, 1) = Y(f, 2) + H(f, 2) - H(f, 1) + 5;
  constexpr int kSpriteOffsets[kPartySize] = {0, 30, 55, 80};
  for (int i = 0; i < kPartySize; ++i) {
    const int k = kFirstSprite + i;
    X(f, k) = X(f, 2) + kSpriteOffsets[i];
    Y(f, k) = Y(f, 2) + H(f, 2) - H(f, k) - 5;
  }
  X(f, 12) = X(f, 3) + menu_layout::kFaceInset;
  Y(f, 12) = Y(f, 3) + 7;
}

void DrawMemberPageBoxes(MenuField& f, int32_t m) {
  Guarded([&] {
    for (int k = 2; k <= 7; ++k) CopySlot(f, k, X(f, k), Y(f, k));
  });
  // Sprites come after the boxes so that they stand over them; an m outside 0 to 3 raises none.
  Guarded([&] {
    for (int k = kFirstSprite; k < kFirstSprite + kPartySize; ++k)
      DrawSlotMasked(f, k, X(f, k), Y(f, k) - (k == kFirstSprite + m ? kRaised : 0));
  });
}

void DrawMemberFace(MenuField& f, int32_t m) {
  // Each face is drawn with slot 12's size, so the values beside it keep their place whichever
  // member is chosen.
  Guarded([&] { CopySlotSized(f, kFirstFace + m, X(f, 12), Y(f, 12), W(f, 12), H(f, 12)); });
}

void DrawMemberValues(MenuField& f, int32_t m) {
  const int x = X(f, 12), y = Y(f, 12), right = X(f, 12) + W(f, 12);
  // Member is called inside each guard, so a cursor out of range costs these lines but not the
  // frame; the fixed word "Exp" needs no member.
  Guarded([&] { MenuText(f, right + menu_layout::kNameGap, y, Member(f, m).Name); });
  Guarded([&] { MenuText(f, right + 7, y + 10, AppendNumber(NewLine(f).append("   Lv   "), Member(f, m).Level)); });
  Guarded([&] {
    const PartyMember& p = Member(f, m);
    MenuText(f, x, y + 40, AppendNumber(AppendNumber(NewLine(f).append("HP   "), p.HP).append(" / "), p.MaxHP));
  });
  Guarded([&] {
    const PartyMember& p = Member(f, m);
    MenuText(f, x, y + 49, AppendNumber(AppendNumber(NewLine(f).append("PP   "), p.PP).append(" / "), p.MaxPP));
  });
  Guarded([&] { MenuText(f, x, y + 58, "Exp"); });
  Guarded([&] { MenuText(f, x + 20, y + 67, AppendNumber(NewLine(f), Member(f, m).Exp)); });
}

void DrawCoinsLine(MenuField& f) {
  Guarded([&] { MenuText(f, X(f, 7) + 15, Y(f, 7) + 5, AppendNumber(NewLine(f), f.G.Coins).append("   Coins")); });
}

}  // namespace orv
