// The notifications of a transaction reactor all return at once unless overridden.
#include "database/services/OdDbTransactionReactor.h"

#include "runtime/OdRxClass.h"

// Gives the notifications bodies that touch neither the database nor the objects passed to them,
// so a derived reactor overrides just those it needs and loses nothing by not calling the base;
// the run-time class descends from OdRxObject.
KIT_RX_DEFINE(OdDbTransactionReactor, OdRxObject)

void OdDbTransactionReactor::transactionAboutToStart(OdDbDatabase*) {}
void OdDbTransactionReactor::transactionStarted(OdDbDatabase*) {}
void OdDbTransactionReactor::transactionAboutToEnd(OdDbDatabase*) {}
void OdDbTransactionReactor::transactionEnded(OdDbDatabase*) {}
void OdDbTransactionReactor::transactionAboutToAbort(OdDbDatabase*) {}
void OdDbTransactionReactor::transactionAborted(OdDbDatabase*) {}
void OdDbTransactionReactor::endCalledOnOutermostTransaction(OdDbDatabase*) {}
void OdDbTransactionReactor::objectIdSwapped(const OdDbObject*, const OdDbObject*, OdDbDatabase*) {}
