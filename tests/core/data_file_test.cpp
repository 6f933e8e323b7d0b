// Encoded fields: the decoder, the reader's edge cases, and the writer.
#include <gtest/gtest.h>


#include "core/data_file.h"
#include "support/run_tool.h"
#include "support/temp_dir.h"

namespace orv {
namespace {

// Stores decoded text exactly as given (filler included), so tests can write odd lengths.
std::string Scaled(const std::string& decoded) { return EncodeText(decoded); }

TEST(DecodeField, DividesEachCodeDroppingTheRemainder) {
  EXPECT_EQ(DecodeField(""), "");
  // With a factor of 2 or more, the product for 'H' (72) is at least 144, past the range of a
  // signed char, so the decoder must divide the unsigned value of the byte.
  const std::string stored = {char('H' * kCodeFactor), char('i' * kCodeFactor + 1)};  // one above a multiple
  EXPECT_EQ(DecodeField(stored), "Hi");
}

// A field takes two keys. Decoded, each starts with four filler characters; after them the length
// key holds up to two digits and the value key the text, which is cut to that length: wxyz03 with
// wxyzHotter gives Hot. A length that is missing, zero, negative or not a number reads as empty,
// while one past the end gives what text there is: 05 with wxyzHi gives Hi.
TEST(ReadDataField, LengthAndValueEdgeCases) {
  test::TempDir dir;
  struct Case {
    const char* name;
    std::string length;  // decoded length key text; "-" means absent
    std::string value;   // decoded value key text; "-" means absent
    std::string expected;
  } cases[] = {
      {"plain", "wxyz03", "wxyzHot", "Hot"},
      {"trailing filler ignored", "wxyz03qq", "wxyzHotter", "Hot"},
      {"one digit length", "wxyz7", "wxyzSevenCh", "SevenCh"},
      {"value shorter than length", "wxyz05", "wxyzHi", "Hi"},
      {"zero length", "wxyz00", "wxyzHi", ""},
      {"length not a number", "wxyzab", "wxyzHi", ""},
      {"length too short", "wxyz", "wxyzHi", ""},
      {"negative length", "wxyz-3", "wxyzHi", ""},
      {"missing length key", "-", "wxyzHi", ""},
      {"missing value key", "wxyz02", "-", ""},
      {"value only filler", "wxyz02", "wxyz", ""},
  };
  for (const auto& c : cases) {
    std::string ini = "[GEN]\n";
    if (c.value != "-") ini += "F=" + Scaled(c.value) + "\n";
    if (c.length != "-") ini += "FL=" + Scaled(c.length) + "\n";
    const std::string file = dir.Write(std::string("f") + c.name + ".dat", ini);
    EXPECT_EQ(ReadDataField("F", "FL", file), c.expected) << c.name;
  }
}

TEST(ReadDataField, EmptyKeyReadsNothingEvenWhenALineHasNoName) {
  test::TempDir dir;
  const std::string file = dir.Write("x.dat", "[GEN]\n=" + Scaled("wxyzHi") + "\nL=" + Scaled("wxyz02") + "\n");
  // The length under L is valid, so a reader that matched the nameless line to the empty key would
  // return Hi here.
  EXPECT_EQ(ReadDataField("", "L", file), "");
}

TEST(ReadDataField, OnlySectionGenCounts) {
  test::TempDir dir;
  const std::string file =
      dir.Write("x.dat", "[OTHER]\nF=" + Scaled("wxyzNo") + "\nFL=" + Scaled("wxyz02") + "\n[GEN]\n");
  EXPECT_EQ(ReadDataField("F", "FL", file), "");
}

TEST(WriteDataField, RoundTripsKeepsOtherLinesAndReplaces) {
  test::TempDir dir;
  const std::string file = dir.Write("c.dat", "; made by hand\r\n[GEN]\r\nOTHER=1\r\n\r\n[MORE]\r\nX=2\r\n");
  ASSERT_EQ(WriteDataField(file, "DESC", "DESCL", "Hot"), "");
  // The new text is longer, so the length key must be replaced along with the value: with the old
  // length of 3 left in place, the read below would give War.
  ASSERT_EQ(WriteDataField(file, "DESC", "DESCL", "Warm breeze"), "");
  EXPECT_EQ(ReadDataField("DESC", "DESCL", file), "Warm breeze");
  EXPECT_EQ(ReadIniValue("GEN", "OTHER", file), "1");
  EXPECT_EQ(ReadIniValue("MORE", "X", file), "2");
  const std::string text = dir.Read("c.dat");
  // rfind from position 0 is a starts-with test: the comment line, the existing key and the CRLF
  // line ends must come through both writes byte for byte.
  EXPECT_EQ(text.rfind("; made by hand\r\n[GEN]\r\nOTHER=1\r\n", 0), 0u) << text;
  EXPECT_EQ(text.find("DESC="), text.rfind("DESC="));  // replaced, not added twice
  // New keys belong inside [GEN], ahead of the next header, because the field reader ignores them
  // in other sections.
  EXPECT_LT(text.find("DESCL="), text.find("[MORE]"));
}

TEST(WriteDataField, RefusesWhatCannotBeStored) {
  test::TempDir dir;
  const std::string file = dir.Write("c.dat", "[GEN]\nA=1\n");
  const std::string before = dir.Read("c.dat");
  // An empty return means the field was stored, other text that it was refused. The length has two
  // digits, so 99 characters is the most a field can hold and 100 is refused.
  EXPECT_NE(WriteDataField(file, "K", "KL", std::string(100, 'a')), "");
  EXPECT_NE(WriteDataField(file, "K", "KL", "tab\there"), "");
  EXPECT_NE(WriteDataField(file, "K", "KL", "caf\xe9"), "");
  // One name for both keys would put the text and its length in the same place, and the pair could
  // not be read back.
  EXPECT_NE(WriteDataField(file, "K", "K", "same keys"), "");
  EXPECT_EQ(dir.Read("c.dat"), before);
  EXPECT_NE(WriteDataField(dir / "no/such/folder/c.dat", "K", "KL", "x"), "");
  EXPECT_FALSE(std::filesystem::exists(dir / "no"));
  EXPECT_EQ(WriteDataField(file, "K", "KL", std::string(99, 'a')), "");
  EXPECT_EQ(ReadDataField("K", "KL", file), std::string(99, 'a'));
}

// The data tool's output (stdout and stderr together) and its exit status.
std::string RunTool(const std::string& args, int* status) {
  test::ToolRun run = test::RunTool(std::string(ORVANTA_BIN_DIR) + "/orvanta-data " + args);
  *status = run.exitCode;
  return run.output;
}

TEST(DataTool, EncodeGetRoundTripsEveryPrintableCharacter) {
  test::TempDir dir;
  const std::string file = dir / "Data/Kivri/Ember.dat";
  std::filesystem::create_directories(dir / "Data/Kivri");
  std::string all;
  for (int c = 32; c <= 126; ++c) all += static_cast<char>(c);
  // The tool stores at most 99 characters: send the set in pieces, each through its own key.
  for (size_t start = 0, k = 0; start < all.size(); start += 40, ++k) {
    // The 95 characters make pieces of 40, 40 and 15 under P0 to P2, so the second and third
    // encodes write into a file that already holds fields.
    const std::string piece = all.substr(start, 40);
    const std::string key = "P" + std::to_string(k), lengthKey = "PL" + std::to_string(k);
    int status = -1;
    RunTool("encode " + test::Quoted(file) + " " + key + " " + lengthKey + " " + test::Quoted(piece), &status);
    ASSERT_EQ(status, 0) << piece;
    EXPECT_EQ(RunTool("get " + test::Quoted(file) + " " + key + " " + lengthKey, &status), piece + "\n");
    EXPECT_EQ(ReadDataField(key, lengthKey, file), piece);
  }
  int status = -1;
  EXPECT_EQ(RunTool("ini " + test::Quoted(file) + " GEN nothing", &status), "\n");
  EXPECT_EQ(status, 0);
}

TEST(DataTool, GetAndIniPrintValuesHoldingNulBytesWhole) {
  test::TempDir dir;
  // A stored byte 1 decodes to code 0; the plain value holds a raw 0 byte.
  const std::string file = dir.Write("z.dat", std::string("[GEN]\nK=a") + '\0' + "b\nF=" + Scaled("wxyzA") + '\x01' +
                                                  Scaled("B") + "\nFL=" + Scaled("wxyz03") + "\n");
  int status = -1;
  // The count of 4 keeps what follows the NUL, which a plain literal would lose. The tool has to
  // print by length too, or its output would stop after the a.
  EXPECT_EQ(RunTool("ini " + test::Quoted(file) + " GEN K", &status), std::string("a\0b\n", 4));
  EXPECT_EQ(RunTool("get " + test::Quoted(file) + " F FL", &status), std::string("A\0B\n", 4));
  EXPECT_EQ(status, 0);
}

TEST(DataTool, RefusalsExitWithTwoAndLeaveTheFile) {
  test::TempDir dir;
  const std::string file = dir.Write("k.dat", "[GEN]\nA=1\n");
  int status = -1;
  RunTool("encode " + test::Quoted(file) + " K KL " + test::Quoted(std::string(100, 'x')), &status);
  EXPECT_EQ(status, 2);
  RunTool("encode " + test::Quoted(file) + " K KL " + test::Quoted("line\nbreak"), &status);
  EXPECT_EQ(status, 2);
  // An = inside a key would move the split: the first = ends the name, so the stored line would
  // read back as key K.
  RunTool("encode " + test::Quoted(file) + " 'K=1' KL v", &status);
  EXPECT_EQ(status, 2);
  RunTool("bogus", &status);
  EXPECT_EQ(status, 2);
  EXPECT_EQ(dir.Read("k.dat"), "[GEN]\nA=1\n");
}

}  // namespace
}  // namespace orv
