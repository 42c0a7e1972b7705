// The long-transaction data of the drawing databases' accessor.
#include "graphics/gsdb/OdGsIndirectEntityDataForLongTransaction.h"
#include "database/services/OdApLongTransactionManager.h"
#include "database/services/OdDbLongTransaction.h"
#include "database/services/OdDbLongTransWorkSetIterator.h"
#include "graphics/gsdb/OdGsIndirectEntityAccessorForDbDatabase.h"

namespace
{
// The result is built before the local opened is destroyed, so an object held there outlives the
// cast. Callers must test the result for null.
OdDbLongTransactionPtr transactionOf(const OdRxObject* object)
{
  OdRxObjectPtr opened;
  return OdDbLongTransaction::castFrom(OdGsIndirectEntityAccessorForDbDatabase::objectOf(object, opened));
}

// Without the removed entries the erased objects are left out too.
class WorkSetWalk : public OdGiIndirectEntityDataForLongTransaction::WorkSetIterator
{
public:
  // Skipping here as well as in step() keeps one rule: the walk is either done or on an entry it
  // may show. With includeRemoved false and entries A (erased), B, C (erased), it starts on B and
  // one step ends it.
  WorkSetWalk(OdDbLongTransWorkSetIteratorPtr walk, bool includeRemoved) : m_walk(walk), m_includeRemoved(includeRemoved)
  {
    skipErased();
  }
  bool done() const override { return m_walk->isDone(); }
  void step() override
  {
    m_walk->moveNext();
    skipErased();
  }
  // Makes no end check of its own, so test done() first.
  OdDbStub* objectId() const override { return m_walk->currentId().stub(); }

private:
  // isDone() is tested before currentIsErased(), so no entry is asked for past the end.
  void skipErased()
  {
    while (!m_includeRemoved && !m_walk->isDone() && m_walk->currentIsErased()) m_walk->moveNext();
  }
  OdDbLongTransWorkSetIteratorPtr m_walk;
  bool m_includeRemoved;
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
  // No transaction gives a null pointer, not an empty walk; check it before calling done().
  if (lt.isNull()) return WorkSetIteratorPtr();
  // includeRemoved is used twice: by the work set's own iterator, and by the wrapper to decide on
  // erased objects.
  return std::make_shared<WorkSetWalk>(lt->createWorkSetIterator(includeRemoved, includeSecondary), includeRemoved);
}

// The transaction argument is ignored: id serves only to find the database whose current long
// transaction is returned. A null id or an absent manager gives null.
OdDbStub* OdGsIndirectEntityDataForLongTransaction::managerId(const OdRxObject*, OdDbStub* id) const
{
  OdApLongTransactionManager* manager = odApLongTransactionManager();
  return id && manager ? manager->currentLongTransactionFor(OdDbObjectId(id).database()).stub() : nullptr;
}
