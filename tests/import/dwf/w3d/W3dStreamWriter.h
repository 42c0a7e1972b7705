// A W3D stream written opcode by opcode, for the crafted streams of the W3D tests and the DWF
// fuzz targets' seeds.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>

// A W3D stream written opcode by opcode.
struct W3d
{
  std::string b = ";; HSF V6.30 \n";
  W3d& op(char c) { return b += c, *this; }
  W3d& u8(unsigned v) { return b += char(v), *this; }
  W3d& u32(std::uint32_t v)
  {
    for (int i = 0; i < 4; ++i) b += char((v >> (8 * i)) & 0xFF);
    return *this;
  }
  W3d& f(float v)
  {
    std::uint32_t bits;
    std::memcpy(&bits, &v, 4);
    return u32(bits);
  }
  W3d& p(float x, float y, float z = 0) { return f(x).f(y).f(z); }
  W3d& name(const std::string& n) { return u8(unsigned(n.size())), b += n, *this; }
  W3d& open(const std::string& n) { return op('(').name(n); }
  W3d& close() { return op(')'); }
  W3d& include(const std::string& n) { return op('<').name(n); }
  W3d& line(float x0, float y0, float x1, float y1) { return op('l').p(x0, y0).p(x1, y1); }
  // Rows of the matrix without the last column: a translation and a uniform scale.
  W3d& matrix(float scale, float tx, float ty, float tz = 0)
  {
    op('%');
    p(scale, 0, 0).p(0, scale, 0).p(0, 0, scale).p(tx, ty, tz);
    return *this;
  }
  W3d& text(float x, float y, const std::string& s) { return op('T').p(x, y).u32(std::uint32_t(s.size())), b += s, *this; }
  // A camera ('>', named) or the view ('}'): position, target, up, field, projection.
  W3d& camera(char c, float px, float py, float pz, float w, float h, unsigned projection, const std::string& n = "")
  {
    op(c).p(px, py, pz).p(0, 0, 0).p(0, 1, 0).f(w).f(h).u8(projection);
    return c == '>' ? name(n) : *this;
  }
  W3d& end() { return u8(0x04); }
};
