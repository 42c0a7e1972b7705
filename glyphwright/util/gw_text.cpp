// Resource texts, ANSI (code page 1252) and UTF-16 conversions, and the error report.
#include "glyphwright/util/gw_text.h"

#include <cstring>

#include "glyphwright/util/gw_chars.h"
#include "platform/ui/ui.h"

// Code points of the bytes 0x80 to 0x9F in code page 1252; the five holes map to themselves.
static const char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Bytes outside 0x80 to 0x9F have the same number in code page 1252 and UTF-16, so only that block
// needs the table: 0x80 gives 0x20AC, while 0xE9 stays 0xE9.
static char16_t cp1252_to_unit(unsigned char b)
{
  return (b >= 0x80 && b < 0xA0) ? kCp1252High[b - 0x80] : char16_t(b);
}

// Reverse of cp1252_to_unit, with -1 for a unit the code page lacks. The units 0x80 to 0x9F don't
// pass straight through: they must be found in the table, so 0x81 gives 0x81 (one of the holes),
// but 0x80 gives -1, because byte 0x80 stands for 0x20AC.
static int unit_to_cp1252(char16_t u)
{
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return u;
  for (int i = 0; i < 32; ++i)
    if (kCp1252High[i] == u) return 0x80 + i;
  return -1;
}

// Module state: the string source and the static result buffers.
struct gw_text_state {
  gw_string_source source;       // the program's string table
  char nl[1024];                 // res_text_nl; res_filter loads into its start
  char text[4][512];             // res_text_a to res_text_d
  char staging[1024];            // narrow staging of the wide loaders
  gw_wchar wnl[1024];            // res_wtext_nl
  gw_wchar wtext[4][512];        // res_wtext_a to res_wtext_d
  gw_wchar big[32768];           // a2w_big
  gw_wchar wconv[6][1024];       // a2w_a to a2w_f
  char nconv[6][1024];           // w2a_a to w2a_f
  char shared_narrow[1024];      // wide_to_ansi
  gw_wchar shared_wide[1024];    // ansi_to_wide
};
// Static storage starts zeroed, so until a source is installed every resource text comes back
// empty. One instance serves the whole process and nothing locks it.
static gw_text_state s_text;

void util_set_string_source(gw_string_source source)
{
  s_text.source = source;
}

// Loads a text by number into buf (capacity bytes, always ended); empty when unknown.
static void load_text(int number, char* buf, size_t capacity)
{
  // A missing source and an unknown number both end as null here and become an empty text, so
  // callers of the resource functions never receive a null pointer.
  const char* t = s_text.source ? s_text.source(number) : nullptr;
  gw_chars::copy_n(buf, t ? t : "", capacity);
}

// Shares its buffer with res_filter, so a later res_filter call with a non-zero number replaces
// the text returned here.
const char* res_text_nl(int number)
{
  s_text.nl[0] = '\n';
  load_text(number, s_text.nl + 1, sizeof s_text.nl - 1);
  return s_text.nl;
}

// Separate slots let one expression use several texts at once, as long as each comes from a
// different letter; two calls of the same letter would both point to the later text.
static const char* res_text_slot(int slot, int number)
{
  load_text(number, s_text.text[slot], sizeof s_text.text[slot]);
  return s_text.text[slot];
}
const char* res_text_a(int number) { return res_text_slot(0, number); }
const char* res_text_b(int number) { return res_text_slot(1, number); }
const char* res_text_c(int number) { return res_text_slot(2, number); }
const char* res_text_d(int number) { return res_text_slot(3, number); }

const gw_wchar* res_wtext_nl(int number)
{
  // The staging buffer is shared by all wide loaders. That works because each of them converts its
  // content into its own result buffer before it returns.
  s_text.staging[0] = '\n';
  load_text(number, s_text.staging + 1, sizeof s_text.staging - 1);
  // The conversion can't run out of room: staging holds at most 1023 characters and wnl has 1024
  // units.
  a2w(s_text.staging, s_text.wnl, 1024);
  return s_text.wnl;
}

// Staging is twice the size of a slot, so a text of more than 511 characters reaches a2w, doesn't
// fit and comes back empty, whereas the narrow res_text functions give its beginning.
static const gw_wchar* res_wtext_slot(int slot, int number)
{
  load_text(number, s_text.staging, sizeof s_text.staging);
  if (!a2w(s_text.staging, s_text.wtext[slot], 512)) s_text.wtext[slot][0] = 0;
  return s_text.wtext[slot];
}
const gw_wchar* res_wtext_a(int number) { return res_wtext_slot(0, number); }
const gw_wchar* res_wtext_b(int number) { return res_wtext_slot(1, number); }
const gw_wchar* res_wtext_c(int number) { return res_wtext_slot(2, number); }
const gw_wchar* res_wtext_d(int number) { return res_wtext_slot(3, number); }

void res_filter(char* buffer, int number)
{
  if (!buffer) return;
  // Number 0 skips the loading and works on what the caller has already put into buffer.
  if (number != 0) {
    load_text(number, s_text.nl, 1024);
    gw_chars::copy_n(buffer, s_text.nl, 1024);
  }
  // The length is taken before the first '|' is replaced; testing for the terminator inside the
  // loop would stop at the first NUL written. "Text files|*.txt|" becomes two texts, each ended by
  // NUL, and the old terminator adds the second NUL that closes such a list.
  size_t n = std::strlen(buffer);
  for (size_t i = 0; i < n; ++i)
    if (buffer[i] == '|') buffer[i] = 0;
}

// Fails as a whole instead of cutting: with capacity 4, "abc" is converted and returns 3, while
// "abcd" empties out and returns -1. A null text counts as an empty one and returns 0.
int ansi_to_wide_n(const char* ansi, gw_wchar* out, int capacity)
{
  if (!out || capacity <= 0) return -1;
  const unsigned char* p = (const unsigned char*)(ansi ? ansi : "");
  int n = 0;
  for (; p[n]; ++n) {
    if (n + 1 >= capacity) {
      out[0] = 0;
      return -1;
    }
    out[n] = cp1252_to_unit(p[n]);
  }
  out[n] = 0;
  return n;
}

// Input index i and output count n run apart, since a surrogate pair takes two units but yields
// one byte. As in ansi_to_wide_n, a text that doesn't fit leaves out empty.
int wide_to_ansi_n(const gw_wchar* text, char* out, int capacity)
{
  if (!out || capacity <= 0) return -1;
  const gw_wchar* p = text ? text : u"";
  int n = 0;
  for (size_t i = 0; p[i]; ++i) {
    if (n + 1 >= capacity) {
      out[0] = 0;
      return -1;
    }
    char16_t u = p[i];
    // Looking at p[i + 1] stays within the text, because p[i] isn't the terminator. The pair's
    // first half is left in u; no surrogate is in the code page, so it turns into the single '?'.
    if (u >= 0xD800 && u < 0xDC00 && p[i + 1] >= 0xDC00 && p[i + 1] < 0xE000) ++i;  // one '?' per pair
    int b = unit_to_cp1252(u);
    out[n++] = b < 0 ? '?' : char(b);
  }
  out[n] = 0;
  return n;
}

// Counting the terminator keeps failure distinct from an empty text: "" returns 1, "abc" returns
// 4, and 0 is left for a text that doesn't fit or an unusable buffer.
int a2w(const char* ansi, gw_wchar* out, int capacity)
{
  int n = ansi_to_wide_n(ansi, out, capacity);
  return n < 0 ? 0 : n + 1;
}

const gw_wchar* a2w_big(const char* ansi)
{
  // The result is ignored on purpose of the buffer rule: a text of 32768 or more characters simply
  // yields an empty one.
  a2w(ansi, s_text.big, 32768);
  return s_text.big;
}

// A text of 1024 or more characters gives an empty result, not a shortened one. The same holds for
// w2a_slot.
static const gw_wchar* a2w_slot(int slot, const char* ansi)
{
  a2w(ansi, s_text.wconv[slot], 1024);
  return s_text.wconv[slot];
}
const gw_wchar* a2w_a(const char* ansi) { return a2w_slot(0, ansi); }
const gw_wchar* a2w_b(const char* ansi) { return a2w_slot(1, ansi); }
const gw_wchar* a2w_c(const char* ansi) { return a2w_slot(2, ansi); }
const gw_wchar* a2w_d(const char* ansi) { return a2w_slot(3, ansi); }
const gw_wchar* a2w_e(const char* ansi) { return a2w_slot(4, ansi); }
const gw_wchar* a2w_f(const char* ansi) { return a2w_slot(5, ansi); }

static const char* w2a_slot(int slot, const gw_wchar* text)
{
  wide_to_ansi_n(text, s_text.nconv[slot], 1024);
  return s_text.nconv[slot];
}
const char* w2a_a(const gw_wchar* text) { return w2a_slot(0, text); }
const char* w2a_b(const gw_wchar* text) { return w2a_slot(1, text); }
const char* w2a_c(const gw_wchar* text) { return w2a_slot(2, text); }
const char* w2a_d(const gw_wchar* text) { return w2a_slot(3, text); }
const char* w2a_e(const gw_wchar* text) { return w2a_slot(4, text); }
const char* w2a_f(const gw_wchar* text) { return w2a_slot(5, text); }

// Works through the buffers of w2a_a and a2w_a, so earlier results of these two are lost. The text
// must not itself be the result of a2w_a, since that buffer is rewritten before the comparison. A
// text too long for the 1024-byte buffer converts to an empty one and so counts as changed.
int is_ansi_safe_w(const gw_wchar* text)
{
  char local[1040];
  gw_chars::copy_n(local, w2a_a(text), sizeof local);
  const gw_wchar* back = a2w_a(local);
  return gw_chars::cmp(back, text ? text : u"");
}

int utf8_to_wide(const char* utf8, gw_wchar* out, int capacity)
{
  if (!out || capacity <= 0) return -1;
  const unsigned char* p = (const unsigned char*)(utf8 ? utf8 : "");
  int n = 0;
  while (*p) {
    unsigned cp;
    int extra;
    // The lead byte gives the top bits and the number of continuation bytes. A byte that can't
    // start a character becomes U+FFFD and is consumed alone.
    if (*p < 0x80) { cp = *p; extra = 0; }
    else if ((*p & 0xE0) == 0xC0) { cp = *p & 0x1F; extra = 1; }
    else if ((*p & 0xF0) == 0xE0) { cp = *p & 0x0F; extra = 2; }
    else if ((*p & 0xF8) == 0xF0) { cp = *p & 0x07; extra = 3; }
    else { cp = 0xFFFD; extra = 0; }
    ++p;
    for (int i = 0; i < extra; ++i) {
      // The byte that breaks a sequence isn't consumed, so it's decoded as a character of its own:
      // E2 82 41 gives U+FFFD and then 'A'. The terminator fails this test too, which keeps p from
      // running past the end.
      if ((*p & 0xC0) != 0x80) { cp = 0xFFFD; break; }
      cp = (cp << 6) | (*p++ & 0x3F);
    }
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000)) cp = 0xFFFD;
    int need = cp >= 0x10000 ? 2 : 1;
    if (n + need >= capacity) { out[0] = 0; return -1; }
    if (need == 2) {
      // U+1F600 leaves 0xF600 here; its upper ten bits 0x3D and lower ten bits 0x200 give the pair
      // D83D DE00.
      cp -= 0x10000;
      out[n++] = char16_t(0xD800 + (cp >> 10));
      out[n++] = char16_t(0xDC00 + (cp & 0x3FF));
    } else {
      out[n++] = char16_t(cp);
    }
  }
  out[n] = 0;
  return n;
}

int wide_to_utf8(const gw_wchar* text, char* out, int capacity)
{
  if (!out || capacity <= 0) return -1;
  const gw_wchar* p = text ? text : u"";
  int n = 0;
  for (size_t i = 0; p[i]; ++i) {
    unsigned cp = p[i];
    // Only a high half followed by a low half forms one character; any other surrogate becomes
    // U+FFFD, as in utf8_to_wide.
    if (cp >= 0xD800 && cp < 0xDC00 && p[i + 1] >= 0xDC00 && p[i + 1] < 0xE000) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (p[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp < 0xE000) {
      cp = 0xFFFD;
    }
    char b[4];
    int k;
    if (cp < 0x80) { b[0] = char(cp); k = 1; }
    else if (cp < 0x800) { b[0] = char(0xC0 | (cp >> 6)); b[1] = char(0x80 | (cp & 0x3F)); k = 2; }
    else if (cp < 0x10000) {
      b[0] = char(0xE0 | (cp >> 12)); b[1] = char(0x80 | ((cp >> 6) & 0x3F)); b[2] = char(0x80 | (cp & 0x3F)); k = 3;
    } else {
      b[0] = char(0xF0 | (cp >> 18)); b[1] = char(0x80 | ((cp >> 12) & 0x3F));
      b[2] = char(0x80 | ((cp >> 6) & 0x3F)); b[3] = char(0x80 | (cp & 0x3F)); k = 4;
    }
    // The character is built in b first, so the room is checked for all its bytes plus the
    // terminator before anything is written. U+20AC needs E2 82 AC and therefore at least four
    // free bytes.
    if (n + k >= capacity) { out[0] = 0; return -1; }
    std::memcpy(out + n, b, size_t(k));
    n += k;
  }
  out[n] = 0;
  return n;
}

int ansi_to_utf8(const char* ansi, char* out, int capacity)
{
  if (!out || capacity <= 0) return -1;
  const unsigned char* p = (const unsigned char*)(ansi ? ansi : "");
  int n = 0;
  for (; *p; ++p) {
    char16_t u = cp1252_to_unit(*p);
    gw_wchar one[2] = {u, 0};
    // Four bytes are enough: no character of the code page lies above U+FFFF, so its UTF-8 form
    // takes at most three bytes, and wide_to_utf8 adds the terminator.
    char b[4];
    int k = wide_to_utf8(one, b, sizeof b);
    if (k < 0 || n + k >= capacity) { out[0] = 0; return -1; }
    std::memcpy(out + n, b, size_t(k));
    n += k;
  }
  out[n] = 0;
  return n;
}

// The result depends on show_box: that of the beep without a box, that of the message box with
// one.
int warn_user(const char* text, int show_box)
{
  int r = ui_beep(UI_MB_OK);
  if (!show_box) return r;
  return ui_message_box(nullptr, text, "Error--", UI_MB_ICONWARNING);
}

// Uses a buffer apart from the w2a slots, so results of w2a_a to w2a_f stay intact.
const char* wide_to_ansi(const gw_wchar* text)
{
  wide_to_ansi_n(text, s_text.shared_narrow, sizeof s_text.shared_narrow);
  return s_text.shared_narrow;
}
const gw_wchar* ansi_to_wide(const char* ansi)
{
  a2w(ansi, s_text.shared_wide, 1024);
  return s_text.shared_wide;
}
const char* wide_to_ansi_text(const gw_wchar* text) { return wide_to_ansi(text); }
const gw_wchar* ansi_to_wide_text(const char* ansi) { return ansi_to_wide(ansi); }
