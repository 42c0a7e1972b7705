// UPDATEALLFIELDS, AddCustomProperty, addSection and testFormatMeasurement through the
// scripted host.
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/dimensions/OdDbRotatedDimension.h"
#include "database/entities/OdDbLine.h"
#include "database/objects/OdDbDatabaseSummaryInfo.h"
#include "database/objects/OdDbSection.h"
#include "database/selection/OdDbSelectionSet.h"
#include "tests/commands/excustobjs/ExCustObjsTestSupport.h"

namespace
{
namespace propertyCommandsTestFile
{
using Lines = std::vector<std::string>;

class PropertyCommandsTest : public ExCustObjsTest
{
protected:
  OdDbObjectId append(OdDbEntity* entity)
  {
    entity->setDatabaseDefaults(db.get());
    return OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get())
        ->appendEntity(entity);
  }
  void select(const std::vector<OdDbObjectId>& ids)
  {
    OdDbSelectionSetPtr set = OdDbSelectionSet::createObject(db.get());
    for (const OdDbObjectId& id : ids) set->append(id);
    host->io.selections.push_back(set);
  }
};

TEST_F(PropertyCommandsTest, PropertiesSectionsFieldsAndMeasurementTexts)
{
  EXPECT_TRUE(run("UPDATEALLFIELDS").empty());

  EXPECT_TRUE(run("AddCustomProperty", {"Checked by", "hcmd"}).empty());
  OdString value;
  EXPECT_TRUE(odDbGetSummaryInfo(db.get())->customInfo(OdString(u"Checked by"), value));
  EXPECT_EQ(OdString(u"hcmd"), value);

  EXPECT_TRUE(run("addSection", {"0,0,0", "5,0,0"}).empty());
  OdDbSectionPtr section;
  {
    OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject().get());
    for (OdDbObjectIteratorPtr it = model->createEntityIterator(); !it->done(); it->step())
      if (section.isNull()) section = OdDbSection::castFrom(it->objectId().openObject().get());
  }
  ASSERT_FALSE(section.isNull());
  EXPECT_EQ(2, section->numVertices());
  section.release();

  OdDbLinePtr line = OdDbLine::createObject();
  const OdDbObjectId lineId = append(line.get());
  line.release();
  OdDbRotatedDimensionPtr dimension = OdDbRotatedDimension::createObject();
  dimension->setXLine1Point(OdGePoint3d(0, 0, 0));
  dimension->setXLine2Point(OdGePoint3d(3, 0, 0));
  dimension->setDimLinePoint(OdGePoint3d(0, 1, 0));
  const OdDbObjectId dimensionId = append(dimension.get());
  dimension.release();
  select({lineId, dimensionId, lineId});
  const Lines printed = run("testFormatMeasurement", {"2.5"});
  ASSERT_EQ(2u, printed.size());  // a set holds an id once
  EXPECT_EQ("\nNull string is \"\" ", printed[0]);
  EXPECT_EQ(0u, printed[1].find("\nAcDbRotatedDimension(")) << printed[1];
  EXPECT_NE(std::string::npos, printed[1].find("2.5000\" ")) << printed[1];
  // An empty answer formats 1.
  select({dimensionId});
  const Lines measuredOne = run("testFormatMeasurement", {""});
  ASSERT_EQ(1u, measuredOne.size());
  EXPECT_NE(std::string::npos, measuredOne[0].find("1.0000\" ")) << measuredOne[0];
}
}  // namespace propertyCommandsTestFile
}  // namespace
