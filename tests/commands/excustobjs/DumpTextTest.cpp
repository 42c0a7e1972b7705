// dumpText: the polylines the conveyor makes of each selected entity, printed point by point.
#include <regex>
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/entities/OdDbLine.h"
#include "database/selection/OdDbSelectionSet.h"
#include "tests/commands/excustobjs/ExCustObjsTestSupport.h"

namespace
{
namespace dumpTextTestFile
{
class DumpTextTest : public ExCustObjsTest
{
protected:
  OdDbObjectId addLine(const OdGePoint3d& from, const OdGePoint3d& to)
  {
    OdDbLinePtr made = OdDbLine::createObject();
    made->setDatabaseDefaults(db.get());
    made->setStartPoint(from);
    made->setEndPoint(to);
    OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
    return model->appendEntity(made.get());
  }
  void select(std::initializer_list<OdDbObjectId> ids)
  {
    OdDbSelectionSetPtr set = OdDbSelectionSet::createObject(db.get());
    for (const OdDbObjectId& id : ids) set->append(id);
    host->io.selections.push_back(set);
  }
};

TEST_F(DumpTextTest, EachEntityPrintsItsOwnPointLists)
{
  const OdDbObjectId a = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
  const OdDbObjectId b = addLine(OdGePoint3d(1.5, 2, 3), OdGePoint3d(-4, 0.25, 0));
  // The layer table is no entity and is passed over.
  select({a, db->getLayerTableId(), b});
  EXPECT_EQ((std::vector<std::string>{"2 points:", "(0,0,0)", "(10,0,0)", "2 points:", "(1.5,2,3)", "(-4,0.25,0)"}),
            run("dumpText"));
  select({});
  EXPECT_TRUE(run("dumpText").empty());
}
TEST_F(DumpTextTest, TheCustomEntitysCirclesPrintAsPointLists)
{
  run("ExCreateCustomEntity", {"0,0,0", "1", "4"});
  OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject().get());
  OdDbObjectIteratorPtr it = model->newIterator();
  ASSERT_FALSE(it->done());
  select({it->objectId()});
  it.release();
  model.release();
  const std::vector<std::string> printed = run("dumpText");
  const std::regex header("[0-9]+ points:"), point("\\(-?[0-9.e+-]+,-?[0-9.e+-]+,-?[0-9.e+-]+\\)");
  int groups = 0;
  size_t expectedPoints = 0;
  for (const std::string& line : printed) {
    if (std::regex_match(line, header)) {
      EXPECT_EQ(0u, expectedPoints) << "a group ended early";
      expectedPoints = size_t(std::stoul(line));
      ++groups;
    } else {
      EXPECT_TRUE(std::regex_match(line, point)) << line;
      ASSERT_GT(expectedPoints, 0u) << line;
      --expectedPoints;
    }
  }
  EXPECT_EQ(0u, expectedPoints);
  // At least the four circles (the solid fill may add its own outlines).
  EXPECT_GE(groups, 4);
}
}  // namespace dumpTextTestFile
}  // namespace
