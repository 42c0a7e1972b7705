// OdDbIdMapping: which object of a source database became which object of the destination
// during one copy operation (deep clone, wblock, insert, explode and bind).
#pragma once
#include "database/objects/OdDbObjectId.h"
#include "runtime/OdRxObject.h"

class OdDbDatabase;
class OdDbIdMappingIter;

// One entry of a map: the source object, its counterpart in the destination (may be null),
// whether that counterpart is a copy made by this operation, whether the copy's owner
// already names a destination object, and whether the source was one of the objects the
// operation was asked for (primary) rather than one they brought along. The drawing's maps
// keep the first three in the key's id record and do not keep the primary flag; maps that
// hold their entries whole keep it too.
class OdDbIdMapEntry
{
public:
  OdDbIdMapEntry() = default;
  OdDbIdMapEntry(const OdDbObjectId& key, const OdDbObjectId& value, bool isCloned = false,
                 bool isOwnerXlated = true, bool isPrimary = false)
    : m_key(key), m_value(value), m_isCloned(isCloned), m_isOwnerXlated(isOwnerXlated), m_isPrimary(isPrimary)
  {
  }

  const OdDbObjectId& key() const { return m_key; }
  const OdDbObjectId& value() const { return m_value; }
  bool isCloned() const { return m_isCloned; }
  bool isOwnerXlated() const { return m_isOwnerXlated; }
  bool isPrimary() const { return m_isPrimary; }
  void setKey(const OdDbObjectId& key) { m_key = key; }
  void setValue(const OdDbObjectId& value) { m_value = value; }
  void setCloned(bool cloned) { m_isCloned = cloned; }
  void setOwnerXlated(bool xlated) { m_isOwnerXlated = xlated; }
  void setPrimary(bool primary) { m_isPrimary = primary; }

private:
  OdDbObjectId m_key;
  OdDbObjectId m_value;
  bool m_isCloned = false;
  bool m_isOwnerXlated = true;
  bool m_isPrimary = false;
};

class OdDbIdMapping : public OdRxObject
{
  KIT_RX_DECLARE(OdDbIdMapping);

  // Stores an entry; 21 for a null key.
  virtual void assign(const OdDbIdMapEntry& entry) = 0;
  // Completes the entry of the entry's key; false (entry untouched) when there is none.
  virtual bool lookup(OdDbIdMapEntry& entry) const = 0;
  // Drops the entry of a key (the key stays listed); false when there was none.
  virtual bool remove(const OdDbObjectId& key) = 0;
  // A new iterator, already started.
  virtual OdSmartPtr<OdDbIdMappingIter> newIterator() = 0;
  // The destination database, or the source database when none is set.
  virtual OdDbDatabase* destinationDatabase() const = 0;
  // Stores the pointer; no reference is taken.
  virtual void setDestinationDatabase(OdDbDatabase* database) = 0;
  virtual OdDbDatabase* sourceDatabase() const = 0;
  virtual OdDbObjectId contextId() const = 0;
  // The kind of copy: 1 explode/bind, 7 wblock, 8 default, 10 insert, 11 wblock of objects.
  virtual OdInt32 deepCloneContext() const = 0;
  // How the append operations treat a record whose name the destination already has.
  virtual OdInt32 duplicateRecordCloning() const = 0;
};
typedef OdSmartPtr<OdDbIdMapping> OdDbIdMappingPtr;

class OdDbIdMappingIter : public OdRxObject
{
  KIT_RX_DECLARE(OdDbIdMappingIter);

  // Back to the first key that has an entry.
  virtual void start() = 0;
  // The entry at the cursor (nothing is written when the cursor is past the end).
  virtual void getMap(OdDbIdMapEntry& entry) = 0;
  // The next key with an entry; 145 when the iterator is already past its last key.
  virtual void next() = 0;
  virtual bool done() = 0;
};
typedef OdSmartPtr<OdDbIdMappingIter> OdDbIdMappingIterPtr;

// A map made through the class "OdDbIdMapping" with the given deep clone context.
OdDbIdMappingPtr odDbCreateIdMapping(OdInt32 deepCloneContext);

// Registers the four run-time classes of the id map (312 when already registered) and
// removes them again (254 when not registered). The database module calls both.
void odDbIdMappingClassesInit();
void odDbIdMappingClassesUninit();
