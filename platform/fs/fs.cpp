// Host file and folder operations on POSIX.
#include "platform/fs/fs.h"
#include "platform/fs/fs_query.h"
#include "platform/fs/fs_replace.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// Wraps POSIX calls behind a C-style interface that takes paths with either slash and reports
// results as plain ints. A path argument first becomes a string with forward slashes, a null one
// becoming empty, and most queries answer 0 for an empty path before asking the system. Text
// results go back through one bounded copy into the caller's buffer. Folder listings are read and
// sorted in full on the first call, then handed out one by one from a heap record that the caller
// must close. File copies write to a temporary file, which is then committed or abandoned.
static std::string native(const char* path)
{
  std::string s = path ? path : "";
  std::replace(s.begin(), s.end(), '\\', '/');
  return s;
}

// Gives -1 when the text and its ending zero do not fit, leaving an empty string rather than a cut
// path: a capacity of 4 takes "abc" but not "abcd". With no buffer or zero capacity nothing is
// written.
static int copy_out(const std::string& s, char* out, size_t capacity)
{
  if (!out || capacity == 0) return -1;
  if (s.size() + 1 > capacity) {
    out[0] = 0;
    return -1;
  }
  std::memcpy(out, s.c_str(), s.size() + 1);
  return 0;
}

int fs_native_path(const char* path, char* out, size_t capacity)
{
  return copy_out(native(path), out, capacity);
}

int fs_is_folder(const char* path)
{
  struct stat st;
  std::string p = native(path);
  if (p.empty() || stat(p.c_str(), &st) != 0) return 0;
  return S_ISDIR(st.st_mode) ? 1 : 0;
}

// Whatever exists and is not a folder counts, so a FIFO or a device gives 1 too. Links are
// followed, and a dangling one gives 0.
int fs_is_file(const char* path)
{
  struct stat st;
  std::string p = native(path);
  if (p.empty() || stat(p.c_str(), &st) != 0) return 0;
  return S_ISDIR(st.st_mode) ? 0 : 1;
}

int fs_same_file(const char* a, const char* b)
{
  struct stat sa, sb;
  const std::string pa = native(a), pb = native(b);
  if (pa.empty() || pb.empty() || stat(pa.c_str(), &sa) != 0 || stat(pb.c_str(), &sb) != 0) return 0;
  // An inode number is unique only within one device, so both must agree. Hard links to one file,
  // and a link and its target, therefore compare as the same.
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino ? 1 : 0;
}

int fs_is_link(const char* path)
{
  struct stat st;
  std::string p = native(path);
  while (p.size() > 1 && p.back() == '/') p.pop_back();  // "link/" would name the target
  if (p.empty() || lstat(p.c_str(), &st) != 0) return 0;
  return S_ISLNK(st.st_mode) ? 1 : 0;
}

int fs_can_open(const char* path)
{
  // The check comes first because opening a folder read-only succeeds on POSIX.
  if (!fs_is_file(path)) return 0;
  int fd = open(native(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  close(fd);
  return 1;
}

// Null means either a regular file or a path that could not be examined, so a caller cannot tell a
// missing file by it. The symbolic link answer needs `follow_links` to be 0, as stat looks through
// links.
const char* fs_not_regular_kind(const char* path, int follow_links)
{
  struct stat st;
  std::string p = native(path);
  if (p.empty() || (follow_links ? stat(p.c_str(), &st) : lstat(p.c_str(), &st)) != 0 || S_ISREG(st.st_mode))
    return nullptr;
  return S_ISLNK(st.st_mode)                          ? "a symbolic link"
         : S_ISFIFO(st.st_mode)                       ? "a FIFO"
         : S_ISDIR(st.st_mode)                        ? "a folder"
         : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) ? "a device"
         : S_ISSOCK(st.st_mode)                       ? "a socket"
                                                      : "not a regular file";
}

int fs_open_regular_read(const char* path)
{
  // The open of the system services' files: it never waits and takes only a regular file to read.
  errno = 0;
  // errno is cleared beforehand so that a value left by an earlier call is not taken for the
  // reason of this failure.
  const int fd = fs_query_open(path, kFsAccessRead, kFsOpenExisting);
  if (fd < 0 && errno == 0) errno = ENOENT;  // nothing of that name
  return fd;
}

int fs_access(const char* path, int mode)
{
  // Bit 2 asks for writing and bit 4 for reading, so 6 needs both; with neither, only existence is
  // tested.
  int m = F_OK;
  if (mode & 2) m |= W_OK;
  if (mode & 4) m |= R_OK;
  return access(native(path).c_str(), m) == 0 ? 0 : -1;
}

int fs_make_folder(const char* path)
{
  std::string p = native(path);
  if (p.empty()) return -1;
  return mkdir(p.c_str(), 0777) == 0 ? 0 : -1;
}

int fs_remove_folder(const char* path)
{
  return rmdir(native(path).c_str()) == 0 ? 0 : -1;
}

int fs_delete_file(const char* path)
{
  std::string p = native(path);
  if (fs_is_folder(p.c_str())) return -1;
  return unlink(p.c_str()) == 0 ? 0 : -1;
}

int fs_make_writable(const char* path)
{
  struct stat st;
  std::string p = native(path);
  if (stat(p.c_str(), &st) != 0) return -1;
  // Adds write permission for the owner alone and keeps the rest: 0444 becomes 0644.
  return chmod(p.c_str(), st.st_mode | S_IWUSR) == 0 ? 0 : -1;
}

int fs_copy_file(const char* source, const char* target, int fail_if_exists)
{
  std::string src = native(source), dst = native(target);
  struct stat st;
  if (stat(src.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return -1;
  // -2 sets an existing target apart from the other failures, before anything is opened or
  // created.
  if (fail_if_exists && access(dst.c_str(), F_OK) == 0) return -2;
  if (fs_is_folder(dst.c_str())) return -1;
  int in = open(src.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return -1;
  char tmp[4096];
  // The data goes to `out`, whose temporary name is kept in `tmp` for the commit or abandon below.
  // The mask passes on the permission bits without set-user-ID, set-group-ID or sticky.
  int out = fs_replace_create(dst.c_str(), int(st.st_mode & 0777), tmp, sizeof tmp);
  if (out < 0) {
    close(in);
    return -1;
  }
  char buf[65536];
  bool ok = true;
  for (;;) {
    ssize_t n = read(in, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    if (n == 0) break;
    // A write may take fewer bytes than asked: if 4096 of 65536 go out, the next round starts at
    // `buf + 4096`. An interrupted call is repeated with nothing lost.
    for (ssize_t done = 0; done < n;) {
      ssize_t w = write(out, buf + done, size_t(n - done));
      if (w < 0) {
        if (errno == EINTR) continue;
        ok = false;
        break;
      }
      done += w;
    }
    if (!ok) break;
  }
  close(in);
  if (!ok) {
    fs_replace_abandon(out, tmp);
    return -1;
  }
  // The flag is passed on since the target may have appeared after the check above.
  return fs_replace_commit(out, tmp, dst.c_str(), fail_if_exists);
}

// Folds ASCII letters only, whatever the locale; callers pass unsigned char values so that bytes
// above 127 do not turn negative.
static int lower(int c)
{
  return (c >= 'A' && c <= 'Z') ? c + 32 : c;
}

static bool match_at(const char* p, const char* n)
{
  while (*p) {
    if (*p == '*') {
      while (*p == '*') ++p;
      if (!*p) return true;
      // Tries the rest of the pattern at successive places in the name, recursing for each: "*b"
      // on "aab" fails at "aab" and "ab", then matches at "b".
      for (; *n; ++n)
        if (match_at(p, n)) return true;
      return match_at(p, n);
    }
    if (!*n) return false;
    if (*p != '?' && lower((unsigned char)*p) != lower((unsigned char)*n)) return false;
    ++p;
    ++n;
  }
  return *n == 0;
}

int fs_wildcard_match(const char* pattern, const char* name)
{
  if (!pattern || !name) return 0;
  if (match_at(pattern, name)) return 1;
  size_t len = std::strlen(pattern);
  // A pattern ending in ".*" also takes names without a dot: "*.*" fails on "README" at first,
  // then its head "*" matches.
  if (len >= 2 && pattern[len - 2] == '.' && pattern[len - 1] == '*' && !std::strchr(name, '.')) {
    std::string head(pattern, len - 2);
    return match_at(head.c_str(), name) ? 1 : 0;
  }
  return 0;
}

struct fs_find_rec {
  std::vector<fs_find_data> entries;
  size_t next = 0;
};

fs_find_handle fs_find_first(const char* folder_and_pattern, fs_find_data* out)
{
  std::string all = native(folder_and_pattern);
  size_t slash = all.rfind('/');
  std::string folder = slash == std::string::npos ? "." : all.substr(0, slash);
  std::string pattern = slash == std::string::npos ? all : all.substr(slash + 1);
  // A pattern directly under the root, such as "/a*", leaves an empty folder part.
  if (folder.empty()) folder = "/";
  DIR* dir = opendir(folder.c_str());
  if (!dir) return nullptr;
  fs_find_rec* rec = new fs_find_rec;
  while (dirent* e = readdir(dir)) {
    if (!std::strcmp(e->d_name, ".") || !std::strcmp(e->d_name, "..")) continue;
    if (!fs_wildcard_match(pattern.c_str(), e->d_name)) continue;
    // Longer names are left out of the listing, which keeps the strcpy below within `name`.
    if (std::strlen(e->d_name) >= sizeof(fs_find_data::name)) continue;
    fs_find_data d{};
    std::strcpy(d.name, e->d_name);
    struct stat st;
    std::string full = folder + "/" + e->d_name;
    // lstat sees the link itself, and the stat after it describes the target. A dangling link is
    // still listed, with size 0 and not as a folder.
    if (lstat(full.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) d.is_link = 1;
    if (stat(full.c_str(), &st) == 0) {
      d.is_folder = S_ISDIR(st.st_mode) ? 1 : 0;
      d.size = d.is_folder ? 0 : (long long)st.st_size;
    }
    rec->entries.push_back(d);
  }
  closedir(dir);
  // readdir gives no set order. Names differing only in case are ordered by their bytes, so the
  // result is repeatable.
  std::sort(rec->entries.begin(), rec->entries.end(), [](const fs_find_data& a, const fs_find_data& b) {
    int c = strcasecmp(a.name, b.name);
    return c != 0 ? c < 0 : std::strcmp(a.name, b.name) < 0;
  });
  // No match gives null just as an unreadable folder does, so a handle given out holds at least
  // one entry.
  if (rec->entries.empty()) {
    delete rec;
    return nullptr;
  }
  if (out) *out = rec->entries[0];
  rec->next = 1;
  return rec;
}

int fs_find_next(fs_find_handle handle, fs_find_data* out)
{
  if (!handle || handle->next >= handle->entries.size()) return 0;
  if (out) *out = handle->entries[handle->next];
  ++handle->next;
  return 1;
}

int fs_find_close(fs_find_handle handle)
{
  delete handle;
  return 1;
}

static std::string with_slash(std::string s)
{
  if (s.empty() || s.back() != '/') s += '/';
  return s;
}

int fs_temp_folder(char* out, size_t capacity)
{
  const char* t = std::getenv("TMPDIR");
  std::string s = (t && *t) ? t : "/tmp";
  return copy_out(with_slash(s), out, capacity);
}

int fs_user_config_folder(char* out, size_t capacity)
{
  const char* x = std::getenv("XDG_CONFIG_HOME");
  // A relative value is passed over in favour of HOME; "/h" there gives "/h/.config/".
  if (x && x[0] == '/') return copy_out(with_slash(x), out, capacity);
  const char* h = std::getenv("HOME");
  if (!h || !*h) {
    if (out && capacity) out[0] = 0;
    return -1;
  }
  return copy_out(with_slash(h) + ".config/", out, capacity);
}

int fs_module_path(char* out, size_t capacity)
{
  char buf[4096];
  // readlink adds no ending zero, so one byte is held back for it.
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return -1;
  buf[n] = 0;
  return copy_out(buf, out, capacity);
}

int fs_current_folder(char* out, size_t capacity)
{
  char buf[4096];
  if (!getcwd(buf, sizeof buf)) return -1;
  return copy_out(buf, out, capacity);
}

int fs_change_folder(const char* path)
{
  return chdir(native(path).c_str()) == 0 ? 0 : -1;
}

// Gives 1 and the path as it exists on disk, or 0 when some part has no match. For "/Data/a.TXT"
// with "/data/a.txt" on disk, `done` grows from "/" to "/data/" to "/data/a.txt".
int fs_resolve_case(const char* path, char* out, size_t capacity)
{
  std::string p = native(path);
  if (p.empty()) return 0;
  struct stat st;
  if (stat(p.c_str(), &st) == 0) return copy_out(p, out, capacity) == 0 ? 1 : 0;
  std::string done = p[0] == '/' ? "/" : "";
  size_t pos = p[0] == '/' ? 1 : 0;
  while (pos <= p.size()) {
    size_t end = p.find('/', pos);
    if (end == std::string::npos) end = p.size();
    std::string part = p.substr(pos, end - pos);
    pos = end + 1;
    if (part.empty()) continue;
    std::string base = done.empty() ? "." : done;
    std::string candidate = done + part;
    // The exact spelling wins; the folder is searched only when it is not there.
    if (stat(candidate.c_str(), &st) != 0) {
      DIR* dir = opendir(base.c_str());
      if (!dir) return 0;
      std::vector<std::string> hits;
      while (dirent* e = readdir(dir))
        if (strcasecmp(e->d_name, part.c_str()) == 0) hits.push_back(e->d_name);
      closedir(dir);
      if (hits.empty()) return 0;
      // With several spellings the first in byte order is taken, so "README" comes before "readme"
      // regardless of folder order.
      std::sort(hits.begin(), hits.end());
      candidate = done + hits[0];
    }
    done = candidate;
    if (end < p.size()) done += '/';
  }
  return copy_out(done, out, capacity) == 0 ? 1 : 0;
}
