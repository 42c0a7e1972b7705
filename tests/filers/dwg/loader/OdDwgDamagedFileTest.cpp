// Damaged R13 to R2000 files: CRCs, truncations, byte changes, sections and records whose
// sizes or addresses do not fit the file. Each load ends with a result code; the suite runs
// under the sanitizers, which catch a read past a buffer.
#include <random>
#include "database/core/host/OdDbHostAppServices.h"
#include "tests/filers/dwg/loader/DwgLoaderTestSupport.h"

namespace {
OdDbDatabasePtr uncheckedDatabase() { return dwgUncheckedDatabase(); }
OdResult loadCode(DwgBytes bytes, bool checked) { return dwgLoadCode(bytes, checked); }

struct Sample
{
  DwgBytes bytes;
  explicit Sample(OdInt32 release)
  {
    RealDb rdb;
    rdb.addLayer(OdString(u"Walls"));
    rdb.addRegApp(OdString(u"MILLCORE_TEST"));
    bytes = dwgSave(rdb.db(), release);
  }
};

const OdInt32 kDamagedReleases[] = {19, 21, 23};
}  // namespace

TEST_F(DwgWriterTest, FileHeaderCrcIsCheckedWithTheConstantOfItsRecordCount)
{
  for (OdInt32 release : kDamagedReleases) {
    SCOPED_TRACE(release);
    Sample sample(release);
    EXPECT_EQ(eOk, loadCode(sample.bytes, true));
    // The stored CRC with the constant of another record count.
    DwgBytes other = sample.bytes;
    const DwgWrittenFile file = dwgParse(other);
    const OdUInt16 wrong = OdUInt16(dwgCrc16(0, other, 0, file.headerEnd) ^ odDwgLocatorCrcConstant(file.count == 6 ? 5 : 6));
    other[file.headerEnd] = OdUInt8(wrong);
    other[file.headerEnd + 1] = OdUInt8(wrong >> 8);
    EXPECT_EQ(eCRCDoesNotMatch, loadCode(other, true));
    // An unchecked stream takes it.
    EXPECT_EQ(eOk, loadCode(other, false));
  }
}

TEST_F(DwgWriterTest, DamagedSectionAndRecordCrcsFailOnlyWhenChecked)
{
  Sample sample(23);
  const DwgWrittenFile file = dwgParse(sample.bytes);
  struct Case
  {
    const char* name;
    size_t at;   // a CRC byte
  };
  const size_t headerCrc = file.locators[0].seeker + 20 + file.rl(file.locators[0].seeker + 16);
  const auto entries = dwgObjectMap(file, file.locators[2].seeker, file.locators[2].size);
  size_t recordEnd = 0;
  dwgRecordAt(file, size_t(entries.front().second), &recordEnd);
  const Case cases[] = {
      {"header variables", headerCrc},
      {"first object record", recordEnd - 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DwgBytes damaged = sample.bytes;
    damaged[c.at] ^= 0x5A;
    EXPECT_EQ(eCRCDoesNotMatch, loadCode(damaged, true));
    EXPECT_EQ(eOk, loadCode(damaged, false));
  }
}

TEST_F(DwgWriterTest, SectionsAndRecordsThatDoNotFitTheFileAreRefused)
{
  struct Case
  {
    const char* name;
    OdResult code;
    void (*damage)(DwgBytes& bytes);
    bool reseal = true;  // the file header's CRC made to fit again
  };
  const Case cases[] = {
      {"header locator past the end", eInvalidInput,
       [](DwgBytes& b) { dwgPutLong(b, dwgLocatorAt(b, 0) + 1, 0x7FFFFFF0); }},
      {"classes locator past the end", eInvalidInput,
       [](DwgBytes& b) { dwgPutLong(b, dwgLocatorAt(b, 1) + 1, OdUInt32(b.size() + 1)); }},
      {"object map locator past the end", eInvalidInput,
       [](DwgBytes& b) { dwgPutLong(b, dwgLocatorAt(b, 2) + 1, 0xFFFFFFF0); }},
      {"header section size beyond the file", eInvalidInput,
       [](DwgBytes& b) {
         const DwgWrittenFile f = dwgParse(b);
         dwgPutLong(b, f.locators[0].seeker + 16, OdUInt32(b.size()));
       }},
      {"header section size negative", eInvalidInput,
       [](DwgBytes& b) {
         const DwgWrittenFile f = dwgParse(b);
         dwgPutLong(b, f.locators[0].seeker + 16, 0x80000000u);
       }},
      {"locator count beyond the file", eInvalidInput, [](DwgBytes& b) { dwgPutLong(b, 0x15, 0x10000000); }, false},
      {"object record size of 2^31 (three size words)", eDwgFileNeedsRecovery,
       [](DwgBytes& b) {
         const DwgWrittenFile f = dwgParse(b);
         const size_t at = size_t(dwgObjectMap(f, f.locators[2].seeker, f.locators[2].size).front().second);
         const OdUInt8 words[6] = {0x00, 0x80, 0x00, 0x80, 0x02, 0x00};
         for (int i = 0; i < 6; ++i) b[at + size_t(i)] = words[i];
       }},
      {"object record size beyond the file", eDwgFileNeedsRecovery,
       [](DwgBytes& b) {
         const DwgWrittenFile f = dwgParse(b);
         const size_t at = size_t(dwgObjectMap(f, f.locators[2].seeker, f.locators[2].size).front().second);
         const OdUInt8 words[4] = {0xFF, 0xFF, 0xFF, 0x7F};
         for (int i = 0; i < 4; ++i) b[at + size_t(i)] = words[i];
       }},
  };
  for (OdInt32 release : kDamagedReleases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " in " + std::to_string(release));
      Sample sample(release);
      DwgBytes damaged = sample.bytes;
      c.damage(damaged);
      if (c.reseal) dwgResealFileHeader(damaged);
      EXPECT_EQ(c.code, loadCode(damaged, true));
      EXPECT_EQ(c.code, loadCode(damaged, false));
    }
  }
}

TEST_F(DwgWriterTest, AClassesSectionOfSizeZeroLeavesTheClassMapEmpty)
{
  Sample sample(21);
  DwgBytes bytes = sample.bytes;
  const DwgWrittenFile file = dwgParse(bytes);
  ASSERT_GT(file.rl(file.locators[1].seeker + 16), 0u) << "the sample has classes";
  dwgPutLong(bytes, file.locators[1].seeker + 16, 0);
  OdDbDatabasePtr db = uncheckedDatabase();
  EXPECT_EQ(eOk, dwgLoadInto(db.get(), bytes, false)) << "the header variables follow";
  EXPECT_EQ(0u, db->classDictionary()->entryCount());
  // Objects of the missing classes then have a type without class.
  EXPECT_EQ(eDwgFileNeedsRecovery, dwgErrorOf([&] { odDbCloseFileController(db.get()); }));
}

// Every truncation point from the first bytes on and then evenly through the file: the load
// ends with a code (in every release, checked and unchecked).
TEST_F(DwgWriterTest, EveryTruncationEndsTheLoadWithACode)
{
  for (OdInt32 release : kDamagedReleases) {
    SCOPED_TRACE(release);
    Sample sample(release);
    const size_t size = sample.bytes.size();
    std::vector<size_t> cuts;
    for (size_t cut = 0; cut < 120 && cut < size; ++cut) cuts.push_back(cut);
    for (size_t k = 0; k < 160; ++k) cuts.push_back(120 + (size - 121) * k / 160);
    for (size_t cut : cuts) {
      DwgBytes cutBytes(sample.bytes.begin(), sample.bytes.begin() + long(cut));
      const bool checked = cut % 2 == 0;
      const OdResult code = loadCode(cutBytes, checked);
      // A cut within the sections that the load reads cannot give a whole drawing; what
      // follows the object map (free space, second header) is not read.
      if (cut < dwgParse(sample.bytes).locators[2].seeker) {
        EXPECT_NE(eOk, code) << "cut at " << cut;
      }
    }
  }
}

// Random byte changes anywhere in a file read without CRC checks, so that they reach the
// parsers of every section and record: each load ends, with or without a code, and what
// loads saves into a file that loads again with every check on (or refuses the save with a
// code). One test per release (so that each stays short); the rounds are those of one
// generator running through the releases in turn, the draws of the earlier releases replayed.
class DwgRandomByteChanges : public DwgWriterTest, public ::testing::WithParamInterface<size_t>
{
};

TEST_P(DwgRandomByteChanges, EndTheLoadWithoutACrashAndWhatLoadsSavesAFileThatLoads)
{
  const int kRounds = 1000;
  const size_t index = GetParam();
  const OdInt32 release = kDamagedReleases[index];
  std::mt19937 gen(20261216);
  for (size_t earlier = 0; earlier < index; ++earlier)
    for (int round = 0; round < kRounds; ++round) {
      const int changes = 1 + int(gen() % 3);
      for (int k = 0; k < 2 * changes; ++k) gen();
    }
  Sample sample(release);
  int loaded = 0, saved = 0;
  for (int round = 0; round < kRounds; ++round) {
    DwgBytes damaged = sample.bytes;
    const int changes = 1 + int(gen() % 3);
    for (int k = 0; k < changes; ++k) damaged[gen() % damaged.size()] = OdUInt8(gen());
    OdDbDatabasePtr db = uncheckedDatabase();
    if (dwgLoadInto(db.get(), damaged) != eOk) continue;
    ++loaded;
    DwgBytes again;
    if (dwgErrorOf([&] { again = dwgSave(db.get(), release); }) != eOk) continue;
    ++saved;
    EXPECT_EQ(eOk, loadCode(again, true)) << "round " << round;
  }
  // Most single changes fall in data the loader takes as it is.
  EXPECT_GT(saved, 100) << loaded << " loaded";
}

INSTANTIATE_TEST_SUITE_P(Releases, DwgRandomByteChanges,
                         ::testing::Range(size_t(0), std::size(kDamagedReleases)),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           return "release" + std::to_string(kDamagedReleases[info.param]);
                         });
