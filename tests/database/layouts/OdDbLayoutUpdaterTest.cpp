// The layouts follow the header: a change of a header variable that belongs to the model
// layout or to the current paper layout is written into that layout, and into no other.
#include <gtest/gtest.h>

#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/layouts/OdDbLayout.h"
#include "tests/database/support/NewDrawingTest.h"

namespace
{
class LayoutUpdaterTest : public NewDrawingTest
{
protected:
  OdDbLayoutPtr layoutOf(const OdDbObjectId& blockId)
  {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(blockId.openObject().get());
    return OdDbLayout::castFrom(block->getLayoutId().openObject().get());
  }
  OdDbLayoutPtr named(const OdChar* name)
  {
    return OdDbLayout::castFrom(database->findLayoutNamed(name).openObject().get());
  }
};

TEST_F(LayoutUpdaterTest, ModelVariablesGoToTheModelLayout)
{
  database->setLIMMIN(OdGePoint2d(1, 2));
  database->setLIMMAX(OdGePoint2d(30, 40));
  database->setINSBASE(OdGePoint3d(5, 6, 7));
  database->setLIMCHECK(true);
  OdDbLayoutPtr model = layoutOf(database->getModelSpaceId());
  EXPECT_EQ(OdGePoint2d(1, 2), model->getLimMin());
  EXPECT_EQ(OdGePoint2d(30, 40), model->getLimMax());
  EXPECT_EQ(OdGePoint3d(5, 6, 7), model->getInsBase());
  EXPECT_TRUE(model->getLimCheck());
}

TEST_F(LayoutUpdaterTest, PaperVariablesGoToTheCurrentPaperLayoutOnly)
{
  const OdGePoint2d before = named(OD_T("Layout2"))->getLimMin();
  database->setPLIMMIN(OdGePoint2d(-3, -4));
  database->setPINSBASE(OdGePoint3d(1, 1, 0));
  database->setPSLTSCALE(false);
  database->setPLIMCHECK(true);
  OdDbLayoutPtr paper = layoutOf(database->getPaperSpaceId());
  EXPECT_EQ(OdGePoint2d(-3, -4), paper->getLimMin());
  EXPECT_EQ(OdGePoint3d(1, 1, 0), paper->getInsBase());
  EXPECT_FALSE(paper->getPsLtScale());
  EXPECT_TRUE(paper->getLimCheck());
  EXPECT_EQ(before, named(OD_T("Layout2"))->getLimMin());
}
}  // namespace
