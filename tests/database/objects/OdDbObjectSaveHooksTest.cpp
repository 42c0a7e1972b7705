// The object's own steps before a save: once per save its extension dictionary loses
// "ACAD_FIELD" for R2000 and older unless round-trip data are kept.
#include <gtest/gtest.h>
#include "database/core/database/OdDbDatabase.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/entities/OdDbLine.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/OdDbStub.h"
#include "database/objects/OdDbXrecord.h"
#include "tests/database/support/NewDrawingTest.h"
#include "tests/database/support/RealDbFixture.h"

namespace
{
class ObjectSaveHooksTest : public NewDrawingTest
{
protected:
  // A line whose extension dictionary holds "ACAD_FIELD" (a dictionary) and "KEEPME".
  OdDbLinePtr lineWithFields()
  {
    OdDbLinePtr line = OdDbLine::createObject();
    drawing->add(line.get(), database->getModelSpaceId());
    line->createExtensionDictionary();
    OdDbDictionaryPtr extension =
        OdDbDictionary::castFrom(line->extensionDictionary().openObject(OdDbObject::kForWrite).get());
    extension->setAt(OD_T("ACAD_FIELD"), OdDbDictionary::createObject().get());
    extension->setAt(OD_T("KEEPME"), OdDbXrecord::createObject().get());
    return line;
  }
  static bool hasEntry(const OdDbObject* object, const OdChar* key)
  {
    OdDbDictionaryPtr extension = OdDbDictionary::castFrom(object->extensionDictionary().openObject().get());
    return !extension.isNull() && extension->has(key);
  }
  static void prepare(OdDbObject* object, int version)
  {
    OdDbObjectImpl::getImpl(object)->prepareForSave(object, 0, version);
  }
  static void unmark(const OdDbObject* object) { object->objectId().stub()->setFlags(kOdDbStubPreparedForSave, false); }
};

TEST_F(ObjectSaveHooksTest, FieldsLeaveTheExtensionDictionaryOfR2000SavesWithoutRoundTripData)
{
  OdDbLinePtr line = lineWithFields();
  const struct
  {
    const char* name;
    bool roundTrip;
    int version;
    bool kept;
  } rows[] = {{"R2000, round trip off", false, 23, false},
              {"R2000, round trip on", true, 23, true},
              {"R2004, round trip off", false, 25, true},
              {"R14, round trip off", false, 21, false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    if (!hasEntry(line.get(), OD_T("ACAD_FIELD"))) {
      OdDbDictionaryPtr extension =
          OdDbDictionary::castFrom(line->extensionDictionary().openObject(OdDbObject::kForWrite).get());
      extension->setAt(OD_T("ACAD_FIELD"), OdDbDictionary::createObject().get());
    }
    drawing->real().host()->setSAVEROUNDTRIP(row.roundTrip);
    unmark(line.get());
    prepare(line.get(), row.version);
    EXPECT_EQ(row.kept, hasEntry(line.get(), OD_T("ACAD_FIELD")));
    EXPECT_TRUE(hasEntry(line.get(), OD_T("KEEPME")));
  }
  // Once per save: a second preparation leaves the entry put back.
  drawing->real().host()->setSAVEROUNDTRIP(false);
  unmark(line.get());
  prepare(line.get(), 23);
  ASSERT_FALSE(hasEntry(line.get(), OD_T("ACAD_FIELD")));
  {
    OdDbDictionaryPtr extension =
        OdDbDictionary::castFrom(line->extensionDictionary().openObject(OdDbObject::kForWrite).get());
    extension->setAt(OD_T("ACAD_FIELD"), OdDbDictionary::createObject().get());
  }
  prepare(line.get(), 23);
  EXPECT_TRUE(hasEntry(line.get(), OD_T("ACAD_FIELD")));
}

}  // namespace
