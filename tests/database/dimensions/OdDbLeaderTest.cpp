// Leader: made through its registered class with its defaults; vertices are projected onto
// the leader's plane and kept in order.
#include <gtest/gtest.h>
#include "database/dimensions/OdDbLeader.h"
#include "database/dimensions/OdDbLeaderImpl.h"
#include "runtime/OdError.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxRuntime.h"
#include "tests/database/module/DbModuleTestSupport.h"

namespace
{
class LeaderTest : public DbModuleTest
{
protected:
  OdDbLeaderPtr make()
  {
    OdRxClass* cls = static_cast<OdRxClass*>(odRuntimeClassDictionary()->valueByKey(OD_T("AcDbLeader")).get());
    EXPECT_NE(nullptr, cls);
    if (!cls) return OdDbLeaderPtr();
    OdRxObjectPtr made = cls->createInstance();
    EXPECT_FALSE(made.isNull());
    return OdDbLeader::castFrom(made.get());
  }
};

TEST_F(LeaderTest, IsMadeThroughItsClassAsACurveWithTheDefaults)
{
  OdDbLeaderPtr leader = make();
  ASSERT_FALSE(leader.isNull());
  EXPECT_EQ(OdDbLeader::desc(), leader->isA());
  EXPECT_FALSE(OdDbCurve::castFrom(leader.get()).isNull());
  EXPECT_EQ(OdDbLeader::kNoAnno, leader->annoType());
  EXPECT_TRUE(leader->annotationObjId().isNull());
  EXPECT_TRUE(leader->hasArrowHead());
  EXPECT_FALSE(leader->isSplined());
  EXPECT_FALSE(leader->hasHookLine());
  EXPECT_EQ(OdGeVector3d(0, 0, 1), leader->normal());
  EXPECT_EQ(0, leader->numVertices());
  OdDbLeaderImpl* impl = static_cast<OdDbLeaderImpl*>(OdDbObjectImpl::getImpl(leader.get()));
  EXPECT_EQ(-1, impl->m_leaderColorIndex);
  EXPECT_EQ(OdGeVector3d(1, 0, 0), impl->m_defaultContext.m_xDirection);
  EXPECT_TRUE(impl->m_defaultContext.m_hookLineOnXDir);
  EXPECT_EQ(1.0, impl->m_defaultContext.m_scaleRatio);
}

TEST_F(LeaderTest, VerticesAreProjectedOntoThePlaneAndKeptInOrder)
{
  OdDbLeaderPtr leader = make();
  ASSERT_FALSE(leader.isNull());
  EXPECT_EQ(eInvalidInput, [&] {
    try {
      leader->firstVertex();
    } catch (const OdError& e) {
      return e.code();
    }
    return eOk;
  }());
  leader->appendVertex(OdGePoint3d(1, 2, 7));
  leader->appendVertex(OdGePoint3d(4, 5, -3));
  ASSERT_EQ(2, leader->numVertices());
  EXPECT_EQ(OdGePoint3d(1, 2, 0), leader->firstVertex());
  EXPECT_EQ(OdGePoint3d(4, 5, 0), leader->lastVertex());
  leader->setToSplineLeader();
  leader->disableArrowHead();
  EXPECT_TRUE(leader->isSplined());
  EXPECT_FALSE(leader->hasArrowHead());
}

}  // namespace
