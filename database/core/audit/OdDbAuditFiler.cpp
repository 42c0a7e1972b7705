// The audit filer and the repair filers.
#include "database/core/audit/OdDbAuditFiler.h"
#include <cmath>
#include "database/core/audit/OdDbAuditController.h"
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/objects/OdDbObjectTexts.h"
#include "database/objects/OdDbObject.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/OdDbStub.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeScale3d.h"
#include "geometry/OdGeVector2d.h"
#include "geometry/OdGeVector3d.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdStaticRxObject.h"

// Checks an object by having it write its fields into a filer that inspects the numbers and owned
// ids, then repairs it by filing it through a memory filer and back. auditObject drives this: the
// object's own audit runs first, then the write, whose callbacks gather ids to take out, owned
// objects with another recorded owner and a count of bad numbers. The repairs follow only when
// fixing is on. Ownership marks on the stubs outlast the single object, which is how a second
// owner is noticed later in the pass.
bool odDbAuditIsInvalidNumber(double value) { return std::fabs(value) >= 1e100; }

namespace
{
// The same bit that the controller's addOwnedReference sets and its clearAuditMarks clears; the
// two constants must stay equal.
const OdUInt32 kFilerOwnedDuringAudit = 0x20;

double fixScale(double value)
{
  // 1e-12, NaN and 1e100 become 1.0, while -2 stays as it is.
  return (odDbAuditIsInvalidNumber(value) || std::isnan(value) || std::fabs(value) <= 1e-10) ? 1.0 : value;
}
double fixNumber(double value) { return odDbAuditIsInvalidNumber(value) ? 0.0 : value; }

// Writes the object's fields into the filer and reads them back.
void refile(OdDbObject* object, OdDbMemoryCopyFiler& filer)
{
  // The filer is rewound before each half, so that the read starts at the first field written. The
  // read changes the object, which is why the callers open it for write first.
  filer.seek(0, 0);
  object->writeDwgFields(&filer);
  filer.seek(0, 0);
  object->readDwgFields(&filer);
}
}  // namespace

OdDbDatabase* OdDbAuditFiler::database() const { return m_controller ? m_controller->database() : nullptr; }

OdDbAuditFiler::OdDbAuditFiler(OdDbAuditController* controller) : m_controller(controller)
{
  setController(controller);
}

void OdDbAuditFiler::checkNumber(const char16_t* name, double value, double replacement)
{
  if (!m_checkNumbers || !odDbAuditIsInvalidNumber(value)) return;
  // Counts single values, so a point with two bad coordinates adds two. The replacement is only
  // named in the report here; OdDbDoubleFixFiler puts it in, and its fallbacks must match the ones
  // passed to this method.
  ++m_badNumbers;
  OdDbAuditInfo* info = m_controller->auditInfo();
  if (!info) return;
  info->errorsFound(1);
  OdDbDatabase* db = database();
  OdString item, fix;
  item.format(odDbAuditMessage(db, eMessage528).c_str(), name, value);
  fix.format(odDbAuditMessage(db, eSetTo).c_str(), replacement);
  OdDbObjectPtr object = m_current.openObject(OdDbObject::kForRead);
  info->printError(object.get(), item, odDbAuditMessage(db, eInvalid), fix);
}

void OdDbAuditFiler::writeDouble(double value) { checkNumber(u"Double", value, 0.0); }

void OdDbAuditFiler::writePoint2d(const OdGePoint2d& value)
{
  checkNumber(u"X coordinate", value.x, 0.0);
  checkNumber(u"Y coordinate", value.y, 0.0);
}

void OdDbAuditFiler::writePoint3d(const OdGePoint3d& value)
{
  checkNumber(u"X coordinate", value.x, 0.0);
  checkNumber(u"Y coordinate", value.y, 0.0);
  checkNumber(u"Z coordinate", value.z, 0.0);
}

void OdDbAuditFiler::writeVector2d(const OdGeVector2d& value)
{
  checkNumber(u"X offset", value.x, 0.0);
  checkNumber(u"Y offset", value.y, 0.0);
}

void OdDbAuditFiler::writeVector3d(const OdGeVector3d& value)
{
  checkNumber(u"X offset", value.x, 0.0);
  checkNumber(u"Y offset", value.y, 0.0);
  checkNumber(u"Z offset", value.z, 0.0);
}

void OdDbAuditFiler::writeScale3d(const OdGeScale3d& value)
{
  // Scales fall back to 1.0, since a factor of 0 would flatten the object.
  checkNumber(u"X scale", value.sx, 1.0);
  checkNumber(u"Y scale", value.sy, 1.0);
  checkNumber(u"Z scale", value.sz, 1.0);
}

void OdDbAuditFiler::writeSoftOwnershipId(const OdDbObjectId& id) { checkOwned(id, kSoftOwnershipRef); }
void OdDbAuditFiler::writeHardOwnershipId(const OdDbObjectId& id) { checkOwned(id, kHardOwnershipRef); }

void OdDbAuditFiler::checkOwned(const OdDbObjectId& id, ReferenceType kind)
{
  OdDbStub* stub = id.stub();
  if (id.isNull() || id.isErased() || !stub || stub->flagsSet(0x20000000u)) return;
  OdDbAuditInfo* info = m_controller->auditInfo();
  OdDbDatabase* db = database();
  // The mark means that an object met earlier in the pass, or an earlier field of this one,
  // already owns the id. The first owner keeps it, so the result depends on the order of the walk.
  if (stub->flagsSet(kFilerOwnedDuringAudit)) {
    // The set also keeps the report to one error for each id, however often the object names it.
    if (m_removeSet.count(id)) return;
    m_removeSet.insert(id);
    if (info) {
      info->errorsFound(1);
      OdString item;
      item.format(odDbAuditMessage(db, eDuplicateOwnershipOfReference).c_str(), odDbObjectIdToStr(id).c_str());
      OdDbObjectPtr current = m_current.openObject(OdDbObject::kForRead);
      info->printError(current.get(), item, odDbAuditMessage(db, eInvalid), odDbAuditMessage(db, eRemoved));
    }
    return;
  }
  OdDbObjectPtr owned = id.openObjectOrThrow(OdDbObject::kForRead);
  // A symbol table belongs to the drawing alone: an object that names one as its own (another
  // program's dictionary entry naming the VX table) loses the reference, and the table keeps
  // its place.
  if (dynamic_cast<const OdDbSymbolTable*>(owned.get())) {
    if (m_removeSet.count(id)) return;
    m_removeSet.insert(id);
    if (info) {
      info->errorsFound(1);
      OdDbObjectPtr current = m_current.openObject(OdDbObject::kForRead);
      info->printError(current.get(), odDbObjectToStr(owned.get()), odDbAuditMessage(db, eInvalid),
                       odDbAuditMessage(db, eRemoved));
    }
    return;
  }
  // This sets the mark tested above, so it has to come after that test; it also queues the id,
  // which is how the controller's walk reaches the owned object.
  m_controller->addOwnedReference(id, kind);
  OdDbObjectId recorded = owned->ownerId();
  // The object that files the id wins over the owner recorded in the owned object. If B lists an
  // entity that records A, the entity is noted here and given B as its owner once the write is
  // over.
  if (recorded != m_current && !m_ownerSet.count(id)) {
    m_ownerSet.insert(id);
    if (info) {
      info->errorsFound(1);
      OdDbObjectPtr current = m_current.openObject(OdDbObject::kForRead);
      OdString item, fix;
      item.format(odDbAuditMessage(db, eOwnerId).c_str(), odDbObjectIdToStr(recorded).c_str());
      fix.format(odDbAuditMessage(db, eSetTo504).c_str(), odDbObjectToStr(current.get()).c_str());
      info->printError(owned.get(), item, odDbAuditMessage(db, eInvalid), fix);
    }
  }
}

void OdDbAuditFiler::auditObject(OdDbObject* object)
{
  if (!object || !m_controller || object->database() != database()) return;
  OdDbAuditInfo* info = m_controller->auditInfo();
  OdDbDatabase* db = database();
  try {
    // Only this call is guarded: an error raised later, while the fields are written or refiled,
    // goes on to the caller.
    object->audit(info);
  } catch (const OdError&) {
    if (info) {
      info->errorsFound(1);
      info->printError(object, odDbAuditMessage(db, eAuditFailed), odDbAuditMessage(db, eInvalid), odDbAuditMessage(db, eRemoved));
      if (info->fixErrors()) {
        if (!object->isWriteEnabled()) object->upgradeOpen();
        object->erase();
        info->errorsFixed(1);
      }
    }
  }
  // The object's own audit or the handler above may have erased it, and then there are no fields
  // left to check.
  if (!object->isDatabaseResident() || object->isErased()) return;

  // Has to be set before the write, because the callbacks compare owners with it and open it for
  // their reports.
  m_current = object->objectId();
  m_removeSet.clear();
  m_ownerSet.clear();
  m_badNumbers = 0;
  OdRxClass* cls = object->isA();
  OdString name = cls ? cls->getClassName() : OdString();
  // The prefix is compared without regard to case: AcDbLine has its numbers checked, a class named
  // MyPoint does not. Owned ids are checked for both.
  m_checkNumbers = name.getLength() >= 4 && name.left(4).compareNoCase(u"AcDb") == 0;

  // The fields pass through this filer; its reset below runs even when they raise.
  struct Reset
  {
    OdDbAuditFiler* filer;
    ~Reset()
    {
      filer->m_current = OdDbObjectId();
      filer->m_removeSet.clear();
      filer->m_ownerSet.clear();
      filer->m_badNumbers = 0;
      filer->m_checkNumbers = true;
    }
  } reset{this};
  // Runs the checks above through the write callbacks; the object itself is not repaired until the
  // steps below.
  object->writeDwgFields(this);

  // Without fixing, the findings have been reported and the sets are simply dropped by the reset.
  if (!info || !info->fixErrors()) return;
  if (!m_removeSet.empty()) {
    if (!object->isWriteEnabled()) object->upgradeOpen();
    // Taking an id out does not change the graphics: their modified flag stays as it was.
    OdDbObjectImpl* objectImpl = OdDbObjectImpl::getImpl(object);
    const bool graphicsModified = objectImpl->flag(kOdDbImplGraphicsModified);
    // A remover takes out one id, so the object is refiled once for each id in the set.
    for (const OdDbObjectId& id : m_removeSet) {
      OdStaticRxObject<OdDbIdRemoveFiler> remover;
      remover.setDatabase(db);
      remover.setIdToRemove(id);
      refile(object, remover);
    }
    objectImpl->setFlag(kOdDbImplGraphicsModified, graphicsModified);
    info->errorsFixed(static_cast<int>(m_removeSet.size()));
  }
  if (!m_ownerSet.empty()) {
    for (const OdDbObjectId& id : m_ownerSet) {
      // The owned object is the one that changes here, so it is opened for write rather than the
      // audited one.
      OdDbObjectPtr owned = id.openObjectOrThrow(OdDbObject::kForWrite);
      owned->setOwnerId(m_current);
    }
    info->errorsFixed(static_cast<int>(m_ownerSet.size()));
  }
  if (m_badNumbers != 0) {
    if (!object->isWriteEnabled()) object->upgradeOpen();
    OdStaticRxObject<OdDbDoubleFixFiler> fixer;
    fixer.setDatabase(db);
    // The bad values go into the copy unchanged and are replaced as the fixer reads them back.
    refile(object, fixer);
    info->errorsFixed(m_badNumbers);
  }
}

// Used in the read half of refile: 1e100 comes back as 0.0, and a value below that limit is
// returned as read.
double OdDbDoubleFixFiler::readDouble() { return fixNumber(OdDbMemoryCopyFiler::readDouble()); }

OdGePoint2d OdDbDoubleFixFiler::readPoint2d()
{
  OdGePoint2d p = OdDbMemoryCopyFiler::readPoint2d();
  return OdGePoint2d(fixNumber(p.x), fixNumber(p.y));
}

OdGePoint3d OdDbDoubleFixFiler::readPoint3d()
{
  OdGePoint3d p = OdDbMemoryCopyFiler::readPoint3d();
  return OdGePoint3d(fixNumber(p.x), fixNumber(p.y), fixNumber(p.z));
}

OdGeVector2d OdDbDoubleFixFiler::readVector2d()
{
  OdGeVector2d v = OdDbMemoryCopyFiler::readVector2d();
  return OdGeVector2d(fixNumber(v.x), fixNumber(v.y));
}

OdGeVector3d OdDbDoubleFixFiler::readVector3d()
{
  OdGeVector3d v = OdDbMemoryCopyFiler::readVector3d();
  return OdGeVector3d(fixNumber(v.x), fixNumber(v.y), fixNumber(v.z));
}

OdGeScale3d OdDbDoubleFixFiler::readScale3d()
{
  // Uses the scale rule, not the plain number rule, so a bad factor comes back as 1.0, as
  // writeScale3d reports. A factor close to zero is replaced as well, once some bad number has
  // caused the refiling.
  OdGeScale3d s = OdDbMemoryCopyFiler::readScale3d();
  return OdGeScale3d(fixScale(s.sx), fixScale(s.sy), fixScale(s.sz));
}
