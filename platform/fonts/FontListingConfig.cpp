// Cuts a fontconfig configuration down to what a font listing reads. The files are scanned, not
// parsed: only the top-level elements of each are told apart, and the ones kept are copied as
// they stand. Anything unexpected makes the cut fail, so that the whole configuration is read.
#include "platform/fonts/FontListingConfig.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string.h>
#include <string_view>
#include <vector>

namespace platform {

namespace {
const size_t kMaxFileSize = 4u << 20;  // a configuration file larger than this is not cut
const int kMaxIncludeDepth = 16;       // fontconfig's files include each other a few levels deep

bool startsAt(const std::string& s, size_t p, std::string_view text)
{
  return p <= s.size() && s.size() - p >= text.size() && std::memcmp(s.data() + p, text.data(), text.size()) == 0;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The first `text` in s[from, to), or npos.
size_t findText(const std::string& s, size_t from, size_t to, std::string_view text)
{
  if (from >= to) return std::string::npos;
  const void* at = memmem(s.data() + from, to - from, text.data(), text.size());
  return at == nullptr ? std::string::npos : size_t(static_cast<const char*>(at) - s.data());
}

size_t skipSpace(const std::string& s, size_t p)
{
  while (p < s.size() && isSpace(s[p])) ++p;
  return p;
}

// A tag from '<' to '>': its name, attributes, and whether it closes or is empty ("<x/>"). The
// views point into the text read.
struct Tag
{
  static const int kMaxAttributes = 8;
  std::string_view name;
  std::string_view attributeNames[kMaxAttributes];
  std::string_view attributeValues[kMaxAttributes];
  int attributeCount = 0;
  bool closing = false;
  bool empty = false;
};

constexpr bool isNameChar(unsigned char c)
{
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         c == ':' || c == '.';
}

// isNameChar of every byte, looked up in the scan of a name.
struct NameChars
{
  bool is[256] = {};
  constexpr NameChars()
  {
    for (int c = 0; c < 256; ++c) is[c] = isNameChar(static_cast<unsigned char>(c));
  }
};
constexpr NameChars kNameChars;

std::string_view readName(const std::string& s, size_t& p)
{
  const size_t start = p;
  const unsigned char* data = reinterpret_cast<const unsigned char*>(s.data());
  const size_t size = s.size();
  while (p < size && kNameChars.is[data[p]]) ++p;
  return std::string_view(s).substr(start, p - start);
}

// Reads the tag at s[p] == '<'; p ends after its '>'. Attribute values holding entities are
// refused (they would need decoding), and so are tags of many attributes.
bool readTag(const std::string& s, size_t& p, Tag& tag)
{
  // Attributes past the count are never read: only the count is reset.
  tag.name = std::string_view();
  tag.attributeCount = 0;
  tag.closing = tag.empty = false;
  ++p;
  if (p < s.size() && s[p] == '/') {
    tag.closing = true;
    ++p;
  }
  tag.name = readName(s, p);
  if (tag.name.empty()) return false;
  for (;;) {
    p = skipSpace(s, p);
    if (p >= s.size()) return false;
    if (s[p] == '>') {
      ++p;
      return true;
    }
    if (startsAt(s, p, "/>") && !tag.closing) {
      tag.empty = true;
      p += 2;
      return true;
    }
    const std::string_view name = readName(s, p);
    p = skipSpace(s, p);
    if (name.empty() || tag.closing || p >= s.size() || s[p] != '=') return false;
    p = skipSpace(s, p + 1);
    if (p >= s.size() || (s[p] != '"' && s[p] != '\'') || tag.attributeCount == Tag::kMaxAttributes)
      return false;
    const size_t end = s.find(s[p], p + 1);
    if (end == std::string::npos) return false;
    const std::string_view value = std::string_view(s).substr(p + 1, end - p - 1);
    if (value.find_first_of("&<") != std::string_view::npos) return false;
    tag.attributeNames[tag.attributeCount] = name;
    tag.attributeValues[tag.attributeCount++] = value;
    p = end + 1;
  }
}

std::string_view attribute(const Tag& tag, const char* name)
{
  for (int i = 0; i < tag.attributeCount; ++i)
    if (tag.attributeNames[i] == name) return tag.attributeValues[i];
  return std::string_view();
}

// Skips what may stand before the root element: the declaration (UTF-8 only: kept text is copied
// into a UTF-8 document), comments and a document type without an internal subset.
bool skipProlog(const std::string& s, size_t& p)
{
  for (;;) {
    p = skipSpace(s, p);
    if (startsAt(s, p, "<?")) {
      const size_t end = s.find("?>", p);
      if (end == std::string::npos) return false;
      const std::string declaration = s.substr(p, end - p);
      const size_t encoding = declaration.find("encoding");
      if (encoding != std::string::npos && declaration.find("UTF-8", encoding) == std::string::npos &&
          declaration.find("utf-8", encoding) == std::string::npos)
        return false;
      p = end + 2;
    } else if (startsAt(s, p, "<!--")) {
      const size_t end = s.find("-->", p + 4);
      if (end == std::string::npos) return false;
      p = end + 3;
    } else if (startsAt(s, p, "<!DOCTYPE")) {
      const size_t end = s.find_first_of("[>", p);
      if (end == std::string::npos || s[end] == '[') return false;
      p = end + 1;
    } else {
      return true;
    }
  }
}

// The end of the element whose content starts at p (just after "<name ...>"): the position
// after its closing tag. Comments inside are skipped; none of the kept elements nests in itself.
size_t elementEnd(const std::string& s, size_t p, std::string_view name, size_t& contentEnd)
{
  const char* data = s.data();
  const size_t size = s.size();
  while (p < size) {
    const char* hit = static_cast<const char*>(std::memchr(data + p, '<', size - p));
    if (hit == nullptr) break;
    const size_t at = size_t(hit - data);
    if (at + 3 < size && hit[1] == '!' && hit[2] == '-' && hit[3] == '-') {
      const size_t end = findText(s, at + 4, size, "-->");
      if (end == std::string::npos) break;
      p = end + 3;
      continue;
    }
    if (at + 2 + name.size() <= size && hit[1] == '/' &&
        std::memcmp(hit + 2, name.data(), name.size()) == 0) {
      const size_t q = skipSpace(s, at + 2 + name.size());
      if (q < size && s[q] == '>') {
        contentEnd = at;
        return q + 1;
      }
    }
    p = at + 1;
  }
  return std::string::npos;
}

// Whether an <edit> in s[p, end) sets the family; true too where one cannot be read.
bool editsFamily(const std::string& s, size_t p, size_t end)
{
  for (size_t at; (at = findText(s, p, end, "<edit")) != std::string::npos;) {
    p = at;
    Tag edit;
    if (!readTag(s, p, edit)) return true;
    if (edit.name == "edit" && attribute(edit, "name") == "family") return true;
  }
  return false;
}

struct Reducer
{
  const FontConfigResolver& resolve;
  std::string kept;
  bool cacheFolder = false;
  bool familyRules = false;  // a rule on matched fonts edits the family

  bool readFile(const std::string& path, int depth);
  bool include(const Tag& tag, const std::string& content, int depth);
  bool readText(const std::string& s, int depth);
};

// The whole file read straight into the text (a regular file in one read of its size); false
// when it cannot be read or is larger than a configuration file is cut.
bool readWholeFile(const std::string& path, std::string& text)
{
  const int in = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  struct stat info;
  const bool sized = ::fstat(in, &info) == 0 && info.st_size > 0 && size_t(info.st_size) <= kMaxFileSize;
  const size_t step = sized ? size_t(info.st_size) + 1 : 16384;
  size_t got = 0;
  bool read = true;
  for (;;) {
    if (got == text.size()) {
      if (got > kMaxFileSize) break;
      text.resize(got + step);
    }
    const ssize_t n = ::read(in, &text[got], text.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      read = n == 0;
      break;
    }
    got += size_t(n);
  }
  ::close(in);
  text.resize(got);
  return read && got <= kMaxFileSize;
}

bool Reducer::readFile(const std::string& path, int depth)
{
  if (depth > kMaxIncludeDepth) return false;
  std::string text;
  return readWholeFile(path, text) && readText(text, depth);
}

// An include names a file or a folder of "[0-9]*.conf" files, read in the order of their names.
bool Reducer::include(const Tag& tag, const std::string& content, int depth)
{
  if (content.find_first_of("<&") != std::string::npos) return false;
  size_t first = skipSpace(content, 0), last = content.size();
  while (last > first && isSpace(content[last - 1])) --last;
  std::string name = content.substr(first, last - first);
  if (name.empty()) return false;
  const std::string_view prefix = attribute(tag, "prefix");
  if (prefix == "xdg") {
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    if (configHome != nullptr && configHome[0] != 0)
      name = std::string(configHome) + "/" + name;
    else if (home != nullptr && home[0] != 0)
      name = std::string(home) + "/.config/" + name;
    else
      return true;  // no home: fontconfig skips it too
  } else if (!prefix.empty()) {
    return false;
  }
  const std::string target = resolve(name);
  if (target.empty()) return true;  // missing: fontconfig goes on without it
  struct stat info;
  if (::stat(target.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return readFile(target, depth + 1);
  DIR* folder = ::opendir(target.c_str());
  if (folder == nullptr) return false;
  std::vector<std::string> files;
  bool listed = true;
  for (;;) {
    errno = 0;
    const dirent* entry = ::readdir(folder);
    if (entry == nullptr) {
      listed = errno == 0;
      break;
    }
    const std::string_view file(entry->d_name);
    if (file.size() > 5 && file[0] >= '0' && file[0] <= '9' && file.compare(file.size() - 5, 5, ".conf") == 0)
      files.emplace_back(file);
  }
  ::closedir(folder);
  if (!listed) return false;
  std::sort(files.begin(), files.end());
  for (const std::string& file : files)
    if (!readFile(target + "/" + file, depth + 1)) return false;
  return true;
}

bool Reducer::readText(const std::string& s, int depth)
{
  size_t p = 0;
  if (!skipProlog(s, p) || !startsAt(s, p, "<")) return false;
  Tag tag;
  if (!readTag(s, p, tag) || tag.closing || tag.name != "fontconfig") return false;
  if (tag.empty) return true;
  for (;;) {
    p = s.find('<', p);  // text between the elements is ignored, as fontconfig does
    if (p == std::string::npos) return false;
    if (startsAt(s, p, "<!--")) {
      const size_t end = s.find("-->", p + 4);
      if (end == std::string::npos) return false;
      p = end + 3;
      continue;
    }
    const size_t start = p;
    if (!readTag(s, p, tag)) return false;
    if (tag.closing) return tag.name == "fontconfig";
    size_t contentEnd = p, end = p;
    if (!tag.empty) {
      end = elementEnd(s, p, tag.name, contentEnd);
      if (end == std::string::npos) return false;
    }
    const std::string_view name = tag.name;
    bool keep = false;
    if (name == "description" || name == "alias" || name == "config") {
      // matching and rescanning only
    } else if (name == "match") {
      const std::string_view target = attribute(tag, "target");
      keep = target == "scan";  // scan rules shape the listed fonts
      if (target == "font" && editsFamily(s, p, contentEnd)) familyRules = true;
    } else if (name == "dir" || name == "cachedir" || name == "remap-dir") {
      if (attribute(tag, "prefix") == "relative") return false;  // relative to the file it is in
      keep = true;
      if (name == "cachedir") cacheFolder = true;
    } else if (name == "selectfont" || name == "reset-dirs") {
      keep = true;
    } else if (name == "include") {
      if (tag.empty || !include(tag, s.substr(p, contentEnd - p), depth)) return false;
    } else {
      return false;
    }
    if (keep) kept.append(s, start, end - start).append("\n");
    p = end;
  }
}
}  // namespace

bool reduceFontConfigForListing(const std::string& mainFile, const FontConfigResolver& resolve,
                                std::string& document, bool* familyRules)
{
  document.clear();
  Reducer reducer{resolve, std::string()};
  // Without a cache folder fontconfig adds its default ones: the whole configuration does that.
  if (!reducer.readFile(mainFile, 0) || !reducer.cacheFolder) return false;
  document = "<?xml version=\"1.0\"?>\n<fontconfig>\n" + reducer.kept + "</fontconfig>\n";
  if (familyRules != nullptr) *familyRules = reducer.familyRules;
  return true;
}

}  // namespace platform
