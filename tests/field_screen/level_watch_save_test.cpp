// --watch never loses a save: one made right after the level opened, before the watch first
// looked, is followed all the same.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "field/field_world.h"
#include "field_screen/level_watch.h"

namespace orv {
namespace {

using test::LevelKey;
using test::LevelSize;

TEST(LevelWatch, ASaveMadeBeforeTheFirstLookAfterAnOpeningIsFollowed) {
  test::FieldWorld w;
  w.LoadLead();
  w.Level("LinkMap", LevelSize(640, 480));
  w.Open("LinkMap");
  w.F.Started = true;
  // The editor saves (a new file renamed over the old) in the frame after the opening.
  const std::string saved = w.Level("Saved", LevelSize(800, 600));
  std::filesystem::rename(saved, w.Dir / "LinkMap.olvl");
  ForgetPathCache();
  LevelWatch watch;
  std::ostringstream err;
  bool woken = false;
  EXPECT_TRUE(watch.Poll(w.F, err, [&] { woken = true; })) << err.str();
  EXPECT_TRUE(woken);
  EXPECT_EQ(w.F.LevelWidth, 800) << "what was saved is what is open";
  EXPECT_FALSE(watch.Poll(w.F, err, [] {})) << "and it is followed once";
}

}  // namespace
}  // namespace orv
