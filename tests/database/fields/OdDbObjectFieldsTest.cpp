// Fields attached to objects: the "ACAD_FIELD" dictionary, the database's field list, fields
// nested in fields, and fields set before an object is resident.
#include <gtest/gtest.h>
#include "database/fields/OdDbFieldImpl.h"
#include "runtime/OdError.h"
#include "tests/database/fields/FieldsFixture.h"

typedef FieldsTest OdDbObjectFields;

namespace {
const OdString kText(u"TEXT");
const OdString kTag(u"TAG");
}  // namespace

TEST_F(OdDbObjectFields, ResidentObjectKeepsFieldsInAHardOwningDictionaryAndListsEachOnce)
{
  ObjTestThingPtr thing = newThing();
  OdDbObjectId thingId = fake()->add(thing.get());
  EXPECT_FALSE(thing->hasFields());
  EXPECT_TRUE(thing->getFieldDictionary().isNull());

  // A field without an id is posted into the object's database.
  OdDbFieldPtr field = OdDbField::createObject();
  OdDbObjectId fieldId = thing->setField(kText, field.get());
  ASSERT_FALSE(fieldId.isNull());
  EXPECT_EQ(fieldId, field->objectId());

  OdDbObjectId fieldsId = thing->getFieldDictionary();
  ASSERT_FALSE(fieldsId.isNull());
  EXPECT_TRUE(thing->hasFields());
  EXPECT_EQ(thing->extensionDictionary(), fieldsId.stub()->ownerId());
  EXPECT_TRUE(openDictionary(fieldsId)->isTreatElementsAsHard());
  EXPECT_EQ(fieldsId, field->ownerId());
  EXPECT_EQ(fieldId, thing->getFieldId(OdString(u"text")));
  EXPECT_EQ(field.get(), thing->getField(kText).get());
  EXPECT_EQ(fieldsId, thing->openFieldDictionary()->objectId());
  EXPECT_TRUE(thing->getField(kTag).isNull());

  // The same field under a second name, and set again: one entry in the field list.
  thing->setField(kTag, field.get());
  thing->setField(kText, field.get());
  OdDbFieldListPtr list = fieldList();
  ASSERT_FALSE(list.isNull());
  ASSERT_EQ(1u, list->count());
  EXPECT_EQ(fieldId, list->idAt(0));
  EXPECT_EQ(openDictionary(fake()->namedObjects())->objectId(), list->ownerId());
  list.release();

  // A second field is listed after the first.
  OdDbFieldPtr other = residentField();
  thing->setField(OdString(u"OTHER"), other.get());
  ASSERT_EQ(2u, fieldList()->count());
  EXPECT_EQ(other->objectId(), fieldList()->idAt(1));
  (void)thingId;
}

TEST_F(OdDbObjectFields, RemovingTheLastFieldDropsItsDictionaryButKeepsTheExtensionDictionary)
{
  ObjTestThingPtr thing = newThing();
  fake()->add(thing.get());
  OdDbFieldPtr first = residentField();
  OdDbFieldPtr second = residentField();
  thing->setField(kText, first.get());
  thing->setField(kTag, second.get());
  OdDbObjectId ext = thing->extensionDictionary();
  OdDbObjectId fieldsId = thing->getFieldDictionary();

  // Unknown names and the null id change nothing.
  EXPECT_TRUE(thing->removeField(OdString(u"NONE")).isNull());
  EXPECT_EQ(eInvalidInput, thing->removeField(OdDbObjectId()));
  EXPECT_EQ(2u, openDictionary(fieldsId)->numEntries());
  EXPECT_EQ(2u, fieldList()->count());

  // One of two: the dictionary stays; the field leaves the field list.
  EXPECT_EQ(eOk, thing->removeField(first->objectId()));
  EXPECT_EQ(fieldsId, thing->getFieldDictionary());
  EXPECT_TRUE(thing->getFieldId(kText).isNull());
  ASSERT_EQ(1u, fieldList()->count());
  EXPECT_EQ(second->objectId(), fieldList()->idAt(0));

  // The last one, by name: "ACAD_FIELD" goes (erased), the extension dictionary stays.
  EXPECT_EQ(second->objectId(), thing->removeField(kTag));
  EXPECT_FALSE(thing->hasFields());
  EXPECT_TRUE(thing->getFieldDictionary().isNull());
  EXPECT_EQ(ext, thing->extensionDictionary());
  EXPECT_FALSE(openDictionary(ext)->has(OdString(u"ACAD_FIELD")));
  EXPECT_TRUE(fieldsId.isErased());
  EXPECT_EQ(0u, fieldList()->count());
}

TEST_F(OdDbObjectFields, FieldOnAFieldIsOwnedByTheParentThroughItsChildIds)
{
  OdDbFieldPtr parent = residentField();
  OdDbFieldPtr child = OdDbField::createObject();
  OdDbObjectId childId = parent->setField(kText, child.get());
  ASSERT_FALSE(childId.isNull());
  EXPECT_EQ(parent->objectId(), child->ownerId());
  ASSERT_EQ(1u, parent->childCount());
  EXPECT_EQ(child.get(), parent->getChild(0, OdDbObject::kForRead).get());
  EXPECT_TRUE(parent->getChild(1, OdDbObject::kForRead).isNull());
  // No dictionary: the parent has no extension dictionary at all.
  EXPECT_TRUE(parent->extensionDictionary().isNull());
  EXPECT_FALSE(parent->hasFields());
  // Setting it again adds no second child entry; the child is in the field list.
  parent->setField(kTag, child.get());
  EXPECT_EQ(1u, parent->childCount());
  ASSERT_FALSE(fieldList().isNull());
  EXPECT_EQ(childId, fieldList()->idAt(0));

  // Another parent's child is not let go by this parent.
  OdDbFieldPtr stranger = residentField();
  OdDbFieldPtr strangersChild = OdDbField::createObject();
  stranger->setField(kText, strangersChild.get());
  EXPECT_EQ(eOk, parent->removeField(strangersChild->objectId()));
  EXPECT_EQ(stranger->objectId(), strangersChild->ownerId());
  EXPECT_EQ(1u, parent->childCount());

  child.release();
  EXPECT_EQ(eOk, parent->removeField(childId));
  EXPECT_EQ(0u, parent->childCount());
  EXPECT_TRUE(childId.stub()->ownerId().isNull());

  // A parent that is not resident yet takes no child.
  OdDbFieldPtr early = OdDbField::createObject();
  OdDbObjectImpl::getImpl(early.get())->setDatabase(fake()->db());
  OdDbFieldPtr loose = OdDbField::createObject();
  EXPECT_TRUE(early->setField(kText, loose.get()).isNull());
  EXPECT_EQ(0u, early->childCount());
}

TEST_F(OdDbObjectFields, SettingAFieldRefusesWhatItCannotStore)
{
  ObjTestThingPtr thing = newThing();
  OdDbObjectId id = fake()->add(thing.get());
  thing.release();
  ObjTestThingPtr outside = newThing();
  OdDbFieldPtr field = OdDbField::createObject();
  EXPECT_EQ(eNoDatabase, codeOf([&] { outside->setField(kText, field.get()); }));
  {
    ObjTestThingPtr reader = ObjTestThing::castFrom(id.openObject().get());
    EXPECT_EQ(eNotOpenedForWrite, codeOf([&] { reader->setField(kText, field.get()); }));
  }
  {
    ObjTestThingPtr writer = ObjTestThing::castFrom(id.openObject(OdDbObject::kForWrite).get());
    EXPECT_EQ(eInvalidInput, codeOf([&] { writer->setField(kText, nullptr); }));
  }
  EXPECT_TRUE(field->objectId().isNull());  // nothing was posted
  EXPECT_TRUE(fieldList().isNull());

  // An "ACAD_FIELDLIST" entry of another class is not taken for the field list.
  ObjTestThingPtr impostor = newThing();
  openDictionary(fake()->namedObjects(), OdDbObject::kForWrite)->setAt(OdString(u"ACAD_FIELDLIST"), impostor.get());
  ObjTestThingPtr writer = ObjTestThing::castFrom(id.openObject(OdDbObject::kForWrite).get());
  EXPECT_EQ(eNotThatKindOfClass, codeOf([&] { writer->setField(kText, field.get()); }));
}

TEST_F(OdDbObjectFields, FieldsSetBeforeTheObjectIsAddedAreFoundAfter)
{
  // Known to a database but not resident: one field held as an object, one by its id.
  ObjTestThingPtr early = newThing();
  OdDbObjectImpl::getImpl(early.get())->setDatabase(fake()->db());
  OdDbFieldPtr held = OdDbField::createObject();
  OdDbFieldPtr byId = residentField();
  EXPECT_TRUE(early->setField(kText, held.get()).isNull());
  EXPECT_EQ(byId->objectId(), early->setField(kTag, byId.get()));
  EXPECT_TRUE(early->hasFields());
  EXPECT_TRUE(early->getFieldDictionary().isNull());
  EXPECT_EQ(held.get(), early->getField(kText).get());
  EXPECT_EQ(byId.get(), early->getField(kTag).get());
  EXPECT_EQ(byId->objectId(), early->getFieldId(kTag));
  // Only the resident field is listed so far.
  ASSERT_EQ(1u, fieldList()->count());

  fake()->add(early.get());
  odDbMakeHeldDictionariesResident(early.get());
  OdDbObjectId heldId = early->getFieldId(kText);
  ASSERT_FALSE(heldId.isNull());
  EXPECT_EQ(held->objectId(), heldId);
  EXPECT_EQ(held.get(), early->getField(kText).get());
  EXPECT_EQ(byId.get(), early->getField(kTag).get());
  EXPECT_EQ(early->getFieldDictionary(), held->ownerId());
  EXPECT_EQ(early->getFieldDictionary(), byId->ownerId());
  // Both are listed, each once.
  OdDbFieldListPtr list = fieldList();
  ASSERT_EQ(2u, list->count());
  EXPECT_EQ(byId->objectId(), list->idAt(0));
  EXPECT_EQ(heldId, list->idAt(1));
}

TEST_F(OdDbObjectFields, FieldPostsAndAttachesItself)
{
  OdDbFieldPtr field = OdDbField::createObject();
  EXPECT_EQ(eNoDatabase, field->postInDatabase(nullptr));
  ObjTestThingPtr outside = newThing();
  EXPECT_EQ(eNotApplicable, field->setInObject(outside.get(), kText));
  EXPECT_TRUE(field->objectId().isNull());

  ObjTestThingPtr thing = newThing();
  fake()->add(thing.get());
  EXPECT_EQ(eOk, field->setInObject(thing.get(), kText));
  EXPECT_EQ(field->objectId(), thing->getFieldId(kText));
  EXPECT_EQ(eAlreadyInDatabase, field->postInDatabase(fake()->db()));
  EXPECT_EQ(1u, fieldList()->count());
}

TEST_F(OdDbObjectFields, QueriesNeedAnOpenObjectAndAFieldDictionaryOfTheRightClass)
{
  ObjTestThingPtr thing = newThing();
  OdDbObjectId id = fake()->add(thing.get());
  thing->setField(kText, residentField().get());
  OdDbObject* closed = thing.get();
  thing.release();
  struct Case { const char* what; std::function<void()> call; OdResult code; };
  const Case cases[] = {
      {"hasFields", [&] { closed->hasFields(); }, eNotOpenedForRead},
      {"getFieldDictionary", [&] { closed->getFieldDictionary(); }, eNotOpenedForRead},
      {"getFieldId", [&] { closed->getFieldId(kText); }, eNotOpenedForRead},
      {"getField", [&] { closed->getField(kText); }, eNotOpenedForRead},
      {"removeField by name", [&] { closed->removeField(kText); }, eNotOpenedForWrite},
      {"removeField by id", [&] { closed->removeField(id); }, eNotOpenedForWrite},
  };
  for (const Case& c : cases) EXPECT_EQ(c.code, codeOf(c.call)) << c.what;

  // "ACAD_FIELD" holding another class: the id is reported, opening it and storing in it fail.
  ObjTestThingPtr writer = ObjTestThing::castFrom(id.openObject(OdDbObject::kForWrite).get());
  OdDbDictionaryPtr ext = openDictionary(writer->extensionDictionary(), OdDbObject::kForWrite);
  ObjTestThingPtr impostor = newThing();
  ext->setAt(OdString(u"ACAD_FIELD"), impostor.get());
  ext.release();
  EXPECT_EQ(impostor->objectId(), writer->getFieldDictionary());
  EXPECT_EQ(eNotThatKindOfClass, codeOf([&] { writer->openFieldDictionary(); }));
  EXPECT_EQ(eNotThatKindOfClass, codeOf([&] { writer->setField(kTag, residentField().get()); }));
}
