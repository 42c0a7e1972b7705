// Playback of the geometry records and the copies of shell and mesh attribute arrays.
#include "graphics/gi/metafile/OdGiMetafileRecords.h"
#include "graphics/gi/OdGiViewport.h"
#include "graphics/gs/OdGsView.h"
#include "graphics/conveyor/OdGiConveyorNode.h"
#include <cstdlib>
#include "graphics/conveyor/OdGiConveyorGeometry.h"
#include "runtime/OdError.h"

namespace OdGiMetafileRecords
{
namespace
{
// Returns a pointer into the vector, or null without touching the vector when there is no source
// or the count is 0. The pointer holds only while the vector is neither resized nor destroyed.
template <class T>
const T* copied(RecVector<T>& into, const T* from, OdUInt32 n)
{
  if (!from || n == 0) return nullptr;
  into.assign(from, from + n);
  return into.data();
}
}  // namespace

void RecCircle::play(OdGiConveyorGeometry& g, OdGiConveyorContext&) const
{
  g.emitCircle(m_center, m_radius, m_normal, extrusion());
}

void RecCircle3pt::play(OdGiConveyorGeometry& g, OdGiConveyorContext&) const
{
  g.emitCircleThroughPoints(m_points[0], m_points[1], m_points[2], extrusion());
}

void RecCircularArc::play(OdGiConveyorGeometry& g, OdGiConveyorContext&) const
{
  g.emitCircularArc(m_center, m_radius, m_normal, m_startVector, m_sweepAngle, m_arcType, extrusion());
}

void RecCircularArc3pt::play(OdGiConveyorGeometry& g, OdGiConveyorContext&) const
{
  g.emitArcThroughPoints(m_points[0], m_points[1], m_points[2], m_arcType, extrusion());
}

void RecEllipArc::play(OdGiConveyorGeometry& g, OdGiConveyorContext&) const
{
  g.emitEllipArc(m_arc, m_hasEndPoints ? m_endPoints : nullptr, m_arcType, extrusion());
}

void RecPolygon::play(OdGiConveyorGeometry& g, OdGiConveyorContext&) const
{
  g.emitPolygon(OdInt32(m_points.size()), m_points.data(), m_hasNormal ? &m_normal : nullptr, extrusion());
}

// The points of all polylines lie end to end, and p walks over them by the counts. Counts 3 and 2
// give calls starting at points 0 and 3, so the counts must add up to the size of m_points. Every
// call gets the same marker.
void RecPolylineArray::play(OdGiConveyorGeometry& g, OdGiConveyorContext&) const
{
  const OdGePoint3d* p = m_points.data();
  for (OdInt32 n : m_counts) {
    g.emitPolyline(n, p, m_hasNormal ? &m_normal : nullptr, extrusion(), m_marker);
    p += n;
  }
}

// Asks the source for everything once, so that playback no longer needs it. All per-vertex arrays
// get the same length n, which lets the getters check an index against their own array; the width
// arrays are filled only when the source has widths.
void StoredPolyline::copy(const OdGiPolyline& from)
{
  const unsigned int n = from.numVerts();
  m_closed = from.isClosed();
  m_normal = from.normal();
  m_thickness = from.thickness();
  m_constantWidth = from.getConstantWidth();
  m_hasWidth = from.hasWidth();
  m_plinegen = from.hasPlinegen();
  m_elevation = from.elevation();
  m_points.resize(n);
  m_bulges.resize(n);
  m_types.resize(n);
  m_lines3d.resize(n);
  m_lines2d.resize(n);
  m_arcs3d.resize(n);
  m_arcs2d.resize(n);
  if (m_hasWidth) {
    m_startWidths.resize(n);
    m_endWidths.resize(n);
  }
  for (unsigned int i = 0; i < n; ++i) {
    from.getPointAt(i, m_points[i]);
    m_bulges[i] = from.getBulgeAt(i);
    if (m_hasWidth) from.getWidthsAt(i, m_startWidths[i], m_endWidths[i]);
    m_types[i] = from.segType(i);
    // Segments are requested only for the type that has them. Other slots stay as resize left
    // them, so a reader should look at segType before using a segment.
    if (m_types[i] == kLine) {
      from.getLineSegAt(i, m_lines3d[i]);
      from.getLineSegAt(i, m_lines2d[i]);
    } else if (m_types[i] == kArc) {
      from.getArcSegAt(i, m_arcs3d[i]);
      from.getArcSegAt(i, m_arcs2d[i]);
    }
  }
}

void StoredPolyline::getLineSegAt(unsigned int index, OdGeLineSeg3d& line) const
{
  if (index >= m_lines3d.size()) throw OdError(eInvalidIndex);
  line = m_lines3d[index];
}

void StoredPolyline::getLineSegAt(unsigned int index, OdGeLineSeg2d& line) const
{
  if (index >= m_lines2d.size()) throw OdError(eInvalidIndex);
  line = m_lines2d[index];
}

void StoredPolyline::getArcSegAt(unsigned int index, OdGeCircArc3d& arc) const
{
  if (index >= m_arcs3d.size()) throw OdError(eInvalidIndex);
  arc = m_arcs3d[index];
}

void StoredPolyline::getArcSegAt(unsigned int index, OdGeCircArc2d& arc) const
{
  if (index >= m_arcs2d.size()) throw OdError(eInvalidIndex);
  arc = m_arcs2d[index];
}

void StoredPolyline::getPointAt(unsigned int index, OdGePoint2d& point) const
{
  if (index >= m_points.size()) throw OdError(eInvalidIndex);
  point = m_points[index];
}

void StoredPolyline::getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const
{
  if (index >= m_points.size()) throw OdError(eInvalidIndex);
  // The width arrays may be empty when m_hasWidth is false, so the constant width answers for both
  // ends; the index has been checked against the points in either case.
  startWidth = m_hasWidth ? m_startWidths[index] : m_constantWidth;
  endWidth = m_hasWidth ? m_endWidths[index] : m_constantWidth;
}

void RecPline::play(OdGiConveyorGeometry& g, OdGiConveyorContext&) const
{
  // m_polyline is dereferenced without a test, so the recorder must set it before the record is
  // played.
  g.emitPline(*m_polyline, m_hasXfm ? &m_xfm : nullptr, m_fromIndex, m_endIndex);
}

void RecNurbs::play(OdGiConveyorGeometry& g, OdGiConveyorContext&) const { g.emitNurbs(m_curve); }

void RecText::play(OdGiConveyorGeometry& g, OdGiConveyorContext&) const
{
  // An empty message is passed as null with length 0. The length always goes along, so the stored
  // characters need no terminator.
  const OdChar* msg = m_msg.empty() ? nullptr : m_msg.data();
  const OdGiTextStyle* style = m_hasStyle ? &m_style : nullptr;
  if (m_hasExtents)
    g.emitTextWithExtents(m_position, m_direction, m_upVector, msg, OdInt32(m_msg.size()), m_raw, style, extrusion(),
                          &m_extents);
  else
    g.emitText(m_position, m_direction, m_upVector, msg, OdInt32(m_msg.size()), m_raw, style, extrusion());
}

void RecShape::play(OdGiConveyorGeometry& g, OdGiConveyorContext&) const
{
  g.emitShape(m_position, m_direction, m_upVector, m_shapeNumber, m_hasStyle ? &m_style : nullptr, extrusion());
}

void RecXline::play(OdGiConveyorGeometry& g, OdGiConveyorContext&) const
{
  if (m_ray)
    g.emitRay(m_first, m_second);
  else
    g.emitXline(m_first, m_second);
}

// The three data objects end up pointing into this object's own vectors, so a memberwise copy of
// an ElementData would still point into its source. An absent array gives a null pointer, while
// the has-flags decide whether the data object as a whole is handed out.
void ElementData::copy(const OdGiEdgeData* edges, OdUInt32 numEdges, const OdGiFaceData* faces, OdUInt32 numFaces,
                       const OdGiVertexData* vertices, OdUInt32 numVertices)
{
  m_hasEdges = edges && numEdges > 0;
  if (m_hasEdges) {
    m_edges.setColors(copied(m_edgeColors, edges->colors(), numEdges));
    m_edges.setTrueColors(copied(m_edgeTrueColors, edges->trueColors(), numEdges));
    m_edges.setLayers(copied(m_edgeLayers, edges->layerIds(), numEdges));
    m_edges.setLinetypes(copied(m_edgeLinetypes, edges->linetypeIds(), numEdges));
    m_edges.setSelectionMarkers(copied(m_edgeMarkers, edges->selectionMarkers(), numEdges));
    m_edges.setVisibility(copied(m_edgeVisibility, edges->visibility(), numEdges));
  }
  m_hasFaces = faces && numFaces > 0;
  if (m_hasFaces) {
    m_faces.setColors(copied(m_faceColors, faces->colors(), numFaces));
    m_faces.setTrueColors(copied(m_faceTrueColors, faces->trueColors(), numFaces));
    m_faces.setLayers(copied(m_faceLayers, faces->layerIds(), numFaces));
    m_faces.setSelectionMarkers(copied(m_faceMarkers, faces->selectionMarkers(), numFaces));
    m_faces.setVisibility(copied(m_faceVisibility, faces->visibility(), numFaces));
    m_faces.setNormals(copied(m_faceNormals, faces->normals(), numFaces));
    m_faces.setMaterials(copied(m_faceMaterials, faces->materials(), numFaces));
    m_faces.setMappers(copied(m_faceMappers, faces->mappers(), numFaces));
    m_faces.setTransparency(copied(m_faceTransparency, faces->transparency(), numFaces));
  }
  m_hasVertices = vertices && numVertices > 0;
  if (m_hasVertices) {
    m_vertices.setNormals(copied(m_vertexNormals, vertices->normals(), numVertices));
    m_vertices.setTrueColors(copied(m_vertexTrueColors, vertices->trueColors(), numVertices));
    m_vertices.setOrientationFlag(vertices->orientationFlag());
  }
}

void RecMesh::play(OdGiConveyorGeometry& g, OdGiConveyorContext&) const
{
  g.emitMesh(m_rows, m_columns, m_vertices.data(), m_data.edgeData(), m_data.faceData(), m_data.vertexData());
}

void RecShell::play(OdGiConveyorGeometry& g, OdGiConveyorContext&) const
{
  g.emitShell(OdInt32(m_vertices.size()), m_vertices.data(), OdInt32(m_faceList.size()), m_faceList.data(),
              m_data.edgeData(), m_data.faceData(), m_data.vertexData());
}

// Entry has room only for a count of normals, so any other attribute would be lost in the array.
// The mere presence of edge or vertex data refuses the shell, even if its arrays are null.
bool RecShellArray::accepts(const OdGiEdgeData* edgeData, const OdGiFaceData* faceData,
                            const OdGiVertexData* vertexData)
{
  if (edgeData || vertexData) return false;
  if (!faceData) return true;
  const OdGiFaceData& f = *faceData;
  return !f.colors() && !f.trueColors() && !f.layerIds() && !f.selectionMarkers() && !f.visibility() &&
         !f.materials() && !f.mappers() && !f.transparency();
}

void RecShellArray::add(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize,
                        const OdInt32* faceList, OdUInt32 numFaces, const OdGiFaceData* faceData)
{
  Entry e;
  e.numVertices = numVertices;
  e.faceListSize = faceListSize;
  const OdGeVector3d* normals = faceData ? faceData->normals() : nullptr;
  // numFaces must be the count of positive loops, as countShell gives it, because that many
  // normals are read here and skipped again in play.
  e.numNormals = normals ? OdInt32(numFaces) : 0;
  m_vertices.insert(m_vertices.end(), vertexList, vertexList + numVertices);
  m_faceList.insert(m_faceList.end(), faceList, faceList + faceListSize);
  if (normals) m_normals.insert(m_normals.end(), normals, normals + numFaces);
  m_entries.push_back(e);
}

// Meant to be called once, after the last add: the box is not reset first, so a second call would
// mix raw vertices into a box already transformed, and shells added later would not be covered.
void RecShellArray::finish(const OdGiConveyorContext* ctx, OdInt32 mode)
{
  m_extentsMode = mode;
  if (mode == 0) return;
  for (const OdGePoint3d& p : m_vertices) m_extents.addPoint(p);
  // Without vertices the box is still invalid; there is nothing to transform, and play goes shell
  // by shell.
  if (!m_extents.isValidExtents()) return;
  const OdGiViewport* vp = ctx ? ctx->giViewport() : nullptr;
  const OdGsView* view = ctx ? ctx->gsView() : nullptr;
  switch (mode) {
  case 1:
  case 3:
    if (!vp) {
      // An invalid box switches off the size test in play, so the shells are played in full.
      m_extents = OdGeExtents3d();
      return;
    }
    m_extents.transformBy(mode == 1 ? vp->getModelToEyeTransform() * vp->getEyeToWorldTransform()
                                    : vp->getEyeToWorldTransform());
    break;
  case 4:
    if (view) m_extents.transformBy(view->worldToDeviceMatrix().inverse());
    break;
  default: break;
  }
}

void RecShellArray::play(OdGiConveyorGeometry& g, OdGiConveyorContext& ctx) const
{
  // The box is valid only if finish was given a mode other than 0. Without a view there is no
  // device size to measure, and the shells are played in full.
  if (m_extents.isValidExtents()) {
    if (const OdGsView* view = ctx.gsView()) {
      OdGeExtents3d e = m_extents;
      OdGeMatrix3d toDevice;
      // For mode 2 the context may supply its own matrix from recording to device coordinates; if
      // it declines, the view's world-to-device matrix is used as for the other modes.
      e.transformBy(m_extentsMode == 2 && ctx.recordingToDevice(toDevice) ? toDevice : view->worldToDeviceMatrix());
      // One short side is enough: a box of 100 by 3 device units becomes a quadrilateral, while
      // one of exactly 4 by 4 is played in full.
      if (e.maxPoint().x - e.minPoint().x < 4.0 || e.maxPoint().y - e.minPoint().y < 4.0) {
        OdGeExtents3d q = e;
        const OdGiViewport* vp = ctx.giViewport();
        // The quadrilateral has to be in the coordinates of the recorded vertices, since it goes
        // to the same geometry in their place. Mode 2 never transformed the box, so it is used as
        // stored; modes 1 and 3 take it back from the world through the playing context's
        // viewport.
        if (m_extentsMode == 2) {
          q = m_extents;
        } else if ((m_extentsMode == 1 || m_extentsMode == 3) && vp) {
          q = m_extents;
          q.transformBy(m_extentsMode == 1 ? vp->getWorldToEyeTransform() * vp->getEyeToModelTransform()
                                           : vp->getWorldToEyeTransform());
        }
        const OdGePoint3d& lo = q.minPoint();
        const OdGePoint3d& hi = q.maxPoint();
        // The corners run round the box in x and y, with the low z on the low x side and the high
        // z on the high x side. The four points therefore lie in one plane, tilted along x when
        // the box has depth.
        const OdGePoint3d quad[4] = {OdGePoint3d(lo.x, lo.y, lo.z), OdGePoint3d(lo.x, hi.y, lo.z),
                                     OdGePoint3d(hi.x, hi.y, hi.z), OdGePoint3d(hi.x, lo.y, hi.z)};
        const OdInt32 faceList[5] = {4, 0, 1, 2, 3};
        g.emitShell(4, quad, 5, faceList, nullptr, nullptr, nullptr);
        return;
      }
    }
  }
  // Three cursors advance by each entry's counts, so entries must keep the order in which add
  // stored their data. If the first shell has 4 vertices, the second starts at v + 4, and its face
  // list still counts from 0. The normals cursor moves only for entries that have normals.
  const OdGePoint3d* v = m_vertices.data();
  const OdInt32* f = m_faceList.data();
  const OdGeVector3d* n = m_normals.data();
  for (const Entry& e : m_entries) {
    OdGiFaceData faces;
    if (e.numNormals > 0) {
      faces.setNormals(n);
      n += e.numNormals;
    }
    g.emitShell(e.numVertices, v, e.faceListSize, f, nullptr, e.numNormals > 0 ? &faces : nullptr, nullptr);
    v += e.numVertices;
    f += e.faceListSize;
  }
}

void RecRasterImage::play(OdGiConveyorGeometry& g, OdGiConveyorContext&) const
{
  g.emitRasterImage(m_origin, m_u, m_v, m_image.get(), m_boundary.empty() ? nullptr : m_boundary.data(),
                    OdUInt32(m_boundary.size()), m_transparency, m_brightness, m_contrast, m_fade);
}

void RecMetafile::play(OdGiConveyorGeometry& g, OdGiConveyorContext&) const
{
  g.emitMetafile(m_origin, m_u, m_v, m_metafile.get(), m_dcAligned, m_allowClipping);
}

// Each entry is a signed count followed by that many vertex indices; a negative count marks a
// hole. For the list 4, 0, 1, 2, 3, -3, 4, 5, 6 with 7 vertices, the result is 1 face and 7 edges.
// Edges are counted per loop, so one shared by two faces counts twice. After an exception the two
// counts may be partial.
void countShell(OdInt32 numVertices, OdInt32 faceListSize, const OdInt32* faceList, OdUInt32& numFaces,
                OdUInt32& numEdges)
{
  numFaces = numEdges = 0;
  if (faceListSize > 0 && !faceList) throw OdError(eInvalidInput);
  for (OdInt32 i = 0; i < faceListSize;) {
    const OdInt32 count = faceList[i];
    // The absolute value is taken in 64 bits because the most negative 32-bit count has no
    // positive 32-bit counterpart. The bound is the number of values left after the count itself:
    // at i = 5 in a list of 9, at most 3 indices may follow.
    const OdInt64 n = std::llabs(OdInt64(count));
    if (n == 0 || n > OdInt64(faceListSize) - i - 1) throw OdError(eInvalidInput);
    for (OdInt64 k = 1; k <= n; ++k) {
      const OdInt32 index = faceList[i + k];
      if (index < 0 || index >= numVertices) throw OdError(eInvalidIndex);
    }
    if (count > 0) ++numFaces;
    numEdges += OdUInt32(n);
    i += OdInt32(n) + 1;
  }
}
}  // namespace OdGiMetafileRecords
