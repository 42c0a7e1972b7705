// The real database of the tests records what the tests observe: reactor events, host
// warnings, undo records and audit reports; regapps and layers go into the real tables.
#include <gtest/gtest.h>
#include <algorithm>

#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/symtab/OdDbRegAppTableRecord.h"
#include "tests/database/core/database/CoreModuleTest.h"
#include "tests/database/support/RealDbFixture.h"

namespace {
class RealDbTest : public CoreModuleTest
{
};

TEST_F(RealDbTest, RecordsEventsWarningsAndAuditReports)
{
  RealDb real;
  OdDbObjectId app = real.addRegApp(OdString(u"TESTAPP"));
  ASSERT_FALSE(app.isNull());
  EXPECT_EQ(app, real.addRegApp(OdString(u"testapp")));
  EXPECT_EQ(real.db(), app.database());
  // One record appended (the table and the record are modified as well).
  EXPECT_EQ(1, std::count(real.events.begin(), real.events.end(), std::string("db appended")));

  real.host()->warningText(OdString(u"look"));
  EXPECT_EQ(std::vector<std::string>{"look"}, real.warnings);

  real.auditInfo()->printError(OdString(u"x"), OdString(u"v"), OdString(u"w"), OdString(u"d"));
  EXPECT_EQ(std::vector<std::string>{"v | w | d"}, real.printed);
}

TEST_F(RealDbTest, AddsLayersUnderHandlesAndRecordsUndo)
{
  RealDb real;
  OdDbObjectId layer = real.addLayer(OdString(u"Walls"));
  ASSERT_FALSE(layer.isNull());
  EXPECT_EQ(layer, real.db()->getLayerId(OdString(u"WALLS")));
  EXPECT_EQ(layer, real.addLayer(OdString(u"Walls")));

  real.enableUndo();
  OdDbRegAppTableRecordPtr record = OdDbRegAppTableRecord::createObject();
  OdDbObjectId id = real.add(record.get(), layer, 0x4000);
  EXPECT_EQ(OdUInt64(0x4000), OdUInt64(id.getHandle()));
  EXPECT_EQ(id, real.stubOf(0x4000, false));
  EXPECT_EQ(layer, OdDbObjectId(id).openObject()->ownerId());
  std::vector<CoreUndoRecord> records = real.undoRecords();
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(id, records.back().id);
  EXPECT_TRUE(real.stubOf(0x4001, false).isNull());
  EXPECT_FALSE(real.stubOf(0x4001, true).isNull());
}
}  // namespace
