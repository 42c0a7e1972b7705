// The long-transaction data of the drawing databases' accessor.
#include "graphics/gs/db/OdGsIndirectEntityDataForLongTransaction.h"
#include "database/services/OdApLongTransactionManager.h"
#include "database/services/OdDbLongTransaction.h"
#include "database/services/OdDbLongTransactionWorkSetIterator.h"
#include "graphics/gs/db/OdGsIndirectEntityAccessorForDbDatabase.h"

namespace
{
// Reads a long transaction, its destination block and its work set for the graphics side, turning
// database ids into stubs. Queries on a transaction go through transactionOf, where the local
// holder keeps an object opened by objectOf alive until the returned pointer has its own hold. An
// object that is no long transaction gives null or false. managerId takes another path and starts
// from an id's database.
OdDbLongTransactionPtr transactionOf(const OdRxObject* object)
{
  OdRxObjectPtr opened;
  return OdDbLongTransaction::castFrom(OdGsIndirectEntityAccessorForDbDatabase::objectOf(object, opened));
}

class WorkSetWalk : public OdGiIndirectEntityDataForLongTransaction::WorkSetIterator
{
public:
  // The walk holds the database iterator by counted pointer, so it stays usable after the
  // transaction pointer in newWorkSetIterator has gone.
  explicit WorkSetWalk(OdDbLongTransactionWorkSetIteratorPtr walk) : m_walk(walk) {}
  bool done() const override { return m_walk->done(); }
  void step() override { m_walk->step(); }
  OdDbStub* objectId() const override { return m_walk->objectId().stub(); }

private:
  OdDbLongTransactionWorkSetIteratorPtr m_walk;
};
}  // namespace

OdDbStub* OdGsIndirectEntityDataForLongTransaction::blockId(const OdRxObject* transaction) const
{
  OdDbLongTransactionPtr lt = transactionOf(transaction);
  return lt.isNull() ? nullptr : lt->destinationBlock().stub();
}

bool OdGsIndirectEntityDataForLongTransaction::isInWorkSet(const OdRxObject* transaction, OdDbStub* id) const
{
  OdDbLongTransactionPtr lt = transactionOf(transaction);
  return !lt.isNull() && lt->hasWorkSetEntry(OdDbObjectId(id));
}

OdGiIndirectEntityDataForLongTransaction::WorkSetIteratorPtr OdGsIndirectEntityDataForLongTransaction::newWorkSetIterator(
    const OdRxObject* transaction, bool includeRemoved, bool includeSecondary) const
{
  OdDbLongTransactionPtr lt = transactionOf(transaction);
  if (lt.isNull()) return WorkSetIteratorPtr();
  return std::make_shared<WorkSetWalk>(lt->newWorkSetIterator(includeRemoved, includeSecondary));
}

// The transaction argument is ignored: the id serves to find its database, and the result is that
// database's current long transaction. A null id or an absent manager gives null.
OdDbStub* OdGsIndirectEntityDataForLongTransaction::managerId(const OdRxObject*, OdDbStub* id) const
{
  OdApLongTransactionManager* manager = odApLongTransactionManager();
  return id && manager ? manager->currentLongTransactionFor(OdDbObjectId(id).database()).stub() : nullptr;
}
