// The summary-information and file-dependency section bodies that the writers of the later
// formats take from the R13 to R2000 writer.
#include "database/objects/OdDbDatabaseSummaryInfo.h"
#include "filers/dwg/writer/OdDwgFileWriter.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/time/OdDbDateTime.h"
#include "tests/filers/dwg/writer/DwgWriterTestSupport.h"

namespace {
// A writer over a memory stream for one section of the release.
struct SectionWriter
{
  OdSmartPtr<OdDwgFileWriter> writer = OdRxObjectImpl<OdDwgFileWriter>::createObject();
  OdMemoryStreamPtr stream = OdMemoryStream::createNew(1024);
  SectionWriter(OdDbDatabase* db, OdInt32 release)
  {
    writer->setDatabase(db);
    writer->setStream(stream.get());
    writer->setDwgVersion(release, 0);
  }
  DwgFileBytes bytes() { return DwgFileBytes{dwgStreamBytes(stream.get())}; }
};

// RL length and the characters.
DwgBytes counted(const std::string& text)
{
  DwgBytes out = {OdUInt8(text.size()), 0, 0, 0};
  out.insert(out.end(), text.begin(), text.end());
  return out;
}

DwgBytes rl(OdUInt32 value) { return {OdUInt8(value), OdUInt8(value >> 8), OdUInt8(value >> 16), OdUInt8(value >> 24)}; }
}  // namespace

TEST_F(DwgWriterTest, SummaryInfoHoldsTheTextsDatesAndCustomProperties)
{
  RealDb rdb;
  for (const bool withInfo : {false, true}) {
    SCOPED_TRACE(withInfo);
    if (withInfo) {
      OdDbDatabaseSummaryInfoPtr info = odDbGetSummaryInfo(rdb.db());
      info->setTitle(OdString(u"Plan"));
      info->setAuthor(OdString(u"Ann"));
      info->addCustomInfo(OdString(u"Job"), OdString(u"42"));
      odDbPutSummaryInfo(info.get());
    }
    SectionWriter section(rdb.db(), 25);
    EXPECT_EQ(withInfo, section.writer->hasSummaryInfo());
    section.writer->writeSummaryInfoSection();
    const DwgFileBytes out = section.bytes();
    size_t at = 0;
    for (int i = 0; i < 8; ++i) {
      const std::string text = withInfo ? (i == 0 ? "Plan" : i == 2 ? "Ann" : "") : "";
      ASSERT_EQ(text.size() + 1, out.rs(at)) << "text " << i;
      EXPECT_EQ(text, std::string(out.bytes.begin() + long(at) + 2, out.bytes.begin() + long(at + 2 + text.size())));
      EXPECT_EQ(0, out.rc(at + 2 + text.size())) << "terminator";
      at += 3 + text.size();
    }
    EXPECT_EQ(0u, out.rl(at));
    EXPECT_EQ(0u, out.rl(at + 4));
    EXPECT_EQ(OdUInt32(rdb.db()->getTDUCREATE().julianDay()), out.rl(at + 8));
    EXPECT_EQ(OdUInt32(rdb.db()->getTDUUPDATE().msecsPastMidnight()), out.rl(at + 20));
    at += 24;
    ASSERT_EQ(withInfo ? 1 : 0, out.rs(at));
    at += 2;
    if (withInfo) {
      EXPECT_EQ(DwgBytes({4, 0, 'J', 'o', 'b', 0, 3, 0, '4', '2', 0}), out.slice(at, 11));
      at += 11;
    }
    EXPECT_EQ(DwgBytes(8, 0), out.slice(at, 8));
    EXPECT_EQ(at + 8, out.bytes.size());
  }
}

TEST_F(DwgWriterTest, FileDependenciesListTheEntriesOrStandInForAnEmptyList)
{
  RealDb rdb;
  OdDwgFileDependencies full;
  full.features = {OdString(u"Acad:XRef")};
  OdDwgFileDependency entry;
  entry.fullFileName = OdString(u"a.dwg");
  entry.timeStamp = 7;
  entry.fileSize = 9;
  entry.affectsGraphics = true;
  entry.referenceCount = 2;
  full.entries = {entry};
  OdDwgFileDependencies featuresOnly;
  featuresOnly.features = {OdString(u"Acad:Text")};

  const DwgBytes standIn = dwgConcat({rl(1), counted("Acad:Text"), rl(1), counted("txt.shx"), rl(0), rl(0), rl(0),
                                      rl(0), rl(0xFFFFFFFF), rl(0), {0, 0}, rl(1)});
  const DwgBytes listed = dwgConcat({rl(1), counted("Acad:XRef"), rl(1), counted("a.dwg"), rl(0), rl(0), rl(0), rl(0),
                                     rl(7), rl(9), {1, 0}, rl(2)});
  struct Case
  {
    const char* name;
    OdInt32 release;
    const OdDwgFileDependencies* list;
    DwgBytes expected;
  };
  const Case cases[] = {
      {"none, 2004", 25, nullptr, standIn},
      {"features without entries, 2004", 25, &featuresOnly, standIn},
      {"none, 2007", 27, nullptr, dwgConcat({rl(0), rl(0)})},
      {"one entry", 25, &full, listed},
  };
  for (const Case& c : cases) {
    SectionWriter section(rdb.db(), c.release);
    section.writer->setFileDependencies(c.list);
    section.writer->writeFileDependencySection();
    EXPECT_EQ(c.expected, section.bytes().bytes) << c.name;
  }
}
