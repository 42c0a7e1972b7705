// OdSelectionSet: the generic selection-set interface over database stubs: the entities a
// command works on, in the order they were added, each with how it was selected and the
// sub-entity paths picked of it.
#pragma once
#include "runtime/OdRxObject.h"

class OdDbBaseFullSubentPath;
class OdDbSelectionMethod;
class OdDbStub;
class OdSelectionSetIterator;

class OdSelectionSet : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdSelectionSet);
  ~OdSelectionSet() override;

  // The database the set belongs to (borrowed).
  virtual OdRxObject* baseDatabase() const = 0;
  // A new walk positioned on the first entity.
  virtual OdSmartPtr<OdSelectionSetIterator> newIterator() const = 0;
  virtual OdUInt32 numEntities() const = 0;
  // Adds every entity and path of the other set; OdError eNotThatKindOfClass when its
  // iterator is not a database iterator.
  virtual void append(const OdSelectionSet* other) = 0;
  virtual void append(const OdDbBaseFullSubentPath& path, const OdDbSelectionMethod* method = nullptr) = 0;
  virtual void append(OdDbStub* id, const OdDbSelectionMethod* method = nullptr) = 0;
  // Takes the other set's paths and then its entities that are left without paths.
  virtual void remove(const OdSelectionSet* other) = 0;
  virtual void remove(const OdDbBaseFullSubentPath& path) = 0;
  virtual void remove(OdDbStub* id) = 0;
  virtual bool isMember(const OdDbBaseFullSubentPath& path) const = 0;
  virtual bool isMember(OdDbStub* id) const = 0;
  // How the entity was selected (an added reference); null when it is not in the set.
  virtual OdSmartPtr<OdDbSelectionMethod> method(OdDbStub* id) const = 0;
  virtual void clear() = 0;

protected:
  OdSelectionSet();
};
typedef OdSmartPtr<OdSelectionSet> OdSelectionSetPtr;
