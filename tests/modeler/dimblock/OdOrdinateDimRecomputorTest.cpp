// Ordinate dimensions rebuilt in a new drawing: the jogged leader from the feature to the text,
// the text beyond the leader end, the measurement along the datum's axis.
#include <gtest/gtest.h>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/dimensions/OdDbDimensionRecomputePE.h"
#include "database/dimensions/OdDbOrdinateDimension.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbPoint.h"
#include "database/text/OdDbMText.h"
#include "frontend/kit.h"
#include "frontend/text_utf8.h"
#include "tests/modeler/dimblock/dimblockTestSupport.h"

namespace {

class OrdinateRecomputeTest : public DimBlockDrawingTest
{
protected:
  void SetUp() override
  {
    DimBlockDrawingTest::SetUp();
    dim = OdDbOrdinateDimension::createObject();
    dim->setDatabaseDefaults(db.get());
    dim->setOrigin(OdGePoint3d(0, 0, 0));
    dim->setDefiningPoint(OdGePoint3d(5, 2, 0));
    dim->setLeaderEndPoint(OdGePoint3d(5, 6, 0));
    dim->useXAxis();
    appendToModelSpaceOf(db.get(), dim.get());
  }

  template <class T>
  std::vector<OdSmartPtr<T>> entitiesOf() const
  {
    return dimBlockEntities<T>(dim.get());
  }

  OdDbOrdinateDimensionPtr dim;
};

TEST_F(OrdinateRecomputeTest, XDatumLeaderRunsFromTheFeatureToTheLeaderEnd)
{
  ASSERT_TRUE(odDimRecomputeBlock(dim.get(), true));
  EXPECT_DOUBLE_EQ(5.0, dim->measurement());
  std::vector<OdDbLinePtr> lines = entitiesOf<OdDbLine>();
  ASSERT_EQ(3u, lines.size());
  // DIMEXO before the feature, the jog from 4 to 2 DIMASZ before the leader end, then the end.
  EXPECT_TRUE(near(OdGePoint3d(5, 2.0625, 0), lines[0]->startPoint()));
  EXPECT_TRUE(near(OdGePoint3d(5, 5.28, 0), lines[0]->endPoint()));
  EXPECT_TRUE(near(OdGePoint3d(5, 5.64, 0), lines[1]->endPoint()));
  EXPECT_TRUE(near(OdGePoint3d(5, 6, 0), lines[2]->endPoint()));
  std::vector<OdDbMTextPtr> texts = entitiesOf<OdDbMText>();
  ASSERT_EQ(1u, texts.size());
  EXPECT_EQ("\\A1;5.0000", to_utf8(texts[0]->contents()));
  // The text reads along the leader and lies beyond its end, away from the feature.
  EXPECT_NEAR(5.0, texts[0]->location().x, 1e-9);
  EXPECT_GT(texts[0]->location().y, 6.0);
  EXPECT_TRUE(texts[0]->direction().isParallelTo(OdGeVector3d::kYAxis));
  std::vector<OdDbPointPtr> points = entitiesOf<OdDbPoint>();
  ASSERT_EQ(3u, points.size());
  EXPECT_TRUE(near(OdGePoint3d(5, 2, 0), points[0]->position()));
  EXPECT_TRUE(near(OdGePoint3d(5, 6, 0), points[1]->position()));
  EXPECT_TRUE(near(OdGePoint3d(0, 0, 0), points[2]->position()));
}

TEST_F(OrdinateRecomputeTest, FeatureNearTheLeaderEndPullsTheJogBack)
{
  // 0.5 from the leader end: less than 6 DIMASZ, so the jog's far end sits 2 DIMASZ before it.
  dim->setDefiningPoint(OdGePoint3d(4.5, 5.5, 0));
  dim->useYAxis();
  dim->setLeaderEndPoint(OdGePoint3d(5, 5.5, 0));
  ASSERT_TRUE(odDimRecomputeBlock(dim.get(), true));
  EXPECT_DOUBLE_EQ(5.5, dim->measurement());
  std::vector<OdDbLinePtr> lines = entitiesOf<OdDbLine>();
  ASSERT_EQ(3u, lines.size());
  EXPECT_TRUE(near(OdGePoint3d(4.5 + 0.0625, 5.5, 0), lines[0]->startPoint()));
  EXPECT_TRUE(near(OdGePoint3d(4.5 + 0.36, 5.5, 0), lines[0]->endPoint()));
}

}  // namespace
