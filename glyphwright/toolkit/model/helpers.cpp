// Byte stores, text and handle helpers and the file wrapper of the toolkit.
#include "glyphwright/toolkit/model/drawing.h"
#include "glyphwright/toolkit/model/xdata.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>

// ---- byte stores ----

int store_append(byte_store* s, const void* bytes, size_t n)
{
  // An empty append succeeds before the pointer is looked at, so bytes may be null when n is 0.
  if (n == 0) return 1;
  try {
    size_t need = s->bytes.size() + n;
    // Capacity is rounded up to a multiple of 4096 so that many small appends share one
    // allocation: a need of 5000 bytes reserves 8192.
    if (need > s->bytes.capacity()) s->bytes.reserve((need + 4095) / 4096 * 4096);
    const uint8_t* p = static_cast<const uint8_t*>(bytes);
    s->bytes.insert(s->bytes.end(), p, p + n);
  } catch (const std::bad_alloc&) {
    if (g_tk.on_error) g_tk.on_error(2);
    return tk_fail(TKE_NO_MEMORY);
  }
  return 1;
}

// The temporary takes over the old buffer and releases it at the end of the statement; the store
// itself is left empty and can be appended to again.
void store_free(byte_store* s) { compact_vector<uint8_t>().swap(s->bytes); }

// The reader only borrows the store, which must outlive it. Its size is looked up again on each
// read, so bytes appended later become readable too.
void store_open(store_reader* r, const byte_store* s)
{
  r->store = s;
  r->pos = 0;
}

size_t store_size(const store_reader* r) { return r->store ? r->store->bytes.size() : 0; }

// The two failures differ: a reader without a store sets TKE_NO_STREAM, while running out of bytes
// returns 0 with no error number, and neither output nor position changes. A caller can thus treat
// the second as the end of the data or raise its own error, as lwpolyline_read_vertex does.
int store_read(store_reader* r, void* out, size_t n)
{
  if (!r->store) return tk_fail(TKE_NO_STREAM);
  // The subtraction needs pos to be no larger than the size; if the store were emptied under an
  // active reader, it would wrap to a huge number and let the read through.
  if (r->store->bytes.size() - r->pos < n) return 0;
  if (n) std::memcpy(out, r->store->bytes.data() + r->pos, n);
  r->pos += n;
  return 1;
}

int store_read_u8(store_reader* r, uint8_t* v) { return store_read(r, v, 1); }

int store_read_i16(store_reader* r, int16_t* v)
{
  uint8_t b[2] = {};
  // Numbers are stored low byte first whatever the machine: bytes 34 12 give 0x1234.
  if (!store_read(r, b, 2)) return 0;
  *v = int16_t(b[0] | (b[1] << 8));
  return 1;
}

int store_read_i32(store_reader* r, int32_t* v)
{
  uint8_t b[4] = {};
  if (!store_read(r, b, 4)) return 0;
  *v = int32_t(uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24));
  return 1;
}

namespace {

// The double of eight bytes stored low byte first.
double double_of_bytes(const uint8_t* b)
{
  double v;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  std::memcpy(&v, b, 8);  // the machine's own order: one load
#else
  uint64_t bits = 0;
  for (int i = 7; i >= 0; --i) bits = (bits << 8) | b[i];
  std::memcpy(&v, &bits, 8);
#endif
  return v;
}

}  // namespace

int store_read_double(store_reader* r, double* v)
{
  uint8_t b[8] = {};
  if (!store_read(r, b, 8)) return 0;
  *v = double_of_bytes(b);
  return 1;
}

int store_read_handle(store_reader* r, tk_handle* v)
{
  // Handles are stored high byte first, the reverse of the numbers, so they need
  // handle_from_bytes.
  uint8_t b[8] = {};
  if (!store_read(r, b, 8)) return 0;
  *v = handle_from_bytes(b);
  return 1;
}

int store_read_2d(store_reader* r, double v[2])
{
  // Both values at once, straight from the store: points are read by the hundred thousand
  // in a save.
  if (r->store && r->store->bytes.size() - r->pos >= 16) {
    const uint8_t* p = r->store->bytes.data() + r->pos;
    v[0] = double_of_bytes(p);
    v[1] = double_of_bytes(p + 8);
    r->pos += 16;
    return 1;
  }
  uint8_t b[16] = {};
  if (!store_read(r, b, 16)) {
    // Fewer than 16 bytes left: the first value is still read when it is there.
    return store_read_double(r, &v[0]) && store_read_double(r, &v[1]);
  }
  v[0] = double_of_bytes(b);
  v[1] = double_of_bytes(b + 8);
  return 1;
}

int store_read_3d(store_reader* r, double v[3])
{
  // A failure part way leaves the earlier coordinates set and the position moved past them.
  return store_read_double(r, &v[0]) && store_read_double(r, &v[1]) && store_read_double(r, &v[2]);
}

int store_put_u8(byte_store* s, uint8_t v) { return store_append(s, &v, 1); }

int store_put_i16(byte_store* s, int16_t v)
{
  uint8_t b[2] = {uint8_t(v), uint8_t(uint16_t(v) >> 8)};
  return store_append(s, b, 2);
}

int store_put_i32(byte_store* s, int32_t v)
{
  uint8_t b[4];
  for (int i = 0; i < 4; ++i) b[i] = uint8_t(uint32_t(v) >> (8 * i));
  return store_append(s, b, 4);
}

int store_put_double(byte_store* s, double v)
{
  uint64_t bits;
  std::memcpy(&bits, &v, 8);
  uint8_t b[8];
  for (int i = 0; i < 8; ++i) b[i] = uint8_t(bits >> (8 * i));
  return store_append(s, b, 8);
}

int store_put_handle(byte_store* s, tk_handle v)
{
  uint8_t b[8];
  handle_to_bytes(v, b);
  return store_append(s, b, 8);
}

// ---- text helpers ----

namespace {
int lower_ascii(int c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; }

// The position is the code-page number kept in a drawing. is_lead_byte tests the same numbers (22
// is dos932, 38 is ansi_932), so entries cannot be reordered.
const char* const k_codepages[42] = {
    "ascii",    "ascii",    "iso8859-1", "iso8859-2", "iso8859-3", "iso8859-4", "iso8859-5",
    "iso8859-6", "iso8859-7", "iso8859-8", "iso8859-9", "dos437",   "dos850",   "dos852",
    "dos855",   "dos857",   "dos860",    "dos861",    "dos863",    "dos864",    "dos865",
    "dos869",   "dos932",   "mac-roman", "big5",      "ksc5601",   "johab",     "dos866",
    "ansi_1250", "ansi_1251", "ansi_1252", "gb2312",  "ansi_1253", "ansi_1254", "ansi_1255",
    "ansi_1256", "ansi_1257", "ansi_874",  "ansi_932", "ansi_936", "ansi_949",  "ansi_950"};
}  // namespace

int tk_stricmp(const char* a, const char* b)
{
  for (;; ++a, ++b) {
    int ca = lower_ascii((unsigned char)*a), cb = lower_ascii((unsigned char)*b);
    if (ca != cb) return ca < cb ? -1 : 1;
    if (ca == 0) return 0;
  }
}

int tk_strnicmp(const char* a, const char* b, size_t n)
{
  for (size_t i = 0; i < n; ++i, ++a, ++b) {
    int ca = lower_ascii((unsigned char)*a), cb = lower_ascii((unsigned char)*b);
    if (ca != cb) return ca < cb ? -1 : 1;
    if (ca == 0) return 0;
  }
  return 0;
}

int is_lead_byte(int16_t codepage, uint8_t c)
{
  switch (codepage) {
    case 22:
    case 38:  // Shift-JIS
      return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
    case 24:
    case 25:
    case 26:
    case 31:
    case 39:
    case 40:
    case 41:
      return c >= 0x81 && c <= 0xFE;
    default:
      return 0;
  }
}

void upper_ascii(char* s, int16_t codepage)
{
  for (; *s; ++s) {
    uint8_t c = (uint8_t)*s;
    if (is_lead_byte(codepage, c)) {
      // A lead byte with nothing after it ends the loop; skipping its partner would step over the
      // terminating zero.
      if (s[1] == '\0') break;
      // The second byte may have the value of a small letter, and changing it would turn the
      // character into another one.
      ++s;
      continue;
    }
    if (c >= 'a' && c <= 'z') *s = char(c - 32);
  }
}

const char* codepage_name(int16_t index)
{
  if (index < 0 || index > 41) return "ansi_1252";
  return k_codepages[index];
}

// Returns 1 only when the whole text fitted. A longer text is cut but still terminated: 20
// characters into 16 bytes store 15 and return 0, which is how set_variable rejects an overlong
// string. A null src counts as empty.
int tk_copy(char* dst, size_t size, const char* src)
{
  if (size == 0) return 0;
  size_t n = src ? std::strlen(src) : 0;
  int whole = n < size;
  if (!whole) n = size - 1;
  if (n) std::memcpy(dst, src, n);
  dst[n] = '\0';
  return whole;
}

// ---- handle helpers ----

int handle_size(tk_handle h)
{
  int n = 0;
  while (h) {
    ++n;
    h >>= 8;
  }
  return n;
}

void handle_to_text(tk_handle h, char out[17])
{
  static const char digits[] = "0123456789ABCDEF";
  if (h == 0) {
    out[0] = '0';
    out[1] = '\0';
    return;
  }
  char tmp[17];
  int n = 0;
  while (h) {
    tmp[n++] = digits[h & 15];
    h >>= 4;
  }
  for (int i = 0; i < n; ++i) out[i] = tmp[n - 1 - i];
  out[n] = '\0';
}

int handle_from_text(const char* text, tk_handle* out)
{
  size_t n = std::strlen(text);
  if (n == 0 || n > 16) return 0;
  char* end = nullptr;
  unsigned long long v = std::strtoull(text, &end, 16);
  char again[17];
  handle_to_text(tk_handle(v), again);
  // Only the exact form handle_to_text writes is accepted: "2F" passes, while "2f", "02F" and
  // "0x2F" fail the comparison and leave out unchanged.
  if (*end || std::strcmp(text, again) != 0) return 0;
  *out = tk_handle(v);
  return 1;
}

void handle_to_bytes(tk_handle h, uint8_t out[8])
{
  for (int i = 0; i < 8; ++i) out[i] = uint8_t(h >> (8 * (7 - i)));
}

tk_handle handle_from_bytes(const uint8_t in[8])
{
  tk_handle h = 0;
  for (int i = 0; i < 8; ++i) h = (h << 8) | in[i];
  return h;
}

// ---- file wrapper ----

// Stream buffer of the toolkit's files: writers pass a few bytes at a time.
const size_t k_file_buffer = 8192;

int tk_file_open(toolkit_file* f, const char* path, const char* mode)
{
  f->fp = std::fopen(path, mode);
  f->buffer = nullptr;
  if (!f->fp) {
    g_tk.sys_error = errno;
    return 0;
  }
  f->buffer = static_cast<char*>(std::malloc(k_file_buffer));
  // setvbuf has to come before any other operation on the stream. If the allocation failed, the
  // stream keeps its default buffering and the open still succeeds.
  if (f->buffer) std::setvbuf(f->fp, f->buffer, _IOFBF, k_file_buffer);
  return 1;
}

int tk_file_write(toolkit_file* f, const void* bytes, size_t n)
{
  if (!f->fp) return 0;
  if (n == 0) return 1;
  // The toolkit's streams belong to one thread: the unlocked write spares a lock per call.
  if (fwrite_unlocked(bytes, 1, n, f->fp) == n) return 1;
  g_tk.sys_error = errno;
  return 0;
}

int tk_file_close(toolkit_file* f)
{
  int ok = 1;
  if (f->fp) {
    // Written bytes may still sit in the buffer, so a full disk can show up only here and the
    // result of closing must be checked. fclose runs even after a failed flush, and the first
    // error is the one kept.
    if (std::fflush(f->fp) != 0) ok = 0;
    if (!ok) g_tk.sys_error = errno;
    if (std::fclose(f->fp) != 0 && ok) {
      ok = 0;
      g_tk.sys_error = errno;
    }
  }
  f->fp = nullptr;
  // The stream uses this buffer until fclose returns, so it is freed afterwards.
  std::free(f->buffer);
  f->buffer = nullptr;
  return ok;
}

int32_t tk_file_tell(toolkit_file* f) { return f->fp ? int32_t(std::ftell(f->fp)) : -1; }

int lwpolyline_read_vertex(store_reader* r, const entity_body* lw, entity_body* out)
{
  *out = entity_body();
  out->width_factor = 1;
  // A vertex is x and y, then a bulge if flag 16 is set, then two widths if flag 32 is set: 16
  // bytes at least, 40 with both. Without its own widths it takes the polyline's constant width.
  double xy[2], bulge = 0, w[2] = {lw->const_width, lw->const_width};
  if (!store_read_2d(r, xy)) return tk_fail(TKE_GET_ITEM);
  if ((lw->lw_flags & 16) && !store_read_double(r, &bulge)) return tk_fail(TKE_GET_ITEM);
  if ((lw->lw_flags & 32) && !store_read_2d(r, w)) return tk_fail(TKE_GET_ITEM);
  out->p[0][0] = xy[0];
  out->p[0][1] = xy[1];
  out->p[0][2] = lw->elevation;
  // A vertex with no bulge and no widths (each +0.0, bit for bit) keeps its rare fields absent.
  static const double zero = 0.0;
  // Comparing bits keeps a -0.0, which == would treat as zero and lose.
  if (std::memcmp(&bulge, &zero, sizeof zero) != 0 || std::memcmp(&w[0], &zero, sizeof zero) != 0 ||
      std::memcmp(&w[1], &zero, sizeof zero) != 0) {
    entity_rare_fields& v = out->rare();
    v.bulge = bulge;
    v.start_width = w[0];
    v.end_width = w[1];
  }
  return 1;
}

// ---- leader values ----

int leader_style_values(tk_drawing* d, const entity_header* h, const entity_body* b, leader_values* out)
{
  const dimstyle_record* ds = find_dimstyle_by_handle(d, b->dimstyle);
  if (!ds) return 0;
  // A scale of 0 is replaced by 1, and a 0 in the DSTYLE list is ignored below, so dimscale never
  // leaves here as 0.
  out->dimscale = ds->dimscale != 0 ? ds->dimscale : 1.0;
  out->dimasz = ds->dimasz;
  out->dimgap = ds->dimgap;
  out->dimtad = ds->dimtad;
  out->dimclrd = ds->dimclrd;
  out->arrow_block = ds->dimldrblk;
  // The DSTYLE list is pairs: a 1070 variable code, then its value.
  xdata_read_rewind(&h->xdata, d->xdata_encoding);
  xdata_item it;
  int in_dstyle = 0, code = -1;
  // The reader takes no position argument, so the position is shared state and no other extended
  // data may be read inside this loop.
  while (xdata_read_item(&it)) {
    if (it.code == 1000 || it.code == 1001) {
      // Any other 1000 text or a new application name (1001) ends the list.
      in_dstyle = it.code == 1000 && it.text == "DSTYLE";
      code = -1;
      continue;
    }
    if (!in_dstyle || it.code == 1002) continue;
    if (code < 0) {
      // A 1070 item is a code or a value depending on its turn: 1070 77 followed by 1070 1 sets
      // dimtad to 1.
      if (it.code == 1070) code = it.i;
      continue;
    }
    if (it.code >= 1040 && it.code <= 1042) {
      if (code == 40 && it.v[0] != 0) out->dimscale = it.v[0];
      if (code == 41) out->dimasz = it.v[0];
      if (code == 147) out->dimgap = it.v[0];
    } else if (it.code == 1070) {
      if (code == 77) out->dimtad = int16_t(it.i);
      if (code == 176) out->dimclrd = int16_t(it.i);
    } else if (it.code == 1005) {
      if (code == 341) out->arrow_block = it.handle;
    }
    // A value uses up its code even when the code is not handled here, which keeps the pairs in
    // step.
    code = -1;
  }
  return 1;
}
