// What a reference edit's check-in works with: an id map of one database kept wholly in an
// ordered map (from each checked-in copy to its original, or the other way), and the
// translating filer that records every reference it changes and, when asked, makes the objects
// behind changed ownership references swap ids with their counterparts.
#pragma once
#include <map>
#include "database/core/clone/OdDbCloneTranslate.h"
#include "database/core/clone/OdDbIdMapping.h"
#include "database/services/OdApLongTransactionManager.h"
#include "runtime/OdStaticRxObject.h"

class OdApLongTransactionManagerImpl::CombinedIdMapping : public OdStaticRxObject<OdDbIdMapping>
{
public:
  typedef std::map<OdDbObjectId, OdDbIdMapEntry> Pairs;

  // Empty, with the destination database, copy context and duplicate-record handling of the
  // given map.
  explicit CombinedIdMapping(const OdDbIdMapping& base);

  // A present key is replaced, value and flags.
  void assign(const OdDbIdMapEntry& entry) override;
  bool lookup(OdDbIdMapEntry& entry) const override;
  // Erases the key's entry; false when there was none.
  bool remove(const OdDbObjectId& key) override;
  OdDbIdMappingIterPtr newIterator() override;
  OdDbDatabase* destinationDatabase() const override { return m_pDestination; }
  void setDestinationDatabase(OdDbDatabase* database) override { m_pDestination = database; }
  // Copies and originals lie in one database: the origin is the destination.
  OdDbDatabase* sourceDatabase() const override { return m_pDestination; }
  OdDbObjectId contextId() const override { return OdDbObjectId(); }
  OdInt32 deepCloneContext() const override { return m_cloneContext; }
  OdInt32 duplicateRecordCloning() const override { return m_duplicateRecordHandling; }

  const Pairs& pairs() const { return m_pairs; }

private:
  Pairs m_pairs;
  OdDbDatabase* m_pDestination;
  OdInt32 m_cloneContext;
  OdInt32 m_duplicateRecordHandling;
};

// Walks the pairs in key order; the map outlives it and does not change meanwhile.
class OdApLongTransactionManagerImpl::CombinedIdMappingIterator : public OdDbIdMappingIter
{
public:
  void init(const CombinedIdMapping::Pairs* pairs);
  void start() override;
  void getMap(OdDbIdMapEntry& entry) override;
  void next() override;
  bool done() override;

private:
  const CombinedIdMapping::Pairs* m_pPairs = nullptr;
  CombinedIdMapping::Pairs::const_iterator m_position;
};

class OdApLongTransactionManagerImpl::SwappingFiler : public OdDbCloneXlateFiler
{
public:
  SwappingFiler() = default;
  ~SwappingFiler() override;

  // The map references are translated through (set before each translation); with swapOwned
  // a translated hard-ownership reference makes its object swap ids, extended data and
  // extension dictionary with the mapped one.
  void setIdMapping(OdDbIdMapping* mapping);
  OdDbIdMapping* idMapping() const { return m_pMapping; }
  void setSwapOwned(bool swap) { m_swapOwned = swap; }
  bool swapOwned() const { return m_swapOwned; }

  // Writes the object's (open for write) DWG data into the filer and reads it back, which
  // sends every reference through the reads below; its graphics-modified state is kept.
  void translate(OdDbObject* object);

  // Reads of a reference: a mapped id becomes its value (recorded when it differs); an unmapped
  // one stays when it lies in the filer's database and becomes null otherwise.
  OdDbObjectId readSoftOwnershipId() override { return translated(readId(), false); }
  OdDbObjectId readHardOwnershipId() override { return translated(readId(), true); }
  OdDbObjectId readHardPointerId() override { return translated(readId(), false); }
  OdDbObjectId readSoftPointerId() override { return translated(readId(), false); }

  // Every translation made since the last clearing: original reference to translated one.
  const std::map<OdDbObjectId, OdDbObjectId>& translations() const { return m_translations; }
  void clearTranslations() { m_translations.clear(); }

  // The undo record that takes the translations back: the object class and opcode 10, then
  // for each translation in key order the translated and the original id, then a null id.
  void writeTranslationsForUndo(OdDbDwgFiler* undoFiler) const;

private:
  OdDbObjectId translated(const OdDbObjectId& id, bool owned);

  OdDbIdMapping* m_pMapping = nullptr;
  bool m_swapOwned = false;
  std::map<OdDbObjectId, OdDbObjectId> m_translations;
};
