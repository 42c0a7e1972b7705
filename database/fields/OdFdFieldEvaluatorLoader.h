// OdFdFieldEvaluatorLoader: what a module registers with the field engine to hand out its
// evaluators, by evaluator id or for a field (which may fill in the id).
#pragma once
#include "database/fields/OdFdFieldEvaluator.h"

class OdFdFieldEvaluatorLoader : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdFdFieldEvaluatorLoader);
  virtual OdFdFieldEvaluator* getEvaluator(const OdString& evaluatorId) = 0;
  virtual OdFdFieldEvaluator* findEvaluator(OdDbField* field, OdString& evaluatorId) = 0;
};
