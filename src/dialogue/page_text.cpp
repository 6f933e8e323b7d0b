// Cutting texts into pages and pages into wrapped lines, shared by the talk box and mind reading.
#include "dialogue/page_text.h"

#include <algorithm>
#include <climits>

namespace orv {

namespace {

// Turns a text into pages, then a page's visible words into box lines. CutPages and WordCount work
// on the text alone, while WrapPage keeps its result in the caller's WrappedPage, so an unchanged
// frame costs one comparison. WordCount and WrapPage must split words alike, since DrawTalk uses
// the count to decide when a page is complete.
bool IsPageBreakAt(std::string_view text, size_t i) {
  return i + 1 < text.size() && text[i] == '%' && (text[i + 1] == 'n' || text[i + 1] == 'N');
}

}  // namespace

std::vector<std::string> CutPages(std::string_view text) {
  std::vector<std::string> pages;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (!IsPageBreakAt(text, i)) continue;
    pages.emplace_back(text.substr(start, i - start));
    start = i + 2;
    // With the loop's own step this passes both mark characters: "a%nb" gives "a" and "b".
    ++i;
  }
  pages.emplace_back(text.substr(start));
  return pages;
}

int32_t WordCount(std::string_view page) {
  if (page.empty()) return 0;
  int32_t n = 1;
  for (char c : page) n += c == ' ';
  return n;
}

void WrapPage(std::string_view page, int32_t shown, int32_t width, WrappedPage& wrapped) {
  if (wrapped.Shown == shown && wrapped.Width == width && wrapped.Page == page) return;
  wrapped.Page.assign(page);
  wrapped.Shown = shown;
  wrapped.Width = width;
  // Clearing precedes the empty-page return, or the previous page's lines would remain.
  for (std::string& line : wrapped.Lines) line.clear();
  if (page.empty()) return;

  int64_t w = 12;
  size_t line = 1;
  size_t start = 0;
  for (int32_t i = 0; i < shown; ++i) {
    size_t end = page.find(' ', start);
    if (end == std::string_view::npos) end = page.size();
    const std::string_view word = page.substr(start, end - start);
    w += 8 * static_cast<int64_t>(word.size());
    // The moved word's own width is not counted: at width 100, five-letter words run 52, then 92,
    // which breaks and restarts at 12.
    if (w >= int64_t{width} - 10) {
      w = 12;
      ++line;
    }
    if (line <= wrapped.Lines.size()) {
      std::string& l = wrapped.Lines[line - 1];
      l += ' ';
      l += word;
    }
    if (end == page.size()) break;
    start = end + 1;
  }
}

const Font& PageFont() {
  static const Font font{"Courier New", 8, false, true, false};
  return font;
}

int32_t PastRightEdge(const std::string& line, int32_t width) {
  const int64_t right = int64_t{kPageTextLeft} + TextWidth(line, PageFont());
  return right > width ? static_cast<int32_t>(std::min<int64_t>(right - width, INT32_MAX)) : 0;
}

}  // namespace orv
