// The level script and its NPCs. A level with steps runs its script from the moment it opens;
// the frame loop calls subCinematic once a frame until a step 999 ends it.
#include "field_screen/cinematic.h"

#include <algorithm>
#include <limits>

#include "base/failure.h"
#include "core/mask.h"
#include "core/numbers.h"
#include "dialogue/talk.h"
#include "field/collision.h"
#include "field_screen/field_screen.h"
#include "field/level.h"
#include "field/story.h"

namespace orv {

namespace {

// CinWaitsForZ, not this number, tells the two pauses apart: a timed Wait of 999 still counts
// down.
constexpr int32_t kWaitForZ = 999;
constexpr int32_t kNpcStep = 3;

// Adds without overflowing: positions and counts come from level files.
void Add(int32_t& v, int32_t d) {
  // Summed in 64 bits first, since overflow in int32_t would be undefined; a result out of range
  // stays at the nearest limit.
  const int64_t r = int64_t{v} + d;
  v = static_cast<int32_t>(std::clamp<int64_t>(r, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

bool IsNpc(int32_t n) { return n >= 1 && n <= kMaxNpcs; }

// The distance is in pixels, and DrawNPCs takes 3 off per frame until none is left. A distance of
// 10 goes 7, 4, 1, -2: four frames and 12 pixels. Zero or less still moves one step.
void Walk(MapNpc& npc, Facing facing, int32_t distance) {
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
    case CinStepKind::ShowNpc:
      // This step finds its NPC by picture name, not by the step's CHAR number.
      if (const int i = GetNPCNumber(f, s.StrCon); i != 0) npcs[i].Visible = true;
      break;
    case CinStepKind::PlaceNpc:
      if (npc) npcs[n].X = s.XPos, npcs[n].Y = s.YPos;
      break;
    case CinStepKind::WalkLeft: if (npc) Walk(npcs[n], Facing::Left, s.IntCon); break;
    case CinStepKind::WalkRight: if (npc) Walk(npcs[n], Facing::Right, s.IntCon); break;
    case CinStepKind::WalkDown: if (npc) Walk(npcs[n], Facing::Down, s.IntCon); break;
    case CinStepKind::WalkUp: if (npc) Walk(npcs[n], Facing::Up, s.IntCon); break;
    case CinStepKind::Talk:
      if (npc) OpenTalkBox(f, npcs[n].X, npcs[n].Y, s.StrCon, npcs[n].IconText.empty() ? "" : npcs[n].Pic);
      break;
    case CinStepKind::Frame0: case CinStepKind::Frame1: case CinStepKind::Frame2: case CinStepKind::Frame3: {
      const int32_t frame = static_cast<int32_t>(s.Kind) - static_cast<int32_t>(CinStepKind::Frame0);
      // Cuts a walk short: the next DrawNPCs moves the NPC once more, brings 2 down to -1 and ends
      // the walk. An NPC that isn't walking keeps the 2.
      if (npc) npcs[n].Frame = std::to_string(frame), npcs[n].StepsLeft = 2;
      break;
    }
    case CinStepKind::FacingJ:
      if (npc) npcs[n].Facing = Facing::J, npcs[n].StepsLeft = 3;
      break;
    case CinStepKind::FacingI:
      if (npc) npcs[n].Facing = Facing::I;
      break;
    case CinStepKind::ChangeLevel: {
      // The level file is named relative to the program folder, as stored.
      const std::string level = s.StrCon;
      SetTobrinPos(f, std::to_string(s.XPos), std::to_string(s.YPos), level);
      f.LevelPath = level;
      OpenLevel(f);
      return false;
    }
    // A wait of 2 holds the script for the next two calls, and the third takes a step. A negative
    // wait becomes 0 on the next call.
    case CinStepKind::Wait:
      c.CinWait = s.IntCon;
      c.CinWaitsForZ = false;
      break;
    case CinStepKind::WaitForZ:
      c.CinWait = kWaitForZ;
      c.CinWaitsForZ = true;
      break;
    case CinStepKind::LeadUp: c.CinLeadFacing = Facing::Up; break;
    case CinStepKind::LeadDown: c.CinLeadFacing = Facing::Down; break;
    case CinStepKind::LeadLeft: c.CinLeadFacing = Facing::Left; break;
    case CinStepKind::LeadRight: c.CinLeadFacing = Facing::Right; break;
    case CinStepKind::SetFlag:
      Guarded([&] {
        const int32_t flag = ToInt32(s.StrCon, "script variable");
        // A value that does not fit a byte fails the step, as an index outside 1 to 100 does.
        if (flag >= 1 && flag <= kCinFlagCount && s.IntCon >= 0 && s.IntCon <= 255) SetStoryFlag(f, {flag, s.IntCon});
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
  // The NPCs are still drawn and moved during a hold, so a walk goes on under a talk or a pause. A
  // timed pause also runs down while a talk is open.
  if (c.CinWait != 0 || f.Talking) {
    if (c.CinWait != 0 && !c.CinWaitsForZ) c.CinWait = c.CinWait > 0 ? c.CinWait - 1 : 0;
    DrawNPCs(f);
    return;
  }
  // Stops at the largest value because one more increment would overflow.
  if (c.CinStepIndex < std::numeric_limits<int32_t>::max()) ++c.CinStepIndex;
  if (c.CinStepIndex <= kMaxCinSteps) {
    const CinStep& s = f.G.CinSteps[c.CinStepIndex];
    if (s.Kind == CinStepKind::End) {
      c.CinematicRunning = false;
    } else {
      int32_t n = 0;
      // A CHAR that is not a number skips the step, and the script goes on with the next one. A
      // number that is no NPC still reaches TakeStep, since pauses, flags and level changes need
      // none.
      bool numbered = Guarded([&] { n = ToInt32(s.CharNo, "step " + std::to_string(c.CinStepIndex) + " CHAR"); });
      if (numbered && !TakeStep(f, s, n)) return;
    }
  }
  DrawNPCs(f);
}

void DrawNPCs(FieldScreen& f) {
  for (int i = 1; i <= kMaxNpcs; ++i) {
    MapNpc& npc = f.G.Npcs[i];
    // Drawn before it moves, so the picture shows where the last frame left it. Hidden NPCs skip
    // only the drawing and still walk.
    if (npc.Visible) Guarded([&] { DrawMasked(f.BackBuffer, npc.X, npc.Y, f.imgNPC[i], f.imgNPCM[i]); });
    int32_t dx = 0, dy = 0;
    if (npc.Facing == Facing::Left) dx = -kNpcStep;
    else if (npc.Facing == Facing::Right) dx = kNpcStep;
    else if (npc.Facing == Facing::Up) dy = -kNpcStep;
    else if (npc.Facing == Facing::Down) dy = kNpcStep;
    else continue;
    Add(npc.X, dx);
    Add(npc.Y, dy);
    Add(npc.StepsLeft, -kNpcStep);
    // Clearing the facing is what stops the movement, as the branches above go by Facing and not
    // by Walking.
    if (npc.StepsLeft <= 0) {
      npc.Facing = Facing::None;
      npc.Walking = false;
    }
  }
}

int GetNPCNumber(const FieldScreen& f, const std::string& name) {
  for (int i = 1; i <= kMaxNpcs; ++i)
    if (f.G.Npcs[i].Pic == name) return i;
  return 0;
}

// Timed pauses are left alone. FieldKeyDown uses the result so that the Z that releases a pause
// does not also ask for a talk or page the mind read.
bool ReleaseCinematicPause(FieldScreen& f) {
  CinematicState& c = f.Cin;
  if (!c.CinematicRunning || !c.CinWaitsForZ || c.CinWait == 0) return false;
  c.CinWait = 0;
  c.CinWaitsForZ = false;
  return true;
}

}  // namespace orv
