// What a DWG save to another release writes for records that releases hold in different forms,
// judged from the written file's own records (written_kinds.h), and what a read of that file
// takes back: a viewport's sun in files before 2007, the polysolid sizes that 2004 keeps in the
// variable dictionary and the 2007 header holds, and a later release's solid history that an
// older file has no form for.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "database/core/database/OdDbDatabase.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdCmColor.h"
#include "database/objects/render/OdDbSun.h"
#include "database/symtab/OdDbViewportTableRecord.h"
#include "frontend/kit.h"
#include "frontend/text_utf8.h"
#include "runtime/OdStreamBuf.h"
#include "tests/frontend/temp_folder.h"
#include "tests/frontend/written_kinds.h"
#include "tests/support/test_data.h"

namespace
{
// The active viewport record of the drawing, open for the mode.
OdDbViewportTableRecordPtr activeViewport(OdDbDatabase* db, OdDbObject::OpenMode mode = OdDbObject::kForRead)
{
  return OdDbViewportTableRecord::castFrom(db->activeViewportId().openObject(mode).get());
}
}  // namespace

class OlderReleaseSaves : public ::testing::Test
{
protected:
  OlderReleaseSaves() { kit.host().meter().setQuiet(true); }
  // The drawing saved as DWG of the release into the folder's file of the name; the file's records.
  written_kinds::Written saved(OdDbDatabase* db, const std::string& name, int release)
  {
    {
      OdStreamBufPtr stream = kit.system().openFileStream(from_utf8(path(name)), 0x40000000u, 0x40, 2);
      db->writeStream(stream.get(), kDbSaveDwg, release, false, 16);
    }
    return written_kinds::read(path(name));
  }
  std::string path(const std::string& name) const { return folder.path + name; }
  FrontEndKit kit;
  TempFolder folder{"olderreleasesaves"};
};

// A viewport record before 2007 files no sun id; saved without round-trip data, nothing in the
// file names the sun, which the file holds all the same, owned by the record (an R13 file of
// another program holds its sun so too). The read gives the record its sun back, under the
// file's handle, and a save of the read drawing writes it again.
TEST_F(OlderReleaseSaves, ASunNothingInAFileBefore2007NamesIsReadBackAsItsViewportsSun)
{
  kit.host().setSAVEROUNDTRIP(false);
  OdDbDatabasePtr db = kit.host().createDatabase(true, 0);
  OdDbObjectId sun = activeViewport(db.get())->sunId();
  if (sun.isNull()) sun = activeViewport(db.get(), OdDbObject::kForWrite)->setSun(OdDbSun::createObject().get());
  const OdUInt64 handle = OdUInt64(sun.getHandle());
  for (int release : {kDbRelease13, kDbRelease14, kDbRelease2000, kDbRelease2004}) {
    SCOPED_TRACE(release);
    const written_kinds::Written file = saved(db.get(), "sun.dwg", release);
    ASSERT_EQ("", file.fault);
    const auto record = file.records.find(handle);
    ASSERT_TRUE(record != file.records.end());
    EXPECT_EQ("SUN", record->second.kind);
    EXPECT_EQ(1, countOf(file, "SUN"));

    OdDbDatabasePtr read = kit.host().readFile(from_utf8(path("sun.dwg")));
    EXPECT_EQ(handle, OdUInt64(activeViewport(read.get())->sunId().getHandle()));
    const written_kinds::Written again = saved(read.get(), "again.dwg", kDbRelease2010);
    ASSERT_EQ("", again.fault);
    const auto kept = again.records.find(handle);
    ASSERT_TRUE(kept != again.records.end());
    EXPECT_EQ("SUN", kept->second.kind);
  }
}

// The polysolid's default width and height: the 2004 header has no place for them, so a 2004
// save keeps them in the variable dictionary (two more records there than with the defaults),
// and the read of that file takes them back; the 2007 and later header holds them, and those
// saves write no such records.
TEST_F(OlderReleaseSaves, PolysolidSizesGoThroughTheVariableDictionaryOf2004AndTheHeaderOfLaterReleases)
{
  OdDbDatabasePtr db = kit.host().createDatabase(true, 0);
  const int releases[] = {kDbRelease2004, kDbRelease2007, kDbRelease2010};
  std::vector<int> plain;
  for (int release : releases) plain.push_back(countOf(saved(db.get(), "plain.dwg", release), "DICTIONARYVAR"));
  db->setPSOLWIDTH(0.5);
  db->setPSOLHEIGHT(6.0);
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(releases[i]);
    const written_kinds::Written file = saved(db.get(), "sizes.dwg", releases[i]);
    ASSERT_EQ("", file.fault);
    EXPECT_EQ(plain[i] + (releases[i] == kDbRelease2004 ? 2 : 0), countOf(file, "DICTIONARYVAR"));
    OdDbDatabasePtr read = kit.host().readFile(from_utf8(path("sizes.dwg")));
    EXPECT_EQ(0.5, read->getPSOLWIDTH());
    EXPECT_EQ(6.0, read->getPSOLHEIGHT());
  }
}

// example_2010.dwg's solid 2E1 has a history (2E4, with its evaluation graph and sweep) filed
// by 2010: saves to R14, R2000 and 2004 have no form for it and leave it out, naming each of
// the three records' kinds (which makes the converter's result say a loss); a 2007 save keeps
// it.
TEST_F(OlderReleaseSaves, ASolidHistoryOfALaterReleaseLeftOutOfAnOlderSaveIsNamed)
{
  MC_REQUIRE_SAMPLE("dwg/r2010/example_2010.dwg");
  OdDbDatabasePtr db = kit.host().readFile(from_utf8(mc_data_path("dwg/r2010/example_2010.dwg")));
  kit.host().takeWarnings();
  const char* const kinds[] = {"ACAD_EVALUATION_GRAPH", "ACSH_HISTORY_CLASS", "ACSH_SWEEP_CLASS"};
  for (int release : {kDbRelease14, kDbRelease2000, kDbRelease2004, kDbRelease2007}) {
    SCOPED_TRACE(release);
    const written_kinds::Written file = saved(db.get(), "history.dwg", release);
    ASSERT_EQ("", file.fault);
    std::vector<std::string> named;
    for (const auto& warning : kit.host().takeWarnings())
      if (to_utf8(warning.first).find(" record(s) left out: a 3D solid's history") != std::string::npos)
        named.push_back(to_utf8(warning.first));
    const bool kept = release == kDbRelease2007;
    ASSERT_EQ(kept ? 0u : 3u, named.size());
    for (size_t i = 0; i < named.size(); ++i) EXPECT_EQ(0u, named[i].find(std::string("1 ") + kinds[i])) << named[i];
    for (const OdUInt64 handle : {0x2E4u, 0x2E3u, 0x2E2u}) EXPECT_EQ(kept, file.records.count(handle) == 1) << std::hex << handle;
  }
}

// A drawing of 2007 or later (here a new one) saved as R13 to 2004 DWG holds the 2007 dimension
// variables that differ from a new drawing's in the dictionary the original program's files of
// those releases hold (sample_AC1015.dwg: its dimension linetypes), one xrecord a variable, laid
// out as that file's; the save takes its dictionary back, the file read back has the values, and
// a save of that drawing writes the dictionary it read once.
TEST_F(OlderReleaseSaves, The2007DimensionVariablesGoIntoTheirDictionaryInASaveBefore2007)
{
  OdDbDatabasePtr db = kit.host().createDatabase(true, 0);
  db->setDIMJOGANG(0.5);
  db->setDIMLTYPE(db->getLinetypeContinuousId());
  OdCmColor red;
  red.setColorIndex(1);
  db->setDIMTFILLCLR(red);
  const std::string dictionary = "ACAD_2007HEADERVARS_RT";
  // The records under the dictionary, by path, and their data.
  const auto variables = [&](const written_kinds::Written& file, int version) {
    std::map<std::string, written_kinds::Bytes> found;
    for (const auto& record : file.records) {
      const std::string path = written_kinds::pathOf(file.records, record.first);
      const size_t at = path.find(dictionary);
      if (at == std::string::npos) continue;
      bool fault = false;
      found[path.substr(at)] =
          record.second.kind == "XRECORD" ? written_kinds::xrecordData(record.second, version, fault) : written_kinds::Bytes();
      EXPECT_FALSE(fault) << path;
    }
    return found;
  };
  const std::vector<std::string> expected = {dictionary + " DICTIONARY", dictionary + "/DIMJOGANG XRECORD",
                                             dictionary + "/DIMLTYPE XRECORD", dictionary + "/DIMTFILLCLR XRECORD"};
  // The genuine file's DIMLTYPE record: group 340 and the linetype's handle.
  written_kinds::Bytes genuine;
  if (!mc_data_dir().empty()) {
    const auto held = variables(written_kinds::read(mc_data_path("dwg/r2000/sample_AC1015.dwg")), 23);
    ASSERT_EQ(1u, held.count(dictionary + "/DIMLTYPE XRECORD"));
    genuine = held.at(dictionary + "/DIMLTYPE XRECORD");
  }
  for (int release : {kDbRelease13, kDbRelease14, kDbRelease2000, kDbRelease2004}) {
    SCOPED_TRACE(release);
    const written_kinds::Written file = saved(db.get(), "dimvars.dwg", release);
    ASSERT_EQ("", file.fault);
    const auto found = variables(file, release <= kDbRelease14 ? kDbRelease14 : release);
    std::vector<std::string> paths;
    for (const auto& entry : found) paths.push_back(entry.first);
    EXPECT_EQ(expected, paths);
    EXPECT_FALSE(db->getNamedObjectsDictionaryId().openObject().isNull());
    EXPECT_FALSE(OdDbDictionary::castFrom(db->getNamedObjectsDictionaryId().openObject().get())->has(OdString(u"ACAD_2007HEADERVARS_RT")));
    if (!genuine.empty() && found.count(dictionary + "/DIMLTYPE XRECORD")) {
      const written_kinds::Bytes& ours = found.at(dictionary + "/DIMLTYPE XRECORD");
      ASSERT_EQ(genuine.size(), ours.size());
      EXPECT_TRUE(std::equal(genuine.begin(), genuine.begin() + 2, ours.begin()));
    }
    OdDbDatabasePtr read = kit.host().readFile(from_utf8(path("dimvars.dwg")));
    EXPECT_EQ(0.5, read->getDIMJOGANG());
    EXPECT_EQ(read->getLinetypeContinuousId(), read->getDIMLTYPE());
    EXPECT_EQ(1, read->getDIMTFILLCLR().colorIndex());
    EXPECT_TRUE(read->getDIMLTEX1().isNull());
    const auto again = variables(saved(read.get(), "again.dwg", kDbRelease2004), kDbRelease2004);
    paths.clear();
    for (const auto& entry : again) paths.push_back(entry.first);
    EXPECT_EQ(expected, paths);
  }
}
