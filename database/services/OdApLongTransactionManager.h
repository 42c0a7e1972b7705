// OdApLongTransactionManager: the one service of reference edits in a process. The database
// module keeps it in the system registry under "OdApLongTransactionManager" while it runs. The
// manager keeps its listeners and the classes whose objects may not be checked out.
#pragma once
#include "database/objects/OdDbObjectId.h"
#include "runtime/OdArray.h"
#include "runtime/OdResult.h"
#include "runtime/OdRxObject.h"

class OdApLongTransactionReactor;
class OdDbDatabase;
class OdDbIdMapping;
class OdRxClass;

class OdApLongTransactionManager : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdApLongTransactionManager);

  // Starts a reference edit: the entities of one block named before the first null id are
  // copied into the destination block (the ones after it join the work set as they are), and
  // a new long transaction of the destination drawing, its current one, holds the copies and
  // the id map; its id goes to longTransactionId. The entities may lie in the destination's
  // drawing, in an external drawing loaded into it (cut from its host while the copy is made)
  // or in any other drawing (copied in with BINDTYPE's handling of records met again). An
  // edited block reference inserts a temporary block meanwhile and the originals are hidden.
  // 5 for no ids or a destination that is not valid, 40 for a destination drawing loaded as an
  // external reference, 101 for an id that does not open, 187 for entities of different
  // blocks, 198 when an entity's class is filtered (its id joins errorMapping), 218 when a
  // listener refuses, the error code of a failing copy (193 for a transaction open in another
  // origin drawing). An object that is no entity raises OdError_NotThatKindOfClass.
  virtual OdResult checkOut(OdDbObjectId& longTransactionId, OdArray<OdDbObjectId>& objectIds,
                            const OdDbObjectId& destinationBlockId, OdDbIdMapping& errorMapping,
                            const OdDbObjectId& lockBlockRefId = OdDbObjectId()) = 0;
  // Ends the reference edit: the edited copies take the places and ids of their originals
  // (whose old states are erased) and, unless keepObjects, the work set is erased; the drawing
  // has no current long transaction afterwards and the long transaction is erased. 0, or
  // raises OdError (OdError_NotThatKindOfClass for an id that is no long transaction).
  virtual OdResult checkIn(const OdDbObjectId& longTransactionId, OdDbIdMapping& errorMapping,
                           bool keepObjects = false) = 0;
  // Throws the edit away: the originals show again, the work set is erased unless keepObjects
  // (entries added to it later stay), the destination's draw order and the edited reference's
  // block come back, the listeners hear of the abort, the drawing has no current long
  // transaction and the long transaction is erased. 0, or raises OdError
  // (OdError_NotThatKindOfClass for an id that is no long transaction).
  virtual OdResult abortLongTransaction(const OdDbObjectId& longTransactionId, bool keepObjects = false) = 0;
  // The current long transaction of the drawing (null for none).
  virtual OdDbObjectId currentLongTransactionFor(const OdDbDatabase* database) const = 0;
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

  OdResult checkOut(OdDbObjectId& longTransactionId, OdArray<OdDbObjectId>& objectIds,
                    const OdDbObjectId& destinationBlockId, OdDbIdMapping& errorMapping,
                    const OdDbObjectId& lockBlockRefId) override;
  OdResult checkIn(const OdDbObjectId& longTransactionId, OdDbIdMapping& errorMapping, bool keepObjects) override;
  OdResult abortLongTransaction(const OdDbObjectId& longTransactionId, bool keepObjects) override;
  OdDbObjectId currentLongTransactionFor(const OdDbDatabase* database) const override;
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
