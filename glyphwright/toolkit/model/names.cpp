// Names of table records: the shortened form of old releases and the check before storing.
#include "glyphwright/toolkit/model/names.h"

#include <cstdio>
#include <cstring>

namespace {

int digits_of(int32_t v)
{
  int n = 1;
  while (v >= 10) {
    v /= 10;
    ++n;
  }
  return n;
}

bool is_hex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Length of the character escape at the start of text ("\U+XXXX" 7, "\M+nXXXX" 8), 0 if none.
size_t escape_length(const char* text, size_t len)
{
  if (len < 7 || text[0] != '\\' || text[2] != '+') return 0;
  size_t n = text[1] == 'U' || text[1] == 'u' ? 7 : (text[1] == 'M' || text[1] == 'm') && len >= 8 ? 8 : 0;
  if (n == 0) return 0;
  // The last four characters must be hexadecimal; the n in "\M+nXXXX" is not checked.
  for (size_t i = n - 4; i < n; ++i)
    if (!is_hex(text[i])) return 0;
  return n;
}

// Shortens, cleans and upper-cases one name part.
void format_part(const tk_drawing* d, const char* name, size_t len, int32_t index, int32_t max_length, char* out)
{
  // Without a drawing, code page 30 (ansi_1252) applies, which has no double-byte characters.
  int16_t cp = d ? d->codepage : 30;
  if (max_length > 31) max_length = 31;
  if (max_length < 1) max_length = 1;
  if (index < 0) index = 0;
  size_t n = len;
  if (int32_t(n) > max_length) {
    int dg = digits_of(index);
    // Room is left for the index, which keeps names apart that share a long beginning: 40
    // characters with a limit of 31 and index 12 keep 29 and end in "12".
    size_t keep = size_t(max_length > dg ? max_length - dg : 0);
    // Cut between characters only: never inside a double-byte character or an escape.
    size_t i = 0;
    while (i < keep) {
      size_t escape = escape_length(name + i, len - i);
      if (escape) {
        // Stopping before an escape that does not fit makes the result shorter than the limit.
        if (i + escape > keep) break;
        i += escape;
      } else if (is_lead_byte(cp, (uint8_t)name[i]) && i + 1 < keep) i += 2;
      else if (is_lead_byte(cp, (uint8_t)name[i])) break;
      else ++i;
    }
    std::memcpy(out, name, i);
    std::snprintf(out + i, 12, "%d", index);
    n = std::strlen(out);
  } else {
    // The part may end at a bar instead of a zero, so it is copied by length and terminated here.
    std::memcpy(out, name, n);
    out[n] = '\0';
  }
  for (size_t i = 0; out[i]; ++i) {
    uint8_t c = (uint8_t)out[i];
    // Second bytes are passed over, since they can equal a bracket or a small letter.
    if (is_lead_byte(cp, c) && out[i + 1]) {
      ++i;
      continue;
    }
    if (c == ' ' || c == '(' || c == ')' || c == '[' || c == ']' || c == 0xBD) out[i] = '_';
    else if (c >= 'a' && c <= 'z') out[i] = char(c - 32);
  }
}

}  // namespace

void format_r12_name(const tk_drawing* d, const char* name, int32_t index, int32_t max_length, char* out)
{
  const char* bar = std::strchr(name, '|');
  if (!bar) {
    format_part(d, name, std::strlen(name), index, max_length, out);
    return;
  }
  // format_part is limited to 31 characters here, so each part fits 32 bytes and the joined name
  // needs 64 in out (31 + 1 + 31 + 1). With a bar present, max_length is not used; each side has
  // its own limit.
  char left[32], right[32];
  format_part(d, name, size_t(bar - name), index, xref_name_length(d, name), left);
  format_part(d, bar + 1, std::strlen(bar + 1), index, g_tk.name_length, right);
  std::snprintf(out, 64, "%s|%s", left, right);
}

int tk_check_name(const char* name, int allow_star)
{
  if (!name || !*name) return tk_fail(TKE_BAD_NAME);
  // The length is counted in bytes, so double-byte characters count twice.
  if (std::strlen(name) > 255) return tk_fail(TKE_NAME_TOO_LONG);
  for (const char* p = name; *p; ++p) {
    uint8_t c = (uint8_t)*p;
    if (c < 32) return tk_fail(TKE_BAD_NAME);
    switch (c) {
      case '<': case '>': case '/': case '\\': case '"': case ':': case ';': case '?': case ',': case '=':
      case '`': case '|':
        return tk_fail(TKE_BAD_NAME);
      default:
        break;
    }
    // A star is accepted only as the first character and only with allow_star: "*D3" can pass,
    // "A*B" cannot.
    if (c == '*' && !(allow_star && p == name)) return tk_fail(TKE_BAD_NAME);
  }
  return 1;
}
