// OdFdFieldEngine: the broker between fields and the evaluators that modules register
// through their loaders, and the evaluation of many fields at once. One engine per process,
// kept in the system registry under "FieldEngine" while the database module runs; it holds
// no reference to a registered loader or reactor.
#pragma once
#include "database/objects/OdDbObjectId.h"
#include "runtime/OdArray.h"
#include "runtime/OdRxObject.h"
#include "runtime/OdString.h"

class OdDbDatabase;
class OdDbField;
class OdFdFieldEvaluator;
class OdFdFieldEvaluatorLoader;
class OdFdFieldReactor;

class OdFdFieldEngine : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdFdFieldEngine);
  // A loader registered twice keeps one entry; an unknown one is not removed.
  virtual void registerEvaluatorLoader(OdFdFieldEvaluatorLoader* loader) = 0;
  virtual void unregisterEvaluatorLoader(OdFdFieldEvaluatorLoader* loader) = 0;
  virtual int evaluatorLoaderCount() const = 0;
  // Null at or past the count.
  virtual OdFdFieldEvaluatorLoader* evaluatorLoaderAt(int index) const = 0;
  // The first answer of the loaders in registration order; null when none answers.
  virtual OdFdFieldEvaluator* getEvaluator(const OdString& evaluatorId) const = 0;
  virtual OdFdFieldEvaluator* findEvaluator(OdDbField* field, OdString& evaluatorId) const = 0;
  virtual void addFieldReactor(OdFdFieldReactor* reactor) = 0;
  virtual void removeFieldReactor(OdFdFieldReactor* reactor) = 0;
  // The reactors, for a run's notifications.
  virtual const OdArray<OdFdFieldReactor*>& fieldReactors() const = 0;
};
typedef OdSmartPtr<OdFdFieldEngine> OdFdFieldEnginePtr;

// The engine of the system registry; null when there is none; OdError_NotThatKindOfClass
// for an entry of another class.
OdFdFieldEnginePtr odfdGetFieldEngine();
// The database module's start and stop: the engine into the registry and out again.
void odfdCreateFieldEngine();
void odfdRemoveFieldEngine();

// Evaluates fields: those of the field list when given, else the fields attached to the
// listed objects (and to what they refer to through hard references, one level), else
// every field of the database's "ACAD_FIELDLIST". Flag bit 1 adds the nested fields; nested
// fields go before the fields that own them. A non-empty evaluator id keeps only its fields.
// Returns eInvalidInput when there is nothing to collect from (the counters untouched),
// else eOk; the single evaluations' results are not passed on.
OdResult odfdEvaluateFields(OdDbDatabase* database, int option, const OdArray<OdDbObjectId>* objectIds = nullptr,
                            const OdArray<OdDbObjectId>* fieldIds = nullptr, const OdString& evaluatorId = OdString(),
                            int flags = 0, int* foundCount = nullptr, int* evaluatedCount = nullptr);
