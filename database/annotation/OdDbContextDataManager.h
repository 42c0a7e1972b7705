// The context-data map of an annotative entity: for each context collection (such as
// "ACDB_ANNOTATIONSCALES") a sub-manager that lists the entity's context-data objects of that
// collection. The entity implementation owns the map.
#pragma once
#include "database/objects/OdDbObjectId.h"
#include "runtime/OdArray.h"
#include "runtime/OdResult.h"
#include "runtime/OdRxObject.h"
#include "runtime/OdSmartPtr.h"
#include "runtime/OdString.h"

class OdDbDwgFiler;
class OdDbObject;
class OdDbObjectContextPE;

// The context-data objects of one collection.
class OdDbContextDataSubManager
{
public:
  // The map holds every context-data object in memory, outside the database; the id names the
  // object that stores it under the owner's extension dictionary (null while it is not stored).
  struct Entry
  {
    OdDbObjectId m_id;
    OdSmartPtr<OdDbObject> m_pData;  // one reference held; never database-resident
    bool m_changed = false;          // edited in memory since the stored object last took it
  };

  // No entries, null dictionary id.
  explicit OdDbContextDataSubManager(const OdString& collectionName);
  ~OdDbContextDataSubManager();
  OdDbContextDataSubManager(const OdDbContextDataSubManager&) = delete;
  OdDbContextDataSubManager& operator=(const OdDbContextDataSubManager&) = delete;

  const OdString& collectionName() const { return m_collectionName; }
  OdDbObjectId dictionaryId() const { return m_dictionaryId; }
  void setDictionaryId(const OdDbObjectId& id) { m_dictionaryId = id; }
  unsigned getDataCount() const { return m_entries.size(); }
  const Entry& entryAt(unsigned index) const { return m_entries[index]; }

  // A walk over the entries in array order, started at the first.
  class Iterator
  {
  public:
    explicit Iterator(const OdDbContextDataSubManager& subManager) : m_subManager(subManager) {}
    void start() { m_index = 0; }
    bool isDone() const { return m_index >= m_subManager.getDataCount(); }
    void next() { ++m_index; }
    // The current entry: its context data (a new reference) and its id (null while the data
    // is not stored).
    OdSmartPtr<OdDbObject> contextData() const { return m_subManager.entryAt(m_index).m_pData; }
    OdDbObjectId id() const { return m_subManager.entryAt(m_index).m_id; }

  private:
    const OdDbContextDataSubManager& m_subManager;
    unsigned m_index = 0;
  };
  Iterator newIterator() const { return Iterator(*this); }

  // Drops every entry (and the references the entries hold).
  void clear();
  // Resizes the entry array; new entries are null.
  void resize(unsigned count);
  // Replaces the entry's id and object (one reference held; null drops it).
  void setEntry(unsigned index, const OdDbObjectId& id, OdDbObject* data);
  // Adds context data; a null object is ignored, another object raises
  // OdError_NotThatKindOfClass. An object outside the database is held as it is, with a null
  // id. For a database-resident one (which must have a context, else nothing is added) the map
  // holds a copy outside the database with the same context, under the resident object's id.
  void addContextData(OdDbObject* data);
  // The index of the first entry whose context has the unique identifier, or -1.
  int findContext(OdIntPtr uniqueIdentifier) const;
  // Drops the entry of the context, erasing its object (a resident one unless already
  // erased); when it was the default, the first remaining entry becomes the default.
  // 26 (key not found) when no entry has the context.
  OdResult removeContextData(OdIntPtr uniqueIdentifier);
  // Whether an entry has the context; its context data (null when none has it).
  bool hasContext(OdIntPtr uniqueIdentifier) const { return findContext(uniqueIdentifier) >= 0; }
  OdSmartPtr<OdDbObject> getContextData(OdIntPtr uniqueIdentifier) const;
  // The first entry's data that reports itself as the default one, or null.
  OdSmartPtr<OdDbObject> getDefaultContextData() const;
  // Makes the context's entry the default one and every other entry not; 26 (key not found)
  // when no entry has the context, nothing changed.
  OdResult setDefaultContext(OdIntPtr uniqueIdentifier);
  // With all: drops every entry, erasing each resident object not erased yet. Without it the
  // default entry stays, alone and first (none stays when there is no default); the others
  // are dropped and their resident objects erased.
  void removeAll(bool all);
  // The entry's object to edit: the one held in memory, marked changed. closeAt then hands the
  // edit to the stored object (opened for write, so the change is recorded for undo); a stored
  // object that no longer opens, or is erased, counts as not stored, and the next save stores
  // a fresh copy.
  OdSmartPtr<OdDbObject> writableAt(unsigned index);
  void closeAt(unsigned index);
  // Runs the edit on every entry's object (only the one given, when given) open for write,
  // each closed again once the edit let it go.
  template <class Edit>
  void editEach(const OdDbObject* only, Edit edit)
  {
    for (unsigned i = 0; i < getDataCount(); ++i) {
      if (only && entryAt(i).m_pData.get() != only) continue;
      {
        OdSmartPtr<OdDbObject> data = writableAt(i);
        if (!data.isNull()) edit(data.get());
      }
      closeAt(i);
    }
  }

private:
  OdArray<Entry> m_entries;
  OdString m_collectionName;
  OdDbObjectId m_dictionaryId;
};

class OdDbContextDataManager
{
public:
  // An empty map and the null dictionary id.
  OdDbContextDataManager();
  // Destroys every sub-manager.
  ~OdDbContextDataManager();
  OdDbContextDataManager(const OdDbContextDataManager&) = delete;
  OdDbContextDataManager& operator=(const OdDbContextDataManager&) = delete;

  // Takes the sub-manager under its collection name; 27 "Duplicate key" when the name is
  // already there (the map and the sub-manager's owner stay as they were).
  OdResult addSubManager(OdDbContextDataSubManager* subManager);
  // The sub-manager of the name (names compare exactly), or null.
  OdDbContextDataSubManager* getSubManager(const OdString& collectionName) const;
  unsigned subManagerCount() const { return m_subManagers.size(); }
  // The sub-manager of the name, made and added when there is none.
  OdDbContextDataSubManager* subManagerFor(const OdString& collectionName);

  OdDbObjectId dictionaryId() const { return m_dictionaryId; }
  void setDictionaryId(const OdDbObjectId& id) { m_dictionaryId = id; }

  // Rebuilds the map from the owner's extension dictionary: its "AcDbContextDataManager"
  // dictionary (whose id the map keeps, null when there is none) holds one dictionary per
  // collection, whose entries are the context-data objects. A collection it names is emptied
  // and refilled; others stay. Context data without a context are removed from their
  // dictionary (the objects stay); entries of other classes stay there, outside the map. An entry that should be a dictionary and is not raises
  // OdError_NotThatKindOfClass.
  void loadFromDictionary(OdDbObject* owner);

  // Stores the map under the owner's extension dictionary ("AcDbContextDataManager", then one
  // dictionary per collection, an anonymous key per object), making the dictionaries that are
  // missing: an entry that is not stored (or whose stored object is erased, cannot be opened
  // or is no longer in its collection's dictionary) gets a copy of its data there; a stored
  // entry edited in memory copies its data into the stored object (of its exact class). Each
  // stored object is added or changed once, however often this runs. 0, also with nothing to
  // store; 138 (object not in database) for an owner outside a database with data to store.
  // The owner must be open for write when something is stored.
  OdResult saveToExtensionDictionary(OdDbObject* owner);

  // The map on an in-memory filer (copy, undo): the dictionary id; the number of collections;
  // per collection its name, its dictionary id, the number of entries and per entry the
  // context's id, the data's id and the data's own fields. Every id is a hard pointer. Only
  // entries holding context data with a context are written.
  void writeToFiler(OdDbDwgFiler* filer) const;
  // Reads what writeToFiler wrote. Each collection named is emptied (made when missing) and
  // refilled with new context data made by the object-context extension for the context the
  // drawing's collection of that name gives for the id; each new data then reads its fields.
  // A copy filer's ids are dropped (the copy's data are new objects), others are kept.
  // Without a collection, a context or an extension to make the data for an entry, the fields
  // that follow cannot be read: OdError eKeyNotFound, or OdError_NotThatKindOfClass for
  // an object without a full extension. A count beyond what the filer holds raises eObjectImproperlyRead.
  OdResult readDwg(OdDbObject* owner, OdDbObjectContextPE* contextPE, OdDbDwgFiler* filer);
  // readDwg with the object's own object-context extension.
  void readFromFiler(OdDbDwgFiler* filer, OdDbObject* object);

  // What the object base tells the map of its object.
  // The object, open for write and in a database, closes after a change of its graphics: the
  // map is saved (saveToExtensionDictionary); a failure is reported to the host as a warning,
  // as a close cannot fail. Nothing is saved while the object is being undone: the undo
  // brings the stored objects back itself.
  void objectClosed(OdDbObject* object);
  // The map's object (made outside the database) took over the identity of a resident one:
  // no id the map holds names a stored object of the new owner, so every entry counts as not
  // stored, and the new object is marked graphics-modified so that its close saves the map.
  void objectHandedOver(OdDbObject* newObject);
  // The new object took the replaced object's extension dictionary as well: the map adopts the
  // "AcDbContextDataManager" dictionary found there; an entry takes the id of the stored object
  // of its context (its data are copied into it when saved), and stored objects of contexts
  // the map does not hold are erased, so the dictionaries hold what the new object holds.
  void extensionDictionaryTaken(OdDbObject* newObject);

private:
  // Kept in the order of the names (ordinal comparison); owned.
  OdArray<OdDbContextDataSubManager*> m_subManagers;
  OdDbObjectId m_dictionaryId;
};

// The "ACDB_ANNOTATIONSCALES" sub-manager of a map; null without a map or without one.
OdDbContextDataSubManager* odDbAnnotationScalesOf(const OdDbContextDataManager* manager);

class OdDbDatabase;

// After a drawing is read, once all its objects are: every entity (and every attribute of a
// block reference) whose extension dictionary holds "AcDbContextDataManager" gets its map,
// filled from that dictionary. Run earlier, while a loader completes objects one at a time,
// the context data not read yet would have no context and would be removed. An entity whose
// dictionaries do not load keeps an empty map, and the host is warned. A block reference to
// an annotative block that has no annotation-scale data then gets the data of the current
// annotation scale, saved under its extension dictionary.
void odDbLoadContextDataMaps(OdDbDatabase* database);
// How many layers that pass has opened to look for the decomposition mark, in this process:
// each layer once per pass, whatever the number of entities on it.
unsigned long odDbContextDataLayerOpens();
// How many times that pass has asked whether the references of a block are annotative, in this
// process: once per block (and per reference holding a block of its own), whatever the number
// of references to it.
unsigned long odDbContextDataBlockQuestions();
