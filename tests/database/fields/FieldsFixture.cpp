// The field tests' database: the object-model tests' real database.
#include "tests/database/fields/FieldsFixture.h"

void FieldsTest::SetUp()
{
  ObjectModelTest::SetUp();
  if (!OdDbField::desc()) {
    OdDbField::rxInit();
    m_ownField = true;
  }
  if (!OdDbFieldList::desc()) {
    OdDbFieldList::rxInit();
    m_ownList = true;
  }
  m_fake.reset(new FakeDatabase);
}

void FieldsTest::TearDown()
{
  m_fake.reset();
  if (m_ownList) OdDbFieldList::rxUninit();
  if (m_ownField) OdDbField::rxUninit();
  m_ownList = m_ownField = false;
  ObjectModelTest::TearDown();
}

OdDbFieldPtr FieldsTest::residentField()
{
  OdDbFieldPtr field = OdDbField::createObject();
  EXPECT_EQ(eOk, field->postInDatabase(m_fake->db()));
  return field;
}

OdDbFieldListPtr FieldsTest::fieldList()
{
  OdDbObjectId id = openDictionary(m_fake->namedObjects())->getAt(OdString(u"ACAD_FIELDLIST"));
  if (id.isNull()) return OdDbFieldListPtr();
  return OdDbFieldList::castFrom(id.openObject().get());
}

OdDbDictionaryPtr openDictionary(const OdDbObjectId& id, OdDbObject::OpenMode mode)
{
  OdDbObjectPtr object = id.openObjectOrThrow(mode, true);
  return OdDbDictionaryPtr(dynamic_cast<OdDbDictionary*>(object.get()));
}
