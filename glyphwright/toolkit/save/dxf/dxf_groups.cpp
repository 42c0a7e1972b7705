// DXF group value writers: text and binary encodings, the number formatting of text DXF
// and the replay of stored group lists.
#include <cmath>
#include <cstdio>
#include <cstring>
#include "glyphwright/toolkit/format/group_codes.h"
#include "glyphwright/toolkit/save/dxf/dxf_writer.h"

namespace {

int binary(const save_target* t) { return t->output_kind == OUT_BINARY_DXF; }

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
  int n = std::snprintf(line, sizeof line, "%3d\r\n", code);
  return dxf_put_line(t, line, size_t(n));
}

int put_value_line(save_target* t, const char* text)
{
  return dxf_put_line(t, text, std::strlen(text)) && dxf_put_line(t, "\r\n", 2);
}

int exponent_zero(const uint64_t bits) { return ((bits >> 52) & 0x7FF) == 0; }

// Exponent form with a leading exponent zero removed (1.000000E+016 -> 1.000000E+16).
void format_exponent(double v, char* out, size_t size)
{
  std::snprintf(out, size, "%.*E", int(g_tk.decimals), v);
  char* e = std::strchr(out, 'E');
  if (e && e[1] && e[2] == '0' && std::strlen(e) == 5) std::memmove(e + 2, e + 3, std::strlen(e + 3) + 1);
}

void strip_zeros(char* s, int max_strip)
{
  size_t n = std::strlen(s);
  if (!std::strchr(s, '.')) return;
  int stripped = 0;
  while (stripped < max_strip && n > 0 && s[n - 1] == '0' && n >= 2 && s[n - 2] != '.') {
    s[--n] = '\0';
    ++stripped;
  }
}

}  // namespace

void dxf_set_number_format(int16_t keep_minus_zero, int16_t decimals, int16_t force_z)
{
  if (decimals < 0) decimals = 0;
  if (decimals > 16) decimals = 16;
  g_tk.keep_minus_zero = keep_minus_zero;
  g_tk.decimals = decimals;
  g_tk.force_z = force_z;
  std::snprintf(g_tk.int_format, sizeof g_tk.int_format, "%%%dd\r\n", int(decimals));
  std::snprintf(g_tk.real_format, sizeof g_tk.real_format, "%%.%df", int(decimals));
  std::snprintf(g_tk.exp_format, sizeof g_tk.exp_format, "%%.%dE\r\n", int(decimals));
  g_tk.zero_threshold = 0.5;
  g_tk.power_of_ten = 1;
  for (int i = 0; i < decimals; ++i) {
    g_tk.zero_threshold *= 0.1;
    g_tk.power_of_ten *= 10;
  }
}

int dxf_put_line(save_target* t, const char* text, size_t n) { return dwg_write_bytes(text, n, &t->file); }

int dxf_put_string(save_target* t, int code, const char* s)
{
  if (!s) s = "";
  if (!put_code(t, code)) return 0;
  if (binary(t)) return dwg_write_bytes(s, std::strlen(s) + 1, &t->file);
  return put_value_line(t, s);
}

int dxf_put_int16(save_target* t, int code, int16_t v)
{
  if (!put_code(t, code)) return 0;
  if (binary(t)) return dwg_write_raw_short(t, v);
  char line[40];
  int n = std::snprintf(line, sizeof line, g_tk.int_format, int(v));
  return dxf_put_line(t, line, size_t(n));
}

int dxf_put_byte(save_target* t, int code, int8_t v)
{
  if (!put_code(t, code)) return 0;
  if (binary(t)) {
    uint8_t b = uint8_t(v);
    return dwg_write_bytes(&b, 1, &t->file);
  }
  char line[40];
  int n = std::snprintf(line, sizeof line, g_tk.int_format, int(v));
  return dxf_put_line(t, line, size_t(n));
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
  if (!put_code(t, code)) return 0;
  if (binary(t)) return dwg_write_raw_long(t, v);
  char line[24];
  std::snprintf(line, sizeof line, "%9d", int(v));
  return put_value_line(t, line);
}

void dxf_format_real(double v, char* out)
{
  uint64_t bits;
  std::memcpy(&bits, &v, 8);
  if (exponent_zero(bits)) v = 0.0;
  double mag = std::fabs(v);
  if (!(mag > g_tk.zero_threshold)) {
    std::strcpy(out, g_tk.keep_minus_zero && v < 0 ? "-0.0" : "0.0");
    return;
  }
  if (mag < 1e16) {
    std::snprintf(out, 64, g_tk.real_format, v);
    if (g_tk.decimals > 1) strip_zeros(out, g_tk.decimals - 1);
    return;
  }
  format_exponent(v, out, 64);
}

int dxf_put_real(save_target* t, int code, double v)
{
  if (!put_code(t, code)) return 0;
  if (binary(t)) return dwg_write_raw_double(t, v);
  char line[64];
  dxf_format_real(v, line);
  return put_value_line(t, line);
}

int dxf_put_real_exact(save_target* t, int code, double v)
{
  if (!put_code(t, code)) return 0;
  if (binary(t)) return dwg_write_raw_double(t, v);
  char line[64];
  if (std::fabs(v) >= 1e16) {
    format_exponent(v, line, sizeof line);
  } else {
    std::snprintf(line, sizeof line, "%.16f", v);
    strip_zeros(line, 15);
  }
  return put_value_line(t, line);
}

int dxf_put_angle(save_target* t, int code, double radians)
{
  return dxf_put_real(t, code, radians * 57.29577951308232);
}

int dxf_put_text(save_target* t, int code, const char* s)
{
  if (!s) s = "";
  if (!put_code(t, code)) return 0;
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
  if (binary(t)) return dwg_write_bytes(out.c_str(), out.size() + 1, &t->file);
  return dxf_put_line(t, out.data(), out.size()) && dxf_put_line(t, "\r\n", 2);
}

int dxf_put_name(save_target* t, const tk_drawing* d, int code, const char* name, int32_t index)
{
  if (t->file_version >= 7 || !name || !*name) return dxf_put_string(t, code, name);
  char out[64];
  format_r12_name(d, name, index, g_tk.name_length, out);
  return dxf_put_string(t, code, out);
}

int dxf_put_binary(save_target* t, int code, const uint8_t* bytes, size_t n, size_t chunk)
{
  static const char digits[] = "0123456789ABCDEF";
  if (chunk == 0 || chunk > 127) chunk = 127;
  for (size_t at = 0; at < n; at += chunk) {
    size_t len = n - at < chunk ? n - at : chunk;
    if (!put_code(t, code)) return 0;
    if (binary(t)) {
      uint8_t l = uint8_t(len);
      if (!dwg_write_bytes(&l, 1, &t->file) || !dwg_write_bytes(bytes + at, len, &t->file)) return 0;
      continue;
    }
    char line[300];
    for (size_t i = 0; i < len; ++i) {
      line[2 * i] = digits[bytes[at + i] >> 4];
      line[2 * i + 1] = digits[bytes[at + i] & 15];
    }
    line[2 * len] = '\0';
    if (!put_value_line(t, line)) return 0;
  }
  return 1;
}

int dxf_put_handle(save_target* t, int code, tk_handle h)
{
  char text[17];
  handle_to_text(h, text);
  return dxf_put_string(t, code, text);
}

int dxf_put_point(save_target* t, int code, const double p[3])
{
  if (!dxf_put_real(t, code, p[0]) || !dxf_put_real(t, code + 10, p[1])) return 0;
  if (t->file_version < 3 || (g_tk.force_z == 0 && p[2] == 0.0)) return 1;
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
