// The SORTENTS tests: the draw orders the moves give, and the swap of the first two entities.
#include <cstdio>
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/entities/OdDbLine.h"
#include "database/objects/OdDbSortentsTable.h"
#include "tests/commands/excustobjs/ExCustObjsTestSupport.h"

namespace
{
namespace drawOrderCommandsTestFile
{
class DrawOrderCommandsTest : public ExCustObjsTest
{
protected:
  // Model space's entities in creation order.
  std::vector<OdDbObjectId> created() const { return modelSpaceIds(); }
  // The draw order as "e<creation index>" words, first drawn first.
  std::string drawOrder()
  {
    const std::vector<OdDbObjectId> lines = created();
    OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
    OdArray<OdDbObjectId> order;
    model->getSortentsTable(true)->getFullDrawOrder(order);
    std::string text;
    for (unsigned i = 0; i < order.size(); ++i)
      for (size_t k = 0; k < lines.size(); ++k)
        if (lines[k] == order[i]) text += (text.empty() ? "e" : " e") + std::to_string(k);
    return text;
  }
};

TEST_F(DrawOrderCommandsTest, TheMovesGiveTheirDrawOrders)
{
  struct Case
  {
    const char* command;
    const char* order;
  } cases[] = {
      // The table places moved ids in the order they are given: e2 before e4.
      {"SORTENTS_TEST_Under", "e0 e1 e3 e2 e4 e5"},
      {"SORTENTS_TEST_Above", "e0 e2 e1 e4 e3"},
      {"SORTENTS_TEST_Front", "e1 e2 e0 e3"},
      {"SORTENTS_TEST_Back", "e0 e1 e2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    useDatabase(kit()->host().createDatabase(true));
    EXPECT_TRUE(run(c.command).empty());
    EXPECT_EQ(c.order, drawOrder());
  }
}

TEST_F(DrawOrderCommandsTest, TheSwapPairsEachSortHandleWithTheOtherEntity)
{
  EXPECT_TRUE(run("SORTENTS_TEST").empty());
  for (int i = 0; i < 2; ++i) {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setDatabaseDefaults(db.get());
    OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
    model->appendEntity(line.get());
  }
  const std::vector<OdDbObjectId> lines = created();
  ASSERT_EQ(2u, lines.size());
  char a[32], b[32];
  std::snprintf(a, sizeof a, "%llX", static_cast<unsigned long long>(OdUInt64(lines[0].getHandle())));
  std::snprintf(b, sizeof b, "%llX", static_cast<unsigned long long>(OdUInt64(lines[1].getHandle())));
  EXPECT_EQ((std::vector<std::string>{std::string(a) + "," + b, std::string(b) + "," + a}), run("SORTENTS_TEST"));
  EXPECT_EQ("e1 e0", drawOrder());
  run("SORTENTS_TEST");
  EXPECT_EQ("e0 e1", drawOrder());
}
}  // namespace drawOrderCommandsTestFile
}  // namespace
