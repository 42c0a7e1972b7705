// The name-to-id conversions of the two style variables make the "Standard" style first in a
// drawing that lacks it; a name the dictionary does not hold is refused.
#include <gtest/gtest.h>

#include "database/core/convert/OdDbHeaderVarsRoundTrip.h"
#include "database/core/convert/OdDbStandardStyles.h"
#include "database/core/convert/OdDbVarDictionary.h"
#include "database/objects/OdDbDictionary.h"
#include "runtime/OdError.h"
#include "tests/database/layouts/SampleDrawingTest.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace standardStylesTestFile
{
OdDbDictionaryPtr namedEntry(OdDbDatabase* db, const char16_t* key)
{
  OdDbDictionaryPtr named = OdDbDictionary::castFrom(db->getNamedObjectsDictionaryId().openObject().get());
  if (named.isNull()) return OdDbDictionaryPtr();
  return OdDbDictionary::castFrom(named->getAt(OdString(key)).openObject().get());
}

// The number of entries of the named-objects dictionary's dictionary; -1 without it.
int entries(OdDbDatabase* db, const char16_t* key)
{
  OdDbDictionaryPtr found = namedEntry(db, key);
  return found.isNull() ? -1 : int(found->numEntries());
}

// Takes the entry of the named-objects dictionary out and erases it.
void eraseNamedEntry(OdDbDatabase* db, const char16_t* key)
{
  OdDbDictionaryPtr named = OdDbDictionary::castFrom(db->getNamedObjectsDictionaryId().openObject(OdDbObject::kForWrite).get());
  OdDbObjectPtr entry = named->getAt(OdString(key)).openObject(OdDbObject::kForWrite);
  if (!entry.isNull()) entry->erase();
}

OdDbObjectId entryId(OdDbDatabase* db, const char16_t* dictionary, const char16_t* key)
{
  OdDbDictionaryPtr found = namedEntry(db, dictionary);
  if (found.isNull()) return OdDbObjectId();
  const OdDbObjectId id = found->getAt(OdString(key));
  return id.isErased() ? OdDbObjectId() : id;
}

using StandardStylesTest = SampleDrawingTest;

TEST_F(StandardStylesTest, StyleNamesMakeTheStandardStyleFirst)
{
  RealDb made(true);
  OdDbDatabase* db = made.db();
  eraseNamedEntry(db, u"ACAD_TABLESTYLE");
  eraseNamedEntry(db, u"ACAD_MLEADERSTYLE");
  struct Case
  {
    const char* what;
    OdDbObjectId (*byName)(const OdString&, OdDbDatabase*);
    const char16_t* dictionary;
  } cases[] = {{"table", odDbTableStyleIdByName, u"ACAD_TABLESTYLE"},
               {"multileader", odDbMLeaderStyleIdByName, u"ACAD_MLEADERSTYLE"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(entryId(db, c.dictionary, u"Standard").isNull());
    const OdDbObjectId standard = c.byName(OdString(), db);
    ASSERT_FALSE(standard.isNull());
    EXPECT_EQ(standard, entryId(db, c.dictionary, u"Standard"));
    EXPECT_EQ(standard, c.byName(OdString(u"standard"), db));
    EXPECT_EQ(standard, c.byName(OdString(), db));
    EXPECT_EQ(1, entries(db, c.dictionary));
    OdResult code = eOk;
    try {
      c.byName(OdString(u"Nowhere"), db);
    } catch (const OdError& error) {
      code = error.code();
    }
    EXPECT_EQ(eInvalidInput, code);
  }
}

// The restore of the style variables from the variable dictionary goes through the same
// conversion: an empty name is the "Standard" style, made first.
TEST_F(StandardStylesTest, RestoringAnEmptyStyleNameMakesAndSetsTheStandardStyle)
{
  RealDb made(true);
  OdDbDatabase* db = made.db();
  eraseNamedEntry(db, u"ACAD_TABLESTYLE");
  eraseNamedEntry(db, u"ACAD_MLEADERSTYLE");
  {
    OdDbDictionaryPtr holder;
    for (const char16_t* name : {u"CTABLESTYLE", u"CMLEADERSTYLE"})
      odDbGetDictionaryVar(db, holder, OdString(name), OdDbObject::kForWrite)->setValue(OdString());
  }
  odDbRestoreHeaderVars2004(db);
  const OdDbObjectId table = entryId(db, u"ACAD_TABLESTYLE", u"Standard");
  ASSERT_FALSE(table.isNull());
  EXPECT_EQ(table, db->getCTABLESTYLE());
  const OdDbObjectId mleader = entryId(db, u"ACAD_MLEADERSTYLE", u"Standard");
  ASSERT_FALSE(mleader.isNull());
  EXPECT_EQ(mleader, db->getCMLEADERSTYLE());
}
}  // namespace standardStylesTestFile
