// OdDbPolyFaceMeshVertex: run-time class, position, transform, erase counting and filing.
#include "database/entities/OdDbPolyFaceMeshVertex.h"
#include "database/classes/OdDbR12DwgClasses.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/entities/OdDbPolylineR12Dwg.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/entities/OdDbPolyFaceMesh.h"
#include "database/entities/OdDbPolyFaceMeshImpl.h"
#include "database/entities/OdDbPolyFaceMeshVertexImpl.h"
#include "geometry/OdGeMatrix3d.h"
#include "runtime/OdError.h"

ODDB_DEFINE_MAP_CLASS(OdDbPolyFaceMeshVertex, OdDbPolyFaceMeshVertexImpl)

OdDbPolyFaceMeshVertex::OdDbPolyFaceMeshVertex(OdDbObjectImpl* impl) : OdDbVertex(impl) {}
OdDbPolyFaceMeshVertex::~OdDbPolyFaceMeshVertex() = default;

OdGePoint3d OdDbPolyFaceMeshVertex::position() const { return readImpl(this)->m_position; }
void OdDbPolyFaceMeshVertex::setPosition(const OdGePoint3d& position) { writeImpl(this)->m_position = position; }

OdResult OdDbPolyFaceMeshVertex::subTransformBy(const OdGeMatrix3d& xform)
{
  writeImpl(this)->m_position.transformBy(xform);
  xDataTransformBy(xform);
  return eOk;
}

OdResult OdDbPolyFaceMeshVertex::subErase(bool erasing)
{
  const OdResult result = OdDbVertex::subErase(erasing);
  if (result != eOk || ownerId().isNull()) return result;
  OdDbObjectPtr owner = ownerId().openObject(OdDbObject::kForWrite, true);
  if (owner.isNull()) return result;
  OdDbPolyFaceMeshPtr mesh = OdDbPolyFaceMesh::castFrom(owner.get());
  if (mesh.isNull()) throw OdError(eNotThatKindOfClass);
  OdDbPolyFaceMeshImpl* impl = implOf(mesh.get());
  // The faces count vertices by position: a vertex goes only while there is no face, or
  // with the mesh itself.
  if (erasing && impl->m_numFaces != 0 && !mesh->isErased() && !impl->m_erasingForAudit) return eObjectCantBeErased;
  impl->m_numVertices = OdInt16(impl->m_numVertices + (erasing ? -1 : 1));
  return eOk;
}

OdResult OdDbPolyFaceMeshVertex::readDxfFieldsR12(OdDbDxfFiler* filer)
{
  assertWriteEnabled(false, false);
  return implOf(this)->readDxfR12(filer, this);
}

namespace
{
// R12 DWG: the vertex record; read, the vertex keeps its polyface and mesh bits 0xC0.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbPolyFaceMeshVertexImpl> fileR12Dwg(Io& io, Self& d)
{
  odDbFileR12DwgVertex(io, d, OdUInt8(0xC0));
}
}  // namespace

ODDB_DEFINE_R12_DWG(OdDbPolyFaceMeshVertex)
