// OdDbBlockTableRecord audit (block begin and end, the entity list, the attribute-definition
// and anonymous flags, the draw-order entry) and extents.
#include "database/blocks/OdDbAttributeDefinition.h"
#include "database/core/database/OdDbResidentObject.h"
#include "database/blocks/OdDbBlockBegin.h"
#include "database/blocks/OdDbBlockBoxWalk.h"
#include "database/blocks/OdDbBlockEnd.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbBlockTableRecordImpl.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbChangeStamp.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/entities/OdDbEntity.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbObjectTexts.h"
#include "geometry/OdGeExtents3d.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"

#include <set>

namespace
{

struct Finding
{
  OdString value, validation, fix;
};

// A bracket object (block begin or end) that is missing, of another class, erased or owned by
// another object: reported, and when fixing made anew (or un-erased).
template <class TObject>
int auditBracket(OdDbAuditInfo* info, OdDbObject* self, OdDbBlockTableRecordImpl& d,
                 OdDbObjectId OdDbBlockTableRecordImpl::*slot, OdResult missing, OdResult erased,
                 OdResult foreign, bool fix)
{
  // Counts findings, not repairs. An erased bracket that also has a foreign owner adds 2, and the
  // caller sums this into the record's total.
  int errors = 0;
  const auto report = [&](const OdString& value, OdResult fixText) {
    ++errors;
    OdDbAccess::auditPrintError(info, self, value, odDbFormatMessage(eInvalid), odDbFormatMessage(fixText));
  };
  // Does nothing when not fixing or when the record is in no database, so the slot keeps its old
  // id. Otherwise the record is upgraded to write before its slot changes, and the new object is
  // added with this record as owner. The object the slot named before is not touched here.
  const auto make = [&]() {
    if (!fix || !self->database()) return;
    self->upgradeOpen();
    OdSmartPtr<TObject> made = TObject::createObject();
    d.*slot = OdDbAccess::addObject(self->database(), made.get(), d.m_id);
  };
  // Opened with erased objects allowed, so that an erased bracket can be told from a missing one
  // and revived instead of replaced.
  OdDbObjectPtr object = (d.*slot).openObject(OdDbObject::kForRead, true);
  if (object.isNull() || !object->isA()->isDerivedFrom(TObject::desc())) {
    report(odDbFormatMessage(missing), eCreated);
    make();
    // Returns at once because the checks below need an object of the right class.
    return errors;
  }
  if (object->isErased()) {
    report(odDbFormatMessage(erased), eUnErased);
    if (fix) {
      // The read open is given up before the same object is opened for write. The slot is then
      // opened again so that the owner check below looks at the object as it now stands.
      object.release();
      OdDbObjectPtr writable = (d.*slot).openObject(OdDbObject::kForWrite, true);
      if (!writable.isNull()) writable->erase(false);
      object = (d.*slot).openObject(OdDbObject::kForRead, true);
    }
  }
  // A null owner is not reported; only an owner that is set and differs from this record counts.
  // When fixing, a new bracket takes over the slot.
  if (!object.isNull() && !object->ownerId().isNull() && object->ownerId() != d.m_id) {
    report(odDbFormatMessage(foreign, odDbObjectIdToStr(object->ownerId()).c_str()), eCreated);
    make();
  }
  return errors;
}
}  // namespace

void OdDbBlockTableRecordImpl::audit(OdDbAuditInfo* info)
{
  OdDbSymbolTableRecordImpl::audit(info);
  // The record is opened for read, even if erased, and the holder keeps it open to the end of the
  // audit. Each fix upgrades it to write just before changing something, so an audit without
  // findings never asks for write access.
  OdDbObjectPtr selfHolder = m_id.openObject(OdDbObject::kForRead, true);
  OdDbObject* self = selfHolder.get();
  if (!self) return;
  const bool fix = OdDbAccess::auditFixErrors(info);
  int errors = 0;
  errors +=
      auditBracket<OdDbBlockBegin>(info, self, *this, &OdDbBlockTableRecordImpl::m_blockBeginId,
                                   eBlockBeginId, eBlockBeginIdIsErased, eBlockBeginOwnerIdIsInvalid, fix);
  errors += auditBracket<OdDbBlockEnd>(info, self, *this, &OdDbBlockTableRecordImpl::m_blockEndId,
                                       eBlockEndId, eBlockEndIdIsErased, eBlockEndOwnerIdIsInvalid, fix);
  // The entity list: null and erased entries are passed over; an id listed twice, one that
  // opens no object, or one of a class a block may not hold, is reported and, when fixing, its entry becomes null.
  adoptLinkedEntities();
  // Becomes true only for a listed, unerased entity whose class is exactly the attribute
  // definition. The flag check after the loop compares the record's stored flag with it.
  bool attributes = false;
  std::set<OdDbObjectId> seen;  // a set: a list searched per entry made the audit quadratic
  for (Position at = start(); at.valid(); at.forward()) {
    const OdDbObjectId id = at.value();
    if (id.isNull() || id.isErased()) continue;
    OdString what;
    // The first occurrence stays and later ones are reported. With entries A, B, A the third
    // insert fails, and fixing leaves A, B, null.
    if (!seen.insert(id).second) {
      what = odDbFormatMessage(eMultipleEntriesOfReference, odDbObjectIdToStr(id).c_str());
    } else {
      OdDbObjectPtr object = id.openObject(OdDbObject::kForRead);
      if (object.isNull()) {
        what = odDbObjectIdToStr(id);  // a dangling entry
      } else if (!mayHold(object->isA())) {
        what = odDbFormatMessage(eInvalidSubentityType, object->isA()->getClassName().c_str());
      } else if (object->isA() == OdDbAttributeDefinition::desc()) {
        attributes = true;
      }
    }
    if (what.isEmpty()) continue;
    ++errors;
    OdDbAccess::auditPrintError(info, self, what, odDbFormatMessage(eInvalid), odDbFormatMessage(eRemoved));
    if (!fix) continue;
    self->upgradeOpen();
    // The entry is blanked, not taken out, so the walk goes on from the same position; the null
    // test at the top of the loop passes over it in later audits.
    setAt(at, OdDbObjectId());
  }
  // The null test matters because a record without an id would otherwise equal a null model space
  // id.
  const bool modelSpace = !m_id.isNull() && m_id == OdDbAccess::modelSpaceId(database());
  // Ordinary blocks and model space must have a flag that agrees with the entities found, in both
  // directions. Other layout blocks take the else branch, where the flag must be false whatever
  // they contain.
  if (!isLayout() || modelSpace) {
    if (hasAttributeDefinitions() != attributes) {
      ++errors;
      OdDbAccess::auditPrintError(
          info, self,
          odDbFormatMessage(attributes ? eHasAttributeDefinitionsFlagIsFalseButRecordHas
                                       : eHasAttributeDefinitionsFlagIsTrueButRecordHas),
          odDbFormatMessage(eDisparity), odDbFormatMessage(attributes ? eSetToTrue : eSetToFalse));
      if (fix) {
        self->upgradeOpen();
        setHasAttributeDefinitions(attributes);
      }
    }
  } else if (hasAttributeDefinitions()) {
    ++errors;
    OdDbAccess::auditPrintError(info, self,
                                odDbFormatMessage(eLayoutBlockTableRecordHasAlertedHasAttributeDefinitionsFlag),
                                odDbFormatMessage(eSetToFalse), odDbFormatMessage(eSetToFalse));
    if (fix) {
      self->upgradeOpen();
      setHasAttributeDefinitions(false);
    }
  }
  // The draw-order entry must be a sort-entities table.
  if (!m_extensionDictionary.isNull()) {
    OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(m_extensionDictionary.openObject(OdDbObject::kForRead).get());
    // A missing dictionary or entry gives a null id, which opens no object, so a block without a
    // draw-order table passes unreported.
    const OdDbObjectId entry = dictionary.isNull() ? OdDbObjectId() : dictionary->getAt(OD_T("ACAD_SORTENTS"));
    OdDbObjectPtr table = entry.openObject(OdDbObject::kForRead);
    if (!table.isNull() && table->isA()->getClassName() != OdString(OD_T("AcDbSortentsTable"))) {
      ++errors;
      OdDbAccess::auditPrintError(info, self,
                                  odDbFormatMessage(eObjectIdIsNotAnOdDbSortentsTableObject, odDbObjectIdToStr(entry).c_str()),
                                  odDbFormatMessage(eInvalid), odDbFormatMessage(eRemoved));
      if (fix) {
        // The change is made in the extension dictionary, so that is what gets upgraded, not the
        // block record.
        dictionary->upgradeOpen();
        dictionary->removeId(entry);
      }
    }
  }
  // The anonymous flag follows the full name.
  const bool anonymous = odDbBlockNameIsAnonymous(m_name);
  // The name decides and the flag is corrected to it, never the reverse.
  if (anonymous != isAnonymous()) {
    ++errors;
    OdDbAccess::auditPrintError(info, self, odDbFormatMessage(eRecordName, OD_T("<Invalid Anonymous Flag>"), m_name.c_str()),
                                odDbFormatMessage(eInvalid), odDbFormatMessage(anonymous ? eSetToTrue : eSetToFalse));
    if (fix) {
      self->upgradeOpen();
      setAnonymous(anonymous);
    }
  }
  // Totals are passed on once, after all checks. When fixing, the fixed count equals the found
  // count.
  if (errors > 0) {
    OdDbAccess::auditErrorsFound(info, errors);
    if (fix) OdDbAccess::auditErrorsFixed(info, errors);
  }
}

namespace
{
// The plain extents of the block's entities, measured, about its base point.
OdResult measureExtents(OdDbBlockTableRecordImpl* d, OdGeExtents3d& extents)
{
  // Marks the block as being measured. If an entity leads back to this block, the nested
  // getGeomExtents sees the mark and returns eInvalidExtents instead of recursing without end.
  d->setBlockFlag(kOdDbBlockExtents, true);
  extents = OdGeExtents3d();
  bool any = false;
  try {
    d->adoptLinkedEntities();
    // The references of the walk measure each block they insert once.
    OdDbBlockBoxWalk walk;
    for (OdDbObjectIteratorPtr it = d->newEntityWalk(); !it->done(); it->step()) {
      OdDbObjectPtr object = it->objectId().openObject(OdDbObject::kForRead);
      const OdDbEntity* entity = odDbKindOf<const OdDbEntity>(object.get());
      OdGeExtents3d one;
      // An entity that has no extents is left out and does not fail the whole block.
      if (!entity || entity->getGeomExtents(one) != eOk) continue;
      extents.addPoint(one.minPoint());
      extents.addPoint(one.maxPoint());
      any = true;
    }
  } catch (...) {
    // The mark must be cleared on a throw too, or every later query on this block would return
    // eInvalidExtents.
    d->setBlockFlag(kOdDbBlockExtents, false);
    throw;
  }
  d->setBlockFlag(kOdDbBlockExtents, false);
  if (!any) return eInvalidExtents;
  // Makes the box relative to the base point. With base point (10,0,0), a box from (10,10,0) to
  // (30,20,0) becomes (0,10,0) to (20,20,0).
  if (!d->m_origin.isEqualTo(OdGePoint3d::kOrigin)) {
    const OdGeVector3d shift = d->m_origin.asVector();
    extents.set(extents.minPoint() - shift, extents.maxPoint() - shift);
  }
  return eOk;
}
}  // namespace

OdResult OdDbBlockTableRecord::getGeomExtents(OdGeExtents3d& extents) const
{
  OdDbBlockTableRecordImpl* d = const_cast<OdDbBlockTableRecordImpl*>(readImpl(this));
  // Tested before the kept result, so a nested query during a measure returns at once and leaves
  // the caller's extents unchanged.
  if (d->blockFlag(kOdDbBlockExtents)) return eInvalidExtents;
  // Measured before with nothing changed since: the same answer.
  const std::uint64_t stamp = odDbChangeStamp();
  // A kept failure is returned as well, so an empty block is not walked again while the stamp
  // stands still.
  if (d->m_keptExtentsStamp == stamp) {
    extents = d->m_keptExtents;
    return d->m_keptExtentsResult;
  }
  const OdResult result = measureExtents(d, extents);
  // Kept only when the measure itself changed nothing (an entity loaded on demand does).
  if (odDbChangeStamp() == stamp) {
    // Box, result and stamp are stored together, since a matching stamp vouches for the other two.
    // If the stamp moved during the measure, nothing is stored and the next call measures again.
    d->m_keptExtents = extents;
    d->m_keptExtentsResult = result;
    d->m_keptExtentsStamp = stamp;
  }
  return result;
}
