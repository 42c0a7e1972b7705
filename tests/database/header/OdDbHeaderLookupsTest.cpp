// Standard dictionaries on request, the section manager, binding to a handle and the
// drawing's classes by name.
#include <gtest/gtest.h>

#include "database/objects/OdDbDictionary.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/header/OdDbHeaderLookups.h"
#include "database/header/OdDbSysVarDictionary.h"
#include "runtime/OdError.h"
#include "tests/database/core/database/CoreModuleTest.h"

namespace {
// Runs the header lookups against a fresh database whose named objects dictionary is put in place
// by hand. SetUp writes that dictionary's id into the implementation object, and named() reopens
// it through the database, so a test can compare what a lookup returns with what the dictionary
// holds. The dictionary conversion test builds on the same path: a conversion makes the
// dictionary, a lookup fetches its id, and later conversions go between its entries and result
// buffers.
class HeaderLookupsTest : public CoreModuleTest
{
protected:
  void SetUp() override
  {
    CoreModuleTest::SetUp();
    // A fatal failure or a skip in the base SetUp only returns from that function, so without this
    // test the body would go on with a half-prepared fixture.
    if (HasFatalFailure() || IsSkipped()) return;
    db = OdDbDatabase::createObject();
    OdDbDictionaryPtr d = OdDbDictionary::createObject();
    impl()->m_namedObjectsDictionaryId = db->addObject(d.get());
  }
  void TearDown() override
  {
    // The database goes before the base fixture tears down; as a plain member it would last until
    // the fixture itself is destroyed.
    db.release();
    CoreModuleTest::TearDown();
  }
  OdDbDatabaseImpl* impl() const { return OdDbDatabaseImpl::getImpl(db.get()); }
  // The dictionary comes back open for read, so a caller that wants to add an entry has to upgrade
  // it first.
  OdDbDictionaryPtr named() const
  {
    return OdDbDictionary::castFrom(db->getNamedObjectsDictionaryId().openObject(OdDbObject::kForRead).get());
  }
  OdDbDatabasePtr db;
};

// Runs parallel to kKeys: the function at an index must answer for the key at the same index, and
// the loop below counts two pairs.
OdDbObjectId (*const kLookups[])(OdDbDatabase*, bool) = {odDbGetMaterialDictionaryId, odDbGetVisualStyleDictionaryId};
const OdChar* const kKeys[] = {OD_T("ACAD_MATERIAL"), OD_T("ACAD_VISUALSTYLE")};

TEST_F(HeaderLookupsTest, StandardDictionariesAreMadeOnRequestAndCachedWhileValid)
{
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(kLookups[i](db.get(), false).isNull());
    EXPECT_FALSE(named()->has(OdString(kKeys[i])));
    // Read before the making call, so a suppression that was not undone would show as a different
    // count afterwards.
    const OdInt32 suppression = impl()->m_undoSuppression;
    const OdDbObjectId made = kLookups[i](db.get(), true);
    ASSERT_FALSE(made.isNull());
    EXPECT_EQ(made, named()->getAt(OdString(kKeys[i])));
    EXPECT_EQ(made, kLookups[i](db.get(), false));
    EXPECT_EQ(suppression, impl()->m_undoSuppression);  // suspended only while making it
    // An erased one is not valid: looked up again, and made anew on request.
    made.openObject(OdDbObject::kForWrite)->erase();
    const OdDbObjectId again = kLookups[i](db.get(), true);
    // The erased object must not come back under its old id.
    EXPECT_NE(made, again);
    EXPECT_FALSE(again.isErased());
  }
}

TEST_F(HeaderLookupsTest, SectionManagerIsOnlyLookedUp)
{
  EXPECT_TRUE(odDbGetSectionManagerId(db.get()).isNull());
  // Asked a second time because a first call that made the entry would still have returned null.
  EXPECT_TRUE(odDbGetSectionManagerId(db.get()).isNull());
  EXPECT_FALSE(named()->has(OdString(OD_T("ACAD_SECTION_MANAGER"))));
  OdDbDictionaryPtr manager = OdDbDictionary::createObject();
  OdDbDictionaryPtr root = named();
  root->upgradeOpen();
  const OdDbObjectId id = root->setAt(OdString(OD_T("ACAD_SECTION_MANAGER")), manager.get());
  // Closes the dictionary that was open for write before the lookup reads it.
  root.release();
  EXPECT_EQ(id, odDbGetSectionManagerId(db.get()));
}

TEST_F(HeaderLookupsTest, BindingTakesTheNextFreeHandleOrTheGivenOne)
{
  const OdUInt64 next = impl()->getHandseed();
  OdDbDictionaryPtr first = OdDbDictionary::createObject();
  // The handle goes in and out: 0 asks for the next free one and is overwritten with it, while a
  // value such as 0x500 below is used and left as it is.
  OdUInt64 handle = 0;
  odDbBindObjectToHandle(db.get(), first.get(), handle);
  EXPECT_EQ(next, handle);
  EXPECT_EQ(first.get(), db->idFromHandle(OdDbHandle(handle)).openObject().get());

  OdDbDictionaryPtr second = OdDbDictionary::createObject();
  OdUInt64 given = 0x500;
  odDbBindObjectToHandle(db.get(), second.get(), given);
  EXPECT_EQ(0x500u, given);
  EXPECT_FALSE(db->idFromHandle(OdDbHandle(0x500)).isErased());

  OdUInt64 any = 0;
  EXPECT_THROW(odDbBindObjectToHandle(db.get(), nullptr, any), OdError);
}

TEST_F(HeaderLookupsTest, ClassesOfTheDrawingByName)
{
  EXPECT_TRUE(odDbFindDatabaseClass(db.get(), OD_T("AcDbNoSuchClass")).isNull());
}

TEST_F(HeaderLookupsTest, DictionaryEntriesConvertBetweenNameAndId)
{
  if (!OdResBuf::desc()) OdResBuf::rxInit();
  // Made on first use.
  OdResBufPtr value = OdResBuf::newRb(5005);
  value->setString(OD_T(""));
  odSysVarConvertMaterial(db.get(), value, 1);
  EXPECT_EQ(330, value->restype());
  EXPECT_TRUE(value->getObjectId(db.get()).isNull());
  // Passing false is enough here, since the conversion above has already made the dictionary.
  const OdDbObjectId materials = odDbGetMaterialDictionaryId(db.get(), false);
  ASSERT_FALSE(materials.isNull());

  OdDbDictionaryPtr entry = OdDbDictionary::createObject();
  OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(materials.openObject(OdDbObject::kForWrite).get());
  const OdDbObjectId global = dictionary->setAt(OdString(OD_T("Global")), entry.get());
  dictionary.release();

  value = OdResBuf::newRb(5005);
  value->setString(OD_T("global"));  // keys compare without case
  odSysVarConvertMaterial(db.get(), value, 1);
  EXPECT_EQ(global, value->getObjectId(db.get()));
  // The last argument gives the direction: 1 turned the name into an id, 0 turns the id back into
  // a 5005 text, spelled as the stored key and not as typed.
  odSysVarConvertMaterial(db.get(), value, 0);
  EXPECT_EQ(5005, value->restype());
  EXPECT_EQ(OdString(OD_T("Global")), value->getString());

  // An id the dictionary does not hold shows as the empty text.
  value = OdResBuf::newRb(330);
  value->setObjectId(materials);
  odSysVarConvertMaterial(db.get(), value, 0);
  EXPECT_TRUE(value->getString().isEmpty());

  // A missing name: OdError 5, the buffer untouched; the exempt name gives the null id.
  OdResBufPtr missing = OdResBuf::newRb(5005);
  missing->setString(OD_T("Chrome"));
  // Keeps the raw pointer to show that the failed conversion did not swap the buffer for another
  // one.
  OdResBuf* before = missing.get();
  try {
    odSysVarConvertMaterial(db.get(), missing, 1);
    ADD_FAILURE() << "no error for a missing name";
  } catch (const OdError& e) {
    EXPECT_EQ(eInvalidInput, e.code());
  }
  EXPECT_EQ(before, missing.get());
  EXPECT_EQ(OdString(OD_T("Chrome")), missing->getString());
  // The same missing name passes now because the fourth argument exempts it.
  odSysVarConvertDictionaryEntry(materials, missing, 1, OD_T("Chrome"));
  EXPECT_TRUE(missing->getObjectId(db.get()).isNull());

  // Not a dictionary.
  OdResBufPtr any = OdResBuf::newRb(5005);
  any->setString(OD_T("x"));
  EXPECT_THROW(odSysVarConvertDictionaryEntry(OdDbObjectId(), any, 1), OdError);
}

}  // namespace
