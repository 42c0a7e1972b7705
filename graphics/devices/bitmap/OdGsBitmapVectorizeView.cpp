// The bitmap view: traits to device colours and widths, the view's limits on the device, and
// the simplifier's output drawn into the frame.
#include "graphics/devices/bitmap/OdGsBitmapVectorizeView.h"
#include "graphics/gs/OdGsProperties.h"
#include "graphics/gs/OdGsVisualStyleDataContainer.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>
#include "graphics/conveyor/OdGiEmptyGeometry.h"
#include "graphics/conveyor/nodes/OdGiHLRemover.h"
#include "graphics/conveyor/simplifier/OdGiGeometrySimplifier.h"
#include "graphics/devices/bitmap/OdGsBitmapTexture.h"
#include "graphics/devices/bitmap/OdGsBitmapVectorizeDevice.h"
#include "graphics/gi/OdGiSubEntityTraits.h"
#include "graphics/gi/OdGiVertexData.h"
#include "runtime/OdError.h"
#include "runtime/color/OdCmEntityColor.h"
#include "graphics/rasterprocessor/OdRasterProcessor.h"
#include "runtime/raster/OdGiRasterImage.h"

namespace
{
// Halves rounded up, kept where the rasteriser's sums stay exact; false for a point that is not
// a number.
bool toPixel(double v, int& out)
{
  if (!std::isfinite(v)) return false;
  const double r = std::floor(v + 0.5);
  const double limit = 1 << 20;
  out = int(std::max(-limit, std::min(limit, r)));
  return true;
}

bool toPixel(const OdGePoint3d& p, int& x, int& y) { return toPixel(p.x, x) && toPixel(p.y, y); }

OdUInt32 bytesColor(const OdUInt8* c, OdUInt32 opacity)
{
  // The three bytes become the pixel's bytes in the same order (blue, green, red).
  return OdUInt32(c[2]) | (OdUInt32(c[1]) << 8) | (OdUInt32(c[0]) << 16) | (opacity << 24);
}

}  // namespace

// The end of the view's conveyor: polylines, triangles and images go to the view.
class OdGsBitmapVectorizeView::Terminal : public OdGiGeometrySimplifier
{
public:
  explicit Terminal(OdGsBitmapVectorizeView& view) : m_view(view) {}
  void polylineOut(OdInt32 count, const OdGePoint3d* points) override { m_view.drawPolyline(count, points); }

  // The faces of shells and meshes are the ones lit in a shaded mode; a polygon (a fill, a
  // hatch, a glyph) goes through a shell of its own and keeps its colour.
  void emitShell(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize, const OdInt32* faceList,
                 const OdGiEdgeData* edgeData, const OdGiFaceData* faceData,
                 const OdGiVertexData* vertexData) override
  {
    const FaceKind kind(m_view.m_litFaces, !m_inPolygon);
    const FaceKind smooth(m_smooth, smoothSurface(numVertices, vertexData) &&
                                        shellNormals(numVertices, vertexList, faceListSize, faceList));
    OdGiGeometrySimplifier::emitShell(numVertices, vertexList, faceListSize, faceList, edgeData, faceData,
                                      vertexData);
  }
  void emitMesh(OdInt32 numRows, OdInt32 numColumns, const OdGePoint3d* vertexList, const OdGiEdgeData* edgeData,
                const OdGiFaceData* faceData, const OdGiVertexData* vertexData) override
  {
    const FaceKind kind(m_view.m_litFaces, true);
    const FaceKind smooth(m_smooth, numRows > 0 && numColumns > 0 && numRows <= INT32_MAX / numColumns &&
                                        smoothSurface(numRows * numColumns, vertexData) &&
                                        meshNormals(numRows, numColumns, vertexList));
    OdGiGeometrySimplifier::emitMesh(numRows, numColumns, vertexList, edgeData, faceData, vertexData);
  }
  // A shaded mode's edges of shells and meshes take the visual style's edge colour and width;
  // the outlines of polygons (fills, hatches, glyphs) keep their own.
  void generateShellWires(OdInt32 faceListSize, const OdInt32* faceList, const OdGiEdgeData* edgeData,
                          const OdGiFaceData* faceData) override
  {
    const FaceKind edges(m_view.m_inEdges, odGsIsShadedMode(m_view.mode()) && m_view.m_litFaces);
    OdGiGeometrySimplifier::generateShellWires(faceListSize, faceList, edgeData, faceData);
  }
  void generateMeshWires(OdInt32 numRows, OdInt32 numColumns, const OdGiEdgeData* edgeData,
                         const OdGiFaceData* faceData) override
  {
    const FaceKind edges(m_view.m_inEdges, odGsIsShadedMode(m_view.mode()));
    OdGiGeometrySimplifier::generateMeshWires(numRows, numColumns, edgeData, faceData);
  }
  void polygonOut(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d* normal) override
  {
    const FaceKind kind(m_inPolygon, true);
    OdGiGeometrySimplifier::polygonOut(numPoints, vertexList, normal);
  }
  void triangleOut(const OdInt32* vertices, const OdGeVector3d*) override
  {
    OdGePoint3d p[3];
    OdCmEntityColor c[3];
    const OdCmEntityColor* colors = m_vertexData ? m_vertexData->trueColors() : nullptr;
    for (int i = 0; i < 3; ++i) {
      if (vertices[i] < 0 || vertices[i] >= m_vertexCount) throw OdError(eInvalidIndex);
      p[i] = m_vertexList[vertices[i]];
      if (colors) c[i] = colors[vertices[i]];
    }
    OdGeVector3d n[3];
    if (m_smooth)
      for (int i = 0; i < 3; ++i) n[i] = m_normals[size_t(vertices[i])];
    m_view.drawTriangle(p, colors ? c : nullptr, m_smooth ? n : nullptr);
  }
  void rasterImageOut(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                      const OdGiRasterImage* image, bool transparency, double brightness, double contrast,
                      double fade) override
  {
    // Brightness, contrast and fade (towards the background) through the raster processor; a
    // layout it does not convert is drawn as it is.
    OdGiRasterImagePtr adjusted;
    const OdGsBitmapVectorizeDevice* device = m_view.bitmapDevice();
    if (image && device && (brightness != 50.0 || contrast != 50.0 || fade != 0.0)) {
      try {
        adjusted = odRasterProcessorConvert(image, false, brightness, contrast, fade, device->backgroundColor());
      } catch (const OdError&) {
        adjusted.release();
      }
    }
    m_view.beginImageTexture(origin, u, v, adjusted.isNull() ? image : adjusted.get(), transparency);
  }
  void endRasterImage() override { m_view.endImageTexture(); }

  // A clip outline is filled as a page fills a clip path, by the nonzero winding rule and
  // within the picture's frame, through a mask: the keyhole of an inverted clip, whose cut runs
  // back along itself and may lie along the frame's edge, and outlines that reach beyond the
  // picture cut out what they cover, which triangulating the outline would not.
  void emitRasterImage(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                       const OdGiRasterImage* image, const OdGePoint2d* uvBoundary, OdUInt32 numBoundPts,
                       bool transparency, double brightness, double contrast, double fade) override
  {
    if (!image) return;
    // Pixel (x, y) of the boundary, y down from the top row, lies at top + (x + 0.5) u - (y + 0.5) v:
    // the frame's corners (-0.5, -0.5) and (W - 0.5, H - 0.5) are the picture's.
    const double W = image->pixelWidth(), H = image->pixelHeight();
    const OdGePoint2d frame[4] = {OdGePoint2d(-0.5, -0.5), OdGePoint2d(-0.5, H - 0.5), OdGePoint2d(W - 0.5, H - 0.5),
                                  OdGePoint2d(W - 0.5, -0.5)};
    if (!uvBoundary || numBoundPts < 3 || !m_view.bitmapDevice()) {
      const bool whole = !uvBoundary || numBoundPts < 2;
      OdGiGeometrySimplifier::emitRasterImage(origin, u, v, image, whole ? frame : uvBoundary,
                                              whole ? 4 : numBoundPts, transparency, brightness, contrast, fade);
      return;
    }
    const OdGePoint3d top = origin + v * H;
    m_outline.resize(numBoundPts);
    for (OdUInt32 i = 0; i < numBoundPts; ++i) {
      const OdGePoint3d p = top + u * (uvBoundary[i].x + 0.5) - v * (uvBoundary[i].y + 0.5);
      m_outline[i].set(p.x, p.y);
    }
    if (!m_view.beginImageClip(m_outline.getPtr(), m_outline.size())) return;
    try {
      OdGiGeometrySimplifier::emitRasterImage(origin, u, v, image, frame, 4, transparency, brightness, contrast,
                                              fade);
    } catch (...) {
      m_view.endImageClip();
      throw;
    }
    m_view.endImageClip();
  }

private:
  // The faces coming are those of a smooth surface lit at each corner: a shaded mode lit per
  // vertex, and the shell or mesh gives vertex normals.
  bool smoothSurface(OdInt32 numVertices, const OdGiVertexData* vertexData) const
  {
    const FaceShading& s = m_view.m_faceShading;
    return m_view.m_litFaces && numVertices > 0 && vertexData && vertexData->normals() && s.lit && s.perVertex &&
           odGsIsShadedMode(m_view.mode());
  }
  // Each vertex's normal in device space: the sum of the normals of the faces round it, each
  // as long as its face is large (a hole adds its face's). The normals given are those of the
  // drawable's own space, which the conveyor does not carry into the device's; the faces' own
  // normals are. False for a face list that names a vertex it does not have.
  bool shellNormals(OdInt32 numVertices, const OdGePoint3d* v, OdInt32 faceListSize, const OdInt32* faceList)
  {
    m_normals.assign(size_t(numVertices), OdGeVector3d());
    OdGeVector3d face;
    for (OdInt32 pos = 0; pos < faceListSize;) {
      const OdInt32 count = faceList[pos];
      if (count == INT32_MIN || std::abs(count) > faceListSize - pos - 1) return false;
      const OdInt32 n = std::abs(count);
      const OdInt32* index = faceList + pos + 1;
      for (OdInt32 k = 0; k < n; ++k)
        if (index[k] < 0 || index[k] >= numVertices) return false;
      if (count > 0) {
        face = OdGeVector3d();
        for (OdInt32 k = 1; k + 1 < n; ++k)
          face += (v[index[k]] - v[index[0]]).crossProduct(v[index[k + 1]] - v[index[0]]);
      }
      for (OdInt32 k = 0; k < n; ++k) m_normals[size_t(index[k])] += face;
      pos += 1 + n;
    }
    return true;
  }
  // The same over a mesh's quads, each as the two triangles the simplifier cuts it into.
  bool meshNormals(OdInt32 rows, OdInt32 columns, const OdGePoint3d* v)
  {
    m_normals.assign(size_t(rows) * size_t(columns), OdGeVector3d());
    const auto add = [&](OdInt32 a, OdInt32 b, OdInt32 c) {
      const OdGeVector3d n = (v[b] - v[a]).crossProduct(v[c] - v[a]);
      m_normals[size_t(a)] += n, m_normals[size_t(b)] += n, m_normals[size_t(c)] += n;
    };
    for (OdInt32 r = 0; r + 1 < rows; ++r)
      for (OdInt32 c = 0; c + 1 < columns; ++c) {
        const OdInt32 h = r * columns + c;
        add(h, h + 1, h + columns);
        add(h + columns + 1, h + columns, h + 1);
      }
    return true;
  }

  // A flag set for a scope and given back as it was, also when the scope throws.
  struct FaceKind
  {
    FaceKind(bool& flag, bool value) : m_flag(flag), m_was(flag) { flag = value; }
    ~FaceKind() { m_flag = m_was; }
    bool& m_flag;
    const bool m_was;
  };
  OdGsBitmapVectorizeView& m_view;
  OdGePoint2dArray m_outline;
  bool m_inPolygon = false;
  bool m_smooth = false;                // m_normals holds the vertices' device normals
  std::vector<OdGeVector3d> m_normals;  // of the shell or mesh under way
};

OdGsBitmapVectorizeView::OdGsBitmapVectorizeView() : m_pTerminal(new Terminal(*this))
{
  OdGeDoubleArray deviations;
  deviations.resize(5, 0.5);  // pixels
  m_pTerminal->setDeviation(deviations);
  // Eye to device -> hidden-line remover (bypassed while off) -> the view's own simplifier.
  m_pHLRemover = OdGiHLRemover::createObject();
  m_pHLRemover->setDeviation(deviations);
  m_pHLRemover->output().setDestination(*m_pTerminal);
  m_pHLRemover->input().addSource(m_pToDevice->output());
}

OdGsBitmapVectorizeView::~OdGsBitmapVectorizeView()
{
  odGiHLRemoverDetach(*m_pHLRemover, m_pToDevice->output());
  m_pToDevice->output().setDestination(OdGiEmptyGeometry::kVoid());
  delete m_pTerminal;
}

bool OdGsBitmapVectorizeView::removesHiddenLines() const
{
  const OdGsBitmapVectorizeDevice* device = bitmapDevice();
  return mode() == kHiddenLine && device && device->softwareHLR();
}

OdGsBitmapVectorizeDevice* OdGsBitmapVectorizeView::bitmapDevice() const
{
  // Every primitive asks for it: while the view vectorizes it is the one found at the start.
  if (m_vectorizing && baseDevice() == m_vectorizing) return m_vectorizing;
  return dynamic_cast<OdGsBitmapVectorizeDevice*>(baseDevice());
}

void OdGsBitmapVectorizeView::setMode(OdGiRenderMode mode)
{
  // Hidden line needs the software remover; the shaded modes fill faces as the simplifier
  // gives them (flat, in the entity's colour); an unknown mode draws wires.
  const OdGsBitmapVectorizeDevice* device = bitmapDevice();
  if (int(mode) > int(kGouraudShadedWithWireframe) || (mode == kHiddenLine && !(device && device->softwareHLR())))
    mode = kWireframe;
  OdGsBaseVectorizeView::setMode(mode);
}

void OdGsBitmapVectorizeView::beginViewVectorization()
{
  OdGsBaseVectorizeView::beginViewVectorization();
  m_vectorizing = bitmapDevice();
  if (!m_vectorizing) return;
  m_pTerminal->setDrawContext(this);
  // The eye looks down its -z axis: nearer is larger eye z, and smaller device z when the
  // transform to the device turns z over.
  const OdGeMatrix3d eyeToDevice = screenMatrix() * projectionMatrix();
  m_pHLRemover->setZInverted(eyeToDevice[2][2] < 0.0);
  m_nearerIsSmallerZ = eyeToDevice[2][2] < 0.0;
  odGiHLRemoverStart(*m_pHLRemover, this, removesHiddenLines());
  limitToView();
  // A shaded mode's faces hide one another by depth (a triangle list gives no order to paint in).
  m_depthFaces = odGsIsShadedMode(mode()) && bitmapDevice()->beginDepth();
  if (!m_clipCounts.empty()) {
    // The clip region is the mask's (with several views on the device); the clipper keeps the
    // field only.
    clipToField();
  }
}

void OdGsBitmapVectorizeView::displayDrawables(bool regenerate)
{
  const int flags = OdGsProperties::kViewport | OdGsProperties::kBackground;
  const bool shaded = odGsIsShadedMode(mode());
  updateViewportProperties(shaded ? flags | OdGsProperties::kVisualStyle : flags);
  if (shaded) {
    readFaceShading();
    // Whether a shaded mode draws the edges of faces over them is the visual style's: its faces
    // go to the simplifier in the mode with or without wires.
    const bool wires = int(mode()) >= int(kFlatShadedWithWireframe);
    const int faces = int(mode()) - (wires ? 2 : 0);
    m_pTerminal->setRenderMode(m_faceEdges.drawn ? faces + 2 : faces);
  }
  if (mode() != k2DOptimized) displayViewportProperties(this, flags);
  OdGsBaseVectorizeView::displayDrawables(regenerate);
}

void OdGsBitmapVectorizeView::setRenderType(int type)
{
  OdGsBaseVectorizeView::setRenderType(type);
  if ((type == 2 || type == 3) && m_pHLRemover->enabled()) odGiHLRemoverFinish(*m_pHLRemover);
}

void OdGsBitmapVectorizeView::endViewVectorization()
{
  // What was collected is drawn now, its visible parts only.
  odGiHLRemoverFinish(*m_pHLRemover);
  if (OdGsBitmapVectorizeDevice* device = bitmapDevice()) {
    device->clearMask();
    device->textureData().clear();
    device->endDepth();
  }
  m_depthFaces = false;
  m_vectorizing = nullptr;
  m_pTerminal->setDrawContext(nullptr);
  OdGsBaseVectorizeView::endViewVectorization();
}

void OdGsBitmapVectorizeView::limitToView()
{
  OdGsBitmapVectorizeDevice* device = bitmapDevice();
  device->clearMask();
  m_mask.clear();
  // The only view draws on the whole frame (its clipper keeps it to its field).
  if (device->numViews() <= 1) {
    device->clipToFrame();
    return;
  }
  const OdGsDeviceRect& d = device->outputRect();
  const double W = std::fabs(double(d.m_max.x) - d.m_min.x), H = std::fabs(double(d.m_min.y) - d.m_max.y);
  OdGePoint2d ll, ur;
  getViewport(ll, ur);
  int x0 = odRoundToIntClamped(W * ll.x), x1 = odRoundToIntClamped(W * ur.x);
  int y0 = odRoundToIntClamped(H - odRoundToIntClamped(H * ur.y)),
      y1 = odRoundToIntClamped(H - odRoundToIntClamped(H * ll.y));
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
  OdGsDeviceRect mine;
  getViewport(mine);
  const int vx0 = std::min(mine.m_min.x, mine.m_max.x), vx1 = std::max(mine.m_min.x, mine.m_max.x);
  const int vy0 = std::min(mine.m_min.y, mine.m_max.y), vy1 = std::max(mine.m_min.y, mine.m_max.y);
  device->setClipRect(
      OdGsDeviceRect(std::max(x0, vx0), std::max(y0, vy0), std::min(x1, vx1), std::min(y1, vy1)));
  if (!m_clipCounts.empty()) buildMask();
}

// The clip region's contours filled even-odd into a mask over the clip rectangle.
void OdGsBitmapVectorizeView::buildMask()
{
  OdGsBitmapVectorizeDevice* device = bitmapDevice();
  const OdGsBitmapVectorizeDevice::ClipRect& c = device->clipRect();
  if (c.left >= c.right || c.top >= c.bottom) return;
  m_maskWidth = c.right - c.left + 1;
  m_maskHeight = c.bottom - c.top + 1;
  m_maskX = c.left;
  m_maskY = c.top;
  m_mask.resize(OdUInt32(m_maskWidth) * OdUInt32(m_maskHeight));
  std::fill(m_mask.begin(), m_mask.end(), OdUInt8(0));
  device->setMask(m_maskX, m_maskY, m_maskWidth, m_maskHeight, m_mask.mutableData());
  // Rows are frame rows: row = height - device y; a pixel is inside where a line through the
  // middle of its row crosses the contours an odd number of times left of its middle.
  const int height = int(device->pixelHeight());
  std::vector<double> crossings;
  for (int row = c.top; row <= c.bottom; ++row) {
    const double y = height - row + 0.5;
    crossings.clear();
    OdUInt32 first = 0;
    for (int count : m_clipCounts) {
      for (int i = 0; i < count; ++i) {
        const OdGePoint2d& a = m_clipPoints[first + OdUInt32(i)];
        const OdGePoint2d& b = m_clipPoints[first + OdUInt32((i + 1) % count)];
        if ((a.y > y) != (b.y > y)) crossings.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
      }
      first += OdUInt32(count);
    }
    std::sort(crossings.begin(), crossings.end());
    for (size_t k = 0; k + 1 < crossings.size(); k += 2) {
      const double from = std::ceil(crossings[k] - 0.5), to = std::floor(crossings[k + 1] - 0.5);
      if (to < from) continue;
      device->markMaskSpan(row, int(std::max<double>(from, c.left)), int(std::min<double>(to, c.right)));
    }
  }
}

bool OdGsBitmapVectorizeView::beginImageClip(const OdGePoint2d* outline, OdUInt32 count)
{
  OdGsBitmapVectorizeDevice* device = bitmapDevice();
  const OdGsBitmapVectorizeDevice::ClipRect& c = device->clipRect();
  if (count < 3 || c.left > c.right || c.top > c.bottom) return false;
  // The rows and columns the outline spans within the clip rectangle. Triangle rows are
  // height - 1 - device y; a pixel is sampled at its middle.
  double xMin = outline[0].x, xMax = xMin, yMin = outline[0].y, yMax = yMin;
  for (OdUInt32 i = 1; i < count; ++i) {
    xMin = std::min(xMin, outline[i].x), xMax = std::max(xMax, outline[i].x);
    yMin = std::min(yMin, outline[i].y), yMax = std::max(yMax, outline[i].y);
  }
  if (!std::isfinite(xMin) || !std::isfinite(xMax) || !std::isfinite(yMin) || !std::isfinite(yMax)) return false;
  const int height = int(device->pixelHeight());
  const double rowLo = std::max<double>(c.top, std::floor(height - 1 - yMax - 0.5));
  const double rowHi = std::min<double>(c.bottom, std::ceil(height - 1 - yMin + 0.5));
  const double colLo = std::max<double>(c.left, std::floor(xMin - 0.5));
  const double colHi = std::min<double>(c.right, std::ceil(xMax + 0.5));
  if (rowLo > rowHi || colLo > colHi) return false;
  const int x0 = int(colLo), x1 = int(colHi), r0 = int(rowLo), r1 = int(rowHi);
  const int width = x1 - x0 + 1, rows = r1 - r0 + 1;
  m_imageMask.resize(OdUInt32(width) * OdUInt32(rows));
  std::fill(m_imageMask.begin(), m_imageMask.end(), OdUInt8(0));
  OdUInt8* mask = m_imageMask.mutableData();
  // Each row's crossings with the edges, left to right, with the winding they add.
  std::vector<std::pair<double, int>> crossings;
  bool any = false;
  for (int row = r0; row <= r1; ++row) {
    const double y = height - 1 - row + 0.5;
    crossings.clear();
    for (OdUInt32 i = 0; i < count; ++i) {
      const OdGePoint2d& a = outline[i];
      const OdGePoint2d& b = outline[(i + 1) % count];
      if ((a.y > y) != (b.y > y)) crossings.emplace_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y), b.y > a.y ? 1 : -1);
    }
    std::sort(crossings.begin(), crossings.end());
    int winding = 0;
    for (size_t k = 0; k + 1 < crossings.size(); ++k) {
      winding += crossings[k].second;
      if (winding == 0) continue;
      const double from = std::max<double>(x0, std::ceil(crossings[k].first - 0.5));
      const double to = std::min<double>(x1, std::floor(crossings[k + 1].first - 0.5));
      if (from > to) continue;
      for (int x = int(from); x <= int(to); ++x)
        if (device->maskAllowsPixel(x, row)) {
          mask[OdInt64(row - r0) * width + (x - x0)] = 1;
          any = true;
        }
    }
  }
  if (!any) return false;
  m_savedMask = device->mask();
  device->setMask(x0, r0, width, rows, mask);
  return true;
}

void OdGsBitmapVectorizeView::endImageClip()
{
  if (OdGsBitmapVectorizeDevice* device = bitmapDevice()) device->setMask(m_savedMask);
}

OdUInt32 OdGsBitmapVectorizeView::deviceColor(OdUInt32 cm, OdUInt32 opacity) const
{
  const OdUInt8 method = OdUInt8(cm >> 24);
  OdUInt32 rgb;
  if (method == OdCmColorValue::kByACI || method == OdCmColorValue::kByDgnIndex) {
    const OdGsBaseVectorizeDevice* device = baseDevice();
    const OdUInt32 index = cm & 0xFFFF;
    if (!device || index >= device->logicalPalette().size()) throw OdError(eInvalidIndex);
    rgb = device->logicalPalette()[index] & 0xFFFFFF;
  } else {
    rgb = ((cm >> 16) & 0xFF) | (cm & 0xFF00) | ((cm & 0xFF) << 16);
  }
  return rgb | (opacity << 24);
}

void OdGsBitmapVectorizeView::onTraitsModified()
{
  OdGsBaseVectorizeView::onTraitsModified();
  const OdGiSubEntityTraitsValues& t = effectiveTraits();
  const OdUInt32 opacity = (t.m_transparency >> 24) == 2 ? (t.m_transparency & 0xFF) : 255;
  m_color = deviceColor(t.m_color.color(), opacity);
  m_colorIsWhite = OdUInt8(t.m_color.color() >> 24) == OdCmColorValue::kByACI && (t.m_color.color() & 0xFFFF) == 7;
  m_lineWidth = lineweightToPixels(int(t.m_lineWeight));
  m_isolineWires = (t.m_drawFlags & kOdGiDrawIsolinesOverFaces) != 0;
}

void OdGsBitmapVectorizeView::drawPolyline(OdInt32 count, const OdGePoint3d* points)
{
  OdGsBitmapVectorizeDevice* device = bitmapDevice();
  if (!device || count <= 0) return;
  int x0 = 0, y0 = 0;
  if (count == 1) {
    if (toPixel(points[0], x0, y0)) device->setPixel(x0, y0, m_color);
    return;
  }
  bool ok0 = toPixel(points[0], x0, y0);
  const bool tested = m_depthFaces && device->hasDepth();
  // A shaded mode's edges of faces, and a body's isolines where the style asks for them, in the
  // visual style's edge colour and width.
  const bool shaded = odGsIsShadedMode(mode());
  const bool isolines = m_isolineWires && shaded;
  if (isolines && !m_faceEdges.isolines) return;
  const bool edge = m_inEdges || isolines;
  const bool styled = edge && m_faceEdges.colored;
  const OdUInt32 color = styled ? (m_faceEdges.color & 0xFFFFFF) | (m_color & 0xFF000000u) : m_color;
  const int width = edge && m_faceEdges.width > 0 ? m_faceEdges.width : m_lineWidth;
  for (OdInt32 i = 1; i < count; ++i) {
    int x1 = 0, y1 = 0;
    const bool ok1 = toPixel(points[i], x1, y1);
    if (ok0 && ok1) {
      const double z[2] = {depthOf(points[i - 1]), depthOf(points[i])};
      if (width > 1 && tested && edge)
        drawWideDepthLine(x0, y0, x1, y1, width, color, z);
      else if (width > 1)
        device->drawWideLine(x0, y0, x1, y1, width, color);
      else
        device->drawLine(x0, y0, x1, y1, color, tested ? z : nullptr);
    }
    x0 = x1, y0 = y1, ok0 = ok1;
  }
}

void OdGsBitmapVectorizeView::drawWideDepthLine(int x0, int y0, int x1, int y1, int width, OdUInt32 color,
                                                const double* depths)
{
  // Lines one pixel apart across the width, each hidden where a nearer face covers it, so that a
  // wide edge hides as its face's edge does (the ends are square).
  const bool steep = std::abs(y1 - y0) > std::abs(x1 - x0);
  for (int k = 0; k < width; ++k) {
    const int offset = k - (width - 1) / 2;
    const int dx = steep ? offset : 0, dy = steep ? 0 : offset;
    bitmapDevice()->drawLine(x0 + dx, y0 + dy, x1 + dx, y1 + dy, color, depths);
  }
}

void OdGsBitmapVectorizeView::drawTriangle(const OdGePoint3d* p, const OdCmEntityColor* colors,
                                           const OdGeVector3d* normals)
{
  OdGsBitmapVectorizeDevice* device = bitmapDevice();
  if (!device) return;
  int x[3], y[3];
  for (int i = 0; i < 3; ++i)
    if (!toPixel(p[i], x[i], y[i])) return;
  if (!colors && !device->textureData().empty()) {
    device->fillTexturedTriangle(x[0], y[0], p[0], x[1], y[1], p[1], x[2], y[2], p[2], m_color >> 24);
    return;
  }
  double z[3];
  const double* depths = nullptr;
  if (m_depthFaces && device->hasDepth()) {
    for (int i = 0; i < 3; ++i) z[i] = depthOf(p[i]);
    depths = z;
  }
  const bool lit = m_litFaces && odGsIsShadedMode(mode());
  if (colors || (lit && normals)) {
    // A corner whose normal the faces round it cancel takes the triangle's own.
    const OdGeVector3d own = (p[1] - p[0]).crossProduct(p[2] - p[0]);
    OdUInt32 c[3];
    for (int i = 0; i < 3; ++i) {
      bool white = m_colorIsWhite;
      if (colors) {
        const OdUInt32 v = colors[i].color();
        c[i] = ((v >> 16) & 0xFF) | (v & 0xFF00) | ((v & 0xFF) << 16);
        white = false;
      } else {
        c[i] = m_color;
      }
      if (lit) c[i] = shadedColor(normals && normals[i].length() > 1e-300 ? normals[i] : own, c[i], white);
    }
    device->fillShadedTriangle(x[0], y[0], c[0], x[1], y[1], c[1], x[2], y[2], c[2], m_color >> 24, depths);
  } else {
    device->fillTriangle(x[0], y[0], x[1], y[1], x[2], y[2], lit ? shadedFaceColor(p, m_color, m_colorIsWhite) : m_color,
                         depths);
  }
}

void OdGsBitmapVectorizeView::readFaceShading()
{
  FaceShading shading;
  FaceEdges edges;
  OdGsVisualStyleDataContainer style;
  bool found = false;
  try {
    found = visualStyle(style);
  } catch (const OdError&) {
    found = false;  // a style that cannot be read: the default light
  }
  shading.perVertex = mode() == kGouraudShaded || mode() == kGouraudShadedWithWireframe;
  edges.drawn = edges.isolines = mode() == kFlatShadedWithWireframe || mode() == kGouraudShadedWithWireframe;
  if (found) {
    const OdGiFaceStyle& face = style.faceStyle();
    const OdInt32 model = face.lightingModel();
    // Lighting models: 1 constant, 2 lit, 3 lit from cool to warm tones; quality 0 is no lighting.
    // A wireframe style's model (0, faces not shown) says nothing of faces a shaded mode draws:
    // they are lit.
    shading.lit = face.lightingQuality() != 0 && model != 1;
    shading.coolToWarm = model == 3;
    // Quality 1 lights each face, 2 (and the finer qualities of later releases) each vertex.
    shading.perVertex = face.lightingQuality() >= 2;
    shading.colorMode = face.faceColorMode();
    const OdUInt32 word = face.faceColor1().color();
    const OdUInt8 method = OdUInt8(word >> 24);
    if (method == OdCmColorValue::kByColor || method == OdCmColorValue::kByACI) {
      try {
        shading.styleColor = deviceColor(word, 0);
      } catch (const OdError&) {
        shading.styleColor = 0xFFFFFF;
      }
    }
    readFaceEdges(style.edgeStyle(), edges);
  }
  m_faceShading = shading;
  m_faceEdges = edges;
}

void OdGsBitmapVectorizeView::readFaceEdges(const OdGiEdgeStyle& style, FaceEdges& edges) const
{
  // Edge models: 0 no edges, 1 isolines, 2 facet edges.
  edges.drawn = style.edgeModel() == 1 || style.edgeModel() == 2;
  edges.isolines = style.edgeModel() == 1;
  // Modifiers: 0x4 the style's width, 0x8 its colour.
  if (style.isEdgeModifierFlagSet(0x4) && style.edgeWidth() > 1) edges.width = std::min(style.edgeWidth(), 64);
  if (!style.isEdgeModifierFlagSet(0x8)) return;
  const OdUInt32 word = style.edgeColor().color();
  const OdUInt8 method = OdUInt8(word >> 24);
  const OdUInt32 index = word & 0xFFFF;
  // By layer, by block and none leave the edges in the object's colour.
  if (method != OdCmColorValue::kByColor && !(method == OdCmColorValue::kByACI && index >= 1 && index <= 255)) return;
  try {
    edges.color = deviceColor(word, 0);
    edges.colored = true;
  } catch (const OdError&) {
    edges.colored = false;
  }
}

OdUInt32 OdGsBitmapVectorizeView::shadedFaceColor(const OdGePoint3d* p, OdUInt32 color, bool white) const
{
  return shadedColor((p[1] - p[0]).crossProduct(p[2] - p[0]), color, white);
}

OdUInt32 OdGsBitmapVectorizeView::shadedColor(const OdGeVector3d& device, OdUInt32 color, bool white) const
{
  const OdUInt32 opacity = color & 0xFF000000u;
  const FaceShading& s = m_faceShading;
  OdUInt32 base = color & 0xFFFFFF;
  if (s.colorMode == 2) {
    const OdGsBaseVectorizeDevice* device = baseDevice();
    base = device ? device->backgroundColor() & 0xFFFFFF : 0xFFFFFF;
  } else if (s.colorMode >= 3 && s.colorMode <= 5) {
    base = s.styleColor & 0xFFFFFF;
  } else if (white && s.lit) {
    base = 0xFFFFFF;  // unlit, colour 7 keeps the device's colour, which stands apart from the background
  }
  double rgb[3] = {double(base & 0xFF), double((base >> 8) & 0xFF), double((base >> 16) & 0xFF)};
  if (s.colorMode == 6) {
    const double grey = 0.30 * rgb[0] + 0.59 * rgb[1] + 0.11 * rgb[2];
    for (double& c : rgb) c = 0.5 * (c + grey);
  }
  if (s.lit) {
    // The face's normal in eye space: a device normal taken back through the eye-to-device
    // transform (normals go by its transpose), turned to the viewer (eye z towards him).
    const OdGeMatrix3d& m = m_eyeToDevice;
    OdGeVector3d n(m[0][0] * device.x + m[1][0] * device.y + m[2][0] * device.z,
                   m[0][1] * device.x + m[1][1] * device.y + m[2][1] * device.z,
                   m[0][2] * device.x + m[1][2] * device.y + m[2][2] * device.z);
    const double length = n.length();
    n = length > 1e-300 && std::isfinite(length) ? n / length : OdGeVector3d(0, 0, 1);
    if (n.z < 0) n = -n;
    // The light comes from over the viewer's left shoulder; the wrapped term (0 for a face
    // turned straight away, 1 for one turned straight to it) tells every turn of a face apart.
    static const OdGeVector3d kToLight = OdGeVector3d(-0.3, 0.5, 0.8).normal();
    const double k = 0.5 + 0.5 * n.dotProduct(kToLight);
    if (s.coolToWarm) {
      const double cool[3] = {0.0, 0.0, 0.55 * 255.0}, warm[3] = {0.3 * 255.0, 0.3 * 255.0, 0.0};
      for (int i = 0; i < 3; ++i)
        rgb[i] = k * (warm[i] + 0.5 * rgb[i]) + (1.0 - k) * (cool[i] + 0.25 * rgb[i]);
    } else {
      // Never quite the full colour, so that a white face stays apart from a white background.
      const double intensity = 0.2 + 0.7 * k;
      for (double& c : rgb) c *= intensity;
    }
  }
  OdUInt32 out = opacity;
  for (int i = 0; i < 3; ++i) out |= OdUInt32(std::min(255.0, std::max(0.0, std::floor(rgb[i] + 0.5)))) << (8 * i);
  return out;
}

void OdGsBitmapVectorizeView::beginImageTexture(const OdGePoint3d& origin, const OdGeVector3d& u,
                                                const OdGeVector3d& v, const OdGiRasterImage* image,
                                                bool transparent)
{
  OdGsBitmapVectorizeDevice* device = bitmapDevice();
  if (!device || !image) return;
  OdGsBitonalColors bitonal;
  const bool twoColors = image->colorDepth() == 1;
  if (twoColors) {
    bitonal.foreground = m_color & 0xFFFFFF;
    const OdArray<OdUInt32>& palette = device->logicalPalette();
    if (transparent) {
      bitonal.clearBackground = true;
    } else if (effectiveTraits().m_drawFlags & 0x8000) {
      bitonal.background = deviceColor(subEntityTraits().secondaryTrueColor().color(), 0);
    } else {
      if (palette.empty()) throw OdError(eInvalidIndex);
      bitonal.background = palette[0] & 0xFFFFFF;
    }
  }
  const int bits = (transparent && (image->colorDepth() == 32 || twoColors)) ? 32 : 24;
  OdGsBitmapTexture texture;
  if (!odMakeBitmapTexture(*image, bits, twoColors ? &bitonal : nullptr, texture)) return;
  device->textureData() = texture.texels;
  device->setTextureBitsPerPixel(texture.bitsPerPixel);
  // Texels are sampled at the nearest one to a pixel's top left corner (device x and y, the
  // rasteriser's rows and columns), while each covers the square from its corner along u and v
  // (as on a page): the texture starts at the first texel's middle, and the sample point moves
  // to the pixel's middle, half a device pixel right and down.
  device->setTexture(texture.width, texture.height, texture.scanLineSize,
                     origin + (u + v) * 0.5 - OdGeVector3d(0.5, 0.5, 0.0), u, v);
}

void OdGsBitmapVectorizeView::endImageTexture()
{
  if (OdGsBitmapVectorizeDevice* device = bitmapDevice()) device->textureData().clear();
}

// Direct render output.

void OdGsBitmapVectorizeView::outputPoint(const OdGePoint3d& point, const OdUInt8* color)
{
  int x, y;
  if (bitmapDevice() && toPixel(point, x, y)) bitmapDevice()->setPixel(x, y, bytesColor(color, 255));
}

void OdGsBitmapVectorizeView::outputLine(const OdGePoint3d& a, const OdGePoint3d& b, const OdUInt8* color)
{
  int x0, y0, x1, y1;
  if (bitmapDevice() && toPixel(a, x0, y0) && toPixel(b, x1, y1))
    bitmapDevice()->drawLine(x0, y0, x1, y1, bytesColor(color, 255));
}

void OdGsBitmapVectorizeView::outputTriangle(const OdGePoint3d* p, const OdUInt8* color)
{
  int x[3], y[3];
  if (!bitmapDevice()) return;
  for (int i = 0; i < 3; ++i)
    if (!toPixel(p[i], x[i], y[i])) return;
  bitmapDevice()->fillTriangle(x[0], y[0], x[1], y[1], x[2], y[2], bytesColor(color, 255));
}

void OdGsBitmapVectorizeView::outputShadedTriangle(const OdGePoint3d* p, const OdUInt8* const* colors)
{
  int x[3], y[3];
  if (!bitmapDevice()) return;
  for (int i = 0; i < 3; ++i)
    if (!toPixel(p[i], x[i], y[i])) return;
  bitmapDevice()->fillShadedTriangle(x[0], y[0], bytesColor(colors[0], 0), x[1], y[1],
                                     bytesColor(colors[1], 0), x[2], y[2], bytesColor(colors[2], 0), 255);
}

void OdGsBitmapVectorizeView::outputPolygon(OdUInt32 count, const OdGePoint3d* points, const OdUInt8* color)
{
  for (OdUInt32 i = 1; i + 1 < count; ++i) {
    const OdGePoint3d t[3] = {points[0], points[i], points[i + 1]};
    outputTriangle(t, color);
  }
}

void OdGsBitmapVectorizeView::outputShadedPolygon(OdUInt32 count, const OdGePoint3d* points,
                                                  const OdUInt8* const* colors)
{
  for (OdUInt32 i = 1; i + 1 < count; ++i) {
    const OdGePoint3d t[3] = {points[0], points[i], points[i + 1]};
    const OdUInt8* c[3] = {colors[0], colors[i], colors[i + 1]};
    outputShadedTriangle(t, c);
  }
}

void OdGsBitmapVectorizeView::outputImage(const OdGePoint3d* corners, const OdGiRasterImage* image,
                                          const OdGePoint2d* uv)
{
  OdGsBitmapVectorizeDevice* device = bitmapDevice();
  if (!device || !image) return;
  OdGsBitmapTexture texture;
  if (!odMakeBitmapTexture(*image, 24, nullptr, texture)) return;
  device->textureData() = texture.texels;
  device->setTextureBitsPerPixel(24);
  device->setTextureSize(texture.width, texture.height, texture.scanLineSize);
  static const OdGePoint2d kWhole[4] = {OdGePoint2d(0, 0), OdGePoint2d(1, 0), OdGePoint2d(1, 1),
                                        OdGePoint2d(0, 1)};
  const OdGePoint2d* t = uv ? uv : kWhole;
  int x[4], y[4];
  bool ok = true;
  for (int i = 0; i < 4; ++i) ok = ok && toPixel(corners[i], x[i], y[i]);
  if (ok) {
    const auto p = [t](int i) { return OdGePoint3d(t[i].x, t[i].y, 0.0); };
    device->fillTexturedTriangleUV(x[0], y[0], p(0), x[1], y[1], p(1), x[2], y[2], p(2), true, true, 255);
    device->fillTexturedTriangleUV(x[0], y[0], p(0), x[2], y[2], p(2), x[3], y[3], p(3), true, true, 255);
  }
  endImageTexture();
}

OdUInt32 OdGsBitmapVectorizeView::supportedOutputs() const { return 0xFB; }
