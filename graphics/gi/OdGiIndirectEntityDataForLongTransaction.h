// OdGiIndirectEntityDataForLongTransaction: what the graphics system asks about a long
// transaction (a reference edit): the block it edits in and its work set. The transaction
// argument is the long transaction or a drawable that stands for it.
#pragma once
#include <memory>
#include "graphics/gi/OdGiIndirectEntityDataBase.h"

class OdDbStub;
class OdRxObject;

class OdGiIndirectEntityDataForLongTransaction : public OdGiIndirectEntityDataBase
{
public:
  // A walk over the work set.
  class WorkSetIterator
  {
  public:
    virtual ~WorkSetIterator() = default;
    virtual bool done() const = 0;
    virtual void step() = 0;
    virtual OdDbStub* objectId() const = 0;
  };
  typedef std::shared_ptr<WorkSetIterator> WorkSetIteratorPtr;

  // The block the transaction's objects are edited in (null for none).
  virtual OdDbStub* blockId(const OdRxObject* transaction) const = 0;
  // The id is a member of the work set (not removed, its object not erased).
  virtual bool isInWorkSet(const OdRxObject* transaction, OdDbStub* id) const = 0;
  // The work set in id order; the flags choose removed entries and the objects brought in
  // with the members (null for none).
  virtual WorkSetIteratorPtr newWorkSetIterator(const OdRxObject* transaction, bool includeRemoved,
                                                bool includeSecondary) const = 0;
  // The current long transaction of the drawing of the id, as the long-transaction manager
  // gives it (null for none).
  virtual OdDbStub* managerId(const OdRxObject* transaction, OdDbStub* id) const = 0;
};
