// OdDbgLongTransactionReactor: the debug tracer of long transactions. Each notification hands
// traceMessage its name, then the dump of the long transaction (origin block, id mapping
// settings, one line per id pair); a check-out adds the origin list.
#pragma once
#include "database/services/OdApLongTransactionReactor.h"
#include "runtime/OdString.h"

class OdDbgLongTransactionReactor : public OdApLongTransactionReactor
{
public:
  void beginCheckOut(OdDbLongTransaction& longTransaction, OdArray<OdDbObjectId>& originList) override;
  void endCheckOut(OdDbLongTransaction& longTransaction) override;
  void beginCheckIn(OdDbLongTransaction& longTransaction) override;
  void endCheckIn(OdDbLongTransaction& longTransaction) override;
  void abortLongTransaction(OdDbLongTransaction& longTransaction) override;

  virtual void traceMessage(const OdString& line) = 0;
  // OdError_NotThatKindOfClass when the origin is no block table record; an origin that
  // does not open gives an empty name.
  void dumpLongTransaction(OdDbLongTransaction& longTransaction);

private:
  // The event's line, then the dump.
  void traceEvent(const char16_t* event, OdDbLongTransaction& longTransaction);
};
