// OdDbPointRef and OdDbOsnapPointRef: run-time classes, the snap reference's fields and its
// DWG and DXF records. A chain of references is walked in a loop (reading, writing and
// releasing), so a long chain in a file does not deepen the stack.
#include "database/dimensions/OdDbOsnapPointRef.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFiler.h"
#include "runtime/OdRxObjectImpl.h"

// Keeps a snap reference and its chain, and files them as part of the association's record.
// Writers start at this reference and follow m_lastPointRef until it is null, putting out after
// each reference a flag that tells whether another follows. The DWG reader rebuilds the chain from
// those flags, creating each next reference before filling it. The snap mode decides whether the
// second entity is in the record, so it is filed ahead of both entities. Handles in external
// references are numbers in memory and hexadecimal text in the files.
ODDB_DEFINE_LISTED_CLASS(OdDbPointRef, nullptr)

OdDbPointRef::OdDbPointRef() = default;
OdDbPointRef::~OdDbPointRef() = default;

OdDbOsnapPointRefPtr OdDbOsnapPointRef::createObject() { return OdRxObjectImpl<OdDbOsnapPointRef>::createObject(); }
static OdRxObjectPtr OdDbOsnapPointRef_pseudoConstructor()
{
  // detach gives up the smart pointer's reference and kOdRxObjAttach takes it over, so the count
  // is neither raised nor lost.
  return OdRxObjectPtr(OdDbOsnapPointRef::createObject().detach(), kOdRxObjAttach);
}
ODDB_DEFINE_LISTED_CLASS(OdDbOsnapPointRef, OdDbOsnapPointRef_pseudoConstructor)

OdDbOsnapPointRef::OdDbOsnapPointRef() = default;

OdDbOsnapPointRef::~OdDbOsnapPointRef()
{
  // Unlinks the chain one reference at a time; a reference held elsewhere stays whole.
  OdDbOsnapPointRefPtr next = m_lastPointRef;
  // The member lets go before the loop tests the count. Otherwise the next reference would be held
  // twice, by the member and by the local pointer, and the loop would stop at once.
  m_lastPointRef.release();
  // A count of 1 means that the local pointer is the last holder. With the chain A, B, C and A
  // being destroyed, B is cut from C and then freed with an empty link, so its own destructor has
  // nothing to walk; C follows in the next turn. If C is also held elsewhere, the loop ends there
  // and C keeps its links.
  while (!next.isNull() && next->numRefs() == 1) {
    OdDbOsnapPointRefPtr after = next->m_lastPointRef;
    next->m_lastPointRef.release();
    next = after;
  }
}

OdDbOsnapPointRefPtr OdDbOsnapPointRef::lastPointRef() const { return m_lastPointRef; }
// The chain has to end in a null link, as writeDwg and writeDxf walk on until they meet one.
void OdDbOsnapPointRef::setLastPointRef(OdDbOsnapPointRef* chained) { m_lastPointRef = chained; }

void OdDbOsnapPointRef::setMainEntity(const PointRefEntity& entity)
{
  // The assignment below replaces the whole structure, handles included, so the stored ones are
  // set aside first and put back after it. To change them, use setXrefHandles.
  const OdArray<OdUInt64> handles = m_mainEntity.xrefHandles;
  m_mainEntity = entity;
  m_mainEntity.xrefHandles = handles;
}

void OdDbOsnapPointRef::setIntersectEntity(const PointRefEntity& entity)
{
  const OdArray<OdUInt64> handles = m_intersectEntity.xrefHandles;
  m_intersectEntity = entity;
  m_intersectEntity.xrefHandles = handles;
}

const OdArray<OdUInt64>& OdDbOsnapPointRef::xrefHandles(bool main) const
{
  return main ? m_mainEntity.xrefHandles : m_intersectEntity.xrefHandles;
}

void OdDbOsnapPointRef::setXrefHandles(bool main, const OdArray<OdUInt64>& handles)
{
  (main ? m_mainEntity : m_intersectEntity).xrefHandles = handles;
}

OdResult OdDbOsnapPointRef::evalPoint(OdGePoint3d&) { return eNotImplementedYet; }
OdResult OdDbOsnapPointRef::getEntities(OdArray<OdDbObjectId>&, bool) const { return eNotImplementedYet; }
bool OdDbOsnapPointRef::isGeomErased() const { return false; }
bool OdDbOsnapPointRef::isXrefObj(OdArray<OdDbObjectId>&, OdArray<OdDbObjectId>&, bool) const { return false; }
OdResult OdDbOsnapPointRef::updateXrefSubentPath() { return eNotImplementedYet; }
OdResult OdDbOsnapPointRef::updateSubentPath(OdDbIdMapping&) { return eNotImplementedYet; }

// ---- handle text ----------------------------------------------------------------------------

OdUInt64 odDbParseHexHandle(const OdString& text)
{
  OdUInt64 value = 0;
  for (int i = 0; i < text.getLength(); ++i) {
    const OdChar c = text[i];
    unsigned digit = 0;
    if (c >= '0' && c <= '9') digit = unsigned(c - '0');
    else if (c >= 'A' && c <= 'F') digit = unsigned(c - 'A' + 10);
    else if (c >= 'a' && c <= 'f') digit = unsigned(c - 'a' + 10);
    // Each digit moves the earlier ones up by four bits: "1F" gives 1, then 1 * 16 + 15 = 31.
    // Empty text gives 0, and with more than 16 digits the leading ones drop out of the 64 bits.
    value = value * 16 + digit;
  }
  return value;
}

OdString odDbHexHandleText(OdUInt64 handle)
{
  OdString text;
  text.format(OD_T("%llX"), static_cast<unsigned long long>(handle));
  return text;
}

// ---- DWG ------------------------------------------------------------------------------------

namespace
{
const OdChar kClassName[] = u"AcDbOsnapPointRef";

// The entity record: the id count (nothing more when 0), the ids, the sub-entity and the
// xref handles as text.
void writeEntityDwg(DwgWriter& io, const OdDbOsnapPointRef::PointRefEntity& entity)
{
  io.int32(OdInt32(entity.objectIds.size()));
  // An entity without ids loses its sub-entity and xref handles in the file, even if they are set.
  if (entity.objectIds.isEmpty()) return;
  for (const OdDbObjectId& id : entity.objectIds) io.softPointer(id);
  io.int32(entity.subentType);
  io.int32(entity.subentIndex);
  io.int32(OdInt32(entity.xrefHandles.size()));
  for (OdUInt64 handle : entity.xrefHandles) io.text(odDbHexHandleText(handle));
}

void readEntityDwg(DwgReader& io, OdDbOsnapPointRef::PointRefEntity& entity)
{
  io.array32(entity.objectIds, 1, [](auto& r, OdDbObjectId& id) { r.softPointer(id); });
  // Matches the early return in writeEntityDwg: after a count of 0 the stream already stands at
  // the field behind the entity, which must not be taken for a sub-entity type.
  if (io.status() != eOk || entity.objectIds.isEmpty()) return;
  io.int32(entity.subentType);
  io.int32(entity.subentIndex);
  io.array32(entity.xrefHandles, 1, [](auto& r, OdUInt64& handle) {
    OdString text;
    r.text(text);
    handle = odDbParseHexHandle(text);
  });
}

// One reference's own part (no chain); whether a chained one follows.
void writeOneDwg(DwgWriter& io, const OdDbOsnapPointRef& ref)
{
  io.text(OdString(kClassName));
  io.uint8(ref.osnapMode());
  writeEntityDwg(io, ref.mainEntity());
  io.real(ref.nearOsnap());
  io.point3d(ref.osnapPoint());
  // Left out for other modes, even when an intersect entity is set; the reader makes the same test
  // on the mode it has just read.
  if (OdDbOsnapPointRef::isIntersectionMode(ref.osnapMode())) writeEntityDwg(io, ref.intersectEntity());
  io.boolean(!ref.lastPointRef().isNull());
}
}  // namespace

void OdDbOsnapPointRef::writeDwg(OdDbDwgFiler* filer) const
{
  DwgWriter io(filer);
  for (const OdDbOsnapPointRef* ref = this; ref; ref = ref->m_lastPointRef.get()) writeOneDwg(io, *ref);
}

OdResult OdDbOsnapPointRef::readDwg(OdDbDwgFiler* filer)
{
  DwgReader io(filer);
  OdDbOsnapPointRef* ref = this;
  while (ref) {
    OdString className;
    io.text(className);  // always read as a snap reference
    io.uint8(ref->m_osnapMode);
    readEntityDwg(io, ref->m_mainEntity);
    // The status is checked after each entity, so a bad count ends the loop before the chain flag
    // is read and another reference is created.
    if (io.status() != eOk) break;
    io.real(ref->m_nearOsnap);
    io.point3d(ref->m_osnapPoint);
    if (isIntersectionMode(ref->m_osnapMode)) {
      readEntityDwg(io, ref->m_intersectEntity);
      if (io.status() != eOk) break;
    }
    bool chained = false;
    io.boolean(chained);
    if (chained) {
      if (filer->bytesLeft() == 0) return eObjectImproperlyRead;  // a chain past the record's end
      // Linked before it is filled, so the references read up to a failure stay in the chain.
      ref->m_lastPointRef = OdDbOsnapPointRef::createObject();
    }
    ref = chained ? ref->m_lastPointRef.get() : nullptr;
  }
  return io.status();
}

// ---- DXF ------------------------------------------------------------------------------------

namespace
{
// k moves each group number by one to tell the two entities apart: the main entity (0) uses 331,
// 73, 91 and 301, the intersect entity (1) uses 332, 74, 92 and 302.
void writeEntityDxf(OdDbDxfFiler* filer, const OdDbOsnapPointRef::PointRefEntity& entity, int k)
{
  if (entity.objectIds.isEmpty()) return;
  for (const OdDbObjectId& id : entity.objectIds) filer->writeObjectId(331 + k, id);
  filer->writeInt16(73 + k, OdInt16(entity.subentType));
  filer->writeInt32(91 + k, entity.subentIndex);
  for (OdUInt64 handle : entity.xrefHandles) filer->writeString(301 + k, odDbHexHandleText(handle));
}
}  // namespace

void OdDbOsnapPointRef::writeDxf(OdDbDxfFiler* filer) const
{
  for (const OdDbOsnapPointRef* ref = this; ref; ref = ref->m_lastPointRef.get()) {
    filer->writeString(1, OdString(kClassName));
    filer->writeInt16(72, OdInt16(ref->m_osnapMode));
    writeEntityDxf(filer, ref->m_mainEntity, 0);
    filer->writeDouble(40, ref->m_nearOsnap);
    filer->writePoint3d(10, ref->m_osnapPoint);
    if (isIntersectionMode(ref->m_osnapMode)) writeEntityDxf(filer, ref->m_intersectEntity, 1);
    // Closes the groups of one reference; a chain of two writes 1 after the first and 0 after the
    // second.
    filer->writeInt16(75, ref->m_lastPointRef.isNull() ? 0 : 1);
  }
}

OdResult OdDbOsnapPointRef::readDxf(OdDbDxfFiler*) { return eOk; }
