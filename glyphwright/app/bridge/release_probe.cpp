#include "glyphwright/app/bridge/release_probe.h"

#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace {

const char* const kVersions[] = {"AC1002", "AC1003", "AC1004", "AC1006", "AC1009", "AC1012",
                                 "AC1014", "AC1015", "AC1018", "AC1021", "AC1024"};

// One line up to a newline or the end of the file; characters past 256 are dropped, and a
// carriage return before the newline goes as the text mode of the original host drops it.
// 0 when the file had nothing left.
int read_line(FILE* file, int upper_case, char* out)
{
  int n = 0, c = EOF;
  bool any = false, leading = true;
  while ((c = std::fgetc(file)) != EOF) {
    any = true;
    if (c == '\n') break;
    if (upper_case && leading && (c == ' ' || c == '\t')) continue;
    leading = false;
    if (upper_case && c >= 'a' && c <= 'z') c = c - 'a' + 'A';
    if (n < GW_PAIR_TEXT_SIZE - 1) out[n++] = char(c);
  }
  if (n > 0 && out[n - 1] == '\r') --n;
  out[n] = 0;
  return any ? 1 : 0;
}

bool in(int code, int low, int high) { return code >= low && code <= high; }

void convert_value(gw_group_pair* pair)
{
  int c = pair->code;
  pair->real = 0;
  pair->integer = 0;
  pair->handle = 0;
  if (in(c, 10, 59) || in(c, 100, 147) || in(c, 180, 239) || in(c, 1010, 1059)) {
    std::sscanf(pair->text, "%lf", &pair->real);
  } else if (in(c, 60, 79) || in(c, 148, 179) || in(c, 240, 289) || in(c, 370, 389) || in(c, 400, 409) ||
             c >= 1060) {
    int v = 0;
    if (std::sscanf(pair->text, "%d", &v) == 1) pair->integer = v;
  } else if (in(c, 80, 99)) {
    std::sscanf(pair->text, "%ld", &pair->integer);
  } else if (c == 5 || c == 105 || c == 1005) {
    std::sscanf(pair->text, "%X", &pair->handle);
  }
}

// Reads a DXF's "$ACADVER" text into version (left alone when there is none).
void read_dxf_version(FILE* file, char* version, size_t capacity)
{
  gw_group_reader reader;
  group_reader_init(&reader, file, 1);
  gw_group_pair pair;
  bool header = false;
  while (!header && group_reader_next(&reader, &pair)) {
    if (std::strcmp(pair.text, "EOF") == 0) return;
    if (pair.code != 0 || std::strcmp(pair.text, "SECTION") != 0) continue;
    if (!group_reader_next(&reader, &pair)) return;
    if (std::strcmp(pair.text, "HEADER") == 0) header = true;
    else group_reader_push_back(&reader);  // it may start the next section
  }
  if (!header) return;
  while (group_reader_next(&reader, &pair) && pair.code != 0) {
    if (pair.code != 9 || std::strncmp(pair.text, "$ACADVER", 8) != 0) continue;
    if (group_reader_next(&reader, &pair)) std::snprintf(version, capacity, "%s", pair.text);
    return;
  }
}

// Binary DXF: after its 22-byte sentinel each group is its code (one byte, 255 then two
// bytes, or always two bytes from R13 on) and its value in the code's own binary form.
const char kBinarySentinel[] = "AutoCAD Binary DXF\r\n\x1a";
const size_t kBinarySentinelSize = 22;

enum binary_kind { BIN_TEXT, BIN_REAL, BIN_INT16, BIN_INT32, BIN_INT64, BIN_BOOL, BIN_CHUNK, BIN_UNKNOWN };

binary_kind binary_kind_of(int c)
{
  if (in(c, 0, 9) || in(c, 100, 109) || in(c, 300, 309) || in(c, 320, 369) || in(c, 390, 399) ||
      in(c, 410, 419) || in(c, 430, 439) || in(c, 470, 481) || c == 999 || (in(c, 1000, 1009) && c != 1004))
    return BIN_TEXT;
  if (in(c, 10, 59) || in(c, 110, 149) || in(c, 210, 239) || in(c, 460, 469) || in(c, 1010, 1059)) return BIN_REAL;
  if (in(c, 60, 79) || in(c, 170, 179) || in(c, 270, 289) || in(c, 370, 389) || in(c, 400, 409) ||
      in(c, 1060, 1070))
    return BIN_INT16;
  if (in(c, 90, 99) || in(c, 420, 429) || in(c, 440, 459) || c == 1071) return BIN_INT32;
  if (in(c, 160, 169)) return BIN_INT64;
  if (in(c, 290, 299)) return BIN_BOOL;
  if (in(c, 310, 319) || c == 1004) return BIN_CHUNK;
  return BIN_UNKNOWN;
}

// The next binary group; only text values are kept (cut at 256 characters). 0 at the end
// of the file or at a code whose value form is not known.
int read_binary_group(FILE* file, int two_byte_codes, gw_group_pair* out)
{
  int a = std::fgetc(file);
  if (a == EOF) return 0;
  int code = a;
  if (two_byte_codes || a == 255) {
    int lo = two_byte_codes ? a : std::fgetc(file), hi = std::fgetc(file);
    if (lo == EOF || hi == EOF) return 0;
    code = int(int16_t(lo | hi << 8));
  }
  out->code = code;
  out->text[0] = 0;
  out->real = 0;
  out->integer = 0;
  out->handle = 0;
  size_t skip = 0;
  switch (binary_kind_of(code)) {
    case BIN_TEXT: {
      int n = 0, c;
      while ((c = std::fgetc(file)) != EOF && c != 0)
        if (n < GW_PAIR_TEXT_SIZE - 1) out->text[n++] = char(c);
      out->text[n] = 0;
      return c == EOF ? 0 : 1;
    }
    case BIN_REAL: case BIN_INT64: skip = 8; break;
    case BIN_INT16: skip = 2; break;
    case BIN_INT32: skip = 4; break;
    case BIN_BOOL: skip = 1; break;
    case BIN_CHUNK: {
      int n = std::fgetc(file);
      if (n == EOF) return 0;
      skip = size_t(n);
      break;
    }
    case BIN_UNKNOWN: return 0;
  }
  for (size_t i = 0; i < skip; ++i)
    if (std::fgetc(file) == EOF) return 0;
  return 1;
}

// "$ACADVER" of a binary DXF, by the same steps as for text: the HEADER section, then the
// value after the variable's name. The file stands just past the sentinel.
void read_binary_dxf_version(FILE* file, char* version, size_t capacity)
{
  long start = std::ftell(file);
  int a = std::fgetc(file), b = std::fgetc(file);
  int two_byte_codes = a == 0 && b == 0;  // the first group is 0 "SECTION"
  std::fseek(file, start, SEEK_SET);
  gw_group_pair pair;
  bool header = false;
  while (!header && read_binary_group(file, two_byte_codes, &pair)) {
    if (pair.code == 0 && std::strcmp(pair.text, "EOF") == 0) return;
    if (pair.code != 0 || std::strcmp(pair.text, "SECTION") != 0) continue;
    if (!read_binary_group(file, two_byte_codes, &pair)) return;
    header = pair.code == 2 && std::strcmp(pair.text, "HEADER") == 0;
  }
  if (!header) return;
  while (read_binary_group(file, two_byte_codes, &pair) && pair.code != 0) {
    if (pair.code != 9 || std::strcmp(pair.text, "$ACADVER") != 0) continue;
    if (read_binary_group(file, two_byte_codes, &pair) && pair.code == 1)
      std::snprintf(version, capacity, "%s", pair.text);
    return;
  }
}

// 1 when the open file starts with the binary DXF sentinel; the file then stands past it,
// else at its start again.
bool skip_binary_sentinel(FILE* file)
{
  char head[kBinarySentinelSize];
  if (std::fread(head, 1, sizeof head, file) == sizeof head &&
      std::memcmp(head, kBinarySentinel, kBinarySentinelSize) == 0)
    return true;
  std::fseek(file, 0, SEEK_SET);
  return false;
}

}  // namespace

void group_reader_init(gw_group_reader* reader, FILE* file, int upper_case)
{
  std::memset(reader, 0, sizeof *reader);
  reader->file = file;
  reader->upper_case = upper_case;
}

int group_reader_next(gw_group_reader* reader, gw_group_pair* out)
{
  if (reader->pushed_back) {
    reader->pushed_back = 0;
    if (reader->last.code != 999) {
      *out = reader->last;
      return 1;
    }
  }
  for (;;) {
    char code_line[GW_PAIR_TEXT_SIZE];
    if (!read_line(reader->file, reader->upper_case, code_line) || !code_line[0]) return 0;
    gw_group_pair& pair = reader->last;
    if (std::sscanf(code_line, "%d", &pair.code) != 1) return 0;
    read_line(reader->file, reader->upper_case, pair.text);
    if (pair.code == 999) continue;
    convert_value(&pair);
    *out = pair;
    return 1;
  }
}

void group_reader_push_back(gw_group_reader* reader)
{
  reader->pushed_back = 1;
}

int release_index_of_text(const char* version)
{
  if (!version) return GW_RELEASE_DEFAULT;
  for (int i = 0; i < int(sizeof kVersions / sizeof kVersions[0]); ++i)
    if (std::strcmp(version, kVersions[i]) == 0) return i;
  return GW_RELEASE_DEFAULT;
}

void drawing_version_text(const char* path, gw_drawing_kind kind, char* out, int capacity)
{
  char version[GW_PAIR_TEXT_SIZE] = "AC1009";
  FILE* file = path ? std::fopen(path, "rb") : nullptr;
  if (file) {
    if (kind == GW_DRAWING_DXF) {
      if (skip_binary_sentinel(file)) read_binary_dxf_version(file, version, sizeof version);
      else read_dxf_version(file, version, sizeof version);
    } else {
      // The first six bytes over the default; a short file keeps the rest of it.
      size_t n = std::fread(version, 1, 6, file);
      (void)n;
    }
    std::fclose(file);
  }
  if (capacity > 0) std::snprintf(out, size_t(capacity), "%s", version);
}

int drawing_release_index(const char* path, gw_drawing_kind kind)
{
  char version[GW_PAIR_TEXT_SIZE];
  drawing_version_text(path, kind, version, sizeof version);
  return release_index_of_text(version);
}

const char* millcore_refusal_reason(const char* version)
{
  const char* v = version ? version : "";
  // "AC10nn" with nn from 02 on: the releases since R2.5.
  bool numbered = std::strncmp(v, "AC10", 4) == 0 && v[4] >= '0' && v[4] <= '9' && v[5] >= '0' && v[5] <= '9';
  int number = numbered ? (v[4] - '0') * 10 + (v[5] - '0') : -1;
  if ((numbered && number < 2) || std::strncmp(v, "AC1.", 4) == 0 || std::strncmp(v, "AC2.", 4) == 0 ||
      std::strncmp(v, "MC0.", 4) == 0)
    return "too old";
  if (numbered && number > 24) return "too new";
  return "damaged";
}

gw_drawing_kind drawing_kind_of(const char* path)
{
  const char* dot = path ? std::strrchr(path, '.') : nullptr;
  const char* slash = path ? std::strrchr(path, '/') : nullptr;
  if (dot && (!slash || dot > slash) && strcasecmp(dot, ".dxf") == 0) return GW_DRAWING_DXF;
  return GW_DRAWING_DWG;
}
