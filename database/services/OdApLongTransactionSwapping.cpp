// The check-in's combined id map with its iterator, and the swapping translation filer.
#include "database/services/OdApLongTransactionSwapping.h"

#include "database/objects/OdDbObject.h"
#include "database/objects/OdDbObjectImpl.h"
#include "runtime/OdRxObjectImpl.h"

typedef OdApLongTransactionManagerImpl::CombinedIdMapping CombinedIdMapping;
typedef OdApLongTransactionManagerImpl::CombinedIdMappingIterator CombinedIdMappingIterator;
typedef OdApLongTransactionManagerImpl::SwappingFiler SwappingFiler;

CombinedIdMapping::CombinedIdMapping(const OdDbIdMapping& base)
  : m_pDestination(base.destinationDatabase()),
    m_cloneContext(base.deepCloneContext()),
    m_duplicateRecordHandling(base.duplicateRecordCloning())
{
}

void CombinedIdMapping::assign(const OdDbIdMapEntry& entry) { m_pairs[entry.key()] = entry; }

bool CombinedIdMapping::lookup(OdDbIdMapEntry& entry) const
{
  const Pairs::const_iterator found = m_pairs.find(entry.key());
  if (found == m_pairs.end()) return false;
  entry.setValue(found->second.value());
  entry.setCloned(found->second.isCloned());
  entry.setOwnerXlated(found->second.isOwnerXlated());
  entry.setPrimary(found->second.isPrimary());
  return true;
}

bool CombinedIdMapping::remove(const OdDbObjectId& key) { return m_pairs.erase(key) != 0; }

OdDbIdMappingIterPtr CombinedIdMapping::newIterator()
{
  OdSmartPtr<CombinedIdMappingIterator> it = OdRxObjectImpl<CombinedIdMappingIterator>::createObject();
  it->init(&m_pairs);
  return OdDbIdMappingIterPtr(it.get());
}

void CombinedIdMappingIterator::init(const CombinedIdMapping::Pairs* pairs)
{
  m_pPairs = pairs;
  start();
}

void CombinedIdMappingIterator::start() { m_position = m_pPairs->begin(); }

void CombinedIdMappingIterator::getMap(OdDbIdMapEntry& entry)
{
  if (m_position != m_pPairs->end()) entry = m_position->second;
}

void CombinedIdMappingIterator::next()
{
  if (m_position != m_pPairs->end()) ++m_position;
}

bool CombinedIdMappingIterator::done() { return m_position == m_pPairs->end(); }

SwappingFiler::~SwappingFiler() { m_translations.clear(); }

void SwappingFiler::setIdMapping(OdDbIdMapping* mapping)
{
  m_pMapping = mapping;
  setMap(mapping);
}

void SwappingFiler::translate(OdDbObject* object)
{
  OdDbObjectImpl* impl = OdDbObjectImpl::getImpl(object);
  const bool graphicsModified = impl->flag(kOdDbImplGraphicsModified);
  setDatabase(object->database());
  rewind();
  object->writeDwg(this);
  rewind();
  object->readDwg(this);
  impl->setFlag(kOdDbImplGraphicsModified, graphicsModified);
}

OdDbObjectId SwappingFiler::translated(const OdDbObjectId& id, bool owned)
{
  if (!id.isNull() && m_pMapping) {
    OdDbIdMapEntry entry(id, OdDbObjectId());
    if (m_pMapping->lookup(entry)) {
      const OdDbObjectId value = entry.value();
      if (value != id) {
        m_translations[id] = value;
        // The owned object follows its owner: it takes the place of its counterpart.
        if (owned && m_swapOwned && !value.isNull()) id.openObjectOrThrow(OdDbObject::kForWrite)->swapIdWith(value, true, true);
      }
      return value;
    }
  }
  return !id.isNull() && id.database() == database() ? id : OdDbObjectId();
}

void SwappingFiler::writeTranslationsForUndo(OdDbDwgFiler* undoFiler) const
{
  odDbWriteUndoClass(undoFiler, OdDbObject::desc());
  undoFiler->writeInt16(kOdDbUndoXlateIds);
  for (const auto& translation : m_translations) {
    undoFiler->writeSoftPointerId(translation.second);
    undoFiler->writeSoftPointerId(translation.first);
  }
  undoFiler->writeSoftPointerId(OdDbObjectId());
}
