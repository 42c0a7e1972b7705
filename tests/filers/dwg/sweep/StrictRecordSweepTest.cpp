// The strict sweep of R13, R14 and R2000 saves, with the independent reader's check of the
// R2000 save, and of the DWG samples themselves (the 2004 to 2010 saves are a program of their
// own, to keep the shards short).
#include "tests/filers/dwg/sweep/StrictSweep.h"

namespace
{
class StrictInputRecords : public DwgWriterTest, public testing::WithParamInterface<std::string>
{
};
class StrictRecordSweep : public DwgWriterTest, public testing::WithParamInterface<std::string>
{
};

// The samples as the original program wrote them: what our reader takes of each record is
// what the record states, so that our layout of each record is the program's.
TEST_P(StrictInputRecords, ReadStrictly)
{
  const std::string sample = GetParam();
  if (sample.empty()) GTEST_SKIP() << "sample data folder absent";
  DwgBytes bytes = dwgFileBytes(mc_data_path(sample));
  ASSERT_FALSE(bytes.empty());
  RealDb loaded(false);
  std::vector<DwgStrictMismatch> mismatches;
  EXPECT_EQ(eOk, dwgStrictLoad(loaded.db(), bytes, mismatches));
  std::set<const KnownMismatch*> hit;
  expectKnown(sample, kInput, mismatches, hit);
  expectAllHappened(sample, {kInput}, hit);
}

// Without ogrinfo the sweep checks no R2000 save with the independent reader: said here once.
TEST(IndependentDwgReader, IsInstalled)
{
  if (!gdalAvailable()) GTEST_SKIP() << kOgrinfo << " absent (Debian's gdal-bin): the R2000 saves are not checked by it";
}

TEST_P(StrictRecordSweep, SavedAsR13ToR2000ReadsBackStrictly) { expectStrictSaves(GetParam(), {19, 21, 23}); }

INSTANTIATE_TEST_SUITE_P(Samples, StrictInputRecords, testing::ValuesIn(dwgInputs()), sweepCaseName);
INSTANTIATE_TEST_SUITE_P(Samples, StrictRecordSweep, testing::ValuesIn(sweepSampleFiles()), sweepCaseName);

}  // namespace
