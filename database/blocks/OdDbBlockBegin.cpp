// OdDbBlockBegin: run-time class, construction, and the filing through which a block's record
// travels: DXF of every release (output from the record; input finds or makes the record,
// repairing an empty name or a missing record) and the name in DWG.
#include "database/blocks/OdDbBlockBegin.h"
#include "database/core/audit/OdDbLoadRepairs.h"
#include "database/blocks/OdDbBlockBeginImpl.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbBlockTableRecordImpl.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/classes/OdDbR12DwgClasses.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/filing/OdDbR12DwgFieldIo.h"
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/filing/OdDbDwgFiler.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/filing/OdDbFilerController.h"
#include "database/objects/OdDbObjectTexts.h"
#include "database/objects/OdDbStub.h"
#include "database/symtab/OdDbBlockTable.h"
#include "database/symtab/OdDbBlockTableImpl.h"
#include "database/symtab/OdDbSymbolTableImpl.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"

ODDB_DEFINE_MAP_CLASS(OdDbBlockBegin, OdDbBlockBeginImpl)

OdDbBlockBegin::OdDbBlockBegin(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
OdDbBlockBegin::~OdDbBlockBegin() = default;

OdDbObjectId odDbBlockRecordNamed(OdDbDatabase* db, const OdString& name)
{
  if (!db || name.isEmpty()) return OdDbObjectId();
  if (odDbIsModelSpaceName(name, 16) || odDbIsModelSpaceName(name, 29)) return db->getModelSpaceId();
  if ((odDbIsPaperSpaceName(name, 16) || odDbIsPaperSpaceName(name, 29)) && !db->getPaperSpaceId().isNull())
    return db->getPaperSpaceId();
  OdDbObjectPtr object;
  if (db->getBlockTableId().openObjectResult(object, OdDbObject::kForRead) != eOk) return OdDbObjectId();
  OdDbBlockTable* blocks = dynamic_cast<OdDbBlockTable*>(object.get());
  if (!blocks) return OdDbObjectId();
  // The table's name index compares without regard to case: one lookup, no walk of the records.
  return blocks->getAt(name);
}

namespace
{
using Record = OdDbBlockTableRecordImpl;
const OdChar* const kSubclass = OD_T("AcDbBlockBegin");

// The owner as a block table record, opened in the mode; 63 when it is none.
OdDbBlockTableRecordPtr ownerRecord(const OdDbObject* begin, OdDbObject::OpenMode mode)
{
  OdDbObjectPtr owner;
  const OdDbObjectId id = begin->ownerId();
  if (!id.isNull()) owner = id.openObject(mode);
  OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::castFrom(owner.get());
  if (record.isNull())
    throw OdError_NotThatKindOfClass(owner.isNull() ? nullptr : owner->isA(), OdDbBlockTableRecord::desc());
  return record;
}

bool isSpace(OdDbDatabase* db, const OdDbObjectId& id)
{
  return !id.isNull() && (id == OdDbAccess::modelSpaceId(db) || id == OdDbAccess::paperSpaceId(db));
}

// The path as DXF gives it: before R2004 the space blocks write none.
OdString dxfPath(const Record& r, int version)
{
  if (version < kDbRelease2000Early && isSpace(r.database(), r.m_id)) return OdString();
  return r.m_xrefPath.fileName();
}

// Group 70 of R13 and later: the anonymous and attribute bits, an external reference as
// 0x04 (0x0C overlaid) with its resolved and referenced bits, and the dependence bit.
OdInt16 modernFlags(const Record& r)
{
  const OdUInt8 f = r.m_flags;
  OdInt16 b = OdInt16(f & 0x03);
  if (f & kOdDbBlockXref) b |= OdInt16(((f & kOdDbBlockOverlaid) ? 0x0C : 0x04) | (f & 0x60));
  return OdInt16(b | (f & 0x10));
}

// Group 70 of R12: no overlay bit; the dependence bit from R11 on.
OdInt16 r12Flags(const Record& r, int version)
{
  const OdUInt8 f = r.m_flags;
  OdInt16 b = OdInt16(f & 0x03);
  if (f & kOdDbBlockXref) b |= OdInt16(0x04 | (f & 0x60));
  if (version > kDbRelease10) b |= OdInt16(f & 0x10);
  return b;
}

// The groups of a BLOCK record.
struct BlockGroups
{
  OdString name;
  OdString path;
  OdString comments;
  OdGePoint3d origin;
  OdInt16 flags = 0;
  OdInt16 flags71 = 0;
};

// A repair on input: reported on the block begin under audit (found and fixed), else a host
// warning "<object>: <value>" with " - <fixed>" when asked.
void reportRepair(OdDbDxfFiler* filer, OdDbObject* begin, OdDbDatabase* db, const OdString& value,
                  const OdString& fixed, bool fixedInWarning)
{
  if (OdDbAuditInfo* audit = filer->auditInfo()) {
    OdDbAccess::auditPrintError(audit, begin, value, odDbFormatMessage(eInvalid), fixed);
    OdDbAccess::auditErrorsFound(audit, 1);
    OdDbAccess::auditErrorsFixed(audit, 1);
    return;
  }
  odDbNoteLoadRepair(db, begin->objectId(), odDbObjectToStr(begin), value, odDbFormatMessage(eInvalid), fixed);
  OdString text = odDbObjectToStr(begin) + OD_T(": ") + value;
  if (fixedInWarning) text += OD_T(" - ") + fixed;
  OdDbAccess::warning(db, text);
}

// The block table's implementation, or null.
OdDbBlockTableImpl* blockTableImpl(OdDbDatabase* db)
{
  OdDbObjectPtr table;
  if (!db || db->getBlockTableId().openObjectResult(table, OdDbObject::kForRead) != eOk) return nullptr;
  return dynamic_cast<OdDbBlockTableImpl*>(OdDbSymbolTableImpl::getImpl(table.get()));
}

// An empty name becomes the owner's (an ordinary block already owning the begin), else the
// generated audit name numbered 0, or with fresh the first number no block has yet. The
// numbers that fresh names took are not tried again: the table keeps the next one to try, so
// that thousands of blocks without names take a lookup or two each.
void repairEmptyName(OdDbDxfFiler* filer, OdDbObject* begin, OdDbDatabase* db, OdString& name, bool fresh)
{
  if (!name.isEmpty()) return;
  const OdDbObjectId owner = begin->ownerId();
  if (!owner.isNull() && !isSpace(db, owner)) name = odDbSymbolTableRecordName(owner);
  OdDbBlockTableImpl* table = fresh && name.isEmpty() ? blockTableImpl(db) : nullptr;
  int n = table ? table->m_nextGeneratedNameNumber : 0;
  for (; name.isEmpty() || (fresh && !odDbBlockRecordNamed(db, name).isNull()); ++n)
    name = odDbAuditGeneratedNameN(n, db ? db->appServices() : nullptr);
  if (table) table->m_nextGeneratedNameNumber = n;
  reportRepair(filer, begin, db, odDbFormatMessage(eRecordNameIsEmpty), name, true);
}

// A new record of the name added to the block table; an owner group that names a handle
// without an object yet gives the record that handle.
OdDbObjectId addRecord(OdDbDatabase* db, const OdString& name, int version, const OdDbObjectId& unbound)
{
  OdDbObjectPtr table = db->getBlockTableId().openObject(OdDbObject::kForWrite);
  OdDbBlockTable* blocks = dynamic_cast<OdDbBlockTable*>(table.get());
  if (!blocks) throw OdError(eNoDatabase);
  OdDbBlockTableRecordPtr added = OdDbBlockTableRecord::createObject();
  implOf(added.get())->setNameForVersion(name, version);
  if (!unbound.isNull() && !unbound.stub()->object() && unbound.database() == db) {
    unbound.stub()->setObject(added.get());
    unbound.stub()->setOwnerId(blocks->objectId());
  }
  return blocks->add(added.get());
}

// The name set for the file's version (a record found under another spelling of the name
// keeps its own); a changed name leaves the table to sort its index again.
void takeName(OdDbBlockTableRecord* record, const OdString& name, int version)
{
  Record* r = implOf(record);
  const bool changed = r->m_name.compareNoCase(name) != 0;
  r->setNameForVersion(changed ? name : OdString(r->m_name), version);
  if (!changed || !record->database()) return;
  OdDbObjectPtr table;
  if (record->database()->getBlockTableId().openObjectResult(table, OdDbObject::kForRead) != eOk) return;
  if (OdDbSymbolTable* blocks = dynamic_cast<OdDbSymbolTable*>(table.get())) blocks->tableImpl()->markIndexUnsorted();
}

OdDbDatabase* databaseOf(const OdDbObject* object, OdDbFiler* filer)
{
  return object->database() ? object->database() : filer->database();
}

// R12 DWG: the fields of the block it begins: its base point (x and y, z the record's
// elevation); then a value of R11 this kit does not keep, from R12 on the external reference's
// path and a name not kept. The writer leaves the path out.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbBlockBeginImpl> fileR12Dwg(Io& io, Self&)
{
  OdDbBlockTableRecord* block = io.context().r12Block();
  OdGePoint3d base;
  io.writeRule(base, [block](const OdGePoint3d& p) { return block ? block->origin() : p; });
  io.elevationPoint(base);
  if (io.version() >= kDbRelease10Early) io.skipReal(0x01);
  // The block keeps its path, so the writer's is empty (and so left out). The name follows, as
  // genuine files give it (the record's name is the block's; the reader passes it over).
  OdString path, name;
  if (io.version() >= kDbRelease11Early) {
    io.option(0x02, path, OdString(), [](auto& io, auto& v) { io.string(v); });
    io.writeRule(name, [block](const OdString& n) { return block ? block->getName() : n; });
    io.option(0x04, name, OdString(), [](auto& io, auto& v) { io.string(v); });
  }
  io.readRule(base, [block, &path](const OdGePoint3d& p) {
    if (block) {
      block->setOrigin(p);
      if (!path.isEmpty()) block->setPathName(path);
    }
    return p;
  });
}

// R12 DXF. Every row is custom: the record holds the block record's fields and the begin's
// layer and space but none of its own, and reading it finds or makes the record (the end step).
using Begin = OdDbBlockBeginImpl;
using BlockBeginRows = DxfRows<Begin>;
using Groups = Begin::R12Groups;

// The record of the begin being written.
const Record& recordOf(const OdDbObject* begin, OdDbBlockTableRecordPtr& holder)
{
  holder = ownerRecord(begin, OdDbObject::kForRead);
  return *implOf(holder.get());
}

// After the groups: the record of the name, made when the begin has none yet (a block
// without a name gets a generated name of its own, so that such blocks stay apart), takes
// the flags, path and base point.
void takeR12Groups(OdDbDxfFiler* filer, Begin& d, OdDbObject* begin)
{
  Groups& g = d.m_r12;
  OdDbDatabase* db = databaseOf(begin, filer);
  if (!db) throw OdError(eNoDatabase);
  const int version = filer->fileVersion();
  if (begin->ownerId().isNull()) {
    repairEmptyName(filer, begin, db, g.name, true);
    OdDbObjectId recordId;
    try {
      recordId = addRecord(db, g.name, version, OdDbObjectId());
    } catch (const OdError&) {
    }
    if (recordId.isNull()) {
      reportRepair(filer, begin, db, odDbFormatMessage(eBlockBeginId), odDbFormatMessage(eRemoved), false);
      begin->erase(true);
      return;
    }
    begin->setOwnerId(recordId);
  }
  OdDbBlockTableRecordPtr record = ownerRecord(begin, OdDbObject::kForWrite);
  Record* r = implOf(record.get());
  const OdUInt8 taken = 0x7D;  // all but the attribute bit
  r->m_flags = OdUInt8((r->m_flags & ~taken) | (g.flags & taken));
  record->setPathName(g.path);
  record->setOrigin(g.origin);
  if (!g.name.isEmpty()) takeName(record.get(), g.name, version);
}

const DxfTable<Begin> kBlockBeginDxf(
    nullptr,
    {
        // Paper space as in any R12 entity; read, the owner says it.
        BlockBeginRows::custom(
            67, [](OdDbDxfFiler* filer, Begin&, OdDbObject*) { filer->readInt16(); },
            [](OdDbDxfFiler* filer, const Begin&, const OdDbObject* begin) {
              OdDbBlockTableRecordPtr holder;
              OdDbDatabase* db = recordOf(begin, holder).database();
              const OdDbObjectId owner = begin->ownerId();
              if (!owner.isNull() && owner == OdDbAccess::paperSpaceId(db)) filer->writeInt16(67, 1);
            })
            .r12Only(),
        // The layer alone of the entity's groups; read as the entity's.
        BlockBeginRows::custom(
            8, nullptr,
            [](OdDbDxfFiler* filer, const Begin& d, const OdDbObject*) {
              filer->writeString(8, odDbSymbolTableRecordName(const_cast<Begin&>(d).layerId()));
            })
            .r12Only(),
        BlockBeginRows::custom(
            2, [](OdDbDxfFiler* filer, Begin& d, OdDbObject*) { d.m_r12.name = filer->readString(); },
            [](OdDbDxfFiler* filer, const Begin&, const OdDbObject* begin) {
              OdDbBlockTableRecordPtr holder;
              filer->writeString(2, recordOf(begin, holder).m_name);
            })
            .r12Only(),
        BlockBeginRows::custom(
            70, [](OdDbDxfFiler* filer, Begin& d, OdDbObject*) { d.m_r12.flags = filer->readInt16(); },
            [](OdDbDxfFiler* filer, const Begin&, const OdDbObject* begin) {
              OdDbBlockTableRecordPtr holder;
              filer->writeInt16(70, r12Flags(recordOf(begin, holder), filer->fileVersion()));
            })
            .r12Only(),
        // The base point, 2D before release 12, read coordinate by coordinate.
        BlockBeginRows::custom(
            10, [](OdDbDxfFiler* filer, Begin& d, OdDbObject*) { d.m_r12.origin.x = filer->readDouble(); },
            [](OdDbDxfFiler* filer, const Begin&, const OdDbObject* begin) {
              OdDbBlockTableRecordPtr holder;
              const OdGePoint3d& origin = recordOf(begin, holder).m_origin;
              if (filer->fileVersion() < kDbRelease10Early) filer->writePoint2d(10, OdGePoint2d(origin.x, origin.y));
              else filer->writePoint3d(10, origin);
            })
            .r12Only(),
        BlockBeginRows::custom(
            20, [](OdDbDxfFiler* filer, Begin& d, OdDbObject*) { d.m_r12.origin.y = filer->readDouble(); },
            nullptr)
            .r12Only(),
        BlockBeginRows::custom(
            30, [](OdDbDxfFiler* filer, Begin& d, OdDbObject*) { d.m_r12.origin.z = filer->readDouble(); },
            nullptr)
            .r12Only(),
        // The name again and the path, from R11 on; the name read is the one of group 2.
        BlockBeginRows::custom(
            3, [](OdDbDxfFiler* filer, Begin&, OdDbObject*) { filer->readString(); },
            [](OdDbDxfFiler* filer, const Begin&, const OdDbObject* begin) {
              OdDbBlockTableRecordPtr holder;
              filer->writeString(3, recordOf(begin, holder).m_name);
            })
            .r12Only()
            .since(14),
        BlockBeginRows::custom(
            1, [](OdDbDxfFiler* filer, Begin& d, OdDbObject*) { d.m_r12.path = filer->readString(); },
            [](OdDbDxfFiler* filer, const Begin&, const OdDbObject* begin) {
              OdDbBlockTableRecordPtr holder;
              const int version = filer->fileVersion();
              filer->writeString(1, dxfPath(recordOf(begin, holder), version));
            })
            .r12Only()
            .since(14),
    },
    // The entity's groups among the record's.
    [](OdDbDxfFiler* filer, Begin&, OdDbObject* begin, int code) { odDbReadEntityDxfGroup(filer, begin, code); },
    DxfReadSteps<Begin>{[](OdDbDxfFiler*, Begin& d, OdDbObject*) { d.m_r12 = Groups(); }, &takeR12Groups});
}  // namespace

ODDB_DEFINE_R12_DWG(OdDbBlockBegin)
ODDB_DEFINE_FILING_FORMS(OdDbBlockBegin, OdDbObject, kBlockBeginDxf, OWN, OWN, OWN, OWN, DEF, DEF)

OdResult OdDbBlockBegin::readDxf(OdDbDxfFiler* filer) { return OdDbObject::readDxf(filer); }

// ---- DWG ------------------------------------------------------------------------------------

void OdDbBlockBegin::writeDwgFields(OdDbDwgFiler* filer) const
{
  assertReadEnabled();
  OdDbEntity::writeDwgFields(filer);
  if (filer->filerKind() != OdDbFiler::kFileFiler) return;
  OdString name;
  OdDbObjectPtr owner;
  if (!ownerId().isNull() && ownerId().openObjectResult(owner, kForRead) == eOk)
    if (OdDbBlockTableRecord* record = OdDbBlockTableRecord::castFrom(owner.get()).get()) name = record->getName();
  filer->writeString(name);
}

OdResult OdDbBlockBegin::readDwgFields(OdDbDwgFiler* filer)
{
  const OdResult result = OdDbEntity::readDwgFields(filer);
  if (result != eOk || filer->filerKind() != OdDbFiler::kFileFiler) return result;
  const OdString name = filer->readString();
  if (name.isEmpty() || name[0] != OdChar('*')) return eOk;
  OdDbFilerController* controller = filer->controller();
  if (controller && controller->defersBlockNames()) {
    implOf(this)->m_dwgName = name;
    return eOk;
  }
  OdDbObjectPtr owner;
  try {
    if (ownerId().isNull() || ownerId().openObjectResult(owner, kForWrite) != eOk) return eOk;
  } catch (const OdError&) {
    return eOk;  // a record that cannot be had now keeps its own name
  }
  OdDbBlockTableRecord* record = OdDbBlockTableRecord::castFrom(owner.get()).get();
  if (!record) return eOk;
  Record* r = implOf(record);
  if (!r->m_name.isEmpty() && r->m_name[0] == OdChar('*')) {
    r->m_fileAnonymousName = name;
  } else {
    OdDbAccess::warningForObject(databaseOf(this, filer), eInvalidBlockTableRecordName, objectId());
    takeName(record, name, filer->fileVersion());
  }
  return eOk;
}

// ---- DXF ------------------------------------------------------------------------------------

void OdDbBlockBegin::writeDxfFields(OdDbDxfFiler* filer) const
{
  assertReadEnabled();
  OdDbEntity::writeDxfFields(filer);
  OdDbBlockTableRecordPtr record = ownerRecord(this, kForRead);
  const Record& r = *implOf(record.get());
  filer->writeSubclassMarker(OdString(kSubclass));
  filer->writeString(2, r.m_name);
  filer->writeInt16(70, modernFlags(r));
  filer->writeInt16Opt(71, r.blockFlag(kOdDbBlockUnloaded) ? 1 : 0, 0);
  filer->writePoint3d(10, r.m_origin);
  filer->writeString(3, r.m_name);
  filer->writeString(1, dxfPath(r, filer->fileVersion()));
  filer->writeStringOpt(4, r.m_comments);
}

OdResult OdDbBlockBegin::readDxfFields(OdDbDxfFiler* filer)
{
  const OdResult result = OdDbEntity::readDxfFields(filer);
  if (result != eOk) return result;
  if (!filer->atSubclass(OdString(kSubclass))) return eOk;
  BlockGroups g;
  while (!filer->atEndOfObjectData()) {
    switch (filer->nextCode()) {
    case 1: g.path = filer->readString(); break;
    case 2: g.name = filer->readString(); break;
    case 3: filer->readString(); break;
    case 4: g.comments = filer->readString(); break;
    case 10: filer->readPoint3d(g.origin); break;
    case 70: g.flags = filer->readInt16(); break;
    case 71: g.flags71 = OdInt16(filer->readInt16() & 1); break;
    default: break;  // the next nextCode skips the value
    }
  }
  OdDbDatabase* db = databaseOf(this, filer);
  if (!db) throw OdError(eNoDatabase);
  const int version = filer->fileVersion();
  repairEmptyName(filer, this, db, g.name, false);
  OdDbObjectId recordId = odDbBlockRecordNamed(db, g.name);
  if (recordId.isNull()) {
    recordId = addRecord(db, g.name, version, ownerId());
    reportRepair(filer, this, db, odDbFormatMessage(eBlockTableRecordIsMissing, g.name.c_str()),
                 odDbFormatMessage(eCreated), false);
  }
  setOwnerId(recordId);
  OdDbBlockTableRecordPtr record = ownerRecord(this, kForWrite);
  Record* r = implOf(record.get());
  const OdUInt8 taken = kOdDbBlockAnonymous | kOdDbBlockXref | kOdDbBlockOverlaid | 0x10;
  r->m_flags = OdUInt8((r->m_flags & ~(taken | kOdDbBlockResolved)) | (g.flags & taken));
  record->setComments(g.comments);
  if (filer->filerKind() == OdDbFiler::kFileFiler) record->setPathName(g.path);
  else r->m_xrefPath.setFileName(g.path, nullptr);
  record->setOrigin(g.origin);
  r->setBlockFlag(kOdDbBlockUnloaded, g.flags71 != 0);
  takeName(record.get(), g.name, version);
  return eOk;
}

OdResult OdDbBlockBegin::subGetGeomExtents(OdGeExtents3d&) const
{
  assertReadEnabled();
  return eInvalidExtents;
}
