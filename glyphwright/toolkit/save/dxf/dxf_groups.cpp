// DXF group value writers: text and binary encodings, the number formatting of text DXF
// and the replay of stored group lists.
#include <cmath>
#include <cstdio>
#include <cstring>
#include "glyphwright/toolkit/format/group_codes.h"
#include "glyphwright/toolkit/save/dxf/dxf_writer.h"

namespace {

// Number format that targets opened from now on start with (dxf_set_number_format).
dxf_number_format g_new_target_format = dxf_number_format_of(0, 6, 1);

const uint64_t k_pow10[17] = {1ull,
                              10ull,
                              100ull,
                              1000ull,
                              10000ull,
                              100000ull,
                              1000000ull,
                              10000000ull,
                              100000000ull,
                              1000000000ull,
                              10000000000ull,
                              100000000000ull,
                              1000000000000ull,
                              10000000000000ull,
                              100000000000000ull,
                              1000000000000000ull,
                              10000000000000000ull};

int binary(const save_target* t) { return t->output_kind == OUT_BINARY_DXF; }

// Writes the decimal digits of q, at least `digits` of them (leading zeros), so that they end
// just before `end`; returns where they start.
char* digits_before(char* end, uint64_t q, int digits)
{
  static const char pairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  // Two digits at a time while at least three are still to come.
  while (q >= 100 || digits > 2) {
    unsigned r = unsigned(q % 100);
    q /= 100;
    end -= 2;
    std::memcpy(end, pairs + 2 * r, 2);
    digits -= 2;
  }
  if (q >= 10 || digits == 2) {
    end -= 2;
    std::memcpy(end, pairs + 2 * q, 2);
  } else {
    *--end = char('0' + q);
  }
  return end;
}

// printf's "%*d": v right-aligned in `width` characters. Returns the length.
size_t format_int(char* out, int32_t v, int width)
{
  char tmp[24];
  char* end = tmp + sizeof tmp;
  uint64_t mag = v < 0 ? uint64_t(-int64_t(v)) : uint64_t(v);
  char* s = digits_before(end, mag, 1);
  if (v < 0) *--s = '-';
  size_t n = size_t(end - s);
  size_t pad = width > 0 && size_t(width) > n ? size_t(width) - n : 0;
  std::memset(out, ' ', pad);
  std::memcpy(out + pad, s, n);
  return pad + n;
}

// printf's "%.Nf" of v for N decimals with p10 = 10^N, taken from the scaled value when it is
// far enough from a rounding tie for the scaling error not to matter, with up to N - 1
// trailing zeros after the point removed (one digit stays). 0 when it is not (or the value
// is too large), and the caller asks printf. `out` has room for 64 bytes.
size_t format_fixed_fast(double v, int decimals, double p10, char* out)
{
  double y = std::fabs(v) * p10;
  if (!(y < 4.0e15)) return 0;
  double whole = std::floor(y);
  double frac = y - whole;                 // exact below 2^52
  double slack = y * 4.5e-16 + 1e-300;     // twice the largest scaling error
  uint64_t q = uint64_t(whole);
  if (frac > 0.5 + slack) ++q;
  else if (!(frac < 0.5 - slack)) return 0;
  // Built to end at tmp + 64 (at most 35 characters), then copied as one 48-byte block.
  char tmp[112];
  char* end = tmp + 64;
  char* s = end;
  if (decimals > 0) {
    s = digits_before(end, q % k_pow10[decimals], decimals);
    for (int strip = decimals - 1; strip > 0 && end[-1] == '0'; --strip) --end;
    *--s = '.';
  }
  s = digits_before(s, q / k_pow10[decimals], 1);
  if (std::signbit(v)) *--s = '-';
  size_t n = size_t(end - s);
  std::memcpy(out, s, 48);
  out[n] = '\0';
  return n;
}

// Exponent form with a leading exponent zero removed (1.000000E+016 -> 1.000000E+16).
void format_exponent(int decimals, double v, char* out, size_t size)
{
  std::snprintf(out, size, "%.*E", decimals, v);
  char* e = std::strchr(out, 'E');
  if (e && e[1] && e[2] == '0' && std::strlen(e) == 5) std::memmove(e + 2, e + 3, std::strlen(e + 3) + 1);
}

// Removes up to max_strip trailing zeros after the point, keeping one digit after it.
size_t strip_zeros(char* s, size_t n, int max_strip)
{
  if (!std::memchr(s, '.', n)) return n;
  int stripped = 0;
  while (stripped < max_strip && n >= 2 && s[n - 1] == '0' && s[n - 2] != '.') {
    s[--n] = '\0';
    ++stripped;
  }
  return n;
}

// "%3d" of every code below 1000, four bytes apart (the fourth unused): a code line is a copy
// instead of three divisions.
struct code_texts {
  char text[1000][4];
};

constexpr code_texts make_code_texts()
{
  code_texts t{};
  for (int code = 0; code < 1000; ++code) {
    t.text[code][0] = code >= 100 ? char('0' + code / 100) : ' ';
    t.text[code][1] = code >= 10 ? char('0' + code / 10 % 10) : ' ';
    t.text[code][2] = char('0' + code % 10);
  }
  return t;
}

constexpr code_texts k_code_texts = make_code_texts();

// The code line of a text DXF group ("%3d" and the line end) at o; returns its end.
char* put_code_line(char* o, int code)
{
  if (code >= 0 && code < 1000) {
    std::memcpy(o, k_code_texts.text[code], 4);  // the fourth byte is overwritten below
    o += 3;
  } else {
    o += format_int(o, code, 3);
  }
  *o++ = '\r';
  *o++ = '\n';
  return o;
}

int put_code(save_target* t, int code)
{
  if (binary(t)) {
    if (t->file_version >= 5) return dwg_write_raw_short(t, int16_t(code));
    if (code < 256) {
      uint8_t b = uint8_t(code);
      return dwg_write_bytes(&b, 1, &t->file);
    }
    uint8_t b = 255;
    return dwg_write_bytes(&b, 1, &t->file) && dwg_write_raw_short(t, int16_t(code));
  }
  char line[16];
  size_t n = format_int(line, code, 3);
  line[n++] = '\r';
  line[n++] = '\n';
  return dxf_put_line(t, line, n);
}

// A text DXF group of at most n value bytes goes straight into the target's line buffer when
// it fits: the code line is put there and the value line's start returned (null when it does
// not fit); end_text_group ends the value line.
char* begin_text_group(save_target* t, int code, size_t n)
{
  if (n > 256 || t->text_used + n + 16 > sizeof t->text_out) return nullptr;
  return put_code_line(t->text_out + t->text_used, code);
}

void end_text_group(save_target* t, char* value_end)
{
  *value_end++ = '\r';
  *value_end++ = '\n';
  t->text_used = size_t(value_end - t->text_out);
}

// One text DXF group: the code line and the value line, in the line buffer when they fit
// (else in pieces through dxf_put_line).
int put_text_group(save_target* t, int code, const char* value, size_t n)
{
  if (char* o = begin_text_group(t, code, n)) {
    std::memcpy(o, value, n);
    end_text_group(t, o + n);
    return 1;
  }
  return put_code(t, code) && dxf_put_line(t, value, n) && dxf_put_line(t, "\r\n", 2);
}

int exponent_zero(const uint64_t bits) { return ((bits >> 52) & 0x7FF) == 0; }

// The integer form of the number format: the decimal places are its width.
int put_int_group(save_target* t, int code, int32_t v)
{
  char text[40];
  size_t n = format_int(text, v, t->numbers.decimals);
  return put_text_group(t, code, text, n);
}

size_t format_real(const dxf_number_format& f, double v, char* out)
{
  uint64_t bits;
  std::memcpy(&bits, &v, 8);
  if (exponent_zero(bits)) v = 0.0;
  double mag = std::fabs(v);
  if (!(mag > f.zero_threshold)) {
    std::strcpy(out, f.keep_minus_zero && v < 0 ? "-0.0" : "0.0");
    return std::strlen(out);
  }
  if (mag < 1e16) {
    size_t n = format_fixed_fast(v, f.decimals, f.power_of_ten, out);
    if (n) return n;
    n = size_t(std::snprintf(out, 64, "%.*f", int(f.decimals), v));
    return f.decimals > 1 ? strip_zeros(out, n, f.decimals - 1) : n;
  }
  format_exponent(f.decimals, v, out, 64);
  return std::strlen(out);
}

}  // namespace

dxf_number_format dxf_number_format_of(int16_t keep_minus_zero, int16_t decimals, int16_t force_z)
{
  if (decimals < 0) decimals = 0;
  if (decimals > 16) decimals = 16;
  dxf_number_format f;
  f.keep_minus_zero = keep_minus_zero;
  f.decimals = decimals;
  f.force_z = force_z;
  f.zero_threshold = 0.5;
  f.power_of_ten = 1;
  for (int i = 0; i < decimals; ++i) {
    f.zero_threshold *= 0.1;
    f.power_of_ten *= 10;
  }
  f.angle_threshold = 8.726646259971647e-9;
  return f;
}

void dxf_set_number_format(int16_t keep_minus_zero, int16_t decimals, int16_t force_z)
{
  g_new_target_format = dxf_number_format_of(keep_minus_zero, decimals, force_z);
}

void dxf_set_number_format(save_target* t, int16_t keep_minus_zero, int16_t decimals, int16_t force_z)
{
  t->numbers = dxf_number_format_of(keep_minus_zero, decimals, force_z);
}

dxf_number_format dxf_new_target_number_format(void) { return g_new_target_format; }

int dxf_put_line(save_target* t, const char* text, size_t n)
{
  // Text lines are gathered and written in pieces of the target's line buffer: a write per
  // group costs more than the group's formatting.
  if (t->text_used + n > sizeof t->text_out || binary(t)) {
    TK_TRY(save_target_flush_text(t));
    if (n > sizeof t->text_out / 2 || binary(t)) return dwg_write_bytes(text, n, &t->file);
  }
  std::memcpy(t->text_out + t->text_used, text, n);
  t->text_used += n;
  return 1;
}

int dxf_put_string(save_target* t, int code, const char* s)
{
  if (!s) s = "";
  if (binary(t)) return put_code(t, code) && dwg_write_bytes(s, std::strlen(s) + 1, &t->file);
  return put_text_group(t, code, s, std::strlen(s));
}

int dxf_put_int16(save_target* t, int code, int16_t v)
{
  if (binary(t)) return put_code(t, code) && dwg_write_raw_short(t, v);
  return put_int_group(t, code, v);
}

int dxf_put_byte(save_target* t, int code, int8_t v)
{
  if (binary(t)) {
    uint8_t b = uint8_t(v);
    return put_code(t, code) && dwg_write_bytes(&b, 1, &t->file);
  }
  return put_int_group(t, code, v);
}

int dxf_put_integer(save_target* t, int code, int32_t v)
{
  switch (dxf_value_kind_of(code)) {
    case DXV_INT8: return dxf_put_byte(t, code, int8_t(v));
    case DXV_INT32: return dxf_put_int32(t, code, v);
    default: return dxf_put_int16(t, code, int16_t(v));
  }
}

int dxf_put_char(save_target* t, int code, char c)
{
  char s[2] = {c, '\0'};
  return dxf_put_string(t, code, s);
}

int dxf_put_int32(save_target* t, int code, int32_t v)
{
  if (binary(t)) return put_code(t, code) && dwg_write_raw_long(t, v);
  char text[24];
  size_t n = format_int(text, v, 9);
  return put_text_group(t, code, text, n);
}

void dxf_format_real(const save_target* t, double v, char* out) { format_real(t->numbers, v, out); }

void dxf_format_real(double v, char* out) { format_real(g_new_target_format, v, out); }

namespace {

// The text form of v in the target's format at out (room for 64 bytes), taken from the
// recent values' texts when v was written before; returns its length.
size_t target_real_text(save_target* t, double v, char* out)
{
  if (t->real_texts_decimals != t->numbers.decimals || t->real_texts_keep_minus_zero != t->numbers.keep_minus_zero) {
    std::memset(t->real_texts, 0, sizeof t->real_texts);
    t->real_texts_decimals = t->numbers.decimals;
    t->real_texts_keep_minus_zero = t->numbers.keep_minus_zero;
  }
  uint64_t bits;
  std::memcpy(&bits, &v, 8);
  dxf_real_text& slot = t->real_texts[(bits * 0x9E3779B97F4A7C15ull) >> 56];
  if (slot.length && slot.bits == bits) {
    std::memcpy(out, slot.text, sizeof slot.text);
    return slot.length;
  }
  size_t n = format_real(t->numbers, v, out);
  if (n <= sizeof slot.text) {
    slot.bits = bits;
    slot.length = uint8_t(n);
    std::memcpy(slot.text, out, sizeof slot.text);
  }
  return n;
}

}  // namespace

int dxf_put_real(save_target* t, int code, double v)
{
  if (binary(t)) return put_code(t, code) && dwg_write_raw_double(t, v);
  // Formatted in place when there is room for the longest number (64 characters).
  if (char* o = begin_text_group(t, code, 64)) {
    end_text_group(t, o + target_real_text(t, v, o));
    return 1;
  }
  char text[64];
  size_t n = format_real(t->numbers, v, text);
  return put_text_group(t, code, text, n);
}

int dxf_put_real_exact(save_target* t, int code, double v)
{
  if (binary(t)) return put_code(t, code) && dwg_write_raw_double(t, v);
  char text[64];
  size_t n;
  if (std::fabs(v) >= 1e16) {
    format_exponent(t->numbers.decimals, v, text, sizeof text);
    n = std::strlen(text);
  } else {
    n = format_fixed_fast(v, 16, 1e16, text);
    if (n == 0) n = strip_zeros(text, size_t(std::snprintf(text, sizeof text, "%.16f", v)), 15);
  }
  return put_text_group(t, code, text, n);
}

int dxf_put_angle(save_target* t, int code, double radians)
{
  return dxf_put_real(t, code, radians * 57.29577951308232);
}

int dxf_put_text(save_target* t, int code, const char* s)
{
  if (!s) s = "";
  // Escape into a growing local buffer, then write it in one piece.
  std::string out;
  size_t n = std::strlen(s);
  out.reserve(n + 8);
  for (size_t i = 0; i < n; ++i) {
    uint8_t c = (uint8_t)s[i];
    if (c < 32) {
      out += '^';
      out += char(c + 64);
    } else if (c == '^') {
      if ((i & 1) && i > 0 && ((uint8_t)s[i - 1] & 0x80)) {
        out += '^';
      } else {
        out += "^ ";
      }
    } else {
      out += char(c);
    }
  }
  if (n > 0 && s[n - 1] == '^') out += ' ';
  if (binary(t)) return put_code(t, code) && dwg_write_bytes(out.c_str(), out.size() + 1, &t->file);
  return put_text_group(t, code, out.data(), out.size());
}

int dxf_put_name(save_target* t, const tk_drawing* d, int code, const char* name, int32_t index)
{
  if (t->file_version >= 7 || !name || !*name) return dxf_put_string(t, code, name);
  // Entities name the same layer and linetype over and over: the last form is kept.
  size_t n = std::strlen(name);
  int16_t codepage = d ? d->codepage : 30;
  if (n < sizeof t->r12_name_in && t->r12_name_index == index && t->r12_name_length == g_tk.name_length &&
      t->r12_name_codepage == codepage && std::memcmp(t->r12_name_in, name, n + 1) == 0)
    return dxf_put_string(t, code, t->r12_name_out);
  char out[64];
  format_r12_name(d, name, index, g_tk.name_length, out);
  if (n < sizeof t->r12_name_in) {
    std::memcpy(t->r12_name_in, name, n + 1);
    std::memcpy(t->r12_name_out, out, sizeof out);
    t->r12_name_index = index;
    t->r12_name_length = g_tk.name_length;
    t->r12_name_codepage = codepage;
  }
  return dxf_put_string(t, code, out);
}

int dxf_put_binary(save_target* t, int code, const uint8_t* bytes, size_t n, size_t chunk)
{
  static const char digits[] = "0123456789ABCDEF";
  if (chunk == 0 || chunk > 127) chunk = 127;
  for (size_t at = 0; at < n; at += chunk) {
    size_t len = n - at < chunk ? n - at : chunk;
    if (binary(t)) {
      uint8_t l = uint8_t(len);
      if (!put_code(t, code) || !dwg_write_bytes(&l, 1, &t->file) || !dwg_write_bytes(bytes + at, len, &t->file))
        return 0;
      continue;
    }
    char line[300];
    for (size_t i = 0; i < len; ++i) {
      line[2 * i] = digits[bytes[at + i] >> 4];
      line[2 * i + 1] = digits[bytes[at + i] & 15];
    }
    if (!put_text_group(t, code, line, 2 * len)) return 0;
  }
  return 1;
}

int dxf_put_handle(save_target* t, int code, tk_handle h)
{
  // Text DXF: the hexadecimal digits (as handle_to_text gives them) go straight into the line buffer.
  if (!binary(t))
    if (char* o = begin_text_group(t, code, 16)) {
      static const char digits[] = "0123456789ABCDEF";
      int n = 1;
      while (n < 16 && (h >> (4 * n)) != 0) ++n;
      for (int i = n - 1; i >= 0; --i, h >>= 4) o[i] = digits[h & 15];
      end_text_group(t, o + n);
      return 1;
    }
  char text[17];
  handle_to_text(h, text);
  return dxf_put_string(t, code, text);
}

int dxf_put_point(save_target* t, int code, const double p[3])
{
  if (!dxf_put_real(t, code, p[0]) || !dxf_put_real(t, code + 10, p[1])) return 0;
  if (t->file_version < 3 || (t->numbers.force_z == 0 && p[2] == 0.0)) return 1;
  return dxf_put_real(t, code + 20, p[2]);
}

int dxf_put_point2(save_target* t, int code, const double p[2])
{
  return dxf_put_real(t, code, p[0]) && dxf_put_real(t, code + 10, p[1]);
}

int dxf_put_point3(save_target* t, int code, const double p[3])
{
  return dxf_put_real(t, code, p[0]) && dxf_put_real(t, code + 10, p[1]) && dxf_put_real(t, code + 20, p[2]);
}

int dxf_put_point_z0(save_target* t, int code, const double p[3])
{
  if (!dxf_put_real(t, code, p[0]) || !dxf_put_real(t, code + 10, p[1])) return 0;
  if (p[2] == 0.0 && t->file_version < 3) return 1;
  return dxf_put_real(t, code + 20, p[2]);
}

int dxf_put_point_dims(save_target* t, int code, const double* p, int dims)
{
  if (!dxf_put_real(t, code, p[0]) || !dxf_put_real(t, code + 10, p[1])) return 0;
  return dims >= 3 ? dxf_put_real(t, code + 20, p[2]) : 1;
}

int dxf_put_point_exact(save_target* t, int code, const double p[3])
{
  return dxf_put_real_exact(t, code, p[0]) && dxf_put_real_exact(t, code + 10, p[1]) &&
         dxf_put_real_exact(t, code + 20, p[2]);
}

int dxf_put_point2_exact(save_target* t, int code, const double p[2])
{
  return dxf_put_real_exact(t, code, p[0]) && dxf_put_real_exact(t, code + 10, p[1]);
}

int dxf_put_hdr_string(save_target* t, const char* name, int code, const char* s)
{
  return dxf_put_string(t, 9, name) && dxf_put_string(t, code, s);
}

int dxf_put_hdr_int16(save_target* t, const char* name, int code, int16_t v)
{
  return dxf_put_string(t, 9, name) && dxf_put_int16(t, code, v);
}

int dxf_put_hdr_flag(save_target* t, const char* name, int16_t v) { return dxf_put_hdr_int16(t, name, 70, v); }

int dxf_put_hdr_byte(save_target* t, const char* name, int code, int8_t v)
{
  return dxf_put_string(t, 9, name) && dxf_put_byte(t, code, v);
}

int dxf_put_hdr_real(save_target* t, const char* name, double v)
{
  return dxf_put_string(t, 9, name) && dxf_put_real(t, 40, v);
}

int dxf_put_hdr_angle(save_target* t, const char* name, double radians)
{
  return dxf_put_string(t, 9, name) && dxf_put_angle(t, 50, radians);
}

int dxf_put_hdr_point2(save_target* t, const char* name, int code, const double p[2])
{
  return dxf_put_string(t, 9, name) && dxf_put_point2(t, code, p);
}

int dxf_put_hdr_point3(save_target* t, const char* name, const double p[3])
{
  return dxf_put_string(t, 9, name) && dxf_put_point3(t, 10, p);
}

int dxf_put_hdr_point3_exact(save_target* t, const char* name, const double p[3])
{
  return dxf_put_string(t, 9, name) && dxf_put_point_exact(t, 10, p);
}

int dxf_put_hdr_date(save_target* t, const char* name, const int32_t date[2], int elapsed)
{
  double v = double(date[0]) + double(date[1]) * 1.1574074074074074e-8;
  if (!dxf_put_string(t, 9, name)) return 0;
  if (binary(t)) return dxf_put_real(t, 40, v);
  char text[64];
  std::snprintf(text, sizeof text, elapsed ? "%.10f" : "%.9f", v);
  return dxf_put_string(t, 40, text);
}

void handle_in_list(tk_handle h, const std::vector<tk_handle>& list, tk_handle* out)
{
  *out = h;
  if (h == 0) return;
  for (tk_handle x : list)
    if (x == h) {
      *out = 0;
      return;
    }
}

int count_low_bits(int32_t value)
{
  int n = 0;
  for (int i = 0; i < 4; ++i) n += (value >> i) & 1;
  return n;
}

int write_roundtrip_groups(save_target* t, const byte_store* groups, const std::vector<tk_handle>& refs)
{
  store_reader r;
  store_open(&r, groups);
  size_t next_ref = 0;
  int complete = 1;
  int16_t code;
  while (store_read_i16(&r, &code) && code != 0) {
    uint8_t kind;
    if (!store_read_u8(&r, &kind)) return tk_fail(TKE_GET_ITEM);
    std::string s;
    double p[3] = {0, 0, 0};
    int32_t iv = 0;
    tk_handle h = 0;
    if (kind == 's' || kind == 'b') {
      int16_t n;
      if (!store_read_i16(&r, &n) || n < 0) return tk_fail(TKE_GET_ITEM);
      s.resize(size_t(n));
      if (n && !store_read(&r, &s[0], size_t(n))) return tk_fail(TKE_GET_ITEM);
    } else if (kind == 'p') {
      if (!store_read_3d(&r, p)) return tk_fail(TKE_GET_ITEM);
    } else if (kind == 'r') {
      if (!store_read_double(&r, &p[0])) return tk_fail(TKE_GET_ITEM);
    } else if (kind == 'i') {
      if (!store_read_i32(&r, &iv)) return tk_fail(TKE_GET_ITEM);
    } else if (kind == 'h') {
      if (!store_read_handle(&r, &h)) return tk_fail(TKE_GET_ITEM);
    } else {
      return tk_fail(TKE_GET_ITEM);
    }
    int c = code, ok = 1;
    if (c >= 310 && c <= 319) {
      if (s.size() < 1024) ok = dxf_put_binary(t, c, reinterpret_cast<const uint8_t*>(s.data()), s.size(), 1024);
    } else if ((c >= 10 && c <= 18) || c == 210) {
      ok = dxf_put_point(t, c, p);
    } else if ((c >= 40 && c <= 49) || (c >= 140 && c <= 149)) {
      ok = dxf_put_real(t, c, p[0]);
    } else if (c >= 50 && c <= 59) {
      ok = dxf_put_angle(t, c, p[0]);
    } else if ((c >= 60 && c <= 79) || (c >= 170 && c <= 179) || (c >= 270 && c <= 299) || (c >= 90 && c <= 99)) {
      ok = dxf_put_integer(t, c, iv);
    } else if ((c >= 1 && c <= 9) || c == 100 || c == 102 || (c >= 300 && c <= 309)) {
      ok = dxf_put_text(t, c, s.c_str());
    } else if (c >= 320 && c <= 329) {
      ok = dxf_put_handle(t, c, h);
    } else if (c >= 330 && c <= 369) {
      if (next_ref < refs.size()) ok = dxf_put_handle(t, c, refs[next_ref++]);
    } else {
      complete = 0;
    }
    if (!ok) return 0;
  }
  return complete;
}
