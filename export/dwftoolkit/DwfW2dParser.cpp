// The W2D opcodes decoded: the binary single-byte opcodes with relative coordinates, the ASCII
// letters with absolute ones, extended binary blocks (images) and extended ASCII records.
#include "export/dwftoolkit/DwfW2dParser.h"

#include <cctype>
#include <algorithm>
#include <cstdlib>
#include <map>

#include "export/dwftoolkit/DwfW2dGrammar.h"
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
double scaleOf(const DwfW2dNode& node, const char* name, double fallback)
{
  const DwfW2dNode* c = node.child(name);
  const std::string word = c ? c->word(0) : std::string();
  if (word.empty()) return fallback;
  char* end = nullptr;
  const double v = std::strtod(word.c_str(), &end);
  return *end == 0 ? v : fallback;
}

class Walker
{
public:
  Walker(const std::string& bytes, DwfW2dParser::Sink& sink, DwfW2dParser::Result& result)
      : m_b(bytes), m_sink(sink), m_r(result)
  {
  }

  bool run()
  {
    if (!header()) return false;
    while (m_pos < m_b.size()) {
      const unsigned char op = static_cast<unsigned char>(m_b[m_pos]);
      if (op == ' ' || op == '\t' || op == '\r' || op == '\n') {
        ++m_pos;
        continue;
      }
      if (m_r.ended) return fail("data after (EndOfDWF)");
      ++m_pos;
      if (!opcode(op)) return false;
      if (m_pos >= m_nextReport) {
        m_sink.progress(m_pos, m_b.size());
        m_nextReport = m_pos + m_b.size() / 100 + 1;
      }
    }
    m_sink.progress(m_b.size(), m_b.size());
    if (!m_r.ended) return fail("no (EndOfDWF)");
    return true;
  }

private:
  bool fail(const std::string& what)
  {
    m_r.error = what + " at byte " + std::to_string(m_pos);
    m_r.errorAt = m_pos;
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
  // The next point of a relative run: the last one moved by (dx, dy), wrapping as 32 bits do.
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

  bool header()
  {
    if (!need(dwfw2d::kHeaderLength)) return fail("no header");
    const std::string h = m_b.substr(0, dwfw2d::kHeaderLength);
    if ((h.compare(0, 6, "(W2D V") != 0 && h.compare(0, 6, "(DWF V") != 0) || !std::isdigit((unsigned char)h[6]) ||
        !std::isdigit((unsigned char)h[7]) || h[8] != '.' || !std::isdigit((unsigned char)h[9]) ||
        !std::isdigit((unsigned char)h[10]) || h[11] != ')')
      return fail("not a W2D header");
    m_r.package = h[1] == 'W';
    m_r.version = (h[6] - '0') * 1000 + (h[7] - '0') * 100 + (h[9] - '0') * 10 + (h[10] - '0');
    m_pos = dwfw2d::kHeaderLength;
    return true;
  }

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
    for (std::uint32_t i = 0; i < n; ++i) {
      if (wide) {
        out[i] = relative32();
      } else {
        const std::int32_t dx = s16();
        out[i] = moved(dx, s16());
      }
    }
    return true;
  }

  bool opcode(unsigned char op)
  {
    using namespace dwfw2d;
    std::uint32_t n = 0;
    std::vector<DwfPoint> pts;
    switch (op) {
      case kColorRgba:
        m_r.binaryOpcodes = true;
        if (!need(4)) return fail("truncated colour");
        m_state.color = rgba();
        m_state.colorIndex = -1;
        m_state.colorSet = true;
        return true;
      case kColorIndex:
        m_r.binaryOpcodes = true;
        if (!need(1)) return fail("truncated colour index");
        return colorIndex(int(u8()));
      case kLineWeight:
        m_r.binaryOpcodes = true;
        if (!need(4)) return fail("truncated line weight");
        m_state.lineWeight = s32();
        return true;
      case kFillOn: m_state.fill = true; return true;
      case kFillOff: m_state.fill = false; return true;
      case kVisibleOn: m_state.visible = true; return true;
      case kVisibleOff: m_state.visible = false; return true;
      case kPolyline16: case kPolygon16: case kPolyline32: case kPolygon32:
        m_r.binaryOpcodes = true;
        if (!count(n) || !points(n, op == kPolyline32 || op == kPolygon32, pts)) return false;
        m_sink.polyline(pts, op == kPolygon16 || op == kPolygon32, m_state);
        return true;
      case kLine16: case kLine32:
        m_r.binaryOpcodes = true;
        if (!points(2, op == kLine32, pts)) return false;
        m_sink.line(pts[0], pts[1], m_state);
        return true;
      case kCircle16: case kCircle32: {
        m_r.binaryOpcodes = true;
        if (!points(1, op == kCircle32, pts) || !need(op == kCircle32 ? 4 : 2)) return fail("truncated circle");
        const std::uint32_t radius = op == kCircle32 ? u32() : u16();
        m_sink.circle(pts[0], radius, m_state);
        return true;
      }
      case kOutlineEllipse: {
        m_r.binaryOpcodes = true;
        if (!need(26)) return fail("truncated ellipse");
        const DwfPoint c = relative32();
        const std::uint32_t major = u32(), minor = u32(), start = u32(), end = u32();
        m_sink.ellipse(c, major, minor, start, end, std::uint16_t(u16()), m_state);
        return true;
      }
      case kGouraud: {
        m_r.binaryOpcodes = true;
        if (!count(n) || !need(size_t(n) * 12)) return fail("points past the end");
        std::vector<std::uint32_t> colours(n);
        pts.resize(n);
        for (std::uint32_t i = 0; i < n; ++i) {
          pts[i] = relative32();
          colours[i] = rgba();
        }
        m_sink.gouraud(pts, colours, m_state);
        return true;
      }
      case kExtendedBinary: m_r.binaryOpcodes = true; return extendedBinary();
      case kExtendedAscii: {
        DwfW2dNode node;
        if (!list(node, 0)) return false;
        return extendedAscii(node);
      }
      case kAsciiPolyline: case kAsciiPolygon:
        if (!asciiPoints(0, pts, nullptr)) return false;
        m_sink.polyline(pts, op == kAsciiPolygon, m_state);
        return true;
      case kAsciiLine:
        if (!asciiPoints(2, pts, nullptr)) return false;
        m_sink.line(pts[0], pts[1], m_state);
        return true;
      case kAsciiCircle: {
        std::string radius;
        if (!asciiPoints(1, pts, nullptr) || !field(radius)) return false;
        m_sink.circle(pts[0], std::uint32_t(numberOf(radius)), m_state);
        return true;
      }
      case kAsciiGouraud: {
        std::vector<std::uint32_t> colours;
        if (!asciiPoints(0, pts, &colours)) return false;
        m_sink.gouraud(pts, colours, m_state);
        return true;
      }
      case kAsciiEllipse: {
        std::string f[4];
        for (std::string& each : f)
          if (!field(each)) return false;
        DwfPoint c, axes, angles;
        if (!pointOf(f[0], c) || !pointOf(f[1], axes) || !pointOf(f[2], angles)) return fail("bad ellipse");
        m_last = c;
        m_sink.ellipse(c, std::uint32_t(axes.x), std::uint32_t(axes.y), std::uint32_t(angles.x),
                       std::uint32_t(angles.y), std::uint16_t(numberOf(f[3])), m_state);
        return true;
      }
      case kAsciiColor: {
        std::string f;
        if (!field(f)) return false;
        std::uint32_t argb = 0;
        if (f.find(',') == std::string::npos) return colorIndex(int(numberOf(f)));
        if (!rgbaOf(f, argb)) return fail("bad colour");
        m_state.color = argb;
        m_state.colorIndex = -1;
        m_state.colorSet = true;
        return true;
      }
      default: --m_pos; return fail("unknown opcode " + std::to_string(op));
    }
  }

  bool colorIndex(int index)
  {
    if (index < 0 || index > 255) return fail("bad colour index");
    m_state.colorIndex = index;
    m_state.colorSet = true;
    if (size_t(index) < m_state.colorMap.size()) m_state.color = m_state.colorMap[size_t(index)];
    return true;
  }

  // One blank-separated field of digits, signs and commas.
  bool field(std::string& out)
  {
    while (m_pos < m_b.size() && (m_b[m_pos] == ' ' || m_b[m_pos] == '\t' || m_b[m_pos] == '\r' || m_b[m_pos] == '\n'))
      ++m_pos;
    const size_t start = m_pos;
    while (m_pos < m_b.size() && (std::isdigit(static_cast<unsigned char>(m_b[m_pos])) || m_b[m_pos] == '-' || m_b[m_pos] == ','))
      ++m_pos;
    out = m_b.substr(start, m_pos - start);
    if (out.empty()) return fail("missing number");
    return true;
  }
  // `fixed` points, or (fixed 0) a count and that many; with colours, an "r,g,b,a" after each.
  bool asciiPoints(std::uint32_t fixed, std::vector<DwfPoint>& out, std::vector<std::uint32_t>* colours)
  {
    std::string f;
    long long n = fixed;
    if (!fixed) {
      if (!field(f)) return false;
      n = numberOf(f);
      // Every point takes at least four bytes ("0,0 ").
      if (n < 0 || std::uint64_t(n) > (m_b.size() - m_pos) / 4 + 1) return fail("bad count");
    }
    out.resize(size_t(n));
    if (colours) colours->resize(size_t(n));
    for (long long i = 0; i < n; ++i) {
      if (!field(f) || !pointOf(f, out[size_t(i)])) return fail("bad point");
      if (colours && (!field(f) || !rgbaOf(f, (*colours)[size_t(i)]))) return fail("bad colour");
    }
    if (n) m_last = out.back();
    return true;
  }

  bool extendedBinary()
  {
    if (!need(4)) return fail("truncated block size");
    const std::uint32_t size = u32();
    if (size < 3 || !need(size)) return fail("block larger than the stream");
    const size_t end = m_pos + size;
    if (m_b[end - 1] != '}') return fail("block without its closing brace");
    const std::uint32_t code = u16();
    if (imageFormat(code)) {
      // columns, rows (16 bits), both corners (relative), identifier (32 bits).
      if (end - m_pos < 2 + 2 + 16 + 4 + 4 + 1) return fail("short image");
      DwfImage image;
      image.format = DwfImage::Format(code);
      image.columns = u16(), image.rows = u16();
      image.minCorner = relative32(), image.maxCorner = relative32();
      image.identifier = u32();
      if (image.hasColorMap()) {
        if (end - m_pos < 2) return fail("short image");
        const std::uint32_t mapSize = u16();
        if (end - m_pos < std::uint64_t(mapSize) * 4 + 5) return fail("short colour map");
        image.colorMap.resize(mapSize);
        for (std::uint32_t& c : image.colorMap) c = rgba();
      }
      if (end - m_pos < 5) return fail("short image");
      const std::uint32_t dataSize = u32();
      if (std::uint64_t(dataSize) + 1 != end - m_pos) return fail("image data size disagrees with its block");
      if (!rowsFit(image, dataSize)) return fail("image rows disagree with its data");
      image.data = m_b.substr(m_pos, dataSize);
      m_sink.image(image, m_state);
    }
    m_pos = end;
    return true;
  }

  // A quoted string or a {count bytes} block; the position past it.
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
    ++m_pos;  // '{'
    std::string f;
    if (!field(f)) return false;
    const unsigned long bytes = std::strtoul(f.c_str(), nullptr, 10);
    if (m_pos >= m_b.size() || m_b[m_pos] != ' ' || bytes % 2 || bytes > m_b.size() - m_pos - 1)
      return fail("bad string block");
    ++m_pos;
    for (unsigned long i = 0; i < bytes; i += 2) out += char16_t(u16());
    if (m_pos >= m_b.size() || m_b[m_pos] != '}') return fail("bad string block");
    ++m_pos;
    return true;
  }

  // From after "(": the name, then the operands up to the matching ")".
  bool list(DwfW2dNode& node, std::uint32_t depth)
  {
    if (depth >= DwfW2dParser::kMaxNesting) return fail("records nested too deeply");
    // A name starts with a letter: "(117.5 0 0)" is a nameless list of numbers.
    const size_t nameStart = m_pos;
    if (m_pos < m_b.size() && std::isalpha(static_cast<unsigned char>(m_b[m_pos])))
      while (m_pos < m_b.size() && std::isalnum(static_cast<unsigned char>(m_b[m_pos]))) ++m_pos;
    node.name = m_b.substr(nameStart, m_pos - nameStart);
    if (depth == 0 && node.name.empty()) return fail("extended opcode without a name");
    if (node.name == "EndOfDWF") {
      if (m_pos >= m_b.size() || m_b[m_pos] != ')') return fail("bad (EndOfDWF)");
      ++m_pos;
      return true;
    }
    for (;;) {
      if (m_pos >= m_b.size()) return fail("unbalanced (" + node.name);
      const char c = m_b[m_pos];
      if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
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
        DwfW2dNode inner;
        if (!list(inner, depth + 1)) return false;
        item.kind = DwfW2dNode::Item::kList;
        item.list = node.lists.size();
        node.lists.push_back(std::move(inner));
      } else if (c == '\'' || (c == '{' && m_pos + 1 < m_b.size() && std::isdigit(static_cast<unsigned char>(m_b[m_pos + 1])))) {
        item.kind = DwfW2dNode::Item::kString;
        if (!string(item.string)) return false;
      } else {
        const size_t start = m_pos;
        while (m_pos < m_b.size() && m_b[m_pos] != ' ' && m_b[m_pos] != '\t' && m_b[m_pos] != '\r' &&
               m_b[m_pos] != '\n' && m_b[m_pos] != '(' && m_b[m_pos] != ')' && m_b[m_pos] != '\'')
          ++m_pos;
        item.word = m_b.substr(start, m_pos - start);
      }
      node.items.push_back(std::move(item));
    }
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
      m_state.linePatternScale = scaleOf(node, "LinePatternScale", m_state.linePatternScale);
    } else if (name == "FillPattern") {
      // (FillPattern number|name (FillPatternScale s))
      const std::int32_t n = patternOf(node, dwfw2d::fillPatternNumber);
      if (n < 0) return fail("bad fill pattern");
      m_state.fillPattern = n;
      m_state.fillPatternScale = scaleOf(node, "FillPatternScale", 0.0);
    } else if (name == "Viewport") {
      m_state.clip.clear();
      if (const DwfW2dNode* c = node.child("Contour")) m_state.clip = contourOf(*c);
    } else if (name == "URL") {
      urls(node);
    } else if (name == "Contour") {
      m_sink.contours(contourOf(node), m_state);
    } else if (name == "Image") {
      if (!asciiImage(node)) return false;
    }
    m_sink.record(node, m_state);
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

  // (Image format columns,rows x,y x,y id (ColorMap n r,g,b,a...) size HEX)
  bool asciiImage(const DwfW2dNode& node)
  {
    DwfPoint size;
    DwfImage image;
    const long long format = numberOf(node.word(0)), identifier = numberOf(node.word(4));
    if (!imageFormat(format) || !pointOf(node.word(1), size) || !pointOf(node.word(2), image.minCorner) ||
        !pointOf(node.word(3), image.maxCorner) || size.x < 0 || size.y < 0 || identifier < 0 ||
        identifier > 0xFFFFFFFFll)
      return fail("bad image");
    image.format = DwfImage::Format(format);
    image.columns = std::uint32_t(size.x), image.rows = std::uint32_t(size.y);
    image.identifier = std::uint32_t(identifier);
    if (const DwfW2dNode* m = node.child("ColorMap")) {
      const std::vector<std::string> w = m->words();
      for (size_t i = 1; i < w.size(); ++i) {
        std::uint32_t c = 0;
        if (!rgbaOf(w[i], c)) return fail("bad image colour map");
        image.colorMap.push_back(c);
      }
    }
    const std::string hex = node.items.empty() ? std::string() : node.word(node.items.size() - 1);
    const long long bytes = node.items.size() < 2 ? -1 : numberOf(node.word(node.items.size() - 2));
    if (bytes < 0 || std::uint64_t(bytes) * 2 != hex.size()) return fail("image data size disagrees with its record");
    if (!rowsFit(image, std::uint64_t(bytes))) return fail("image rows disagree with its data");
    image.data.assign(size_t(bytes), '\0');
    for (size_t i = 0; i < image.data.size(); ++i) {
      const auto nibble = [](char c) { return c <= '9' ? c - '0' : (c & ~0x20) - 'A' + 10; };
      image.data[i] = char(nibble(hex[2 * i]) << 4 | nibble(hex[2 * i + 1]));
    }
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

  void font(const DwfW2dNode& node)
  {
    DwfFont& f = m_state.font;
    const std::u16string name = node.string();
    if (!name.empty()) f.name = name;
    const auto value = [&](const char* key, long long fallback) {
      const DwfW2dNode* c = node.child(key);
      return c && !c->word(0).empty() ? numberOf(c->word(0)) : fallback;
    };
    f.charset = std::uint8_t(value("Charset", f.charset));
    f.pitch = std::uint8_t(value("Pitch", f.pitch));
    f.family = std::uint8_t(value("Family", f.family));
    if (const DwfW2dNode* s = node.child("Style")) {
      f.bold = numberOf(s->word(0)) != 0, f.italic = numberOf(s->word(1)) != 0, f.underline = numberOf(s->word(2)) != 0;
    }
    f.height = std::int32_t(value("Height", f.height));
    f.rotation = std::uint16_t(value("Rotation", f.rotation));
    f.widthScale = std::uint16_t(value("WidthScale", f.widthScale));
    f.oblique = std::uint16_t(value("Oblique", f.oblique));
    f.spacing = std::uint16_t(value("Spacing", f.spacing));
    f.flags = std::int32_t(value("Flags", f.flags));
  }

  const std::string& m_b;
  DwfW2dParser::Sink& m_sink;
  DwfW2dParser::Result& m_r;
  DwfW2dParser::State m_state;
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
