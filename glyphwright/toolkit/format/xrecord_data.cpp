// XRECORD item bytes of R13-R2000 DWG files.
#include "glyphwright/toolkit/format/xrecord_data.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include "glyphwright/toolkit/model/drawing.h"

namespace {

// One stored item: its code, tag ('s' text or bytes, 'r' real, 'p' point, 'i' integer,
// 'h' handle) and value.
struct item {
  int16_t code = 0;
  char tag = 0;
  std::string text;
  // Tag 'r' uses only v[0]; tag 'p' uses all three.
  double v[3] = {0, 0, 0};
  int64_t i = 0;
  tk_handle h = 0;
};

// Appends each item once it is read completely. A cut-off item, a negative text length or an
// unknown tag returns 0, and the items before it stay in out. The list ends, with 1, where no
// further code can be read.
int read_items(const byte_store& s, std::vector<item>* out)
{
  store_reader r;
  store_open(&r, &s);
  int16_t code;
  while (store_read_i16(&r, &code)) {
    item it;
    it.code = code;
    uint8_t tag;
    if (!store_read_u8(&r, &tag)) return 0;
    it.tag = char(tag);
    int ok = 0;
    if (tag == 's') {
      int16_t n;
      if (store_read_i16(&r, &n) && n >= 0) {
        it.text.assign(size_t(n), '\0');
        ok = n == 0 || store_read(&r, &it.text[0], size_t(n));
      }
    } else if (tag == 'r') {
      ok = store_read_double(&r, &it.v[0]);
    } else if (tag == 'p') {
      ok = store_read_3d(&r, it.v);
    } else if (tag == 'i') {
      int32_t v;
      ok = store_read_i32(&r, &v);
      it.i = v;
    } else if (tag == 'h') {
      ok = store_read_handle(&r, &it.h);
    }
    if (!ok) return 0;
    out->push_back(it);
  }
  return 1;
}

// Gives any item as a double: a point gives its x, and text that does not start with a number
// gives 0.
double number_of(const item& it)
{
  if (it.tag == 'r' || it.tag == 'p') return it.v[0];
  if (it.tag == 'i') return double(it.i);
  if (it.tag == 'h') return double(it.h);
  return std::strtod(it.text.c_str(), nullptr);
}

int64_t integer_of(const item& it)
{
  if (it.tag == 'i') return it.i;
  // The fraction is cut off toward zero: -2.7 becomes -2.
  if (it.tag == 'r' || it.tag == 'p') return int64_t(it.v[0]);
  if (it.tag == 'h') return int64_t(it.h);
  return std::strtoll(it.text.c_str(), nullptr, 10);
}

tk_handle handle_of(const item& it)
{
  if (it.tag == 'h') return it.h;
  // Text is read as hexadecimal here, unlike in integer_of: "10" is handle 16.
  if (it.tag == 's') return tk_handle(std::strtoull(it.text.c_str(), nullptr, 16));
  return tk_handle(integer_of(it));
}

std::string text_of(const item& it)
{
  char buf[32];
  if (it.tag == 's') return it.text;
  // 17 significant digits bring the same double back when the text is parsed.
  if (it.tag == 'r' || it.tag == 'p') std::snprintf(buf, sizeof buf, "%.17g", it.v[0]);
  else if (it.tag == 'i') std::snprintf(buf, sizeof buf, "%" PRId64, it.i);
  else handle_to_text(it.h, buf);
  return buf;
}

// Low byte first on every host: 0x1234 in 2 bytes gives 0x34, 0x12. Bytes above the asked width
// are dropped.
void put_le(std::vector<uint8_t>* out, uint64_t v, int bytes)
{
  for (int k = 0; k < bytes; ++k) out->push_back(uint8_t(v >> (8 * k)));
}

void put_double(std::vector<uint8_t>* out, double x)
{
  uint64_t bits;
  std::memcpy(&bits, &x, 8);
  put_le(out, bits, 8);
}

// Reads without a bounds test: the caller must have checked that the bytes are there.
uint64_t get_le(const uint8_t* p, int bytes)
{
  uint64_t v = 0;
  for (int k = bytes - 1; k >= 0; --k) v = v << 8 | p[k];
  return v;
}

double get_double(const uint8_t* p)
{
  uint64_t bits = get_le(p, 8);
  double x;
  std::memcpy(&x, &bits, 8);
  return x;
}

// Angles (codes 50 to 59) are degrees in the item list, as DXF has them, and radians in the file.
int is_angle(int code) { return code >= 50 && code <= 59; }
const double k_deg_to_rad = 0.017453292519943295;
const double k_rad_to_deg = 57.295779513082323;

void store_item_head(byte_store* s, int16_t code, char tag)
{
  store_put_i16(s, code);
  store_put_u8(s, uint8_t(tag));
}

}  // namespace

xrecord_value_kind xrecord_kind_of(int c)
{
  // The ranges do not overlap, so their order does not matter. Codes in the gaps, such as 80 or
  // 103, give XK_NONE.
  struct range {
    int from, to;
    xrecord_value_kind kind;
  };
  static const range table[] = {
      {-4, -4, XK_TEXT},       {-2, -1, XK_HANDLE},     {0, 9, XK_TEXT},          {10, 19, XK_POINT},
      {20, 59, XK_DOUBLE},     {60, 79, XK_INT16},      {90, 99, XK_INT32},       {100, 102, XK_TEXT},
      {105, 105, XK_TEXT},     {110, 119, XK_POINT},    {120, 149, XK_DOUBLE},    {160, 169, XK_INT64},
      {170, 179, XK_INT16},    {210, 219, XK_POINT},    {220, 220, XK_DOUBLE},    {221, 223, XK_POINT},
      {230, 230, XK_DOUBLE},   {231, 233, XK_POINT},    {270, 279, XK_INT16},     {280, 289, XK_INT8},
      {290, 299, XK_BOOL},     {300, 309, XK_TEXT},     {310, 319, XK_BINARY},    {320, 369, XK_HANDLE},
      {370, 389, XK_INT16},    {390, 399, XK_HANDLE},   {400, 409, XK_INT16},     {410, 419, XK_TEXT},
      {420, 429, XK_INT32},    {430, 439, XK_TEXT},     {440, 459, XK_INT32},     {460, 469, XK_DOUBLE},
      {470, 479, XK_TEXT},     {1000, 1003, XK_TEXT},   {1004, 1004, XK_BINARY},  {1005, 1005, XK_TEXT},
      {1010, 1013, XK_POINT},  {1020, 1059, XK_DOUBLE}, {1060, 1070, XK_INT16},   {1071, 1071, XK_INT32}};
  for (const range& r : table)
    if (c >= r.from && c <= r.to) return r.kind;
  return XK_NONE;
}

int xrecord_pack(const byte_store& items, uint8_t codepage, std::vector<uint8_t>* out, int* skipped)
{
  std::vector<item> list;
  // The items read before a malformed one are still packed; the failure only shows in the return
  // value.
  int ok = read_items(items, &list);
  for (size_t k = 0; k < list.size(); ++k) {
    const item& it = list[k];
    xrecord_value_kind kind = xrecord_kind_of(it.code);
    // Tested before the code is written, so a left-out item leaves no bytes behind.
    if (kind == XK_NONE) {
      if (skipped) ++*skipped;
      continue;
    }
    if (kind == XK_BINARY) {
      // One item holds at most 255 bytes: longer chunks become several items of the code.
      const std::string& b = it.text;
      size_t at = 0;
      // 600 bytes give items of 255, 255 and 90. The loop runs at least once, so an empty chunk
      // still gives an item with count 0.
      do {
        size_t n = b.size() - at < 255 ? b.size() - at : 255;
        put_le(out, uint16_t(it.code), 2);
        out->push_back(uint8_t(n));
        out->insert(out->end(), b.begin() + long(at), b.begin() + long(at + n));
        at += n;
      } while (at < b.size());
      continue;
    }
    put_le(out, uint16_t(it.code), 2);
    switch (kind) {
      case XK_TEXT: {
        std::string s = text_of(it);
        // The count field has 16 bits, so longer text is cut.
        if (s.size() > 0xFFFF) s.resize(0xFFFF);
        put_le(out, s.size(), 2);
        out->push_back(codepage);
        out->insert(out->end(), s.begin(), s.end());
        break;
      }
      case XK_BOOL:
      case XK_INT8: out->push_back(uint8_t(integer_of(it))); break;
      // Narrowing keeps the low bytes, so negative numbers stay in two's complement: -1 gives
      // 0xFF, 0xFF.
      case XK_INT16: put_le(out, uint64_t(integer_of(it)), 2); break;
      case XK_INT32: put_le(out, uint64_t(integer_of(it)), 4); break;
      case XK_INT64: put_le(out, uint64_t(integer_of(it)), 8); break;
      case XK_DOUBLE: put_double(out, is_angle(it.code) ? number_of(it) * k_deg_to_rad : number_of(it)); break;
      case XK_POINT: {
        double p[3] = {it.v[0], it.v[1], it.v[2]};
        if (it.tag != 'p') {
          // Coordinates kept as separate items: y under the code plus 10, z plus 20.
          p[0] = number_of(it);
          p[1] = p[2] = 0;
          // Each joined item is used up by ++k, so the outer loop does not pack it again. Codes
          // 10, 20, 30 fill x, y and z; for 10, 20, 40 the loop stops at 40, z stays 0 and 40 is
          // packed next as its own double.
          for (int axis = 1; axis <= 2 && k + 1 < list.size() && list[k + 1].code == it.code + 10 * axis; ++axis)
            p[axis] = number_of(list[++k]);
        }
        for (double x : p) put_double(out, x);
        break;
      }
      case XK_HANDLE: put_le(out, handle_of(it), 8); break;
      default: break;
    }
  }
  return ok;
}

int xrecord_unpack(const uint8_t* data, size_t n, byte_store* items, int* codepage)
{
  size_t at = 0;
  if (codepage) *codepage = -1;
  while (at < n) {
    // Each size is checked against what is left before the value is read; items stored before a
    // failure stay in the list.
    if (n - at < 2) return 0;
    int16_t code = int16_t(get_le(data + at, 2));
    at += 2;
    xrecord_value_kind kind = xrecord_kind_of(code);
    size_t left = n - at;
    const uint8_t* p = data + at;
    switch (kind) {
      case XK_TEXT: {
        if (left < 3) return 0;
        size_t len = size_t(get_le(p, 2));
        // left is at least 3 here, so the subtraction cannot wrap. The item list keeps lengths as
        // signed 16-bit values, hence the limit of 32767.
        if (left - 3 < len || len > 32767) return 0;
        // Only the first text sets it, as -1 marks it unset.
        if (codepage && *codepage < 0) *codepage = p[2];
        store_item_head(items, code, 's');
        store_put_i16(items, int16_t(len));
        store_append(items, p + 3, len);
        at += 3 + len;
        break;
      }
      case XK_BINARY: {
        if (left < 1 || left - 1 < p[0]) return 0;
        store_item_head(items, code, 's');
        store_put_i16(items, int16_t(p[0]));
        store_append(items, p + 1, p[0]);
        at += 1 + size_t(p[0]);
        break;
      }
      case XK_BOOL:
      case XK_INT8:
      case XK_INT16:
      case XK_INT32: {
        size_t size = kind == XK_INT32 ? 4 : kind == XK_INT16 ? 2 : 1;
        if (left < size) return 0;
        uint64_t v = get_le(p, int(size));
        // 16-bit values are sign-extended and one-byte values are not: 0xFFFF becomes -1, 0xFF
        // becomes 255.
        int32_t value = kind == XK_INT32 ? int32_t(uint32_t(v)) : kind == XK_INT16 ? int16_t(v) : int32_t(v);
        store_item_head(items, code, 'i');
        store_put_i32(items, value);
        at += size;
        break;
      }
      case XK_INT64: {
        if (left < 8) return 0;
        // The list's 'i' items hold 32 bits, so a 64-bit value is kept as decimal text, which
        // integer_of parses when it is packed again.
        char buf[24];
        std::snprintf(buf, sizeof buf, "%" PRId64, int64_t(get_le(p, 8)));
        store_item_head(items, code, 's');
        store_put_i16(items, int16_t(std::strlen(buf)));
        store_append(items, buf, std::strlen(buf));
        at += 8;
        break;
      }
      case XK_DOUBLE:
        if (left < 8) return 0;
        store_item_head(items, code, 'r');
        // Reverses the conversion in xrecord_pack: pi / 2 under code 50 becomes 90.
        store_put_double(items, is_angle(code) ? get_double(p) * k_rad_to_deg : get_double(p));
        at += 8;
        break;
      case XK_POINT:
        if (left < 24) return 0;
        store_item_head(items, code, 'p');
        for (int k = 0; k < 3; ++k) store_put_double(items, get_double(p + 8 * k));
        at += 24;
        break;
      case XK_HANDLE:
        if (left < 8) return 0;
        store_item_head(items, code, 'h');
        store_put_handle(items, tk_handle(get_le(p, 8)));
        at += 8;
        break;
      default:
        // Without a kind the length of the value is unknown, so there is no way to step over it to
        // the next item.
        return 0;
    }
  }
  return 1;
}
