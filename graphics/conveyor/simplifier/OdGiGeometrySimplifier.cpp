// OdGiGeometrySimplifier: fill decisions, straight primitives, curve tessellation, lightweight
// polylines, shells and meshes, text, shapes and raster frames.
#include "graphics/conveyor/simplifier/OdGiGeometrySimplifier.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <unordered_map>
#include <vector>
#include "geometry/OdGeCircArc3d.h"
#include "geometry/OdGeEllipArc3d.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeGlobals.h"
#include "geometry/OdGeInterval.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGeNurbCurve3d.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGeTess2.h"
#include "geometry/OdGeVector3d.h"
#include "graphics/conveyor/OdGiConveyorNode.h"
#include "graphics/conveyor/OdGiSubEntityTraitsValues.h"
#include "graphics/gi/OdGiContext.h"
#include "graphics/gi/OdGiEdgeData.h"
#include "graphics/gi/OdGiFaceData.h"
#include "graphics/gi/OdGiPolyline.h"
#include "graphics/gi/OdGiTextStyle.h"
#include "graphics/gs/OdGsView.h"
#include "graphics/conveyor/simplifier/OdGiFillTypeRestorer.h"
#include "runtime/OdError.h"
#include "runtime/OdError_InvalidIndex.h"
#include "runtime/font/OdFont.h"
#include "runtime/raster/OdGiRasterImage.h"

// Breaks circles, arcs, curves, lightweight polylines, shells, meshes, text and image frames down
// into polylines, polygons and triangles. Curves are sampled to the deviation in force and go on
// as point lists; with an extrusion these become a mesh or a prism shell. Shells and meshes ask
// faceFillMode whether to send faces, wires or both, setting face or edge traits on the way, and
// end in triangleOut and polylineOutIndexed. The draw context has to be set first, as mode, traits
// and fill come from it. Indexed output reads the vertex list stored by the shell or mesh being
// walked.
static const double kTwoPi = 6.283185307179586476925286766559;

namespace
{

// Restores a marker on every way out.
class MarkerScope
{
public:
  // The old value is copied before the new one is written, and the marker is held by reference, so
  // it must outlive the scope.
  MarkerScope(OdGsMarker& marker, OdGsMarker value) : m_marker(marker), m_saved(marker) { marker = value; }
  ~MarkerScope() { m_marker = m_saved; }

private:
  OdGsMarker& m_marker;
  OdGsMarker m_saved;
};
}  // namespace

// Every stage starts with the same five zero deviations: one shared array (copied on write), so
// that making a stage allocates none.
static const OdGeDoubleArray& zeroDeviations()
{
  static const OdGeDoubleArray zeros = [] {
    OdGeDoubleArray made(5);
    made.resize(5, 0.0);
    return made;
  }();
  return zeros;
}

OdGiGeometrySimplifier::OdGiGeometrySimplifier() : m_deviations(zeroDeviations()) {}

// The work arc is owned here; it stays null, which delete accepts, when no circle or circular arc
// was ever sent.
OdGiGeometrySimplifier::~OdGiGeometrySimplifier() { delete m_pTmpCircArc3d; }

// The triangles of the faces with holes that were cut before, by the shape of their loops in
// the face's plane: a face is cut as its points lie relative to its first point, on a grid about
// a billionth of its size, so that its triangles depend on that shape alone, and a face of the
// same loops and shape takes the triangles of the first one met. The characters of a text are
// such faces, the same few shapes over and over at other places; a face is drawn the same
// whatever was drawn before it.
class OdGiGeometrySimplifier::FaceShapes
{
public:
  // The shape of a face: its loops' sizes and its points relative to the first, on a grid a
  // power of two finer than the face; false for a face too large to keep or without extent.
  bool key(const OdGePoint2dArray& flat, const std::vector<OdInt32>& loops)
  {
    m_key.clear();
    const OdUInt32 n = flat.size();
    // Large faces are cut afresh rather than kept, so that one outline cannot take up much of the
    // store.
    if (n == 0 || n > kMostPoints) return false;
    double minX = flat[0].x, maxX = minX, minY = flat[0].y, maxY = minY;
    for (const OdGePoint2d& p : flat) {
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
    }
    const double size = std::max(maxX - minX, maxY - minY);
    if (!(size > 0.0) || !std::isfinite(size)) return false;
    // The cell is the power of two 30 steps below the size, so a coordinate relative to the first
    // point is less than 2^31 cells. A size of 5 has the exponent 2 and gives 2^-28, about 3.7e-9.
    // The cell itself is not in the key: squares of side 1 and side 2 both measure 2^30 cells and
    // share their triangles.
    const double cell = std::ldexp(1.0, std::ilogb(size) - 30);
    m_key.reserve(loops.size() + 2 * size_t(n) + 1);
    // The loop count and loop sizes come before the coordinates, so that the same points divided
    // into other loops make another key.
    m_key.push_back(std::int64_t(loops.size()));
    for (OdInt32 l : loops) m_key.push_back(l);
    m_shape.resize(n);
    for (OdUInt32 i = 0; i < n; ++i) {
      const std::int64_t x = std::llround((flat[i].x - flat[0].x) / cell);
      const std::int64_t y = std::llround((flat[i].y - flat[0].y) / cell);
      m_key.push_back(x);
      m_key.push_back(y);
      // The tessellator is given the rounded points, not the true ones. Two faces with equal keys
      // thus have the same input up to a power of two, and the kept triangles suit both.
      m_shape[i].set(double(x) * cell, double(y) * cell);
    }
    // The hash narrows the search only; find compares the whole key, so two shapes with one hash
    // are not mixed up.
    m_hash = 1469598103934665603ull;
    for (std::int64_t v : m_key) m_hash = (m_hash ^ std::uint64_t(v)) * 1099511628211ull;
    return true;
  }
  // The points of the last key's face as the tessellator takes them.
  const OdGePoint2dArray& shape() const { return m_shape; }
  // The triangles (indices into the face's points) of a face of the last key, or null.
  const std::vector<OdInt32>* find() const
  {
    // Works on the key and hash left by the last call of key, which must have returned true. The
    // pointer it gives points into the store and is lost when keep empties it.
    auto range = m_shapes.equal_range(m_hash);
    for (auto it = range.first; it != range.second; ++it)
      if (it->second.key == m_key) return &it->second.triangles;
    return nullptr;
  }
  // Keeps the triangles for the last key; all are dropped when the kept shapes grow too many.
  void keep(const std::vector<OdInt32>& triangles)
  {
    // The count is in stored integers, key and triangle indices together, not in bytes or faces.
    // When it passes the limit the store is emptied and the count starts again from the shape now
    // being added. There is no test for a shape already present, so keep belongs after a find that
    // gave null.
    m_kept += m_key.size() + triangles.size();
    if (m_kept > kMostKept) {
      m_shapes.clear();
      m_kept = m_key.size() + triangles.size();
    }
    m_shapes.emplace(m_hash, Shape{m_key, triangles});
  }

private:
  static const OdUInt32 kMostPoints = 1024;
  static const size_t kMostKept = size_t(1) << 20;
  struct Shape
  {
    std::vector<std::int64_t> key;
    std::vector<OdInt32> triangles;
  };
  std::unordered_multimap<std::uint64_t, Shape> m_shapes;
  std::vector<std::int64_t> m_key;
  OdGePoint2dArray m_shape;
  std::uint64_t m_hash = 0;
  size_t m_kept = 0;
};

// One arc is made on first use and shared by the circle and arc methods, each of which sets it
// anew. They read the points, centre and normal out of it before sending output, because a curve
// sent from within that output would overwrite it.
OdGeCircArc3d& OdGiGeometrySimplifier::workArc()
{
  if (!m_pTmpCircArc3d) m_pTmpCircArc3d = new OdGeCircArc3d();
  return *m_pTmpCircArc3d;
}

// Mode and traits are reset before the null test, so a null context leaves the 2D mode and no
// traits instead of those of the former context. The traits pointer belongs to the context.
void OdGiGeometrySimplifier::setDrawContext(OdGiConveyorContext* drawContext)
{
  m_pDrawCtx = drawContext;
  m_renderMode = k2DOptimized;
  m_pTraits = nullptr;
  if (!drawContext) return;
  if (const OdGsView* view = drawContext->gsView()) m_renderMode = view->mode();
  m_pTraits = &drawContext->subEntityTraits();
}

// The deviation object has precedence in deviationFor, so it is dropped here; otherwise the new
// array would have no effect.
void OdGiGeometrySimplifier::setDeviation(const OdGeDoubleArray& deviations)
{
  m_deviations = deviations;
  m_pDeviation = nullptr;
}

// Asks the deviation object where there is one, which can answer by place; the array gives one
// value per type wherever the point is. A type beyond the array's end throws instead of reading
// past it.
double OdGiGeometrySimplifier::deviationFor(OdGiDeviationType type, const OdGePoint3d& point) const
{
  if (m_pDeviation) return m_pDeviation->deviation(type, point);
  if (OdUInt32(type) >= m_deviations.size()) throw OdError_InvalidIndex();
  return m_deviations[OdUInt32(type)];
}

// Keeps the pointers without copying the data, so the caller's arrays must live as long as indexed
// output may read them. The count is the limit that the index checks in this class go by.
void OdGiGeometrySimplifier::setVertexData(OdInt32 numVertices, const OdGePoint3d* vertexList,
                                           const OdGiVertexData* vertexData)
{
  m_vertexCount = numVertices;
  m_vertexList = vertexList;
  m_vertexData = vertexData;
}

// Returns whether faces are filled, and sets whether edges are drawn and whether the fill takes
// the secondary colour. Without a context the flags are 0 and the fill type is never, which in
// each mode gives edges and no fill.
bool OdGiGeometrySimplifier::faceFillMode(bool& drawEdges, bool& secondaryFill) const
{
  OdUInt32 drawFlags = 0;
  OdGiFillType fillType = kOdGiFillNever;
  if (m_pDrawCtx) {
    const OdGiSubEntityTraitsValues& t = m_pDrawCtx->effectiveTraits();
    drawFlags = m_renderMode == kBoundingBox ? 0 : t.m_drawFlags;
    fillType = t.m_fillType;
  }
  const bool always = fillType == kOdGiFillAlways;
  // This flag overrides the render mode: with the fill type always there is a secondary fill and
  // no edges, otherwise edges alone. The bounding box mode cleared the flags above and so does not
  // come here.
  if (drawFlags & 0x8000) {
    secondaryFill = always;
    drawEdges = !secondaryFill;
    return secondaryFill;
  }
  secondaryFill = false;
  const bool flag10 = (drawFlags & 0x10) != 0;
  bool fill = false;
  drawEdges = true;
  switch (m_renderMode) {
    case k2DOptimized:
      fill = always;
      drawEdges = !always;
      break;
    case kWireframe:
      fill = flag10;
      drawEdges = !flag10;
      break;
    // With the 0x10 flag set, this mode gives neither fill nor edges, so a shell or mesh sends
    // nothing at all.
    case kHiddenLine:
      fill = !flag10 && always;
      drawEdges = !flag10;
      break;
    case kFlatShaded:
    case kGouraudShaded:
      fill = flag10 || always;
      drawEdges = !fill;
      break;
    // These differ from the plain shaded modes in one case: with the fill type always and the 0x10
    // flag clear, the edges are drawn over the fill.
    case kFlatShadedWithWireframe:
    case kGouraudShadedWithWireframe:
      fill = flag10 || always;
      drawEdges = !flag10;
      break;
    default:   // bounding box and unknown modes: edges only
      break;
  }
  return fill;
}

// Decides for circles, chords and sectors whether their points go out as a polygon or as a
// polyline. The shaded modes say no unless the 0x8000 flag is set, even where the fill type is
// always.
bool OdGiGeometrySimplifier::fillsClosedCurves() const
{
  if (!m_pDrawCtx) return false;
  const OdGiSubEntityTraitsValues& t = m_pDrawCtx->effectiveTraits();
  return t.m_fillType == kOdGiFillAlways &&
         (m_renderMode == k2DOptimized || m_renderMode == kHiddenLine || (t.m_drawFlags & 0x8000) != 0);
}

// Without an extrusion the points go straight to polylineOut under the given marker. With one, the
// line becomes a wall, a mesh with one row for each point and two columns, and the marker is not
// used.
void OdGiGeometrySimplifier::emitPolyline(OdInt32 numPoints, const OdGePoint3d* vertexList,
                                          const OdGeVector3d* normal, const OdGeVector3d* extrusion,
                                          OdGsMarker baseSubEntMarker)
{
  if (!extrusion || extrusion->isZeroLength()) {
    MarkerScope marker(m_currentMarker, baseSubEntMarker);
    polylineOut(numPoints, vertexList);
    return;
  }
  OdGePoint3dArray points;
  // Rows follow the line and columns the extrusion: 3 points give 6 vertices, with vertex 2 * i on
  // the line and 2 * i + 1 above it. A single point makes one row, which has no face but still
  // draws the line from the point to its moved copy.
  points.reserve(OdUInt32(2 * numPoints));
  for (OdInt32 i = 0; i < numPoints; ++i) {
    points.append(vertexList[i]);
    points.append(vertexList[i] + *extrusion);
  }
  emitMesh(numPoints, 2, points.getPtr(), nullptr, nullptr, nullptr);
}

// Sends a flat polygon, or a closed prism when there is an extrusion of some length. The prism
// goes through emitShell, so its faces and wires follow the same fill rules as a shell's.
void OdGiGeometrySimplifier::emitPolygon(OdInt32 numPoints, const OdGePoint3d* vertexList,
                                         const OdGeVector3d* normal, const OdGeVector3d* extrusion)
{
  if (extrusion && !extrusion->isZeroLength() && numPoints > 0) {
    // Caps and sides of the prism: the moved points first, then the points themselves.
    OdGePoint3dArray vertices;
    // The order of the vertices fixes the face list below: index i is a moved point and index
    // numPoints + i the point it came from.
    for (OdInt32 i = 0; i < numPoints; ++i) vertices.append(vertexList[i] + *extrusion);
    for (OdInt32 i = 0; i < numPoints; ++i) vertices.append(vertexList[i]);
    OdArray<OdInt32, OdMemoryAllocator<OdInt32>> faces;
    faces.append(numPoints);
    for (OdInt32 i = 0; i < numPoints; ++i) faces.append(i);
    faces.append(numPoints);
    // The second cap runs backwards, so that the two caps face opposite ways.
    for (OdInt32 i = 2 * numPoints - 1; i >= numPoints; --i) faces.append(i);
    for (OdInt32 i = 0; i + 1 < numPoints; ++i) {
      // Each side joins an edge of the moved cap to the same edge of the other one. For a square,
      // side 0 is 1, 0, 4, 5, and the closing side is 0, 3, 7, 4. The list then holds 7 * 4 + 2 =
      // 30 integers.
      const OdInt32 side[5] = {4, i + 1, i, numPoints + i, numPoints + i + 1};
      for (OdInt32 v : side) faces.append(v);
    }
    const OdInt32 closing[5] = {4, 0, numPoints - 1, 2 * numPoints - 1, numPoints};
    for (OdInt32 v : closing) faces.append(v);
    emitShell(2 * numPoints, vertices.getPtr(), OdInt32(faces.size()), faces.getPtr(), nullptr, nullptr, nullptr);
    return;
  }
  bool drawEdges = false, secondaryFill = false;
  // Taken when the flag and the fill type ask for a secondary fill, except in hidden line mode.
  // The context is told after each colour change, so that the fill and the outline go out with
  // their own colours.
  if (m_pDrawCtx && m_pTraits && (m_pDrawCtx->effectiveTraits().m_drawFlags & 0x8000) &&
      faceFillMode(drawEdges, secondaryFill) && m_renderMode != kHiddenLine) {
    // A filled face in the secondary colour, then its outline in the colour.
    const OdCmEntityColor color = m_pTraits->trueColor();
    m_pTraits->setTrueColor(m_pTraits->secondaryTrueColor());
    m_pDrawCtx->onTraitsModified();
    polygonOut(numPoints, vertexList, normal);
    m_pTraits->setTrueColor(color);
    m_pDrawCtx->onTraitsModified();
    OdGePoint3dArray closed;
    // polylineOut does not close a line, so the first point is repeated at the end.
    for (OdInt32 i = 0; i < numPoints; ++i) closed.append(vertexList[i]);
    if (numPoints > 0) closed.append(vertexList[0]);
    polylineOut(OdInt32(closed.size()), closed.getPtr());
    return;
  }
  polygonOut(numPoints, vertexList, normal);
}

// Looks the indices up in the stored vertex list and sends the points as one polyline. A bad index
// throws before anything is sent. The points lie in a shared work array that the next call
// refills, so a receiver that keeps them must copy them.
void OdGiGeometrySimplifier::polylineOutIndexed(OdInt32 numPoints, const OdInt32* vertexIndexList)
{
  m_workPoints.clear();
  for (OdInt32 i = 0; i < numPoints; ++i) {
    const OdInt32 index = vertexIndexList[i];
    if (index < 0 || index >= m_vertexCount) throw OdError(eInvalidIndex);
    m_workPoints.append(m_vertexList[index]);
  }
  polylineOut(numPoints, m_workPoints.getPtr());
}

// Plain lines end here, and this body discards them.
void OdGiGeometrySimplifier::polylineOut(OdInt32, const OdGePoint3d*) {}

// Fewer than three points enclose nothing and go out as a line. Others become a shell of one face,
// with the list n, 0, 1, up to n - 1. Face data is handed on only when there is a normal to carry.
void OdGiGeometrySimplifier::polygonOut(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d* normal)
{
  if (numPoints < 3) {
    polylineOut(numPoints, vertexList);
    return;
  }
  OdArray<OdInt32, OdMemoryAllocator<OdInt32>> faces;
  faces.append(numPoints);
  for (OdInt32 i = 0; i < numPoints; ++i) faces.append(i);
  OdGiFaceData faceData;
  faceData.setNormals(normal);
  emitShell(numPoints, vertexList, numPoints + 1, faces.getPtr(), nullptr, normal ? &faceData : nullptr, nullptr);
}

// Copies the three corners out of the stored vertex list before passing them on, and throws on an
// index outside it.
void OdGiGeometrySimplifier::triangleOut(const OdInt32* vertices, const OdGeVector3d* normal)
{
  OdGePoint3d points[3];
  for (int i = 0; i < 3; ++i) {
    if (vertices[i] < 0 || vertices[i] >= m_vertexCount) throw OdError(eInvalidIndex);
    points[i] = m_vertexList[vertices[i]];
  }
  polygonOut(3, points, normal);
}

// The first integer of the entry is the number of corners and the indices follow it. Just this one
// loop is read; holes behind it are not.
void OdGiGeometrySimplifier::polygonOutIndexed(const OdInt32* faceListEntry, const OdInt32*,
                                               const OdGeVector3d* normal)
{
  const OdInt32 count = faceListEntry[0];
  OdGePoint3dArray points;
  for (OdInt32 i = 1; i <= count; ++i) {
    const OdInt32 index = faceListEntry[i];
    if (index < 0 || index >= m_vertexCount) throw OdError(eInvalidIndex);
    points.append(m_vertexList[index]);
  }
  polygonOut(count, points.getPtr(), normal);
}

// Puts one face's values into the traits and returns whether the face is to be drawn. Without face
// data, traits or a context there is nothing to set and the face is drawn. The arrays are indexed
// by face, a face and its holes counting as one.
bool OdGiGeometrySimplifier::applyFaceTraits(const OdGiFaceData* faceData, OdInt32 faceIndex)
{
  if (!faceData || !m_pTraits || !m_pDrawCtx) return true;
  bool changed = false;
  // The marker is set before the visibility test, so even an invisible face leaves its marker in
  // the traits; the context is not told of it then.
  if (const OdGsMarker* markers = faceData->selectionMarkers()) {
    m_pTraits->setSelectionMarker(markers[faceIndex]);
    changed = true;
  }
  if (const OdUInt8* visibility = faceData->visibility())
    if (visibility[faceIndex] == kOdGiInvisible) return false;
  if (const OdUInt16* colors = faceData->colors()) m_pTraits->setColor(colors[faceIndex]), changed = true;
  if (const OdCmEntityColor* colors = faceData->trueColors()) m_pTraits->setTrueColor(colors[faceIndex]), changed = true;
  if (OdDbStub* const* layers = faceData->layerIds()) m_pTraits->setLayer(layers[faceIndex]), changed = true;
  if (OdDbStub* const* materials = faceData->materials()) m_pTraits->setMaterial(materials[faceIndex]), changed = true;
  if (const OdGiMapperData* mappers = faceData->mappers()) m_pTraits->setMapper(&mappers[faceIndex]), changed = true;
  if (const OdUInt32* transparency = faceData->transparency())
    m_pTraits->setTransparency(transparency[faceIndex]), changed = true;
  // Read after setLayer, because the layer flags have to be those of the face's own layer. A face
  // on a layer that is not shown costs no notification.
  const bool visible = (m_pDrawCtx->effectiveTraits().m_layerFlags & 0x3) == 0;
  if (changed && visible) m_pDrawCtx->onTraitsModified();
  return visible;
}

// The same for one edge, with a linetype in place of the face's material, mapper and transparency.
// The index counts edges through the whole shell or mesh, not within one face.
bool OdGiGeometrySimplifier::applyEdgeTraits(const OdGiEdgeData* edgeData, OdInt32 edgeIndex)
{
  if (!edgeData || !m_pTraits || !m_pDrawCtx) return true;
  bool changed = false;
  if (const OdGsMarker* markers = edgeData->selectionMarkers()) {
    m_pTraits->setSelectionMarker(markers[edgeIndex]);
    changed = true;
  }
  if (const OdUInt8* visibility = edgeData->visibility())
    if (visibility[edgeIndex] == kOdGiInvisible) return false;
  if (const OdUInt16* colors = edgeData->colors()) m_pTraits->setColor(colors[edgeIndex]), changed = true;
  if (const OdCmEntityColor* colors = edgeData->trueColors()) m_pTraits->setTrueColor(colors[edgeIndex]), changed = true;
  if (OdDbStub* const* layers = edgeData->layerIds()) m_pTraits->setLayer(layers[edgeIndex]), changed = true;
  if (OdDbStub* const* linetypes = edgeData->linetypeIds()) m_pTraits->setLineType(linetypes[edgeIndex]), changed = true;
  const bool visible = (m_pDrawCtx->effectiveTraits().m_layerFlags & 0x3) == 0;
  if (changed && visible) m_pDrawCtx->onTraitsModified();
  return visible;
}

// Shells.

// A face list whose loop counts run past its end (or cannot be negated) has no faces to walk.
static void checkFaceList(const OdInt32* faceList, OdInt32 faceListSize)
{
  // Run before a shell is walked, so that the walks after it can step from count to count without
  // testing the end again. An empty list passes, whatever its pointer.
  if (faceListSize > 0 && !faceList) throw OdError(eInvalidIndex);
  for (OdInt32 pos = 0; pos < faceListSize;) {
    const OdInt32 count = faceList[pos];
    // The smallest integer is refused first because its absolute value does not fit the type. In
    // the list 4, 0, 1, 2 the count 4 exceeds the 3 integers left after it and throws; with 3 in
    // front the list passes.
    if (count == INT32_MIN || std::abs(count) > faceListSize - pos - 1) throw OdError(eInvalidIndex);
    pos += 1 + std::abs(count);
  }
}

void OdGiGeometrySimplifier::emitShell(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize,
                                       const OdInt32* faceList, const OdGiEdgeData* edgeData,
                                       const OdGiFaceData* faceData, const OdGiVertexData* vertexData)
{
  // Checks come first, so a bad list throws before the stored vertices, the traits or the output
  // are touched. Vertex indices are not checked here but where they are used.
  checkFaceList(faceList, faceListSize);
  setVertexData(numVertices, vertexList, vertexData);
  bool drawEdges = true, secondaryFill = false;
  const bool fill = faceFillMode(drawEdges, secondaryFill);
  // Faces go out in the secondary colour and wires in the colour that was set before, so the
  // outline lies over its fill. The wires are drawn although faceFillMode cleared drawEdges for
  // this case.
  if (secondaryFill && m_pTraits && m_pDrawCtx) {
    const OdCmEntityColor color = m_pTraits->trueColor();
    m_pTraits->setTrueColor(m_pTraits->secondaryTrueColor());
    m_pDrawCtx->onTraitsModified();
    generateShellFaces(faceListSize, faceList, edgeData, faceData);
    m_pTraits->setTrueColor(color);
    m_pDrawCtx->onTraitsModified();
    generateShellWires(faceListSize, faceList, edgeData, faceData);
    return;
  }
  if (fill) generateShellFaces(faceListSize, faceList, edgeData, faceData);
  if (drawEdges) generateShellWires(faceListSize, faceList, edgeData, faceData);
}

// Length in integers of the face starting at `pos` together with the holes that follow it.
static OdInt32 faceWithHolesLength(const OdInt32* faceList, OdInt32 faceListSize, OdInt32 pos)
{
  // A positive count starts a face, and the negative counts directly after it are its holes. The
  // list 4, 0, 1, 2, 3, -3, 4, 5, 6 is one face of length 5 + 4 = 9.
  OdInt32 end = pos + 1 + std::abs(faceList[pos]);
  while (end < faceListSize && faceList[end] < 0) end += 1 + (-faceList[end]);
  return end - pos;
}


// Walks the faces with their holes and hands each group to shellFaceOut. A regeneration abort ends
// the walk between two faces, so those already sent stay sent.
void OdGiGeometrySimplifier::generateShellFaces(OdInt32 faceListSize, const OdInt32* faceList,
                                                const OdGiEdgeData*, const OdGiFaceData* faceData)
{
  if (m_pDrawCtx) m_pTraits = &m_pDrawCtx->subEntityTraits();
  const OdGeVector3d* normals = faceData ? faceData->normals() : nullptr;
  const bool perFace = faceData && (faceData->colors() || faceData->trueColors() || faceData->layerIds() ||
                                    faceData->selectionMarkers() || faceData->visibility() ||
                                    faceData->materials() || faceData->mappers() || faceData->transparency());
  // Data without any array that varies by face, such as normals alone, is applied once before the
  // walk. This tests the layer one time, and a hidden layer drops all faces at once.
  if (!perFace && !applyFaceTraits(faceData, 0)) return;
  OdInt32 face = 0;
  for (OdInt32 pos = 0; pos < faceListSize; ++face) {
    const OdInt32 length = faceWithHolesLength(faceList, faceListSize, pos);
    if (m_pDrawCtx && m_pDrawCtx->regenAbort()) return;
    if (!perFace || applyFaceTraits(faceData, face)) shellFaceOut(length, faceList + pos, normals ? normals + face : nullptr);
    pos += length;
  }
}

// The normal of a loop, summed over the fan from its first vertex.
static bool loopNormal(const OdGePoint3d* vertices, const OdInt32* indices, OdInt32 count, OdGeVector3d& normal)
{
  // The fan's terms are sorted by direction: those that agree with the sum so far go into first
  // and the opposed ones into second. At a concave corner the fan folds back, and its term then
  // counts against the rest in the total.
  OdGeVector3d first, second;
  const OdGePoint3d& p0 = vertices[indices[0]];
  for (OdInt32 k = 1; k + 1 < count; ++k) {
    const OdGeVector3d term = (vertices[indices[k + 1]] - p0).crossProduct(vertices[indices[k]] - p0);
    if (term.dotProduct(first) >= 0.0)
      first += term;
    else
      second += term;
  }
  normal = first + second;
  int status = 0;
  normal.normalize(odGeZeroTolerance, status);
  // When the two sums cancel out, the second alone gives the direction. A failure there as well
  // means that the loop spans no area, and the caller skips the face.
  if (status != 0) {
    normal = second;
    normal.normalize(odGeZeroTolerance, status);
  }
  return status == 0;
}

// Cuts one face with its holes into triangles and sends them through triangleOut. The plane is
// worked out from the outer loop even when a normal is given; the given one is just passed on with
// the triangles. Fewer than three corners in the outer loop make no face.
void OdGiGeometrySimplifier::shellFaceOut(OdInt32 faceListSize, const OdInt32* faceList, const OdGeVector3d* normal)
{
  const OdInt32 count = faceList[0];
  if (count < 3) return;
  // All indices are checked, holes included, before the vertices are read and before a triangle
  // goes out, so a bad face throws without being half drawn.
  for (OdInt32 at = 0; at < faceListSize; at += 1 + std::abs(faceList[at]))
    for (OdInt32 k = 1; k <= std::abs(faceList[at]); ++k)
      if (faceList[at + k] < 0 || faceList[at + k] >= m_vertexCount) throw OdError(eInvalidIndex);
  // A triangle without holes needs no cutting. The length of 4 is the count and its three indices;
  // a triangle with a hole is longer and goes on below.
  if (count == 3 && faceListSize == 4) {
    triangleOut(faceList + 1, normal);
    return;
  }
  OdGeVector3d own;
  if (!loopNormal(m_vertexList, faceList + 1, count, own)) return;   // collinear: nothing to fill
  const OdGeVector3d* out = normal ? normal : &own;
  // Two axes at right angles in the face's plane. The points measured along them are flat
  // coordinates in which lengths and angles are kept.
  OdGeVector3d xAxis = own.perpVector();
  xAxis.normalize();
  const OdGeVector3d yAxis = own.crossProduct(xAxis);
  // The flat points and the shell indices run in step: position k in one is position k in the
  // other. The tessellator's indices are such positions, and the emit step turns them back into
  // vertices of the shell.
  OdGePoint2dArray flat;
  OdArray<OdInt32> global;
  std::vector<OdInt32> loops;
  flat.reserve(OdUInt32(faceListSize));
  global.reserve(OdUInt32(faceListSize));
  for (OdInt32 at = 0; at < faceListSize; at += 1 + std::abs(faceList[at])) {
    const OdInt32 n = std::abs(faceList[at]);
    // Loops of one or two points enclose no area and are left out of the points and the sizes
    // alike, so that both still match.
    if (n < 3) continue;
    loops.push_back(n);
    for (OdInt32 k = 1; k <= n; ++k) {
      const OdGeVector3d v = m_vertexList[faceList[at + k]].asVector();
      flat.append(OdGePoint2d(v.dotProduct(xAxis), v.dotProduct(yAxis)));
      global.append(faceList[at + k]);
    }
  }
  if (loops.empty()) return;
  auto emit = [&](const std::vector<OdInt32>& local) {
    for (size_t k = 0; k + 2 < local.size(); k += 3) {
      const OdInt32 triangle[3] = {global[OdUInt32(local[k])], global[OdUInt32(local[k + 1])],
                                   global[OdUInt32(local[k + 2])]};
      triangleOut(triangle, out);
    }
  };
  // The store is made with the first face that needs cutting and serves all later faces of this
  // simplifier.
  if (!m_faceShapes) m_faceShapes.reset(new FaceShapes);
  const bool keyed = m_faceShapes->key(flat, loops);
  if (keyed) {
    if (const std::vector<OdInt32>* known = m_faceShapes->find()) {
      const std::vector<OdInt32> triangles = *known;  // the output may reach this simplifier again
      emit(triangles);
      return;
    }
  }
  // The loops seen in the face's plane, cut by the contour tessellator into convex rings (holes
  // taken out), each emitted as a fan.
  OdGeTess2::OptimizedHolder holder(2 * faceListSize + 8, 8);
  OdGeTess2::Contour* first = nullptr;
  OdGeTess2::Contour* last = nullptr;
  OdInt32 next = 0;
  for (OdInt32 n : loops) {
    OdGeTess2::Contour* contour = OdGeTess2::Contour::createContour(nullptr, true, &holder);
    // The numbering runs on through the loops. An outer loop of 4 takes 0 to 3 and a hole of 3
    // takes 4 to 6, as in the flat points.
    for (OdInt32 k = 0; k < n; ++k) contour->addVertex(next++, 0);
    if (last) last->next = contour;
    else first = contour;
    last = contour;
  }
  // A keyed face is cut from its rounded shape, which makes the triangles fit the other faces with
  // that key. A face that is not keyed is cut from its own points.
  const OdGePoint2d* points = keyed ? m_faceShapes->shape().getPtr() : flat.getPtr();
  for (OdGeTess2::Contour* c = first; c; c = c->next) c->points = points;
  std::vector<OdInt32> triangles;
  for (OdGeTess2::Contour* ring = first->tessellate(0, -1.0); ring; ring = ring->next) {
    const OdGeTess2::Vertex* apex = ring->head;
    const OdUInt32 n = ring->vertexCount();
    if (!apex || n < 3) continue;
    const OdGeTess2::Vertex* v = apex->next;
    // A convex ring of n corners gives n - 2 triangles around its first one: five corners give 0 1
    // 2, 0 2 3 and 0 3 4.
    for (OdUInt32 k = 2; k < n; ++k, v = v->next) {
      triangles.push_back(apex->index);
      triangles.push_back(v->index);
      triangles.push_back(v->next->index);
    }
  }
  // Kept before the output, which may reach this simplifier again and key another face.
  if (keyed) m_faceShapes->keep(triangles);
  emit(triangles);
}

// Draws the outlines of the loops, holes included. With edge data each edge goes out as its own
// segment, since its traits may differ from those of its neighbours; without it a loop goes out in
// as few polylines as it can.
void OdGiGeometrySimplifier::generateShellWires(OdInt32 faceListSize, const OdInt32* faceList,
                                                const OdGiEdgeData* edgeData, const OdGiFaceData* faceData)
{
  if (m_pDrawCtx) m_pTraits = &m_pDrawCtx->subEntityTraits();
  OdInt32 face = 0;
  OdInt32 edge = 0;
  for (OdInt32 pos = 0; pos < faceListSize; ++face) {
    if (m_pDrawCtx && m_pDrawCtx->regenAbort()) return;
    const OdInt32 length = faceWithHolesLength(faceList, faceListSize, pos);
    const bool show = applyFaceTraits(faceData, face);
    for (OdInt32 loop = pos; loop < pos + length; loop += 1 + std::abs(faceList[loop])) {
      const OdInt32 n = std::abs(faceList[loop]);
      const OdInt32* v = faceList + loop + 1;
      // The edges of a hidden face still count, because edge data is numbered through the whole
      // list. After a hidden quad the next loop begins with edge 4.
      if (!show) {
        edge += n < 3 ? 1 : n;
        continue;
      }
      if (edgeData && m_pTraits) {
        for (OdInt32 k = 0; k < n; ++k, ++edge) {
          const OdInt32 pair[2] = {v[k], v[(k + 1) % n]};
          if (applyEdgeTraits(edgeData, edge)) polylineOutIndexed(2, pair);
        }
        continue;
      }
      edge += n;
      // Triangles and quads go out closed in one polyline. A triangle fills four places of the
      // array, and the fifth is not sent.
      if (n == 3 || n == 4) {
        OdInt32 closed[5] = {v[0], v[1], v[2], n == 4 ? v[3] : v[0], v[0]};
        polylineOutIndexed(n + 1, closed);
      } else if (n > 0) {
        // A longer loop goes out as it stands in the face list, without a copy, and its last edge
        // follows as a segment of its own.
        polylineOutIndexed(n, v);
        const OdInt32 closing[2] = {v[n - 1], v[0]};
        polylineOutIndexed(2, closing);
      }
    }
    pos += length;
  }
}

// Meshes.

void OdGiGeometrySimplifier::emitMesh(OdInt32 numRows, OdInt32 numColumns, const OdGePoint3d* vertexList,
                                      const OdGiEdgeData* edgeData, const OdGiFaceData* faceData,
                                      const OdGiVertexData* vertexData)
{
  // An empty grid is ignored before the vertex list is stored. Vertices lie row by row, so the one
  // in row r and column c has the index r * numColumns + c.
  if (numRows <= 0 || numColumns <= 0) return;
  setVertexData(numRows * numColumns, vertexList, vertexData);
  bool drawEdges = true, secondaryFill = false;
  if (faceFillMode(drawEdges, secondaryFill)) generateMeshFaces(numRows, numColumns, faceData);
  if (drawEdges) generateMeshWires(numRows, numColumns, edgeData, faceData);
}

void OdGiGeometrySimplifier::generateMeshFaces(OdInt32 numRows, OdInt32 numColumns, const OdGiFaceData* faceData)
{
  // A face needs two rows and two columns; a single row or column has wires only.
  if (numRows < 2 || numColumns < 2) return;
  const OdGeVector3d* normals = faceData ? faceData->normals() : nullptr;
  for (OdInt32 r = 0; r + 1 < numRows; ++r) {
    for (OdInt32 c = 0; c + 1 < numColumns; ++c) {
      if (m_pDrawCtx && m_pDrawCtx->regenAbort()) return;
      // Faces are numbered row by row with one fewer per row than there are columns. In 3 rows of
      // 4, the cell in row 1 and column 2 is face 1 * 3 + 2 = 5, while its first vertex is 1 * 4 +
      // 2 = 6.
      const OdInt32 face = r * (numColumns - 1) + c;
      if (!applyFaceTraits(faceData, face)) continue;
      const OdInt32 h = r * numColumns + c;
      // The corners go in grid order, not around the cell: for that cell they are 6, 7, 10, 11.
      // meshFaceOut counts on this order.
      const OdInt32 quad[4] = {h, h + 1, h + numColumns, h + numColumns + 1};
      meshFaceOut(quad, normals ? normals + face : nullptr);
    }
  }
}

// Splits the cell along the diagonal between its second and third corner. With the corners 6, 7,
// 10, 11 the triangles are 6, 7, 10 and 11, 10, 7, which turn the same way.
void OdGiGeometrySimplifier::meshFaceOut(const OdInt32* faceList, const OdGeVector3d* normal)
{
  const OdInt32 first[3] = {faceList[0], faceList[1], faceList[2]};
  const OdInt32 second[3] = {faceList[3], faceList[2], faceList[1]};
  triangleOut(first, normal);
  triangleOut(second, normal);
}

// Has three ways to draw the grid: edge by edge where edge data gives traits, cell by cell where
// faces can be hidden, and otherwise by whole rows with single segments between them.
void OdGiGeometrySimplifier::generateMeshWires(OdInt32 numRows, OdInt32 numColumns, const OdGiEdgeData* edgeData,
                                               const OdGiFaceData* faceData)
{
  const OdInt32 R = numRows, C = numColumns;
  if (edgeData && m_pTraits) {
    // Edges along the rows are numbered first, row by row, and those along the columns after them,
    // column by column. In 3 rows of 4 the row edges are 0 to 8 and the column edges 9 to 16; the
    // one from row 1 in column 3 is 9 + 3 * 2 + 1 = 16.
    auto horizontal = [&](OdInt32 r, OdInt32 c) {
      const OdInt32 pair[2] = {r * C + c, r * C + c + 1};
      if (applyEdgeTraits(edgeData, r * (C - 1) + c)) polylineOutIndexed(2, pair);
    };
    auto vertical = [&](OdInt32 r, OdInt32 c) {
      const OdInt32 pair[2] = {r * C + c, (r + 1) * C + c};
      if (applyEdgeTraits(edgeData, R * (C - 1) + c * (R - 1) + r)) polylineOutIndexed(2, pair);
    };
    for (OdInt32 r = 0; r + 1 < R; ++r) {
      for (OdInt32 c = 0; c + 1 < C; ++c) {
        if (m_pDrawCtx && m_pDrawCtx->regenAbort()) return;
        horizontal(r, c);
        vertical(r, c);
      }
    }
    // The cells above drew their first row edge and first column edge. The last column and the
    // last row are still missing, and drawing them here sends each edge once.
    for (OdInt32 r = 0; r + 1 < R; ++r) vertical(r, C - 1);
    for (OdInt32 c = 0; c + 1 < C; ++c) horizontal(R - 1, c);
    return;
  }
  // A hidden cell must not lose the edges it shares with a visible one, so each visible cell is
  // outlined in full. An edge between two visible cells is drawn twice.
  if (faceData && faceData->visibility()) {
    for (OdInt32 r = 0; r + 1 < R; ++r)
      for (OdInt32 c = 0; c + 1 < C; ++c) {
        if (!applyFaceTraits(faceData, r * (C - 1) + c)) continue;
        const OdInt32 h = r * C + c;
        const OdInt32 outline[5] = {h, h + 1, h + C + 1, h + C, h};
        polylineOutIndexed(5, outline);
      }
    return;
  }
  OdArray<OdInt32, OdMemoryAllocator<OdInt32>> row;
  for (OdInt32 r = 0; r < R; ++r) {
    if (m_pDrawCtx && m_pDrawCtx->regenAbort()) return;
    // Segments lead down to the next row, so the last row has none.
    if (r + 1 < R)
      for (OdInt32 c = 0; c < C; ++c) {
        const OdInt32 pair[2] = {r * C + c, (r + 1) * C + c};
        polylineOutIndexed(2, pair);
      }
    row.clear();
    for (OdInt32 c = 0; c < C; ++c) row.append(r * C + c);
    // A row of one point is no line. A grid of one column is drawn by the segments between its
    // rows alone.
    if (C > 1) polylineOutIndexed(C, row.getPtr());
  }
}

// Curves.

void OdGiGeometrySimplifier::emitCircleThroughPoints(const OdGePoint3d& firstPoint, const OdGePoint3d& secondPoint,
                                                     const OdGePoint3d& thirdPoint, const OdGeVector3d* extrusion)
{
  int status = 0;
  OdGeCircArc3d& arc = workArc();
  arc.set(firstPoint, secondPoint, thirdPoint, status);
  // Points that fix no circle are drawn as the line through them, without normal, extrusion or
  // fill.
  if (status != 0) {
    const OdGePoint3d points[3] = {firstPoint, secondPoint, thirdPoint};
    emitPolyline(3, points, nullptr, nullptr, -1);
    return;
  }
  // The arc through the points ends at the third one; setting the angles opens it to the full
  // circle.
  arc.setAngles(0.0, kTwoPi);
  OdGePoint3dArray points;
  arc.getSamplePoints(0.0, kTwoPi, deviationFor(kOdGiMaxDevForCircle, secondPoint), points);
  // The end is made equal to the start, because rounding in the samples could leave a small gap.
  if (points.size() > 1) points[points.size() - 1] = points[0];
  const OdGeVector3d normal = arc.normal();
  if (fillsClosedCurves())
    emitPolygon(OdInt32(points.size()), points.getPtr(), &normal, extrusion);
  else
    emitPolyline(OdInt32(points.size()), points.getPtr(), &normal, extrusion, -1);
}

void OdGiGeometrySimplifier::emitCircle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                        const OdGeVector3d* extrusion)
{
  OdGeCircArc3d& arc = workArc();
  // The full circle is sampled whatever the sign or size of the radius; there is no test here for
  // a radius below the deviation, as there is for arcs.
  arc.set(center, normal, radius);
  OdGePoint3dArray points;
  arc.getSamplePoints(0.0, kTwoPi, deviationFor(kOdGiMaxDevForCircle, center), points);
  if (points.size() > 1) points[points.size() - 1] = points[0];
  if (fillsClosedCurves())
    emitPolygon(OdInt32(points.size()), points.getPtr(), &normal, extrusion);
  else
    emitPolyline(OdInt32(points.size()), points.getPtr(), &normal, extrusion, -1);
}

void OdGiGeometrySimplifier::emitArcThroughPoints(const OdGePoint3d& firstPoint, const OdGePoint3d& secondPoint,
                                                  const OdGePoint3d& thirdPoint, OdGiArcType arcType,
                                                  const OdGeVector3d* extrusion)
{
  int status = 0;
  OdGeCircArc3d& arc = workArc();
  arc.set(firstPoint, secondPoint, thirdPoint, status);
  // Points that fix no arc give the straight line from the first to the third, and the middle one
  // is dropped.
  if (status != 0) {
    const OdGePoint3d points[2] = {firstPoint, thirdPoint};
    emitPolyline(2, points, nullptr, nullptr, -1);
    return;
  }
  OdGePoint3dArray points;
  OdGeInterval interval(1e-12);
  arc.getInterval(interval);
  arc.getSamplePoints(interval.lowerBound(), interval.upperBound(), deviationFor(kOdGiMaxDevForCircle, arc.center()),
                      points);
  // The outer samples are replaced by the given points, so that the arc meets its neighbours
  // exactly and not within rounding.
  if (!points.isEmpty()) {
    points[0] = firstPoint;
    points[points.size() - 1] = thirdPoint;
  }
  const OdGeVector3d normal = arc.normal();
  emitArcPoints(arcType, arc.center(), points, &normal, extrusion);
}

void OdGiGeometrySimplifier::emitCircularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                             const OdGeVector3d& startVector, double sweepAngle, OdGiArcType arcType,
                                             const OdGeVector3d* extrusion)
{
  OdGeCircArc3d& arc = workArc();
  arc.set(center, normal, startVector, radius, 0.0, sweepAngle);
  const double d = deviationFor(kOdGiMaxDevForCircle, center);
  // An arc no larger than the deviation cannot be told from its chord. With a deviation of 0.1 and
  // a radius of 0.05 two points are sent, without extrusion and whatever the arc type.
  if (radius >= -d && radius <= d) {
    const OdGePoint3d chord[2] = {arc.startPoint(), arc.endPoint()};
    emitPolyline(2, chord, nullptr, nullptr, -1);
    return;
  }
  OdGePoint3dArray points;
  OdGeInterval interval(1e-12);
  arc.getInterval(interval);
  arc.getSamplePoints(interval.lowerBound(), interval.upperBound(), d, points);
  emitArcPoints(arcType, center, points, &normal, extrusion);
}

// The overrides, when given, are two points that replace the first and last sample, for a caller
// that knows the exact ends.
void OdGiGeometrySimplifier::emitEllipArc(const OdGeEllipArc3d& ellipArc, const OdGePoint3d* endPointOverrides,
                                          OdGiArcType arcType, const OdGeVector3d* extrusion)
{
  OdGePoint3dArray points;
  ellipArc.getSamplePoints(ellipArc.startAng(), ellipArc.endAng(),
                           deviationFor(kOdGiMaxDevForCurve, ellipArc.center()), points);
  if (endPointOverrides && !points.isEmpty()) {
    points[0] = endPointOverrides[0];
    points[points.size() - 1] = endPointOverrides[1];
  }
  const OdGeVector3d normal = ellipArc.normal();
  // An ellipse with a radius of zero is flattened to a line and has no plane, so no normal is
  // passed on.
  const bool hasNormal = ellipArc.majorRadius() > 0.0 && ellipArc.minorRadius() > 0.0;
  emitArcPoints(arcType, ellipArc.center(), points, hasNormal ? &normal : nullptr, extrusion);
}

// Finishes sampled circular and elliptical arcs by their type. The points are the caller's array
// and may be added to here.
void OdGiGeometrySimplifier::emitArcPoints(OdGiArcType arcType, const OdGePoint3d& center, OdGePoint3dArray& points,
                                           const OdGeVector3d* normal, const OdGeVector3d* extrusion)
{
  switch (arcType) {
    case kOdGiArcSimple:
      emitPolyline(OdInt32(points.size()), points.getPtr(), normal, extrusion, -1);
      return;
    case kOdGiArcSector:
      // With the centre added as the last point, closing the chord form draws both radii: from the
      // end to the centre and from there to the start.
      points.append(center);
      // A sector is the chord form of the arc and its centre.
      emitArcPoints(kOdGiArcChord, center, points, normal, extrusion);
      return;
    case kOdGiArcChord:
      if (fillsClosedCurves()) {
        emitPolygon(OdInt32(points.size()), points.getPtr(), normal, extrusion);
        return;
      }
      // A polygon closes itself, but an outline needs its first point again. Two points are left
      // as one line, and samples that already end where they began get no second closing point.
      if (points.size() > 2 && !points.first().isEqualTo(points.last())) points.append(points.first());
      emitPolyline(OdInt32(points.size()), points.getPtr(), normal, extrusion, -1);
      return;
  }
}

// Sends the curve as an open polyline without normal or extrusion; it is not filled even when its
// ends meet. A curve without control points sends nothing.
void OdGiGeometrySimplifier::emitNurbs(const OdGeNurbCurve3d& nurbsCurve)
{
  const int count = nurbsCurve.numControlPoints();
  if (count == 0) return;
  double d = deviationFor(kOdGiMaxDevForCurve, nurbsCurve.controlPointAt(0));
  if (d != 0.0) {
    OdGeExtents3d box;
    for (int i = 0; i < count; ++i) box.addPoint(nurbsCurve.controlPointAt(i));
    const OdGeVector3d size = box.maxPoint() - box.minPoint();
    // The size is the longest side of the box around the control points, which costs less to find
    // than the box of the curve itself.
    double extent = 0.0;
    for (double s : {size.x, size.y, size.z})
      if (s > extent + 1e-10) extent = s;
    // In 2D the tolerance is made finer before the lower limit is applied, so the limit has the
    // last word. A curve 1000 long with a deviation of 0.1 gets 0.0007 here and is then raised to
    // 0.01. A deviation of 0 skips both steps and is passed on as it is.
    if (m_renderMode == k2DOptimized) d *= 0.007;
    // The tolerance is not finer than a hundred-thousandth of the curve's size.
    if (extent * 0.00001 > d + 1e-10) d = extent * 0.00001;
  }
  OdGePoint3dArray points;
  nurbsCurve.getSamplePoints(nurbsCurve.startParam(), nurbsCurve.endParam(), d, points);
  if (!points.isEmpty()) emitPolyline(OdInt32(points.size()), points.getPtr(), nullptr, nullptr, -1);
}

namespace
{

// One segment of a lightweight polyline, in the polyline's own plane.
struct PlineSegment
{
  // kNone is the default and stands for no segment, as after the last one drawn. It fails the kind
  // tests for lines and arcs, so no joint is tried with it.
  enum Kind { kNone, kLine, kArc, kCoincident };
  Kind kind = kNone;
  OdGePoint2d start, end;
  double startWidth = 0.0, endWidth = 0.0;
  OdGePoint2d center;   // arcs: the centre, the radius and the signed included angle
  double radius = 0.0, sweep = 0.0;
  // Either end is enough to make a segment wide, so one that tapers to a point still counts as
  // wide.
  bool wide() const { return std::fabs(startWidth) > 1e-10 || std::fabs(endWidth) > 1e-10; }
  bool evenWidth() const { return std::fabs(startWidth - endWidth) <= 1e-10; }
};

// Reads one segment with its widths and, for a bulge, its arc. A constant width goes before the
// widths stored at the vertices.
PlineSegment readPlineSegment(const OdGiPolyline& polyline, OdUInt32 index, double constantWidth)
{
  const OdUInt32 numVerts = polyline.numVerts();
  PlineSegment seg;
  // The remainder leads the closing segment back to vertex 0: in a closed polyline of 4 vertices,
  // segment 3 runs from vertex 3 to vertex 0.
  polyline.getPointAt(index % numVerts, seg.start);
  polyline.getPointAt((index + 1) % numVerts, seg.end);
  seg.startWidth = seg.endWidth = constantWidth;
  if (std::fabs(constantWidth) <= 1e-10 && polyline.hasWidth())
    polyline.getWidthsAt(index % numVerts, seg.startWidth, seg.endWidth);
  const OdGeVector2d chord = seg.end - seg.start;
  const double length = chord.length();
  // Tested before the bulge, because the arc formulas below divide by the chord's length.
  if (length <= 1e-10) {
    seg.kind = PlineSegment::kCoincident;
    return seg;
  }
  const double bulge = polyline.getBulgeAt(index % numVerts);
  if (std::fabs(bulge) <= 1e-10) {
    seg.kind = PlineSegment::kLine;
    return seg;
  }
  // The arc of the bulge: its included angle is four times the bulge's arc tangent.
  seg.kind = PlineSegment::kArc;
  // For a chord of 2 and a bulge of 1 the centre lies at the middle, the radius is 2 * 2 / 4 = 1
  // and the sweep is pi, a half circle. A negative bulge puts the centre on the other side and
  // makes the sweep negative, which is clockwise.
  const OdGePoint2d mid(seg.start.x + chord.x / 2, seg.start.y + chord.y / 2);
  const OdGeVector2d perp(-chord.y / length, chord.x / length);
  seg.center = mid + perp * (length / 2 * (1 - bulge * bulge) / (2 * bulge));
  seg.radius = length * (1 + bulge * bulge) / (4 * std::fabs(bulge));
  seg.sweep = 4 * std::atan(bulge);
  return seg;
}

// The quad of a wide straight segment: 0 and 1 across its start, 2 and 3 across its end, 1 and 2
// on the left of its direction.
void wideSegmentQuad(const PlineSegment& seg, OdGePoint2d corners[4])
{
  // The segment must have a length, which a segment of kind kLine has. From (0, 0) to (10, 0) with
  // width 2 the corners are (0, -1), (0, 1), (10, 1) and (10, -1).
  const OdGeVector2d along = seg.end - seg.start;
  const OdGeVector2d side = OdGeVector2d(-along.y, along.x) / along.length();
  corners[0] = seg.start - side * (seg.startWidth / 2);
  corners[1] = seg.start + side * (seg.startWidth / 2);
  corners[2] = seg.end + side * (seg.endWidth / 2);
  corners[3] = seg.end - side * (seg.endWidth / 2);
}

// The meeting point of the line through a0 and a1 with the line through b0 and b1.
bool meetLines(const OdGePoint2d& a0, const OdGePoint2d& a1, const OdGePoint2d& b0, const OdGePoint2d& b1,
               OdGePoint2d& at)
{
  const OdGeVector2d da = a1 - a0, db = b1 - b0;
  // The cross product is measured against both lengths, so the test for parallel lines depends on
  // the angle and not on the size of the drawing. The test against 0 also catches lines without
  // length before the division.
  const double cross = da.x * db.y - da.y * db.x;
  if (std::fabs(cross) <= 1e-12 * da.length() * db.length() || cross == 0.0) return false;
  const OdGeVector2d ab = b0 - a0;
  at = a0 + da * ((ab.x * db.y - ab.y * db.x) / cross);
  return true;
}

// Whether a point lies between two corners: by x, or by y where the corners share their x.
bool liesBetween(const OdGePoint2d& p, const OdGePoint2d& a, const OdGePoint2d& b)
{
  // One coordinate is enough, since the callers pass a point that is already on the line through
  // both corners. A steep side is compared by y because its x values hardly differ.
  if (std::fabs(a.x - b.x) <= 1e-10) return p.y >= std::min(a.y, b.y) && p.y <= std::max(a.y, b.y);
  return p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x);
}

// A wide straight segment cut along an arc's radial line at their shared vertex (vertex, of
// widest width w): h on the side of corners 0 and 3, o on the side of corners 1 and 2.
bool radialJoint(const OdGePoint2d& center, const OdGePoint2d& vertex, double w, const OdGePoint2d quad[4],
                 OdGePoint2d& h, OdGePoint2d& o)
{
  // Both sides are cut by the line from the arc's centre through the vertex. The ring's end lies
  // on that same line, so quad and ring meet without a wedge between them.
  if (!meetLines(center, vertex, quad[0], quad[3], h) || !meetLines(center, vertex, quad[1], quad[2], o))
    return false;
  const OdGePoint2d mid(0.5 * (h.x + o.x), 0.5 * (h.y + o.y));
  // Where the arc leaves the segment smoothly the cut runs straight across: both points lie w / 2
  // from the vertex and their middle is on it. The limits turn down a slanting cut that would
  // stretch the quad far past the vertex.
  if (vertex.distanceTo(h) > 2 * w || vertex.distanceTo(o) > 2 * w || vertex.distanceTo(mid) > w / 4) return false;
  // At least one of the cuts has to fall on the segment's own side; two that lie beyond its ends
  // would not trim the quad but distort it.
  return liesBetween(h, quad[0], quad[3]) || liesBetween(o, quad[1], quad[2]);
}

// The mitre of two wide straight segments: the end corners 2 and 3 of the current quad move to
// where its sides meet the next quad's sides.
bool joinLineLine(const PlineSegment& seg, const PlineSegment& next, bool constantWidth, OdGePoint2d corners[4])
{
  if (!seg.wide() || std::fabs(next.startWidth) <= 1e-10) return false;
  OdGePoint2d nextCorners[4];
  wideSegmentQuad(next, nextCorners);
  // The angle is the one between the two segments at their vertex: pi when the line runs straight
  // on, pi / 2 at a square corner and near 0 when it turns back.
  const OdGeVector2d back = seg.start - seg.end, ahead = next.end - next.start;
  const double angle = std::atan2(std::fabs(back.x * ahead.y - back.y * ahead.x), back.x * ahead.x + back.y * ahead.y);
  if (std::fabs(angle - kTwoPi / 2) < 0.01) return false;   // straight on
  OdGePoint2d right, left;
  // For (0, 0) to (10, 0) to (10, 10) with width 2, the right sides y = -1 and x = 11 meet at (11,
  // -1), and the left sides y = 1 and x = 9 at (9, 1).
  if (!meetLines(corners[0], corners[3], nextCorners[0], nextCorners[3], right) ||
      !meetLines(corners[1], corners[2], nextCorners[1], nextCorners[2], left))
    return false;
  // With one width the mitre reaches width / (2 * sin(angle / 2)) from the vertex. At an angle of
  // 0.50536 this is twice the width, the limit that the other branch measures directly for widths
  // that vary.
  if (constantWidth) {
    // Sharper turns than this keep their overlapping quads: the mitre would reach too far.
    if (!(angle > 0.50536052)) return false;
  } else {
    const double reach = std::max(seg.end.distanceTo(right), seg.end.distanceTo(left));
    if (!(reach / std::max(std::fabs(seg.endWidth), std::fabs(next.startWidth)) < 2.0)) return false;
  }
  // The corners are written only after all tests have passed, so a refused mitre leaves the quad
  // square.
  corners[2] = left;
  corners[3] = right;
  return true;
}

// Moves the end corners of a line to the radial cut of the arc that follows. The arc's ring is not
// changed, as it already ends on that line. Tapering widths are left alone.
bool joinLineArc(const PlineSegment& seg, const PlineSegment& arc, OdGePoint2d corners[4])
{
  if (!seg.evenWidth() || !arc.evenWidth() || std::fabs(seg.startWidth) <= 1e-10) return false;
  OdGePoint2d h, o;
  if (!radialJoint(arc.center, seg.end, std::max(std::fabs(seg.endWidth), std::fabs(arc.startWidth)), corners, h, o))
    return false;
  corners[2] = o;
  corners[3] = h;
  return true;
}

// The start corners 0 and 1 of a wide straight segment that follows a wide arc.
bool joinArcLine(const PlineSegment& arc, const PlineSegment& seg, OdGePoint2d& corner0, OdGePoint2d& corner1)
{
  // Works on a fresh quad of the segment, as its own corners are not yet made when the arc before
  // it is handled. The results count only when this returns true.
  if (std::fabs(seg.startWidth) <= 1e-10 || !seg.evenWidth() || !arc.evenWidth()) return false;
  OdGePoint2d quad[4];
  wideSegmentQuad(seg, quad);
  return radialJoint(arc.center, seg.start, std::max(std::fabs(arc.endWidth), std::fabs(seg.startWidth)), quad,
                     corner0, corner1);
}
}  // namespace

// Lightweight polylines: runs of zero-width straight segments become polylines and thin arcs
// arcs, wide straight segments filled quads mitred to their wide neighbours, wide arcs rings of
// filled quads. Where selection markers are asked for each segment is its own run marked with its
// index + 1, and thick runs in shaded modes become meshes.
void OdGiGeometrySimplifier::emitPline(const OdGiPolyline& polyline, const OdGeMatrix3d* xfm, OdUInt32 fromIndex,
                                       OdUInt32 endIndex)
{
  const OdUInt32 numVerts = polyline.numVerts();
  if (numVerts == 0) return;
  OdGeVector3d n = polyline.normal();
  // Takes points from the polyline's plane to the world; the caller's matrix is applied after the
  // plane's own placing.
  OdGeMatrix3d place = OdGeMatrix3d::planeToWorld(n);
  if (xfm) place = *xfm * place;
  const double elevation = polyline.elevation();
  auto toWorld = [&](const OdGePoint2d& p) { return place * OdGePoint3d(p.x, p.y, elevation); };
  OdGeVector3d thickness;
  const bool thick = std::fabs(polyline.thickness()) > 1e-10;
  if (thick) {
    thickness = n * polyline.thickness();
    if (xfm) thickness.transformBy(*xfm);
  }
  // The normal comes from the images of both plane axes, so it is right for a matrix that mirrors
  // or skews. When the matrix flattens the plane there is no normal and null is passed on.
  OdGeVector3d outNormal = (place * OdGeVector3d::kXAxis).crossProduct(place * OdGeVector3d::kYAxis);
  int status = 0;
  outNormal.normalize(odGeZeroTolerance, status);
  const OdGeVector3d* normal = status == 0 ? &outNormal : nullptr;
  const OdGeVector3d* extrusion = thick ? &thickness : nullptr;

  if (numVerts == 1) {
    OdGePoint2d p;
    polyline.getPointAt(0, p);
    const OdGePoint3d point = toWorld(p);
    emitPolyline(1, &point, normal, extrusion, -1);
    return;
  }
  // The last argument counts segments from the first (0: to the end).
  const OdUInt32 segments = polyline.isClosed() ? numVerts : numVerts - 1;
  // The argument comes in as a count and leaves as the index behind the last segment. Of 5
  // segments, from 2 with a count of 2 gives 4; a count of 0 or above 3 gives 5. Comparing with
  // what is left avoids an overflow of the sum. A start beyond the end draws nothing.
  endIndex = endIndex == 0 || endIndex > segments - std::min(fromIndex, segments) ? segments : fromIndex + endIndex;
  const bool wholeRing = polyline.isClosed() && fromIndex == 0 && endIndex == segments;
  const double constWidth = std::fabs(polyline.getConstantWidth()) > 1e-10 ? polyline.getConstantWidth() : 0.0;
  // Without a context the segments are also sent one by one, although there are no traits to mark
  // then.
  const bool segmentMode = !m_pDrawCtx || (m_pDrawCtx->drawContextFlags() & 0x40) != 0;
  // A thick polyline in a shaded mode keeps its lines together in one mesh and lets the faces
  // carry the markers.
  const bool thickMesh = segmentMode && thick && m_renderMode >= kFlatShaded && !thickness.isZeroLength();
  auto aborted = [&]() { return m_pDrawCtx && m_pDrawCtx->regenAbort(); };
  auto markSegment = [&](OdUInt32 index) {
    if (!m_pDrawCtx || !m_pTraits) return;
    m_pTraits->setSelectionMarker(OdGsMarker(index) + 1);
    m_pDrawCtx->onTraitsModified();
  };

  // The fill type found here comes back on each way out, including the early returns on an abort.
  // Each piece is sent only after the fill has been set back to it, in case an earlier output
  // changed the traits.
  OdGiFillTypeRestorer fill(m_pTraits, m_pDrawCtx);
  const OdGiFillType savedFill = m_pTraits ? m_pTraits->fillType() : kOdGiFillNever;
  OdGePoint3dArray run;
  bool skipDuplicates = false;
  OdGsMarker marker = OdGsMarker(fromIndex) + 1;
  // Sends the collected points and empties the run. A single point left in it, as from a
  // coincident segment, is no line and is dropped.
  auto sendRun = [&](OdGsMarker runMarker) {
    if (run.size() > 1) {
      fill.set(savedFill);
      emitPolyline(OdInt32(run.size()), run.getPtr(), normal, extrusion, runMarker);
    }
    run.clear();
  };
  // A thick run as a mesh of two rows, one face per segment marked from the marker base.
  auto sendThickRun = [&](OdGsMarker base) {
    OdGePoint3dArray points;
    OdArray<OdGsMarker, OdMemoryAllocator<OdGsMarker>> markers;
    for (unsigned int k = 0; k < run.size(); ++k) {
      if (skipDuplicates && k > 0 && run[k] == run[k - 1]) continue;
      // The face between two points gets its marker when the second point arrives. A run of 4
      // points with base 1 has the markers 1, 2 and 3 for its three faces.
      if (!points.isEmpty()) markers.append(base + OdGsMarker(points.size() / 2) - 1);
      points.append(run[k]);
      points.append(run[k] + thickness);
    }
    if (points.size() > 2) {
      fill.set(savedFill);
      OdGiFaceData faces;
      faces.setSelectionMarkers(markers.getPtr());
      emitMesh(OdInt32(points.size() / 2), 2, points.getPtr(), nullptr, &faces, nullptr);
    }
    run.clear();
    skipDuplicates = false;
  };
  auto emitQuad = [&](const OdGePoint2d corners[4]) {
    // From the start corner on the left, as the quads have always gone out.
    const OdGePoint3d quad[4] = {toWorld(corners[1]), toWorld(corners[2]), toWorld(corners[3]), toWorld(corners[0])};
    fill.set(savedFill);   // filled where the polyline's fill is on (FILLMODE), else outlined
    emitPolygon(4, quad, normal, extrusion);
  };
  // The segment after an index, when it is drawn: the closing segment of a whole ring is followed
  // by the first.
  auto following = [&](OdUInt32 index) {
    // Reads past the end of the range only for a whole ring. At the end of an open or partial
    // polyline the empty segment keeps the last quad square.
    if (index + 1 < endIndex) return readPlineSegment(polyline, index + 1, constWidth);
    if (wholeRing) return readPlineSegment(polyline, 0, constWidth);
    return PlineSegment();
  };

  // Start corners of the next quad, set by a joint with the segment before it.
  bool haveStart = false;
  OdGePoint2d start0, start1;
  PlineSegment seg = readPlineSegment(polyline, fromIndex, constWidth);
  // The first quad of a ring needs its start corners before the last segment is reached, so that
  // joint is worked out ahead. The loop finds the same mitre again when it comes to the last
  // segment, and both quads share the corners.
  if (wholeRing && seg.kind == PlineSegment::kLine) {
    const PlineSegment last = readPlineSegment(polyline, segments - 1, constWidth);
    if (last.kind == PlineSegment::kArc) {
      haveStart = joinArcLine(last, seg, start0, start1);
    } else if (last.kind == PlineSegment::kLine && last.wide()) {
      OdGePoint2d corners[4];
      wideSegmentQuad(last, corners);
      haveStart = joinLineLine(last, seg, constWidth != 0.0, corners);
      // The right end corner of one quad is the start corner 0 of the next, and the left one its
      // corner 1.
      start0 = corners[3];
      start1 = corners[2];
    }
  }
  for (OdUInt32 i = fromIndex; i < endIndex; ++i) {
    if (i != fromIndex) seg = readPlineSegment(polyline, i, constWidth);
    if (seg.kind == PlineSegment::kLine || seg.kind == PlineSegment::kArc) {
      // Here the points collected so far must go out before markSegment changes the traits, or
      // they would be drawn under the marker of the next segment.
      if (segmentMode && (!thickMesh || seg.kind == PlineSegment::kArc)) {
        if (thickMesh) {
          sendThickRun(marker);
          // Segment i has the marker i + 1, so a run that begins after it starts with i + 2.
          marker = OdGsMarker(i) + 2;
        } else {
          sendRun(-1);
        }
        if (aborted()) return;
        markSegment(i);
      }
      // Wide pieces are not part of a run, so the run before them goes out first to keep the
      // drawing order. Wide arcs in segment mode were dealt with just above.
      if (seg.wide() && !(segmentMode && seg.kind == PlineSegment::kArc)) {
        if (thickMesh) {
          sendThickRun(marker);
          marker = OdGsMarker(i) + 2;
          if (aborted()) return;
          markSegment(i);
        } else if (!segmentMode) {
          sendRun(marker);
          marker = OdGsMarker(i) + 2;
          if (aborted()) return;
        }
      }
    }
    switch (seg.kind) {
      case PlineSegment::kLine: {
        if (!seg.wide()) {
          // The start is added to an empty run alone; otherwise it is the end of the segment
          // before and already there.
          if (run.isEmpty()) run.append(toWorld(seg.start));
          run.append(toWorld(seg.end));
          haveStart = false;
          break;
        }
        OdGePoint2d corners[4];
        wideSegmentQuad(seg, corners);
        // The joint with the next segment is found on this segment's full quad, before the start
        // corners are replaced, so that the side lines keep their true course.
        const PlineSegment next = following(i);
        bool mitred = false;
        if (next.kind == PlineSegment::kLine)
          mitred = joinLineLine(seg, next, constWidth != 0.0, corners);
        else if (next.kind == PlineSegment::kArc)
          joinLineArc(seg, next, corners);
        if (haveStart) {
          corners[0] = start0;
          corners[1] = start1;
        }
        // Only a mitre between two lines hands its corners on. After a joint with an arc the ring
        // starts square on the radial line, and the arc finds the corners of the segment behind
        // it.
        haveStart = mitred;
        start0 = corners[3];
        start1 = corners[2];
        emitQuad(corners);
        break;
      }
      case PlineSegment::kArc: {
        const OdGePoint3d center = toWorld(seg.center);
        // The radius is measured in the world, because the deviation applies there and the matrix
        // may scale. The ring's points are made in the plane with the plane's radius.
        const double radius = toWorld(seg.start).distanceTo(center);
        const double d = deviationFor(kOdGiMaxDevForCircle, center);
        const double x = radius > 0.0 ? d / radius : 0.0;
        double step = kTwoPi / 32;
        // A chord over the angle step strays from the arc by radius * (1 - cos(step / 2)), and
        // solving this for the deviation gives the step. With radius 1 and deviation 0.01 the step
        // is about 0.283, so a half circle takes 12 quads. From x = 2 on the arc cosine has no
        // value, hence the fixed quarter turn.
        if (x > 0.0) step = x >= 2.0 ? kTwoPi / 4 : std::min(2 * std::acos(1 - x), kTwoPi / 8);
        // An arc whose radius dwarfs the deviation (or that is not a number) gets no more quads than a
        // fine ring needs.
        const double count = std::ceil(std::fabs(seg.sweep) / step);
        // The count is limited while still a double, since converting a huge value to int is
        // undefined. A value that is not a number fails the comparison and gives one step.
        const int steps = count >= 1.0 ? int(std::min(count, 1024.0)) : 1;
        const double a0 = std::atan2(seg.start.y - seg.center.y, seg.start.x - seg.center.x);
        auto ringPoint = [&](int k, double offset) {
          const double angle = a0 + seg.sweep * k / steps;
          const double r = seg.radius + offset;
          return toWorld(OdGePoint2d(seg.center.x + r * std::cos(angle), seg.center.y + r * std::sin(angle)));
        };
        if (seg.wide()) {
          // A ring of filled quads whose width runs from the start width to the end width, none
          // wider than the arc's diameter.
          const double w0 = std::min(seg.startWidth, 2 * seg.radius), w1 = std::min(seg.endWidth, 2 * seg.radius);
          for (int k = 0; k < steps; ++k) {
            // The half widths are taken at both ends of the piece, and the end of one is the start
            // of the next, so the ring has no steps. From width 1 to 3 in 4 pieces, the first runs
            // from 0.5 to 0.75.
            const double h0 = (w0 + (w1 - w0) * k / steps) / 2, h1 = (w0 + (w1 - w0) * (k + 1) / steps) / 2;
            const OdGePoint3d quad[4] = {ringPoint(k, h0), ringPoint(k + 1, h1), ringPoint(k + 1, -h1),
                                         ringPoint(k, -h0)};
            fill.set(savedFill);   // filled where the polyline's fill is on (FILLMODE), else outlined
            emitPolygon(4, quad, normal, extrusion);
          }
        } else {
          // A thin arc stays an arc: the run before it goes out first.
          if (!segmentMode) sendRun(marker);
          if (thickMesh) sendThickRun(marker);
          fill.set(savedFill);
          // The radius and start direction come from transformed points, so the arc goes out at
          // world size.
          const OdGeVector3d start = toWorld(seg.start) - center;
          const OdGeVector3d axis = normal ? *normal : OdGeVector3d::kZAxis;
          // A clockwise bulge is the counter-clockwise arc about the opposite normal.
          emitCircularArc(center, start.length(), seg.sweep < 0 ? -axis : axis, start, std::fabs(seg.sweep),
                          kOdGiArcSimple, extrusion);
        }
        haveStart = false;
        // Only a following line needs corners from this arc; the closing arc of a ring was joined
        // to the first line before the loop.
        if (i + 1 < endIndex) {
          const PlineSegment next = readPlineSegment(polyline, i + 1, constWidth);
          if (next.kind == PlineSegment::kLine) haveStart = joinArcLine(seg, next, start0, start1);
        }
        if (thickMesh) {
          sendRun(-1);
          if (aborted()) return;
        }
        break;
      }
      case PlineSegment::kCoincident: {
        const OdGePoint3d point = toWorld(seg.start);
        // The mesh run takes the point twice and has the repeat filtered when it is sent. A plain
        // run takes it only when it differs from its last point.
        if (thickMesh) {
          if (run.isEmpty()) run.append(point);
          run.append(point);
          skipDuplicates = true;
        } else if (run.isEmpty() || !run.last().isEqualTo(point)) {
          run.append(point);
        }
        break;
      }
      case PlineSegment::kNone:
        break;
    }
  }
  // What is still collected after the last segment goes out here.
  if (thickMesh)
    sendThickRun(marker);
  else
    sendRun(marker);
}

// Text and shapes.

void OdGiGeometrySimplifier::emitText(const OdGePoint3d& position, const OdGeVector3d& direction,
                                      const OdGeVector3d& upVector, const OdChar* msg, OdInt32 length, bool raw,
                                      const OdGiTextStyle* textStyle, const OdGeVector3d* extrusion)
{
  if (!m_pDrawCtx || !textStyle) return;
  OdGiContext& context = m_pDrawCtx->giContext();
  // Quick text draws a box for the characters. The box method tests the same two conditions and
  // calls back here only when they fail, so the two do not call each other without end.
  if (m_renderMode == k2DOptimized && context.quickTextMode()) {
    OdGiGeometrySimplifier::emitTextWithExtents(position, direction, upVector, msg, length, raw, textStyle,
                                                extrusion, nullptr);
    return;
  }
  OdGiFillTypeRestorer fill(m_pTraits, m_pDrawCtx);
  if (textStyle->flags() & OdGiTextStyle::kShxFont) {
    const OdFont* font = textStyle->getFont();
    // Characters of a stroke font are lines and go out unfilled. An extrusion, or a font with the
    // kOwnSymbols flag, keeps the fill type as it was.
    if (!extrusion && (!font || !(font->getFlags() & OdFont::kOwnSymbols))) fill.set(kOdGiFillNever);
    drawTextCharacters(context, position, direction, upVector, msg, length, raw, textStyle, extrusion);
    return;
  }
  // The flag is up while the characters of other fonts are drawn, and their fill follows the
  // context's text fill setting instead of the traits.
  m_insideText = true;
  fill.set(context.textFill() ? kOdGiFillAlways : kOdGiFillNever);
  drawTextCharacters(context, position, direction, upVector, msg, length, raw, textStyle, extrusion);
  m_insideText = false;
}

// Lays the characters out through the context, which is given this simplifier to draw them into.
void OdGiGeometrySimplifier::drawTextCharacters(OdGiContext& context, const OdGePoint3d& position,
                                                const OdGeVector3d& direction, const OdGeVector3d& upVector,
                                                const OdChar* msg, OdInt32 length, bool raw,
                                                const OdGiTextStyle* textStyle, const OdGeVector3d* extrusion)
{
  context.drawTextInPlane(this, position, direction, upVector, msg, length, raw, textStyle, extrusion);
}

// Outside quick text mode the extents are ignored and the text is drawn in full by emitText.
void OdGiGeometrySimplifier::emitTextWithExtents(const OdGePoint3d& position, const OdGeVector3d& direction,
                                                 const OdGeVector3d& upVector, const OdChar* msg, OdInt32 length,
                                                 bool raw, const OdGiTextStyle* textStyle,
                                                 const OdGeVector3d* extrusion, const OdGeExtents3d* extents)
{
  if (!m_pDrawCtx || !textStyle || m_renderMode != k2DOptimized || !m_pDrawCtx->giContext().quickTextMode()) {
    emitText(position, direction, upVector, msg, length, raw, textStyle, extrusion);
    return;
  }
  // Quick text: the text's box instead of its characters.
  OdGePoint3d minPoint, maxPoint;
  if (extents) {
    minPoint = extents->minPoint();
    maxPoint = extents->maxPoint();
  } else {
    m_pDrawCtx->giContext().textExtents(*textStyle, msg, length, raw ? 0x4u : 0u, minPoint, maxPoint,
                                        nullptr);
  }
  // The box of other fonts stays flat; the extrusion is kept for stroke fonts alone.
  if (!(textStyle->flags() & OdGiTextStyle::kShxFont)) extrusion = nullptr;
  const OdGeVector3d w = direction * (maxPoint.x - minPoint.x);
  const OdGeVector3d h = upVector * (maxPoint.y - minPoint.y);
  // The extents are measured from the text's position, so the box need not start there. For
  // extents from (0, -2) to (10, 8) it begins two up vectors below the position and is 10 by 10,
  // in units of the two vectors given.
  const OdGePoint3d c = position + direction * minPoint.x + upVector * minPoint.y;
  const OdGePoint3d box[4] = {c, c + h, c + w + h, c + w};
  OdGiFillTypeRestorer fill(m_pTraits, m_pDrawCtx);
  fill.set(kOdGiFillNever);
  emitPolygon(4, box, nullptr, extrusion);
}

// A shape is drawn by the context back into this simplifier. Without an extrusion its fill is off
// for the call.
void OdGiGeometrySimplifier::emitShape(const OdGePoint3d& position, const OdGeVector3d& direction,
                                       const OdGeVector3d& upVector, OdInt32 shapeNumber,
                                       const OdGiTextStyle* textStyle, const OdGeVector3d* extrusion)
{
  if (!m_pDrawCtx) return;
  OdGiFillTypeRestorer fill(m_pTraits, m_pDrawCtx);
  if (!extrusion) fill.set(kOdGiFillNever);
  m_pDrawCtx->giContext().drawShapeInPlane(this, position, direction, upVector, OdUInt16(shapeNumber),
                                           textStyle, extrusion);
}

// Raster images: the hooks, then the frame as a filled white shell.
void OdGiGeometrySimplifier::emitRasterImage(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                                             const OdGiRasterImage* image, const OdGePoint2d* uvBoundary,
                                             OdUInt32 numBoundPts, bool transparency, double brightness,
                                             double contrast, double fade)
{
  // An image without data sends neither the hooks nor a frame.
  if (!image || image->scanLineSize() == 0) return;
  rasterImageOut(origin, u, v, image, transparency, brightness, contrast, fade);
  const double W = image->pixelWidth(), H = image->pixelHeight();
  // Pixel rows count downwards and v points up, so the map starts at the top edge. With a height
  // of 100, y = 0 lies at origin + 100 * v and y = 100 at the origin.
  const OdGePoint3d base = origin + v * H;
  auto map = [&](double x, double y) { return base + u * x - v * y; };
  OdGePoint3dArray frame;
  if (!uvBoundary || numBoundPts < 3) {
    double x0 = -0.5, y0 = -0.5, x1 = W - 0.5, y1 = H - 0.5;
    if (uvBoundary && numBoundPts == 2) {
      x0 = uvBoundary[0].x + 0.5, y0 = uvBoundary[0].y + 0.5;
      x1 = uvBoundary[1].x + 0.5, y1 = uvBoundary[1].y + 0.5;
    }
    frame.append(map(x0, y0));
    frame.append(map(x0, y1));
    frame.append(map(x1, y1));
    frame.append(map(x1, y0));
  } else {
    // The map turns y over and with it the boundary's direction; taking the points backwards makes
    // up for this.
    for (OdUInt32 i = numBoundPts; i-- > 0;) frame.append(map(uvBoundary[i].x + 0.5, uvBoundary[i].y + 0.5));
  }
  OdArray<OdInt32, OdMemoryAllocator<OdInt32>> faces;
  faces.append(OdInt32(frame.size()));
  for (OdUInt32 i = 0; i < frame.size(); ++i) faces.append(OdInt32(i));
  const OdGeVector3d normal = u.crossProduct(v);
  OdGiFaceData faceData;
  faceData.setNormals(&normal);
  OdCmEntityColor color;
  if (m_pTraits) color = m_pTraits->trueColor();
  if (m_pTraits) m_pTraits->setTrueColor(OdCmEntityColor(0xff, 0xff, 0xff));
  OdGiFillTypeRestorer fill(m_pTraits, m_pDrawCtx);
  fill.set(kOdGiFillAlways);
  const OdInt32 mode = m_renderMode;
  // In this mode the fill type always is enough to fill the frame, whatever the mode of the view.
  // The mode and the colour go back to what they were once the shell is out.
  m_renderMode = k2DOptimized;
  emitShell(OdInt32(frame.size()), frame.getPtr(), OdInt32(faces.size()), faces.getPtr(), nullptr, &faceData, nullptr);
  m_renderMode = mode;
  if (m_pTraits) m_pTraits->setTrueColor(color);
  endRasterImage();
}

void OdGiGeometrySimplifier::rasterImageOut(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&,
                                            const OdGiRasterImage*, bool, double, double, double)
{
}

void OdGiGeometrySimplifier::endRasterImage() {}
