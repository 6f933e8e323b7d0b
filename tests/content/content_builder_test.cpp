// The content builder, run as the build runs it: pixel text, encoded fields, errors, determinism.
#include <gtest/gtest.h>
#include <unistd.h>

#include <map>

#include "content_test_util.h"
#include "core/data_file.h"
#include "base/failure.h"
#include "base/gif.h"

namespace orv {
namespace {

namespace fs = std::filesystem;
using test::Quoted;
using test::ReadText;
using test::RunTool;
using test::TempFolder;
using test::WriteText;

const std::string kBuilder = ORVANTA_BIN_DIR "/orvanta-build-content";

test::ToolRun Build(const fs::path& content, const fs::path& out) {
  return RunTool(kBuilder + " " + Quoted(content) + " " + Quoted(out));
}

// Every file below dir (relative path -> bytes).
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file()) files[fs::relative(e.path(), dir).generic_string()] = ReadText(e.path());
  return files;
}

TEST(ContentBuilder, PixelTextScaleMirrorAndMaskGiveThePicturesTheyDescribe) {
  TempFolder tmp("pixel-text");
  const fs::path content = tmp.Path() / "content", out = tmp.Path() / "out";
  WriteText(content / "pictures/Images/Test/Arrow.txt",
            "# a two-by-two arrow, doubled\n"
            "palette\n"
            ". 000000\n"
            "r ff0000\n"
            "k 000001\n"
            "scale 2\n"
            "grid\n"
            "r.\n"
            "kr\n");
  WriteText(content / "pictures/Images/Test/ArrowL.txt", "mirror-of Images/Test/Arrow\n");
  WriteText(content / "pictures/Images/Test/ArrowM.txt", "# its mask\nmask-of Images/Test/Arrow\n");
  test::ToolRun run = Build(content, out);
  ASSERT_EQ(run.exitCode, 0) << run.output;

  const Picture arrow = LoadGif((out / "Images/Test/Arrow.gif").string());
  ASSERT_EQ(arrow.Width(), 4);
  ASSERT_EQ(arrow.Height(), 4);
  EXPECT_EQ(arrow.Get(1, 1), Rgb(255, 0, 0));
  EXPECT_EQ(arrow.Get(2, 0), kBlack);
  EXPECT_EQ(arrow.Get(0, 3), Rgb(0, 0, 1));  // the visible near-black stays opaque
  const Picture mirror = LoadGif((out / "Images/Test/ArrowL.gif").string());
  EXPECT_EQ(mirror.Get(3, 0), Rgb(255, 0, 0));
  EXPECT_EQ(mirror.Get(0, 0), kBlack);
  const Picture mask = LoadGif((out / "Images/Test/ArrowM.gif").string());
  EXPECT_EQ(mask.Get(0, 0), kBlack);  // opaque red -> black
  EXPECT_EQ(mask.Get(2, 0), kWhite);  // see-through -> white
  EXPECT_EQ(mask.Get(0, 3), kBlack);  // near-black is opaque too
}

TEST(ContentBuilder, SourceErrorsStopTheBuildWithFileAndLine) {
  struct Case {
    const char* name;
    const char* path;  // under content/
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"bad palette colour", "pictures/Images/T/A.txt", "palette\n. 000000\nr ff00\ngrid\nr.\n",
       "pictures/Images/T/A.txt:3: colour must be six hex digits"},
      {"palette entry of two characters", "pictures/Images/T/A.txt", "palette\nrr ff0000\ngrid\n",
       "pictures/Images/T/A.txt:2: palette entry"},
      {"ragged grid", "pictures/Images/T/A.txt", "palette\n. 000000\nr ff0000\ngrid\nr.r\nr.\n",
       "pictures/Images/T/A.txt:6: row has 2 characters"},
      {"character not in the palette", "pictures/Images/T/A.txt", "palette\n. 000000\ngrid\n..\n.x\n",
       "pictures/Images/T/A.txt:5: character 'x'"},
      {"no grid", "pictures/Images/T/A.txt", "palette\n. 000000\n", "pictures/Images/T/A.txt:3: no \"grid\""},
      {"mirror of a missing source", "pictures/Images/T/A.txt", "mirror-of Images/T/Nothing\n",
       "pictures/Images/T/A.txt:1: no pixel-text picture \"Images/T/Nothing\""},
      {"mask of itself", "pictures/Images/T/A.txt", "mask-of Images/T/A\n", "pictures/Images/T/A.txt:1: derives from itself"},
      {"a picture the code also draws", "pictures/Images/Background/Meadow.txt", "palette\n. 000000\ngrid\n.\n",
       "Images/Background/Meadow.gif is also made by"},
      {"encoded value that cannot be stored", "levels/Bad.olvl", "[GEN]\nSWIDTH=640\n[ENCODED]\nIN1=\xe9t\xe9\n",
       "levels/Bad.olvl:4: IN1: character code"},
      {"encoded key also written plain", "data/Kivri/K.dat", "[GEN]\nDESC=plain\n[ENCODED]\nDESC=twice\n",
       "data/Kivri/K.dat:4: key DESC is written twice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder tmp("builder-error");
    const fs::path content = tmp.Path() / "content", out = tmp.Path() / "out";
    WriteText(content / c.path, c.text);
    test::ToolRun run = Build(content, out);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find(c.expected), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(out / "halvent.wav")) << "nothing is written when a source is broken";
  }
}

TEST(ContentBuilder, EncodedSectionBecomesEncodedFieldsOfGenAndPlainKeysStay) {
  TempFolder tmp("encoded");
  const fs::path content = tmp.Path() / "content", out = tmp.Path() / "out";
  WriteText(content / "levels/Test.olvl",
            "[GEN]\nSWIDTH=640\nTILESET=Meadow\n[ENCODED]\nIN1=Fresh loaf\nIN12=Honey cake\n"
            "[OBJECTS]\nPIC1=3\n1STTALK1=Hello there.%nBye.\n");
  WriteText(content / "data/Kivri/Spark.dat", "; a Kivri\n[ENCODED]\nDESC=Hot.\nSTAT0=12\n");
  WriteText(content / "data/Player/Quenby.dat", "[GEN]\nCOINS=5\n");
  test::ToolRun run = Build(content, out);
  ASSERT_EQ(run.exitCode, 0) << run.output;

  const std::string level = (out / "Test.olvl").string();
  EXPECT_EQ(ReadIniValue("GEN", "SWIDTH", level), "640");
  EXPECT_EQ(ReadDataField("IN1", "INL1", level), "Fresh loaf");
  EXPECT_EQ(ReadDataField("IN12", "INL12", level), "Honey cake");
  EXPECT_EQ(ReadIniValue("GEN", "IN1", level).find("Fresh"), std::string::npos) << "stored encoded, not plain";
  EXPECT_EQ(ReadIniValue("OBJECTS", "1STTALK1", level), "Hello there.%nBye.");
  EXPECT_EQ(ReadIniValue("ENCODED", "IN1", level), "") << "the source section is not copied";
  const std::string kivri = (out / "Data/Kivri/Spark.dat").string();
  EXPECT_EQ(ReadDataField("DESC", "DESCL", kivri), "Hot.");
  EXPECT_EQ(ReadDataField("STAT0", "STATL0", kivri), "12");
  EXPECT_EQ(ReadIniValue("GEN", "COINS", (out / "Data/Player/Quenby.dat").string()), "5");
  EXPECT_FALSE(ReadText(out / "halvent.wav").empty());
}

TEST(ContentBuilder, TwoBuildsOfTheWorldGiveTheSameBytesAndARebuildWritesNothing) {
  TempFolder tmp("determinism");
  const fs::path content = ORVANTA_SOURCE_DIR "/content";
  const fs::path a = tmp.Path() / "a", b = tmp.Path() / "b";
  test::ToolRun first = Build(content, a);
  ASSERT_EQ(first.exitCode, 0) << first.output;
  test::ToolRun second = Build(content, b);
  ASSERT_EQ(second.exitCode, 0) << second.output;
  const auto filesA = Snapshot(a), filesB = Snapshot(b);
  ASSERT_EQ(filesA.size(), filesB.size());
  for (const auto& [path, bytes] : filesA) {
    auto it = filesB.find(path);
    ASSERT_NE(it, filesB.end()) << path;
    EXPECT_TRUE(it->second == bytes) << path << " differs between two builds";
  }
  const auto before = fs::last_write_time(a / "LinkMap.olvl");
  test::ToolRun again = Build(content, a);
  ASSERT_EQ(again.exitCode, 0) << again.output;
  EXPECT_NE(again.output.find(" 0 written"), std::string::npos) << again.output;
  EXPECT_EQ(fs::last_write_time(a / "LinkMap.olvl"), before);
}

TEST(ContentBuilder, OutputWhoseSourceIsGoneIsRemovedOnTheNextBuild) {
  TempFolder tmp("stale");
  const fs::path content = tmp.Path() / "content", out = tmp.Path() / "out";
  WriteText(content / "levels/Old.olvl", "[GEN]\nSWIDTH=640\n");
  ASSERT_EQ(Build(content, out).exitCode, 0);
  ASSERT_TRUE(fs::exists(out / "Old.olvl"));
  fs::remove(content / "levels/Old.olvl");
  WriteText(out / "NotOurs.txt", "left alone");
  ASSERT_EQ(Build(content, out).exitCode, 0);
  EXPECT_FALSE(fs::exists(out / "Old.olvl"));
  EXPECT_TRUE(fs::exists(out / "NotOurs.txt"));
}

}  // namespace
}  // namespace orv
