// The real database of the object-model tests and the field classes registered for each test.
#pragma once
#include "database/objects/OdDbDictionary.h"
#include "database/fields/OdDbField.h"
#include "database/fields/OdDbFieldList.h"
#include "tests/database/objects/ObjectModelFixture.h"

class FieldsTest : public ObjectModelTest
{
protected:
  void SetUp() override;
  void TearDown() override;

  // A new field, resident in the database.
  OdDbFieldPtr residentField();
  // The database's field list, null when there is none.
  OdDbFieldListPtr fieldList();

  FakeDatabase* fake() { return m_fake.get(); }

private:
  std::unique_ptr<FakeDatabase> m_fake;
  bool m_ownField = false;
  bool m_ownList = false;
};

OdDbDictionaryPtr openDictionary(const OdDbObjectId& id, OdDbObject::OpenMode mode = OdDbObject::kForRead);
