// Talk and mind-read texts: their mark-up, and each page wrapped and measured as the box draws it.
#include <algorithm>
#include <limits>

#include "checks.h"
#include "dialogue/page_text.h"
#include "base/text_case.h"

namespace orv::lint {

namespace {

constexpr const char* kTalkBox = "talk box";
constexpr const char* kMindBox = "mind-read box";

// A box picture's frame is 3 pixels wide: a line ending closer to the box's right edge than
// this touches it or is drawn over it.
constexpr int32_t kFrameClearance = 4;

// A page wrapped by the game's own rule and measured in the face it is drawn in: words that
// fall past the fourth line are never shown, and a line wider than the box spills over its
// right edge (the wrap counts 8 pixels a letter and no spaces, the face draws spaces too).
void CheckPage(Context& c, const std::string& file, const std::string& key, const std::string& page, int index,
               int boxWidth, const std::string& what, const std::string& box) {
  if (boxWidth <= 0) return;
  WrappedPage wrapped;
  WrapPage(page, std::numeric_limits<int32_t>::max(), boxWidth, wrapped);
  int32_t kept = 0;  // every word kept on a line brings its space
  for (const std::string& line : wrapped.Lines) kept += static_cast<int32_t>(std::count(line.begin(), line.end(), ' '));
  if (kept < WordCount(page))
    c.Report(file, key, what + " " + std::to_string(index) + " runs past the four lines of the box");
  for (size_t n = 0; n < wrapped.Lines.size(); ++n) {
    const std::string line = what + " " + std::to_string(index) + " line " + std::to_string(n + 1);
    if (const int32_t past = PastRightEdge(wrapped.Lines[n], boxWidth)) {
      c.Report(file, key, line + " runs " + std::to_string(past) + " pixels past the " + box);
    } else if (const int32_t into = PastRightEdge(wrapped.Lines[n], boxWidth - kFrameClearance)) {
      c.Report(file, key, line + " ends " + std::to_string(kFrameClearance - into) + " pixels inside the " + box +
                              ", on its frame (keep " + std::to_string(kFrameClearance) + " clear)");
    }
  }
}

}  // namespace

void CheckTalkText(Context& c, const std::string& file, const std::string& key, const std::string& text) {
  const std::vector<std::string> pages = Cut(text, "%n", true);
  for (size_t p = 0; p < pages.size(); ++p) {
    const std::string& page = pages[p];
    const int index = static_cast<int>(p) + 1;
    size_t at = page.find("%ynstart");
    if (at == std::string::npos) {
      if (Lower(page).find("%ynstart") != std::string::npos)
        c.Report(file, key, "page " + std::to_string(index) + ": the question mark-up is written \"%ynstart\", in small letters");
      CheckPage(c, file, key, page, index, c.talkBoxWidth, "page", kTalkBox);
      continue;
    }
    std::vector<std::string> pieces = Cut(page, "%", false);
    if (pieces.size() < 4 || pieces[2].size() <= 5 || pieces[3].size() <= 4) {
      c.Report(file, key, "page " + std::to_string(index) +
                              " asks a question without both replies (\"%ynstart%\" + 5-character tag + yes reply + "
                              "\"%\" + 4-character tag + no reply)");
      continue;
    }
    CheckPage(c, file, key, page.substr(0, at), index, c.talkBoxWidth, "question of page", kTalkBox);
    CheckPage(c, file, key, pieces[2].substr(5), index, c.talkBoxWidth, "yes reply of page", kTalkBox);
    CheckPage(c, file, key, pieces[3].substr(4), index, c.talkBoxWidth, "no reply of page", kTalkBox);
  }
}

void CheckMindText(Context& c, const std::string& file, const std::string& key, const std::string& text) {
  const std::vector<std::string> pages = Cut(text, "%n", true);
  for (size_t p = 0; p < pages.size(); ++p) {
    if (pages[p].find('%') != std::string::npos)
      c.Report(file, key, "page " + std::to_string(p + 1) + " of a mind-read text shows its \"%\" mark-up as text");
    CheckPage(c, file, key, pages[p], static_cast<int>(p) + 1, c.mindBoxWidth, "page", kMindBox);
  }
}

}  // namespace orv::lint
