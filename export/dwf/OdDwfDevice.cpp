// The DWF device: W2D drawing objects and attributes from the 2D export base's primitives.
#include "export/dwf/OdDwfDevice.h"

#include <algorithm>
#include <cmath>

#include "database/core/database/OdDbChangeStamp.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbEntity.h"
#include "database/entities/OdDbEntityDrawable.h"
#include "database/entities/OdDbHyperlink.h"
#include "database/entities/OdDbRay.h"
#include "database/entities/OdDbXline.h"
#include "database/hatches/OdDbHatch.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "export/2d/Od2dRasterPixels.h"
#include "export/2d/Od2dTrueTypeFontData.h"
#include "export/dwf/DwfExportImpl.h"
#include "export/dwf/OdDwfView.h"
#include "export/dwftoolkit/DwfJpegEncoder.h"
#include "geometry/OdGeEllipArc3d.h"
#include "geometry/OdGeExtents2d.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGeClipper.h"
#include "geometry/OdGeTolerance.h"
#include "graphics/gi/OdGiTextStyle.h"
#include "graphics/gi/OdGiFaceData.h"
#include "graphics/gi/OdGiVertexData.h"
#include "fonts/truetype/OdTrueTypeFontWin.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/font/OdFont.h"
#include "runtime/raster/OdGiRasterImage.h"

namespace {
const double kTwoPi = 6.283185307179586;

std::int32_t logicalCoordinate(double value)
{
  const double v = value + 0.5;
  if (!(v > -2147483648.0)) return INT32_MIN;
  if (!(v < 2147483647.0)) return INT32_MAX;
  return std::int32_t(v);  // toward zero
}

// Degrees in [0, 360] of an angle in radians, as 1/182 degree units.
std::uint32_t angleUnits(double radians)
{
  double degrees = radians * 180.0 / 3.141592653589793;
  while (degrees > 360.0) degrees -= 360.0;
  while (degrees < 0.0) degrees += 360.0;
  return std::uint32_t(degrees * 182.0 + 0.5);
}

// An arc whose axes are not perpendicular (conjugate diameters, as an oblique projection makes
// them) on its principal axes: the longest radius is searched over the parameter in degrees,
// the interval narrowed about the longest of five samples down to 45/8192 degree; the minor
// axis is the radius a quarter turn on. An open arc keeps its end points, its angles measured
// in the new axes.
OdGeEllipArc3d orthogonalisedArc(const OdGeEllipArc3d& arc)
{
  if (arc.majorAxis().isPerpendicularTo(arc.minorAxis())) return arc;
  const OdGePoint3d centre = arc.center();
  const OdGeVector3d u = arc.majorAxis() * arc.majorRadius(), v = arc.minorAxis() * arc.minorRadius();
  const auto radius = [&](double degrees) {
    const double t = degrees * 3.141592653589793 / 180.0;
    return u * std::cos(t) + v * std::sin(t);
  };
  double b = 0.0, c = 180.0, best = 0.0;
  while (c - b > 45.0 / 8192.0) {
    const double d = (b + c) / 2, m1 = (b + d) / 2, m3 = (d + c) / 2;
    const double at[5] = {b, m1, d, m3, c};
    int index = 0;
    double longest = radius(b).length();
    for (int i = 1; i < 5; ++i) {
      const double l = radius(at[i]).length();
      if (l > longest) longest = l, index = i;
    }
    best = at[index];
    switch (index) {
      case 0: c = m1, b = b - (m1 - b); break;
      case 1: c = d; break;
      case 2: b = m1, c = m3; break;
      case 3: b = d; break;
      default: b = m3, c = c + (c - m3); break;
    }
  }
  const OdGeVector3d major = radius(best), minor = radius(best + 90.0);
  const double a = major.length(), bRadius = minor.length();
  if (!(a > 0.0) || !(bRadius > 0.0)) return arc;
  if (arc.isClosed()) return OdGeEllipArc3d(centre, major / a, minor / bRadius, a, bRadius, 0.0, 2 * 3.141592653589793);
  OdGeMatrix3d frame;
  frame.setCoordSystem(centre, major, minor, major.crossProduct(minor).normal());
  const OdGeMatrix3d toAxes = frame.inverse();
  const OdGePoint3d p = toAxes * arc.startPoint(), q = toAxes * arc.endPoint();
  const double twoPi = 2 * 3.141592653589793;
  double from = std::atan2(p.y, p.x), to = std::atan2(q.y, q.x);
  if (from < 0) from += twoPi;
  if (to < 0) to += twoPi;
  if (from >= twoPi) from -= twoPi;
  if (from > to) to += twoPi;
  return OdGeEllipArc3d(centre, major / a, minor / bRadius, a, bRadius, from, to);
}

std::uint32_t argbOf(OdUInt32 lowRedRgb)
{
  return 0xFF000000u | ((lowRedRgb & 0xFF) << 16) | (lowRedRgb & 0xFF00) | ((lowRedRgb >> 16) & 0xFF);
}

// Loops one after another as a polygon set of the clipper, read even-odd.
struct LoopSet
{
  std::vector<OdGeClipVertex> vertices;
  std::vector<OdGeClipContour> contours;
  std::vector<int> holes;
  OdGeClipPolygon polygon{0, nullptr, nullptr};
  LoopSet(const std::vector<std::int32_t>& counts, const std::vector<OdGePoint2d>& points)
  {
    size_t at = 0;
    for (std::int32_t n : counts) {
      if (n <= 0 || at + size_t(n) > points.size()) continue;
      contours.push_back({int(n), nullptr});
      holes.push_back(0);
      for (std::int32_t i = 0; i < n; ++i) vertices.push_back({points[at + size_t(i)].x, points[at + size_t(i)].y});
      at += size_t(n);
    }
    size_t k = 0;
    for (OdGeClipContour& c : contours) c.vertices = vertices.data() + k, k += size_t(c.numVertices);
    polygon = {int(contours.size()), holes.data(), contours.data()};
  }
};

std::vector<OdGePoint2d> pointsOf(const std::vector<DwfPoint>& points)
{
  std::vector<OdGePoint2d> out;
  out.reserve(points.size());
  for (const DwfPoint& p : points) out.emplace_back(p.x, p.y);
  return out;
}

}  // namespace

OdDwfDevice::OdDwfDevice() : Od2dExportDevice(kTessellateCurves | kCircles | kEllipseArcs) {}

OdDwfDevice::~OdDwfDevice() = default;

DwfFont OdDwfDevice::trueTypeFont(const Od2dExportTextFont& font, const OdGiTextStyle* style)
{
  DwfFont f;
  OdString face = font.typeface;
  if (style && style->ttfDescriptor().typeface().isEmpty())
    if (const OdTrueTypeFont* drawn = dynamic_cast<const OdTrueTypeFont*>(style->getFont())) {
      OdTrueTypeFontSpec spec;
      drawn->readSpec(spec);
      if (!spec.typeface().isEmpty()) face = spec.typeface();
    }
  for (int i = 0; i < face.getLength(); ++i) f.name += char16_t(face[i]);
  // The record's width factor is the baseline over the slanted up vector, which is longer than
  // the text's height by 1 / cos(oblique): the font's width is the baseline over the height.
  const double slant = std::fabs(std::cos(font.oblique));
  const double widthFactor = slant > 1e-10 ? font.widthFactor / slant : font.widthFactor;
  f.charset = std::uint8_t(font.charset), f.pitch = std::uint8_t(font.pitch), f.family = std::uint8_t(font.family);
  f.bold = font.bold != 0, f.italic = font.italic != 0, f.underline = font.styleBit3 != 0;
  f.height = std::int32_t(font.height * (style ? trueTypeEmScale(*style) : 1.0) + 0.5);
  f.rotation = std::uint16_t(std::uint32_t(font.rotation * 182.0 + 0.5));
  f.widthScale = std::uint16_t(std::uint32_t(widthFactor * 1024.0 + 0.5));
  f.oblique = std::uint16_t(std::int32_t(font.oblique / 3.141592653589793 * 180.0 * 182.0 + 0.5));
  f.flags = font.flags;
  return f;
}

double OdDwfDevice::trueTypeEmScale(const OdGiTextStyle& style)
{
  const OdFont* font = style.getFont();
  if (!font) return 1.0;
  const auto known = m_emScales.find(font);
  if (known != m_emScales.end()) return known->second;
  const double em = od2dTrueTypeEmPerCapitalHeight(style);
  const double cell = (font->aboveHeight() + font->belowDepth()) / fontHeight(style);
  const double scale = em > 0.0 && cell > 0.0 ? em / cell : 1.0;
  m_emScales[font] = scale;
  return scale;
}

OdGsViewPtr OdDwfDevice::createViewObject()
{
  auto view = OdRxObjectImpl<OdDwfView>::createObject();
  return OdGsViewPtr(static_cast<OdGsView*>(view.get()));
}

void OdDwfDevice::attachExporter(CDwfExportImpl* exporter)
{
  m_exporter = exporter;
  m_layerNumbers.clear();
  m_layerEntries.clear();
  m_classAnswers.clear();
  m_hyperlinkNumbers.clear();
  m_hyperlinks.assign(1, HyperlinkRecord{-1, {}, {}});
  m_lastNode = 0;
  m_clips.clear();
  m_nestedClip = false;
  m_color = 0xFFFFFFFF;
  m_lineWeight = -1.0;
}

void OdDwfDevice::pushHyperlink(const OdGiDrawable* drawable)
{
  HyperlinkRecord record{0, {}, {}};
  // The drawable the view is given stands for a persistent entity by its id; the wrapper of a
  // block's entity holds it open already.
  const OdDbEntity* entity = nullptr;
  OdDbEntityPtr opened;
  if (drawable && drawable->isPersistent() && drawable->id()) {
    entity = OdDbEntityDrawable::entityOf(drawable);
    if (!entity) {
      opened = OdDbEntity::castFrom(OdDbObjectId(drawable->id()).openObject(OdDbObject::kForRead).get());
      entity = opened.get();
    }
  }
  // What the entity's run-time class tells, kept for the class (its classes answer the same for
  // each of their objects, at a fraction of the cost of asking again): its hyperlink extension,
  // and whether it is a construction line, which takes a node of its own (what it encloses,
  // nothing, and what follows it do not).
  const ClassAnswers* answers = nullptr;
  if (const OdRxClass* kind = entity ? entity->isA() : nullptr) {
    auto known = m_classAnswers.find(kind);
    if (known == m_classAnswers.end()) {
      ClassAnswers made;
      made.links = OdDbEntityHyperlinkPE::castFrom(entity);
      const auto is = [kind](const OdRxClass* of) { return of && kind->isDerivedFrom(of); };
      made.nodeName = is(OdDbXline::desc()) ? kXlineNode : is(OdDbRay::desc()) ? kRayNode : nullptr;
      made.fillsRegion = is(OdDbHatch::desc());
      known = m_classAnswers.emplace(kind, made).first;
    }
    answers = &known->second;
  }
  const OdDbEntityHyperlinkPE* links = answers ? answers->links.get() : nullptr;
  if (links && links->hasHyperlink(entity, true)) {
    OdDbHyperlinkCollectionPtr collection = links->hyperlinksOf(entity, true);
    if (collection->count() > 0) {
      const OdDbHyperlink* link = collection->item(0);
      const OdString name = link->name(), description = link->description();
      for (int i = 0; i < name.getLength(); ++i) record.address += char16_t(name[i]);
      for (int i = 0; i < description.getLength(); ++i) record.description += char16_t(description[i]);
      const std::u16string key = record.address + record.description;
      auto found = m_hyperlinkNumbers.find(key);
      if (found == m_hyperlinkNumbers.end())
        found = m_hyperlinkNumbers.emplace(key, std::int32_t(m_hyperlinkNumbers.size() + 1)).first;
      record.number = found->second;
    }
  }
  if (answers && answers->nodeName)
    record.node = ++m_lastNode, record.nodeName = answers->nodeName;
  else
    record.node = m_hyperlinks.back().node, record.nodeName = m_hyperlinks.back().nodeName;
  record.fillsRegion = answers && answers->fillsRegion;
  const bool write = record.number > 0 || record.node;
  m_hyperlinks.push_back(std::move(record));
  if (write) writeHyperlinks();
}

void OdDwfDevice::popHyperlink()
{
  if (m_hyperlinks.size() <= 1) return;  // the base record stays
  const bool had = m_hyperlinks.back().number > 0 || m_hyperlinks.back().node;
  m_hyperlinks.pop_back();
  if (had) writeHyperlinks();
}

const char16_t* const OdDwfDevice::kXlineNode = u"AcDbXline";
const char16_t* const OdDwfDevice::kRayNode = u"AcDbRay";
const char16_t* const OdDwfDevice::kTextNode = u"AcDbText";

void OdDwfDevice::writeHyperlinks()
{
  if (!m_stream) return;
  std::vector<DwfGraphicsStream::Link> items;
  for (const HyperlinkRecord& r : m_hyperlinks)
    if (r.number > 0) items.push_back({r.number, r.address, r.description});
  m_stream->setLinks(items);
  const HyperlinkRecord& top = m_hyperlinks.back();
  m_stream->setObjectNode(top.node, top.nodeName ? std::u16string(top.nodeName) : std::u16string());
}

bool OdDwfDevice::dwfx() const { return m_exporter && m_exporter->options().format == 3; }

DwfPoint OdDwfDevice::logical(double x, double y) { return {logicalCoordinate(x), logicalCoordinate(y)}; }

void OdDwfDevice::resetState()
{
  m_nestedClip = false;
  m_color = 0xFFFFFFFF;
  setColorRgb(backgroundColor() & 0xFFFFFF);
  m_lineWeight = -1.0;
  setLineWeightMm(0.0);
  if (m_stream) m_stream->setLineStyle(2, 2, 2);
  m_lineweightScale = 1.0;
  if (m_exporter) m_lineweightScale = m_exporter->lineweightScale();
}

void OdDwfDevice::setColorRgb(OdUInt32 rgb)
{
  rgb &= 0xFFFFFF;
  if (rgb == m_color) return;
  m_color = rgb;
  setCurrentRgb(rgb);
}

void OdDwfDevice::setCurrentRgb(OdUInt32 rgb)
{
  if (!m_stream) {
    if (m_collecting && m_exporter) m_exporter->collectColor(rgb & 0xFFFFFF);
    return;
  }
  const int index = m_exporter ? m_exporter->colorIndexOf(rgb & 0xFFFFFF) : -1;
  m_stream->setColor(argbOf(rgb), index);
}

void OdDwfDevice::setLineWeightMm(double mm)
{
  if (mm == m_lineWeight) return;
  m_lineWeight = mm;
  if (m_stream) m_stream->setLineWeight(std::int32_t(std::fabs(mm) * m_lineweightScale + 0.5));
}

void OdDwfDevice::setLayer(OdDbStub* layer)
{
  if (!layer || !m_stream) return;
  // Entries looked up before a database changed are dropped.
  const auto dropStale = [this] {
    const std::uint64_t stamp = odDbChangeStamp();
    if (stamp == m_layerEntriesStamp) return;
    m_layerEntries.clear();
    m_layerEntriesStamp = stamp;
  };
  dropStale();
  auto known = m_layerEntries.find(layer);
  if (known == m_layerEntries.end()) {
    OdDbObjectPtr object = OdDbObjectId(layer).openObject(OdDbObject::kForRead);
    OdDbLayerTableRecordPtr record = OdDbLayerTableRecord::castFrom(object.get());
    if (record.isNull()) return;
    const OdString name = record->getName();
    std::u16string key;
    for (int i = 0; i < name.getLength(); ++i) key += char16_t(name[i]);
    auto found = m_layerNumbers.find(key);
    if (found == m_layerNumbers.end())
      found = m_layerNumbers.emplace(key, std::int32_t(m_layerNumbers.size() + 1)).first;
    // The open may have loaded the record: the entry is kept under the count after it.
    dropStale();
    known = m_layerEntries.emplace(layer, found).first;
  }
  if (m_exporter && m_exporter->options().skipLayers) return;
  m_stream->setLayer(known->second->second, known->second->first);
}

void OdDwfDevice::setTraits(const OdGiSubEntityTraitsValues& traits) { Od2dExportDevice::setTraits(traits); }

bool OdDwfDevice::drawsStyleAsGlyphs(const OdGiTextStyle& style)
{
  return m_stream && m_exporter && m_exporter->keepsFaceOut(style);
}

void OdDwfDevice::outputPolyline(OdUInt32 count, const OdGePoint2d* points)
{
  if (!m_stream || count == 0) return;
  m_scratch.resize(count);
  for (OdUInt32 i = 0; i < count; ++i) m_scratch[i] = logical(points[i].x, points[i].y);
  m_stream->polyline(m_scratch.data(), count);
}

void OdDwfDevice::outputPolygon(OdUInt32 count, const OdGePoint2d* points)
{
  if (!m_stream || count < 3) return;
  m_scratch.resize(count);
  for (OdUInt32 i = 0; i < count; ++i) m_scratch[i] = logical(points[i].x, points[i].y);
  m_stream->setFill(true);
  m_stream->polygon(m_scratch.data(), count);
  m_stream->setFill(false);
}

void OdDwfDevice::emitText(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& upVector,
                           const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyle* textStyle,
                           const OdGeVector3d* extrusion)
{
  struct Glyphs
  {
    bool& on;
    const bool before;
    explicit Glyphs(bool& flag) : on(flag), before(flag) { on = true; }
    ~Glyphs() { on = before; }
  } glyphs(m_textGlyphs);
  Od2dExportDevice::emitText(position, direction, upVector, msg, length, raw, textStyle, extrusion);
}

void OdDwfDevice::generateShellFaces(OdInt32 faceListSize, const OdInt32* faceList, const OdGiEdgeData* edgeData,
                                     const OdGiFaceData* faceData)
{
  const bool region = m_textGlyphs || m_hyperlinks.back().fillsRegion;
  // Faces that carry no attributes of their own (normals at most: a glyph's outline has them).
  const bool plain = !faceData || !(faceData->colors() || faceData->trueColors() || faceData->layerIds() ||
                                    faceData->selectionMarkers() || faceData->visibility() || faceData->materials() ||
                                    faceData->mappers() || faceData->transparency());
  if (m_stream && region && plain && (!faceData || applyFaceTraits(faceData, 0)) && writeRegion(faceListSize, faceList))
    return;
  Od2dExportDevice::generateShellFaces(faceListSize, faceList, edgeData, faceData);
}

bool OdDwfDevice::writeRegion(OdInt32 faceListSize, const OdInt32* faceList)
{
  if (!m_vertexList || m_vertexCount <= 0 || faceListSize <= 0) return false;
  // Every loop of the faces (outer loops and holes alike) in logical units: read by the even-odd
  // rule, the faces of a region that covers it once are the region.
  std::vector<std::int32_t> counts;
  std::vector<OdGePoint2d> points;
  for (OdInt32 at = 0; at < faceListSize;) {
    const OdInt32 n = faceList[at] < 0 ? -faceList[at] : faceList[at];
    if (n <= 0 || n > faceListSize - at - 1) return false;
    if (n >= 3) {
      counts.push_back(n);
      for (OdInt32 k = 1; k <= n; ++k) {
        const OdInt32 v = faceList[at + k];
        if (v < 0 || v >= m_vertexCount) return false;
        const DwfPoint p = logical(m_vertexList[v].x, m_vertexList[v].y);
        points.emplace_back(p.x, p.y);
      }
    }
    at += 1 + n;
  }
  if (counts.empty()) return false;
  const LoopSet faces(counts, points);
  const LoopSet none({}, {});
  struct Merged
  {
    OdGeClipPolygon polygon{0, nullptr, nullptr};
    ~Merged() { freeClipPolygon(&polygon); }
  } unionOfFaces;
  if (clipPolygon(kOdGeClipUnion, &faces.polygon, &none.polygon, &unionOfFaces.polygon) != 0) return false;
  const OdGeClipPolygon& merged = unionOfFaces.polygon;
  // The region's loops, each corner that lies on the line between its neighbours (within a
  // logical unit, what the rounding of a cut's point moves it by) left out.
  std::vector<std::int32_t> loopCounts;
  std::vector<DwfPoint> loopPoints;
  for (int c = 0; c < merged.numContours; ++c) {
    const OdGeClipContour& contour = merged.contours[c];
    std::vector<DwfPoint> loop;
    for (int i = 0; i < contour.numVertices; ++i)
      loop.push_back({odRoundToInt(contour.vertices[i].x), odRoundToInt(contour.vertices[i].y)});
    // One pass, each corner measured against the last one kept and the next one (so that a fine
    // curve does not wear away); a loop that would keep fewer than 3 stays as it was.
    const auto onLine = [](const DwfPoint& a, const DwfPoint& b, const DwfPoint& d) {
      if (b.x == a.x && b.y == a.y) return true;
      const double ux = double(d.x) - a.x, uy = double(d.y) - a.y, wx = double(b.x) - a.x, wy = double(b.y) - a.y;
      const double along = ux * wx + uy * wy, length = ux * ux + uy * uy;
      return along >= 0.0 && along <= length && std::fabs(ux * wy - uy * wx) <= std::sqrt(length);
    };
    std::vector<DwfPoint> kept;
    for (std::size_t i = 0; i < loop.size(); ++i)
      if (kept.empty() || !onLine(kept.back(), loop[i], loop[(i + 1) % loop.size()])) kept.push_back(loop[i]);
    while (kept.size() >= 3 && onLine(kept[kept.size() - 2], kept.back(), kept.front())) kept.pop_back();
    if (kept.size() >= 3 && onLine(kept.back(), kept.front(), kept[1])) kept.erase(kept.begin());
    if (kept.size() >= 3) loop.swap(kept);
    // A sliver of a square unit or less is what rounding leaves between faces, no part of it.
    double area = 0.0;
    for (std::size_t i = 0; i < loop.size(); ++i) {
      const DwfPoint& a = loop[i];
      const DwfPoint& b = loop[(i + 1) % loop.size()];
      area += double(a.x) * b.y - double(b.x) * a.y;
    }
    if (loop.size() < 3 || std::fabs(area) <= 2.0) continue;
    loopCounts.push_back(std::int32_t(loop.size()));
    loopPoints.insert(loopPoints.end(), loop.begin(), loop.end());
  }
  const OdCmEntityColor* colours = m_vertexData ? m_vertexData->trueColors() : nullptr;
  if (colours) {
    // Shaded: only a region that is one triangle, each corner a vertex of the shell.
    if (loopCounts.size() != 1 || loopCounts[0] != 3) return false;
    std::uint32_t argb[3];
    for (int k = 0; k < 3; ++k) {
      OdInt32 found = -1;
      for (OdInt32 at = 0; at < faceListSize && found < 0; at += 1 + std::abs(faceList[at]))
        for (OdInt32 i = 1; i <= std::abs(faceList[at]) && found < 0; ++i) {
          const OdInt32 v = faceList[at + i];
          const DwfPoint p = logical(m_vertexList[v].x, m_vertexList[v].y);
          if (p.x == loopPoints[size_t(k)].x && p.y == loopPoints[size_t(k)].y) found = v;
        }
      if (found < 0) return false;
      argb[k] = 0xFF000000u | (colours[found].color() & 0xFFFFFF);
    }
    m_stream->gouraudTriangle(loopPoints.data(), argb);
    return true;
  }
  // Faces without an area (a fill drawn along a line) go as they are, drawn as they were.
  if (loopCounts.empty()) return false;
  m_stream->setFill(true);
  m_stream->contours(loopCounts, loopPoints);
  m_stream->setFill(false);
  return true;
}

void OdDwfDevice::outputCircle(const OdGeEllipArc3d& circle)
{
  if (!m_stream) return;
  const OdGeEllipArc3d principal = orthogonalisedArc(circle);
  const OdGeVector3d major = principal.majorAxis() * principal.majorRadius(),
                     minor = principal.minorAxis() * principal.minorRadius();
  double tilt = std::atan2(major.y, major.x);
  if (tilt < 0) tilt += kTwoPi;
  const DwfPoint centre = logical(principal.center().x, principal.center().y);
  const std::uint32_t a = std::uint32_t(logicalCoordinate(OdGeVector2d(major.x, major.y).length()));
  const std::uint32_t b = std::uint32_t(logicalCoordinate(OdGeVector2d(minor.x, minor.y).length()));
  m_stream->outlineEllipse(centre, a, b, 0, 0, std::uint16_t(angleUnits(tilt)));
}

void OdDwfDevice::outputEllipseArc(const OdGeEllipArc3d& arc)
{
  if (!m_stream) return;
  if (arc.isClosed()) {
    outputCircle(arc);
    return;
  }
  if (dwfx()) {
    OdGiGeometrySimplifier::emitEllipArc(arc, nullptr, kOdGiArcSimple, nullptr);
    return;
  }
  const OdGeEllipArc3d principal = orthogonalisedArc(arc);
  const DwfPoint centre = logical(principal.center().x, principal.center().y);
  const std::uint32_t a = std::uint32_t(logicalCoordinate(principal.majorRadius()));
  const std::uint32_t b = std::uint32_t(logicalCoordinate(principal.minorRadius()));
  double tilt = std::atan2(principal.majorAxis().y, principal.majorAxis().x);
  if (tilt < 0) tilt += kTwoPi;
  std::uint32_t s = angleUnits(principal.startAng()), e = angleUnits(principal.endAng());
  // An open arc shorter than one angle unit keeps one unit (not a whole turn).
  if (e == s) e = s + 1;
  if (e < s) e += 65520;  // the arc runs on past 360 degrees
  // Too short for the angle units (less than one per logical unit of radius): through its points.
  if (a == 0 || (e - s) / a == 0) {
    OdGiGeometrySimplifier::emitEllipArc(arc, nullptr, kOdGiArcSimple, nullptr);
    return;
  }
  m_stream->outlineEllipse(centre, a, b, s, e, std::uint16_t(angleUnits(tilt)));
}

void OdDwfDevice::outputGouraudTriangles(const OdGePoint3d* vertices, OdUInt32 faceCount, const OdInt32* faceList,
                                         const OdCmEntityColor* colors)
{
  if (!m_stream || !vertices || !faceList || !colors) return;
  for (OdUInt32 f = 0; f < faceCount; ++f) {
    const OdInt32* face = faceList + f * 4 + 1;
    DwfPoint p[3];
    std::uint32_t c[3];
    for (int k = 0; k < 3; ++k) {
      const OdGePoint3d& v = vertices[face[k]];
      p[k] = logical(v.x, v.y);
      // The traits' packed colour: blue in the low byte, then green, then red.
      c[k] = 0xFF000000u | (colors[face[k]].color() & 0xFFFFFF);
    }
    m_stream->gouraudTriangle(p, c);
  }
}

double OdDwfDevice::shadedRasterLongerSide() const
{
  if (!m_exporter) return Od2dExportDevice::shadedRasterLongerSide();
  double width = 0, height = 0;
  m_exporter->pageSizeOfCurrentLayout(width, height);
  const double pointsPerMillimetre = 72.0 / 25.4;
  return shadedRasterSideOfPaper(width * pointsPerMillimetre, height * pointsPerMillimetre);
}

OdUInt32 OdDwfDevice::supportedBitsPerPixel(OdUInt32 bitsPerPixel, bool alpha) const
{
  return alpha ? 32 : Od2dExportDevice::supportedBitsPerPixel(bitsPerPixel, alpha);
}

void OdDwfDevice::outputSearchableCopy(const OdGePoint3d& position, const OdGeVector3d& direction,
                                       const OdGeVector3d& upVector, const OdChar* msg, OdInt32 length, bool raw,
                                       const OdGiTextStyle& style)
{
  if (!m_stream || !m_exporter || !m_exporter->options().textAsW2dText) return;
  // A TrueType text's copy in its own face, height and turn (not in the font of the text before).
  if (!style.isShxFont()) {
    // The copy and the fills of the glyphs in a node of their own, the copy with the text's box.
    m_stream->setObjectNode(++m_lastNode, kTextNode, true);
    m_glyphNode = true;
    textBox(position, direction, upVector, msg, length, raw, &style);
    m_stream->setFont(trueTypeFont(trueTypeFontRecord(direction, upVector, style), &style));
    if (!m_exporter->keepsFaceOut(style)) m_searchableFace = &style;
  }
  // A searchable copy of the text, invisible; the shapes or outlines draw it.
  m_stream->setVisible(false);
  // Only the codes: the invisible copy has no underlines or overlines and no placed characters.
  TextWalk walk;
  walk.sevenBit = true;
  walk.codesOnly = true;
  bool sevenBit = walkText(position, direction, upVector, msg, length, raw, &style, walk);
  if (!sevenBit) {
    walk = TextWalk();
    walk.codesOnly = true;
    walkText(position, direction, upVector, msg, length, raw, &style, walk);
  }
  if (Od2dExportView* view = firstExportView()) {
    Od2dExportTextFont none;
    if (sevenBit)
      view->outputTrueTypeText(position, direction, upVector, walk.text.c_str(), walk.text.getLength(), raw, &style,
                               false, none, nullptr);
    else
      view->outputTrueTypeText(position, direction, upVector, msg, length, raw, &style, false, none, &walk.codes);
  }
  m_searchableFace = nullptr;
  if (m_glyphNode) m_searchableBox = nullptr;
  m_stream->setVisible(true);
}

void OdDwfDevice::endSearchableCopy()
{
  if (!m_glyphNode) return;
  m_glyphNode = false;
  if (!m_stream) return;
  // The node of the entity drawn again (what follows the text is no part of it).
  const HyperlinkRecord& top = m_hyperlinks.back();
  m_stream->setObjectNode(top.node, top.nodeName ? std::u16string(top.nodeName) : std::u16string());
}

void OdDwfDevice::unitTextExtents(OdGiContext& context, const OdGiTextStyle& style, const OdChar* msg, OdInt32 length,
                                  bool raw, OdGePoint3d& low, OdGePoint3d& high)
{
  OdGiTextStyle unit(style);
  unit.setTextSize(1.0);
  unit.setXScale(1.0);
  unit.setObliquingAngle(0.0);
  context.textExtents(unit, msg, length, raw ? 0x4 : 0, low, high, nullptr);
}

void OdDwfDevice::textBox(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& upVector,
                          const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyle* style)
{
  m_searchableBox = nullptr;
  DwfPoint* box = m_searchableCorners;
  OdGiContext* context = userGiContext();
  if (!style || !context) return;
  OdGePoint3d low, high;
  unitTextExtents(*context, *style, msg, length, raw, low, high);
  const double advance = std::isfinite(high.x) && high.x > 0.0 ? high.x : 0.0;
  const OdGePoint3d corners[4] = {position, position + direction * advance, position + direction * advance + upVector,
                                  position + upVector};
  for (int i = 0; i < 4; ++i) box[i] = logical(corners[i].x, corners[i].y);
  if (advance > 0.0) m_searchableBox = box;
}

void OdDwfDevice::outputShxText(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& upVector,
                                const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyle* style,
                                const OdGeVector3d* extrusion)
{
  const bool copied = m_stream && m_exporter && m_exporter->options().textAsW2dText;
  if (copied) {
    // The copy and the strokes in a node of their own; the copy with the text's box: from the
    // insertion point along the baseline to the advance, one text height up (the frame's axes
    // carry the height, width factor and slant).
    m_stream->setObjectNode(++m_lastNode, kTextNode, true);
    textBox(position, direction, upVector, msg, length, raw, style);
    // The copy's font names the shape font's file (a reader finds the style by it) and gives the
    // text's height and turn (a page's transparent copy, in an installed face, takes them too).
    if (style) {
      const OdString file = style->fileName();
      std::u16string name;
      for (int i = 0; i < file.getLength(); ++i) {
        const char16_t c = char16_t(file[i]);
        if (c == u'/' || c == u'\\') name.clear();
        else name += c;
      }
      if (!name.empty()) {
        if (name.find(u'.') == std::u16string::npos) name += u".shx";
        DwfFont font;
        font.name = name;
        const double along = direction.length();
        const double height = along > 0.0 ? direction.crossProduct(upVector).length() / along : upVector.length();
        font.height = logicalCoordinate(height);
        double turn = std::atan2(direction.y, direction.x);
        if (turn < 0) turn += kTwoPi;
        font.rotation = std::uint16_t(std::uint32_t(turn / kTwoPi * 65536.0 + 0.5) & 0xFFFF);
        m_stream->setFont(font);
      }
    }
    // A searchable copy of the text, invisible, with the box set above; the shapes draw it.
    if (style) outputSearchableCopy(position, direction, upVector, msg, length, raw, *style);
    m_searchableBox = nullptr;
  }
  // The glyphs' strokes go straight to the page (the conveyor path where asked for).
  if (extrusion || (m_exporter && m_exporter->options().glyphsThroughConveyor) ||
      !drawShxGlyphs(position, direction, upVector, msg, length, raw, style))
    OdGiGeometrySimplifier::emitText(position, direction, upVector, msg, length, raw, style, extrusion);
  if (copied) {
    // The node of the entity drawn again (what follows the text is no part of it).
    const HyperlinkRecord& top = m_hyperlinks.back();
    m_stream->setObjectNode(top.node, top.nodeName ? std::u16string(top.nodeName) : std::u16string());
  }
}

void OdDwfDevice::intersectLoops(const std::vector<std::int32_t>& countsA, const std::vector<OdGePoint2d>& pointsA,
                                 const std::vector<std::int32_t>& countsB, const std::vector<OdGePoint2d>& pointsB,
                                 std::vector<std::int32_t>& counts, std::vector<OdGePoint2d>& points)
{
  const LoopSet a(countsA, pointsA), b(countsB, pointsB);
  counts.clear(), points.clear();
  if (a.contours.empty() || b.contours.empty()) return;  // nothing is inside one of them
  OdGeClipPolygon result{0, nullptr, nullptr};
  const int status = clipPolygon(kOdGeClipIntersection, &a.polygon, &b.polygon, &result);
  if (status != 0) throw OdError(OdResult(status));
  try {
    for (int c = 0; c < result.numContours; ++c) {
      const OdGeClipContour& contour = result.contours[c];
      counts.push_back(contour.numVertices);
      for (int i = 0; i < contour.numVertices; ++i) points.emplace_back(contour.vertices[i].x, contour.vertices[i].y);
    }
  } catch (...) {
    freeClipPolygon(&result);
    throw;
  }
  freeClipPolygon(&result);
}

void OdDwfDevice::intersectionTriangles(const std::vector<std::int32_t>& countsA, const std::vector<OdGePoint2d>& pointsA,
                                        const std::vector<std::int32_t>& countsB, const std::vector<OdGePoint2d>& pointsB,
                                        std::vector<OdGePoint2d>& triangles)
{
  const LoopSet a(countsA, pointsA), b(countsB, pointsB);
  triangles.clear();
  if (a.contours.empty() || b.contours.empty()) return;
  OdGeTriangleStrips strips{0, nullptr};
  const int status = clipPolygonToStrips(kOdGeClipIntersection, &a.polygon, &b.polygon, &strips);
  if (status != 0) throw OdError(OdResult(status));
  try {
    for (int s = 0; s < strips.numStrips; ++s) {
      const OdGeClipContour& strip = strips.strips[s];
      for (int k = 0; k + 2 < strip.numVertices; ++k)
        for (int i = k; i < k + 3; ++i) triangles.emplace_back(strip.vertices[i].x, strip.vertices[i].y);
    }
  } catch (...) {
    freeTriangleStrips(&strips);
    throw;
  }
  freeTriangleStrips(&strips);
}

// Clip regions: each pushed region is cut to the one in force.
void OdDwfDevice::pushClipRegion(OdUInt32 loopCount, const OdInt32* loopPointCounts, const OdInt32* points)
{
  ClipRegion region;
  size_t total = 0;
  for (OdUInt32 i = 0; i < loopCount; ++i) {
    if (loopPointCounts[i] <= 0) continue;
    region.counts.push_back(loopPointCounts[i]);
    for (OdInt32 k = 0; k < loopPointCounts[i]; ++k)
      region.points.push_back(logical(points[2 * (total + size_t(k))], points[2 * (total + size_t(k)) + 1]));
    total += size_t(loopPointCounts[i]);
  }
  region.nestedBefore = m_clips.empty() ? false : m_nestedClip;
  if (!m_clips.empty()) {
    const ClipRegion& outer = m_clips.back();
    std::vector<std::int32_t> counts;
    std::vector<OdGePoint2d> cut;
    intersectLoops(region.counts, pointsOf(region.points), outer.counts, pointsOf(outer.points), counts, cut);
    region.counts = counts;
    region.points.clear();
    for (const OdGePoint2d& p : cut) region.points.push_back({odRoundToInt(p.x), odRoundToInt(p.y)});
    if (region.counts.empty()) region.counts.push_back(0);  // nothing is inside
    m_nestedClip = true;
  }
  m_clips.push_back(region);
  applyClip();
}

void OdDwfDevice::popClipRegion()
{
  if (m_clips.empty()) throw OdError(eNotApplicable);
  m_nestedClip = m_clips.back().nestedBefore;
  m_clips.pop_back();
  applyClip();
}

void OdDwfDevice::applyClip()
{
  if (!m_stream) return;
  if (m_clips.empty()) {
    m_stream->setClip({}, {});
    return;
  }
  const ClipRegion& r = m_clips.back();
  if (r.counts.size() == 1 && r.counts[0] == 0) {
    // An empty intersection: a degenerate loop that holds nothing.
    m_stream->setClip({3}, {{0, 0}, {0, 0}, {0, 0}});
    return;
  }
  m_stream->setClip(r.counts, r.points);
}
