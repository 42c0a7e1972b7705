// Reading and writing variables by name through the system-variable dictionary, and the
// result buffers of the header getters.
#include <gtest/gtest.h>

#include <functional>

#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/header/OdDbSysVarDictionary.h"
#include "runtime/OdError.h"
#include "runtime/OdRxDictionary.h"

namespace {
// Turns the OdError that an action throws into its code, so a refusal can be compared in one
// expression. eOk means nothing was thrown; an exception of another type is not caught here and
// fails the test.
OdResult codeOf(const std::function<void()>& action)
{
  try {
    action();
  } catch (const OdError& e) {
    return e.code();
  }
  return eOk;
}

// getDouble runs before the database setter, so a buffer that refuses the read throws while the
// old angle is still stored. The result is a constant eOk because failures leave as exceptions.
OdResult setAngbase(OdDbDatabase* db, const OdResBuf* value)
{
  db->setANGBASE(value->getDouble());
  return eOk;
}

// The header block read-only, ANGBASE also writable: enough to exercise the by-name path.
void registerForTest(OdRxDictionary* dictionary)
{
// Each table row becomes one registration with a null setter, so a write to it by name ends in
// eNotApplicable.
#define HDRVAR(order, NAME, Type, kind, imperial, metric, flags) \
  odDbRegisterSysVar(dictionary, OD_T(#NAME), odDbHeaderVarGetter(OD_T(#NAME)), nullptr, nullptr);
#include "database/core/database/OdDbHeaderVars.def"
#undef HDRVAR
  // This has to follow the table rows: the entry with a setter must be the one in force, or the
  // by-name writes of ANGBASE would be refused.
  odDbRegisterSysVar(dictionary, OD_T("ANGBASE"), odDbHeaderVarGetter(OD_T("ANGBASE")), setAngbase, nullptr);
}

// The dictionary is global state, so it is built before each test and removed after it; the
// database is new each time and starts from the defaults the tests compare with.
class SysVarByNameTest : public ::testing::Test
{
protected:
  static void SetUpTestSuite()
  {
    odDbCoreInit();
    // The class may already be registered by another suite in the same process, so it is
    // initialised only while it has no descriptor.
    if (!OdResBuf::desc()) OdResBuf::rxInit();
  }
  void SetUp() override
  {
    odDbBuildSysVarDictionary(registerForTest);
    db = OdDbDatabase::createObject();
  }
  void TearDown() override { odDbRemoveSysVarDictionary(); }
  // Most variables here have no by-name setter, so the tests store their values through the
  // implementation object and read them back by name.
  OdDbDatabaseImpl* impl() const { return OdDbDatabaseImpl::getImpl(db.get()); }
  OdDbDatabasePtr db;
};
}  // namespace

// Names of every header variable, in the order of the header table.
const char* const kHeaderVarNames[] = {
#define HDRVAR(order, NAME, Type, kind, imperial, metric, flags) #NAME,
#include "database/core/database/OdDbHeaderVars.def"
#undef HDRVAR
};

namespace {
TEST_F(SysVarByNameTest, EveryHeaderVariableReadsByNameInAnyCaseWithItsType)
{
  for (const char* name : kHeaderVarNames) {
    SCOPED_TRACE(name);
    OdString upper;
    upper = name;
    OdString lower = upper;
    lower.makeLower();
    const int type = odDbHeaderVarType(upper);
    // 0 is the answer for a name the header table does not know.
    EXPECT_NE(0, type);
    EXPECT_EQ(type, odDbHeaderVarType(lower));
    OdResBufPtr a = odDbGetSysVarByName(db.get(), upper);
    OdResBufPtr b = odDbGetSysVarByName(db.get(), lower);
    ASSERT_FALSE(a.isNull());
    EXPECT_EQ(type, a->restype());
    // Two reads give two separate buffers with equal contents.
    EXPECT_NE(a.get(), b.get());
    EXPECT_TRUE(a->isValueEqual(b.get()));
  }
}

// registerForTest adds no DIM variable that lies outside the header block, such as DIMTXT, yet
// these names must read too.
TEST_F(SysVarByNameTest, EveryDimensionVariableReadsByItsLowerCaseName)
{
  for (int i = 0; i < odDbDimVarCount(); ++i) {
    OdString name(odDbDimVarName(i));
    SCOPED_TRACE(i);
    name.makeLower();
    OdResBufPtr rb = odDbGetSysVarByName(db.get(), name);
    ASSERT_FALSE(rb.isNull());
    EXPECT_EQ(odDbDimVarType(i), rb->restype());
  }
  // 0.375 is exact in binary, so plain equality is enough.
  impl()->setDimtxt(0.375);
  EXPECT_EQ(0.375, odDbGetSysVarByName(db.get(), OD_T("dimtxt"))->getDouble());
}

TEST_F(SysVarByNameTest, ValueRulesOfTheHeaderGetters)
{
  // A flag such as ANGDIR reads as a 16-bit number, true giving 1, whereas DIMSHO below keeps the
  // bool type 290.
  impl()->setANGDIR(true);
  OdResBufPtr angdir = odDbGetSysVarByName(db.get(), OD_T("ANGDIR"));
  EXPECT_EQ(5003, angdir->restype());
  EXPECT_EQ(1, angdir->getInt16());

  EXPECT_EQ(290, odDbGetSysVarByName(db.get(), OD_T("DIMSHO"))->restype());
  EXPECT_EQ(5008, odDbGetSysVarByName(db.get(), OD_T("ANGBASE"))->restype());

  impl()->setCELWEIGHT(-3);
  OdResBufPtr weight = odDbGetSysVarByName(db.get(), OD_T("CELWEIGHT"));
  EXPECT_EQ(5003, weight->restype());
  EXPECT_EQ(-3, weight->getInt16());
  impl()->setTIMEZONE(0x12345);  // a 32-bit value shows its low 16 bits
  EXPECT_EQ(OdInt16(0x2345), odDbGetSysVarByName(db.get(), OD_T("TIMEZONE"))->getInt16());

  // A 2D value is given out as a 3D point with z set to 0.
  impl()->setHPORIGIN(OdGePoint2d(2.5, 4.0));
  OdResBufPtr origin = odDbGetSysVarByName(db.get(), OD_T("HPORIGIN"));
  EXPECT_EQ(5002, origin->restype());
  EXPECT_EQ(OdGePoint3d(2.5, 4.0, 0.0), origin->getPoint3d());

  OdDbDateTime created;
  // The date reads as day plus fraction: 43200000 ms of the 86400000 in a day is 0.5, hence
  // 2460000.5.
  created.setJulianDate(2460000, 43200000);
  impl()->setTDUCREATE(created);
  OdResBufPtr date = odDbGetSysVarByName(db.get(), OD_T("TDUCREATE"));
  EXPECT_EQ(5001, date->restype());
  EXPECT_DOUBLE_EQ(2460000.5, date->getDouble());
}

// Changing the returned buffer must reach neither the database nor the buffer of a later read, so
// both are checked.
TEST_F(SysVarByNameTest, ABufferIsTheCallersCopy)
{
  impl()->setHYPERLINKBASE(OD_T("base"));
  OdResBufPtr first = odDbGetSysVarByName(db.get(), OD_T("HYPERLINKBASE"));
  first->setString(OD_T("changed"));
  EXPECT_EQ(OdString(OD_T("base")), db->getHYPERLINKBASE());
  EXPECT_EQ(OdString(OD_T("base")), odDbGetSysVarByName(db.get(), OD_T("HYPERLINKBASE"))->getString());
}

TEST_F(SysVarByNameTest, UnknownNamesMissingSettersAndWrongKinds)
{
  // Names are not trimmed: a space before or after makes another, unknown name.
  const OdString names[] = {OD_T(" ANGBASE"), OD_T("ANGBASE "), OD_T(""), OD_T("NOSUCHVAR")};
  OdResBufPtr value = OdResBuf::newRb(5008);
  value->setDouble(1.0);
  for (const OdString& name : names) {
    EXPECT_EQ(eInvalidInput, codeOf([&] { odDbGetSysVarByName(db.get(), name); }));
    EXPECT_EQ(eInvalidInput, codeOf([&] { odDbSetSysVarByName(db.get(), name, value.get()); }));
  }
  // A known name without a setter gives a different code from an unknown name.
  EXPECT_EQ(eNotApplicable, codeOf([&] { odDbSetSysVarByName(db.get(), OD_T("TDUCREATE"), value.get()); }));

  // A text for a double: the buffer's own error, nothing stored.
  OdResBufPtr text = OdResBuf::newRb(5005);
  text->setString(OD_T("1.0"));
  EXPECT_NE(eOk, codeOf([&] { odDbSetSysVarByName(db.get(), OD_T("angbase"), text.get()); }));
  EXPECT_EQ(0.0, db->getANGBASE());

  odDbSetSysVarByName(db.get(), OD_T("angbase"), value.get());
  EXPECT_EQ(1.0, db->getANGBASE());
}

TEST_F(SysVarByNameTest, WithoutTheDictionaryAccessIsRefused)
{
  odDbRemoveSysVarDictionary();
  // A missing dictionary has its own code, distinct from the eInvalidInput of an unknown name.
  EXPECT_EQ(eNotInitializedYet, codeOf([&] { odDbGetSysVarByName(db.get(), OD_T("ANGBASE")); }));
  odDbBuildSysVarDictionary(registerForTest);  // for the tear-down
}

// These tests use no fixture: the getter lookup works from the header table and needs neither
// dictionary nor database.
TEST(SysVarHeaderGetters, NamesOutsideTheHeaderBlockHaveNone)
{
  EXPECT_EQ(nullptr, odDbHeaderVarGetter(OD_T("DIMTXT")));
  EXPECT_EQ(0, odDbHeaderVarType(OD_T("")));
  EXPECT_NE(nullptr, odDbHeaderVarGetter(OD_T("tdcreate")));
  EXPECT_NE(nullptr, odDbHeaderVarGetter(OD_T("3ddwfprec")));
}

TEST(SysVarHeaderGetters, ANameMatchesWholeInAnyLetterCase)
{
  const OdSysVarInfo::Getter angbase = odDbHeaderVarGetter(OD_T("ANGBASE"));
  ASSERT_NE(nullptr, angbase);
  EXPECT_EQ(angbase, odDbHeaderVarGetter(OD_T("angBase")));
  EXPECT_NE(angbase, odDbHeaderVarGetter(OD_T("ANGDIR")));
  // A prefix, a longer name, a letter outside ASCII and an overlong name must all miss. The
  // explicit length 7 keeps the text after the embedded null, giving a name as long as ANGBASE
  // that differs only in its fourth character.
  const OdString none[] = {OD_T("ANGBAS"), OD_T("ANGBASEX"), OD_T("ANG\u00c4BASE"), OdString(u"ANG\0ASE", 7),
                           OD_T("ANGBASE_0123456789012345678901234567890123456789012345678901234567890123")};
  for (const OdString& name : none) EXPECT_EQ(nullptr, odDbHeaderVarGetter(name)) << name.getLength();
}

}  // namespace
