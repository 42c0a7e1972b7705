// OdDbgTransactionReactor: the debug tracer of a database's transactions, one line
// "[TRANSACT_REACTOR] : ..." per notification, handed to traceMessage. The number after "#" is
// the nesting depth of the transaction concerned.
#pragma once
#include "database/services/OdDbTransactionReactor.h"

class OdDbgTransactionReactor : public OdDbTransactionReactor
{
public:
  void transactionAboutToStart(OdDbDatabase* database) override;
  void transactionStarted(OdDbDatabase* database) override;
  void transactionAboutToEnd(OdDbDatabase* database) override;
  void transactionEnded(OdDbDatabase* database) override;
  void transactionAboutToAbort(OdDbDatabase* database) override;
  void transactionAborted(OdDbDatabase* database) override;
  void endCalledOnOutermostTransaction(OdDbDatabase* database) override;
  // Reads both objects' ids, which needs them open for reading.
  void objectIdSwapped(const OdDbObject* transResObject, const OdDbObject* otherObject, OdDbDatabase* database) override;

  virtual void traceMessage(const OdString& line) = 0;
};
