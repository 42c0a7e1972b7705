// The linetype and plot-style references an entity resolves from its database on first use.
#include <gtest/gtest.h>
#include "database/classes/DbClassList.h"
#include "database/entities/OdDbEntityDatabaseSeams.h"
#include "database/entities/OdDbEntityImpl.h"
#include "tests/database/objects/ObjectModelFixture.h"

namespace
{
OdDbObjectId s_byLayer;
OdDbObjectId s_plotStyles[3];
int s_queries = 0;

class EntityReferencesTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    s_byLayer = db.stubOf(0x30, true);
    for (int i = 0; i < 3; ++i) s_plotStyles[i] = db.stubOf(0x40 + i, true);
    s_queries = 0;
    odDbSetLinetypeByLayerQuery([](OdDbDatabase*) { ++s_queries; return s_byLayer; });
    odDbSetPlotStyleQuery([](OdDbDatabase*, int type) { ++s_queries; return s_plotStyles[type]; });
  }
  void TearDown() override
  {
    odDbSetLinetypeByLayerQuery(nullptr);
    odDbSetPlotStyleQuery(nullptr);
  }

  // A line made resident in the stand-in database; its implementation.
  OdDbEntityImpl* residentLine()
  {
    m_line = OdDbLine::createObject();
    db.add(m_line.get());
    return static_cast<OdDbEntityImpl*>(OdDbObjectImpl::getImpl(m_line.get()));
  }

  FakeDatabase db;
  OdDbLinePtr m_line;
};
}  // namespace

TEST_F(EntityReferencesTest, LinetypeFallsBackToByLayerOnceAndKeepsIt)
{
  OdDbEntityImpl* line = residentLine();
  EXPECT_EQ(s_byLayer, line->linetypeId());
  EXPECT_EQ(s_byLayer, line->m_linetypeId);
  EXPECT_EQ(s_byLayer, line->linetypeId());
  EXPECT_EQ(1, s_queries);  // held from the first answer on
  // A linetype that was set is answered as it is.
  OdDbObjectId own = db.stubOf(0x50, true);
  line->setLinetypeId(own);
  EXPECT_EQ(own, line->linetypeId());
}

TEST_F(EntityReferencesTest, PlotStyleFollowsTheNameTypeAndTypeThreeHasNone)
{
  for (OdUInt8 type = 0; type < 4; ++type) {
    SCOPED_TRACE(type);
    OdDbEntityImpl* line = residentLine();
    line->m_plotStyleNameType = type;
    const OdDbObjectId expected = type < 3 ? s_plotStyles[type] : OdDbObjectId();
    EXPECT_EQ(expected, line->plotStyleNameId());
    EXPECT_EQ(expected, line->m_plotStyleNameId);
  }
}

TEST_F(EntityReferencesTest, AnEntityOutsideADatabaseTakesTheDatabaseOfItsLinetype)
{
  OdDbLinePtr line = OdDbLine::createObject();
  OdDbEntityImpl* impl = static_cast<OdDbEntityImpl*>(OdDbObjectImpl::getImpl(line.get()));
  EXPECT_TRUE(impl->linetypeId().isNull());
  EXPECT_EQ(0, s_queries);
  impl->setLinetypeId(s_byLayer);
  EXPECT_EQ(db.db(), impl->m_pDatabase);
  impl->m_pDatabase = nullptr;  // the line is not resident: nothing else refers to it
}
