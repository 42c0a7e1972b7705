// Extension dictionaries, fields attached to objects and xrecords kept in the extension dictionary.
#include <gtest/gtest.h>
#include <functional>
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbXrecord.h"
#include "runtime/OdError.h"
#include "tests/database/objects/ObjectModelFixture.h"

typedef ObjectModelTest OdDbObjectExtDict;

namespace {

OdDbDictionaryPtr openDict(const OdDbObjectId& id, OdDbObject::OpenMode mode = OdDbObject::kForRead)
{
  OdDbObjectPtr object = id.openObjectOrThrow(mode, true);
  return OdDbDictionaryPtr(dynamic_cast<OdDbDictionary*>(object.get()));
}
}  // namespace

TEST_F(OdDbObjectExtDict, CreateReleaseAndReuse)
{
  FakeDatabase fake;
  fake.enableUndo();  // erased dictionaries stay
  ObjTestThingPtr loose = newThing();
  EXPECT_EQ(eNoDatabase, codeOf([&] { loose->createExtensionDictionary(); }));
  EXPECT_TRUE(loose->releaseExtensionDictionary());

  ObjTestThingPtr thing = newThing();
  OdDbObjectId id = fake.add(thing.get());
  thing->createExtensionDictionary();
  OdDbObjectId ext = thing->extensionDictionary();
  ASSERT_FALSE(ext.isNull());
  EXPECT_EQ(id, ext.stub()->ownerId());
  EXPECT_TRUE(openDict(ext)->isTreatElementsAsHard());
  thing.release();

  // A live dictionary needs only read access.
  ObjTestThingPtr reader = ObjTestThing::castFrom(id.openObject().get());
  reader->createExtensionDictionary();
  EXPECT_EQ(ext, reader->extensionDictionary());

  // With an entry it stays; empty it is erased; the next create revives it, emptied.
  OdSmartPtr<OdDbXrecord> xrecord = reader->getOrCreateXrecord(OdString(u"DATA"), 2);
  ASSERT_FALSE(xrecord.isNull());
  EXPECT_EQ(1, xrecord->mergeStyle());  // a new xrecord keeps its default style
  OdDbObjectId xrecordId = xrecord->objectId();
  xrecord.release();
  EXPECT_EQ(xrecordId, reader->getOrCreateXrecord(OdString(u"data"), 3)->objectId());
  EXPECT_FALSE(reader->releaseExtensionDictionary());
  openDict(ext, OdDbObject::kForWrite)->remove(OdString(u"DATA"));
  EXPECT_TRUE(reader->releaseExtensionDictionary());
  EXPECT_TRUE(reader->extensionDictionary().isNull());
  EXPECT_TRUE(ext.isErased());
  reader.release();

  ObjTestThingPtr writer = ObjTestThing::castFrom(id.openObject(OdDbObject::kForWrite).get());
  writer->createExtensionDictionary();
  EXPECT_EQ(ext, writer->extensionDictionary());
  EXPECT_FALSE(ext.isErased());
  EXPECT_EQ(0u, openDict(ext)->numEntries());

  // A new dictionary needs write access.
  ObjTestThingPtr other = newThing();
  OdDbObjectId otherId = fake.add(other.get());
  other.release();
  ObjTestThingPtr otherReader = ObjTestThing::castFrom(otherId.openObject().get());
  EXPECT_EQ(eNotOpenedForWrite, codeOf([&] { otherReader->createExtensionDictionary(); }));
  EXPECT_FALSE(otherReader->isModified());
}

TEST_F(OdDbObjectExtDict, FieldsOnResidentAndNonResidentObjects)
{
  FakeDatabase fake;
  ObjTestThingPtr outside = newThing();
  ObjTestThingPtr field = newThing();
  EXPECT_EQ(eNoDatabase, codeOf([&] { outside->setField(OdString(u"TEXT"), field.get()); }));

  // Known to a database but not yet resident: the field waits in a run-time dictionary.
  ObjTestThingPtr early = newThing();
  OdDbObjectImpl::getImpl(early.get())->setDatabase(fake.db());
  early->setField(OdString(u"TEXT"), field.get());
  EXPECT_TRUE(early->hasFields());
  EXPECT_EQ(field.get(), early->getField(OdString(u"TEXT")).get());
  EXPECT_EQ(eInvalidInput, codeOf([&] { early->setField(OdString(u"X"), nullptr); }));
  fake.add(early.get());
  odDbMakeHeldDictionariesResident(early.get());
  EXPECT_TRUE(early->hasFields());
  OdDbObjectId fieldId = early->getFieldId(OdString(u"text"));
  ASSERT_FALSE(fieldId.isNull());
  EXPECT_EQ(field.get(), fieldId.stub()->object());
  field.release();
  EXPECT_FALSE(early->getField(OdString(u"TEXT")).isNull());

  // Unknown names change nothing; the only field's removal takes "ACAD_FIELD" away.
  EXPECT_TRUE(early->removeField(OdString(u"NONE")).isNull());
  EXPECT_EQ(eInvalidInput, early->removeField(OdDbObjectId()));
  OdDbObjectId ext = early->extensionDictionary();
  EXPECT_EQ(fieldId, early->removeField(OdString(u"TEXT")));
  EXPECT_FALSE(early->hasFields());
  EXPECT_EQ(ext, early->extensionDictionary());
  EXPECT_FALSE(openDict(ext)->has(OdString(u"ACAD_FIELD")));
}
