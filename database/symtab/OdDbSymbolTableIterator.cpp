// OdDbSymbolTableIterator: the walk by item position over a table's records.
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "database/symtab/OdDbSymbolTableIteratorImpl.h"
#include "database/symtab/OdDbSymbolTableRecord.h"
#include "runtime/OdError_InvalidIndex.h"
#include "runtime/OdRxClass.h"

KIT_RX_DEFINE(OdDbSymbolTableIterator, OdRxObject);

OdDbSymbolTableIterator::OdDbSymbolTableIterator(OdDbSymbolTableIteratorImpl* impl) : m_pImpl(impl) {}
OdDbSymbolTableIterator::~OdDbSymbolTableIterator() { delete m_pImpl; }

void OdDbSymbolTableIterator::start(bool atBeginning, bool skipErased) { m_pImpl->start(atBeginning, skipErased); }
bool OdDbSymbolTableIterator::done() const { return m_pImpl->done(); }
OdDbObjectId OdDbSymbolTableIterator::getRecordId() const { return m_pImpl->getRecordId(); }
OdDbSymbolTableRecordPtr OdDbSymbolTableIterator::getRecord(OdDbObject::OpenMode mode, bool openErased) const
{
  return m_pImpl->getRecord(mode, openErased);
}
void OdDbSymbolTableIterator::step(bool forward, bool skipErased) { m_pImpl->step(forward, skipErased); }
bool OdDbSymbolTableIterator::seek(const OdDbSymbolTableRecord* record) { return m_pImpl->seek(record); }
bool OdDbSymbolTableIterator::seek(const OdDbObjectId& id) { return m_pImpl->seek(id); }

// ---- the walk --------------------------------------------------------------------------

OdDbSymbolTableIteratorImpl::OdDbSymbolTableIteratorImpl(const OdDbObject* table, const OdArray<OdSymbolTableItem>* items)
    : m_table(table), m_items(items)
{
}
OdDbSymbolTableIteratorImpl::~OdDbSymbolTableIteratorImpl() = default;

OdUInt32 OdDbSymbolTableIteratorImpl::count() const { return m_items ? m_items->size() : 0; }

void OdDbSymbolTableIteratorImpl::skipErasedItems()
{
  while (m_position < count() && (*m_items)[m_position].m_id.isErased()) m_position += OdUInt32(m_direction);
}

void OdDbSymbolTableIteratorImpl::start(bool atBeginning, bool skipErased)
{
  m_skipErased = skipErased;
  if (atBeginning) {
    m_position = 0;
    m_direction = 1;
  } else {
    m_position = count() - 1;  // before the start (done) when there are no items
    m_direction = -1;
  }
  if (m_skipErased) skipErasedItems();
}

bool OdDbSymbolTableIteratorImpl::done() const { return m_position >= count(); }

OdDbObjectId OdDbSymbolTableIteratorImpl::getRecordId() const
{
  if (done()) throw OdError_InvalidIndex();
  return (*m_items)[m_position].m_id;
}

OdDbSymbolTableRecordPtr OdDbSymbolTableIteratorImpl::getRecord(int mode, bool openErased) const
{
  OdDbObjectPtr object = getRecordId().openObject(mode, openErased);
  return OdDbSymbolTableRecord::castFrom(object.get());
}

void OdDbSymbolTableIteratorImpl::step(bool forward, bool skipErased)
{
  m_direction = forward ? 1 : -1;
  if (skipErased) m_skipErased = true;
  if (done()) return;
  m_position += OdUInt32(m_direction);
  if (m_skipErased) skipErasedItems();
}

bool OdDbSymbolTableIteratorImpl::seek(const OdDbObjectId& id)
{
  for (OdUInt32 i = 0; i < count(); ++i) {
    if ((*m_items)[i].m_id == id) {
      m_position = i;
      return true;
    }
  }
  return false;
}

bool OdDbSymbolTableIteratorImpl::seek(const OdDbSymbolTableRecord* record)
{
  if (!record) return false;
  return seek(record->objectId());
}

// ---- two slots, then the list -------------------------------------------------------------

OdDbTwoSlotsIteratorImpl::OdDbTwoSlotsIteratorImpl(const OdDbObject* holder, const OdArray<OdSymbolTableItem>* items,
                                                   const OdDbObjectId* firstSlot, const OdDbObjectId* secondSlot)
    : OdDbSymbolTableIteratorImpl(holder, items), m_firstSlot(firstSlot), m_secondSlot(secondSlot)
{
}

void OdDbTwoSlotsIteratorImpl::start(bool atBeginning, bool skipErased)
{
  m_state = atBeginning ? kFirstSlot : kList;
  OdDbSymbolTableIteratorImpl::start(atBeginning, skipErased);
  // Backward over an empty list the walk begins at the second slot.
  if (!atBeginning && OdDbSymbolTableIteratorImpl::done()) m_state = kSecondSlot;
}

bool OdDbTwoSlotsIteratorImpl::done() const
{
  return m_state == kBeforeFront || (m_state == kList && OdDbSymbolTableIteratorImpl::done());
}

OdDbObjectId OdDbTwoSlotsIteratorImpl::getRecordId() const
{
  switch (m_state) {
  case kFirstSlot: return *m_firstSlot;
  case kSecondSlot: return *m_secondSlot;
  case kList: return OdDbSymbolTableIteratorImpl::getRecordId();
  default: throw OdError_InvalidIndex();
  }
}

void OdDbTwoSlotsIteratorImpl::step(bool forward, bool skipErased)
{
  if (forward) {
    if (m_state == kFirstSlot) {
      m_state = kSecondSlot;
    } else if (m_state == kSecondSlot) {
      m_state = kList;
      OdDbSymbolTableIteratorImpl::start(true, skipErased);
    } else if (m_state == kList) {
      OdDbSymbolTableIteratorImpl::step(true, skipErased);
    }
    return;
  }
  switch (m_state) {
  case kList:
    OdDbSymbolTableIteratorImpl::step(false, skipErased);
    if (OdDbSymbolTableIteratorImpl::done()) m_state = kSecondSlot;
    break;
  case kSecondSlot: m_state = kFirstSlot; break;
  case kFirstSlot: m_state = kBeforeFront; break;
  default: break;
  }
}

bool OdDbTwoSlotsIteratorImpl::seek(const OdDbObjectId& id)
{
  if (!id.isNull() && id == *m_firstSlot) {
    m_state = kFirstSlot;
    return true;
  }
  if (!id.isNull() && id == *m_secondSlot) {
    m_state = kSecondSlot;
    return true;
  }
  m_state = kList;
  return OdDbSymbolTableIteratorImpl::seek(id);
}

OdDbSymbolTableIteratorPtr odDbNewSymbolTableIterator(OdDbSymbolTableIteratorImpl* impl)
{
  class Made : public OdDbSymbolTableIterator
  {
  public:
    explicit Made(OdDbSymbolTableIteratorImpl* walk) : OdDbSymbolTableIterator(walk) {}
  };
  return OdRxObjectImpl<Made, OdDbSymbolTableIterator>::createObject(impl);
}
