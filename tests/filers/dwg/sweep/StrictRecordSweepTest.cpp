// The strict sweep of R13, R14 and R2000 saves, with the independent reader's check of the
// R2000 save, and of the DWG samples themselves (the 2004 to 2010 saves are a program of their
// own, to keep the shards short); that reader's listing leaves the drawing's folder alone.
#include <dirent.h>
#include <sys/stat.h>
#include <fstream>
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/entities/OdDbLine.h"
#include "tests/filers/dwg/sweep/StrictSweep.h"
#include "tests/frontend/temp_folder.h"

namespace
{
class StrictInputRecords : public DwgWriterTest, public testing::WithParamInterface<std::string>
{
};
class StrictRecordSweep : public DwgWriterTest, public testing::WithParamInterface<std::string>
{
};
class IndependentDwgReaderListing : public DwgWriterTest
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

// The names in the folder, "." and ".." left out.
std::vector<std::string> folderEntries(const std::string& folder)
{
  std::vector<std::string> names;
  if (DIR* dir = opendir(folder.c_str())) {
    while (const dirent* entry = readdir(dir)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    closedir(dir);
  }
  return names;
}

// ogrinfo's listing of a drawing leaves the drawing's folder as it was (no entry made or
// removed there, so its time of change stays, and the drawing is all it holds): the samples'
// folder is read by every run at once.
TEST_F(IndependentDwgReaderListing, LeavesTheDrawingsFolderAsItWas)
{
  if (!gdalAvailable()) GTEST_SKIP() << kOgrinfo << " absent (Debian's gdal-bin)";
  RealDb drawing;
  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint(OdGePoint3d(0, 0, 0));
  line->setEndPoint(OdGePoint3d(10, 5, 0));
  OdDbBlockTableRecordPtr space = drawing.db()->getModelSpaceId().openObject(OdDbObject::kForWrite);
  space->appendOdDbEntity(line.get());
  space.release();
  line.release();
  const DwgBytes saved = dwgSave(drawing.db(), 23);
  const TempFolder temp("mc-ogrinfo-");
  ASSERT_FALSE(temp.path.empty());
  const std::string folder = temp.path.substr(0, temp.path.size() - 1);
  const std::string path = temp.path + "drawing.dwg";
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(saved.data()), std::streamsize(saved.size()));
  struct stat before = {}, after = {};
  ASSERT_EQ(0, stat(folder.c_str(), &before));
  GdalKindCounts counts;
  std::string failure;
  EXPECT_TRUE(ogrinfoCounts(path, counts, failure)) << failure;
  ASSERT_EQ(0, stat(folder.c_str(), &after));
  EXPECT_EQ(std::vector<std::string>{"drawing.dwg"}, folderEntries(folder));
  EXPECT_EQ(1, counts["0 | CADLine"]);
  EXPECT_EQ(before.st_mtim.tv_sec, after.st_mtim.tv_sec);
  EXPECT_EQ(before.st_mtim.tv_nsec, after.st_mtim.tv_nsec);
}

TEST_P(StrictRecordSweep, SavedAsR13ToR2000ReadsBackStrictly) { expectStrictSaves(GetParam(), {19, 21, 23}); }

INSTANTIATE_TEST_SUITE_P(Samples, StrictInputRecords, testing::ValuesIn(dwgInputs()), sweepCaseName);
INSTANTIATE_TEST_SUITE_P(Samples, StrictRecordSweep, testing::ValuesIn(sweepSampleFiles()), sweepCaseName);

}  // namespace
