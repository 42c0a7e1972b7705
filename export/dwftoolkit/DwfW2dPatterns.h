// The numbered line patterns and fill patterns of W2D: their names (as the ASCII form writes
// them) and, for the line patterns, one repetition of signed dash values (dash, gap, dash ...;
// 0 is a dot).
#pragma once
#include <cstdint>
#include <string>

namespace dwfw2d {
struct LinePatternDef
{
  const char* name;  // empty for 0 and for the unnamed numbers
  unsigned count;    // values used
  std::int16_t values[10];
};
// Line pattern numbers below this are built in; dash patterns of their own have higher ones.
const std::int32_t kFirstDashPattern = 36;
const std::int32_t kContinuous = 1;
// The pattern of a number from 0 to 35 (32 to 35 have no name and no values), else null.
const LinePatternDef* linePattern(std::int32_t number);
// The number of a line pattern name, or -1.
std::int32_t linePatternNumber(const std::string& name);

// Fill patterns 1 "Solid" to 10 "User Defined"; null for other numbers.
const char* fillPatternName(std::int32_t number);
// The number of a fill pattern name, or -1.
std::int32_t fillPatternNumber(const std::string& name);

// The colour (0xAARRGGBB, opaque) of an index of the default colour map: 0 to 9 the system
// colours, 10 to 225 a 6 x 6 x 6 cube (red slowest), 226 to 245 a grey ramp, 246 to 255 the
// last system colours (255 white).
std::uint32_t defaultColor(int index);
}  // namespace dwfw2d
