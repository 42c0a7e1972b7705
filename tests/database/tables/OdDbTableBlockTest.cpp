// The table's block: made from the cells when a table is closed after an edit, its entities
// reused in order, fragments of a broken table, the reference's scale undone; the table's
// transformation; tables made in memory saved and read back.
#include <gtest/gtest.h>
#include <cmath>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbSolid.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/tables/OdDbLinkedTableDataImpl.h"
#include "database/tables/OdDbTable.h"
#include "database/tables/OdDbTableGeometry.h"
#include "database/tables/OdDbTableImpl.h"
#include "database/tables/OdDbTableStyle.h"
#include "database/text/OdDbMText.h"
#include "runtime/OdError.h"
#include "tests/database/tables/TableTestSupport.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odDbTableBlockTestFile {

namespace
{
const double kPi = 3.14159265358979323846;

OdString textOf(OdUInt32 r, OdUInt32 c)
{
  OdString text;
  text.format(OD_T("%u,%u"), r, c);
  return text;
}

OdCmColor indexColor(OdUInt16 index)
{
  OdCmColor color;
  color.setColorIndex(index);
  return color;
}

OdDbTableImpl* implOf(const OdDbTable* table)
{
  return static_cast<OdDbTableImpl*>(OdDbObjectImpl::getImpl(const_cast<OdDbTable*>(table)));
}

// A drawing with a table in model space: every row a data row, rows 1 high, columns 2 wide,
// margins 0.06, text height 0.18, each cell's text its row and column ("r,c").
class TableBlock : public TableDwgLoadTest
{
protected:
  OdDbObjectId makeTable(OdUInt32 rows, OdUInt32 columns, int flow = 0)
  {
    if (!drawing) drawing = std::make_unique<RealDb>();
    const OdDbObjectId id = tableInModelSpace(drawing->db(), rows, columns);
    OdDbTablePtr table = id.openObject(OdDbObject::kForWrite);
    for (OdUInt32 r = 0; r < rows; ++r) {
      table->setCellStyle(int(r), -1, OD_T("_DATA"));
      table->setTextHeight(int(r), -1, 0.18);
      for (OdUInt32 c = 0; c < columns; ++c)
        table->setTextString(r, c, textOf(r, c));
    }
    table->setTextHeight(-1, -1, 0.18);
    table->setHorzCellMargin(0.06);
    table->setVertCellMargin(0.06);
    table->setRowHeight(1.0);
    table->setColumnWidth(2.0);
    table->setFlowDirection(flow);
    return id;
  }
  // The drawing saved in the form and release and read back; check sees the drawing read,
  // the drawing made stays for the next save.
  void afterSave(int type, int release, const std::function<void(OdDbDatabase*)>& check)
  {
    SCOPED_TRACE(std::to_string(type) + " " + std::to_string(release));
    int code = 0;
    const std::string written = saved(type, release, code);
    ASSERT_EQ(0, code);
    std::unique_ptr<RealDb> kept = std::move(drawing);
    const int loaded = load(written);
    std::unique_ptr<RealDb> read = std::move(drawing);
    drawing = std::move(kept);
    ASSERT_EQ(0, loaded);
    check(read->db());
  }
  // The entities of the table's block, in the block's order.
  static std::vector<OdDbEntityPtr> blockEntities(const OdDbObjectId& tableId)
  {
    std::vector<OdDbEntityPtr> result;
    OdDbTablePtr table = tableId.openObject();
    OdDbBlockTableRecordPtr block = table->blockTableRecord().openObject();
    if (block.isNull()) return result;
    for (OdDbObjectIteratorPtr it = block->createEntityIterator(); !it->done(); it->step())
      result.push_back(it->entity());
    return result;
  }
  static std::vector<OdDbObjectId> idsOf(const std::vector<OdDbEntityPtr>& entities)
  {
    std::vector<OdDbObjectId> ids;
    for (const OdDbEntityPtr& e : entities) ids.push_back(e->objectId());
    return ids;
  }
  static std::string kinds(const std::vector<OdDbEntityPtr>& entities)
  {
    std::string text;
    for (const OdDbEntityPtr& e : entities) {
      if (!text.empty()) text += " ";
      text += e->isA()->isDerivedFrom(OdDbSolid::desc()) ? "fill" : e->isA()->isDerivedFrom(OdDbMText::desc()) ? "text"
            : e->isA()->isDerivedFrom(OdDbLine::desc()) ? "line" : e->isA()->isDerivedFrom(OdDbBlockReference::desc()) ? "insert" : "other";
    }
    return text;
  }
  template <class T>
  static std::vector<OdSmartPtr<T>> only(const std::vector<OdDbEntityPtr>& entities)
  {
    std::vector<OdSmartPtr<T>> result;
    for (const OdDbEntityPtr& e : entities)
      if (e->isA()->isDerivedFrom(T::desc())) result.push_back(OdSmartPtr<T>(static_cast<T*>(e.get())));
    return result;
  }
};
}  // namespace

// One cell: its fill, its text, then the top, left, right and bottom lines; the block is an
// anonymous "*T" block and the table's value flags say rows flow down without a title.
TEST_F(TableBlock, OneCellGivesFillTextAndItsFourLinesInOrder)
{
  const OdDbObjectId id = makeTable(1, 1);
  {
    OdDbTablePtr table = id.openObject(OdDbObject::kForWrite);
    table->setBackgroundColorNone(0, 0, false);
    table->setBackgroundColor(0, 0, indexColor(3));
  }
  const std::vector<OdDbEntityPtr> entities = blockEntities(id);
  EXPECT_EQ("fill text line line line line", kinds(entities));
  OdDbTablePtr table = id.openObject();
  OdDbBlockTableRecordPtr block = table->blockTableRecord().openObject();
  EXPECT_TRUE(block->isAnonymous());
  EXPECT_EQ(0, block->getName().find(OD_T("*T")));
  // Row 0 is a data row: the title is suppressed (0x20).
  EXPECT_EQ(0x36u, implOf(table.get())->m_tableValueFlags);
  // The fill covers the cell; the lines run top (left to right), left (down), right, bottom.
  OdDbSolidPtr fill = OdDbSolid::castFrom(entities[0].get());
  EXPECT_EQ(3, fill->colorIndex());
  EXPECT_TRUE(fill->getPointAt(3).isEqualTo(OdGePoint3d(2, -1, 0)));
  const auto lines = only<OdDbLine>(entities);
  EXPECT_TRUE(lines[0]->endPoint().isEqualTo(OdGePoint3d(2, 0, 0)));
  EXPECT_TRUE(lines[1]->endPoint().isEqualTo(OdGePoint3d(0, -1, 0)));
  EXPECT_TRUE(lines[2]->startPoint().isEqualTo(OdGePoint3d(2, 0, 0)));
  EXPECT_TRUE(lines[3]->startPoint().isEqualTo(OdGePoint3d(0, -1, 0)));
  // The text sits inside the cell.
  const auto texts = only<OdDbMText>(entities);
  EXPECT_EQ(OdString(OD_T("0,0")), texts[0]->contents());
  EXPECT_GT(texts[0]->location().x, 0.0);
  EXPECT_LT(texts[0]->location().x, 2.0);
}

// A rebuild keeps every entity's id; fewer rows reuse the first ids and erase the others; a
// table whose graphics did not change is left alone without forceUpdate.
TEST_F(TableBlock, RebuildsReuseTheOldEntitiesInOrder)
{
  const OdDbObjectId id = makeTable(3, 2);
  const std::vector<OdDbObjectId> first = idsOf(blockEntities(id));
  ASSERT_EQ(size_t(6 + 3 * (2 + 2 + 1) + 2), first.size());  // texts, then each row's lines, the bottom
  {
    OdDbTablePtr table = id.openObject(OdDbObject::kForWrite);
    EXPECT_EQ(eOk, table->recomputeTableBlock(false));
    EXPECT_EQ(eOk, table->recomputeTableBlock(true));
  }
  EXPECT_EQ(first, idsOf(blockEntities(id)));
  {
    OdDbTablePtr table = id.openObject(OdDbObject::kForWrite);
    table->deleteRows(1, 1);
  }
  const std::vector<OdDbObjectId> after = idsOf(blockEntities(id));
  ASSERT_EQ(size_t(4 + 2 * 5 + 2), after.size());
  EXPECT_EQ(std::vector<OdDbObjectId>(first.begin(), first.begin() + long(after.size())), after);
  for (size_t i = after.size(); i < first.size(); ++i) EXPECT_TRUE(first[i].isErased()) << i;
}

// Rows go down the block's y for flow 0 and up for flow 1; the table's value flags follow.
TEST_F(TableBlock, RowsFollowTheFlowDirection)
{
  for (int flow : {0, 1}) {
    SCOPED_TRACE(flow);
    drawing.reset();
    const OdDbObjectId id = makeTable(2, 1, flow);
    const auto texts = only<OdDbMText>(blockEntities(id));
    ASSERT_EQ(2u, texts.size());
    const double step = texts[1]->location().y - texts[0]->location().y;
    EXPECT_NEAR(flow == 0 ? -1.0 : 1.0, step, 1e-9);
    OdDbTablePtr table = id.openObject();
    EXPECT_EQ(flow == 0 ? 0x36u : 0x26u, implOf(table.get())->m_tableValueFlags);
  }
}

// An invisible edge still gives its line, on "Defpoints" with colour 8 and lineweight 0.
TEST_F(TableBlock, InvisibleEdgesGoToDefpoints)
{
  const OdDbObjectId id = makeTable(1, 1);
  {
    OdDbTablePtr table = id.openObject(OdDbObject::kForWrite);
    table->setGridVisibility(0, 0, 1, 1);  // the top edge hidden
  }
  const auto lines = only<OdDbLine>(blockEntities(id));
  ASSERT_EQ(4u, lines.size());
  OdDbLayerTableRecordPtr layer = lines[0]->layerId().openObject();
  EXPECT_EQ(OdString(OD_T("Defpoints")), layer->getName());
  EXPECT_EQ(8, lines[0]->colorIndex());
  EXPECT_EQ(0, int(lines[0]->lineWeight()));
  EXPECT_NE(lines[0]->layerId(), lines[1]->layerId());
}

// A merged range is filled once over its whole area; its top and left lines are split at
// each column and row, its covered cells get nothing of their own.
TEST_F(TableBlock, MergedRangesFillOnceAndSplitTheirLines)
{
  const OdDbObjectId id = makeTable(2, 2);
  {
    OdDbTablePtr table = id.openObject(OdDbObject::kForWrite);
    table->mergeCells(0, 1, 0, 1);
    table->setBackgroundColorNone(0, 0, false);
    table->setBackgroundColor(0, 0, indexColor(2));
  }
  const std::vector<OdDbEntityPtr> entities = blockEntities(id);
  // Row 0: fill, text, 2 top and 2 left segments, the right line; row 1: its right line;
  // the bottom line of both columns.
  EXPECT_EQ("fill text line line line line line line line line", kinds(entities));
  OdDbSolidPtr fill = OdDbSolid::castFrom(entities[0].get());
  EXPECT_TRUE(fill->getPointAt(3).isEqualTo(OdGePoint3d(4, -2, 0)));
  const auto lines = only<OdDbLine>(entities);
  EXPECT_TRUE(lines[0]->endPoint().isEqualTo(OdGePoint3d(2, 0, 0)));
  EXPECT_TRUE(lines[1]->startPoint().isEqualTo(OdGePoint3d(2, 0, 0)));
  EXPECT_TRUE(lines[3]->startPoint().isEqualTo(OdGePoint3d(0, -1, 0)));
}

// A table reference scaled by 2 holds a block of half size, so the table shows at its size.
TEST_F(TableBlock, TheReferencesScaleIsUndoneInTheBlock)
{
  const OdDbObjectId id = makeTable(1, 1);
  {
    OdDbTablePtr table = id.openObject(OdDbObject::kForWrite);
    table->setScaleFactors(OdGeScale3d(2.0));
  }
  const auto lines = only<OdDbLine>(blockEntities(id));
  ASSERT_EQ(4u, lines.size());
  EXPECT_NEAR(1.0, lines[0]->startPoint().distanceTo(lines[0]->endPoint()), 1e-9);
}

// With breaks on, each fragment after the first starts with a copy of the title row, at the
// fragment's offset; the first drawing of the title stays where it was.
TEST_F(TableBlock, FragmentsRepeatTheirLabelRows)
{
  const OdDbObjectId id = makeTable(5, 1);
  {
    OdDbTablePtr table = id.openObject(OdDbObject::kForWrite);
    table->setCellStyle(0, -1, OD_T("_TITLE"));
    table->setBreakOptions(1 | 2);  // breaks on, the top labels repeated
    table->setBreakHeight(0, 2.5);
    table->setBreakSpacing(1.0);
  }
  const auto texts = only<OdDbMText>(blockEntities(id));
  OdDbTablePtr table = id.openObject();
  const int fragments = int(implOf(table.get())->m_breakData.m_rowRanges.size());
  ASSERT_GE(fragments, 2);
  EXPECT_EQ(size_t(5 + fragments - 1), texts.size());
  EXPECT_NEAR(3.0, table->breakOffset(1).x, 1e-9);  // the width and the spacing
  // The title's first text, then the copy heading fragment 1 one fragment to the right.
  std::vector<OdDbMTextPtr> titles;
  for (const auto& t : texts)
    if (t->contents() == OD_T("0,0")) titles.push_back(t);
  ASSERT_EQ(size_t(fragments), titles.size());
  EXPECT_NEAR(3.0, titles[1]->location().x - titles[0]->location().x, 1e-9);
  EXPECT_NEAR(titles[0]->location().y, titles[1]->location().y, 1e-9);
}

// The results and errors of a rebuild: a table in no drawing keeps its entities itself; a
// style that does not open gives eInvalidInput; a table open for read cannot be rebuilt.
TEST_F(TableBlock, RebuildResultsAndTablesInNoDrawing)
{
  const OdDbObjectId id = makeTable(1, 1);
  OdDbTablePtr loose = OdDbTable::createObject();
  EXPECT_EQ(eOk, loose->recomputeTableBlock(true));  // new, no style: nothing to do
  EXPECT_TRUE(implOf(loose.get())->m_transientEntities.isEmpty());
  loose->setDatabaseDefaults(drawing->db());
  {
    OdDbTablePtr table = id.openObject();
    loose->setTableStyle(table->tableStyle());
  }
  loose->setTextString(0, 0, OD_T("x"));
  EXPECT_EQ(eOk, loose->recomputeTableBlock(true));
  EXPECT_EQ(5u, implOf(loose.get())->m_transientEntities.size());  // a text, four lines
  EXPECT_TRUE(loose->blockTableRecord().isNull());
  {
    OdDbTablePtr table = id.openObject();
    EXPECT_THROW(table->recomputeTableBlock(true), OdError);
  }
  OdDbTablePtr table = id.openObject(OdDbObject::kForWrite);
  implOf(table.get())->m_pContent->setTableStyle(drawing->db()->getLayerZeroId());
  EXPECT_EQ(eInvalidInput, table->recomputeTableBlock(true));
}

// Moves and turns change the placement alone; a uniform scale the sizes too; a matrix that
// scales unevenly is refused and a scale within 1e-10 of 1 is none.
TEST_F(TableBlock, TransformsChangePlacementAndScaleTheSizes)
{
  const OdDbObjectId id = makeTable(2, 2);
  OdDbTablePtr table = id.openObject(OdDbObject::kForWrite);
  table->setBreakOptions(1);
  table->setBreakHeight(0, 4.0);
  table->setBreakSpacing(0.5);
  ASSERT_EQ(eOk, table->transformBy(OdGeMatrix3d::translation(OdGeVector3d(5, 0, 0))));
  EXPECT_TRUE(table->position().isEqualTo(OdGePoint3d(5, 0, 0)));
  EXPECT_DOUBLE_EQ(1.0, table->rowHeight(0));
  ASSERT_EQ(eOk, table->transformBy(OdGeMatrix3d::rotation(kPi / 2, OdGeVector3d::kZAxis, table->position())));
  EXPECT_TRUE(table->direction().isEqualTo(OdGeVector3d::kYAxis));
  EXPECT_DOUBLE_EQ(2.0, table->columnWidth(1));
  ASSERT_EQ(eOk, table->transformBy(OdGeMatrix3d::scaling(1.0 + 5e-11, table->position())));
  EXPECT_DOUBLE_EQ(2.0, table->columnWidth(1));
  ASSERT_EQ(eOk, table->transformBy(OdGeMatrix3d::scaling(2.0, table->position())));
  EXPECT_NEAR(2.0, table->rowHeight(1), 1e-12);
  EXPECT_NEAR(4.0, table->columnWidth(0), 1e-12);
  EXPECT_NEAR(0.36, table->textHeight(1, 1), 1e-12);
  // Every cell carries its scaled margins; the table's own stay.
  EXPECT_NEAR(0.12, implOf(table.get())->content()->margin(1, 1, 1), 1e-12);
  EXPECT_NEAR(0.12, implOf(table.get())->content()->margin(0, 1, 8), 1e-12);
  EXPECT_NEAR(0.06, table->horzCellMargin(), 1e-12);
  EXPECT_NEAR(1.0, table->breakSpacing(), 1e-12);
  EXPECT_NEAR(8.0, table->breakHeight(0), 1e-12);
  EXPECT_TRUE(table->position().isEqualTo(OdGePoint3d(5, 0, 0)));
  EXPECT_EQ(eCannotTransformByNonUniformScalingMatrix, table->transformBy(OdGeMatrix3d::scaling(2.0, 1.0, 1.0)));
  EXPECT_NEAR(4.0, table->columnWidth(0), 1e-12);
}

namespace
{
OdDbTablePtr firstTable(OdDbDatabase* db)
{
  OdDbBlockTableRecordPtr space = db->getModelSpaceId().openObject();
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
    OdDbTablePtr table = OdDbTable::castFrom(it->objectId().openObject().get());
    if (!table.isNull()) return table;
  }
  return OdDbTablePtr();
}
}  // namespace

// A cell's border, colours, alignment and text height set on the content reach the older
// grid of DWG 2007 and 2000 and of DXF, and come back into the content when read; the block
// read back holds as many entities as the table made.
TEST_F(TableBlock, CellFormatsAndBordersTravelInTheOlderGrid)
{
  const OdDbObjectId id = makeTable(3, 2);
  OdCmColor red = indexColor(1), blue = indexColor(5), green = indexColor(3);
  size_t entities = 0;
  {
    OdDbTablePtr table = id.openObject(OdDbObject::kForWrite);
    table->setCellGridColor(1, 1, 1 | 8, red);  // top and left
    table->setCellGridLineWeight(1, 1, 4, 50);  // bottom
    table->setCellGridVisibility(2, 0, 32, 1);  // right hidden
    table->setContentColor(0, 0, blue);
    table->setBackgroundColorNone(2, 1, false);
    table->setBackgroundColor(2, 1, green);
    table->setAlignment(1, 0, 9);
    table->setTextHeight(2, 0, 0.3);
    table->mergeCells(0, 0, 0, 1);
  }
  entities = blockEntities(id).size();
  for (const auto& c : std::vector<std::pair<int, int>>{
           {int(kDbSaveDwg), 27}, {int(kDbSaveDwg), 23}, {int(kDbSaveDxf), 29}, {int(kDbSaveDxf), 25}, {int(kDbSaveDwg), 29}})
    afterSave(c.first, c.second, [&](OdDbDatabase* db) {
      OdDbTablePtr back = firstTable(db);
      ASSERT_FALSE(back.isNull());
      EXPECT_EQ(red, back->cellGridColor(1, 1, 1));
      EXPECT_EQ(red, back->cellGridColor(1, 1, 8));
      EXPECT_EQ(red, back->cellGridColor(0, 1, 4));  // the edge the cell above shares
      EXPECT_EQ(50, back->cellGridLineWeight(1, 1, 4));
      EXPECT_EQ(1, back->cellGridVisibility(2, 0, 32));
      EXPECT_EQ(0, back->cellGridVisibility(2, 0, 8));
      EXPECT_EQ(blue, back->contentColor(0, 0));  // the head of a merged range
      EXPECT_EQ(green, back->backgroundColor(2, 1));
      EXPECT_FALSE(back->isBackgroundColorNone(2, 1));
      EXPECT_TRUE(back->isBackgroundColorNone(2, 0));
      EXPECT_EQ(9, back->alignment(1, 0));
      EXPECT_NEAR(0.3, back->textHeight(2, 0), 1e-12);
      EXPECT_NEAR(0.18, back->textHeight(2, 1), 1e-12);
      EXPECT_EQ(2, back->mergedColumnSpan(0, 0));
      EXPECT_EQ(entities, blockEntities(back->objectId()).size());
    });
}

// Saved for R14 and R12 a table made in memory becomes its block geometry: a reference of a
// block holding as many entities as the table's block.
TEST_F(TableBlock, OlderReleasesGetTheBlockGeometry)
{
  const OdDbObjectId id = makeTable(2, 2);
  {
    OdDbTablePtr table = id.openObject(OdDbObject::kForWrite);
    table->mergeCells(0, 0, 0, 1);
  }
  const size_t entities = blockEntities(id).size();
  const OdDbHandle handle = id.getHandle();
  for (const auto& c : std::vector<std::pair<int, int>>{{int(kDbSaveDwg), 21}, {int(kDbSaveDxf), 21}, {int(kDbSaveBinaryDxf), 21}, {int(kDbSaveDxf), 16}})
    afterSave(c.first, c.second, [&](OdDbDatabase* db) {
      OdDbBlockTableRecordPtr space = db->getModelSpaceId().openObject();
      OdDbObjectIteratorPtr it = space->newIterator();
      ASSERT_FALSE(it->done());
      OdDbBlockReferencePtr reference = OdDbBlockReference::castFrom(it->entity().get());
      ASSERT_FALSE(reference.isNull());
      // R14 DWG keeps the table (with its class entry); text and binary DXF before 2000 and R12
      // hold a plain reference under the table's handle.
      EXPECT_EQ(c.first == int(kDbSaveDwg), !OdDbTable::castFrom(reference.get()).isNull());
      EXPECT_EQ(handle, reference->objectId().getHandle());
      OdDbBlockTableRecordPtr block = reference->blockTableRecord().openObject();
      ASSERT_FALSE(block.isNull());
      size_t held = 0;
      for (OdDbObjectIteratorPtr e = block->newIterator(); !e->done(); e->step()) ++held;
      EXPECT_EQ(entities, held);
    });
}

namespace
{
// A result buffer chain of the items in order.
struct Items
{
  OdResBufPtr first, last;
  Items& add(const OdResBufPtr& item)
  {
    if (first.isNull()) first = item;
    else last->setNext(item.get());
    last = item;
    return *this;
  }
  Items& text(int code, const OdChar* value)
  {
    OdResBufPtr item = OdResBuf::newRb(code);
    item->setString(OdString(value));
    return add(item);
  }
  Items& int16(int code, OdInt16 value)
  {
    OdResBufPtr item = OdResBuf::newRb(code);
    item->setInt16(value);
    return add(item);
  }
  Items& int32(int code, OdInt32 value)
  {
    OdResBufPtr item = OdResBuf::newRb(code);
    item->setInt32(value);
    return add(item);
  }
  Items& real(int code, double value)
  {
    OdResBufPtr item = OdResBuf::newRb(code);
    item->setDouble(value);
    return add(item);
  }
  Items& point(int code, const OdGePoint3d& value)
  {
    OdResBufPtr item = OdResBuf::newRb(code);
    item->setPoint3d(value);
    return add(item);
  }
  Items& id(int code, const OdDbObjectId& value)
  {
    OdResBufPtr item = OdResBuf::newRb(code);
    item->setObjectId(value);
    return add(item);
  }
};
}  // namespace

// The table geometry object of the grid is made once; the 2008 entity section gives back
// the break settings, their heights, row ranges and fragment tables and the two ids, or the
// one row range of a table without break settings.
TEST_F(TableBlock, RoundTripHelpersMakeTheGeometryAndReadTheEntitySection)
{
  const OdDbObjectId id = makeTable(3, 2);
  OdDbTablePtr table = id.openObject(OdDbObject::kForWrite);
  OdDbTableImpl* impl = writeImpl(table.get());
  impl->makeRoundTripGeometry(table.get());
  const OdDbObjectId geometryId = impl->m_roundTripSecondId;
  OdDbTableGeometryPtr geometry = OdDbTableGeometry::castFrom(geometryId.openObject().get());
  ASSERT_FALSE(geometry.isNull());
  EXPECT_EQ(3, geometry->numRows());
  EXPECT_EQ(2, geometry->numColumns());
  EXPECT_EQ(0.0, geometry->cell(2, 1).m_width);
  EXPECT_TRUE(geometry->ownerId().isNull());
  impl->makeRoundTripGeometry(table.get());
  EXPECT_EQ(geometryId, impl->m_roundTripSecondId);

  const OdDbObjectId a = drawing->db()->getLayerZeroId(), b = drawing->db()->getModelSpaceId();
  {
    Items items;
    items.text(102, OD_T("ACAD_ROUNDTRIP_2008_TABLE_ENTITY")).id(360, a).int16(70, 2).int32(90, 1);
    items.point(10, OdGePoint3d()).int32(90, 0).int32(90, 2).id(361, b).text(102, OD_T("NEXT"));
    OdDbTableBreakData read;
    read.m_breakFlags = 9;
    const OdResBufPtr stop = impl->readRoundTripEntityData(items.first.get(), read);
    ASSERT_FALSE(stop.isNull());
    EXPECT_EQ(OdString(OD_T("NEXT")), stop->getString());
    EXPECT_EQ(0, impl->m_hasBreakData);
    EXPECT_EQ(9, read.m_breakFlags);
    ASSERT_EQ(1u, read.m_rowRanges.size());
    EXPECT_EQ(2, read.m_rowRanges[0].m_endRow);
    EXPECT_EQ(a, impl->m_roundTripContentId);
    EXPECT_EQ(b, impl->m_roundTripSecondId);
  }
  {
    Items items;
    items.text(102, OD_T("ACAD_ROUNDTRIP_2008_TABLE_ENTITY")).id(360, a).int16(70, 1).int32(90, 5).int32(90, 2);
    items.real(40, 0.5).int32(90, 7).int32(90, 8).int32(90, 2);
    items.point(10, OdGePoint3d(1, 0, 0)).real(40, 3.0).int32(90, 1).point(10, OdGePoint3d(2, 0, 0)).real(40, 4.0).int32(90, 0);
    items.int32(90, 2).point(10, OdGePoint3d()).int32(90, 0).int32(90, 1).point(10, OdGePoint3d(6, 0, 0)).int32(90, 2);
    items.int32(90, 2).int32(90, 1).id(330, a).id(330, b).id(361, b);
    OdDbTableBreakData read;
    EXPECT_TRUE(impl->readRoundTripEntityData(items.first.get(), read).isNull());
    EXPECT_EQ(1, impl->m_hasBreakData);
    EXPECT_EQ(5, read.m_breakFlags);
    EXPECT_EQ(2, read.m_flowDirection);
    EXPECT_EQ(0.5, read.m_spacing);
    EXPECT_EQ(7, read.m_valueD);
    EXPECT_EQ(8, read.m_valueE);
    ASSERT_EQ(2u, read.m_heights.size());
    EXPECT_EQ(4.0, read.m_heights[1].m_height);
    EXPECT_EQ(1, read.m_heights[0].m_flags);
    ASSERT_EQ(2u, read.m_rowRanges.size());
    EXPECT_EQ(2, read.m_rowRanges[1].m_startRow);
    EXPECT_TRUE(read.m_rowRanges[1].m_position.isEqualTo(OdGeVector3d(6, 0, 0)));
    EXPECT_EQ((std::vector<OdDbObjectId>{a, b}), std::vector<OdDbObjectId>(read.m_fragmentIds.begin(), read.m_fragmentIds.end()));
  }
}

// A broken table's fragments after the first become tables of their own in the same block:
// the repeated title row and the fragment's rows, at the fragment's offset; breaks off make
// nothing and keep the listed fragments.
TEST_F(TableBlock, BreakFragmentsBecomeTablesOfTheirOwn)
{
  const OdDbObjectId id = makeTable(10, 2);
  OdDbTablePtr table = id.openObject(OdDbObject::kForWrite);
  table->setCellStyle(0, -1, OD_T("_TITLE"));
  OdDbTableImpl* impl = writeImpl(table.get());
  impl->m_breakData.m_fragmentIds.append(id);
  OdDbTableImpl::createBreakFragments(table.get());
  EXPECT_EQ(1u, impl->m_breakData.m_fragmentIds.size());  // breaks off
  table->setBreakOptions(1 | 2);
  impl->m_breakData.m_rowRanges.clear();
  for (const std::array<int, 3>& range : {std::array<int, 3>{1, 4, 0}, std::array<int, 3>{5, 8, 5}, std::array<int, 3>{9, 9, 10}}) {
    OdDbTableBreakRowRange r;
    r.m_startRow = range[0];
    r.m_endRow = range[1];
    r.m_position = OdGeVector3d(range[2], 0, 0);
    impl->m_breakData.m_rowRanges.append(r);
  }
  table->setPosition(OdGePoint3d(1, 1, 0));
  OdDbTableImpl::createBreakFragments(table.get());
  ASSERT_EQ(2u, impl->m_breakData.m_fragmentIds.size());
  EXPECT_EQ(10u, table->numRows());
  {
    OdDbTablePtr first = impl->m_breakData.m_fragmentIds[0].openObject();
    EXPECT_EQ(5u, first->numRows());
    EXPECT_EQ(2u, first->numColumns());
    EXPECT_EQ(OdString(OD_T("0,1")), first->textString(0, 1));
    EXPECT_EQ(OdString(OD_T("5,0")), first->textString(1, 0));
    EXPECT_EQ(OdString(OD_T("8,1")), first->textString(4, 1));
    EXPECT_TRUE(first->position().isEqualTo(OdGePoint3d(6, 1, 0)));
    EXPECT_EQ(table->ownerId(), first->ownerId());
    EXPECT_EQ(2, first->rowType(0));
    OdDbTablePtr second = impl->m_breakData.m_fragmentIds[1].openObject();
    EXPECT_EQ(2u, second->numRows());
    EXPECT_EQ(OdString(OD_T("9,0")), second->textString(1, 0));
  }
  // Each fragment got its block on its close.
  EXPECT_FALSE(blockEntities(impl->m_breakData.m_fragmentIds[0]).empty());
}

// Content a damaged file may hold: merged ranges that overlap or pass the grid and a cell
// style the table style lacks still give a block, the ranges cut at the grid's end.
TEST_F(TableBlock, DamagedContentStillGivesABlock)
{
  const OdDbObjectId id = makeTable(3, 3);
  {
    OdDbTablePtr table = id.openObject(OdDbObject::kForWrite);
    OdDbTableImpl* impl = writeImpl(table.get());
    impl->content()->setCellStyle(1, -1, OD_T("No such style"));
    OdArray<OdCellRange>& ranges = impl->contentData().m_mergedRanges;
    ranges.clear();
    OdCellRange a, b, past;
    a.m_topRow = 0, a.m_leftColumn = 0, a.m_bottomRow = 1, a.m_rightColumn = 1;
    b.m_topRow = 1, b.m_leftColumn = 1, b.m_bottomRow = 2, b.m_rightColumn = 2;
    past.m_topRow = 2, past.m_leftColumn = 0, past.m_bottomRow = 7, past.m_rightColumn = 0;
    ranges.append(a);
    ranges.append(b);
    ranges.append(past);
    impl->contentChanged();
    EXPECT_EQ(eOk, table->recomputeTableBlock(true));
  }
  const std::vector<OdDbEntityPtr> entities = blockEntities(id);
  EXPECT_FALSE(entities.empty());
  // The lines stay inside the table: three rows of 1, three columns of 2.
  for (const auto& line : only<OdDbLine>(entities)) {
    EXPECT_GE(line->startPoint().y, -3.0 - 1e-9);
    EXPECT_LE(line->endPoint().x, 6.0 + 1e-9);
  }
}

// A double edge gives two lines, half its spacing to either side of the edge, the first
// (nearer the previous row) before the second.
TEST_F(TableBlock, DoubleEdgesGiveTwoLines)
{
  const OdDbObjectId id = makeTable(1, 1);
  {
    OdDbTablePtr table = id.openObject(OdDbObject::kForWrite);
    OdCellGridFormat border;
    border.m_lineStyle = 2;
    border.m_doubleLineSpacing = 0.2;
    writeImpl(table.get())->content()->setGridFormat(0, 0, 1, border, OdCellGridFormat::kLineStyle | OdCellGridFormat::kDoubleLineSpacing);
    writeImpl(table.get())->contentChanged();
  }
  const auto lines = only<OdDbLine>(blockEntities(id));
  ASSERT_EQ(5u, lines.size());  // two on top, then left, right, bottom
  EXPECT_NEAR(0.1, lines[0]->startPoint().y, 1e-9);
  EXPECT_NEAR(-0.1, lines[1]->startPoint().y, 1e-9);
  EXPECT_NEAR(2.0, lines[0]->startPoint().distanceTo(lines[0]->endPoint()), 1e-9);
}

}  // namespace odDbTableBlockTestFile
}  // namespace
