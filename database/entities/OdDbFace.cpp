// OdDbFace: run-time class, corners and edge flags, drawing, transform and filing.
#include "database/entities/OdDbFace.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/entities/OdDbFaceImpl.h"
#include "database/entities/OdDbPlanarFiling.h"
#include "database/entities/OdDbPolylineBaseImpl.h"
#include "database/entities/OdDbSubentMarkers.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/classes/OdDbR12DwgClasses.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/filing/OdDbR12DwgFieldIo.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "graphics/gi/OdGiEdgeData.h"
#include "graphics/gi/OdGiWorldDraw.h"
#include "graphics/gi/OdGiWorldGeometry.h"
#include "runtime/OdError.h"

ODDB_DEFINE_MAP_CLASS(OdDbFace, OdDbFaceImpl)

OdDbFace::OdDbFace(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
OdDbFace::~OdDbFace() = default;

namespace
{

void checkIndex(OdUInt16 index)
{
  if (index > 3) throw OdError(eInvalidIndex);
}
}  // namespace

void OdDbFace::getVertexAt(OdUInt16 index, OdGePoint3d& point) const
{
  checkIndex(index);
  point = readImpl(this)->m_corners[index];
}

void OdDbFace::setVertexAt(OdUInt16 index, const OdGePoint3d& point)
{
  checkIndex(index);
  writeImpl(this)->m_corners[index] = point;
}

bool OdDbFace::isEdgeVisibleAt(OdUInt16 index) const
{
  checkIndex(index);
  return (readImpl(this)->m_edgeFlags & (1 << index)) == 0;
}

void OdDbFace::makeEdgeVisibleAt(OdUInt16 index)
{
  checkIndex(index);
  writeImpl(this)->m_edgeFlags &= OdUInt8(~(1 << index));
}

void OdDbFace::makeEdgeInvisibleAt(OdUInt16 index)
{
  checkIndex(index);
  writeImpl(this)->m_edgeFlags |= OdUInt8(1 << index);
}

// ---- drawing and transform -----------------------------------------------------------------

bool OdDbFace::subWorldDraw(OdGiWorldDraw* worldDraw) const
{
  const OdDbFaceImpl* impl = readImpl(this);
  if (worldDraw->regenType() == kOdGiForExtents) {
    OdGeExtents3d box(OdGePoint3d(1e20, 1e20, 1e20), OdGePoint3d(-1e20, -1e20, -1e20));
    for (const OdGePoint3d& corner : impl->m_corners) box.addPoint(corner);
    const OdGePoint3d corners[2] = {box.minPoint(), box.maxPoint()};
    worldDraw->geometry().setExtents(corners);
    return true;
  }
  const bool frame = odDbDrawContinuous(odDbDrawingDatabase(impl, worldDraw), worldDraw->subEntityTraits());
  // Rows: corner 1, 2 / corner 4, 3. Edges in the mesh's order: 1-2, 4-3, 1-4, 2-3, each
  // with its own face edge's flag (bits 0, 2, 3, 1).
  const OdGePoint3d points[4] = {impl->m_corners[0], impl->m_corners[1], impl->m_corners[3], impl->m_corners[2]};
  static const OdGsMarker kMarkers[4] = {1, 2, 3, 4};
  static const int kBits[4] = {0, 2, 3, 1};
  OdUInt8 visibility[4];
  for (int i = 0; i < 4; ++i)
    visibility[i] = (impl->m_edgeFlags & (1 << kBits[i])) ? OdUInt8(kOdGiInvisible) : OdUInt8(kOdGiVisible);
  OdGiEdgeData edges;
  edges.setSelectionMarkers(kMarkers);
  if (!frame) edges.setVisibility(visibility);
  odDbFillFacesWhenShaded(worldDraw);
  worldDraw->geometry().mesh(2, 2, points, &edges, nullptr, nullptr);
  return true;
}

// Markers 1 to 4 name the edges and corners.
OdResult OdDbFace::subGetSubentPathsAtGsMarker(OdDb::SubentType type, OdInt32 gsMark, const OdGePoint3d&,
                                               const OdGeMatrix3d&, OdDbFullSubentPathArray& subentPaths,
                                               const OdDbObjectIdArray* entAndInsertStack) const
{
  readImpl(this);
  return odDbIndexMarkerToPath(this, type, gsMark, 4, entAndInsertStack, subentPaths);
}

OdResult OdDbFace::subGetGsMarkersAtSubentPath(const OdDbFullSubentPath& subPath, OdArray<OdInt32>& gsMarkers) const
{
  readImpl(this);
  return odDbIndexPathToMarker(subPath, 4, gsMarkers);
}

void OdDbFace::subViewportDraw(OdGiViewportDraw*) const {}

OdResult OdDbFace::subTransformBy(const OdGeMatrix3d& xform)
{
  OdDbFaceImpl* impl = writeImpl(this);
  for (OdGePoint3d& corner : impl->m_corners) corner.transformBy(xform);
  xDataTransformBy(xform);
  return eOk;
}

// ---- filing ----------------------------------------------------------------------------------

namespace
{
// Files after R14 on a bit stream: a bit for no flags, a bit for corner 1 at z 0, corner 1
// as raw doubles, the others relative to the corner before, then the flags when there are
// any. Everything else: four points and the flags as int16.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbFaceImpl> fileDwg(Io& io, Self& d)
{
  OdDbDwgFiler* filer = io.filer();
  const bool compact = io.isFile() && io.version() > kDbRelease14 && odDbIsDwgBitStream(filer);
  if (!compact) {
    for (auto& corner : d.m_corners) io.point3d(corner);
    io.int16Low8(d.m_edgeFlags);
    return;
  }
  bool noFlags = io.written([&d] { return d.m_edgeFlags == 0; });
  bool zZero = io.written([&d] { return d.m_corners[0].z == 0.0; });
  io.boolean(noFlags);
  io.boolean(zZero);
  auto& first = d.m_corners[0];
  io.rawDouble(first.x);
  io.rawDouble(first.y);
  if (!zZero) io.rawDouble(first.z);
  else io.onRead(d, [](auto& read) { read.m_corners[0].z = 0.0; });
  for (int i = 1; i < 4; ++i) {
    const OdGePoint3d& before = d.m_corners[i - 1];
    auto& p = d.m_corners[i];
    io.defaultDouble(p.x, before.x);
    io.defaultDouble(p.y, before.y);
    io.defaultDouble(p.z, before.z);
  }
  if (!noFlags) io.int16Low8(d.m_edgeFlags);
  else io.onRead(d, [](auto& read) { read.m_edgeFlags = 0; });
}

using FaceRows = DxfRows<OdDbFaceImpl>;
// R12 writes the corners 2D before release 12, and the edge flags from release 12 on.
const DxfTable<OdDbFaceImpl> kFaceDxf(
    OD_T("AcDbFace"),
    {
        FaceRows::element(10, &OdDbFaceImpl::m_corners, 0).r12().flatBelow(12),
        FaceRows::element(11, &OdDbFaceImpl::m_corners, 1).r12().flatBelow(12),
        FaceRows::element(12, &OdDbFaceImpl::m_corners, 2).r12().flatBelow(12),
        FaceRows::element(13, &OdDbFaceImpl::m_corners, 3).r12().flatBelow(12),
        FaceRows::prop<OdInt16>(
            70, [](const OdDbFaceImpl& d) { return OdInt16(d.m_edgeFlags); },
            [](OdDbFaceImpl& d, OdInt16 v) { d.m_edgeFlags = OdUInt8(v & 0xFF); })
            .opt(0)
            .r12()
            .since(12),
    },
    [](OdDbDxfFiler* filer, OdDbFaceImpl&, OdDbObject* face, int code) {
      odDbEntityDxfGroup(filer, face, code);
    });
}  // namespace

namespace
{
// R12 DWG: the four corners and the hidden edges. R11 and later give each corner's z unless
// the record's elevation stands for it; R10 and R11 give a corner's z only when its option
// bit says so (else 0); earlier files hold no corners.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbFaceImpl> fileR12Dwg(Io& io, Self& d)
{
  if (io.version() < kDbRelease26) return;
  if (io.version() <= kDbRelease10Early) {
    for (int i = 0; i < 4; ++i) {
      io.pointXY(d.m_corners[i]);
      io.option(1u << i, d.m_corners[i].z, 0.0, OdDbR12Real());
    }
    return;
  }
  io.flatPoints(d.m_corners, 4);
  for (auto& corner : d.m_corners) io.flatPoint(corner);
  io.option(0x01, d.m_edgeFlags, OdUInt8(0), [](auto& io, auto& v) { io.int16(v); });
}
}  // namespace

ODDB_DEFINE_R12_DWG(OdDbFace)

ODDB_DEFINE_FILING_R12(OdDbFace, OdDbEntity, kFaceDxf)
