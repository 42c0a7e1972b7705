// The W2D opcodes this package layer writes and reads: single bytes of the binary form, the
// letters of the ASCII form, and the limits of their operands.
#pragma once
#include <cstdint>

namespace dwfw2d {
enum Opcode : unsigned char {
  kColorRgba = 0x03,        // R G B A
  kPolyline16 = 0x10,       // count, points as 16-bit offsets from the last point (a polygon under fill)
  kPolytriangle16 = 0x14,   // as kPolyline16, a triangle strip
  kLineWeight = 0x17,       // 32-bit weight in logical units
  kExtendedAscii = '(',     // (Name operands...)
  kExtendedBinary = '{',    // { 32-bit size, 16-bit opcode, data, }
  kFillOn = 'F',
  kFillOff = 'f',
  kVisibleOn = 'V',
  kVisibleOff = 'v',
  kColorIndex = 'c',        // one byte: the colour map's entry
  kLine16 = 0x0C,           // two points as 16-bit offsets
  kLine32 = 'l',            // two points as 32-bit offsets
  kCircle16 = 0x12,         // centre (16-bit offsets), 16-bit radius
  kCircle32 = 'r',          // centre (32-bit offsets), 32-bit radius
  kOutlineEllipse = 'e',    // centre (32-bit offsets), major, minor (32-bit), start, end, tilt (16-bit)
  kGouraud = 'g',           // count, per point 32-bit offsets and R G B A
  kPolyline32 = 'p',        // count, points as 32-bit offsets from the last point (a polygon under fill)
  kPolytriangle32 = 't',    // as kPolyline32, a triangle strip
  // The ASCII form: absolute coordinates "x,y" separated by blanks.
  kAsciiPolyline = 'P',     // P count x,y ... (a polygon under fill)
  kAsciiLine = 'L',         // L x,y x,y
  kAsciiCircle = 'R',       // R x,y radius
  kAsciiEllipse = 'E',      // E x,y major,minor (whole)
  kAsciiColor = 'C'         // C index | C r,g,b,a
};
// A binary count is one byte 1 to 255, or 0 and a 16-bit count less 256.
const std::uint32_t kMaxBinaryCount = 255 + 65536;
// "(W2D V06.00)", "(DWF V00.55)": the header's length.
const unsigned kHeaderLength = 12;
}  // namespace dwfw2d
