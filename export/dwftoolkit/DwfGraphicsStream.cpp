// The desired rendition and its flush before each drawing object.
#include "export/dwftoolkit/DwfGraphicsStream.h"

#include <algorithm>

bool DwfFont::operator==(const DwfFont& o) const
{
  return name == o.name && charset == o.charset && pitch == o.pitch && family == o.family && bold == o.bold &&
         italic == o.italic && underline == o.underline && height == o.height && rotation == o.rotation &&
         widthScale == o.widthScale && oblique == o.oblique && spacing == o.spacing && flags == o.flags;
}

std::uint32_t DwfImage::bitsPerPixel() const
{
  switch (format) {
    case kBitonal: return 1;
    case kMapped: return 8;
    case kRgb: return 24;
    case kRgba: return 32;
    default: return 0;
  }
}

bool DwfStreamCounts::operator==(const DwfStreamCounts& o) const
{
  return polylines == o.polylines && polygons == o.polygons && ellipses == o.ellipses && triangles == o.triangles &&
         texts == o.texts && images == o.images && layers == o.layers;
}

DwfGraphicsStream::DwfGraphicsStream() = default;
DwfGraphicsStream::~DwfGraphicsStream() = default;

void DwfGraphicsStream::setColor(std::uint32_t argb, int index)
{
  m_desired.color = argb;
  m_desired.colorIndex = index;
  m_dirty = true;
}

void DwfGraphicsStream::setLineWeight(std::int32_t weight)
{
  m_desired.lineWeight = weight;
  m_dirty = true;
}

void DwfGraphicsStream::setLineStyle(int join, int startCap, int endCap)
{
  m_desired.join = join, m_desired.startCap = startCap, m_desired.endCap = endCap;
  m_dirty = true;
}

void DwfGraphicsStream::setFill(bool on)
{
  m_desired.fill = on;
  m_dirty = true;
}

void DwfGraphicsStream::setLayer(std::int32_t number, const std::u16string& name)
{
  m_desired.layer = number;
  m_desired.layerName = name;
  m_dirty = true;
}

void DwfGraphicsStream::setFont(const DwfFont& font) { m_desired.font = font; }

void DwfGraphicsStream::setClip(const std::vector<std::int32_t>& counts, const std::vector<DwfPoint>& points)
{
  m_desired.clipCounts = counts;
  m_desired.clipPoints = points;
  m_dirty = true;
}

void DwfGraphicsStream::setObjectNode(std::int32_t number, const std::u16string& name, bool joins)
{
  m_desired.node = number;
  m_desired.nodeName = number ? name : std::u16string();
  m_desired.nodeJoins = number && joins;
  m_dirty = true;
}

void DwfGraphicsStream::setLinks(const std::vector<Link>& links)
{
  m_desired.links = links;
  m_dirty = true;
}

void DwfGraphicsStream::setVisible(bool on)
{
  writePendingPolyline();
  m_visible = on;
  writeVisible(on);
}

unsigned DwfGraphicsStream::changes(bool usesFont) const
{
  unsigned changed = 0;
  const Rendition& d = m_desired;
  const Rendition& w = m_written;
  if (m_first || d.color != w.color || d.colorIndex != w.colorIndex) changed |= kColor;
  if (m_first || d.lineWeight != w.lineWeight) changed |= kLineWeight;
  if (m_first || d.join != w.join || d.startCap != w.startCap || d.endCap != w.endCap) changed |= kLineStyle;
  if (m_first || d.fill != w.fill) changed |= kFill;
  if (d.layer > 0 && d.layer != w.layer) changed |= kLayer;
  if (usesFont && (!m_fontWritten || d.font != w.font)) changed |= kFont;
  if (d.clipCounts != w.clipCounts) changed |= kClip;
  else if (!d.clipCounts.empty()) {
    bool same = d.clipPoints.size() == w.clipPoints.size();
    for (size_t i = 0; same && i < d.clipPoints.size(); ++i)
      same = d.clipPoints[i].x == w.clipPoints[i].x && d.clipPoints[i].y == w.clipPoints[i].y;
    if (!same) changed |= kClip;
  }
  bool linksSame = d.links.size() == w.links.size();
  for (size_t i = 0; linksSame && i < d.links.size(); ++i)
    linksSame = d.links[i].number == w.links[i].number;
  if (!linksSame) changed |= kLinks;
  if (d.node != w.node) changed |= kNode;
  return changed;
}

void DwfGraphicsStream::flushRendition(bool usesFont)
{
  // Nothing set since the last flush: only a font not yet written can be due (the objects of
  // one entity, the strokes of a text, follow one another so).
  if (!m_first && !m_dirty && !(usesFont && (!m_fontWritten || m_desired.font != m_written.font))) return;
  m_dirty = false;
  const unsigned changed = changes(usesFont);
  m_first = false;
  if (!changed) return;
  const Rendition& d = m_desired;
  Rendition& w = m_written;
  bool newLayer = false;
  if (changed & kLayer) {
    newLayer = std::find(m_layersNamed.begin(), m_layersNamed.end(), d.layer) == m_layersNamed.end();
    if (newLayer) {
      m_layersNamed.push_back(d.layer);
      ++m_counts.layers;
    }
  }
  writeAttributes(changed, d, newLayer);
  const DwfFont keptFont = w.font;
  w = d;
  if (changed & kFont) m_fontWritten = true;
  else w.font = keptFont;
}

namespace {
bool samePoint(const DwfPoint& a, const DwfPoint& b) { return a.x == b.x && a.y == b.y; }
}  // namespace

void DwfGraphicsStream::polyline(const DwfPoint* points, std::uint32_t count)
{
  if (count == 0) return;
  if (!m_pending.empty()) {
    // Where the one being joined ended, under the rendition it is written under: it goes on.
    if (count >= 2 && samePoint(points[0], m_pending.back()) && renditionHolds()) {
      m_pending.insert(m_pending.end(), points + 1, points + count);
      return;
    }
    writePending();
  }
  flushRendition(false);
  const Rendition& w = m_written;
  // Joins and caps other than round would show where the two meet; a node's objects are
  // brought back one by one (but the strokes of a text's node make its drawing together).
  const bool joinable = w.join == 2 && w.startCap == 2 && w.endCap == 2 && (w.node == 0 || w.nodeJoins);
  ++m_counts.polylines;
  if (joinable && count >= 2) {
    m_pending.assign(points, points + count);
    return;
  }
  writePolyline(points, count, false);
  objectWritten();
}

bool DwfGraphicsStream::renditionHolds()
{
  if (!m_dirty) return true;
  if (changes(false)) return false;
  m_dirty = false;  // what a flush would find: nothing to write
  return true;
}

void DwfGraphicsStream::writePending()
{
  writePolyline(m_pending.data(), std::uint32_t(m_pending.size()), false);
  m_pending.clear();  // its storage kept for the next chain
  objectWritten();
}

void DwfGraphicsStream::polygon(const DwfPoint* points, std::uint32_t count)
{
  if (count < 3) return;
  writePendingPolyline();
  flushRendition(false);
  writePolyline(points, count, true);
  objectWritten();
  ++m_counts.polygons;
}

void DwfGraphicsStream::contours(const std::vector<std::int32_t>& counts, const std::vector<DwfPoint>& points)
{
  std::vector<std::int32_t> kept;
  std::vector<DwfPoint> keptPoints;
  std::size_t at = 0;
  for (const std::int32_t n : counts) {
    if (n <= 0 || std::size_t(n) > points.size() - at) break;
    if (n >= 3) {
      kept.push_back(n);
      keptPoints.insert(keptPoints.end(), points.begin() + std::ptrdiff_t(at), points.begin() + std::ptrdiff_t(at + std::size_t(n)));
    }
    at += std::size_t(n);
  }
  if (kept.empty()) return;
  if (kept.size() == 1) {
    polygon(keptPoints.data(), std::uint32_t(keptPoints.size()));
    return;
  }
  writePendingPolyline();
  flushRendition(false);
  writeContours(kept, keptPoints);
  objectWritten();
  ++m_counts.polygons;
}

void DwfGraphicsStream::outlineEllipse(const DwfPoint& centre, std::uint32_t major, std::uint32_t minor,
                                       std::uint32_t start, std::uint32_t end, std::uint16_t tilt)
{
  writePendingPolyline();
  flushRendition(false);
  writeEllipse(centre, major, minor, start, end, tilt);
  objectWritten();
  ++m_counts.ellipses;
}

void DwfGraphicsStream::gouraudTriangle(const DwfPoint points[3], const std::uint32_t argb[3])
{
  writePendingPolyline();
  flushRendition(false);
  writeGouraud(points, argb);
  objectWritten();
  ++m_counts.triangles;
}

void DwfGraphicsStream::text(const DwfPoint& position, const std::u16string& string, const DwfPoint* bounds)
{
  writePendingPolyline();
  flushRendition(true);
  writeText(position, string, bounds);
  objectWritten();
  ++m_counts.texts;
}

void DwfGraphicsStream::image(const DwfImage& image)
{
  writePendingPolyline();
  flushRendition(false);
  writeImage(image);
  objectWritten();
  ++m_counts.images;
}

std::string dwfUtf8(const std::u16string& text)
{
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    std::uint32_t c = text[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    else if (c >= 0xD800 && c < 0xE000)
      c = 0xFFFD;
    if (c < 0x80) {
      out += char(c);
    } else if (c < 0x800) {
      out += char(0xC0 | (c >> 6)), out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += char(0xE0 | (c >> 12)), out += char(0x80 | ((c >> 6) & 0x3F)), out += char(0x80 | (c & 0x3F));
    } else {
      out += char(0xF0 | (c >> 18)), out += char(0x80 | ((c >> 12) & 0x3F));
      out += char(0x80 | ((c >> 6) & 0x3F)), out += char(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::u16string dwfUtf16(const std::string& utf8)
{
  std::u16string out;
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char b = static_cast<unsigned char>(utf8[i]);
    std::uint32_t c = 0xFFFD;
    size_t n = 1;
    if (b < 0x80) c = b;
    else if ((b & 0xE0) == 0xC0) c = b & 0x1F, n = 2;
    else if ((b & 0xF0) == 0xE0) c = b & 0x0F, n = 3;
    else if ((b & 0xF8) == 0xF0) c = b & 0x07, n = 4;
    if (i + n > utf8.size()) { out += char16_t(0xFFFD); break; }
    for (size_t k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    i += n;
    if (c >= 0x10000 && c <= 0x10FFFF) {
      c -= 0x10000;
      out += char16_t(0xD800 + (c >> 10)), out += char16_t(0xDC00 + (c & 0x3FF));
    } else {
      out += char16_t(c > 0x10FFFF ? 0xFFFD : c);
    }
  }
  return out;
}
