// OdDbDictionary: a database object holding other objects under case-insensitive keys,
// reachable in key order or in insertion order.
#pragma once
#include "database/objects/OdDbObject.h"
#include "runtime/OdRxIterator.h"
#include "runtime/OdString.h"

class OdDbDxfFiler;
class OdDbDwgFiler;
class OdDbDictionaryImpl;

// A walk over the live entries of a dictionary.
class OdDbDictionaryIterator : public OdRxIterator
{
public:
  KIT_RX_DECLARE(OdDbDictionaryIterator);

  // True when the position is not below the length of the walked array.
  virtual bool done() const = 0;
  // Moves to the next entry (skipping erased ones); true while not done.
  virtual bool next() = 0;
  // getObject for read.
  virtual OdDbObjectPtr object() const;
  // Raise OdError eInvalidIndex when the position is out of range.
  virtual OdString name() const = 0;
  virtual OdDbObjectPtr getObject(OdDbObject::OpenMode mode = OdDbObject::kForRead) const = 0;
  virtual OdDbObjectId objectId() const = 0;
  // Moves to the first entry (erased ones included) holding the id; false when none.
  virtual bool setPosition(const OdDbObjectId& id) = 0;

  bool atEnd() const override;
  bool advance() override;
  OdRxObjectPtr currentObject() const override;

protected:
  OdDbDictionaryIterator();
  ~OdDbDictionaryIterator() override;
};
typedef OdSmartPtr<OdDbDictionaryIterator> OdDbDictionaryIteratorPtr;

class OdDbDictionary : public OdDbObject
{
public:
  KIT_RX_DECLARE(OdDbDictionary);

  enum IteratorKind { kDictSorted = 0, kDictCollated = 1 };

  // The id under the key (erased objects included); null and status eKeyNotFound when absent.
  OdDbObjectId getAt(const OdString& key, OdResult* status = nullptr) const;
  // The object under the key opened in the mode; null when absent, erased or refused.
  OdDbObjectPtr openAt(const OdString& key, OpenMode mode = kForRead) const;
  bool has(const OdString& key) const;
  bool hasId(const OdDbObjectId& id) const;
  // The key of the first entry holding the id, or empty.
  OdString nameAt(const OdDbObjectId& id) const;
  OdUInt32 numEntries() const;

  // Stores the object under the key (anonymous keys "*..." and the empty key get "*A<n>").
  // A former object under the key is erased. OdError eNullEntityPointer for a null object, eObjectNotInDatabase for a
  // non-resident object when the dictionary has no database.
  OdDbObjectId setAt(const OdString& key, OdDbObject* object);
  // The removed id, or null when the key is absent. The object itself is not touched.
  OdDbObjectId remove(const OdString& key);
  void removeId(const OdDbObjectId& id);
  // False for an empty new key, a missing old key or a new key already used.
  bool setName(const OdString& oldKey, const OdString& newKey);
  // Kind 0: key order; any other: insertion order. Erased entries are skipped.
  OdDbDictionaryIteratorPtr newIterator(int kind = kDictSorted) const;

  bool isTreatElementsAsHard() const;
  void setTreatElementsAsHard(bool hard);
  // Duplicate-record cloning value; no open check.
  int mergeStyle() const override;
  virtual void setMergeStyle(OdInt32 style);

  // The common object fields, then the dictionary's.
  OdResult readDwgFields(OdDbDwgFiler* filer) override;
  void writeDwgFields(OdDbDwgFiler* filer) const override;
  OdResult readDxfFields(OdDbDxfFiler* filer) override;
  void writeDxfFields(OdDbDxfFiler* filer) const override;

  // Replays one partial-undo record whose class descriptor has been read; records of other
  // classes go to the base.
  void replayUndoRecord(OdDbDwgFiler* filer, OdRxClass* recordClass) override;
  // An entry object reports its erase: the entry goes (not during undo).
  void erased(const OdDbObject* object, bool erasing = true) override;
  // Close of a new dictionary: drops entries of erased objects and becomes the others' reactor.
  void closeHook();
  // The base hook, then closeHook.
  void subClose() override;

  OdDbDictionaryImpl* dictImpl() const;

protected:
  explicit OdDbDictionary(OdDbObjectImpl* impl);
  ~OdDbDictionary() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbDictionary> OdDbDictionaryPtr;

// A dictionary that also remembers the id of a default entry.
class OdDbDictionaryWithDefault : public OdDbDictionary
{
public:
  KIT_RX_DECLARE(OdDbDictionaryWithDefault);

  // Plain get and set, no open check.
  OdDbObjectId defaultId() const;
  void setDefaultId(const OdDbObjectId& id);

  OdResult readDwgFields(OdDbDwgFiler* filer) override;
  void writeDwgFields(OdDbDwgFiler* filer) const override;
  OdResult readDxfFields(OdDbDxfFiler* filer) override;
  void writeDxfFields(OdDbDxfFiler* filer) const override;

protected:
  explicit OdDbDictionaryWithDefault(OdDbObjectImpl* impl);
  ~OdDbDictionaryWithDefault() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbDictionaryWithDefault> OdDbDictionaryWithDefaultPtr;
