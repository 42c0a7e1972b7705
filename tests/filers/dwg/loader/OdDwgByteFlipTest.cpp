// Random byte changes in drawings of every DWG release the kit writes, read back without CRC
// checks so that the changes reach the parsers of every section and record: each load ends,
// with or without a result code, and the sanitizers catch a read past a buffer. 10,000 rounds
// per release in four parts of their own seeds (so that each test stays short);
// MC_FLIP_ROUNDS sets another count for longer runs (scripts/dwg-flips.sh). Every 25th round's
// drawing that loads is measured against the sound drawing's entities: a change of bytes can
// lose entities of model space, never make one (some hundred loads of each release).
#include <cstdlib>
#include <random>
#include <tuple>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/entities/OdDbLine.h"
#include "tests/filers/dwg/loader/DwgLoaderTestSupport.h"

namespace {
// The entities of the database's model space.
int modelSpaceEntities(OdDbDatabase* db)
{
  int n = 0;
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject().get());
  if (space.isNull()) return 0;  // a drawing whose model space the changes took
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) ++n;
  return n;
}

int flipRounds()
{
  const char* text = std::getenv("MC_FLIP_ROUNDS");
  const int rounds = text ? std::atoi(text) : 0;
  return rounds > 0 ? rounds : 10000;
}

const int kParts = 4;

// A release and the part of its rounds.
class DwgByteFlipTest : public DwgWriterTest, public ::testing::WithParamInterface<std::tuple<OdInt32, int>>
{
};

TEST_P(DwgByteFlipTest, ChangedBytesEndTheLoadWithoutACrash)
{
  const OdInt32 release = std::get<0>(GetParam());
  const int part = std::get<1>(GetParam());
  DwgBytes original;
  {
    RealDb rdb;
    rdb.addLayer(OdString(u"Walls"));
    rdb.addRegApp(OdString(u"MILLCORE_TEST"));
    for (int i = 0; i < 4; ++i) {
      OdDbBlockTableRecordPtr space =
          OdDbBlockTableRecord::castFrom(rdb.db()->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
      OdDbLinePtr line = OdDbLine::createObject();
      line->setDatabaseDefaults(rdb.db());
      line->setEndPoint(OdGePoint3d(1.0 + i, 2.0, 0.0));
      space->appendOdDbEntity(line.get());
    }
    original = dwgSave(rdb.db(), release);
  }
  ASSERT_GT(original.size(), 0x100u);
  ASSERT_EQ(eOk, dwgLoadCode(original, false));
  const int sound = [&] {
    OdDbDatabasePtr db = dwgUncheckedDatabase();
    return dwgLoadInto(db.get(), original) == eOk ? modelSpaceEntities(db.get()) : -1;
  }();
  ASSERT_EQ(4, sound);
  int measured = 0;
  std::mt19937 gen(OdUInt32(20261216 + release + 1000 * part));
  const int rounds = (flipRounds() + kParts - 1) / kParts;
  int loaded = 0;
  for (int round = 0; round < rounds; ++round) {
    DwgBytes damaged = original;
    const int changes = 1 + int(gen() % 3);
    for (int k = 0; k < changes; ++k) damaged[gen() % damaged.size()] ^= OdUInt8(1 + gen() % 255);
    if (round % 25 != 0) {
      if (dwgLoadCode(damaged, false) == eOk) ++loaded;
      continue;
    }
    OdDbDatabasePtr db = dwgUncheckedDatabase();
    if (dwgLoadInto(db.get(), damaged) != eOk) continue;
    ++loaded;
    int entities = -1;
    EXPECT_EQ(eOk, dwgErrorOf([&] { entities = modelSpaceEntities(db.get()); })) << "round " << round;
    EXPECT_LE(entities, sound) << "round " << round;
    ++measured;
  }
  EXPECT_GT(measured, 0) << "some measured round loads";
  // Many changes hit bytes no reader looks at (padding, free space), so some loads succeed.
  RecordProperty("loaded", loaded);
}

INSTANTIATE_TEST_SUITE_P(Releases, DwgByteFlipTest,
                         ::testing::Combine(::testing::Values(19, 21, 23, 25, 27, 29), ::testing::Range(0, kParts)),
                         [](const ::testing::TestParamInfo<std::tuple<OdInt32, int>>& info) {
                           return "release" + std::to_string(std::get<0>(info.param)) + "_part" +
                                  std::to_string(std::get<1>(info.param));
                         });

}  // namespace
