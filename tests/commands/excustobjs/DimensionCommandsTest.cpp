// DIMINSPECT: inspection data added to the selected dimensions (others stay out of the
// selection), kept through DWG and DXF of every release, and removed again.
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/dimensions/OdDbRotatedDimension.h"
#include "database/entities/OdDbLine.h"
#include "database/selection/OdDbSelectionSet.h"
#include "tests/commands/excustobjs/ExCustObjsTestSupport.h"

namespace
{
namespace dimensionCommandsTestFile
{
class DimensionCommandsTest : public ExCustObjsTest
{
protected:
  OdDbObjectId append(OdDbEntity* entity)
  {
    entity->setDatabaseDefaults(db.get());
    OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
    return model->appendEntity(entity);
  }
  OdDbObjectId addDimension()
  {
    OdDbRotatedDimensionPtr dimension = OdDbRotatedDimension::createObject();
    dimension->setXLine1Point(OdGePoint3d(0, 0, 0));
    dimension->setXLine2Point(OdGePoint3d(10, 0, 0));
    dimension->setDimLinePoint(OdGePoint3d(5, 3, 0));
    return append(dimension.get());
  }
  void select(std::initializer_list<OdDbObjectId> ids)
  {
    OdDbSelectionSetPtr set = OdDbSelectionSet::createObject(db.get());
    for (const OdDbObjectId& id : ids) set->append(id);
    host->io.selections.push_back(set);
  }
  // Inspection on, frame flags, label and rate of the first dimension of model space.
  static std::string inspection(OdDbDatabase* database)
  {
    OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(database->getModelSpaceId().openObject().get());
    for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) {
      OdDbDimensionPtr dimension = OdDbDimension::castFrom(it->entity().get());
      if (dimension.isNull()) continue;
      return std::string(dimension->isInspection() ? "on " : "off ") + std::to_string(dimension->inspectionFrameFlags()) +
             " " + scriptedText(dimension->inspectionLabel()) + " " + scriptedText(dimension->inspectionRate());
    }
    return "no dimension";
  }
};

TEST_F(DimensionCommandsTest, InspectionDataIsAddedKeptAndRemoved)
{
  const OdDbObjectId dimension = addDimension();
  OdDbLinePtr line = OdDbLine::createObject();
  const OdDbObjectId lineId = append(line.get());
  line.release();
  struct Case
  {
    const char* name;
    std::initializer_list<const char*> answers;
    const char* expected;
  } cases[] = {
      {"angular, no label, the default rate", {"Add", "Angular", "", ""}, "on 34  100%"},
      {"none with a label and a rate", {"", "None", "A", "50%"}, "on 52 A 50%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The line stays out of the selection; a line that came in would end the command.
    select({dimension, lineId});
    EXPECT_TRUE(run("DIMINSPECT", c.answers).empty());
    EXPECT_EQ(c.expected, inspection(db.get()));
  }
  for (int type : {kDbSaveDwg, kDbSaveDxf}) {
    for (OdInt32 release : {23, 25, 27, 29}) {
      SCOPED_TRACE(std::to_string(type) + " " + std::to_string(release));
      EXPECT_EQ("on 52 A 50%", inspection(read(save(db.get(), type, release)).get()));
    }
  }
  select({dimension});
  run("DIMINSPECT", {"Remove"});
  EXPECT_EQ("off", inspection(db.get()).substr(0, 3));
  // Nothing selected: no further question.
  select({});
  run("DIMINSPECT", {"Add"});
  EXPECT_EQ("Select dimensions:", host->io.prompts.back());
}
}  // namespace dimensionCommandsTestFile
}  // namespace
