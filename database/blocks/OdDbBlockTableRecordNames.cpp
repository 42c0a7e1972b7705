// OdDbBlockTableRecord names: the base and full name, splitting names read from files,
// setting names with the block rules, numbered anonymous names, and the name audit.
#include <initializer_list>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbBlockTableRecordImpl.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/objects/OdDbObjectTexts.h"
#include "database/objects/OdDbStub.h"
#include "database/objects/OdErrorContextWithId.h"
#include "database/symtab/OdDbBlockTable.h"
#include "database/symtab/OdDbBlockTableImpl.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"

namespace
{
// Block names are kept as a pair: a base name such as "*U" and a full name such as "*U7", which
// differ only where a number is attached. Names read from a file are split into the pair, and the
// number can be composed again later against the owning block table. Setting a name on a record
// that has an id goes through that table, whose index is keyed by the full name, so the members
// change after the table has answered. The audit and the mangling work on the base name and then
// overwrite the full one.
const OdChar kAsterisk = OdChar('*');
const OdChar* const kModelSpace = OD_T("*Model_Space");
const OdChar* const kPaperSpace = OD_T("*Paper_Space");

// Matches whole names only: "*paper_space" is a space name, "*Paper_Space0" is not.
bool isSpaceName(const OdString& name)
{
  return name.compareNoCase(kModelSpace) == 0 || name.compareNoCase(kPaperSpace) == 0;
}

bool startsWithNoCase(const OdString& name, const OdChar* prefix)
{
  OdString head(prefix);
  if (name.getLength() < head.getLength()) return false;
  return name.left(head.getLength()).compareNoCase(head) == 0;
}

// The block table that owns (or would own) the record, opened in the mode; null without one.
OdDbBlockTablePtr ownerBlockTable(const OdDbBlockTableRecordImpl& d, OdDbObject::OpenMode mode)
{
  if (d.m_id.isNull()) return OdDbBlockTablePtr();
  OdDbObjectId owner = d.m_id.stub()->ownerId();
  if (owner.isNull()) owner = OdDbAccess::blockTableId(d.database());
  OdDbObjectPtr object = owner.openObject(mode, true);
  return OdDbBlockTable::castFrom(object.get());
}

bool isSpaceRecordOf(const OdDbBlockTable* table, const OdDbObjectId& id)
{
  // Without the null test, a record with no id would match a table whose space ids are still
  // unset.
  if (!table || id.isNull()) return false;
  const OdDbBlockTableImpl* t = implOf(table);
  return id == t->m_modelSpaceId || id == t->m_paperSpaceId;
}
}  // namespace

// On entry name holds the name as read; on return it is the base and fullName the whole. False
// means no base could be separated, and name then stays whole.
bool odDbSplitAnonymousBlockName(OdString& name, OdString& fullName, int version)
{
  fullName = name;
  if (name.isEmpty() || name[0] != kAsterisk) return true;
  OdString upper = name;
  upper.makeUpper();
  const OdString paper(version <= kDbRelease12 ? OD_T("$PAPER_SPACE") : OD_T("*PAPER_SPACE"));
  const OdString model(version <= kDbRelease12 ? OD_T("$MODEL_SPACE") : OD_T("*MODEL_SPACE"));
  for (const OdString* space : {&paper, &model}) {
    if (upper.getLength() >= space->getLength() && upper.left(space->getLength()) == *space) {
      // "*Paper_Space12" gives the base "*Paper_Space" in its own letter case, while fullName
      // keeps the 12.
      name = name.left(space->getLength());
      return true;
    }
  }
  // A lone asterisk has no kind letter, so both names become "*U".
  if (name.getLength() == 1) {
    name += OD_T("U");
    fullName += OD_T("U");
  }
  int digit = -1;
  for (int i = 0; i < name.getLength() && digit < 0; ++i)
    if (name[i] >= '0' && name[i] <= '9') digit = i;
  // The first digit must directly follow the kind letter: "*U23" gives "*U", but "*UA3" has its
  // first digit at index 3 and is not cut.
  if (digit == 2) {
    name = name.left(2);
    return true;
  }
  return version <= kDbRelease12;
}

void OdDbBlockTableRecordImpl::setNameField(const OdString& name)
{
  m_name = name;
  m_baseName = name;
}

void OdDbBlockTableRecordImpl::setNameForVersion(const OdString& name, int version)
{
  OdString base = name;
  OdString full;
  const bool split = odDbSplitAnonymousBlockName(base, full, version);
  // The flag remembers a failed split, so that renumbering knows the base may still hold a whole
  // name.
  setBlockFlag(kOdDbBlockNameNotSplit, !split);
  m_baseName = base;
  m_name = full;
}

// Appends a number to the base: "*U" with 7 gives "*U7". The base comes back unchanged without a
// table, for the table's own model or paper space, or when no number is found.
OdString OdDbBlockTableRecordImpl::composeAnonymousName(const OdString& base, OdDbBlockTable* table, int number) const
{
  OdDbBlockTablePtr owner;
  if (!table) {
    // The smart pointer lives to the end of the function because table is only a raw pointer into
    // it.
    owner = ownerBlockTable(*this, OdDbObject::kForRead);
    table = owner.get();
  }
  if (!table || isSpaceRecordOf(table, m_id)) return base;
  // Here -1 means that no number was given, so one is looked up for this record.
  if (number == -1) number = odDbAnonymousBlockNumber(table, m_id);
  if (number == -1) return base;
  OdString full;
  full.format(OD_T("%ls%d"), base.c_str(), number);
  return full;
}

void OdDbBlockTableRecordImpl::renumberAnonymousName(OdDbBlockTable* table, int number, int fileVersion)
{
  if (m_baseName.isEmpty() || m_baseName[0] != kAsterisk) return;
  if (blockFlag(kOdDbBlockNameNotSplit)) {
    OdString base = m_baseName;
    OdString full;
    // A base that still cannot be split is cut to its first two characters, so "*UA3" becomes "*U"
    // before the number is added.
    if (!odDbSplitAnonymousBlockName(base, full, fileVersion)) m_baseName = m_baseName.left(2);
  }
  const OdString full = composeAnonymousName(m_baseName, table, number);
  if (full == m_name) return;
  m_name = full;
  // The name changed without going through renameRecord, so the index order can no longer be
  // relied on.
  if (table) table->tableImpl()->markIndexUnsorted();
}

void OdDbBlockTableRecordImpl::setName(const OdString& name)
{
  // The comparison is with the base, so setting "*U" on "*U7" keeps the 7. An empty name on a
  // record whose base is already empty also returns here, without the error below.
  if (name.compare(m_baseName) == 0 && name.getLength() == m_baseName.getLength()) return;
  if (name.isEmpty()) throw OdError(eEmptyRecordName);
  // The anonymous flag changes with the names, so that a refused name leaves the record whole.
  const bool anonymous = name[0] == kAsterisk && !isSpaceName(name);
  // Callers pass only the kind, never a number: "*U" is accepted, "*U7" and "*Paper_Space0" are
  // refused.
  if (anonymous && name.getLength() > 2) throw OdError(eInvalidBlockName);
  // A record without an id has no index entry to keep in step, so both names are simply set.
  if (m_id.isNull()) {
    setAnonymous(anonymous);
    setNameField(name);
    return;
  }
  // The owner (or the database's block table) must open for write as a block table: a name
  // changed without its table would leave the table's index under the old name.
  OdDbObjectId ownerId = m_id.stub()->ownerId();
  if (ownerId.isNull()) ownerId = OdDbAccess::blockTableId(database());
  OdDbObjectPtr owner;
  const OdResult opened = ownerId.openObjectResult(owner, OdDbObject::kForWrite, true);
  if (opened != eOk) throw OdError(opened);
  OdDbBlockTablePtr table = OdDbBlockTable::castFrom(owner.get());
  if (table.isNull()) throw OdError_NotThatKindOfClass(owner->isA(), OdDbBlockTable::desc());
  if (isSpaceRecordOf(table.get(), m_id)) {
    setAnonymous(anonymous);
    setNameField(name);
    return;
  }
  table->assertWriteEnabled();
  OdString full = name;
  // This includes a space name given to a record that is not the table's current space: with
  // number 3, "*Paper_Space" becomes "*Paper_Space3".
  if (name[0] == kAsterisk) full = composeAnonymousName(name, table.get(), -1);
  OdDbObjectId holder;
  const OdResult result = table->tableImpl()->renameRecord(m_name, full, m_id, &holder);
  switch (result) {
  case eOk: break;
  // The table has no entry under the old full name, so there is nothing to rename and the record
  // still takes its new name.
  case eKeyNotFound: m_name = full; break;
  case eDuplicateRecordName: throw OdError_DuplicateRecordName(holder);
  default: throw OdError(result);
  }
  m_name = full;
  m_baseName = name;
  setAnonymous(anonymous);
}

bool OdDbBlockTableRecordImpl::mangleName(int context, int mode, const OdString& name, int index,
                                          const OdString& prefix)
{
  const bool overlaid = (m_flags & kOdDbBlockOverlaid) != 0;
  if ((m_flags & kOdDbBlockXref) != 0 && !overlaid) return false;
  // An overlaid reference is mangled in modes 1 and 4 only, and both reach the base class as 4.
  if (overlaid && mode != 4 && mode != 1) return false;
  if (isAnonymous() || (!m_baseName.isEmpty() && m_baseName[0] == kAsterisk)) {
    if (mode == 3 && context == 4) m_baseName += OD_T("|REF");
  } else {
    OdDbSymbolTableRecordImpl::mangleName(context, overlaid ? 4 : mode, name, index, prefix);
  }
  // Any number is dropped here: base "*U" with full name "*U7" leaves both as "*U".
  m_name = m_baseName;
  return true;
}

void OdDbBlockTableRecordImpl::auditName(OdDbAuditInfo* info)
{
  OdDbSymbolTableRecordImpl::auditName(info);
  // Taken after the base class's audit, so that a name it repaired is the one checked.
  const OdString base = m_baseName;
  if (base.getLength() <= 1 || base[0] != kAsterisk) return;
  const OdChar kind = base[1];
  const OdChar* required = nullptr;
  if (kind == 'M' || kind == 'm') required = kModelSpace;
  else if (kind == 'P' || kind == 'p') required = kPaperSpace;
  // Testing the base lets a split "*Paper_Space3" pass, while a base such as "*Paper" is reported.
  if (!required || base.compareNoCase(required) == 0) return;
  OdDbObjectPtr self = m_id.openObject(OdDbObject::kForRead, true);
  OdDbAccess::auditPrintError(info, self.get(), odDbFormatMessage(eCharacterSInRecordName), odDbFormatMessage(eInvalid),
                              OdString(OD_T("*N")));
  OdDbAccess::auditErrorsFound(info, 1);
  // The error is counted even when fixing is off; the name changes only past this point.
  if (!OdDbAccess::auditFixErrors(info)) return;
  if (!self.isNull()) self->upgradeOpen();
  setNameField(OdString(OD_T("*N")));
  OdDbAccess::auditErrorsFixed(info, 1);
}

void OdDbBlockTableRecordImpl::auditXrefDependence(OdDbAuditInfo*) {}

// Whether the full name asks for the anonymous flag.
bool odDbBlockNameIsAnonymous(const OdString& fullName)
{
  // Paper space is matched by prefix and model space as a whole, so "*Paper_Space4" is not
  // anonymous but "*Model_Space4" is.
  if (fullName.compareNoCase(kModelSpace) == 0 || startsWithNoCase(fullName, kPaperSpace)) return false;
  return fullName.getLength() >= 2 && fullName[0] == kAsterisk;
}
