// The field engine and a field's evaluation: loaders and reactors registered once, lookups
// through the loaders in order, runs over the field list, objects and given fields with the
// nested fields first, and what a field keeps without an evaluator.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/core/database/OdDbDatabase.h"
#include "database/fields/OdDbFieldImpl.h"
#include "database/fields/OdFdFieldEngine.h"
#include "database/fields/OdFdFieldEvaluatorLoader.h"
#include "database/fields/OdFdFieldReactor.h"
#include "database/fields/OdFdFieldResult.h"
#include "database/fields/OdValue.h"
#include "database/objects/OdDbXrecord.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/fields/FieldsFixture.h"

namespace {
// Evaluates every field to 2.5 (formatted by the value's format) and notes the order.
class HalfEvaluator : public OdFdFieldEvaluator
{
public:
  void initialize(OdDbField*) override {}
  OdResult compile(OdDbField* field, OdDbDatabase*, OdFdFieldResult* result) override
  {
    ++compiled;
    if (!propertyObject.isNull()) field->setData(OdString(u"ObjectPropertyId"), OdValue(propertyObject));
    result->setEvaluationStatus(compileStatus, compileStatus == 2 ? 0 : 7, OdString(compileStatus == 2 ? u"" : u"bad"));
    return eOk;
  }
  int compiled = 0;
  int compileStatus = 2;
  OdDbObjectId propertyObject;
  OdResult evaluate(OdDbField* field, int, OdDbDatabase*, OdFdFieldResult* result) override
  {
    order.push_back(field->objectId());
    if (fail) {
      result->setEvaluationStatus(8, 3, OD_T("no data"));
      return eOk;
    }
    OdValue value(2.5);
    result->setFieldValue(&value);
    result->setEvaluationStatus(2);
    return eOk;
  }
  OdResult format(OdDbField* field, OdString& text) override
  {
    OdValue value;
    field->getValue(value);
    text = value.format();
    return eOk;
  }
  std::vector<OdDbObjectId> order;
  bool fail = false;
};

class TestLoader : public OdFdFieldEvaluatorLoader
{
public:
  OdFdFieldEvaluator* getEvaluator(const OdString& id) override { return id == OdString(u"Half") ? &evaluator : nullptr; }
  OdFdFieldEvaluator* findEvaluator(OdDbField*, OdString& id) override
  {
    id = OD_T("Half");
    return &evaluator;
  }
  OdStaticRxObject<HalfEvaluator> evaluator;
};

class RunLog : public OdFdFieldReactor
{
public:
  void beginEvaluateFields(int option, OdDbDatabase*) override { log.push_back("begin " + std::to_string(option)); }
  void endEvaluateFields(int option, OdDbDatabase*) override { log.push_back("end " + std::to_string(option)); }
  std::vector<std::string> log;
};

class FieldEngineTest : public FieldsTest
{
protected:
  void SetUp() override
  {
    FieldsTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    for (OdRxClass* (*desc)() : {&OdFdFieldEngine::desc, &OdFdFieldEvaluatorLoader::desc, &OdFdFieldReactor::desc,
                                  &OdFdFieldEvaluator::desc, &OdFdFieldResult::desc})
      ASSERT_NE(nullptr, desc());
    odfdCreateFieldEngine();
    engine = odfdGetFieldEngine();
    ASSERT_FALSE(engine.isNull());
  }
  void TearDown() override
  {
    engine.release();
    odfdRemoveFieldEngine();
    FieldsTest::TearDown();
  }
  // A field of evaluator "Half" and option 1 in the drawing's field list.
  OdDbFieldPtr halfField(const char16_t* text = u"")
  {
    OdDbFieldPtr field = residentField();
    field->setEvaluatorId(OD_T("Half"));
    field->setEvaluationOption(1);
    implOf(field.get())->m_valueText = OdString(text);
    list()->add(field->objectId());
    return field;
  }
  OdDbFieldListPtr list()
  {
    OdDbFieldListPtr found = fieldList();
    if (!found.isNull()) return OdDbFieldList::castFrom(found->objectId().openObject(OdDbObject::kForWrite).get());
    OdDbFieldListPtr made = OdDbFieldList::createObject();
    openDictionary(fake()->namedObjects(), OdDbObject::kForWrite)->setAt(OD_T("ACAD_FIELDLIST"), made.get());
    return made;
  }
  OdFdFieldEnginePtr engine;
};

TEST_F(FieldEngineTest, LoadersAndReactorsAreKeptOnceAndAskedInOrder)
{
  OdStaticRxObject<TestLoader> first, second;
  engine->registerEvaluatorLoader(&first);
  engine->registerEvaluatorLoader(&first);
  engine->registerEvaluatorLoader(&second);
  EXPECT_EQ(2, engine->evaluatorLoaderCount());
  EXPECT_EQ(&first, engine->evaluatorLoaderAt(0));
  EXPECT_EQ(nullptr, engine->evaluatorLoaderAt(2));
  EXPECT_EQ(&first.evaluator, engine->getEvaluator(OD_T("Half")));
  EXPECT_EQ(nullptr, engine->getEvaluator(OD_T("Other")));
  engine->unregisterEvaluatorLoader(&first);
  engine->unregisterEvaluatorLoader(&first);
  EXPECT_EQ(&second.evaluator, engine->getEvaluator(OD_T("Half")));
  engine->unregisterEvaluatorLoader(&second);
  EXPECT_EQ(0, engine->evaluatorLoaderCount());
}

// Without loaders: found but not evaluated, status 4, value text and state kept; a field
// whose option shares no bit is left entirely alone; a text field counts as evaluated.
TEST_F(FieldEngineTest, WithoutAnEvaluatorFieldsKeepWhatTheyHold)
{
  OdDbFieldPtr a = halfField(u"kept"), b = halfField(u"also");
  OdDbFieldPtr other = halfField(u"other");
  other->setEvaluationOption(2);
  OdDbFieldPtr child = residentField();
  OdDbFieldPtr text = residentField();
  OdDbObjectIdArray children;
  children.append(child->objectId());
  text->setFieldCode(OD_T("%<\\_FldIdx 0>%"), OdDbField::kTextField, &children);
  list()->add(text->objectId());
  const OdInt32 stateBefore = a->state();
  a.release(), b.release(), other.release(), child.release(), text.release();
  OdStaticRxObject<RunLog> reactor;
  engine->addFieldReactor(&reactor);
  int found = -1, evaluated = -1;
  EXPECT_EQ(eOk, odfdEvaluateFields(fake()->db(), 1, nullptr, nullptr, OdString(), 0, &found, &evaluated));
  engine->removeFieldReactor(&reactor);
  EXPECT_EQ(4, found);
  EXPECT_EQ(1, evaluated);
  EXPECT_EQ((std::vector<std::string>{"begin 1", "end 1"}), reactor.log);
  OdDbFieldListPtr fields = fieldList();
  OdDbFieldPtr first = OdDbField::castFrom(fields->idAt(0).openObject().get());
  EXPECT_EQ(4, first->evaluationStatus());
  EXPECT_EQ(stateBefore, first->state());
  EXPECT_EQ("kept", narrow(first->fieldCode(OdDbField::kEvaluatedText)));
  OdDbFieldPtr untouched = OdDbField::castFrom(fields->idAt(2).openObject().get());
  EXPECT_EQ(1, untouched->evaluationStatus());
}

// With an evaluator: value, state 8 and the formatted text; nested fields before their
// parents even when the list names the parent first; a failing evaluation keeps the value.
TEST_F(FieldEngineTest, AnEvaluatorSetsValueAndTextNestedFieldsFirst)
{
  OdStaticRxObject<TestLoader> loader;
  engine->registerEvaluatorLoader(&loader);
  OdDbFieldPtr parent = halfField();
  parent->setFormat(OD_T("%lu2%pr3"));
  OdDbFieldPtr child = residentField();
  child->setEvaluatorId(OD_T("Half"));
  child->setEvaluationOption(1);
  OdDbObjectIdArray children;
  children.append(child->objectId());
  parent->setFieldCode(OD_T("\\Half %<\\_FldIdx 0>%"), OdDbField::kPreserveFields, &children);
  parent->setEvaluatorId(OD_T("Half"));
  const OdDbObjectId parentId = parent->objectId(), childId = child->objectId();
  parent.release(), child.release();
  int found = 0, evaluated = 0;
  EXPECT_EQ(eOk, odfdEvaluateFields(fake()->db(), 1, nullptr, nullptr, OdString(), 1, &found, &evaluated));
  EXPECT_EQ(2, found);
  EXPECT_EQ(2, evaluated);
  EXPECT_EQ((std::vector<OdDbObjectId>{childId, parentId}), loader.evaluator.order);
  OdDbFieldPtr done = OdDbField::castFrom(parentId.openObject().get());
  EXPECT_EQ(8, done->state());
  EXPECT_EQ(2, done->evaluationStatus());
  EXPECT_EQ("2.500", narrow(done->valueText()));
  EXPECT_EQ(OdValue::kDouble, done->valueDataType());
  done.release();

  // The evaluator id filter compares without letter case; a failure keeps the value.
  loader.evaluator.order.clear();
  loader.evaluator.fail = true;
  const OdArray<OdDbObjectId> only(1);
  EXPECT_EQ(eOk, odfdEvaluateFields(fake()->db(), 1, nullptr, nullptr, OD_T("half"), 0, &found, &evaluated));
  EXPECT_EQ(1, found);
  EXPECT_EQ(0, evaluated);
  done = OdDbField::castFrom(parentId.openObject().get());
  EXPECT_EQ(8, done->evaluationStatus());
  EXPECT_EQ("2.500", narrow(done->valueText()));
  engine->unregisterEvaluatorLoader(&loader);
}

// Nothing to collect from gives eInvalidInput and leaves the counters; an empty object list
// collects nothing; erased fields of the list are skipped; the fields of listed objects are
// those of their field dictionaries.
TEST_F(FieldEngineTest, CollectingTheFieldsOfARun)
{
  int found = -7, evaluated = -7;
  EXPECT_EQ(eInvalidInput, odfdEvaluateFields(fake()->db(), 1, nullptr, nullptr, OdString(), 0, &found, &evaluated));
  EXPECT_EQ(-7, found);
  EXPECT_EQ(eInvalidInput, odfdEvaluateFields(nullptr, 1, nullptr, nullptr, OdString(), 0, &found, &evaluated));
  const OdArray<OdDbObjectId> none;
  EXPECT_EQ(eOk, odfdEvaluateFields(fake()->db(), 1, &none, nullptr, OdString(), 0, &found, &evaluated));
  EXPECT_EQ(0, found);

  OdDbFieldPtr kept = halfField(), erased = halfField();
  erased->erase();
  kept.release(), erased.release();
  EXPECT_EQ(eOk, odfdEvaluateFields(fake()->db(), 1, nullptr, nullptr, OdString(), 0, &found, &evaluated));
  EXPECT_EQ(1, found);

  OdDbXrecordPtr holder = OdDbXrecord::createObject();
  const OdDbObjectId holderId = fake()->add(holder.get());
  OdDbFieldPtr attached = OdDbField::createObject();
  attached->setEvaluationOption(1);
  ASSERT_EQ(eOk, attached->setInObject(holder.get(), OD_T("TEXT")));
  holder.release(), attached.release();
  OdArray<OdDbObjectId> objects;
  objects.append(holderId);
  EXPECT_EQ(eOk, odfdEvaluateFields(fake()->db(), 1, &objects, nullptr, OdString(), 0, &found, &evaluated));
  EXPECT_EQ(1, found);
}
}  // namespace

namespace {
// Setting a code compiles the field through its evaluator: state 2 and the evaluator's status
// on success, the error kept on failure; an object the evaluator names becomes the first
// object and the inline id its placeholder. No evaluator: status 4, state as it was.
TEST_F(FieldEngineTest, SettingTheCodeCompilesTheField)
{
  OdStaticRxObject<TestLoader> loader;
  engine->registerEvaluatorLoader(&loader);
  OdDbFieldPtr field = residentField();
  ASSERT_EQ(eOk, field->setFieldCode(OdString(u"\\Half %<\\_ObjId 42>%")));
  EXPECT_EQ(1, loader.evaluator.compiled);
  EXPECT_EQ(2, field->state());
  EXPECT_EQ(2, field->evaluationStatus());
  loader.evaluator.propertyObject = field->objectId();
  ASSERT_EQ(eOk, field->setFieldCode(OdString(u"\\Half %<\\_ObjId 42>% end")));
  EXPECT_EQ(std::u16string(u"\\Half %<\\_ObjIdx 0>% end"), std::u16string(implOf(field.get())->m_fieldCode.c_str()));
  ASSERT_EQ(1u, implOf(field.get())->m_objectIds.size());
  EXPECT_EQ(field->objectId(), implOf(field.get())->m_objectIds[0]);
  loader.evaluator.propertyObject = OdDbObjectId();
  loader.evaluator.compileStatus = 8;
  ASSERT_EQ(eOk, field->setFieldCode(OdString(u"\\Half x")));
  EXPECT_EQ(1, field->state());
  EXPECT_EQ(8, field->evaluationStatus());
  EXPECT_EQ(7, implOf(field.get())->m_evaluationErrorCode);
  ASSERT_EQ(eOk, field->setFieldCode(OdString(u"\\Other x")));
  EXPECT_EQ(4, field->state());
  EXPECT_EQ(4, field->evaluationStatus());
  engine->unregisterEvaluatorLoader(&loader);
}
}  // namespace
