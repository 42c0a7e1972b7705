// Text, number and time helpers; one template body serves the narrow and UTF-16 forms.
#include "glyphwright/util/gw_textnum.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <sys/time.h>
#include <vector>

#include "glyphwright/util/gw_chars.h"

using namespace gw_chars;

// Module state: the trim work buffers and the rings of remembered texts.
struct gw_textnum_state {
  // Used by the left trims only; its size limits how long a text they can give back.
  char work[2048];
  gw_wchar work_w[2048];
  char ring[10][260];
  // ring_next is the slot written next, ring_fill the number of slots in use, which stops at 10.
  int ring_next, ring_fill;
  gw_wchar ring_w[10][260];
  int ring_w_next, ring_w_fill;
};
static gw_textnum_state s_tn;

// A null set matches nothing, and the terminator is never a member, so trimming loops end at the
// end of the text.
template <class C> static bool in_set(C c, const C* set)
{
  for (; set && *set; ++set)
    if (*set == c) return true;
  return false;
}

// Removes blanks only, not tabs or line ends, and returns the new length.
template <class C> static int t_rtrim(C* t)
{
  if (!t) return 0;
  size_t n = len(t);
  while (n > 0 && t[n - 1] == ' ') --n;
  t[n] = 0;
  return int(n);
}

template <class C> static int t_ltrim(C* t)
{
  if (!t) return 0;
  size_t i = 0;
  while (t[i] == ' ') ++i;
  size_t n = len(t + i);
  // Source and target overlap, so memmove is required; n + 1 takes the terminator along.
  if (i) std::memmove(t, t + i, (n + 1) * sizeof(C));
  return int(n);
}

// Unlike t_rtrim, this returns 0 whatever was removed. Callers that need the length must measure
// the text.
template <class C> static int t_trim_right(C* t, const C* set)
{
  if (!t) return 0;
  size_t n = len(t);
  while (n > 0 && in_set(t[n - 1], set)) --n;
  t[n] = 0;
  return 0;
}

// Goes through a work buffer of the module because t is both source and target. What remains after
// trimming is cut to the work buffer, 2047 characters, even if t is larger. The return value is
// the new length.
template <class C> static int t_trim_left(C* t, const C* set, C* work, size_t work_size)
{
  if (!t) return 0;
  size_t i = 0;
  while (t[i] && in_set(t[i], set)) ++i;
  copy_n(work, t + i, work_size);
  copy(t, work);
  return int(len(t));
}

int rtrim(char* t) { return t_rtrim(t); }
int rtrim_w(gw_wchar* t) { return t_rtrim(t); }
int ltrim(char* t) { return t_ltrim(t); }
int ltrim_w(gw_wchar* t) { return t_ltrim(t); }
int trim_chars_right(char* t, const char* set) { return t_trim_right(t, set); }
int trim_chars_right_w(gw_wchar* t, const gw_wchar* set) { return t_trim_right(t, set); }
int trim_blanks_right(char* t) { return t_trim_right(t, " "); }
int trim_blanks_right_w(gw_wchar* t) { return t_trim_right(t, u" "); }
int trim_chars_left(char* t, const char* set) { return t_trim_left(t, set, s_tn.work, sizeof s_tn.work); }
// The size is given in units here; sizeof would count bytes and allow twice the room that work_w
// has.
int trim_chars_left_w(gw_wchar* t, const gw_wchar* set) { return t_trim_left(t, set, s_tn.work_w, 2048); }
int trim_blanks_left(char* t) { return trim_chars_left(t, " "); }
int trim_chars(char* t, const char* set)
{
  // An empty text returns at once. Otherwise the result is the length from the left trim, since
  // the right trim reports nothing.
  if (!t || !*t) return 0;
  trim_chars_right(t, set);
  return trim_chars_left(t, set);
}
int trim_blanks(char* t) { return trim_chars(t, " "); }

// Splits at the first separator only: "a=b=c" with '=' gives "a" and "b=c". Without a separator
// the whole text goes to head and tail is empty. Head must not be the text itself, because its
// terminator would replace the separator before that is tested, and tail would come back empty.
template <class C> static int t_split_at(const C* text, C* head, C* tail, C sep)
{
  size_t i = 0;
  for (; text[i] && text[i] != sep; ++i) head[i] = text[i];
  head[i] = 0;
  if (text[i] == sep) copy(tail, text + i + 1);
  else tail[0] = 0;
  return 0;
}
int split_at(const char* text, char* head, char* tail, char sep) { return t_split_at(text, head, tail, sep); }
int split_at_w(const gw_wchar* text, gw_wchar* head, gw_wchar* tail, gw_wchar sep) { return t_split_at(text, head, tail, sep); }

// Changes text: each comma passed becomes NUL. Empty words take no slot and blanks are kept, so
// "a,,b c" fills two slots with "a" and "b c". Longer words are cut to the slot size, and once
// capacity is reached the rest of the text stays untouched.
int split_words(char* text, char (*slots)[256], int capacity)
{
  int n = 0;
  char* p = text;
  while (p && n < capacity) {
    char* comma = std::strchr(p, ',');
    if (comma) *comma = 0;
    if (*p) copy_n(slots[n++], p, 256);
    p = comma ? comma + 1 : nullptr;
  }
  return n;
}

// Writes NULs into text while splitting it. A token counts by its leading number and is skipped
// without one: "3, x 12pt" stores 3 and 12 and returns 2.
int parse_int_list(char* text, int* values, int capacity)
{
  int n = 0;
  char* save = nullptr;
  for (char* tok = strtok_r(text, " ,\t\n", &save); tok && n < capacity; tok = strtok_r(nullptr, " ,\t\n", &save)) {
    int v;
    if (std::sscanf(tok, "%d", &v) == 1) values[n++] = v;
  }
  return n;
}

// Writing never overtakes reading, so out may be the text itself. Only the ASCII letters count;
// accented ones are dropped.
int letters_only(const char* text, char* out)
{
  int n = 0;
  for (; text && *text; ++text)
    if ((*text >= 'A' && *text <= 'Z') || (*text >= 'a' && *text <= 'z')) out[n++] = *text;
  out[n] = 0;
  return n;
}

// Finds search in text (case-insensitively unless match_case); the index or -1.
template <class C> static long t_find(const C* text, const C* search, int match_case)
{
  size_t n = len(text), m = len(search);
  // An empty search text is reported as not found, because it would otherwise match at every
  // position.
  if (m == 0 || m > n) return -1;
  for (size_t i = 0; i + m <= n; ++i) {
    size_t k = 0;
    for (; k < m; ++k) {
      C a = text[i + k], b = search[k];
      if (!match_case) {
        a = lower(a);
        b = lower(b);
      }
      if (a != b) break;
    }
    if (k == m) return long(i);
  }
  return -1;
}

// The buffer must hold the old length minus the search text plus the replacement and the
// terminator. Returns 1 only when something was replaced, which t_replace_all uses to end its
// loop.
template <class C> static int t_replace_once(C* text, const C* search, const C* repl, int match_case)
{
  if (!text || !*text || !search || !*search) return 0;
  long at = t_find(text, search, match_case);
  if (at < 0) return 0;
  size_t m = len(search), r = len(repl), rest = len(text + at + m);
  // The tail moves before the replacement is written, as a longer replacement would overwrite it.
  // Replacing "-" by " to " in "a-b" first moves "b" and its terminator from index 2 to 5, then
  // fills 1 to 4.
  std::memmove(text + at + r, text + at + m, (rest + 1) * sizeof(C));
  for (size_t i = 0; i < r; ++i) text[at + long(i)] = repl[i];
  return 1;
}

template <class C> static int t_replace_all(C* text, const C* search, const C* repl, int match_case)
{
  // A replacement that holds the search text would be found again: it is refused.
  if (repl && t_find(repl, search, match_case) >= 0) return 0;
  // Each round searches from the start again, so matches formed by a replacement are replaced as
  // well: "ab" to "b" turns "aaab" into "aab", "ab" and finally "b". replace_all_text differs in
  // this.
  int any = 0;
  while (t_replace_once(text, search, repl, match_case)) any = 1;
  return any;
}

int replace_once(char* t, const char* s, const char* r, int c) { return t_replace_once(t, s, r ? r : "", c); }
int replace_once_w(gw_wchar* t, const gw_wchar* s, const gw_wchar* r, int c) { return t_replace_once(t, s, r ? r : u"", c); }
int replace_all(char* t, const char* s, const char* r, int c) { return t_replace_all(t, s, r ? r : "", c); }
int replace_all_w(gw_wchar* t, const gw_wchar* s, const gw_wchar* r, int c) { return t_replace_all(t, s, r ? r : u"", c); }

// Returns 0 whether or not something was replaced. The result is put together in local because
// text is also its source, so it's cut to 1023 bytes.
int replace_first(char* text, const char* search, const char* replacement)
{
  char local[1024];
  if (!text || !search || !*search) return 0;
  char* at = std::strstr(text, search);
  if (!at) return 0;
  size_t head = size_t(at - text);
  std::snprintf(local, sizeof local, "%.*s%s%s", int(head), text, replacement ? replacement : "",
                at + std::strlen(search));
  std::strcpy(text, local);
  return 0;
}

// A single forward pass, so the replacement may contain the search text. On lack of room the
// replacements already made stay in place and the result is still true.
bool replace_all_text(char* text, const char* search, const char* replacement, size_t buffer_size)
{
  if (!text || !search || !*search) return false;
  const char* repl = replacement ? replacement : "";
  size_t m = std::strlen(search), r = std::strlen(repl);
  bool any = false;
  size_t pos = 0;
  for (;;) {
    char* at = std::strstr(text + pos, search);
    if (!at) break;
    size_t n = std::strlen(text);
    // Room needed after this replacement, terminator included: "a.b" with "." replaced by "xyz"
    // takes 3 - 1 + 3 + 1 = 6 bytes.
    if (n - m + r + 1 > buffer_size) break;
    size_t i = size_t(at - text);
    std::memmove(at + r, at + m, n - i - m + 1);
    std::memcpy(at, repl, r);
    pos = i + r;  // continue behind the replacement, so it is never searched again
    any = true;
  }
  return any;
}

// Text that doesn't start with a number stays as it is. The caller's buffer must fit the result,
// not the input: "1e300" expands to 301 digits before the decimals. The return value is 0 in every
// case.
int format_fixed(char* text, int decimals, int strip, int keep_zero)
{
  double v;
  if (std::sscanf(text, "%lf", &v) != 1) return 0;
  char fmt[16], out[400];
  // Limiting decimals to 40 bounds the result: sign, 309 digits of the largest double, point, 40
  // decimals and terminator make 352 bytes, which out can hold.
  std::snprintf(fmt, sizeof fmt, "%%.%dlf", decimals < 0 ? 0 : decimals > 40 ? 40 : decimals);
  std::snprintf(out, sizeof out, fmt, v);
  // The test for a point protects whole numbers, as "100" would otherwise shrink to "1". "2.00"
  // becomes "2." in the loop, then "2.0" with keep_zero or "2" without.
  if (strip && std::strchr(out, '.')) {
    size_t n = std::strlen(out);
    while (n > 1 && out[n - 1] == '0') out[--n] = 0;
    if (out[n - 1] == '.') {
      if (keep_zero) std::strcat(out, "0");
      else out[n - 1] = 0;
    }
  }
  std::strcpy(text, out);
  return 0;
}

// Keeps at least one digit behind the point: "2.500" becomes "2.5" and "2.000" becomes "2.0".
// Texts under three characters, or with nothing behind the point, aren't changed. t_trim_number
// goes further and drops the point too.
int trim_zeros(char* number)
{
  size_t n = std::strlen(number);
  if (n < 3) return 0;
  char* dot = nullptr;
  for (size_t i = 0; i + 2 < n + 1 && i < n - 1; ++i)
    if (number[i] == '.') {
      dot = number + i;
      break;
    }
  if (!dot) return 0;
  size_t first = size_t(dot - number) + 1;
  while (n > first + 1 && number[n - 1] == '0') number[--n] = 0;
  return 0;
}

// "2.50" becomes "2.5", "2.000" becomes "2", and "100" stays because it has no point. Returns the
// new length, which can be 0, as for ".0".
template <class C> static int t_trim_number(C* number)
{
  size_t n = len(number);
  bool dot = false;
  for (size_t i = 0; i < n; ++i)
    if (number[i] == '.') dot = true;
  if (!dot) return int(n);
  while (n > 0 && number[n - 1] == '0') number[--n] = 0;
  if (n > 0 && number[n - 1] == '.') number[--n] = 0;
  return int(n);
}
int trim_number(char* number) { return t_trim_number(number); }
int trim_number_w(gw_wchar* number) { return t_trim_number(number); }

// Joins runs that rise by one: 1, 2, 3, 7, 9, 10 gives "1-3,7,9-10". Values out of order aren't
// sorted, they just start a new item. The caller must provide enough room in out, as no size is
// passed.
int format_ranges(char* out, const int* values, int count)
{
  out[0] = 0;
  char item[32];
  for (int i = 0; i < count;) {
    int j = i;
    while (j + 1 < count && values[j + 1] == values[j] + 1) ++j;
    if (j > i) std::snprintf(item, sizeof item, "%s%d-%d", i ? "," : "", values[i], values[j]);
    else std::snprintf(item, sizeof item, "%s%d", i ? "," : "", values[i]);
    std::strcat(out, item);
    i = j + 1;
  }
  return 0;
}

// The capacity is both the size of values and the highest number accepted; unused entries are 0.
// For "1-3,7" and capacity 10, the 1 is stored at the dash, the 3 then adds 2 and 3, and the 7
// follows, so the count is 4.
int parse_ranges(const char* text, int* values, int capacity)
{
  for (int i = 0; i < capacity; ++i) values[i] = 0;
  int count = 0, number = 0, last = 0;
  bool dash = false, digits = false;
  for (const char* p = text;; ++p) {
    if (count >= capacity) break;
    char c = *p;
    if (c >= '0' && c <= '9') {
      // Further digits are ignored from nine digits on, so number can't overflow an int.
      if (number < 100000000) number = number * 10 + (c - '0');
      digits = true;
    } else {
      if (digits && number >= 1 && number <= capacity) {
        // A dash before the first stored number starts its range at 1.
        int from = dash ? last + 1 : number;
        // A range that doesn't rise contributes just its second number: "7-3" stores 7 and then 3.
        if (from > number) from = number;
        for (int v = from; v <= number && count < capacity; ++v) values[count++] = v;
        last = number;
        dash = false;
      }
      number = 0;
      digits = false;
      // Set after the number before the dash has been stored, so the dash applies to the next
      // number.
      if (c == '-') dash = true;
    }
    // Tested last, so that the terminator also completes a number at the end of the text.
    if (!c) break;
  }
  return count;
}

// The array must be ascending and have room for one more entry. Putting 7 into 3, 5, 9 moves the 9
// up and returns 4; a value already present leaves the array alone and returns the old count.
int sorted_insert_u16(uint16_t value, uint16_t* values, int count)
{
  int i = 0;
  while (i < count && values[i] < value) ++i;
  if (i < count && values[i] == value) return count;
  std::memmove(values + i + 1, values + i, size_t(count - i) * sizeof(uint16_t));
  values[i] = value;
  return count + 1;
}

int is_hex_digit(int c)
{
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') ? 1 : 0;
}

// Any other character gives 0, the same as '0', so callers must test with is_hex_digit first, as
// parse_unicode_escape does.
int hex_digit_value(int c)
{
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}

int parse_unicode_escape(const char* text)
{
  if (!text || text[0] != '\\' || std::strlen(text) <= 6) return 0;
  if ((text[1] != 'U' && text[1] != 'u') || text[2] != '+') return 0;
  int v = 0;
  for (int i = 3; i < 7; ++i) {
    if (!is_hex_digit((unsigned char)text[i])) return 0;
    v = v * 16 + hex_digit_value((unsigned char)text[i]);
  }
  return v;
}

// Euclid's method: 12 and 18 are swapped, then 18 % 12 leaves 6 and 12 % 6 leaves 0, so the result
// is 6. If one value is 0, the other is returned.
int gcd(int a, int b)
{
  if (a < b) swap_int(&a, &b);
  while (b != 0) {
    int r = a % b;
    a = b;
    b = r;
  }
  return a;
}

// For 4 and 6 it tries 4, 8 and 12. The 64-bit counter may pass the int range; a result beyond
// that range is reported as 0, like arguments that aren't positive.
int lcm(int a, int b)
{
  if (a <= 0 || b <= 0) return 0;
  // Counting up through the multiples of a reaches the first one that b divides.
  for (long long k = a;; k += a)
    if (k % b == 0) return k > 0x7fffffff ? 0 : int(k);
}

void swap_int(int* a, int* b) { int t = *a; *a = *b; *b = t; }
void swap_long(int32_t* a, int32_t* b) { int32_t t = *a; *a = *b; *b = t; }
void swap_short(int16_t* a, int16_t* b) { int16_t t = *a; *a = *b; *b = t; }
void swap_double(double* a, double* b) { double t = *a; *a = *b; *b = t; }
// The shift works in int, and the cast drops what lies above 16 bits: 0x1234 gives 0x3412.
uint16_t swap_bytes16(uint16_t v) { return uint16_t((v >> 8) | (v << 8)); }
int build_year(void) { return std::atoi("2012"); }

long long now_time(long long* out)
{
  long long t = (long long)std::time(nullptr);
  if (out) *out = t;
  return t;
}

// The result points to one static structure that the next call overwrites, including calls made by
// now_text and today_ymd. Copy the fields to keep them.
struct tm* local_time(long long calendar_time)
{
  static struct tm s_tm;  // the run time's broken-down time storage
  time_t t = (time_t)calendar_time;
  localtime_r(&t, &s_tm);
  return &s_tm;
}

void now_text(char* out)
{
  struct tm* tm = local_time(now_time(nullptr));
  static const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // The layout has a fixed width of 24 characters; with the newline and terminator that fills the
  // 26 bytes out must have. The name tables keep it in English under any locale.
  std::snprintf(out, 26, "%s %s %02d %02d:%02d:%02d %04d\n", kDays[tm->tm_wday % 7], kMonths[tm->tm_mon % 12],
                tm->tm_mday, tm->tm_hour, tm->tm_min, tm->tm_sec, (tm->tm_year + 1900) % 10000);
}

void today_ymd(int* year, int* month, int* day)
{
  // All three values come from one reading of the clock, so they can't straddle midnight.
  struct tm* tm = local_time(now_time(nullptr));
  *year = tm->tm_year;
  *month = tm->tm_mon + 1;
  *day = tm->tm_mday;
}

int32_t tick_ms_at(long long seconds, int milliseconds)
{
  // Unsigned arithmetic lets the count wrap at 2^32 milliseconds, about 49.7 days, without
  // overflow. The signed result is thus negative half of the time, and intervals should be taken
  // as an unsigned difference. Two seconds and 5 ms after the start gives 2005.
  uint32_t s = uint32_t(seconds - 819936000LL);
  return int32_t(s * 1000u + uint32_t(milliseconds));
}

// Follows the wall clock, so setting the system time shifts the ticks.
int32_t tick_ms(void)
{
  struct timeval tv;
  gettimeofday(&tv, nullptr);
  return tick_ms_at((long long)tv.tv_sec, int(tv.tv_usec / 1000));
}

// Formats as UTF-8 first and converts afterwards, so a %s argument must be a narrow UTF-8 text,
// not a gw_wchar one. When the text is too long, the result is -1 but buffer still holds its
// beginning, unlike the plain conversions, which empty it.
int format_w(gw_wchar* buffer, int capacity, const char* format, ...)
{
  if (!buffer || capacity <= 0) return -1;
  std::vector<char> narrow(size_t(capacity) * 4 + 1);
  va_list args;
  va_start(args, format);
  int n = std::vsnprintf(narrow.data(), narrow.size(), format ? format : "", args);
  va_end(args);
  if (n < 0) {
    buffer[0] = 0;
    return -1;
  }
  bool cut = size_t(n) >= narrow.size();
  // Convert as much as fits: keep whole characters up to the capacity.
  std::vector<gw_wchar> wide(narrow.size() + 1);
  int units = utf8_to_wide(narrow.data(), wide.data(), int(wide.size()));
  if (units < 0) units = 0;
  if (units >= capacity) {
    units = capacity - 1;
    cut = true;
  }
  for (int i = 0; i < units; ++i) buffer[i] = wide[size_t(i)];
  buffer[units] = 0;
  return cut ? -1 : units;
}

// Compares without regard to case. An unknown text is stored and returns 0, a known one returns 1
// and keeps its place, so texts age from when they were first stored; the eleventh new one
// replaces the oldest.
template <class C> static int ring_seen(const C* text, C (*ring)[260], int* next, int* fill)
{
  for (int i = 0; i < *fill; ++i)
    if (casecmp(ring[i], text) == 0) return 1;
  copy_n(ring[*next], text, 260);
  *next = (*next + 1) % 10;
  if (*fill < 10) ++*fill;
  return 0;
}
int seen_before(const char* text) { return ring_seen(text ? text : "", s_tn.ring, &s_tn.ring_next, &s_tn.ring_fill); }
int seen_before_w(const gw_wchar* text) { return ring_seen(text ? text : u"", s_tn.ring_w, &s_tn.ring_w_next, &s_tn.ring_w_fill); }
void seen_reset(void)
{
  // Resetting the counters is enough: ring_seen looks only at the first ring_fill entries, so the
  // old texts are no longer found.
  s_tn.ring_next = s_tn.ring_fill = s_tn.ring_w_next = s_tn.ring_w_fill = 0;
}
