// The W2D opcodes decoded: the binary single-byte opcodes with relative coordinates, the ASCII
// letters with absolute ones, extended binary blocks (images) and extended ASCII records.
#include "export/dwftoolkit/DwfW2dParser.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string_view>

#include "export/dwftoolkit/DwfInflate.h"
#include "export/dwftoolkit/DwfW2dGrammar.h"
#include "export/dwftoolkit/DwfW2dLz.h"
#include "export/dwftoolkit/DwfW2dPatterns.h"

const DwfW2dNode* DwfW2dNode::child(const std::string& wanted) const
{
  for (const Item& item : items)
    if (item.kind == Item::kList && lists[item.list].name == wanted) return &lists[item.list];
  return nullptr;
}

std::string DwfW2dNode::word(std::size_t index) const
{
  return index < items.size() && items[index].kind == Item::kWord ? items[index].word : std::string();
}

std::u16string DwfW2dNode::string(std::size_t from) const
{
  for (std::size_t i = from; i < items.size(); ++i)
    if (items[i].kind == Item::kString) return items[i].string;
  return std::u16string();
}

std::vector<std::string> DwfW2dNode::words() const
{
  std::vector<std::string> out;
  for (const Item& item : items) {
    if (item.kind == Item::kWord) out.push_back(item.word);
    if (item.kind == Item::kList) {
      const std::vector<std::string> inner = lists[item.list].words();
      out.insert(out.end(), inner.begin(), inner.end());
    }
  }
  return out;
}

DwfW2dParser::Sink::~Sink() = default;
void DwfW2dParser::Sink::polyline(const std::vector<DwfPoint>&, bool, const State&) {}
void DwfW2dParser::Sink::polytriangle(const std::vector<DwfPoint>&, const State&) {}
void DwfW2dParser::Sink::markers(const std::vector<DwfPoint>&, const State&) {}
void DwfW2dParser::Sink::gouraudPolyline(const std::vector<DwfPoint>&, const std::vector<std::uint32_t>&, const State&) {}
void DwfW2dParser::Sink::font(const State&) {}
void DwfW2dParser::Sink::objectNode(std::int32_t, const State&) {}
void DwfW2dParser::Sink::line(const DwfPoint&, const DwfPoint&, const State&) {}
void DwfW2dParser::Sink::circle(const DwfPoint&, std::uint32_t, const State&) {}
void DwfW2dParser::Sink::ellipse(const DwfPoint&, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
                                 std::uint16_t, const State&)
{
}
void DwfW2dParser::Sink::contours(const std::vector<std::vector<DwfPoint>>& loops, const State& state)
{
  for (const std::vector<DwfPoint>& loop : loops) polyline(loop, true, state);
}
void DwfW2dParser::Sink::gouraud(const std::vector<DwfPoint>&, const std::vector<std::uint32_t>&, const State&) {}
void DwfW2dParser::Sink::text(const DwfPoint&, const std::u16string&, const std::vector<DwfPoint>&, const State&) {}
void DwfW2dParser::Sink::image(const DwfImage&, const State&) {}
void DwfW2dParser::Sink::layer(std::int32_t, const std::u16string&, const State&) {}
void DwfW2dParser::Sink::record(const DwfW2dNode&, const State&) {}
void DwfW2dParser::Sink::progress(std::size_t, std::size_t) {}

namespace {

// "x,y" as a point; false when it is not two integers.
bool pointOf(const std::string& word, DwfPoint& p)
{
  const size_t comma = word.find(',');
  if (comma == std::string::npos || comma == 0 || comma + 1 >= word.size()) return false;
  char* end = nullptr;
  const long long x = std::strtoll(word.c_str(), &end, 10);
  if (end != word.c_str() + comma) return false;
  const long long y = std::strtoll(word.c_str() + comma + 1, &end, 10);
  if (*end) return false;
  p.x = std::int32_t(std::uint32_t(x)), p.y = std::int32_t(std::uint32_t(y));
  return true;
}

// "r,g,b,a" as 0xAARRGGBB; false when it is not four numbers.
bool rgbaOf(const std::string& word, std::uint32_t& argb)
{
  unsigned v[4] = {};
  size_t at = 0;
  for (int i = 0; i < 4; ++i) {
    char* end = nullptr;
    v[i] = unsigned(std::strtoul(word.c_str() + at, &end, 10)) & 0xFF;
    if (end == word.c_str() + at) return false;
    at = size_t(end - word.c_str());
    if (i < 3) {
      if (word[at] != ',') return false;
      ++at;
    } else if (at != word.size()) {
      return false;
    }
  }
  argb = (v[3] << 24) | (v[0] << 16) | (v[1] << 8) | v[2];
  return true;
}

long long numberOf(const std::string& word) { return std::strtoll(word.c_str(), nullptr, 10); }

// A whole word as an integer; false when anything else is in it.
bool integerOf(const std::string& word, long long& out)
{
  if (word.empty()) return false;
  char* end = nullptr;
  out = std::strtoll(word.c_str(), &end, 10);
  return *end == 0;
}

// A pattern operand, its number or its name (a bare word or a string); -1 when it is neither.
std::int32_t patternOf(const DwfW2dNode& node, std::int32_t (*byName)(const std::string&))
{
  if (node.items.empty()) return -1;
  const DwfW2dNode::Item& item = node.items[0];
  long long n = 0;
  if (item.kind == DwfW2dNode::Item::kWord && integerOf(item.word, n)) return n < 0 || n > 0x7FFFFFFF ? -1 : std::int32_t(n);
  if (item.kind == DwfW2dNode::Item::kWord) return byName(item.word);
  if (item.kind != DwfW2dNode::Item::kString) return -1;
  std::string ascii;
  for (char16_t c : item.string) ascii += c < 0x80 ? char(c) : '?';
  return byName(ascii);
}

// The first number of the nested list `name`, else `fallback`.
double w2dScaleOf(const DwfW2dNode& node, const char* name, double fallback)
{
  const DwfW2dNode* c = node.child(name);
  const std::string word = c ? c->word(0) : std::string();
  if (word.empty()) return fallback;
  char* end = nullptr;
  const double v = std::strtod(word.c_str(), &end);
  return *end == 0 ? v : fallback;
}

// Bytes that may stand between opcodes.
bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Hex digit value, -1 for anything else.
int hexValue(char c)
{
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A point of a cubic Bezier curve at t.
DwfPoint bezierAt(const DwfPoint* c, double t)
{
  const double u = 1 - t, a = u * u * u, b = 3 * u * u * t, d = 3 * u * t * t, e = t * t * t;
  return DwfPoint{std::int32_t(std::llround(a * c[0].x + b * c[1].x + d * c[2].x + e * c[3].x)),
                  std::int32_t(std::llround(a * c[0].y + b * c[1].y + d * c[2].y + e * c[3].y))};
}
// Each curve of a poly-Bezier drawn by this many chords.
const int kBezierChords = 16;

class Walker
{
public:
  Walker(const std::string& bytes, DwfW2dParser::Sink& sink, DwfW2dParser::Result& result)
      : m_b(bytes), m_sink(sink), m_r(result), m_total(bytes.size())
  {
    m_budget = std::uint64_t(bytes.size()) * DwfW2dParser::kMaxExpansion + DwfW2dParser::kExpansionBase;
  }

  bool run()
  {
    if (!header()) return false;
    if (!walk()) return false;
    m_sink.progress(m_total, m_total);
    if (!m_r.ended) return fail("no (EndOfDWF)");
    return true;
  }

private:
  // Opcodes up to the end of the bytes in hand (or "(EndOfDWF)").
  bool walk()
  {
    while (m_pos < m_b.size() && !m_r.ended) {
      const unsigned char op = static_cast<unsigned char>(m_b[m_pos]);
      if (blank(char(op))) {
        ++m_pos;
        continue;
      }
      m_opStart = m_pos;
      ++m_pos;
      if (!opcode(op)) return false;
      if (m_depth == 0 && m_pos >= m_nextReport) {
        m_sink.progress(m_pos, m_total);
        m_nextReport = m_pos + m_total / 100 + 1;
      }
    }
    return true;
  }

  bool fail(const std::string& what)
  {
    m_r.error = what + " at byte " + std::to_string(m_pos) + m_where;
    m_r.errorAt = m_depth ? m_blockAt : m_pos;
    return false;
  }
  bool need(size_t n) const { return m_b.size() - m_pos >= n; }
  std::uint32_t u8() { return static_cast<unsigned char>(m_b[m_pos++]); }
  std::uint32_t u16()
  {
    std::uint32_t v = u8();
    return v | (u8() << 8);
  }
  std::uint32_t u32()
  {
    std::uint32_t v = u16();
    return v | (u16() << 16);
  }
  std::int32_t s16() { return std::int16_t(std::uint16_t(u16())); }
  std::int32_t s32() { return std::int32_t(u32()); }
  std::uint32_t rgba()
  {
    const std::uint32_t r = u8(), g = u8(), b = u8(), a = u8();
    return (a << 24) | (r << 16) | (g << 8) | b;
  }
  // The next point of a relative run: the current point moved by (dx, dy), wrapping as 32 bits
  // do; it becomes the current point.
  DwfPoint moved(std::int32_t dx, std::int32_t dy)
  {
    m_last.x = std::int32_t(std::uint32_t(m_last.x) + std::uint32_t(dx));
    m_last.y = std::int32_t(std::uint32_t(m_last.y) + std::uint32_t(dy));
    return m_last;
  }
  DwfPoint relative32()
  {
    const std::int32_t dx = s32();
    return moved(dx, s32());
  }
  DwfPoint relative16()
  {
    const std::int32_t dx = s16();
    return moved(dx, s16());
  }

  bool header()
  {
    if (!need(dwfw2d::kHeaderLength)) return fail("no header");
    const std::string h(m_b.substr(0, dwfw2d::kHeaderLength));
    if ((h.compare(0, 6, "(W2D V") != 0 && h.compare(0, 6, "(DWF V") != 0) || !std::isdigit((unsigned char)h[6]) ||
        !std::isdigit((unsigned char)h[7]) || h[8] != '.' || !std::isdigit((unsigned char)h[9]) ||
        !std::isdigit((unsigned char)h[10]) || h[11] != ')')
      return fail("not a W2D header");
    m_r.package = h[1] == 'W';
    m_r.version = (h[6] - '0') * 1000 + (h[7] - '0') * 100 + (h[9] - '0') * 10 + (h[10] - '0');
    // A later major version may change what the opcodes mean.
    if (m_r.version >= 700) return fail("W2D version " + h.substr(6, 5) + " is later than the versions read");
    m_r.laterMinor = m_r.version > DwfW2dParser::kLatestVersion;
    m_pos = dwfw2d::kHeaderLength;
    return true;
  }

  // A count with its escape: one byte 1 to 255, or 0 and 256 more than the 16 bits after it.
  bool count(std::uint32_t& n)
  {
    if (!need(1)) return fail("truncated count");
    n = u8();
    if (n == 0) {
      if (!need(2)) return fail("truncated count");
      n = u16() + 256;
    }
    return true;
  }

  bool points(std::uint32_t n, bool wide, std::vector<DwfPoint>& out)
  {
    if (!need(size_t(n) * (wide ? 8 : 4))) return fail("points past the end");
    out.resize(n);
    for (std::uint32_t i = 0; i < n; ++i) out[i] = wide ? relative32() : relative16();
    return true;
  }
  bool countedPoints(bool wide, std::vector<DwfPoint>& out)
  {
    std::uint32_t n = 0;
    return count(n) && points(n, wide, out);
  }
  // Points with a colour each (Gouraud forms): the count, then point and R G B A by turns.
  bool colouredPoints(bool wide, std::vector<DwfPoint>& out, std::vector<std::uint32_t>& colours)
  {
    std::uint32_t n = 0;
    if (!count(n)) return false;
    if (!need(size_t(n) * (wide ? 12 : 8))) return fail("points past the end");
    out.resize(n), colours.resize(n);
    for (std::uint32_t i = 0; i < n; ++i) {
      out[i] = wide ? relative32() : relative16();
      colours[i] = rgba();
    }
    return true;
  }
  bool skip(size_t n, const char* what)
  {
    if (!need(n)) return fail(std::string("truncated ") + what);
    m_pos += n;
    ++m_r.skipped;
    return true;
  }
  // A number of one byte, or 0 and 256 more than the 16 bits after it (layers, patterns).
  bool escapedNumber(std::uint32_t& n, const char* what)
  {
    if (!need(1)) return fail(std::string("truncated ") + what);
    n = u8();
    if (n == 0) {
      if (!need(2)) return fail(std::string("truncated ") + what);
      n = 256 + u16();
    }
    return true;
  }

  void drawPolyline(const std::vector<DwfPoint>& pts)
  {
    // Under fill the points enclose a polygon; fill means nothing below 3 points.
    m_sink.polyline(pts, m_state.fill && pts.size() >= 3, m_state);
  }

  bool opcode(unsigned char op)
  {
    using namespace dwfw2d;
    std::vector<DwfPoint> pts;
    std::vector<std::uint32_t> colours;
    // The letters with ASCII operands and those without operands belong to both forms.
    if (op != '(' && op != 'C' && op != 'E' && op != 'F' && op != 'G' && op != 'L' && op != 'M' && op != 'P' &&
        op != 'R' && op != 'S' && op != 'T' && op != 'V' && op != 'Y' && op != 'f' && op != 'v')
      m_r.binaryOpcodes = true;
    switch (op) {
      case 0x03:  // colour R G B A
        if (!need(4)) return fail("truncated colour");
        m_state.color = rgba();
        m_state.colorIndex = -1;
        m_state.colorSet = true;
        return true;
      case 0x06: return binaryFont();
      case 0x07: case 0x67:  // Gouraud polytriangle
        if (!colouredPoints(op == 0x67, pts, colours)) return false;
        m_sink.gouraud(pts, colours, m_state);
        return true;
      case 0x11: case 0x71:  // Gouraud polyline
        if (!colouredPoints(op == 0x71, pts, colours)) return false;
        m_sink.gouraudPolyline(pts, colours, m_state);
        return true;
      case 0x0B: case 0x6B: return binaryContours(op == 0x6B);
      case 0x0C: case 0x6C:  // line
        if (!points(2, op == 0x6C, pts)) return false;
        m_sink.line(pts[0], pts[1], m_state);
        return true;
      case 0x0E:  // object node: the one after the last
        return setNode(m_node + 1);
      case 0x10: case 0x70:  // polyline, a polygon under fill
        if (!countedPoints(op == 0x70, pts)) return false;
        drawPolyline(pts);
        return true;
      case 0x12: case 0x72: {  // circle
        if (!points(1, op == 0x72, pts) || !need(op == 0x72 ? 4 : 2)) return fail("truncated circle");
        const std::uint32_t radius = op == 0x72 ? u32() : u16();
        m_sink.circle(pts[0], radius, m_state);
        return true;
      }
      case 0x13: case 0x73: return skip(4, "marker size");
      case 0x14: case 0x74: case 0x77:  // polytriangle (the textured one drawn plain)
        if (!countedPoints(op != 0x14, pts)) return false;
        m_sink.polytriangle(pts, m_state);
        return true;
      case 0x17:
        if (!need(4)) return fail("truncated line weight");
        m_state.lineWeight = s32();
        return true;
      case 0x18: case 0x78: return binaryText(op == 0x18);
      case 0x4E:  // object node, absolute (binary although a capital)
        if (!need(4)) return fail("truncated object node");
        return setNode(s32());
      case 0x4F:  // the current point (binary although a capital)
        if (!need(8)) return fail("truncated current point");
        m_last.x = s32(), m_last.y = s32();
        return true;
      case 0x62: return binaryBezier();
      case 0x63:
        if (!need(1)) return fail("truncated colour index");
        return colorIndex(int(u8()));
      case 0x65: {  // ellipse, arc or wedge: centre, radii, start, end, tilt
        if (!need(22)) return fail("truncated ellipse");
        const DwfPoint c = relative32();
        const std::uint32_t major = u32(), minor = u32(), start = u16(), end = u16();
        m_sink.ellipse(c, major, minor, start, end, std::uint16_t(u16()), m_state);
        return true;
      }
      case 0x92: {  // circle, arc or wedge: centre, radius, start, end
        if (!need(16)) return fail("truncated arc");
        const DwfPoint c = relative32();
        const std::uint32_t radius = u32(), start = u16(), end = u16();
        m_sink.ellipse(c, radius, radius, start, end, 0, m_state);
        return true;
      }
      case 0x6D: case 0x8D:  // polymarker
        if (!countedPoints(op == 0x6D, pts)) return false;
        m_sink.markers(pts, m_state);
        return true;
      case 0x6E:  // object node, relative
        if (!need(2)) return fail("truncated object node");
        return setNode(std::int32_t(std::uint32_t(m_node) + std::uint32_t(s16())));
      case 0x87: return skip(2, "marker glyph");
      case 0x8C: {  // lines: one-byte count (no escape), then pairs of 16-bit points
        if (!need(1)) return fail("truncated count");
        const std::uint32_t n = u8();
        if (!points(n * 2, false, pts)) return false;
        for (std::uint32_t i = 0; i < n; ++i) m_sink.line(pts[2 * i], pts[2 * i + 1], m_state);
        return true;
      }
      case 0xAC: {  // layer by number
        std::uint32_t n = 0;
        if (!escapedNumber(n, "layer")) return false;
        m_state.layer = std::int32_t(n);
        m_sink.layer(m_state.layer, std::u16string(), m_state);
        return true;
      }
      case 0xCC: {  // line pattern by number
        std::uint32_t n = 0;
        if (!escapedNumber(n, "line pattern")) return false;
        m_state.linePattern = std::int32_t(n);
        return true;
      }
      case 'F': m_state.fill = true; return true;
      case 'f': m_state.fill = false; return true;
      case 'V': m_state.visible = true; return true;
      case 'v': m_state.visible = false; return true;
      case kExtendedBinary: return extendedBinary();
      case kExtendedAscii: {
        DwfW2dNode node;
        if (!list(node, 0, false)) return false;
        return extendedAscii(node);
      }
      case 'P': case 'Y':  // polyline (a polygon under fill); 'Y' an older writer's polygon
        if (!asciiPoints(0, pts, nullptr)) return false;
        if (op == 'Y') m_sink.polyline(pts, true, m_state);
        else drawPolyline(pts);
        return true;
      case 'T':
        if (!asciiPoints(0, pts, nullptr)) return false;
        m_sink.polytriangle(pts, m_state);
        return true;
      case 'M':
        if (!asciiPoints(0, pts, nullptr)) return false;
        m_sink.markers(pts, m_state);
        return true;
      case 'L':
        if (!asciiPoints(2, pts, nullptr)) return false;
        m_sink.line(pts[0], pts[1], m_state);
        return true;
      case 'R': {
        long long radius = 0;
        if (!asciiPoints(1, pts, nullptr) || !asciiInteger(radius)) return false;
        m_sink.circle(pts[0], std::uint32_t(radius), m_state);
        return true;
      }
      case 'S': {  // marker size
        long long v = 0;
        if (!asciiInteger(v)) return false;
        ++m_r.skipped;
        return true;
      }
      case 'G': {
        // Marker glyph: one number. An older writer's Gouraud triangle has a count and
        // points after it; no opcode starts with a digit, so a number after it tells.
        long long v = 0;
        const size_t at = m_pos;
        if (!asciiInteger(v)) return false;
        if (!nextIsNumber()) {
          ++m_r.skipped;
          return true;
        }
        m_pos = at;
        if (!asciiPoints(0, pts, &colours)) return false;
        m_sink.gouraud(pts, colours, m_state);
        return true;
      }
      case 'E': {
        // x,y major,minor; an older writer adds start,end and tilt.
        long long v[7] = {0, 0, 0, 0, 0, 0, 0};
        for (int i = 0; i < 4; ++i)
          if (!asciiInteger(v[i])) return false;
        if (nextIsNumber())
          for (int i = 4; i < 7; ++i)
            if (!asciiInteger(v[i])) return false;
        const DwfPoint c{std::int32_t(v[0]), std::int32_t(v[1])};
        m_last = c;
        m_sink.ellipse(c, std::uint32_t(v[2]), std::uint32_t(v[3]), std::uint32_t(v[4]), std::uint32_t(v[5]),
                       std::uint16_t(v[6]), m_state);
        return true;
      }
      case 'C': {
        const size_t at = m_pos;
        long long v = 0;
        if (!asciiInteger(v)) return false;
        if (!nextIsComma()) return colorIndex(int(v));
        m_pos = at;
        long long c[4] = {0, 0, 0, 255};
        for (long long& each : c)
          if (!asciiInteger(each)) return false;
        m_state.color = std::uint32_t((c[3] & 0xFF) << 24 | (c[0] & 0xFF) << 16 | (c[1] & 0xFF) << 8 | (c[2] & 0xFF));
        m_state.colorIndex = -1;
        m_state.colorSet = true;
        return true;
      }
      default:
        m_pos = m_opStart;
        return fail("unknown opcode " + std::to_string(op) + " (0x" + hex2(op) + ")");
    }
  }

  static std::string hex2(unsigned v)
  {
    static const char digits[] = "0123456789ABCDEF";
    return std::string{digits[(v >> 4) & 15], digits[v & 15]};
  }

  bool setNode(std::int32_t node)
  {
    m_node = node;
    m_sink.objectNode(node, m_state);
    return true;
  }

  bool colorIndex(int index)
  {
    if (index < 0 || index > 255) return fail("bad colour index");
    m_state.colorIndex = index;
    m_state.colorSet = true;
    if (size_t(index) < m_state.colorMap.size()) m_state.color = m_state.colorMap[size_t(index)];
    else m_state.color = dwfw2d::defaultColor(index);
    return true;
  }

  // The ASCII operands: integers separated by blanks and commas.
  void blanks()
  {
    while (m_pos < m_b.size() && blank(m_b[m_pos])) ++m_pos;
  }
  bool asciiInteger(long long& out)
  {
    blanks();
    if (m_pos < m_b.size() && m_b[m_pos] == ',') {
      ++m_pos;
      blanks();
    }
    const size_t start = m_pos;
    if (m_pos < m_b.size() && (m_b[m_pos] == '-' || m_b[m_pos] == '+')) ++m_pos;
    const size_t digits = m_pos;
    while (m_pos < m_b.size() && std::isdigit(static_cast<unsigned char>(m_b[m_pos])) && m_pos - digits < 12) ++m_pos;
    if (m_pos == digits) {
      m_pos = start;
      return fail("missing number");
    }
    out = std::strtoll(std::string(m_b.substr(start, m_pos - start)).c_str(), nullptr, 10);
    return true;
  }
  // Whether a number follows (after blanks and a comma): no opcode starts with one.
  bool nextIsNumber() const
  {
    size_t at = m_pos;
    while (at < m_b.size() && blank(m_b[at])) ++at;
    if (at < m_b.size() && m_b[at] == ',') ++at;
    while (at < m_b.size() && blank(m_b[at])) ++at;
    if (at < m_b.size() && m_b[at] == '-') ++at;
    return at < m_b.size() && std::isdigit(static_cast<unsigned char>(m_b[at]));
  }
  bool nextIsComma() const
  {
    size_t at = m_pos;
    while (at < m_b.size() && blank(m_b[at])) ++at;
    return at < m_b.size() && m_b[at] == ',';
  }
  // `fixed` points, or (fixed 0) a count and that many; with colours, an "r,g,b,a" after each.
  bool asciiPoints(std::uint32_t fixed, std::vector<DwfPoint>& out, std::vector<std::uint32_t>* colours)
  {
    long long n = fixed;
    if (!fixed) {
      if (!asciiInteger(n)) return false;
      // Every point takes at least four bytes ("0,0 ").
      if (n < 0 || std::uint64_t(n) > (m_b.size() - m_pos) / 4 + 1) return fail("bad count");
    }
    out.resize(size_t(n));
    if (colours) colours->resize(size_t(n));
    for (long long i = 0; i < n; ++i) {
      long long x = 0, y = 0;
      if (!asciiInteger(x) || !asciiInteger(y)) return fail("bad point");
      out[size_t(i)] = DwfPoint{std::int32_t(std::uint32_t(x)), std::int32_t(std::uint32_t(y))};
      if (colours) {
        long long c[4] = {};
        for (long long& each : c)
          if (!asciiInteger(each)) return fail("bad colour");
        (*colours)[size_t(i)] = std::uint32_t((c[3] & 0xFF) << 24 | (c[0] & 0xFF) << 16 | (c[1] & 0xFF) << 8 | (c[2] & 0xFF));
      }
    }
    if (n) m_last = out.back();
    return true;
  }

  // A contour set: the contour count, each contour's point count, then all the points.
  bool binaryContours(bool wide)
  {
    std::uint32_t n = 0;
    if (!count(n)) return false;
    // Every contour's count takes a byte at least.
    if (n > m_b.size() - m_pos) return fail("contour counts past the end");
    std::vector<std::uint32_t> sizes(n);
    std::uint64_t total = 0;
    for (std::uint32_t& k : sizes) {
      if (!count(k)) return false;
      total += k;
    }
    if (!need(size_t(total) * (wide ? 8 : 4))) return fail("points past the end");
    std::vector<std::vector<DwfPoint>> loops(n);
    for (std::uint32_t i = 0; i < n; ++i)
      if (!points(sizes[i], wide, loops[i])) return false;
    m_sink.contours(loops, m_state);
    return true;
  }

  // A poly-Bezier: the count of curves, the start point, then three points a curve.
  bool binaryBezier()
  {
    std::uint32_t n = 0;
    if (!count(n)) return false;
    std::vector<DwfPoint> control;
    if (!points(1 + 3 * n, true, control)) return false;
    m_sink.polyline(bezierPoints(control), false, m_state);
    return true;
  }
  static std::vector<DwfPoint> bezierPoints(const std::vector<DwfPoint>& control)
  {
    std::vector<DwfPoint> out;
    if (control.empty()) return out;
    out.push_back(control[0]);
    for (size_t i = 0; i + 3 < control.size(); i += 3)
      for (int k = 1; k <= kBezierChords; ++k) out.push_back(bezierAt(&control[i], double(k) / kBezierChords));
    return out;
  }

  // A string operand of a binary opcode: quoted with ', hex UTF-16 within ", a counted block of
  // UTF-16 code units in braces (a plotter's 32-bit count of units, or an older writer's decimal
  // byte count), or a bare word up to the next blank. The first byte tells which.
  bool binaryString(std::u16string& out)
  {
    if (!need(1)) return fail("truncated string");
    const char c = m_b[m_pos];
    if (c == '\'' || c == '"' || (c == '{' && ourStringBlock())) return string(out);
    if (c == '{') return countedString(out);
    const size_t start = m_pos;
    while (m_pos < m_b.size() && static_cast<unsigned char>(m_b[m_pos]) > 0x20 && static_cast<unsigned char>(m_b[m_pos]) < 0x7F)
      ++m_pos;
    if (m_pos == start) return fail("missing string");
    out.clear();
    for (size_t i = start; i < m_pos; ++i) out += char16_t(static_cast<unsigned char>(m_b[i]));
    return true;
  }

  // The binary font: a mask of the fields present, then those fields in their fixed order.
  bool binaryFont()
  {
    if (!need(2)) return fail("truncated font");
    const std::uint32_t fields = u16();
    DwfFont& f = m_state.font;
    if (fields & 0x0001) {
      std::u16string name;
      if (!binaryString(name)) return false;
      f.name = fontName(name);
    }
    // Field bits 1 to 10: their sizes in bytes.
    static const unsigned sizes[] = {0, 1, 1, 1, 1, 4, 2, 2, 2, 2, 4};
    size_t bytes = 0;
    for (int bit = 1; bit <= 10; ++bit)
      if (fields & (1u << bit)) bytes += sizes[bit];
    if (!need(bytes)) return fail("truncated font");
    if (fields & 0x0002) f.charset = std::uint8_t(u8());
    if (fields & 0x0004) f.pitch = std::uint8_t(u8());
    if (fields & 0x0008) f.family = std::uint8_t(u8());
    if (fields & 0x0010) {
      // The style byte: pitch in bits 0-1, bold 0x04, italic 0x08, family in bits 4-7.
      const std::uint32_t style = u8();
      f.bold = (style & 0x04) != 0, f.italic = (style & 0x08) != 0;
      if (!(fields & 0x0004)) f.pitch = std::uint8_t(style & 0x03);
      if (!(fields & 0x0008)) f.family = std::uint8_t(style & 0xF0);
    }
    if (fields & 0x0020) f.height = s32();
    if (fields & 0x0040) f.rotation = std::uint16_t(u16());
    if (fields & 0x0080) f.widthScale = std::uint16_t(u16());
    if (fields & 0x0100) f.spacing = std::uint16_t(u16());
    if (fields & 0x0200) f.oblique = std::uint16_t(u16());
    if (fields & 0x0400) f.flags = s32();
    // The field bits have no length of their own: what follows must be an opcode, else the
    // mask was misread.
    if (m_pos < m_b.size() && !opcodeByte(static_cast<unsigned char>(m_b[m_pos])))
      return fail("font fields 0x" + hex2(fields >> 8) + hex2(fields & 0xFF) + " not followed by an opcode");
    m_sink.font(m_state);
    return true;
  }
  static bool opcodeByte(unsigned char c)
  {
    if (blank(char(c))) return true;
    static const unsigned char known[] = {0x03, 0x06, 0x07, 0x0B, 0x0C, 0x0E, 0x10, 0x11, 0x12, 0x13, 0x14, 0x17,
                                          0x18, '(', '{', 'C', 'E', 'F', 'G', 'L', 'M', 'N', 'O', 'P', 'R', 'S',
                                          'T', 'V', 'Y', 'b', 'c', 'e', 'f', 'g', 'k', 'l', 'm', 'n', 'p', 'q',
                                          'r', 's', 't', 'v', 'w', 'x', 0x87, 0x8C, 0x8D, 0x92, 0xAC, 0xCC};
    for (unsigned char k : known)
      if (k == c) return true;
    return false;
  }
  // The face name a font opcode gives, or the full name a font extension record gave for it.
  std::u16string fontName(const std::u16string& name)
  {
    std::u16string out = name;
    if (!m_fullFontName.empty() && (m_shortFontName.empty() || m_shortFontName == name)) out = m_fullFontName;
    m_fullFontName.clear(), m_shortFontName.clear();
    return out;
  }

  // Text: position (relative) and string. The advanced form goes on with the overscore and
  // underscore position lists, the box's four corners and the reserved list (plotters write
  // the lists in that order). The corners are relative points like any other: the first from
  // the position, each next one from the corner before, and the last is the current point after.
  bool binaryText(bool advanced)
  {
    if (!need(8)) return fail("truncated text");
    const DwfPoint at = relative32();
    std::u16string s;
    if (!binaryString(s)) return false;
    std::vector<DwfPoint> bounds;
    if (advanced) {
      if (!positionList() || !positionList()) return false;
      if (!points(4, true, bounds)) return fail("truncated text box");
      if (!positionList()) return false;
    }
    m_sink.text(at, s, bounds, m_state);
    return true;
  }
  // A list of character positions: its count plus one (escaped), then each position (escaped).
  bool positionList()
  {
    std::uint32_t n = 0;
    if (!count(n)) return false;
    for (std::uint32_t i = 1; i < n; ++i) {
      std::uint32_t position = 0;
      if (!escapedNumber(position, "text position")) return false;
    }
    return true;
  }

  // { size, opcode, operand, } with the size counting from the opcode to the closing brace.
  bool extendedBinary()
  {
    if (!need(6)) return fail("truncated extended binary opcode");
    const std::uint32_t size = u32();
    const size_t codeAt = m_pos;
    const std::uint32_t code = u16();
    if (code == 0x0010 || code == 0x0011 || code == 0x0123) return compressed(code, size, codeAt);
    if (size == 0) {
      m_pos = m_opStart;
      return fail("extended binary opcode 0x" + hex2(code >> 8) + hex2(code & 0xFF) + " without its size");
    }
    if (size < 3 || size - 2 > m_b.size() - m_pos) {
      m_pos = m_opStart;
      return fail("extended binary opcode 0x" + hex2(code >> 8) + hex2(code & 0xFF) + " larger than the stream");
    }
    const size_t end = codeAt + size;
    if (m_b[end - 1] != '}') return fail("extended binary opcode without its closing brace");
    if (code == 0x0001) {
      if (!binaryColorMap(end)) return false;
    } else if (imageFormat(code)) {
      if (!binaryImage(code, end)) return false;
    } else {
      ++m_r.skipped;
    }
    m_pos = end;
    return true;
  }

  // Colour map: a count (0: 256) and R G B A each.
  bool binaryColorMap(size_t end)
  {
    if (end - m_pos < 2) return fail("short colour map");
    std::uint32_t n = u8();
    if (n == 0) n = 256;
    if (end - m_pos < size_t(n) * 4 + 1) return fail("short colour map");
    m_state.colorMap.assign(n, 0);
    for (std::uint32_t& c : m_state.colorMap) c = rgba();
    return true;
  }

  // An image block. The layouts by format: columns, rows (16 bits), the corners (relative), the
  // identifier; then a colour map (count byte, 0: 256) for the bitonal, group 3X and mapped
  // forms, or a 32-bit colour map size (its entries following) for the group 4 and PNG forms;
  // then the data's size and the data. An older writer gave every map a 16-bit count and the
  // group 4 and PNG forms no map size: the layout whose data size meets the block's end holds.
  bool binaryImage(std::uint32_t code, size_t end)
  {
    const size_t start = m_pos;
    const DwfPoint last = m_last;
    for (int layout = 0; layout < 2; ++layout) {
      m_pos = start, m_last = last;
      DwfImage image;
      if (imageLayout(code, end, layout == 1, image)) {
        if (!rowsFit(image, image.data.size())) return fail("image rows disagree with its data");
        m_sink.image(image, m_state);
        return true;
      }
    }
    m_pos = start;
    // 0x0003 also numbers the binary marker glyph definition: a block of it that is no image is
    // stepped over.
    if (code == 3) {
      ++m_r.skipped;
      return true;
    }
    return fail("image data size disagrees with its block");
  }
  bool imageLayout(std::uint32_t code, size_t end, bool older, DwfImage& image)
  {
    if (end - m_pos < 2 + 2 + 16 + 4 + 4 + 1) return false;
    image.format = DwfImage::Format(code);
    image.columns = u16(), image.rows = u16();
    image.minCorner = relative32(), image.maxCorner = relative32();
    image.identifier = u32();
    const bool byteMap = code == 2 || code == 3 || code == 5;
    const bool sizedMap = code == 9 || code == 12 || code == 13;
    std::uint64_t mapSize = 0;
    if (older ? image.hasColorMap() : byteMap) {
      if (end - m_pos < 2) return false;
      mapSize = older ? u16() : u8();
      if (!older && mapSize == 0) mapSize = 256;
    } else if (!older && sizedMap) {
      if (end - m_pos < 4) return false;
      mapSize = u32();
    }
    if (end - m_pos < mapSize * 4 + 5) return false;
    image.colorMap.resize(size_t(mapSize));
    for (std::uint32_t& c : image.colorMap) c = rgba();
    const std::uint32_t dataSize = u32();
    if (std::uint64_t(dataSize) + 1 != end - m_pos) return false;
    image.data = std::string(m_b.substr(m_pos, dataSize));
    return true;
  }

  // A compressed block: its bytes expanded and read as opcodes with the state in force; the
  // walk goes on after its closing brace. A size of 0 leaves the end to the compressed data.
  bool compressed(std::uint32_t code, std::uint32_t size, size_t codeAt)
  {
    const size_t blockAt = m_opStart;
    if (size != 0 && (size < 3 || size - 2 > m_b.size() - m_pos)) {
      m_pos = blockAt;
      return fail("compressed block larger than the stream");
    }
    if (m_depth >= DwfW2dParser::kMaxCompressedNesting) return fail("compressed blocks nested too deeply");
    const size_t dataEnd = size ? codeAt + size - 1 : m_b.size();
    const std::uint64_t left = m_budget > m_r.expanded ? m_budget - m_r.expanded : 0;
    std::string out;
    size_t used = 0;
    if (code == 0x0011) {
      std::string why;
      if (!dwfInflate(m_b.data() + m_pos, dataEnd - m_pos, out, left, used, why)) {
        m_pos = blockAt;
        return fail(why + " in the compressed block");
      }
    } else {
      const DwfW2dLzResult r = dwfW2dLzDecode(m_b.data() + m_pos, dataEnd - m_pos, out, size_t(std::min<std::uint64_t>(left, SIZE_MAX)));
      if (!r.ok) {
        m_pos = blockAt;
        return fail(r.error + " of the compressed block");
      }
      used = r.consumed;
    }
    m_r.expanded += out.size();
    m_pos += used;
    if (size != 0 && m_pos != dataEnd) {
      // The data ended before the block's size: what is between belongs to nothing.
      if (m_pos > dataEnd) return fail("compressed data past its block");
      m_pos = dataEnd;
    }
    if (m_pos >= m_b.size() || m_b[m_pos] != '}') {
      m_pos = blockAt;
      return fail("compressed block without its closing brace");
    }
    const size_t after = m_pos + 1;
    // Read the expanded bytes in place of the block.
    const std::string_view outer = m_b;
    const std::string where = m_where;
    const size_t outerBlock = m_blockAt;
    m_b = out;
    m_pos = 0;
    if (m_depth == 0) m_blockAt = blockAt;
    m_where = " of the block expanded from byte " + std::to_string(blockAt) + where;
    ++m_depth;
    const bool ok = walk();
    --m_depth;
    m_b = outer;
    m_where = where;
    m_blockAt = outerBlock;
    if (!ok) return false;
    m_pos = after;
    return true;
  }

  // At '{': a 32-bit count of UTF-16 code units, the units (little-endian) and '}'. The units may
  // hold any byte, parentheses and braces among them: only the count says where they end.
  bool countedString(std::u16string& out)
  {
    out.clear();
    if (!need(5)) return fail("truncated counted string");
    ++m_pos;
    const std::uint32_t units = u32();
    if (units > (m_b.size() - m_pos) / 2 || m_b.size() - m_pos - std::size_t(units) * 2 < 1)
      return fail("counted string larger than the stream");
    out.reserve(units);
    for (std::uint32_t i = 0; i < units; ++i) out += char16_t(u16());
    if (m_b[m_pos] != '}') return fail("counted string without its closing brace");
    ++m_pos;
    return true;
  }

  // Whether a '{' here starts an older writer's string block: decimal byte count, a blank, the
  // UTF-16 code units and '}'.
  bool ourStringBlock() const
  {
    size_t at = m_pos + 1;
    unsigned long long n = 0;
    const size_t digits = at;
    while (at < m_b.size() && std::isdigit(static_cast<unsigned char>(m_b[at])) && at - digits < 10)
      n = n * 10 + unsigned(m_b[at++] - '0');
    if (at == digits || at >= m_b.size() || m_b[at] != ' ') return false;
    return n % 2 == 0 && n < m_b.size() - at - 1 && m_b[at + 1 + size_t(n)] == '}';
  }

  // A quoted string, a hex string of UTF-16 code units or a {count bytes} block; the position
  // past it.
  bool string(std::u16string& out)
  {
    out.clear();
    if (m_b[m_pos] == '\'') {
      ++m_pos;
      while (m_pos < m_b.size() && m_b[m_pos] != '\'') {
        if (m_b[m_pos] == '\\') ++m_pos;
        if (m_pos >= m_b.size()) break;
        out += char16_t(static_cast<unsigned char>(m_b[m_pos++]));
      }
      if (m_pos >= m_b.size()) return fail("unterminated string");
      ++m_pos;
      return true;
    }
    if (m_b[m_pos] == '"') {
      // Four hex digits a code unit, the most significant first.
      ++m_pos;
      unsigned unit = 0;
      int digits = 0;
      while (m_pos < m_b.size() && m_b[m_pos] != '"') {
        const int v = hexValue(m_b[m_pos++]);
        if (v < 0) return fail("bad hex string");
        unit = unit << 4 | unsigned(v);
        if (++digits == 4) out += char16_t(unit), unit = 0, digits = 0;
      }
      if (m_pos >= m_b.size()) return fail("unterminated string");
      if (digits) return fail("bad hex string");
      ++m_pos;
      return true;
    }
    ++m_pos;  // '{'
    long long bytes = 0;
    if (!asciiInteger(bytes)) return false;
    if (m_pos >= m_b.size() || m_b[m_pos] != ' ' || bytes < 0 || bytes % 2 || std::uint64_t(bytes) > m_b.size() - m_pos - 1)
      return fail("bad string block");
    ++m_pos;
    for (long long i = 0; i < bytes; i += 2) out += char16_t(u16());
    if (m_pos >= m_b.size() || m_b[m_pos] != '}') return fail("bad string block");
    ++m_pos;
    return true;
  }

  // From after "(": the name, then the operands up to the matching ")". Quoted strings keep
  // their parentheses; binary data inside ("{", a 32-bit size, the bytes) is stepped over by
  // its size; within an embedded font, a "(size data)" group holds raw bytes.
  bool list(DwfW2dNode& node, std::uint32_t depth, bool rawGroups)
  {
    if (depth >= DwfW2dParser::kMaxNesting) return fail("records nested too deeply");
    // A name starts with a letter: "(117.5 0 0)" is a nameless list of numbers.
    const size_t nameStart = m_pos;
    if (m_pos < m_b.size() && std::isalpha(static_cast<unsigned char>(m_b[m_pos])))
      while (m_pos < m_b.size() && !blank(m_b[m_pos]) && m_b[m_pos] != '(' && m_b[m_pos] != ')' &&
             m_b[m_pos] != '\'' && m_b[m_pos] != '"' && m_b[m_pos] != '{')
        ++m_pos;
    node.name = std::string(m_b.substr(nameStart, m_pos - nameStart));
    if (depth == 0 && node.name.empty()) {
      m_pos = m_opStart;
      return fail("extended opcode without a name");
    }
    if (node.name == "Embedded_Font") rawGroups = true;
    if (depth == 0) m_embeddedFile = node.name == "EmbedFile";
    for (;;) {
      if (m_pos >= m_b.size()) {
        m_pos = m_opStart;
        return fail("unbalanced (" + (node.name.empty() ? std::string("(") : node.name));
      }
      const char c = m_b[m_pos];
      if (blank(c)) {
        ++m_pos;
        continue;
      }
      if (c == ')') {
        ++m_pos;
        return true;
      }
      DwfW2dNode::Item item;
      if (c == '(') {
        ++m_pos;
        if (rawGroups && rawGroup()) continue;
        DwfW2dNode inner;
        if (!list(inner, depth + 1, rawGroups)) return false;
        item.kind = DwfW2dNode::Item::kList;
        item.list = node.lists.size();
        node.lists.push_back(std::move(inner));
      } else if (c == '\'' || c == '"' || (c == '{' && ourStringBlock())) {
        item.kind = DwfW2dNode::Item::kString;
        if (!string(item.string)) return false;
      } else if (c == '{' && !m_embeddedFile) {
        // A counted string (Creator, SourceFilename, FontExtension, Embed ...).
        item.kind = DwfW2dNode::Item::kString;
        if (!countedString(item.string)) return false;
      } else if (c == '{') {
        // An embedded file's data: a 32-bit size counting the bytes and the closing brace.
        ++m_pos;
        if (!need(4)) return fail("truncated binary data");
        const std::uint32_t n = u32();
        if (n < 1 || n > m_b.size() - m_pos) return fail("binary data larger than the stream");
        m_pos += n;
        continue;
      } else {
        const size_t start = m_pos;
        while (m_pos < m_b.size() && !blank(m_b[m_pos]) && m_b[m_pos] != '(' && m_b[m_pos] != ')' && m_b[m_pos] != '\'' &&
               m_b[m_pos] != '"')
          ++m_pos;
        item.word = std::string(m_b.substr(start, m_pos - start));
      }
      node.items.push_back(std::move(item));
    }
  }
  // After "(" in an embedded font: a decimal size, one blank and that many raw bytes, then ")".
  // False (nothing read) when the group is not of that form.
  bool rawGroup()
  {
    size_t at = m_pos;
    unsigned long long n = 0;
    while (at < m_b.size() && std::isdigit(static_cast<unsigned char>(m_b[at])) && at - m_pos < 10)
      n = n * 10 + unsigned(m_b[at++] - '0');
    if (at == m_pos || at >= m_b.size() || m_b[at] != ' ' || n >= m_b.size() - at - 1 || m_b[at + 1 + size_t(n)] != ')')
      return false;
    m_pos = at + 1 + size_t(n) + 1;
    return true;
  }

  static std::vector<std::vector<DwfPoint>> contourOf(const DwfW2dNode& c)
  {
    // (Contour loops count... x,y ...)
    std::vector<std::vector<DwfPoint>> loops;
    const std::vector<std::string> w = c.words();
    if (w.empty()) return loops;
    const long long n = numberOf(w[0]);
    if (n < 0 || std::uint64_t(n) >= w.size()) return loops;
    size_t at = size_t(n) + 1;
    for (long long i = 0; i < n; ++i) {
      const long long k = numberOf(w[size_t(i) + 1]);
      if (k < 0 || std::uint64_t(k) > w.size() - at) return {};
      std::vector<DwfPoint> loop(static_cast<size_t>(k));
      for (DwfPoint& p : loop)
        if (!pointOf(w[at++], p)) return {};
      loops.push_back(std::move(loop));
    }
    return loops;
  }

  // The numbers of a record's operands and nested lists, in order, split at commas.
  static std::vector<long long> numbersOf(const DwfW2dNode& node)
  {
    std::vector<long long> out;
    for (const std::string& w : node.words()) {
      size_t at = 0;
      while (at < w.size()) {
        const size_t comma = std::min(w.find(',', at), w.size());
        long long v = 0;
        if (integerOf(w.substr(at, comma - at), v)) out.push_back(v);
        at = comma + 1;
      }
    }
    return out;
  }
  static DwfPoint pointAt(const std::vector<long long>& v, size_t i)
  {
    return DwfPoint{std::int32_t(std::uint32_t(v[i])), std::int32_t(std::uint32_t(v[i + 1]))};
  }

  // The records' points are absolute and leave the current point of the relative opcodes as
  // it is (the single-letter ASCII opcodes move it to their last point).
  bool extendedAscii(const DwfW2dNode& node)
  {
    const std::string& name = node.name;
    if (name == "EndOfDWF") {
      m_r.ended = true;
    } else if (name == "Layer") {
      m_state.layer = std::int32_t(numberOf(node.word(0)));
      m_sink.layer(m_state.layer, node.string(), m_state);
    } else if (name == "Text") {
      DwfPoint at;
      if (!pointOf(node.word(0), at) || node.items.size() < 2 || node.items[1].kind != DwfW2dNode::Item::kString)
        return fail("(Text without its position and string");
      std::vector<DwfPoint> bounds;
      if (const DwfW2dNode* b = node.child("Bounds")) {
        for (const std::string& w : b->words()) {
          DwfPoint p;
          if (pointOf(w, p)) bounds.push_back(p);
        }
        if (bounds.size() != 4) bounds.clear();
      }
      m_sink.text(at, node.items[1].string, bounds, m_state);
    } else if (name == "Font") {
      font(node);
      m_sink.font(m_state);
    } else if (name == "FontExtension") {
      // ('logfont name' 'canonical name'): the full name of the next font's face.
      std::u16string first, second;
      int strings = 0;
      for (const DwfW2dNode::Item& item : node.items)
        if (item.kind == DwfW2dNode::Item::kString) (strings++ == 0 ? first : second) = item.string;
      if (strings >= 2 && !second.empty()) m_shortFontName = first, m_fullFontName = second;
      else if (strings == 1) m_shortFontName.clear(), m_fullFontName = first;
    } else if (name == "Color") {
      const std::vector<long long> v = numbersOf(node);
      if (v.size() == 1) return colorIndex(int(v[0]));
      if (v.size() < 3) return fail("bad colour");
      m_state.color = std::uint32_t(((v.size() > 3 ? v[3] : 255) & 0xFF) << 24 | (v[0] & 0xFF) << 16 | (v[1] & 0xFF) << 8 | (v[2] & 0xFF));
      m_state.colorIndex = -1;
      m_state.colorSet = true;
    } else if (name == "ColorMap") {
      std::vector<std::string> w = node.words();
      const long long n = w.empty() ? -1 : numberOf(w[0]);
      if (n < 0 || n > 256 || std::uint64_t(n) != w.size() - 1) return fail("bad colour map");
      m_state.colorMap.assign(size_t(n), 0);
      for (size_t i = 0; i < size_t(n); ++i)
        if (!rgbaOf(w[i + 1], m_state.colorMap[i])) return fail("bad colour map");
    } else if (name == "LineWeight") {
      m_state.lineWeight = std::int32_t(numberOf(node.word(0)));
    } else if (name == "LinePattern") {
      // (LinePattern number|name)
      const std::int32_t n = patternOf(node, dwfw2d::linePatternNumber);
      if (n < 0) return fail("bad line pattern");
      m_state.linePattern = n;
    } else if (name == "DashPattern") {
      if (!dashPattern(node)) return fail("bad dash pattern");
    } else if (name == "LineStyle") {
      // (LineStyle (LinePatternScale s) ...): the other options do not change how lines look here.
      m_state.linePatternScale = w2dScaleOf(node, "LinePatternScale", m_state.linePatternScale);
    } else if (name == "FillPattern") {
      // (FillPattern number|name (FillPatternScale s))
      const std::int32_t n = patternOf(node, dwfw2d::fillPatternNumber);
      if (n < 0) return fail("bad fill pattern");
      m_state.fillPattern = n;
      m_state.fillPatternScale = w2dScaleOf(node, "FillPatternScale", 0.0);
    } else if (name == "Viewport") {
      m_state.clip.clear();
      if (const DwfW2dNode* c = node.child("Contour")) m_state.clip = contourOf(*c);
    } else if (name == "URL") {
      urls(node);
    } else if (name == "Contour") {
      m_sink.contours(contourOf(node), m_state);
    } else if (name == "Image") {
      if (!asciiImage(node)) return false;
    } else if (name == "Circle") {
      // (Circle x,y r [start,end])
      const std::vector<long long> v = numbersOf(node);
      if (v.size() < 3) return fail("bad (Circle");
      m_sink.ellipse(pointAt(v, 0), std::uint32_t(v[2]), std::uint32_t(v[2]), v.size() >= 5 ? std::uint32_t(v[3] & 0xFFFF) : 0,
                     v.size() >= 5 ? std::uint32_t(v[4] & 0xFFFF) : 0, 0, m_state);
    } else if (name == "Ellipse") {
      // (Ellipse x,y major,minor [start,end [tilt]])
      const std::vector<long long> v = numbersOf(node);
      if (v.size() < 4) return fail("bad (Ellipse");
      m_sink.ellipse(pointAt(v, 0), std::uint32_t(v[2]), std::uint32_t(v[3]), v.size() >= 6 ? std::uint32_t(v[4]) : 0,
                     v.size() >= 6 ? std::uint32_t(v[5]) : 0, v.size() >= 7 ? std::uint16_t(v[6]) : 0, m_state);
    } else if (name == "Bezier") {
      // (Bezier count xs,ys then three points a curve)
      const std::vector<long long> v = numbersOf(node);
      if (v.empty() || v[0] < 0 || std::uint64_t(v[0]) * 6 + 3 != v.size()) return fail("bad (Bezier");
      std::vector<DwfPoint> control;
      for (size_t i = 1; i + 1 < v.size(); i += 2) control.push_back(pointAt(v, i));
      m_sink.polyline(bezierPoints(control), false, m_state);
    } else if (name == "Gouraud" || name == "GourLine") {
      // (Gouraud count x,y r,g,b,a ...)
      const std::vector<long long> v = numbersOf(node);
      if (v.empty() || v[0] < 0 || std::uint64_t(v[0]) * 6 + 1 != v.size()) return fail("bad (" + name);
      std::vector<DwfPoint> pts;
      std::vector<std::uint32_t> colours;
      for (size_t i = 1; i + 5 < v.size() + 1; i += 6) {
        pts.push_back(pointAt(v, i));
        colours.push_back(std::uint32_t((v[i + 5] & 0xFF) << 24 | (v[i + 2] & 0xFF) << 16 | (v[i + 3] & 0xFF) << 8 | (v[i + 4] & 0xFF)));
      }
      if (name == "Gouraud") m_sink.gouraud(pts, colours, m_state);
      else m_sink.gouraudPolyline(pts, colours, m_state);
    } else if (name == "Texture") {
      // (Texture count x,y ...): a textured triangle strip, drawn plain.
      const std::vector<long long> v = numbersOf(node);
      if (v.empty() || v[0] < 0 || std::uint64_t(v[0]) * 2 + 1 != v.size()) return fail("bad (Texture");
      std::vector<DwfPoint> pts;
      for (size_t i = 1; i + 1 < v.size(); i += 2) pts.push_back(pointAt(v, i));
      m_sink.polytriangle(pts, m_state);
    } else if (name == "Group4PNGImage") {
      if (!asciiPngImage(node)) return false;
    } else if (name != "View" && name != "NamedView" && name != "Node" && name != "Units" && name != "PlotInfo" &&
               name != "Background") {
      ++m_r.skipped;
    }
    m_sink.record(node, m_state);
    return true;
  }

  // (Group4PNGImage format id cols,rows x,y x,y mapsize [(ColorMap ...)] (size HEX))
  bool asciiPngImage(const DwfW2dNode& node)
  {
    const std::string format = node.word(0);
    DwfImage image;
    if (format == "PNG") image.format = DwfImage::kPng;
    else if (format == "Group4") image.format = DwfImage::kGroup4;
    else if (format == "Group4X_Mapped") image.format = DwfImage::kGroup4x;
    else return fail("bad (Group4PNGImage format");
    DwfPoint size;
    long long identifier = 0;
    if (!integerOf(node.word(1), identifier) || !pointOf(node.word(2), size) || !pointOf(node.word(3), image.minCorner) ||
        !pointOf(node.word(4), image.maxCorner) || size.x < 0 || size.y < 0)
      return fail("bad (Group4PNGImage");
    image.columns = std::uint32_t(size.x), image.rows = std::uint32_t(size.y);
    image.identifier = std::uint32_t(identifier);
    // The data: the last nested list that is a size and a hex run.
    for (const DwfW2dNode& l : node.lists) {
      long long bytes = 0;
      const std::string hex = l.word(1);
      if (!l.name.empty() || !integerOf(l.word(0), bytes) || bytes < 0 || std::uint64_t(bytes) * 2 != hex.size()) continue;
      if (!hexBytes(hex, image.data)) return fail("bad image data");
    }
    m_sink.image(image, m_state);
    return true;
  }
  static bool hexBytes(const std::string& hex, std::string& out)
  {
    out.assign(hex.size() / 2, '\0');
    for (size_t i = 0; i < out.size(); ++i) {
      const int hi = hexValue(hex[2 * i]), lo = hexValue(hex[2 * i + 1]);
      if (hi < 0 || lo < 0) return false;
      out[i] = char(hi << 4 | lo);
    }
    return true;
  }

  // (DashPattern number d,g,d,g ...): the stream's own pattern from now on; number -1 and no
  // values go back to the numbered line pattern.
  bool dashPattern(const DwfW2dNode& node)
  {
    long long number = 0;
    if (!integerOf(node.word(0), number) || number < -1 || number > 0x7FFFFFFF) return false;
    std::vector<std::int16_t> values;
    for (size_t i = 1; i < node.items.size(); ++i) {
      const std::string& w = node.word(i);
      if (w.empty()) return false;
      size_t at = 0;
      while (at <= w.size()) {
        const size_t comma = std::min(w.find(',', at), w.size());
        long long v = 0;
        if (!integerOf(w.substr(at, comma - at), v) || v < -32768 || v > 32767) return false;
        values.push_back(std::int16_t(v));
        at = comma + 1;
      }
    }
    if (number == -1) {
      m_state.dashPattern = -1;
      m_state.dashes.clear();
      return values.empty();
    }
    if (values.empty()) return false;
    m_state.dashPattern = std::int32_t(number);
    m_state.dashes = std::move(values);
    return true;
  }

  // (URL (number 'address' 'name') ... number ...): the items of the following objects; a bare
  // number names an item defined before, an empty list ends the links.
  void urls(const DwfW2dNode& node)
  {
    m_state.links.clear();
    for (const DwfW2dNode::Item& item : node.items) {
      if (item.kind == DwfW2dNode::Item::kList) {
        const DwfW2dNode& l = node.lists[item.list];
        DwfGraphicsStream::Link link{std::int32_t(numberOf(l.word(0))), {}, {}};
        int strings = 0;
        for (const DwfW2dNode::Item& part : l.items)
          if (part.kind == DwfW2dNode::Item::kString) (strings++ == 0 ? link.address : link.name) = part.string;
        if (strings == 0) continue;
        m_urls[link.number] = link;
        m_state.links.push_back(link);
      } else if (item.kind == DwfW2dNode::Item::kWord) {
        auto found = m_urls.find(std::int32_t(numberOf(item.word)));
        if (found != m_urls.end()) m_state.links.push_back(found->second);
      }
    }
  }

  // (Image 'format' id cols,rows x,y x,y (ColorMap n r,g,b,a ...) (size HEX)), the format by
  // its name; an older writer gives the format's number first and the identifier after the
  // corners, and the size and hex run as bare operands.
  bool asciiImage(const DwfW2dNode& node)
  {
    DwfPoint size;
    DwfImage image;
    long long format = 0, identifier = 0;
    const bool older = integerOf(node.word(0), format);
    size_t at = 1;
    if (!older) {
      std::string name = node.word(0);
      if (name.empty() && !node.items.empty() && node.items[0].kind == DwfW2dNode::Item::kString)
        for (char16_t c : node.items[0].string) name += char(c < 0x80 ? c : '?');
      static const std::pair<const char*, int> formats[] = {{"bitonal", 2}, {"group 3x", 3}, {"indexed", 4},
          {"mapped", 5}, {"rgb", 6}, {"rgba", 7}, {"jpeg", 8}};
      format = -1;
      for (const auto& f : formats)
        if (lower(name) == f.first) format = f.second;
      if (!integerOf(node.word(1), identifier)) return fail("bad image");
      at = 2;
    }
    if (!imageFormat(format) || !pointOf(node.word(at), size) || !pointOf(node.word(at + 1), image.minCorner) ||
        !pointOf(node.word(at + 2), image.maxCorner) || size.x < 0 || size.y < 0 ||
        (older && !integerOf(node.word(4), identifier)) || identifier < 0 || identifier > 0xFFFFFFFFll)
      return fail("bad image");
    image.format = DwfImage::Format(format);
    image.columns = std::uint32_t(size.x), image.rows = std::uint32_t(size.y);
    image.identifier = std::uint32_t(identifier);
    const DwfW2dNode* map = node.child("ColorMap");
    if (!map) map = childNoCase(node, "Colormap");
    if (map) {
      const std::vector<std::string> w = map->words();
      for (size_t i = 1; i < w.size(); ++i) {
        std::uint32_t c = 0;
        if (!rgbaOf(w[i], c)) return fail("bad image colour map");
        image.colorMap.push_back(c);
      }
    }
    std::string hex;
    long long bytes = -1;
    if (older) {
      hex = node.items.empty() ? std::string() : node.word(node.items.size() - 1);
      if (node.items.size() >= 2) integerOf(node.word(node.items.size() - 2), bytes);
    } else {
      for (const DwfW2dNode& l : node.lists)
        if (l.name.empty() && integerOf(l.word(0), bytes)) hex = l.word(1);
    }
    if (bytes < 0 || std::uint64_t(bytes) * 2 != hex.size()) return fail("image data size disagrees with its record");
    if (!rowsFit(image, std::uint64_t(bytes))) return fail("image rows disagree with its data");
    if (!hexBytes(hex, image.data)) return fail("bad image data");
    m_sink.image(image, m_state);
    return true;
  }

  // The image opcodes this reader knows.
  static bool imageFormat(long long code)
  {
    return code == 2 || code == 3 || code == 4 || code == 5 || code == 6 || code == 7 || code == 8 || code == 9 ||
           code == 12 || code == 13;
  }
  // Uncompressed images hold whole rows: ceil(columns * bits / 8) bytes each.
  static bool rowsFit(const DwfImage& image, std::uint64_t dataSize)
  {
    const DwfImage::Format f = image.format;
    const std::uint64_t bits = f == DwfImage::kBitonal ? 1
                               : f == DwfImage::kMapped || f == DwfImage::kIndexed ? 8
                               : f == DwfImage::kRgb ? 24
                               : f == DwfImage::kRgba ? 32 : 0;
    return !bits || (std::uint64_t(image.columns) * bits + 7) / 8 * image.rows == dataSize;
  }

  // (Font (Name 'face') (Charset ANSI) (Pitch fixed) (Family swiss) (Style bold italic)
  // (Height n) (Widthscale n) (Spacing n) (Oblique n) (Flags n) ...), any subset; an older
  // writer gives the face as a bare string and numbers throughout (Style bold italic underline
  // as 0 or 1, Rotation). Options not given keep their values; unknown ones are ignored.
  void font(const DwfW2dNode& node)
  {
    DwfFont& f = m_state.font;
    const DwfW2dNode* nameList = childNoCase(node, "Name");
    std::u16string name = nameList ? nameList->string() : node.string();
    if (nameList && name.empty() && !nameList->word(0).empty()) {
      for (const DwfW2dNode::Item& item : nameList->items)
        if (item.kind == DwfW2dNode::Item::kWord) {
          if (!name.empty()) name += u' ';
          for (char c : item.word) name += char16_t(static_cast<unsigned char>(c));
        }
    }
    if (!name.empty()) f.name = fontName(name);
    const auto word = [&](const char* key) {
      const DwfW2dNode* c = childNoCase(node, key);
      return c ? c->word(0) : std::string();
    };
    const auto value = [&](const char* key, long long fallback) {
      long long v = 0;
      return integerOf(word(key), v) ? v : fallback;
    };
    f.charset = std::uint8_t(charsetOf(word("Charset"), f.charset));
    const std::string pitch = lower(word("Pitch"));
    if (pitch == "fixed") f.pitch = 1;
    else if (pitch == "variable") f.pitch = 2;
    else if (pitch == "default") f.pitch = 0;
    else f.pitch = std::uint8_t(value("Pitch", f.pitch));
    static const char* const families[] = {"unknown", "roman", "swiss", "modern", "script", "decorative"};
    const std::string family = lower(word("Family"));
    bool named = false;
    for (unsigned i = 0; i < 6; ++i)
      if (family == families[i]) f.family = std::uint8_t(i << 4), named = true;
    if (!named) f.family = std::uint8_t(value("Family", f.family));
    if (const DwfW2dNode* s = childNoCase(node, "Style")) {
      long long v = 0;
      if (integerOf(s->word(0), v)) {
        f.bold = v != 0, f.italic = numberOf(s->word(1)) != 0, f.underline = numberOf(s->word(2)) != 0;
      } else {
        f.bold = f.italic = false;
        for (const std::string& w : s->words()) {
          if (lower(w) == "bold") f.bold = true;
          if (lower(w) == "italic") f.italic = true;
        }
      }
    }
    f.height = std::int32_t(value("Height", f.height));
    f.rotation = std::uint16_t(value("Rotation", f.rotation));
    f.widthScale = std::uint16_t(value("Widthscale", f.widthScale));
    f.oblique = std::uint16_t(value("Oblique", f.oblique));
    f.spacing = std::uint16_t(value("Spacing", f.spacing));
    f.flags = std::int32_t(value("Flags", f.flags));
  }
  static std::string lower(std::string s)
  {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
  }
  static const DwfW2dNode* childNoCase(const DwfW2dNode& node, const char* wanted)
  {
    const std::string w = lower(wanted);
    for (const DwfW2dNode::Item& item : node.items)
      if (item.kind == DwfW2dNode::Item::kList && lower(node.lists[item.list].name) == w) return &node.lists[item.list];
    return nullptr;
  }
  // A character set by its name or number.
  static long long charsetOf(const std::string& word, long long fallback)
  {
    static const std::pair<const char*, int> names[] = {
        {"ansi", 0x00}, {"default", 0x01}, {"symbol", 0x02}, {"mac", 0x4D}, {"shiftjis", 0x80}, {"hangeul", 0x81},
        {"johab", 0x82}, {"gb2312", 0x86}, {"chinesebig5", 0x88}, {"greek", 0xA1}, {"turkish", 0xA2},
        {"vietnamese", 0xA3}, {"hebrew", 0xB1}, {"arabic", 0xB2}, {"baltic", 0xBA}, {"russian", 0xCC},
        {"thai", 0xDE}, {"easteurope", 0xEE}, {"oem", 0xFF}};
    const std::string w = lower(word);
    for (const auto& n : names)
      if (w == n.first) return n.second;
    long long v = 0;
    return integerOf(word, v) ? v : fallback;
  }

  std::string_view m_b;  // the bytes in hand: the stream, or a compressed block's expansion
  DwfW2dParser::Sink& m_sink;
  DwfW2dParser::Result& m_r;
  DwfW2dParser::State m_state;
  std::size_t m_total = 0;       // the stream's size
  std::uint64_t m_budget = 0;    // the bytes compressed blocks may expand to
  std::uint32_t m_depth = 0;     // compressed blocks being read
  std::size_t m_blockAt = 0;     // the outermost compressed block being read
  std::string m_where;           // where the bytes in hand come from, for messages
  std::size_t m_opStart = 0;     // the opcode being read
  std::int32_t m_node = 0;       // the object node in force
  std::u16string m_shortFontName, m_fullFontName;  // of the last font extension record
  bool m_embeddedFile = false;   // the record being read is an embedded file (its braces hold bytes)
  std::size_t m_nextReport = 0;  // where the walk next tells the sink how far it has come
  std::map<std::int32_t, DwfGraphicsStream::Link> m_urls;  // every URL item the stream defined
  DwfPoint m_last;
  size_t m_pos = 0;
};

}  // namespace

DwfW2dParser::Result DwfW2dParser::parse(const std::string& bytes, Sink& sink)
{
  Result result;
  Walker walker(bytes, sink, result);
  result.ok = walker.run();
  return result;
}
