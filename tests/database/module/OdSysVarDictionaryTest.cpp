// The system-variable dictionary: lookups in any case, the dimension-variable kinds, the
// DIMADEC check and the converters, and its place in the root dictionary.
#include <gtest/gtest.h>
#include <vector>
#include "database/objects/OdCmColor.h"
#include "database/header/OdError_InvalidSysvarValue.h"
#include "database/header/OdError_UnknownSysvar.h"
#include "database/header/OdDbSysVarDictionary.h"
#include "database/symtab/OdDbBlockTable.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/symtab/OdDbLinetypeTable.h"
#include "database/symtab/OdDbLinetypeTableRecord.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxRuntime.h"
#include "tests/database/support/ContainerTestSupport.h"
#include "tests/database/module/DbModuleTestSupport.h"

namespace {
// The dictionary's getters and setters reach the dimension variables of a real database.
struct SysVarFixture : ::testing::Test
{
  void SetUp() override
  {
    database = db.database();
    odDbBuildSysVarDictionary(nullptr);
  }
  void TearDown() override { odDbRemoveSysVarDictionary(); }
  TestDatabase db;
  OdDbDatabase* database = nullptr;
  static int indexOf(const char16_t* name)
  {
    for (int i = 0; i < odDbDimVarCount(); ++i)
      if (OdString(odDbDimVarName(i)) == OdString(name)) return i;
    return -1;
  }
};

TEST_F(SysVarFixture, NamesAreFoundInAnyCase)
{
  EXPECT_EQ(78u, odDbSysVarDictionary()->entryCount());
  OdSysVarInfoPtr upper = odDbSysVarInfo(OD_T("DIMSCALE"));
  ASSERT_FALSE(upper.isNull());
  EXPECT_EQ(upper.get(), odDbSysVarInfo(OD_T("dimscale")).get());
  EXPECT_EQ(upper.get(), odDbSysVarInfo(OD_T("DimScale")).get());
  EXPECT_TRUE(odDbSysVarInfo(OD_T("NOSUCHVAR")).isNull());
  // Keys are stored in upper case.
  EXPECT_EQ(OdString(OD_T("DIMTXTDIRECTION")), odDbSysVarDictionary()->keyOfId(odDbSysVarDictionary()->idOfKey(OD_T("dimtxtdirection"))));
}

// An unknown name raises the unknown-variable error with its name; the value errors carry
// their bounds and describe themselves by them.
TEST_F(SysVarFixture, SysvarErrorsNameTheVariableAndItsBounds)
{
  try {
    odDbGetSysVarByName(database, OD_T("NOSUCHVAR"));
    ADD_FAILURE() << "an unknown name was read";
  } catch (const OdError_UnknownSysvar& e) {
    EXPECT_EQ(eInvalidInput, e.code());
    EXPECT_EQ(OdString(OD_T("NOSUCHVAR")), e.sysvarName());
    EXPECT_EQ(OdString(OD_T("Unknown System Variable NOSUCHVAR")), e.context()->description());
  }
  OdResBufPtr value = OdResBuf::newRb(5003);
  EXPECT_THROW(odDbSetSysVarByName(database, OD_T("NOSUCHVAR"), value.get()), OdError_UnknownSysvar);

  struct Case { OdError_InvalidSysvarValue error; const char16_t* text; int limitType; };
  const Case kCases[] = {
      {OdError_InvalidSysvarValue(OD_T("A"), 0, 1), u"Requires 0 or 1 only.", 5010},
      {OdError_InvalidSysvarValue(OD_T("A"), 0, 2), u"Requires an integer between 0 and 2.", 5010},
      {OdError_InvalidSysvarValue(OD_T("A"), 0.0, 1.5), u"Requires a real between 0 and 1.5.", 5001},
      {OdError_InvalidSysvarValue(OD_T("A")), u"Cannot set A to that value.", 0},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(eInvalidInput, c.error.code());
    EXPECT_EQ(OdString(OD_T("A")), c.error.sysvarName());
    EXPECT_EQ(OdString(c.text), c.error.context()->description());
    OdResBufPtr lower = c.error.lowerLimit(), upper = c.error.upperLimit();
    if (!c.limitType) {
      EXPECT_TRUE(lower.isNull() && upper.isNull()) << c.text;
      continue;
    }
    ASSERT_FALSE(lower.isNull() || upper.isNull()) << c.text;
    EXPECT_EQ(c.limitType, lower->restype());
    EXPECT_EQ(c.limitType, upper->restype());
  }
  EXPECT_EQ(1.5, kCases[2].error.upperLimit()->getDouble());
  EXPECT_EQ(2, kCases[1].error.upperLimit()->getInt32());

  const OdError modelSpace(OdErrorContextModelSpaceSysvar::createObject(OD_T("TILEMODE")).get());
  EXPECT_EQ(eInvalidInput, modelSpace.code());
  EXPECT_EQ(OdString(OD_T("TILEMODE only valid in Model Space.")), modelSpace.context()->description());
}

TEST_F(SysVarFixture, DimadecTakesMinusOneToEight)
{
  database->setDIMDEC(5);
  OdSysVarInfoPtr dimadec = odDbSysVarInfo(OD_T("DIMADEC"));
  OdResBufPtr value = OdResBuf::newRb(5003);
  value->setInt16(-1);
  EXPECT_EQ(eOk, dimadec->m_setter(database, value.get()));
  EXPECT_EQ(5, database->getDIMADEC());
  for (OdInt16 bad : {OdInt16(9), OdInt16(-2)}) {
    value->setInt16(bad);
    try {
      dimadec->m_setter(database, value.get());
      ADD_FAILURE() << "accepted " << bad;
    } catch (const OdError_InvalidSysvarValue& e) {
      EXPECT_EQ(eInvalidInput, e.code());
      EXPECT_EQ(OdString(OD_T("dimadec")), e.sysvarName());
      EXPECT_EQ(OdString(OD_T("Requires an integer between -1 and 8.")), e.context()->description());
    }
  }
  value->setInt16(8);
  EXPECT_EQ(eOk, dimadec->m_setter(database, value.get()));
  EXPECT_EQ(8, database->getDIMADEC());
}

TEST_F(SysVarFixture, GetterKindsAndConverters)
{
  struct Case { const char16_t* name; int type; bool converter; };
  const Case cases[] = {{u"DIMALT", 290, true},   {u"DIMDSEP", 5003, true},  {u"DIMZIN", 280, true},
                        {u"DIMCLRD", 5011, true}, {u"DIMSCALE", 5001, false}, {u"DIMJOGANG", 5008, false},
                        {u"DIMPOST", 5005, false}, {u"DIMTAD", 5003, false}, {u"DIMLTYPE", 330, true}, {u"DIMBLK", 330, true}, {u"DIMTXSTY", 330, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(OdString(c.name).ansiChars());
    OdSysVarInfoPtr info = odDbSysVarInfo(c.name);
    ASSERT_FALSE(info.isNull());
    EXPECT_EQ(c.type, odDbDimVarType(indexOf(c.name)));
    EXPECT_EQ(c.converter, info->m_converter != nullptr);
  }
  // DIMALT reads as a boolean and shows as a 16-bit 0 or 1; a user's 2 is refused.
  database->setDIMALT(true);
  OdSysVarInfoPtr dimalt = odDbSysVarInfo(OD_T("dimalt"));
  OdResBufPtr value;
  dimalt->m_getter(value, database);
  EXPECT_EQ(290, value->restype());
  dimalt->m_converter(database, value, 0);
  EXPECT_EQ(5003, value->restype());
  EXPECT_EQ(1, value->getInt16());
  dimalt->m_converter(database, value, 1);
  EXPECT_EQ(290, value->restype());
  EXPECT_TRUE(value->getBool());
  OdResBufPtr two = OdResBuf::newRb(5003);
  two->setInt16(2);
  EXPECT_EQ(eInvalidInput, codeOf([&] { dimalt->m_converter(database, two, 1); }));

  // Colours go to text and back.
  OdSysVarInfoPtr clrd = odDbSysVarInfo(OD_T("DIMCLRD"));
  for (const char16_t* text : {u"BYLAYER", u"BYBLOCK", u"7", u"RGB:10,20,30"}) {
    OdResBufPtr shown = OdResBuf::newRb(5005);
    shown->setString(text);
    clrd->m_converter(database, shown, 1);
    EXPECT_EQ(5011, shown->restype());
    clrd->m_converter(database, shown, 0);
    EXPECT_EQ(OdString(text), shown->getString());
  }
  OdResBufPtr junk = OdResBuf::newRb(5005);
  junk->setString(OD_T("RGB:1,2"));
  EXPECT_EQ(eInvalidInput, codeOf([&] { clrd->m_converter(database, junk, 1); }));
  // The separator character becomes its code.
  OdResBufPtr comma = OdResBuf::newRb(5005);
  comma->setString(OD_T(","));
  odDbSysVarInfo(OD_T("DIMDSEP"))->m_converter(database, comma, 1);
  EXPECT_EQ(OdInt16(','), comma->getInt16());
}

TEST(OdSysVarDictionary, WithoutADatabaseTheGettersRefuse)
{
  TestDatabase db;
  db.database();  // the database core is started
  odDbBuildSysVarDictionary(nullptr);
  OdResBufPtr value;
  EXPECT_EQ(eNullObjectPointer, codeOf([&] { odDbSysVarInfo(OD_T("DIMSCALE"))->m_getter(value, nullptr); }));
  odDbRemoveSysVarDictionary();
  EXPECT_EQ(nullptr, odDbSysVarDictionary());
}

// With the run time started both dictionaries live in its root dictionary, the second empty.
class SysVarRuntimeTest : public DbRuntimeTest
{
};

TEST_F(SysVarRuntimeTest, BothDictionariesAreInTheRoot)
{
  int headerCalls = 0;
  static int* s_calls = nullptr;
  s_calls = &headerCalls;
  odDbBuildSysVarDictionary([](OdRxDictionary* d) {
    ++*s_calls;
    EXPECT_EQ(78u, d->entryCount());
  });
  // The variables are registered on the first lookup, once.
  EXPECT_EQ(0, headerCalls);
  EXPECT_FALSE(odDbSysVarInfo(OD_T("DIMSCALE")).isNull());
  EXPECT_FALSE(odDbSysVarInfo(OD_T("DIMADEC")).isNull());
  EXPECT_EQ(1, headerCalls);
  OdRxDictionary* root = odRuntimeRegistry();
  ASSERT_NE(nullptr, root);
  EXPECT_EQ(odDbSysVarDictionary(), root->valueByKey(OD_T("ODDB_SYSVARDICT")).get());
  OdRxDictionaryPtr setVars = OdRxDictionaryPtr(static_cast<OdRxDictionary*>(root->valueByKey(OD_T("ODDB_SETVARDICT")).get()));
  ASSERT_FALSE(setVars.isNull());
  EXPECT_EQ(0u, setVars->entryCount());
  odDbRemoveSysVarDictionary();
  EXPECT_FALSE(root->containsKey(OD_T("ODDB_SYSVARDICT")));
  EXPECT_FALSE(root->containsKey(OD_T("ODDB_SETVARDICT")));
  EXPECT_EQ(1, headerCalls);
}

TEST_F(SysVarRuntimeTest, ADictionaryRemovedBeforeItsFirstUseIsNeverFilled)
{
  static int s_calls = 0;
  s_calls = 0;
  odDbBuildSysVarDictionary([](OdRxDictionary*) { ++s_calls; });
  odDbRemoveSysVarDictionary();
  EXPECT_EQ(nullptr, odDbSysVarDictionary());
  EXPECT_TRUE(odDbSysVarInfo(OD_T("DIMSCALE")).isNull());
  EXPECT_EQ(0, s_calls);
}

// The record classes must be registered for a table to take records, so the module runs.
class SysVarNameTest : public DbModuleTest
{
};

TEST_F(SysVarNameTest, NameConvertersLookNamesUpInTheirTables)
{
  // A new drawing: its linetype table gets DASHED; its block table has no such block.
  TestDatabase db(true);
  OdDbLinetypeTablePtr table =
      OdDbLinetypeTable::castFrom(db.database()->getLinetypeTableId().openObject(OdDbObject::kForWrite).get());
  ASSERT_FALSE(table.isNull());
  OdDbLinetypeTableRecordPtr dashed = OdDbLinetypeTableRecord::createObject();
  dashed->setName(OD_T("DASHED"));
  const OdDbObjectId dashedId = table->add(dashed.get());
  dashed.release();
  table.release();

  OdSysVarInfoPtr ltype = odDbSysVarInfo(u"DIMLTEX1");
  OdResBufPtr value = OdResBuf::newRb(5005);
  value->setString(OD_T("dashed"));
  ltype->m_converter(db.database(), value, 1);
  ASSERT_EQ(330, value->restype());
  EXPECT_EQ(dashedId, value->getObjectId(db.database()));
  ltype->m_converter(db.database(), value, 0);
  ASSERT_EQ(5005, value->restype());
  EXPECT_EQ(OdString(OD_T("DASHED")), value->getString());

  // An empty name is the null id, and the null id shows as the empty name.
  value->setString(OdString());
  ltype->m_converter(db.database(), value, 1);
  EXPECT_TRUE(value->getObjectId(db.database()).isNull());
  ltype->m_converter(db.database(), value, 0);
  EXPECT_TRUE(value->getString().isEmpty());

  // Unknown names, and names of a table the database does not have, are refused.
  OdResBufPtr unknown = OdResBuf::newRb(5005);
  unknown->setString(OD_T("NOPE"));
  EXPECT_EQ(eInvalidInput, codeOf([&] { ltype->m_converter(db.database(), unknown, 1); }));
  OdResBufPtr block = OdResBuf::newRb(5005);
  block->setString(OD_T("DASHED"));
  EXPECT_EQ(eInvalidInput, codeOf([&] { odDbSysVarInfo(u"DIMBLK")->m_converter(db.database(), block, 1); }));
}

TEST_F(SysVarNameTest, ArrowBlocksByName)
{
  // Blocks of a built-in arrow (one leading underscore), of two underscores, of one character and
  // of a plain name, for each of the four arrow variables.
  TestDatabase db(true);
  OdDbBlockTablePtr table =
      OdDbBlockTable::castFrom(db.database()->getBlockTableId().openObject(OdDbObject::kForWrite).get());
  ASSERT_FALSE(table.isNull());
  auto addBlock = [&](const char16_t* name) {
    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::createObject();
    record->setName(name);
    return table->add(record.get());
  };
  const OdDbObjectId dot = addBlock(u"_Dot"), twice = addBlock(u"__Twice"), bar = addBlock(u"_"),
                     mine = addBlock(u"Mine");
  table.release();
  struct Row
  {
    const char16_t* name;  // set by this name
    OdDbObjectId id;       // stores this id (null: the default arrow)
    const char16_t* back;  // and reads back as this name
  };
  const Row rows[] = {{u"Dot", dot, u"Dot"},         {u"_Dot", dot, u"Dot"}, {u"__Twice", twice, u"__Twice"},
                      {u"_", bar, u"_"},             {u"Mine", mine, u"Mine"}, {u".", OdDbObjectId(), u""},
                      {u"", OdDbObjectId(), u""}};
  for (const char16_t* variable : {u"DIMBLK", u"DIMBLK1", u"DIMBLK2", u"DIMLDRBLK"}) {
    OdSysVarInfoPtr info = odDbSysVarInfo(variable);
    ASSERT_FALSE(info.isNull());
    for (const Row& row : rows) {
      SCOPED_TRACE(OdString(variable) + OdString(u" ") + OdString(row.name));
      OdResBufPtr value = OdResBuf::newRb(5005);
      value->setString(row.name);
      info->m_converter(db.database(), value, 1);
      ASSERT_EQ(330, value->restype());
      EXPECT_EQ(row.id, value->getObjectId(db.database()));
      info->m_converter(db.database(), value, 0);
      ASSERT_EQ(5005, value->restype());
      EXPECT_EQ(OdString(row.back), value->getString());
    }
    // A name that is no block is refused; "." names no text style or linetype.
    OdResBufPtr none = OdResBuf::newRb(5005);
    none->setString(u"Nope");
    EXPECT_EQ(eInvalidInput, codeOf([&] { info->m_converter(db.database(), none, 1); }));
  }
  for (const char16_t* variable : {u"DIMTXSTY", u"DIMLTYPE"}) {
    OdResBufPtr dotName = OdResBuf::newRb(5005);
    dotName->setString(u".");
    EXPECT_EQ(eInvalidInput, codeOf([&] { odDbSysVarInfo(variable)->m_converter(db.database(), dotName, 1); }));
  }
}

}  // namespace
