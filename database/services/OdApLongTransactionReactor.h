// OdApLongTransactionReactor: a listener of the long-transaction manager. Each notification
// does nothing here; a listener may refuse a check-out by calling veto from beginCheckOut.
#pragma once
#include "database/objects/OdDbObjectId.h"
#include "runtime/OdArray.h"
#include "runtime/OdRxObject.h"

class OdDbLongTransaction;

class OdApLongTransactionReactor : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdApLongTransactionReactor);

  virtual void beginCheckOut(OdDbLongTransaction& longTransaction, OdArray<OdDbObjectId>& originList);
  virtual void endCheckOut(OdDbLongTransaction& longTransaction);
  virtual void beginCheckIn(OdDbLongTransaction& longTransaction);
  virtual void endCheckIn(OdDbLongTransaction& longTransaction);
  virtual void abortLongTransaction(OdDbLongTransaction& longTransaction);

  // Refuses the check-out being begun; 0.
  OdResult veto()
  {
    m_vetoed = true;
    return eOk;
  }
  bool isVetoed() const { return m_vetoed; }
  void clearVeto() { m_vetoed = false; }

private:
  bool m_vetoed = false;
};
