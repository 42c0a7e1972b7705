// OdApLongTransactionManager: the one service of reference edits in a process. The database
// module keeps it in the system registry under "OdApLongTransactionManager" while it runs. The
// manager keeps its listeners and the classes whose objects may not be checked out.
#pragma once
#include "runtime/OdArray.h"
#include "runtime/OdResult.h"
#include "runtime/OdRxObject.h"

class OdApLongTransactionReactor;
class OdRxClass;

class OdApLongTransactionManager : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdApLongTransactionManager);

  // Appends the listener unless it is listed already (no reference is held).
  virtual void addReactor(OdApLongTransactionReactor* reactor) = 0;
  // Removes its first occurrence; nothing when absent.
  virtual void removeReactor(OdApLongTransactionReactor* reactor) = 0;
  // 20 for null, 39 for the object and entity base classes; 0 otherwise (a listed class once).
  virtual OdResult addClassFilter(OdRxClass* cls) = 0;
  // Whether that very class is listed (no derivation).
  virtual bool isFiltered(OdRxClass* cls) const = 0;
};
typedef OdSmartPtr<OdApLongTransactionManager> OdApLongTransactionManagerPtr;

class OdApLongTransactionManagerImpl : public OdApLongTransactionManager
{
public:
  // No listeners; the proxy object and proxy entity classes filtered (those registered).
  OdApLongTransactionManagerImpl();
  ~OdApLongTransactionManagerImpl() override;

  void addReactor(OdApLongTransactionReactor* reactor) override;
  void removeReactor(OdApLongTransactionReactor* reactor) override;
  OdResult addClassFilter(OdRxClass* cls) override;
  bool isFiltered(OdRxClass* cls) const override;

  // The id map of a check-in kept in an ordered map, and the translating filer that swaps
  // owned objects with their counterparts (OdApLongTransactionSwapping.h).
  class CombinedIdMapping;
  class CombinedIdMappingIterator;
  class SwappingFiler;

  const OdArray<OdApLongTransactionReactor*>& reactors() const { return m_reactors; }
  const OdArray<OdRxClass*>& classFilters() const { return m_classFilters; }

private:
  OdArray<OdApLongTransactionReactor*> m_reactors;
  OdArray<OdRxClass*> m_classFilters;
};

// The manager in the system registry, or null (no reference is added).
OdApLongTransactionManager* odApLongTransactionManager();
// The module's steps: a new manager goes into the registry, which holds its only reference;
// removal from the registry destroys it.
void odApCreateLongTransactionManager();
void odApRemoveLongTransactionManager();
