// Files, folders, temporary folder and copies.
#include "glyphwright/util/gw_files.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "glyphwright/gw_errors.h"
#include "glyphwright/util/gw_chars.h"
#include "glyphwright/util/gw_filetest.h"
#include "glyphwright/util/gw_ini.h"
#include "glyphwright/util/gw_path.h"
#include "platform/fs/fs.h"
#include "platform/fs/fs_replace.h"
#include "platform/ui/ui.h"

using namespace gw_chars;

static const size_t kMax = GW_MAX_PATH;

// Module state of the file layer.
struct gw_files_state {
  fs_find_handle walk;  // the find handle shared by the flat walkers (null between walks)
  char message[2048];   // the shared message buffer of open_or_warn
};
static gw_files_state s_files;

FILE* host_fopen(const char* path, const char* mode)
{
  char native[4096];
  if (!path || !*path || fs_native_path(path, native, sizeof native) != 0) return nullptr;
  return std::fopen(native, mode);
}

static int host_remove(const char* path)
{
  char native[4096];
  if (fs_native_path(path, native, sizeof native) != 0) return -1;
  return std::remove(native);
}

// folder + separator + name, the separator only where missing.
static void join(const char* folder, const char* name, char* out, size_t capacity)
{
  out[0] = 0;
  cat_n(out, folder ? folder : "", capacity);
  size_t n = len(out);
  if (n > 0 && !is_sep(out[n - 1]) && n + 1 < capacity) {
    out[n] = '\\';
    out[n + 1] = 0;
  }
  cat_n(out, name ? name : "", capacity);
}

static int to_host(const gw_wchar* w, char* out)
{
  return wide_path_to_host(w, out);
}

int file_exists_rel(const char* path, char* out)
{
  if (out) out[0] = 0;
  if (!path || !*path) return 0;
  if (is_absolute(path)) return file_openable(path);
  char abs[kMax];
  absolute_path(path, abs);
  if (out) copy(out, abs);
  return file_openable(abs);
}

int probe_shape_file_kind(const char* path)
{
  FILE* fp = host_fopen(path, "rb");
  if (!fp) return -2;
  unsigned char b[4] = {0, 0, 0, 0};
  size_t n = std::fread(b, 1, 4, fp);
  std::fclose(fp);
  if (n >= 1 && (b[0] == ';' || b[0] == '*')) return -1;
  if (n == 4 && b[0] == 0 && b[1] == 0 && b[2] == 0x27 && b[3] == 0x0A) return 1;
  return 0;
}

int guess_separator(const char* path)
{
  FILE* fp = open_or_warn(path, "rb", 78, nullptr, 0);
  if (!fp) return ',';
  int commas = 0, semicolons = 0, lines = 0;
  for (int i = 0; i < 5001; ++i) {
    int c = std::fgetc(fp);
    if (c == EOF) break;
    if (c == ',') ++commas;
    else if (c == ';') ++semicolons;
    else if (c == '\n' && ++lines >= 51) break;
  }
  std::fclose(fp);
  return semicolons > 2 * commas ? ';' : ',';
}

FILE* open_or_warn(const char* path, const char* mode, int message_number, FILE* close_first, int show_box)
{
  if (close_first) std::fclose(close_first);
  FILE* fp = host_fopen(path, mode);
  if (fp) return fp;
  int err = errno ? errno : ENOENT;
  char first[1200];
  std::snprintf(first, sizeof first, res_text_nl(message_number), path ? path : "");
  std::snprintf(s_files.message, sizeof s_files.message, "%s\n%s\n", first, std::strerror(err));
  warn_user(s_files.message, show_box);
  return nullptr;
}

int reopen_or_warn(FILE** slot, const char* path, const char* mode, int message_number, int failure_code, int level)
{
  if (!slot) return failure_code;
  FILE* old = *slot;
  *slot = open_or_warn(path, mode, message_number, old, level > 1 ? 1 : 0);
  return (*slot || level > 1) ? 0 : failure_code;
}

int read_text_line(char* buffer, FILE* stream)
{
  int n = 0, c = EOF;
  bool any = false;
  while ((c = std::fgetc(stream)) != EOF) {
    any = true;
    if (c == '\n') break;
    if (n < 511) buffer[n++] = char(c);
  }
  if (n > 0 && buffer[n - 1] == '\r' && c == '\n') --n;  // text mode: CR LF reads as a newline
  buffer[n] = 0;
  return any ? 10 : -1;
}

long tell_file(FILE* stream) { return std::ftell(stream); }
long long tell_file64(FILE* stream) { return (long long)ftello(stream); }
int seek_file(FILE* stream, long position) { return std::fseek(stream, position, SEEK_SET); }
int seek_file64(FILE* stream, long long position) { return fseeko(stream, (off_t)position, SEEK_SET); }

int get_module_folder(char* out, int mode)
{
  char path[kMax];
  if (mode == 2) {
    copy_n(path, out, kMax);
  } else if (fs_module_path(path, sizeof path) != 0) {
    out[0] = 0;
    return -1;
  }
  get_folder(path, out);
  return 0;
}

int make_folder(const char* path, int report)
{
  if (!path || !*path || is_folder(path)) return 0;
  if (fs_make_folder(path) == 0) {
    fs_make_writable(path);
    return 0;
  }
  if (report) {
    const std::string msg = std::string("Unable to create the folder\n\n") + path;
    ui_message_box(nullptr, msg.c_str(), res_text_a(10), UI_MB_ICONWARNING);
  }
  return -1;
}

int make_folder_w(const gw_wchar* path, int report)
{
  char host[1024];
  if (to_host(path, host) != 0) return -1;
  return make_folder(host, report);
}

int get_appdata_folder(char* out)
{
  out[0] = 0;
  if (fs_user_config_folder(out, kMax) != 0) {
    out[0] = 0;
    return -1;
  }
  if (!is_folder(out) && fs_make_folder(out) != 0) {
    char msg[kMax + 64];
    std::snprintf(msg, sizeof msg, "No write permissions for user folder:\n\n%s", out);
    ui_message_box(nullptr, msg, "Error: No write access.", UI_MB_OK);
    return -1;
  }
  return out[0] ? 0 : -1;
}

// 1 when a file can be made in the probe's folder: a temporary of a name of its own, made
// exclusively (a file or link planted at the probe's name is never opened) and removed.
static int probe_writable(const char* probe)
{
  char made[kMax + 64];
  const int fd = fs_replace_create(probe, 0600, made, sizeof made);
  if (fd < 0) return 0;
  fs_replace_abandon(fd, made);
  return 1;
}

int can_write_folder(const char* folder)
{
  char probe[kMax];
  get_folder(folder, probe);
  cat_n(probe, "MAPWR.CAD", kMax);
  if (!probe_writable(probe)) {
    char msg[kMax + 600];
    std::snprintf(msg, sizeof msg, res_text_a(177), folder ? folder : "");
    warn_user(msg, 1);
    return 0;
  }
  return 1;
}

int can_write_folder_w(const gw_wchar* folder)
{
  char host[1024];
  if (to_host(folder, host) != 0) return 0;
  char probe[kMax];
  get_folder(host, probe);
  cat_n(probe, "MAPWR.CAD", kMax);
  if (!probe_writable(probe)) {
    char msg[kMax + 600];
    std::snprintf(msg, sizeof msg, res_text_a(177), w2a_b(folder));
    warn_user(msg, 0);
    return 0;
  }
  return 1;
}

int folder_writable(const char* folder) { return can_write_folder(folder); }

int can_write_to(const char* path)
{
  if (is_cdrom_path(path)) {
    char msg[kMax + 600];
    std::snprintf(msg, sizeof msg, res_text_a(200), path);
    warn_user(msg, 0);
    return 0;
  }
  char folder[kMax];
  get_drive_folder(path, folder);
  return can_write_folder(folder);
}

int get_temp_folder(const char* start_folder, char* out)
{
  char dir[kMax];
  ini_get_string("TmpDir", "", dir, int(kMax) - 1);
  if (dir[0]) {
    add_slash(dir);
    if (can_write_folder(dir)) {
      copy(out, dir);
      return 0;
    }
  }
  if (start_folder && *start_folder) fs_change_folder(start_folder);
  if (fs_temp_folder(out, kMax) != 0) {
    copy(out, "/tmp/");
    return -1;
  }
  return 0;
}

// Starts the shared walk over folder\pattern; the first entry in *d, or 0 when none.
static int walk_first(const char* folder, const char* pattern, fs_find_data* d, char* base)
{
  copy_n(base, folder ? folder : "", kMax);
  strip_slash(base);
  const std::string spec = std::string(base) + "\\" + (pattern ? pattern : "*.*");
  if (s_files.walk) fs_find_close(s_files.walk);
  s_files.walk = fs_find_first(spec.c_str(), d);
  return s_files.walk ? 1 : 0;
}

static int walk_close(void)
{
  int r = s_files.walk ? fs_find_close(s_files.walk) : 0;
  s_files.walk = nullptr;
  return r;
}

int delete_matching(const char* folder, const char* pattern)
{
  fs_find_data d;
  char base[kMax], full[kMax * 2];
  if (!walk_first(folder, pattern, &d, base)) return 0;
  do {
    std::snprintf(full, sizeof full, "%s\\%s", base, d.name);
    host_remove(full);
    if (is_plain_file(full)) fs_delete_file(full);
  } while (fs_find_next(s_files.walk, &d));
  return walk_close();
}

int delete_matching_w(const gw_wchar* folder, const gw_wchar* pattern)
{
  char f[1024], p[1024];
  if (to_host(folder, f) != 0 || to_host(pattern, p) != 0) return 0;
  fs_find_data d;
  char base[kMax], full[kMax * 2];
  if (!walk_first(f, p, &d, base)) return 0;
  do {
    std::snprintf(full, sizeof full, "%s\\%s", base, d.name);
    host_remove(full);
  } while (fs_find_next(s_files.walk, &d));
  return walk_close();
}

int clear_folder(const char* folder)
{
  if (!folder || len(folder) < 3) return 0;
  delete_matching(folder, "*.*");
  char base[kMax];
  copy_n(base, folder, kMax);
  strip_slash(base);
  return fs_remove_folder(base) == 0 ? 0 : errno;
}

int clear_folder_w(const gw_wchar* folder)
{
  char f[1024];
  if (to_host(folder, f) != 0) return 0;
  return clear_folder(f);
}

int remove_tree(const char* folder)
{
  char base[kMax], spec[kMax * 2], full[kMax * 2];
  copy_n(base, folder ? folder : "", kMax);
  strip_slash(base);
  if (!*base) return -1;
  if (fs_is_link(base)) return host_remove(base) == 0 ? 0 : -1;  // the link goes, its target stays
  std::snprintf(spec, sizeof spec, "%s\\*.*", base);
  fs_find_data d;
  fs_find_handle h = fs_find_first(spec, &d);  // its own handle: the walk recurses
  if (h) {
    do {
      std::snprintf(full, sizeof full, "%s\\%s", base, d.name);
      if (d.is_folder && !d.is_link) remove_tree(full);
      else host_remove(full);
    } while (fs_find_next(h, &d));
    fs_find_close(h);
  }
  return fs_remove_folder(base) == 0 ? 0 : -1;
}

int remove_tree_w(const gw_wchar* folder)
{
  char f[1024];
  if (to_host(folder, f) != 0) return -1;
  return remove_tree(f);
}

int count_matching(const char* folder, const char* pattern)
{
  fs_find_data d;
  char base[kMax];
  if (!walk_first(folder, pattern, &d, base)) return 0;
  int n = 0;
  do ++n;
  while (fs_find_next(s_files.walk, &d));
  walk_close();
  return n;
}

int scan_matching(const char* folder, const char* pattern)
{
  fs_find_data d;
  char base[kMax];
  if (!walk_first(folder, pattern, &d, base)) return -1;
  while (fs_find_next(s_files.walk, &d)) {
  }
  return walk_close();
}

int copy_named_file(const char* name, const char* target_folder, const char* source_folder, int fail_if_exists)
{
  char src[kMax * 2], dst[kMax * 2];
  std::snprintf(src, sizeof src, "%s\\%s", source_folder ? source_folder : "", name ? name : "");
  std::snprintf(dst, sizeof dst, "%s\\%s", target_folder ? target_folder : "", name ? name : "");
  return fs_copy_file(src, dst, fail_if_exists) == 0 ? 1 : 0;
}

int shell_copy(const char* target, const char* source)
{
  if (!source || !*source || !target || !*target) return 1;
  char dst[kMax * 2];
  if (is_folder(target)) join(target, file_name_of(source), dst, sizeof dst);
  else copy_n(dst, target, sizeof dst);
  return fs_copy_file(source, dst, 0) == 0 ? 0 : 1;
}

int shell_copy_w(const gw_wchar* target, const gw_wchar* source)
{
  char t[1024], s[1024];
  if (to_host(target, t) != 0 || to_host(source, s) != 0) return 1;
  return shell_copy(t, s);
}

int copy_into_folder(const char* name, const char* target_folder, const char* source_folder, int overwrite)
{
  char src[kMax * 2], dst[kMax * 2];
  join(source_folder, name, src, sizeof src);
  join(target_folder, name, dst, sizeof dst);
  if (!overwrite) {
    if (file_exists(dst)) return GW_ERR_TARGET_EXISTS;
    // The copy itself refuses a target made meanwhile.
    int r = fs_copy_file(src, dst, 1);
    return r == 0 ? 0 : (r == -2 ? GW_ERR_TARGET_EXISTS : 1);
  }
  return shell_copy(dst, src);
}

int copy_into_folder_w(const gw_wchar* name, const gw_wchar* target_folder, const gw_wchar* source_folder, int overwrite)
{
  char n[1024], t[1024], s[1024];
  if (to_host(name, n) != 0 || to_host(target_folder, t) != 0 || to_host(source_folder, s) != 0) return 1;
  return copy_into_folder(n, t, s, overwrite);
}

int copy_matching(const char* target_folder, const char* source_folder, const char* pattern, int overwrite)
{
  fs_find_data d;
  char base[kMax];
  if (!walk_first(source_folder, pattern, &d, base)) return -1;
  do copy_into_folder(d.name, target_folder, base, overwrite);
  while (fs_find_next(s_files.walk, &d));
  return walk_close();
}

int copy_matching_w(const gw_wchar* target_folder, const gw_wchar* source_folder, const gw_wchar* pattern, int overwrite)
{
  char t[1024], s[1024], p[1024];
  if (to_host(target_folder, t) != 0 || to_host(source_folder, s) != 0 || to_host(pattern, p) != 0) return -1;
  return copy_matching(t, s, p, overwrite);
}

int copy_tree(const char* target_folder, const char* source_folder, const char* pattern, int overwrite)
{
  char target[kMax], source[kMax], spec[kMax * 2];
  copy_n(target, target_folder ? target_folder : "", kMax);
  copy_n(source, source_folder ? source_folder : "", kMax);
  strip_slash(target);
  strip_slash(source);
  if (make_folder(target, 1) != 0) return -1;
  std::snprintf(spec, sizeof spec, "%s\\%s", source, pattern ? pattern : "*.*");
  fs_find_data d;
  fs_find_handle h = fs_find_first(spec, &d);  // its own handle: the walk recurses
  if (!h) return -1;
  do {
    if (d.is_folder) {
      char s2[kMax * 2], t2[kMax * 2];
      std::snprintf(s2, sizeof s2, "%s\\%s", source, d.name);
      std::snprintf(t2, sizeof t2, "%s\\%s", target, d.name);
      if (len(s2) < kMax && len(t2) < kMax) copy_tree(t2, s2, pattern, overwrite);
    } else {
      copy_into_folder(d.name, target, source, overwrite);
    }
  } while (fs_find_next(h, &d));
  return fs_find_close(h);
}
