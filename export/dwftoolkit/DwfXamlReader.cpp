// The fixed page walked with its transforms.
#include "export/dwftoolkit/DwfXamlReader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <climits>
#include <map>
#include <memory>
#include <sstream>

#include "export/dwftoolkit/DwfXmlElement.h"

namespace {
// x' = a x + c y + e, y' = b x + d y + f.
struct PageAffine
{
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
  PageAffine then(const PageAffine& outer) const
  {
    return {outer.a * a + outer.c * b, outer.b * a + outer.d * b, outer.a * c + outer.c * d,
            outer.b * c + outer.d * d, outer.a * e + outer.c * f + outer.e, outer.b * e + outer.d * f + outer.f};
  }
  void apply(double x, double y, double& ox, double& oy) const { ox = a * x + c * y + e, oy = b * x + d * y + f; }
};

bool pageAffineOf(const std::string& text, PageAffine& m)
{
  double v[6];
  const char* at = text.c_str();
  for (double& each : v) {
    char* end = nullptr;
    each = std::strtod(at, &end);
    if (end == at || !std::isfinite(each)) return false;
    at = end;
    while (*at == ',' || *at == ' ') ++at;
  }
  m = {v[0], v[1], v[2], v[3], v[4], v[5]};
  return true;
}

// "#AARRGGBB" or "#RRGGBB"; black otherwise.
std::uint32_t pageColorOf(const std::string& text)
{
  if (text.size() != 9 && text.size() != 7) return 0xFF000000u;
  if (text[0] != '#') return 0xFF000000u;
  const std::uint32_t v = std::uint32_t(std::strtoul(text.c_str() + 1, nullptr, 16));
  return text.size() == 7 ? 0xFF000000u | v : v;
}

struct PagePoint
{
  double x = 0, y = 0;
};

// Points along each curve: enough that the page shows no facets at the sizes it is read at, and
// a bounded count whatever the numbers say.
const int kCurveSteps = 24;

// An elliptical arc from one point to another (radii, the ellipse's turn in degrees, the large-arc
// and sweep flags of the page's path language) as points after the first; a line when a radius
// is 0 or the ends meet.
void arcPoints(const PagePoint& from, const PagePoint& to, double rx, double ry, double degrees, bool large, bool sweep,
               std::vector<PagePoint>& out)
{
  if (rx == 0 || ry == 0 || (from.x == to.x && from.y == to.y)) {
    out.push_back(to);
    return;
  }
  const double pi = 3.141592653589793, phi = degrees * pi / 180.0;
  const double cp = std::cos(phi), sp = std::sin(phi);
  const double dx = (from.x - to.x) / 2, dy = (from.y - to.y) / 2;
  const double x1 = cp * dx + sp * dy, y1 = -sp * dx + cp * dy;
  // Radii too small to reach are grown until they do.
  const double grow = x1 * x1 / (rx * rx) + y1 * y1 / (ry * ry);
  if (grow > 1) rx *= std::sqrt(grow), ry *= std::sqrt(grow);
  const double num = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
  const double den = rx * rx * y1 * y1 + ry * ry * x1 * x1;
  double k = den > 0 ? std::sqrt(std::max(0.0, num / den)) : 0;
  if (large == sweep) k = -k;
  const double cx1 = k * rx * y1 / ry, cy1 = -k * ry * x1 / rx;
  const double cx = cp * cx1 - sp * cy1 + (from.x + to.x) / 2, cy = sp * cx1 + cp * cy1 + (from.y + to.y) / 2;
  const double a0 = std::atan2((y1 - cy1) / ry, (x1 - cx1) / rx);
  double delta = std::atan2((-y1 - cy1) / ry, (-x1 - cx1) / rx) - a0;
  if (sweep && delta < 0) delta += 2 * pi;
  if (!sweep && delta > 0) delta -= 2 * pi;
  for (int n = 1; n < kCurveSteps; ++n) {
    const double a = a0 + delta * n / kCurveSteps;
    const double ex = rx * std::cos(a), ey = ry * std::sin(a);
    out.push_back({cp * ex - sp * ey + cx, sp * ex + cp * ey + cy});
  }
  out.push_back(to);
}

// The figures of a path's data (the fixed page's path language: M L H V C Q S T A Z, lower case
// relative, F the fill rule); false for a command it does not know or numbers that do not read.
bool pathFigures(const std::string& data, std::vector<std::vector<PagePoint>>& figures, std::vector<bool>& closed)
{
  size_t i = 0;
  const auto skip = [&]() {
    while (i < data.size() && (data[i] == ' ' || data[i] == ',' || data[i] == '\t' || data[i] == '\n' || data[i] == '\r')) ++i;
  };
  const auto number = [&](double& v) {
    skip();
    if (i >= data.size()) return false;
    char* end = nullptr;
    v = std::strtod(data.c_str() + i, &end);
    if (end == data.c_str() + i || !std::isfinite(v)) return false;
    i = size_t(end - data.c_str());
    return true;
  };
  const auto startsNumber = [&]() {
    skip();
    return i < data.size() && (std::isdigit(static_cast<unsigned char>(data[i])) || data[i] == '-' || data[i] == '+' || data[i] == '.');
  };
  PagePoint cur, start, control;
  char last = 0;  // the previous command, for the reflected control points of S and T
  char command = 0;
  while (true) {
    skip();
    if (i >= data.size()) break;
    const char ch = data[i];
    if (std::isalpha(static_cast<unsigned char>(ch))) {
      command = ch;
      ++i;
      if (ch == 'F') {  // the fill rule: F0 or F1
        skip();
        while (i < data.size() && std::isdigit(static_cast<unsigned char>(data[i]))) ++i;
        command = 0;
        continue;
      }
      if (ch == 'Z' || ch == 'z') {
        if (!closed.empty()) closed.back() = true;
        cur = start;
        last = 'Z';
        command = 0;
        continue;
      }
      if (!std::strchr("MmLlHhVvCcQqSsTtAa", ch)) return false;
    } else if (!command || !startsNumber()) {
      return false;
    }
    const bool relative = std::islower(static_cast<unsigned char>(command)) != 0;
    const char c = char(std::toupper(static_cast<unsigned char>(command)));
    const auto point = [&](PagePoint& p) {
      if (!number(p.x) || !number(p.y)) return false;
      if (relative) p.x += cur.x, p.y += cur.y;
      return true;
    };
    if (c == 'M') {
      PagePoint p;
      if (!point(p)) return false;
      figures.emplace_back(1, p);
      closed.push_back(false);
      cur = start = p;
      command = relative ? 'l' : 'L';  // further pairs are lines
      last = 'M';
      continue;
    }
    if (figures.empty()) figures.emplace_back(1, cur), closed.push_back(false), start = cur;
    std::vector<PagePoint>& figure = figures.back();
    if (c == 'L') {
      PagePoint p;
      if (!point(p)) return false;
      figure.push_back(p);
      cur = p;
    } else if (c == 'H' || c == 'V') {
      double v = 0;
      if (!number(v)) return false;
      PagePoint p = cur;
      (c == 'H' ? p.x : p.y) = relative ? (c == 'H' ? cur.x : cur.y) + v : v;
      figure.push_back(p);
      cur = p;
    } else if (c == 'C' || c == 'S' || c == 'Q' || c == 'T') {
      PagePoint c1, c2, end;
      const bool cubic = c == 'C' || c == 'S';
      const bool smooth = c == 'S' || c == 'T';
      const bool follows = cubic ? (last == 'C' || last == 'S') : (last == 'Q' || last == 'T');
      if (smooth) c1 = follows ? PagePoint{2 * cur.x - control.x, 2 * cur.y - control.y} : cur;
      else if (!point(c1)) return false;
      if (cubic && !point(c2)) return false;
      if (!point(end)) return false;
      for (int k = 1; k <= kCurveSteps; ++k) {
        const double t = double(k) / kCurveSteps, u = 1 - t;
        PagePoint p;
        if (cubic) {
          p.x = u * u * u * cur.x + 3 * u * u * t * c1.x + 3 * u * t * t * c2.x + t * t * t * end.x;
          p.y = u * u * u * cur.y + 3 * u * u * t * c1.y + 3 * u * t * t * c2.y + t * t * t * end.y;
        } else {
          p.x = u * u * cur.x + 2 * u * t * c1.x + t * t * end.x;
          p.y = u * u * cur.y + 2 * u * t * c1.y + t * t * end.y;
        }
        figure.push_back(p);
      }
      control = cubic ? c2 : c1;
      cur = end;
    } else if (c == 'A') {
      double rx = 0, ry = 0, rotation = 0, large = 0, sweep = 0;
      PagePoint end;
      if (!number(rx) || !number(ry) || !number(rotation) || !number(large) || !number(sweep) || !point(end)) return false;
      arcPoints(cur, end, std::fabs(rx), std::fabs(ry), rotation, large != 0, sweep != 0, figure);
      cur = end;
    }
    last = c;
  }
  return true;
}


// The family name in a TrueType or OpenType font's naming table (the first font of a
// collection): the Windows English name, else the first Windows one, else the Macintosh one;
// empty when the bytes hold no such table.
std::u16string fontFamilyOf(const std::string& f)
{
  const auto u16 = [&](std::size_t at) -> std::uint32_t {
    return at + 2 <= f.size() ? std::uint32_t(std::uint8_t(f[at])) << 8 | std::uint8_t(f[at + 1]) : 0;
  };
  const auto u32 = [&](std::size_t at) -> std::uint32_t { return u16(at) << 16 | u16(at + 2); };
  std::size_t base = 0;
  if (f.compare(0, 4, "ttcf") == 0) base = u32(12);
  const std::uint32_t tables = u16(base + 4);
  std::size_t name = 0, nameLength = 0;
  for (std::uint32_t i = 0; i < tables; ++i) {
    const std::size_t record = base + 12 + 16 * std::size_t(i);
    if (record + 16 > f.size()) return std::u16string();
    if (f.compare(record, 4, "name") == 0) name = u32(record + 8), nameLength = u32(record + 12);
  }
  if (!name || name >= f.size() || nameLength > f.size() - name) return std::u16string();
  const std::uint32_t count = u16(name + 2);
  const std::size_t strings = name + u16(name + 4);
  std::u16string windows, english, mac;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::size_t r = name + 6 + 12 * std::size_t(i);
    if (r + 12 > name + nameLength) break;
    const std::uint32_t platform = u16(r), language = u16(r + 4), id = u16(r + 6), length = u16(r + 8);
    const std::size_t at = strings + u16(r + 10);
    if (id != 1 || at > f.size() || length > f.size() - at) continue;
    std::u16string text;
    if (platform == 3) {
      for (std::uint32_t k = 0; k + 1 < length; k += 2) text += char16_t(u16(at + k));
      if (language == 0x409 && english.empty()) english = text;
      if (windows.empty()) windows = text;
    } else if (platform == 1 && mac.empty()) {
      for (std::uint32_t k = 0; k < length; ++k) text += char16_t(std::uint8_t(f[at + k]));
      mac = text;
    }
  }
  return !english.empty() ? english : !windows.empty() ? windows : mac;
}

// Whether the bytes start as a font file does: a TrueType or OpenType version tag, or that of a
// collection.
bool fontTagged(const std::string& f)
{
  return f.size() >= 12 && (f.compare(0, 4, std::string("\0\1\0\0", 4)) == 0 || f.compare(0, 4, "OTTO") == 0 ||
                            f.compare(0, 4, "true") == 0 || f.compare(0, 4, "ttcf") == 0);
}

// An obfuscated font part (".odttf"): its first 32 bytes are XOR-ed with the 16 bytes of the
// GUID its name carries. The GUID's bytes are taken from its hex digits last first; the reading
// whose result starts as a font does is kept (the bytes as they are otherwise).
std::string clearFont(const std::string& uri, const std::string& bytes)
{
  if (fontTagged(bytes) || bytes.size() < 32) return bytes;
  const std::size_t slash = uri.find_last_of('/');
  std::string digits;
  for (std::size_t i = slash == std::string::npos ? 0 : slash + 1; i < uri.size() && uri[i] != '.'; ++i)
    if (std::isxdigit(static_cast<unsigned char>(uri[i]))) digits += uri[i];
  if (digits.size() != 32) return bytes;
  unsigned char key[16];
  for (int i = 0; i < 16; ++i) key[i] = static_cast<unsigned char>(std::strtoul(digits.substr(2 * std::size_t(i), 2).c_str(), nullptr, 16));
  for (int reversed = 1; reversed >= 0; --reversed) {
    std::string clear = bytes;
    for (int i = 0; i < 32; ++i) clear[std::size_t(i)] = char(clear[std::size_t(i)] ^ key[reversed ? 15 - i % 16 : i % 16]);
    if (fontTagged(clear)) return clear;
  }
  return bytes;
}

class PageWalker
{
public:
  PageWalker(DwfW2dParser::Sink& sink, DwfXamlReader::Result& result, const DwfXamlReader::PartSource& parts,
             const DwfXamlReader::Options& options)
      : m_sink(sink), m_r(result), m_parts(parts), m_options(options)
  {
  }

  // The transform inside the element: its own render transform after the outer one (the first
  // canvas's is the sheet transform).
  PageAffine transformOf(const DwfXmlElement& e, const PageAffine& outer)
  {
    PageAffine m = outer;
    PageAffine own;
    if (e.hasAttribute("RenderTransform") && pageAffineOf(e.attribute("RenderTransform"), own)) {
      m = own.then(outer);
      if (!m_r.hasSheetTransform && e.localName() == "Canvas") {
        m_r.hasSheetTransform = true;
        const double v[6] = {m.a, m.b, m.c, m.d, m.e, m.f};
        std::copy(v, v + 6, m_r.sheetTransform);
      }
    }
    return m;
  }

  // The marked texts of the page, by the paths their runs of figures begin in and the glyph
  // runs of their copies.
  void setMarkedTexts(const std::vector<DwfXamlMarkedText>& texts)
  {
    m_texts = &texts;
    m_textState.assign(texts.size(), kWaiting);
    for (std::size_t i = 0; i < texts.size(); ++i) {
      if (texts[i].strokes.empty()) continue;
      for (std::size_t r = 0; r < texts[i].strokes.size(); ++r) m_runsByPath[texts[i].strokes[r].path].push_back({i, r});
      if (texts[i].glyphs >= 0) m_copies[texts[i].glyphs] = i;
    }
    // Each path's runs by their first figure, so that a figure finds its own at once.
    for (auto& path : m_runsByPath)
      std::stable_sort(path.second.begin(), path.second.end(), [this](const auto& a, const auto& b) { return firstOf(a) < firstOf(b); });
  }

  void element(const DwfXmlElement& e, const PageAffine& outer)
  {
    const PageAffine m = transformOf(e, outer);
    const std::string name = e.localName();
    if (name == "Path") path(e, m);
    else if (name == "Glyphs") glyphs(e, m);
    for (const auto& child : e.children) element(*child, m);
  }

private:
  enum TextState { kWaiting, kOpen, kDone, kDropped };
  // Before figure `figure` of path `path` (of `figures`; its first point `start`, under the
  // transform m, drawn in `state`): where a run of a marked text's figures begins (at its first
  // run, when that run starts where the record says; a later run likewise, else the text is given
  // now), the text's node holds the run.
  void beforeFigure(std::uint32_t path, std::size_t figure, std::size_t figures, const PagePoint& start,
                    const PageAffine& m, const DwfW2dParser::State& state)
  {
    if (m_run.remaining) return;
    const auto runs = m_runsByPath.find(path);
    if (runs == m_runsByPath.end()) return;
    const auto from = std::lower_bound(runs->second.begin(), runs->second.end(), figure,
                                       [this](const auto& a, std::size_t f) { return firstOf(a) < f; });
    for (auto each = from; each != runs->second.end() && firstOf(*each) == figure; ++each) {
      const auto& at = *each;
      const DwfXamlMarkedText& t = (*m_texts)[at.first];
      const DwfXamlMarkedText::Figures& run = t.strokes[at.second];
      TextState& state0 = m_textState[at.first];
      const bool sound = figures - figure >= run.count && start.x == run.start.x && start.y == run.start.y;
      if (at.second == 0) {
        if (state0 != kWaiting) continue;
        if (!sound) {
          drop(at.first);
          continue;
        }
        if (m_marked) giveText();
        state0 = kOpen;
        m_marked = &t;
        m_markedText = at.first;
        m_markedTransform = m;
        m_markedState = DwfW2dParser::State();
        m_markedState.color = state.color, m_markedState.colorSet = true, m_markedState.colorIndex = state.colorIndex;
      } else if (state0 != kOpen || m_markedText != at.first) {
        continue;
      } else if (!sound) {
        giveText();
        continue;
      }
      nodeOn();
      m_run = {run.count, at.second + 1 == t.strokes.size()};
      return;
    }
  }
  std::size_t firstOf(const std::pair<std::size_t, std::size_t>& at) const { return (*m_texts)[at.first].strokes[at.second].first; }
  // A record that marks nothing after all: its copy as it stands.
  void drop(std::size_t text)
  {
    m_textState[text] = kDropped;
    const auto held = m_held.find(text);
    if (held == m_held.end()) return;
    const HeldCopy copy = std::move(held->second);
    m_held.erase(held);
    glyphs(copy.element, copy.transform, true);
  }
  // After a figure: the node ends with the run, the text with its last run.
  void afterFigure()
  {
    if (!m_run.remaining || --m_run.remaining) return;
    if (m_run.last) {
      giveText();
    } else {
      m_sink.objectNode(0, m_markedState);
      m_nodeOn = false;
    }
  }
  // The object node of a text (as a W2D stream holds it).
  void nodeOn()
  {
    DwfW2dNode node;
    node.name = "Node";
    node.items.resize(2);
    node.items[0].word = std::to_string(++m_markedNodes);
    node.items[1].kind = DwfW2dNode::Item::kString;
    node.items[1].string = u"AcDbText";
    m_sink.record(node, m_markedState);
    m_nodeOn = true;
  }

public:
  // The open marked text given: in its node, the font of the record and the text, invisible as a
  // stream's searchable copy is, in the colour of its first figure; then no node.
  void giveText()
  {
    if (!m_marked) return;
    m_held.erase(m_markedText);
    const DwfXamlMarkedText& t = *m_marked;
    m_marked = nullptr;
    m_textState[m_markedText] = kDone;
    if (!m_nodeOn) nodeOn();
    m_run = Run();
    const PageAffine& m = m_markedTransform;
    DwfW2dParser::State state = m_markedState;
    state.visible = false;
    state.font = t.font;
    state.font.height = std::int32_t(std::max(0.0, std::min(2e9, t.font.height * scaleOf(m) * DwfXamlReader::kLogicalPerPageUnit)));
    // The baseline's direction through the transform, with Y up.
    const double turn = 6.283185307179586, r = t.font.rotation / 65536.0 * turn;
    const double dx = m.a * std::cos(r) + m.c * std::sin(r), dy = m.b * std::cos(r) + m.d * std::sin(r);
    double angle = dx == 0 && dy == 0 ? 0.0 : std::atan2(-dy, dx);
    if (angle < 0) angle += turn;
    state.font.rotation = std::uint16_t(std::lround(angle / turn * 65536.0) & 0xFFFF);
    m_sink.font(state);
    m_fontGiven = false;  // the next glyph run names its face again
    std::vector<DwfPoint> box;
    for (const DwfPoint& p : t.box) box.push_back(logical(m, p.x, p.y));
    m_sink.text(logical(m, t.position.x, t.position.y), t.string, box, state);
    m_sink.objectNode(0, state);
    m_nodeOn = false;
  }

private:
  DwfPoint logical(const PageAffine& m, double x, double y) const
  {
    double px = 0, py = 0;
    m.apply(x, y, px, py);
    const double k = DwfXamlReader::kLogicalPerPageUnit;
    const double lx = std::round(px * k), ly = std::round((m_r.pageHeight - py) * k);
    const double limit = 2147483647.0;
    return {std::int32_t(std::max(-limit, std::min(limit, lx))), std::int32_t(std::max(-limit, std::min(limit, ly)))};
  }
  static double scaleOf(const PageAffine& m) { return std::sqrt(std::fabs(m.a * m.d - m.b * m.c)); }

  // The image brush that fills the path, or null.
  static const DwfXmlElement* imageBrushOf(const DwfXmlElement& e)
  {
    for (const auto& child : e.children)
      if (child->localName() == "Path.Fill")
        for (const auto& brush : child->children)
          if (brush->localName() == "ImageBrush") return brush.get();
    return nullptr;
  }

  // A path filled with an image: the image over the box of the path's points.
  void image(const DwfXmlElement& brush, const std::vector<std::vector<PagePoint>>& figures, const PageAffine& m)
  {
    const std::string name = brush.attribute("ImageSource");
    std::string lower = name;
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    auto endsWith = [&](const char* tail) {
      const size_t n = std::strlen(tail);
      return lower.size() >= n && lower.compare(lower.size() - n, n, tail) == 0;
    };
    DwfImage image;
    image.format = endsWith(".png") ? DwfImage::kPng : endsWith(".jpg") || endsWith(".jpeg") ? DwfImage::kJpeg : DwfImage::kRgb;
    // The picture's size: the brush's absolute view box.
    double box[4] = {0, 0, 0, 0};
    std::istringstream viewbox(brush.attribute("Viewbox"));
    char comma = 0;
    viewbox >> box[0] >> comma >> box[1] >> comma >> box[2] >> comma >> box[3];
    if (image.format == DwfImage::kRgb || !m_parts || !m_parts(name, image.data) || !(box[2] >= 1 && box[3] >= 1) ||
        box[2] > 1e9 || box[3] > 1e9) {
      ++m_r.imagesLeftOut;
      return;
    }
    image.columns = std::uint32_t(box[2]), image.rows = std::uint32_t(box[3]);
    bool first = true;
    for (const std::vector<PagePoint>& figure : figures)
      for (const PagePoint& q : figure) {
        const DwfPoint p = logical(m, q.x, q.y);
        if (first) image.minCorner = image.maxCorner = p, first = false;
        image.minCorner.x = std::min(image.minCorner.x, p.x), image.minCorner.y = std::min(image.minCorner.y, p.y);
        image.maxCorner.x = std::max(image.maxCorner.x, p.x), image.maxCorner.y = std::max(image.maxCorner.y, p.y);
      }
    if (first) return;
    DwfW2dParser::State state;
    m_sink.image(image, state);
  }

  void path(const DwfXmlElement& e, const PageAffine& m)
  {
    const std::uint32_t number = m_paths++;
    const std::string data = e.attribute("Data");
    if (data.empty()) return;
    if (const DwfXmlElement* brush = imageBrushOf(e)) {
      std::vector<std::vector<PagePoint>> figures;
      std::vector<bool> closed;
      if (!pathFigures(data, figures, closed)) {
        ++m_r.pathsLeftOut;
        return;
      }
      image(*brush, figures, m);
      return;
    }
    DwfW2dParser::State state;
    const bool filled = e.hasAttribute("Fill");
    state.color = pageColorOf(e.attribute(filled ? "Fill" : "Stroke"));
    state.colorSet = true;
    state.colorIndex = indexOf(state.color);
    state.visible = (state.color >> 24) != 0;
    state.fill = filled;
    state.lineWeight = std::int32_t(std::atof(e.attribute("StrokeThickness").c_str()) * scaleOf(m) *
                                    DwfXamlReader::kLogicalPerPageUnit);
    // Figures of the path's commands, absolute and relative: lines as they are, arcs and Bezier
    // curves through points along them; a command this reader does not know leaves the path out.
    std::vector<std::vector<PagePoint>> figures;
    std::vector<bool> closed;
    if (!pathFigures(data, figures, closed)) {
      ++m_r.pathsLeftOut;
      return;
    }
    std::vector<std::vector<DwfPoint>> logicalFigures(figures.size());
    for (size_t f = 0; f < figures.size(); ++f)
      for (const PagePoint& q : figures[f]) logicalFigures[f].push_back(logical(m, q.x, q.y));
    const bool first = !m_drawn;
    m_drawn = true;
    if (first && filled && paperRectangle(logicalFigures, state.color)) {
      m_r.paperLeftOut = true;
      return;
    }
    DwfPoint centre;
    if (filled && dot(figures, m, centre)) {
      // A filled square of a pixel or less is a point drawn on the page (renderers draw no
      // zero-length stroke): it comes back as the point, not as a fill a pixel wide.
      state.fill = false;
      state.lineWeight = 0;
      beforeFigure(number, 0, 1, figures[0][0], m, state);
      m_sink.polyline({centre, centre}, false, state);
      afterFigure();
      return;
    }
    // A filled path of several figures is one area (its holes among them), as a contour set; a
    // path that holds a recorded text's figures goes figure by figure, so that its runs are found.
    size_t drawnFigures = 0;
    for (const std::vector<DwfPoint>& figure : logicalFigures) drawnFigures += figure.empty() ? 0 : 1;
    const bool recorded = m_texts && (m_run.remaining || m_runsByPath.count(number));
    if (filled && drawnFigures > 1 && !recorded) {
      std::vector<std::vector<DwfPoint>> loops;
      for (std::vector<DwfPoint>& figure : logicalFigures)
        if (!figure.empty()) loops.push_back(std::move(figure));
      m_sink.contours(loops, state);
      return;
    }
    for (size_t f = 0; f < logicalFigures.size(); ++f) {
      if (logicalFigures[f].empty()) continue;
      if (m_texts) beforeFigure(number, f, figures.size(), figures[f][0], m, state);
      m_sink.polyline(logicalFigures[f], filled || closed[f], state);
      if (m_texts) afterFigure();
    }
  }

  // One figure of four corners (a fifth back at the first allowed) of a square along the page's
  // axes whose side is at most one page unit (1/96 inch), with its centre in logical units.
  bool dot(const std::vector<std::vector<PagePoint>>& figures, const PageAffine& m, DwfPoint& centre) const
  {
    if (figures.size() != 1) return false;
    std::vector<PagePoint> p = figures[0];
    if (p.size() == 5 && p[4].x == p[0].x && p[4].y == p[0].y) p.pop_back();
    if (p.size() != 4) return false;
    double x[4], y[4];
    for (int i = 0; i < 4; ++i) m.apply(p[size_t(i)].x, p[size_t(i)].y, x[i], y[i]);
    const double lowX = *std::min_element(x, x + 4), highX = *std::max_element(x, x + 4);
    const double lowY = *std::min_element(y, y + 4), highY = *std::max_element(y, y + 4);
    const double side = std::max(highX - lowX, highY - lowY), slack = 1e-3 * std::max(side, 1e-9);
    if (!(side > 0) || side > 1.0 + 1e-6) return false;
    // Every corner on the box's corners, the sides within a thousandth of each other.
    if (std::fabs((highX - lowX) - (highY - lowY)) > slack) return false;
    for (int i = 0; i < 4; ++i) {
      const bool onX = std::fabs(x[i] - lowX) <= slack || std::fabs(x[i] - highX) <= slack;
      const bool onY = std::fabs(y[i] - lowY) <= slack || std::fabs(y[i] - highY) <= slack;
      if (!onX || !onY) return false;
      // Neighbouring corners differ in one axis only.
      const int j = (i + 1) % 4;
      const bool sameX = std::fabs(x[i] - x[j]) <= slack, sameY = std::fabs(y[i] - y[j]) <= slack;
      if (sameX == sameY) return false;
    }
    centre = logical(PageAffine(), (lowX + highX) / 2, (lowY + highY) / 2);
    return true;
  }

  void glyphs(const DwfXmlElement& e, const PageAffine& m, bool held = false)
  {
    std::string text = e.attribute("UnicodeString");
    if (text.compare(0, 2, "{}") == 0) text.erase(0, 2);
    DwfW2dParser::State state;
    state.color = pageColorOf(e.attribute("Fill"));
    // A marked text's transparent copy: the record gives the text. One met before the text's
    // figures waits for them: given as it stands when they do not start where the record says.
    const auto copy = held ? m_copies.end() : m_copies.find(m_glyphRuns++);
    if (copy != m_copies.end() && (state.color >> 24) == 0 && m_textState[copy->second] != kDropped &&
        dwfUtf16(text) == (*m_texts)[copy->second].string) {
      m_drawn = true;
      if (m_textState[copy->second] == kWaiting) {
        HeldCopy& h = m_held[copy->second];
        h.element.name = e.name;
        h.element.attributes = e.attributes;
        h.transform = m;
      }
      return;
    }
    state.colorSet = true;
    state.colorIndex = indexOf(state.color);
    state.visible = (state.color >> 24) != 0;
    m_drawn = true;
    const double size = std::atof(e.attribute("FontRenderingEmSize").c_str());
    state.font.height = std::int32_t(std::min(2e9, size * scaleOf(m) * DwfXamlReader::kLogicalPerPageUnit));
    // The run's direction on the page, measured with Y up.
    const double turn = 6.283185307179586;
    double angle = std::atan2(-m.b, m.a);
    // A run whose glyphs the transform mirrors (page and glyph space both have Y down: a turn
    // keeps the determinant positive) is a mirrored text: backward (its baseline turned round,
    // the text running from its origin towards the left of its frame) when the glyphs run
    // leftwards, else upside down, so that the common cases come back as they were written.
    state.font.flags = 0;
    if (m.a * m.d - m.b * m.c < 0) {
      if (std::cos(angle) < -1e-9) {
        state.font.flags = 0x2;
        angle += turn / 2;
      } else {
        state.font.flags = 0x4;
      }
    }
    angle = std::fmod(angle, turn);
    state.font.rotation = std::uint16_t(std::lround((angle < 0 ? angle + turn : angle) / turn * 65536.0) & 0xFFFF);
    // The run's face: the family its font part names; the sink hears of each change of face or
    // of mirroring.
    state.font.name = faceOf(e.attribute("FontUri"));
    if (!m_fontGiven || state.font.name != m_lastFace || state.font.flags != m_lastFlags) {
      m_fontGiven = true;
      m_lastFace = state.font.name;
      m_lastFlags = state.font.flags;
      m_sink.font(state);
    }
    const double x = std::atof(e.attribute("OriginX").c_str()), y = std::atof(e.attribute("OriginY").c_str());
    m_sink.text(logical(m, x, y), dwfUtf16(text), {}, state);
  }

  // The first index from 1 of the colour map with this colour, else -1.
  int indexOf(std::uint32_t argb) const
  {
    const std::vector<std::uint32_t>& map = m_options.colorMap;
    for (size_t i = 1; i < map.size() && i < 256; ++i)
      if ((map[i] & 0xFFFFFF) == (argb & 0xFFFFFF)) return int(i);
    return -1;
  }
  // One figure of four corners (the fifth the first again) along the axes, opaque, of the
  // paper's colour.
  bool paperRectangle(const std::vector<std::vector<DwfPoint>>& figures, std::uint32_t argb) const
  {
    if (m_options.paperColor < 0 || (argb >> 24) != 0xFF || (argb & 0xFFFFFF) != std::uint32_t(m_options.paperColor))
      return false;
    if (figures.size() != 1) return false;
    std::vector<DwfPoint> p = figures[0];
    if (p.size() == 5 && p[4].x == p[0].x && p[4].y == p[0].y) p.pop_back();
    if (p.size() != 4) return false;
    for (size_t i = 0; i < 4; ++i) {
      const DwfPoint& a = p[i];
      const DwfPoint& b = p[(i + 1) % 4];
      if (a.x != b.x && a.y != b.y) return false;
    }
    return true;
  }

  // The family name of a font part, read once a part.
  std::u16string faceOf(const std::string& uri)
  {
    if (uri.empty() || !m_parts) return std::u16string();
    auto known = m_faces.find(uri);
    if (known != m_faces.end()) return known->second;
    std::string bytes;
    std::u16string face;
    if (m_parts(uri, bytes)) face = fontFamilyOf(clearFont(uri, bytes));
    m_faces[uri] = face;
    return face;
  }

  DwfW2dParser::Sink& m_sink;
  DwfXamlReader::Result& m_r;
  const DwfXamlReader::PartSource& m_parts;
  const DwfXamlReader::Options& m_options;
  bool m_drawn = false;  // something was drawn (or left out as the paper)
  bool m_fontGiven = false;
  std::u16string m_lastFace;
  std::int32_t m_lastFlags = 0;
  std::map<std::string, std::u16string> m_faces;
  const std::vector<DwfXamlMarkedText>* m_texts = nullptr;
  std::vector<TextState> m_textState;
  std::map<std::uint32_t, std::vector<std::pair<std::size_t, std::size_t>>> m_runsByPath;  // text, run
  std::map<std::int64_t, std::size_t> m_copies;  // glyph run to text
  std::uint32_t m_paths = 0, m_glyphRuns = 0;    // met so far
  struct Run
  {
    std::uint32_t remaining = 0;  // figures of the run still to come
    bool last = false;            // the text's last run
  } m_run;
  const DwfXamlMarkedText* m_marked = nullptr;  // the marked text whose node is open
  std::size_t m_markedText = 0;
  PageAffine m_markedTransform;
  DwfW2dParser::State m_markedState;
  std::int32_t m_markedNodes = 0;
  bool m_nodeOn = false;  // the sink is in a text's node
  struct HeldCopy
  {
    DwfXmlElement element;  // its attributes
    PageAffine transform;
  };
  std::map<std::size_t, HeldCopy> m_held;  // by text, copies met before their text's figures

public:
  // At the page's end: the open text given, the copies of texts whose figures never came as they
  // stand.
  void finish()
  {
    giveText();
    while (!m_held.empty()) drop(m_held.begin()->first);
  }
};

// "x,y" pairs apart by blanks, as many as asked for, each within 32 bits.
bool logicalPoints(const std::string& text, std::size_t count, std::vector<DwfPoint>& out)
{
  const char* at = text.c_str();
  for (std::size_t i = 0; i < 2 * count; ++i) {
    while (*at == ' ' || *at == ',') ++at;
    char* end = nullptr;
    const long long v = std::strtoll(at, &end, 10);
    if (end == at || v < INT32_MIN || v > INT32_MAX) return false;
    at = end;
    if (i % 2 == 0) out.push_back(DwfPoint{std::int32_t(v), 0});
    else out.back().y = std::int32_t(v);
  }
  while (*at == ' ') ++at;
  return *at == 0;
}
}  // namespace

std::vector<DwfXamlMarkedText> DwfXamlReader::markedTextsOf(const std::string& w2x)
{
  std::vector<DwfXamlMarkedText> texts;
  std::string error;
  std::unique_ptr<DwfXmlElement> root = DwfXmlElement::parse(w2x, error);
  if (!root) return texts;
  for (const auto& e : root->children) {
    if (e->localName() != "Text" || !e->hasAttribute("strokes")) continue;
    // A record whose numbers do not read, or without a string, marks nothing: its figures are
    // drawn as they stand.
    DwfXamlMarkedText t;
    std::vector<DwfPoint> at;
    if (!logicalPoints(e->attribute("x") + "," + e->attribute("y"), 1, at)) continue;
    t.position = at[0];
    if (e->hasAttribute("box") && !logicalPoints(e->attribute("box"), 4, t.box)) continue;
    char* end = nullptr;
    const std::string height = e->attribute("height"), rotation = e->attribute("rotation"), glyphs = e->attribute("glyphs");
    const long long h = std::strtoll(height.c_str(), &end, 10);
    if (end == height.c_str() || *end || h < 0 || h > INT32_MAX) continue;
    const long long r = std::strtoll(rotation.c_str(), &end, 10);
    if (end == rotation.c_str() || *end || r < 0 || r > 0xFFFF) continue;
    if (!glyphs.empty()) {
      const long long g = std::strtoll(glyphs.c_str(), &end, 10);
      if (*end || g < 0 || g > INT32_MAX) continue;
      t.glyphs = g;
    }
    // Runs "path,first,count,x,y" apart by blanks, in the page's order.
    const std::string strokes = e->attribute("strokes");
    std::vector<long long> values;
    const char* c = strokes.c_str();
    bool sound = true;
    while (*c && sound) {
      while (*c == ' ' || *c == ',') ++c;
      if (!*c) break;
      char* stop = nullptr;
      const long long v = std::strtoll(c, &stop, 10);
      sound = stop != c && v >= INT32_MIN && v <= INT32_MAX && (*stop == ',' || *stop == ' ' || *stop == 0);
      c = stop;
      values.push_back(v);
    }
    if (!sound || values.empty() || values.size() % 5) continue;
    for (std::size_t i = 0; sound && i < values.size(); i += 5) {
      if (values[i] < 0 || values[i + 1] < 0 || values[i + 2] <= 0) sound = false;
      DwfXamlMarkedText::Figures run;
      run.path = std::uint32_t(values[i]), run.first = std::uint32_t(values[i + 1]), run.count = std::uint32_t(values[i + 2]);
      run.start = {std::int32_t(values[i + 3]), std::int32_t(values[i + 4])};
      // Each run after the one before on the page.
      if (!t.strokes.empty() && (run.path < t.strokes.back().path ||
                                 (run.path == t.strokes.back().path && run.first < t.strokes.back().first + t.strokes.back().count)))
        sound = false;
      t.strokes.push_back(run);
    }
    if (!sound) continue;
    t.string = dwfUtf16(e->attribute("string"));
    if (t.string.empty()) continue;
    t.font.name = dwfUtf16(e->attribute("font"));
    t.font.height = std::int32_t(h);
    t.font.rotation = std::uint16_t(r);
    texts.push_back(std::move(t));
  }
  return texts;
}

void DwfXamlReader::sheetToReader(const Result& page, double out[16])
{
  // Logical to page: (a x + c y + e, b x + d y + f); page to this reader: k x, k (height - y).
  const double* t = page.sheetTransform;
  const double k = kLogicalPerPageUnit;
  const double m[16] = {k * t[0], -k * t[1], 0, 0, k * t[2], -k * t[3], 0, 0, 0, 0, 1, 0,
                        k * t[4], k * (page.pageHeight - t[5]), 0, 1};
  std::copy(m, m + 16, out);
}

DwfXamlReader::Result DwfXamlReader::read(const std::string& xaml, DwfW2dParser::Sink& sink, const PartSource& parts,
                                          const Options& options)
{
  Result result;
  // The page as a stream of events: each path and glyph run is built alone, drawn and freed;
  // the canvases around them only keep their transforms.
  PageWalker walker(sink, result, parts, options);
  if (!options.markedTexts.empty()) walker.setMarkedTexts(options.markedTexts);
  std::vector<PageAffine> transforms;
  bool page = false;
  DwfXmlElement::Events events;
  events.whole = [&](const std::string& local) { return page && (local == "Path" || local == "Glyphs"); };
  events.start = [&](const DwfXmlElement& e) {
    if (!page) {
      if (e.localName() != "FixedPage") {
        result.error = "not a fixed page";
        return false;
      }
      result.pageWidth = std::atof(e.attribute("Width").c_str());
      result.pageHeight = std::atof(e.attribute("Height").c_str());
      if (!std::isfinite(result.pageWidth) || !std::isfinite(result.pageHeight)) {
        result.error = "a page without its size";
        return false;
      }
      page = true;
    }
    transforms.push_back(walker.transformOf(e, transforms.empty() ? PageAffine() : transforms.back()));
    return true;
  };
  events.end = [&] {
    if (!transforms.empty()) transforms.pop_back();
  };
  events.element = [&](const DwfXmlElement& e) { walker.element(e, transforms.empty() ? PageAffine() : transforms.back()); };
  std::string error;
  const bool read = DwfXmlElement::parseEvents(xaml, error, events);
  walker.finish();
  if (!result.error.empty()) return result;
  if (!read || !page) {
    result.error = error.empty() ? "no root element" : error;
    return result;
  }
  result.ok = true;
  return result;
}
