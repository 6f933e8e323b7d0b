// Latin-1 texts as UTF-8, escaped lines, and the --verbose echo of faults that quote bad bytes.
#include <gtest/gtest.h>

#include "base/failure.h"
#include "base/text_bytes.h"

namespace orv {
namespace {

TEST(TextBytes, Latin1ToUtf8AndPrintable) {
  struct Case {
    std::string bytes, utf8, printable;
  } cases[] = {
      {"plain A-z 0-9 \\ %", "plain A-z 0-9 \\ %", "plain A-z 0-9 \\ %"},
      {"caf\xe9", "caf\u00e9", "caf\\xe9"},
      {std::string("a\0b", 3), std::string("a\0b", 3), "a\\x00b"},
      {"\x7f\x80\xff\t\r\n", "\x7f\u0080\u00ff\t\r\n", "\\x7f\\x80\\xff\\x09\\x0d\\x0a"},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Latin1ToUtf8(c.bytes), c.utf8) << c.printable;
    EXPECT_EQ(Printable(c.bytes), c.printable);
  }
}

// A bad value's raw bytes once went to the terminal as they were.
TEST(TextBytes, VerboseEchoEscapesUnprintableBytes) {
  FaultLog log;
  log.SetEcho(true);
  ::testing::internal::CaptureStderr();
  log.Record(std::string("L.olvl:[OBJECTS]X1: \"\x1b[2J\0\xfe\" is not a number", 44));
  const std::string shown = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(shown, "skipped: L.olvl:[OBJECTS]X1: \"\\x1b[2J\\x00\\xfe\" is not a number\n");
  // The log itself keeps the bytes as they were.
  EXPECT_EQ(log.Entries().at(0).size(), 44u);
}

}  // namespace
}  // namespace orv
