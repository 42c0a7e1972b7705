// UPDATEALLFIELDS, AddCustomProperty, addSection and testFormatMeasurement through the
// scripted host.
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/dimensions/OdDbRotatedDimension.h"
#include "database/dimensions/multileader/OdDbMLeader.h"
#include "database/objects/OdDbMLeaderStyle.h"
#include "database/symtab/OdDbBlockTable.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "database/symtab/OdDbSymbolTableRecord.h"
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

// Runs commands on a drawing and checks what they leave in it, such as summary info, a section or
// multileaders with their style and blocks, or the measurement texts they print. The helper append
// puts a new entity into model space and hands back its id, and select queues ids for a command to
// take. The first test runs different commands one after another on the same db, while the second
// repeats one command and then sends the drawing through save and read.
class PropertyCommandsTest : public ExCustObjsTest
{
protected:
  // The caller still holds the entity open on return, so the tests release their pointer before a
  // command opens the same entity through the id.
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

  // The first answer is the property's key and the second its value, as the lookup below confirms.
  EXPECT_TRUE(run("AddCustomProperty", {"Checked by", "hcmd"}).empty());
  OdString value;
  EXPECT_TRUE(odDbGetSummaryInfo(db.get())->customInfo(OdString(u"Checked by"), value));
  EXPECT_EQ(OdString(u"hcmd"), value);

  EXPECT_TRUE(run("addSection", {"0,0,0", "5,0,0"}).empty());
  // Declared outside the block so that the section outlives the model space record, which is let
  // go before append opens it for writing.
  OdDbSectionPtr section;
  {
    OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject().get());
    for (OdDbObjectIteratorPtr it = model->createEntityIterator(); !it->done(); it->step())
      if (section.isNull()) section = OdDbSection::castFrom(it->objectId().openObject().get());
  }
  ASSERT_FALSE(section.isNull());
  // One vertex for each of the two points answered.
  EXPECT_EQ(2, section->numVertices());
  section.release();

  OdDbLinePtr line = OdDbLine::createObject();
  const OdDbObjectId lineId = append(line.get());
  line.release();
  // The measured points are 3 apart while the answer typed is 2.5, so a text of 2.5000 shows that
  // the typed number is formatted and not the dimension's own length.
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
  // Position 0 means that the text begins with the class name and an open bracket; what follows
  // the bracket is left unchecked.
  EXPECT_EQ(0u, printed[1].find("\nAcDbRotatedDimension(")) << printed[1];
  EXPECT_NE(std::string::npos, printed[1].find("2.5000\" ")) << printed[1];
  // An empty answer formats 1.
  select({dimensionId});
  const Lines measuredOne = run("testFormatMeasurement", {""});
  ASSERT_EQ(1u, measuredOne.size());
  EXPECT_NE(std::string::npos, measuredOne[0].find("1.0000\" ")) << measuredOne[0];
}
// AddMleader: the two blocks once, a style per run, a block multileader of two leader lines at
// half the style's scale; a second run adds a multileader and keeps the blocks.
TEST_F(PropertyCommandsTest, AddMleaderBuildsABlockMultileader)
{
  // The counter doubles as the expected number of multileaders: one after the first run, two after
  // the second.
  for (int runs = 1; runs <= 2; ++runs) {
    SCOPED_TRACE(runs);
    EXPECT_TRUE(run("AddMleader").empty());
    int leaders = 0;
    OdDbMLeaderPtr last;
    OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject().get());
    for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) {
      OdDbMLeaderPtr leader = OdDbMLeader::castFrom(it->entity().get());
      if (leader.isNull()) continue;
      ++leaders;
      // Overwritten on each match, so after the loop it holds the multileader that comes last in
      // model space, and the checks below look at that one.
      last = leader;
    }
    EXPECT_EQ(runs, leaders);
    ASSERT_FALSE(last.isNull());
    OdDbMLeaderStylePtr style = OdDbMLeaderStyle::castFrom(last->MLeaderStyle().openObject().get());
    ASSERT_FALSE(style.isNull());
    EXPECT_EQ(style->scale() / 2, last->scale());
    OdDbBlockTablePtr table = OdDbBlockTable::castFrom(db->getBlockTableId().openObject().get());
    // Equal ids show that the style points at the blocks in this drawing's table, also on the
    // second run, when they were there before the command started.
    EXPECT_EQ(table->getAt(OdString(u"AnnoBlock2")), style->blockId());
    EXPECT_EQ(table->getAt(OdString(u"ArrowBlock2")), style->arrowheadId());
    OdGePoint3d position;
    ASSERT_EQ(eOk, last->blockPosition(position));
    EXPECT_TRUE(position.isEqualTo(OdGePoint3d(12.2, 1, 0)));
    OdIntArray lines;
    last->getLeaderLineIndexes(lines);
    ASSERT_EQ(2u, lines.size());
    int vertices = 0;
    // The leader line is addressed by an index taken from the list above, not by an assumed 0. The
    // count is asserted before vertices 0 and 1 are read.
    ASSERT_EQ(eOk, last->numVertices(lines[0], vertices));
    // The two points put first, then those the line was made with.
    ASSERT_GE(vertices, 3);
    OdGePoint3d first, second;
    last->getVertex(lines[0], 0, first);
    last->getVertex(lines[0], 1, second);
    EXPECT_TRUE(first.isEqualTo(OdGePoint3d(12.3, 2.3, 0)));
    EXPECT_TRUE(second.isEqualTo(OdGePoint3d(12.7, 1.9, 0)));
    // Counted by walking the table, because a lookup by name gives one id and could not show a
    // second record of the same name.
    int blocks = 0;
    for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
      const OdString name = OdDbSymbolTableRecord::castFrom(it->getRecord().get())->getName();
      if (name == OdString(u"AnnoBlock2") || name == OdString(u"ArrowBlock2")) ++blocks;
    }
    EXPECT_EQ(2, blocks);
  }
  // The scale is kept by DWG and DXF.
  for (const int type : {0, 1}) {
    // Each pass saves the same db, so the DXF check does not depend on the DWG round trip before
    // it.
    OdDbDatabasePtr back = read(save(db.get(), type, 29));
    OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(back->getModelSpaceId().openObject().get());
    for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) {
      OdDbMLeaderPtr leader = OdDbMLeader::castFrom(it->entity().get());
      if (leader.isNull()) continue;
      // Half the style's scale, as checked above, so 0.5 goes with a style scale of 1. The value
      // is written out here because the style is not opened again in the database read back.
      EXPECT_EQ(0.5, leader->scale()) << type;
    }
  }
}
}  // namespace propertyCommandsTestFile
}  // namespace
