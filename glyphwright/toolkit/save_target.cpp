// Save target, release texts and old-release names.
#include "glyphwright/toolkit/save_target.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// R12 DWG record sizes per release (BLOCK, LAYER, STYLE, LTYPE, VIEW, UCS, VPORT, APPID,
// DIMSTYLE, VX), the header image size and six zero slots.
const int16_t k_r12_sizes[5][17] = {
    {38, 38, 194, 188, 92, 0, 0, 0, 0, 0, 929},
    {38, 38, 194, 188, 92, 0, 0, 0, 0, 0, 981},
    {37, 37, 194, 187, 91, 0, 0, 0, 0, 0, 1007},
    {37, 37, 194, 187, 149, 105, 249, 0, 0, 0, 1310},
    {45, 41, 198, 191, 153, 109, 253, 37, 324, 43, 1727},
};

// Gives 1 for 0 and 4 for 1234. A negative value would also give 1, and format_part raises
// negative indexes to 0 before it asks.
int digits_of(int32_t v)
{
  int n = 1;
  while (v >= 10) {
    v /= 10;
    ++n;
  }
  return n;
}

// Shortens, cleans and upper-cases one name part.
void format_part(const tk_drawing* d, const char* name, size_t len, int32_t index, int32_t max_length, char* out)
{
  int16_t cp = d ? d->codepage : 30;
  // The limit of 31 lets a part and its terminator fit the 32-byte buffers of format_r12_name.
  if (max_length > 31) max_length = 31;
  if (max_length < 1) max_length = 1;
  if (index < 0) index = 0;
  size_t n = len;
  if (int32_t(n) > max_length) {
    int dg = digits_of(index);
    // Room is kept for the index, which keeps shortened names apart. With a limit of 8 and index
    // 12, "LONGLAYERNAME" keeps 6 characters and ends as "LONGLA12".
    size_t keep = size_t(max_length > dg ? max_length - dg : 0);
    // Do not cut a double-byte character in two.
    size_t i = 0;
    while (i < keep) {
      if (is_lead_byte(cp, (uint8_t)name[i]) && i + 1 < keep) i += 2;
      else if (is_lead_byte(cp, (uint8_t)name[i])) break;
      else ++i;
    }
    std::memcpy(out, name, i);
    std::snprintf(out + i, 12, "%d", index);
    n = std::strlen(out);
  } else {
    std::memcpy(out, name, n);
    out[n] = '\0';
  }
  for (size_t i = 0; out[i]; ++i) {
    uint8_t c = (uint8_t)out[i];
    // The second byte of a double-byte character can equal '[' or a lower-case letter; changing it
    // would turn the character into another one. The test of the next byte keeps the loop from
    // stepping over the terminator.
    if (is_lead_byte(cp, c) && out[i + 1]) {
      ++i;
      continue;
    }
    if (c == ' ' || c == '(' || c == ')' || c == '[' || c == ']' || c == 0xBD) out[i] = '_';
    else if (c >= 'a' && c <= 'z') out[i] = char(c - 32);
  }
}

}  // namespace

// A name with a bar is split at the first one and each side is shortened by itself with the same
// index, so the bar survives. In that case max_length is not used, and out needs 64 bytes: 31 + 1
// + 31 and the terminator. If both sides fit their limits, "site|wall a" becomes "SITE|WALL_A".
void format_r12_name(const tk_drawing* d, const char* name, int32_t index, int32_t max_length, char* out)
{
  const char* bar = std::strchr(name, '|');
  if (!bar) {
    format_part(d, name, std::strlen(name), index, max_length, out);
    return;
  }
  char left[32], right[32];
  format_part(d, name, size_t(bar - name), index, xref_name_length(d, name), left);
  format_part(d, bar + 1, std::strlen(bar + 1), index, g_tk.name_length, right);
  std::snprintf(out, 64, "%s|%s", left, right);
}

int tk_check_name(const char* name, int allow_star)
{
  if (!name || !*name) return tk_fail(TKE_BAD_NAME);
  if (std::strlen(name) > 255) return tk_fail(TKE_NAME_TOO_LONG);
  for (const char* p = name; *p; ++p) {
    // Without the unsigned type, bytes from 128 up could be negative and fail the
    // control-character test, which would reject accented and double-byte names.
    uint8_t c = (uint8_t)*p;
    if (c < 32 || std::strchr("<>/\\\":;?,=`|", c)) return tk_fail(TKE_BAD_NAME);
    // A star passes only as the first character and only with allow_star: "*D5" is then accepted,
    // "A*B" is not.
    if (c == '*' && !(allow_star && p == name)) return tk_fail(TKE_BAD_NAME);
  }
  return 1;
}

save_target* save_target_open(const char* file_name, int16_t file_version, uint8_t output_kind)
{
  save_target* t = new (std::nothrow) save_target();
  if (!t) return tk_fail(TKE_NO_MEMORY), nullptr;
  t->header = new (std::nothrow) header_record();
  if (!t->header) {
    delete t;
    return tk_fail(TKE_NO_MEMORY), nullptr;
  }
  t->output_kind = output_kind;
  t->file_version = file_version;
  if (!tk_file_open(&t->file, file_name, "w+b")) {
    delete t->header;
    delete t;
    return tk_fail(TKE_OPEN_FAILED), nullptr;
  }
  t->work_buffer = static_cast<uint8_t*>(std::calloc(16384, 1));
  if (!t->work_buffer) {
    tk_file_close(&t->file);
    delete t->header;
    delete t;
    return tk_fail(TKE_NO_WORK_BUFFER), nullptr;
  }
  t->final_path = file_name;
  t->temp_path = file_name;
  t->bits.buffer = t->work_buffer;
  t->bits.file = &t->file;
  // Registered only after every stage has succeeded, so a failed open leaves the previous
  // registration alone. A later open replaces this one.
  g_tk.target = t;
  g_tk.error = 0;
  return t;
}

int save_target_set_release(save_target* t, int16_t file_version, header_record* header)
{
  t->file_version = file_version;
  if (file_version < 0 || file_version > 7) return 1;
  if (header) tk_copy(header->ACADVER, sizeof header->ACADVER, release_text_of(file_version));
  t->special_bylayer = file_version <= 3 ? 256 : 32767;
  t->special_byblock = file_version <= 3 ? 255 : 32766;
  // Copies the whole row, including the trailing zeros; the guard keeps the index within the five
  // rows.
  if (file_version <= 4) std::memcpy(t->r12_sizes, k_r12_sizes[file_version], sizeof t->r12_sizes);
  return 1;
}

int save_target_close(save_target* t)
{
  if (!t->file.fp) return 1;
  return tk_file_close(&t->file);
}

void save_target_free(save_target* t)
{
  if (!t) return;
  save_target_close(t);
  std::free(t->work_buffer);
  delete t->header;
  // Cleared only if it still names this target, so that freeing an older one does not unregister a
  // newer one.
  if (g_tk.target == t) g_tk.target = nullptr;
  delete t;
}
