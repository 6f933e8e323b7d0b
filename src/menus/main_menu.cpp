// The main menu: opening, drawing, and its keys.
#include "menus/main_menu.h"

#include <array>

#include "base/failure.h"
#include "core/numbers.h"
#include "menus/item_menu.h"
#include "menus/kivri_menu.h"
#include "menus/lumeth_menu.h"
#include "menus/menu_common.h"
#include "menus/menu_layout.h"
#include "menus/status_menu.h"
#include "platform/events.h"

namespace orv {

namespace {

constexpr int kSlots = 6;
constexpr int kIcons = 4;
constexpr int kGrow = 5;       // the selected icon is drawn this much wider and taller
constexpr int kGauge = 35;     // a full gauge spans 36 pixels, both ends included
constexpr int kColumn = menu_layout::kPartyColumn;
constexpr Pixel kGaugeRed = Rgb(248, 0, 0);
constexpr Pixel kGaugeBlue = Rgb(0, 0, 248);

constexpr std::array<const char*, kSlots + 1> kPictures = {
    "", "LumethIcon.gif", "KivriIcon.gif", "ItemIcon.gif", "StatusIcon.gif", "MenuDescription.gif", "MenuHPPP.gif"};
constexpr const auto& kLabels = menu_layout::kLabels;

// Slots, sizes and places of the main menu; the States are the caller's.
void BuildSlots(MenuField& f) {
  RemoveMenuSlots(f);
  CreateMenuSlots(f, kSlots);
  for (int k = 1; k <= kSlots; ++k) LoadSlotOrLeaveEmpty(f, k, InterfacePicture(kPictures[k]));
  TakeSlotSizes(f, 1, kSlots);
  for (int k = 1; k <= 5; ++k) Y(f, k) = kFieldHeight - H(f, k);
  Y(f, 6) = 0;
  X(f, 1) = 50;
  X(f, 6) = 50;
  for (int k = 2; k <= 5; ++k) X(f, k) = X(f, k - 1) + W(f, k - 1);
}

// The gauge's length: value / max in single precision, times 35 in single precision. A max of 0
// cannot be divided by and fails the step.
int32_t GaugeLength(int32_t value, int32_t max, const char* what) {
  if (max == 0) Fail(std::string("main menu: ") + what + " is 0");
  const float quotient = static_cast<float>(static_cast<double>(value) / static_cast<double>(max));
  const float length = static_cast<float>(kGauge) * quotient;
  return RoundToInt32(length, "main menu gauge");
}

void DrawMember(MenuField& f, int i) {
  const PartyMember& m = f.G.Party[i];
  const int dx = kColumn * (i - 1);
  DrawRectOutline(f.BackBuffer, 57 + dx, 20, 92 + dx, 24, kGaugeRed);
  const int32_t g = GaugeLength(m.HP, m.MaxHP, "MaxHP");
  DrawRectOutline(f.BackBuffer, 57 + dx, 20, 57 + dx + g, 24, kGaugeBlue);
  DrawRectOutline(f.BackBuffer, 57 + dx, 30, 92 + dx, 34, kGaugeRed);
  const int32_t p = GaugeLength(m.PP, m.MaxPP, "MaxPP");
  DrawRectOutline(f.BackBuffer, 57 + dx, 30, 57 + dx + p, 34, kGaugeBlue);

  const int x = X(f, 6) + menu_layout::kPartyTextX + dx, y = Y(f, 6);
  SetMenuText(f, menu_layout::kPartyNameSize);
  MenuText(f, x, y + 5, m.Name);
  SetMenuText(f, 7);
  MenuText(f, x, y + 15, AppendNumber(NewLine(f).append("HP "), m.HP));
  MenuText(f, x, y + 25, AppendNumber(NewLine(f).append("PP "), m.PP));
}

// The Lumeth and item menus cannot open without all their pictures, and then the main menu stays
// open; its own pictures, which the failed opening removed, come back as they were.
void OpenPageOrStay(MenuField& f, void (*open)(MenuField&)) {
  try {
    open(f);
  } catch (const StepFailed&) {
    BuildSlots(f);
    throw;
  }
}

}  // namespace

int SelectedIcon(const MenuField& f) {
  int selected = 0;
  for (int k = 1; k <= kIcons; ++k)
    if (Item(f, k).State == 0) selected = k;
  return selected;
}

void SetMainMenu(MenuField& f) {
  f.Menu.State = MenuState::MainMenu;
  for (int k = 1; k <= kSlots; ++k) Item(f, k).State = k == 1 ? 0 : 1;
  BuildSlots(f);
}

void DrawMainMenu(MenuField& f) {
  for (int k = 1; k <= kSlots; ++k) {
    const MenuItem& it = Item(f, k);
    if (it.State == 1) {
      CopySlot(f, k, it.X, it.Y);
    } else {
      // Grown up and to the left: the right and bottom edges stay where they are.
      const Picture& p = f.imgMenu.At(k);
      StretchBlit(f.BackBuffer, it.X - kGrow, it.Y - kGrow, it.Width + kGrow, it.Height + kGrow, p, 0, 0, p.Width(),
                  p.Height());
    }
  }
  SetMenuText(f, menu_layout::kLabelSize);
  MenuText(f, X(f, 5) + menu_layout::kLabelX, Y(f, 5) + 5, kLabels[SelectedIcon(f)]);
  for (int i = 1; i <= kPartySize; ++i) DrawMember(f, i);
}

void MainMenuKeys(MenuField& f, int keyCode) {
  int s = SelectedIcon(f);
  if (s == 0) s = 1;
  switch (keyCode) {
    case key::kLeft:
      Item(f, s).State = 1;
      s = s == 1 ? kIcons : s - 1;
      Item(f, s).State = 0;
      break;
    case key::kRight:
      Item(f, s).State = 1;
      s = s == kIcons ? 1 : s + 1;
      Item(f, s).State = 0;
      break;
    case key::kZ:
      switch (s) {
        case 1: OpenPageOrStay(f, SetLumethMenu); break;
        case 2: SetKivriMenu(f); break;
        case 3: OpenPageOrStay(f, SetItemMenu); break;
        default: SetStatusMenu(f); break;
      }
      break;
    case key::kX:
      f.Menu.State = MenuState::None;
      f.TalkEnabled = false;
      break;
  }
}

const Overlay<MenuField> kMainMenu = {
    [](const MenuField& f) { return f.Menu.State == MenuState::MainMenu; },
    false,
    DrawMainMenu,
    MainMenuKeys,
};

}  // namespace orv
