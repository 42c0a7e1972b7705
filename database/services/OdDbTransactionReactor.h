// OdDbTransactionReactor: hears when a database's transactions start, end and abort, and
// when two transaction-resident objects exchange their ids. Every notification does nothing
// by default. The database holds no reference to an attached reactor: the client keeps it
// alive while attached.
#pragma once
#include "runtime/OdRxObject.h"

class OdDbDatabase;
class OdDbObject;

class OdDbTransactionReactor : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdDbTransactionReactor);

  virtual void transactionAboutToStart(OdDbDatabase* database);
  virtual void transactionStarted(OdDbDatabase* database);
  virtual void transactionAboutToEnd(OdDbDatabase* database);
  virtual void transactionEnded(OdDbDatabase* database);
  virtual void transactionAboutToAbort(OdDbDatabase* database);
  virtual void transactionAborted(OdDbDatabase* database);
  virtual void endCalledOnOutermostTransaction(OdDbDatabase* database);
  virtual void objectIdSwapped(const OdDbObject* transResObject, const OdDbObject* otherObject,
                               OdDbDatabase* database);
};
