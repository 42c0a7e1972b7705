// OdDbSelectionSet: a selection set of one drawing database, with object-id forms of the
// generic operations, and the ways to make and fill one.
#pragma once
#include "database/objects/OdDbObjectId.h"
#include "database/selection/OdSelectionSet.h"
#include "runtime/OdArray.h"

class OdDbDatabase;
class OdDbFullSubentPath;
class OdDbSelectionSet;
class OdDbSelectionSetIterator;
typedef OdSmartPtr<OdDbSelectionSet> OdDbSelectionSetPtr;

class OdDbSelectionSet : public OdSelectionSet
{
public:
  KIT_RX_DECLARE(OdDbSelectionSet);
  ~OdDbSelectionSet() override;

  // A new empty set of the database; OdError eNoDatabase for null.
  static OdDbSelectionSetPtr createObject(OdDbDatabase* database);
  // Every entity of every layout of the database that the filter accepts (every entity
  // without a filter). The filter is a result-buffer chain, an OdDbSelectionFilter or null;
  // a filter list restricted to one space walks only that space's layouts. Errors of the
  // filter end the selection (OdError).
  static OdDbSelectionSetPtr select(OdDbDatabase* database, const OdRxObject* filter = nullptr);

  using OdSelectionSet::append;
  using OdSelectionSet::isMember;
  using OdSelectionSet::method;
  using OdSelectionSet::remove;

  // The owning database (borrowed).
  virtual OdDbDatabase* database() const = 0;
  // The ids in the order they were added (a shared copy).
  virtual OdArray<OdDbObjectId> objectIdArray() const = 0;
  // A sub-entity selection of the path's last id (its containers before it); an empty path
  // is ignored, an equal path is not recorded twice and an entity already held keeps its
  // method.
  virtual void append(const OdDbFullSubentPath& path, const OdDbSelectionMethod* method = nullptr) = 0;
  virtual void append(const OdArray<OdDbObjectId>& ids, const OdDbSelectionMethod* method = nullptr) = 0;
  // The entity as a whole; nothing changes when it is already a member.
  virtual void append(const OdDbObjectId& id, const OdDbSelectionMethod* method = nullptr) = 0;
  // Removes the first equal path of the entity; an entity left without paths (also one held
  // as a whole) leaves the set.
  virtual void remove(const OdDbFullSubentPath& path) = 0;
  virtual void remove(const OdArray<OdDbObjectId>& ids) = 0;
  virtual void remove(const OdDbObjectId& id) = 0;
  virtual bool isMember(const OdDbFullSubentPath& path) const = 0;
  virtual bool isMember(const OdDbObjectId& id) const = 0;
  virtual OdSmartPtr<OdDbSelectionMethod> method(const OdDbObjectId& id) const = 0;

protected:
  OdDbSelectionSet();
};

// The ids of any selection set whose iterator is a database iterator, in iteration order;
// OdError eNotThatKindOfClass otherwise.
OdArray<OdDbObjectId> odDbSelectionSetObjectIds(const OdSelectionSet* set);
