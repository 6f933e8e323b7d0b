// Cutting texts into pages and wrapping pages into the box's four lines.
#include <gtest/gtest.h>

#include "dialogue/page_text.h"

namespace orv {
namespace {

TEST(CutPages, CutsAtEveryPageBreakInAnyCase) {
  struct Case {
    const char* text;
    std::vector<std::string> pages;
  } cases[] = {
      {"one%ntwo%Nthree", {"one", "two", "three"}},
      {"no break", {"no break"}},
      {"%n", {"", ""}},
      {"end%n", {"end", ""}},
      {"", {""}},                    // an empty text is one empty page
      {"100%new", {"100", "ew"}},    // the mark-up wins over the text
      {"50% off", {"50% off"}},
  };
  for (const auto& c : cases) EXPECT_EQ(CutPages(c.text), c.pages) << c.text;
}

TEST(WordCount, SingleSpacesSeparateWords) {
  EXPECT_EQ(WordCount(""), 0);
  EXPECT_EQ(WordCount("one"), 1);
  EXPECT_EQ(WordCount("one two"), 2);
  EXPECT_EQ(WordCount("one  two"), 3);  // two spaces make an empty word
  EXPECT_EQ(WordCount(" "), 2);
}

std::array<std::string, 4> Wrap(const std::string& page, int32_t shown, int32_t width) {
  WrappedPage w;
  WrapPage(page, shown, width, w);
  return w.Lines;
}

TEST(WrapPage, WrapsByTheRunningWidth) {
  using L = std::array<std::string, 4>;
  // Width 100: a word wraps when 12 + its letters' width (plus those before it) reaches 90.
  EXPECT_EQ(Wrap("aaa bbb", 99, 100), (L{" aaa bbb", "", "", ""}));  // 12 + 24 + 24 = 60
  // A word that alone reaches the width starts on line 2 even with line 1 empty: 12 + 80 >= 90.
  EXPECT_EQ(Wrap("aaaaaaaaaa b", 99, 100), (L{"", " aaaaaaaaaa b", "", ""}));
  // 12 + 72 = 84 stays; the count after a wrap restarts at 12 without the wrapping word.
  EXPECT_EQ(Wrap("aaaaaaaaa bb ccccccccc d", 99, 100), (L{" aaaaaaaaa", " bb ccccccccc", " d", ""}));
  // Only the shown words; two spaces give an empty word that still takes a space.
  EXPECT_EQ(Wrap("one  two three", 3, 200), (L{" one  two", "", "", ""}));
  // Words past the fourth line are dropped.
  EXPECT_EQ(Wrap("a b c d e", 99, 30), (L{"", " a", " b", " c"}));
  EXPECT_EQ(Wrap("", 99, 100), (L{"", "", "", ""}));
}

TEST(WrapPage, KeepsTheLinesWhileNothingChanges) {
  WrappedPage w;
  WrapPage("one two", 99, 200, w);
  const char* before = w.Lines[0].data();
  WrapPage("one two", 99, 200, w);
  EXPECT_EQ(w.Lines[0].data(), before);
  WrapPage("one two", 1, 200, w);
  EXPECT_EQ(w.Lines[0], " one");
  WrapPage("one", 1, 200, w);
  EXPECT_EQ(w.Lines[0], " one");
}

}  // namespace
}  // namespace orv
