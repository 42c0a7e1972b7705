// The DWF view: attributes, viewport clip and TrueType text.
#include "export/dwf/OdDwfView.h"

#include <cmath>

#include "database/text/OdDbMText.h"
#include "database/text/OdDbText.h"
#include "export/2d/Od2dPlotStyle.h"
#include "export/dwf/DwfExportImpl.h"
#include "export/dwf/OdDwfDevice.h"
#include "export/dwftoolkit/DwfXamlWriter.h"
#include "graphics/devices/bitmap/GDI_BMP.h"
#include "geometry/OdGeMatrix3d.h"
#include "graphics/gi/OdGiContext.h"
#include "graphics/gi/OdGiTextStyle.h"
#include "graphics/gi/OdPsPlotStyleData.h"
#include "runtime/color/OdCmColorValue.h"
#include "runtime/color/OdCmEntityColor.h"

namespace {
void pushDeviceRect(OdDwfDevice& device, double x0, double y0, double x1, double y1)
{
  const OdInt32 counts[1] = {4};
  const OdInt32 points[8] = {OdInt32(std::lround(x0)), OdInt32(std::lround(y0)), OdInt32(std::lround(x1)),
                             OdInt32(std::lround(y0)), OdInt32(std::lround(x1)), OdInt32(std::lround(y1)),
                             OdInt32(std::lround(x0)), OdInt32(std::lround(y1))};
  device.pushClipRegion(1, counts, points);
}
}  // namespace

OdDwfView::OdDwfView() = default;
OdDwfView::~OdDwfView() = default;

void OdDwfView::attachToDevice(OdGsBaseVectorizeDevice* device, const OdGsViewClientInfo* info, bool flag)
{
  Od2dExportView::attachToDevice(device, info, flag);
  m_dwfDevice = dynamic_cast<OdDwfDevice*>(device);
}

void OdDwfView::applyTraits()
{
  OdDwfDevice* device = dwfDevice();
  if (!device || !device->active()) return;
  const OdGiSubEntityTraitsValues& traits = effectiveTraits();
  // The plotted colour and weight of the same traits in the same pass are the same: most
  // entities of a drawing share them.
  const OdArray<OdUInt32>& palette = device->logicalPalette();
  PlottedTraits& last = m_plotted;
  if (!(last.valid && last.color == traits.m_color.color() && last.lineWeight == traits.m_lineWeight &&
        last.plotStyleNameType == traits.m_plotStyleNameType && last.plotStyleNameId == traits.m_plotStyleNameId &&
        last.mode == mode() && last.palette == palette.getPtr() && last.paletteSize == palette.size())) {
    od2dPlottedColorAndWeight(userGiContext(), mode(), traits, palette, last.plottedColor, last.plottedWeight);
    last.valid = true;
    last.color = traits.m_color.color();
    last.lineWeight = traits.m_lineWeight;
    last.plotStyleNameType = traits.m_plotStyleNameType;
    last.plotStyleNameId = traits.m_plotStyleNameId;
    last.mode = mode();
    last.palette = palette.getPtr();
    last.paletteSize = palette.size();
  }
  const OdUInt32 color = last.plottedColor;
  const double lineweight = last.plottedWeight;
  if (OdCmColorValue::colorMethod(color) == OdCmColorValue::kByColor) {
    device->setColorRgb(OdUInt32(OdCmColorValue::red(color)) | (OdUInt32(OdCmColorValue::green(color)) << 8) |
                        (OdUInt32(OdCmColorValue::blue(color)) << 16));
  } else {
    const OdUInt32 index = OdUInt32(OdCmColorValue::colorIndex(color));
    if (index >= palette.size()) throw OdError(eInvalidIndex);
    device->setColorRgb(palette[index]);
  }
  device->setLineWeightMm(lineweight);
  device->setLayer(traits.m_layer);
}

void OdDwfView::onTraitsModified()
{
  Od2dExportView::onTraitsModified();
  applyTraits();
}

void OdDwfView::draw(const OdGiDrawable* drawable)
{
  OdDwfDevice* device = dwfDevice();
  if (!device || !device->active()) {
    Od2dExportView::draw(drawable);
    return;
  }
  device->pushHyperlink(drawable);
  // The stream joins the polylines of one drawable only (a drawing of lines end to end comes
  // back as its lines).
  DwfGraphicsStream* stream = device->stream();
  if (stream) stream->endDrawable();
  try {
    Od2dExportView::draw(drawable);
  } catch (...) {
    device->popHyperlink();
    throw;
  }
  if (stream) stream->endDrawable();
  device->popHyperlink();
}

namespace {
// The codes a font without symbols of its own draws %%d, %%p and %%c with (256, 257, 258) are
// no characters: the text that is searched holds the degree sign, plus-minus and diameter.
char16_t searchableCode(OdUInt16 code)
{
  switch (code) {
    case 256: return u'\u00B0';
    case 257: return u'\u00B1';
    case 258: return u'\u2300';
    default: return char16_t(code);
  }
}

bool insideRect(const OdGePoint2d& p, double x0, double y0, double x1, double y1)
{
  return x0 <= p.x && p.x <= x1 && y0 <= p.y && p.y <= y1;
}
// The segment p-q meets the segment r-s (within the tolerance).
bool segmentsMeet(const OdGePoint2d& p, const OdGePoint2d& q, const OdGePoint2d& r, const OdGePoint2d& s)
{
  const double tol = 1e-6;
  const auto cross = [](const OdGePoint2d& o, const OdGePoint2d& a, const OdGePoint2d& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
  };
  const double d1 = cross(r, s, p), d2 = cross(r, s, q), d3 = cross(p, q, r), d4 = cross(p, q, s);
  if (((d1 > tol && d2 < -tol) || (d1 < -tol && d2 > tol)) && ((d3 > tol && d4 < -tol) || (d3 < -tol && d4 > tol)))
    return true;
  // Touching or collinear: an end within the tolerance of the other segment.
  const auto near = [tol](const OdGePoint2d& a, const OdGePoint2d& b, const OdGePoint2d& c) {
    const double lx = b.x - a.x, ly = b.y - a.y, len2 = lx * lx + ly * ly;
    double t = len2 > 0 ? ((c.x - a.x) * lx + (c.y - a.y) * ly) / len2 : 0.0;
    t = std::min(1.0, std::max(0.0, t));
    const double dx = a.x + t * lx - c.x, dy = a.y + t * ly - c.y;
    return dx * dx + dy * dy <= tol * tol;
  };
  return near(r, s, p) || near(r, s, q) || near(p, q, r) || near(p, q, s);
}
// p lies inside the convex quadrilateral (either winding).
bool insideQuad(const OdGePoint2d& p, const OdGePoint2d q[4])
{
  int positive = 0, negative = 0;
  for (int i = 0; i < 4; ++i) {
    const OdGePoint2d& a = q[i];
    const OdGePoint2d& b = q[(i + 1) % 4];
    const double c = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    if (c > 0) ++positive;
    if (c < 0) ++negative;
  }
  return positive == 0 || negative == 0;
}
}  // namespace

bool OdDwfView::boxOutside(const OdGePoint2d corners[4], const OdGePoint2d& a, const OdGePoint2d& b)
{
  const double x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x), y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
  const OdGePoint2d rect[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  for (int i = 0; i < 4; ++i) {
    if (insideRect(corners[i], x0, y0, x1, y1)) return false;
    for (int k = 0; k < 4; ++k)
      if (segmentsMeet(corners[i], corners[(i + 1) % 4], rect[k], rect[(k + 1) % 4])) return false;
  }
  // A box larger than the rectangle, all round it.
  return !insideQuad(rect[0], corners);
}

void OdDwfView::beginViewVectorization()
{
  Od2dExportView::beginViewVectorization();
  // A text running past the viewport's edge stays a text: the stream's viewport clips it.
  setClipTextsWhole(true);
  m_pushed = 0;
  m_plotted.valid = false;  // the plot styles may have changed since the last pass
  OdDwfDevice* device = dwfDevice();
  m_deviationScale = 1.0;
  if (const DwfXamlWriter* page = device ? dynamic_cast<const DwfXamlWriter*>(device->stream()) : nullptr)
    m_deviationScale = std::max(1.0, page->scale() * 96.0 / 600.0);
  if (device && device->stream()) {
    // The view's deviation is in drawing units: device units are as many more as a drawing unit
    // covers. What the device's simplifier tessellates (the arcs of a page, the faces of an entity
    // with a thickness) is in device units, in a W2D stream as on a page.
    double x = 0, y = 0;
    pixelDensity(x, y);
    const double perUnit = std::max(x, y);
    if (perUnit > 0 && std::isfinite(perUnit)) {
      m_deviceDeviation.view = this;
      m_deviceDeviation.perDrawingUnit = perUnit;
      device->setSimplifierDeviation(&m_deviceDeviation);
    }
  }
  if (!device || !device->active()) return;
  device->resetState();
  setViewportBorderVisibility(false);
  applyTraits();
  OdArray<int> counts;
  OdGePoint2dArray points;
  viewportClipRegion(counts, points);
  const OdGsDeviceRectDouble placed = placedRect(*this);
  if (!counts.isEmpty()) {
    OdArray<OdInt32> loopCounts, devicePoints;
    for (int c : counts) loopCounts.append(c);
    for (const OdGePoint2d& p : points) {
      devicePoints.append(OdInt32(std::lround(p.x)));
      devicePoints.append(OdInt32(std::lround(p.y)));
    }
    device->pushClipRegion(loopCounts.size(), loopCounts.getPtr(), devicePoints.getPtr());
    device->setNestedClip(true);
  } else {
    pushDeviceRect(*device, placed.xMin, placed.yMin, placed.xMax, placed.yMax);
  }
  ++m_pushed;
  const OdGsDeviceRect out = device->outputRect();
  const double ox0 = std::min(out.m_min.x, out.m_max.x), ox1 = std::max(out.m_min.x, out.m_max.x);
  const double oy0 = std::min(out.m_min.y, out.m_max.y), oy1 = std::max(out.m_min.y, out.m_max.y);
  if (std::min(placed.xMin, placed.xMax) < ox0 || std::max(placed.xMin, placed.xMax) > ox1 ||
      std::min(placed.yMin, placed.yMax) < oy0 || std::max(placed.yMin, placed.yMax) > oy1) {
    pushDeviceRect(*device, ox0, oy0, ox1, oy1);
    ++m_pushed;
  }
}

void OdDwfView::ownerDrawDc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                            const OdRxObject* drawable, bool, bool)
{
  if (removesHiddenLines()) return;
  const OdGeMatrix3d toDevice = screenMatrix() * projectionMatrix() * getModelToEyeTransform();
  const double longer = std::max((toDevice * u).length(), (toDevice * v).length());
  const double perUnit = longer > kPictureSide ? kPictureSide / longer : 1.0;
  odGsDrawOwnerDrawnAsImage(*this, origin, u, v, drawable, std::isfinite(perUnit) && perUnit > 0 ? perUnit : 1.0);
}

double OdDwfView::deviation(const OdGiDeviationType type, const OdGePoint3d& pointOnCurve) const
{
  // An entity with a thickness is drawn as its faces, through points: in a W2D stream as on a
  // page, to the deviation of a 600 dpi dot of the paper.
  double scale = m_deviationScale;
  if (m_dwfDevice && effectiveTraits().m_thickness != 0.0) scale = std::max(scale, m_dwfDevice->lineweightScale() * 25.4 / 600.0);
  return Od2dExportView::deviation(type, pointOnCurve) * scale;
}

void OdDwfView::endViewVectorization()
{
  if (OdDwfDevice* device = dwfDevice())
    for (; m_pushed > 0; --m_pushed) device->popClipRegion();
  Od2dExportView::endViewVectorization();
}

void OdDwfView::outputTrueTypeText(const OdGePoint3d& position, const OdGeVector3d& direction,
                                   const OdGeVector3d& upVector, const OdChar* msg, OdInt32 length, bool raw,
                                   const OdGiTextStyle* style, bool flag, const Od2dExportTextFont& font,
                                   const OdArray<OdUInt16>* codes)
{
  OdDwfDevice* device = dwfDevice();
  if (!device || !device->stream() || !device->exporter()) return;
  std::u16string text;
  if (codes && !codes->isEmpty()) {
    for (OdUInt16 c : *codes) {
      if (c == 0) break;
      text += searchableCode(c);
    }
  } else if (msg) {
    // Up to the terminating zero, also where the length is shorter.
    for (OdInt32 i = 0; msg[i]; ++i) text += char16_t(msg[i]);
  }
  DwfPoint bounds[4];
  bool withBounds = false;
  if (flag) {
    if (font.typeface.isEmpty()) return;
    const auto outside = [](double v) { return v < -1e-10 || v > 1e-10; };
    // (The font's width is the baseline over the height: see the device's trueTypeFont.)
    const double slant = std::fabs(std::cos(font.oblique));
    const double widthFactor = slant > 1e-10 ? font.widthFactor / slant : font.widthFactor;
    const bool obliqued = outside(font.oblique) && outside(font.rotation);
    const bool widthScaled = outside(widthFactor - 1.0) && outside(font.rotation);
    bool parallel = false;
    // The text entity being drawn: its normal tells whether its text lies in the view's plane.
    bool isText = false;
    OdGeVector3d normal;
    const OdGiDrawableDesc* drawing = currentDrawableDesc();
    if (drawing && drawing->persistId) {
      OdDbObjectPtr entity = OdDbObjectId(drawing->persistId).openObject(OdDbObject::kForRead);
      if (const OdDbText* text = dynamic_cast<const OdDbText*>(entity.get()))
        isText = true, normal = text->normal();
      else if (const OdDbMText* mtext = dynamic_cast<const OdDbMText*>(entity.get()))
        isText = true, normal = mtext->normal();
    }
    if (isText) {
      // The view's direction from its camera: the depth row of its device matrix says the same
      // but scales with the depth range, down to nothing for a flat drawing.
      const OdGsView& self = *this;
      const OdGeVector3d viewDirection = self.position() - self.target();
      parallel = !viewDirection.isZeroLength() && normal.isParallelTo(viewDirection);
    }
    withBounds = !parallel || obliqued || widthScaled;
    // The box of the text in its own frame (one unit a text height, the frame's axes carrying
    // the height, width factor and slant), on the device.
    OdGiContext* context = userGiContext();
    if (style && context) {
      OdGePoint3d low, high;
      OdDwfDevice::unitTextExtents(*context, *style, msg, length, raw, low, high);
      OdGeMatrix3d frame;
      frame.setCoordSystem(position, direction, upVector, direction.crossProduct(upVector));
      const OdGePoint3d box[4] = {low, OdGePoint3d(high.x, low.y, 0), high, OdGePoint3d(low.x, high.y, 0)};
      OdGePoint2d corners[4];
      for (int i = 0; i < 4; ++i) {
        const OdGePoint3d p = frame * OdGePoint3d(box[i].x, box[i].y, 0);
        corners[i] = OdGePoint2d(p.x, p.y);
        bounds[i] = OdDwfDevice::logical(p.x, p.y);
      }
      const OdGsDeviceRectDouble placed = placedRect(*this);
      if (boxOutside(corners, OdGePoint2d(placed.xMin, placed.yMin), OdGePoint2d(placed.xMax, placed.yMax))) return;
    } else {
      withBounds = false;
    }
    const DwfFont f = device->trueTypeFont(font, style);
    device->exporter()->useFontFile(font.typeface, style, &text);
    device->stream()->setFont(f);
  } else if (const OdGiTextStyle* face = device->searchableFace()) {
    const OdTrueTypeFontDescriptor& descriptor = face->ttfDescriptor();
    device->exporter()->useFontFile(descriptor.typeface().isEmpty() ? descriptor.fileName() : descriptor.typeface(),
                                    face, &text);
  } else {
    device->exporter()->useFontFile(OdString());
  }
  device->stream()->text(OdDwfDevice::logical(position.x, position.y), text,
                         withBounds ? bounds : flag ? nullptr : device->searchableBox());
}
