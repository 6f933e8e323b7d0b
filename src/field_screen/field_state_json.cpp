// Field state to JSON: one small function per group of state, so later screens add theirs beside.
#include "field_screen/field_state_json.h"

#include "base/text_bytes.h"
#include "field_screen/field_state.h"

namespace orv {

namespace {

using nlohmann::json;

// A table numbered from 1 (element 0 unused) as a JSON array starting with entry 1.
template <class T, size_t N>
json FromOne(const std::array<T, N>& a) {
  // Element 0 is left out, so JSON position p holds element p + 1: an array of 7 gives 6 entries,
  // the first being a[1].
  json out = json::array();
  for (size_t i = 1; i < N; ++i) out.push_back(a[i]);
  return out;
}

// One field of each Kivri record, [1..10], written as the per-field lists the dump has always held.
template <class F>
json FromOne(const std::array<KivriRecord, kMaxKivri + 1>& a, F KivriRecord::*field) {
  // The member pointer picks the field, so one call gives one list. The lists stay in step:
  // position 2 of KivriName and position 2 of KivriState both come from record 3.
  json out = json::array();
  for (size_t i = 1; i < a.size(); ++i) out.push_back(a[i].*field);
  return out;
}

json DumpObject(const MapObject& o, int index) {
  // nlohmann::json turns a braced list into an object only when every entry is a pair that begins
  // with a string; one entry with a third value would make the whole result an array.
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

// TickNow and LastFrameTick come from the clock, which FieldState's comparison leaves out, so two
// captures that compare equal can still give dumps that differ in these two keys.
void AddFrameLoop(json& j, const FieldState& s) {
  j["GameRunning"] = s.Vars.GameRunning;
  j["FrameInterval"] = s.Vars.FrameInterval;
  j["TickNow"] = s.Clock.TickNow;
  j["LastFrameTick"] = s.Clock.LastFrameTick;
  j["MenuState"] = MenuStateName(s.Menus.Menu.State);
  j["Talking"] = s.Dialogue.Talking;
  j["MindReading"] = s.Dialogue.MindReading;
  j["TalkEnabled"] = s.Vars.TalkEnabled;
  j["MindReadEnabled"] = s.Vars.MindReadEnabled;
  j["LeadName"] = s.Vars.LeadName;
  // Comes from the capture's LevelFile, which is relative to the program folder, so the same level
  // is named alike wherever the program is installed.
  j["LevelPath"] = s.LevelFile;
  j["SwapRed"] = s.Dialogue.SwapRed;
  j["SwapGreen"] = s.Dialogue.SwapGreen;
  j["SwapBlue"] = s.Dialogue.SwapBlue;
  j["PointerBob"] = s.Menus.PointerBob;
  j["BackColor"] = s.Vars.BackColor;
}

void AddWalking(json& j, const FieldState& s) {
  j["PlayerX"] = s.Vars.PlayerX;
  j["PlayerY"] = s.Vars.PlayerY;
  j["PlayerWidth"] = s.Vars.PlayerWidth;
  j["PlayerHeight"] = s.Vars.PlayerHeight;
  j["ScrollX"] = s.Vars.ScrollX;
  j["ScrollY"] = s.Vars.ScrollY;
  j["Direction"] = s.Vars.Direction;
  j["KeyHeld"] = FromOne(s.Vars.KeyHeld);
  j["WalkSpeed"] = s.Vars.WalkSpeed;
  j["AnimTick"] = s.Vars.AnimTick;
  j["NoClip"] = s.Vars.NoClip;
  j["LastPlayerX"] = s.Vars.LastPlayerX;
  j["LastPlayerY"] = s.Vars.LastPlayerY;
  j["LastScrollX"] = s.Vars.LastScrollX;
  j["LastScrollY"] = s.Vars.LastScrollY;
}

void AddLevel(json& j, const FieldState& s) {
  j["LevelWidth"] = s.Vars.LevelWidth;
  j["LevelHeight"] = s.Vars.LevelHeight;
  j["TileSet"] = s.Vars.TileSet;
  j["RetreatX"] = s.Vars.RetreatX;
  j["RetreatY"] = s.Vars.RetreatY;
  // Inactive objects are skipped but keep their numbers: with only objects 2 and 5 active the
  // array has two entries, whose Index values are 2 and 5. With none active it is an empty array,
  // not null. The layers follow the same rule.
  json objects = json::array();
  for (int i = 1; i <= kMaxObjects; ++i)
    if (s.Tables.Objects[i].Active) objects.push_back(DumpObject(s.Tables.Objects[i], i));
  j["Objects"] = std::move(objects);
  json layers = json::array();
  for (int i = 1; i <= kMaxLayers; ++i)
    if (s.Tables.Layers[i].Enabled) layers.push_back(DumpLayer(s.Tables.Layers[i], i));
  j["Layers"] = std::move(layers);
}

// Nothing here depends on Dialogue.Talking, so these values are written when it is false too; a
// reader tells the two cases apart by the Talking key that AddFrameLoop writes.
void AddTalk(json& j, const FieldState& s) {
  const TalkState& t = s.Dialogue.Talk;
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

void AddMindRead(json& j, const FieldState& s) {
  const MindReadState& m = s.Dialogue.Mind;
  j["MindReadTarget"] = m.MindReadTarget;
  j["SavedDirection"] = m.SavedDirection;
  j["MindBoxX"] = m.MindBoxX;
  j["MindBoxY"] = m.MindBoxY;
  j["MindBoxWidth"] = m.MindBoxWidth;
  j["MindBoxHeight"] = m.MindBoxHeight;
  json glyphs = json::array();
  // Glyphs are numbered 1 to 6, so glyph 1 is the first of six entries. Each is a MapObject, of
  // which only the place and size are dumped.
  for (int k = 1; k <= 6; ++k) {
    const MapObject& g = m.MindGlyphs[k];
    glyphs.push_back({{"X", g.X}, {"Y", g.Y}, {"Width", g.Width}, {"Height", g.Height}});
  }
  j["MindGlyphs"] = std::move(glyphs);
}

void AddCinematic(json& j, const FieldState& s) {
  const CinematicState& c = s.Vars.Cin;
  j["CinStepIndex"] = c.CinStepIndex;
  j["CinWait"] = c.CinWait;
  j["CinWaitsForZ"] = c.CinWaitsForZ;
  j["CinematicRunning"] = c.CinematicRunning;
  j["CinLeadFacing"] = FacingText(c.CinLeadFacing);
  j["CinFlags"] = FromOne(c.CinFlags);
  json steps = json::array();
  // All steps are written, blank ones too, so no Index is needed: step i sits at position i - 1.
  // The characters below are listed the same way.
  for (int i = 1; i <= kMaxCinSteps; ++i) {
    const CinStep& c = s.Tables.CinSteps[i];
    // Kind goes out as its number, so renumbering that enum changes the dump, while facings go out
    // as text through FacingText.
    steps.push_back({{"Kind", static_cast<int32_t>(c.Kind)}, {"XPos", c.XPos}, {"YPos", c.YPos}, {"IntCon", c.IntCon},
                     {"StrCon", c.StrCon}, {"Desc", c.Desc}, {"CharNo", c.CharNo}});
  }
  j["CinSteps"] = std::move(steps);
  json npcs = json::array();
  for (int i = 1; i <= kMaxNpcs; ++i) {
    const MapNpc& n = s.Tables.Npcs[i];
    npcs.push_back({{"X", n.X}, {"Y", n.Y}, {"Pic", n.Pic}, {"Visible", n.Visible}, {"Walking", n.Walking},
                    {"Facing", FacingText(n.Facing)}, {"StepsLeft", n.StepsLeft}, {"IconText", n.IconText}, {"Frame", n.Frame}});
  }
  j["Npcs"] = std::move(npcs);
}

void AddParty(json& j, const FieldState& s) {
  j["Coins"] = s.Tables.Coins;
  json party = json::array();
  for (int k = 1; k <= kPartySize; ++k) party.push_back(DumpPartyMember(s.Tables.Party[k]));
  j["Party"] = std::move(party);
}

void AddMenus(json& j, const FieldState& s) {
  json items = json::array();
  for (int k = 1; k <= kMenuItems; ++k) {
    const MenuItem& it = s.Menus.Menu.MenuItems[k];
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
  const auto& mi = s.Menus.Menu.MenuItems;
  j["MenuCursors"] = {{"m", mi[1].State}, {"r", mi[2].State}, {"m2", mi[3].State}, {"r2", mi[4].State}};
  // The slots that exist, each with the file it holds ("" when its picture did not load).
  json slots = json::array();
  // Pictures holds the entries of several lists in one vector, so the loop picks out those of
  // Menu. A slot above kMenuItems is still listed, but with an empty name, because SlotPicture is
  // only read up to kMenuItems.
  for (const LoadedPicture& p : s.Pictures) {
    if (p.List != PictureListId::Menu || p.Element < 1) continue;
    slots.push_back({{"Slot", p.Element},
                     {"Picture", p.Element <= kMenuItems ? s.Menus.Menu.SlotPicture[static_cast<size_t>(p.Element)]
                                                         : std::string()},
                     {"Width", p.Width},
                     {"Height", p.Height}});
  }
  j["imgMenu"] = std::move(slots);
}

}  // namespace

// The strings in the result are still the game's Latin-1 bytes. DumpFieldState converts them
// afterwards; a caller who writes this value out directly has to convert them first.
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
    // The byte 0xE9 becomes the two bytes 0xC3 0xA9. A second pass would turn those two into four,
    // so the function must run just once over a tree.
    j = Latin1ToUtf8(j.get_ref<const std::string&>());
  } else if (j.is_array()) {
    for (json& e : j) AsUtf8(e);
  } else if (j.is_object()) {
    // Keys of an object cannot be changed in place, so a new object is filled and then replaces
    // the old one. Each value is converted before it is moved over. Numbers, booleans and nulls
    // match no branch and stay as they are.
    json out = json::object();
    for (auto& [key, value] : j.items()) {
      AsUtf8(value);
      out[Latin1ToUtf8(key)] = std::move(value);
    }
    j = std::move(out);
  }
}

json DumpFieldState(const FieldScreen& f) { return DumpFieldState(CaptureField(f)); }

json DumpFieldState(const FieldState& f) {
  // All groups write into one flat object by key, so a name used by two groups would keep only the
  // value of the later call. The order of the calls does not show in the output, since
  // nlohmann::json sorts the keys of an object.
  json j = json::object();
  AddFrameLoop(j, f);
  AddWalking(j, f);
  AddLevel(j, f);
  AddParty(j, f);
  AddMenus(j, f);
  AddTalk(j, f);
  AddMindRead(j, f);
  AddCinematic(j, f);
  // Comes last because it has to reach every string the groups have added: by default
  // nlohmann::json throws when it writes out text that is not valid UTF-8.
  AsUtf8(j);
  return j;
}

}  // namespace orv
