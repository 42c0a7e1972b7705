// The id map and its iterator. An entry is kept in its key's id record: flag bits for
// "listed", "has an entry", "owner translated" and "cloned", and the value as an extension
// item; the map itself holds the keys once each, in first-assignment order, in pages that
// never move stored keys.
#include "database/core/clone/OdDbIdMappingImpl.h"

#include <memory>
#include <vector>

#include "database/objects/OdDbStub.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"

// Stores each entry in its key's own id record, so lookup and remove reach it directly, while
// iterators and the destructor walk the key list. A key is listed on its first assign and stays
// listed after remove, so a walk must test the has-entry bit. The record does not say which map
// wrote it, so a key can hold the entry of only one live map at a time. odDbIdMappingClassesInit
// must register the classes before odDbCreateIdMapping can make a map.
struct OdDbIdMapKeyList
{
  // 256-byte pages of key references.
  static constexpr OdUInt32 kPerPage = 256 / sizeof(OdDbStub*);

  void append(OdDbStub* key)
  {
    // A new page starts whenever the last is full: with 8-byte pointers a page holds 32 keys, so
    // the key at index 32 opens the second page at slot 0.
    if (count % kPerPage == 0) pages.emplace_back(new OdDbStub*[kPerPage]);
    pages.back()[count % kPerPage] = key;
    ++count;
  }
  OdDbStub* at(OdUInt32 index) const { return pages[index / kPerPage][index % kPerPage]; }
  bool unreadLeft() const { return readPos < count; }
  OdDbStub* readNext() { return at(readPos++); }

  std::vector<std::unique_ptr<OdDbStub*[]>> pages;
  OdUInt32 count = 0;
  // The read position belongs to the list, not to an iterator: starting or advancing one iterator
  // moves every other one on the same map, so walks must not be nested.
  OdUInt32 readPos = 0;
};

namespace {
OdRxObjectPtr idMappingConstructor()
{
  OdRxClass* impl = OdDbIdMappingImpl::desc();
  if (!impl) throw OdError(eNotInitializedYet);
  return impl->createInstance();
}

OdRxObjectPtr idMappingImplConstructor()
{
  return OdRxObjectPtr(OdRxObjectImpl<OdDbIdMappingImpl>::createObject().detach(), kOdRxObjAttach);
}

// Fills value and flags of an entry from a key record that has one.
void readEntry(OdDbStub* key, OdDbIdMapEntry& entry)
{
  entry.setValue(OdDbObjectId(static_cast<OdDbStub*>(key->takeItem(kOdDbIdMapValueItem, false))));
  entry.setCloned(key->flagsSet(kOdDbIdMapCloned));
  entry.setOwnerXlated(key->flagsSet(kOdDbIdMapOwnerXlated));
}
}  // namespace

KIT_RX_DEFINE_CONS(OdDbIdMapping, OdRxObject, idMappingConstructor)
KIT_RX_DEFINE_CONS(OdDbIdMappingImpl, OdDbIdMapping, idMappingImplConstructor)
KIT_RX_DEFINE(OdDbIdMappingIter, OdRxObject)
KIT_RX_DEFINE(OdDbIdMappingIterImpl, OdDbIdMappingIter)

OdDbIdMappingImpl::OdDbIdMappingImpl() : m_pKeys(new OdDbIdMapKeyList) {}

OdDbIdMappingImpl::OdDbIdMappingImpl(OdDbDatabase* source, OdDbDatabase* destination,
                                     OdInt32 deepCloneContext, OdInt32 duplicateRecordCloning)
  : m_deepCloneContext(deepCloneContext),
    m_duplicateRecordCloning(duplicateRecordCloning),
    m_pSource(source),
    m_pDestination(destination),
    m_pKeys(new OdDbIdMapKeyList)
{
}

OdDbIdMappingImpl::~OdDbIdMappingImpl()
{
  // Removed keys are visited too, since they still carry the listed bit. The key records must
  // still exist here.
  for (OdUInt32 i = 0; i < m_pKeys->count; ++i) {
    OdDbStub* key = m_pKeys->at(i);
    key->setFlags(kOdDbIdMapAllBits, false);
    key->takeItem(kOdDbIdMapValueItem, true);
  }
  delete m_pKeys;
}

void OdDbIdMappingImpl::assign(const OdDbIdMapEntry& entry)
{
  OdDbStub* key = entry.key().stub();
  if (!key) throw OdError(eNullObjectId);
  // The listed bit keeps a key from being appended twice, even when it is assigned again after
  // remove; it then keeps its first position.
  if (!key->flagsSet(kOdDbIdMapListed)) m_pKeys->append(key);
  key->setFlags(kOdDbIdMapListed | kOdDbIdMapHasEntry, true);
  key->setFlags(kOdDbIdMapCloned, entry.isCloned());
  key->setFlags(kOdDbIdMapOwnerXlated, entry.isOwnerXlated());
  key->setItem(kOdDbIdMapValueItem, entry.value().stub());
}

bool OdDbIdMappingImpl::lookup(OdDbIdMapEntry& entry) const
{
  OdDbStub* key = entry.key().stub();
  // The has-entry bit decides, not the value: a key that was assigned a null value is still found.
  if (!key || !key->flagsSet(kOdDbIdMapHasEntry)) return false;
  readEntry(key, entry);
  return true;
}

bool OdDbIdMappingImpl::remove(const OdDbObjectId& keyId)
{
  OdDbStub* key = keyId.stub();
  if (!key || !key->flagsSet(kOdDbIdMapHasEntry)) return false;
  key->setFlags(kOdDbIdMapHasEntry | kOdDbIdMapOwnerXlated | kOdDbIdMapCloned, false);
  key->takeItem(kOdDbIdMapValueItem, true);
  return true;
}

OdDbIdMappingIterPtr OdDbIdMappingImpl::newIterator()
{
  OdDbIdMappingIterPtr it = OdRxObjectImpl<OdDbIdMappingIterImpl, OdDbIdMappingIter>::createObject(m_pKeys);
  it->start();
  return it;
}

OdDbDatabase* OdDbIdMappingImpl::destinationDatabase() const
{
  return m_pDestination ? m_pDestination : m_pSource;
}

void OdDbIdMappingImpl::setDestinationDatabase(OdDbDatabase* database) { m_pDestination = database; }

OdUInt32 OdDbIdMappingImpl::numListedKeys() const { return m_pKeys->count; }

void OdDbIdMappingIterImpl::advance()
{
  // Reads a key without a bounds check, so callers test unreadLeft first. When no remaining key
  // has an entry, the cursor ends as null.
  m_pCurrent = m_pKeys->readNext();
  while (!m_pCurrent->flagsSet(kOdDbIdMapHasEntry) && m_pKeys->unreadLeft()) m_pCurrent = m_pKeys->readNext();
  if (!m_pCurrent->flagsSet(kOdDbIdMapHasEntry)) m_pCurrent = nullptr;
}

void OdDbIdMappingIterImpl::start()
{
  m_pCurrent = nullptr;
  if (!m_pKeys) return;
  m_pKeys->readPos = 0;
  if (m_pKeys->unreadLeft()) advance();
}

void OdDbIdMappingIterImpl::getMap(OdDbIdMapEntry& entry)
{
  // Past the end the key becomes null, while the value and flags keep what the caller had in them.
  entry.setKey(OdDbObjectId(m_pCurrent));
  if (m_pCurrent) readEntry(m_pCurrent, entry);
}

void OdDbIdMappingIterImpl::next()
{
  // With keys A, B, C and B removed, start stands on A, next skips to C, another next clears the
  // cursor so that done is true, and one more throws.
  if (m_pKeys && m_pKeys->unreadLeft()) {
    advance();
    return;
  }
  if (!m_pCurrent) throw OdError(eOutOfRange);
  m_pCurrent = nullptr;
}

bool OdDbIdMappingIterImpl::done() { return (!m_pKeys || !m_pKeys->unreadLeft()) && !m_pCurrent; }

OdDbIdMappingPtr odDbCreateIdMapping(OdInt32 deepCloneContext)
{
  OdRxClass* cls = OdDbIdMapping::desc();
  if (!cls) throw OdError(eNotInitializedYet);
  OdDbIdMappingPtr map = OdDbIdMapping::castFrom(cls->createInstance().get());
  OdSmartPtr<OdDbIdMappingImpl> impl = OdDbIdMappingImpl::castFrom(map.get());
  if (impl.isNull()) throw OdError(eNotThatKindOfClass);
  impl->setDeepCloneContext(deepCloneContext);
  return map;
}

void odDbIdMappingClassesInit()
{
  // Base classes are registered before those derived from them; removal runs in reverse.
  OdDbIdMapping::rxInit();
  OdDbIdMappingImpl::rxInit();
  OdDbIdMappingIter::rxInit();
  OdDbIdMappingIterImpl::rxInit();
}

void odDbIdMappingClassesUninit()
{
  OdDbIdMappingIterImpl::rxUninit();
  OdDbIdMappingIter::rxUninit();
  OdDbIdMappingImpl::rxUninit();
  OdDbIdMapping::rxUninit();
}
