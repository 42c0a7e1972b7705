// testTable and RECOMPUTETABLETABLE: the sample table, its copy above it, both through DWG and
// DXF of every release, and the rebuild of every table's block.
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/entities/OdDbLine.h"
#include "database/selection/OdDbSelectionSet.h"
#include "database/tables/OdDbTable.h"
#include "tests/commands/excustobjs/ExCustObjsTestSupport.h"

namespace
{
namespace tableCommandsTestFile
{
// Reads the tables in a drawing's model space and turns each into one line of text, so that whole
// tables can be compared as strings. The test queues a selection, runs a command, then collects
// the tables again. Later steps build on earlier ones: the sample is picked as the source of the
// copy, and the texts of both are the yardstick for the drawings read back.
class TableCommandsTest : public ExCustObjsTest
{
protected:
  // Each call queues one set, even for an empty list, so calls must come in the order in which the
  // command asks for its picks.
  void select(std::initializer_list<OdDbObjectId> ids)
  {
    OdDbSelectionSetPtr set = OdDbSelectionSet::createObject(db.get());
    for (const OdDbObjectId& id : ids) set->append(id);
    host->io.selections.push_back(set);
  }
  // The pointers come back in iterator order and keep their tables open until the caller clears
  // the vector.
  static std::vector<OdDbTablePtr> tables(OdDbDatabase* database)
  {
    std::vector<OdDbTablePtr> out;
    OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(database->getModelSpaceId().openObject().get());
    for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) {
      // The cast gives null for other entities, such as the test's own line, which are skipped.
      OdDbTablePtr table = OdDbTable::castFrom(it->entity().get());
      if (!table.isNull()) out.push_back(table);
    }
    return out;
  }
  // Rows, columns, their sizes, the merged first row and the position, as one text.
  static std::string shape(const OdDbTable* table)
  {
    std::string text = std::to_string(table->numRows()) + "x" + std::to_string(table->numColumns()) + " rows";
    for (OdUInt32 r = 0; r < table->numRows(); ++r) text += " " + std::to_string(table->rowHeight(r));
    text += " columns";
    for (OdUInt32 c = 0; c < table->numColumns(); ++c) text += " " + std::to_string(table->columnWidth(c));
    // Starting at 9 makes an output that was never written show up in the text; 0003 means row 0
    // to 0, column 0 to 3.
    OdUInt32 top = 9, bottom = 9, left = 9, right = 9;
    table->isMergedCell(0, 0, &top, &bottom, &left, &right);
    text += " merged " + std::to_string(top) + std::to_string(bottom) + std::to_string(left) + std::to_string(right);
    const OdGePoint3d at = table->position();
    text += " at " + std::to_string(at.x) + "," + std::to_string(at.y);
    return text;
  }
};

TEST_F(TableCommandsTest, TheSampleTableAndItsCopyComeBackFromEveryRelease)
{
  OdDbLinePtr line = OdDbLine::createObject();
  line->setDatabaseDefaults(db.get());
  OdDbObjectId lineId;
  {
    // The inner scope closes the model space record, opened for write, before any command runs.
    OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
    lineId = model->appendEntity(line.get());
  }
  line.release();
  // Anything but a table builds the sample.
  select({lineId});
  EXPECT_TRUE(run("testTable").empty());
  std::vector<OdDbTablePtr> made = tables(db.get());
  ASSERT_EQ(1u, made.size());
  EXPECT_EQ("5x4 rows 8.000000 8.000000 8.000000 20.000000 20.000000 columns 15.000000 15.000000 10.000000 10.000000 "
            "merged 0003 at 1.400000,1.400000",
            shape(made[0].get()));
  const double height = made[0]->height();
  const OdDbObjectId sampleId = made[0]->objectId();
  made.clear();

  // The copy stands above the source by its height and 2.
  select({sampleId});
  EXPECT_TRUE(run("testTable").empty());
  made = tables(db.get());
  ASSERT_EQ(2u, made.size());
  const std::string source = shape(made[0].get()), copy = shape(made[1].get());
  // Position is cut off here because the two differ in it; the next check covers y.
  EXPECT_EQ(source.substr(0, source.find(" at ")), copy.substr(0, copy.find(" at ")));
  EXPECT_DOUBLE_EQ(made[0]->position().y + height + 2.0, made[1]->position().y);
  std::vector<std::string> shapes;
  // Taken before the rebuild, so the comparisons below also show that the rebuild left these
  // values unchanged.
  for (const OdDbTablePtr& table : made) shapes.push_back(shape(table.get()));
  made.clear();

  EXPECT_TRUE(run("RECOMPUTETABLETABLE").empty());
  for (int type : {kDbSaveDwg, kDbSaveDxf}) {
    for (OdInt32 release : {23, 25, 27, 29}) {
      SCOPED_TRACE(std::to_string(type) + " " + std::to_string(release));
      OdDbDatabasePtr back = read(save(db.get(), type, release));
      // From here on the vector hides the read() helper, so the drawing has to be loaded first.
      std::vector<OdDbTablePtr> read = tables(back.get());
      ASSERT_EQ(2u, read.size());
      for (size_t i = 0; i < read.size(); ++i) EXPECT_EQ(shapes[i], shape(read[i].get()));
    }
  }
}
}  // namespace tableCommandsTestFile
}  // namespace
