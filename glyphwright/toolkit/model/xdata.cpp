// Extended data item reader and builder.
#include "glyphwright/toolkit/model/xdata.h"

#include <cstring>

namespace {

// Where the item reader stands in the buffer being read.
struct xdata_cursor {
  const byte_store* store;   // buffer being read
  size_t pos;                // next byte
  // Counts item bytes alone, since the group's size word and handle are read before it is set.
  // Zero makes the next call read a new group header.
  size_t group_left;         // bytes left in the current R13 application group
  int group_open;            // 1 while an R13 application group is being read
  int encoding;              // encoding of the buffer being read
};
// Shared by xdata_read_rewind and xdata_read_item, so one read can be in progress at a time, and
// another rewind abandons it. The store is held by pointer and must outlive the read.
xdata_cursor g_cursor;

int read_counted_text(store_reader* r, std::string* out)
{
  uint8_t n;
  if (!store_read_u8(r, &n)) return 0;
  // A one-byte count reaches at most 255, so the buffer holds any string without a terminator;
  // assign takes the length explicitly.
  char buf[256];
  if (!store_read(r, buf, n)) return 0;
  out->assign(buf, n);
  return 1;
}

int add_counted(byte_store* s, int16_t code, const char* text)
{
  size_t n = std::strlen(text);
  // The count goes out as one byte, so 255 bytes is the longest text that can be stored.
  if (n > 255) return tk_fail(TKE_OUT_OF_RANGE);
  return store_put_u8(s, uint8_t(code - 1000)) && store_put_u8(s, uint8_t(n)) && store_append(s, text, n);
}

}  // namespace

void xdata_read_rewind(const byte_store* store, int encoding)
{
  g_cursor.store = store;
  g_cursor.pos = 0;
  g_cursor.encoding = encoding;
  g_cursor.group_open = 0;
  g_cursor.group_left = 0;
}

int xdata_read_item(xdata_item* out)
{
  // Reading goes through a local copy, and g_cursor.pos moves just before a successful return, so
  // a failed item leaves the position where it was.
  store_reader cursor{g_cursor.store, g_cursor.pos};
  store_reader* r = &cursor;
  int enc = g_cursor.encoding;
  *out = xdata_item();
  if (enc == XD_R13_DWG) {
    // R13 data is a run of groups: a 16-bit size, the application handle, then that many bytes of
    // items. The header itself is returned as a 1001 item. A size that is zero, negative or
    // unreadable ends the read.
    if (!g_cursor.group_open || g_cursor.group_left == 0) {
      int16_t size;
      if (!store_read_i16(r, &size) || size <= 0) return 0;
      uint8_t count;
      if (!store_read_u8(r, &count)) return 0;
      uint8_t hb[8] = {0};
      int n = count & 15;
      // Right-aligns the handle in the eight bytes: with n = 2 it fills hb[6] and hb[7] and leaves
      // the leading bytes zero. More than 8 would start before the array.
      if (n > 8 || !store_read(r, hb + 8 - n, size_t(n))) return 0;
      out->code = 1001;
      out->handle = handle_from_bytes(hb);
      g_cursor.group_open = 1;
      g_cursor.group_left = size_t(size);
      g_cursor.pos = r->pos;
      return 1;
    }
  } else if (r->pos >= store_size(r)) {
    return 0;
  }
  size_t start = r->pos;
  uint8_t type;
  if (!store_read_u8(r, &type)) return 0;
  out->code = int16_t(1000 + type);
  int ok = 1;
  switch (out->code) {
    case 1000:
      if (enc == XD_R13_DWG) {
        // The R13 form has two more bytes between the count and the characters; they are read past
        // and dropped.
        uint8_t n, skip, cp;
        ok = store_read_u8(r, &n) && store_read_u8(r, &skip) && store_read_u8(r, &cp);
        char buf[256];
        ok = ok && store_read(r, buf, n);
        if (ok) out->text.assign(buf, n);
      } else {
        ok = read_counted_text(r, &out->text);
      }
      break;
    case 1001:
    case 1003:
      if (enc == XD_DXF) {
        ok = read_counted_text(r, &out->text);
      } else if (enc == XD_R12_DWG) {
        int16_t index;
        ok = store_read_i16(r, &index);
        out->i = index;
      } else {
        ok = store_read_handle(r, &out->handle);
      }
      break;
    case 1002: {
      uint8_t c;
      ok = store_read_u8(r, &c);
      // Zero opens a group and every other value closes one.
      out->ch = c == 0 ? '{' : '}';
      break;
    }
    case 1004: {
      uint8_t n;
      ok = store_read_u8(r, &n);
      out->bytes.resize(n);
      ok = ok && store_read(r, out->bytes.data(), n);
      break;
    }
    case 1005:
      ok = store_read_handle(r, &out->handle);
      break;
    case 1010: case 1011: case 1012: case 1013:
      ok = store_read_3d(r, out->v);
      break;
    case 1040: case 1041: case 1042:
      ok = store_read_double(r, &out->v[0]);
      break;
    case 1070: {
      int16_t v;
      ok = store_read_i16(r, &v);
      out->i = v;
      break;
    }
    case 1071:
      ok = store_read_i32(r, &out->i);
      break;
    default:
      return 0;
  }
  if (!ok) return 0;
  if (enc == XD_R13_DWG) {
    // start lies before the type byte, so that byte counts too: a 1070 item uses 3. An item that
    // runs past its group gives 0 instead of wrapping the unsigned count.
    size_t used = r->pos - start;
    g_cursor.group_left = used >= g_cursor.group_left ? 0 : g_cursor.group_left - used;
  }
  g_cursor.pos = r->pos;
  return 1;
}

int xdata_add_app(byte_store* s, const char* app_name) { return add_counted(s, 1001, app_name); }
int xdata_add_string(byte_store* s, const char* text) { return add_counted(s, 1000, text); }
int xdata_add_layer(byte_store* s, const char* layer_name) { return add_counted(s, 1003, layer_name); }

// The stored byte is the reverse of the argument: a nonzero open writes 0, which the reader turns
// into '{'.
int xdata_add_brace(byte_store* s, int open) { return store_put_u8(s, 2) && store_put_u8(s, open ? 0 : 1); }

int xdata_add_bytes(byte_store* s, const uint8_t* bytes, size_t n)
{
  // Stricter than the 255 the count byte could hold.
  if (n > 127) return tk_fail(TKE_OUT_OF_RANGE);
  return store_put_u8(s, 4) && store_put_u8(s, uint8_t(n)) && store_append(s, bytes, n);
}

int xdata_add_handle(byte_store* s, tk_handle h) { return store_put_u8(s, 5) && store_put_handle(s, h); }

int xdata_add_point(byte_store* s, int16_t code, const double p[3])
{
  // These are the codes for which the reader expects three doubles; another code would put the
  // items after it out of step.
  if (code < 1010 || code > 1013) return tk_fail(TKE_OUT_OF_RANGE);
  return store_put_u8(s, uint8_t(code - 1000)) && store_put_double(s, p[0]) && store_put_double(s, p[1]) &&
         store_put_double(s, p[2]);
}

int xdata_add_real(byte_store* s, int16_t code, double v)
{
  if (code < 1040 || code > 1042) return tk_fail(TKE_OUT_OF_RANGE);
  return store_put_u8(s, uint8_t(code - 1000)) && store_put_double(s, v);
}

int xdata_add_int16(byte_store* s, int16_t v) { return store_put_u8(s, 70) && store_put_i16(s, v); }
int xdata_add_int32(byte_store* s, int32_t v) { return store_put_u8(s, 71) && store_put_i32(s, v); }
