// Bytes of W2D streams written in the tests, operand by operand, and the streams that the
// reader's and the import's tests share.
#pragma once
#include <cstdint>
#include <string>

namespace w2dbytes {

// Bytes of a stream, written in the format's little-endian operand types.
struct Bytes
{
  std::string b;
  Bytes& u8(unsigned v) { return b += char(v & 0xFF), *this; }
  Bytes& u16(unsigned v) { return u8(v).u8(v >> 8); }
  Bytes& u32(std::uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
  Bytes& s16(int v) { return u16(unsigned(v) & 0xFFFF); }
  Bytes& s32(std::int32_t v) { return u32(std::uint32_t(v)); }
  Bytes& text(const std::string& t) { return b += t, *this; }
  // A counted string: "{", the number of UTF-16 code units (32 bits), the units, "}".
  Bytes& counted(const std::u16string& t)
  {
    u8('{').u32(std::uint32_t(t.size()));
    for (char16_t c : t) u16(c);
    return u8('}');
  }
  Bytes& rgba(unsigned r, unsigned g, unsigned b2, unsigned a) { return u8(r).u8(g).u8(b2).u8(a); }
  // An extended binary block: { size, opcode, operand, }.
  Bytes& block(unsigned opcode, const std::string& operand)
  {
    u8('{').u32(std::uint32_t(operand.size() + 3)).u16(opcode);
    return text(operand).u8('}');
  }
};

// Lines drawn end to end from (1000,1000) along x, with between them a binary text, an advanced
// text of quoted string (its box's corners chained from its insertion point), a partial circle,
// an ellipse and an advanced text of counted string, each moving the current point by its
// relative points; a last line from the end back.
inline std::string linesBetweenTextsArcsAndEllipses()
{
  Bytes b;
  b.u8('O').s32(1000).s32(1000);
  b.u8(0x0C).s16(0).s16(0).s16(100).s16(0);
  b.u8('x').s32(50).s32(20).text("'A'");
  b.u8(0x0C).s16(-50).s16(-20).s16(100).s16(0);
  b.u8(0x18).s32(0).s32(10).text("'B'").u8(1).u8(1).s32(-1).s32(-9).s32(150).s32(0).s32(0).s32(48).s32(-150).s32(0).u8(1);
  b.u8(0x0C).s16(1).s16(-49).s16(100).s16(0);
  b.u8(0x92).s32(0).s32(50).u32(20).u16(0).u16(16384);
  b.u8(0x0C).s16(0).s16(-50).s16(100).s16(0);
  b.u8('e').s32(0).s32(50).u32(30).u32(10).u16(0).u16(0).u16(0);
  b.u8(0x0C).s16(0).s16(-50).s16(100).s16(0);
  b.u8(0x18).s32(10).s32(10).counted(u"\u5317").u8(1).u8(1).s32(0).s32(0).s32(40).s32(0).s32(0).s32(40).s32(-40).s32(0).u8(1);
  b.u8('l').s32(-10).s32(-50).s32(100).s32(0);
  return b.b;
}

}  // namespace w2dbytes
