// OdFdFieldEvaluator: the code that understands one kind of field code, supplied by a module
// through an evaluator loader. The database itself holds none.
#pragma once
#include "runtime/OdRxObject.h"
#include "runtime/OdString.h"

class OdDbDatabase;
class OdDbField;
class OdFdFieldResult;

class OdFdFieldEvaluator : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdFdFieldEvaluator);
  // Called before the field is compiled.
  virtual void initialize(OdDbField* field) = 0;
  // Each returns a result code and reports the field's result through the result object.
  virtual OdResult compile(OdDbField* field, OdDbDatabase* database, OdFdFieldResult* result) = 0;
  virtual OdResult evaluate(OdDbField* field, int option, OdDbDatabase* database, OdFdFieldResult* result) = 0;
  // The field's value as display text.
  virtual OdResult format(OdDbField* field, OdString& valueText) = 0;
};
typedef OdSmartPtr<OdFdFieldEvaluator> OdFdFieldEvaluatorPtr;
