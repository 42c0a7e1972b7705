#include "export/pdf/PDF2dExportDevice.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "database/core/pe/OdDbBasePE.h"
#include "database/objects/OdDbObject.h"
#include "database/objects/OdDbObjectId.h"
#include "export/2d/Od2dTrueTypeFontData.h"
#include "export/pdf/PDF2dExportView.h"
#include "export/pdf/PdfArcWriter.h"
#include "export/pdf/PdfExportImpl.h"
#include "export/pdf/PdfFonts.h"
#include "export/pdf/PdfImages.h"
#include "export/pdf/PdfOptionalContent.h"
#include "export/pdf/PdfShading.h"
#include "export/pdf/PdfType3.h"
#include "export/pdf/model/PdfStream.h"
#include "geometry/OdGeEllipArc2d.h"
#include "geometry/OdGeEllipArc3d.h"
#include "geometry/OdGeExtents2d.h"
#include "geometry/OdGeKnotVector.h"
#include "geometry/OdGeNurbCurve2d.h"
#include "geometry/OdGeNurbCurve3d.h"
#include "geometry/OdGeVector2d.h"
#include "graphics/gi/OdGiContext.h"
#include "graphics/gsdb/OdGiContextForDbDatabase.h"
#include "graphics/gsdb/OdGiDefaultContext.h"
#include "graphics/gi/OdGiSubEntityTraits.h"
#include "graphics/gi/OdGiTextExtents.h"
#include "graphics/gi/OdGiTextStyle.h"
#include "graphics/gi/OdGiVertexData.h"
#include "runtime/OdCharDrawProps.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/color/OdCmColorValue.h"
#include "runtime/color/OdCmEntityColor.h"
#include "runtime/font/OdFont.h"
#include "runtime/raster/OdGiRasterImage.h"

using namespace RI_ZAZ;

namespace {

const double kInfinity = std::numeric_limits<double>::infinity();

double channel(OdUInt32 rgb, int shift) { return double((rgb >> shift) & 0xFF) / 255.0; }

// A packed colour of method "by colour" as red in the low byte, then green, then blue.
OdUInt32 lowRedRgb(const OdCmEntityColor& color)
{
  const OdUInt32 v = color.color();
  return OdUInt32(OdCmColorValue::red(v)) | (OdUInt32(OdCmColorValue::green(v)) << 8) |
         (OdUInt32(OdCmColorValue::blue(v)) << 16);
}

}  // namespace

PDF2dExportDevice::PDF2dExportDevice()
  : Od2dExportDevice(0x3F), m_contentSink(pdfDummyContentStream()), m_lastPoint(-kInfinity, -kInfinity),
    m_currentLineWeight(-kInfinity)
{
}

PDF2dExportDevice::~PDF2dExportDevice() = default;

void PDF2dExportDevice::attachExporter(CPdfExportImpl* exporter)
{
  m_exporter = exporter;
  m_glyphForms.clear();  // forms of another document
  m_keptGlyphs.clear();  // before the records they point at
  m_repeatForms.clear();
  m_paletteName = nullptr;
  m_optionalContentTag = nullptr;
  if (!exporter) return;
  m_paletteName = PDFName::createObject(&exporter->document(), false, "DWGPalette");
  m_optionalContentTag = PDFName::createObject(&exporter->document(), false, "OC");
}

void PDF2dExportDevice::selectContentSink(bool on)
{
  setContentSink(on && m_exporter ? m_exporter->currentContent() : nullptr);
}

void PDF2dExportDevice::setContentSink(PDFIContentCommands* sink)
{
  // A layer's marking belongs to the sink it was begun in (the extents pass draws into the
  // dummy sink): it ends there, and the new sink begins its own. A pending path goes first.
  flushPath();
  if (m_contentSink && m_layerMarkingOpen) m_contentSink->endMarkedContent();
  m_layerMarkingOpen = false;
  if (m_contentSink) closeEnclosingMarkings();
  m_enclosingMarkings = 0;
  m_currentLayerName.empty();
  m_contentSink = sink ? sink : pdfDummyContentStream();
}

bool PDF2dExportDevice::joinPolylines() const { return m_exporter && (m_exporter->flags() & PdfExportOptions::joinPolylines); }

bool PDF2dExportDevice::monochrome() const { return m_exporter && (m_exporter->flags() & PdfExportOptions::monochrome); }

bool PDF2dExportDevice::monochromeInked(OdUInt32 packedColor) const
{
  return monochrome() && lowRedRgb(OdCmEntityColor(packedColor)) != backgroundColor();
}

OdUInt32 PDF2dExportDevice::monochromeInk() const
{
  const OdArray<OdUInt32>& palette = logicalPalette();
  return palette.size() > 7 ? palette[7] & 0xFFFFFF : 0;
}

double PDF2dExportDevice::shadedRasterLongerSide() const
{
  // The device is the page in points.
  return shadedRasterSideOfPaper(double(width()), double(height()));
}

bool PDF2dExportDevice::exportLayers() const { return m_exporter && (m_exporter->flags() & PdfExportOptions::exportLayers); }

OdGsViewPtr PDF2dExportDevice::createViewObject()
{
  auto view = OdRxObjectImpl<PDF2dExportView>::createObject();
  return OdGsViewPtr(static_cast<OdGsView*>(view.get()));
}

// Colours and line weights.

void PDF2dExportDevice::setTrueColor(OdUInt32 rgb)
{
  if (m_rgbMode && rgb == m_currentRgb) return;
  m_currentRgb = rgb;
  setCurrentRgb(rgb);
}

void PDF2dExportDevice::setCurrentRgb(OdUInt32 rgb)
{
  flushPath();
  m_rgbMode = true;
  m_contentSink->setStrokeRGB(channel(rgb, 0), channel(rgb, 8), channel(rgb, 16));
  m_contentSink->setFillRGB(channel(rgb, 0), channel(rgb, 8), channel(rgb, 16));
}

void PDF2dExportDevice::setColorIndex(OdUInt16 index)
{
  if (!m_rgbMode && index == m_currentColorIndex) return;
  m_currentColorIndex = index;
  flushPath();
  if (m_rgbMode) {
    m_rgbMode = false;
    m_contentSink->setFillColorSpace(m_paletteName.get());
    m_contentSink->setStrokeColorSpace(m_paletteName.get());
  }
  m_contentSink->setFillColorIndex(static_cast<unsigned char>(index));
  m_contentSink->setStrokeColorIndex(static_cast<unsigned char>(index));
}

void PDF2dExportDevice::setLineWeightMm(double mm)
{
  if (mm == m_currentLineWeight) return;
  m_currentLineWeight = mm;
  flushPath();
  m_contentSink->setLineWidth(std::fabs(mm / 25.4 * 72.0));
}

void PDF2dExportDevice::setLineCapAndJoin(int cap, int join)
{
  m_contentSink->setLineCap(cap);
  m_contentSink->setLineJoin(join);
}

// Layers as optional content.

bool PDF2dExportDevice::layerName(OdDbStub* layer, OdString& name) const
{
  if (!layer) return false;
  OdDbObjectPtr object;
  try {
    object = OdDbObjectId(layer).openObject();
  } catch (const OdError&) {
    return false;
  }
  if (object.isNull()) return false;
  OdRxObjectPtr pe(object->queryProtocol(OdDbBaseLayerPE::desc()), kOdRxObjAttach);
  if (pe.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbBaseLayerPE::desc());
  name = static_cast<OdDbBaseLayerPE*>(pe.get())->getName(object.get());
  return true;
}

void PDF2dExportDevice::beginLayerMarking(const OdString& name)
{
  PDFDocument& document = m_exporter->document();
  OdAnsiString key = findOptionalContentGroup(name, document);
  if (key.isEmpty()) key = createOptionalContentGroup(name, document, m_exporter->isLayerOn(name));
  PDFNamePtr keyName = PDFName::createObject(&document, false, key.c_str());
  m_contentSink->beginMarkedContent(m_optionalContentTag.get(), keyName.get());
}

void PDF2dExportDevice::setLayer(OdDbStub* layer)
{
  // The layer's name is needed only for its optional content.
  OdString name;
  if (!exportLayers() || !layerName(layer, name) || name == m_currentLayerName) return;
  m_currentLayerName = name;
  flushPath();
  if (m_layerMarkingOpen) {
    m_contentSink->endMarkedContent();
    m_layerMarkingOpen = false;
  }
  if (name.isEmpty()) return;
  beginLayerMarking(name);
  m_layerMarkingOpen = true;
}

bool PDF2dExportDevice::beginEnclosingLayer(OdDbStub* layer)
{
  OdString name;
  if (!exportLayers() || !layerName(layer, name) || name.isEmpty()) return false;
  closeLayerMarking();
  beginLayerMarking(name);
  ++m_enclosingMarkings;
  return true;
}

bool PDF2dExportDevice::layerWasFrozen(OdDbStub* layer) const
{
  OdString name;
  return exportLayers() && layerName(layer, name) && m_exporter->wasFrozen(name);
}

void PDF2dExportDevice::endEnclosingLayer()
{
  if (m_enclosingMarkings == 0) return;
  closeLayerMarking();
  m_contentSink->endMarkedContent();
  --m_enclosingMarkings;
}

void PDF2dExportDevice::closeEnclosingMarkings()
{
  for (; m_enclosingMarkings > 0; --m_enclosingMarkings) m_contentSink->endMarkedContent();
}

void PDF2dExportDevice::closeLayerMarking()
{
  flushPath();
  m_currentLayerName.empty();
  if (!m_layerMarkingOpen) return;
  m_contentSink->endMarkedContent();
  m_layerMarkingOpen = false;
}

void PDF2dExportDevice::resetGraphicsState()
{
  flushPath();
  m_currentRgb = 0xFFFFFFFF;
  m_currentColorIndex = 0;
  m_rgbMode = true;
  m_currentLineWeight = -kInfinity;
  m_currentLayerName.empty();
  m_layerMarkingOpen = false;
  m_enclosingMarkings = 0;
}

void PDF2dExportDevice::finishViewOutput()
{
  flushPath();
  closeLayerMarking();
  closeEnclosingMarkings();
}

void PDF2dExportDevice::update(OdGsDeviceRect* updatedRect)
{
  if (exportLayers()) closeLayerMarking();
  Od2dExportDevice::update(updatedRect);
  if (exportLayers()) closeLayerMarking();
}

// The path buffer: touching polylines are joined into one stroked path; the first six points
// are held so that a closed four-sided path can become one rectangle.

void PDF2dExportDevice::addPathPoint(const OdGePoint2d& point)
{
  m_pathStartOnly = false;
  if (m_pathPointCount < 6) {
    m_pathPoints[m_pathPointCount++] = point;
    if (m_pathPointCount == 6) {
      m_contentSink->moveTo(m_pathPoints[0]);
      for (int i = 1; i < 6; ++i) m_contentSink->lineTo(m_pathPoints[i]);
      m_pathPointCount = 7;
    }
  } else {
    m_contentSink->lineTo(point);
  }
  m_lastPoint = point;
}

void PDF2dExportDevice::flushPath()
{
  if (!m_pathOpen) return;
  const OdGePoint2d* p = m_pathPoints;
  const OdUInt32 n = m_pathPointCount;
  const bool rectangle =
      (n == 4 || (n == 5 && p[4] == p[0])) &&
      ((p[0].x == p[1].x && p[3].x == p[2].x && p[0].y == p[3].y && p[1].y == p[2].y) ||
       (p[0].y == p[1].y && p[3].y == p[2].y && p[0].x == p[3].x && p[1].x == p[2].x)) &&
      std::fabs(p[0].x - p[2].x) != 0.0 && std::fabs(p[0].y - p[2].y) != 0.0;
  if (rectangle) {
    m_contentSink->rectangle(std::min(p[0].x, p[2].x), std::min(p[0].y, p[2].y), std::fabs(p[0].x - p[2].x),
                             std::fabs(p[0].y - p[2].y));
    m_contentSink->stroke();
  } else if (m_pathStartOnly) {
    drawDot(m_contentSink, m_lastPoint);
    m_contentSink->stroke();
  } else if (n == 7) {
    if (m_lastPoint == p[0])
      m_contentSink->closeStroke();
    else
      m_contentSink->stroke();
  } else {
    m_contentSink->moveTo(p[0]);
    for (OdUInt32 i = 1; i + 1 < n; ++i) m_contentSink->lineTo(p[i]);
    if (p[n - 1] == p[0]) {
      m_contentSink->closeStroke();
    } else {
      m_contentSink->lineTo(p[n - 1]);
      m_contentSink->stroke();
    }
  }
  m_pathStartOnly = true;
  m_pathOpen = false;
  m_pathPointCount = 0;
  m_lastPoint.set(-kInfinity, -kInfinity);
}

void PDF2dExportDevice::outputPolyline(OdUInt32 count, const OdGePoint2d* points)
{
  if (count == 0) return;
  if (!joinPolylines()) {
    if (count == 1) {
      drawDot(m_contentSink, points[0]);
    } else {
      m_contentSink->moveTo(points[0]);
      for (OdUInt32 i = 1; i < count; ++i) m_contentSink->lineTo(points[i]);
    }
    m_contentSink->stroke();
    return;
  }
  if (m_pathOpen && points[0] != m_lastPoint) flushPath();
  if (!m_pathOpen) {
    m_pathOpen = true;
    m_pathPointCount = 0;
    addPathPoint(points[0]);
    m_pathStartOnly = true;
  }
  for (OdUInt32 i = 1; i < count; ++i)
    if (points[i] != m_lastPoint) addPathPoint(points[i]);
}

void PDF2dExportDevice::outputPolygon(OdUInt32 count, const OdGePoint2d* points)
{
  flushPath();
  if (count < 3) return;
  const bool fillAndOutline = (traitsCopy().m_drawFlags & kFillAndOutline) != 0;
  if (!fillAndOutline) {
    m_contentSink->moveTo(points[0]);
    for (OdUInt32 i = 1; i < count; ++i) m_contentSink->lineTo(points[i]);
    m_contentSink->fill();
    return;
  }
  // Filled in the secondary colour, outlined in the current one.
  const bool secondaryRgb = selectSecondaryFill();
  m_contentSink->moveTo(points[0]);
  for (OdUInt32 i = 1; i < count; ++i) m_contentSink->lineTo(points[i]);
  m_contentSink->closeFillStroke();
  restoreFill(secondaryRgb);
}

bool PDF2dExportDevice::selectSecondaryFill()
{
  const OdCmEntityColor secondary =
      drawContext() ? drawContext()->subEntityTraits().secondaryTrueColor() : OdCmEntityColor::fromIndex(7);
  const bool secondaryRgb = secondary.colorMethod() == OdCmColorValue::kByColor;
  if (secondaryRgb) {
    const OdUInt32 rgb = lowRedRgb(secondary);
    m_contentSink->setFillRGB(channel(rgb, 0), channel(rgb, 8), channel(rgb, 16));
  } else {
    if (m_rgbMode) m_contentSink->setFillColorSpace(m_paletteName.get());
    m_contentSink->setFillColorIndex(static_cast<unsigned char>(OdCmColorValue::colorIndex(secondary.color())));
  }
  return secondaryRgb;
}

void PDF2dExportDevice::restoreFill(bool secondaryRgb)
{
  if (m_rgbMode) {
    // Either way DeviceRGB comes back with the current colour (the palette may have been
    // selected for the fill).
    m_contentSink->setFillRGB(channel(m_currentRgb, 0), channel(m_currentRgb, 8), channel(m_currentRgb, 16));
  } else {
    if (secondaryRgb) m_contentSink->setFillColorSpace(m_paletteName.get());
    m_contentSink->setFillColorIndex(static_cast<unsigned char>(m_currentColorIndex & 0xFF));
  }
}

void PDF2dExportDevice::outputCircle(const OdGeEllipArc3d& circle) { outputEllipseArc(circle); }

double PDF2dExportDevice::repeatFormMargin() const
{
  // Half the pen's width, and a mitred corner's reach (the default miter limit of 10 widths).
  const double pen = std::isfinite(m_currentLineWeight) ? std::fabs(m_currentLineWeight / 25.4 * 72.0) : 1.0;
  return 1.0 + 5.0 * pen;
}

PDFContentStreamPtr PDF2dExportDevice::newRepeatForm(const OdGeExtents2d& box, double margin)
{
  PDFDocument& document = m_exporter->document();
  PDFContentStreamPtr form = PDFContentStream::createObject(&document, true);
  PDFStreamDictionary* dictionary = form->dictionary().get();
  dictionary->setItem("Type", PDFName::createObject(&document, false, "XObject").get());
  dictionary->setItem("Subtype", PDFName::createObject(&document, false, "Form").get());
  PDFArrayPtr bbox = PDFArray::createObject(&document, false);
  bbox->appendNumber(std::floor(box.minPoint().x - margin));
  bbox->appendNumber(std::floor(box.minPoint().y - margin));
  bbox->appendNumber(std::ceil(box.maxPoint().x + margin));
  bbox->appendNumber(std::ceil(box.maxPoint().y + margin));
  dictionary->setItem("BBox", bbox.get());
  return form;
}

void PDF2dExportDevice::paintRepeatForm(PDFName* name, const OdGePoint2d& at)
{
  flushPath();
  m_contentSink->saveState();
  m_contentSink->concatMatrix(1.0, 0.0, 0.0, 1.0, at.x, at.y);
  m_contentSink->paintXObject(name);
  m_contentSink->restoreState();
}

PDF2dExportDevice::RepeatForm* PDF2dExportDevice::repeatForm(const std::string& key)
{
  // Shapes are remembered up to a bound (a drawing of a million arcs of as many radii would
  // otherwise keep a key for each): past it, a shape not met before is drawn in place.
  const size_t most = size_t(1) << 18;
  auto found = m_repeatForms.find(key);
  if (found != m_repeatForms.end()) return &found->second;
  if (m_repeatForms.size() >= most) return nullptr;
  return &m_repeatForms[key];
}

bool PDF2dExportDevice::KeptGlyphKey::operator==(const KeptGlyphKey& other) const
{
  return font == other.font && code == other.code && flags == other.flags && quality == other.quality &&
         tracking == other.tracking && std::equal(grid, grid + 6, other.grid);
}

size_t PDF2dExportDevice::KeptGlyphHash::operator()(const KeptGlyphKey& key) const
{
  size_t h = std::hash<const void*>()(key.font);
  const auto mix = [&h](OdUInt64 v) { h ^= std::hash<OdUInt64>()(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
  mix(OdUInt64(key.code) | OdUInt64(key.flags) << 16 | OdUInt64(key.quality) << 32);
  mix(key.tracking);
  for (long long g : key.grid) mix(OdUInt64(g));
  return h;
}

const PDF2dExportDevice::KeptGlyph* PDF2dExportDevice::keptGlyph(const KeptGlyphKey& key) const
{
  const auto found = m_keptGlyphs.find(key);
  return found == m_keptGlyphs.end() ? nullptr : &found->second;
}

void PDF2dExportDevice::keepGlyph(const KeptGlyphKey& key, RepeatForm* form, const OdGePoint2d& advance)
{
  // As many as the shapes' records.
  if (m_keptGlyphs.size() >= m_repeatForms.size()) return;
  KeptGlyph& kept = m_keptGlyphs[key];
  kept.form = form;
  kept.advance = advance;
  kept.font = const_cast<OdFont*>(key.font);
}

bool PDF2dExportDevice::drawsRepeatsAsForms() const
{
  return m_repeatsAsForms && m_exporter && m_contentSink != pdfDummyContentStream();
}

void PDF2dExportDevice::outputEllipseArc(const OdGeEllipArc3d& arc)
{
  flushPath();
  // The arc's axes as they lie on the page: conjugate half-diameters of the flat ellipse.
  const OdGeVector3d a = arc.majorAxis() * arc.majorRadius(), b = arc.minorAxis() * arc.minorRadius();
  const OdGeVector2d major(a.x, a.y), minor(b.x, b.y);
  const double majorLength = major.length(), minorLength = minor.length();
  if (majorLength <= 1e-10 || minorLength <= 1e-10) {
    // Seen edge-on: a line on the page.
    OdGiGeometrySimplifier::emitEllipArc(arc, nullptr, kOdGiArcSimple, nullptr);
    return;
  }
  const OdGePoint2d centre(arc.center().x, arc.center().y);
  const double startAngle = arc.startAng(), endAngle = arc.endAng();
  if (drawsRepeatsAsForms() && std::isfinite(centre.x) && std::isfinite(centre.y)) {
    // An arc met again with the same axes and angles (a circle of the same radius) is a form
    // moved to its centre: the first one is drawn in place, the second writes the form.
    const double shape[6] = {major.x, major.y, minor.x, minor.y, startAngle, endAngle};
    std::string key(1, 'A');
    key.append(reinterpret_cast<const char*>(shape), sizeof shape);
    RepeatForm* known = repeatForm(key);
    if (known && known->seen) {
      RepeatForm& form = *known;
      const double margin = repeatFormMargin();
      if (form.name.isNull() || form.margin < margin) {
        const double reach = majorLength + minorLength;
        OdGeExtents2d box(OdGePoint2d(-reach, -reach), OdGePoint2d(reach, reach));
        PDFContentStreamPtr stream = newRepeatForm(box, margin);
        const OdGeEllipArc2d local(OdGePoint2d::kOrigin, major / majorLength, minor / minorLength, majorLength,
                                   minorLength, startAngle, endAngle);
        pdfWriteArc(stream.get(), local, false);
        stream->stroke();
        form.name = m_exporter->document().sharedResources()->xObjects()->addResource("SA", stream.get());
        form.margin = margin;
      }
      paintRepeatForm(form.name.get(), centre);
      return;
    }
    if (known) known->seen = true;
  }
  const OdGeEllipArc2d flat(centre, major / majorLength, minor / minorLength, majorLength, minorLength, startAngle,
                            endAngle);
  pdfWriteArc(m_contentSink, flat, false);
  m_contentSink->stroke();
}

void PDF2dExportDevice::outputGouraudTriangles(const OdGePoint3d* vertices, OdUInt32 faceCount,
                                               const OdInt32* faceList, const OdCmEntityColor* colors)
{
  if (!m_exporter || faceCount == 0) return;
  flushPath();
  // The packed colours of the vertices the faces use (blue in the low byte).
  OdInt32 highest = -1;
  for (OdUInt32 i = 0; i < 4 * faceCount; ++i)
    if (i % 4 != 0 && faceList[i] > highest) highest = faceList[i];
  OdArray<OdUInt32> packed;
  packed.resize(OdUInt32(highest + 1));
  const OdUInt32 ink = monochromeInk();
  const OdUInt32 inkPacked = ((ink & 0xFF) << 16) | (ink & 0xFF00) | ((ink >> 16) & 0xFF);
  for (OdInt32 i = 0; i <= highest; ++i) {
    if (monochrome()) {
      packed[OdUInt32(i)] = inkPacked;
      continue;
    }
    OdUInt32 value = colors[i].color();
    if (colors[i].colorMethod() != OdCmColorValue::kByColor) {
      value = OdCmColorValue::lookUpRGB(OdUInt8(OdCmColorValue::colorIndex(value)));
    }
    packed[OdUInt32(i)] = value & 0xFFFFFF;
  }
  paintGouraudTriangles(m_exporter->document(), m_contentSink, vertices, OdInt32(4 * faceCount), faceList,
                        packed.getPtr());
}

// Raster images.

void PDF2dExportDevice::drawRasterImage(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                                        const OdGiRasterImage* image, const OdGePoint2d* boundary,
                                        OdUInt32 boundaryCount, bool transparency, double brightness, double contrast,
                                        double fade, OdUInt32 entityColor, bool alphaIsOpacity)
{
  if (!image || image->pixelWidth() == 0 || image->pixelHeight() == 0 || !m_exporter) return;
  flushPath();
  PDFDocument& document = m_exporter->document();
  PDFImagePtr xobject = createImageXObject(document.sharedResources(), false);
  try {
    const OdArray<OdUInt32>& palette = logicalPalette();
    if (palette.isEmpty()) throw OdError(eInvalidIndex);
    OdUInt32 background = palette[0];
    if (traitsCopy().m_drawFlags & kFillAndOutline) {
      const OdCmEntityColor secondary =
          drawContext() ? drawContext()->subEntityTraits().secondaryTrueColor() : OdCmEntityColor::fromIndex(7);
      if (secondary.colorMethod() == OdCmColorValue::kByColor) {
        background = lowRedRgb(secondary);
      } else {
        const OdUInt32 index = OdUInt32(OdCmColorValue::colorIndex(secondary.color()));
        if (index >= palette.size()) throw OdError(eInvalidIndex);
        background = palette[index];
      }
    }
    writeImage(const_cast<OdGiRasterImage*>(image), xobject.get(), transparency, brightness, contrast, fade,
               entityColor, document, background, alphaIsOpacity);
    const double w = image->pixelWidth(), h = image->pixelHeight();
    const OdGePoint3d top = origin + v * h;
    m_contentSink->saveState();
    if (boundary && boundaryCount > 0) {
      // Pixel space: X along u, Y down along -v, from the top-left corner.
      const double a = u.x, b = u.y, c = -v.x, d = -v.y;
      m_contentSink->concatMatrix(a, b, c, d, top.x, top.y);
      m_contentSink->moveTo(boundary[0].x + 0.5, boundary[0].y + 0.5);
      for (OdUInt32 i = 1; i < boundaryCount; ++i) m_contentSink->lineTo(boundary[i].x + 0.5, boundary[i].y + 0.5);
      m_contentSink->clip();
      m_contentSink->endPath();
      const double det = a * d - b * c;
      if (det != 0.0) {
        const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        m_contentSink->concatMatrix(ia, ib, ic, id, -(top.x * ia + top.y * ic), -(top.x * ib + top.y * id));
      }
    }
    m_contentSink->concatMatrix(u.x * w, u.y * w, -v.x * h, -v.y * h, top.x, top.y);
    PDFName* name = static_cast<PDFName*>(xobject->dictionary()->requireItem("Name", kPDFName));
    m_contentSink->paintXObject(name);
    m_contentSink->restoreState();
  } catch (const OdError&) {
    // The image is given up; drawing goes on with the next primitive.
  }
}

void PDF2dExportDevice::emitRasterImage(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                                        const OdGiRasterImage* image, const OdGePoint2d* uvBoundary,
                                        OdUInt32 numBoundPts, bool transparency, double brightness, double contrast,
                                        double fade)
{
  OdGePoint2d corners[4];
  if (uvBoundary && numBoundPts == 2) {
    corners[0] = uvBoundary[0];
    corners[1].set(uvBoundary[0].x, uvBoundary[1].y);
    corners[2] = uvBoundary[1];
    corners[3].set(uvBoundary[1].x, uvBoundary[0].y);
    uvBoundary = corners;
    numBoundPts = 4;
  }
  const OdCmEntityColor& color = traitsCopy().m_color;
  OdUInt32 entityColor = 0;
  if (color.colorMethod() == OdCmColorValue::kByColor) {
    entityColor = lowRedRgb(color);
  } else if (color.colorMethod() == OdCmColorValue::kByACI || color.colorMethod() == OdCmColorValue::kByDgnIndex) {
    const OdUInt32 rgb = OdCmColorValue::lookUpRGB(OdUInt8(OdCmColorValue::colorIndex(color.color())));
    entityColor = ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
  }
  if (monochrome()) entityColor = monochromeInk();
  drawRasterImage(origin, u, v, image, uvBoundary, numBoundPts, transparency, brightness, contrast, fade,
                  entityColor, !m_drawingOwnPicture);
}

void PDF2dExportDevice::outputRasterImage(OdGiRasterImagePtr image, const OdGeExtents2d& extents)
{
  if (image.isNull() || image->pixelWidth() == 0 || image->pixelHeight() == 0) return;
  const OdGePoint2d& lo = extents.minPoint();
  const OdGePoint2d& hi = extents.maxPoint();
  const OdGeVector3d u((hi.x - lo.x) / image->pixelWidth(), 0.0, 0.0);
  const OdGeVector3d v(0.0, (hi.y - lo.y) / image->pixelHeight(), 0.0);
  drawRasterImage(OdGePoint3d(lo.x, lo.y, 0.0), u, v, image.get(), nullptr, 0, false, 50.0, 50.0, 0.0, 0, false);
}

// Clip regions.

void PDF2dExportDevice::pushClipRegion(OdUInt32 loopCount, const OdInt32* loopPointCounts, const OdInt32* points)
{
  flushPath();
  m_contentSink->saveState();
  const OdInt32* p = points;
  for (OdUInt32 loop = 0; loop < loopCount; ++loop) {
    const OdInt32 n = loopPointCounts[loop];
    if (n <= 0) continue;
    m_contentSink->moveTo(double(p[0]), double(p[1]));
    for (OdInt32 i = 1; i < n; ++i) m_contentSink->lineTo(double(p[2 * i]), double(p[2 * i + 1]));
    m_contentSink->closePath();
    p += 2 * n;
  }
  m_contentSink->clip();
  m_contentSink->endPath();
}

void PDF2dExportDevice::popClipRegion()
{
  flushPath();
  m_contentSink->restoreState();
  m_rgbMode = true;
}

// NURBS curves of degree 2 or 3 as Bezier segments.

void PDF2dExportDevice::drawBezierCurve(const OdGeNurbCurve2d& curve)
{
  flushPath();
  m_contentSink->moveTo(curve.controlPointAt(0));
  m_contentSink->curveTo(curve.controlPointAt(1), curve.controlPointAt(2), curve.controlPointAt(3));
  m_contentSink->stroke();
}

void PDF2dExportDevice::emitNurbs(const OdGeNurbCurve3d& nurbsCurve)
{
  // A periodic curve has no clamped knots and is tessellated too.
  const int degree = nurbsCurve.degree();
  const auto clamped = [](const OdGeKnotVector& k, int p) {
    const int n = k.length();
    if (n < 2 * (p + 1)) return false;
    for (int i = 1; i <= p; ++i)
      if (k[i] != k[0] || k[n - 1 - i] != k[n - 1]) return false;
    return true;
  };
  if (nurbsCurve.isRational() || (degree != 2 && degree != 3) || !clamped(nurbsCurve.knots(), degree)) {
    OdGiGeometrySimplifier::emitNurbs(nurbsCurve);
    return;
  }
  OdArray<OdGeNurbCurve2d> parts;
  try {
    OdGeNurbCurve3d copy(nurbsCurve);
    if (degree == 2) copy.elevateDegree(1);
    // Every interior knot raised to multiplicity 3 splits the curve into cubic Bezier pieces.
    const OdGeKnotVector& k = copy.knots();
    OdGeDoubleArray interior;
    for (int i = 4; i < k.length() - 4; ++i)
      if (interior.isEmpty() || interior.last() != k[i]) interior.append(k[i]);
    for (double value : interior) {
      int multiplicity = 0;
      const OdGeKnotVector& now = copy.knots();
      for (int i = 0; i < now.length(); ++i)
        if (now[i] == value) ++multiplicity;
      for (; multiplicity < 3; ++multiplicity) copy.insertKnot(value);
    }
    const int n = copy.numControlPoints();
    if (n < 4 || (n - 1) % 3 != 0) throw OdError(eInvalidInput);
    OdGeKnotVector bezierKnots;
    for (double value : {0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 1.0}) bezierKnots.append(value);
    for (int s = 0; s + 3 < n; s += 3) {
      OdGePoint2dArray points;
      for (int i = 0; i < 4; ++i) {
        const OdGePoint3d p = copy.controlPointAt(s + i);
        points.append(OdGePoint2d(p.x, p.y));
      }
      parts.append(OdGeNurbCurve2d(3, bezierKnots, points));
    }
  } catch (const OdError&) {
    OdGiGeometrySimplifier::emitNurbs(nurbsCurve);
    return;
  }
  for (const OdGeNurbCurve2d& part : parts) drawBezierCurve(part);
}

// Text.

double PDF2dExportDevice::textSize(const OdGiTextStyle& style)
{
  const OdFont* font = style.getFont();
  if (!font) return 1.0;
  return (font->aboveHeight() + font->belowDepth()) / fontHeight(style);
}

// The Type3 fonts' matrix is 1 / (above + below) written with two decimals: the size that
// makes a glyph "above" high as high as the text's up vector takes the written value.
double PDF2dExportDevice::type3TextSize(const OdGiTextStyle& style)
{
  const OdFont* font = style.getFont();
  if (!font) return 0.0;
  const double height = font->aboveHeight() + font->belowDepth();
  if (!(height > 0.0)) return textSize(style);
  const double written = std::floor(100.0 / height + 0.5) / 100.0;
  return written > 0.0 ? 1.0 / (written * fontHeight(style)) : 0.0;
}

double PDF2dExportDevice::trueTypeTextSize(const OdGiTextStyle& style)
{
  OdFont* font = style.getFont();
  if (!font) return 1.0;
  const auto known = m_trueTypeSizes.find(font);
  if (known != m_trueTypeSizes.end()) return known->second;
  const double measured = od2dTrueTypeEmPerCapitalHeight(style);
  const double size = measured > 0.0 ? measured : textSize(style);
  m_trueTypeSizes[font] = size;
  return size;
}

void PDF2dExportDevice::emitText(const OdGePoint3d& position, const OdGeVector3d& direction,
                                 const OdGeVector3d& upVector, const OdChar* msg, OdInt32 length, bool raw,
                                 const OdGiTextStyle* textStyle, const OdGeVector3d* extrusion)
{
  if (textStyle && m_exporter) {
    const OdUInt32 flags = m_exporter->flags();
    const bool asGeometry = textStyle->isShxFont() ? (flags & PdfExportOptions::shxTextAsGeometry) != 0
                                                   : (flags & PdfExportOptions::trueTypeTextAsGeometry) != 0;
    if (asGeometry && !textStyle->isShxFont()) {
      // The fonts hand TrueType glyphs over as outlines of lines and curves while this text is
      // drawn (emitTrueTypeOutline writes them as they are); the context's switch comes back after.
      OdGiContextForDbDatabase* context =
          drawContext() ? dynamic_cast<OdGiContextForDbDatabase*>(&drawContext()->giContext()) : nullptr;
      const bool before = context && context->textAsContours();
      if (context) context->setTextAsContours(true);
      try {
        OdGiGeometrySimplifier::emitText(position, direction, upVector, msg, length, raw, textStyle, extrusion);
      } catch (...) {
        if (context) context->setTextAsContours(before);
        throw;
      }
      if (context) context->setTextAsContours(before);
      return;
    }
    if (asGeometry) {
      if (!drawShxForms(position, direction, upVector, msg, length, raw, textStyle, extrusion))
        OdGiGeometrySimplifier::emitText(position, direction, upVector, msg, length, raw, textStyle, extrusion);
      return;
    }
  }
  Od2dExportDevice::emitText(position, direction, upVector, msg, length, raw, textStyle, extrusion);
}

namespace {
// Writes an outline's contours as path operators, its points moved by -origin.
void writeOutlinePath(PDFIContentCommands* sink, OdInt32 numVertices, const OdGePoint3d* vertexList,
                      const OdUInt8* pointTypes, const OdGePoint2d& origin)
{
  // Path types as a Windows path holds them: 6 starts a contour, 2 draws a line to the point,
  // 4 is one of the three points of a cubic curve, and the 1 bit closes the contour after the point.
  for (OdInt32 i = 0; i < numVertices; ++i) {
    const OdGePoint3d& p = vertexList[i];
    const OdUInt8 type = OdUInt8(pointTypes[i] & ~1u);
    if (type == 6) {
      sink->moveTo(p.x - origin.x, p.y - origin.y);
    } else if (type == 4 && i + 2 < numVertices && (pointTypes[i + 1] & ~1u) == 4 && (pointTypes[i + 2] & ~1u) == 4) {
      const OdGePoint3d& b = vertexList[i + 1];
      const OdGePoint3d& e = vertexList[i + 2];
      sink->curveTo(p.x - origin.x, p.y - origin.y, b.x - origin.x, b.y - origin.y, e.x - origin.x, e.y - origin.y);
      i += 2;
    } else {
      sink->lineTo(p.x - origin.x, p.y - origin.y);
    }
    if (pointTypes[i] & 1u) sink->closePath();
  }
}

// The key of an outline's shape: its types and its points relative to the first one, on a grid
// of 1e-4 points (far below what a reader shows).
std::string outlineKey(OdInt32 numVertices, const OdGePoint3d* vertexList, const OdUInt8* pointTypes)
{
  std::string key(reinterpret_cast<const char*>(pointTypes), size_t(numVertices));
  const OdGePoint3d& o = vertexList[0];
  for (OdInt32 i = 0; i < numVertices; ++i) {
    const long long d[2] = {std::llround((vertexList[i].x - o.x) * 1e4), std::llround((vertexList[i].y - o.y) * 1e4)};
    key.append(reinterpret_cast<const char*>(d), sizeof d);
  }
  return key;
}
}  // namespace

void PDF2dExportDevice::emitTrueTypeOutline(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32, const OdInt32*,
                                            const OdUInt8* pointTypes, const OdGiFaceData*)
{
  if (numVertices < 1 || !vertexList || !pointTypes) return;
  flushPath();
  // Filled as the glyph's shell would be (holes by the even-odd rule); an unfilled glyph shows
  // its contours.
  bool drawEdges = false, secondaryFill = false;
  const bool filled = faceFillMode(drawEdges, secondaryFill);
  const bool secondary = filled && (traitsCopy().m_drawFlags & kFillAndOutline) != 0;
  // A point that is no number has no place on the page: the glyph is left out, and counted so
  // that the run says so.
  for (OdInt32 i = 0; i < numVertices; ++i)
    if (!std::isfinite(vertexList[i].x) || !std::isfinite(vertexList[i].y)) {
      if (m_exporter) m_exporter->noteGlyphLeftOut();
      return;
    }
  if (filled && !secondary && m_exporter) {
    // A filled glyph is written once as a form and drawn moved to each place it takes: the
    // form paints in the colour of where it is drawn.
    const OdGePoint2d origin(vertexList[0].x, vertexList[0].y);
    PDFSmartPtr<PDFName>& name = m_glyphForms[outlineKey(numVertices, vertexList, pointTypes)];
    if (name.isNull()) {
      PDFDocument& document = m_exporter->document();
      PDFContentStreamPtr form = PDFContentStream::createObject(&document, true);
      PDFStreamDictionary* dictionary = form->dictionary().get();
      dictionary->setItem("Type", PDFName::createObject(&document, false, "XObject").get());
      dictionary->setItem("Subtype", PDFName::createObject(&document, false, "Form").get());
      OdGeExtents2d box;
      for (OdInt32 i = 0; i < numVertices; ++i)
        box.addPoint(OdGePoint2d(vertexList[i].x - origin.x, vertexList[i].y - origin.y));
      PDFArrayPtr bbox = PDFArray::createObject(&document, false);
      bbox->appendNumber(std::floor(box.minPoint().x) - 1.0);
      bbox->appendNumber(std::floor(box.minPoint().y) - 1.0);
      bbox->appendNumber(std::ceil(box.maxPoint().x) + 1.0);
      bbox->appendNumber(std::ceil(box.maxPoint().y) + 1.0);
      dictionary->setItem("BBox", bbox.get());
      writeOutlinePath(form.get(), numVertices, vertexList, pointTypes, origin);
      form->fillEvenOdd();
      name = document.sharedResources()->xObjects()->addResource("GL", form.get());
    }
    m_contentSink->saveState();
    m_contentSink->concatMatrix(1.0, 0.0, 0.0, 1.0, origin.x, origin.y);
    m_contentSink->paintXObject(name.get());
    m_contentSink->restoreState();
    return;
  }
  writeOutlinePath(m_contentSink, numVertices, vertexList, pointTypes, OdGePoint2d());
  if (!filled) {
    m_contentSink->stroke();
  } else {
    const bool secondaryRgb = selectSecondaryFill();
    m_contentSink->fillStrokeEvenOdd();
    restoreFill(secondaryRgb);
  }
}

// The glyphs of a shape-font text drawn as geometry, each written once as a form XObject. A
// glyph's strokes are gathered in its font's units while the font draws it (where the page
// joins touching polylines, a stroke that starts exactly where the last one ended continues its
// polyline; otherwise each stroke is a polyline of its own). The placement's matrix (without
// its move) is split into a turn and what is left (the size, width factor, slant and mirroring
// in the text's own frame), and the glyph is keyed by what is left and its strokes: the same
// glyph of a font at the same size under any turn shares one form. The first time the glyph is
// drawn in place; the second time a form takes its strokes as the page would have them,
// relative to where the placement puts the font's origin and turned back into the text's
// frame, and each place from then on draws that form moved there and turned by the text's
// turn: the text's glyphs drawn as forms one after the other share one frame, turned and moved
// to the first of them, and each one after it is moved there from the one before (a matrix of
// two numbers a glyph instead of six and a saved state). A turn keeps widths, so the form
// strokes with the page's pen as it is where it is drawn (its width, caps, joins and colour
// come from there), and the page shows what the strokes drawn in place showed. Whatever else a
// glyph holds (a fill, an arc) takes the general path after its strokes, outside the frame.
class PdfShxGlyphForms : public OdGiStrokePlacement
{
public:
  explicit PdfShxGlyphForms(PDF2dExportDevice& device)
      : OdGiStrokePlacement(device), m_device(device), m_joined(device.joinPolylines())
  {
  }
  ~PdfShxGlyphForms() override { closeFrame(); }
  OdGiConveyorGeometry* place(const OdGeMatrix3d& matrix) override
  {
    flush();
    m_matrix = matrix;
    return OdGiStrokePlacement::place(matrix);
  }
  // A glyph whose form is there, met as strokes of the same font, code, request, size and slant
  // that the font draws alike: the form drawn as writeGlyph draws it where it is known.
  bool placeKept(const OdGeMatrix3d& matrix, OdFont& font, OdUInt16 code, const OdCharDrawProps& props,
                 OdGePoint2d& advance) override
  {
    place(matrix);
    m_keyed = false;
    if (!font.drawsCharAlike(code, props)) return false;
    PDF2dExportDevice::KeptGlyphKey key;
    double c = 1.0, s = 0.0;
    OdGePoint3d at;
    if (!turnOf(c, s, key.grid, at)) return false;
    key.font = &font;
    key.code = code, key.flags = props.flags, key.quality = props.quality;
    std::memcpy(&key.tracking, &props.trackingFactor, sizeof key.tracking);
    if (const PDF2dExportDevice::KeptGlyph* kept = m_device.keptGlyph(key)) {
      const PDF2dExportDevice::RepeatForm& form = *kept->form;
      if (form.seen && !form.name.isNull() && form.margin >= m_device.repeatFormMargin()) {
        paint(form.name.get(), at, c, s);
        advance = kept->advance;
        return true;
      }
    }
    m_keptKey = key;
    m_keyed = true;
    return false;
  }
  // The glyph the font drew is written now; one keyed before it is kept with its shape.
  void placedChar(const OdGePoint2d& advance) override
  {
    m_keptAdvance = advance;
    m_advanced = m_keyed;
    flush();
    m_keyed = m_advanced = false;
  }

  // Writes the glyph gathered so far.
  void flush()
  {
    if (m_points.empty()) return;
    writeGlyph();
    m_points.clear();
    m_starts.clear();
  }
  // Writes the glyph gathered so far and ends the frame of the forms drawn.
  void finish()
  {
    flush();
    closeFrame();
  }

private:
  void stroke(OdInt32 n, const OdGePoint3d* points) override
  {
    if (n <= 0) return;
    OdInt32 first = 1;
    if (!m_joined || m_points.empty() || points[0].x != m_last.x || points[0].y != m_last.y ||
        points[0].z != m_last.z) {
      m_starts.push_back(m_points.size());
      first = 0;
    }
    m_points.insert(m_points.end(), points + first, points + n);
    m_last = points[n - 1];
  }
  // A glyph that holds more than strokes is not kept.
  void beforeOther() override
  {
    m_keyed = false;
    finish();
  }

  // The placement's turn (cosine c, sine s: it takes the font's x axis to its direction on the
  // page), what is left of it (the matrix turned back by it, its x axis then along the page's
  // x) on a grid of a billionth of a point per font unit (the same size under another turn
  // differs from it in the last bits), and where it puts the font's origin; false where a
  // number is not finite (the page's writer refuses such points; a glyph without width has no
  // turn).
  bool turnOf(double& c, double& s, long long (&grid)[6], OdGePoint3d& at) const
  {
    at = pointMap()(OdGePoint3d::kOrigin);
    const double(&m)[4][4] = m_matrix.entry;
    const double reach = std::hypot(m[0][0], m[1][0]);
    c = m[0][0] / reach, s = m[1][0] / reach;
    double left[6];
    for (int j = 0; j < 3; ++j) {
      left[j] = c * m[0][j] + s * m[1][j];
      left[3 + j] = c * m[1][j] - s * m[0][j];
    }
    bool finite = std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(c) && std::isfinite(s) && reach > 0.0;
    for (double value : left) finite = finite && std::isfinite(value);
    if (!finite) return false;
    for (int j = 0; j < 6; ++j) grid[j] = std::llround(left[j] * 1e9);
    return true;
  }

  void writeGlyph()
  {
    m_starts.push_back(m_points.size());
    double c = 1.0, s = 0.0;
    long long grid[6];
    OdGePoint3d at;
    if (!turnOf(c, s, grid, at)) {
      drawInPlace();
      return;
    }
    bool finite = true;
    size_t size = 1 + sizeof grid;
    for (size_t k = 0; k + 1 < m_starts.size(); ++k)
      size += sizeof(OdUInt64) + (m_starts[k + 1] - m_starts[k]) * sizeof(OdGePoint3d);
    m_key.resize(size);
    char* key = &m_key[0];
    *key++ = 'G';
    std::memcpy(key, grid, sizeof grid);
    key += sizeof grid;
    for (size_t k = 0; k + 1 < m_starts.size(); ++k) {
      const OdUInt64 count = m_starts[k + 1] - m_starts[k];
      std::memcpy(key, &count, sizeof count);
      key += sizeof count;
      std::memcpy(key, m_points.data() + m_starts[k], size_t(count) * sizeof(OdGePoint3d));
      key += size_t(count) * sizeof(OdGePoint3d);
    }
    PDF2dExportDevice::RepeatForm* known = m_device.repeatForm(m_key);
    if (known && m_advanced) m_device.keepGlyph(m_keptKey, known, m_keptAdvance);
    m_advanced = false;
    if (!known || !known->seen) {
      // A glyph met once costs no form (its object would outweigh the strokes).
      if (known) known->seen = true;
      drawInPlace();
      return;
    }
    PDF2dExportDevice::RepeatForm& form = *known;
    const double margin = m_device.repeatFormMargin();
    if (form.name.isNull() || form.margin < margin) {
      // The strokes on the page relative to the glyph's place, turned back into the text's
      // frame (only when a form is made: the places after take the form as it is).
      m_page.resize(m_points.size());
      for (size_t i = 0; i < m_points.size(); ++i) {
        const OdGePoint3d p = pointMap()(m_points[i]);
        const double x = p.x - at.x, y = p.y - at.y;
        if (s == 0.0 && c == 1.0) m_page[i].set(x, y);
        else m_page[i].set(c * x + s * y, c * y - s * x);
        finite = finite && std::isfinite(m_page[i].x) && std::isfinite(m_page[i].y);
      }
      if (!finite) {
        drawInPlace();
        return;
      }
      form.name = makeForm(margin);
      form.margin = margin;
    }
    paint(form.name.get(), at, c, s);
  }

  // A number as the page writes it (six decimals).
  static double written(double value)
  {
    return std::fabs(value) < 1e9 ? std::round(value * 1e6) / 1e6 : value;
  }

  // The form drawn with the font's origin at the place, turned by the angle of cosine c and
  // sine s: the first in the text opens the frame there; one after it under the same turn is
  // moved from the place the moves written so far reached (in the frame's axes as written, so
  // that the rounding of the moves does not add up along the text).
  void paint(PDFName* name, const OdGePoint3d& at, double c, double s)
  {
    PDFIContentCommands* sink = m_device.m_contentSink;
    if (m_framed && (c != m_frameTurn[0] || s != m_frameTurn[1])) closeFrame();
    if (!m_framed) {
      m_device.flushPath();
      sink->saveState();
      sink->concatMatrix(c, s, -s, c, at.x, at.y);
      m_framed = true;
      m_frameTurn[0] = c, m_frameTurn[1] = s;
      m_frameAt.set(written(at.x), written(at.y));
      m_moved.set(0.0, 0.0);
    } else {
      const double wc = written(c), ws = written(s), scale = wc * wc + ws * ws;
      const double x = at.x - m_frameAt.x, y = at.y - m_frameAt.y;
      const double dx = written((wc * x + ws * y) / scale - m_moved.x);
      const double dy = written((wc * y - ws * x) / scale - m_moved.y);
      sink->concatMatrix(1.0, 0.0, 0.0, 1.0, dx, dy);
      m_moved.x += dx, m_moved.y += dy;
    }
    sink->paintXObject(name);
  }
  void closeFrame()
  {
    if (!m_framed) return;
    m_device.m_contentSink->restoreState();
    m_framed = false;
  }

  // The glyph's polylines drawn on the page where the glyph lies, as without forms.
  void drawInPlace()
  {
    closeFrame();
    for (size_t k = 0; k + 1 < m_starts.size(); ++k) {
      m_line.clear();
      for (size_t i = m_starts[k]; i < m_starts[k + 1]; ++i) {
        const OdGePoint3d p = pointMap()(m_points[i]);
        m_line.emplace_back(p.x, p.y);
      }
      m_device.outputPolyline(OdUInt32(m_line.size()), m_line.data());
    }
  }

  // The glyph's polylines as the page writes them, each stroked on its own (as a reader
  // smooths them, strokes of one path would not overlap where those drawn one by one do): with
  // joined polylines a repeated point is left out, a polyline of one point is a dot and one that
  // ends where it starts is closed (as the page's path buffer writes them); otherwise each
  // polyline as given.
  PDFSmartPtr<PDFName> makeForm(double margin)
  {
    OdGeExtents2d box;
    for (const OdGePoint2d& p : m_page) box.addPoint(p);
    PDFContentStreamPtr form = m_device.newRepeatForm(box, margin);
    const bool joined = m_joined;
    for (size_t k = 0; k + 1 < m_starts.size(); ++k) {
      const OdGePoint2d* p = m_page.data() + m_starts[k];
      const size_t n = m_starts[k + 1] - m_starts[k];
      if (!joined) {
        if (n == 1) {
          drawDot(form.get(), p[0]);
        } else {
          form->moveTo(p[0]);
          for (size_t i = 1; i < n; ++i) form->lineTo(p[i]);
        }
        form->stroke();
        continue;
      }
      OdGePoint2d last = p[0];
      bool moved = false;
      for (size_t i = 1; i < n; ++i) {
        if (p[i] == last) continue;
        if (!moved) form->moveTo(p[0]);
        moved = true;
        form->lineTo(p[i]);
        last = p[i];
      }
      if (!moved) {
        drawDot(form.get(), p[0]);
        form->stroke();
      } else if (last == p[0]) {
        form->closeStroke();
      } else {
        form->stroke();
      }
    }
    return m_device.m_exporter->document().sharedResources()->xObjects()->addResource("SG", form.get());
  }

  PDF2dExportDevice& m_device;
  const bool m_joined;  // the page joins touching polylines
  OdGeMatrix3d m_matrix;
  std::vector<OdGePoint3d> m_points;  // the glyph's strokes in its font's units
  std::vector<size_t> m_starts;       // where each polyline of them starts
  std::vector<OdGePoint2d> m_page;    // the same on the page, relative to the glyph's place
  std::vector<OdGePoint2d> m_line;    // one polyline drawn in place
  OdGePoint3d m_last;                 // where the last stroke ended
  std::string m_key;
  PDF2dExportDevice::KeptGlyphKey m_keptKey;  // the glyph being drawn, keyed before the font drew it
  bool m_keyed = false;                       // m_keptKey holds it
  OdGePoint2d m_keptAdvance;                  // the font's advance for it
  bool m_advanced = false;                    // the font drew it whole: kept with its shape
  bool m_framed = false;              // a frame of forms is open
  double m_frameTurn[2] = {1.0, 0.0};  // its turn's cosine and sine
  OdGePoint2d m_frameAt;              // its origin on the page, as written
  OdGePoint2d m_moved;                // where the moves in it reached, in its axes
};

bool PDF2dExportDevice::drawShxForms(const OdGePoint3d& position, const OdGeVector3d& direction,
                                     const OdGeVector3d& upVector, const OdChar* msg, OdInt32 length, bool raw,
                                     const OdGiTextStyle* style, const OdGeVector3d* extrusion)
{
  if (!m_repeatsAsForms || !m_exporter || (extrusion && !extrusion->isZeroLength())) return false;
  // The extents pass writes nothing: no forms for it.
  if (m_contentSink == pdfDummyContentStream()) return false;
  PdfShxGlyphForms forms(*this);
  if (!placeShxGlyphs(forms, position, direction, upVector, msg, length, raw, style)) return false;
  forms.finish();
  return true;
}

void PDF2dExportDevice::outputShxText(const OdGePoint3d& position, const OdGeVector3d& direction,
                                      const OdGeVector3d& upVector, const OdChar* msg, OdInt32 length, bool raw,
                                      const OdGiTextStyle* style, const OdGeVector3d*)
{
  TextWalk walk;
  walkText(position, direction, upVector, msg, length, raw, style, walk);
  drawTextLines(walk);
  outputType3Text(position, direction, upVector, msg, length, raw, style, walk.codes, walk.bigFontFlags,
                  walk.positions);
}

void PDF2dExportDevice::outputSearchableCopy(const OdGePoint3d& position, const OdGeVector3d& direction,
                                            const OdGeVector3d& upVector, const OdChar* msg, OdInt32 length,
                                            bool raw, const OdGiTextStyle& style)
{
  // Texts drawn as geometry on request keep no text.
  if (!m_exporter || (m_exporter->flags() & PdfExportOptions::trueTypeTextAsGeometry)) return;
  Od2dExportView* view = firstExportView();
  if (!view) return;
  TextWalk walk;
  walk.codesOnly = true;
  walkText(position, direction, upVector, msg, length, raw, &style, walk);
  if (walk.codes.isEmpty()) return;
  // A run in the style's own face (its ToUnicode map gives the characters) with the invisible
  // rendering mode: the glyphs the outlines draw are not drawn twice.
  flushPath();
  m_contentSink->setTextRenderMode(3);
  Od2dExportTextFont none;
  view->outputTrueTypeText(position, direction, upVector, msg, length, true, &style, true, none, &walk.codes);
  flushPath();
  m_contentSink->setTextRenderMode(0);
}

void PDF2dExportDevice::outputType3Text(const OdGePoint3d& position, const OdGeVector3d& direction,
                                        const OdGeVector3d& upVector, const OdChar* msg, OdInt32 length, bool raw,
                                        const OdGiTextStyle* style, const OdArray<OdUInt16>& codes,
                                        const OdArray<OdUInt8>& bigFontFlags, const OdArray<OdGePoint2d>& positions)
{
  if (!style || !style->isShxFont() || !style->getFont() || !m_exporter || codes.isEmpty()) return;
  if (type3TextSize(*style) == 0.0) {
    // Glyphs too large for the fonts' matrix: the text is drawn as geometry.
    OdGiGeometrySimplifier::emitText(position, direction, upVector, msg, length, raw, style, nullptr);
    return;
  }
  PDFDocument& document = m_exporter->document();
  PDFType3Optimizer& optimizer = m_exporter->type3Optimizer();
  OdAnsiString runFont, runCodes;
  OdGePoint2d runStart;
  for (OdUInt32 i = 0; i < codes.size(); ++i) {
    PDFType3FontPtr font;
    OdAnsiString resourceName, code;
    optimizer.findFont(document, *style, codes[i], font, resourceName);
    if (font.isNull()) continue;
    optimizer.registerGlyph(*style, font.get(), codes[i], code, i < bigFontFlags.size() && bigFontFlags[i] != 0);
    if (style->isVertical()) {
      writeTextRun(resourceName, code, positions[i], direction, upVector, *style);
      continue;
    }
    if (!runFont.isEmpty() && resourceName != runFont) {
      writeTextRun(runFont, runCodes, runStart, direction, upVector, *style);
      runFont.empty();
    }
    if (runFont.isEmpty()) {
      runFont = resourceName;
      runCodes.empty();
      runStart = positions[i];
    }
    runCodes += code;
  }
  if (!runFont.isEmpty()) writeTextRun(runFont, runCodes, runStart, direction, upVector, *style);
}

void PDF2dExportDevice::writeTextRun(const OdAnsiString& fontName, const OdAnsiString& codes,
                                     const OdGePoint2d& position, const OdGeVector3d& direction,
                                     const OdGeVector3d& upVector, const OdGiTextStyle& style)
{
  flushPath();
  PDFDocument* document = m_exporter ? &m_exporter->document() : nullptr;
  m_contentSink->beginText();
  m_contentSink->setTextMatrix(direction.x, direction.y, upVector.x, upVector.y, position.x, position.y);
  PDFNamePtr name = PDFName::createObject(document, false, fontName.c_str());
  m_contentSink->setFont(name.get(), type3TextSize(style));
  PDFTextStringPtr text = PDFTextString::createObject(document, false, codes);
  text->setEscape(false);
  m_contentSink->showText(text.get());
  m_contentSink->endText();
}

OdAnsiString PDF2dExportDevice::findTrueTypeFont(const OdGiTextStyle& style, PDFFontPtr& font)
{
  if (!m_exporter) return OdAnsiString();
  const OdUInt32 flags = m_exporter->flags();
  const bool embed = (flags & PdfExportOptions::embedTrueTypeFonts) && !(flags & PdfExportOptions::trueTypeTextAsGeometry);
  OdAnsiString name = createType0TrueTypeFont(m_exporter->document(), style, embed, font);
  if (name.isEmpty()) name = createSimpleTrueTypeFont(m_exporter->document(), style, embed, font);
  return name;
}

void PDF2dExportDevice::writeTrueTypeText(const OdAnsiString& fontName, const OdGePoint3d& position,
                                          const OdGeVector3d& direction, const OdGeVector3d& upVector,
                                          const OdArray<OdUInt16>& codes, const OdGiTextStyle& style, bool)
{
  if (codes.isEmpty()) return;
  flushPath();
  PDFDocument* document = &m_exporter->document();
  m_contentSink->beginText();
  m_contentSink->setTextMatrix(direction.x, direction.y, upVector.x, upVector.y, position.x, position.y);
  PDFNamePtr name = PDFName::createObject(document, false, fontName.c_str());
  m_contentSink->setFont(name.get(), trueTypeTextSize(style));
  PDFTextStringPtr text;
  PDFObject* font = document->sharedResources()->fonts()->findItem(fontName.c_str());
  if (font && font->isKindOf(kPDFType0Font)) {
    // One unit per code with its bytes swapped: the string writes each unit low byte first, so
    // every code reaches the file as two bytes, high byte first.
    OdString units;
    for (OdUInt16 code : codes) units += OdChar(OdUInt16((code >> 8) | (code << 8)));
    text = PDFTextString::createObject(document, false, units);
    text->setByteOrderMark(false);
    text->setEscape(true);
  } else {
    // A simple font's codes are one byte each (0 to 255): printable ones as they are, the
    // others as octal escapes, so that the string holds no raw control bytes.
    OdAnsiString bytes;
    char octal[8];
    for (OdUInt16 code : codes) {
      const unsigned byte = code & 0xFF;
      if (byte == '(' || byte == ')' || byte == '\\') {
        bytes += '\\';
        bytes += char(byte);
      } else if (byte >= 0x20 && byte < 0x7F) {
        bytes += char(byte);
      } else {
        snprintf(octal, sizeof(octal), "\\%03o", byte);
        bytes += octal;
      }
    }
    text = PDFTextString::createObject(document, false, bytes);
    text->setEscape(false);
  }
  m_contentSink->showText(text.get());
  m_contentSink->endText();
}

// The simplifier's polygons and single-loop shell faces are filled whole.

void PDF2dExportDevice::polygonOut(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d*)
{
  if (numPoints <= 0) return;
  OdGePoint2dArray points;
  points.reserve(OdUInt32(numPoints));
  for (OdInt32 i = 0; i < numPoints; ++i) points.append(OdGePoint2d(vertexList[i].x, vertexList[i].y));
  outputPolygon(points.size(), points.getPtr());
}

void PDF2dExportDevice::shellFaceOut(OdInt32 faceListSize, const OdInt32* faceList, const OdGeVector3d* normal)
{
  if (faceListSize <= 0 || faceList[0] + 1 != faceListSize) {
    if (!fillFaceLoops(faceListSize, faceList)) Od2dExportDevice::shellFaceOut(faceListSize, faceList, normal);
    return;
  }
  const OdInt32 count = faceList[0] < 0 ? -faceList[0] : faceList[0];
  OdGePoint2dArray points;
  points.reserve(OdUInt32(count));
  for (OdInt32 i = 1; i <= count; ++i) {
    const OdInt32 index = faceList[i];
    if (index < 0 || index >= m_vertexCount) throw OdError(eInvalidIndex);
    points.append(OdGePoint2d(m_vertexList[index].x, m_vertexList[index].y));
  }
  outputPolygon(points.size(), points.getPtr());
}

bool PDF2dExportDevice::fillFaceLoops(OdInt32 faceListSize, const OdInt32* faceList)
{
  // Vertex colours take the triangles' shadings, and an outlined face would show its triangles.
  if (faceListSize <= 0 || faceList[0] < 3 || (m_vertexData && m_vertexData->trueColors()) ||
      (traitsCopy().m_drawFlags & kFillAndOutline))
    return false;
  for (OdInt32 at = 0; at < faceListSize; at += 1 + std::abs(faceList[at])) {
    if (at + std::abs(faceList[at]) >= faceListSize) return false;
    for (OdInt32 k = 1; k <= std::abs(faceList[at]); ++k)
      if (faceList[at + k] < 0 || faceList[at + k] >= m_vertexCount) throw OdError(eInvalidIndex);
  }
  flushPath();
  for (OdInt32 at = 0; at < faceListSize; at += 1 + std::abs(faceList[at])) {
    const OdInt32 n = std::abs(faceList[at]);
    if (n < 3) continue;
    for (OdInt32 k = 1; k <= n; ++k) {
      const OdGePoint3d& p = m_vertexList[faceList[at + k]];
      if (k == 1)
        m_contentSink->moveTo(p.x, p.y);
      else
        m_contentSink->lineTo(p.x, p.y);
    }
  }
  m_contentSink->fillEvenOdd();
  return true;
}
