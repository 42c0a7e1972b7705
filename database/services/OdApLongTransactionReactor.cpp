// OdApLongTransactionReactor: the empty notifications of a long-transaction listener.
#include "database/services/OdApLongTransactionReactor.h"
#include "runtime/OdRxClass.h"

KIT_RX_DEFINE(OdApLongTransactionReactor, OdRxObject);

void OdApLongTransactionReactor::beginCheckOut(OdDbLongTransaction&, OdArray<OdDbObjectId>&) {}
void OdApLongTransactionReactor::endCheckOut(OdDbLongTransaction&) {}
void OdApLongTransactionReactor::beginCheckIn(OdDbLongTransaction&) {}
void OdApLongTransactionReactor::endCheckIn(OdDbLongTransaction&) {}
void OdApLongTransactionReactor::abortLongTransaction(OdDbLongTransaction&) {}
