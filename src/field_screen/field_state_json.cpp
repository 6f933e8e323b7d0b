// Field state to JSON: one small function per group of state, so later screens add theirs beside.
#include "field_screen/field_state_json.h"

#include "base/text_bytes.h"
#include "field_screen/field_screen.h"

namespace orv {

namespace {

using nlohmann::json;

// A table numbered from 1 (element 0 unused) as a JSON array starting with entry 1.
template <class T, size_t N>
json FromOne(const std::array<T, N>& a) {
  json out = json::array();
  for (size_t i = 1; i < N; ++i) out.push_back(a[i]);
  return out;
}

// One field of each Kivri record, [1..10], written as the per-field lists the dump has always held.
template <class F>
json FromOne(const std::array<KivriRecord, kMaxKivri + 1>& a, F KivriRecord::*field) {
  json out = json::array();
  for (size_t i = 1; i < a.size(); ++i) out.push_back(a[i].*field);
  return out;
}

json DumpObject(const MapObject& o, int index) {
  return {{"Index", index},         {"Pic", o.Pic},
          {"TileIndex", o.TileIndex}, {"Active", o.Active},
          {"Walkable", o.Walkable}, {"TalkCount", o.TalkCount},
          {"CanTalk", o.CanTalk},   {"FirstTalk", o.FirstTalk},
          {"SecondTalk", o.SecondTalk}, {"CanMindRead", o.CanMindRead},
          {"MindReadText", o.MindReadText}, {"Mirrored", o.Mirrored},
          {"TileType", o.TileType}, {"TileSetName", o.TileSetName},
          {"X", o.X},               {"Y", o.Y},
          {"Height", o.Height},     {"Width", o.Width},
          {"InFront", o.InFront},   {"Touched", o.Touched},
          {"TalkIcon", o.TalkIcon}};
}

json DumpLayer(const MapLayer& l, int index) {
  return {{"Index", index},     {"Enabled", l.Enabled},   {"IsLink", l.IsLink}, {"LinkLevel", l.LinkLevel},
          {"LinkX", l.LinkX},   {"LinkY", l.LinkY},       {"FlagRA", l.FlagRA}, {"X", l.X},
          {"Y", l.Y},           {"Height", l.Height},     {"Width", l.Width},   {"FlagJU", l.FlagJU},
          {"Walkable", l.Walkable}};
}

void AddFrameLoop(json& j, const FieldScreen& f) {
  j["GameRunning"] = f.GameRunning;
  j["FrameInterval"] = f.FrameInterval;
  j["TickNow"] = f.TickNow;
  j["LastFrameTick"] = f.LastFrameTick;
  j["MenuState"] = MenuStateName(f.Menu.State);
  j["Talking"] = f.Talking;
  j["MindReading"] = f.MindReading;
  j["TalkEnabled"] = f.TalkEnabled;
  j["MindReadEnabled"] = f.MindReadEnabled;
  j["LeadName"] = f.LeadName;
  j["LevelPath"] = ProgramRelative(f, f.LevelPath);
  j["SwapRed"] = f.SwapRed;
  j["SwapGreen"] = f.SwapGreen;
  j["SwapBlue"] = f.SwapBlue;
  j["PointerBob"] = f.PointerBob;
  j["BackColor"] = f.BackColor;
}

void AddWalking(json& j, const FieldScreen& f) {
  j["PlayerX"] = f.PlayerX;
  j["PlayerY"] = f.PlayerY;
  j["PlayerWidth"] = f.PlayerWidth;
  j["PlayerHeight"] = f.PlayerHeight;
  j["ScrollX"] = f.ScrollX;
  j["ScrollY"] = f.ScrollY;
  j["Direction"] = f.Direction;
  j["KeyHeld"] = FromOne(f.KeyHeld);
  j["WalkSpeed"] = f.WalkSpeed;
  j["AnimTick"] = f.AnimTick;
  j["NoClip"] = f.NoClip;
  j["LastPlayerX"] = f.LastPlayerX;
  j["LastPlayerY"] = f.LastPlayerY;
  j["LastScrollX"] = f.LastScrollX;
  j["LastScrollY"] = f.LastScrollY;
}

void AddLevel(json& j, const FieldScreen& f) {
  j["LevelWidth"] = f.LevelWidth;
  j["LevelHeight"] = f.LevelHeight;
  j["TileSet"] = f.TileSet;
  j["RetreatX"] = f.RetreatX;
  j["RetreatY"] = f.RetreatY;
  json objects = json::array();
  for (int i = 1; i <= kMaxObjects; ++i)
    if (f.G.Objects[i].Active) objects.push_back(DumpObject(f.G.Objects[i], i));
  j["Objects"] = std::move(objects);
  json layers = json::array();
  for (int i = 1; i <= kMaxLayers; ++i)
    if (f.G.Layers[i].Enabled) layers.push_back(DumpLayer(f.G.Layers[i], i));
  j["Layers"] = std::move(layers);
}

void AddTalk(json& j, const FieldScreen& f) {
  const TalkState& t = f.Talk;
  j["TalkPages"] = t.TalkPages;
  j["TalkPage"] = t.TalkPage;
  j["TalkBoxX"] = t.TalkBoxX;
  j["TalkBoxY"] = t.TalkBoxY;
  j["TalkBoxWidth"] = t.TalkBoxWidth;
  j["TalkBoxHeight"] = t.TalkBoxHeight;
  j["ShowTalkIcon"] = t.ShowTalkIcon;
  j["IconBoxX"] = t.IconBoxX;
  j["IconBoxY"] = t.IconBoxY;
  j["IconBoxWidth"] = t.IconBoxWidth;
  j["IconBoxHeight"] = t.IconBoxHeight;
  j["ArrowX"] = t.ArrowX;
  j["ArrowY"] = t.ArrowY;
  j["ArrowFrame"] = t.ArrowFrame;
  j["ArrowBob"] = t.ArrowBob;
  j["WordClock"] = t.WordClock;
  j["PageComplete"] = t.PageComplete;
  j["ChoiceState"] = t.ChoiceState;
  j["YesReply"] = t.YesReply;
  j["NoReply"] = t.NoReply;
}

void AddMindRead(json& j, const FieldScreen& f) {
  const MindReadState& m = f.Mind;
  j["MindReadTarget"] = m.MindReadTarget;
  j["SavedDirection"] = m.SavedDirection;
  j["MindBoxX"] = m.MindBoxX;
  j["MindBoxY"] = m.MindBoxY;
  j["MindBoxWidth"] = m.MindBoxWidth;
  j["MindBoxHeight"] = m.MindBoxHeight;
  json glyphs = json::array();
  for (int k = 1; k <= 6; ++k) {
    const MapObject& g = m.MindGlyphs[k];
    glyphs.push_back({{"X", g.X}, {"Y", g.Y}, {"Width", g.Width}, {"Height", g.Height}});
  }
  j["MindGlyphs"] = std::move(glyphs);
}

void AddCinematic(json& j, const FieldScreen& f) {
  const CinematicState& c = f.Cin;
  j["CinStepIndex"] = c.CinStepIndex;
  j["CinWait"] = c.CinWait;
  j["CinWaitsForZ"] = c.CinWaitsForZ;
  j["CinematicRunning"] = c.CinematicRunning;
  j["CinLeadFacing"] = FacingText(c.CinLeadFacing);
  j["CinFlags"] = FromOne(c.CinFlags);
  json steps = json::array();
  for (int i = 1; i <= kMaxCinSteps; ++i) {
    const CinStep& s = f.G.CinSteps[i];
    steps.push_back({{"Kind", static_cast<int32_t>(s.Kind)}, {"XPos", s.XPos}, {"YPos", s.YPos}, {"IntCon", s.IntCon},
                     {"StrCon", s.StrCon}, {"Desc", s.Desc}, {"CharNo", s.CharNo}});
  }
  j["CinSteps"] = std::move(steps);
  json npcs = json::array();
  for (int i = 1; i <= kMaxNpcs; ++i) {
    const MapNpc& n = f.G.Npcs[i];
    npcs.push_back({{"X", n.X}, {"Y", n.Y}, {"Pic", n.Pic}, {"Visible", n.Visible}, {"Walking", n.Walking},
                    {"Facing", FacingText(n.Facing)}, {"StepsLeft", n.StepsLeft}, {"IconText", n.IconText}, {"Frame", n.Frame}});
  }
  j["Npcs"] = std::move(npcs);
}

void AddParty(json& j, const FieldScreen& f) {
  j["Coins"] = f.G.Coins;
  json party = json::array();
  for (int k = 1; k <= kPartySize; ++k) party.push_back(DumpPartyMember(f.G.Party[k]));
  j["Party"] = std::move(party);
}

void AddMenus(json& j, const FieldScreen& f) {
  json items = json::array();
  for (int k = 1; k <= kMenuItems; ++k) {
    const MenuItem& it = f.Menu.MenuItems[k];
    items.push_back({{"State", it.State},
                     {"Text", it.Text},
                     {"X", it.X},
                     {"Y", it.Y},
                     {"Height", it.Height},
                     {"Width", it.Width}});
  }
  j["MenuItems"] = std::move(items);
  // The menus' cursors under the names the menus give them: chosen member m and row r, target
  // member m2 and row r2 (the States of entries 1 to 4).
  const auto& mi = f.Menu.MenuItems;
  j["MenuCursors"] = {{"m", mi[1].State}, {"r", mi[2].State}, {"m2", mi[3].State}, {"r2", mi[4].State}};
  // The slots that exist, each with the file it holds ("" when its picture did not load).
  json slots = json::array();
  for (int k = 1; k <= f.imgMenu.HighestIndex(); ++k) {
    if (!f.imgMenu.Exists(k)) continue;
    const Picture& p = f.imgMenu.At(k);
    slots.push_back({{"Slot", k},
                     {"Picture", k <= kMenuItems ? f.Menu.SlotPicture[k] : std::string()},
                     {"Width", p.Width()},
                     {"Height", p.Height()}});
  }
  j["imgMenu"] = std::move(slots);
}

}  // namespace

json DumpPartyMember(const PartyMember& m) {
  return {{"Name", m.Name},
          {"ElementType", m.ElementType},
          {"Level", m.Level},
          {"Exp", m.Exp},
          {"HP", m.HP},
          {"MaxHP", m.MaxHP},
          {"MaxPP", m.MaxPP},
          {"Attack", m.Attack},
          {"Defense", m.Defense},
          {"PP", m.PP},
          {"Agility", m.Agility},
          {"Luck", m.Luck},
          {"PowerBase", m.PowerBase},
          {"ResistBase", m.ResistBase},
          {"Items", m.Items},
          {"Condition", m.Condition},
          {"Strength", m.Strength},
          {"Weakness", m.Weakness},
          {"KivriCountE", m.KivriCountE},
          {"KivriCountF", m.KivriCountF},
          {"KivriCountN", m.KivriCountN},
          {"KivriCountW", m.KivriCountW},
          {"KivriCountH", m.KivriCountH},
          {"KivriCountD", m.KivriCountD},
          {"Power", FromOne(m.Power)},
          {"Resist", FromOne(m.Resist)},
          {"KivriName", FromOne(m.Kivri, &KivriRecord::Name)},
          {"KivriDesc", FromOne(m.Kivri, &KivriRecord::Desc)},
          {"KivriElement", FromOne(m.Kivri, &KivriRecord::Element)},
          {"KivriAType", FromOne(m.Kivri, &KivriRecord::AType)},
          {"KivriSpare", FromOne(m.Kivri, &KivriRecord::Spare)},
          {"KivriCount", m.KivriCount},
          {"KivriStat0", FromOne(m.Kivri, &KivriRecord::Stat0)},
          {"KivriStat2", FromOne(m.Kivri, &KivriRecord::Stat2)},
          {"KivriStat1", FromOne(m.Kivri, &KivriRecord::Stat1)},
          {"KivriStat3", FromOne(m.Kivri, &KivriRecord::Stat3)},
          {"KivriStat4", FromOne(m.Kivri, &KivriRecord::Stat4)},
          {"KivriStat5", FromOne(m.Kivri, &KivriRecord::Stat5)},
          {"KivriState", FromOne(m.Kivri, &KivriRecord::State)}};
}

// The game's texts are Latin-1 bytes and JSON is UTF-8: every string is converted once, here, so
// no text added to the dump can make writing it fail.
static void AsUtf8(json& j) {
  if (j.is_string()) {
    j = Latin1ToUtf8(j.get_ref<const std::string&>());
  } else if (j.is_array()) {
    for (json& e : j) AsUtf8(e);
  } else if (j.is_object()) {
    json out = json::object();
    for (auto& [key, value] : j.items()) {
      AsUtf8(value);
      out[Latin1ToUtf8(key)] = std::move(value);
    }
    j = std::move(out);
  }
}

json DumpFieldState(const FieldScreen& f) {
  json j = json::object();
  AddFrameLoop(j, f);
  AddWalking(j, f);
  AddLevel(j, f);
  AddParty(j, f);
  AddMenus(j, f);
  AddTalk(j, f);
  AddMindRead(j, f);
  AddCinematic(j, f);
  AsUtf8(j);
  return j;
}

}  // namespace orv
