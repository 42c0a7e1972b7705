// The symbol-table implementations: the name index (lazy sort, lookup, rename, appending),
// record type names, record class tests and the uniqueness of record names.
#include "database/symtab/OdDbSymbolTableImpl.h"
#include "database/symtab/OdDbTextStyleTableImpl.h"
#include "database/symtab/OdDbViewportTableImpl.h"
#include "database/symtab/OdDbVXTableImpl.h"
#include <algorithm>
#include <set>
#include <vector>
#include "database/classes/OdDbClassMacros.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/objects/OdDbObjectTexts.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "database/symtab/OdDbSymbolTableRecord.h"
#include "database/symtab/OdDbSymbolTableRecordImpl.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdError_InvalidIndex.h"

namespace
{
bool derivesFrom(const OdRxClass* recordClass, const OdRxClass* tableRecordClass)
{
  return recordClass && tableRecordClass && recordClass->isDerivedFrom(tableRecordClass);
}

bool sameName(const OdString& a, const OdString& b) { return a.compareNoCase(b) == 0; }

// The record type name of each table, by the fixed type number of its record class.
const OdChar* recordTypeNameOf(unsigned recordType)
{
  switch (recordType) {
  case 49: return OD_T("BLOCK_RECORD");
  case 51: return OD_T("LAYER");
  case 53: return OD_T("STYLE");
  case 57: return OD_T("LTYPE");
  case 61: return OD_T("VIEW");
  case 63: return OD_T("UCS");
  case 65: return OD_T("VPORT");
  case 67: return OD_T("APPID");
  case 69: return OD_T("DIMSTYLE");
  default: return OD_T("SYMBOL_TABLE_RECORD");
  }
}

// A text style's record flag 0x01 marks a shape file.
const OdUInt8 kShapeFileFlag = 0x01;
}  // namespace

// ---- the name index --------------------------------------------------------------------

void OdSymbolTableDictionaryImpl::sortIndex()
{
  if (m_sorted) return;
  // Every name once, then an unstable sort of the positions by those names. Fetching a name
  // may load a record that adds items (a damaged drawing's records make what they miss): the
  // names are taken of the items there were at the start.
  const OdUInt32 count = m_items.size();
  std::vector<OdString> names(count);
  for (OdUInt32 i = 0; i < count; ++i) names[i] = itemName(i);
  const OdString none;
  std::sort(m_index.begin(), m_index.end(), [&](OdUInt32 a, OdUInt32 b) {
    ++m_nameComparisons;
    const OdString& left = a < count ? names[a] : none;
    const OdString& right = b < count ? names[b] : none;
    return left.compareNoCase(right) < 0;
  });
  m_sorted = true;
}

OdDbObjectId OdSymbolTableDictionaryImpl::idAt(OdUInt32 position) const
{
  if (position >= m_items.size()) throw OdError_InvalidIndex();
  return m_items[position].m_id;
}

OdInt32 OdSymbolTableDictionaryImpl::indexOfId(const OdDbObjectId& id) const
{
  for (OdUInt32 i = 0; i < m_index.size(); ++i) {
    ++m_idComparisons;
    const OdUInt32 position = m_index[i];
    if (position < m_items.size() && m_items[position].m_id == id) return OdInt32(position);
  }
  return -1;
}

OdString OdSymbolTableDictionaryImpl::nameAt(OdUInt32 position) const
{
  if (position >= m_items.size()) throw OdError_InvalidIndex();
  return itemName(position);
}

OdInt32 OdSymbolTableDictionaryImpl::indexOfName(const OdString& name)
{
  OdUInt32 at = 0;
  if (!findLive(name, false, at)) return -1;
  return OdInt32(m_index[at]);
}

bool OdSymbolTableDictionaryImpl::requiresUniqueName(const OdDbObject*) const { return true; }

bool OdSymbolTableDictionaryImpl::isRecordClass(const OdRxClass* recordClass) const
{
  return derivesFrom(recordClass, OdDbSymbolTableRecord::desc());
}

OdString OdSymbolTableDictionaryImpl::recordTypeName() const { return OdString(OD_T("SYMBOL_TABLE_RECORD")); }

OdString OdSymbolTableDictionaryImpl::itemName(OdUInt32 position) const
{
  if (position >= m_items.size()) return OdString();
  const OdDbObjectId& id = m_items[position].m_id;
  return id.isNull() ? OdString() : odDbSymbolTableRecordName(id);
}

bool OdSymbolTableDictionaryImpl::find(const OdString& name, OdUInt32& indexPosition)
{
  sortIndex();
  OdUInt32 low = 0, high = m_index.size();
  while (low < high) {
    const OdUInt32 mid = low + (high - low) / 2;
    ++m_nameComparisons;
    if (itemName(m_index[mid]).compareNoCase(name) < 0) low = mid + 1;
    else high = mid;
  }
  indexPosition = low;
  return low < m_index.size() && !(name.compareNoCase(itemName(m_index[low])) < 0);
}

bool OdSymbolTableDictionaryImpl::findLive(const OdString& name, bool erasedAllowed, OdUInt32& indexPosition)
{
  OdUInt32 first = 0;
  if (!find(name, first)) {
    indexPosition = first;
    return false;
  }
  OdUInt32 at = first;
  for (; at < m_index.size() && (++m_nameComparisons, sameName(itemName(m_index[at]), name)); ++at) {
    if (!m_items[m_index[at]].m_id.isErased()) {
      indexPosition = at;
      return true;
    }
  }
  if (erasedAllowed) {
    indexPosition = first;
    return true;
  }
  indexPosition = at;
  return false;
}

OdDbObjectId OdSymbolTableDictionaryImpl::findId(const OdString& name, bool erasedAllowed)
{
  OdUInt32 at = 0;
  if (!findLive(name, erasedAllowed, at)) return OdDbObjectId();
  return m_items[m_index[at]].m_id;
}

OdResult OdSymbolTableDictionaryImpl::renameRecord(const OdString& oldName, const OdString& newName,
                                                   const OdDbObjectId& recordId, OdDbObjectId* holder)
{
  OdUInt32 at = 0;
  if (!find(oldName, at)) return eKeyNotFound;
  for (;; ++at) {
    if (at >= m_index.size() || !sameName(itemName(m_index[at]), oldName)) return eKeyNotFound;
    if (m_items[m_index[at]].m_id == recordId) break;
  }
  const OdUInt32 itemPosition = m_index[at];
  m_index.removeAt(at);
  const bool recordErased = recordId.isErased();
  OdUInt32 insertAt = 0;
  const bool taken = findLive(newName, recordErased, insertAt);
  if (taken && !recordErased) {
    if (holder) *holder = m_items[m_index[insertAt]].m_id;
    m_index.insertAt(at, itemPosition);
    return eDuplicateRecordName;
  }
  m_index.insertAt(insertAt, itemPosition);
  OdDbObjectPtr record = recordId.openObject(OdDbObject::kForWrite, true);
  if (OdDbSymbolTableRecordImpl* impl = odDbRecordImpl(record.get())) impl->setNameField(newName);
  return eOk;
}

void OdSymbolTableDictionaryImpl::appendItem(const OdDbObjectId& id, OdUInt32 indexPosition)
{
  OdSymbolTableItem item;
  item.m_id = id;
  m_items.append(item);
  if (indexPosition > m_index.size()) indexPosition = m_index.size();
  m_index.insertAt(indexPosition, m_items.size() - 1);
}

void OdSymbolTableDictionaryImpl::appendItemUnsorted(const OdDbObjectId& id)
{
  OdSymbolTableItem item;
  item.m_id = id;
  m_items.append(item);
  m_index.append(m_items.size() - 1);
  m_sorted = m_index.size() == 1;
}

void OdSymbolTableDictionaryImpl::moveToFront(const OdDbObjectId& id)
{
  const OdInt32 position = indexOfId(id);
  // A position outside the list (a slot of the linetype table) has no item to move.
  if (position < 0 || OdUInt32(position) >= m_items.size()) return;
  const OdInt32 entryOfItem = indexEntryOf(OdUInt32(position));
  const OdInt32 entryOfFront = indexEntryOf(0);
  std::swap(m_items[0], m_items[OdUInt32(position)]);
  if (entryOfItem >= 0) m_index[OdUInt32(entryOfItem)] = 0;
  if (entryOfFront >= 0) m_index[OdUInt32(entryOfFront)] = OdUInt32(position);
  m_sorted = false;
}

void OdSymbolTableDictionaryImpl::removeId(const OdDbObjectId& id)
{
  const OdInt32 position = indexOfId(id);
  if (position < 0 || OdUInt32(position) >= m_items.size()) return;
  const OdInt32 entry = indexEntryOf(OdUInt32(position));
  if (entry >= 0) m_index.removeAt(OdUInt32(entry));
  m_items[OdUInt32(position)].m_id = OdDbObjectId();
}

void OdSymbolTableDictionaryImpl::clearItems()
{
  m_items.clear();
  m_index.clear();
  m_sorted = true;
}

OdInt32 OdSymbolTableDictionaryImpl::indexEntryOf(OdUInt32 itemPosition) const
{
  for (OdUInt32 i = 0; i < m_index.size(); ++i)
    if (m_index[i] == itemPosition) return OdInt32(i);
  return -1;
}

OdDbSymbolTableImpl* OdDbSymbolTableImpl::getImpl(const OdDbObject* table)
{
  return table ? dynamic_cast<OdDbSymbolTableImpl*>(OdDbObjectImpl::getImpl(table)) : nullptr;
}

// ---- the concrete tables ---------------------------------------------------------------

template <unsigned RecordType>
OdString OdDbTypedSymbolTableImpl<RecordType>::recordTypeName() const
{
  return OdString(recordTypeNameOf(RecordType));
}

// A record class that is not registered admits nothing.
template <unsigned RecordType>
bool OdDbTypedSymbolTableImpl<RecordType>::isRecordClass(const OdRxClass* recordClass) const
{
  return derivesFrom(recordClass, odDbDwgClassSlot(RecordType));
}

template class OdDbTypedSymbolTableImpl<49>;
template class OdDbTypedSymbolTableImpl<51>;
template class OdDbTypedSymbolTableImpl<53>;
template class OdDbTypedSymbolTableImpl<57>;
template class OdDbTypedSymbolTableImpl<61>;
template class OdDbTypedSymbolTableImpl<63>;
template class OdDbTypedSymbolTableImpl<65>;
template class OdDbTypedSymbolTableImpl<67>;
template class OdDbTypedSymbolTableImpl<69>;

bool OdDbTextStyleTableImpl::requiresUniqueName(const OdDbObject* record) const
{
  if (!record) return true;
  if (!record->isA() || !record->isA()->isDerivedFrom(OdDbTextStyleTableRecord::desc()))
    throw OdError_NotThatKindOfClass(record->isA(), OdDbTextStyleTableRecord::desc());
  return !(odDbRecordImpl(record)->flags() & kShapeFileFlag);
}

bool OdDbViewportTableImpl::requiresUniqueName(const OdDbObject*) const { return false; }
bool OdDbVXTableImpl::requiresUniqueName(const OdDbObject*) const { return false; }

// ---- audit and the passes for older releases -------------------------------------------

namespace
{
void printForTable(OdDbAuditInfo* info, OdDbObject* object, const OdString& value, const OdString& defaultValue)
{
  OdDbAccess::auditPrintError(info, object, value, odDbFormatMessage(eInvalid), defaultValue);
}
}  // namespace

void OdDbSymbolTableImpl::audit(OdDbAuditInfo* info)
{
  OdDbObjectImpl::audit(info);
  const bool fix = OdDbAccess::auditFixErrors(info);
  const int before = OdDbAccess::auditNumErrors(info);
  OdDbObjectPtr self = m_id.openObject(OdDbObject::kForRead, true);
  int errors = 0;
  auto dropItem = [this](OdUInt32 position) {
    const OdInt32 entry = indexEntryOf(position);
    if (entry >= 0) m_index.removeAt(OdUInt32(entry));
    m_items[position].m_id = OdDbObjectId();
  };
  std::set<OdDbStub*> visited;
  for (OdUInt32 i = 0; i < m_items.size(); ++i) {
    const OdDbObjectId id = m_items[i].m_id;
    if (id.isNull() || id.isErased()) continue;
    if (!visited.insert(id.stub()).second) {
      printForTable(info, self.get(), odDbFormatMessage(eMultipleEntriesOfReference, odDbObjectIdToStr(id).c_str()),
                    odDbFormatMessage(eRemoved));
      ++errors;
      if (fix) dropItem(i);
      continue;
    }
    OdDbObjectPtr object = id.openObject(OdDbObject::kForRead, false);
    if (object.isNull() || !isRecordClass(object->isA())) {
      const OdString what = object.isNull() ? odDbObjectIdToStr(id) : odDbObjectToStr(object.get());
      printForTable(info, self.get(), odDbFormatMessage(eEntryObject, what.c_str()), odDbFormatMessage(eRemoved));
      ++errors;
      if (fix) dropItem(i);
    }
    if (OdDbSymbolTableRecordImpl* record = odDbRecordImpl(object.get())) {
      record->auditXrefDependence(info);
      record->auditName(info);
    }
  }
  if (fix && OdDbAccess::auditNumErrors(info) > before) m_sorted = false;

  if (requiresUniqueName(nullptr)) {
    sortIndex();
    const OdArray<OdUInt32> order = m_index;
    bool havePrevious = false;
    OdString previousName;
    OdUInt32 previousPosition = 0;
    std::set<OdDbStub*> walked;
    for (OdUInt32 e = 0; e < order.size(); ++e) {
      const OdUInt32 position = order[e];
      if (position >= m_items.size()) continue;
      // A second entry of one record (reported above) is not compared with itself.
      if (!walked.insert(m_items[position].m_id.stub()).second) continue;
      OdDbObjectPtr object = m_items[position].m_id.openObject(OdDbObject::kForRead, false);
      if (object.isNull()) continue;
      OdDbSymbolTableRecordImpl* record = odDbRecordImpl(object.get());
      // An entry of another class was reported above; the name walk passes over it.
      if (!record || !isRecordClass(object->isA()) || !requiresUniqueName(object.get())) continue;
      const OdString name = record->name();
      const bool duplicate = havePrevious && !name.isEmpty() && name[0] != OdChar('*') &&
                             name.compareNoCase(previousName) == 0;
      if (!duplicate) {
        havePrevious = true;
        previousName = name;
        previousPosition = position;
        continue;
      }
      const OdUInt32 later = position > previousPosition ? position : previousPosition;
      const OdDbObjectId laterId = m_items[later].m_id;
      const OdString generated = odDbGeneratedRecordName(laterId);
      OdDbObjectPtr laterObject = laterId.openObject(OdDbObject::kForRead, false);
      printForTable(info, laterObject.get(), odDbFormatMessage(eDuplicateRecordName617, name.c_str()), generated);
      ++errors;
      if (fix) {
        laterObject.release();
        OdDbObjectPtr writable = laterId.openObject(OdDbObject::kForWrite, false);
        if (OdDbSymbolTableRecordImpl* renamed = odDbRecordImpl(writable.get())) renamed->setNameField(generated);
        m_sorted = false;
      }
      if (later == previousPosition) {  // the current record is kept
        previousName = name;
        previousPosition = position;
      }
    }
  }
  if (errors > 0) {
    OdDbAccess::auditErrorsFound(info, errors);
    if (fix) OdDbAccess::auditErrorsFixed(info, errors);
  }
}

namespace
{
// Runs one pass of every live record, each opened for write and set back to read. The walk is
// the table's own iterator, so that records a table keeps apart from its list (the space
// blocks, the ByBlock and ByLayer linetypes) take part; records added by a pass (anonymous
// blocks of exploded entities) are appended to the list and get their pass as well.
typedef void (OdDbSymbolTableRecordImpl::*RecordPass)(OdDbObject*, int, int);
void runPass(const OdDbObjectId& id, RecordPass pass, int saveType, int version)
{
  if (id.isNull() || id.isErased()) return;
  OdDbObjectPtr record = id.openObject(OdDbObject::kForWrite, false);
  OdDbSymbolTableRecordImpl* impl = odDbRecordImpl(record.get());
  if (!impl) return;
  (impl->*pass)(record.get(), saveType, version);
  record->downgradeOpen();
}

void forEachLiveRecord(OdDbObject* table, const OdArray<OdSymbolTableItem>& items, RecordPass pass, int saveType,
                       int version)
{
  if (OdDbSymbolTable* symbols = dynamic_cast<OdDbSymbolTable*>(table)) {
    for (OdDbSymbolTableIteratorPtr it = symbols->newIterator(true, true); !it->done(); it->step(true, true))
      runPass(it->getRecordId(), pass, saveType, version);
    return;
  }
  for (OdUInt32 i = 0; i < items.size(); ++i) runPass(items[i].m_id, pass, saveType, version);
}
}  // namespace

void OdDbSymbolTableImpl::prepareForSave(OdDbObject* table, int saveType, int version)
{
  forEachLiveRecord(table, m_items, &OdDbSymbolTableRecordImpl::prepareForSave, saveType, version);
}

void OdDbSymbolTableImpl::completeLoad(OdDbObject* table, int saveType, int version)
{
  OdDbObjectImpl::completeLoad(table, saveType, version);
  // A DWG loader completes each record it reads itself.
  if (OdDbAccess::hasFileLoader(database())) return;
  forEachLiveRecord(table, m_items, &OdDbSymbolTableRecordImpl::completeLoad, saveType, version);
}

void OdDbSymbolTableImpl::collectLongDependentXrefBlocks(OdArray<OdDbObjectId>& blocks)
{
  for (OdUInt32 i = 0; i < m_items.size(); ++i) {
    const OdDbObjectId id = m_items[i].m_id;
    if (id.isErased()) continue;
    OdDbObjectPtr record = id.openObject(OdDbObject::kForRead, false);
    if (const OdDbSymbolTableRecordImpl* impl = odDbRecordImpl(record.get())) impl->collectLongDependentXrefBlock(blocks);
  }
}

int OdDbSymbolTableImpl::checkFirstRecord(OdDbAuditInfo* info, const OdString& name, OdResult missing,
                                          OdResult badIndex, OdDbSymbolTableRecordPtr (*newRecord)())
{
  OdDbObjectPtr self = m_id.openObject(OdDbObject::kForRead, true);
  const bool fix = info ? OdDbAccess::auditFixErrors(info) : true;
  int errors = 0;
  OdDbObjectId recordId = findId(name, false);
  if (recordId.isNull()) {
    if (info) {
      OdDbAccess::auditPrintError(info, self.get(), odDbFormatMessage(missing, name.c_str()), odDbFormatMessage(eInvalid),
                                  odDbFormatMessage(eCreated));
      ++errors;
    }
    if (fix) {
      OdDbSymbolTable* table = dynamic_cast<OdDbSymbolTable*>(self.get());
      if (!table) throw OdError_NotThatKindOfClass(self.isNull() ? nullptr : self->isA(), OdDbSymbolTable::desc());
      self->upgradeOpen();
      OdDbSymbolTableRecordPtr record = newRecord();
      record->setName(name);
      recordId = table->add(record.get());
    }
  }
  if (!recordId.isNull()) {
    const OdInt32 position = indexOfId(recordId);
    if (position != 0) {
      if (info) {
        OdDbAccess::auditPrintError(info, self.get(), odDbFormatMessage(badIndex, int(position)),
                                    odDbFormatMessage(eNot487, 0), odDbFormatMessage(eSetTo503, 0));
        ++errors;
      }
      if (fix) moveToFront(recordId);
    }
  }
  if (info && errors > 0) {
    OdDbAccess::auditErrorsFound(info, errors);
    if (fix) OdDbAccess::auditErrorsFixed(info, errors);
  }
  return errors;
}
