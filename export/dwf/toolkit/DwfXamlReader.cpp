// The fixed page walked with its transforms.
#include "export/dwf/toolkit/DwfXamlReader.h"

#include <cmath>
#include <cstdlib>

#include "export/dwf/toolkit/DwfXmlElement.h"

namespace {
// x' = a x + c y + e, y' = b x + d y + f.
struct PageAffine
{
  // The defaults are the identity, which the walk starts from.
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
  // Applies this transform first and outer second. Scaling by 2 and then shifting by 10 gives 2x +
  // 10; the other order would give 2x + 20.
  PageAffine then(const PageAffine& outer) const
  {
    return {outer.a * a + outer.c * b, outer.b * a + outer.d * b, outer.a * c + outer.c * d,
            outer.b * c + outer.d * d, outer.a * e + outer.c * f + outer.e, outer.b * e + outer.d * f + outer.f};
  }
  void apply(double x, double y, double& ox, double& oy) const { ox = a * x + c * y + e, oy = b * x + d * y + f; }
};

// m is assigned only after six finite numbers were read, so a refused text leaves it untouched.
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
  // The length test comes first, so text[0] is never read from an empty text.
  if (text.size() != 9 && text.size() != 7) return 0xFF000000u;
  if (text[0] != '#') return 0xFF000000u;
  const std::uint32_t v = std::uint32_t(std::strtoul(text.c_str() + 1, nullptr, 16));
  // The short form gets full opacity: "#FF0000" becomes 0xFFFF0000.
  return text.size() == 7 ? 0xFF000000u | v : v;
}

// Sends shapes to the sink in document order, parents before children. The result must already
// hold the page height, since logical reads it for each point.
class PageWalker
{
public:
  PageWalker(DwfW2dParser::Sink& sink, DwfXamlReader::Result& result) : m_sink(sink), m_r(result) {}

  void element(const DwfXmlElement& e, const PageAffine& outer)
  {
    PageAffine m = outer;
    PageAffine own;
    // The element's own transform acts before those around it. One that cannot be read is passed
    // over, and the parent's transform stays in force.
    if (e.hasAttribute("RenderTransform") && pageAffineOf(e.attribute("RenderTransform"), own)) m = own.then(outer);
    const std::string name = e.localName();
    if (name == "Path") path(e, m);
    else if (name == "Glyphs") glyphs(e, m);
    for (const auto& child : e.children) element(*child, m);
  }

private:
  // Turns the Y axis over, measuring up from the page's bottom edge: on a page 1000 high, y = 900
  // becomes 100 before scaling by the logical factor.
  DwfPoint logical(const PageAffine& m, double x, double y) const
  {
    double px = 0, py = 0;
    m.apply(x, y, px, py);
    const double k = DwfXamlReader::kLogicalPerPageUnit;
    const double lx = std::round(px * k), ly = std::round((m_r.pageHeight - py) * k);
    const double limit = 2147483647.0;
    // Clamped before the cast, because converting a double outside the range of int32 is
    // undefined.
    return {std::int32_t(std::max(-limit, std::min(limit, lx))), std::int32_t(std::max(-limit, std::min(limit, ly)))};
  }
  // The square root of the area scale, one figure for uneven scaling: 2 by 8 gives 4. The absolute
  // value keeps mirrored transforms positive.
  static double scaleOf(const PageAffine& m) { return std::sqrt(std::fabs(m.a * m.d - m.b * m.c)); }

  void path(const DwfXmlElement& e, const PageAffine& m)
  {
    const std::string data = e.attribute("Data");
    if (data.empty()) return;
    DwfW2dParser::State state;
    const bool filled = e.hasAttribute("Fill");
    // A filled path is drawn in its Fill colour, and its Stroke colour is then not used.
    state.color = pageColorOf(e.attribute(filled ? "Fill" : "Stroke"));
    state.visible = (state.color >> 24) != 0;
    state.fill = filled;
    state.lineWeight = std::int32_t(std::atof(e.attribute("StrokeThickness").c_str()) * scaleOf(m) *
                                    DwfXamlReader::kLogicalPerPageUnit);
    // Figures of M, L and Z with absolute points; any other command leaves the path out.
    std::vector<std::vector<DwfPoint>> figures;
    // Runs parallel to figures: closed[k] belongs to figures[k], so both grow together at M.
    std::vector<bool> closed;
    size_t i = 0;
    char command = 0;
    while (i < data.size()) {
      const char ch = data[i];
      if (ch == ' ' || ch == ',') {
        ++i;
        continue;
      }
      if (std::isalpha(static_cast<unsigned char>(ch))) {
        command = ch;
        ++i;
        // The digit has to be consumed here, or it would be taken for a coordinate.
        if (ch == 'F') {  // the fill rule: F0 or F1
          while (i < data.size() && std::isdigit(static_cast<unsigned char>(data[i]))) ++i;
          continue;
        }
        if (ch == 'M') figures.emplace_back(), closed.push_back(false);
        else if (ch == 'Z' || ch == 'z') {
          if (!closed.empty()) closed.back() = true;
        } else if (ch != 'L') {
          // Relative commands such as l end up here too. Nothing has reached the sink yet, so the
          // path is dropped whole and not cut short.
          ++m_r.curvedPathsLeftOut;
          return;
        }
        continue;
      }
      char* end = nullptr;
      const double x = std::strtod(data.c_str() + i, &end);
      if (end == data.c_str() + i) return;  // not a number: the path is not read
      i = size_t(end - data.c_str());
      while (i < data.size() && (data[i] == ',' || data[i] == ' ')) ++i;
      const double y = std::strtod(data.c_str() + i, &end);
      // Also refuses coordinates before the first M or directly after a Z, where no figure is open
      // to take them.
      if (end == data.c_str() + i || figures.empty() || (command != 'M' && command != 'L')) return;
      i = size_t(end - data.c_str());
      // "M 0,0 10,0 10,5 Z" makes one figure of three points, marked closed.
      figures.back().push_back(logical(m, x, y));
      if (command == 'M') command = 'L';
    }
    // Sent once the whole text was understood. Fill closes a figure even without Z, and an M
    // without points yields nothing.
    for (size_t f = 0; f < figures.size(); ++f)
      if (!figures[f].empty()) m_sink.polyline(figures[f], filled || closed[f], state);
  }

  void glyphs(const DwfXmlElement& e, const PageAffine& m)
  {
    std::string text = e.attribute("UnicodeString");
    // A leading {} is the XAML escape for text that starts with a brace and is not part of the
    // text.
    if (text.compare(0, 2, "{}") == 0) text.erase(0, 2);
    DwfW2dParser::State state;
    state.color = pageColorOf(e.attribute("Fill"));
    state.visible = (state.color >> 24) != 0;
    const double size = std::atof(e.attribute("FontRenderingEmSize").c_str());
    // The cap keeps a huge size within int32.
    state.font.height = std::int32_t(std::min(2e9, size * scaleOf(m) * DwfXamlReader::kLogicalPerPageUnit));
    // The run's direction on the page, measured with Y up.
    const double angle = std::atan2(-m.b, m.a);
    const double turn = 6.283185307179586;
    // A full turn is 65536 steps: a quarter turn anticlockwise gives 16384. The mask brings an
    // angle that rounds up to 65536 back to 0.
    state.font.rotation = std::uint16_t(std::lround((angle < 0 ? angle + turn : angle) / turn * 65536.0) & 0xFFFF);
    const double x = std::atof(e.attribute("OriginX").c_str()), y = std::atof(e.attribute("OriginY").c_str());
    m_sink.text(logical(m, x, y), dwfUtf16(text), {}, state);
  }

  DwfW2dParser::Sink& m_sink;
  DwfXamlReader::Result& m_r;
};
}  // namespace

DwfXamlReader::Result DwfXamlReader::read(const std::string& xaml, DwfW2dParser::Sink& sink)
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
  // Made after the page size is stored, since the walker reads the height through its reference to
  // the result.
  PageWalker walker(sink, result);
  walker.element(*root, PageAffine());
  // Set even when paths were left out; curvedPathsLeftOut tells how many had commands that are not
  // read.
  result.ok = true;
  return result;
}
