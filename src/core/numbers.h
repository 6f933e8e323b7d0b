// Text to whole numbers, and rounding of fractions to whole pixels (ties to even).
#pragma once

#include <cstdint>
#include <string>

namespace orv {

// Rounds to the nearest whole number, ties to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2). Positions
// are rounded many times a frame and are mostly whole already: those return without a call.
double RoundHalfEvenCall(double v);
inline double RoundHalfEven(double v) {
  if (v > -1e15 && v < 1e15 && static_cast<double>(static_cast<int64_t>(v)) == v) return v;
  return RoundHalfEvenCall(v);
}

// Decimal text with optional sign, fraction and surrounding blanks; the fraction is rounded
// ties to even. Empty text, anything else, or a value outside the target range throws StepFailed
// naming `what` (the file and key, for the fault log).
int16_t ToInt16(const std::string& text, const std::string& what = "");
int32_t ToInt32(const std::string& text, const std::string& what = "");
// The same accepted forms, unrounded.
double ToReal(const std::string& text, const std::string& what = "");

// Rounds a computed value to a 32-bit whole number; out of range throws StepFailed.
int32_t RoundToInt32(double v, const std::string& what);
// The same for the drawing's per-pixel-position calls: a value already whole (the usual case)
// takes no library call and builds no message.
inline int32_t RoundToInt32(double v) {
  if (v >= -2147483648.0 && v <= 2147483647.0) {
    const auto whole = static_cast<int32_t>(v);
    if (whole == v) return whole;
  }
  return RoundToInt32(v, std::string());
}

}  // namespace orv
