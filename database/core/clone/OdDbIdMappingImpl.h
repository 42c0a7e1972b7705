// OdDbIdMappingImpl: the id map of the copy operations. Entries live in the id records of
// their keys (flag bits and one extension value); the map keeps only the list of its keys.
#pragma once
#include "database/core/clone/OdDbIdMapping.h"

class OdDbStub;
struct OdDbIdMapKeyList;

// Flag bits of a key's id record that belong to the id map, and the kind of the record's
// extension entry that holds the value.
enum OdDbIdMapStubBits : OdUInt32
{
  kOdDbIdMapListed = 0x01000000,
  kOdDbIdMapHasEntry = 0x02000000,
  kOdDbIdMapOwnerXlated = 0x04000000,
  kOdDbIdMapCloned = 0x08000000,
  kOdDbIdMapAllBits = 0x0F000000,
  kOdDbIdMapValueItem = 0x00020000,
};

class OdDbIdMappingImpl : public OdDbIdMapping
{
  KIT_RX_DECLARE(OdDbIdMappingImpl);

  // Defaults: context 8, duplicate record cloning 1, no databases.
  OdDbIdMappingImpl();
  OdDbIdMappingImpl(OdDbDatabase* source, OdDbDatabase* destination, OdInt32 deepCloneContext,
                    OdInt32 duplicateRecordCloning);
  // Returns every listed key's record to its state before the map.
  ~OdDbIdMappingImpl() override;
  OdDbIdMappingImpl(const OdDbIdMappingImpl&) = delete;
  OdDbIdMappingImpl& operator=(const OdDbIdMappingImpl&) = delete;

  void assign(const OdDbIdMapEntry& entry) override;
  bool lookup(OdDbIdMapEntry& entry) const override;
  bool remove(const OdDbObjectId& key) override;
  OdDbIdMappingIterPtr newIterator() override;
  OdDbDatabase* destinationDatabase() const override;
  void setDestinationDatabase(OdDbDatabase* database) override;
  OdDbDatabase* sourceDatabase() const override { return m_pSource; }
  OdDbObjectId contextId() const override { return m_contextId; }
  OdInt32 deepCloneContext() const override { return m_deepCloneContext; }
  OdInt32 duplicateRecordCloning() const override { return m_duplicateRecordCloning; }

  // Written directly by the copy operations on first use of a map they are given.
  void setSourceDatabase(OdDbDatabase* database) { m_pSource = database; }
  void setDeepCloneContext(OdInt32 context) { m_deepCloneContext = context; }
  void setDuplicateRecordCloning(OdInt32 code) { m_duplicateRecordCloning = code; }
  // Given back to a map rebuilt from its undo record; no copy operation sets it.
  void setContextId(const OdDbObjectId& id) { m_contextId = id; }
  // The block of the external reference a bind or merge copies from (null for other copies):
  // its name prefixes the names of the records copied into the tables.
  const OdDbObjectId& xrefBlockId() const { return m_xrefBlockId; }
  void setXrefBlockId(const OdDbObjectId& id) { m_xrefBlockId = id; }
  // The destination as stored (null when never set).
  OdDbDatabase* storedDestination() const { return m_pDestination; }
  // Number of listed keys (removed ones included).
  OdUInt32 numListedKeys() const;

private:
  OdInt32 m_deepCloneContext = 8;
  OdInt32 m_duplicateRecordCloning = 1;
  OdDbDatabase* m_pSource = nullptr;
  OdDbDatabase* m_pDestination = nullptr;
  OdDbObjectId m_contextId;
  OdDbObjectId m_xrefBlockId;
  OdDbIdMapKeyList* m_pKeys;
};

class OdDbIdMappingIterImpl : public OdDbIdMappingIter
{
  KIT_RX_DECLARE(OdDbIdMappingIterImpl);

  // The map's key list outlives the iterator.
  explicit OdDbIdMappingIterImpl(OdDbIdMapKeyList* keys = nullptr) : m_pKeys(keys) {}

  void start() override;
  void getMap(OdDbIdMapEntry& entry) override;
  void next() override;
  bool done() override;

private:
  void advance();
  OdDbIdMapKeyList* m_pKeys;
  OdDbStub* m_pCurrent = nullptr;
};
