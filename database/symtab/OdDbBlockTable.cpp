// OdDbBlockTable: the model space and paper space records kept apart, lookups, adding with
// the special and anonymous names, the iterator, DWG filing, audit and R12 save names.
#include "database/symtab/OdDbBlockTable.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbBlockTableRecordImpl.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/objects/OdDbObjectTexts.h"
#include "database/symtab/OdDbSymbolTableImpl.h"
#include "database/symtab/OdDbBlockTableImpl.h"
#include "database/symtab/OdDbSymbolTableIteratorImpl.h"
#include "database/symtab/OdDbSymbolTableRecordImpl.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxClass.h"
#include <set>
#include <string>
#include <utility>
#include <vector>

// Keeps the model space and paper space records in two id slots beside the ordinary item list;
// lookups and membership tests try the slots or their names before falling back on the base table.
// A record enters a slot through add or through the paper space swap, which trades ids and names
// between slot and list. Names are settled at several points: add numbers a bare anonymous name,
// composeRecordNames resolves clashes, audit restores the space names and a save to R12 replaces
// them. Code that changes a name or an item must keep the base table's sorted name index in step.
ODDB_DEFINE_MAP_CLASS(OdDbBlockTable, OdDbBlockTableImpl)

OdDbBlockTable::OdDbBlockTable(OdDbObjectImpl* impl) : OdDbSymbolTable(impl) {}
OdDbBlockTable::~OdDbBlockTable() = default;

namespace
{
const OdChar* const kModelSpace = OD_T("*Model_Space");
const OdChar* const kPaperSpace = OD_T("*Paper_Space");

// Being later than R12, this version makes the name tests below choose the starred space names,
// not the "$" ones.
const OdInt32 kCurrentRelease = 29;

bool sameName(const OdString& a, const OdChar* b) { return a.compareNoCase(OdString(b)) == 0; }

// An anonymous record named by its bare kind ("*X") that the table is to number (0x08: its
// name was given without a number of its own) takes the list position it is about to take,
// or, when a record holds that full name already (names kept from a file), the next free
// number: every anonymous record added has a name of its own.
void numberAnonymousRecord(OdDbBlockTableImpl& table, OdDbSymbolTableRecord* record)
{
  OdDbBlockTableRecordImpl* block = dynamic_cast<OdDbBlockTableRecordImpl*>(record->recordImpl());
  // A record without the flag leaves here untouched, so a name that came with its own number is
  // kept.
  if (!block || !block->blockFlag(kOdDbBlockNameNotSplit)) return;
  OdString full;
  // With five items in the list and the base name "*U" this tries "*U5", then "*U6" and so on,
  // until findId answers a null id.
  for (OdUInt32 number = table.m_items.size();; ++number) {
    full.format(OD_T("%ls%u"), block->m_baseName.c_str(), number);
    if (table.findId(full, true).isNull()) break;
  }
  block->m_name = full;
}

}  // namespace

KIT_RX_DEFINE(OdDbBlockTableIterator, OdDbSymbolTableIterator);
OdDbBlockTableIterator::OdDbBlockTableIterator(OdDbSymbolTableIteratorImpl* impl) : OdDbSymbolTableIterator(impl) {}
OdDbBlockTableIterator::~OdDbBlockTableIterator() = default;

bool odDbIsModelSpaceName(const OdString& name, OdInt32 version)
{
  return sameName(name, version <= kDbRelease12 ? OD_T("$MODEL_SPACE") : kModelSpace);
}

bool odDbIsPaperSpaceName(const OdString& name, OdInt32 version)
{
  return sameName(name, version <= kDbRelease12 ? OD_T("$PAPER_SPACE") : kPaperSpace);
}

OdDbObjectId OdDbBlockTable::getAt(const OdString& name, bool getErasedRecord) const
{
  const OdDbBlockTableImpl* impl = implOf(this);
  // The slot is matched by the name its record has now, so after an R12 save has renamed it, model
  // space is found here as "$MODEL_SPACE". The getErasedRecord flag reaches only the base lookup.
  if (!impl->m_modelSpaceId.isNull() && odDbSymbolTableRecordName(impl->m_modelSpaceId).compareNoCase(name) == 0)
    return impl->m_modelSpaceId;
  if (!impl->m_paperSpaceId.isNull() && odDbSymbolTableRecordName(impl->m_paperSpaceId).compareNoCase(name) == 0)
    return impl->m_paperSpaceId;
  return OdDbSymbolTable::getAt(name, getErasedRecord);
}

OdDbSymbolTableRecordPtr OdDbBlockTable::getAt(const OdString& name, OpenMode mode, bool getErasedRecord) const
{
  assertReadEnabled();
  const OdDbBlockTableImpl* impl = implOf(this);
  OdDbObjectId id;
  // Here the fixed names pick the slot, whatever its record is called at the moment. An empty slot
  // gives a null record; the ordinary list is not searched for a space name.
  if (sameName(name, kModelSpace)) id = impl->m_modelSpaceId;
  else if (sameName(name, kPaperSpace)) id = impl->m_paperSpaceId;
  else id = OdDbSymbolTable::getAt(name, getErasedRecord);
  if (id.isNull()) return OdDbSymbolTableRecordPtr();
  OdDbObjectPtr record = id.openObject(mode, getErasedRecord);
  return OdDbSymbolTableRecord::castFrom(record.get());
}

bool OdDbBlockTable::has(const OdDbObjectId& id) const
{
  assertReadEnabled();
  // A null id has to leave before the slots are compared: an empty slot holds a null id too and
  // would match it.
  if (id.isNull()) return false;
  const OdDbBlockTableImpl* impl = implOf(this);
  if (id == impl->m_modelSpaceId || id == impl->m_paperSpaceId) return true;
  return OdDbSymbolTable::has(id);
}

bool OdDbBlockTable::has(const OdString& name) const
{
  assertReadEnabled();
  OdString upper = name;
  upper.makeUpper();
  // The answer rests on the name alone, so while a slot is empty this can be true although getAt
  // finds nothing; callers still have to test the id or record they get.
  if (upper == OdString(OD_T("*MODEL_SPACE")) || upper == OdString(OD_T("*PAPER_SPACE"))) return true;
  return OdDbSymbolTable::has(name);
}

OdDbSymbolTableIteratorPtr OdDbBlockTable::newIterator(bool atBeginning, bool skipErased) const
{
  assertReadEnabled();
  const OdDbObject* holder = m_pImpl->m_id.isNull() ? this : nullptr;
  OdDbBlockTableImpl* impl = implOf(this);
  // The walk receives the addresses of the table's own list and slots, not copies, so it depends
  // on the table's implementation staying alive.
  OdDbSymbolTableIteratorImpl* walk =
      new OdDbTwoSlotsIteratorImpl(holder, &impl->m_items, &impl->m_modelSpaceId, &impl->m_paperSpaceId);
  // The iterator's constructor is protected; this local class adds a public one so that
  // createObject has something it can construct.
  class Made : public OdDbBlockTableIterator
  {
  public:
    explicit Made(OdDbSymbolTableIteratorImpl* w) : OdDbBlockTableIterator(w) {}
  };
  OdDbSymbolTableIteratorPtr iterator = OdRxObjectImpl<Made, OdDbSymbolTableIterator>::createObject(walk);
  walk->start(atBeginning, skipErased);
  return iterator;
}

OdDbObjectId OdDbBlockTable::add(OdDbSymbolTableRecord* record)
{
  assertWriteEnabled();
  if (!record) throw OdError(eInvalidInput);
  if (OdDbBlockTableRecord::castFrom(record).isNull())
    throw OdError_NotThatKindOfClass(record->isA(), OdDbBlockTableRecord::desc());
  OdDbBlockTableImpl* impl = implOf(this);
  OdDbSymbolTableRecordImpl* recordImpl = record->recordImpl();
  const OdString name = recordImpl->name();
  if (!name.isEmpty() && name[0] == OdChar('*')) {
    if (name.getLength() == 2) {
      recordImpl->setFlagBit(0x01, true);  // anonymous
      // Numbering has to come before the base add at the end: the list size is still the position
      // the record is about to get, and the base add then sees the final name.
      numberAnonymousRecord(*impl, record);
    } else {
      // The slot stays null when the name is no space name or when that space already has its
      // record. Such a record goes on to the base add as an ordinary one, and composeRecordNames
      // later numbers a repeated space name.
      OdDbObjectId* slot = nullptr;
      // The names of the kit's own release decide.
      if (odDbIsModelSpaceName(name, kCurrentRelease) && impl->m_modelSpaceId.isNull())
        slot = &impl->m_modelSpaceId;
      else if (odDbIsPaperSpaceName(name, kCurrentRelease) && impl->m_paperSpaceId.isNull())
        slot = &impl->m_paperSpaceId;
      if (slot) {
        // Tested before anything is changed, so a table without a database throws with its slot
        // still empty.
        if (!impl->database()) throw OdError(eNoDatabase);
        OdDbObjectId id = OdDbObjectImpl::getImpl(record)->m_id;
        // A record without an id is added to the database with this table as its owner; one that
        // already has an id only has its owner set.
        if (id.isNull()) {
          id = OdDbAccess::addObject(impl->database(), record, impl->m_id);
          if (id.isNull()) throw OdError(eNoDatabase);
        } else {
          record->setOwnerId(impl->m_id);
        }
        *slot = id;
        // Returning here keeps the space record out of the ordinary list and the name index; the
        // slot is its one place in the table.
        return id;
      }
    }
  }
  return OdDbSymbolTable::add(record);
}

namespace
{
// The space blocks follow the records.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbBlockTableImpl> fileDwg(Io& io, Self& d)
{
  // The order of these two calls is the order of the ids in the file: exchanging them would swap
  // the two spaces when an existing drawing is read.
  io.hardOwnership(d.m_modelSpaceId);
  io.hardOwnership(d.m_paperSpaceId);
}
}  // namespace

ODDB_DEFINE_FILING_FORMS(OdDbBlockTable, OdDbSymbolTable, , DEF, DEF, NONE, NONE, NONE, NONE)

// ---- audit and R12 names -----------------------------------------------------------------

void OdDbBlockTableImpl::audit(OdDbAuditInfo* info)
{
  OdDbSymbolTableImpl::audit(info);
  const bool fix = OdDbAccess::auditFixErrors(info);
  OdDbObjectPtr self = m_id.openObject(OdDbObject::kForRead, true);
  int errors = 0;
  // Three kinds of list item are errors: one whose record does not open, one of another class, and
  // one that repeats a record held in a slot.
  for (OdUInt32 i = 0; i < m_items.size(); ++i) {
    const OdDbObjectId id = m_items[i].m_id;
    if (id.isErased()) continue;
    OdDbObjectPtr object = id.openObject(OdDbObject::kForRead, false);
    OdString text;
    if (object.isNull() || OdDbBlockTableRecord::castFrom(object.get()).isNull()) {
      const OdString what = object.isNull() ? odDbObjectIdToStr(id) : odDbObjectToStr(object.get());
      text = odDbFormatMessage(eEntryObject, what.c_str());
    } else if (id == m_modelSpaceId || id == m_paperSpaceId) {
      text = odDbFormatMessage(eDuplicateEntryOfInBlockRecordTable, id == m_modelSpaceId ? kModelSpace : kPaperSpace);
    } else {
      continue;
    }
    ++errors;
    OdDbAccess::auditPrintError(info, self.get(), text, odDbFormatMessage(eInvalid),
                                odDbFormatMessage(eRemoved));
    if (fix) {
      // The index entry is removed so that a name lookup no longer leads to this item. The item
      // itself stays in the list with a null id, which keeps the positions of later items, and
      // this loop's count, unchanged.
      const OdInt32 entry = indexEntryOf(i);
      if (entry >= 0) m_index.removeAt(OdUInt32(entry));
      m_items[i].m_id = OdDbObjectId();
    }
  }
  const struct
  {
    OdDbObjectId id;
    const OdChar* name;
  } specials[] = {{m_modelSpaceId, kModelSpace}, {m_paperSpaceId, kPaperSpace}};
  for (const auto& special : specials) {
    // The space records are not optional here: one that fails to open or has the wrong class ends
    // the audit with an exception, where a bad list item is merely reported and dropped.
    OdDbObjectPtr object = special.id.openObjectOrThrow(OdDbObject::kForRead, false);
    OdDbSymbolTableRecordImpl* record = odDbRecordImpl(object.get());
    if (!record || OdDbBlockTableRecord::castFrom(object.get()).isNull())
      throw OdError_NotThatKindOfClass(object->isA(), OdDbBlockTableRecord::desc());
    const OdString current = record->name();
    // Letter case is no error: "*MODEL_SPACE" passes, while "$MODEL_SPACE" is reported and, when
    // fixing, set back to "*Model_Space".
    if (sameName(current, special.name)) continue;
    ++errors;
    OdDbAccess::auditPrintError(info, self.get(),
                                odDbFormatMessage(eRecordName, special.name, current.c_str()),
                                odDbFormatMessage(eInvalid), odDbFormatMessage(eRepaired));
    if (fix) {
      // The record was opened for read and moves to write only now, when its name really changes.
      object->upgradeOpen();
      record->setNameField(OdString(special.name));
    }
  }
  if (errors > 0) {
    OdDbAccess::auditErrorsFound(info, errors);
    // Under fix, each error counted above was repaired where it was found, so the number fixed
    // equals the number found.
    if (fix) OdDbAccess::auditErrorsFixed(info, errors);
  }
}

void OdDbBlockTableImpl::prepareForSave(OdDbObject* table, int saveType, int version)
{
  if (saveType != 0 && version <= kDbRelease12) {
    const struct
    {
      OdDbObjectId id;
      const OdChar* name;
    } specials[] = {{m_modelSpaceId, OD_T("$MODEL_SPACE")}, {m_paperSpaceId, OD_T("$PAPER_SPACE")}};
    for (const auto& special : specials) {
      // A record already holding the R12 name is erased first, so that the name is free when the
      // space block takes it below.
      const OdDbObjectId clash = findId(OdString(special.name), false);
      if (!clash.isNull()) {
        OdDbObjectPtr other = clash.openObjectOrThrow(OdDbObject::kForWrite, false);
        if (OdDbBlockTableRecord::castFrom(other.get()).isNull())
          throw OdError_NotThatKindOfClass(other->isA(), OdDbBlockTableRecord::desc());
        other->erase(true);
        other->downgradeOpen();
      }
      OdDbObjectPtr object = special.id.openObjectOrThrow(OdDbObject::kForWrite, false);
      OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::castFrom(object.get());
      if (record.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbBlockTableRecord::desc());
      record->setName(OdString(special.name));
    }
  }
  // The base step comes last so that it runs with the R12 names already in place.
  OdDbSymbolTableImpl::prepareForSave(table, saveType, version);
}

// Works in two passes: the first gathers the names in use and notes the records that need another,
// the second hands out numbers. Renaming during the first pass could give a record a name that a
// later one already holds.
void OdDbBlockTableImpl::composeRecordNames(bool)
{
  // The full names of the live records, upper-cased.
  std::set<std::u16string> names;
  const auto key = [](const OdString& name) {
    OdString upper = name;
    upper.makeUpper();
    return std::u16string(upper.c_str(), size_t(upper.getLength()));
  };
  // The space blocks' own names are taken: another block of a space name (an R14 file saved
  // by a later release holds one per further layout, all named "*PAPER_SPACE") is numbered as
  // the layout blocks of later releases are.
  for (const OdDbObjectId& space : {m_modelSpaceId, m_paperSpaceId}) {
    OdDbObjectPtr object = space.openObject(OdDbObject::kForRead, true);
    if (const OdDbBlockTableRecord* record = dynamic_cast<const OdDbBlockTableRecord*>(object.get()))
      names.insert(key(implOf(record)->m_name));
  }
  std::vector<std::pair<OdUInt32, OdDbObjectId>> pending;
  for (OdUInt32 i = 0; i < m_items.size(); ++i) {
    const OdDbObjectId id = m_items[i].m_id;
    if (id.isNull() || id == m_modelSpaceId || id == m_paperSpaceId) continue;
    OdDbObjectPtr object = id.openObject(OdDbObject::kForRead, true);
    OdDbBlockTableRecord* record = dynamic_cast<OdDbBlockTableRecord*>(object.get());
    if (!record) continue;
    const OdDbBlockTableRecordImpl* block = implOf(record);
    const OdString& base = block->m_baseName;
    const bool anonymous = base.getLength() == 2 && base[0] == OdChar('*');
    const bool space = base.compareNoCase(kModelSpace) == 0 || base.compareNoCase(kPaperSpace) == 0;
    // False when a space block or an earlier item has the name, so among equals the first in list
    // order keeps it.
    const bool fresh = names.insert(key(block->m_name)).second;
    // Take items "*U3", "*U3" and "*U" in that order: the first stays, the second waits as a
    // repeat, and the third waits because its full name is still the bare base name. Two ordinary
    // blocks of one name are left as they are.
    if ((anonymous && (!fresh || block->m_name == base)) || (space && !fresh)) pending.push_back({i, id});
  }
  for (const auto& entry : pending) {
    OdDbObjectPtr object = entry.second.openObject(OdDbObject::kForWrite, true);
    OdDbBlockTableRecordImpl* block = implOf(static_cast<OdDbBlockTableRecord*>(object.get()));
    OdString full;
    // Counting starts at the item's list position: a second "*Paper_Space" at position 7 tries
    // "*Paper_Space7", then "*Paper_Space8". The accepted name joins the set, so the next waiting
    // record cannot get it as well.
    for (OdUInt32 number = entry.first;; ++number) {
      full.format(OD_T("%ls%u"), block->m_baseName.c_str(), number);
      if (names.insert(key(full)).second) break;
    }
    block->m_name = full;
  }
  // The names were written straight into the records, so the order of the name index can no longer
  // be relied on.
  markIndexUnsorted();
}

void odDbSwapPaperSpaceBlock(OdDbBlockTable* table, const OdDbObjectId& blockId)
{
  if (!table) throw OdError(eNullObjectPointer);
  table->assertReadEnabled();
  OdDbBlockTableImpl* impl = implOf(table);
  // The record is found by its name in the sorted index (a walk of every record at each switch
  // of layouts made a drawing of many layouts quadratic), by its id when the name finds another.
  OdInt32 position = -1;
  if (!blockId.isNull()) {
    position = impl->indexOfName(odDbSymbolTableRecordName(blockId));
    if (position < 0 || OdUInt32(position) >= impl->m_items.size() || impl->m_items[OdUInt32(position)].m_id != blockId)
      position = impl->indexOfId(blockId);
  }
  if (position < 0) throw OdError(eInvalidDrawing);
  OdDbObjectPtr records[2];
  int k = 0;
  // Both records are opened and their class checked before the table is touched, so a throw here
  // leaves slot and list as they were. The old paper space record lands in records[0], the new one
  // in records[1].
  for (const OdDbObjectId& id : {impl->m_paperSpaceId, blockId}) {
    OdDbObjectPtr record = id.openObjectOrThrow(OdDbObject::kForWrite, true);
    if (OdDbBlockTableRecord::castFrom(record.get()).isNull())
      throw OdError_NotThatKindOfClass(record->isA(), OdDbBlockTableRecord::desc());
    records[k++] = record;
  }
  // The list item takes the old id before the slot is overwritten; the other way round the old id
  // would be lost.
  impl->m_items[OdUInt32(position)].m_id = impl->m_paperSpaceId;
  impl->m_paperSpaceId = blockId;
  // The names go with the places: the paper-space record is "*Paper_Space", the old one takes
  // the numbered name the new one had, so that no two records share a name in a file.
  OdDbBlockTableRecordImpl* old = implOf(static_cast<OdDbBlockTableRecord*>(records[0].get()));
  OdDbBlockTableRecordImpl* now = implOf(static_cast<OdDbBlockTableRecord*>(records[1].get()));
  // Both names are copied before either is set. If the new block was "*Paper_Space0" at position
  // 4, item 4 now holds the old record under that name, and the slot holds the new one as
  // "*Paper_Space".
  const OdString oldName = old->name();
  const OdString placeName = now->name();
  old->setNameForVersion(placeName, kCurrentRelease);
  now->setNameForVersion(oldName, kCurrentRelease);
  // The item's place keeps its name (another record holds it now), so a sorted index stays
  // sorted: a switch of layouts costs no sort of the table. Should the name have changed all
  // the same, the next lookup sorts the index again.
  if (impl->itemName(OdUInt32(position)) != placeName) impl->markIndexUnsorted();
}

namespace
{
// The number after the two-character kind of an anonymous full name, or -1.
int numberAfterKind(const OdString& name)
{
  // "*U12" gives 12, while "*U", "*U1a" and "*Paper_Space0" give -1, the last because its third
  // character is no digit.
  if (name.getLength() < 3 || name[0] != OdChar('*')) return -1;
  long value = 0;
  for (int i = 2; i < name.getLength(); ++i) {
    const OdChar c = name[i];
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
    // Testing after each digit also keeps a long run of digits from overflowing the value.
    if (value > 32767) return -1;
  }
  return int(value);
}
}  // namespace

int odDbAnonymousBlockNumber(const OdDbBlockTable* table, const OdDbObjectId& recordId)
{
  if (!table || recordId.isNull()) return -1;
  const OdDbBlockTableImpl* impl = implOf(table);
  // A record missing from the index may still be in the list, so the list is walked before the id
  // is refused.
  if (impl->indexOfId(recordId) < 0) {
    bool listed = false;
    for (const OdSymbolTableItem& item : impl->m_items) listed = listed || item.m_id == recordId;
    if (!listed) return -1;
  }
  const OdString own = odDbSymbolTableRecordName(recordId);
  const int current = numberAfterKind(own);
  int highest = 0;
  bool shared = false;
  for (const OdSymbolTableItem& item : impl->m_items) {
    if (item.m_id.isNull() || item.m_id == recordId || item.m_id.isErased()) continue;
    const OdString name = odDbSymbolTableRecordName(item.m_id);
    const int number = numberAfterKind(name);
    // Kinds are not told apart: with "*U3" and "*D8" in the table the highest number is 8.
    if (number > highest) highest = number;
    if (current >= 0 && name.compareNoCase(own) == 0) shared = true;
  }
  // A lone "*U5" answers 5. If another record is also "*U5" and the highest number among the
  // others is 8, the answer is 9; a bare "*U" in a table without numbered names gets 1.
  if (current >= 0 && !shared) return current;
  return highest >= 32767 ? -1 : highest + 1;
}
