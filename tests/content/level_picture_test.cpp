// orvanta-level-picture: a whole level drawn by the game's own code into one PNG, the overlay's
// marks where the level puts its walls, links, talkers and entries, and every bundled level.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "support/run_tool.h"
#include "support/tiny_world.h"

namespace orv {
namespace {

namespace fs = std::filesystem;

const std::string kTool = ORVANTA_BIN_DIR "/orvanta-level-picture";

struct Rgba {
  int Width = 0, Height = 0;
  std::vector<uint8_t> Bytes;
  Pixel At(int x, int y) const {
    const uint8_t* p = &Bytes[(static_cast<size_t>(y) * Width + x) * 4];
    return Rgb(p[0], p[1], p[2]);
  }
};

Rgba ReadPng(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Rgba out;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return out;
  image.format = PNG_FORMAT_RGBA;
  out.Bytes.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, out.Bytes.data(), 0, nullptr)) return Rgba{};
  out.Width = static_cast<int>(image.width);
  out.Height = static_cast<int>(image.height);
  return out;
}

const Pixel kGrass = Rgb(40, 140, 60), kWell = Rgb(200, 40, 40), kTree = Rgb(40, 40, 200);

// A 700 x 500 level (three views across, three down): a well that talks, a tree across the
// corner where four views meet, a wall, and a link to a second level whose link leads back in.
void WriteWorld(const test::TempDir& w) {
  test::WriteSolidGif(w, "Images/Background/grass.gif", 50, 50, kGrass);
  test::WriteSolidGif(w, "Images/Map/001.gif", 20, 20, kWell);
  test::WriteSolidGif(w, "Images/Map/002.gif", 40, 40, kTree);
  w.Write("Field.olvl",
          "[GEN]\nSWIDTH=700\nSHEIGHT=500\nTILESET=grass\n"
          "[OBJECTS]\nPIC1=0\nX1=30\nY1=40\nTALK1=T\n1STTALK1=Hello\nPIC2=1\nX2=300\nY2=220\n"
          "[LAYERS]\nX1=400\nY1=100\nW1=50\nH1=60\nEN1=T\nX2=650\nY2=0\nW2=50\nH2=500\nEN2=T\nWA2=T\nLI2=T\nLN2=Other\nLX2=10\nLY2=10\n");
  w.Write("Other.olvl",
          "[GEN]\nSWIDTH=320\nSHEIGHT=240\nTILESET=grass\n"
          "[LAYERS]\nX1=0\nY1=0\nW1=5\nH1=240\nEN1=T\nLI1=T\nLN1=Field\nLX1=200\nLY1=300\n");
}

test::ToolRun Picture(const test::TempDir& w, const std::string& args, const std::string& out) {
  return test::RunTool(kTool + " --data " + test::Quoted(w.Path()) + " " + args + " " + test::Quoted(out));
}

TEST(LevelPicture, DrawsTheWholeLevelAsPlayDrawsIt) {
  test::TempDir world, out;
  WriteWorld(world);
  const test::ToolRun r = Picture(world, "Field", out / "field.png");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const Rgba p = ReadPng(out / "field.png");
  ASSERT_EQ(p.Width, 700);
  ASSERT_EQ(p.Height, 500);
  EXPECT_EQ(p.At(0, 0), kGrass);
  EXPECT_EQ(p.At(699, 499), kGrass) << "the background reaches the far corner";
  EXPECT_EQ(p.At(30, 40), kWell);
  EXPECT_EQ(p.At(49, 59), kWell);
  EXPECT_EQ(p.At(50, 60), kGrass);
  // The tree spans the corner where four 320 x 240 views meet: every quarter is there.
  for (auto [x, y] : {std::pair{300, 220}, {339, 220}, {300, 259}, {339, 259}, {319, 239}, {320, 240}})
    EXPECT_EQ(p.At(x, y), kTree) << x << "," << y;
  EXPECT_EQ(p.At(420, 120), kGrass) << "no overlay asked for";
}

TEST(LevelPicture, TheOverlayMarksWallsLinksTalkersAndEntries) {
  test::TempDir world, out;
  WriteWorld(world);
  const test::ToolRun r = Picture(world, "--overlay Field.olvl", out / "field.png");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const Rgba p = ReadPng(out / "field.png");
  ASSERT_EQ(p.Width, 700);
  EXPECT_EQ(p.At(400, 130), Rgb(255, 48, 48)) << "the wall's left edge";
  EXPECT_EQ(p.At(449, 130), Rgb(255, 48, 48)) << "the wall's right edge";
  EXPECT_EQ(p.At(420, 130), kGrass) << "inside the wall";
  EXPECT_EQ(p.At(699, 250), Rgb(60, 170, 255)) << "the link's right edge";
  EXPECT_EQ(p.At(29, 45), Rgb(255, 230, 60)) << "the talker's frame";
  EXPECT_EQ(p.At(200, 300), Rgb(60, 255, 110)) << "where the other level's link lets the lead in";
}

// An object or rectangle that is there only while a story flag condition holds gets a dashed white
// frame 3 pixels outside it and its condition beside it; one without a condition gets neither.
TEST(LevelPicture, TheOverlayMarksConditionalObjectsAndRectangles) {
  test::TempDir world, out;
  WriteWorld(world);
  world.Write("Doors.olvl",
              "[GEN]\nSWIDTH=320\nSHEIGHT=240\nTILESET=grass\n"
              "[OBJECTS]\nPIC1=0\nX1=30\nY1=60\nIF1=!1\nPIC2=0\nX2=200\nY2=60\n"
              "[LAYERS]\nX1=100\nY1=150\nW1=50\nH1=40\nEN1=T\nIF1=2=0\nX2=200\nY2=150\nW2=50\nH2=40\nEN2=T\n");
  const test::ToolRun r = Picture(world, "--overlay Doors", out / "doors.png");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const Rgba p = ReadPng(out / "doors.png");
  ASSERT_EQ(p.Width, 320);
  const Pixel white = Rgb(255, 255, 255), labelGround = Rgb(16, 16, 16);
  EXPECT_EQ(p.At(27, 57), white) << "the conditional object's frame, top-left";
  EXPECT_EQ(p.At(51, 81), white) << "the conditional object's frame, bottom-right";
  EXPECT_EQ(p.At(31, 61), kWell) << "the object itself is drawn as it is";
  EXPECT_EQ(p.At(30, 44), labelGround) << "its condition's label above it";
  EXPECT_EQ(p.At(97, 147), white) << "the conditional wall's frame";
  EXPECT_EQ(p.At(100, 160), Rgb(255, 48, 48)) << "still marked as the wall it is while its condition holds";
  for (auto [x, y] : {std::pair{197, 57}, {222, 82}, {197, 147}, {252, 192}})
    EXPECT_NE(p.At(x, y), white) << x << "," << y << ": no condition, no frame";
}

TEST(LevelPicture, AMissingLevelOrBadArgumentsSayWhy) {
  test::TempDir world, out;
  WriteWorld(world);
  test::ToolRun r = Picture(world, "Nowhere", out / "x.png");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.output.find("no level Nowhere.olvl"), std::string::npos) << r.output;
  r = test::RunTool(kTool + " --wrong");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.output.find("usage"), std::string::npos) << r.output;
}

std::string Contents(const std::string& path) {
  std::stringstream s;
  s << std::ifstream(path, std::ios::binary).rdbuf();
  return s.str();
}

// A failed write removed its target (a copy of /dev/full was gone afterwards), an output inside
// the program folder overwrote the world's files, and a FIFO stopped the tool for good. The
// target is now a regular file outside the program folder, replaced only once fully written.
TEST(LevelPicture, NeverDestroysItsTarget) {
  test::TempDir world, out;
  WriteWorld(world);
  const std::string level = Contents(world / "Field.olvl");
  ASSERT_EQ(mkfifo((out / "fifo").c_str(), 0600), 0);
  fs::create_directory(out / "folder");
  fs::create_directory_symlink(world.Path(), out / "world-link");
  fs::create_symlink(world / "Field.olvl", out / "level-link.png");
  struct Case {
    std::string out;
    std::string fragment;
  };
  std::vector<Case> cases = {
      {world / "Field.olvl", "inside the program folder"},
      {world / "Images/Background/grass.gif", "inside the program folder"},
      {world / "new.png", "inside the program folder"},
      {out / "world-link/Field.olvl", "inside the program folder"},
      {out / "level-link.png", "inside the program folder"},
      {out / "fifo", "not a regular file"},
      {out / "folder", "not a regular file"},
      {out / "missing-folder/x.png", "x.png"},
  };
  // A character device that refuses every write, as /dev/full does; making one takes root.
  if (mknod((out / "full").c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0) cases.push_back({out / "full", "not a regular file"});
  for (const Case& c : cases) {
    const test::ToolRun r = Picture(world, "Field", c.out);
    EXPECT_EQ(r.exitCode, 1) << c.out;
    EXPECT_NE(r.output.find(c.fragment), std::string::npos) << c.out << ": " << r.output;
  }
  EXPECT_EQ(Contents(world / "Field.olvl"), level);
  EXPECT_TRUE(fs::is_fifo(out / "fifo"));
  EXPECT_FALSE(fs::exists(world / "new.png"));
  if (fs::exists(out / "full")) {
    EXPECT_TRUE(fs::is_character_file(out / "full"));
  }
  // A regular file is replaced whole; nothing of the writer's is left beside it.
  std::ofstream(out / "old.png") << "an older picture";
  ASSERT_EQ(Picture(world, "Field", out / "old.png").exitCode, 0);
  EXPECT_EQ(ReadPng(out / "old.png").Width, 700);
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(out.Path())) left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  std::vector<std::string> expected{"fifo", "folder", "level-link.png", "old.png", "world-link"};
  if (fs::exists(out / "full")) expected.insert(expected.begin() + 2, "full");
  EXPECT_EQ(left, expected) << "nothing of the writer's is left";
}

// A write that fails part way (here past a file size limit, as on a full disk): the old picture
// stays as it was and nothing of the writer's is left beside it.
TEST(LevelPicture, AFailedWriteKeepsTheOldPicture) {
  test::TempDir world, out;
  WriteWorld(world);
  std::ofstream(out / "old.png") << "an older picture";
  const test::ToolRun r = test::RunTool("trap '' XFSZ; ulimit -f 0; exec " + kTool + " --data " + test::Quoted(world.Path()) +
                                        " Field " + test::Quoted(out / "old.png"));
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.output.find("old.png"), std::string::npos) << r.output;
  EXPECT_EQ(Contents(out / "old.png"), "an older picture");
  EXPECT_EQ(std::distance(fs::directory_iterator(out.Path()), fs::directory_iterator()), 1);
}

TEST(LevelPicture, EveryBundledLevelIsDrawnWithoutAProblem) {
  test::TempDir out;
  for (const char* name : {"LinkMap", "Gullhaven", "GullPier", "Brindlemoor", "BrindleInn", "Greyhollow", "Whisperwood"}) {
    const test::ToolRun r = test::RunTool(kTool + " --overlay --data " + test::Quoted(ORVANTA_BIN_DIR) + " " + name + " " +
                                          test::Quoted(out / (std::string(name) + ".png")));
    EXPECT_EQ(r.exitCode, 0) << name << ": " << r.output;
    EXPECT_EQ(r.output.find("skipped"), std::string::npos) << name << ": every picture of the level is there\n" << r.output;
    EXPECT_GT(ReadPng(out / (std::string(name) + ".png")).Width, 0) << name;
  }
}

}  // namespace
}  // namespace orv
