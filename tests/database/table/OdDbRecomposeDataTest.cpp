// The recompose list of a drawing: made on the first mark, each object listed once.
#include <gtest/gtest.h>
#include <vector>
#include "database/core/database/OdDbDatabase.h"
#include "database/objects/OdDbXrecord.h"
#include "database/filing/OdResBuf.h"
#include "database/objects/OdDbDictionary.h"
#include "database/table/OdDbRecomposeData.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/support/RealDbFixture.h"

namespace
{
// Adds nothing to DbModuleTest but a suite name for the test that marks objects for recomposing
// and reads the list back from its xrecord in the named objects dictionary.
class RecomposeDataTest : public DbModuleTest
{
};

// The list's items as (code, id-or-number) pairs; empty without the list.
std::vector<std::pair<int, OdUInt64>> itemsOf(OdDbDatabase* db)
{
  std::vector<std::pair<int, OdUInt64>> out;
  OdDbDictionaryPtr named = OdDbDictionary::castFrom(db->getNamedObjectsDictionaryId().openObject().get());
  if (named.isNull()) return out;
  OdDbXrecordPtr list = OdDbXrecord::castFrom(named->getAt(OD_T("ACDB_RECOMPOSE_DATA")).openObject().get());
  if (list.isNull()) return out;
  // Items with code 330 are reduced to the handle of their object; the others are read as 32-bit
  // integers, which suits the leading 90 item.
  for (OdResBufPtr item = list->rbChain(db); !item.isNull(); item = item->next())
    out.push_back({item->restype(), item->restype() == 330 ? OdUInt64(item->getObjectId(db).getHandle())
                                                           : OdUInt64(item->getInt32())});
  return out;
}

TEST_F(RecomposeDataTest, EachObjectIsListedOnceInTheOrderOfMarking)
{
  RealDb rdb;
  OdDbDatabase* db = rdb.db();
  // Read before the first mark, to show that the list does not come with the drawing.
  EXPECT_TRUE(itemsOf(db).empty());
  const OdDbObjectId first = db->getLayerZeroId();
  const OdDbObjectId second = db->getModelSpaceId();
  odMarkForRecompose(db, first);
  odMarkForRecompose(db, second);
  // Marking the first object again must neither add an entry nor move it behind the second, and
  // the null id below must add nothing.
  odMarkForRecompose(db, first);
  odMarkForRecompose(db, OdDbObjectId());
  // The leading 90 item holds 1 although two objects follow, so it is not a count of them.
  const std::vector<std::pair<int, OdUInt64>> expected = {
      {90, 1}, {330, OdUInt64(first.getHandle())}, {330, OdUInt64(second.getHandle())}};
  EXPECT_EQ(expected, itemsOf(db));
}

}  // namespace
