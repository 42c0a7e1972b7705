// The fixed page's Canvas, Path, Glyphs and ImageBrush elements, and the W2X companion.
#include "export/dwftoolkit/DwfXamlWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "export/dwftoolkit/DwfPngEncoder.h"
#include "export/dwftoolkit/DwfUuid.h"
#include "export/dwftoolkit/DwfXmlWriter.h"

namespace {
const double kPi = 3.14159265358979323846;
// printf's "%.6g" (to_chars with a precision gives its very text, without the format parse).
std::string xamlNumber(double v)
{
  char text[40];
  return std::string(text, size_t(std::to_chars(text, text + sizeof text, v, std::chars_format::general, 6).ptr - text));
}
// xamlNumber's text onto the end of out; a whole number (the usual 1, 0 and -1 of a text's
// transform, its size) without the format's work.
void appendNumber(std::string& out, double v)
{
  if (v == std::trunc(v) && std::fabs(v) < 1e6 && !(v == 0 && std::signbit(v))) {
    char text[16];
    out.append(text, size_t(std::to_chars(text, text + sizeof text, std::int32_t(v)).ptr - text));
    return;
  }
  out += xamlNumber(v);
}
std::string xamlPoint(const DwfPoint& p) { return std::to_string(p.x) + "," + std::to_string(p.y); }
void appendPoint(std::string& out, const DwfPoint& p)
{
  char x[16], y[16];
  const char* xEnd = std::to_chars(x, x + sizeof x, p.x).ptr;
  const char* yEnd = std::to_chars(y, y + sizeof y, p.y).ptr;
  out.append(x, size_t(xEnd - x));
  out += ',';
  out.append(y, size_t(yEnd - y));
}
// The step from a to b, "dx,dy" (64-bit: the step between two 32-bit points may not fit 32).
void appendDelta(std::string& out, const DwfPoint& a, const DwfPoint& b)
{
  char x[24], y[24];
  const char* xEnd = std::to_chars(x, x + sizeof x, std::int64_t(b.x) - a.x).ptr;
  const char* yEnd = std::to_chars(y, y + sizeof y, std::int64_t(b.y) - a.y).ptr;
  out.append(x, size_t(xEnd - x));
  out += ',';
  out.append(y, size_t(yEnd - y));
}
// The decimal digits of v at out (at most 20 and a sign); where they end. A step of a page's path
// is mostly of one or two digits: those without the general conversion.
inline char* putInteger(char* out, std::int64_t v)
{
  static const char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  std::uint64_t u = std::uint64_t(v);
  if (v < 0) *out++ = '-', u = 0 - u;
  if (u < 10) {
    *out = char('0' + u);
    return out + 1;
  }
  if (u < 100) {
    out[0] = kPairs[2 * u], out[1] = kPairs[2 * u + 1];
    return out + 2;
  }
  return std::to_chars(out, out + 20, u).ptr;
}
// ` name="value"` (escaped) onto the end of out.
void appendAttribute(std::string& out, const char* name, const std::string& value)
{
  out += ' ';
  out += name;
  out += "=\"";
  DwfXmlWriter::appendEscaped(out, value);
  out += '"';
}
std::string xamlAttribute(const std::string& name, const std::string& value)
{
  std::string out;
  appendAttribute(out, name.c_str(), value);
  return out;
}
void appendInteger(std::string& out, std::int64_t v)
{
  char text[24];
  out.append(text, size_t(std::to_chars(text, text + sizeof text, v).ptr - text));
}
// The start of a W2X part's Text element: its insertion point and string.
void appendW2xText(std::string& out, const DwfPoint& position, const std::string& utf8)
{
  out += "<Text x=\"";
  appendInteger(out, position.x);
  out += "\" y=\"";
  appendInteger(out, position.y);
  out += '"';
  appendAttribute(out, "string", utf8);
}
// A point of an ellipse at an angle (radians) of its own frame, turned by the tilt whose
// cosine and sine are given.
DwfPoint ellipsePoint(const DwfPoint& c, double major, double minor, double cosTilt, double sinTilt, double angle)
{
  const double x = major * std::cos(angle), y = minor * std::sin(angle);
  return {std::int32_t(std::lround(c.x + x * cosTilt - y * sinTilt)), std::int32_t(std::lround(c.y + x * sinTilt + y * cosTilt))};
}
}  // namespace

// Path data being written: the pieces go into a buffer of its own, onto the page a few thousand
// bytes at a time (one append a point would cost more than the point's digits).
class DwfXamlWriter::PathText
{
public:
  explicit PathText(std::string& page) : m_page(page) {}
  ~PathText() { flush(); }
  PathText(const PathText&) = delete;
  PathText& operator=(const PathText&) = delete;
  template <std::size_t N>
  void text(const char (&s)[N])
  {
    text(s, N - 1);
  }
  void text(const char* s, std::size_t n)
  {
    room(n);
    if (n > sizeof m_buffer) {
      m_page.append(s, n);
      return;
    }
    for (std::size_t i = 0; i < n; ++i) *m_at++ = s[i];
  }
  // " x,y" (a leading blank).
  void point(std::int64_t x, std::int64_t y)
  {
    room(44);
    char* at = m_at;
    *at++ = ' ';
    at = putInteger(at, x);
    *at++ = ',';
    m_at = putInteger(at, y);
  }
  void flush()
  {
    m_page.append(m_buffer, std::size_t(m_at - m_buffer));
    m_at = m_buffer;
  }

private:
  void room(std::size_t n)
  {
    if (std::size_t(m_buffer + sizeof m_buffer - m_at) < n) flush();
  }
  std::string& m_page;
  char m_buffer[4096];
  char* m_at = m_buffer;
};

namespace {
// The device rectangle fitted into the page keeping its proportions, in the page's middle.
DwfXamlWriter::Placement centredOnPage(double pageWidth, double pageHeight, double logicalWidth, double logicalHeight)
{
  if (!(pageWidth > 0)) pageWidth = 1056;
  if (!(pageHeight > 0)) pageHeight = 816;
  if (!(logicalWidth > 0)) logicalWidth = 1;
  if (!(logicalHeight > 0)) logicalHeight = 1;
  DwfXamlWriter::Placement placed;
  placed.scale = std::min(pageWidth / logicalWidth, pageHeight / logicalHeight);
  placed.x = (pageWidth - logicalWidth * placed.scale) / 2, placed.y = (pageHeight - logicalHeight * placed.scale) / 2;
  return placed;
}
}  // namespace

DwfXamlWriter::DwfXamlWriter(double pageWidth, double pageHeight, double logicalWidth, double logicalHeight,
                             const std::string& resourceFolder)
    : DwfXamlWriter(pageWidth, pageHeight, logicalWidth, logicalHeight,
                    centredOnPage(pageWidth, pageHeight, logicalWidth, logicalHeight), resourceFolder)
{
}

DwfXamlWriter::DwfXamlWriter(double pageWidth, double pageHeight, double logicalWidth, double logicalHeight,
                             const Placement& placement, const std::string& resourceFolder)
    : m_folder(resourceFolder)
{
  if (!(pageWidth > 0)) pageWidth = 1056;
  if (!(pageHeight > 0)) pageHeight = 816;
  if (!(logicalWidth > 0)) logicalWidth = 1;
  if (!(logicalHeight > 0)) logicalHeight = 1;
  m_logicalWidth = logicalWidth, m_logicalHeight = logicalHeight;
  const double s = placement.scale > 0 && std::isfinite(placement.scale) ? placement.scale : 1.0;
  m_scale = 1.0 / s;
  // Y turned up: the logical origin at placement.y above the page's lower edge.
  const double ox = placement.x, oy = pageHeight - placement.y;
  m_page = "<FixedPage xmlns=\"http://schemas.microsoft.com/xps/2005/06\" xml:lang=\"und\"" + xamlAttribute("Width", xamlNumber(pageWidth)) +
           xamlAttribute("Height", xamlNumber(pageHeight)) + "><Canvas" +
           xamlAttribute("RenderTransform", xamlNumber(s) + ",0,0," + xamlNumber(-s) + "," + xamlNumber(ox) + "," + xamlNumber(oy)) + ">";
  m_w2x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><W2X version=\"1.0\">";
}

DwfXamlWriter::~DwfXamlWriter() = default;

void DwfXamlWriter::setFontFile(const std::string& path) { m_fontFile = path; }

std::string DwfXamlWriter::color(std::uint32_t argb) const
{
  static const char digits[] = "0123456789ABCDEF";
  std::string text(9, '#');
  for (int i = 0; i < 8; ++i) text[size_t(8 - i)] = digits[(argb >> (4 * i)) & 0xF];
  return text;
}

const std::string& DwfXamlWriter::strokeAttributes()
{
  // Made again only when what it shows changes (a layer or a link changing does not change it).
  const StrokeKey key{m_current.color, m_current.lineWeight, m_current.join & 3, m_current.startCap & 3, m_current.endCap & 3};
  if (m_strokeValid && key == m_strokeKey) return m_stroke;
  m_strokeValid = true;
  m_strokeKey = key;
  static const char* const joins[] = {"Miter", "Bevel", "Round", "Round"};
  static const char* const caps[] = {"Flat", "Square", "Round", "Triangle"};
  // A weight of 0 is the thinnest line the page shows: one page unit.
  const double thickness = std::max(double(m_current.lineWeight), m_scale);
  m_stroke = xamlAttribute("Stroke", color(m_current.color)) + xamlAttribute("StrokeThickness", xamlNumber(thickness)) +
         xamlAttribute("StrokeLineJoin", joins[m_current.join & 3]) + xamlAttribute("StrokeStartLineCap", caps[m_current.startCap & 3]) +
         xamlAttribute("StrokeEndLineCap", caps[m_current.endCap & 3]);
  return m_stroke;
}

void DwfXamlWriter::writeAttributes(unsigned changed, const Rendition& rendition, bool newLayer)
{
  // What shows on the page ends the open path; the rest goes to the W2X part.
  if (changed & (kColor | kLineWeight | kLineStyle | kFill | kClip)) endPath();
  m_current = rendition;
  if (changed & kClip) {
    if (m_clipOpen) element("</Canvas>");
    m_clipOpen = false;
    if (!rendition.clipCounts.empty()) {
      std::string data;
      size_t at = 0;
      for (std::int32_t n : rendition.clipCounts) {
        if (n <= 0 || at + size_t(n) > rendition.clipPoints.size()) break;
        data += (data.empty() ? "M " : " M ") + xamlPoint(rendition.clipPoints[at]) + " L";
        for (std::int32_t i = 1; i < n; ++i) data += " " + xamlPoint(rendition.clipPoints[at + size_t(i)]);
        data += " Z";
        at += size_t(n);
      }
      if (!data.empty()) {
        element("<Canvas" + xamlAttribute("Clip", "F1 " + data) + ">");
        m_clipOpen = true;
      }
    }
  }
  if (changed & kNode) {
    endTextRecord();
    m_text.open = textNode(rendition);
  }
  if ((changed & kLayer) && newLayer)
    m_w2x += "<Layer" + xamlAttribute("number", std::to_string(rendition.layer)) + xamlAttribute("name", dwfUtf8(rendition.layerName)) + "/>";
  if (changed & kLinks)
    for (const Link& link : rendition.links)
      m_w2x += "<URL" + xamlAttribute("number", std::to_string(link.number)) + xamlAttribute("address", dwfUtf8(link.address)) +
               xamlAttribute("name", dwfUtf8(link.name)) + "/>";
}

bool DwfXamlWriter::textNode(const Rendition& rendition)
{
  return rendition.node != 0 && rendition.nodeJoins && rendition.nodeName == u"AcDbText";
}

void DwfXamlWriter::figureWritten(std::uint32_t path, std::uint32_t figure, const DwfPoint& start)
{
  if (!m_text.open || m_text.element.empty()) return;
  std::vector<TextFigures>& runs = m_text.figures;
  if (!runs.empty() && runs.back().path == path && runs.back().first + runs.back().count == figure) {
    ++runs.back().count;
    return;
  }
  runs.push_back({path, figure, 1, start});
}

// <Text x y string font height rotation box strokes glyphs/>: the logical units of the page's
// paths; the font's height in them, its rotation 65536 units a turn; strokes "path,first
// figure,figures,x,y" a run of figures, runs apart by blanks. Written once the node ends (a text
// without its copy or without strokes gets none).
void DwfXamlWriter::endTextRecord()
{
  TextRecord text;
  std::swap(text, m_text);
  if (text.element.empty() || text.figures.empty()) return;
  m_w2x += text.element;
  std::string runs;
  for (const TextFigures& run : text.figures) {
    if (!runs.empty()) runs += ' ';
    for (std::int64_t v : {std::int64_t(run.path), std::int64_t(run.first), std::int64_t(run.count)}) {
      appendInteger(runs, v);
      runs += ',';
    }
    appendPoint(runs, run.start);
  }
  appendAttribute(m_w2x, "strokes", runs);
  if (text.glyphs >= 0) {
    m_w2x += " glyphs=\"";
    appendInteger(m_w2x, text.glyphs);
    m_w2x += '"';
  }
  m_w2x += "/>";
}

void DwfXamlWriter::writeVisible(bool) {}

void DwfXamlWriter::writePolyline(const DwfPoint* points, std::uint32_t count, bool polygon)
{
  bool dot = true;
  for (std::uint32_t i = 1; i < count && dot; ++i) dot = points[i].x == points[0].x && points[i].y == points[0].y;
  if (dot && !polygon) {
    // A point: a square as wide as the line (renderers draw no zero-length stroke), its half
    // side rounded down so that a point of a line thinner than a page unit is no wider than one.
    const std::int32_t h = std::max<std::int32_t>(1, std::int32_t(std::max(double(m_current.lineWeight), m_scale) / 2));
    const DwfPoint& p = points[0];
    figureWritten(pathBegun(), 0, {p.x - h, p.y - h});
    element("<Path" + xamlAttribute("Data", "M " + xamlPoint({p.x - h, p.y - h}) + " L " + xamlPoint({p.x + h, p.y - h}) +
                                                " " + xamlPoint({p.x + h, p.y + h}) + " " + xamlPoint({p.x - h, p.y + h}) + " Z") +
            xamlAttribute("Fill", color(m_current.color)) + "/>");
    return;
  }
  if (!polygon) {
    writeFigure(points, count);
    return;
  }
  // The path data written straight into the page: digits, blanks and commas need no escaping.
  endPath();
  figureWritten(pathBegun(), 0, points[0]);
  m_page += "<Path Data=\"M ";
  appendPoint(m_page, points[0]);
  // The points after the first relative to the one before ("l"): a few digits each.
  m_page += " l";
  for (std::uint32_t i = 1; i < count; ++i) {
    m_page += ' ';
    appendDelta(m_page, points[i - 1], points[i]);
  }
  m_page += " Z\"" + xamlAttribute("Fill", color(m_current.color)) + "/>";
  if (m_pieces && m_page.size() >= kPackedPiece) packPiece();
}

void DwfXamlWriter::writeContours(const std::vector<std::int32_t>& counts, const std::vector<DwfPoint>& points)
{
  endPath();
  // A path of the page like any other (a text's record counts it), each loop a figure of it.
  const std::uint32_t path = pathBegun();
  std::uint32_t figure = 0;
  m_page += "<Path Data=\"";
  std::size_t at = 0;
  for (const std::int32_t n : counts) {
    figureWritten(path, figure++, points[at]);
    if (at) m_page += ' ';
    m_page += "M ";
    appendPoint(m_page, points[at]);
    m_page += " l";
    for (std::int32_t i = 1; i < n; ++i) {
      m_page += ' ';
      appendDelta(m_page, points[at + std::size_t(i) - 1], points[at + std::size_t(i)]);
    }
    m_page += " Z";
    at += std::size_t(n);
  }
  m_page += "\"" + xamlAttribute("Fill", color(m_current.color)) + "/>";
  if (m_pieces && m_page.size() >= kPackedPiece) packPiece();
}

void DwfXamlWriter::packPage(int level)
{
  m_packed.reset(new DwfDeflateStream(level));
  DwfDeflateStream* packed = m_packed.get();
  streamPage([packed](const char* data, std::size_t size) { packed->write(data, size); });
}

void DwfXamlWriter::streamPage(std::function<void(const char*, std::size_t)> pieces)
{
  m_pieces = std::move(pieces);
  packPiece();
}

void DwfXamlWriter::packPiece()
{
  m_pieces(m_page.data(), m_page.size());
  m_page.clear();
}

// Lines and outlines of one stroke follow one another as figures of one path, which is ended
// (its stroke written) before anything else goes on the page or the stroke changes (a layer,
// a link or a font changing does not change it).
void DwfXamlWriter::writeFigure(const DwfPoint* points, std::uint32_t count)
{
  PathText out(m_page);
  const bool open = m_openFigures > 0 && m_openFigures < kFiguresPerPath;
  if (open && m_relativeSteps + count <= kRelativeSteps) {
    // From where the figure before ended ("m"): a few digits, where the whole point takes a dozen.
    out.text(" m");
    out.point(std::int64_t(points[0].x) - m_pen.x, std::int64_t(points[0].y) - m_pen.y);
    ++m_relativeSteps;
  } else {
    if (open) {
      out.text(" M");
    } else {
      out.flush();
      endPath();
      pathBegun();
      out.text("<Path Data=\"M");
    }
    out.point(points[0].x, points[0].y);
    m_relativeSteps = 0;
  }
  figureWritten(m_paths - 1, std::uint32_t(m_openFigures), points[0]);
  ++m_openFigures;
  m_command = 0;
  appendSteps(out, points[0], points + 1, count - 1);
}

// The points by steps from the one before ("l"). Renderers add the steps of a relative chain in
// their own fixed point: repeated steps would add up their rounding, so the chain starts again
// from a whole point ("L") after kRelativeSteps of them.
void DwfXamlWriter::appendSteps(PathText& out, DwfPoint from, const DwfPoint* points, std::uint32_t count)
{
  // Held apart from the members while the digits go out (a character written may be any of them).
  std::uint32_t steps = m_relativeSteps;
  char command = m_command;
  for (std::uint32_t i = 0; i < count; ++i) {
    if (steps < kRelativeSteps) {
      if (command != 'l') out.text(" l"), command = 'l';
      out.point(std::int64_t(points[i].x) - from.x, std::int64_t(points[i].y) - from.y);
      ++steps;
    } else {
      if (command != 'L') out.text(" L"), command = 'L';
      out.point(points[i].x, points[i].y);
      steps = 0;
    }
    from = points[i];
  }
  m_relativeSteps = steps;
  m_command = command;
  if (count) m_pen = points[count - 1];
  out.flush();
  if (m_pieces && m_page.size() >= kPackedPiece) packPiece();
}

void DwfXamlWriter::endPath()
{
  if (m_openFigures == 0) return;
  m_openFigures = 0;
  m_page += "\"" + strokeAttributes() + "/>";
  m_page += m_waitingGlyphs;
  m_waitingGlyphs.clear();
}

void DwfXamlWriter::writeEllipse(const DwfPoint& c, std::uint32_t major, std::uint32_t minor, std::uint32_t start,
                                 std::uint32_t end, std::uint16_t tilt)
{
  // Through its points, as many as keep the chord within a fraction of a page unit (XPS
  // viewers differ in how they read arc segments of huge radii).
  const double a = major, b = minor, t = tilt / 182.0 * kPi / 180.0;
  double s = 0, sweep = 2 * kPi;
  if (start != end) {
    s = start / 182.0 * kPi / 180.0;
    sweep = end / 182.0 * kPi / 180.0 - s;
    while (sweep <= 0) sweep += 2 * kPi;
  }
  const double pageRadius = std::max(a, b) / m_scale;
  const int n = std::max(8, std::min(720, int(std::ceil(sweep / (2 * kPi) * 8 * std::sqrt(std::max(1.0, pageRadius))))));
  const double cosTilt = std::cos(t), sinTilt = std::sin(t);
  // A figure of the open stroke.
  m_scratch.resize(std::size_t(n) + 1);
  for (int i = 0; i <= n; ++i) m_scratch[std::size_t(i)] = ellipsePoint(c, a, b, cosTilt, sinTilt, s + sweep * i / n);
  writeFigure(m_scratch.data(), std::uint32_t(n) + 1);
}

void DwfXamlWriter::writeGouraud(const DwfPoint points[3], const std::uint32_t argb[3])
{
  // XPS has no Gouraud fill: the triangle takes the mean of its corners' colours.
  unsigned r = 0, g = 0, b = 0;
  for (int i = 0; i < 3; ++i) r += (argb[i] >> 16) & 0xFF, g += (argb[i] >> 8) & 0xFF, b += argb[i] & 0xFF;
  const std::uint32_t mean = 0xFF000000u | ((r / 3) << 16) | ((g / 3) << 8) | (b / 3);
  figureWritten(pathBegun(), 0, points[0]);
  element("<Path" + xamlAttribute("Data", "M " + xamlPoint(points[0]) + " L " + xamlPoint(points[1]) + " " + xamlPoint(points[2]) + " Z") +
          xamlAttribute("Fill", color(mean)) + "/>");
}

std::string DwfXamlWriter::fontPart(const std::u16string& shown)
{
  if (m_fontFile.empty() || !m_fonts) return std::string();
  DwfPackageFonts::Face& face = m_fonts->byFile[m_fontFile];
  if (face.part.empty()) {
    std::string extension = m_fontFile.size() > 4 ? m_fontFile.substr(m_fontFile.size() - 4) : std::string(".ttf");
    for (char& ch : extension) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    if (extension != ".ttf" && extension != ".otf") extension = ".ttf";
    face.part = m_folder + dwfNewUuid() + extension;
  }
  for (char16_t c : shown) {
    if (face.characters.size() <= c) face.characters.resize(size_t(c) + 1, false);
    face.characters[c] = true;
  }
  for (const Part& part : m_parts)
    if (part.name == face.part) return part.name;
  Part part;
  part.name = face.part;
  part.contentType = "application/vnd.ms-opentype";
  part.sourcePath = m_fontFile;
  part.shared = true;
  m_parts.push_back(part);
  return part.name;
}

void DwfXamlWriter::writeText(const DwfPoint& position, const std::u16string& string, const DwfPoint* bounds)
{
  const DwfFont& f = m_current.font;
  const std::string utf8 = dwfUtf8(string);
  const std::string font = string.empty() ? std::string() : fontPart(string);
  // The searchable copy of a text in its node: the W2X part holds the text.
  const bool recorded = m_text.open && m_text.element.empty() && !visible();
  if (recorded) {
    std::string& e = m_text.element;
    appendW2xText(e, position, utf8);
    appendAttribute(e, "font", dwfUtf8(f.name));
    e += " height=\"";
    appendInteger(e, f.height);
    e += "\" rotation=\"";
    appendInteger(e, f.rotation);
    e += '"';
    if (bounds) {
      std::string box;
      for (int i = 0; i < 4; ++i) {
        if (i) box += ' ';
        appendPoint(box, bounds[i]);
      }
      appendAttribute(e, "box", box);
    }
  }
  if (font.empty()) {
    if (recorded) return;
    // No glyph run on the page: the W2X part keeps the text (a glyph run keeps it on the page).
    appendW2xText(m_w2x, position, utf8);
    m_w2x += "/>";
    return;
  }
  const double r = f.rotation / 182.0 * kPi / 180.0;
  const double size = std::max(1.0, double(f.height));
  // Glyph space (Y down) onto logical space (Y up) at the text's position: slanted by the
  // oblique (the top leans right), widened by the width scale, mirrored as the font's flags say
  // (backward: X turned round, upside down: Y), turned by the rotation. The visibility off of
  // searchable copies makes the glyphs transparent.
  const std::int16_t oblique = std::int16_t(f.oblique);  // 1/182 degree, leaning left below 0
  const double slant = std::tan(std::max(-85.0, std::min(85.0, oblique / 182.0)) * kPi / 180.0);
  const double width = f.widthScale > 0 ? f.widthScale / 1024.0 : 1.0;
  const double mx = (f.flags & 0x2) ? -1.0 : 1.0, my = (f.flags & 0x4) ? -1.0 : 1.0;
  // Row vectors: x' = x a + y c, y' = x b + y d, before the turn.
  const double a = width * mx, b = 0.0, c = -slant * width * mx, d = my;
  const double cr = std::cos(r), sr = std::sin(r);
  const double m11 = a * cr + b * sr, m12 = a * sr - b * cr, m21 = c * cr + d * sr, m22 = c * sr - d * cr;
  // A searchable copy is transparent: where it goes among the strokes shows nothing, so it waits
  // for the open stroke path to end instead of ending it (a path a text, else).
  const bool waits = !visible() && m_openFigures > 0;
  if (!waits) endPath();
  std::string& out = waits ? m_waitingGlyphs : m_page;
  // (Runs that wait go on the page in their order, before anything else: counted as they come.)
  if (recorded) m_text.glyphs = m_glyphRuns;
  ++m_glyphRuns;
  out += "<Glyphs";
  appendAttribute(out, "FontUri", font);
  out += " FontRenderingEmSize=\"";
  appendNumber(out, size);
  out += "\" OriginX=\"0\" OriginY=\"0\" UnicodeString=\"";
  if (string[0] == '{') out += "{}";
  DwfXmlWriter::appendEscaped(out, utf8);
  out += "\" Fill=\"";
  out += color(visible() ? m_current.color : 0x00FFFFFFu);
  out += "\" RenderTransform=\"";
  for (double v : {m11, m12, m21, m22}) {
    appendNumber(out, v);
    out += ',';
  }
  appendInteger(out, position.x);
  out += ',';
  appendInteger(out, position.y);
  out += "\"/>";
  if (waits && m_waitingGlyphs.size() >= kWaitingGlyphs) endPath();
  if (m_pieces && m_page.size() >= kPackedPiece) packPiece();
}

void DwfXamlWriter::writeImage(const DwfImage& image)
{
  std::string bytes, type = "image/png", extension = ".png";
  if (image.format == DwfImage::kJpeg) {
    bytes = image.data;
    type = "image/jpeg", extension = ".jpg";
  } else {
    bytes = dwfEncodePng(image);
  }
  if (bytes.empty()) return;
  Part part;
  part.name = m_folder + dwfNewUuid() + extension;
  part.contentType = type;
  part.bytes = bytes;
  m_parts.push_back(part);
  ++m_imageCount;
  const DwfPoint lo = image.minCorner, hi = image.maxCorner;
  const double w = std::max(1, hi.x - lo.x), h = std::max(1, hi.y - lo.y);
  const std::string rect = "M " + xamlPoint(lo) + " L " + xamlPoint({hi.x, lo.y}) + " " + xamlPoint(hi) + " " + xamlPoint({lo.x, hi.y}) + " Z";
  // The brush is turned about the rectangle's middle so that the image's first row is on top.
  pathBegun();
  element("<Path" + xamlAttribute("Data", rect) + "><Path.Fill><ImageBrush" + xamlAttribute("ImageSource", part.name) +
          xamlAttribute("Viewbox", "0,0," + std::to_string(image.columns) + "," + std::to_string(image.rows)) +
          xamlAttribute("ViewboxUnits", "Absolute") +
          xamlAttribute("Viewport", std::to_string(lo.x) + "," + std::to_string(lo.y) + "," + xamlNumber(w) + "," + xamlNumber(h)) +
          xamlAttribute("ViewportUnits", "Absolute") + xamlAttribute("TileMode", "None") +
          xamlAttribute("Transform", "1,0,0,-1,0," + std::to_string(std::int64_t(lo.y) + hi.y)) + "/></Path.Fill></Path>");
}

void DwfXamlWriter::writeDrawingInfo(const DrawingInfo& info)
{
  writePendingPolyline();
  m_w2x += "<DrawingInfo" + xamlAttribute("creator", dwfUtf8(info.creator)) + xamlAttribute("source", dwfUtf8(info.sourceFile)) +
           xamlAttribute("created", info.createdText) + xamlAttribute("modified", info.modifiedText) + "/>";
}

void DwfXamlWriter::writeUnits(const double matrix[16], const std::u16string& name)
{
  writePendingPolyline();
  std::string values;
  for (int i = 0; i < 16; ++i) values += (i ? " " : "") + xamlNumber(matrix[i]);
  m_w2x += "<Units" + xamlAttribute("name", dwfUtf8(name)) + xamlAttribute("transform", values) + "/>";
}

void DwfXamlWriter::writeView(const DwfPoint& low, const DwfPoint& high)
{
  writePendingPolyline();
  m_w2x += "<View" + xamlAttribute("rect", xamlPoint(low) + " " + xamlPoint(high)) + "/>";
}

void DwfXamlWriter::writeNamedView(const std::u16string& name, const DwfPoint& low, const DwfPoint& high)
{
  writePendingPolyline();
  m_w2x += "<NamedView" + xamlAttribute("name", dwfUtf8(name)) + xamlAttribute("rect", xamlPoint(low) + " " + xamlPoint(high)) + "/>";
}

void DwfXamlWriter::writeColorMap(const std::vector<std::uint32_t>& argb)
{
  writePendingPolyline();
  m_w2x += "<ColorMap" + xamlAttribute("size", std::to_string(argb.size())) + "/>";
}

void DwfXamlWriter::writeBackground(std::uint32_t argb, int)
{
  writePendingPolyline();
  const std::string w = xamlNumber(m_logicalWidth), h = xamlNumber(m_logicalHeight);
  pathBegun();
  element("<Path" + xamlAttribute("Data", "M 0,0 L " + w + ",0 " + w + "," + h + " 0," + h + " Z") +
          xamlAttribute("Fill", color(argb | 0xFF000000u)) + "/>");
}

void DwfXamlWriter::writeEmbed(const std::string& mime, const std::u16string& description, const std::u16string& fileName)
{
  writePendingPolyline();
  m_w2x += "<Embed" + xamlAttribute("mime", mime) + xamlAttribute("description", dwfUtf8(description)) + xamlAttribute("file", dwfUtf8(fileName)) + "/>";
}

void DwfXamlWriter::writeInkedArea(const DwfPoint& low, const DwfPoint& high)
{
  writePendingPolyline();
  m_w2x += "<InkedArea" + xamlAttribute("rect", xamlPoint(low) + " " + xamlPoint(high)) + "/>";
}

void DwfXamlWriter::close()
{
  writePendingPolyline();
  if (m_closed) return;
  m_closed = true;
  endPath();
  endTextRecord();
  if (m_clipOpen) element("</Canvas>");
  m_clipOpen = false;
  element("</Canvas></FixedPage>");
  m_w2x += "</W2X>";
  if (m_pieces) {
    packPiece();
    if (m_packed) m_packed->finish();
  }
}
