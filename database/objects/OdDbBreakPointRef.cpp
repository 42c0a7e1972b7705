// OdDbBreakPointRef: run-time class, construction, accessors and the DWG and DXF filing.
#include "database/objects/OdDbBreakPointRef.h"

#include "database/classes/OdDbClassMacros.h"
#include "database/filing/OdDbDwgFiler.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/objects/OdDbFullSubentPathWithHandles.h"
#include "database/objects/OdDbObjectImpl.h"
#include "geometry/OdGePoint3d.h"

// Holds the state of one break point and files it in two layouts. DWG is positional, so its reader
// and writer must make the same calls in the same order; DXF is keyed by group code, so its reader
// accepts the groups in any order. The DXF reading is split in two: the full read handles the
// common fields and then calls the subclass reader, which break data also calls directly for
// references inside its own groups. The sub-entity path files itself in DWG but is spelled out
// group by group in DXF.
class OdDbBreakPointRefImpl : public OdDbObjectImpl
{
public:
  OdInt32 m_refKind = 0;  // filed as 16 bits
  OdGePoint3d m_point1;
  OdGePoint3d m_point2;
  OdInt32 m_groupIndex = 0;
  OdDbFullSubentPathWithHandles m_subentPath;
};
ODDB_IMPL_OF(OdDbBreakPointRef, OdDbBreakPointRefImpl);

ODDB_DEFINE_JOINED_CONSTRUCTION(OdDbBreakPointRef, OdDbBreakPointRefImpl)
ODDB_DEFINE_LISTED_CLASS(OdDbBreakPointRef, OdDbBreakPointRef_pseudoConstructor)

OdDbBreakPointRef::OdDbBreakPointRef(OdDbObjectImpl* impl) : OdDbObject(impl) {}
OdDbBreakPointRef::~OdDbBreakPointRef() = default;

OdInt32 OdDbBreakPointRef::refKind() const { return readImpl(this)->m_refKind; }
void OdDbBreakPointRef::setRefKind(OdInt32 kind) { writeImpl(this)->m_refKind = kind; }
OdInt32 OdDbBreakPointRef::groupIndex() const { return readImpl(this)->m_groupIndex; }
void OdDbBreakPointRef::setGroupIndex(OdInt32 index) { writeImpl(this)->m_groupIndex = index; }
OdGePoint3d OdDbBreakPointRef::point1() const { return readImpl(this)->m_point1; }
void OdDbBreakPointRef::setPoint1(const OdGePoint3d& point) { writeImpl(this)->m_point1 = point; }
OdGePoint3d OdDbBreakPointRef::point2() const { return readImpl(this)->m_point2; }
void OdDbBreakPointRef::setPoint2(const OdGePoint3d& point) { writeImpl(this)->m_point2 = point; }
// Hands out the stored path itself, not a copy: the reference shows later changes and must not
// outlive the object.
const OdDbFullSubentPathWithHandles& OdDbBreakPointRef::subentPath() const { return readImpl(this)->m_subentPath; }
void OdDbBreakPointRef::setSubentPath(const OdDbFullSubentPathWithHandles& path)
{
  writeImpl(this)->m_subentPath = path;
}

namespace
{
const OdChar kBreakPointRefSubclass[] = OD_T("AcDbBreakPointRef");
}  // namespace

// The path files itself and the DXF groups of the subclass come in any order: written by hand.
ODDB_DEFINE_FILING_FORMS(OdDbBreakPointRef, OdDbObject, , OWN, OWN, OWN, OWN, NONE, NONE)

OdResult OdDbBreakPointRef::readDwgFields(OdDbDwgFiler* filer)
{
  const OdResult common = OdDbObject::readDwgFields(filer);
  // A failed base read ends here, before any field of this class has changed.
  if (common != eOk) return common;
  OdDbBreakPointRefImpl* d = implOf(this);
  d->m_refKind = filer->readInt16();
  // The writer's constant 0 sits between kind and group. It is read only to keep the stream in
  // step; without it the group index would start 16 bits early.
  filer->readInt16();
  d->m_groupIndex = filer->readInt32();
  d->m_point1 = filer->readPoint3d();
  d->m_point2 = filer->readPoint3d();
  // The path comes last and its result is the result of the whole read. By then the kind, group
  // and points are already stored, even if the path fails.
  return d->m_subentPath.dwgIn(filer);
}

void OdDbBreakPointRef::writeDwgFields(OdDbDwgFiler* filer) const
{
  OdDbObject::writeDwgFields(filer);
  const OdDbBreakPointRefImpl* d = readImpl(this);
  // Only the low 16 bits are filed, and reading extends the sign. Kinds from -32768 to 32767 come
  // back unchanged, while 70000 (0x11170) comes back as 4464 (0x1170).
  filer->writeInt16(OdInt16(d->m_refKind & 0xFFFF));
  filer->writeInt16(0);
  filer->writeInt32(d->m_groupIndex);
  filer->writePoint3d(d->m_point1);
  filer->writePoint3d(d->m_point2);
  d->m_subentPath.dwgOut(filer);
}

void OdDbBreakPointRef::writeDxfFields(OdDbDxfFiler* filer) const
{
  OdDbObject::writeDxfFields(filer);
  const OdDbBreakPointRefImpl* d = readImpl(this);
  filer->writeSubclassMarker(OdString(kBreakPointRefSubclass));
  filer->writeInt16(71, OdInt16(d->m_refKind & 0xFFFF));
  filer->writeInt16(72, 0);
  filer->writeInt32(91, d->m_groupIndex);
  filer->writePoint3d(10, d->m_point1);
  filer->writePoint3d(11, d->m_point2);
  const OdDbFullSubentPathWithHandles& path = d->m_subentPath;
  // Without object ids nothing of the path is written, not even a type, index or handles that are
  // set; the reader then leaves its path fields as they are.
  if (path.m_objectIds.isEmpty()) return;
  for (const OdDbObjectId& id : path.m_objectIds) filer->writeObjectId(331, id);
  filer->writeInt16(73, OdInt16(path.m_subentType));
  filer->writeInt32(92, path.m_subentIndex);
  for (const OdDbHandle& handle : path.m_handles) filer->writeString(301, odDbHandleToStr(handle));
}

OdResult OdDbBreakPointRef::readDxfSubclass(OdDbDxfFiler* filer)
{
  // A missing marker is not an error here, so break data can use this call to make an empty
  // reference when its count exceeds the subclasses present.
  if (!filer->atSubclass(OdString(kBreakPointRefSubclass)) || filer->atEndOfObjectData()) return eOk;
  OdDbBreakPointRefImpl* d = implOf(this);
  while (!filer->atEndOfObjectData()) {
    switch (filer->nextCode()) {
      case 10: filer->readPoint3d(d->m_point1); break;
      case 11: filer->readPoint3d(d->m_point2); break;
      case 71: d->m_refKind = filer->readInt16(); break;
      case 73: d->m_subentPath.m_subentType = filer->readInt16(); break;
      case 91: d->m_groupIndex = filer->readInt32(); break;
      case 92: d->m_subentPath.m_subentIndex = filer->readInt32(); break;
      case 301: d->m_subentPath.m_handles.append(odDbStrToHandle(filer->readString())); break;
      // Each 331 adds one id and each 301 one handle, so file order becomes list order. Both lists
      // grow from what they already hold; break data passes a newly made reference each time.
      case 331: d->m_subentPath.m_objectIds.append(filer->readObjectId()); break;
      default: break;  // 72 and the rest: read and not kept
    }
  }
  return eOk;
}

OdResult OdDbBreakPointRef::readDxfFields(OdDbDxfFiler* filer)
{
  assertWriteEnabled(false, false);
  const OdResult common = OdDbObject::readDxfFields(filer);
  if (common != eOk) return common;
  // Uses the same subclass reader as the inline case, so a new group code added there works for
  // both.
  return readDxfSubclass(filer);
}
