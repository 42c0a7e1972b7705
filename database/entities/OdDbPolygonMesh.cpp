// OdDbPolygonMesh: run-time class, counts and closure, the owned vertices, the vertex grid with
// drawing, explode and sub-entity markers, transform, extents, audit and filing.
#include "database/entities/OdDbPolygonMesh.h"
#include "database/classes/OdDbR12DwgClasses.h"
#include "database/entities/OdDbPolylineR12Dwg.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/blocks/OdDbSequenceEnd.h"
#include "database/blocks/OdDbSequenceEndContainer.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbFace.h"
#include "database/entities/OdDbPlanarFiling.h"
#include "database/entities/OdDbPolygonMeshImpl.h"
#include "database/entities/OdDbPolygonMeshVertex.h"
#include "database/entities/OdDbPolygonMeshVertexImpl.h"
#include "database/entities/OdDbSubentMarkers.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/entities/OdDbPolylineDxfRows.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "graphics/gi/OdGiEdgeData.h"
#include "graphics/gi/OdGiFaceData.h"
#include "graphics/gi/OdGiSubEntityTraits.h"
#include "graphics/gi/OdGiWorldDraw.h"
#include "graphics/gi/OdGiWorldGeometry.h"
#include "runtime/OdError.h"

// Keeps a mesh as flags, a surface type, counts and an owned list of typed vertices, and rebuilds
// a row-by-row point grid from that list whenever geometry is needed. gridShape picks the size and
// vertex type, collectVertexGrid walks the list and fills the grid, and drawnGrid chooses between
// fitted and plain; drawing and explode both start from drawnGrid. The marker queries use only the
// stated shape and never walk the vertices. Setters change single fields without touching the
// vertex list, so the grid code copes with lists shorter than the counts. Each file format has its
// own path, with the vertices following the mesh's own record.
ODDB_DEFINE_MAP_CLASS(OdDbPolygonMesh, OdDbPolygonMeshImpl)

OdDbPolygonMesh::OdDbPolygonMesh(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
OdDbPolygonMesh::~OdDbPolygonMesh() = default;

namespace
{

// Bits of m_polyFlags. The two closure bits steer the grid. The fitted bit is only kept up to date
// here: whether the mesh is treated as fitted depends on m_curveType not being 0.
enum : OdUInt16
{
  kClosedInM = 0x01,
  kSurfaceFitted = 0x04,
  // OR-ed in when DXF or R12 DWG is written, so m_polyFlags need not hold it; fileDwg files the
  // flags as they stand.
  kPolygonMesh = 0x10,
  kClosedInN = 0x20,
};

bool polygonMeshIsBag(const OdDbDxfFiler* filer) { return filer->filerKind() == OdDbFiler::kBagFiler; }

// The rows and columns of the grid and the vertex type it is made of: the counts and simple
// vertices unfitted; fitted, the densities and fit vertices, except that a mesh in a drawing
// with SPLFRAME on shows its control vertices on the counts. 4 for a fitted mesh outside a
// drawing where the caller needs the drawing's choice.
struct GridShape
{
  OdInt32 rows = 0, columns = 0;
  OdDb3dVertexType type = k3dSimpleVertex;
};

// Outside a database no SPLFRAME can be read, so a fitted mesh then takes the densities and the
// fit vertices.
GridShape gridShape(const OdDbPolygonMeshImpl& d, bool fitted)
{
  GridShape shape;
  const bool frame = fitted && d.database() && d.database()->getSPLFRAME();
  if (!fitted || frame) {
    shape.rows = d.m_mCount;
    shape.columns = d.m_nCount;
    shape.type = fitted ? k3dControlVertex : k3dSimpleVertex;
  } else {
    shape.rows = d.m_mDensity;
    shape.columns = d.m_nDensity;
    shape.type = k3dFitVertex;
  }
  return shape;
}

// The points of the grid, row by row: a mesh closed in N repeats each row's first point at its
// end, one closed in M repeats the first row after the last; rows wholly missing are dropped and
// a partly filled last row is padded with origin points (padded counts them). 147 with fewer
// than two rows or columns.
struct VertexGrid
{
  OdInt32 rows = 0, columns = 0, padded = 0;
  OdGePoint3dArray points;
};

// One pass over the owned list, taking vertices in list order; a vertex has no stored row or
// column, so its place follows from how many matching ones came before it. The finished array
// always holds rows times columns points, which the drawing and explode index without further
// checks.
OdResult collectVertexGrid(const OdDbPolygonMeshImpl& d, bool fitted, VertexGrid& grid)
{
  // Cleared first, so a grid left over from a failed fitted attempt can't leak into the plain one.
  grid = VertexGrid();
  const GridShape shape = gridShape(d, fitted);
  // Must come before the unsigned arithmetic below: a negative count would turn into a huge total.
  if (shape.rows < 2 || shape.columns < 2) return eDegenerateGeometry;
  const bool closedInN = (d.m_polyFlags & kClosedInN) != 0;
  const OdInt32 wanted = shape.columns;  // vertices read per row
  const OdInt32 columns = closedInN ? wanted + 1 : wanted;
  // The number of points wanted, closing points of the rows included but not the closing row.
  // Closed in N, 2 rows of 3 vertices give columns 4 and total 8.
  const unsigned total = unsigned(shape.rows) * unsigned(columns);
  grid.points.reserve(unsigned(shape.rows + 1) * unsigned(columns + 1));
  OdGePoint3d rowStart;
  OdInt32 inRow = 0;
  for (OdDbObjectIteratorPtr it = d.newIterator(); !it->done() && grid.points.size() < total; it->step()) {
    OdDbPolygonMeshVertexPtr vertex = OdDbPolygonMeshVertex::castFrom(it->entity().get());
    // Vertices of other types are passed over without advancing the row, so control and fit
    // vertices can share one list in any mixture.
    if (vertex.isNull() || vertex->vertexType() != shape.type) continue;
    const OdGePoint3d position = vertex->position();
    if (inRow == 0) rowStart = position;
    grid.points.push_back(position);
    if (++inRow < wanted) continue;
    // Only a full row gets its closing point. A row cut short gets none, and its closing column
    // counts among the padding: 2 rows of 3 closed in N with 5 vertices collect 4 + 2 points,
    // leaving padded at 2.
    if (closedInN) grid.points.push_back(rowStart);
    inRow = 0;
  }
  // Rounds up, so a partly filled row counts as a row. With 5 rows of 4 stated and 10 vertices
  // present, (10 + 3) / 4 gives 3 rows, and padded becomes 12 - 10 = 2. As the last row has at
  // least one real point, padded stays below columns.
  const OdInt32 rows = OdInt32((grid.points.size() + unsigned(columns) - 1) / unsigned(columns));
  if (rows < 2) {
    grid.points.clear();
    return eDegenerateGeometry;
  }
  grid.padded = OdInt32(unsigned(rows) * unsigned(columns) - grid.points.size());
  // The padding must go in before the closing row is appended, because isPadded and the visibility
  // runs look for it at the end of the last row read.
  for (OdInt32 i = 0; i < grid.padded; ++i) grid.points.push_back(OdGePoint3d());
  grid.rows = rows;
  grid.columns = columns;
  if (d.m_polyFlags & kClosedInM) {
    for (OdInt32 j = 0; j < columns; ++j) {
      // Copied out first, since push_back on the same array could move the storage a reference
      // points into.
      const OdGePoint3d again = grid.points[unsigned(j)];
      grid.points.push_back(again);
    }
    // Raised only after the copy; from here on the last row read is at rows - 2, not rows - 1.
    ++grid.rows;
  }
  return eOk;
}

// The grid with the mesh's own surface, else the plain one.
OdResult drawnGrid(const OdDbPolygonMeshImpl& d, VertexGrid& grid)
{
  // A fitted mesh whose fitted grid has under two rows falls back to its simple vertices. If those
  // don't make a grid either, the caller gets the degenerate result and an empty grid.
  if (d.m_curveType != 0 && collectVertexGrid(d, true, grid) == eOk) return eOk;
  return collectVertexGrid(d, false, grid);
}

// Whether the grid point at row and column is a padded one (they end the last row read).
bool isPadded(const VertexGrid& grid, bool closedInM, OdInt32 row, OdInt32 column)
{
  // With 4 columns and padded 2, columns 2 and 3 of the last row read are padding. The closing row
  // of a mesh closed in M copies the first row, so it is never padded.
  const OdInt32 lastRead = closedInM ? grid.rows - 2 : grid.rows - 1;
  return grid.padded > 0 && row == lastRead && column >= grid.columns - grid.padded;
}

// The number of faces, edges and vertices the markers may name.
OdResult markerCounts(const OdDbPolygonMeshImpl& d, OdInt32 counts[3])
{
  const bool fitted = d.m_curveType != 0;
  if (fitted && !d.database()) return eNotApplicable;
  const GridShape shape = gridShape(d, fitted);
  const OdInt32 r = shape.rows + ((d.m_polyFlags & kClosedInM) ? 1 : 0);
  const OdInt32 c = shape.columns + ((d.m_polyFlags & kClosedInN) ? 1 : 0);
  counts[0] = (r - 1) * (c - 1);
  counts[1] = c * (r - 1) + r * (c - 1);
  counts[2] = r * c;
  return eOk;
}

// Flags, surface type, the counts and densities, then the vertex list: one sequence for both
// directions and every release.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbPolygonMeshImpl> fileDwg(Io& io, Self& d)
{
  // The order of these calls is the file layout for reading and writing alike; moving one would
  // misread existing drawings.
  io.int16(d.m_polyFlags);
  io.int16(d.m_curveType);
  io.int16(d.m_mCount);
  io.int16(d.m_nCount);
  io.int16(d.m_mDensity);
  io.int16(d.m_nDensity);
  odDbFileSubEntities(io, d);
}

using PolygonMeshRows = DxfRows<OdDbPolygonMeshImpl>;
using PolygonMeshPolylineRows = OdDbPolylineDxfRows<OdDbPolygonMeshImpl>;
// The polyline record of a polygon mesh: 66, the point at the origin (not before version 12),
// the flags with 16, the normal (the later form, only with defaults), then the counts,
// densities and surface type when not 0. The point, widths and normal are read and dropped;
// R12 gives its other groups to the entity, the later form skips them.
const DxfTable<OdDbPolygonMeshImpl> kPolygonMeshDxf(
    OD_T("AcDbPolygonMesh"),
    {
        PolygonMeshPolylineRows::followMark(),
        PolygonMeshPolylineRows::origin(),
        PolygonMeshPolylineRows::droppedOrigin(),
        PolygonMeshRows::prop<OdInt16>(
            70, [](const OdDbPolygonMeshImpl& d) { return OdInt16(d.m_polyFlags | kPolygonMesh); },
            [](OdDbPolygonMeshImpl& d, OdInt16 v) { d.m_polyFlags = OdUInt16(v); })
            .r12(),
        PolygonMeshPolylineRows::upNormal(),
        PolygonMeshPolylineRows::droppedNormal(),
        PolygonMeshRows::field(71, &OdDbPolygonMeshImpl::m_mCount).opt(0).r12(),
        PolygonMeshRows::field(72, &OdDbPolygonMeshImpl::m_nCount).opt(0).r12(),
        PolygonMeshRows::field(73, &OdDbPolygonMeshImpl::m_mDensity).opt(0).r12(),
        PolygonMeshRows::field(74, &OdDbPolygonMeshImpl::m_nDensity).opt(0).r12(),
        PolygonMeshRows::field(75, &OdDbPolygonMeshImpl::m_curveType).opt(0).r12(),
        PolygonMeshPolylineRows::droppedDouble(40),
        PolygonMeshPolylineRows::droppedDouble(41),
    });

// Passes the group to the entity's handling, so common entity data mixed in with the mesh's groups
// is not lost.
void unknownR12(OdDbDxfFiler* filer, OdDbPolygonMeshImpl&, OdDbObject* mesh, int code)
{
  odDbEntityDxfGroup(filer, mesh, code);
}
}  // namespace

// A null class is refused; classes derived from the mesh vertex are accepted too.
bool odDbAdmitsMeshVertex(const OdRxClass* cls) { return cls && cls->isDerivedFrom(OdDbPolygonMeshVertex::desc()); }

// The base class finishes its own load step before the sequence end is seen to.
void OdDbPolygonMeshImpl::completeLoad(OdDbObject* object, int loadType, int version)
{
  OdPolylineBaseImpl::completeLoad(object, loadType, version);
  createSeqEnd();
}

// ---- counts and closure ----------------------------------------------------------------------

OdInt16 OdDbPolygonMesh::surfaceType() const { return readImpl(this)->m_curveType; }
// Any value but 0 makes the mesh count as fitted, so the grid is first sought from the densities
// and fit vertices. Neither the fitted flag nor the vertices change here.
void OdDbPolygonMesh::setSurfaceType(OdInt16 type) { writeImpl(this)->m_curveType = type; }
OdInt16 OdDbPolygonMesh::mCount() const { return readImpl(this)->m_mCount; }
// Stored unchecked and not compared with the vertices present. With either count below 2 the plain
// grid is degenerate, and the mesh then draws nothing.
void OdDbPolygonMesh::setMCount(OdInt16 count) { writeImpl(this)->m_mCount = count; }
OdInt16 OdDbPolygonMesh::nCount() const { return readImpl(this)->m_nCount; }
void OdDbPolygonMesh::setNCount(OdInt16 count) { writeImpl(this)->m_nCount = count; }
OdInt16 OdDbPolygonMesh::mDensity() const { return readImpl(this)->m_mDensity; }
void OdDbPolygonMesh::setMDensity(OdInt16 density) { writeImpl(this)->m_mDensity = density; }
OdInt16 OdDbPolygonMesh::nDensity() const { return readImpl(this)->m_nDensity; }
void OdDbPolygonMesh::setNDensity(OdInt16 density) { writeImpl(this)->m_nDensity = density; }
bool OdDbPolygonMesh::isClosedInM() const { return (readImpl(this)->m_polyFlags & kClosedInM) != 0; }
// Sets the bit only; no vertex is added, as the closing row is made anew with each grid. A full 3
// by 4 mesh goes from 2 * 3 = 6 faces to 3 * 3 = 9.
void OdDbPolygonMesh::closeInM() { writeImpl(this)->m_polyFlags |= kClosedInM; }
// The complement is computed as an int, so it is cast back to 16 bits before masking.
void OdDbPolygonMesh::openInM() { writeImpl(this)->m_polyFlags &= OdUInt16(~kClosedInM); }
bool OdDbPolygonMesh::isClosedInN() const { return (readImpl(this)->m_polyFlags & kClosedInN) != 0; }
void OdDbPolygonMesh::closeInN() { writeImpl(this)->m_polyFlags |= kClosedInN; }
void OdDbPolygonMesh::openInN() { writeImpl(this)->m_polyFlags &= OdUInt16(~kClosedInN); }

// ---- the owned vertices ----------------------------------------------------------------------

OdDbObjectId OdDbPolygonMesh::addVertex(OdDbPolygonMeshVertex* vertex, OdDb3dVertexType type)
{
  // The vertex goes to the end of the list, which fixes its place in the grid: callers must add
  // row by row. The M and N counts don't follow and have to be set separately.
  OdDbPolygonMeshImpl* impl = writeImpl(this);
  if (int(type) < 0 || int(type) > 2) throw OdError(eInvalidInput);
  if (!vertex) throw OdError(eNullEntityPointer);
  vertex->setVertexType(type);
  // The surface type is left alone, so a mesh given fit vertices still draws its plain grid until
  // setSurfaceType gets a value other than 0.
  if (type == k3dFitVertex) impl->m_polyFlags |= kSurfaceFitted;
  return impl->appendSubentity(vertex);
}

OdDbPolygonMeshVertexPtr OdDbPolygonMesh::openMeshVertex(const OdDbObjectId& id, OdDbObject::OpenMode mode,
                                                         bool openErased) const
{
  readImpl(this);
  // An id that can't be opened throws from the open itself; an object of another class throws
  // eNotThatKindOfClass, so the result is never null.
  OdDbPolygonMeshVertexPtr vertex = OdDbPolygonMeshVertex::castFrom(id.openObjectOrThrow(mode, openErased).get());
  if (vertex.isNull()) throw OdError(eNotThatKindOfClass);
  return vertex;
}

OdDbSequenceEndPtr OdDbPolygonMesh::openMeshSeqEnd(OdDbObject::OpenMode mode) const
{
  return readImpl(this)->openSeqEnd(mode);
}

OdDbObjectIteratorPtr OdDbPolygonMesh::newVertexIterator() const { return readImpl(this)->newIterator(); }

// Turns the mesh back into a plain one. A surface type of 0 returns at once, leaving any fit
// vertices where they are.
void OdDbPolygonMesh::removeSurfaceFit()
{
  OdDbPolygonMeshImpl* impl = writeImpl(this);
  if (impl->m_curveType == 0) return;
  for (OdDbObjectIteratorPtr it = impl->newIterator(); !it->done(); it->step()) {
    OdDbPolygonMeshVertexPtr vertex = OdDbPolygonMeshVertex::castFrom(it->entity(OdDbObject::kForWrite).get());
    if (vertex.isNull()) continue;
    // Control vertices become simple ones because the plain grid reads simple vertices only; left
    // as they were, the mesh would vanish once its surface type is 0.
    if (vertex->vertexType() == k3dFitVertex) vertex->erase(true);
    else if (vertex->vertexType() == k3dControlVertex) vertex->setVertexType(k3dSimpleVertex);
  }
  impl->m_polyFlags &= OdUInt16(~kSurfaceFitted);
  impl->m_curveType = 0;
  impl->m_mDensity = 0;
  impl->m_nDensity = 0;
}

void OdDbPolygonMesh::surfaceFit()
{
  writeImpl(this);
  throw OdError(eNotImplementedYet);
}

// ---- geometry --------------------------------------------------------------------------------

bool OdDbPolygonMesh::isPlanar() const { return false; }

// The plane argument is left untouched, so callers must look at the result before using it.
OdResult OdDbPolygonMesh::getPlane(OdGePlane&, int& planarity) const
{
  readImpl(this);
  planarity = 0;
  return eNonCoplanarGeometry;
}

OdResult OdDbPolygonMesh::subTransformBy(const OdGeMatrix3d& xform)
{
  OdDbPolygonMeshImpl* impl = writeImpl(this);
  // Each owned entity transforms itself, so whatever extended data it carries is its own affair;
  // the mesh's is done after the loop.
  for (OdDbObjectIteratorPtr it = impl->newIterator(); !it->done(); it->step()) {
    OdDbEntityPtr entity = it->entity(OdDbObject::kForWrite);
    if (!entity.isNull()) entity->transformBy(xform);
  }
  xDataTransformBy(xform);
  return eOk;
}

// Takes the vertices of all types, so for a fitted mesh the box also spans control vertices that
// are not drawn. An empty list still returns eOk, with the box as constructed.
OdResult OdDbPolygonMesh::subGetGeomExtents(OdGeExtents3d& extents) const
{
  const OdDbPolygonMeshImpl* impl = readImpl(this);
  extents = OdGeExtents3d();
  for (OdDbObjectIteratorPtr it = impl->newIterator(); !it->done(); it->step())
    if (OdDbPolygonMeshVertexPtr vertex = OdDbPolygonMeshVertex::castFrom(it->entity().get()))
      extents.addPoint(vertex->position());
  return eOk;
}

bool OdDbPolygonMesh::subWorldDraw(OdGiWorldDraw* worldDraw) const
{
  const OdDbPolygonMeshImpl* impl = readImpl(this);
  VertexGrid grid;
  // A degenerate mesh counts as drawn with nothing to show, so no error reaches the caller.
  if (drawnGrid(*impl, grid) != eOk) return true;
  if (OdDbDatabase* db = odDbDrawingDatabase(impl, worldDraw))
    worldDraw->subEntityTraits().setLineType(db->getLinetypeContinuousId());
  const OdInt32 r = grid.rows, c = grid.columns;
  const OdInt32 faces = (r - 1) * (c - 1), edges = r * (c - 1) + c * (r - 1);
  OdArray<OdGsMarker> faceMarkers, edgeMarkers;
  // A marker is four times the number, counted from 1, plus 1 for a face or 2 for an edge: face 1
  // is 5, edge 1 is 6, face 2 is 9.
  for (OdInt32 k = 1; k <= faces; ++k) faceMarkers.push_back(4 * k + 1);
  for (OdInt32 k = 1; k <= edges; ++k) edgeMarkers.push_back(4 * k + 2);
  OdArray<OdUInt8> visibility;
  const OdInt32 p = grid.padded;
  if (p > 0) {
    auto run = [&visibility](OdInt32 n, OdGiVisibility v) {
      for (OdInt32 i = 0; i < n; ++i) visibility.push_back(OdUInt8(v));
    };
    // Padding in the last row read spoils the strip of faces before it and, closed in M, also the
    // strip joining it to the closing row. With r = 4, c = 4 and p = 2 there are 9 faces, in runs
    // of 4 visible, 2 hidden, 1 visible and 2 hidden.
    if (impl->m_polyFlags & kClosedInM) {
      run(faces - c - p + 1, kOdGiVisible);
      run(p, kOdGiInvisible);
      run(c - p - 1, kOdGiVisible);
      run(p, kOdGiInvisible);
    } else {
      // Only the strip ending at the last row touches padding, and p padded points spoil exactly p
      // faces: 3 by 4 with 10 vertices shows 6 - 2 = 4.
      run(faces - p, kOdGiVisible);
      run(p, kOdGiInvisible);
    }
  }
  OdGiEdgeData edgeData;
  // The edge and face data are given bare pointers, so the marker and visibility arrays have to
  // live until the mesh call below is done.
  edgeData.setSelectionMarkers(edgeMarkers.getPtr());
  OdGiFaceData faceData;
  faceData.setSelectionMarkers(faceMarkers.getPtr());
  if (!visibility.isEmpty()) faceData.setVisibility(visibility.getPtr());
  odDbFillFacesWhenShaded(worldDraw);
  worldDraw->geometry().mesh(r, c, grid.points.getPtr(), &edgeData, &faceData, nullptr);
  return true;
}

// Makes one face per grid cell from the same grid as the drawing, so both show the same surface.
// On failure nothing has been added to the set.
OdResult OdDbPolygonMesh::subExplode(OdRxObjectPtrArray& entitySet) const
{
  const OdDbPolygonMeshImpl* impl = readImpl(this);
  VertexGrid grid;
  const OdResult result = drawnGrid(*impl, grid);
  if (result != eOk) return result;
  const bool closedInM = (impl->m_polyFlags & kClosedInM) != 0;
  // Points lie row by row: with 5 columns, row 2 and column 1 is index 11.
  auto at = [&grid](OdInt32 i, OdInt32 j) { return grid.points[unsigned(i * grid.columns + j)]; };
  for (OdInt32 i = 0; i + 1 < grid.rows; ++i)
    for (OdInt32 j = 0; j + 1 < grid.columns; ++j) {
      // A cell with any padded corner is dropped, matching the faces hidden in subWorldDraw;
      // otherwise faces would stretch to the origin.
      if (isPadded(grid, closedInM, i, j) || isPadded(grid, closedInM, i, j + 1) ||
          isPadded(grid, closedInM, i + 1, j) || isPadded(grid, closedInM, i + 1, j + 1))
        continue;
      OdDbFacePtr face = OdDbFace::createObject();
      face->setPropertiesFrom(this, true);
      // The corners run around the cell; swapping the last two would give a face that crosses
      // itself.
      face->setVertexAt(0, at(i, j));
      face->setVertexAt(1, at(i, j + 1));
      face->setVertexAt(2, at(i + 1, j + 1));
      face->setVertexAt(3, at(i + 1, j));
      entitySet.push_back(face);
    }
  return eOk;
}

OdResult OdDbPolygonMesh::subGetSubentPathsAtGsMarker(OdDb::SubentType type, OdInt32 gsMark, const OdGePoint3d&,
                                                      const OdGeMatrix3d&, OdDbFullSubentPathArray& subentPaths,
                                                      const OdDbObjectIdArray* entAndInsertStack) const
{
  // Order is faces, edges, vertices, as markerCounts fills them. A fitted mesh outside a database
  // ends here with eNotApplicable.
  OdInt32 counts[3];
  const OdResult result = markerCounts(*readImpl(this), counts);
  if (result != eOk) return result;
  return odDbMeshMarkerToPath(this, type, gsMark, counts, entAndInsertStack, subentPaths);
}

OdResult OdDbPolygonMesh::subGetGsMarkersAtSubentPath(const OdDbFullSubentPath& subPath,
                                                      OdArray<OdInt32>& gsMarkers) const
{
  OdInt32 counts[3];
  const OdResult result = markerCounts(*readImpl(this), counts);
  if (result != eOk) return result;
  return odDbMeshPathToMarker(subPath, counts, gsMarkers);
}

// Without an info object only the base class's audit runs.
void OdDbPolygonMesh::audit(OdDbAuditInfo* info)
{
  OdDbEntity::audit(info);
  if (info) odDbAuditPolylineFamily(info, *implOf(this), this);
}

void OdDbPolygonMesh::subClose()
{
  OdDbEntity::subClose();
  odDbCloseOwnedList(*implOf(this), this);
}

// ---- filing ----------------------------------------------------------------------------------

OdResult OdDbPolygonMesh::readDxf(OdDbDxfFiler* filer)
{
  const OdResult result = OdDbEntity::readDxf(filer);
  // Owned vertices follow the record in the stream, so they are read only once it has been read
  // without error; a bag filer carries the mesh's own groups alone.
  if (result != eOk || polygonMeshIsBag(filer)) return result;
  return odDbReadSubEntitiesDxf(filer, *implOf(this), this);
}

void OdDbPolygonMesh::writeDxf(OdDbDxfFiler* filer) const
{
  OdDbEntity::writeDxf(filer);
  // Vertices go out to a file filer only; other kinds get just the mesh's record.
  if (filer->filerKind() == OdDbFiler::kFileFiler) readImpl(this)->dxfOut(filer);
}

// R12 reading hands the groups no row reads to its own handler.
ODDB_DEFINE_FILING_FORMS(OdDbPolygonMesh, OdDbEntity, kPolygonMeshDxf, DEF, DEF, DEF, DEF, OWN, DEF)

OdResult OdDbPolygonMesh::readDxfFieldsR12(OdDbDxfFiler* filer)
{
  assertWriteEnabled(false, false);
  return kPolygonMeshDxf.readR12(filer, *implOf(this), this, &unknownR12);
}

namespace
{
// R12 DWG: the polyline record with the mesh bit 0x10 in its flags and the mesh's counts and
// densities; the widths and normal a mesh does not keep are read and dropped.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbPolygonMeshImpl> fileR12Dwg(Io& io, Self& d)
{
  // The record is filled from the mesh in both directions: writing sends these values out, while
  // reading replaces them before the rules below copy them back.
  OdDbR12DwgPolylineFields f;
  // Keeps the low byte only. A mesh closed both ways has 0x21 and is filed as 0x31.
  f.flags = (d.m_polyFlags | 0x10) & 0xFF;
  f.curveType = d.m_curveType;
  f.counts[0] = d.m_mCount;
  f.counts[1] = d.m_nCount;
  f.counts[2] = d.m_mDensity;
  f.counts[3] = d.m_nDensity;
  odDbFileR12DwgPolyline(io, f);
  // These rules must follow the record call, since only then does f hold what was read. They
  // ignore the member's old value.
  io.readRule(d.m_polyFlags, [&f](OdUInt16) { return OdUInt16(f.flags); });
  io.readRule(d.m_curveType, [&f](OdInt16) { return f.curveType; });
  io.readRule(d.m_mCount, [&f](OdInt16) { return f.counts[0]; });
  io.readRule(d.m_nCount, [&f](OdInt16) { return f.counts[1]; });
  io.readRule(d.m_mDensity, [&f](OdInt16) { return f.counts[2]; });
  io.readRule(d.m_nDensity, [&f](OdInt16) { return f.counts[3]; });
}
}  // namespace

ODDB_DEFINE_R12_DWG(OdDbPolygonMesh)
