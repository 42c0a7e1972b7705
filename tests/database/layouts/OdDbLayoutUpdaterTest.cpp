// The layouts follow the header: a change of a header variable that belongs to the model
// layout or to the current paper layout is written into that layout, and into no other.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "database/layouts/OdDbLayout.h"
#include "filers/dwg/OdDwgFilersInit.h"
#include "runtime/OdError.h"
#include "runtime/OdMemoryStream.h"
#include "tests/database/support/NewDrawingTest.h"
#include "tests/database/support/RealDbFixture.h"

namespace
{
// Sets header variables on a database and reads them back through its layouts, reached from a
// block's layout id or by name. Two tests use the fixture's own drawing; the third writes that
// drawing to a memory stream, reads it into a second database and sets variables there, so the
// link between header and layouts has to work in a loaded drawing too.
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
  // Layout2 is not the current paper layout here. Its limit is taken before the setters run, so
  // the last check compares it with its own earlier value and not with an assumed default.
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
TEST_F(LayoutUpdaterTest, ADrawingReadBackFollowsItsHeaderToo)
{
  odDwgFilersInit();
  OdMemoryStreamPtr out = OdMemoryStream::createNew();
  odDbWriteStream(database, out.get(), {0, 23, false, 16});
  // Writing leaves the position behind the data, so the stream is rewound before it is read.
  out->seek(0, kOdSeekFromStart);
  std::unique_ptr<RealDb> read(new RealDb(false));
  OdResult code = eOk;
  try {
    read->db()->readStream(out.get());
  } catch (const OdError& error) {
    code = error.code();
  }
  ASSERT_EQ(eOk, code);
  OdDbDatabase* back = read->db();
  // These values are set after the read, so the checks cannot be met by values the stream carried.
  back->setLIMMIN(OdGePoint2d(7, 8));
  back->setPLIMMAX(OdGePoint2d(70, 80));
  OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(back->getModelSpaceId().openObject().get());
  EXPECT_EQ(OdGePoint2d(7, 8), OdDbLayout::castFrom(model->getLayoutId().openObject().get())->getLimMin());
  OdDbBlockTableRecordPtr paper = OdDbBlockTableRecord::castFrom(back->getPaperSpaceId().openObject().get());
  EXPECT_EQ(OdGePoint2d(70, 80), OdDbLayout::castFrom(paper->getLayoutId().openObject().get())->getLimMax());
  // The order matters: the two open records are let go before their database is destroyed, and the
  // database is gone before the filers are shut down.
  model.release();
  paper.release();
  read.reset();
  odDwgFilersUninit();
}
}  // namespace
