// Random byte changes in drawings of every DWG release the kit writes, read back without CRC
// checks so that the changes reach the parsers of every section and record: each load ends,
// with or without a result code, and the sanitizers catch a read past a buffer. 10,000 rounds
// per release in four parts of their own seeds (so that each test stays short);
// MC_FLIP_ROUNDS sets another count for longer runs (scripts/dwg-flips.sh).
#include <cstdlib>
#include <random>
#include <tuple>
#include "tests/filers/dwg/loader/DwgLoaderTestSupport.h"

namespace {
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
    original = dwgSave(rdb.db(), release);
  }
  ASSERT_GT(original.size(), 0x100u);
  ASSERT_EQ(eOk, dwgLoadCode(original, false));
  std::mt19937 gen(OdUInt32(20261216 + release + 1000 * part));
  const int rounds = (flipRounds() + kParts - 1) / kParts;
  int loaded = 0;
  for (int round = 0; round < rounds; ++round) {
    DwgBytes damaged = original;
    const int changes = 1 + int(gen() % 3);
    for (int k = 0; k < changes; ++k) damaged[gen() % damaged.size()] ^= OdUInt8(1 + gen() % 255);
    if (dwgLoadCode(damaged, false) == eOk) ++loaded;
  }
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
