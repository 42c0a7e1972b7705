// The multiple insert: drawing of the array and its attributes, transform, the refused
// explodes, audit of the counts, and DWG, DXF and R12 DXF filing of the array.
#include <algorithm>
#include <string>
#include <vector>
#include "database/blocks/OdDbObjectIterator.h"
#include "database/entities/OdDbEntityImpl.h"
#include "database/entities/OdDbMInsertBlock.h"
#include "database/entities/OdGiExplodeConveyorClasses.h"
#include "database/objects/OdDbDwgMemoryFiler.h"
#include "geometry/OdGeMatrix3d.h"
#include "graphics/conveyor/vectorizer/OdGiBaseVectorizer.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/blocks/BlockReferenceFixture.h"
#include "tests/database/blocks/FailingDraw.h"
#include "tests/database/entities/DxfGroupList.h"
#include "tests/support/RecordingGiDraw.h"
#include "tests/support/TestMath.h"

namespace
{

class MInsertTest : public BlockReferenceTest
{
protected:
  OdDbMInsertBlockPtr array(OdInt16 rows, OdInt16 columns, double rowSpacing, double columnSpacing)
  {
    OdDbMInsertBlockPtr m = OdDbMInsertBlock::createObject();
    db->add(m.get());
    m->setBlockTableRecord(blockId);
    m->setRowCount(rows);
    m->setColumnCount(columns);
    m->setRowSpacing(rowSpacing);
    m->setColumnSpacing(columnSpacing);
    return m;
  }
  std::string dxfOf(const OdDbEntity* entity, int version, bool r12 = false)
  {
    TestFiling out = makeAsciiFiling(version);
    if (r12) entity->writeDxfFieldsR12(out.filer.get());
    else entity->writeDxfFields(out.filer.get());
    const std::string all = groupList(out.bytes());
    const size_t at = all.find(r12 ? "2=" : "100=AcDbMInsertBlock");
    return at == std::string::npos ? all : all.substr(at);
  }
};

// The lines of the log that start with the prefix.
int countOf(const std::vector<std::string>& log, const std::string& prefix)
{
  return int(std::count_if(log.begin(), log.end(), [&](const std::string& line) { return line.rfind(prefix, 0) == 0; }));
}

TEST_F(MInsertTest, DrawsOneElementPerRowAndColumnWithItsAttributes)
{
  struct Case { OdInt16 rows, columns; OdGiRegenType regen; int elements, attributeCopies; };
  OdDbLinePtr part = OdDbLine::createObject();
  part->setEndPoint(OdGePoint3d(1, 0, 0));
  block()->appendOdDbEntity(part.get());
  part.release();
  const Case kCases[] = {
      {0, 0, kOdGiStandardDisplay, 1, 1},
      {-3, 1, kOdGiStandardDisplay, 1, 1},
      {2, 3, kOdGiStandardDisplay, 6, 6},
      {2, 3, kOdGiForExplode, 6, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.rows) + "x" + std::to_string(c.columns));
    OdDbMInsertBlockPtr m = array(c.rows, c.columns, 10.0, 20.0);
    OdDbAttributePtr tag = attribute(OD_T("T"));
    tag->setTextString(OD_T("A"));
    m->appendAttribute(tag.get());
    tag.release();
    OdStaticRxObject<RecordingWorldDraw> draw;
    draw.m_regenType = c.regen;
    EXPECT_TRUE(m->subWorldDraw(&draw));
    // The block once per element, then each element's attribute (a nested drawable).
    std::string all;
    for (const std::string& line : draw.log) all += line + "\n";
    EXPECT_EQ(c.elements, countOf(draw.log, "polyline 2")) << all;
    EXPECT_EQ(c.attributeCopies, countOf(draw.log, "draw")) << all;
  }
  // No block: nothing at all.
  OdDbMInsertBlockPtr none = OdDbMInsertBlock::createObject();
  OdStaticRxObject<RecordingWorldDraw> draw;
  EXPECT_TRUE(none->subWorldDraw(&draw));
  EXPECT_TRUE(draw.log.empty());
}

TEST_F(MInsertTest, SpacingsArePutAlongTheRotatedAxesAtTheirOwnSize)
{
  OdDbMInsertBlockPtr m = array(2, 3, 10.0, 20.0);
  m->setScaleFactors(OdGeScale3d(2, 2, 2));
  m->setRotation(kPi / 2);
  m->setPosition(OdGePoint3d(5, 0, 0));
  m->appendAttribute(attribute(OD_T("T")).get());
  OdStaticRxObject<RecordingWorldDraw> draw;
  m->subWorldDraw(&draw);
  // The transforms and the attributes, nested (the traits the entities set left out).
  std::string all;
  for (const std::string& line : draw.log)
    if (line.rfind("push", 0) == 0 || line.rfind("pop", 0) == 0 || line.rfind("draw", 0) == 0) all += line + "\n";
  // The block: its transform, then offsets in its own units (the spacings over the scale).
  EXPECT_EQ(0u, all.find("push origin(5,0,0) x(0,2,0)\npush origin(10,0,0) x(1,0,0)\npop\n"
                         "push origin(20,0,0) x(1,0,0)\npop\npush origin(0,5,0) x(1,0,0)\npop\n"))
      << all;
  // The attributes: the same offsets in world units, 20 apart along the turned X axis (world
  // Y) and 10 apart along the turned Y axis (world -X).
  EXPECT_NE(std::string::npos, all.find("pop\ndraw\npush origin(0,20,0) x(1,0,0)\ndraw\npop\npush origin(0,40,0)")) << all;
  EXPECT_NE(std::string::npos, all.find("push origin(-10,0,0) x(1,0,0)\ndraw\npop\npush origin(-10,20,0)")) << all;
}

TEST_F(MInsertTest, TransformScalesTheSpacingsAndExplodesAreRefused)
{
  OdDbMInsertBlockPtr m = array(2, 2, 10.0, 20.0);
  ASSERT_EQ(eOk, m->transformBy(OdGeMatrix3d::scaling(3.0)));
  EXPECT_EQ(30.0, m->rowSpacing());
  EXPECT_EQ(60.0, m->columnSpacing());
  EXPECT_EQ(eCannotTransformByNonUniformScalingMatrix, m->transformBy(OdGeMatrix3d::scaling(1, 2, 1)));
  EXPECT_EQ(30.0, m->rowSpacing());
  OdRxObjectPtrArray parts;
  EXPECT_EQ(eNotApplicable, m->subExplode(parts));
  EXPECT_EQ(eCanNotExplodeEntity, m->explodeToBlock(block().get()));
}

TEST_F(MInsertTest, AuditSetsCountsBelowOneToOne)
{
  struct Case { OdInt16 rows, columns; int findings; };
  for (const Case& c : {Case{1, 1, 0}, Case{0, 2, 1}, Case{-1, 0, 2}}) {
    for (bool fix : {false, true}) {
      SCOPED_TRACE(std::to_string(c.rows) + "x" + std::to_string(c.columns) + (fix ? " fixing" : ""));
      OdDbMInsertBlockPtr m = array(c.rows, c.columns, 1.0, 1.0);
      OdDbAuditInfo info;
      info.setFixErrors(fix);
      m->audit(&info);
      EXPECT_EQ(c.findings, info.numErrors());
      EXPECT_EQ(fix ? c.findings : 0, info.numFixes());
      EXPECT_EQ(fix && c.rows < 1 ? 1 : c.rows, m->rowCount());
      EXPECT_EQ(fix && c.columns < 1 ? 1 : c.columns, m->columnCount());
    }
  }
}

TEST_F(MInsertTest, DwgAndDxfFileTheArray)
{
  OdDbMInsertBlockPtr m = array(4, 3, 2.5, 7.5);
  m->setRotation(kPi / 2);
  m->setScaleFactors(OdGeScale3d(1, 1, 2));
  OdStaticRxObject<OdDbDwgMemoryFiler> filer;
  filer.setDatabase(db->database());
  m->writeDwgFields(&filer);
  filer.rewind();
  OdDbMInsertBlockPtr back = array(0, 0, 0.0, 0.0);
  ASSERT_EQ(eOk, back->readDwgFields(&filer));
  EXPECT_EQ(4, back->rowCount());
  EXPECT_EQ(3, back->columnCount());
  EXPECT_EQ(2.5, back->rowSpacing());
  EXPECT_EQ(7.5, back->columnSpacing());
  EXPECT_EQ(blockId, back->blockTableRecord());

  // The subclass's own groups; before version 17 the rotation comes before the Z scale.
  EXPECT_EQ("100=AcDbMInsertBlock 2=PART 10=0.0 20=0.0 30=0.0 43=2.0 50=90.0 70=3 71=4 44=7.5 45=2.5 ", dxfOf(m.get(), 29));
  EXPECT_EQ("100=AcDbMInsertBlock 2=PART 10=0.0 20=0.0 30=0.0 50=90.0 43=2.0 70=3 71=4 44=7.5 45=2.5 ", dxfOf(m.get(), 16));
  // The R12 form carries the array after the block reference's groups.
  EXPECT_EQ("2=PART 10=0.0 20=0.0 30=0.0 43=2.0 50=90.0 70=3 71=4 44=7.5 45=2.5 ", dxfOf(m.get(), 16, true));

  struct Case { const char* groups; OdInt16 rows, columns; double rowSpacing; };
  const Case kCases[] = {
      {"100\nAcDbMInsertBlock\n  2\nPART\n 10\n1\n 20\n2\n 30\n0\n 70\n5\n 71\n6\n 45\n3\n 66\n1\n", 6, 5, 3.0},
      {"100\nAcDbMInsertBlock\n  2\nPART\n 10\n1\n 20\n2\n 30\n0\n", 0, 0, 0.0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.groups);
    OdDbMInsertBlockPtr read = array(0, 0, 0.0, 0.0);
    read->setBlockTableRecord(OdDbObjectId());
    TestFiling in = asciiReading(std::string(c.groups) + "  0\nEOF\n", 29);
    ASSERT_EQ(eOk, read->readDxfFields(in.filer.get()));
    EXPECT_EQ(0, in.filer->nextCode());
    EXPECT_EQ(c.rows, read->rowCount());
    EXPECT_EQ(c.columns, read->columnCount());
    EXPECT_EQ(c.rowSpacing, read->rowSpacing());
    EXPECT_EQ(blockId, read->blockTableRecord());
    EXPECT_EQ(OdGePoint3d(1, 2, 0), read->position());
  }
  // R12 groups go through the block reference's reader into the array.
  OdDbMInsertBlockPtr r12 = array(0, 0, 0.0, 0.0);
  TestFiling in = asciiReading("  2\nPART\n 10\n0\n 20\n0\n 70\n2\n 71\n3\n 44\n4\n 45\n5\n  0\nEOF\n", 16);
  ASSERT_EQ(eOk, r12->readDxfFieldsR12(in.filer.get()));
  EXPECT_EQ(3, r12->rowCount());
  EXPECT_EQ(2, r12->columnCount());
  EXPECT_EQ(4.0, r12->columnSpacing());
  EXPECT_EQ(5.0, r12->rowSpacing());
}

TEST_F(MInsertTest, ExplodedGeometryHasEveryElementWithTheBlockEntitiesTraits)
{
  OdDbLinePtr part = OdDbLine::createObject();
  part->setEndPoint(OdGePoint3d(1, 0, 0));
  part->setColorIndex(3);
  block()->appendOdDbEntity(part.get());
  part.release();
  OdDbMInsertBlockPtr m = array(2, 2, 10.0, 20.0);
  m->setColorIndex(5);
  OdDbAttributePtr tag = attribute(OD_T("T"));
  tag->setTextString(OD_T("A"));
  m->appendAttribute(tag.get());
  tag.release();
  OdRxObjectPtrArray parts;
  ASSERT_EQ(eOk, m->explodeGeometry(parts));
  ASSERT_EQ(4u, parts.size());  // no attributes
  for (unsigned i = 0; i < parts.size(); ++i) {
    OdDbLinePtr line = OdDbLine::castFrom(parts[i].get());
    ASSERT_FALSE(line.isNull()) << i;
    EXPECT_EQ(3, line->colorIndex()) << i;
  }
  OdDbLinePtr last = OdDbLine::castFrom(parts[3].get());
  EXPECT_TRUE(last->startPoint().isEqualTo(OdGePoint3d(20, 10, 0)));
}

// A grid of 32,767 x 32,767 cells would explode into a billion entities: the explode stops at
// its limit and hands out nothing (the grid stays as it is), at once; a grid within the limit
// explodes whole.
TEST_F(MInsertTest, AnExplodeBeyondItsLimitHandsOutNothing)
{
  OdDbLinePtr part = OdDbLine::createObject();
  part->setEndPoint(OdGePoint3d(1, 0, 0));
  block()->appendOdDbEntity(part.get());
  part.release();
  OdRxObjectPtrArray parts;
  EXPECT_EQ(eCanNotExplodeEntity, array(32767, 32767, 2.0, 2.0)->explodeGeometry(parts));
  EXPECT_EQ(0u, parts.size());
  ASSERT_EQ(eOk, array(300, 300, 2.0, 2.0)->explodeGeometry(parts));
  EXPECT_EQ(90000u, parts.size());
}

// A grid whose block holds an entity that fails to draw, clipped or not, with attributes or
// not: the failure passes out, and the vectorizer's transforms, clips and by-block source are
// as they were before the grid was drawn.
TEST_F(MInsertTest, AFailingEntityLeavesTheVectorizerAsItWas)
{
  appendLineAndFailing(*block());
  expectAFailingDrawLeavesTheVectorizer(
      db->database(), [this] { return OdDbBlockReferencePtr(array(2, 3, 10.0, 20.0).get()); },
      [this](OdDbBlockReference* grid) { addClip(grid, true).release(); },
      [](CountingVectorizer& vectorizer, OdDbBlockReference* grid) { grid->subWorldDraw(&vectorizer); });
}

TEST_F(MInsertTest, TheClipHoldsEveryElementAndTheAttributes)
{
  OdDbLinePtr part = OdDbLine::createObject();
  part->setEndPoint(OdGePoint3d(1, 0, 0));
  block()->appendOdDbEntity(part.get());
  part.release();
  OdDbMInsertBlockPtr m = array(1, 2, 10.0, 20.0);
  OdDbAttributePtr tag = attribute(OD_T("T"));
  tag->setTextString(OD_T("A"));
  m->appendAttribute(tag.get());
  tag.release();
  addClip(m.get(), true).release();
  OdStaticRxObject<RecordingWorldDraw> draw;
  EXPECT_TRUE(m->subWorldDraw(&draw));
  std::string all;
  for (const std::string& line : draw.log) all += line + "\n";
  ASSERT_LE(3u, draw.log.size()) << all;
  // Under the block transform, before the first element; popped after the last attribute.
  EXPECT_EQ("pushClip", draw.log[1]) << all;
  EXPECT_EQ("popClip", draw.log.back()) << all;
  EXPECT_EQ(1, countOf(draw.log, "pushClip")) << all;
  EXPECT_EQ(2, countOf(draw.log, "draw")) << all;
}

}  // namespace
