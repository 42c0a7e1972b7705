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
#include <string_view>
#include <unordered_set>
#include <vector>

namespace platform {

// A top-level element the look-ups of faces read: a part of the listing, a rule on patterns or on
// matched fonts, or an alias, at its place in the text of its file. The families an alias tests
// (`tests`) and those it or a rule on patterns may add to a pattern (`adds`) are read on first
// need, as names for comparing (comparedName); `anyFamily` tells that what it adds cannot be
// told, `strong` that it adds them bound strongly (or as the family they stand by).
struct FontConfigPiece
{
  enum Kind { kListing, kRule, kAlias } kind = kRule;
  const std::string* file = nullptr;
  size_t start = 0, contentStart = 0, contentEnd = 0, end = 0;
  bool onFonts = false;  // a rule on matched fonts
  bool folders = false;  // a part of the listing that names font or cache folders
  bool familiesRead = false;
  std::vector<std::string> tests;
  std::vector<std::string> adds;
  bool anyFamily = false;
  bool strong = false;
};

namespace {
using Piece = FontConfigPiece;
const size_t kMaxFileSize = 4u << 20;  // a configuration file larger than this is not cut
const int kMaxIncludeDepth = 16;       // fontconfig's files include each other a few levels deep

bool startsAt(const std::string& s, size_t p, std::string_view text)
{
  return p <= s.size() && s.size() - p >= text.size() && std::memcmp(s.data() + p, text.data(), text.size()) == 0;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The first `text` in s[from, to), or npos. The needles are short: their first byte is searched
// for, the rest compared (a general search costs more in setting up than in searching here).
size_t findText(const std::string& s, size_t from, size_t to, std::string_view text)
{
  if (text.empty() || from >= to || to - from < text.size()) return std::string::npos;
  const char* data = s.data();
  const char* last = data + to - text.size();  // the last place the text can start
  for (const char* at = data + from; at <= last;) {
    const void* hit = std::memchr(at, text[0], size_t(last - at) + 1);
    if (hit == nullptr) break;
    at = static_cast<const char*>(hit);
    if (std::memcmp(at + 1, text.data() + 1, text.size() - 1) == 0) return size_t(at - data);
    ++at;
  }
  return std::string::npos;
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
    for (const char c : value)
      if (c == '&' || c == '<') return false;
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
    // Most closing tags inside are of other elements: their first letter tells most apart.
    if (at + 2 + name.size() <= size && hit[1] == '/' && hit[2] == name[0] &&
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

// The text of an element whose content starts at p, up to its closing tag; false when it holds
// markup or an entity is not to be read (the caller then takes it for any text).
bool plainText(const std::string& s, size_t p, std::string_view name, size_t& end, std::string& text)
{
  size_t contentEnd = 0;
  end = elementEnd(s, p, name, contentEnd);
  if (end == std::string::npos) return false;
  text.assign(s, p, contentEnd - p);
  return text.find('<') == std::string::npos;
}

// Reads the next tag in s[q, end), comments skipped: 1 with the tag read (q after it), 0 when there
// is none, -1 when the text cannot be read.
int nextTag(const std::string& s, size_t& q, size_t end, Tag& tag)
{
  for (;;) {
    q = s.find('<', q);
    if (q >= end) return 0;
    if (!startsAt(s, q, "<!--")) return readTag(s, q, tag) ? 1 : -1;
    const size_t close = findText(s, q + 4, end, "-->");
    if (close == std::string::npos) return -1;
    q = close + 3;
  }
}

// The families an <edit name="family"> in s[p, end) of a rule can add: its strings. False when an
// edit of the family holds anything else (a name, a constant, an expression), whose value cannot
// be told here.
bool familyEdits(const std::string& s, size_t p, size_t end, std::vector<std::string>& adds, bool& strong)
{
  for (size_t at; (at = findText(s, p, end, "<edit")) != std::string::npos;) {
    p = at;
    Tag edit;
    if (!readTag(s, p, edit) || edit.name != "edit") return false;
    if (edit.empty || attribute(edit, "name") != "family") continue;
    const std::string_view binding = attribute(edit, "binding");
    if (binding == "strong" || binding == "same") strong = true;
    size_t contentEnd = 0;
    const size_t editEnd = elementEnd(s, p, "edit", contentEnd);
    if (editEnd == std::string::npos) return false;
    Tag value;
    for (size_t q = p;;) {
      const int read = nextTag(s, q, contentEnd, value);
      if (read == 0) break;
      if (read < 0 || value.closing || value.name != "string") return false;
      if (value.empty) {
        adds.emplace_back();
        continue;
      }
      size_t valueEnd = 0;
      std::string text;
      if (!plainText(s, q, "string", valueEnd, text)) return false;
      adds.push_back(text);
      q = valueEnd;
    }
    p = editEnd;
  }
  return true;
}

// Reads an alias's content s[p, end): the families it tests (its own) and those it adds (of its
// prefer, accept and default lists). False for anything else in it.
bool aliasFamilies(const std::string& s, size_t p, size_t end, Piece& alias)
{
  bool inList = false;
  Tag tag;
  for (size_t q = p;;) {
    const int read = nextTag(s, q, end, tag);
    if (read == 0) break;
    if (read < 0) return false;
    const bool list = tag.name == "prefer" || tag.name == "accept" || tag.name == "default";
    if (list) {
      if (tag.closing == !inList) return false;
      inList = !tag.closing && !tag.empty;
    } else if (tag.name == "family" && !tag.closing) {
      std::string text;
      if (!tag.empty) {
        size_t familyEnd = 0;
        if (!plainText(s, q, "family", familyEnd, text)) return false;
        q = familyEnd;
      }
      (inList ? alias.adds : alias.tests).push_back(text);
    } else {
      return false;
    }
  }
  return !inList;
}

struct Reducer
{
  const FontConfigResolver& resolve;
  std::string kept;
  bool cacheFolder = false;
  bool familyRules = false;  // a rule on matched fonts edits the family
  std::vector<Piece>* pieces = nullptr;  // filled when given, with the texts they are in
  std::vector<std::unique_ptr<std::string>>* texts = nullptr;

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
  if (texts != nullptr) {
    // Kept: the pieces are read from it later.
    texts->push_back(std::make_unique<std::string>());
    std::string& text = *texts->back();
    return readWholeFile(path, text) && readText(text, depth);
  }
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
    Piece piece;
    piece.kind = Piece::kRule;
    piece.file = &s;
    piece.start = start;
    piece.contentStart = p;
    piece.contentEnd = contentEnd;
    piece.end = end;
    bool read = false;  // a rule or an alias for the look-ups of faces
    if (name == "description" || name == "config") {
      // rescanning only
    } else if (name == "alias") {
      piece.kind = Piece::kAlias;
      const std::string_view binding = attribute(tag, "binding");
      piece.strong = binding == "strong" || binding == "same";
      read = true;
    } else if (name == "match") {
      const std::string_view target = attribute(tag, "target");
      keep = target == "scan";  // scan rules shape the listed fonts
      read = !keep;
      piece.onFonts = target == "font";
      if (target == "font" && editsFamily(s, p, contentEnd)) familyRules = true;
    } else if (name == "dir" || name == "cachedir" || name == "remap-dir") {
      if (attribute(tag, "prefix") == "relative") return false;  // relative to the file it is in
      keep = true;
      piece.folders = true;
      if (name == "cachedir") cacheFolder = true;
    } else if (name == "selectfont" || name == "reset-dirs") {
      keep = true;
      piece.folders = name == "reset-dirs";
    } else if (name == "include") {
      if (tag.empty || !include(tag, s.substr(p, contentEnd - p), depth)) return false;
    } else {
      return false;
    }
    if (pieces != nullptr && (keep || read)) {
      if (keep) piece.kind = Piece::kListing;
      pieces->push_back(std::move(piece));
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

namespace {
// How a family name compares with others (see FontConfigParts::aliasesFor).
enum class NameKind { kPlain, kOther, kAny };

NameKind kindOf(const std::string& name)
{
  if (name.find('&') != std::string::npos) return NameKind::kAny;
  bool other = false;
  const unsigned char* b = reinterpret_cast<const unsigned char*>(name.data());
  for (size_t i = 0, n = name.size(); i < n; ++i) {
    if (b[i] < 0x20) return NameKind::kAny;
    if (b[i] < 0x80) continue;
    other = true;
    // The letters whose case folding is plain ASCII: U+00DF, U+017F, U+1E9E, U+212A, U+FB00 to U+FB06.
    const size_t left = n - i;
    if (left >= 2 && ((b[i] == 0xC3 && b[i + 1] == 0x9F) || (b[i] == 0xC5 && b[i + 1] == 0xBF))) return NameKind::kAny;
    if (left >= 3 && ((b[i] == 0xE1 && b[i + 1] == 0xBA && b[i + 2] == 0x9E) ||
                      (b[i] == 0xE2 && b[i + 1] == 0x84 && b[i + 2] == 0xAA) ||
                      (b[i] == 0xEF && b[i + 1] == 0xAC && b[i + 2] >= 0x80 && b[i + 2] <= 0x86)))
      return NameKind::kAny;
  }
  return other ? NameKind::kOther : NameKind::kPlain;
}

// A plain name without its blanks, in small letters.
std::string foldedName(const std::string& name)
{
  std::string folded;
  folded.reserve(name.size());
  for (char c : name) {
    if (isSpace(c)) continue;
    folded.push_back(c >= 'A' && c <= 'Z' ? char(c + 32) : c);
  }
  return folded;
}

// A family name as the selection of aliases compares it: a plain name folded, "\x01" for one with
// letters beyond ASCII, "\x02" for one that may be any.
std::string comparedName(const std::string& name)
{
  switch (kindOf(name)) {
    case NameKind::kPlain: return foldedName(name);
    case NameKind::kOther: return "\x01";
    case NameKind::kAny: break;
  }
  return "\x02";
}

// The families a pattern may hold, as far as they can be told, as compared names.
struct Families
{
  std::unordered_set<std::string> plain;
  bool other = false;  // some name with letters beyond ASCII
  bool any = false;    // some name that may be any

  static bool is(const std::string& name, char mark) { return name.size() == 1 && name[0] == mark; }
  void add(const std::string& name)
  {
    if (is(name, '\x01'))
      other = true;
    else if (is(name, '\x02'))
      any = true;
    else
      plain.insert(name);
  }
  bool mayHold(const std::string& name) const
  {
    if (any || is(name, '\x02')) return true;
    if (is(name, '\x01')) return other;
    return plain.count(name) != 0;
  }
};
}  // namespace

struct FontConfigParts::Data
{
  std::vector<std::unique_ptr<std::string>> texts;  // of the files read
  std::vector<Piece> pieces;
  std::string listing;
  bool familyRules = false;
};

namespace {
// Reads what the piece tests and adds, once.
void readFamilies(Piece& piece)
{
  if (piece.familiesRead) return;
  piece.familiesRead = true;
  const std::string& s = *piece.file;
  if (piece.kind == Piece::kAlias) {
    // An alias whose families cannot be read is kept for every face, and may add any family.
    if (!aliasFamilies(s, piece.contentStart, piece.contentEnd, piece)) piece.anyFamily = true;
  } else if (piece.kind == Piece::kRule && !piece.onFonts) {
    // Rules on matched fonts add nothing to a pattern.
    if (!familyEdits(s, piece.contentStart, piece.contentEnd, piece.adds, piece.strong)) piece.anyFamily = true;
  }
  for (std::string& name : piece.tests) name = comparedName(name);
  for (std::string& name : piece.adds) name = comparedName(name);
}

// The selection's pass (FontConfigParts::aliasesFor) from the compared names: the aliases kept,
// and into `strongAdds` when given the names that the kept aliases and rules add strongly.
std::vector<size_t> selectAliases(std::vector<Piece>& pieces, const std::vector<std::string>& names,
                                  std::vector<std::string>* strongAdds)
{
  // One pass in the order in which fontconfig applies them: an alias or rule can only add to what
  // those after it see.
  Families families;
  for (const std::string& name : names) families.add(name);
  std::vector<size_t> kept;
  size_t alias = 0;
  for (Piece& piece : pieces) {
    if (piece.kind == Piece::kListing) continue;
    readFamilies(piece);
    bool applies = piece.kind == Piece::kRule || piece.anyFamily;
    for (size_t i = 0; !applies && i < piece.tests.size(); ++i) applies = families.mayHold(piece.tests[i]);
    if (piece.kind == Piece::kAlias) {
      if (applies) kept.push_back(alias);
      ++alias;
    }
    if (!applies) continue;
    if (piece.anyFamily) families.any = true;
    for (const std::string& name : piece.adds) families.add(name);
    for (const std::string& name : piece.tests) families.add(name);
    if (strongAdds != nullptr && (piece.strong || piece.anyFamily)) {
      strongAdds->insert(strongAdds->end(), piece.adds.begin(), piece.adds.end());
      if (piece.anyFamily) strongAdds->push_back("\x02");
    }
  }
  return kept;
}
}  // namespace

FontConfigParts::FontConfigParts() : m_data(new Data) {}
FontConfigParts::~FontConfigParts() = default;

bool FontConfigParts::read(const std::string& mainFile, const FontConfigResolver& resolve)
{
  m_data.reset(new Data);
  Reducer reducer{resolve, std::string()};
  reducer.pieces = &m_data->pieces;
  reducer.texts = &m_data->texts;
  // Without a cache folder fontconfig adds its default ones: the whole configuration does that.
  if (!reducer.readFile(mainFile, 0) || !reducer.cacheFolder) {
    m_data.reset(new Data);
    return false;
  }
  m_data->listing = "<?xml version=\"1.0\"?>\n<fontconfig>\n" + reducer.kept + "</fontconfig>\n";
  m_data->familyRules = reducer.familyRules;
  return true;
}

const std::string& FontConfigParts::listingDocument() const { return m_data->listing; }

bool FontConfigParts::familyRules() const { return m_data->familyRules; }

std::vector<size_t> FontConfigParts::aliasesFor(const std::vector<std::string>& faces, bool withSubstitutes)
{
  std::vector<std::string> names;
  for (const std::string& face : faces) names.push_back(comparedName(face));
  if (!withSubstitutes) return selectAliases(m_data->pieces, names, nullptr);
  // The faces' strong substitutes taken as faces from the start: their own look-ups then find
  // every alias they meet in the same configuration.
  std::vector<std::string> substitutes;
  selectAliases(m_data->pieces, names, &substitutes);
  names.insert(names.end(), substitutes.begin(), substitutes.end());
  return selectAliases(m_data->pieces, names, nullptr);
}

std::string FontConfigParts::foldersDocument() const
{
  std::string text = "<?xml version=\"1.0\"?>\n<fontconfig>\n";
  for (const Piece& piece : m_data->pieces)
    if (piece.folders) text.append(*piece.file, piece.start, piece.end - piece.start).append("\n");
  return text + "</fontconfig>\n";
}

std::string comparedFamilyName(const std::string& name) { return comparedName(name); }

std::string FontConfigParts::document(const std::vector<size_t>& aliases) const
{
  std::string text = "<?xml version=\"1.0\"?>\n<fontconfig>\n";
  size_t alias = 0, next = 0;
  for (const Piece& piece : m_data->pieces) {
    if (piece.kind == Piece::kAlias) {
      const bool wanted = next < aliases.size() && aliases[next] == alias;
      ++alias;
      if (!wanted) continue;
      ++next;
    }
    text.append(*piece.file, piece.start, piece.end - piece.start).append("\n");
  }
  return text + "</fontconfig>\n";
}

}  // namespace platform
