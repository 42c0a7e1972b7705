// DIMINSPECT: inspection data added to the selected dimensions (others stay out of the
// selection), kept through DWG and DXF of every release, and removed again. TESTDIM: a new
// annotative rotated dimension placed by the points typed. DIMJOGLINE: the jog on and off on
// linear dimensions.
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/dimensions/OdDbAlignedDimension.h"
#include "database/dimensions/OdDbRadialDimension.h"
#include "database/dimensions/OdDbRotatedDimension.h"
#include "database/objects/annotation/OdDbAnnotativeObjectPE.h"
#include "runtime/edit/OdEdException.h"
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

namespace
{
namespace dimensionCommandsTestFile
{
// TESTDIM puts the dimension into the current space at once; the third point reaches it
// through the tracker, which rebuilds its block; the dimension is annotative.
TEST_F(DimensionCommandsTest, TestDimPlacesAnAnnotativeRotatedDimension)
{
  host->io.showPointsToTrackers = true;
  run("TESTDIM", {"0,0", "10,0", "4,3"});
  EXPECT_EQ((std::vector<std::string>{"Specify first extension line origin:", "Specify second extension line origin:",
                                      "Specify dimension line location:"}),
            host->io.prompts);
  OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject().get());
  OdDbObjectIteratorPtr it = model->newIterator();
  ASSERT_FALSE(it->done());
  OdDbRotatedDimensionPtr dimension = OdDbRotatedDimension::castFrom(it->entity().get());
  ASSERT_FALSE(dimension.isNull());
  EXPECT_EQ(OdGePoint3d(10, 0, 0), dimension->xLine2Point());
  // The block's rebuild puts the dimension line's point on the second extension line.
  EXPECT_EQ(3.0, dimension->dimLinePoint().y);
  OdDbAnnotativeObjectPEPtr annotative = odDbAnnotativeObjectPE(dimension.get());
  ASSERT_FALSE(annotative.isNull());
  EXPECT_TRUE(annotative->isAnnotative(dimension.get()));
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(dimension->blockId().openObject().get());
  ASSERT_FALSE(block.isNull());
  EXPECT_FALSE(block->newIterator()->done());

  // A cancel at the second point leaves the dimension with the first.
  EXPECT_THROW(run("TESTDIM", {"1,1"}), OdEdCancel);
  int dimensions = 0;
  for (it = model->newIterator(); !it->done(); it->step()) dimensions += OdDbDimension::castFrom(it->entity().get()).isNull() ? 0 : 1;
  EXPECT_EQ(2, dimensions);
}

// DIMJOGLINE puts the jog of rotated and aligned dimensions where typed, asks a radial one for
// its jog and leaves it alone; Remove takes the jogs off.
TEST_F(DimensionCommandsTest, DimJogLinePutsTheJogOnAndTakesItOff)
{
  const OdDbObjectId rotated = addDimension();
  OdDbAlignedDimensionPtr aligned = OdDbAlignedDimension::createObject();
  aligned->setXLine1Point(OdGePoint3d(0, 5, 0));
  aligned->setXLine2Point(OdGePoint3d(8, 5, 0));
  aligned->setDimLinePoint(OdGePoint3d(4, 7, 0));
  const OdDbObjectId alignedId = append(aligned.get());
  aligned.release();
  OdDbRadialDimensionPtr radial = OdDbRadialDimension::createObject();
  radial->setChordPoint(OdGePoint3d(3, 0, 0));
  const OdDbObjectId radialId = append(radial.get());
  radial.release();
  auto jog = [](const OdDbObjectId& id) {
    OdDbObjectPtr object = id.openObject();
    if (OdDbRotatedDimensionPtr r = OdDbRotatedDimension::castFrom(object.get()))
      return std::string(r->isJogSymbolOn() ? "on " : "off ") + std::to_string(r->jogPosition().x);
    OdDbAlignedDimensionPtr a = OdDbAlignedDimension::castFrom(object.get());
    if (a.isNull()) return std::string(object->xData(OdString(u"ACAD_DSTYLE_DIMJAG_POSITION")).isNull() ? "none" : "jog");
    return std::string(a->isJogSymbolOn() ? "on " : "off ") + std::to_string(a->jogSymbolPosition().x);
  };
  select({rotated, alignedId, radialId});
  run("DIMJOGLINE", {"3,0", "5,5", "1,1"});
  EXPECT_EQ(4u, host->io.prompts.size());
  EXPECT_EQ("on 3.000000", jog(rotated));
  EXPECT_EQ("on 5.000000", jog(alignedId));
  EXPECT_EQ("none", jog(radialId));

  select({rotated, alignedId});
  run("DIMJOGLINE", {"Remove"});
  EXPECT_EQ("Select jog to remove:", host->io.prompts.back());
  EXPECT_EQ("off 3.000000", jog(rotated));
  EXPECT_EQ("off 5.000000", jog(alignedId));
}
}  // namespace dimensionCommandsTestFile
}  // namespace
