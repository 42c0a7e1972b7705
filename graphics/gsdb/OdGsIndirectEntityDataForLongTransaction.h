// OdGsIndirectEntityDataForLongTransaction: the long-transaction data of the drawing
// databases' accessor. It keeps no state.
#pragma once
#include "graphics/gi/OdGiIndirectEntityDataForLongTransaction.h"

// Answers questions about a long transaction from the object passed to each call, with null or
// false when it is not one. managerId is the exception: it works from the database of the given
// id.
class OdGsIndirectEntityDataForLongTransaction : public OdGiIndirectEntityDataForLongTransaction
{
public:
  int dataVersion() const override { return 1; }
  OdDbStub* blockId(const OdRxObject* transaction) const override;
  bool isInWorkSet(const OdRxObject* transaction, OdDbStub* id) const override;
  WorkSetIteratorPtr newWorkSetIterator(const OdRxObject* transaction, bool includeRemoved,
                                        bool includeSecondary) const override;
  OdDbStub* managerId(const OdRxObject* transaction, OdDbStub* id) const override;
};
