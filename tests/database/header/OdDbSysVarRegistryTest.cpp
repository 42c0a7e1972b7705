// The header variables registered by name: each one read back and written again through its
// by-name setter, refusals of out-of-range values and of buffers of the wrong kind with the
// old value kept, and the read-only variables.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbHeaderVarKinds.h"
#include "database/header/OdDbHeaderSetters.h"
#include "database/header/OdDbSysVarDictionary.h"
#include "database/header/OdDbSysVarRegistry.h"
#include "runtime/OdError.h"
#include "tests/database/header/HeaderTestSupport.h"

namespace {

class SysVarRegistryTest : public ::testing::Test
{
protected:
  static void SetUpTestSuite()
  {
    odDbCoreInit();
    if (!OdResBuf::desc()) OdResBuf::rxInit();
  }
  void SetUp() override
  {
    odDbBuildSysVarDictionary(odDbRegisterHeaderVariables);
    db = OdDbDatabase::createObject();
  }
  void TearDown() override { odDbRemoveSysVarDictionary(); }
  OdDbDatabasePtr db;
};

TEST_F(SysVarRegistryTest, EveryHeaderVariableIsRegisteredAndTakesBackWhatItGives)
{
  int count = 0, writable = 0;
  const OdDbHeaderVarInfo* rows = odDbHeaderVarTable(&count);
  for (int i = 0; i < count; ++i) {
    const OdString name(rows[i].name, 0);
    // Points, vectors and the UCS origins of the header block are not set by name.
    OdSysVarInfoPtr info = odDbSysVarInfo(name);
    if (info.isNull()) continue;
    // Names read from the current space or the active viewport have tests of their own.
    if (info->m_getter != odDbHeaderVarGetter(name) && name != OdString(OD_T("CANNOSCALE"))) continue;
    SCOPED_TRACE(rows[i].name);
    OdResBufPtr value;
    ASSERT_EQ(eOk, headerErrorCode([&] { value = odDbGetSysVarByName(db.get(), name); }));
    if (!info->m_setter) {
      EXPECT_EQ(eNotApplicable, headerErrorCode([&] { odDbSetSysVarByName(db.get(), name, value.get()); }));
      continue;
    }
    // The defaults of an empty database hold ids of no table; those are checked elsewhere.
    const OdDbSysVarRule* rule = odDbSysVarRule(rows[i].name);
    if (rule && rule->kind == kSysVarRuleId && !rule->nullAllowed) continue;
    // A database without a scale list has no scale whose name could be set back; the scale
    // list's own test covers CANNOSCALE.
    if (name == OdString(OD_T("CANNOSCALE"))) continue;
    EXPECT_EQ(eOk, headerErrorCode([&] { odDbSetSysVarByName(db.get(), name, value.get()); }));
    EXPECT_TRUE(value->isValueEqual(odDbGetSysVarByName(db.get(), name).get()));
    ++writable;
  }
  EXPECT_GE(writable, 140);
}

TEST_F(SysVarRegistryTest, OutOfRangeAndWrongKindsAreRefusedAndTheOldValueKept)
{
  struct Case
  {
    const char* name;
    int restype;
    int value;
  };
  // Ranges refuse their next value out.
  const Case cases[] = {{"ATTMODE", 5003, 3},     {"TSTACKSIZE", 5003, 24}, {"ISOLINES", 5003, -1},
                        {"CELWEIGHT", 5003, 1},   {"SOLIDHIST", 280, 2},    {"TIMEZONE", 5003, 13001},
                        {"PDMODE", 5003, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const OdString name(c.name, 0);
    OdResBufPtr before = odDbGetSysVarByName(db.get(), name);
    OdResBufPtr value = OdResBuf::newRb(c.restype);
    if (c.restype == 280) value->setInt8(OdInt8(c.value));
    else if (c.restype == 5010) value->setInt32(c.value);
    else value->setInt16(OdInt16(c.value));
    EXPECT_EQ(eInvalidInput, headerErrorCode([&] { odDbSetSysVarByName(db.get(), name, value.get()); }));
    EXPECT_TRUE(before->isValueEqual(odDbGetSysVarByName(db.get(), name).get()));
  }

  // A flag takes any number: non-zero sets it.
  OdResBufPtr two = OdResBuf::newRb(5003);
  two->setInt16(2);
  odDbSetSysVarByName(db.get(), OD_T("ANGDIR"), two.get());
  EXPECT_TRUE(db->getANGDIR());

  // A text where a number belongs, a number where a point belongs: the buffer's error.
  OdResBufPtr text = OdResBuf::newRb(5005);
  text->setString(OD_T("2.0"));
  EXPECT_EQ(eInvalidResBuf, headerErrorCode([&] { odDbSetSysVarByName(db.get(), OD_T("LTSCALE"), text.get()); }));
  EXPECT_EQ(1.0, db->getLTSCALE());
  OdResBufPtr number = OdResBuf::newRb(5001);
  number->setDouble(3.0);
  const OdGePoint2d origin = db->getHPORIGIN();
  EXPECT_NE(eOk, headerErrorCode([&] { odDbSetSysVarByName(db.get(), OD_T("HPORIGIN"), number.get()); }));
  EXPECT_EQ(origin, db->getHPORIGIN());
  odDbSetSysVarByName(db.get(), OD_T("ltscale"), number.get());
  EXPECT_EQ(3.0, db->getLTSCALE());
}

}  // namespace
