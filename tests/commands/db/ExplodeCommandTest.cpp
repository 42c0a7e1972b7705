// EXPLODE through the command stack with the scripted host: what its filter lets the user
// select, the pieces in the owner and its draw order, and every sample's model space.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <map>
#include "runtime/OdRxClass.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/entities/OdDbPolyline.h"
#include "database/header/OdDbSysVarDictionary.h"
#include "database/objects/OdDbSortentsTable.h"
#include "database/selection/OdDbSelectionSet.h"
#include "frontend/text_utf8.h"
#include "geometry/OdGeScale3d.h"
#include "tests/commands/db/DbCommandsTestSupport.h"
#include "tests/support/test_data.h"

namespace
{
class ExplodeTest : public DbCommandsTest
{
protected:
  OdDbObjectId append(OdDbEntity* entity)
  {
    entity->setDatabaseDefaults(db.get());
    OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
    return model->appendEntity(entity);
  }
  // A lightweight polyline of the given number of straight segments.
  OdDbObjectId polyline(int segments)
  {
    OdDbPolylinePtr made = OdDbPolyline::createObject();
    for (int i = 0; i <= segments; ++i) made->addVertexAt(unsigned(i), OdGePoint2d(i, i % 2));
    return append(made.get());
  }
  OdDbObjectId reference(const OdGeScale3d& scale)
  {
    if (m_block.isNull()) {
      OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
      block->setName(OdString(u"Piece"));
      OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(db->getBlockTableId().openObject(OdDbObject::kForWrite).get());
      m_block = table->add(block.get());
      OdDbLinePtr l = OdDbLine::createObject();
      l->setDatabaseDefaults(db.get());
      l->setEndPoint(OdGePoint3d(1, 0, 0));
      block->appendEntity(l.get());
    }
    OdDbBlockReferencePtr ref = OdDbBlockReference::createObject();
    ref->setBlockTableRecord(m_block);
    ref->setScaleFactors(scale);
    return append(ref.get());
  }
  std::vector<std::string> explode(std::initializer_list<OdDbObjectId> ids)
  {
    OdDbSelectionSetPtr set = OdDbSelectionSet::createObject(db.get());
    for (const OdDbObjectId& id : ids) set->append(id);
    host->io.selections.push_back(set);
    host->io.refused = 0;
    return run("EXPLODE");
  }
  // The model space's entities in draw order.
  OdArray<OdDbObjectId> drawOrder()
  {
    OdArray<OdDbObjectId> ids;
    OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject().get());
    for (OdDbObjectIteratorPtr it = model->newIterator(true, true, true); !it->done(); it->step()) ids.append(it->objectId());
    return ids;
  }
  OdDbObjectId m_block;
};

TEST_F(ExplodeTest, ExplModeDecidesOnUnevenlyScaledReferences)
{
  const OdDbObjectId even = reference(OdGeScale3d(1, 1, 1));
  const OdDbObjectId mirrored = reference(OdGeScale3d(-2, 2, 2));
  const OdDbObjectId uneven = reference(OdGeScale3d(1, 2, 1));
  run("EXPLMODE", {"0"});
  EXPECT_TRUE(explode({even, mirrored, uneven}).empty());
  EXPECT_EQ(1, host->io.refused);
  EXPECT_TRUE(even.isErased());
  EXPECT_TRUE(mirrored.isErased());
  EXPECT_FALSE(uneven.isErased());
  run("EXPLMODE", {"1"});
  EXPECT_TRUE(explode({uneven}).empty());
  EXPECT_EQ(0, host->io.refused);
  EXPECT_TRUE(uneven.isErased());
  // A line breaks into nothing: it cannot be selected.
  const OdDbObjectId plain = line();
  explode({plain});
  EXPECT_EQ(1, host->io.refused);
  EXPECT_FALSE(plain.isErased());
}

TEST_F(ExplodeTest, PiecesTakeTheirEntitysPlaceInTheDrawOrder)
{
  run("DRAWORDERCTL", {"3"});
  const OdDbObjectId a = line(), b = polyline(2), c = line(), d = polyline(1), e = line();
  explode({d, b});
  const OdArray<OdDbObjectId> after = drawOrder();
  ASSERT_EQ(6u, after.size());  // A, B1, B2, C, D1, E
  EXPECT_EQ(a, after[0]);
  EXPECT_EQ(c, after[3]);
  EXPECT_EQ(e, after[5]);
  for (int i : {1, 2, 4}) EXPECT_TRUE(OdDbLine::castFrom(after[OdUInt32(i)].openObject().get()).get()) << i;
  EXPECT_TRUE(b.isErased() && d.isErased());
}

TEST_F(ExplodeTest, WithoutTheOrderPiecesAreAppended)
{
  run("DRAWORDERCTL", {"0"});
  const OdDbObjectId a = polyline(2), b = line();
  explode({a});
  const OdArray<OdDbObjectId> after = drawOrder();
  ASSERT_EQ(3u, after.size());
  EXPECT_EQ(b, after[0]);
  OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
  EXPECT_TRUE(model->getSortentsTable(false).isNull());
}

// A filter list of model space alone.
OdResBufPtr filterModelSpace()
{
  OdResBufPtr space = OdResBuf::newRb(67);
  space->setInt16(0);
  return space;
}

class ExplodeSamples : public DbCommandsTest, public ::testing::WithParamInterface<std::string>
{
};

// Every entity of a sample's model space offered to EXPLODE: what the filter takes is exploded
// and erased or reported as not exploded; what it refuses stays.
TEST_P(ExplodeSamples, WhatTheFilterTakesIsExploded)
{
  MC_REQUIRE_SAMPLE(GetParam());
  const std::string path = mc_data_path(GetParam());
  OdDbDatabasePtr sample;
  std::string error;
  try {
    sample = kit()->host().readFile(from_utf8(path.c_str()));
  } catch (const OdError& e) {
    error = to_utf8(e.description());
  }
  MC_REQUIRE_LOADED(path, !sample.isNull(), error);
  useDatabase(sample);
  OdDbSelectionSetPtr all = OdDbSelectionSet::select(db.get(), filterModelSpace().get());
  const OdArray<OdDbObjectId> offered = all->objectIdArray();
  std::map<OdDbStub*, std::string> kinds;
  for (const OdDbObjectId& id : offered) kinds[id.stub()] = to_utf8(id.openObject()->isA()->getClassName());
  host->io.selections.push_back(all);
  const std::vector<std::string> printed = run("EXPLODE");
  // Message 33 counts the explodes that failed; nothing else is printed.
  int failed = 0;
  if (!printed.empty()) {
    ASSERT_EQ(1u, printed.size());
    failed = printed[0] == "1 was not able to be exploded." ? 1 : std::atoi(printed[0].c_str());
    ASSERT_GT(failed, 0) << printed[0];
  }
  // Each entity the filter took is erased, counted as failed, or a proxy entity: its proxy
  // flags do not let it be erased, so its pieces join it.
  int left = 0;
  std::string kindsLeft;
  for (const OdDbObjectId& id : offered) {
    if (id.isErased() || std::find(host->io.refusedIds.begin(), host->io.refusedIds.end(), id) != host->io.refusedIds.end())
      continue;
    if (kinds[id.stub()] == "AcDbProxyEntity") continue;
    ++left;
    kindsLeft += kinds[id.stub()] + " ";
  }
  EXPECT_EQ(failed, left) << kindsLeft;
}

INSTANTIATE_TEST_SUITE_P(Samples, ExplodeSamples, ::testing::ValuesIn(mc_sample_params({"dwg", "dxf"}, {".dwg", ".dxf"})),
                         McSampleName());
}  // namespace
