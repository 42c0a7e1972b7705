// OdDbgTransactionReactor: the lines of the transaction tracer. Before a transaction starts
// and after it ended or was aborted the database's count does not hold it: its depth is the
// count plus one.
#include "commands/excustobjs/OdDbgTransactionReactor.h"

#include "commands/excustobjs/OdDbgDatabaseReactor.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/objects/OdDbHandle.h"
#include "database/objects/OdDbObject.h"
#include "runtime/OdRxClass.h"

namespace
{
// Makes the line for the six start, end and abort notifications. The depth printed is
// numActiveTransactions() plus extra, so that both lines of a pair name the same transaction. With
// two transactions open, a third about to start prints 2 + 1 = #3, and once started it prints 3 +
// 0 = #3.
void trace(OdDbgTransactionReactor* tracer, OdDbDatabase* database, int extra, const char16_t* event)
{
  OdString line;
  // The values must stay in the order of the placeholders: address, depth, event. An address
  // shorter than eight hex digits is padded with zeros.
  line.format(u"[TRANSACT_REACTOR] : Database <0x%08X> transaction #%d %ls.", odDbgAddress(database),
              database->numActiveTransactions() + extra, event);
  tracer->traceMessage(line);
}
}  // namespace

void OdDbgTransactionReactor::transactionAboutToStart(OdDbDatabase* database) { trace(this, database, 1, u"about to start"); }
void OdDbgTransactionReactor::transactionStarted(OdDbDatabase* database) { trace(this, database, 0, u"started"); }
void OdDbgTransactionReactor::transactionAboutToEnd(OdDbDatabase* database) { trace(this, database, 0, u"about to end"); }
// The ended transaction has already left the count, so with a count of 2 its depth is 2 + 1 = 3,
// the same number that the "about to end" line printed from a count of 3.
void OdDbgTransactionReactor::transactionEnded(OdDbDatabase* database) { trace(this, database, 1, u"ended"); }
void OdDbgTransactionReactor::transactionAboutToAbort(OdDbDatabase* database) { trace(this, database, 0, u"about to abort"); }
void OdDbgTransactionReactor::transactionAborted(OdDbDatabase* database) { trace(this, database, 1, u"aborted"); }
void OdDbgTransactionReactor::endCalledOnOutermostTransaction(OdDbDatabase*)
{
  traceMessage(OdString(u"[TRANSACT_REACTOR] : End called on outermost transaction."));
}
// Both objects are dereferenced for their class and id, so neither pointer may be null.
void OdDbgTransactionReactor::objectIdSwapped(const OdDbObject* transResObject, const OdDbObject* otherObject, OdDbDatabase*)
{
  OdString line;
  // A string returned by value here lives until the end of this statement, so the c_str() pointers
  // stay valid while format reads them. Kept in pointer variables beforehand, they could dangle.
  line.format(u"[TRANSACT_REACTOR] : Transaction-resident object %ls<%ls> is swapped with transaction-resident object "
              u"%ls<%ls>.",
              transResObject->isA()->getClassName().c_str(), odDbHandleToStr(transResObject->objectId().getHandle()).c_str(),
              otherObject->isA()->getClassName().c_str(), odDbHandleToStr(otherObject->objectId().getHandle()).c_str());
  traceMessage(line);
}
