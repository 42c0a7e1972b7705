// Path and file-name helpers; one template body serves the narrow and the UTF-16 form.
#include "glyphwright/util/gw_path.h"

#include <cstdio>

#include "glyphwright/gw_errors.h"
#include "glyphwright/util/gw_chars.h"
#include "glyphwright/util/gw_filetest.h"
#include "platform/fs/fs.h"

using namespace gw_chars;

// Takes path texts apart and puts them back together, with the shared operations written as
// templates behind thin narrow and UTF-16 functions. Most of them start from split, which cuts a
// path into drive, folder, title and extension, and then join the pieces they want. That part is
// pure text work; finding a folder, a free or existing name, or an absolute path also asks the
// file system. Working buffers hold kMaxPath characters including the terminator, and many results
// are built in a local buffer and copied out last.
static const size_t kMaxPath = GW_MAX_PATH;

// A literal in the character form of C.
template <class C> static const C* lit(const char* a, const char16_t* w);
// The template argument picks the form, so one template body can use both kinds of literal.
template <> inline const char* lit<char>(const char* a, const char16_t*) { return a; }
template <> inline const char16_t* lit<char16_t>(const char*, const char16_t* w) { return w; }


// File-system questions in both character forms.
static int t_is_folder(const char* p) { return is_folder(p); }
static int t_is_folder(const gw_wchar* p) { return is_folder_w(p); }
static int t_exists(const char* p) { return file_exists(p); }
static int t_exists(const gw_wchar* p) { return file_exists_w(p); }
static int t_current_folder(char* out)
{
  return fs_current_folder(out, kMaxPath);
}
// The folder is read as UTF-8 first and widened afterwards; failure of either step gives -1.
static int t_current_folder(gw_wchar* out)
{
  char host[kMaxPath];
  if (fs_current_folder(host, sizeof host) != 0) return -1;
  return utf8_to_wide(host, out, int(kMaxPath)) < 0 ? -1 : 0;
}

// Parts of a path as the platform's splitter gives them.
template <class C> struct split_parts {
  // Room for the letter, the colon and the terminator.
  C drive[3];
  C dir[kMaxPath];
  C name[kMaxPath];
  C ext[kMaxPath];
};

// Cuts by text alone: "C:\fonts\a.b.otf" gives "C:", "\fonts\", "a.b" and ".otf". The folder keeps
// its trailing separator and the extension its dot, so the parts can be joined again without
// adding anything. A null path gives four empty parts.
template <class C> static void split(const C* path, split_parts<C>* s)
{
  s->drive[0] = s->dir[0] = s->name[0] = s->ext[0] = 0;
  if (!path) return;
  const C* p = path;
  if (p[0] && p[1] == ':') {
    s->drive[0] = p[0];
    s->drive[1] = ':';
    s->drive[2] = 0;
    p += 2;
  }
  const C* last_sep = nullptr;
  for (const C* q = p; *q; ++q)
    if (is_sep(*q)) last_sep = q;
  const C* file = p;
  if (last_sep) {
    size_t n = size_t(last_sep - p + 1);
    if (n > kMaxPath - 1) n = kMaxPath - 1;
    for (size_t i = 0; i < n; ++i) s->dir[i] = p[i];
    s->dir[n] = 0;
    file = last_sep + 1;
  }
  // The search starts behind the last separator, so a dot in a folder name is no extension. The
  // last dot wins, and a name such as ".cfg" is all extension with an empty title.
  const C* dot = nullptr;
  for (const C* q = file; *q; ++q)
    if (*q == '.') dot = q;
  size_t name_len = dot ? size_t(dot - file) : len(file);
  if (name_len > kMaxPath - 1) name_len = kMaxPath - 1;
  for (size_t i = 0; i < name_len; ++i) s->name[i] = file[i];
  s->name[name_len] = 0;
  if (dot) copy_n(s->ext, dot, kMaxPath);
}

template <class C> static void t_get_ext(const C* path, C* out)
{
  split_parts<C> s;
  split(path, &s);
  copy(out, s.ext);
}

// A null or empty ext asks whether the path has no extension at all. Otherwise the dot of ext is
// optional: "otf" and ".otf" both match "a.otf".
template <class C> static int t_has_ext(const C* path, const C* ext)
{
  C e[kMaxPath];
  t_get_ext(path, e);
  if (!ext || !*ext) return e[0] == 0 ? 1 : 0;
  if (ext[0] == '.') ++ext;
  if (e[0] == 0) return 0;
  return casecmp(e + 1, ext) == 0 ? 1 : 0;
}

template <class C> static void t_get_file_name(const C* path, C* out)
{
  // The parts are copied aside before out is written, so out may be the same buffer as path.
  split_parts<C> s;
  split(path, &s);
  copy(out, s.name);
  cat_n(out, s.ext, kMaxPath);
}

template <class C> static void t_get_file_title(const C* path, C* out)
{
  split_parts<C> s;
  split(path, &s);
  copy(out, s.name);
}

// The text behind the last separator counts as a file name even when it is a folder: "fonts/sub"
// gives "fonts/".
template <class C> static void t_drive_folder(const C* path, C* out)
{
  split_parts<C> s;
  split(path, &s);
  copy(out, s.drive);
  cat_n(out, s.dir, kMaxPath);
}

template <class C> static void t_add_slash(C* path)
{
  // A separator of either kind at the end is enough, and a path with no room for one more
  // character is left as it is.
  size_t n = len(path);
  // An empty path stays empty, so that a bare file name is not turned into a rooted one.
  if (n == 0 || is_sep(path[n - 1]) || n + 1 >= kMaxPath) return;
  path[n] = '\\';
  path[n + 1] = 0;
}

// An existing folder is taken whole, so "fonts/sub" gives "fonts/sub\" when it is a folder on disk
// and "fonts/" when it is not.
template <class C> static void t_get_folder(const C* path, C* out)
{
  if (path && *path && t_is_folder(path)) {
    // One character less than the buffer is allowed, which leaves room for the separator added
    // next.
    copy_n(out, path, kMaxPath - 1);
    t_add_slash(out);
    return;
  }
  t_drive_folder(path, out);
}

// A colon in second place is enough, so "C:a.otf" counts as absolute too. A single leading
// backslash does not count: "\fonts" still lacks a drive, and t_resolve_path relies on this to
// take the drive from its base.
template <class C> static int t_is_absolute(const C* path)
{
  if (!path || !path[0]) return 0;
  if (path[1] == ':') return 1;
  if (path[0] == '\\' && path[1] == '\\') return 1;
  return path[0] == '/' ? 1 : 0;  // the host's root
}

// Keeps the dot and swaps what follows. "a.otf" has 5 characters, its dot is found at 5 - 4 = 1,
// the text is ended at 2 and "def" is appended, giving "a.def". The dot of ext is optional; a null
// or empty ext cuts at the dot and leaves "a".
template <class C> static void t_change_ext(C* path, const C* ext)
{
  size_t n = len(path);
  long cut = -1;
  if (n >= 4 && path[n - 4] == '.') {
    cut = long(n - 4);
  } else {
    for (size_t i = 0; i < n; ++i)
      if (path[i] == '.') cut = long(i);
  }
  if (ext && *ext) {
    if (ext[0] == '.') ++ext;
    if (cut >= 0) {
      path[cut + 1] = 0;
    } else if (n + 1 < kMaxPath) {
      path[n] = '.';
      path[n + 1] = 0;
    }
    cat_n(path, ext, kMaxPath);
  } else if (cut >= 0) {
    path[cut] = 0;
  }
}

// ext is appended as it stands, so unlike in t_change_ext it must bring its own dot.
template <class C> static void t_default_ext(C* path, const C* ext)
{
  C e[kMaxPath];
  t_get_ext(path, e);
  if (e[0] == 0) cat_n(path, ext, kMaxPath);
}

// Everything up to the last separator stays; without a separator the whole text is replaced.
template <class C> static void t_replace_file_name(C* path, const C* name)
{
  long last = -1;
  for (size_t i = 0; path[i]; ++i)
    if (is_sep(path[i])) last = long(i);
  if (last < 0) {
    copy_n(path, name, kMaxPath);
    return;
  }
  path[last + 1] = 0;
  cat_n(path, name, kMaxPath);
}

// Rebuilding path in place works because split has copied its parts out first. "fonts/a.otf" with
// title "b" becomes "fonts/b.otf".
template <class C> static void t_replace_title(C* path, const C* title)
{
  split_parts<C> s;
  split(path, &s);
  copy(path, s.drive);
  cat_n(path, s.dir, kMaxPath);
  cat_n(path, title, kMaxPath);
  cat_n(path, s.ext, kMaxPath);
}

// A folder in name_source is dropped: "fonts/a.otf" with "lib/b.def" gives "fonts/b.def". A folder
// passed as folder_source must end in a separator, or its last step is taken for a file name.
template <class C> static void t_combine_path(const C* folder_source, const C* name_source, C* out)
{
  C tmp[kMaxPath];
  t_drive_folder(folder_source, tmp);
  split_parts<C> s;
  split(name_source, &s);
  cat_n(tmp, s.name, kMaxPath);
  cat_n(tmp, s.ext, kMaxPath);
  copy(out, tmp);
}

// Takes off one separator at most: "a//" becomes "a/".
template <class C> static void t_strip_slash(C* path)
{
  size_t n = len(path);
  if (n > 0 && is_sep(path[n - 1])) path[n - 1] = 0;
}

// Puts the current folder before a relative path but leaves "." and ".." steps in place. When the
// current folder cannot be read, the path comes out still relative.
template <class C> static void t_absolute_path(const C* path, C* out)
{
  C tmp[kMaxPath];
  if (t_is_absolute(path)) {
    copy_n(out, path, kMaxPath);
    return;
  }
  // No drive letters here: the current drive is the host's root.
  tmp[0] = 0;
  if (!path || path[0] != '\\') {
    if (t_current_folder(tmp) != 0) tmp[0] = 0;
    if (tmp[0] && !is_sep(tmp[len(tmp) - 1])) cat_n(tmp, lit<C>("/", u"/"), kMaxPath);
  }
  cat_n(tmp, path, kMaxPath);
  copy(out, tmp);
}

// Completes path in place, so its buffer must hold kMaxPath characters. This is stricter than
// t_is_absolute: "C:a.otf" is not full yet and becomes the current folder, a slash and "a.otf".
// Both "." and an empty path become the current folder with a trailing separator. Returns -1 with
// path unchanged when the current folder cannot be read.
template <class C> static int t_make_full_path(C* path)
{
  size_t n = len(path);
  if (n > 2 && ((path[1] == ':' && is_sep(path[2])) || (path[0] == '\\' && path[1] == '\\'))) return 0;
  if (n > 0 && path[0] == '/') return 0;
  C cur[kMaxPath];
  if (t_current_folder(cur) != 0) return -1;
  C out[kMaxPath];
  copy(out, cur);
  const C* rest = path;
  if (n == 1 && path[0] == '.') {
    rest = lit<C>("", u"");
  } else if (n >= 2 && path[1] == ':') {
    // A drive-relative path: every drive's current folder is the current folder here.
    rest = path + 2;
  } else if (n > 0 && path[0] == '\\') {
    copy_n(out, path, kMaxPath);  // rooted on the current drive, which is the host's root
    copy(path, out);
    return 0;
  }
  if (len(out) == 0 || !is_sep(out[len(out) - 1])) cat_n(out, lit<C>("/", u"/"), kMaxPath);
  cat_n(out, rest, kMaxPath);
  copy(path, out);
  return 0;
}

// Folds "." and ".." steps of a path; the root part (drive and separator, network server and
// share, or '/') is kept.
template <class C> static void normalise(const C* in, C* out)
{
  // One backslash anywhere makes it the separator of the whole result, so mixed paths come out
  // uniform.
  C sep = '/';
  for (const C* p = in; *p; ++p)
    if (*p == '\\') { sep = '\\'; break; }
  size_t root = 0;
  C buf[kMaxPath];
  size_t o = 0;
  if (in[0] && in[1] == ':') {
    buf[o++] = in[0];
    buf[o++] = ':';
    root = 2;
    if (is_sep(in[2])) { buf[o++] = sep; root = 3; }
  } else if (in[0] == '\\' && in[1] == '\\') {
    buf[o++] = '\\';
    buf[o++] = '\\';
    root = 2;
  } else if (is_sep(in[0])) {
    buf[o++] = sep;
    root = 1;
  }
  // A ".." step never goes back beyond this mark, so "/../a" gives "/a".
  size_t floor = o;
  const C* p = in + root;
  // Steps are copied one behind the other, and ".." takes the last one off again. For
  // "/a/../b.otf" o goes from 1 to 3 and back to 1, and the result is "/b.otf". Skipping empty
  // steps also merges doubled separators.
  while (*p) {
    const C* start = p;
    while (*p && !is_sep(*p)) ++p;
    size_t seg = size_t(p - start);
    bool trailing = *p != 0;
    if (*p) ++p;
    if (seg == 0 || (seg == 1 && start[0] == '.')) continue;
    if (seg == 2 && start[0] == '.' && start[1] == '.') {
      if (o > floor) {
        --o;  // drop the separator behind the last step, then the step
        while (o > floor && !is_sep(buf[o - 1])) --o;
      }
      continue;
    }
    // One place stays free for the terminator; characters that do not fit are dropped.
    for (size_t i = 0; i < seg && o + 1 < kMaxPath; ++i) buf[o++] = start[i];
    if (trailing && o + 1 < kMaxPath) buf[o++] = sep;
  }
  buf[o] = 0;
  copy(out, buf);
}

// An absolute path is copied, and one with a leading backslash takes only the drive of base;
// neither is folded. Any other path is joined to the folder of base and then folded:
// "/fonts/a.otf" with "../b.def" gives "/fonts/../b.def" and from that "/b.def".
template <class C> static void t_resolve_path(const C* base, const C* path, C* out)
{
  if (t_is_absolute(path)) {
    copy_n(out, path, kMaxPath);
    return;
  }
  C tmp[kMaxPath];
  if (path && is_sep(path[0])) {
    tmp[0] = 0;
    if (base && base[0] && base[1] == ':') {
      tmp[0] = base[0];
      tmp[1] = ':';
      tmp[2] = 0;
    }
    cat_n(tmp, path, kMaxPath);
    copy(out, tmp);
    return;
  }
  // base may name a file or an existing folder. A null base gives an empty folder, which makes the
  // path relative to the current folder.
  t_get_folder(base, tmp);
  cat_n(tmp, path, kMaxPath);
  // This must come before folding when base is itself relative, since normalise would drop a ".."
  // that leads above the first step.
  if (!t_is_absolute(tmp)) {
    C abs[kMaxPath];
    t_absolute_path(tmp, abs);
    copy(tmp, abs);
  }
  normalise(tmp, out);
}

// out is written only when the file exists, so after a 0 it still holds what the caller had there.
template <class C> static int t_find_beside(const C* base, const C* file, C* out)
{
  C tmp[kMaxPath];
  t_combine_path(base, file, tmp);
  if (!t_exists(tmp)) return 0;
  copy(out, tmp);
  return 1;
}

// Formats base, a three-digit number, a dot and the extension.
template <class C> static void numbered(const C* base, int number, const C* ext, C* out, size_t capacity)
{
  char digits[12];
  std::snprintf(digits, sizeof digits, "%03d", number);
  C d[12];
  from_ascii(d, digits);
  out[0] = 0;
  cat_n(out, base, capacity);
  cat_n(out, d, capacity);
  cat_n(out, lit<C>(".", u"."), capacity);
  cat_n(out, ext, capacity);
}

// Tries 001 to 999 and puts the first name not in use into base. Nothing is created, so the same
// base gives the same name until a file is saved under it. When no number is free or the name is
// too long, base only gets the dot and ext, and the result is 0.
template <class C> static int t_numbered_name(C* base, const C* ext)
{
  // Larger than kMaxPath, so that an overlong name shows its length below instead of being cut to
  // a different name.
  C name[520];
  for (int i = 1; i <= 999; ++i) {
    numbered(base, i, ext, name, 520);
    if (len(name) >= kMaxPath) break;  // a name that does not fit the caller's buffer is no choice
    if (!t_exists(name)) {
      copy(base, name);
      return 1;
    }
  }
  cat_n(base, lit<C>(".", u"."), kMaxPath);
  cat_n(base, ext, kMaxPath);
  return 0;
}

void get_ext(const char* path, char* out) { t_get_ext(path, out); }
void get_ext_w(const gw_wchar* path, gw_wchar* out) { t_get_ext(path, out); }
// The dot counts: "a.otf" gives 4.
int ext_length(const char* path)
{
  char e[kMaxPath];
  t_get_ext(path, e);
  return int(len(e));
}
int has_ext(const char* path, const char* ext) { return t_has_ext(path, ext); }
int has_ext_w(const gw_wchar* path, const gw_wchar* ext) { return t_has_ext(path, ext); }
void get_file_name(const char* path, char* out) { t_get_file_name(path, out); }
void get_file_name_w(const gw_wchar* path, gw_wchar* out) { t_get_file_name(path, out); }
// Each call overwrites the result of the one before, and find_def_file calls this too, so copy the
// text if it is needed longer.
const char* file_name_of(const char* path)
{
  static char s_name[kMaxPath];  // result buffer of this one function
  t_get_file_name(path, s_name);
  return s_name;
}
const gw_wchar* file_name_of_w(const gw_wchar* path)
{
  static gw_wchar s_name[kMaxPath];  // result buffer of this one function
  t_get_file_name(path, s_name);
  return s_name;
}
void get_file_title(const char* path, char* out) { t_get_file_title(path, out); }
void get_file_title_w(const gw_wchar* path, gw_wchar* out) { t_get_file_title(path, out); }
void get_folder(const char* path, char* out) { t_get_folder(path, out); }
void get_folder_w(const gw_wchar* path, gw_wchar* out) { t_get_folder(path, out); }
void folder_of(const char* path, char* out) { t_get_folder(path, out); }
void folder_of_w(const gw_wchar* path, gw_wchar* out) { t_get_folder(path, out); }
void get_drive_folder(const char* path, char* out) { t_drive_folder(path, out); }
int has_drive(const char* path) { return path && path[0] && path[1] == ':' ? 1 : 0; }
int is_absolute(const char* path) { return t_is_absolute(path); }
int is_absolute_w(const gw_wchar* path) { return t_is_absolute(path); }
void change_ext(char* path, const char* ext) { t_change_ext(path, ext); }
void change_ext_w(gw_wchar* path, const gw_wchar* ext) { t_change_ext(path, ext); }
void default_ext(char* path, const char* ext) { t_default_ext(path, ext); }
void default_ext_w(gw_wchar* path, const gw_wchar* ext) { t_default_ext(path, ext); }
void replace_file_name(char* path, const char* name) { t_replace_file_name(path, name); }
void replace_file_name_w(gw_wchar* path, const gw_wchar* name) { t_replace_file_name(path, name); }
void replace_title(char* path, const char* title) { t_replace_title(path, title); }
void replace_title_w(gw_wchar* path, const gw_wchar* title) { t_replace_title(path, title); }
void combine_path(const char* a, const char* b, char* out) { t_combine_path(a, b, out); }
void combine_path_w(const gw_wchar* a, const gw_wchar* b, gw_wchar* out) { t_combine_path(a, b, out); }
void add_slash(char* path) { t_add_slash(path); }
void add_slash_w(gw_wchar* path) { t_add_slash(path); }
void strip_slash(char* path) { t_strip_slash(path); }
void strip_slash_w(gw_wchar* path) { t_strip_slash(path); }
void absolute_path(const char* path, char* out) { t_absolute_path(path, out); }
void absolute_path_w(const gw_wchar* path, gw_wchar* out) { t_absolute_path(path, out); }
int make_full_path(char* path) { return t_make_full_path(path); }
int make_full_path_w(gw_wchar* path) { return t_make_full_path(path); }
void resolve_path(const char* base, const char* path, char* out) { t_resolve_path(base, path, out); }
void resolve_path_w(const gw_wchar* base, const gw_wchar* path, gw_wchar* out) { t_resolve_path(base, path, out); }

// Works on text alone, unlike t_resolve_path: no disk test, no current folder and no folding. A
// base without drive and folder leaves path relative. path must not be null.
void resolve_against(char* path, const char* base)
{
  if (is_absolute(path)) return;
  char tmp[kMaxPath];
  tmp[0] = 0;
  if (path[0] == '\\' || path[0] == '/') {
    if (has_drive(base)) {
      tmp[0] = base[0];
      tmp[1] = ':';
      tmp[2] = 0;
    }
  } else {
    t_drive_folder(base, tmp);
    // Matters for a base such as "C:a.otf", whose drive and folder are just "C:"; a folder part
    // already ends in a separator.
    t_add_slash(tmp);
  }
  cat_n(tmp, path, kMaxPath);
  copy(path, tmp);
}

int find_beside(const char* base, const char* file, char* out) { return t_find_beside(base, file, out); }
int find_beside_w(const gw_wchar* base, const gw_wchar* file, gw_wchar* out) { return t_find_beside(base, file, out); }

// Looks where path points, then in folder, or in the current folder when folder is null. path is
// rewritten on the way and after a first miss holds the second candidate, even when the result is
// 0.
int find_def_file(char* path, const char* folder)
{
  change_ext(path, "def");
  if (file_openable(path)) return 1;
  char tmp[kMaxPath];
  copy_n(tmp, folder ? folder : "", kMaxPath);
  t_add_slash(tmp);
  cat_n(tmp, file_name_of(path), kMaxPath);
  copy(path, tmp);
  return file_openable(path);
}

// suffix goes between title and extension: "a.otf" with "_1" ends in "a_1.otf". Without a temp
// folder the bare name is given.
int make_temp_path(const char* path, char* out, const char* suffix)
{
  char tmp[kMaxPath];
  if (fs_temp_folder(tmp, sizeof tmp) != 0) tmp[0] = 0;
  split_parts<char> s;
  split(path, &s);
  cat_n(tmp, s.name, kMaxPath);
  cat_n(tmp, suffix ? suffix : "", kMaxPath);
  cat_n(tmp, s.ext, kMaxPath);
  copy(out, tmp);
  return 0;
}

// A null path or a bare "C:" changes nothing, and the result is 0 in every case.
int change_folder(const char* path)
{
  if (!path) return 0;
  // No drives to switch here; a drive prefix is dropped.
  const char* p = (path[0] && path[1] == ':') ? path + 2 : path;
  if (*p) fs_change_folder(p);
  return 0;
}

int numbered_name(char* base, const char* ext) { return t_numbered_name(base, ext); }
int numbered_name_w(gw_wchar* base, const gw_wchar* ext) { return t_numbered_name(base, ext); }

int display_path_w(const gw_wchar* path, gw_wchar* out)
{
  // The host has no shell display names: the path is its own display form.
  copy_n(out, path, kMaxPath);
  return 0;
}

void path_base_name(const char* path, char* out) { t_get_file_title(path, out); }

void file_name_extension(const char* path, char* out)
{
  // A full-size buffer comes first because t_get_ext can write 259 characters, while out needs
  // room for only 256.
  char e[kMaxPath];
  t_get_ext(path, e);
  copy_n(out, e, 256);
}
