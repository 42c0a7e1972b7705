// The fixed page walked with its transforms.
#include "export/dwftoolkit/DwfXamlReader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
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

class PageWalker
{
public:
  PageWalker(DwfW2dParser::Sink& sink, DwfXamlReader::Result& result, const DwfXamlReader::PartSource& parts)
      : m_sink(sink), m_r(result), m_parts(parts)
  {
  }

  void element(const DwfXmlElement& e, const PageAffine& outer)
  {
    PageAffine m = outer;
    PageAffine own;
    if (e.hasAttribute("RenderTransform") && pageAffineOf(e.attribute("RenderTransform"), own)) m = own.then(outer);
    const std::string name = e.localName();
    if (name == "Path") path(e, m);
    else if (name == "Glyphs") glyphs(e, m);
    for (const auto& child : e.children) element(*child, m);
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
    for (size_t f = 0; f < logicalFigures.size(); ++f)
      if (!logicalFigures[f].empty()) m_sink.polyline(logicalFigures[f], filled || closed[f], state);
  }

  void glyphs(const DwfXmlElement& e, const PageAffine& m)
  {
    std::string text = e.attribute("UnicodeString");
    if (text.compare(0, 2, "{}") == 0) text.erase(0, 2);
    DwfW2dParser::State state;
    state.color = pageColorOf(e.attribute("Fill"));
    state.colorSet = true;
    state.visible = (state.color >> 24) != 0;
    const double size = std::atof(e.attribute("FontRenderingEmSize").c_str());
    state.font.height = std::int32_t(std::min(2e9, size * scaleOf(m) * DwfXamlReader::kLogicalPerPageUnit));
    // The run's direction on the page, measured with Y up.
    const double angle = std::atan2(-m.b, m.a);
    const double turn = 6.283185307179586;
    state.font.rotation = std::uint16_t(std::lround((angle < 0 ? angle + turn : angle) / turn * 65536.0) & 0xFFFF);
    const double x = std::atof(e.attribute("OriginX").c_str()), y = std::atof(e.attribute("OriginY").c_str());
    m_sink.text(logical(m, x, y), dwfUtf16(text), {}, state);
  }

  DwfW2dParser::Sink& m_sink;
  DwfXamlReader::Result& m_r;
  const DwfXamlReader::PartSource& m_parts;
};
}  // namespace

DwfXamlReader::Result DwfXamlReader::read(const std::string& xaml, DwfW2dParser::Sink& sink, const PartSource& parts)
{
  Result result;
  auto root = DwfXmlElement::parse(xaml, result.error);
  if (!root) return result;
  if (root->localName() != "FixedPage") {
    result.error = "not a fixed page";
    return result;
  }
  result.pageWidth = std::atof(root->attribute("Width").c_str());
  result.pageHeight = std::atof(root->attribute("Height").c_str());
  if (!std::isfinite(result.pageWidth) || !std::isfinite(result.pageHeight)) {
    result.error = "a page without its size";
    return result;
  }
  PageWalker walker(sink, result, parts);
  walker.element(*root, PageAffine());
  result.ok = true;
  return result;
}
