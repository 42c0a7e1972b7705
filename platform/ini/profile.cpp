// Profile functions over a per-file cache that is refreshed whenever the file changes on disk.
#include "platform/ini/profile.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

#include "platform/fs/fs.h"
#include "platform/fs/fs_replace.h"

namespace {

// The first section of a name: where it lies and its keys.
struct ini_section {
  size_t header = 0;                              // line of the section header
  size_t end = 0;                                 // line of the next header, or the line count
  std::unordered_map<std::string, size_t> keys;   // lower-case key -> its first line
};

struct ini_file {
  std::vector<std::string> lines;  // raw lines without their line ends
  long long mtime_ns = -1;         // stamp of the file when it was read (-1: missing)
  long long size = -1;
  bool loaded = false;             // lines hold the file's state at the stamp
  // Built from lines once, when first asked, and dropped whenever lines change.
  bool indexed = false;
  std::unordered_map<std::string, ini_section> sections;  // lower-case name -> first section
  std::vector<std::string> names;                         // every header's name, in file order
};

std::mutex g_lock;
std::map<std::string, ini_file> g_cache;
long long g_lines_parsed = 0;  // lines looked at as a header or a key (guarded by g_lock)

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
  f.indexed = false;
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
  ++g_lines_parsed;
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
  ++g_lines_parsed;
  std::string t = trim(line);
  if (t.empty() || t[0] == ';') return false;
  size_t eq = t.find('=');
  if (eq == std::string::npos) return false;
  *key = trim(t.substr(0, eq));
  if (value) *value = trim(t.substr(eq + 1));
  return true;
}

// Names compare without regard to (ASCII) case, as strcasecmp does.
static std::string lower_ascii(const std::string& s)
{
  std::string out = s;
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = char(c + 32);
  return out;
}

// One pass over the lines: the first section of each name with its keys (the first line of
// each key), and the list of all section names.
static void ensure_index(ini_file& f)
{
  if (f.indexed) return;
  f.sections.clear();
  f.names.clear();
  ini_section* current = nullptr;  // the section being read when it is the first of its name
  std::string name, k;
  for (size_t i = 0; i < f.lines.size(); ++i) {
    if (section_name(f.lines[i], &name)) {
      if (current) current->end = i;
      f.names.push_back(name);
      auto placed = f.sections.emplace(lower_ascii(name), ini_section());
      current = placed.second ? &placed.first->second : nullptr;
      if (current) current->header = i;
    } else if (current && key_of(f.lines[i], &k, nullptr)) {
      current->keys.emplace(lower_ascii(k), i);
    }
  }
  if (current) current->end = f.lines.size();
  f.indexed = true;
}

// The first section of the name, or null.
static const ini_section* find_section(ini_file& f, const char* section)
{
  ensure_index(f);
  auto it = f.sections.find(lower_ascii(section));
  return it == f.sections.end() ? nullptr : &it->second;
}

// The line of the section's first key of the name, or -1.
static long find_key(const ini_section* s, const char* key)
{
  if (!s) return -1;
  auto it = s->keys.find(lower_ascii(key));
  return it == s->keys.end() ? -1 : long(it->second);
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
  if (!section) {
    ensure_index(f);
    return copy_list(f.names, out, capacity);
  }
  const ini_section* s = find_section(f, section);
  std::string k, v;
  if (!key) {
    std::vector<std::string> keys;
    if (s)
      for (size_t i = s->header + 1; i < s->end; ++i)
        if (key_of(f.lines[i], &k, nullptr)) keys.push_back(k);
    return copy_list(keys, out, capacity);
  }
  const long line = find_key(s, key);
  if (line >= 0 && key_of(f.lines[size_t(line)], &k, &v)) return copy_limited(unquote(v), out, capacity);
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
  // The value kept to 32 bits and negated in unsigned arithmetic: -2147483648 stays whole.
  uint32_t r = uint32_t(v);
  if (neg) r = 0u - r;
  return r > 0x7fffffffu ? int(r - 0x80000000u) - 0x7fffffff - 1 : int(r);
}

static bool save(const std::string& path, ini_file& f)
{
  std::string text;
  for (const std::string& line : f.lines) {
    text += line;
    text += "\r\n";
  }
  if (fs_replace_write(path.c_str(), text.data(), text.size(), 0666) != 0) return false;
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
  const ini_section* s = find_section(f, section);
  ini_file copy;
  copy.lines = f.lines;
  if (!key) {
    if (!s) return 1;
    copy.lines.erase(copy.lines.begin() + long(s->header), copy.lines.begin() + long(s->end));
  } else {
    const long found = find_key(s, key);
    if (!value) {
      if (found < 0) return 1;
      copy.lines.erase(copy.lines.begin() + found);
    } else {
      std::string line = std::string(key) + "=" + value;
      if (found >= 0) {
        copy.lines[size_t(found)] = line;
      } else if (s) {
        size_t at = s->end;
        while (at > s->header + 1 && trim(copy.lines[at - 1]).empty()) --at;
        copy.lines.insert(copy.lines.begin() + long(at), line);
      } else {
        copy.lines.push_back(std::string("[") + section + "]");
        copy.lines.push_back(line);
      }
    }
  }
  copy.loaded = true;
  if (!save(native, copy)) {
    g_cache.erase(native);
    return 0;
  }
  f = std::move(copy);
  return 1;
}

long long profile_lines_parsed(void)
{
  std::lock_guard<std::mutex> hold(g_lock);
  return g_lines_parsed;
}
