// The linetype and plot-style references an entity resolves from its database on first use.
#include <gtest/gtest.h>
#include "database/classes/DbClassList.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/entities/OdDbEntityImpl.h"
#include "tests/database/objects/ObjectModelFixture.h"

namespace
{
// A real drawing whose plot-style ids (by name type 0 to 2) are set to stubs of their own.
class EntityReferencesTest : public ObjectModelTest
{
protected:
  void SetUp() override
  {
    ObjectModelTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    db.reset(new FakeDatabase);
    byLayer = db->db()->getLinetypeByLayerId();
    ASSERT_FALSE(byLayer.isNull());
    OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(db->db());
    for (int i = 0; i < 3; ++i) impl->m_plotStyleIds[i] = plotStyles[i] = db->stubOf(0x4000 + i, true);
  }
  void TearDown() override
  {
    m_line.release();
    db.reset();
    ObjectModelTest::TearDown();
  }

  // A line made resident in the database; its implementation.
  OdDbEntityImpl* residentLine()
  {
    m_line = OdDbLine::createObject();
    db->add(m_line.get());
    return static_cast<OdDbEntityImpl*>(OdDbObjectImpl::getImpl(m_line.get()));
  }

  std::unique_ptr<FakeDatabase> db;
  OdDbObjectId byLayer;
  OdDbObjectId plotStyles[3];
  OdDbLinePtr m_line;
};

TEST_F(EntityReferencesTest, LinetypeFallsBackToByLayerOnceAndKeepsIt)
{
  OdDbEntityImpl* line = residentLine();
  EXPECT_EQ(byLayer, line->linetypeId());
  EXPECT_EQ(byLayer, line->m_linetypeId);
  // Held from the first answer on: a later ByLayer id of the database is not asked for.
  OdDbDatabaseImpl::getImpl(db->db())->m_cachedIds[kLinetypeByLayerId] = db->stubOf(0x4010, true);
  EXPECT_EQ(byLayer, line->linetypeId());
  // A linetype that was set is answered as it is.
  OdDbObjectId own = db->stubOf(0x4011, true);
  line->setLinetypeId(own);
  EXPECT_EQ(own, line->linetypeId());
}

TEST_F(EntityReferencesTest, PlotStyleFollowsTheNameTypeAndTypeThreeHasNone)
{
  for (OdUInt8 type = 0; type < 4; ++type) {
    SCOPED_TRACE(type);
    OdDbEntityImpl* line = residentLine();
    line->m_plotStyleNameType = type;
    const OdDbObjectId expected = type < 3 ? plotStyles[type] : OdDbObjectId();
    EXPECT_EQ(expected, line->plotStyleNameId());
    EXPECT_EQ(expected, line->m_plotStyleNameId);
  }
}

TEST_F(EntityReferencesTest, AnEntityOutsideADatabaseTakesTheDatabaseOfItsLinetype)
{
  OdDbLinePtr line = OdDbLine::createObject();
  OdDbEntityImpl* impl = static_cast<OdDbEntityImpl*>(OdDbObjectImpl::getImpl(line.get()));
  EXPECT_TRUE(impl->linetypeId().isNull());
  EXPECT_TRUE(impl->m_linetypeId.isNull());  // nothing asked of any database
  impl->setLinetypeId(byLayer);
  EXPECT_EQ(db->db(), impl->database());
  impl->setDatabase(nullptr);  // the line is not resident: nothing else refers to it
}

}  // namespace
