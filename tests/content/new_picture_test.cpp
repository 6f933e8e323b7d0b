// An author's new picture, end to end: a PNG and one table line in a copy of the world's sources
// reach the built world, the map editor's tileset and a level that places it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/gif.h"
#include "base/png.h"
#include "content_test_util.h"

namespace orv {
namespace {

namespace fs = std::filesystem;
using test::Quoted;
using test::ReadText;
using test::RunTool;
using test::TempFolder;
using test::WriteText;

TEST(NewPicture, APngAndATableLineReachTheWorldTheTilesetAndTheLevel) {
  TempFolder tmp("new-picture");
  const fs::path content = tmp.Path() / "content", out = tmp.Path() / "world";
  fs::create_directories(content);
  for (const char* part : {"levels", "data", "pictures"})
    fs::copy(fs::path(ORVANTA_SOURCE_DIR) / "content" / part, content / part, fs::copy_options::recursive);

  const Pixel lantern = Rgb(201, 13, 177);  // a colour the world has nowhere else
  RgbaImage image{20, 20, {}};
  for (int i = 0; i < 400; ++i) image.Rgba.insert(image.Rgba.end(), {201, 13, 177, 255});
  ASSERT_EQ(SavePng((content / "pictures/Images/Map/lantern.png").string(), image), "");
  WriteText(content / "pictures/table.txt", ReadText(content / "pictures/table.txt") + "map 150 lantern.png\n");
  // The crossroads places it near its top left corner, as its next object (objects run unbroken
  // from 1).
  std::string level = ReadText(content / "levels/LinkMap.olvl");
  const size_t objects = level.find("[OBJECTS]");
  ASSERT_NE(objects, std::string::npos);
  int next = 1;
  while (level.find("\nPIC" + std::to_string(next) + "=") != std::string::npos) ++next;
  const std::string n = std::to_string(next);
  level.insert(level.find('\n', objects) + 1, "PIC" + n + "=150\nX" + n + "=30\nY" + n + "=120\n");
  WriteText(content / "levels/LinkMap.olvl", level);

  test::ToolRun run = RunTool(std::string(ORVANTA_BIN_DIR "/orvanta-build-content ") + Quoted(content) + " " + Quoted(out));
  ASSERT_EQ(run.exitCode, 0) << run.output;

  const Picture built = LoadGif((out / "Images/Map/151.gif").string());
  ASSERT_EQ(built.Width(), 20);
  EXPECT_EQ(built.Get(10, 10), lantern);

  const std::string tileset = ReadText(content / "pictures/map-pictures.tsx");
  const size_t tile = tileset.find("<tile id=\"150\">");
  ASSERT_NE(tile, std::string::npos) << tileset;
  EXPECT_EQ(tileset.find("source=\"Images/Map/lantern.png\"", tile), tileset.find("source=", tile));

  const fs::path shot = tmp.Path() / "LinkMap.png";
  run = RunTool(std::string(ORVANTA_BIN_DIR "/orvanta-level-picture --data ") + Quoted(out) + " LinkMap " + Quoted(shot));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  RgbaImage drawn;
  ASSERT_EQ(ReadPng(ReadText(shot), drawn, 8192), "");
  int seen = 0;
  for (size_t i = 0; i + 3 < drawn.Rgba.size(); i += 4)
    seen += Rgb(drawn.Rgba[i], drawn.Rgba[i + 1], drawn.Rgba[i + 2]) == lantern;
  EXPECT_GT(seen, 0) << "the level shows the new picture";
}

}  // namespace
}  // namespace orv
