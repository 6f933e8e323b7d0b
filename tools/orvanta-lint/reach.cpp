// Where the lead can stand, by the game's own placement and blocking test: people who talk or
// whose mind can be read, reached from every side; and each link walked across its whole width,
// to find where the lead would arrive inside a wall or with nowhere to walk.
#include <algorithm>
#include <filesystem>
#include <memory>

#include "checks.h"
#include "core/headless_services.h"
#include "core/numbers.h"
#include "core/paths.h"
#include "field/collision.h"
#include "field/level.h"
#include "field/walking.h"
#include "field_screen/field_screen.h"
#include "base/text_case.h"

namespace orv::lint {

namespace {

// A level opened as the game opens it, with the lead's pictures, on services of its own.
class OpenedLevel {
 public:
  OpenedLevel(const std::string& dir, const std::string& file) : headless_(dir, 0) {
    game_ = std::make_unique<Game>();
    f_ = std::make_unique<FieldScreen>(*game_, headless_.Svc);
    f_->LeadName = "Tobrin";  // the lead the field starts with
    f_->WalkSpeed = 2;
    f_->Direction = kHeadingDown;
    LoadCharacter(*f_);
    f_->LevelPath = dir + "\\" + file;
    OpenLevel(*f_);
    Faults().Clear();  // what the level lacks is the level checks' business
  }

  const Field& F() const { return *f_; }
  int LeadWidth() const { return f_->PlayerWidth; }
  int LeadHeight() const { return f_->PlayerHeight; }
  bool Usable() const { return f_->PlayerWidth > 0 && f_->PlayerHeight > 0; }

  // Whether the lead with his top-left corner at level point (x, y) is blocked, the scroll set as
  // the game sets it for a place by numbers.
  bool Blocked(int64_t x, int64_t y) {
    Place(x, f_->LevelWidth, kFieldWidth, f_->PlayerX, f_->ScrollX);
    Place(y, f_->LevelHeight, kFieldHeight, f_->PlayerY, f_->ScrollY);
    return LeadBlocked(*f_);
  }

  // The same with rectangle n left out: the link he is taking stops no one.
  bool BlockedBesides(int n, int64_t x, int64_t y) {
    MapLayer& l = f_->G.Layers[n];
    const bool enabled = l.Enabled;
    l.Enabled = false;
    const bool blocked = Blocked(x, y);
    l.Enabled = enabled;
    return blocked;
  }

  // Whether he can stand there and take at least one step.
  bool Trapped(int64_t x, int64_t y) {
    const int s = f_->WalkSpeed;
    return Blocked(x + s, y) && Blocked(x - s, y) && Blocked(x, y + s) && Blocked(x, y - s);
  }

  // Where the sprite stands on the screen and how far the level is scrolled, for a level point.
  static void Place(int64_t p, int32_t levelSize, int32_t screenSize, int32_t& player, double& scroll) {
    const int64_t half = screenSize / 2;
    if (p <= half || levelSize <= screenSize) {
      scroll = 0;
    } else if (p < levelSize - half) {
      scroll = static_cast<double>(p - half);
    } else {
      scroll = levelSize - screenSize;
    }
    player = static_cast<int32_t>(p - static_cast<int64_t>(scroll));
  }

 private:
  HeadlessServices headless_;
  std::unique_ptr<Game> game_;
  std::unique_ptr<FieldScreen> f_;
};

class Levels {
 public:
  explicit Levels(std::string dir) : dir_(std::move(dir)) {}
  OpenedLevel& Get(const std::string& file) {
    auto& slot = open_[Lower(file)];
    if (!slot) slot = std::make_unique<OpenedLevel>(dir_, file);
    return *slot;
  }

 private:
  std::string dir_;
  std::map<std::string, std::unique_ptr<OpenedLevel>> open_;
};

const char* const kSides[] = {"the left", "the right", "above", "below"};

// The people of a level (talkers with a face, and minds) each reached from every side: some place
// where the lead's feet touch them from that side and nothing blocks him.
void CheckPeople(Context& c, OpenedLevel& level, const std::string& file) {
  const Field& f = level.F();
  const int w = level.LeadWidth(), h = level.LeadHeight();
  for (int i = 1; i <= kMaxObjects; ++i) {
    const MapObject o = f.G.Objects[i];
    if (!o.Active || o.Walkable || o.TileSetName != "0") continue;
    const bool person = (o.CanTalk && !o.TalkIcon.empty()) || o.CanMindRead;
    if (!person) continue;
    for (int side = 0; side < 4; ++side) {
      bool reached = false;
      if (side < 2) {
        const int64_t x = side == 0 ? int64_t{o.X} - w : int64_t{o.X} + o.Width;
        for (int64_t y = int64_t{o.Y} - h; y <= int64_t{o.Y} + o.Height - 16 && !reached; ++y) reached = !level.Blocked(x, y);
      } else {
        const int64_t y = side == 2 ? int64_t{o.Y} - h : int64_t{o.Y} + o.Height - 16;
        for (int64_t x = int64_t{o.X} - w; x <= int64_t{o.X} + o.Width && !reached; ++x) reached = !level.Blocked(x, y);
      }
      if (!reached)
        c.Report(file, (o.CanTalk ? "TALK" : "MR") + std::to_string(i),
                 std::string(o.CanTalk ? "talker" : "mind") + (o.TalkIcon.empty() ? "" : " " + o.TalkIcon) +
                     " cannot be reached from " + kSides[side] +
                     ": walls, objects or the level's edge stand wherever the lead would");
    }
  }
}

struct Run {
  int64_t from = 0, to = 0;
  std::string what;
};

// Walks link `n` of `file` across its whole width (or height, for an entry at the left or right),
// and reports each stretch where the lead would arrive blocked or trapped.
void CheckArrivals(Context& c, Levels& levels, const std::string& file, int n) {
  OpenedLevel& from = levels.Get(file);
  const MapLayer link = from.F().G.Layers[n];
  if (!link.Enabled || !link.IsLink || link.LinkLevel.empty()) return;
  const std::string target = link.LinkLevel + ".olvl";
  if (!c.Exists(target)) return;
  OpenedLevel& to = levels.Get(c.Shown(target));
  if (!to.Usable()) return;
  const Field& a = from.F();
  const Field& b = to.F();
  const int w = from.LeadWidth(), h = from.LeadHeight();
  const std::string key = "LN" + std::to_string(n);

  // Where he stands in level A as he touches the link: the probe of the game's collision pass
  // reaches 5 pixels in from his sides.
  const int64_t x0 = int64_t{link.X} - w + 5, x1 = int64_t{link.X} + link.Width - 5;
  const int64_t y0 = int64_t{link.Y} - h, y1 = int64_t{link.Y} + link.Height + 10;
  const auto crossable = [&](int64_t x, int64_t y) { return !from.BlockedBesides(n, x, y); };

  const auto arrival = [&](int64_t x, int64_t y) -> std::string {
    if (to.Blocked(x, y)) return "inside a wall, an object or outside the level";
    if (to.Trapped(x, y)) return "with no step free";
    return "";
  };
  const auto kept = [&](int64_t p, int32_t sizeA, int32_t sizeB, int32_t screen) {
    // The sprite's place and the scroll are kept; the new level then holds the scroll in range.
    int32_t player = 0;
    double scroll = 0;
    OpenedLevel::Place(p, sizeA, screen, player, scroll);
    scroll = std::clamp(scroll, 0.0, std::max(0.0, static_cast<double>(sizeB - screen)));
    return player + static_cast<int64_t>(scroll);
  };

  std::vector<Run> runs;
  const auto note = [&](int64_t at, const std::string& what) {
    if (what.empty()) return;
    if (!runs.empty() && runs.back().what == what && runs.back().to >= at - 2) {
      runs.back().to = at;
      return;
    }
    runs.push_back({at, at, what});
  };

  const std::string& lx = link.LinkX;
  const std::string& ly = link.LinkY;
  const bool vertical = ly == "%top" || ly == "%bottom";
  const bool horizontal = !vertical && (lx == "%left" || lx == "%right");
  if (vertical) {
    const int64_t yB = ly == "%top" ? 0 : int64_t{b.LevelHeight} - h;
    for (int64_t x = std::max<int64_t>(x0, 0); x <= std::min<int64_t>(x1, a.LevelWidth - w); x += 2) {
      bool any = false;
      for (int64_t y = y0; y <= y1 && !any; y += 2) any = crossable(x, y);
      if (any) note(x, arrival(kept(x, a.LevelWidth, b.LevelWidth, kFieldWidth), yB));
    }
  } else if (horizontal) {
    const int64_t xB = lx == "%left" ? 0 : int64_t{b.LevelWidth} - w;
    for (int64_t y = std::max<int64_t>(y0, 0); y <= std::min<int64_t>(y1, a.LevelHeight - h); y += 2) {
      bool any = false;
      for (int64_t x = x0; x <= x1 && !any; x += 2) any = crossable(x, y);
      if (any) note(y, arrival(xB, kept(y, a.LevelHeight, b.LevelHeight, kFieldHeight)));
    }
  } else {
    const auto ex = OptionalInt16(lx), ey = OptionalInt16(ly);
    if (!ex || !ey) return;
    const std::string what = arrival(*ex, *ey);
    if (!what.empty())
      c.Report(file, "LX" + std::to_string(n),
               "the lead arrives in " + target + " at (" + lx + ", " + ly + ") " + what);
    return;
  }
  for (const Run& r : runs)
    c.Report(file, key,
             std::string("crossed at ") + (vertical ? "x " : "y ") + std::to_string(r.from) + " to " +
                 std::to_string(r.to) + ", the lead arrives in " + target + " " + r.what);
}

}  // namespace

void LintReach(Context& c, const std::vector<std::string>& levels) {
  Levels opened(c.Dir());
  for (const std::string& file : levels) {
    if (!c.Unreadable(file).empty()) continue;
    OpenedLevel& level = opened.Get(file);
    if (!level.Usable()) return;  // without the lead's pictures nothing can be walked
    CheckPeople(c, level, file);
    for (int n = 1; n <= kMaxLayers; ++n) CheckArrivals(c, opened, file, n);
  }
  ForgetPathCache();
}

}  // namespace orv::lint
