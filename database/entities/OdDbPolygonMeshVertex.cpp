// OdDbPolygonMeshVertex: run-time class, position, type, transform and filing (the 3D vertex
// family's).
#include "database/entities/OdDbPolygonMeshVertex.h"
#include "database/classes/OdDbR12DwgClasses.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/entities/OdDbPolylineR12Dwg.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/entities/OdDbPolygonMeshVertexImpl.h"
#include "geometry/OdGeMatrix3d.h"
#include "runtime/OdError.h"

// Passes each call on a mesh point to its implementation, reading through readImpl and changing
// through writeImpl. Record filing is left to shared vertex code, so the work done here is the
// range check on the type, the transform and the choice of flag bit for an R12 read.
ODDB_DEFINE_MAP_CLASS(OdDbPolygonMeshVertex, OdDbPolygonMeshVertexImpl)

OdDbPolygonMeshVertex::OdDbPolygonMeshVertex(OdDbObjectImpl* impl) : OdDbVertex(impl) {}
OdDbPolygonMeshVertex::~OdDbPolygonMeshVertex() = default;

OdGePoint3d OdDbPolygonMeshVertex::position() const { return readImpl(this)->m_position; }
void OdDbPolygonMeshVertex::setPosition(const OdGePoint3d& position) { writeImpl(this)->m_position = position; }

OdDb3dVertexType OdDbPolygonMeshVertex::vertexType() const { return readImpl(this)->vertexType(); }

void OdDbPolygonMeshVertex::setVertexType(OdDb3dVertexType type)
{
  // The test runs before writeImpl, so a type outside 0 to 2 throws while the flags are still as
  // they were.
  if (int(type) < 0 || int(type) > 2) throw OdError(eInvalidInput);
  writeImpl(this)->setVertexType(type);
}

OdResult OdDbPolygonMeshVertex::subTransformBy(const OdGeMatrix3d& xform)
{
  writeImpl(this)->m_position.transformBy(xform);
  xDataTransformBy(xform);
  return eOk;
}

OdResult OdDbPolygonMeshVertex::readDxfFieldsR12(OdDbDxfFiler* filer)
{
  assertWriteEnabled(false, false);
  return implOf(this)->readDxfR12(filer, this);
}

namespace
{
// R12 DWG: the vertex record; read, the vertex keeps its mesh bit 0x40.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbPolygonMeshVertexImpl> fileR12Dwg(Io& io, Self& d)
{
  // 0x40 is also the bit the implementation's constructor sets, so a vertex read from R12 and a
  // new one agree on it.
  odDbFileR12DwgVertex(io, d, OdUInt8(0x40));
}
}  // namespace

ODDB_DEFINE_R12_DWG(OdDbPolygonMeshVertex)
