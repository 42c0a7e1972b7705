// OdDbPolygonMesh: run-time class, counts and closure, the owned vertices, transform, extents
// and filing.
#include "database/entities/OdDbPolygonMesh.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/blocks/OdDbSequenceEnd.h"
#include "database/blocks/OdDbSequenceEndContainer.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/entities/OdDbPlanarFiling.h"
#include "database/entities/OdDbPolygonMeshImpl.h"
#include "database/entities/OdDbPolygonMeshVertex.h"
#include "database/entities/OdDbPolygonMeshVertexImpl.h"
#include "database/filers/OdDbDwgFieldIo.h"
#include "database/filers/OdDbDxfFiler.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "runtime/OdError.h"

ODDB_DEFINE_MAP_CLASS(OdDbPolygonMesh, OdDbPolygonMeshImpl)

OdDbPolygonMesh::OdDbPolygonMesh(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
OdDbPolygonMesh::~OdDbPolygonMesh() = default;

namespace
{
using Impl = OdDbPolygonMeshImpl;

enum : OdUInt16
{
  kClosedInM = 0x01,
  kSurfaceFitted = 0x04,
  kPolygonMesh = 0x10,
  kClosedInN = 0x20,
};

bool isBag(const OdDbDxfFiler* filer) { return filer->filerKind() == OdDbFiler::kBagFiler; }

// Flags, surface type, the counts and densities, then the vertex list: one sequence for both
// directions and every release.
template <class Io, class Self>
void fileMeshDwg(Io& io, Self& d)
{
  io.int16(d.m_polyFlags);
  io.int16(d.m_curveType);
  io.int16(d.m_mCount);
  io.int16(d.m_nCount);
  io.int16(d.m_mDensity);
  io.int16(d.m_nDensity);
  odDbFileSubEntities(io, d);
}

// The groups both DXF forms read: 70-75 kept; 10, 40, 41 and 210 read and dropped (R12 gives
// its point groups to the entity); every other group to the entity.
void readMeshGroups(OdDbDxfFiler* filer, Impl& d, OdDbObject* mesh, bool r12)
{
  while (r12 ? (!filer->atObjectEnd() && !filer->atXData()) : !filer->atEndOfObjectData()) {
    const int code = filer->nextCode();
    switch (code) {
    case 70: d.m_polyFlags = OdUInt16(filer->readInt16()); break;
    case 71: d.m_mCount = filer->readInt16(); break;
    case 72: d.m_nCount = filer->readInt16(); break;
    case 73: d.m_mDensity = filer->readInt16(); break;
    case 74: d.m_nDensity = filer->readInt16(); break;
    case 75: d.m_curveType = filer->readInt16(); break;
    case 40: case 41: filer->readDouble(); break;
    case 210: {
      OdGeVector3d dropped;
      filer->readVector3d(dropped);
      break;
    }
    case 10:
      if (!r12) {
        OdGePoint3d dropped;
        filer->readPoint3d(dropped);
        break;
      }
      odDbEntityDxfGroup(filer, mesh, code);
      break;
    default:
      if (r12) odDbEntityDxfGroup(filer, mesh, code);
    }
  }
}

// 66, the point at the origin (not before version 12), the flags with 16, the normal (R13 and
// later, only with defaults), then the counts, densities and surface type when not 0.
void writeMeshGroups(OdDbDxfFiler* filer, const Impl& d, bool r12)
{
  const bool all = filer->includesDefaults();
  filer->writeInt16(66, 1);
  if (filer->fileVersion() > 11) filer->writePoint3d(10, OdGePoint3d());
  filer->writeInt16(70, OdInt16(d.m_polyFlags | kPolygonMesh));
  if (!r12 && all) filer->writeVector3d(210, OdGeVector3d(0.0, 0.0, 1.0), 16);
  const OdInt16 values[5] = {d.m_mCount, d.m_nCount, d.m_mDensity, d.m_nDensity, d.m_curveType};
  for (int i = 0; i < 5; ++i)
    if (all || values[i] != 0) filer->writeInt16(71 + i, values[i]);
}
}  // namespace

bool odDbAdmitsMeshVertex(const OdRxClass* cls) { return cls && cls->isDerivedFrom(OdDbPolygonMeshVertex::desc()); }

void Impl::completeLoad(OdDbObject* object, int loadType, int version)
{
  OdPolylineBaseImpl::completeLoad(object, loadType, version);
  odDbCloseSubEntities(*this, object);
}

// ---- counts and closure ----------------------------------------------------------------------

OdInt16 OdDbPolygonMesh::surfaceType() const { return readImpl(this)->m_curveType; }
void OdDbPolygonMesh::setSurfaceType(OdInt16 type) { writeImpl(this)->m_curveType = type; }
OdInt16 OdDbPolygonMesh::mCount() const { return readImpl(this)->m_mCount; }
void OdDbPolygonMesh::setMCount(OdInt16 count) { writeImpl(this)->m_mCount = count; }
OdInt16 OdDbPolygonMesh::nCount() const { return readImpl(this)->m_nCount; }
void OdDbPolygonMesh::setNCount(OdInt16 count) { writeImpl(this)->m_nCount = count; }
OdInt16 OdDbPolygonMesh::mDensity() const { return readImpl(this)->m_mDensity; }
void OdDbPolygonMesh::setMDensity(OdInt16 density) { writeImpl(this)->m_mDensity = density; }
OdInt16 OdDbPolygonMesh::nDensity() const { return readImpl(this)->m_nDensity; }
void OdDbPolygonMesh::setNDensity(OdInt16 density) { writeImpl(this)->m_nDensity = density; }
bool OdDbPolygonMesh::isClosedInM() const { return (readImpl(this)->m_polyFlags & kClosedInM) != 0; }
void OdDbPolygonMesh::closeInM() { writeImpl(this)->m_polyFlags |= kClosedInM; }
void OdDbPolygonMesh::openInM() { writeImpl(this)->m_polyFlags &= OdUInt16(~kClosedInM); }
bool OdDbPolygonMesh::isClosedInN() const { return (readImpl(this)->m_polyFlags & kClosedInN) != 0; }
void OdDbPolygonMesh::closeInN() { writeImpl(this)->m_polyFlags |= kClosedInN; }
void OdDbPolygonMesh::openInN() { writeImpl(this)->m_polyFlags &= OdUInt16(~kClosedInN); }

// ---- the owned vertices ----------------------------------------------------------------------

OdDbObjectId OdDbPolygonMesh::addVertex(OdDbPolygonMeshVertex* vertex, OdDb3dVertexType type)
{
  Impl* impl = writeImpl(this);
  if (int(type) < 0 || int(type) > 2) throw OdError(eInvalidInput);
  if (!vertex) throw OdError(eNullEntityPointer);
  vertex->setVertexType(type);
  if (type == k3dFitVertex) impl->m_polyFlags |= kSurfaceFitted;
  return odDbAddSubEntity(*impl, this, vertex, &odDbAdmitsMeshVertex, true);
}

OdDbPolygonMeshVertexPtr OdDbPolygonMesh::openMeshVertex(const OdDbObjectId& id, OdDbObject::OpenMode mode,
                                                         bool openErased) const
{
  readImpl(this);
  OdDbPolygonMeshVertexPtr vertex = OdDbPolygonMeshVertex::castFrom(id.openObjectOrThrow(mode, openErased).get());
  if (vertex.isNull()) throw OdError(eNotThatKindOfClass);
  return vertex;
}

OdDbSequenceEndPtr OdDbPolygonMesh::openMeshSeqEnd(OdDbObject::OpenMode mode) const
{
  return odDbOpenSequenceEnd(*readImpl(this), mode);
}

OdDbObjectIteratorPtr OdDbPolygonMesh::newVertexIterator() const { return odDbSubEntityIterator(*readImpl(this)); }

void OdDbPolygonMesh::removeSurfaceFit()
{
  Impl* impl = writeImpl(this);
  if (impl->m_curveType == 0) return;
  for (OdDbObjectIteratorPtr it = odDbSubEntityIterator(*impl); !it->done(); it->step()) {
    OdDbPolygonMeshVertexPtr vertex = OdDbPolygonMeshVertex::castFrom(it->entity(OdDbObject::kForWrite).get());
    if (vertex.isNull()) continue;
    if (vertex->vertexType() == k3dFitVertex) vertex->erase(true);
    else if (vertex->vertexType() == k3dControlVertex) vertex->setVertexType(k3dSimpleVertex);
  }
  impl->m_polyFlags &= OdUInt16(~kSurfaceFitted);
  impl->m_curveType = 0;
  impl->m_mDensity = 0;
  impl->m_nDensity = 0;
}

// ---- geometry --------------------------------------------------------------------------------

bool OdDbPolygonMesh::isPlanar() const { return false; }

OdResult OdDbPolygonMesh::getPlane(OdGePlane&, int& planarity) const
{
  readImpl(this);
  planarity = 0;
  return eNonCoplanarGeometry;
}

OdResult OdDbPolygonMesh::subTransformBy(const OdGeMatrix3d& xform)
{
  Impl* impl = writeImpl(this);
  for (OdDbObjectIteratorPtr it = odDbSubEntityIterator(*impl); !it->done(); it->step()) {
    OdDbEntityPtr entity = it->entity(OdDbObject::kForWrite);
    if (!entity.isNull()) entity->transformBy(xform);
  }
  xDataTransformBy(xform);
  return eOk;
}

OdResult OdDbPolygonMesh::subGetGeomExtents(OdGeExtents3d& extents) const
{
  const Impl* impl = readImpl(this);
  extents = OdGeExtents3d();
  for (OdDbObjectIteratorPtr it = odDbSubEntityIterator(*impl); !it->done(); it->step())
    if (OdDbPolygonMeshVertexPtr vertex = OdDbPolygonMeshVertex::castFrom(it->entity().get()))
      extents.addPoint(vertex->position());
  return eOk;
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
  if (result != eOk || isBag(filer)) return result;
  return odDbReadSubEntitiesDxf(filer, *implOf(this), this, &odDbAdmitsMeshVertex);
}

void OdDbPolygonMesh::writeDxf(OdDbDxfFiler* filer) const
{
  OdDbEntity::writeDxf(filer);
  if (filer->filerKind() == OdDbFiler::kFileFiler) odDbWriteSubEntitiesDxf(filer, *readImpl(this));
}

OdResult OdDbPolygonMesh::readDwgFields(OdDbDwgFiler* filer)
{
  assertWriteEnabled(false, false);
  const OdResult result = OdDbEntity::readDwgFields(filer);
  if (result != eOk) return result;
  DwgReader io(filer, this);
  fileMeshDwg(io, *implOf(this));
  return io.status();
}

void OdDbPolygonMesh::writeDwgFields(OdDbDwgFiler* filer) const
{
  const Impl* impl = readImpl(this);
  OdDbEntity::writeDwgFields(filer);
  DwgWriter io(filer, this);
  fileMeshDwg(io, *impl);
}

OdResult OdDbPolygonMesh::readDxfFields(OdDbDxfFiler* filer)
{
  assertWriteEnabled(false, false);
  const OdResult result = OdDbEntity::readDxfFields(filer);
  if (result != eOk) return result;
  if (!filer->atSubclass(OD_T("AcDbPolygonMesh"))) return eOk;
  readMeshGroups(filer, *implOf(this), this, false);
  return eOk;
}

void OdDbPolygonMesh::writeDxfFields(OdDbDxfFiler* filer) const
{
  const Impl* impl = readImpl(this);
  OdDbEntity::writeDxfFields(filer);
  filer->writeSubclassMarker(OD_T("AcDbPolygonMesh"));
  writeMeshGroups(filer, *impl, false);
}

OdResult OdDbPolygonMesh::readDxfFieldsR12(OdDbDxfFiler* filer)
{
  assertWriteEnabled(false, false);
  readMeshGroups(filer, *implOf(this), this, true);
  return eOk;
}

void OdDbPolygonMesh::writeDxfFieldsR12(OdDbDxfFiler* filer) const
{
  const Impl* impl = readImpl(this);
  OdDbEntity::writeDxfFieldsR12(filer);
  writeMeshGroups(filer, *impl, true);
}
