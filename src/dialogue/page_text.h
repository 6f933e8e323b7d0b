// Talk and mind-read texts: cutting a text into pages, counting a page's words, and wrapping the
// shown words into the four lines of a box.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text.h"

namespace orv {

// Lines of a page as the box last wrapped them: typed-out pages are wrapped once, not every frame.
struct WrappedPage {
  std::string Page;     // the words' text the lines were made from
  int32_t Shown = -1;   // how many words were shown
  int32_t Width = -1;   // the box width wrapped to
  std::array<std::string, 4> Lines;

  bool operator==(const WrappedPage&) const = default;
};

// The pages of a text cut at every "%n", in any letter case. An empty text is one empty page, so
// that a box opened on it can be closed.
std::vector<std::string> CutPages(std::string_view text);

// Words of a page are separated by single spaces (two spaces make an empty word); an empty page
// has none.
int32_t WordCount(std::string_view page);

// Fills wrapped.Lines with the first `shown` words of the page, wrapped to a box `width` pixels
// wide: a running width from 12, 8 pixels a character; a word that brings it to width - 10 or
// more starts the next line and the count restarts at 12. Every line begins with a space; words
// past the fourth line are dropped. Does nothing when the same page, count and width were wrapped
// last time.
void WrapPage(std::string_view page, int32_t shown, int32_t width, WrappedPage& wrapped);

// The face both boxes write their lines in, and how far right of the box's left edge they start.
const Font& PageFont();
inline constexpr int32_t kPageTextLeft = 1;

// How many pixels a wrapped line, drawn in a box `width` pixels wide, reaches past its right
// edge; 0 when it stays inside. The wrap counts 8 pixels a letter and no spaces, so the drawn
// line can be wider than the wrap thought.
int32_t PastRightEdge(const std::string& line, int32_t width);

}  // namespace orv
