// Small helper of the R13-R2000 object writers: collects the bit writer's -1 answers over a
// run of puts, so a writer can check once at its end.
#pragma once
#include <cstdint>
#include <string>
#include "glyphwright/toolkit/model/drawing.h"
#include "glyphwright/toolkit/format/bit_writer.h"

struct dwg_puts {
  int bad = 0;
  void b(int v) { bad |= bits_put_bit(v ? 1 : 0) < 0; }
  void bb(int v) { bad |= bits_put_bb(v) < 0; }
  void rc(int v) { bad |= bits_put_rc(uint8_t(v)) < 0; }
  void rs(int v) { bad |= bits_put_rs(int16_t(v)) < 0; }
  void rl(int32_t v) { bad |= bits_put_rl(v) < 0; }
  void rd(double v) { bad |= bits_put_rd(v) < 0; }
  void bs(int v) { bad |= bits_put_bs(int16_t(v)) < 0; }
  void bl(int32_t v) { bad |= bits_put_bl(v) < 0; }
  void bd(double v) { bad |= bits_put_bd(v) < 0; }
  void dd(double v, double def) { bad |= bits_put_dd(v, def) < 0; }
  void bt(double v) { bad |= bits_put_bt(v) < 0; }
  void be(const double* p) { bad |= bits_put_be(p) < 0; }
  void p2(const double* p) { bad |= bits_put_2rd(p) < 0; }
  void p3(const double* p) { bad |= bits_put_3bd(p) < 0; }
  void dd3(const double* p, const double* def) { bad |= bits_put_3dd(p, def) < 0; }
  void t(const char* s) { bad |= bits_put_text(s) < 0; }
  // A text with every byte it holds, a terminating zero that the file read had included too.
  void t(const std::string& s)
  {
    size_t n = s.size() > 32767 ? 32767 : s.size();
    bs(int(n));
    bytes(reinterpret_cast<const uint8_t*>(s.data()), n);
  }
  void bytes(const uint8_t* p, size_t n) { bad |= bits_put_bytes(p, n) < 0; }
  // Handle with the reference code (3 hard owner, 4 soft pointer, 5 hard pointer...).
  void h(tk_handle v, int code) { bad |= bits_put_handle(v, uint8_t(code << 4)) < 0; }
  void rel(tk_handle target, tk_handle own, int code) { bad |= bits_put_rel_handle(target, own, uint8_t(code << 4)) < 0; }
  void raw_bits(const uint8_t* data, int64_t nbits)
  {
    for (int64_t i = 0; i < nbits; ++i) b((data[i / 8] >> (7 - i % 8)) & 1);
  }
  int ok() const { return bad ? tk_fail(TKE_VM_FLUSH) : 1; }
};
