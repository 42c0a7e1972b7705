// Profile functions over a per-file cache that is refreshed whenever the file changes on disk.
#include "platform/ini/profile.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/fs/fs.h"

namespace {

struct ini_file {
  std::vector<std::string> lines;  // raw lines without their line ends
  long long mtime_ns = -1;         // stamp of the file when it was read (-1: missing)
  long long size = -1;
  bool loaded = false;             // lines hold the file's state at the stamp
};

std::mutex g_lock;
std::map<std::string, ini_file> g_cache;

}  // namespace

static std::string trim(const std::string& s)
{
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
  return s.substr(b, e - b);
}

static bool stamp_of(const std::string& path, long long* mtime, long long* size)
{
  struct stat st;
  if (stat(path.c_str(), &st) != 0) {
    *mtime = -1;
    *size = -1;
    return false;
  }
  *mtime = (long long)st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
  *size = (long long)st.st_size;
  return true;
}

static ini_file& load(const std::string& path)
{
  ini_file& f = g_cache[path];
  long long mt, sz;
  stamp_of(path, &mt, &sz);
  if (f.loaded && mt == f.mtime_ns && sz == f.size) return f;
  f.lines.clear();
  f.loaded = true;
  f.mtime_ns = mt;
  f.size = sz;
  FILE* fp = std::fopen(path.c_str(), "rb");
  if (!fp) return f;
  std::string line;
  int c;
  while ((c = std::fgetc(fp)) != EOF) {
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      f.lines.push_back(line);
      line.clear();
    } else {
      line += char(c);
    }
  }
  if (!line.empty()) {
    if (line.back() == '\r') line.pop_back();
    f.lines.push_back(line);
  }
  std::fclose(fp);
  return f;
}

// Section header name of a line, or false when the line is no header.
static bool section_name(const std::string& line, std::string* name)
{
  std::string t = trim(line);
  if (t.size() < 2 || t[0] != '[') return false;
  size_t close = t.find(']');
  if (close == std::string::npos) return false;
  *name = trim(t.substr(1, close - 1));
  return true;
}

// Key of a key=value line (trimmed), or false.
static bool key_of(const std::string& line, std::string* key, std::string* value)
{
  std::string t = trim(line);
  if (t.empty() || t[0] == ';') return false;
  size_t eq = t.find('=');
  if (eq == std::string::npos) return false;
  *key = trim(t.substr(0, eq));
  if (value) *value = trim(t.substr(eq + 1));
  return true;
}

// Range [begin, end) of the section's body lines; begin is the header's index. -1 when absent.
static int find_section(const ini_file& f, const char* section, size_t* end)
{
  std::string name;
  for (size_t i = 0; i < f.lines.size(); ++i) {
    if (section_name(f.lines[i], &name) && strcasecmp(name.c_str(), section) == 0) {
      size_t j = i + 1;
      while (j < f.lines.size() && !section_name(f.lines[j], &name)) ++j;
      *end = j;
      return int(i);
    }
  }
  return -1;
}

static std::string unquote(const std::string& v)
{
  if (v.size() >= 2 && ((v.front() == '"' && v.back() == '"') || (v.front() == '\'' && v.back() == '\'')))
    return v.substr(1, v.size() - 2);
  return v;
}

static int copy_limited(const std::string& s, char* out, int capacity)
{
  if (!out || capacity <= 0) return 0;
  int n = int(s.size());
  if (n > capacity - 1) n = capacity - 1;
  std::memcpy(out, s.data(), size_t(n));
  out[n] = 0;
  return n;
}

// A list of NUL-terminated entries with a final NUL, cut to the capacity as Windows does.
static int copy_list(const std::vector<std::string>& items, char* out, int capacity)
{
  if (!out || capacity <= 0) return 0;
  if (capacity == 1) {
    out[0] = 0;
    return 0;
  }
  int pos = 0;
  for (const std::string& s : items) {
    for (char c : s) {
      if (pos >= capacity - 2) {
        out[pos] = 0;
        out[pos + 1] = 0;
        return capacity - 2;
      }
      out[pos++] = c;
    }
    if (pos >= capacity - 1) break;
    out[pos++] = 0;
  }
  if (pos == 0) out[pos++] = 0;
  out[pos] = 0;
  return pos == 1 && items.empty() ? 0 : pos - (items.empty() ? 1 : 0);
}

int profile_get_string(const char* section, const char* key, const char* default_value,
                       char* out, int capacity, const char* file)
{
  std::string def = trim(default_value ? default_value : "");
  if (!file) return copy_limited(def, out, capacity);
  char native[4096];
  if (fs_native_path(file, native, sizeof native) != 0) return copy_limited(def, out, capacity);
  std::lock_guard<std::mutex> hold(g_lock);
  ini_file& f = load(native);
  std::string name, k, v;
  if (!section) {
    std::vector<std::string> names;
    for (const std::string& line : f.lines)
      if (section_name(line, &name)) names.push_back(name);
    return copy_list(names, out, capacity);
  }
  size_t end = 0;
  int begin = find_section(f, section, &end);
  if (!key) {
    std::vector<std::string> keys;
    if (begin >= 0)
      for (size_t i = size_t(begin) + 1; i < end; ++i)
        if (key_of(f.lines[i], &k, nullptr)) keys.push_back(k);
    return copy_list(keys, out, capacity);
  }
  if (begin >= 0) {
    for (size_t i = size_t(begin) + 1; i < end; ++i)
      if (key_of(f.lines[i], &k, &v) && strcasecmp(k.c_str(), key) == 0)
        return copy_limited(unquote(v), out, capacity);
  }
  return copy_limited(def, out, capacity);
}

int profile_get_int(const char* section, const char* key, int default_value, const char* file)
{
  if (!section || !key) return default_value;
  char buf[256];
  const char kMissing[] = "\x01";
  profile_get_string(section, key, kMissing, buf, sizeof buf, file);
  if (std::strcmp(buf, kMissing) == 0) return default_value;
  const char* p = buf;
  bool neg = false;
  if (*p == '-' || *p == '+') neg = *p++ == '-';
  long long v = 0;
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
    for (p += 2;; ++p) {
      int d = (*p >= '0' && *p <= '9') ? *p - '0'
            : (*p >= 'a' && *p <= 'f') ? *p - 'a' + 10
            : (*p >= 'A' && *p <= 'F') ? *p - 'A' + 10 : -1;
      if (d < 0) break;
      v = (v * 16 + d) & 0xffffffffLL;
    }
  } else {
    for (; *p >= '0' && *p <= '9'; ++p) v = (v * 10 + (*p - '0')) & 0xffffffffLL;
  }
  int r = int(uint32_t(v));
  return neg ? -r : r;
}

static bool save(const std::string& path, ini_file& f)
{
  std::string tmp = path + ".~ini" + std::to_string(getpid());
  FILE* fp = std::fopen(tmp.c_str(), "wb");
  if (!fp) return false;
  bool ok = true;
  for (const std::string& line : f.lines) {
    if (std::fwrite(line.data(), 1, line.size(), fp) != line.size() || std::fwrite("\r\n", 1, 2, fp) != 2) {
      ok = false;
      break;
    }
  }
  if (std::fclose(fp) != 0) ok = false;
  if (ok) ok = std::rename(tmp.c_str(), path.c_str()) == 0;
  if (!ok) {
    std::remove(tmp.c_str());
    return false;
  }
  stamp_of(path, &f.mtime_ns, &f.size);
  return true;
}

int profile_write_string(const char* section, const char* key, const char* value, const char* file)
{
  std::lock_guard<std::mutex> hold(g_lock);
  if (!section && !key && !value) {
    // Flush: every change is already on disk; forget the cached copies.
    if (file) {
      char native[4096];
      if (fs_native_path(file, native, sizeof native) == 0) g_cache.erase(native);
    } else {
      g_cache.clear();
    }
    return 1;
  }
  if (!file || !section) return 0;
  char native[4096];
  if (fs_native_path(file, native, sizeof native) != 0) return 0;
  ini_file& f = load(native);
  ini_file copy = f;
  size_t end = 0;
  int begin = find_section(copy, section, &end);
  std::string k;
  if (!key) {
    if (begin < 0) return 1;
    copy.lines.erase(copy.lines.begin() + begin, copy.lines.begin() + long(end));
  } else {
    int found = -1;
    if (begin >= 0)
      for (size_t i = size_t(begin) + 1; i < end; ++i)
        if (key_of(copy.lines[i], &k, nullptr) && strcasecmp(k.c_str(), key) == 0) {
          found = int(i);
          break;
        }
    if (!value) {
      if (found < 0) return 1;
      copy.lines.erase(copy.lines.begin() + found);
    } else {
      std::string line = std::string(key) + "=" + value;
      if (found >= 0) {
        copy.lines[size_t(found)] = line;
      } else if (begin >= 0) {
        size_t at = end;
        while (at > size_t(begin) + 1 && trim(copy.lines[at - 1]).empty()) --at;
        copy.lines.insert(copy.lines.begin() + long(at), line);
      } else {
        copy.lines.push_back(std::string("[") + section + "]");
        copy.lines.push_back(line);
      }
    }
  }
  if (!save(native, copy)) {
    g_cache.erase(native);
    return 0;
  }
  f = copy;
  return 1;
}
