// The application variables by name: kept by the host services, checked, stored without any
// database reactor notice, names in any letter case.
#include <gtest/gtest.h>

#include <functional>

#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseReactor.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/header/OdDbAppVars.h"
#include "database/header/OdDbSysVarDictionary.h"
#include "database/header/OdDbSysVarRegistry.h"
#include "runtime/OdError.h"
#include "tests/database/header/HeaderTestSupport.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/core/support/CoreTestSupport.h"

namespace {

// Sets application variables through odDbSetSysVarByName and checks the error code, then the value
// left behind, read back by name or from the host services. The fixture makes a new database for
// each test and builds the variable dictionary that the name lookups go through, then removes it.
// Refused input must leave the earlier value in place, so each good value goes in before its bad
// one. This reactor adds both header notices to one count, which has to stay 0 while application
// variables are stored.
class Counter : public OdDbDatabaseReactor
{
public:
  int heard = 0;
  void onHeaderVarWillChange(const OdDbDatabase*, const OdString&) override { ++heard; }
  void onHeaderVarChanged(const OdDbDatabase*, const OdString&) override { ++heard; }
};

// Hands back an owning pointer, so a caller may write int16Rb(v).get() inside a call: the
// temporary keeps the buffer alive until that full expression ends.
OdResBufPtr int16Rb(OdInt16 v)
{
  OdResBufPtr rb = OdResBuf::newRb(5003);
  rb->setInt16(v);
  return rb;
}

class AppVarsTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    db = coreNewDatabase();
    // The dictionary is built only when there is a database, and TearDown tests the same
    // condition, so build and removal stay paired. The tests assert a non-null database before
    // they look up a name.
    if (!db.isNull()) odDbBuildSysVarDictionary(odDbRegisterHeaderVariables);
  }
  void TearDown() override
  {
    if (!db.isNull()) odDbRemoveSysVarDictionary();
  }
  OdDbDatabasePtr db;
};

TEST_F(AppVarsTest, RangesAndTheOldValueKept)
{
  ASSERT_FALSE(db.isNull());
  OdDbHostAppServices* services = db->appServices();
  ASSERT_NE(nullptr, services);
  struct Case
  {
    const char* name;
    // The bad value is not always the neighbour of the good one: GRIPCOLOR takes 255 and refuses
    // 0, while OSMODE takes 32767, the largest OdInt16, so its refusal is tried below the range
    // with -1.
    OdInt16 good, bad;
  };
  const Case cases[] = {{"PICKBOX", 50, 51}, {"COORDS", 0, 3},    {"GRIPCOLOR", 255, 0},
                        {"XFADECTL", 90, 91}, {"OSMODE", 32767, -1}, {"LWDEFAULT", 211, 212},
                        {"PROXYSHOW", 2, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const OdString name(c.name, 0);
    EXPECT_EQ(eOk, headerErrorCode([&] { odDbSetSysVarByName(db.get(), name, int16Rb(c.good).get()); }));
    EXPECT_EQ(eInvalidInput, headerErrorCode([&] { odDbSetSysVarByName(db.get(), name, int16Rb(c.bad).get()); }));
    // Read after the refusal, so this shows that the bad value did not replace the good one:
    // PICKBOX is set to 50, refuses 51 and still reads 50.
    OdResBufPtr now = odDbGetSysVarByName(db.get(), name);
    // The buffer's type decides the getter: 5010 is read as 32 bits, the other types here as 16.
    EXPECT_EQ(c.good, now->restype() == 5010 ? now->getInt32() : now->getInt16());
  }
  // A real in range and one out; a text where a number belongs.
  OdResBufPtr real = OdResBuf::newRb(5001);
  real->setDouble(0.1);
  EXPECT_EQ(eOk, headerErrorCode([&] { odDbSetSysVarByName(db.get(), OD_T("lwdispscale"), real.get()); }));
  real->setDouble(1.01);
  EXPECT_EQ(eInvalidInput, headerErrorCode([&] { odDbSetSysVarByName(db.get(), OD_T("LWDISPSCALE"), real.get()); }));
  // Exact comparison is right here, since the same double 0.1 is stored and read back with no
  // arithmetic between.
  EXPECT_EQ(0.1, services->getLWDISPSCALE());
  OdResBufPtr text = OdResBuf::newRb(5005);
  text->setString(OD_T("3"));
  // The text "3" is not converted to a number, even though 3 would be a legal-looking size. The
  // same buffer then suits FONTALT, which holds text.
  EXPECT_EQ(eInvalidInput, headerErrorCode([&] { odDbSetSysVarByName(db.get(), OD_T("PICKBOX"), text.get()); }));
  EXPECT_EQ(eOk, headerErrorCode([&] { odDbSetSysVarByName(db.get(), OD_T("FONTALT"), text.get()); }));
  EXPECT_EQ(OdString(OD_T("3")), services->getFONTALT());
}

TEST_F(AppVarsTest, MixedCaseNamesAndNoDatabaseNotice)
{
  ASSERT_FALSE(db.isNull());
  OdStaticRxObject<Counter> counter;
  db->addDatabaseReactor(&counter);
  // The host services outlive the test: what it sets is given back at the end, so that a
  // repeated run starts from the defaults again.
  OdDbHostAppServices* services = db->appServices();
  // Both values are saved before the first set. A failed EXPECT does not leave the function, so
  // the restoring calls at the end are still reached.
  const bool adjust = services->getDxfTextAdjustAlignment();
  const OdInt16 accuracy = services->getR12SaveAccuracy();
  OdResBufPtr flag = OdResBuf::newRb(290);
  flag->setBool(true);
  for (const OdChar* name : {OD_T("DxfTextAdjustAlignment"), OD_T("DXFTEXTADJUSTALIGNMENT"),
                             OD_T("dxftextadjustalignment")})
    EXPECT_EQ(eOk, headerErrorCode([&] { odDbSetSysVarByName(db.get(), name, flag.get()); }));
  EXPECT_TRUE(db->appServices()->getDxfTextAdjustAlignment());
  EXPECT_EQ(0, counter.heard);
  EXPECT_EQ(8, db->appServices()->getR12SaveAccuracy());
  EXPECT_EQ(eOk, headerErrorCode([&] { odDbSetSysVarByName(db.get(), OD_T("R12SaveAccuracy"), int16Rb(-7).get()); }));
  // A negative accuracy is accepted and keeps its sign.
  EXPECT_EQ(-7, db->appServices()->getR12SaveAccuracy());
  services->setR12SaveAccuracy(accuracy);
  services->setDxfTextAdjustAlignment(adjust);
  // The counter is a local while the database belongs to the fixture and lives longer, so it has
  // to be detached before this scope ends.
  db->removeDatabaseReactor(&counter);
}

TEST_F(AppVarsTest, UserTextsAndBindTypeOfTheDatabase)
{
  ASSERT_FALSE(db.isNull());
  OdResBufPtr text = OdResBuf::newRb(5005);
  text->setString(OD_T("note"));
  EXPECT_EQ(eOk, headerErrorCode([&] { odDbSetSysVarByName(db.get(), OD_T("users3"), text.get()); }));
  EXPECT_EQ(OdString(OD_T("note")), odDbGetSysVarByName(db.get(), OD_T("USERS3"))->getString());
  // USERS2 stays empty after USERS3 was set, so the numbered texts do not share storage.
  EXPECT_EQ(OdString(), odDbGetSysVarByName(db.get(), OD_T("USERS2"))->getString());
  EXPECT_EQ(eInvalidInput, headerErrorCode([&] { odDbSetSysVarByName(db.get(), OD_T("USERS1"), int16Rb(1).get()); }));
  EXPECT_EQ(eInvalidInput, headerErrorCode([&] { odDbSetSysVarByName(db.get(), OD_T("BINDTYPE"), int16Rb(2).get()); }));
  // Still 0 after the refused 2; the accepted 1 then shows that the variable can be changed at
  // all.
  EXPECT_EQ(0, odDbGetSysVarByName(db.get(), OD_T("BINDTYPE"))->getInt16());
  EXPECT_EQ(eOk, headerErrorCode([&] { odDbSetSysVarByName(db.get(), OD_T("BINDTYPE"), int16Rb(1).get()); }));
  EXPECT_EQ(1, odDbGetSysVarByName(db.get(), OD_T("BINDTYPE"))->getInt16());
}

}  // namespace
