// The id map's clean-up after an external drawing was copied in: the source's standard
// tables and records lose their pairs, everything else keeps them.
#include <gtest/gtest.h>

#include "database/core/clone/OdDbIdMappingImpl.h"
#include "database/core/clone/OdDbUnmapStandardIds.h"
#include "database/core/database/OdDbDatabase.h"
#include "runtime/OdError.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/core/clone/CloneTestDrawing.h"

namespace
{
// The source drawing of the copy tests as db.
class UnmapStandardIdsTest : public CloneEventTest
{
protected:
  void SetUp() override
  {
    CloneEventTest::SetUp();
    db = src.get();
  }
  OdDbDatabase* db = nullptr;
  static bool mapped(const OdDbIdMapping& map, const OdDbObjectId& key)
  {
    OdDbIdMapEntry entry(key, OdDbObjectId());
    return map.lookup(entry);
  }
};

TEST_F(UnmapStandardIdsTest, TheStandardIdsLoseTheirPairsAndTheBlockTableKeepsItsOwn)
{
  OdStaticRxObject<OdDbIdMappingImpl> map;
  map.setSourceDatabase(db);
  const OdDbObjectId layers = db->getLayerTableId(), byLayer = db->getLinetypeByLayerId(), blocks = db->getBlockTableId();
  for (const OdDbObjectId& key : {layers, byLayer, blocks}) map.assign(OdDbIdMapEntry(key, key));
  odDbUnmapStandardIds(map);
  EXPECT_FALSE(mapped(map, layers));
  EXPECT_FALSE(mapped(map, byLayer));
  EXPECT_TRUE(mapped(map, blocks));
  // Nothing of the eleven left: the call still goes through.
  odDbUnmapStandardIds(map);
  EXPECT_TRUE(mapped(map, blocks));
}

TEST_F(UnmapStandardIdsTest, AMapWithoutASourceDatabaseIsRefusedUnchanged)
{
  OdStaticRxObject<OdDbIdMappingImpl> map;
  const OdDbObjectId layers = db->getLayerTableId();
  map.assign(OdDbIdMapEntry(layers, layers));
  try {
    odDbUnmapStandardIds(map);
    ADD_FAILURE() << "no error";
  } catch (const OdError& e) {
    EXPECT_EQ(eNoDatabase, e.code());
  }
  EXPECT_TRUE(mapped(map, layers));
}
}  // namespace
