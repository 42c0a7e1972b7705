// The DWF device: W2D drawing objects and attributes from the 2D export base's primitives.
#include "export/dwf/OdDwfDevice.h"

#include <algorithm>
#include <cmath>

#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbEntity.h"
#include "database/entities/OdDbHyperlink.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "export/2d/Od2dRasterPixels.h"
#include "export/dwf/DwfExportImpl.h"
#include "export/dwf/OdDwfView.h"
#include "export/dwf/toolkit/DwfJpegEncoder.h"
#include "export/pdf/PdfTrueTypeFontData.h"
#include "geometry/OdGeEllipArc3d.h"
#include "geometry/OdGeExtents2d.h"
#include "geometry/OdGePolygonClip.h"
#include "geometry/OdGeTolerance.h"
#include "graphics/gi/OdGiTextStyle.h"
#include "runtime/OdError.h"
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

std::uint32_t argbOf(OdUInt32 lowRedRgb)
{
  return 0xFF000000u | ((lowRedRgb & 0xFF) << 16) | (lowRedRgb & 0xFF00) | ((lowRedRgb >> 16) & 0xFF);
}

// True when the loop turns one way only.
bool isConvex(const DwfPoint* p, std::int32_t n)
{
  if (n < 3) return false;
  int sign = 0;
  for (std::int32_t i = 0; i < n; ++i) {
    const DwfPoint &a = p[i], &b = p[(i + 1) % n], &c = p[(i + 2) % n];
    const double cross = double(b.x - a.x) * (c.y - b.y) - double(b.y - a.y) * (c.x - b.x);
    if (cross == 0) continue;
    const int s = cross > 0 ? 1 : -1;
    if (sign && s != sign) return false;
    sign = s;
  }
  return sign != 0;
}

// Every loop of `loops` cut to the convex polygon `hull`.
void cutLoops(const std::vector<std::int32_t>& counts, const std::vector<DwfPoint>& points, const DwfPoint* hull,
              std::int32_t hullCount, std::vector<std::int32_t>& outCounts, std::vector<DwfPoint>& outPoints)
{
  // The hull's turning decides which side of each edge is inside.
  double area = 0;
  for (std::int32_t i = 0; i < hullCount; ++i) {
    const DwfPoint &a = hull[i], &b = hull[(i + 1) % hullCount];
    area += double(a.x) * b.y - double(b.x) * a.y;
  }
  const double side = area > 0 ? 1.0 : -1.0;
  const OdGeTolerance tol;
  size_t at = 0;
  for (std::int32_t n : counts) {
    OdGePoint2dArray loop;
    for (std::int32_t i = 0; i < n; ++i) loop.append(OdGePoint2d(points[at + size_t(i)].x, points[at + size_t(i)].y));
    at += size_t(n);
    for (std::int32_t e = 0; e < hullCount && !loop.isEmpty(); ++e) {
      const DwfPoint &a = hull[e], &b = hull[(e + 1) % hullCount];
      const OdGeVector2d normal(-(b.y - a.y) * side, (b.x - a.x) * side);
      OdGePoint2dArray cut;
      odGeClipPolygonByHalfPlane2d(loop.getPtr(), loop.size(), cut, OdGePoint2d(a.x, a.y), normal, tol);
      loop = cut;
    }
    if (loop.size() < 3) continue;
    outCounts.push_back(std::int32_t(loop.size()));
    for (const OdGePoint2d& p : loop) outPoints.push_back({std::int32_t(std::lround(p.x)), std::int32_t(std::lround(p.y))});
  }
}

// Whether the logical point p lies inside the loops (even-odd) of a clip region.
bool insideLoops(const std::vector<std::int32_t>& counts, const std::vector<DwfPoint>& points, const DwfPoint& p)
{
  bool inside = false;
  size_t at = 0;
  for (std::int32_t n : counts) {
    for (std::int32_t i = 0, j = n - 1; i < n; j = i++) {
      const DwfPoint &a = points[at + size_t(i)], &b = points[at + size_t(j)];
      if ((a.y > p.y) != (b.y > p.y) &&
          double(p.x) < (double(b.x) - a.x) * (double(p.y) - a.y) / (double(b.y) - a.y) + a.x)
        inside = !inside;
    }
    at += size_t(n);
  }
  return inside;
}
}  // namespace

OdDwfDevice::OdDwfDevice() : Od2dExportDevice(kTessellateCurves | kCircles | kEllipseArcs) {}

OdDwfDevice::~OdDwfDevice() = default;

double OdDwfDevice::trueTypeEmScale(const OdGiTextStyle& style)
{
  const OdFont* font = style.getFont();
  if (!font) return 1.0;
  const auto known = m_emScales.find(font);
  if (known != m_emScales.end()) return known->second;
  const double em = RI_ZAZ::trueTypeEmPerCapitalHeight(style);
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
  m_hyperlinkNumbers.clear();
  m_hyperlinks.assign(1, HyperlinkRecord{-1, {}, {}});
  m_clips.clear();
  m_color = 0xFFFFFFFF;
  m_lineWeight = -1.0;
}

void OdDwfDevice::pushHyperlink(const OdGiDrawable* drawable)
{
  HyperlinkRecord record{0, {}, {}};
  // The drawable the view is given stands for a persistent entity by its id.
  OdDbEntityPtr entity;
  if (drawable && drawable->isPersistent() && drawable->id())
    entity = OdDbEntity::castFrom(OdDbObjectId(drawable->id()).openObject(OdDbObject::kForRead).get());
  OdDbEntityHyperlinkPEPtr links = entity.isNull() ? OdDbEntityHyperlinkPEPtr() : OdDbEntityHyperlinkPE::castFrom(entity.get());
  if (!links.isNull() && links->hasHyperlink(entity.get(), true)) {
    OdDbHyperlinkCollectionPtr collection = links->hyperlinksOf(entity.get(), true);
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
  m_hyperlinks.push_back(record);
  if (record.number > 0) writeHyperlinks();
}

void OdDwfDevice::popHyperlink()
{
  if (m_hyperlinks.size() <= 1) return;  // the base record stays
  const bool had = m_hyperlinks.back().number > 0;
  m_hyperlinks.pop_back();
  if (had) writeHyperlinks();
}

void OdDwfDevice::writeHyperlinks()
{
  if (!m_stream) return;
  std::vector<DwfGraphicsStream::Link> items;
  for (const HyperlinkRecord& r : m_hyperlinks)
    if (r.number > 0) items.push_back({r.number, r.address, r.description});
  m_stream->setLinks(items);
}

bool OdDwfDevice::dwfx() const { return m_exporter && m_exporter->options().format == 3; }

DwfPoint OdDwfDevice::logical(double x, double y) { return {logicalCoordinate(x), logicalCoordinate(y)}; }

void OdDwfDevice::resetState()
{
  m_color = 0xFFFFFFFF;
  setColorRgb(backgroundColor() & 0xFFFFFF);
  m_lineWeight = -1.0;
  setLineWeightMm(0.0);
  if (m_stream) m_stream->setLineStyle(2, 2, 2);
  m_lineweightScale = 1.0;
  if (m_exporter) {
    double pw = 0, ph = 0;
    m_exporter->pageSizeOfCurrentLayout(pw, ph);
    const double w = std::min<double>(m_exporter->options().xSize, 2147483646.0);
    const double h = std::min<double>(m_exporter->options().ySize, 2147483646.0);
    if (pw > 0 && ph > 0) m_lineweightScale = std::min(w / pw, h / ph);
  }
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
  OdDbObjectPtr object = OdDbObjectId(layer).openObject(OdDbObject::kForRead);
  OdDbLayerTableRecordPtr record = OdDbLayerTableRecord::castFrom(object.get());
  if (record.isNull()) return;
  const OdString name = record->getName();
  std::u16string key;
  for (int i = 0; i < name.getLength(); ++i) key += char16_t(name[i]);
  auto found = m_layerNumbers.find(key);
  if (found == m_layerNumbers.end()) found = m_layerNumbers.emplace(key, std::int32_t(m_layerNumbers.size() + 1)).first;
  if (m_exporter && m_exporter->options().skipLayers) return;
  m_stream->setLayer(found->second, key);
}

void OdDwfDevice::setTraits(const OdGiSubEntityTraitsValues& traits) { Od2dExportDevice::setTraits(traits); }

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

void OdDwfDevice::outputCircle(const OdGeEllipArc3d& circle)
{
  if (!m_stream) return;
  const OdGeVector3d major = circle.majorAxis() * circle.majorRadius(), minor = circle.minorAxis() * circle.minorRadius();
  if (!circle.majorAxis().isPerpendicularTo(circle.minorAxis())) {
    // An oblique projection: the ellipse is drawn through its points.
    OdGiGeometrySimplifier::emitEllipArc(circle, nullptr, kOdGiArcSimple, nullptr);
    return;
  }
  double tilt = std::atan2(major.y, major.x);
  if (tilt < 0) tilt += kTwoPi;
  const DwfPoint centre = logical(circle.center().x, circle.center().y);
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
  if (dwfx() || !arc.majorAxis().isPerpendicularTo(arc.minorAxis())) {
    OdGiGeometrySimplifier::emitEllipArc(arc, nullptr, kOdGiArcSimple, nullptr);
    return;
  }
  const DwfPoint centre = logical(arc.center().x, arc.center().y);
  const std::uint32_t a = std::uint32_t(logicalCoordinate(arc.majorRadius()));
  const std::uint32_t b = std::uint32_t(logicalCoordinate(arc.minorRadius()));
  double tilt = std::atan2(arc.majorAxis().y, arc.majorAxis().x);
  if (tilt < 0) tilt += kTwoPi;
  std::uint32_t s = angleUnits(arc.startAng()), e = angleUnits(arc.endAng());
  if (e <= s) e += 65520;  // the arc runs on past 360 degrees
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

OdUInt32 OdDwfDevice::supportedBitsPerPixel(OdUInt32 bitsPerPixel, bool alpha) const
{
  return alpha ? 32 : Od2dExportDevice::supportedBitsPerPixel(bitsPerPixel, alpha);
}

void OdDwfDevice::outputShxText(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& upVector,
                                const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyle* style,
                                const OdGeVector3d* extrusion)
{
  if (m_stream && m_exporter && m_exporter->options().textAsW2dText) {
    // A searchable copy of the text, invisible; the shapes draw it.
    m_stream->setVisible(false);
    TextWalk walk;
    walk.sevenBit = true;
    bool sevenBit = walkText(position, direction, upVector, msg, length, raw, style, walk);
    if (!sevenBit) {
      walk = TextWalk();
      walkText(position, direction, upVector, msg, length, raw, style, walk);
    }
    if (Od2dExportView* view = firstExportView()) {
      Od2dExportTextFont none;
      if (sevenBit)
        view->outputTrueTypeText(position, direction, upVector, walk.text.c_str(), walk.text.getLength(), raw, style,
                                 false, none, nullptr);
      else
        view->outputTrueTypeText(position, direction, upVector, msg, length, raw, style, false, none, &walk.codes);
    }
    m_stream->setVisible(true);
  }
  OdGiGeometrySimplifier::emitText(position, direction, upVector, msg, length, raw, style, extrusion);
}

// Clip regions: each pushed region is cut to the one in force (when one of them is convex).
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
  if (!m_clips.empty()) {
    const ClipRegion& outer = m_clips.back();
    ClipRegion cut;
    if (outer.counts.size() == 1 && isConvex(outer.points.data(), outer.counts[0])) {
      cutLoops(region.counts, region.points, outer.points.data(), outer.counts[0], cut.counts, cut.points);
      region = cut;
    } else if (region.counts.size() == 1 && isConvex(region.points.data(), region.counts[0])) {
      cutLoops(outer.counts, outer.points, region.points.data(), region.counts[0], cut.counts, cut.points);
      region = cut;
    }
    // Two regions neither of which is convex: the inner one alone.
    if (region.counts.empty()) region.counts.push_back(0);  // nothing is inside
  }
  m_clips.push_back(region);
  applyClip();
}

void OdDwfDevice::popClipRegion()
{
  if (m_clips.empty()) throw OdError(eNotApplicable);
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

// Raster images.

void OdDwfDevice::writePixels(const std::vector<OdUInt32>& argb, OdUInt32 columns, OdUInt32 rows,
                              const OdGeExtents2d& extents, bool alpha)
{
  if (!m_stream || columns == 0 || rows == 0 || argb.size() != size_t(columns) * rows) return;
  DwfImage image;
  image.format = alpha ? DwfImage::kRgba : DwfImage::kRgb;
  image.columns = columns, image.rows = rows;
  const size_t step = alpha ? 4 : 3;
  image.data.resize(size_t(columns) * rows * step);
  for (size_t i = 0; i < argb.size(); ++i) {
    char* p = &image.data[i * step];
    p[0] = char(argb[i] >> 16), p[1] = char(argb[i] >> 8), p[2] = char(argb[i]);
    if (alpha) p[3] = char(argb[i] >> 24);
  }
  image.minCorner = logical(extents.minPoint().x, extents.minPoint().y);
  image.maxCorner = logical(extents.maxPoint().x, extents.maxPoint().y);
  if (!alpha && m_exporter && m_exporter->options().jpegRasterImages) {
    // The JPEG form of an RGB picture, where it encodes; else the rows as they are.
    std::string jpeg = dwfEncodeJpeg(image);
    if (!jpeg.empty()) image.format = DwfImage::kJpeg, image.data.swap(jpeg);
  }
  m_stream->image(image);
}

void OdDwfDevice::outputRasterImage(OdGiRasterImagePtr image, const OdGeExtents2d& extents)
{
  if (numViews() == 0) throw OdError(eNotApplicable);
  if (image.isNull() || image->pixelWidth() == 0 || image->pixelHeight() == 0) return;
  const std::vector<OdUInt32> rgb = od2dRgbPixels(*image);
  // The rendering's rows run from the bottom of the rectangle up: the image's rows from the top.
  const size_t w = image->pixelWidth(), h = image->pixelHeight();
  std::vector<OdUInt32> argb(rgb.size());
  for (size_t r = 0; r < h; ++r)
    for (size_t c = 0; c < w; ++c) argb[r * w + c] = argbOf(rgb[(h - 1 - r) * w + c]);
  writePixels(argb, image->pixelWidth(), image->pixelHeight(), extents, false);
}

void OdDwfDevice::emitRasterImage(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                                  const OdGiRasterImage* image, const OdGePoint2d* uvBoundary, OdUInt32 numBoundPts,
                                  bool transparency, double, double, double)
{
  if (!image || !m_stream) return;
  const OdUInt32 width = image->pixelWidth(), height = image->pixelHeight();
  if (width == 0 || height == 0 || image->colorDepth() == 0) return;
  // The image's pixel (i, j) (j down from the top row) covers origin + (i + 0.5) u + (h - j - 0.5) v.
  const OdGePoint3d top = origin + v * double(height);
  std::vector<OdGePoint2d> boundary;
  if (uvBoundary && numBoundPts >= 3) {
    boundary.assign(uvBoundary, uvBoundary + numBoundPts);
  } else if (uvBoundary && numBoundPts == 2) {
    boundary = {uvBoundary[0], OdGePoint2d(uvBoundary[0].x, uvBoundary[1].y), uvBoundary[1],
                OdGePoint2d(uvBoundary[1].x, uvBoundary[0].y)};
  } else {
    boundary = {OdGePoint2d(-0.5, -0.5), OdGePoint2d(width - 0.5, -0.5), OdGePoint2d(width - 0.5, height - 0.5),
                OdGePoint2d(-0.5, height - 0.5)};
  }
  // The device rectangle of the clipped image.
  OdGeExtents2d box;
  for (const OdGePoint2d& b : boundary) {
    const OdGePoint3d d = top + u * (b.x + 0.5) - v * (b.y + 0.5);
    box.addPoint(OdGePoint2d(d.x, d.y));
  }
  const double pixel = std::min(u.length(), v.length());
  if (!(pixel > 0) || !box.isValidExtents()) return;
  const OdGePoint2d lo = box.minPoint(), hi = box.maxPoint();
  double cw = (hi.x - lo.x) / pixel, ch = (hi.y - lo.y) / pixel;
  OdUInt32 columns = OdUInt32(std::max(1.0, std::min(cw + 0.5, 1e6))), rows = OdUInt32(std::max(1.0, std::min(ch + 0.5, 1e6)));
  while (columns > 800 || rows > 800) columns = std::max(1u, columns >> 1), rows = std::max(1u, rows >> 1);
  // Each output pixel takes the source pixel under its centre: device to pixel space by the
  // inverse of (u, -v) from the top-left corner.
  const double a = u.x, b = -v.x, c = u.y, d = -v.y, det = a * d - b * c;
  if (det == 0) return;
  const std::vector<OdUInt32> source = od2dRgbPixels(*image);
  std::vector<OdUInt32> out(size_t(columns) * rows, 0);
  bool anyOutside = false;
  const bool keyed = transparency && image->colorDepth() <= 8;
  for (OdUInt32 r = 0; r < rows; ++r) {
    const double y = hi.y - (r + 0.5) * (hi.y - lo.y) / rows;
    for (OdUInt32 col = 0; col < columns; ++col) {
      const double x = lo.x + (col + 0.5) * (hi.x - lo.x) / columns;
      const double dx = x - top.x, dy = y - top.y;
      const double px = (d * dx - b * dy) / det - 0.5, py = (-c * dx + a * dy) / det - 0.5;
      // Inside the boundary polygon (pixel space), by crossings.
      bool inside = false;
      for (size_t i = 0, j = boundary.size() - 1; i < boundary.size(); j = i++) {
        const OdGePoint2d &p1 = boundary[i], &p2 = boundary[j];
        if ((p1.y > py) != (p2.y > py) && px < (p2.x - p1.x) * (py - p1.y) / (p2.y - p1.y) + p1.x) inside = !inside;
      }
      const long ix = std::lround(px), iy = std::lround(py);
      // The clip region in force masks the image too.
      if (inside && !m_clips.empty()) inside = insideLoops(m_clips.back().counts, m_clips.back().points, logical(x, y));
      if (!inside || ix < 0 || iy < 0 || ix >= long(width) || iy >= long(height)) {
        anyOutside = true;
        continue;
      }
      const OdUInt32 rgb = source[size_t(iy) * width + size_t(ix)];
      if (keyed && (image->colorDepth() == 1 ? rgb == (image->color(0) & 0xFFFFFF) : false)) {
        anyOutside = true;
        continue;
      }
      out[size_t(r) * columns + col] = argbOf(rgb);
    }
  }
  writePixels(out, columns, rows, box, anyOutside);
}
