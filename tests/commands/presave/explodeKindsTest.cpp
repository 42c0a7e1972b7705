// The explode bits of the pre-save pass for dimensions, hatches, tables and multilines: the
// value and tolerance texts read off an exploded dimension, and a sample drawing whose
// dimensions, leaders, hatches, tables and multilines all become the entities that draw them.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "commands/presave/presave_converters.h"
#include "commands/presave/presave_pass.h"
#include "database/dimensions/OdDbDimension.h"
#include "database/hatches/OdDbHatch.h"
#include "database/hatches/OdDbMPolygon.h"
#include "database/symtab/OdDbBlockTable.h"
#include "database/text/OdDbText.h"
#include "tests/commands/presave/PresaveDrawing.h"
#include "tests/support/test_data.h"

namespace {
// Counts the entity kinds of a drawing before and after the pass and checks that the kinds chosen
// by the explode bits are gone while the rest stays. Two tests read a sample drawing from the test
// data and put it in the place of the fixture's own drawing, so that pass() works on it; another
// builds its polygons in a block of an empty drawing. Besides the counts, the tests read the
// extended data that the pass leaves on its new entities. The reading of dimension texts is tested
// alone, without a drawing.
class ExplodeKinds : public PresaveDrawing
{
};

TEST(DimensionTexts, ValueAndTolerancesAreReadOffTheTexts)
{
  // The upper tolerance loses its sign and the lower one keeps its minus. A plus-minus sign,
  // written as %%p, as the character or as +/-, gives both: 0.05 becomes "0.05" and "-0.05". A
  // text that starts with a tolerance is not taken as the value, even when it comes first. In a
  // single text such as "12.5+0.1-0.2" the upper is all that follows the plus, and the value is
  // the whole text.
  const struct
  {
    std::vector<std::u16string> texts;
    std::u16string value, upper, lower;
  } cases[] = {
      {{u"25%%p0.1"}, u"25%%p0.1", u"0.1", u"-0.1"},
      {{u"25", u"+0.2", u"-0.1"}, u"25", u"0.2", u"-0.1"},
      {{u"12.5+0.1-0.2"}, u"12.5+0.1-0.2", u"0.1-0.2", u"-0.2"},
      {{u"\u00B10.05", u"10"}, u"10", u"0.05", u"-0.05"},
      {{u"+/-0.3", u"7"}, u"7", u"0.3", u"-0.3"},
      {{u"  42  "}, u"42", u"", u""},
      {{}, u"", u"", u""},
  };
  for (const auto& c : cases) {
    const dimension_texts found = classify_dimension_texts(c.texts);
    EXPECT_EQ(c.value, found.value);
    EXPECT_EQ(c.upper, found.upper);
    EXPECT_EQ(c.lower, found.lower);
  }
}

// Every entity of every block, counted by DXF name (hatches by solid or patterned).
std::map<std::string, int> everyKind(OdDbDatabase* db)
{
  // Goes through the block definitions, so an entity counts once however often its block is
  // inserted.
  std::map<std::string, int> counts;
  OdDbBlockTablePtr table = OdDbBlockTable::castFrom(db->getBlockTableId().openObject().get());
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(it->getRecordId().openObject().get());
    for (OdDbObjectIteratorPtr e = block->newIterator(); !e->done(); e->step()) {
      OdDbEntityPtr entity = e->entity();
      if (entity.isNull()) continue;
      std::string name = to_utf8(entity->isA()->getDxfClassName());
      // A suffix splits the hatches into two kinds, because the explode bit for hatches removes
      // the patterned ones and leaves the solid fills.
      if (OdDbHatch* hatch = dynamic_cast<OdDbHatch*>(entity.get())) name += hatch->isSolidFill() ? " solid" : " pattern";
      // Every dimension kind (ARC_DIMENSION and the others) counts as one.
      if (entity->isA()->isDerivedFrom(OdDbDimension::desc())) name = "DIMENSION";
      ++counts[name];
    }
  }
  return counts;
}

int count(const std::map<std::string, int>& counts, const char* name)
{
  // The map is const and a kind that does not occur has no entry, so it is looked up with find and
  // reported as 0.
  const auto found = counts.find(name);
  return found == counts.end() ? 0 : found->second;
}

TEST_F(ExplodeKinds, ASampleKeepsNoneOfTheExplodedKindsAndItsDimensionTextsAreNumbered)
{
  MC_REQUIRE_DATA();
  const std::string path = mc_data_path("dxf/ascii/r2000/example_2000.dxf");
  OdDbDatabasePtr sample = kit()->host().readFile(from_utf8(path.c_str()));
  ASSERT_FALSE(sample.isNull());
  const std::map<std::string, int> before = everyKind(sample.get());
  // Leaders are counted in because they use up numbers too; this sum is the upper bound for the
  // numbers checked at the end.
  const int dimensions = count(before, "DIMENSION") + count(before, "LEADER") + count(before, "MULTILEADER");
  // Without these two checks the test would pass on a sample that holds nothing to explode.
  ASSERT_GT(dimensions, 0);
  ASSERT_GT(count(before, "ACAD_TABLE") + count(before, "MLINE") + count(before, "HATCH pattern"), 0);
  // Extended data can be attached only under a registered application name, so this has to come
  // before the pass writes its tags.
  sample->newRegApp(OdString(u"Millcore"));
  db = sample;
  pass(options(kExplodeDimensions | kExplodeHatches | kExplodeTables | kExplodeMultilines | kExplodeMarkMillcore));
  const std::map<std::string, int> after = everyKind(sample.get());
  for (const char* gone : {"DIMENSION", "LEADER", "MULTILEADER", "ACAD_TABLE", "MLINE", "HATCH pattern"})
    EXPECT_EQ(0, count(after, gone)) << gone;
  EXPECT_EQ(count(before, "HATCH solid"), count(after, "HATCH solid")) << "solid fills stay";
  // Each dimension's texts are numbered 1 to the count; leaders raise the number without texts.
  std::map<int, int> numbered;
  OdDbBlockTablePtr table = OdDbBlockTable::castFrom(sample->getBlockTableId().openObject().get());
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(it->getRecordId().openObject().get());
    for (OdDbObjectIteratorPtr e = block->newIterator(); !e->done(); e->step()) {
      OdDbTextPtr text = OdDbText::castFrom(e->entity().get());
      if (text.isNull()) continue;
      OdResBufPtr data = text->xData(OdString(u"Millcore"));
      // The first item is the application's name and the tag is the next one. Texts without such
      // data did not come from a dimension and are passed over.
      if (data.isNull() || data->next().isNull()) continue;
      const std::string tag = to_utf8(data->next()->getString());
      ASSERT_EQ(0u, tag.rfind("EX DIM=", 0)) << tag;
      ASSERT_FALSE(data->next()->next().isNull()) << "the DIM= item follows";
      EXPECT_EQ(0u, to_utf8(data->next()->next()->getString()).rfind("DIM=", 0));
      // The prefix "EX DIM=" has 7 characters, so "EX DIM=12" gives 12. One dimension may have
      // several texts under the same number.
      ++numbered[std::stoi(tag.substr(7))];
    }
  }
  ASSERT_FALSE(numbered.empty());
  // Only the ends of the range are checked, since a number taken by a leader shows up on no text
  // and leaves a gap.
  EXPECT_GE(numbered.begin()->first, 1);
  EXPECT_LE(numbered.rbegin()->first, dimensions);
  db.release();
}

TEST_F(ExplodeKinds, DotsHatchesStayWithTheKeepFlag)
{
  MC_REQUIRE_DATA();
  const std::string path = mc_data_path("dxf/ascii/r2000/example_2000.dxf");
  OdDbDatabasePtr sample = kit()->host().readFile(from_utf8(path.c_str()));
  ASSERT_FALSE(sample.isNull());
  // The sample's patterned hatches, renamed "dots": kept with the flag, exploded without.
  int patterned = 0;
  OdDbBlockTablePtr table = OdDbBlockTable::castFrom(sample->getBlockTableId().openObject().get());
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(it->getRecordId().openObject().get());
    for (OdDbObjectIteratorPtr e = block->newIterator(); !e->done(); e->step()) {
      // Opened for write because the pattern is renamed below.
      OdDbHatchPtr hatch = OdDbHatch::castFrom(e->entity(OdDbObject::kForWrite).get());
      if (hatch.isNull() || hatch->isSolidFill()) continue;
      // The pattern type stays and only the name changes, as it is the name "dots" that the keep
      // flag looks at.
      hatch->setPattern(hatch->patternType(), OdString(u"dots"));
      ++patterned;
    }
  }
  ASSERT_GT(patterned, 0);
  db = sample;
  presave_options o = options(kExplodeHatches);
  o.keepHatchPattern = 1;
  // The same drawing goes through the pass twice. The first run has to leave all the renamed
  // hatches, and the second, with the flag off, then finds them and explodes them.
  pass(o);
  EXPECT_EQ(patterned, count(everyKind(sample.get()), "HATCH pattern"));
  o.keepHatchPattern = 0;
  pass(o);
  EXPECT_EQ(0, count(everyKind(sample.get()), "HATCH pattern"));
  db.release();
}
// Each MPolygon becomes a hatch of its pattern and loops in its own block (arcs kept through the
// bulges, loops in order, the plane kept), tagged with the pattern colour and the handle of
// the MPolygon it replaces; a solid MPolygon's hatch keeps the hatch defaults of angle and scale.
TEST_F(ExplodeKinds, MPolygonsBecomeTaggedHatches)
{
  const struct
  {
    const char* pattern;
    OdDbHatch::HatchPatternType type;
    // A scale of 1.0 marks the case in which neither angle nor scale is set on the polygon; the
    // values are then what the new hatch is expected to have by itself.
    double angle, scale;
  } cases[] = {{"ANSI31", OdDbHatch::kPreDefined, 0.785398163397448, 2.0}, {"SOLID", OdDbHatch::kPreDefined, 0.0, 1.0}};
  const OdDbObjectId inBlock = block("HOLDER");
  db->newRegApp(OdString(u"Millcore"));  // as the front end does before the pass
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pattern);
    OdDbMPolygonPtr polygon = OdDbMPolygon::createObject();
    polygon->setDatabaseDefaults(db.get());
    // A normal turned downwards and an elevation other than 0 show whether the plane is carried
    // over, as a new hatch would have neither.
    polygon->setNormal(OdGeVector3d(0, 0, -1));
    polygon->setElevation(3.0);
    polygon->setPattern(c.type, from_utf8(c.pattern));
    if (c.scale != 1.0) {
      polygon->setPatternAngle(c.angle);
      polygon->setPatternScale(c.scale);
    }
    const OdGePoint2d outer[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, hole[] = {{2, 2}, {4, 2}, {4, 4}};
    for (const auto& loop : {std::vector<OdGePoint2d>(outer, outer + 4), std::vector<OdGePoint2d>(hole, hole + 3)}) {
      OdArray<OdGePoint2d> points;
      OdArray<double> bulges;
      for (const OdGePoint2d& p : loop) {
        points.push_back(p);
        // The size is 2 after the second vertex has been added, so the bulge 0.5 sits at index 1
        // in both loops.
        bulges.push_back(points.size() == 2 ? 0.5 : 0.0);
      }
      ASSERT_EQ(eOk, polygon->hatch()->appendLoop(OdDbHatch::kPolyline, points, bulges));
    }
    const OdDbObjectId polygonId = add(polygon.get(), inBlock);
    OdCmColor colour;  // after the drawing's defaults, which set the pattern colour
    colour.setColorIndex(5);
    // Set after add, which applies the defaults a second time and would overwrite the colour.
    polygon->setPatternColor(colour);
    // Closes the polygon so that the pass can open and erase it.
    polygon.release();
    pass(options(kExplodeMPolygons));
    EXPECT_TRUE(polygonId.isErased());
    OdDbHatchPtr hatch;
    // The polygon was the only other entity in the block, so the hatch found here is the one the
    // pass made.
    for (const OdDbObjectId& id : ids(inBlock))
      if (OdDbHatchPtr h = OdDbHatch::castFrom(id.openObject(OdDbObject::kForWrite).get())) hatch = h;
    ASSERT_FALSE(hatch.isNull());
    EXPECT_EQ(from_utf8(c.pattern), hatch->patternName());
    EXPECT_NEAR(c.angle, hatch->patternAngle(), 1e-12);
    EXPECT_NEAR(c.scale, hatch->patternScale(), 1e-12);
    EXPECT_NEAR(-1.0, hatch->normal().z, 1e-12);
    EXPECT_NEAR(3.0, hatch->elevation(), 1e-12);
    ASSERT_EQ(2, hatch->numLoops());
    OdArray<OdGePoint2d> vertices;
    OdArray<double> bulges;
    hatch->getLoopAt(1, vertices, bulges);
    ASSERT_EQ(3u, vertices.size());
    // The hole was appended second and is still at index 1, which shows that the order of the
    // loops is kept.
    EXPECT_EQ(OdGePoint2d(2, 2), vertices[0]);
    hatch->getLoopAt(0, vertices, bulges);
    ASSERT_EQ(4u, bulges.size());
    EXPECT_DOUBLE_EQ(0.5, bulges[1]);
    OdResBufPtr item = hatch->xData(OdString(u"Millcore"));
    std::vector<int> codes;
    for (OdResBufPtr rb = item; !rb.isNull(); rb = rb->next()) codes.push_back(rb->restype());
    // The items are the application's name, the tag, the pattern colour as a 16-bit number and a
    // handle, and the checks below walk the chain in this order.
    EXPECT_EQ((std::vector<int>{1001, 1000, 1070, 1005}), codes);
    ASSERT_FALSE(item.isNull());
    EXPECT_EQ(OdString(u"EX MPOLY"), item->next()->getString());
    EXPECT_EQ(5, item->next()->next()->getInt16());
    // The id still gives the handle although the polygon has been erased.
    EXPECT_EQ(OdUInt64(polygonId.getHandle()), OdUInt64(item->next()->next()->next()->getHandle()));
    // Both cases use the same block, and a hatch left behind could be taken for that of the next
    // case.
    hatch->erase();
  }
}
}  // namespace
