// Each text a menu writes from the world's data, measured in the menu's face at the place the
// menu writes it, against the column or box it belongs to (a box's 3-pixel frame included).
#include <algorithm>

#include "checks.h"
#include "core/party.h"
#include "menus/menu_layout.h"
#include "base/data_read.h"
#include "platform/text.h"

namespace orv::lint {

namespace {

constexpr int kBoxFrame = 3;

struct MenuMember {
  std::string section, name, level;
  std::vector<std::pair<std::string, std::string>> kivri;  // key, name, in the menu's order
};

std::vector<MenuMember> MenuParty(Context& c) {
  std::vector<MenuMember> party;
  const std::string file = kPlayerFile;
  if (!c.Exists(file) || !DataFileProblem(c.Full(file)).empty()) return party;
  for (int i = 1; i <= kPartySize; ++i) {
    MenuMember m;
    m.section = "CHAR" + std::to_string(i);
    m.name = c.Read(file, m.section, "CHAR");
    m.level = c.Read(file, m.section, "LEVEL");
    for (const char* e = kElements; *e; ++e) {
      const std::string key = std::string(1, *e) + "KIVRI";
      int count = 0;  // a count the game refuses leaves the member without those Kivri
      try {
        count = ToKivriCount(c.Read(file, m.section, key), key);
      } catch (const StepFailed&) {
      }
      for (int k = 1; k <= count && m.kivri.size() < static_cast<size_t>(kMaxKivri); ++k)
        m.kivri.emplace_back(key + std::to_string(k), c.Read(file, m.section, key + std::to_string(k)));
    }
    party.push_back(std::move(m));
  }
  return party;
}

// Main menu: the label box and the labels the other menus write over the world's boxes.
void LintLabels(Context& c) {
  namespace L = menu_layout;
  const std::string ui = "Images/Interface/";
  if (const int w = c.PictureWidth(ui + "MenuDescription.gif"); w > 0)
    for (size_t k = 1; k < L::kLabels.size(); ++k)
      ReportPast(c, ui + "MenuDescription.gif", L::kLabels[k], std::string("label \"") + L::kLabels[k] + "\"",
                 PastInMenuFace(L::kLabels[k], L::kLabelSize, L::kLabelX, w - kBoxFrame), "the label box");
  const struct {
    const char* picture;
    int x;
    const char* text;
  } kBoxLabels[] = {
      {"LumWhoseLum.gif", L::kQuestionX, L::kWhoseLumeth},   {"LumWhoseLum.gif", L::kQuestionX, L::kWhichLumeth},
      {"LumWhoseLum.gif", L::kQuestionX, L::kWhoseItem},     {"KivriWhichKivri.gif", L::kKivriPromptX, L::kKivriPrompt},
      {"KivriWhichKivri.gif", L::kKivriHintX, L::kKivriStandby}, {"KivriWhichKivri.gif", L::kKivriRestingX, L::kKivriResting},
      {"KivriMain.gif", L::kKivriCaptionX, L::kKivriCaption},
  };
  for (const auto& label : kBoxLabels)
    if (const int w = c.PictureWidth(ui + label.picture); w > 0)
      ReportPast(c, ui + label.picture, label.text, std::string("label \"") + label.text + "\"",
                 PastInMenuFace(label.text, L::kTextSize, label.x, w - kBoxFrame), "its box");
}

// The main menu's party box: each member's name in its column.
void LintPartyBox(Context& c, const std::vector<MenuMember>& party) {
  namespace L = menu_layout;
  const int partyBox = c.PictureWidth("Images/Interface/MenuHPPP.gif");
  for (size_t i = 0; i < party.size(); ++i) {
    const int x = L::kPartyTextX + L::kPartyColumn * static_cast<int>(i);
    int limit = x + L::kPartyColumn;
    std::string where = "its " + std::to_string(L::kPartyColumn) + "-pixel column of the party box";
    if (partyBox > 0 && partyBox - kBoxFrame < limit) {
      limit = partyBox - kBoxFrame;
      where = "the party box";
    }
    ReportPast(c, kPlayerFile, party[i].section + "/CHAR", "member name \"" + party[i].name + "\"",
               PastInMenuFace(party[i].name, L::kPartyNameSize, x, limit), where);
  }
}

// Kivri menu: names in the member columns, which end where the next column's pointer stands
// (the last one at the main box's frame); the picked member's line. The description line is
// measured with each Kivri file.
void LintKivriMenu(Context& c, const std::vector<MenuMember>& party) {
  namespace L = menu_layout;
  const int kivriMain = c.PictureWidth("Images/Interface/KivriMain.gif");
  const int kivriChar = c.PictureWidth("Images/Interface/KivriChar.gif");
  for (size_t i = 0; i < party.size(); ++i) {
    const int column = static_cast<int>(i);
    const int x = L::kKivriFirstColumn + L::kKivriColumnStep * column + L::kKivriNameX;
    const bool last = i + 1 == party.size();
    if (last && kivriMain <= 0) continue;
    const int limit = last ? L::kKivriBoxOffset + kivriMain - kBoxFrame
                           : L::kKivriPointerInset + L::kKivriPointerX + L::kKivriColumnStep * (column + 1);
    const std::string where = last ? "the Kivri box" : "its column, under the next column's pointer";
    for (const auto& [key, name] : party[i].kivri)
      ReportPast(c, kPlayerFile, party[i].section + "/" + key, "Kivri name \"" + name + "\" in the Kivri menu",
                 PastInMenuFace(name, L::kKivriNameSize, x, limit), where);
    if (kivriChar > 0) {
      const std::string line = party[i].name + L::kKivriLevelText + party[i].level;
      ReportPast(c, kPlayerFile, party[i].section + "/CHAR", "member line \"" + line + "\" in the Kivri menu",
                 PastInMenuFace(line, L::kTextSize, L::kKivriMemberTextX, L::kKivriBoxOffset + kivriChar - kBoxFrame),
                 "the member box");
    }
  }
  c.kivriDescLimit = kivriMain > 0 ? L::kKivriBoxOffset + kivriMain - kBoxFrame : 0;
}

// Lumeth and item pages, and the status menu: the name beside the first member's face icon.
void LintStatusPages(Context& c, const std::vector<MenuMember>& party) {
  namespace L = menu_layout;
  if (party.empty()) return;
  const int face = c.PictureWidth("Images/Character/Icons/" + party[0].name + ".gif");
  const int statusBox = c.PictureWidth("Images/Interface/LumStatusBox.gif");
  for (const MenuMember& m : party) {
    if (statusBox > 0)
      ReportPast(c, kPlayerFile, m.section + "/CHAR", "member name \"" + m.name + "\" on the Lumeth and item pages",
                 PastInMenuFace(m.name, L::kTextSize, L::kPageLeft + L::kFaceInset + face + L::kNameGap,
                                L::kPageLeft + statusBox - kBoxFrame),
                 "the status box");
    const std::string line = m.name + L::kStatusLevelText + m.level;
    ReportPast(c, kPlayerFile, m.section + "/CHAR", "status line \"" + line + "\"",
               PastInMenuFace(line, L::kTextSize, L::kStatusFaceX + face + L::kNameGap,
                              L::kStatusFaceX + face + L::kStatusRightColumn),
               "the status menu's right column");
  }
}

}  // namespace

int32_t PastInMenuFace(const std::string& text, double sizePt, int x, int limit) {
  return std::max(0, x + TextWidth(text, menu_layout::MenuFont(sizePt)) - limit);
}

void ReportPast(Context& c, const std::string& file, const std::string& key, const std::string& what, int32_t past,
                const std::string& where) {
  if (past > 0) c.Report(file, key, what + " runs " + std::to_string(past) + " pixels past " + where);
}

void LintMenuTexts(Context& c) {
  const std::vector<MenuMember> party = MenuParty(c);
  LintLabels(c);
  LintPartyBox(c, party);
  LintKivriMenu(c, party);
  LintStatusPages(c, party);
}

}  // namespace orv::lint
