// DWG bit writer and value codes.
#include "glyphwright/toolkit/format/bit_writer.h"

#include <cstring>
#include <new>
#include "glyphwright/toolkit/model/names.h"

namespace {

// A full buffer goes to the memory target or the spill store.
int flush_full_buffer(bit_writer* w)
{
  w->full_count++;
  byte_store* dst = w->memory_target;
  if (!dst) {
    if (!w->spill) w->spill = new (std::nothrow) byte_store();
    dst = w->spill;
  }
  if (!dst || !store_append(dst, w->buffer, BW_BUFFER_SIZE)) return -1;
  w->remaining = BW_BUFFER_SIZE;
  w->current = 0;
  return 1;
}

// Writes the low count bits, highest first: value 2 in 2 bits gives 1, then 0. A failed bit does
// not stop the loop; its error is kept and the rest still go out.
int put_bits(uint32_t value, int count)
{
  int rc = 1;
  for (int i = count - 1; i >= 0; --i) {
    int r = bits_put_bit(int((value >> i) & 1));
    if (r < 0) rc = r;
  }
  return rc;
}

// Whole bytes at any bit position, as eight bits_put_bit calls per byte leave them: the high
// bits of a byte fill the current byte, the next byte is started (a full buffer flushed) and
// takes the rest. Whole bytes keep the bit position, so it is found once.
int put_raw(const uint8_t* b, int n)
{
  bit_writer* w = g_bits_active;
  int i = 0;
  if (n > 0 && w->mask == 0x100) {  // nothing of the current byte written: it takes the byte
    w->buffer[w->current] = b[i++];
    w->mask = 0x01;
  }
  int used = 8;  // bits of the current byte in use (mask 0x80: 1 ... mask 0x01: 8)
  for (uint16_t m = w->mask; m > 1; m = uint16_t(m >> 1)) --used;
  int rc = 1;
  for (; i < n; ++i) {
    unsigned c = b[i];
    // With 3 bits used, 0xFF gives 0x1F here, filling the 5 free bits, and 0xE0 for the next byte.
    // With 8 used, the shift leaves nothing and the next byte takes all of c.
    w->buffer[w->current] = uint8_t(w->buffer[w->current] | (c >> used));
    w->remaining--;
    if (w->remaining > 0) {
      w->current++;
    } else if (flush_full_buffer(w) < 0) {
      rc = -1;
    }
    // Assigned, not ORed: after a flush the buffer still holds its old bytes.
    w->buffer[w->current] = uint8_t(c << (8 - used));
  }
  return rc;
}

}  // namespace

bit_writer* g_bits_active = nullptr;

void bits_reset(bit_writer* w)
{
  // Needs buffer allocated, and spill either null or owned by the writer, since spill is deleted.
  // memory_target is only dropped, so a caller that wants one sets it after the reset.
  w->current = 0;
  w->mask = 0x100;
  w->remaining = BW_BUFFER_SIZE;
  w->full_count = 0;
  delete w->spill;
  w->spill = nullptr;
  w->memory_target = nullptr;
  w->buffer[0] = 0;
  w->handle_mark = 0;
  g_bits_active = w;
}

size_t bits_used_bytes(const bit_writer* w)
{
  return size_t(BW_BUFFER_SIZE - w->remaining) + (w->mask != 0x100 ? 1 : 0);
}

int64_t bits_written(const bit_writer* w)
{
  int64_t bits = int64_t(w->full_count) * BW_BUFFER_SIZE * 8 + int64_t(BW_BUFFER_SIZE - w->remaining) * 8;
  uint16_t m = w->mask;
  int used = 0;
  // Each shift back to 0x100 is one used bit: mask 0x20 takes 3. With one whole byte before it,
  // remaining is 16383 and the result is 8 + 3 = 11.
  while (m != 0x100 && m) {
    ++used;
    m = uint16_t(m << 1);
  }
  return bits + used;
}

int bits_put_bit(int b)
{
  bit_writer* w = g_bits_active;
  // The mask names the last bit written, so it moves first: 0x100 becomes 0x80 in an empty byte,
  // and 0x01 becomes 0 when the byte is full. Only that last case starts a new byte, so a full
  // buffer waits for one more bit before it is flushed.
  w->mask = uint16_t(w->mask >> 1);
  if (w->mask != 0 && w->mask != 0x80) {
    if (b) w->buffer[w->current] |= uint8_t(w->mask);
    return 1;
  }
  if (w->mask == 0x80) {
    // First bit of the current byte (the writer starts at 0x100).
    w->buffer[w->current] = b ? 0x80 : 0;
    return 1;
  }
  int rc = 1;
  w->remaining--;
  if (w->remaining > 0) {
    w->current++;
  } else {
    rc = flush_full_buffer(w);
  }
  w->mask = 0x80;
  w->buffer[w->current] = b ? 0x80 : 0;
  return rc;
}

int bits_put_bb(int v) { return put_bits(uint32_t(v & 3), 2); }
int bits_put_rc(uint8_t c) { return put_raw(&c, 1); }

int bits_put_rs(int16_t v)
{
  uint8_t b[2] = {uint8_t(v), uint8_t(uint16_t(v) >> 8)};
  return put_raw(b, 2);
}

int bits_put_rl(int32_t v)
{
  uint8_t b[4];
  for (int i = 0; i < 4; ++i) b[i] = uint8_t(uint32_t(v) >> (8 * i));
  return put_raw(b, 4);
}

int bits_put_rd(double x)
{
  uint64_t bits;
  std::memcpy(&bits, &x, 8);
  uint8_t b[8];
  for (int i = 0; i < 8; ++i) b[i] = uint8_t(bits >> (8 * i));
  return put_raw(b, 8);
}

int bits_put_bs(int16_t v)
{
  uint16_t u = uint16_t(v);
  // Code 2 stands for 0 and 3 for 256, with no data; 1 goes with one byte and 0 with the full 16
  // bits. Negative values compare as large unsigned ones, so -1 is written in full.
  if (u == 0) return put_bits(2, 2);
  if (u == 256) return put_bits(3, 2);
  if (u < 256) return (put_bits(1, 2) < 0) | (bits_put_rc(uint8_t(u)) < 0) ? -1 : 1;
  return (put_bits(0, 2) < 0) | (bits_put_rs(v) < 0) ? -1 : 1;
}

int bits_put_bl(int32_t v)
{
  uint32_t u = uint32_t(v);
  if (u == 0) return put_bits(2, 2);
  if (u < 256) return (put_bits(1, 2) < 0) | (bits_put_rc(uint8_t(u)) < 0) ? -1 : 1;
  return (put_bits(0, 2) < 0) | (bits_put_rl(v) < 0) ? -1 : 1;
}

int bits_put_bd(double x)
{
  static const double zero = 0.0, one = 1.0;
  // Compared as bytes, so -0.0 does not match zero and is written in full with its sign.
  if (std::memcmp(&x, &zero, 8) == 0) return put_bits(2, 2);
  if (std::memcmp(&x, &one, 8) == 0) return put_bits(1, 2);
  return (put_bits(0, 2) < 0) | (bits_put_rd(x) < 0) ? -1 : 1;
}

int bits_put_dd(double x, double def)
{
  if (x == def) return put_bits(0, 2);
  return (put_bits(3, 2) < 0) | (bits_put_rd(x) < 0) ? -1 : 1;
}

int bits_put_bt(double x)
{
  if (x == 0.0) return bits_put_bit(1);
  return (bits_put_bit(0) < 0) | (bits_put_bd(x) < 0) ? -1 : 1;
}

int bits_put_be(const double p[3])
{
  if (p[0] == 0.0 && p[1] == 0.0 && p[2] == 1.0) return bits_put_bit(1);
  return (bits_put_bit(0) < 0) | (bits_put_3bd(p) < 0) ? -1 : 1;
}

int bits_put_2bd(const double p[2]) { return (bits_put_bd(p[0]) < 0) | (bits_put_bd(p[1]) < 0) ? -1 : 1; }
int bits_put_2rd(const double p[2]) { return (bits_put_rd(p[0]) < 0) | (bits_put_rd(p[1]) < 0) ? -1 : 1; }

int bits_put_3bd(const double p[3])
{
  return (bits_put_bd(p[0]) < 0) | (bits_put_bd(p[1]) < 0) | (bits_put_bd(p[2]) < 0) ? -1 : 1;
}

int bits_put_3dd(const double p[3], const double def[3])
{
  return (bits_put_dd(p[0], def[0]) < 0) | (bits_put_dd(p[1], def[1]) < 0) | (bits_put_dd(p[2], def[2]) < 0)
             ? -1
             : 1;
}

int bits_put_2rd_opt_z(const double p[3])
{
  int rc = bits_put_bit(p[2] == 0.0) < 0 ? -1 : 1;
  if (bits_put_2rd(p) < 0) rc = -1;
  if (p[2] != 0.0 && bits_put_rd(p[2]) < 0) rc = -1;
  return rc;
}

int bits_put_line_points(const double s[3], const double e[3])
{
  int flat = s[2] == 0.0 && e[2] == 0.0;
  int rc = bits_put_bit(flat);
  rc = (bits_put_rd(s[0]) < 0 || bits_put_dd(e[0], s[0]) < 0 || rc < 0) ? -1 : 1;
  rc = (bits_put_rd(s[1]) < 0 || bits_put_dd(e[1], s[1]) < 0 || rc < 0) ? -1 : 1;
  if (!flat) rc = (bits_put_rd(s[2]) < 0 || bits_put_dd(e[2], s[2]) < 0 || rc < 0) ? -1 : 1;
  return rc;
}

int bits_put_text(const char* s)
{
  size_t n = s ? std::strlen(s) : 0;
  // The length goes out as a signed 16-bit BS, so longer text is cut. A null s gives length 0.
  if (n > 32767) n = 32767;
  int rc = bits_put_bs(int16_t(n));
  if (bits_put_bytes(reinterpret_cast<const uint8_t*>(s), n) < 0) rc = -1;
  return rc;
}

int bits_put_name(const tk_drawing* d, const char* s, int32_t index, int32_t limit, int16_t file_version)
{
  if (file_version >= 7) return bits_put_text(s);
  char out[64];
  format_r12_name(d, s, index, limit > 31 ? 31 : limit, out);
  return bits_put_text(out);
}

int bits_put_handle(tk_handle h, uint8_t code)
{
  int size = handle_size(h);
  // The low four bits of code must be clear, as the byte count goes there. Code 0x50 with handle
  // 0x1A2 gives 0x52, 0x01, 0xA2.
  int rc = bits_put_rc(uint8_t(code | size));
  for (int i = size - 1; i >= 0; --i)
    if (bits_put_rc(uint8_t(h >> (8 * i))) < 0) rc = -1;
  return rc;
}

int bits_put_ref(tk_handle h, uint8_t kind)
{
  uint8_t code = kind == 1 ? 4 : kind == 2 ? 5 : kind == 3 ? 2 : kind == 4 ? 3 : 0;
  return bits_put_handle(h, uint8_t(code << 4));
}

int bits_put_rel_handle(tk_handle target, tk_handle own, uint8_t code)
{
  uint64_t d = target - own;
  int lower = 0;
  if (d >> 63) {
    d = own - target;
    lower = 1;
  }
  if (d == 0) return bits_put_handle(0, code);
  if (lower) {
    if (d == 1) return bits_put_rc(0x80);
    // Target 0x50 seen from 0x52 has d = 2 and gives 0xC1, 0x02. A distance not below the target
    // itself saves nothing, so the target is written absolute.
    if (d < target) return bits_put_handle(d, 0xC0);
    return bits_put_handle(target, code);
  }
  if (d == 1) return bits_put_rc(0x60);
  // An offset is used when it needs no more bytes than the target: from 0x100 to 0x105 it is 5,
  // one byte instead of two.
  if (handle_size(target) >= handle_size(d)) return bits_put_handle(d, 0xA0);
  return bits_put_handle(target, code);
}

int bits_put_bytes(const uint8_t* bytes, size_t n)
{
  bit_writer* w = g_bits_active;
  if (n <= 4 || w->mask != 0x100) {
    // Bit-aligned or short runs go byte by byte: bit-identical to RC values.
    int rc = 1;
    for (size_t i = 0; i < n; ++i)
      if (bits_put_rc(bytes[i]) < 0) rc = -1;
    return rc;
  }
  // Byte-aligned: copy whole bytes, never into the buffer's last byte, so a full
  // buffer spills only when a further bit arrives.
  int rc = 1;
  size_t done = 0;
  while (done < n) {
    // Once the last byte of the buffer is written this way the mask is 0x01, so the rest of the
    // run also goes through bits_put_rc. With 10 bytes left and n = 20, 9 are copied and 11 follow
    // singly.
    if (w->remaining <= 1 || w->mask != 0x100) {
      if (bits_put_rc(bytes[done++]) < 0) rc = -1;
      continue;
    }
    size_t room = size_t(w->remaining - 1);
    size_t chunk = n - done < room ? n - done : room;
    std::memcpy(w->buffer + w->current, bytes + done, chunk);
    done += chunk;
    w->remaining -= int32_t(chunk);
    w->current += chunk;
    w->buffer[w->current] = 0;
  }
  return rc;
}

int mc_encode_handle_delta(uint8_t* out, uint64_t delta)
{
  // Seven bits per byte, lowest first, with 0x80 on all but the last: 300 gives 0xAC, 0x02 and 0
  // gives one zero byte. out needs room for 10 bytes, enough for 64 bits.
  int n = 0;
  do {
    out[n++] = uint8_t((delta & 0x7F) | 0x80);
    delta >>= 7;
  } while (delta && n < 10);
  out[n - 1] &= 0x7F;
  return n;
}

int mc_encode_offset_delta(uint8_t* out, int32_t delta)
{
  int negative = delta < 0;
  // Negated as unsigned so that the lowest int32_t has a magnitude too.
  uint32_t mag = negative ? uint32_t(0) - uint32_t(delta) : uint32_t(delta);
  int n = 0;
  while (mag >= 0x80) {
    out[n++] = uint8_t((mag & 0x7F) | 0x80);
    mag >>= 7;
  }
  // Bit 0x40 of the last byte is the sign, so a magnitude that uses it needs one more byte: 64
  // gives 0xC0, 0x00 and -64 gives 0xC0, 0x40, while -5 fits in 0x45.
  if (mag & 0x40) {
    out[n++] = uint8_t(mag | 0x80);
    out[n++] = negative ? 0x40 : 0x00;
  } else {
    out[n++] = uint8_t(mag | (negative ? 0x40 : 0));
  }
  return n;
}

void handle_reverse(uint8_t bytes[8])
{
  for (int i = 0; i < 4; ++i) {
    uint8_t t = bytes[i];
    bytes[i] = bytes[7 - i];
    bytes[7 - i] = t;
  }
}

int dwg_write_bytes(const void* bytes, size_t n, toolkit_file* file)
{
  if (n == 0) return 1;
  for (;;) {
    if (tk_file_write(file, bytes, n)) return 1;
    g_tk.error = TKE_DISK_FULL;
    if (!g_tk.on_error) return 0;
    // Answer 0 closes the file here, 2 gives up and leaves it open, and any other answer tries the
    // write again. Both ways of giving up return 0.
    int answer = g_tk.on_error(3);
    if (answer == 0) {
      tk_file_close(file);
      g_tk.on_error(4);
      return 0;
    }
    if (answer == 2) return 0;
  }
}
