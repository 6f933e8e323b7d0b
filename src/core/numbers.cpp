// Number conversion with the game's one rounding rule.
#include "core/numbers.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "base/failure.h"

namespace orv {

namespace {

// Turns decimal text into numbers in steps: ToReal checks the form and converts, then ToInt32 and
// ToInt16 round ties to even and check the range. RoundToInt32 does the last two steps for
// computed values. Bad input leaves through Fail, so no caller receives a partial result.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

[[noreturn]] void BadNumber(const std::string& text, const std::string& what) {
  const std::string where = what.empty() ? std::string("value") : what;
  // A missing file or key reads as "": say so rather than quoting nothing.
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) Fail(where + ": missing or empty");
  Fail(where + ": \"" + text + "\" is not a number");
}

}  // namespace

double RoundHalfEvenCall(double v) { return std::nearbyint(v); }  // default FE_TONEAREST is ties-to-even

double ToReal(const std::string& text, const std::string& what) {
  size_t b = 0, e = text.size();
  while (b < e && IsBlank(text[b])) ++b;
  while (e > b && IsBlank(text[e - 1])) --e;
  // sign? digits [ . digits ] with at least one digit; nothing else (no exponents, no hex).
  size_t i = b;
  if (i < e && (text[i] == '+' || text[i] == '-')) ++i;
  size_t digits = 0;
  while (i < e && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  if (i < e && text[i] == '.') {
    ++i;
    while (i < e && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  }
  // Leftover characters are refused: "1e5" stops at the e, "1 2" at the inner blank. "5." and ".5"
  // pass, since one digit on either side is enough; "." has none.
  if (digits == 0 || i != e) BadNumber(text, what);
  std::string s = text.substr(b, e - b);
  double v = std::strtod(s.c_str(), nullptr);
  // A very long run of digits has a valid form but becomes infinity in strtod.
  if (!std::isfinite(v)) BadNumber(text, what);
  return v;
}

int32_t RoundToInt32(double v, const std::string& what) {
  double r = RoundHalfEven(v);
  // Written as a negated in-range test so that NaN, which fails both comparisons, is refused
  // before the cast.
  if (!(r >= std::numeric_limits<int32_t>::min() && r <= std::numeric_limits<int32_t>::max()))
    Fail((what.empty() ? std::string("value") : what) + ": out of range");
  return static_cast<int32_t>(r);
}

int32_t ToInt32(const std::string& text, const std::string& what) {
  // Rounding comes before the range test: "2147483647.4" passes as 2147483647, while
  // "2147483647.5" rounds to 2147483648 and fails.
  double r = RoundHalfEven(ToReal(text, what));
  if (!(r >= std::numeric_limits<int32_t>::min() && r <= std::numeric_limits<int32_t>::max()))
    Fail((what.empty() ? std::string("value") : what) + ": \"" + text + "\" is out of range");
  return static_cast<int32_t>(r);
}

int16_t ToInt16(const std::string& text, const std::string& what) {
  // Ties to even make the two ends differ: "-32768.5" rounds to -32768 and passes, "32767.5"
  // rounds to 32768 and fails.
  double r = RoundHalfEven(ToReal(text, what));
  if (!(r >= std::numeric_limits<int16_t>::min() && r <= std::numeric_limits<int16_t>::max()))
    Fail((what.empty() ? std::string("value") : what) + ": \"" + text + "\" is out of range");
  return static_cast<int16_t>(r);
}

}  // namespace orv
