// The field engine, its registry entry, the run-time classes of its interfaces, and the
// evaluation runs over many fields.
#include "database/fields/OdFdFieldEngine.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "database/core/database/OdDbDatabase.h"
#include "database/fields/OdDbField.h"
#include "database/fields/OdDbFieldList.h"
#include "database/fields/OdFdFieldEvaluatorLoader.h"
#include "database/fields/OdFdFieldReactor.h"
#include "database/fields/OdFdFieldResult.h"
#include "database/filing/OdIdFiler.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbStub.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxRuntime.h"

namespace
{
// Brokers between fields and the evaluators supplied by modules, and runs evaluations over many
// fields. A single engine object sits in the system registry; loaders answer evaluator lookups
// through it and reactors hear each run begin and end. A run collects field ids from one source,
// may add nested fields, orders them so that nested ones come first, filters by evaluator id, then
// opens each field for write and lets it evaluate itself. The registry entry has to be created
// before lookups can find an engine, but a run also works without one and then notifies nobody.
const OdChar kRegistryKey[] = u"FieldEngine";

class OdFdFieldEngineImpl : public OdFdFieldEngine
{
public:
  void registerEvaluatorLoader(OdFdFieldEvaluatorLoader* loader) override
  {
    if (loader && !m_loaders.contains(loader)) m_loaders.append(loader);
  }
  void unregisterEvaluatorLoader(OdFdFieldEvaluatorLoader* loader) override { m_loaders.remove(loader); }
  int evaluatorLoaderCount() const override { return int(m_loaders.size()); }
  OdFdFieldEvaluatorLoader* evaluatorLoaderAt(int index) const override
  {
    // The sign is tested before the conversion to unsigned; an index of -1 would otherwise become
    // 4294967295.
    return index >= 0 && OdUInt32(index) < m_loaders.size() ? m_loaders[OdUInt32(index)] : nullptr;
  }
  OdFdFieldEvaluator* getEvaluator(const OdString& evaluatorId) const override
  {
    // Registration order decides: when two loaders know the same id, the one registered earlier
    // supplies the evaluator and the later one is not asked.
    for (OdFdFieldEvaluatorLoader* loader : m_loaders)
      if (OdFdFieldEvaluator* evaluator = loader->getEvaluator(evaluatorId)) return evaluator;
    return nullptr;
  }
  OdFdFieldEvaluator* findEvaluator(OdDbField* field, OdString& evaluatorId) const override
  {
    // The same id string goes to each loader in turn, so the one that answers can fill it in for
    // the caller.
    for (OdFdFieldEvaluatorLoader* loader : m_loaders)
      if (OdFdFieldEvaluator* evaluator = loader->findEvaluator(field, evaluatorId)) return evaluator;
    return nullptr;
  }
  void addFieldReactor(OdFdFieldReactor* reactor) override
  {
    if (reactor && !m_reactors.contains(reactor)) m_reactors.append(reactor);
  }
  void removeFieldReactor(OdFdFieldReactor* reactor) override { m_reactors.remove(reactor); }
  // This is the live array, which changes as reactors come and go; tellReactors copies it before
  // calling out.
  const OdArray<OdFdFieldReactor*>& fieldReactors() const override { return m_reactors; }

private:
  // Raw pointers: a loader has to be unregistered before it is destroyed, since lookups call
  // through each entry.
  OdArray<OdFdFieldEvaluatorLoader*> m_loaders;  // no references held
  OdArray<OdFdFieldReactor*> m_reactors;         // no references held
};

OdRxObjectPtr newFieldEngine() { return OdRxObjectImpl<OdFdFieldEngineImpl>::createObject(); }

// Collects the ids an object files as hard references, each once, after those collected.
class HardIdCollector : public OdIdFiler
{
public:
  HardIdCollector(OdDbDatabase* database, std::vector<OdDbObjectId>& ids, std::unordered_set<OdDbStub*>& seen)
      : m_pDatabase(database), m_ids(ids), m_seen(seen)
  {
  }
  void addRef() override {}
  void release() override {}
  OdDbDatabase* database() const override { return m_pDatabase; }
  void writeSoftOwnershipId(const OdDbObjectId&) override {}
  void writeSoftPointerId(const OdDbObjectId&) override {}
  void writeHardOwnershipId(const OdDbObjectId& id) override { add(id); }
  void writeHardPointerId(const OdDbObjectId& id) override { add(id); }

private:
  void add(const OdDbObjectId& id)
  {
    // The insert both tests and records the stub, so a second reference to the same object adds
    // nothing.
    if (id.isValid() && m_seen.insert(id.stub()).second) m_ids.push_back(id);
  }
  OdDbDatabase* m_pDatabase;
  std::vector<OdDbObjectId>& m_ids;
  std::unordered_set<OdDbStub*>& m_seen;
};

// The fields of a run, by the first source given; false when there is none to collect from.
bool collectFields(OdDbDatabase* database, const OdArray<OdDbObjectId>* objectIds,
                   const OdArray<OdDbObjectId>* fieldIds, std::vector<OdDbObjectId>& fields)
{
  // A given array counts as a source even when empty: the run then finds no fields and still
  // returns eOk. The ids are taken as they are, repeats included.
  if (fieldIds) {
    fields.assign(fieldIds->begin(), fieldIds->end());
    return true;
  }
  if (objectIds) {
    std::vector<OdDbObjectId> objects;
    std::unordered_set<OdDbStub*> seen;
    // The loop walks the caller's array while the collector appends to the separate objects list,
    // so referenced objects are not expanded in turn. If A is listed and refers hard to B, and B
    // to C, objects becomes A, B and C is not reached.
    for (const OdDbObjectId& id : *objectIds) {
      if (id.isNull() || !seen.insert(id.stub()).second) continue;
      objects.push_back(id);
      OdDbObjectPtr object = id.openObject();
      if (object.isNull()) continue;
      HardIdCollector collector(database ? database : id.database(), objects, seen);
      object->writeDwgFields(&collector);
    }
    // Covers the listed objects and those they refer to; one that cannot be opened or has no field
    // dictionary is passed over.
    for (const OdDbObjectId& id : objects) {
      OdDbObjectPtr object = id.openObject();
      if (object.isNull()) continue;
      OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(object->getFieldDictionary().openObject().get());
      if (dictionary.isNull()) continue;
      for (OdDbDictionaryIteratorPtr it = dictionary->newIterator(); !it->done(); it->next())
        fields.push_back(it->objectId());
    }
    return true;
  }
  if (!database) return false;
  OdDbDictionaryPtr named = OdDbDictionary::castFrom(database->getNamedObjectsDictionaryId().openObject().get());
  // A missing entry means there is nothing to collect from and gives false, while an entry that is
  // not a field list raises an error below.
  const OdDbObjectId listId = named.isNull() ? OdDbObjectId() : named->getAt(OD_T("ACAD_FIELDLIST"));
  if (listId.isNull()) return false;
  OdDbObjectPtr object = listId.openObject();
  OdDbFieldListPtr list = OdDbFieldList::castFrom(object.get());
  if (list.isNull()) throw OdError_NotThatKindOfClass(object.isNull() ? nullptr : object->isA(), OdDbFieldList::desc());
  for (OdUInt32 i = 0; i < list->count(); ++i) {
    const OdDbObjectId id = list->idAt(i);
    // The list can still name erased fields; they are left out here.
    if (!id.isNull() && !id.isErased()) fields.push_back(id);
  }
  return true;
}

// The nested fields of the list, each once, appended after it (their own nested ones first
// found, then added in the same way).
void addNestedFields(std::vector<OdDbObjectId>& fields)
{
  // Works level by level. With A in the list, children B and C, and D under B, the first pass
  // appends B and C, the second D, giving A, B, C, D. The set holds every id already in the list,
  // so a field reached twice is added once and a cycle of children ends the loop.
  std::unordered_set<OdDbStub*> listed;
  for (const OdDbObjectId& id : fields) listed.insert(id.stub());
  std::vector<OdDbObjectId> level(fields);
  while (!level.empty()) {
    std::vector<OdDbObjectId> found;
    for (const OdDbObjectId& id : level) {
      OdDbFieldPtr field = OdDbField::castFrom(id.openObject().get());
      if (field.isNull()) continue;
      for (OdUInt32 i = 0; i < field->childCount(); ++i) {
        OdDbFieldPtr child = field->getChild(i, OdDbObject::kForRead);
        if (!child.isNull() && listed.insert(child->objectId().stub()).second) found.push_back(child->objectId());
      }
    }
    fields.insert(fields.end(), found.begin(), found.end());
    // The children just found become the next level; a pass that finds none leaves it empty and
    // stops the loop.
    level.swap(found);
  }
}

// Nested fields before the fields that own them, directly or through other owners; others
// keep their order. Each field's rank is the number of owners of the list above it.
void sortNestedFirst(std::vector<OdDbObjectId>& fields)
{
  std::unordered_set<OdDbStub*> listed;
  for (const OdDbObjectId& id : fields) listed.insert(id.stub());
  std::vector<std::pair<int, OdDbObjectId>> ranked;
  for (const OdDbObjectId& id : fields) {
    int depth = 0;
    std::unordered_set<OdDbStub*> walked;
    OdDbObjectId owner = id.isNull() ? OdDbObjectId() : id.stub()->ownerId();
    // Climbs the whole owner chain, since objects that are not in the list may stand between a
    // field and its owning field. The walked set stops the climb if the chain loops back on
    // itself.
    while (!owner.isNull() && walked.insert(owner.stub()).second) {
      if (listed.count(owner.stub())) ++depth;
      owner = owner.stub()->ownerId();
    }
    // The depth is negated so that an ascending sort puts the deepest first: for P, C with C owned
    // below P, the ranks are 0 and -1 and the order becomes C, P.
    ranked.emplace_back(-depth, id);
  }
  // The sort must be stable and compare ranks alone, or fields of equal depth would lose their
  // order.
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const std::pair<int, OdDbObjectId>& a, const std::pair<int, OdDbObjectId>& b) {
                     return a.first < b.first;
                   });
  for (size_t i = 0; i < ranked.size(); ++i) fields[i] = ranked[i].second;
}

// Calls each reactor from a copy of the list, so a callback may add or remove reactors without
// upsetting the loop. Membership is checked again before each call: one removed meanwhile is
// skipped, and one added meanwhile waits for the next notification.
template <class Call>
void tellReactors(OdFdFieldEngine* engine, Call call)
{
  if (!engine) return;
  const OdArray<OdFdFieldReactor*> snapshot = engine->fieldReactors();
  for (OdFdFieldReactor* reactor : snapshot)
    if (engine->fieldReactors().contains(reactor)) call(reactor);
}
}  // namespace

KIT_RX_DEFINE(OdFdFieldEvaluator, OdRxObject)
KIT_RX_DEFINE(OdFdFieldEvaluatorLoader, OdRxObject)
KIT_RX_DEFINE(OdFdFieldReactor, OdRxObject)
KIT_RX_DEFINE_CONS(OdFdFieldEngine, OdRxObject, newFieldEngine)
KIT_RX_DEFINE(OdFdFieldResult, OdRxObject)

void OdFdFieldReactor::beginEvaluateFields(int, OdDbDatabase*) {}
void OdFdFieldReactor::endEvaluateFields(int, OdDbDatabase*) {}

void OdFdFieldResultImpl::setFieldValue(const OdValue* value)
{
  // A null value only turns the data type to unknown; the unit type and format of the stored value
  // remain.
  if (value) m_value.set(*value);
  else m_value.reset();
}

void OdFdFieldResultImpl::setEvaluationStatus(int status, int errorCode, const OdString& message)
{
  m_status = status;
  m_errorCode = errorCode;
  m_errorMessage = message;
}

OdFdFieldEnginePtr odfdGetFieldEngine()
{
  if (!odRuntimeIsRunning()) return OdFdFieldEnginePtr();
  OdRxDictionary* registry = odRuntimeRegistry();
  OdRxObjectPtr entry = registry ? registry->valueByKey(OdString(kRegistryKey)) : OdRxObjectPtr();
  if (entry.isNull()) return OdFdFieldEnginePtr();
  OdFdFieldEnginePtr engine = OdFdFieldEngine::castFrom(entry.get());
  if (engine.isNull()) throw OdError_NotThatKindOfClass(entry->isA(), OdFdFieldEngine::desc());
  return engine;
}

void odfdCreateFieldEngine()
{
  // Replacing an existing entry starts with an empty engine; loaders and reactors registered with
  // the earlier one are not carried over.
  if (OdRxDictionary* registry = odRuntimeRegistry()) registry->insertOrReplace(OdString(kRegistryKey), newFieldEngine().get());
}

void odfdRemoveFieldEngine()
{
  if (!odRuntimeIsRunning()) return;
  if (OdRxDictionary* registry = odRuntimeRegistry()) registry->eraseByKey(OdString(kRegistryKey));
}

OdResult odfdEvaluateFields(OdDbDatabase* database, int option, const OdArray<OdDbObjectId>* objectIds,
                            const OdArray<OdDbObjectId>* fieldIds, const OdString& evaluatorId, int flags,
                            int* foundCount, int* evaluatedCount)
{
  std::vector<OdDbObjectId> fields;
  if (!collectFields(database, objectIds, fieldIds, fields)) return eInvalidInput;
  // Nested fields are added before the evaluator filter, so a nested field that matches stays even
  // when its owner is filtered out.
  if (flags & 1) addNestedFields(fields);
  sortNestedFirst(fields);
  if (!evaluatorId.isEmpty()) {
    fields.erase(std::remove_if(fields.begin(), fields.end(),
                                [&](const OdDbObjectId& id) {
                                  OdDbFieldPtr field = OdDbField::castFrom(id.openObject().get());
                                  return field.isNull() || field->evaluatorId().compareNoCase(evaluatorId) != 0;
                                }),
                 fields.end());
  }
  // The smart pointer keeps the engine alive until the end notification, even if its registry
  // entry is removed during the run.
  OdFdFieldEnginePtr engine = odfdGetFieldEngine();
  tellReactors(engine.get(), [&](OdFdFieldReactor* r) { r->beginEvaluateFields(option, database); });
  // The counters are cleared once, after collection has succeeded, and then handed to every
  // field's evaluation.
  if (foundCount) *foundCount = 0;
  if (evaluatedCount) *evaluatedCount = 0;
  for (const OdDbObjectId& id : fields) {
    OdDbFieldPtr field = OdDbField::castFrom(id.openObject(OdDbObject::kForWrite).get());
    if (!field.isNull()) field->evaluate(option, database, foundCount, evaluatedCount);
  }
  tellReactors(engine.get(), [&](OdFdFieldReactor* r) { r->endEvaluateFields(option, database); });
  return eOk;
}
