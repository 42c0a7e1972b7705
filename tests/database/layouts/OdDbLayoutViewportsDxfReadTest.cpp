// A layout read from DXF lists the viewports of its block, found among the other entities of
// the block (lines before, between and after them), in the order of their numbers, and in
// the order they were made active.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "database/entities/OdDbLine.h"
#include "database/layouts/OdDbLayout.h"
#include "database/layouts/OdDbLayoutImpl.h"
#include "database/layouts/OdDbViewport.h"
#include "tests/database/layouts/SampleDrawingTest.h"

namespace
{
class LayoutViewportsDxfRead : public SampleDrawingTest
{
protected:
  static void addLines(OdDbBlockTableRecord* block, int count)
  {
    for (int i = 0; i < count; ++i) {
      OdDbLinePtr line = OdDbLine::createObject();
      line->setEndPoint(OdGePoint3d(i + 1.0, 0.0, 0.0));
      block->appendOdDbEntity(line.get());
    }
  }
  static OdDbObjectId addViewport(OdDbBlockTableRecord* block, double width)
  {
    OdDbViewportPtr viewport = OdDbViewport::createObject();
    viewport->setWidth(width);
    viewport->setHeight(width / 2);
    return block->appendOdDbEntity(viewport.get());
  }
  static std::vector<double> widths(const OdArray<OdDbObjectId>& list)
  {
    std::vector<double> out;
    for (const OdDbObjectId& id : list) {
      OdDbViewportPtr viewport = OdDbViewport::castFrom(id.openObject().get());
      out.push_back(viewport.isNull() ? -1.0 : viewport->width());
    }
    return out;
  }
  // The widths of the layout's viewports in the order of its list and in the order they were
  // made active, and the count of the viewports in its block.
  static std::vector<double> listedWidths(const OdDbObjectId& blockId, int& inBlock,
                                          std::vector<double>* activation = nullptr)
  {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(blockId.openObject().get());
    inBlock = 0;
    for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step())
      if (!OdDbViewport::castFrom(it->objectId().openObject().get()).isNull()) ++inBlock;
    OdDbLayoutPtr layout = OdDbLayout::castFrom(block->getLayoutId().openObject().get());
    if (layout.isNull()) return std::vector<double>();
    OdArray<OdDbObjectId> list;
    layout->getViewportArray(list);
    if (activation) *activation = widths(implOf(layout.get())->m_activation);
    return widths(list);
  }
};

TEST_F(LayoutViewportsDxfRead, ViewportsAmongOtherEntitiesAreListedInTheirOrder)
{
  drawings.emplace_back(new RealDb(true));
  OdDbDatabase* db = drawings.back()->db();
  {
    OdDbBlockTableRecordPtr paper =
        OdDbBlockTableRecord::castFrom(db->getPaperSpaceId().openObject(OdDbObject::kForWrite).get());
    addLines(paper.get(), 3);
    addViewport(paper.get(), 40.0);
    addLines(paper.get(), 2);
    const OdDbObjectId second = addViewport(paper.get(), 10.0);
    const OdDbObjectId third = addViewport(paper.get(), 20.0);
    addLines(paper.get(), 4);
    addViewport(paper.get(), 30.0);
    OdDbLayoutPtr layout = OdDbLayout::castFrom(paper->getLayoutId().openObject(OdDbObject::kForWrite).get());
    ASSERT_FALSE(layout.isNull());
    layout->setActiveViewportId(third);
    layout->setActiveViewportId(second);
    OdDbBlockTableRecordPtr model =
        OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
    addLines(model.get(), 50);
  }
  int before = 0;
  std::vector<double> activation;
  const std::vector<double> expected = listedWidths(db->getPaperSpaceId(), before, &activation);
  ASSERT_EQ(4, before);
  ASSERT_EQ((std::vector<double>{40.0, 10.0, 20.0, 30.0}), expected);
  // Each one made active moves to the front: not the block's order with the active one first.
  ASSERT_EQ((std::vector<double>{10.0, 20.0, 40.0, 30.0}), activation);

  for (const int type : {kDbSaveDxf, kDbSaveBinaryDxf}) {
    SCOPED_TRACE(type);
    OdResult code = eOk;
    const std::string bytes = saved(db, type, 29, code);
    ASSERT_EQ(eOk, code);
    OdDbDatabase* back = read(bytes, code);
    ASSERT_EQ(eOk, code);
    ASSERT_NE(nullptr, back);
    int inBlock = 0;
    std::vector<double> activationBack;
    EXPECT_EQ(expected, listedWidths(back->getPaperSpaceId(), inBlock, &activationBack));
    EXPECT_EQ(activation, activationBack);
    EXPECT_EQ(4, inBlock);
    int inModel = 0;
    listedWidths(back->getModelSpaceId(), inModel);
    EXPECT_EQ(0, inModel);
  }
}
}  // namespace
