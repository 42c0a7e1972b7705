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
#include "database/symtab/OdDbBlockTable.h"
#include "database/text/OdDbText.h"
#include "tests/commands/presave/PresaveDrawing.h"
#include "tests/support/test_data.h"

namespace {
class ExplodeKinds : public PresaveDrawing
{
};

TEST(DimensionTexts, ValueAndTolerancesAreReadOffTheTexts)
{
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
  std::map<std::string, int> counts;
  OdDbBlockTablePtr table = OdDbBlockTable::castFrom(db->getBlockTableId().openObject().get());
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(it->getRecordId().openObject().get());
    for (OdDbObjectIteratorPtr e = block->newIterator(); !e->done(); e->step()) {
      OdDbEntityPtr entity = e->entity();
      if (entity.isNull()) continue;
      std::string name = to_utf8(entity->isA()->getDxfClassName());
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
  const int dimensions = count(before, "DIMENSION") + count(before, "LEADER") + count(before, "MULTILEADER");
  ASSERT_GT(dimensions, 0);
  ASSERT_GT(count(before, "ACAD_TABLE") + count(before, "MLINE") + count(before, "HATCH pattern"), 0);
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
      if (data.isNull() || data->next().isNull()) continue;
      const std::string tag = to_utf8(data->next()->getString());
      ASSERT_EQ(0u, tag.rfind("EX DIM=", 0)) << tag;
      ASSERT_FALSE(data->next()->next().isNull()) << "the DIM= item follows";
      EXPECT_EQ(0u, to_utf8(data->next()->next()->getString()).rfind("DIM=", 0));
      ++numbered[std::stoi(tag.substr(7))];
    }
  }
  ASSERT_FALSE(numbered.empty());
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
      OdDbHatchPtr hatch = OdDbHatch::castFrom(e->entity(OdDbObject::kForWrite).get());
      if (hatch.isNull() || hatch->isSolidFill()) continue;
      hatch->setPattern(hatch->patternType(), OdString(u"dots"));
      ++patterned;
    }
  }
  ASSERT_GT(patterned, 0);
  db = sample;
  presave_options o = options(kExplodeHatches);
  o.keepHatchPattern = 1;
  pass(o);
  EXPECT_EQ(patterned, count(everyKind(sample.get()), "HATCH pattern"));
  o.keepHatchPattern = 0;
  pass(o);
  EXPECT_EQ(0, count(everyKind(sample.get()), "HATCH pattern"));
  db.release();
}
}  // namespace
