// OdDbBreakData: run-time class, construction, the reference list and the DWG and DXF filing
// with the references inline.
#include "database/objects/OdDbBreakData.h"

#include "database/classes/OdDbClassMacros.h"
#include "database/filing/OdDbDwgFiler.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/objects/OdDbObjectImpl.h"
#include "runtime/OdError.h"

class OdDbBreakDataImpl : public OdDbObjectImpl
{
public:
  OdDbObjectId m_associatedObjectId;  // DXF 330, DWG soft pointer
  OdDbBreakPointRefPtrArray m_pointRefs;
};
ODDB_IMPL_OF(OdDbBreakData, OdDbBreakDataImpl);

ODDB_DEFINE_JOINED_CONSTRUCTION(OdDbBreakData, OdDbBreakDataImpl)
ODDB_DEFINE_LISTED_CLASS(OdDbBreakData, OdDbBreakData_pseudoConstructor)

OdDbBreakData::OdDbBreakData(OdDbObjectImpl* impl) : OdDbObject(impl) {}
OdDbBreakData::~OdDbBreakData() = default;

OdDbObjectId OdDbBreakData::associatedObjectId() const { return readImpl(this)->m_associatedObjectId; }
void OdDbBreakData::setAssociatedObjectId(const OdDbObjectId& id) { writeImpl(this)->m_associatedObjectId = id; }

void OdDbBreakData::pointRefs(OdDbBreakPointRefPtrArray& out) const { out = readImpl(this)->m_pointRefs; }

void OdDbBreakData::pointRefsFor(OdInt32 groupIndex, OdDbBreakPointRefPtrArray& out) const
{
  for (const OdDbBreakPointRefPtr& reference : readImpl(this)->m_pointRefs)
    if (reference->groupIndex() == groupIndex) out.append(reference);
}

void OdDbBreakData::addPointRef(OdDbBreakPointRef* reference)
{
  if (!reference) throw OdError(eNullObjectPointer);
  writeImpl(this)->m_pointRefs.append(OdDbBreakPointRefPtr(reference));
}

void OdDbBreakData::deletePointRefs() { writeImpl(this)->m_pointRefs.clear(); }

void OdDbBreakData::updateAssociativity(OdDbObject*) {}

namespace
{
const OdChar kBreakDataSubclass[] = OD_T("AcDbBreakData");
// A reference takes at least this many bits of the stream (its two 16-bit fields and more).
const OdUInt64 kLeastReferenceBits = 32;
// Empty references made for a DXF count beyond the subclasses that follow, at most.
const OdInt32 kMostMissingReferences = 4096;

// A new reference through its class (eNotInitializedYet when it is not registered).
OdDbBreakPointRefPtr newReference()
{
  if (!OdDbBreakPointRef::desc()) throw OdError(eNotInitializedYet);
  return OdDbBreakPointRef::createObject();
}
}  // namespace

// The references are filed inline, each through its own filing: written by hand.
ODDB_DEFINE_FILING_FORMS(OdDbBreakData, OdDbObject, , OWN, OWN, OWN, OWN, NONE, NONE)

OdResult OdDbBreakData::readDwgFields(OdDbDwgFiler* filer)
{
  const OdResult common = OdDbObject::readDwgFields(filer);
  if (common != eOk) return common;
  OdDbBreakDataImpl* d = implOf(this);
  d->m_pointRefs.clear();
  filer->readInt16();
  d->m_associatedObjectId = filer->readSoftPointerId();
  const OdInt32 count = filer->readInt32();
  const OdUInt64 left = filer->bytesLeft();
  if (count < 0 || (left != ~OdUInt64(0) && OdUInt64(count) * kLeastReferenceBits > (left + 1) * 8))
    return eObjectImproperlyRead;
  for (OdInt32 i = 0; i < count; ++i) {
    OdDbBreakPointRefPtr reference = newReference();
    const OdResult read = reference->readDwgFields(filer);
    if (read != eOk) return read;
    d->m_pointRefs.append(reference);
  }
  return eOk;
}

void OdDbBreakData::writeDwgFields(OdDbDwgFiler* filer) const
{
  OdDbObject::writeDwgFields(filer);
  const OdDbBreakDataImpl* d = readImpl(this);
  filer->writeInt16(0);
  filer->writeSoftPointerId(d->m_associatedObjectId);
  filer->writeInt32(OdInt32(d->m_pointRefs.size()));
  for (const OdDbBreakPointRefPtr& reference : d->m_pointRefs) reference->writeDwgFields(filer);
}

void OdDbBreakData::writeDxfFields(OdDbDxfFiler* filer) const
{
  OdDbObject::writeDxfFields(filer);
  const OdDbBreakDataImpl* d = readImpl(this);
  filer->writeSubclassMarker(OdString(kBreakDataSubclass));
  filer->writeInt16(70, 0);
  filer->writeObjectId(330, d->m_associatedObjectId);
  filer->writeInt32(90, OdInt32(d->m_pointRefs.size()));
  for (const OdDbBreakPointRefPtr& reference : d->m_pointRefs) reference->writeDxfFields(filer);
}

OdResult OdDbBreakData::readDxfFields(OdDbDxfFiler* filer)
{
  assertWriteEnabled(false, false);
  const OdResult common = OdDbObject::readDxfFields(filer);
  if (common != eOk) return common;
  if (!filer->atSubclass(OdString(kBreakDataSubclass))) return eOk;
  OdDbBreakDataImpl* d = implOf(this);
  d->m_pointRefs.clear();
  while (!filer->atEndOfObjectData()) {
    switch (filer->nextCode()) {
      case 70: filer->readInt16(); break;
      case 330: d->m_associatedObjectId = filer->readObjectId(); break;
      case 90: {
        // Each reference reads its subclass; one missing makes an empty reference, as far as
        // a sound drawing needs (a claimed count past the groups makes no more than that).
        const OdInt32 count = filer->readInt32();
        OdInt32 missing = 0;
        for (OdInt32 i = 0; i < count; ++i) {
          // Only subclass markers come under group 100.
          const bool atReference = filer->nextCode() == 100;
          filer->pushBack();
          if (!atReference && ++missing > kMostMissingReferences) break;
          OdDbBreakPointRefPtr reference = newReference();
          const OdResult read = reference->readDxfSubclass(filer);
          if (read != eOk) return read;
          d->m_pointRefs.append(reference);
        }
        break;
      }
      default: break;  // a group read and not kept
    }
  }
  return eOk;
}
