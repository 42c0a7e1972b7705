// The stand-in stroke font read from a Hershey font file.
#include "fonts/table/OdStandInStrokeFont.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "fonts/shx/OdShxFont.h"
#include "runtime/OdFlatMemStream.h"

const char* const kStandInStrokeFontPath = "/usr/share/hershey-fonts/futural.jhf";

namespace
{
// Hershey coordinates are letters standing for their distance from 'R'; y grows downwards and
// the Roman simplex has its baseline at 9 and its cap height at -12.
const int kBaseline = 9;
const int kGlyphs = 95;                 // the printable ASCII characters, 32 to 126, in order
const long kLargestFile = 1 << 20;      // the Roman simplex is 10 kB
const int kLargestVertexCount = 500;

struct Point
{
  int x, y;  // shape units: x from the glyph's left side, y up from the baseline
};
// The strokes' points one after another; a stroke runs from its start to the next one's.
struct Glyph
{
  std::vector<Point> points;
  std::vector<size_t> starts;
  int advance = 0;

  size_t strokeCount() const { return starts.size(); }
  const Point* strokeBegin(size_t k) const { return points.data() + starts[k]; }
  const Point* strokeEnd(size_t k) const
  {
    return points.data() + (k + 1 < starts.size() ? starts[k + 1] : points.size());
  }
  void addStroke(std::initializer_list<Point> stroke)
  {
    starts.push_back(points.size());
    points.insert(points.end(), stroke.begin(), stroke.end());
  }
};

// The glyphs of the file's records, or false for a file that is not a Hershey font.
bool readGlyphs(const std::string& path, std::vector<Glyph>& glyphs)
{
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  std::string text;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
    text.append(buffer, n);
    if (long(text.size()) > kLargestFile) break;
  }
  std::fclose(file);
  if (long(text.size()) > kLargestFile) return false;
  glyphs.reserve(kGlyphs);
  // The next line of the text without its line end, or false at the end of the text.
  size_t at = 0;
  const auto nextLine = [&text, &at](std::string_view& line) {
    if (at >= text.size()) return false;
    const size_t end = text.find('\n', at);
    line = std::string_view(text).substr(at, end == std::string::npos ? std::string::npos : end - at);
    at = end == std::string::npos ? text.size() : end + 1;
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return true;
  };
  std::string joined;
  std::string_view line;
  while (int(glyphs.size()) < kGlyphs && nextLine(line)) {
    // A record: five columns of number, three of vertex count, then the pairs; a long record
    // goes on over the following lines.
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
    if (line.empty()) continue;
    if (line.size() < 10) return false;
    const std::string countText(line.substr(5, 3));  // short: kept without an allocation
    const long count = std::strtol(countText.c_str(), nullptr, 10);
    if (count < 1 || count > kLargestVertexCount) return false;
    std::string_view pairs = line.substr(8);
    if (long(pairs.size()) < 2 * count) {
      joined.assign(pairs);
      std::string_view more;
      while (long(joined.size()) < 2 * count && nextLine(more)) joined.append(more);
      pairs = joined;
    }
    if (long(pairs.size()) < 2 * count) return false;
    glyphs.emplace_back();
    Glyph& glyph = glyphs.back();
    const int left = pairs[0] - 'R', right = pairs[1] - 'R';
    if (right < left || right - left > 100) return false;
    glyph.advance = right - left;
    glyph.points.reserve(size_t(count - 1));
    size_t strokes = 1;  // a stroke starts at the first point and after each pen-up pair
    for (long i = 1; i < count; ++i) strokes += pairs[size_t(2 * i)] == ' ' && pairs[size_t(2 * i + 1)] == 'R';
    glyph.starts.reserve(strokes);
    bool penUp = true;  // the next point starts a stroke
    for (long i = 1; i < count; ++i) {
      const char a = pairs[size_t(2 * i)], b = pairs[size_t(2 * i + 1)];
      if (a == ' ' && b == 'R') {
        penUp = true;
        continue;
      }
      if (a < ' ' || a > '~' || b < ' ' || b > '~') return false;
      if (penUp) glyph.starts.push_back(glyph.points.size());
      penUp = false;
      glyph.points.push_back(Point{(a - 'R') - left, kBaseline - (b - 'R')});
    }
  }
  return int(glyphs.size()) == kGlyphs;
}

const Glyph& ascii(const std::vector<Glyph>& glyphs, char c) { return glyphs[size_t(c - 32)]; }

// The accents over the Latin-1 letters, drawn for a letter of the given width whose top is at
// `top` shape units (21 capitals, 14 small letters).
enum Accent { kGrave, kAcute, kCircumflex, kTilde, kDiaeresis, kRing, kCedilla, kSlash };

void addAccent(Glyph& glyph, Accent accent, int top)
{
  const int mid = glyph.advance / 2, y = top + 3;
  switch (accent) {
    case kGrave: glyph.addStroke({{mid - 2, y + 4}, {mid + 1, y}}); break;
    case kAcute: glyph.addStroke({{mid - 1, y}, {mid + 2, y + 4}}); break;
    case kCircumflex: glyph.addStroke({{mid - 3, y}, {mid, y + 3}, {mid + 3, y}}); break;
    case kTilde: glyph.addStroke({{mid - 4, y}, {mid - 2, y + 2}, {mid + 2, y}, {mid + 4, y + 2}}); break;
    case kDiaeresis:
      glyph.addStroke({{mid - 3, y + 1}, {mid - 3, y + 2}});
      glyph.addStroke({{mid + 3, y + 1}, {mid + 3, y + 2}});
      break;
    case kRing:
      glyph.addStroke({{mid - 1, y}, {mid - 2, y + 1}, {mid - 2, y + 2}, {mid - 1, y + 3}, {mid + 1, y + 3},
                               {mid + 2, y + 2}, {mid + 2, y + 1}, {mid + 1, y}, {mid - 1, y}});
      break;
    case kCedilla: glyph.addStroke({{mid, 0}, {mid, -2}, {mid + 2, -3}, {mid, -5}, {mid - 2, -5}}); break;
    case kSlash: glyph.addStroke({{2, -1}, {glyph.advance - 2, top + 1}}); break;
  }
}

// A letter without the strokes above the small letters' height: the dotless i of "i".
void withoutDot(const Glyph& glyph, Glyph& kept)
{
  kept.points.clear();
  kept.starts.clear();
  kept.advance = glyph.advance;
  for (size_t k = 0; k < glyph.strokeCount(); ++k) {
    bool above = true;
    for (const Point* p = glyph.strokeBegin(k); p != glyph.strokeEnd(k); ++p) above = above && p->y > 14;
    if (above) continue;
    kept.starts.push_back(kept.points.size());
    kept.points.insert(kept.points.end(), glyph.strokeBegin(k), glyph.strokeEnd(k));
  }
}

struct Composed
{
  unsigned code;
  char base;
  Accent accent;
};
const Composed kComposed[] = {
    {0xC0, 'A', kGrave},     {0xC1, 'A', kAcute},     {0xC2, 'A', kCircumflex}, {0xC3, 'A', kTilde},
    {0xC4, 'A', kDiaeresis}, {0xC5, 'A', kRing},      {0xC7, 'C', kCedilla},    {0xC8, 'E', kGrave},
    {0xC9, 'E', kAcute},     {0xCA, 'E', kCircumflex}, {0xCB, 'E', kDiaeresis}, {0xCC, 'I', kGrave},
    {0xCD, 'I', kAcute},     {0xCE, 'I', kCircumflex}, {0xCF, 'I', kDiaeresis}, {0xD1, 'N', kTilde},
    {0xD2, 'O', kGrave},     {0xD3, 'O', kAcute},     {0xD4, 'O', kCircumflex}, {0xD5, 'O', kTilde},
    {0xD6, 'O', kDiaeresis}, {0xD8, 'O', kSlash},     {0xD9, 'U', kGrave},     {0xDA, 'U', kAcute},      {0xDB, 'U', kCircumflex},
    {0xDC, 'U', kDiaeresis}, {0xDD, 'Y', kAcute},     {0xE0, 'a', kGrave},      {0xE1, 'a', kAcute},
    {0xE2, 'a', kCircumflex}, {0xE3, 'a', kTilde},    {0xE4, 'a', kDiaeresis},  {0xE5, 'a', kRing},
    {0xE7, 'c', kCedilla},   {0xE8, 'e', kGrave},     {0xE9, 'e', kAcute},      {0xEA, 'e', kCircumflex},
    {0xEB, 'e', kDiaeresis}, {0xEC, 'i', kGrave},     {0xED, 'i', kAcute},      {0xEE, 'i', kCircumflex},
    {0xEF, 'i', kDiaeresis}, {0xF1, 'n', kTilde},     {0xF2, 'o', kGrave},      {0xF3, 'o', kAcute},
    {0xF4, 'o', kCircumflex}, {0xF5, 'o', kTilde},    {0xF6, 'o', kDiaeresis},  {0xF8, 'o', kSlash},
    {0xF9, 'u', kGrave},
    {0xFA, 'u', kAcute},     {0xFB, 'u', kCircumflex}, {0xFC, 'u', kDiaeresis}, {0xFD, 'y', kAcute},
    {0xFF, 'y', kDiaeresis},
};

// Appends a shape's definition to `out`: its name, a zero, then its program, in which every
// stroke starts with a pen-up move and is drawn with the pen down and the pen ends at the
// advance, up. The bytes are written into room sized for the longest program first.
void appendDefinition(const char* name, const Glyph& glyph, std::vector<unsigned char>& out)
{
  const size_t nameBytes = std::strlen(name) + 1;
  const size_t start = out.size();
  out.resize(start + nameBytes + 3 * glyph.points.size() + 3 * glyph.strokeCount() + 6);
  std::memcpy(out.data() + start, name, nameBytes);
  unsigned char* at = out.data() + start + nameBytes;
  int x = 0, y = 0;
  const auto move = [&](int toX, int toY) {
    *at++ = 8;
    *at++ = static_cast<unsigned char>((toX - x) & 0xFF);
    *at++ = static_cast<unsigned char>((toY - y) & 0xFF);
    x = toX, y = toY;
  };
  for (size_t k = 0; k < glyph.strokeCount(); ++k) {
    const Point* p = glyph.strokeBegin(k);
    const Point* end = glyph.strokeEnd(k);
    *at++ = 2;
    move(p->x, p->y);
    *at++ = 1;
    if (end - p == 1) *at++ = 0x0F;  // a dot: a vector of length 0
    for (++p; p != end; ++p) move(p->x, p->y);
  }
  *at++ = 2;
  move(glyph.advance, 0);
  *at++ = 0;
  out.resize(size_t(at - out.data()));
}

// The name of the shape of a character code: "c" and the code in decimal.
void codeName(unsigned code, char (&name)[8])
{
  char digits[6];
  int n = 0;
  do {
    digits[n++] = char('0' + code % 10);
    code /= 10;
  } while (code != 0 && n < 6);
  char* at = name;
  *at++ = 'c';
  while (n > 0) *at++ = digits[--n];
  *at = 0;
}

// The degree, plus-minus and diameter signs (codes 256 to 258), drawn to the letters' grid.
void sign(unsigned code, Glyph& glyph)
{
  glyph.points.clear();
  glyph.starts.clear();
  glyph.advance = 16;
  if (code == 256) {
    glyph.advance = 10;
    glyph.addStroke({{3, 21}, {1, 20}, {1, 17}, {3, 16}, {6, 16}, {8, 17}, {8, 20}, {6, 21}, {3, 21}});
  } else if (code == 257) {
    glyph.addStroke({{8, 18}, {8, 6}});
    glyph.addStroke({{2, 12}, {14, 12}});
    glyph.addStroke({{2, 2}, {14, 2}});
  } else {
    glyph.advance = 20;
    glyph.addStroke({{7, 17}, {4, 15}, {3, 11}, {4, 7}, {7, 5}, {13, 5}, {16, 7}, {17, 11}, {16, 15},
                             {13, 17}, {7, 17}});
    glyph.addStroke({{3, 2}, {17, 20}});
  }
}
}  // namespace

OdFontPtr odLoadStandInStrokeFont(const std::string& path)
{
  std::vector<Glyph> glyphs;
  if (!readGlyphs(path, glyphs)) return OdFontPtr();
  // Every shape's code and the end of its definition in `definitions`, in code order.
  const unsigned kComposedCount = unsigned(sizeof kComposed / sizeof kComposed[0]);
  const unsigned count = 2 + unsigned(kGlyphs) + kComposedCount + 3;
  std::vector<unsigned> codes, ends;
  codes.reserve(count);
  ends.reserve(count);
  std::vector<unsigned char> definitions;
  definitions.reserve(16384);  // the Roman simplex takes about 9 kB
  const auto ended = [&](unsigned code) {
    codes.push_back(code);
    ends.push_back(unsigned(definitions.size()));
  };
  static const unsigned char kStandIn[] = {'s', 't', 'a', 'n', 'd', 'i', 'n', 0, 21, 7, 2, 0};
  static const unsigned char kLineFeed[] = {'l', 'f', 0, 2, 8, 0, static_cast<unsigned char>(-34 & 0xFF), 0};
  definitions.insert(definitions.end(), kStandIn, kStandIn + sizeof kStandIn);
  ended(0);
  definitions.insert(definitions.end(), kLineFeed, kLineFeed + sizeof kLineFeed);
  ended(10);
  char name[8];
  for (int c = 32; c < 127; ++c) {
    codeName(unsigned(c), name);
    appendDefinition(name, glyphs[size_t(c - 32)], definitions);
    ended(unsigned(c));
  }
  Glyph glyph;  // one glyph's room, used again for each composed shape
  for (const Composed& composed : kComposed) {
    const bool small = composed.base >= 'a';
    if (composed.base == 'i') {
      withoutDot(ascii(glyphs, 'i'), glyph);
    } else {
      const Glyph& base = ascii(glyphs, composed.base);
      glyph.points.assign(base.points.begin(), base.points.end());
      glyph.starts.assign(base.starts.begin(), base.starts.end());
      glyph.advance = base.advance;
    }
    addAccent(glyph, composed.accent, small ? 14 : 21);
    codeName(composed.code, name);
    appendDefinition(name, glyph, definitions);
    ended(composed.code);
  }
  for (unsigned code : {256u, 257u, 258u}) {
    sign(code, glyph);
    codeName(code, name);
    appendDefinition(name, glyph, definitions);
    ended(code);
  }
  // The prepared block: the index {UInt16 code, UInt32 offset}, then the shapes 1.1 image the
  // offsets point into (its header, range, count and index, then the definitions).
  const char header[] = "AutoCAD-86 shapes 1.1\r\n\x1a";
  const size_t headerBytes = sizeof header - 1;
  const size_t definitionsAt = headerBytes + 6 + 4 * size_t(count);
  const OdUInt32 dataBytes = OdUInt32(definitionsAt + definitions.size());
  std::vector<unsigned char> block(6 * size_t(count) + dataBytes);
  unsigned char* index = block.data();
  unsigned char* image = index + 6 * size_t(count);
  const auto put16 = [](unsigned char*& at, unsigned v) {
    *at++ = static_cast<unsigned char>(v & 0xFF);
    *at++ = static_cast<unsigned char>((v >> 8) & 0xFF);
  };
  unsigned char* at = image;
  std::memcpy(at, header, headerBytes);
  at += headerBytes;
  for (unsigned v : {codes.front(), codes.back(), count}) put16(at, v);
  unsigned begin = 0;
  for (unsigned k = 0; k < count; ++k) {
    put16(at, codes[k]);
    put16(at, ends[k] - begin);
    const unsigned offset = unsigned(definitionsAt) + begin;
    put16(index, codes[k]);
    for (int b = 0; b < 4; ++b) *index++ = static_cast<unsigned char>((offset >> (8 * b)) & 0xFF);
    begin = ends[k];
  }
  std::memcpy(at, definitions.data(), definitions.size());
  OdShxFontPtr font = OdShxFont::createObject();
  OdFlatMemStreamPtr stream = OdFlatMemStream::createNew(block.data(), OdUInt32(block.size()));
  font->loadPrepared(stream.get(), count, dataBytes, 21.0, 7.0, 2, OdFont::kShx11);
  return OdFontPtr(static_cast<OdFont*>(font.get()));
}
