// Decoding the characters of a drawing text (%% codes, \U+ and \M+ escapes, caret controls,
// bigfont double bytes), looking each up in its font, and measuring a text.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "glyphwright/app/dialogs/main_dialog.h"
#include "glyphwright/app/dialogs/replace_dialogs.h"
#include "glyphwright/app/replace/replace_fonts.h"
#include "glyphwright/app/replace/replace_internal.h"
#include "glyphwright/engine/fonts_list.h"
#include "glyphwright/engine/shape_interpreter.h"
#include "glyphwright/util/gw_text.h"

namespace {

// The cast keeps a byte above 127 from reaching isxdigit as a negative number, which that function
// does not accept.
bool is_hex(char c) { return std::isxdigit((unsigned char)c) != 0; }

// Reads exactly n digits without checking them, so callers test each with is_hex first. "00B0"
// gives 176.
unsigned hex_value(const char* p, int n)
{
  unsigned v = 0;
  for (int i = 0; i < n; ++i) {
    char c = p[i];
    v = v * 16 + unsigned(std::isdigit((unsigned char)c) ? c - '0' : std::toupper((unsigned char)c) - 'A' + 10);
  }
  return v;
}

// "\U+XXXX" at p: 1 with the code.
bool unicode_escape(const std::string& t, size_t p, unsigned* code)
{
  // The length test comes first, since the reads below go up to p + 6: three characters of prefix
  // and four digits.
  if (p + 7 > t.size() || t[p] != '\\' || std::toupper((unsigned char)t[p + 1]) != 'U' || t[p + 2] != '+') return false;
  for (int i = 0; i < 4; ++i)
    if (!is_hex(t[p + 3 + size_t(i)])) return false;
  *code = hex_value(t.c_str() + p + 3, 4);
  return true;
}

// "\M+nXXXX" at p: 1 with the code of the last four digits.
bool multibyte_escape(const std::string& t, size_t p, unsigned* code)
{
  // Five hex digits must follow the prefix, but the first of them is left out of the code:
  // "\M+182A0" gives 0x82A0, 33440.
  if (p + 8 > t.size() || t[p] != '\\' || std::toupper((unsigned char)t[p + 1]) != 'M' || t[p + 2] != '+') return false;
  for (int i = 0; i < 5; ++i)
    if (!is_hex(t[p + 3 + size_t(i)])) return false;
  *code = hex_value(t.c_str() + p + 4, 4);
  return true;
}

const font_slot* entry_font(int entry)
{
  // Null covers an entry out of range, a font not loaded and a slot no longer in use, so callers
  // have one test for a font they cannot read.
  if (entry < 0 || entry >= g_replace.font_count) return nullptr;
  int slot = g_replace.fonts[entry].engine_slot;
  if (slot < 0 || slot >= GW_FONT_SLOTS || g_fonts.slots[slot].status == GW_SLOT_UNUSED) return nullptr;
  return &g_fonts.slots[slot];
}

int find_code(const font_slot* f, unsigned code)
{
  // The position found here is what the glyph index means elsewhere. Code 0 never matches in a
  // font that has has_info set.
  for (size_t i = 0; i < f->codes.size(); ++i)
    if (f->codes[i] == code && !(code == 0 && f->has_info)) return int(i);
  return -1;
}

// Decodes one character at the decoder's position: 1 with the code, 0 at the end; *skip is
// set for a sequence that stands for no glyph.
int decode_one(text_decoder* d, int with_bigfont, const font_slot* big, unsigned* code, int* double_byte, bool* skip)
{
  const std::string& t = d->text;
  size_t p = d->pos;
  *skip = false;
  *double_byte = 0;
  if (p >= t.size()) return 0;
  unsigned v = 0;
  if (with_bigfont) {
    if (g_replace.release > 4 && multibyte_escape(t, p, &v)) {
      d->pos += 8;
    } else if (unicode_escape(t, p, &v)) {
      d->pos += 7;
    } else if (big && p + 1 < t.size() && font_is_escape(big, (unsigned char)t[p])) {
      // The first byte is the high half: 0x82 followed by 0xA0 gives 33440. A lead byte that ends
      // the text has no partner and is taken as a single byte below.
      v = unsigned((unsigned char)t[p]) * 256 + (unsigned char)t[p + 1];
      *double_byte = 1;
      d->pos += 2;
    } else {
      v = (unsigned char)t[p];
      d->pos += 1;
    }
    *code = v;
    return 1;
  }
  if (p + 2 < t.size() && t[p] == '%' && t[p + 1] == '%') {
    char c = char(std::toupper((unsigned char)t[p + 2]));
    // %%U and %%O switch underline and overline and have no glyph. The result is still 1, because
    // 0 would end the text; the caller sees skip and asks again.
    if (c == 'U' || c == 'O') {
      d->pos += 3;
      *skip = true;
      return 1;
    }
    if (std::isdigit((unsigned char)c)) {
      // At most three digits belong to the number: "%%0651" gives 65 and leaves the "1" as the
      // next character.
      size_t q = p + 2;
      unsigned n = 0;
      while (q < t.size() && q < p + 5 && std::isdigit((unsigned char)t[q])) n = n * 10 + unsigned(t[q++] - '0');
      d->pos = q;
      *code = n;
      return 1;
    }
    // Any other letter after %% matches nothing here, so the first percent sign comes out below as
    // a plain character.
    int which = c == 'D' ? 0 : c == 'P' ? 1 : c == 'C' ? 2 : c == '%' ? 3 : -1;
    if (which >= 0) {
      // The codes for D, P and C differ from font to font, so they leave as the markers
      // 0xFFFFFFFF, 0xFFFFFFFE and 0xFFFFFFFD, far above any code a text can spell. "%%%" is the
      // same in each font and gives 37 directly.
      d->pos += 3;
      *code = which == 3 ? 37u : unsigned(-1 - which);  // resolved by the caller's font
      return 1;
    }
  }
  if (g_replace.release > 4 && unicode_escape(t, p, &v)) {
    d->pos += 7;
    *code = v;
    return 1;
  }
  if (g_replace.release > 4 && multibyte_escape(t, p, &v)) {
    d->pos += 8;
    *code = v;
    return 1;
  }
  // "^J" gives 74 - 64 = 10, the line feed that the measuring and drawing loops look for. "^ "
  // gives the caret itself, as does a caret at the end of the text.
  if (t[p] == '^' && p + 1 < t.size()) {
    char c = t[p + 1];
    d->pos += 2;
    *code = c == ' ' ? 94u : unsigned(std::toupper((unsigned char)c) - 64) & 0xFFu;
    return 1;
  }
  *code = (unsigned char)t[p];
  d->pos += 1;
  return 1;
}

// Called back by the shape interpreter; the context is the font slot that run_glyph hands over.
const font_slot* companion_of(void* context)
{
  const font_slot* f = static_cast<const font_slot*>(context);
  if (f && f->standard_slot >= 0 && f->standard_slot < GW_FONT_SLOTS) return &g_fonts.slots[f->standard_slot];
  return nullptr;
}

// Swallows the strokes, for runs that need only the box and the pen movement.
class null_sink : public gw_shape_sink {
 public:
  void line(double, double, double, double) override {}
  void arc(const gw_arc_event&) override {}
};

}  // namespace

void decoder_start(text_decoder* decoder, const char* text)
{
  decoder->text = text ? text : "";
  decoder->pos = 0;
}

int glyph_index(int entry, unsigned code)
{
  const font_slot* f = entry_font(entry);
  if (!f) return -1;
  int i = find_code(f, code);
  if (i >= 0) return i;
  // These four are letters with a caron in the Windows Latin code page, 138 being S; the second
  // number is the Unicode value, under which a font may list them. 0 means there is no second try.
  unsigned again = code == 138 ? 352 : code == 154 ? 353 : code == 142 ? 381 : code == 158 ? 382 : 0;
  return again ? find_code(f, again) : -1;
}

unsigned special_code(int entry, int which)
{
  const font_slot* f = entry_font(entry);
  static const unsigned unifont[3] = {176, 177, 8709}, shapes11[3] = {256, 257, 258}, other[3] = {127, 128, 129};
  if (which < 0 || which > 2) return 0;
  // A font that is not loaded ends at the last row, like a plain font.
  if (f && f->unifont) return unifont[which];
  if (f && f->shx_type == GW_SHX_OTHER) return shapes11[which];
  return other[which];
}

// The text as the window shows it (UTF-8): "\U+XXXX" escapes become their characters and
// the other bytes above 127 are read in the drawing's ANSI code page, so a text of Greek
// letters or umlauts is not shown as an empty line.
static std::string display_text(const std::string& text)
{
  std::string out, run;
  // Bytes are gathered and converted as a run, so a double-byte character of the code page stays
  // whole. Three bytes of room per input byte plus the terminator are set aside; a run that fails
  // to convert is dropped.
  auto flush = [&]() {
    if (run.empty()) return;
    std::vector<char> buf(run.size() * 3 + 1);
    if (ansi_to_utf8(run.c_str(), buf.data(), int(buf.size())) >= 0) out += buf.data();
    run.clear();
  };
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned v = 0;
    // A zero value is not taken as an escape, as it would put a null character into the string;
    // its text is shown as written.
    bool escape = i + 7 <= text.size() && text[i] == '\\' && (text[i + 1] == 'U' || text[i + 1] == 'u') &&
                  text[i + 2] == '+' && std::sscanf(text.substr(i + 3, 4).c_str(), "%4x", &v) == 1 &&
                  std::isxdigit((unsigned char)text[i + 6]) && v > 0;
    if (!escape) {
      run += text[i];
      continue;
    }
    // The bytes before the escape must go out first to keep the order of the text.
    flush();
    char utf8[4];
    // Four hex digits reach 0xFFFF at most, so three bytes are enough. 03B1 takes two: CE B1.
    int n = v < 0x80 ? 1 : v < 0x800 ? 2 : 3;
    if (n == 1) utf8[0] = char(v);
    else if (n == 2) utf8[0] = char(0xC0 | (v >> 6)), utf8[1] = char(0x80 | (v & 0x3F));
    else utf8[0] = char(0xE0 | (v >> 12)), utf8[1] = char(0x80 | ((v >> 6) & 0x3F)), utf8[2] = char(0x80 | (v & 0x3F));
    out.append(utf8, size_t(n));
    // The loop's own step adds the seventh character.
    i += 6;
  }
  flush();
  return out;
}

int next_glyph(text_decoder* decoder, int* glyph, unsigned* code_out, int* entry_out, int primary, int bigfont,
               int use_bigfont, int code_only, int* double_byte)
{
  const font_slot* big = use_bigfont ? entry_font(bigfont) : nullptr;
  // Goes round until a character has a glyph, the text ends or the user cancels; switches and
  // missing characters only cost another turn.
  for (;;) {
    unsigned code = 0;
    bool skip = false;
    int db = 0;
    if (!decode_one(decoder, use_bigfont && bigfont >= 0, big, &code, &db, &skip)) return 0;
    if (skip) continue;
    // Turns a marker of decode_one back into its number: 0xFFFFFFFE is -2 as an int, and -1 - (-2)
    // gives 1, the %%P code of the primary font.
    if (code >= 0xFFFFFFFDu) code = special_code(primary, int(-1 - int(code)));
    if (double_byte) *double_byte = db;
    *code_out = code;
    if (code_only) {
      *glyph = -1;
      *entry_out = primary;
      return 1;
    }
    // Each code is looked up in one font only: up to 258 in the primary, above that in the bigfont
    // when there is one.
    int entry = use_bigfont && bigfont >= 0 && code > 258 ? bigfont : primary;
    int index = glyph_index(entry, code);
    if (index >= 0) {
      // The code handed back is the one the font lists, so 138 found as 352 returns 352, and a
      // later run by code finds the shape.
      const font_slot* f = entry_font(entry);
      *code_out = f->codes[size_t(index)];
      *glyph = index;
      *entry_out = entry;
      return 1;
    }
    // Counted before the test below, so the total also includes characters passed over without a
    // question.
    ++g_replace.unresolved;
    if (g_replace.ok_to_all || g_replace.no_dialogs) continue;
    const char* name = entry >= 0 && entry < g_replace.font_count ? g_replace.fonts[entry].name.c_str() : "";
    int answer = show_unresolved_character(g_replace.owner, name, code, display_text(decoder->text).c_str());
    // The owner repaints before decoding goes on.
    if (g_replace.owner) wait_for_dialog_timer(g_replace.owner);
    if (answer < 0) return -1;
    if (answer == GW_BAD_GLYPH_OK_TO_ALL) g_replace.ok_to_all = 1;
  }
}

// Runs a glyph of an entry's font without drawing it: its box and pen movement.
static int run_glyph(int entry, unsigned code, gw_shape_result* r)
{
  *r = gw_shape_result{};
  const font_slot* f = entry_font(entry);
  // The result was cleared above, so callers that ignore the return code still read defined
  // values.
  if (!f) return GW_ERR_FAILED;
  gw_interpreter_options io{};
  io.companion = companion_of;
  io.companion_context = const_cast<font_slot*>(f);
  null_sink sink;
  return run_shape_codes(f, uint16_t(code), 0, 0, &io, &sink, r, nullptr);
}

// A glyph that draws nothing, such as a blank, has no box; its extent then runs from 0 to its
// advance.
int glyph_metrics(int entry, unsigned code, double* advance, double* left, double* right)
{
  gw_shape_result r;
  int rc = run_glyph(entry, code, &r);
  *advance = r.advance_x;
  *left = r.drew ? r.min_x : 0;
  *right = r.drew ? r.max_x : r.advance_x;
  return rc;
}

double line_feed_offset(int entry)
{
  gw_shape_result r;
  // The fallback -1 moves down by one text height, and also serves when the shape cannot be run.
  if (glyph_index(entry, 10) < 0 || run_glyph(entry, 10, &r) != 0) return -1;
  return r.advance_y;
}

int decode_text(const char* text, int primary, int bigfont, int use_bigfont, std::vector<decoded_glyph>* out)
{
  // After a cancel the list holds the glyphs decoded up to then.
  out->clear();
  text_decoder d;
  decoder_start(&d, text);
  int glyph = 0, entry = 0, db = 0;
  unsigned code = 0;
  int rc;
  while ((rc = next_glyph(&d, &glyph, &code, &entry, primary, bigfont, use_bigfont, 0, &db)) == 1)
    out->push_back(decoded_glyph{code, entry});
  return rc < 0 ? -1 : 0;
}

void measure_glyphs(const std::vector<decoded_glyph>& glyphs, double* width, double* height, double* left_offset)
{
  // The height is both input and output: it comes in as the text height, kept here as the scale,
  // and grows with each line feed. Starting at 1, a feed of -1.5 makes it 2.5.
  double h = *height;
  double advance = 0, widest = 0, last_width = 0, last_right = 0;
  bool first = true;
  *left_offset = 0;
  for (const decoded_glyph& g : glyphs) {
    if (g.code == 10) {
      if (advance > widest) widest = advance;
      advance = 0;
      *height += h * -line_feed_offset(g.entry);
      continue;
    }
    double w = 0, left = 0, right = 0;
    glyph_metrics(g.entry, g.code, &w, &left, &right);
    if (first) {
      // The first glyph counts from its ink, not from the pen, so its left offset is taken off.
      advance = h * (w - left);
      *left_offset = left;
      first = false;
    } else {
      advance += h * w;
    }
    last_width = h * w;
    last_right = h * right;
  }
  // The last glyph counts to its ink as well. Two glyphs of width 1, left 0.1 and right 0.8 at
  // height 1 give 0.9, then 1.9, and here 1.9 - 1 + 0.8 = 1.7.
  if (!first) advance = advance - last_width + last_right;
  *width = advance > widest ? advance : widest;
}

// The caller must set the height beforehand. After a cancel all three outputs are left untouched.
int measure_text(const char* text, int primary, int bigfont, int use_bigfont, double* width, double* height,
                 double* left_offset)
{
  std::vector<decoded_glyph> glyphs;
  if (decode_text(text, primary, bigfont, use_bigfont, &glyphs) != 0) return -1;
  measure_glyphs(glyphs, width, height, left_offset);
  return 0;
}
