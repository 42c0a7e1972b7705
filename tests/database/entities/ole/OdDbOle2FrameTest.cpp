// OLE 2 frame: made through its registered class with its defaults; the corners are given in
// one order and kept in another, and the frame sizes follow them.
#include <gtest/gtest.h>
#include "database/entities/ole/OdDbOle2Frame.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxRuntime.h"
#include "tests/database/module/DbModuleTestSupport.h"

namespace
{
class Ole2FrameTest : public DbModuleTest
{
protected:
  OdDbOle2FramePtr make()
  {
    OdRxClass* cls = static_cast<OdRxClass*>(odRuntimeClassDictionary()->valueByKey(OD_T("AcDbOle2Frame")).get());
    EXPECT_NE(nullptr, cls);
    if (!cls) return OdDbOle2FramePtr();
    OdRxObjectPtr made = cls->createInstance();
    EXPECT_FALSE(made.isNull());
    return OdDbOle2Frame::castFrom(made.get());
  }
};

TEST_F(Ole2FrameTest, IsMadeThroughItsClassWithTheDefaults)
{
  OdDbOle2FramePtr frame = make();
  ASSERT_FALSE(frame.isNull());
  EXPECT_EQ(OdDbOle2Frame::desc(), frame->isA());
  EXPECT_FALSE(OdDbOleFrame::castFrom(frame.get()).isNull());
  EXPECT_EQ(1, frame->outputQuality());
  EXPECT_EQ(0, frame->type());
  EXPECT_TRUE(frame->userType().isEmpty());
  OdInt32 prefix = -1;
  OdUInt8 b1 = 0, b2 = 0;
  frame->prefixValues(prefix, b1, b2);
  EXPECT_EQ(0, prefix);
  EXPECT_EQ(0x80, b1);
  EXPECT_EQ(0x55, b2);
  OdInt16 s1 = -1, s2 = -1;
  frame->suffixValues(s1, s2);
  EXPECT_EQ(0, s1);
  EXPECT_EQ(0, s2);
  EXPECT_EQ(0.0, frame->wcsWidth());
}

TEST_F(Ole2FrameTest, CornersRoundTripAndGiveTheFrameSize)
{
  OdDbOle2FramePtr frame = make();
  ASSERT_FALSE(frame.isNull());
  // upper left, upper right, lower left, lower right
  const OdGePoint3d given[4] = {OdGePoint3d(0, 3, 0), OdGePoint3d(4, 3, 0), OdGePoint3d(0, 0, 0),
                                OdGePoint3d(4, 0, 0)};
  frame->setPosition(given);
  OdGePoint3d back[4];
  frame->position(back);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(given[i], back[i]) << i;
  EXPECT_EQ(OdGePoint3d(0, 0, 0), frame->lowerLeftCorner());
  EXPECT_DOUBLE_EQ(4.0, frame->wcsWidth());
  EXPECT_DOUBLE_EQ(3.0, frame->wcsHeight());
  frame->setOutputQuality(2);
  frame->setPrefixValues(7, 1, 2);
  frame->setSuffixValues(-3, 9);
  EXPECT_EQ(2, frame->outputQuality());
  OdInt32 prefix = 0;
  OdUInt8 b1 = 0, b2 = 0;
  frame->prefixValues(prefix, b1, b2);
  EXPECT_EQ(7, prefix);
  EXPECT_EQ(1, b1);
  EXPECT_EQ(2, b2);
  OdInt16 s1 = 0, s2 = 0;
  frame->suffixValues(s1, s2);
  EXPECT_EQ(-3, s1);
  EXPECT_EQ(9, s2);
}

}  // namespace
