// The content builder, run as the build runs it: image files and the picture table, encoded fields,
// errors, determinism.
#include <gtest/gtest.h>
#include <unistd.h>

#include <map>

#include "content_test_util.h"
#include "core/data_file.h"
#include "base/failure.h"
#include "base/gif.h"
#include "base/png.h"

namespace orv {
namespace {

namespace fs = std::filesystem;
using test::Quoted;
using test::ReadText;
using test::RunTool;
using test::TempFolder;
using test::WriteText;

const std::string kBuilder = ORVANTA_BIN_DIR "/orvanta-build-content";

// Runs the real program in its own process, so the tests see what a build step sees: the exit
// code, the messages and the files left in out.
test::ToolRun Build(const fs::path& content, const fs::path& out) {
  return RunTool(kBuilder + " " + Quoted(content) + " " + Quoted(out));
}

// Every file below dir (relative path -> bytes).
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
  // Paths are stored relative to dir, so two output folders in different places give the same keys
  // and can be compared entry by entry.
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file()) files[fs::relative(e.path(), dir).generic_string()] = ReadText(e.path());
  return files;
}

// A 2 x 2 RGBA image from four pixels given as 0xRRGGBBAA.
RgbaImage Image2x2(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  // The pixels go in row by row: a and b on top, c and d below. The shifts take the bytes out as
  // red, green, blue, alpha, so 0x12345600 is the colour 12 34 56 with alpha 0.
  RgbaImage image{2, 2, {}};
  for (uint32_t p : {a, b, c, d})
    for (int shift : {24, 16, 8, 0}) image.Rgba.push_back(static_cast<uint8_t>(p >> shift));
  return image;
}

void WritePng(const fs::path& path, const RgbaImage& image) {
  fs::create_directories(path.parent_path());
  // A failed ASSERT leaves only this helper; the calling test runs on without the picture.
  ASSERT_EQ(SavePng(path.string(), image), "");
}

TEST(ContentBuilder, ImagesBecomeTheGamesPicturesWithMapNumbersMirrorsAndMasks) {
  TempFolder tmp("images");
  const fs::path content = tmp.Path() / "content", out = tmp.Path() / "out";
  // Red, fully transparent, opaque pure black, dark blue.
  WritePng(content / "pictures/Images/Test/Arrow.png", Image2x2(0xff0000ff, 0x12345600, 0x000000ff, 0x000040ff));
  WritePng(content / "pictures/Images/Map/well.png", Image2x2(0x00ff00ff, 0, 0, 0x00ff00ff));
  WriteText(content / "pictures/table.txt",
            "# test table\n"
            "map 9 well.png\n"
            "mirror Images/Test/ArrowL Images/Test/Arrow\n"
            "mask Images/Test/ArrowM Images/Test/Arrow\n"
            "size Images/Test/* 2 2\n");
  // The level shows map picture 9, which the table gives to well.png. Without this use the builder
  // would warn about an unused number, and the check for no warnings below would fail.
  WriteText(content / "levels/Here.olvl", "[OBJECTS]\nPIC1=9\n");
  test::ToolRun run = Build(content, out);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.output.find("warning"), std::string::npos) << run.output;

  const Picture arrow = LoadGif((out / "Images/Test/Arrow.gif").string());
  ASSERT_EQ(arrow.Width(), 2);
  EXPECT_EQ(arrow.Get(0, 0), Rgb(255, 0, 0));
  EXPECT_EQ(arrow.Get(1, 0), kBlack) << "transparent is the see-through black, whatever its colour";
  EXPECT_EQ(arrow.Get(0, 1), Rgb(0, 0, 1)) << "opaque black stays visible";
  EXPECT_EQ(arrow.Get(1, 1), Rgb(0, 0, 64));
  const Picture mirror = LoadGif((out / "Images/Test/ArrowL.gif").string());
  // The mirror swaps the columns: red moves from x = 0 to x = 1, and the transparent pixel takes
  // its place.
  EXPECT_EQ(mirror.Get(1, 0), Rgb(255, 0, 0));
  EXPECT_EQ(mirror.Get(0, 0), kBlack);
  const Picture mask = LoadGif((out / "Images/Test/ArrowM.gif").string());
  // The mask is black where the picture is opaque and white where it is transparent. ANDed first,
  // it clears only the ground under opaque pixels, and the picture can then be ORed in.
  EXPECT_EQ(mask.Get(0, 0), kBlack);
  EXPECT_EQ(mask.Get(1, 0), kWhite);
  EXPECT_EQ(mask.Get(0, 1), kBlack) << "opaque black is opaque in the mask too";
  // Map picture 9 is named by the game's rule, not by the artist's file name.
  const Picture well = LoadGif((out / "Images/Map/0010.gif").string());
  EXPECT_EQ(well.Get(0, 0), Rgb(0, 255, 0));
  // Number 9 becomes 0010.gif, one higher and padded to four digits, and no copy under the
  // source's own name may appear beside it.
  EXPECT_FALSE(fs::exists(out / "Images/Map/well.gif"));
}

TEST(ContentBuilder, SourceErrorsStopTheBuildWithFileAndLine) {
  // Each case puts a single broken file into a fresh content folder, so the message can only be
  // about that file. The number after a table or level path is the line in the source, with
  // comments and headers counted.
  struct Case {
    const char* name;
    const char* path;  // under content/
    std::string bytes;
    const char* expected;
  };
  // A valid picture, used where the fault is its name or place and not its bytes. Its pixels are
  // either opaque or fully transparent, so the transparency rule has nothing to say about it.
  const std::string red = [] {
    TempFolder t("png-bytes");
    (void)SavePng((t.Path() / "a.png").string(), Image2x2(0xff0000ff, 0xff0000ff, 0, 0));
    return ReadText(t.Path() / "a.png");
  }();
  // Only alpha values strictly between 0 and 255 count as partly transparent. Here these are 0x80
  // and 0x01, while 0xff and 0 pass, hence the "2 pixels" in the expected message.
  const std::string halfSeen = [] {
    TempFolder t("png-bytes");
    (void)SavePng((t.Path() / "a.png").string(), Image2x2(0xff000080, 0xff0000ff, 0, 0x00ff0001));
    return ReadText(t.Path() / "a.png");
  }();
  const std::string manyColours = [] {
    TempFolder t("png-bytes");
    // 400 opaque pixels with i split over red and green give 400 different colours, as 300 becomes
    // 44, 1, 7. A GIF colour table holds at most 256.
    RgbaImage image{20, 20, {}};
    for (int i = 0; i < 400; ++i)
      for (uint8_t v : {static_cast<uint8_t>(i), static_cast<uint8_t>(i >> 8), uint8_t{7}, uint8_t{255}})
        image.Rgba.push_back(v);
    (void)SavePng((t.Path() / "a.png").string(), image);
    return ReadText(t.Path() / "a.png");
  }();
  const Case cases[] = {
      {"partly transparent pixels", "pictures/Images/T/A.png", halfSeen,
       "pictures/Images/T/A.png: 2 pixels are partly transparent"},
      {"too many colours for a GIF", "pictures/Images/T/A.png", manyColours,
       "pictures/Images/T/A.png: more than 256 colours"},
      {"not a PNG", "pictures/Images/T/A.png", "GIF89a...", "pictures/Images/T/A.png: "},
      {"a picture that is no PNG file", "pictures/Images/T/A.gif", red, "pictures/Images/T/A.gif: not a PNG file"},
      {"a map picture without a number", "pictures/Images/Map/tree.png", red,
       "pictures/Images/Map/tree.png: no map number for it in pictures/table.txt"},
      {"a table line of no kind", "pictures/table.txt", "# fine\npaint Images/A\n", "pictures/table.txt:2: unknown line"},
      {"a map number twice", "pictures/table.txt", "map 3 a.png\nmap 3 b.png\n",
       "pictures/table.txt:2: map picture 3 is already line 1"},
      {"a map number without its file", "pictures/table.txt", "map 3 a.png\n",
       "pictures/table.txt:1: no file pictures/Images/Map/a.png"},
      {"a mirror of a missing picture", "pictures/table.txt", "mirror Images/T/A Images/T/Nothing\n",
       "pictures/table.txt:1: no picture Images/T/Nothing"},
      {"a mask of itself", "pictures/table.txt", "mask Images/T/A Images/T/A\n", "made from itself"},
      {"encoded value that cannot be stored", "levels/Bad.olvl", "[GEN]\nSWIDTH=640\n[ENCODED]\nIN1=\xe9t\xe9\n",
       "levels/Bad.olvl:4: IN1: character code"},
      {"encoded key also written plain", "data/Kivri/K.dat", "[GEN]\nDESC=plain\n[ENCODED]\nDESC=twice\n",
       "data/Kivri/K.dat:4: key DESC is written twice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder tmp("builder-error");
    const fs::path content = tmp.Path() / "content", out = tmp.Path() / "out";
    // The case's path decides which rule is tested, since pictures, the table, levels and data
    // files are told apart by where they lie under content.
    WriteText(content / c.path, c.bytes);
    test::ToolRun run = Build(content, out);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find(c.expected), std::string::npos) << run.output;
    // A successful build writes this sound even when no source asks for it, as the encoded fields
    // test checks, so its absence shows that the builder stopped before it wrote output.
    EXPECT_FALSE(fs::exists(out / "halvent.wav")) << "nothing is written when a source is broken";
  }
}

// A menu box of the wrong size would put the game's texts outside it: the table's size rule
// refuses it; a map picture no level shows, and a number no picture has, are worth a warning but build.
TEST(ContentBuilder, SizeRulesRefuseAPictureAndMapNumbersOutOfStepAreWarned) {
  TempFolder tmp("sizes");
  const fs::path content = tmp.Path() / "content", out = tmp.Path() / "out";
  // The picture is 2 x 2 and the table asks for 220 x 40. The message has to name both the picture
  // and the table line with the rule, as either may be the one to correct.
  WritePng(content / "pictures/Images/Interface/MenuHPPP.png", Image2x2(0xff0000ff, 0xff0000ff, 0xff0000ff, 0xff0000ff));
  WritePng(content / "pictures/Images/Map/rock.png", Image2x2(0x808080ff, 0, 0, 0));
  WriteText(content / "pictures/table.txt", "map 6 rock.png\nsize Images/Interface/MenuHPPP 220 40\n");
  // The level uses 7 while the table has only 6, which sets up both warnings at once: a number
  // without a picture and a picture without a use.
  WriteText(content / "levels/Here.olvl", "[OBJECTS]\nPIC1=7\n");
  test::ToolRun run = Build(content, out);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("pictures/Images/Interface/MenuHPPP.png: 2 x 2 pixels; the screen's layout needs 220 x 40 "
                            "(pictures/table.txt:2)"),
            std::string::npos)
      << run.output;
  // Only the size rule changes, so the second run shows that the two mismatched numbers alone do
  // not fail the build.
  WriteText(content / "pictures/table.txt", "map 6 rock.png\nsize Images/Interface/MenuHPPP 2 2\n");
  run = Build(content, out);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("warning: pictures/table.txt:1: map picture 6 (rock.png) is used by no level"),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("warning: levels/Here.olvl:2: PIC1: no map picture 7 in pictures/table.txt"),
            std::string::npos)
      << run.output;
}

TEST(ContentBuilder, EncodedSectionBecomesEncodedFieldsOfGenAndPlainKeysStay) {
  TempFolder tmp("encoded");
  const fs::path content = tmp.Path() / "content", out = tmp.Path() / "out";
  // IN1 and IN12 share a beginning, so a mix-up of the two names would show. The talk line holds a
  // literal %n that must come through as written.
  WriteText(content / "levels/Test.olvl",
            "[GEN]\nSWIDTH=640\nTILESET=Meadow\n[ENCODED]\nIN1=Fresh loaf\nIN12=Honey cake\n"
            "[OBJECTS]\nPIC1=3\n1STTALK1=Hello there.%nBye.\n");
  // This file has no [GEN] section of its own, so its encoded fields must not depend on finding
  // one in the source.
  WriteText(content / "data/Kivri/Spark.dat", "; a Kivri\n[ENCODED]\nDESC=Hot.\nSTAT0=12\n");
  WriteText(content / "data/Player/Quenby.dat", "[GEN]\nCOINS=5\n");
  test::ToolRun run = Build(content, out);
  ASSERT_EQ(run.exitCode, 0) << run.output;

  // Levels land directly in the output folder, while data files go to Data/ with their subfolders
  // kept.
  const std::string level = (out / "Test.olvl").string();
  EXPECT_EQ(ReadIniValue("GEN", "SWIDTH", level), "640");
  // ReadDataField takes a second key name beside the first. The added L stands before the number,
  // as in INL12 and STATL0, or at the end, as in DESCL.
  EXPECT_EQ(ReadDataField("IN1", "INL1", level), "Fresh loaf");
  EXPECT_EQ(ReadDataField("IN12", "INL12", level), "Honey cake");
  // The plain read looks at the stored value without decoding, so it must not contain the original
  // words.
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
  // This is the project's own content folder and not a small made-up one, so an error in the real
  // sources fails this test as well.
  const fs::path content = ORVANTA_SOURCE_DIR "/content";
  const fs::path a = tmp.Path() / "a", b = tmp.Path() / "b";
  test::ToolRun first = Build(content, a);
  ASSERT_EQ(first.exitCode, 0) << first.output;
  test::ToolRun second = Build(content, b);
  ASSERT_EQ(second.exitCode, 0) << second.output;
  const auto filesA = Snapshot(a), filesB = Snapshot(b);
  // Equal counts, together with each path of a being found in b, mean that neither build has a
  // file the other lacks.
  ASSERT_EQ(filesA.size(), filesB.size());
  for (const auto& [path, bytes] : filesA) {
    auto it = filesB.find(path);
    ASSERT_NE(it, filesB.end()) << path;
    // The comparison is made inside EXPECT_TRUE, so a mismatch prints the path and not two whole
    // binary files.
    EXPECT_TRUE(it->second == bytes) << path << " differs between two builds";
  }
  // The time is taken before the third run, which builds into a again. If it has not moved
  // afterwards, the file was left alone and not replaced by equal bytes.
  const auto before = fs::last_write_time(a / "LinkMap.olvl");
  test::ToolRun again = Build(content, a);
  ASSERT_EQ(again.exitCode, 0) << again.output;
  // The blank before the 0 matters: without it "10 written" would match too.
  EXPECT_NE(again.output.find(" 0 written"), std::string::npos) << again.output;
  EXPECT_EQ(fs::last_write_time(a / "LinkMap.olvl"), before);
}

TEST(ContentBuilder, OutputWhoseSourceIsGoneIsRemovedOnTheNextBuild) {
  TempFolder tmp("stale");
  const fs::path content = tmp.Path() / "content", out = tmp.Path() / "out";
  WriteText(content / "levels/Old.olvl", "[GEN]\nSWIDTH=640\n");
  // The first build has to succeed and leave Old.olvl, or its absence at the end would prove
  // nothing.
  ASSERT_EQ(Build(content, out).exitCode, 0);
  ASSERT_TRUE(fs::exists(out / "Old.olvl"));
  fs::remove(content / "levels/Old.olvl");
  // The builder must not simply empty the folder. A file it did not produce, put there between the
  // two builds, has to survive while the output of the deleted level goes.
  WriteText(out / "NotOurs.txt", "left alone");
  ASSERT_EQ(Build(content, out).exitCode, 0);
  EXPECT_FALSE(fs::exists(out / "Old.olvl"));
  EXPECT_TRUE(fs::exists(out / "NotOurs.txt"));
}

}  // namespace
}  // namespace orv
