// The level script and its NPCs. A level with steps runs its script from the moment it opens;
// the frame loop calls subCinematic once a frame until a step 999 ends it.
#include "field/cinematic.h"

#include <algorithm>
#include <limits>

#include "core/failure.h"
#include "core/mask.h"
#include "core/numbers.h"
#include "dialogue/talk.h"
#include "field/collision.h"
#include "field/field_screen.h"
#include "field/level.h"

namespace orv {

namespace {

constexpr int32_t kWaitForZ = 999;
constexpr int32_t kNpcStep = 3;

// Adds without overflowing: positions and counts come from level files.
void Add(int32_t& v, int32_t d) {
  const int64_t r = int64_t{v} + d;
  v = static_cast<int32_t>(std::clamp<int64_t>(r, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

bool IsNpc(int32_t n) { return n >= 1 && n <= kMaxNpcs; }

void Walk(MapNpc& npc, const char* facing, int32_t distance) {
  npc.Walking = true;
  npc.Facing = facing;
  npc.StepsLeft = distance;
}

// Takes step s acting on NPC n. Returns false after a level change: the NPCs are not drawn then.
bool TakeStep(FieldScreen& f, const CinStep& s, int32_t n) {
  CinematicState& c = f.Cin;
  auto& npcs = f.G.Npcs;
  const bool npc = IsNpc(n);
  switch (s.Kind) {
    case 0:
      if (const int i = GetNPCNumber(f, s.StrCon); i != 0) npcs[i].Visible = true;
      break;
    case 1:
      if (npc) npcs[n].X = s.XPos, npcs[n].Y = s.YPos;
      break;
    case 2: if (npc) Walk(npcs[n], "L", s.IntCon); break;
    case 3: if (npc) Walk(npcs[n], "R", s.IntCon); break;
    case 4: if (npc) Walk(npcs[n], "D", s.IntCon); break;
    case 5: if (npc) Walk(npcs[n], "U", s.IntCon); break;
    case 6:
      if (npc) OpenTalkBox(f, npcs[n].X, npcs[n].Y, s.StrCon, npcs[n].IconText.empty() ? "" : npcs[n].Pic);
      break;
    case 7: case 8: case 9: case 10:
      if (npc) npcs[n].Frame = std::to_string(s.Kind - 7), npcs[n].StepsLeft = 2;
      break;
    case 11:
      if (npc) npcs[n].Facing = "J", npcs[n].StepsLeft = 3;
      break;
    case 12:
      if (npc) npcs[n].Facing = "I";
      break;
    case 13: {
      // The level file is named relative to the program folder, as stored.
      const std::string level = s.StrCon;
      SetTobrinPos(f, std::to_string(s.XPos), std::to_string(s.YPos), level);
      f.LevelPath = level;
      OpenLevel(f);
      return false;
    }
    case 19:
      c.CinWait = s.IntCon;
      c.CinWaitsForZ = false;
      break;
    case 20:
      c.CinWait = kWaitForZ;
      c.CinWaitsForZ = true;
      break;
    case 21: c.CinLeadFacing = "U"; break;
    case 22: c.CinLeadFacing = "D"; break;
    case 23: c.CinLeadFacing = "L"; break;
    case 24: c.CinLeadFacing = "R"; break;
    case 27:
      Guarded([&] {
        const int32_t flag = ToInt32(s.StrCon, "script variable");
        // A value that does not fit a byte fails the step, as an index outside 1 to 100 does.
        if (flag >= 1 && flag <= kCinFlagCount && s.IntCon >= 0 && s.IntCon <= 255)
          c.CinFlags[flag] = static_cast<uint8_t>(s.IntCon);
      });
      break;
    default:
      break;
  }
  return true;
}

}  // namespace

void subCinematic(FieldScreen& f) {
  CinematicState& c = f.Cin;
  if (c.CinWait != 0 || f.Talking) {
    if (c.CinWait != 0 && !c.CinWaitsForZ) c.CinWait = c.CinWait > 0 ? c.CinWait - 1 : 0;
    DrawNPCs(f);
    return;
  }
  if (c.CinStepIndex < std::numeric_limits<int32_t>::max()) ++c.CinStepIndex;
  if (c.CinStepIndex <= kMaxCinSteps) {
    const CinStep& s = f.G.CinSteps[c.CinStepIndex];
    if (s.Kind == 999) {
      c.CinematicRunning = false;
    } else {
      int32_t n = 0;
      bool numbered = Guarded([&] { n = ToInt32(s.CharNo, "step " + std::to_string(c.CinStepIndex) + " CHAR"); });
      if (numbered && !TakeStep(f, s, n)) return;
    }
  }
  DrawNPCs(f);
}

void DrawNPCs(FieldScreen& f) {
  for (int i = 1; i <= kMaxNpcs; ++i) {
    MapNpc& npc = f.G.Npcs[i];
    if (npc.Visible) Guarded([&] { DrawMasked(f.BackBuffer, npc.X, npc.Y, f.imgNPC[i], f.imgNPCM[i]); });
    int32_t dx = 0, dy = 0;
    if (npc.Facing == "L") dx = -kNpcStep;
    else if (npc.Facing == "R") dx = kNpcStep;
    else if (npc.Facing == "U") dy = -kNpcStep;
    else if (npc.Facing == "D") dy = kNpcStep;
    else continue;
    Add(npc.X, dx);
    Add(npc.Y, dy);
    Add(npc.StepsLeft, -kNpcStep);
    if (npc.StepsLeft <= 0) {
      npc.Facing.clear();
      npc.Walking = false;
    }
  }
}

int GetNPCNumber(const FieldScreen& f, const std::string& name) {
  for (int i = 1; i <= kMaxNpcs; ++i)
    if (f.G.Npcs[i].Pic == name) return i;
  return 0;
}

bool ReleaseCinematicPause(FieldScreen& f) {
  CinematicState& c = f.Cin;
  if (!c.CinematicRunning || !c.CinWaitsForZ || c.CinWait == 0) return false;
  c.CinWait = 0;
  c.CinWaitsForZ = false;
  return true;
}

}  // namespace orv
