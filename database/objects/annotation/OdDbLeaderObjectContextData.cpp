// The leader, multileader and tolerance context data: run-time classes, accessors, the copies
// from their entities and the DWG and DXF filing.
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/objects/annotation/OdDbLeaderObjectContextData.h"
#include "database/objects/annotation/OdDbContextDataClassSupport.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbResidentObject.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/dimensions/OdDbFcf.h"
#include "database/dimensions/OdDbFcfImpl.h"
#include "database/dimensions/OdDbLeader.h"
#include "database/dimensions/multileader/OdDbMLeader.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/objects/annotation/OdDbLeaderObjectContextDataImpl.h"
#include "geometry/OdGeMatrix3d.h"
#include "runtime/OdError.h"

// Implements three kinds of per-scale data on top of the annotation-scale layer, each a thin
// public class over an implementation record reached through readImpl and writeImpl. Copying takes
// one of two paths: data of the identical class go through the general object copy, while a
// matching entity has its fields taken straight from its implementation. Filing runs the base
// layer first, and a read stops on the base's error before touching its own fields. Leader and
// tolerance data use one template for both DWG directions and a row table for DXF; multileader
// data hand both formats to functions that work on the context record.
ODDB_CONTEXT_DATA_CLASS(OdDbLeaderObjectContextData, OdDbLeaderContextDataObjectImpl)
ODDB_CONTEXT_DATA_CLASS(OdDbMLeaderObjectContextData, OdDbMLeaderObjectContextDataImpl)
ODDB_CONTEXT_DATA_CLASS(OdDbFcfObjectContextData, OdDbFcfObjectContextDataImpl)

using LeaderImpl = OdDbLeaderContextDataObjectImpl;
using MLeaderImpl = OdDbMLeaderObjectContextDataImpl;
using FcfImpl = OdDbFcfObjectContextDataImpl;

namespace
{
// The entity of the class, read-enabled, or null for anything else.
template <class Entity>
const Entity* entityOf(const OdRxObject* source)
{
  const Entity* entity = odDbKindOf<const Entity>(dynamic_cast<const OdDbObject*>(source));
  // The copyFrom methods read the fields straight from the entity's implementation, past its
  // public getters, so the open check has to happen here.
  if (entity) entity->assertReadEnabled();
  return entity;
}
}  // namespace

// ---- leader data ----------------------------------------------------------------------------

bool OdDbLeaderObjectContextData::appendVertex(const OdGePoint3d& point)
{
  writeImpl(this)->m_vertices.append(point);
  return true;
}
OdGeVector3d OdDbLeaderObjectContextData::annotationOffset() const { return readImpl(this)->m_annotationOffset; }
OdGeVector3d OdDbLeaderObjectContextData::blockOffset() const { return readImpl(this)->m_blockOffset; }
void OdDbLeaderObjectContextData::clearVertices() { writeImpl(this)->m_vertices.clear(); }
OdResult OdDbLeaderObjectContextData::lastVertex(OdGePoint3d& point) const
{
  const OdArray<OdGePoint3d>& vertices = readImpl(this)->m_vertices;
  // Reported by the return value, whereas vertexAt throws. The test has to come before last(),
  // which needs at least one element.
  if (vertices.isEmpty()) return eInvalidInput;
  point = vertices.last();
  return eOk;
}
const OdArray<OdGePoint3d>& OdDbLeaderObjectContextData::vertices() const { return readImpl(this)->m_vertices; }
OdGePoint3d OdDbLeaderObjectContextData::vertexAt(OdUInt32 index) const
{
  const OdArray<OdGePoint3d>& vertices = readImpl(this)->m_vertices;
  // The index is unsigned, so one comparison covers the whole range: with three vertices 2 is the
  // last index accepted, and an empty list rejects even 0.
  if (index >= vertices.size()) throw OdError(eInvalidInput);
  return vertices[index];
}
bool OdDbLeaderObjectContextData::hooklineOnHorizontalDirection() const { return readImpl(this)->m_hookLineOnXDir; }
OdGeVector3d OdDbLeaderObjectContextData::horizontalDirection() const { return readImpl(this)->m_xDirection; }
OdUInt32 OdDbLeaderObjectContextData::numVertices() const { return readImpl(this)->m_vertices.size(); }
void OdDbLeaderObjectContextData::removeLastVertex()
{
  // Write access is asked for before the list is looked at, so a call on an empty list still needs
  // the object open for write, although it then removes nothing.
  OdArray<OdGePoint3d>& vertices = writeImpl(this)->m_vertices;
  if (!vertices.isEmpty()) vertices.removeLast();
}
OdResult OdDbLeaderObjectContextData::setAnnotationOffset(const OdGeVector3d& offset)
{
  writeImpl(this)->m_annotationOffset = offset;
  return eOk;
}
OdResult OdDbLeaderObjectContextData::setBlockOffset(const OdGeVector3d& offset)
{
  writeImpl(this)->m_blockOffset = offset;
  return eOk;
}
OdResult OdDbLeaderObjectContextData::setVertices(const OdArray<OdGePoint3d>& vertices)
{
  writeImpl(this)->m_vertices = vertices;
  return eOk;
}
OdResult OdDbLeaderObjectContextData::setHooklineOnHorizontalDirection(bool on)
{
  writeImpl(this)->m_hookLineOnXDir = on;
  return eOk;
}
OdResult OdDbLeaderObjectContextData::setHorizontalDirection(const OdGeVector3d& direction)
{
  writeImpl(this)->m_xDirection = direction;
  return eOk;
}
void OdDbLeaderObjectContextData::setVertexAt(OdUInt32 index, const OdGePoint3d& point)
{
  OdArray<OdGePoint3d>& vertices = writeImpl(this)->m_vertices;
  if (index >= vertices.size()) throw OdError(eInvalidInput);
  vertices[index] = point;
}

// Classes derived from the leader data count as well; null gives false.
bool odDbIsLeaderContextData(const OdDbObject* object)
{
  return object && object->isA()->isDerivedFrom(OdDbLeaderObjectContextData::desc());
}

// The cast is unchecked, so the caller must already know that the object is leader data, for
// instance from odDbIsLeaderContextData. It has to name LeaderImpl: that class has two bases, and
// only through it can the compiler shift the pointer from the object implementation to the
// geometry record.
OdDbLeaderObjectContextDataImpl& odDbLeaderRecordOf(OdDbObject* data)
{
  return *static_cast<LeaderImpl*>(OdDbObjectImpl::getImpl(data));
}

// Tests the class itself, so a caller may pass null or an object of another kind and gets null
// back. The cast through MLeaderImpl shifts the pointer to the second base, as in
// odDbLeaderRecordOf.
OdDbMLeaderAnnotContextImpl* odDbMLeaderRecordOf(const OdDbObject* data)
{
  if (!data || !data->isA()->isDerivedFrom(OdDbMLeaderObjectContextData::desc())) return nullptr;
  return static_cast<MLeaderImpl*>(OdDbObjectImpl::getImpl(data));
}

void OdDbLeaderObjectContextData::copyFrom(const OdRxObject* source)
{
  // Only the identical run-time class takes the whole-object copy. Data of a derived class fail
  // this test and, not being a leader either, leave this object unchanged.
  if (source && source->isA() == isA()) {
    OdDbObject::copyFrom(source);
    return;
  }
  const OdDbLeader* leader = entityOf<OdDbLeader>(source);
  if (!leader) return;
  // The leader's own record.
  const OdDbLeaderObjectContextDataImpl& from =
      static_cast<const OdDbLeaderImpl*>(OdDbObjectImpl::getImpl(leader))->m_defaultContext;
  // Just these five fields are taken over. The scale id and the flags of this object, and the
  // scale ratio inside its record, keep their values, so the data still belong to the same scale
  // afterwards.
  LeaderImpl* impl = writeImpl(this);
  impl->m_vertices = from.m_vertices;
  impl->m_xDirection = from.m_xDirection;
  impl->m_blockOffset = from.m_blockOffset;
  impl->m_annotationOffset = from.m_annotationOffset;
  impl->m_hookLineOnXDir = from.m_hookLineOnXDir;
}

namespace
{
// The vertex count is a 16-bit value; a point takes at least six bits of the stream.
template <class Io, class Self>
void fileLeaderDwg(Io& io, Self& d)
{
  // The lambda serves reading and writing alike. The six bits let a reader reject an impossible
  // count early: 1000 vertices need at least 6000 more bits in the stream.
  io.array16(d.m_vertices, 6, [](auto& inner, auto& point) { inner.point3d(point); });
  // A count the stream cannot hold: nothing after it is read.
  if (io.status() != eOk) return;
  // DWG fields carry no tags, so this order is the format itself; moving a line would make
  // existing files read wrongly. The DXF table below may list the same fields in another order
  // because its groups are numbered.
  io.vector3d(d.m_xDirection);
  io.boolean(d.m_hookLineOnXDir);
  io.vector3d(d.m_blockOffset);
  io.vector3d(d.m_annotationOffset);
}

using LR = DxfRows<LeaderImpl>;
// Group 10 appends, so without this step an object that already holds vertices would keep them in
// front of the ones being read.
void startLeader(OdDbDxfFiler*, LeaderImpl& d, OdDbObject*) { d.m_vertices.clear(); }
// 70 only hints at the count: every 10 appends a vertex, from none.
const DxfTable<LeaderImpl> kLeaderDxf(nullptr, {
    LR::custom(70,
               [](OdDbDxfFiler* f, LeaderImpl& d, OdDbObject*) {
                 // The value only reserves room and is never taken as the count: a 70 of 5
                 // followed by three groups 10 gives three vertices. Zero and negative values are
                 // ignored, and being a 16-bit number the hint can reserve 32767 points at most.
                 const OdInt16 hint = f->readInt16();
                 if (hint > 0 && OdUInt32(hint) > d.m_vertices.physicalLength())
                   d.m_vertices.reserve(OdUInt32(hint));
               },
               [](OdDbDxfFiler* f, const LeaderImpl& d, const OdDbObject*) {
                 // Count and points leave from this one row, which puts each 10 after the 70. That
                 // is why the row for 10 below has a reader but a null writer.
                 f->writeInt16(70, OdInt16(d.m_vertices.size()));
                 for (const OdGePoint3d& vertex : d.m_vertices) f->writePoint3d(10, vertex);
               }),
    LR::custom(10,
               [](OdDbDxfFiler* f, LeaderImpl& d, OdDbObject*) {
                 OdGePoint3d vertex;
                 f->readPoint3d(vertex);
                 d.m_vertices.append(vertex);
               },
               nullptr),
    LR::field(11, &LeaderImpl::m_xDirection),
    LR::field(290, &LeaderImpl::m_hookLineOnXDir),
    LR::field(12, &LeaderImpl::m_blockOffset),
    LR::field(13, &LeaderImpl::m_annotationOffset),
}, nullptr, {&startLeader, nullptr});
}  // namespace

OdResult OdDbLeaderObjectContextData::readContextFields(OdDbDwgFiler* filer)
{
  // The scale layer's fields come first in the stream, so they must be consumed before the
  // leader's; on an error the position is unknown and nothing more is read.
  const OdResult base = OdDbAnnotScaleObjectContextData::readContextFields(filer);
  if (base != eOk) return base;
  return odDbContextDataReadWith(filer, this, [&](auto& io) { fileLeaderDwg(io, *implOf(this)); });
}

void OdDbLeaderObjectContextData::writeContextFields(OdDbDwgFiler* filer) const
{
  OdDbAnnotScaleObjectContextData::writeContextFields(filer);
  odDbContextDataWriteWith(filer, this, [&](auto& io) { fileLeaderDwg(io, *readImpl(this)); });
}

ODDB_DEFINE_FILING_FORMS(OdDbLeaderObjectContextData, OdDbAnnotScaleObjectContextData, kLeaderDxf, NONE, NONE, ROWS, ROWS, NONE, NONE)

// ---- multileader data -----------------------------------------------------------------------

void OdDbMLeaderObjectContextData::copyFrom(const OdRxObject* source)
{
  if (source && source->isA() == isA()) {
    OdDbObject::copyFrom(source);
    return;
  }
  const OdDbMLeader* mleader = entityOf<OdDbMLeader>(source);
  if (!mleader) return;
  const OdDbMLeaderImpl* from = static_cast<const OdDbMLeaderImpl*>(OdDbObjectImpl::getImpl(mleader));
  // The cast narrows the assignment to the context record, one of the two bases of the
  // implementation. Assigned this way, the record is replaced as a whole while the scale id and
  // the flags in the other base stay.
  static_cast<OdDbMLeaderAnnotContextImpl&>(*writeImpl(this)) = from->currentContext();
}

OdResult OdDbMLeaderObjectContextData::readContextFields(OdDbDwgFiler* filer)
{
  const OdResult base = OdDbAnnotScaleObjectContextData::readContextFields(filer);
  if (base != eOk) return base;
  return odDbMLeaderReadContextDwg(filer, this, *implOf(this));
}

void OdDbMLeaderObjectContextData::writeContextFields(OdDbDwgFiler* filer) const
{
  OdDbAnnotScaleObjectContextData::writeContextFields(filer);
  odDbMLeaderWriteContextDwg(filer, this, *readImpl(this));
}

namespace
{
// The wrapper goes into files of 2007 and older while the host keeps fidelity (SAVEFIDELITY
// not 0; on without a host).
bool wrapsContext(OdDbDxfFiler* filer, const OdDbObject* object)
{
  if (filer->fileVersion() > kDbRelease2007) return false;
  // An object that belongs to no database borrows the filer's. If neither is there, the host stays
  // null and the wrapper counts as wanted.
  OdDbDatabase* db = object->database() ? object->database() : filer->database();
  OdDbHostAppServices* host = db ? db->appServices() : nullptr;
  return !host || host->getSAVEFIDELITY() != 0;
}
}  // namespace

OdResult OdDbMLeaderObjectContextData::readDxfFields(OdDbDxfFiler* filer)
{
  const OdResult base = OdDbAnnotScaleObjectContextData::readDxfFields(filer);
  if (base != eOk) return base;
  // Here the file's release alone decides; the SAVEFIDELITY test in wrapsContext is used only for
  // writing.
  return odDbMLeaderReadContextDxf(filer, *implOf(this), filer->fileVersion() <= kDbRelease2007);
}

void OdDbMLeaderObjectContextData::writeDxfFields(OdDbDxfFiler* filer) const
{
  OdDbAnnotScaleObjectContextData::writeDxfFields(filer);
  odDbMLeaderWriteContextDxf(filer, *readImpl(this), wrapsContext(filer, this));
}

// ---- tolerance data -------------------------------------------------------------------------

OdGeVector3d OdDbFcfObjectContextData::direction() const { return readImpl(this)->m_direction; }
OdGePoint3d OdDbFcfObjectContextData::location() const { return readImpl(this)->m_location; }
void OdDbFcfObjectContextData::setDirection(const OdGeVector3d& direction) { writeImpl(this)->m_direction = direction; }
void OdDbFcfObjectContextData::setLocation(const OdGePoint3d& location) { writeImpl(this)->m_location = location; }

void OdDbFcfObjectContextData::transformBy(const OdGeMatrix3d& xform)
{
  FcfImpl* impl = writeImpl(this);
  // The two calls treat a translation differently: a move by (5,0,0) shifts the location and
  // leaves the direction alone. A scaling by 2 doubles the direction's length, since nothing here
  // normalizes it.
  impl->m_location.transformBy(xform);
  impl->m_direction.transformBy(xform);
}

void OdDbFcfObjectContextData::copyFrom(const OdRxObject* source)
{
  if (source && source->isA() == isA()) {
    OdDbObject::copyFrom(source);
    return;
  }
  const OdDbFcf* frame = entityOf<OdDbFcf>(source);
  if (!frame) return;
  // entityOf has already settled the class and the read access, so the cast needs no test of its
  // own.
  const OdDbFcfImpl* from = static_cast<const OdDbFcfImpl*>(OdDbObjectImpl::getImpl(frame));
  FcfImpl* impl = writeImpl(this);
  impl->m_location = from->m_location;
  impl->m_direction = from->m_direction;
}

namespace
{
// Self is the const record when writing and the plain one when reading, which keeps both
// directions in the same order. There is no count in these fields, so no status check is needed
// between them as in fileLeaderDwg.
template <class Io, class Self>
void fileFcfDwg(Io& io, Self& d)
{
  io.point3d(d.m_location);
  io.vector3d(d.m_direction);
}

// Both rows overwrite a plain member, so unlike the leader's table this one needs no start step to
// clear anything.
const DxfTable<FcfImpl> kFcfDxf(nullptr, {
    DxfRows<FcfImpl>::field(10, &FcfImpl::m_location),
    DxfRows<FcfImpl>::field(11, &FcfImpl::m_direction),
});
}  // namespace

OdResult OdDbFcfObjectContextData::readContextFields(OdDbDwgFiler* filer)
{
  const OdResult base = OdDbAnnotScaleObjectContextData::readContextFields(filer);
  if (base != eOk) return base;
  return odDbContextDataReadWith(filer, this, [&](auto& io) { fileFcfDwg(io, *implOf(this)); });
}

void OdDbFcfObjectContextData::writeContextFields(OdDbDwgFiler* filer) const
{
  // The base writes first because readContextFields expects its fields ahead of the location and
  // direction.
  OdDbAnnotScaleObjectContextData::writeContextFields(filer);
  odDbContextDataWriteWith(filer, this, [&](auto& io) { fileFcfDwg(io, *readImpl(this)); });
}

ODDB_DEFINE_FILING_FORMS(OdDbFcfObjectContextData, OdDbAnnotScaleObjectContextData, kFcfDxf, NONE, NONE, ROWS, ROWS, NONE, NONE)
