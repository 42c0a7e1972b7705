// Settings file access over the profile functions.
#include "glyphwright/util/gw_ini.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

#include "glyphwright/util/gw_chars.h"
#include "glyphwright/util/gw_path.h"
#include "platform/ini/profile.h"

// The current file and section of every get and put.
struct gw_ini_state {
  char file[288];
  char section[288];
};
static gw_ini_state s_ini;

void ini_set_file(const char* path)
{
  gw_chars::copy_n(s_ini.file, path ? path : "", sizeof s_ini.file);
}
void ini_set_section(const char* section)
{
  gw_chars::copy_n(s_ini.section, section ? section : "", sizeof s_ini.section);
}
const char* ini_current_file(void)
{
  return s_ini.file;
}
const char* ini_current_section(void)
{
  return s_ini.section;
}
void ini_flush(const char* path)
{
  (void)path;
  profile_write_string(nullptr, nullptr, nullptr, path);
}

static void index_key(int index, char* key)
{
  std::snprintf(key, 12, "%d", index);
}

int ini_get_string(const char* key, const char* default_value, char* out, int capacity)
{
  if (!out || capacity <= 0) return 0;
  char def[260];
  gw_chars::copy_n(def, default_value ? default_value : "", sizeof def);
  int n = profile_get_string(s_ini.section, key, def, out, capacity, s_ini.file);
  if (out[0] == 0) gw_chars::copy_n(out, def, size_t(capacity));
  return n;
}

int ini_get_string_n(int index, const char* default_value, char* out, int capacity)
{
  char key[12];
  index_key(index, key);
  return ini_get_string(key, default_value, out, capacity);
}

int ini_get_int(const char* key, int default_value)
{
  return profile_get_int(s_ini.section, key, default_value, s_ini.file);
}

int ini_get_int_n(int index, int default_value)
{
  char key[12];
  index_key(index, key);
  return ini_get_int(key, default_value);
}

double ini_get_double(const char* key, double default_value)
{
  char buf[80];
  int n = profile_get_string(s_ini.section, key, "", buf, sizeof buf, s_ini.file);
  double v;
  if (n <= 0 || std::sscanf(buf, "%15lf", &v) != 1) return default_value;
  return v;
}

double ini_get_double_n(int index, double default_value)
{
  char key[12];
  index_key(index, key);
  return ini_get_double(key, default_value);
}

double ini_get_nonzero_double(const char* key, double default_value)
{
  double v = ini_get_double(key, default_value);
  return (v > 1e-10 || v < -1e-10) ? v : default_value;
}

int ini_put_string(const char* key, const char* value)
{
  bool key_empty = !key || !*key, value_empty = !value || !*value;
  if (key_empty && value_empty) return profile_write_string(s_ini.section, nullptr, nullptr, s_ini.file);
  if (key_empty) return 0;  // a value without a key has nowhere to go
  return profile_write_string(s_ini.section, key, value, s_ini.file);
}

int ini_put_string_n(int index, const char* value)
{
  char key[12];
  index_key(index, key);
  return ini_put_string(key, value);
}

int ini_put_int(const char* key, int value)
{
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d", value);
  return ini_put_string(key, buf);
}

int ini_put_int_n(int index, int value)
{
  char key[12];
  index_key(index, key);
  return ini_put_int(key, value);
}

int ini_put_double(const char* key, double value)
{
  char buf[32];
  std::snprintf(buf, sizeof buf, "%lf", value);
  return ini_put_string(key, buf);
}

int ini_put_double_n(int index, double value)
{
  char key[12];
  index_key(index, key);
  return ini_put_double(key, value);
}

int ini_put_double_fine(const char* key, double value)
{
  char buf[32];
  std::snprintf(buf, sizeof buf, value < 0.000001 ? "%12.9lf" : "%lf", value);
  return ini_put_string(key, buf);
}

int ini_find_in_list(const char* path, const char* section, const char* text)
{
  ini_set_file(path);
  ini_set_section(section);
  int count = ini_get_int("num", 0);
  char item[259];
  for (int i = 0; i < count; ++i) {
    ini_get_string_n(i, "", item, sizeof item);
    if (text && strcasecmp(item, text) == 0) return i;
  }
  return -1;
}

// A stored folder compared with a folder that has its trailing separator.
static bool same_search_folder(const char* stored, const char* folder)
{
  char a[260];
  gw_chars::copy_n(a, stored, 259);
  add_slash(a);
  return strcasecmp(a, folder) == 0;
}

int ini_add_search_path(const char* folder, char (*list)[260], int* count, int capacity)
{
  if (!folder || !*folder || std::strlen(folder) >= 259) return -1;
  ini_flush(s_ini.file);
  char f[260];
  gw_chars::copy(f, folder);
  add_slash(f);
  ini_set_section("SearchPaths");
  char value[260];
  for (int i = 0; i < 100; ++i) {
    ini_get_string_n(i, "", value, 259);
    if (!value[0]) {
      if (!ini_put_string_n(i, f)) return -1;
      if (list && count && *count < capacity) gw_chars::copy(list[(*count)++], f);
      return 0;
    }
    if (same_search_folder(value, f)) return 1;
  }
  return 1;
}

int ini_remove_search_path(const char* folder)
{
  if (!folder || !*folder || std::strlen(folder) >= 259) return -1;
  char f[260];
  gw_chars::copy(f, folder);
  add_slash(f);
  ini_set_section("SearchPaths");
  char value[260];
  int result = 1;
  for (int i = 0; i < 100; ++i) {
    ini_get_string_n(i, "", value, 259);
    if (!value[0]) break;
    if (same_search_folder(value, f)) {
      ini_put_string_n(i, nullptr);
      result = 0;
      break;
    }
  }
  ini_flush(s_ini.file);
  return result;
}
