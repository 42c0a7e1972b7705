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

int drawing_release_index(const char* path, gw_drawing_kind kind)
{
  char version[GW_PAIR_TEXT_SIZE] = "AC1009";
  FILE* file = path ? std::fopen(path, kind == GW_DRAWING_DXF ? "r" : "rb") : nullptr;
  if (!file) return release_index_of_text(version);
  if (kind == GW_DRAWING_DXF) {
    read_dxf_version(file, version, sizeof version);
  } else {
    // The first six bytes over the default; a short file keeps the rest of it.
    size_t n = std::fread(version, 1, 6, file);
    (void)n;
  }
  std::fclose(file);
  return release_index_of_text(version);
}

gw_drawing_kind drawing_kind_of(const char* path)
{
  const char* dot = path ? std::strrchr(path, '.') : nullptr;
  const char* slash = path ? std::strrchr(path, '/') : nullptr;
  if (dot && (!slash || dot > slash) && strcasecmp(dot, ".dxf") == 0) return GW_DRAWING_DXF;
  return GW_DRAWING_DWG;
}
