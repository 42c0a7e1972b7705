// Bounded reader of R13-R2000 DWG bit streams (most significant bit of each byte first).
// A read past the end yields zeros and sets `bad`; callers test `bad` once per object.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include "glyphwright/toolkit/model/records.h"

// Reads typed values from a bit position that may fall anywhere in a byte. open comes first and
// borrows the buffer, which must outlive the reader. b and rc check the bounds for single bits and
// bytes, and the numeric reads are composed of them; each moves pos on, so calls must follow the
// order of the fields in the stream. Compressed numbers start with a two-bit selector that says
// how much data follows.
struct dwg_bit_in {
  const uint8_t* data = nullptr;
  size_t end = 0;    // bits available
  size_t pos = 0;    // next bit
  int bad = 0;

  void open(const uint8_t* p, size_t bytes)
  {
    data = p;
    end = bytes * 8;
    pos = 0;
    bad = 0;
  }
  size_t left() const { return pos < end ? end - pos : 0; }
  int b()
  {
    if (pos >= end) {
      bad = 1;
      return 0;
    }
    int v = (data[pos / 8] >> (7 - pos % 8)) & 1;
    ++pos;
    return v;
  }
  uint32_t bits(int n)
  {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 1) | uint32_t(b());
    return v;
  }
  int bb() { return int(bits(2)); }
  uint8_t rc()
  {
    if (left() < 8) {
      bad = 1;
      // Skips a leftover of fewer than 8 bits, so later reads fail too instead of picking up stray
      // bits.
      pos = end;
      return 0;
    }
    if (pos % 8 == 0) {
      uint8_t v = data[pos / 8];
      pos += 8;
      return v;
    }
    return uint8_t(bits(8));
  }
  int16_t rs()
  {
    // The low byte is read in its own statement because the order of two reads within one
    // expression is not fixed.
    uint16_t lo = rc();
    return int16_t(lo | uint16_t(rc()) << 8);
  }
  int32_t rl()
  {
    // Through uint16_t, or a negative low half would spread its sign over the high half.
    uint32_t lo = uint16_t(rs());
    return int32_t(lo | uint32_t(uint16_t(rs())) << 16);
  }
  double rd()
  {
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= uint64_t(rc()) << (8 * i);
    double x;
    std::memcpy(&x, &v, 8);
    return x;
  }
  int16_t bs()
  {
    switch (bb()) {
      case 0: return rs();
      case 1: return int16_t(rc());
      case 2: return 0;
      default: return 256;
    }
  }
  int32_t bl()
  {
    switch (bb()) {
      case 0: return rl();
      case 1: return int32_t(rc());
      case 2: return 0;
      default:
        bad = 1;
        return 0;
    }
  }
  double bd()
  {
    switch (bb()) {
      case 0: return rd();
      case 1: return 1.0;
      case 2: return 0.0;
      default:
        bad = 1;
        return 0.0;
    }
  }
  double dd(double def)
  {
    uint64_t v;
    std::memcpy(&v, &def, 8);
    switch (bb()) {
      case 0: return def;
      case 1:
        // Only the low four bytes come from the stream; the rest stay those of def. Case 2 stores
        // bytes 4 and 5 first, then 0 to 3, leaving just the top two from def.
        for (int i = 0; i < 4; ++i) {
          v &= ~(uint64_t(0xFF) << (8 * i));
          v |= uint64_t(rc()) << (8 * i);
        }
        break;
      case 2:
        for (int i = 4; i < 6; ++i) {
          v &= ~(uint64_t(0xFF) << (8 * i));
          v |= uint64_t(rc()) << (8 * i);
        }
        for (int i = 0; i < 4; ++i) {
          v &= ~(uint64_t(0xFF) << (8 * i));
          v |= uint64_t(rc()) << (8 * i);
        }
        break;
      default:
        return rd();
    }
    double x;
    std::memcpy(&x, &v, 8);
    return x;
  }
  double bt() { return b() ? 0.0 : bd(); }
  void be(double* p)
  {
    if (b()) {
      p[0] = p[1] = 0.0;
      p[2] = 1.0;
      return;
    }
    p3(p);
  }
  void p2(double* p)
  {
    p[0] = rd();
    p[1] = rd();
  }
  void p3(double* p)
  {
    p[0] = bd();
    p[1] = bd();
    p[2] = bd();
  }
  void dd3(double* p, const double* def)
  {
    p[0] = dd(def[0]);
    p[1] = dd(def[1]);
    p[2] = dd(def[2]);
  }
  std::string t()
  {
    // Unsigned, so a length of 40000 is not negative; it is tested before the string is allocated.
    int32_t n = uint16_t(bs());
    if (size_t(n) * 8 > left()) {
      bad = 1;
      pos = end;
      return std::string();
    }
    std::string s(size_t(n), '\0');
    for (int32_t i = 0; i < n; ++i) s[size_t(i)] = char(rc());
    return s;
  }
  void bytes(uint8_t* out, size_t n)
  {
    if (n * 8 > left()) {
      bad = 1;
      pos = end;
      std::memset(out, 0, n);
      return;
    }
    for (size_t i = 0; i < n; ++i) out[i] = rc();
  }
  // A handle reference: its code in `code` (0 to 15) and its value.
  tk_handle h(int* code = nullptr)
  {
    // The high four bits are the code, the low four the number of value bytes, high byte first: 52
    // 01 2A is code 5, value 0x12A.
    uint8_t first = rc();
    if (code) *code = first >> 4;
    int n = first & 15;
    if (n > 8) {
      bad = 1;
      return 0;
    }
    tk_handle v = 0;
    for (int i = 0; i < n; ++i) v = v << 8 | rc();
    return v;
  }
  // A reference that may be relative to `own` (codes 6, 8, 10 and 12).
  tk_handle rel(tk_handle own)
  {
    int code;
    tk_handle v = h(&code);
    // With own 0x50, code 12 and value 3 give 0x4D; codes 6 and 8 do not use the value.
    switch (code) {
      case 6: return own + 1;
      case 8: return own - 1;
      case 10: return own + v;
      case 12: return own - v;
      default: return v;
    }
  }
};
