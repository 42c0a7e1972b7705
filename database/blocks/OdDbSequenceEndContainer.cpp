// The list of sub-entities closed by a sequence end read from DXF; held sub-entities made
// resident with their owner.
#include "database/blocks/OdDbSequenceEndContainer.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/blocks/OdDbSequenceEnd.h"
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/entities/OdDbEntity.h"
#include "database/entities/OdDbEntityImpl.h"
#include "database/entities/OdDbPolylineBaseImpl.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/filing/OdDbFilerController.h"
#include "database/objects/OdDbObjectTexts.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"
#include <unordered_set>

namespace
{
// Reads the records that follow an owner's own DXF record, handing each to the filer's controller
// and appending the result to the owner's list. Each turn of the loop peeks at the record type,
// pushes it back, and then either finishes or loads the record. Refused records are reported as
// audit errors or as a database warning. The remaining functions make held sub-entities resident
// and pass DWG filing to the list.
void reportRefused(OdDbDxfFiler* filer, OdDbObject* owner, const OdDbObject* refused)
{
  const OdString value = odDbFormatMessage(eInvalidSubentityType, odDbObjectToStr(refused).c_str());
  if (OdDbAuditInfo* info = filer->auditInfo()) {
    OdDbAccess::auditErrorsFound(info, 1);
    OdDbAccess::auditErrorsFixed(info, 1);
    OdDbAccess::auditPrintError(info, owner, value, odDbFormatMessage(eInvalid), odDbFormatMessage(eRemoved));
  } else {
    OdDbAccess::warning(owner->database(), value);
  }
}
}  // namespace

void odDbMakeHeldSubEntitiesResident(OdDbObject* owner)
{
  OdDbObjectImpl* impl = owner ? OdDbObjectImpl::getImpl(owner) : nullptr;
  // The implementation may itself be the container; otherwise it is asked for the list it has.
  OdEntityContainer* list = impl ? dynamic_cast<OdEntityContainer*>(impl) : nullptr;
  if (!list && impl) list = impl->subEntityList(false);
  // A resolved list is left alone, so a repeated call adds nothing twice.
  if (!list || list->isResolved()) return;
  list->addSubentitiesToDatabase();
}

void odDbFileSubEntities(DwgReader& io, OdEntitySeqEndContainer& list) { list.dwgIn(io); }
void odDbFileSubEntities(DwgWriter& io, const OdEntitySeqEndContainer& list) { list.dwgOut(io); }

OdUInt64 odDbDxfPosition(OdDbDxfFiler* filer)
{
  try {
    return filer->tell();
  } catch (const OdError&) {
    // The all-ones value tells the reading loop that positions cannot be compared, so it does not
    // skip on their account.
    return ~OdUInt64(0);
  }
}

void odDbSkipDxfRecord(OdDbDxfFiler* filer)
{
  filer->nextCode();
  filer->readString();
  // The loop has to read the next record's group 0 to know where this one ends; pushing it back
  // leaves that record whole for the next reader.
  while (filer->nextCode() > 0) {
  }
  filer->pushBack();
}

void odDbTakeSequenceEndDxf(OdDbDxfFiler* filer, OdEntitySeqEndContainer& list, OdDbObject* owner)
{
  OdDbFilerController* controller = filer->controller();
  if (!controller) throw OdError(eBadDxfSequence);
  OdDbEntityPtr end = OdEntityContainer::entityOrRaise(controller->loadDxfObject(filer));
  // When the loader makes nothing, the list keeps the sequence end id it had.
  if (end.isNull()) return;
  list.m_sequenceEndId = end->objectId();
  // An owner without an id cannot be named as owner, so the link is left unset.
  if (!owner->objectId().isNull()) end->setOwnerId(owner->objectId());
}

OdResult odDbReadSubEntitiesDxf(OdDbDxfFiler* filer, OdEntitySeqEndContainer& list, OdDbObject* owner)
{
  if (filer->filerKind() == OdDbFiler::kBagFiler) return eOk;
  OdDbFilerController* controller = filer->controller();
  for (;;) {
    if (filer->nextCode() != 0) throw OdError(eBadDxfSequence);
    const OdString type = filer->readString();
    // The type was only looked at: the loader, or the caller after an "ENDSEC", must meet the
    // record from its group 0.
    filer->pushBack();
    if (type.compareNoCase(OD_T("SEQEND")) == 0) {
      odDbTakeSequenceEndDxf(filer, list, owner);
      return eOk;
    }
    // A list cut off by the end of its section keeps what was read; the owner's load
    // completion makes its sequence end.
    if (type.compareNoCase(OD_T("ENDSEC")) == 0 || type.compareNoCase(OD_T("ENDBLK")) == 0 ||
        type.compareNoCase(OD_T("EOF")) == 0)
      return eOk;
    if (!controller) throw OdError(eBadDxfSequence);
    // Taken before loading to show whether the loader moved. If it returns null and the filer
    // still stands at 1200, the record is skipped; at 1350 it was already consumed.
    const OdUInt64 before = odDbDxfPosition(filer);
    OdDbEntityPtr sub = OdEntityContainer::entityOrRaise(controller->loadDxfObject(filer));
    if (sub.isNull()) {
      // A loader that made nothing and read nothing would meet the same record again.
      if (before != ~OdUInt64(0) && odDbDxfPosition(filer) == before) odDbSkipDxfRecord(filer);
      continue;
    }
    if (!list.isValidSubentityClass(sub->isA())) {
      reportRefused(filer, owner, sub.get());
      // A refused entity with an id is erased; one without an id is just not appended.
      if (!sub->objectId().isNull()) sub->erase(true);
      continue;
    }
    // The loader may have given the record the owner of its section: it is the list's owner's.
    if (!owner->objectId().isNull() && !sub->objectId().isNull()) sub->setOwnerId(owner->objectId());
    list.appendSubentity(sub.get());
  }
}
