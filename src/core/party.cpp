// Loading the party: player file (plain), character and Kivri files (encoded fields).
#include "core/party.h"

#include <cassert>

#include "core/data_file.h"
#include "base/failure.h"
#include "core/numbers.h"
#include "core/paths.h"

namespace orv {

// Fills a PartyState from the data files. For each member, LoadPartyData reads plain values from
// the player file, then raw stats from the character file named after the member, scales them,
// draws the element values and loads the Kivri. Conversions run inside Guarded steps, so a failing
// one leaves its field as it was and loading goes on. The order matters: scaling needs the level
// and the raw stats, and the element draws need the scaled bases.
uint8_t& PartyMember::KivriCountOf(int e) {
  switch (e) {
    case 1: return KivriCountE;
    case 2: return KivriCountF;
    case 3: return KivriCountN;
    case 4: return KivriCountW;
    case 5: return KivriCountH;
    case 6: return KivriCountD;
  }
  Fail("element index " + std::to_string(e) + " out of range");
}

namespace {

std::string Where(const std::string& file, const std::string& key) { return file + ":" + key; }

// Scales the stats in place, so it must run once after each fresh read; a second run would scale
// values already scaled. At level 10 a raw HP of 100 gives 100/5 + (100/10 + 1) * 10 = 130.
void ScaleStats(PartyMember& m) {
  const double L = m.Level;
  // The fields hold the values read from the character file until scaled.
  const int32_t s0 = m.HP, s1 = m.Attack, s2 = m.PP, s3 = m.Defense, s4 = m.PowerBase, s5 = m.ResistBase,
                s6 = m.Luck, s7 = m.Agility;
  // Each assignment is its own step: one that overflows leaves that field as it was read.
  Guarded([&] { m.HP = RoundToInt32(s0 / 5.0 + (s0 / 10.0 + 1) * L, "HP"); });
  Guarded([&] { m.MaxHP = m.HP; });
  Guarded([&] { m.Attack = RoundToInt32(s1 / 7.0 + (s1 / 15.0 + 1) * L, "Attack"); });
  Guarded([&] { m.PP = RoundToInt32(s2 / 5.0 + (s2 / 12.0 + 1) * L, "PP"); });
  Guarded([&] { m.MaxPP = m.PP; });
  // Uses m.HP as already scaled, not s0, so the HP step must come first. With HP 130, a raw
  // Defense of 40 and level 10 this is 11.8 + 30, rounded to 42.
  Guarded([&] { m.Defense = RoundToInt32(m.HP / 11.0 + (s3 / 20.0 + 1) * L, "Defense"); });
  Guarded([&] { m.Luck = RoundToInt32(s6 / 25.0 + L / 5.0, "Luck"); });
  Guarded([&] { m.PowerBase = RoundToInt32(s4 / 10.0, "PowerBase"); });
  Guarded([&] { m.ResistBase = RoundToInt32(s5 / 10.0, "ResistBase"); });
  Guarded([&] { m.Agility = RoundToInt32(s7 / 7.0 + (s7 / 14.0 + 1) * L, "Agility"); });
}

// Calls the generator twice for each element, power before resist, so changing the order or
// skipping a call changes the values drawn afterwards.
void DrawElementValues(PartyMember& m, Random& rng) {
  for (int e = 1; e <= 6; ++e) {
    const std::string x(1, kElements[e - 1]);
    int power = 70, resist = 80;
    // The first match wins: an element that is both Strength and ElementType gets 75 and 85, not
    // 72 and 82.
    if (m.Strength == x) {
      power = 75, resist = 85;
    } else if (m.Weakness == x) {
      power = 64, resist = 74;
    } else if (m.ElementType == x) {
      power = 72, resist = 82;
    }
    // Sums of 32-bit values that could overflow are checked like every other computed value.
    Guarded([&] { m.Power[e] = RoundToInt32(double(m.PowerBase) + power + rng.Below(3), "Power"); });
    Guarded([&] { m.Resist[e] = RoundToInt32(double(m.ResistBase) + resist + rng.Below(3), "Resist"); });
  }
}

}  // namespace

// A count outside 0..255 is a failed conversion: the count stays as it was.
uint8_t ToKivriCount(const std::string& text, const std::string& what) {
  // Rounding comes first, so "255.4" counts as 255 and "255.5" becomes 256 and is refused. The
  // check must precede the cast, which would wrap 256 to 0.
  int32_t v = ToInt32(text, what);
  if (v < 0 || v > 255) Fail(what + ": \"" + text + "\" is not a count from 0 to 255");
  return static_cast<uint8_t>(v);
}

// Fills one slot from the Kivri's own file. A failure leaves by exception midway and the fields
// already set stay, so the caller wraps the call in Guarded.
void LoadKivriData(PartyState& party, int32_t character, int32_t slot, const std::string& name,
                   const std::string& programFolder) {
  assert(character >= 1 && character <= kPartySize);
  PartyMember& m = party.Party[character];
  // Counted before anything can fail, so a Kivri whose stats do not load still counts and still
  // gets a State at the end of LoadPartyData.
  m.KivriCount += 1;
  if (slot < 1 || slot > kMaxKivri) Fail("Kivri slot " + std::to_string(slot) + " does not exist");
  m.Kivri[slot].Name = name;
  const std::string file = ResolvePath(programFolder, "\\Data\\Kivri\\" + name + ".dat");
  m.Kivri[slot].Desc = ReadDataField("DESC", "DESCL", file);
  m.Kivri[slot].AType = ReadDataField("ATYPE", "ATYPEL", file);
  // The routine stops at the first failing stat: later stats keep their values.
  m.Kivri[slot].Stat0 = ToInt32(ReadDataField("STAT0", "STATL0", file), Where(file, "STAT0"));
  m.Kivri[slot].Stat1 = ToInt32(ReadDataField("STAT1", "STATL1", file), Where(file, "STAT1"));
  m.Kivri[slot].Stat2 = ToInt32(ReadDataField("STAT2", "STATL2", file), Where(file, "STAT2"));
  m.Kivri[slot].Stat3 = ToInt32(ReadDataField("STAT3", "STATL3", file), Where(file, "STAT3"));
  m.Kivri[slot].Stat4 = ToInt32(ReadDataField("STAT4", "STATL4", file), Where(file, "STAT4"));
  m.Kivri[slot].Stat5 = ToInt32(ReadDataField("STAT5", "STATL5", file), Where(file, "STAT5"));
}

void LoadPartyData(PartyState& party, const std::string& programFolder, Random& rng) {
  const std::string player = ResolvePath(programFolder, "\\Data\\Player\\Quenby.dat");
  for (int i = 1; i <= kPartySize; ++i) {
    PartyMember& m = party.Party[i];
    const std::string s = "CHAR" + std::to_string(i);
    Guarded([&] { party.Coins = ToInt32(ReadIniValue("GEN", "COINS", player), Where(player, "COINS")); });

    Guarded([&] { m.Name = ReadIniValue(s, "CHAR", player); });
    Guarded([&] { m.Items = ReadIniValue(s, "ITEM", player); });
    Guarded([&] { m.Level = ToInt32(ReadIniValue(s, "LEVEL", player), Where(player, s + ".LEVEL")); });
    Guarded([&] { m.Exp = ToInt32(ReadIniValue(s, "EXP", player), Where(player, s + ".EXP")); });
    for (int e = 1; e <= 6; ++e) {
      const std::string key = std::string(1, kElements[e - 1]) + "KIVRI";
      Guarded([&] { m.KivriCountOf(e) = ToKivriCount(ReadIniValue(s, key, player), Where(player, s + "." + key)); });
    }

    const std::string charFile = ResolvePath(programFolder, "\\Data\\Characters\\" + m.Name + ".dat");
    // The position in this table ties each STAT number to its field: STAT2 is PP, STAT3 is
    // Defense. ScaleStats expects the raw values in these same fields.
    int32_t* const stat[8] = {&m.HP, &m.Attack, &m.PP, &m.Defense, &m.PowerBase, &m.ResistBase, &m.Luck, &m.Agility};
    for (int k = 0; k < 8; ++k) {
      const std::string key = "STAT" + std::to_string(k), lengthKey = "STATL" + std::to_string(k);
      Guarded([&] { *stat[k] = ToInt32(ReadDataField(key, lengthKey, charFile), Where(charFile, key)); });
    }
    Guarded([&] { m.ElementType = ReadDataField("TYPE", "TYPEL", charFile); });
    Guarded([&] { m.Strength = ReadDataField("STRENGTH", "STRENGTHL", charFile); });
    Guarded([&] { m.Weakness = ReadDataField("WEAKNESS", "WEAKNESSL", charFile); });
    m.Condition = "Normal";
    ScaleStats(m);
    DrawElementValues(m, rng);

    // The last slot filled, running on across the elements while k restarts at 1: counts of 2 and
    // 1 for the first two elements fill slots 1, 2 and 3.
    int32_t n = 0;
    for (int e = 1; e <= 6; ++e) {
      const std::string x(1, kElements[e - 1]);
      for (int k = 1; k <= m.KivriCountOf(e); ++k) {
        if (n >= kMaxKivri) {
          // Only ten slots exist; the rest of the declared Kivri are dropped.
          Faults().Record(Where(player, s + "." + x + "KIVRI" + std::to_string(k)) +
                          ": more than 10 Kivri; dropped");
          // Going on instead of leaving the loop gives each dropped Kivri its own line in the
          // fault log.
          continue;
        }
        // The slot is taken before the guarded load, so a failed load keeps its slot and the next
        // Kivri goes into the one after it.
        n = n + 1;
        m.Kivri[n].Element = x;
        const std::string name = ReadIniValue(s, x + "KIVRI" + std::to_string(k), player);
        Guarded([&] { LoadKivriData(party, i, n, name, programFolder); });
      }
    }
    // States are keyed by slot number, not by element, so this runs once all slots are filled. The
    // second bound keeps k inside the slots whatever the count says.
    for (int k = 1; k <= m.KivriCount && k <= kMaxKivri; ++k) {
      m.Kivri[k].State = ReadIniValue(s, "DSTATE" + std::to_string(k), player);
      if (m.Kivri[k].State.empty()) m.Kivri[k].State = "SET";
    }
  }
}

}  // namespace orv
