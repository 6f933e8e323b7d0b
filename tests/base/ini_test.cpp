// The INI line reader's rules and the lookups built on it.
#include <gtest/gtest.h>

#include "base/ini.h"
#include "support/temp_dir.h"

namespace orv {
namespace {

// What the one line reader hands each of its users (lookups, the level index, the linter, the
// writer), line by line: "[name]" a section, "[name]*" a repeated one, "key=value" a key line
// with the value a lookup gives, "key*" a key written again in its section.
std::string Trace(std::string_view text) {
  std::string out;
  // Key tracking has to be on here. Without it a second K=2 comes back as an ordinary kKey, and
  // the traces that expect K* could not come out.
  IniReader r(text, /*trackKeys=*/true);
  while (r.Next()) {
    // The blank goes in front of an item, not after it, so a blank at the end of a trace belongs
    // to the last value, as in the expected "g= q ".
    if (!out.empty()) out += ' ';
    switch (r.Kind()) {
      case IniReader::What::kSection: out += "[" + std::string(r.Name()) + "]"; break;
      case IniReader::What::kRepeatedSection: out += "[" + std::string(r.Name()) + "]*"; break;
      case IniReader::What::kKey: out += std::string(r.Name()) + "=" + r.Value(); break;
      case IniReader::What::kRepeatedKey: out += std::string(r.Name()) + "*"; break;
    }
  }
  return out;
}

TEST(IniReader, LineRulesEveryReaderShares) {
  struct Case {
    const char* what;
    std::string text, trace;
  } cases[] = {
      {"comments only at a line's start", "; c\n[A]\n ;k=1\nk=2 ; not a comment\n#k=3\n", "[A] k=2 ; not a comment #k=3"},
      {"blanks around names and values", " \t[ A ]\t\r\n  k \t=\v v w \f\r\n", "[A] k=v w"},
      {"case folds A-Z only", "[Gen]\nKey=1\n[GEN]\nkey=2\n", "[Gen] Key=1 [GEN]*"},
      {"Latin-1 capitals are other names", "[\xC9T\xC9]\nk=1\n[\xE9t\xE9]\nk=2\n[\xC9t\xC9]\n",
       "[\xC9T\xC9] k=1 [\xE9t\xE9] k=2 [\xC9t\xC9]*"},
      {"header up to the first ] or the line's end", "[A]junk=1\n[B\n[]\n[ ]x]\n[C]]\n", "[A] [B] [] []* [C]"},
      {"repeated keys, per section", "[A]\nk=1\nK=2\nk=3\n[B]\nk=4\n", "[A] k=1 K* k* [B] k=4"},
      {"keys before any header and lines without = say nothing", "k=0\nnoequals\n[A]\nnoequals\n=v\na=b=c\n",
       "[A] =v a=b=c"},
      {"a lone CR ends no line", "[A]\rk=1\n[B]\r\nk=2\r\n", "[A] [B] k=2"},
      {"no line end at the end of the text", "[A]\nk=1", "[A] k=1"},
      {"quotes come off a whole value only", "[A]\na=\"x y\"\nb='x'\nc=\"open\nd=\"\"\ne=\"\nf='x\"\ng=\" q \" \n",
       "[A] a=x y b=x c=\"open d= e=\" f='x\" g= q "},
  };
  // Each case goes on after a mismatch, and its label names the rule that broke.
  for (const auto& c : cases) EXPECT_EQ(Trace(c.text), c.trace) << c.what;
}

TEST(IniReader, ValuesAreCutWhereWrittenTextIsNot) {
  // 300 characters between two quotes make 302 as written. Value() takes the quotes off and then
  // cuts to its limit, so a limit of 3 gives "vvv" and not a quote with two letters.
  const std::string text = "[A]\nk=\"" + std::string(300, 'v') + "\"\n";
  IniReader r(text);
  // The first Next() stops at the [A] header and the second at the key line, which Written() and
  // Value() then describe.
  ASSERT_TRUE(r.Next());
  ASSERT_TRUE(r.Next());
  EXPECT_EQ(r.Written().size(), 302u);
  EXPECT_EQ(r.Value(), std::string(kIniValueChars, 'v'));
  EXPECT_EQ(r.Value(3), "vvv");
  EXPECT_FALSE(r.Next());
}

// K and k are the same name once case is folded, yet both lines arrive as kKey in file order, so
// the values join to "12".
TEST(IniReader, WithoutKeyTrackingEveryKeyLineComes) {
  IniReader r("[A]\nk=1\nK=2\n");
  std::string seen;
  while (r.Next())
    if (r.Kind() == IniReader::What::kKey) seen += r.Value();
  EXPECT_EQ(seen, "12");
}

// A lookup must agree with the reader on which line counts. Section a finds [A], where k=1 beats
// K=2; j sits only under the later [a], a repeat of [A], so it is not found. The empty section
// name does not reach k=0 above the first header, and \xC9 and \xE9 stay two sections.
TEST(IniReadText, ReadsTheKeyTheLineReaderCallsFirst) {
  const std::string text = "k=0\n[A]\nk=1\nK=2\n[B]\nk=3\n[a]\nj=4\n[\xC9]\nk=5\n[\xE9]\nk=6\n";
  struct Case {
    const char *section, *key, *expected;
  } cases[] = {{"a", "K", "1"}, {"B", "k", "3"}, {"A", "j", ""}, {"\xE9", "k", "6"}, {"\xC9", "k", "5"}, {"", "k", ""}};
  for (const auto& c : cases) EXPECT_EQ(IniReadText(text, c.section, c.key), c.expected) << c.section << "/" << c.key;
}

TEST(IniRead, MatchingRules) {
  test::TempDir dir;
  // The text mixes CRLF and bare LF line ends, so a value that kept its CR would fail here. [gen]
  // at the end repeats [Gen], which is why late gives an empty result.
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
  // A file that does not exist reads like a missing key: an empty string and no exception.
  EXPECT_EQ(IniRead(dir / "none.ini", "GEN", "KEY"), "");
  const std::string file = dir.Write("long.ini", "[GEN]\nK=" + std::string(300, 'v') + "\n");
  // The limit is written out as 254, so a change of the cut length shows up here even if the named
  // constant moves with it.
  EXPECT_EQ(IniRead(file, "GEN", "K"), std::string(254, 'v'));
}

TEST(IniRead, RawBytesPassThrough) {
  test::TempDir dir;
  // These bytes are not valid UTF-8, so any decoding or replacing on the way would change them.
  const std::string file = dir.Write("b.ini", "[GEN]\nK=\x80\xfe\xc3\n");
  EXPECT_EQ(IniRead(file, "GEN", "K"), "\x80\xfe\xc3");
}

}  // namespace
}  // namespace orv
