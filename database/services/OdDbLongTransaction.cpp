// OdDbLongTransaction: run-time class, construction and the work-set queries.
#include "database/services/OdDbLongTransaction.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/services/OdDbLongTransactionImpl.h"
#include "database/services/OdDbLongTransactionWorkSetIterator.h"
#include "runtime/OdRxObjectImpl.h"

KIT_RX_DEFINE(OdDbLongTransactionWorkSetIterator, OdRxObject);

ODDB_DEFINE_MAP_CLASS(OdDbLongTransaction, OdDbLongTransactionImpl)

OdDbLongTransaction::OdDbLongTransaction(OdDbObjectImpl* impl) : OdDbObject(impl) {}
OdDbLongTransaction::~OdDbLongTransaction() = default;

int OdDbLongTransaction::kind() const { return readImpl(this)->m_type; }
OdDbObjectId OdDbLongTransaction::originBlock() const { return readImpl(this)->m_originBlockId; }
OdDbObjectId OdDbLongTransaction::destinationBlock() const { return readImpl(this)->m_destinationBlockId; }

bool OdDbLongTransaction::hasWorkSetEntry(const OdDbObjectId& id, bool includeErased) const
{
  const std::map<OdDbObjectId, OdUInt8>& workSet = readImpl(this)->m_workSet;
  auto found = workSet.find(id);
  if (found == workSet.end()) return false;
  if (includeErased) return true;
  return (found->second & OdDbLongTransactionImpl::kRemoved) == 0 && !id.isErased();
}

OdResult OdDbLongTransaction::removeWorkSetEntry(const OdDbObjectId& id)
{
  assertWriteEnabled();
  std::map<OdDbObjectId, OdUInt8>& workSet = implOf(this)->m_workSet;
  auto found = workSet.find(id);
  if (found == workSet.end()) return eKeyNotFound;
  found->second |= OdDbLongTransactionImpl::kRemoved;
  return eOk;
}

OdDbLongTransactionWorkSetIteratorPtr OdDbLongTransaction::newWorkSetIterator(bool includeRemoved,
                                                                           bool includeSecondary) const
{
  std::vector<OdDbLongTransactionWorkSetIterator::Entry> entries;
  for (const auto& entry : readImpl(this)->m_workSet) {
    const bool primary = (entry.second & OdDbLongTransactionImpl::kPrimary) != 0;
    if (!primary && !includeSecondary) continue;
    if (!includeRemoved && ((entry.second & OdDbLongTransactionImpl::kRemoved) || entry.first.isErased())) continue;
    entries.push_back({entry.first, primary});
  }
  auto iterator = OdRxObjectImpl<OdDbLongTransactionWorkSetIterator>::createObject();
  iterator->setEntries(std::move(entries));
  return OdDbLongTransactionWorkSetIteratorPtr(iterator.get());
}

OdDbIdMapping* OdDbLongTransaction::activeIdMap() const { return readImpl(this)->m_pIdMap.get(); }
