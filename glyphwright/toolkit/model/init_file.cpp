// The system-variable table and the initialisation file reader.
//
// The initialisation file is a text file of our own:
//   line 1:            ADINIT 1
//   "#" lines:         comments; empty lines are ignored
//   CODEPAGE n:        code-page index that new drawings receive (0 to 41)
//   $NAME values...:   default of a header variable: integers, reals, points as
//                      blank-separated numbers, strings as the rest of the line,
//                      dates as day number and milliseconds, handles in hexadecimal
// Variables the file does not name start as 0 or empty.
#include "glyphwright/toolkit/model/drawing.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#define TK_VAR_ROW(n, k) {#n, HV_##k, offsetof(header_record, n)},
const header_var_info g_header_vars[] = {TK_HEADER_VARS(TK_VAR_ROW)};
#undef TK_VAR_ROW
const int g_header_var_count = int(sizeof g_header_vars / sizeof g_header_vars[0]);

const header_var_info* header_var_find(const char* name)
{
  for (int i = 0; i < g_header_var_count; ++i)
    if (tk_stricmp(g_header_vars[i].name, name) == 0) return &g_header_vars[i];
  return nullptr;
}

namespace {

size_t string_size(hv_kind k)
{
  switch (k) {
    case HV_S16: return 16;
    case HV_S32: return 32;
    case HV_S64: return 64;
    case HV_S260: return 260;
    default: return 0;
  }
}

// Reads `count` numbers from text into out; 0 when one is missing or bad.
int read_numbers(const char* text, double* out, int count)
{
  const char* p = text;
  for (int i = 0; i < count; ++i) {
    char* end = nullptr;
    errno = 0;
    out[i] = std::strtod(p, &end);
    if (end == p || errno == ERANGE) return 0;
    p = end;
  }
  while (*p == ' ' || *p == '\t') ++p;
  return *p == '\0';
}

int set_variable(header_record* h, const header_var_info* v, const char* value)
{
  uint8_t* place = reinterpret_cast<uint8_t*>(h) + v->offset;
  double n[3];
  switch (v->kind) {
    case HV_I16:
    case HV_I8: {
      if (!read_numbers(value, n, 1)) return 0;
      double lo = v->kind == HV_I16 ? -32768.0 : -128.0, hi = v->kind == HV_I16 ? 32767.0 : 127.0;
      if (n[0] < lo || n[0] > hi || n[0] != double(int32_t(n[0]))) return 0;
      if (v->kind == HV_I16) {
        int16_t s = int16_t(n[0]);
        std::memcpy(place, &s, 2);
      } else {
        *reinterpret_cast<int8_t*>(place) = int8_t(n[0]);
      }
      return 1;
    }
    case HV_RD:
    case HV_P2:
    case HV_P3: {
      int count = v->kind == HV_RD ? 1 : v->kind == HV_P2 ? 2 : 3;
      if (!read_numbers(value, n, count)) return 0;
      std::memcpy(place, n, sizeof(double) * count);
      return 1;
    }
    case HV_DATE: {
      if (!read_numbers(value, n, 2)) return 0;
      int32_t d[2] = {int32_t(n[0]), int32_t(n[1])};
      std::memcpy(place, d, sizeof d);
      return 1;
    }
    case HV_H: {
      char* end = nullptr;
      unsigned long long x = std::strtoull(value, &end, 16);
      if (end == value) return 0;
      tk_handle hv = tk_handle(x);
      std::memcpy(place, &hv, 8);
      return 1;
    }
    default:
      return tk_copy(reinterpret_cast<char*>(place), string_size(v->kind), value);
  }
}

void trim_line_end(char* line)
{
  size_t n = std::strlen(line);
  while (n > 0 && (line[n - 1] == '\n' || line[n - 1] == '\r' || line[n - 1] == ' ' || line[n - 1] == '\t'))
    line[--n] = '\0';
}

}  // namespace

int init_file_read(const char* path, header_record* out, int16_t* out_codepage)
{
  FILE* fp = std::fopen(path, "rb");
  if (!fp) return tk_fail(TKE_NO_INIT_FILE);
  std::memset(out, 0, sizeof *out);
  char line[1024];
  int line_no = 0, ok = 1;
  while (ok && std::fgets(line, sizeof line, fp)) {
    ++line_no;
    trim_line_end(line);
    if (line_no == 1) {
      ok = std::strcmp(line, "ADINIT 1") == 0;
      continue;
    }
    char* p = line;
    while (*p == ' ' || *p == '\t') ++p;
    if (*p == '\0' || *p == '#') continue;
    char* name = p;
    while (*p && *p != ' ' && *p != '\t') ++p;
    if (*p) *p++ = '\0';
    while (*p == ' ' || *p == '\t') ++p;
    if (std::strcmp(name, "CODEPAGE") == 0) {
      double n;
      ok = read_numbers(p, &n, 1) && n >= 0 && n <= 41;
      if (ok) *out_codepage = int16_t(n);
      continue;
    }
    const header_var_info* v = name[0] == '$' ? header_var_find(name + 1) : nullptr;
    ok = v && set_variable(out, v, p);
  }
  std::fclose(fp);
  if (line_no == 0) ok = 0;
  if (!ok) return tk_fail(TKE_BAD_INIT_FILE);
  return 1;
}
