// Text to whole numbers, and rounding of fractions to whole pixels (ties to even).
#pragma once

#include <cstdint>
#include <string>

namespace orv {

// Rounds to the nearest whole number, ties to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double RoundHalfEven(double v);

// Decimal text with optional sign, fraction and surrounding blanks; the fraction is rounded
// ties to even. Empty text, anything else, or a value outside the target range throws StepFailed
// naming `what` (the file and key, for the fault log).
int16_t ToInt16(const std::string& text, const std::string& what = "");
int32_t ToInt32(const std::string& text, const std::string& what = "");
// The same accepted forms, unrounded.
double ToReal(const std::string& text, const std::string& what = "");

// Rounds a computed value to a 32-bit whole number; out of range throws StepFailed.
int32_t RoundToInt32(double v, const std::string& what = "");

}  // namespace orv
