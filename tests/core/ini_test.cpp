// The INI reader's matching rules and limits.
#include <gtest/gtest.h>

#include "platform/ini.h"
#include "support/temp_dir.h"

namespace orv {
namespace {

// Section and key names match without regard to case, blanks around names and values are trimmed,
// and the first of two equal keys wins. A matching pair of quotes, single or double, is removed
// and the blanks inside it stay, while a lone quote is kept as text. The first = ends the name, so
// eq=a=b gives a=b. Of two sections with one name only the first is searched, so late reads as
// empty.
TEST(IniRead, MatchingRules) {
  test::TempDir dir;
  const std::string file = dir.Write("a.ini",
                                     "; comment line\r\n"
                                     "[Gen]\r\n"
                                     "  Key  =  spaced value  \r\n"
                                     "key=second one loses\r\n"
                                     "quoted=\"  kept blanks  \"\r\n"
                                     "single='x'\r\n"
                                     "half=\"open\r\n"
                                     ";hidden=1\r\n"
                                     "empty=\r\n"
                                     "eq=a=b\r\n"
                                     "[OTHER]\n"
                                     "key=other section\n"
                                     "[gen]\n"
                                     "late=from a duplicate section\n");
  struct Case {
    const char *section, *key, *expected;
  } cases[] = {
      {"GEN", "KEY", "spaced value"},   {"gen", "key", "spaced value"},    {"GEN", "quoted", "  kept blanks  "},
      {"GEN", "single", "x"},           {"GEN", "half", "\"open"},         {"GEN", "hidden", ""},
      {"GEN", ";hidden", ""},           {"GEN", "empty", ""},              {"GEN", "eq", "a=b"},
      {"other", "KEY", "other section"}, {"GEN", "missing", ""},           {"NOPE", "key", ""},
      {"GEN", "late", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(IniRead(file, c.section, c.key), c.expected) << c.section << "/" << c.key;
}

TEST(IniRead, MissingFileAndLongValues) {
  test::TempDir dir;
  EXPECT_EQ(IniRead(dir / "none.ini", "GEN", "KEY"), "");
  const std::string file = dir.Write("long.ini", "[GEN]\nK=" + std::string(300, 'v') + "\n");
  // Values are cut to 254 bytes without an error, so longer text in a file loses its end.
  EXPECT_EQ(IniRead(file, "GEN", "K"), std::string(254, 'v'));
}

TEST(IniRead, RawBytesPassThrough) {
  test::TempDir dir;
  // These bytes are not valid UTF-8; the reader has to hand them on without converting or dropping
  // any.
  const std::string file = dir.Write("b.ini", "[GEN]\nK=\x80\xfe\xc3\n");
  EXPECT_EQ(IniRead(file, "GEN", "K"), "\x80\xfe\xc3");
}

}  // namespace
}  // namespace orv
