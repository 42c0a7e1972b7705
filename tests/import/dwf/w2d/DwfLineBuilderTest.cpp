// W2D line patterns and line weights as linetypes and lineweights: the numbered patterns by
// name with their dashes over one repetition, the stream's own dash patterns as LineType1 ...,
// each pattern once per import, and the standard lineweight nearest to a line weight.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbEntity.h"
#include "database/symtab/OdDbLinetypeTableRecord.h"
#include "frontend/kit.h"
#include "frontend/text_utf8.h"
#include "tests/import/dwf/DwfImportTestSupport.h"

namespace {

std::vector<OdDbEntityPtr> modelEntities(OdDbDatabase* db)
{
  std::vector<OdDbEntityPtr> out;
  OdDbBlockTableRecordPtr space = db->getModelSpaceId().openObject();
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
    out.push_back(OdDbEntity::castFrom(it->objectId().openObject().get()));
  return out;
}

// A units record that makes one logical unit `drawing` drawing units.
std::string unitsOf(double drawing)
{
  const std::string s = std::to_string(1.0 / drawing);
  return "(Units '' ((" + s + " 0 0 0)(0 " + s + " 0 0)(0 0 1 0)(0 0 0 1)))";
}

std::string linetypeName(const OdDbEntity* e)
{
  OdDbLinetypeTableRecordPtr lt = OdDbLinetypeTableRecord::castFrom(e->linetypeId().openObject().get());
  return lt.isNull() ? std::string() : to_utf8(lt->getName());
}

TEST(DwfLinePatterns, PatternsBecomeLinetypesOnceAnImport)
{
  FrontEndKit kit;
  kit.host().meter().setQuiet(true);
  OdDbDatabasePtr db = kit.host().createDatabase(true, 1);
  std::string manyDashes;
  for (int i = 0; i < 128; ++i) manyDashes += " 3";
  // Sheet scale 2: a pattern scale of 0.5 is one drawing unit.
  const std::string stream = "(W2D V06.00)" + unitsOf(2.0) +
                             "(LinePattern Dashed)(LineStyle (LinePatternScale 0.5))L 0,0 100,0"
                             "(LinePattern 17)L 0,10 100,10"
                             "(DashPattern 101 10,5)L 0,20 100,20"
                             "L 0,25 100,25"
                             "(DashPattern -1)(LineStyle (LinePatternScale 0))L 0,30 100,30"
                             "(LinePattern 33)(LineStyle (LinePatternScale 0.5))L 0,40 100,40"
                             "(DashPattern 102" + manyDashes + ")L 0,45 100,45"
                             "(EndOfDWF)";
  ASSERT_EQ(0, dwftest::importInto(db.get(), stream, "patterns.w2d"));
  std::vector<OdDbEntityPtr> lines = modelEntities(db.get());
  ASSERT_EQ(7u, lines.size());
  EXPECT_EQ("Dashed", linetypeName(lines[0].get()));
  EXPECT_EQ("Sparse_Dot", linetypeName(lines[1].get()));
  EXPECT_EQ("LineType1", linetypeName(lines[2].get()));
  EXPECT_EQ(lines[2]->linetypeId(), lines[3]->linetypeId());
  EXPECT_EQ(db->getLinetypeContinuousId(), lines[4]->linetypeId());
  EXPECT_EQ(db->getLinetypeContinuousId(), lines[5]->linetypeId());
  EXPECT_EQ(db->getLinetypeContinuousId(), lines[6]->linetypeId()) << "128 values are more than a linetype holds";
  struct Dashes
  {
    size_t line;
    std::vector<double> lengths;
  } expected[] = {{0, {47.0 / 59, -12.0 / 59}}, {1, {0.0, -1.0}}, {2, {10.0 / 15, -5.0 / 15}}};
  for (const Dashes& d : expected) {
    SCOPED_TRACE(d.line);
    OdDbLinetypeTableRecordPtr lt = OdDbLinetypeTableRecord::castFrom(lines[d.line]->linetypeId().openObject().get());
    ASSERT_FALSE(lt.isNull());
    EXPECT_DOUBLE_EQ(1.0, lt->patternLength());
    ASSERT_EQ(int(d.lengths.size()), lt->numDashes());
    for (int i = 0; i < lt->numDashes(); ++i) EXPECT_NEAR(d.lengths[size_t(i)], lt->dashLengthAt(i), 1e-12);
  }

  // A second import takes the next free LineType number and the Dashed linetype already there.
  const OdDbObjectId dashed = lines[0]->linetypeId(), own = lines[2]->linetypeId();
  ASSERT_EQ(0, dwftest::importInto(db.get(),
                                   "(W2D V06.00)" + unitsOf(2.0) +
                                       "(LineStyle (LinePatternScale 0.5))(DashPattern 101 10,5)L 0,50 100,50"
                                       "(DashPattern -1)(LinePattern Dashed)L 0,60 100,60(EndOfDWF)",
                                   "patterns2.w2d"));
  lines = modelEntities(db.get());
  ASSERT_EQ(9u, lines.size());
  EXPECT_EQ("LineType2", linetypeName(lines[7].get()));
  EXPECT_NE(own, lines[7]->linetypeId());
  EXPECT_EQ(dashed, lines[8]->linetypeId());
}

// A line weight is a width on the paper: a stream without a paper of its own takes its drawing
// units as the paper's; a model sheet on a paper of its own (360 x 240 mm over its box of 36000 x
// 24000 logical units), whose drawing keeps its coordinates (a unit a logical unit here), takes
// the paper's length of a logical unit (0.01 mm), not the drawing's.
TEST(DwfLinePatterns, LineWeightsTakeTheNearestStandardLineweight)
{
  struct Case
  {
    bool metric;
    double drawingPerLogical;
    int weight;
    int lineweight;
    bool paper;  // the stream names its paper, and its box covers it
  } cases[] = {
      {true, 0.01, 10, 9, false},      // 0.1 mm: nearer 9 than 13
      {true, 0.01, 14, 13, false},     // halfway between 13 and 15: the lower
      {true, 0.01, 12, 13, false},
      {true, 0.01, 0, 0, false},
      {true, 0.01, 30000, 211, false},
      {false, 1.0 / 2540, 10, 9, false},  // inches
      {true, 1.0, 50, 50, true},          // 0.5 mm on the paper, 50 drawing units wide
      {false, 1.0, 50, 50, true},         // an imperial drawing on a metric paper
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(&c - cases));
    FrontEndKit kit;
    kit.host().meter().setQuiet(true);
    OdDbDatabasePtr db = kit.host().createDatabase(true, c.metric ? 1 : 0);
    const std::string stream = "(W2D V06.00)" + unitsOf(c.drawingPerLogical) +
                               (c.paper ? "(PlotInfo show 0 mm 360 240)" : "") + "(LineWeight " +
                               std::to_string(c.weight) + ")" + (c.paper ? "L 0,0 36000,24000" : "L 0,0 10000,0") +
                               "(EndOfDWF)";
    ASSERT_EQ(0, dwftest::importInto(db.get(), stream, "weights.w2d"));
    const std::vector<OdDbEntityPtr> lines = modelEntities(db.get());
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ(c.lineweight, int(lines[0]->lineWeight()));
  }
}

}  // namespace
