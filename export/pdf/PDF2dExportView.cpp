#include "export/pdf/PDF2dExportView.h"

#include "export/2d/Od2dPlotStyle.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <vector>

#include "database/blocks/OdDbBlockReference.h"
#include "database/dimensions/OdDbDimension.h"
#include "database/entities/OdDbEntity.h"
#include "database/hatches/OdDbHatch.h"
#include "database/objects/OdDbObjectId.h"
#include "export/2d/Od2dBitmapDevice.h"
#include "export/2d/Od2dPlotStyle.h"
#include "export/2d/Od2dRasterPixels.h"
#include "export/pdf/PDF2dExportDevice.h"
#include "export/pdf/PdfExportImpl.h"
#include "export/pdf/PdfFonts.h"
#include "geometry/OdGeExtents3d.h"
#include "graphics/gi/OdGiContext.h"
#include "graphics/gi/OdGiDrawableImpl.h"
#include "graphics/gi/OdGiEdgeData.h"
#include "graphics/gi/OdGiFaceData.h"
#include "graphics/gi/OdGiTextStyle.h"
#include "graphics/gi/OdGiVertexData.h"
#include "graphics/gi/OdGiWorldDraw.h"
#include "graphics/gs/OdGsBaseModule.h"
#include "graphics/gs/OdGsDevice.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxDynamicLinker.h"
#include "runtime/OdRxModule.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/color/OdCmColorValue.h"
#include "runtime/color/OdColorPalette.h"
#include "runtime/raster/OdGiRasterImage.h"
#include "runtime/variant/OdRxVariant.h"

using namespace RI_ZAZ;

namespace {

// The ordered extent of two stored corners.
struct Box
{
  OdInt32 x0, y0, x1, y1;
  Box(const OdGsDeviceRect& r)
    : x0(std::min(r.m_min.x, r.m_max.x)), y0(std::min(r.m_min.y, r.m_max.y)), x1(std::max(r.m_min.x, r.m_max.x)),
      y1(std::max(r.m_min.y, r.m_max.y))
  {
  }
};

void pushRectangle(PDF2dExportDevice& device, const OdGsDeviceRect& r)
{
  const OdInt32 points[8] = {r.m_min.x, r.m_min.y, r.m_max.x, r.m_min.y, r.m_max.x, r.m_max.y, r.m_min.x, r.m_max.y};
  const OdInt32 four = 4;
  device.pushClipRegion(1, &four, points);
}

// The hatch images of no more pixels than this are rendered whole; larger ones (a hatch reaching
// far beyond the page) at a coarser measure.
const double kMaxHatchPixels = 4194304.0;

// The bitmap device of the first graphics module that has one; null when none can be had.
OdGsDevicePtr bitmapDevice()
{
  for (const char16_t* name : {u"RadEdorUR.idu", u"WinBitmap.txv"}) {
    OdGsDevicePtr device = od2dBitmapDevice(OdString(name), true);
    if (!device.isNull()) return device;
  }
  return OdGsDevicePtr();
}

// A 32-bit picture: red at bit 0, green at 8, blue at 16, alpha at 24, rows top first.
class RgbaImage : public OdGiRasterImage
{
public:
  OdUInt32 m_width = 0, m_height = 0;
  std::vector<OdUInt8> m_rows;

  OdUInt32 pixelWidth() const override { return m_width; }
  OdUInt32 pixelHeight() const override { return m_height; }
  OdUInt32 colorDepth() const override { return 32; }
  OdUInt32 numColors() const override { return 0; }
  OdUInt32 color(OdUInt32) const override { return 0; }
  OdUInt32 paletteDataSize() const override { return 0; }
  void paletteData(OdUInt8*) const override {}
  OdUInt32 scanLineSize() const override { return m_width * 4; }
  void scanLines(OdUInt8* bytes, OdUInt32 firstRow, OdUInt32 numRows) const override
  {
    std::copy(m_rows.begin() + size_t(firstRow) * scanLineSize(),
              m_rows.begin() + size_t(firstRow + numRows) * scanLineSize(), bytes);
  }
  const OdUInt8* scanLinesAddress() const override { return m_rows.data(); }
  PixelFormatInfo pixelFormat() const override
  {
    PixelFormatInfo f;
    f.redOffset = 0;
    f.greenOffset = 8;
    f.blueOffset = 16;
    f.alphaOffset = 24;
    f.numRedBits = f.numGreenBits = f.numBlueBits = f.numAlphaBits = 8;
    f.bitsPerPixel = 32;
    return f;
  }
  OdUInt32 scanLinesAlignment() const override { return 4; }
};

// True when the pixels other than white all have one colour (and there is one).
bool paintsOneColour(const std::vector<OdUInt32>& pixels)
{
  OdUInt32 colour = 0xFFFFFF;
  for (OdUInt32 p : pixels) {
    if (p == 0xFFFFFF) continue;
    if (colour == 0xFFFFFF)
      colour = p;
    else if (p != colour)
      return false;
  }
  return colour != 0xFFFFFF;
}

// The bitmap device's picture on the given background.
OdGiRasterImagePtr renderedPicture(OdGsDevice& device, OdUInt32 background)
{
  device.setBackgroundColor(background);
  device.update();
  OdRxObjectPtr property = device.properties()->valueByKey(OD_T("RasterImage"));
  OdGiRasterImagePtr picture = OdGiRasterImage::castFrom(property.get());
  if (picture.isNull())
    throw OdError_NotThatKindOfClass(property.isNull() ? nullptr : property->isA(), OdGiRasterImage::desc());
  return picture;
}

// Whether the object's run-time class is the hatch's or one derived from it (cheaper than a
// failing cast through the deep entity hierarchy, asked for every entity).
bool isHatchClass(const OdRxObject* object)
{
  const OdRxClass* cls = object ? object->isA() : nullptr;
  return cls && OdDbHatch::desc() && cls->isDerivedFrom(OdDbHatch::desc());
}

// The database object of a drawable's id.
OdDbObjectPtr drawnObject(const OdGiDrawable* drawable)
{
  OdDbStub* id = drawable ? drawable->id() : nullptr;
  OdDbObjectPtr object;
  if (!id || OdDbObjectId(id).openObjectResult(object) != eOk) return OdDbObjectPtr();
  return object;
}

// A hatch entity itself, or a drawable that stands for the hatch of its id (a database object
// other than a hatch stands for itself).
bool isHatch(const OdGiDrawable* drawable)
{
  if (!drawable) return false;
  if (isHatchClass(drawable)) return true;
  const OdRxClass* cls = drawable->isA();
  if (cls && OdDbObject::desc() && cls->isDerivedFrom(OdDbObject::desc())) return false;
  return isHatchClass(drawnObject(drawable).get());
}

// The layer whose marking encloses everything a drawable draws, its parts' own layers opening
// inside it; null for a drawable that needs none. A dimension's block parts lie on layers of
// their own (often "0"): the dimension's layer encloses them all, so that the page hides the
// whole dimension when that layer is off. A block reference on a layer that was frozen hides
// all its contents whatever their layers (one on a layer that is only off hides just what lies
// on that layer or on "0", which take its layer anyway), so its layer encloses them too.
OdDbStub* enclosingLayer(const OdGiDrawable* drawable, const PDF2dExportDevice& pdf)
{
  const OdDbObjectPtr object = drawnObject(drawable);
  const OdRxClass* cls = object.isNull() ? nullptr : object->isA();
  const auto is = [cls](const OdRxClass* kind) { return cls && kind && cls->isDerivedFrom(kind); };
  if (is(OdDbDimension::desc())) return static_cast<const OdDbEntity*>(object.get())->layerId();
  if (!is(OdDbBlockReference::desc())) return nullptr;
  OdDbStub* layer = static_cast<const OdDbEntity*>(object.get())->layerId();
  return pdf.layerWasFrozen(layer) ? layer : nullptr;
}

}  // namespace

// One shell of a hatch, redrawn in another device with the colour and fill of the view that
// received it. The arrays are the caller's, not copied: the drawable lives only while the shell
// is drawn.
class myDrawable : public OdGiDrawableImpl<OdGiDrawable>
{
public:
  void set(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize, const OdInt32* faceList,
           const OdGiEdgeData* edgeData, const OdGiFaceData* faceData, const OdGiVertexData* vertexData,
           OdGiBaseVectorizer* view, const OdGiSubEntityTraitsValues& traits)
  {
    m_numVertices = numVertices;
    m_vertexList = vertexList;
    m_faceListSize = faceListSize;
    m_faceList = faceList;
    m_edgeData = edgeData;
    m_faceData = faceData;
    m_vertexData = vertexData;
    m_view = view;
    m_traits = traits;
  }
  OdUInt32 setAttributes(OdGiDrawableTraits*) const override { return 0; }
  bool worldDraw(OdGiWorldDraw* worldDraw) const override
  {
    worldDraw->subEntityTraits().setTrueColor(m_traits.m_color);
    worldDraw->subEntityTraits().setFillType(m_view->subEntityTraits().fillType());
    worldDraw->geometry().shell(m_numVertices, m_vertexList, m_faceListSize, m_faceList, m_edgeData, m_faceData,
                                m_vertexData);
    return true;
  }

private:
  OdInt32 m_numVertices = 0;
  const OdGePoint3d* m_vertexList = nullptr;
  OdInt32 m_faceListSize = 0;
  const OdInt32* m_faceList = nullptr;
  const OdGiEdgeData* m_edgeData = nullptr;
  const OdGiFaceData* m_faceData = nullptr;
  const OdGiVertexData* m_vertexData = nullptr;
  OdGiBaseVectorizer* m_view = nullptr;
  OdGiSubEntityTraitsValues m_traits;
};

PDF2dExportView::PDF2dExportView() = default;

PDF2dExportView::~PDF2dExportView() = default;

// The placed viewport in whole device units.
OdGsDeviceRect PDF2dExportView::placedDeviceRect() const
{
  const OdGsDeviceRectDouble r = Od2dExportView::placedRect(*this);
  return OdGsDeviceRect(odRoundToInt(r.xMin), odRoundToInt(r.yMin), odRoundToInt(r.xMax), odRoundToInt(r.yMax));
}

void PDF2dExportView::attachToDevice(OdGsBaseVectorizeDevice* device, const OdGsViewClientInfo* info, bool flag)
{
  Od2dExportView::attachToDevice(device, info, flag);
  m_pdfDevice = dynamic_cast<PDF2dExportDevice*>(device);
}

bool PDF2dExportView::viewportWithinOutput() const
{
  const Box v(placedDeviceRect()), o(baseDevice()->outputRect());
  return v.x0 >= o.x0 && v.x1 <= o.x1 && v.y0 >= o.y0 && v.y1 <= o.y1;
}

bool PDF2dExportView::reachesView(const OdGePoint3d& low, const OdGePoint3d& high) const
{
  const OdGeMatrix3d toDevice = objectToDeviceMatrix();
  double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
  for (int corner = 0; corner < 8; ++corner) {
    const OdGePoint3d p = toDevice * OdGePoint3d(corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y,
                                                 corner & 4 ? high.z : low.z);
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return true;
  const Box v(placedDeviceRect()), o(baseDevice()->outputRect());
  // One device unit of slack on each side for the rendering's margin and rounding.
  const double vx0 = std::max(v.x0, o.x0) - 1.0, vy0 = std::max(v.y0, o.y0) - 1.0;
  const double vx1 = std::min(v.x1, o.x1) + 1.0, vy1 = std::min(v.y1, o.y1) + 1.0;
  return x1 >= vx0 && x0 <= vx1 && y1 >= vy0 && y0 <= vy1;
}

void PDF2dExportView::applyTraits()
{
  PDF2dExportDevice* device = pdfDevice();
  if (!device) return;
  const OdGiSubEntityTraitsValues& traits = effectiveTraits();
  OdUInt32 color = 0;
  double lineweight = 0.0;
  od2dPlottedColorAndWeight(userGiContext(), mode(), traits, device->logicalPalette(), color, lineweight);
  if (OdCmColorValue::colorMethod(color) != OdCmColorValue::kByColor)
    device->setColorIndex(OdUInt16(OdCmColorValue::colorIndex(color)));
  else if (device->monochromeInked(color))
    device->setColorIndex(7);
  else
    device->setTrueColor(OdUInt32(OdCmColorValue::red(color)) | (OdUInt32(OdCmColorValue::green(color)) << 8) |
                         (OdUInt32(OdCmColorValue::blue(color)) << 16));
  device->setLineWeightMm(lineweight);
  device->setLayer(traits.m_layer);
}

void PDF2dExportView::onTraitsModified()
{
  Od2dExportView::onTraitsModified();
  // While the page is measured nothing reaches the page: its colours, widths and layers wait
  // for the drawing, which begins from a reset state.
  if (!m_extentsMode) applyTraits();
}

void PDF2dExportView::startVectorization()
{
  m_extentsMode = !m_inViewPass;
  Od2dExportView::startVectorization();
}

void PDF2dExportView::finishVectorization()
{
  Od2dExportView::finishVectorization();
  m_extentsMode = false;
}

void PDF2dExportView::draw(const OdGiDrawable* drawable)
{
  // An entity of the layout whose drawing fails (coordinates no page holds, a text of height
  // 1e20, a dimension scaled by 1e300) is left out of the page, in its extents and in its
  // drawing, and reported; the page is drawn without it. The layout itself fails whole.
  PDF2dExportDevice* pdf = pdfDevice();
  CPdfExportImpl* exporter = pdf ? pdf->exporter() : nullptr;
  if (exporter && currentDrawable() && !m_drawingEntity) {
    OdDbStub* id = drawable ? drawable->id() : nullptr;
    if (exporter->isLeftOut(id)) return;
    // While the page is measured each entity is measured on its own, so that one reaching too
    // far leaves the page's extents as they were; one that lies inside what has been measured
    // (and is drawn without fail) is passed over first.
    OdGsExtAccum* accum = m_extentsMode ? extentsBeingMeasured() : nullptr;
    if (accum && measurePassesOver(drawable)) return;
    OdGeExtents3d before;
    const int lineweight = accum ? accum->maxLineweightIndex() : 0;
    if (accum) {
      accum->getExtents(before);
      accum->setExtents(OdGeExtents3d());
    }
    OdGeExtents3d own;
    const auto measured = [&] {
      if (!accum) return false;
      const bool drew = accum->getExtents(own);
      accum->setExtents(before);
      accum->keepLineweightIndex(lineweight);
      return drew;
    };
    m_drawingEntity = true;
    try {
      drawOne(drawable);
    } catch (const OdError& error) {
      m_drawingEntity = false;
      measured();
      exporter->noteLeftOut(id, error.description());
      return;
    }
    m_drawingEntity = false;
    if (measured()) {
      if (beyondReach(own)) {
        exporter->noteLeftOut(id, OdString(u"it reaches beyond 1e15 drawing units"));
        return;
      }
      accum->addExtents(own);
    }
    return;
  }
  drawOne(drawable);
}

bool PDF2dExportView::beyondReach(const OdGeExtents3d& eye) const
{
  // The world box of the eye box is its centre taken to the world, widened on each axis by the
  // half sizes through the matrix's magnitudes: the box of its eight corners, without taking
  // each corner to the world.
  const OdGeMatrix3d toWorld = getEyeToWorldTransform();
  const OdGePoint3d lo = eye.minPoint(), hi = eye.maxPoint();
  const double centre[3] = {(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, (lo.z + hi.z) / 2};
  const double half[3] = {(hi.x - lo.x) / 2, (hi.y - lo.y) / 2, (hi.z - lo.z) / 2};
  const double reach = 1e15;
  for (int row = 0; row < 3; ++row) {
    double middle = toWorld.entry[row][3], spread = 0.0;
    for (int column = 0; column < 3; ++column) {
      middle += toWorld.entry[row][column] * centre[column];
      spread += std::fabs(toWorld.entry[row][column]) * half[column];
    }
    if (!(std::fabs(middle) + spread <= reach)) return true;
  }
  return false;
}

void PDF2dExportView::drawOne(const OdGiDrawable* drawable)
{
  PDF2dExportDevice* pdf = pdfDevice();
  if (!m_extentsMode && pdf && pdf->exportsLayers() && pdf->beginEnclosingLayer(enclosingLayer(drawable, *pdf))) {
    try {
      drawOneOf(drawable);
    } catch (...) {
      pdf->endEnclosingLayer();
      throw;
    }
    pdf->endEnclosingLayer();
    return;
  }
  drawOneOf(drawable);
}

void PDF2dExportView::drawOneOf(const OdGiDrawable* drawable)
{
  if (m_extentsMode || m_drawingHatch || !isHatch(drawable)) {
    Od2dExportView::draw(drawable);
    return;
  }
  m_drawingHatch = true;
  try {
    Od2dExportView::draw(drawable);
  } catch (...) {
    m_drawingHatch = false;
    throw;
  }
  m_drawingHatch = false;
}

void PDF2dExportView::shell(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize,
                            const OdInt32* faceList, const OdGiEdgeData* edgeData, const OdGiFaceData* faceData,
                            const OdGiVertexData* vertexData)
{
  if (!m_drawingHatch || m_extentsMode) {
    Od2dExportView::shell(numVertices, vertexList, faceListSize, faceList, edgeData, faceData, vertexData);
    return;
  }
  if (!gate()) return;
  // One ink: a gradient's vertex colours give way to it.
  const PDF2dExportDevice* device = pdfDevice();
  OdGiVertexData plain;
  if (vertexData && device && device->monochrome()) {
    plain.setNormals(vertexData->normals());
    plain.setOrientationFlag(vertexData->orientationFlag());
    vertexData = &plain;
  }
  bool placed = false;
  try {
    placed = drawShellAsImage(numVertices, vertexList, faceListSize, faceList, edgeData, faceData, vertexData);
  } catch (const OdError&) {
    placed = false;
  }
  if (!placed) modelGeometry().emitShell(numVertices, vertexList, faceListSize, faceList, edgeData, faceData, vertexData);
}

bool PDF2dExportView::drawShellAsImage(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize,
                                       const OdInt32* faceList, const OdGiEdgeData* edgeData,
                                       const OdGiFaceData* faceData, const OdGiVertexData* vertexData)
{
  OdGsDevicePtr device = bitmapDevice();
  if (device.isNull() || numVertices <= 0 || !vertexList) return false;
  onTraitsModified();
  OdGiSubEntityTraitsValues traits = effectiveTraits();
  const PDF2dExportDevice* pdf = pdfDevice();
  if (pdf && traits.m_color.colorMethod() == OdCmColorValue::kByColor && pdf->monochromeInked(traits.m_color.color()))
    traits.m_color = OdCmEntityColor::fromIndex(7);   // the ink of the page's palette
  OdSmartPtr<OdRxObjectImpl<myDrawable>> drawable = OdRxObjectImpl<myDrawable>::createObject();
  drawable->set(numVertices, vertexList, faceListSize, faceList, edgeData, faceData, vertexData, this, traits);
  OdGePoint3d low(1e20, 1e20, 1e20), high(-1e20, -1e20, -1e20);
  for (OdInt32 i = 0; i < numVertices; ++i) {
    const OdGePoint3d& p = vertexList[i];
    low.set(std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z));
    high.set(std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z));
  }
  if (!(high.x - low.x > 0.0) || !(high.y - low.y > 0.0)) return false;   // a sliver draws no area
  // A shell wholly outside the viewport or the output would be clipped away: nothing to render.
  if (!reachesView(low, high)) return true;

  // One device unit of this view, in the shell's coordinates.
  const OdGeVector3d unit = objectToDeviceMatrix().inverse() * OdGeVector3d::kXAxis;
  double d = unit.length();
  if (!(d > 0.0) || !std::isfinite(d)) return false;
  const double shellX = high.x - low.x, shellY = high.y - low.y;
  // Coarser pixels for a shell that would take too many (also a long thin one).
  if ((shellX / d) * (shellY / d) > kMaxHatchPixels) d = std::sqrt(shellX * shellY / kMaxHatchPixels);
  while ((shellX / d + 3.0) * (shellY / d + 3.0) > kMaxHatchPixels) d *= 1.25;
  // A pixel of margin around the shell: a shell on the view's very edge would be cut by the
  // view's clipping, whose pieces lose the shell's vertex colours.
  low.x -= d, low.y -= d, high.x += d, high.y += d;
  const double sizeX = high.x - low.x, sizeY = high.y - low.y;

  device->setUserGiContext(userGiContext());
  OdGsViewPtr view = device->createView();
  view->add(drawable.get(), nullptr);
  device->addView(view.get());
  const OdGePoint3d centre((low.x + high.x) / 2.0, (low.y + high.y) / 2.0, (low.z + high.z) / 2.0);
  view->setView(centre + OdGeVector3d::kZAxis, centre, OdGeVector3d::kYAxis, sizeX, sizeY, OdGsView::kParallel);
  OdRxVariantPtr bits = OdRxObjectImpl<OdRxVariant>::createObject();
  bits->setInt32(24);
  device->properties()->insertOrReplace(OD_T("BitPerPixel"), bits.get());
  device->setLogicalPalette(odLightBackgroundPalette(), 256);
  const OdArray<OdUInt32>& palette = baseDevice()->logicalPalette();
  if (palette.size() >= 256) device->setLogicalPalette(palette.getPtr(), 256);

  const int pixelWidth = std::max(1, int(sizeX / d + 0.5));
  const int pixelHeight = std::max(1, int(sizeY * pixelWidth / sizeX + 0.5));
  device->onSize(OdGsDeviceRect(0, 0, pixelWidth, pixelHeight));

  const OdGiRasterImagePtr onWhite = renderedPicture(*device, 0xFFFFFF);
  const std::vector<OdUInt32> white = od2dRgbPixels(*onWhite);
  if (white.empty()) return false;
  // A pixel is empty when it shows the background on white and on black. A shell of its traits'
  // colour alone that painted one colour other than white needs no second rendering: its white
  // pixels are empty.
  std::vector<OdUInt32> black;
  const bool ownColours = (faceData && (faceData->colors() || faceData->trueColors())) ||
                          (edgeData && (edgeData->colors() || edgeData->trueColors())) ||
                          (vertexData && vertexData->trueColors());
  if (ownColours || !paintsOneColour(white)) {
    black = od2dRgbPixels(*renderedPicture(*device, 0x000000));
    if (white.size() != black.size()) return false;
  }

  OdSmartPtr<OdRxObjectImpl<RgbaImage>> image = OdRxObjectImpl<RgbaImage>::createObject();
  image->m_width = onWhite->pixelWidth();
  image->m_height = onWhite->pixelHeight();
  image->m_rows.resize(white.size() * 4);
  for (size_t i = 0; i < white.size(); ++i) {
    const bool empty = white[i] == 0xFFFFFF && (black.empty() || black[i] == 0);
    const OdUInt32 pixel = white[i] | (empty ? 0xFF000000u : 0u);
    for (int b = 0; b < 4; ++b) image->m_rows[4 * i + b] = OdUInt8(pixel >> (8 * b));
  }
  device->eraseAllViews();
  const OdGePoint3d origin(low.x, low.y + sizeY, low.z);
  const OdGeVector3d u(sizeX / image->m_width, 0, 0), v(0, -sizeY / image->m_height, 0);
  // Alpha 255 marks the empty pixels of this picture, not its opaque ones.
  struct OwnPicture {
    PDF2dExportDevice* device;
    explicit OwnPicture(PDF2dExportDevice* d) : device(d) { if (device) device->setDrawingOwnPicture(true); }
    ~OwnPicture() { if (device) device->setDrawingOwnPicture(false); }
  } own(pdfDevice());
  modelGeometry().emitRasterImage(origin, u, v, image.get(), nullptr, 0, false, 50.0, 50.0, 0.0);
  return true;
}

void PDF2dExportView::beginViewVectorization()
{
  m_inViewPass = true;
  Od2dExportView::beginViewVectorization();
  PDF2dExportDevice* device = pdfDevice();
  if (!device) return;
  device->resetGraphicsState();
  device->setLineCapAndJoin(1, 1);
  device->setLineWeightMm(0.0);
  setViewportBorderVisibility(false);
  if (device->backgroundColor() != 0xFFFFFF) {
    const double W = device->width(), H = device->height();
    const OdGePoint2d page[4] = {OdGePoint2d(0, 0), OdGePoint2d(W, 0), OdGePoint2d(W, H), OdGePoint2d(0, H)};
    device->setTrueColor(device->backgroundColor());
    device->outputPolygon(4, page);
  }
  applyTraits();
  OdArray<int> counts;
  OdGePoint2dArray points;
  viewportClipRegion(counts, points);
  if (!counts.isEmpty()) {
    OdArray<OdInt32> loopCounts, devicePoints;
    for (int c : counts) loopCounts.append(c);
    for (const OdGePoint2d& p : points) {
      devicePoints.append(odRoundToIntClamped(p.x));
      devicePoints.append(odRoundToIntClamped(p.y));
    }
    device->pushClipRegion(loopCounts.size(), loopCounts.getPtr(), devicePoints.getPtr());
  } else {
    pushRectangle(*device, placedDeviceRect());
  }
  if (!viewportWithinOutput()) pushRectangle(*device, device->outputRect());
  OdGsDeviceRect printable;
  if (device->printableClip(printable)) pushRectangle(*device, printable);
}

void PDF2dExportView::endViewVectorization()
{
  if (PDF2dExportDevice* device = pdfDevice()) {
    device->finishViewOutput();
    OdGsDeviceRect printable;
    if (device->printableClip(printable)) device->popClipRegion();
    if (!viewportWithinOutput()) device->popClipRegion();
    device->popClipRegion();
  }
  Od2dExportView::endViewVectorization();
  m_inViewPass = false;
}

void PDF2dExportView::outputTrueTypeText(const OdGePoint3d& position, const OdGeVector3d& direction,
                                         const OdGeVector3d& upVector, const OdChar* msg, OdInt32 length, bool raw,
                                         const OdGiTextStyle* style, bool, const Od2dExportTextFont&,
                                         const OdArray<OdUInt16>* codes)
{
  PDF2dExportDevice* device = pdfDevice();
  if (!device || !style || style->isShxFont() || !device->exporter()) return;
  PDFFontPtr font;
  const OdAnsiString name = device->findTrueTypeFont(*style, font);
  if (name.isEmpty() || font.isNull()) return;
  font->requireItem("Subtype", kPDFName);
  OdArray<OdUInt16> own;
  if (!codes) {
    for (OdInt32 i = 0; i < length; ++i) own.append(OdUInt16(msg[i]));
    codes = &own;
  }
  // A simple font shows one-byte codes; the font keeps the glyphs of those codes.
  OdArray<OdUInt16> simpleCodes;
  if (!font->isKindOf(kPDFType0Font)) {
    simpleCodes = simpleFontCodes(*codes);
    codes = &simpleCodes;
  }
  device->writeTrueTypeText(name, position, direction, upVector, *codes, *style, raw);
  if (!codes->isEmpty()) device->exporter()->fontOptimizer().registerCodes(font.get(), *codes);
}
