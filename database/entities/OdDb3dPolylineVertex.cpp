// OdDb3dPolylineVertex: run-time class, accessors, transform and the filing the 3D vertex
// family shares.
#include "database/entities/OdDb3dPolylineVertex.h"
#include <cmath>
#include "database/classes/OdDbClassMacros.h"
#include "database/classes/OdDbR12DwgClasses.h"
#include "database/entities/OdDbPolylineR12Dwg.h"
#include "database/entities/OdDb3dPolylineVertexImpl.h"
#include "database/entities/OdDbPlanarFiling.h"
#include "database/entities/OdDbPolyFaceMeshVertex.h"
#include "database/entities/OdDbPolyFaceMeshVertexImpl.h"
#include "database/entities/OdDbPolygonMeshVertex.h"
#include "database/entities/OdDbPolygonMeshVertexImpl.h"
#include "database/filing/OdDbDwgFiler.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePoint2d.h"
#include "runtime/OdError.h"

ODDB_DEFINE_MAP_CLASS(OdDb3dPolylineVertex, OdDb3dPolylineVertexImpl)

OdDb3dPolylineVertex::OdDb3dPolylineVertex(OdDbObjectImpl* impl) : OdDbVertex(impl) {}
OdDb3dPolylineVertex::~OdDb3dPolylineVertex() = default;

namespace
{

enum : OdUInt8
{
  kFit = 0x08,
  kControl = 0x10,
};

bool vertex3dIsBag(const OdDbDxfFiler* filer) { return filer->filerKind() == OdDbFiler::kBagFiler; }

// The family's groups; the polyface vertex writes its R12 position 2D before release 12
// (FlatBelow 12), the others 3D always (FlatBelow 0). Groups no row names are skipped after
// the markers and go to the entity in R12.
template <int FlatBelow>
const DxfTable<OdDb3dPolylineVertexImpl>& vertexDxf()
{
  using R = DxfRows<OdDb3dPolylineVertexImpl>;
  static const DxfTable<OdDb3dPolylineVertexImpl> table(
      nullptr,
      {
          R::field(10, &OdDb3dPolylineVertexImpl::m_position).r12().flatBelow(FlatBelow).elevated(),
          // The bag filer takes the widths and bulge of a 2D vertex too, as zeros.
          R::custom(40, nullptr,
                    [](OdDbDxfFiler* filer, const OdDb3dPolylineVertexImpl&, const OdDbObject*) {
                      if (vertex3dIsBag(filer))
                        for (int code = 40; code <= 42; ++code) filer->writeDouble(code, 0.0);
                    }),
          R::prop<OdInt16>(
              70, [](const OdDb3dPolylineVertexImpl& d) { return OdInt16(d.m_vertexFlags); },
              [](OdDb3dPolylineVertexImpl& d, OdInt16 v) { d.m_vertexFlags = OdUInt8(v); })
              .opt(0)
              .r12(),
          R::custom(50, nullptr,
                    [](OdDbDxfFiler* filer, const OdDb3dPolylineVertexImpl&, const OdDbObject*) {
                      if (vertex3dIsBag(filer)) filer->writeDouble(50, 0.0);
                    }),
          // A vertex lies where its polyline does: its own paper-space flag is read and dropped.
          R::custom(
              67, [](OdDbDxfFiler* filer, OdDb3dPolylineVertexImpl&, OdDbObject*) { filer->readInt16(); },
              nullptr)
              .r12Only(),
          R::elevation(38),
      });
  return table;
}

void unknownR12(OdDbDxfFiler* filer, OdDb3dPolylineVertexImpl&, OdDbObject* vertex, int code)
{
  odDbEntityDxfGroup(filer, vertex, code);
}

// DWG after the entity fields: the flag byte, then the position.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDb3dPolylineVertexImpl, OdDbPolygonMeshVertexImpl, OdDbPolyFaceMeshVertexImpl> fileDwg(
    Io& io, Self& d)
{
  io.uint8(d.m_vertexFlags);
  io.point3d(d.m_position);
}

// R12 DWG: the vertex record; read, the vertex keeps its 3D bit 0x20.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDb3dPolylineVertexImpl> fileR12Dwg(Io& io, Self& d)
{
  odDbFileR12DwgVertex(io, d, OdUInt8(0x20));
}
}  // namespace

ODDB_DEFINE_R12_DWG(OdDb3dPolylineVertex)

OdGePoint3d OdDb3dPolylineVertex::position() const { return readImpl(this)->m_position; }
void OdDb3dPolylineVertex::setPosition(const OdGePoint3d& position) { writeImpl(this)->m_position = position; }

OdDb3dVertexType OdDb3dPolylineVertexImpl::vertexType() const
{
  if (m_vertexFlags & kControl) return k3dControlVertex;
  if (m_vertexFlags & kFit) return k3dFitVertex;
  return k3dSimpleVertex;
}

void OdDb3dPolylineVertexImpl::setVertexType(OdDb3dVertexType type)
{
  static const OdUInt8 kBits[3] = {0, kControl, kFit};
  if (int(type) < 0 || int(type) > 2) throw OdError(eInvalidInput);
  m_vertexFlags = OdUInt8((m_vertexFlags & ~(kFit | kControl)) | kBits[type]);
}

OdDb3dVertexType OdDb3dPolylineVertex::vertexType() const { return readImpl(this)->vertexType(); }

void OdDb3dPolylineVertex::setVertexType(OdDb3dVertexType type)
{
  if (int(type) < 0 || int(type) > 2) throw OdError(eInvalidInput);
  writeImpl(this)->setVertexType(type);
}

OdResult OdDb3dPolylineVertex::subTransformBy(const OdGeMatrix3d& xform)
{
  writeImpl(this)->m_position.transformBy(xform);
  xDataTransformBy(xform);
  return eOk;
}

// ---- filing the family shares ------------------------------------------------------------------

OdResult OdDb3dPolylineVertexImpl::readDxfData(OdDbDxfFiler* filer, OdDbObject* vertex)
{
  return vertexDxf<0>().readRows(filer, *this, vertex);
}

void OdDb3dPolylineVertexImpl::writeDxfData(OdDbDxfFiler* filer, const OdDbObject* vertex) const
{
  vertexDxf<0>().writeRows(filer, *this, vertex);
}

OdResult OdDb3dPolylineVertexImpl::readDxfR12(OdDbDxfFiler* filer, OdDbObject* vertex)
{
  return vertexDxf<0>().readR12(filer, *this, vertex, &unknownR12);
}

OdResult OdDb3dPolylineVertex::readDxfFieldsR12(OdDbDxfFiler* filer)
{
  assertWriteEnabled(false, false);
  return implOf(this)->readDxfR12(filer, this);
}

// The family's DWG sequence and tables; R12 reads by hand: its groups no row names go to the
// entity (the table skips them after the markers).
ODDB_DEFINE_FILING_FORMS(OdDb3dPolylineVertex, OdDbVertex, vertexDxf<0>(), DEF, DEF, NONE, NONE, OWN, DEF)
ODDB_DEFINE_FILING_FORMS(OdDbPolygonMeshVertex, OdDbVertex, vertexDxf<0>(), DEF, DEF, NONE, NONE, OWN, DEF)
// A polyface vertex writes its R12 position 2D before release 12.
ODDB_DEFINE_FILING_FORMS(OdDbPolyFaceMeshVertex, OdDbVertex, vertexDxf<12>(), DEF, DEF, NONE, NONE, OWN, DEF)
