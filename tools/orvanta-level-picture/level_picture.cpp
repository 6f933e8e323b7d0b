// The level is opened as the game opens it, then drawn view by view with the scroll moved over
// it: each view is one field frame's background and objects, so the picture is what play shows.
#include "level_picture.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <memory>

#include "core/data_file.h"
#include "base/failure.h"
#include "core/mask.h"
#include "core/numbers.h"
#include "core/paths.h"
#include "core/services.h"
#include "core/story_flags.h"
#include "field_screen/cinematic.h"
#include "field_screen/field_screen.h"
#include "field/level.h"
#include "field/level_file.h"
#include "field/map_draw.h"
#include "platform/message_box.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "platform/tick.h"
#include "base/text_case.h"

namespace orv {

namespace {

namespace fs = std::filesystem;

// A picture of a whole level is allocated at once; past this it would take more than 256 MB.
constexpr int64_t kMaxPixels = int64_t{64} << 20;
// The lead stands far above every level: each tall object lies in front of where he would be,
// the same for every view, and he himself is drawn off the picture.
constexpr int32_t kLeadAway = -(1 << 29);

const Pixel kWall = Rgb(255, 48, 48);
const Pixel kPassable = Rgb(255, 170, 60);  // a walkable or disabled rectangle
const Pixel kLink = Rgb(60, 170, 255);
const Pixel kTalker = Rgb(255, 230, 60);
const Pixel kMind = Rgb(230, 80, 255);
const Pixel kEntry = Rgb(60, 255, 110);
const Pixel kConditional = Rgb(255, 255, 255);  // dashed: there only while its condition holds

std::string WithExtension(const std::string& level) {
  return level.size() > 5 && level.compare(level.size() - 5, 5, ".olvl") == 0 ? level : level + ".olvl";
}

std::string BaseName(const std::string& level) {
  std::string name = fs::path(WithExtension(level)).stem().string();
  return name;
}

// Where the script first places each character (a step of kind 1), taken as level pixels.
void PlaceCharacters(Game& g, std::array<std::pair<int32_t, int32_t>, kMaxNpcs + 1>& at) {
  for (int n = 1; n <= kMaxNpcs; ++n) {
    g.Npcs[n].Visible = false;
    if (g.Npcs[n].Pic.empty()) continue;
    for (int s = 1; s <= kMaxCinSteps; ++s) {
      const CinStep& step = g.CinSteps[s];
      if (step.Kind == CinStepKind::PlaceNpc && step.CharNo == std::to_string(n)) {
        at[n] = {step.XPos, step.YPos};
        g.Npcs[n].Visible = true;
        break;
      }
    }
  }
}

void Label(Picture& out, int x, int y, const std::string& text, Pixel colour) {
  static const Font font{"Liberation Sans", 7, true, false, false};
  const int w = TextWidth(text, font), h = TextHeight(font);
  FillRect(out, x, y, w + 4, h + 2, Rgb(16, 16, 16));
  DrawText(out, x + 2, y + 1, text, font, colour);
}

void Box(Picture& out, int x, int y, int w, int h, Pixel colour, int thickness) {
  for (int t = 0; t < thickness; ++t) DrawRectOutline(out, x + t, y + t, x + w - 1 - t, y + h - 1 - t, colour);
}

void Cross(Picture& out, int x, int y, Pixel colour) {
  FillRect(out, x - 6, y - 1, 13, 3, colour);
  FillRect(out, x - 1, y - 6, 3, 13, colour);
}

// A dashed frame 2 pixels thick, outside the solid marks drawn on the rectangle itself.
void DashedBox(Picture& out, int x, int y, int w, int h, Pixel colour) {
  constexpr int kDash = 4, kGap = 3, kThick = 2;
  x -= 3, y -= 3, w += 6, h += 6;
  for (int d = 0; d < w; d += kDash + kGap) {
    const int len = std::min(kDash, w - d);
    FillRect(out, x + d, y, len, kThick, colour);
    FillRect(out, x + d, y + h - kThick, len, kThick, colour);
  }
  for (int d = 0; d < h; d += kDash + kGap) {
    const int len = std::min(kDash, h - d);
    FillRect(out, x, y + d, kThick, len, colour);
    FillRect(out, x + w - kThick, y + d, kThick, len, colour);
  }
}

// "if 3", "if !3", "if 3=2" as the condition reads; "if ?" for one that does not (the linter
// says why).
std::string ConditionMark(const std::string& text) {
  FlagCondition c;
  return "if " + (ParseCondition(text, c).empty() ? ConditionText(c) : std::string("?"));
}

// Objects and rectangles with a condition (IF + number): dashed, with the condition beside them.
void DrawConditions(const std::string& path, const FieldScreen& f, Picture& out) {
  const Game& g = f.G;
  const LevelFile file(path);
  for (int i = 1; i <= kLevelLayersRead; ++i) {
    const std::string n = std::to_string(i);
    if (file.Value("LAYERS", "X" + n).empty()) break;
    const std::string cond = file.Value("LAYERS", "IF" + n);
    if (cond.empty()) continue;
    const MapLayer& l = g.Layers[i];
    DashedBox(out, l.X, l.Y, l.Width, l.Height, kConditional);
    Label(out, std::max(0, l.X) + 2, std::max(0, l.Y + l.Height - 14), ConditionMark(cond), kConditional);
  }
  for (int i = 1; i <= kLevelKeysRead; ++i) {
    const std::string n = std::to_string(i);
    if (file.Value("OBJECTS", "PIC" + n).empty()) break;
    const std::string cond = file.Value("OBJECTS", "IF" + n);
    if (cond.empty()) continue;
    const MapObject& o = g.Objects[i];
    // An object absent on opening may have no picture size: its place still gets a mark.
    const int w = o.Width > 0 ? o.Width : 16, h = o.Height > 0 ? o.Height : 16;
    DashedBox(out, o.X, o.Y, w, h, kConditional);
    Label(out, o.X, std::max(0, o.Y - 16), ConditionMark(cond), kConditional);
  }
}

// Links of every level in the folder that lead here: where the lead enters this level.
void DrawEntries(const std::string& folder, const std::string& level, const FieldScreen& f, Picture& out) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const fs::path p = entry.path();
    if (p.extension() != ".olvl") continue;
    const LevelFile file(p.string());
    for (int i = 1; i <= kLevelLayersRead; ++i) {
      const std::string n = std::to_string(i);
      if (file.Value("LAYERS", "X" + n).empty()) break;
      if (file.Value("LAYERS", "LI" + n) != "T" || !EqualNoCase(file.Value("LAYERS", "LN" + n), level)) continue;
      const std::string lx = file.Value("LAYERS", "LX" + n), ly = file.Value("LAYERS", "LY" + n);
      const std::string from = "from " + p.stem().string();
      int x = 0, y = 0;
      if (ly == "%top" || ly == "%bottom") {
        y = ly == "%top" ? 2 : f.LevelHeight - 3;
        FillRect(out, 0, y - 1, f.LevelWidth, 3, kEntry);
        Label(out, 4, ly == "%top" ? y + 4 : y - 16, from + " (" + ly + ")", kEntry);
        continue;
      }
      if (lx == "%left" || lx == "%right") {
        x = lx == "%left" ? 2 : f.LevelWidth - 3;
        FillRect(out, x - 1, 0, 3, f.LevelHeight, kEntry);
        Label(out, lx == "%left" ? x + 4 : x - 90, 4, from + " (" + lx + ")", kEntry);
        continue;
      }
      try {
        x = ToInt16(lx);
        y = ToInt16(ly);
      } catch (const StepFailed&) {
        continue;  // "%last" and bad numbers name no place of their own
      }
      Cross(out, x, y, kEntry);
      Label(out, x + 8, y + 4, from, kEntry);
    }
  }
}

void DrawOverlay(const LevelPictureRequest& request, const FieldScreen& f, Picture& out) {
  const Game& g = f.G;
  for (int i = 1; i <= kMaxLayers; ++i) {
    const MapLayer& l = g.Layers[i];
    if (!l.Enabled && !l.IsLink) continue;
    if (l.IsLink) {
      Box(out, l.X, l.Y, l.Width, l.Height, kLink, 2);
      Label(out, std::max(0, l.X) + 2, std::max(0, l.Y) + 2, "to " + l.LinkLevel, kLink);
    } else {
      Box(out, l.X, l.Y, l.Width, l.Height, l.Walkable ? kPassable : kWall, l.Walkable ? 1 : 2);
    }
  }
  for (int i = 1; i <= kMaxObjects; ++i) {
    const MapObject& o = g.Objects[i];
    if (!o.Active || !(o.CanTalk || o.CanMindRead)) continue;
    const Pixel colour = o.CanTalk ? kTalker : kMind;
    Box(out, o.X - 1, o.Y - 1, o.Width + 2, o.Height + 2, colour, 1);
    std::string what = o.CanTalk ? "talk" : "";
    if (o.CanMindRead) what += what.empty() ? "mind" : "+mind";
    Label(out, o.X, o.Y + o.Height + 1, what, colour);
  }
  DrawConditions(ResolvePath(request.Folder, WithExtension(request.Level)), f, out);
  DrawEntries(request.Folder, BaseName(request.Level), f, out);
}

}  // namespace

std::string DrawLevelPicture(const LevelPictureRequest& request, Picture& out, std::vector<std::string>& problems) {
  const std::string file = WithExtension(request.Level);
  const std::string path = ResolvePath(request.Folder, file);
  std::string why;
  {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return "no level " + file + " in " + request.Folder;
  }

  FakeTickSource ticks(1000);
  auto sound = MakeSilentSound();
  ScriptedMessageBoxes boxes;
  Random rng;
  Services svc{request.Folder, ticks, *sound, boxes, rng, {}};
  auto g = std::make_unique<Game>();
  auto f = std::make_unique<FieldScreen>(*g, svc);
  Faults().Clear();
  f->LevelPath = request.Folder + "\\" + file;
  OpenLevel(*f);
  for (const std::string& fault : Faults().Entries()) {
    // The talk box's pictures are the field screen's, not the level's: their absence is expected.
    // Script steps leave out the keys their kind does not use; the game reads them as missing.
    if (fault.find("imgTalk") == std::string::npos && fault.find(":[CIN]") == std::string::npos) problems.push_back(fault);
  }
  Faults().Clear();

  const int64_t w = f->LevelWidth, h = f->LevelHeight;
  if (w <= 0 || h <= 0) return file + ": the level has no size (SWIDTH " + std::to_string(w) + ", SHEIGHT " + std::to_string(h) + ")";
  if (w * h > kMaxPixels) return file + ": " + std::to_string(w) + " x " + std::to_string(h) + " is too large for one picture";

  out.Reset(static_cast<int>(w), static_cast<int>(h));
  std::array<std::pair<int32_t, int32_t>, kMaxNpcs + 1> placed{};
  PlaceCharacters(*g, placed);
  f->PlayerX = kLeadAway;
  f->PlayerY = kLeadAway;
  for (int vy = 0; vy < h; vy += kFieldHeight) {
    for (int vx = 0; vx < w; vx += kFieldWidth) {
      f->ScrollX = vx;
      f->ScrollY = vy;
      FillRect(f->BackBuffer, 0, 0, kFieldWidth, kFieldHeight, kBlack);
      Guarded([&] { DrawBG(*f); });
      DrawMap(*f);
      for (int n = 1; n <= kMaxNpcs; ++n) {
        g->Npcs[n].X = placed[n].first - vx;
        g->Npcs[n].Y = placed[n].second - vy;
      }
      DrawNPCs(*f);
      Blit(out, vx, vy, kFieldWidth, kFieldHeight, f->BackBuffer, 0, 0);
    }
  }
  Faults().Clear();  // the lead's own pictures are not loaded: the picture is of the level alone
  if (request.Overlay) DrawOverlay(request, *f, out);
  return "";
}

}  // namespace orv
