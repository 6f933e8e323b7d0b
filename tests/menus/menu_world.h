// A field screen over a small world holding every menu picture, each of its own solid colour, and
// a party of four whose values the tests set.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "field/field_world.h"
#include "menus/main_menu.h"
#include "menus/menu_common.h"
#include "platform/events.h"

namespace orv::test {

struct MenuPicture {
  const char* File;
  int W, H;
};

// The sizes of the bundled world's pictures, so the layouts land where the game's do.
inline constexpr MenuPicture kMenuPictures[] = {
    {"LumethIcon", 30, 30},        {"KivriIcon", 30, 30},        {"ItemIcon", 30, 30},
    {"StatusIcon", 30, 30},        {"MenuDescription", 100, 30}, {"MenuHPPP", 220, 40},
    {"Pointer", 12, 10},           {"LumCharBox", 120, 48},      {"LumStatusBox", 120, 92},
    {"LumWhoseLum", 120, 22},      {"LumIcons", 120, 76},        {"LumShortcuts", 120, 42},
    {"ItemShortcuts", 120, 42},    {"ItemArrangeItems", 100, 10}, {"ItemViewEquipment", 100, 10},
    {"LumDesc", 240, 20},          {"KivriChar", 140, 40},       {"KivriWhichKivri", 100, 40},
    {"KivriMain", 240, 140},       {"EarthBall", 6, 6},          {"FireBall", 6, 6},
    {"WindBall", 6, 6},            {"WaterBall", 6, 6},          {"HeartBall", 6, 6},
    {"DarkBall", 6, 6},            {"SIcon", 15, 9},             {"HelpIcon", 10, 10},
    {"KivriTradeIsThisOK", 240, 48}, {"KivriTradeCharBox", 120, 112}, {"KivriTradeDownArrow", 16, 10},
    {"KivriTradeStatsUp", 7, 7},   {"KivriTradeStatsDown", 7, 7}, {"StatusCharacter", 150, 45},
    {"StatusControls", 98, 45},    {"StatusMain", 248, 125},     {"StatusDesc", 248, 45},
    {"StatusElementStats", 248, 125},
};

inline constexpr const char* kMemberNames[] = {"", "Tobrin", "Borrek", "Lusa", "Kessa"};

// Distinct, never black, never white, never a text or gauge colour.
inline Pixel ColourOf(int n) { return Rgb(20 + (n * 37) % 200, 30 + (n * 53) % 180, 40 + (n * 71) % 170); }

// Every menu picture under the folder's Images/Interface, each of its own colour; file -> colour.
inline std::map<std::string, Pixel> WriteMenuPictures(const TempDir& dir) {
  std::map<std::string, Pixel> colours;
  int n = 0;
  for (const MenuPicture& p : kMenuPictures) {
    colours[p.File] = ColourOf(++n);
    WriteSolidGif(dir, std::string("Images/Interface/") + p.File + ".gif", p.W, p.H, colours[p.File]);
  }
  ForgetPathCache();
  return colours;
}

class MenuWorld : public FieldWorld {
 public:
  MenuWorld() {
    Colour = WriteMenuPictures(Dir);
    for (int i = 1; i <= kPartySize; ++i) {
      PartyMember& m = G.Party[i];
      m.Name = kMemberNames[i];
      m.Level = 10 + i;
      m.HP = m.MaxHP = 30 + i;
      m.PP = m.MaxPP = 20 + i;
      m.Exp = 1000 * i;
      WriteSolidGif(Dir, "Images/Character/" + m.Name + "D1.gif", 24, 32, Rgb(200, 10 * i, 40));
      WriteSolidGif(Dir, "Images/Character/Icons/" + m.Name + ".gif", 32, 32, Rgb(10 * i, 200, 90));
    }
    G.Coins = 345;
    F.GameRunning = true;
    Faults().Clear();
  }

  // Writes (or replaces) an interface picture as one solid colour.
  void Interface(const std::string& file, int w, int h, Pixel colour) {
    WriteSolidGif(Dir, "Images/Interface/" + file + ".gif", w, h, colour);
    Colour[file] = colour;
    ForgetPathCache();
  }

  void Remove(const std::string& rel) {
    std::filesystem::remove(Dir / rel);
    ForgetPathCache();
  }

  // One frame through the frame loop.
  void Frame() {
    Ticks.Advance(21);
    if (!GameLoopPass(F)) throw std::runtime_error("no frame drawn");
  }

  void Key(int code) {
    FieldKeyDown(F, code, false);
    FieldKeyUp(F, code, false);
  }

  // The main menu opened, icon `icon` (1 Lumeth .. 4 Status) selected with Right, then Z.
  void OpenFromMain(int icon) {
    SetMainMenu(F);
    for (int k = 1; k < icon; ++k) Key(key::kRight);
    Key(key::kZ);
  }

  // Gives member i the Kivri (name, element letter, state) in slots 1 up and counts them.
  void Kivri(int i, const std::vector<std::array<std::string, 3>>& held) {
    PartyMember& m = G.Party[i];
    m.KivriCount = static_cast<int32_t>(held.size());
    for (int k = 1; k <= kMaxKivri; ++k) {
      const bool has = k <= static_cast<int>(held.size());
      m.Kivri[k].Name = has ? held[k - 1][0] : "";
      m.Kivri[k].Element = has ? held[k - 1][1] : "";
      m.Kivri[k].State = has ? held[k - 1][2] : "";
      m.Kivri[k].Desc = has ? "About " + held[k - 1][0] : "";
    }
    for (int e = 1; e <= 6; ++e) m.KivriCountOf(e) = 0;
    for (const auto& h : held)
      for (int e = 1; e <= 6; ++e)
        if (h[1] == std::string(1, kElements[e - 1])) ++m.KivriCountOf(e);
  }

  int32_t& Cursor(int k) { return F.Menu.MenuItems[k].State; }
  MenuItem& At(int k) { return F.Menu.MenuItems[k]; }

  std::map<std::string, Pixel> Colour;
};

// Text drawn as the menus draw it, on a picture of the given colour: what a region should hold.
inline orv::Picture TextOn(int w, int h, Pixel background, int x, int y, const std::string& text, double size = 8,
                           Pixel colour = kWhite) {
  orv::Picture p(w, h, background);
  Font font;
  font.SizePt = size;
  DrawText(p, x, y, text, font, colour);
  return p;
}

// The w x h rectangle of `from` at (x, y).
inline orv::Picture Cut(const orv::Picture& from, int x, int y, int w, int h) {
  orv::Picture p(w, h);
  Blit(p, 0, 0, w, h, from, x, y);
  return p;
}

}  // namespace orv::test
