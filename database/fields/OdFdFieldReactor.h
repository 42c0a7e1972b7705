// OdFdFieldReactor: hears when the field engine begins and ends an evaluation run. Both
// notifications do nothing by default.
#pragma once
#include "runtime/OdRxObject.h"

class OdDbDatabase;

class OdFdFieldReactor : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdFdFieldReactor);
  virtual void beginEvaluateFields(int option, OdDbDatabase* database);
  virtual void endEvaluateFields(int option, OdDbDatabase* database);
};
