// The file header as the loader reads it (locator records and the CRC constant of their
// count), the writer mark, the template's MEASUREMENT and the reports of a load with audit
// information.
#include "database/objects/OdDbDatabaseSummaryInfo.h"
#include "database/core/audit/OdDbAuditInfo.h"
#include "filers/dwg/OdStreamWithCrc.h"
#include "tests/filers/dwg/loader/DwgLoaderTestSupport.h"

namespace {
struct Locator
{
  OdUInt8 number;
  OdUInt32 address, size;
};

// RL count, the records and their RS CRC (from 0, changed by the constant given).
DwgBytes locatorRecords(const std::vector<Locator>& records, OdUInt16 constant, OdUInt32 count = 0)
{
  DwgBytes b;
  const auto put = [&](OdUInt32 v, int n) {
    for (int i = 0; i < n; ++i) b.push_back(OdUInt8(v >> (8 * i)));
  };
  put(count ? count : OdUInt32(records.size()), 4);
  for (const Locator& r : records) {
    b.push_back(r.number);
    put(r.address, 4);
    put(r.size, 4);
  }
  put(OdUInt16(dwgCrc16(0, b, 0, b.size()) ^ constant), 2);
  return b;
}

// The loader's reading of the records through a CRC-16 stream over the bytes.
OdResult readLocators(DwgBytes& bytes, OdDwgFileLoaderPtr& loader)
{
  loader = OdRxObjectImpl<OdDwgFileLoader>::createObject();
  OdStreamBufPtr inner = dwgStreamOver(bytes);
  loader->setStream(createCrc16Stream(inner.get()).get());
  return dwgErrorOf([&] { loader->readSectionLocators(); });
}
}  // namespace

TEST(OdDwgFileLoader, LocatorCrcTakesTheConstantOfTheRecordCount)
{
  const std::vector<Locator> six = {{0, 1, 2}, {1, 3, 4}, {2, 5, 6}, {3, 7, 8}, {4, 9, 10}, {5, 11, 12}};
  std::vector<Locator> seven = six;
  seven.push_back({6, 13, 14});
  struct Case
  {
    const char* name;
    std::vector<Locator> records;
    OdUInt16 constant;
    OdResult code;
  };
  const Case cases[] = {
      {"six records with their constant", six, 0x8461, eOk},
      {"six records with the constant of five", six, 0x3CC4, eCRCDoesNotMatch},
      {"three records", {{0, 1, 2}, {1, 3, 4}, {2, 5, 6}}, 0xA598, eOk},
      {"seven records take none", seven, 0, eOk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DwgBytes bytes = locatorRecords(c.records, c.constant);
    OdDwgFileLoaderPtr loader;
    EXPECT_EQ(c.code, readLocators(bytes, loader));
  }
}

TEST(OdDwgFileLoader, UnknownLocatorNumbersAreSkippedAndALaterDuplicateWins)
{
  DwgBytes bytes = locatorRecords({{0, 100, 10}, {6, 1, 1}, {9, 2, 2}, {0, 200, 20}, {4, 300, 30}}, 0x3CC4);
  OdDwgFileLoaderPtr loader;
  ASSERT_EQ(eOk, readLocators(bytes, loader));
  EXPECT_EQ(200u, loader->headerAddress);
  EXPECT_EQ(20u, loader->headerSize);
  EXPECT_EQ(300u, loader->templateAddress);
  EXPECT_EQ(0u, loader->classesAddress);
}

TEST_F(DwgWriterTest, WriterMarkAndMeasurementComeBackWithTheDrawing)
{
  for (OdInt32 release : {19, 21, 23}) {
    SCOPED_TRACE(release);
    RealDb source;
    OdDbDatabaseImpl::getImpl(source.db())->setMEASUREMENT(1);
    DwgBytes bytes = dwgSave(source.db(), release);
    RealDb loaded(false);
    ASSERT_EQ(eOk, dwgLoadInto(loaded.db(), bytes));
    EXPECT_EQ(1, loaded.db()->getMEASUREMENT());
    EXPECT_EQ(1u, OdDbDatabaseImpl::getImpl(loaded.db())->m_savedByVersion) << "this kit's mark, version 1";

    // Sixteen other bytes after the header section: no known writer.
    const DwgWrittenFile file = dwgParse(bytes);
    size_t end = 0;
    file.framedBody(file.locators[0].seeker, kDwgHeaderSentinel, &end);
    for (size_t i = 0; i < 16; ++i) bytes[end + i] = OdUInt8(i);
    RealDb other(false);
    ASSERT_EQ(eOk, dwgLoadInto(other.db(), bytes));
    EXPECT_EQ(0u, OdDbDatabaseImpl::getImpl(other.db())->m_savedByVersion);
  }
}

TEST_F(DwgWriterTest, WithAuditInformationADamagedRecordIsReportedAndTheLoadGoesOn)
{
  RealDb source;
  source.addLayer(OdString(u"Walls"));
  DwgBytes bytes = dwgSave(source.db(), 23);
  const DwgWrittenFile file = dwgParse(bytes);
  // The last record of the map gets a size beyond the file.
  const auto entries = dwgObjectMap(file, file.locators[2].seeker, file.locators[2].size);
  const size_t at = size_t(entries.back().second);
  bytes[at] = 0xFF;
  bytes[at + 1] = 0xFF;
  bytes[at + 2] = 0xFF;
  bytes[at + 3] = 0x7F;

  RealDb loaded(false);
  OdDbAuditInfo* audit = loaded.restartAudit(true);
  OdStreamBufPtr stream = dwgStreamOver(bytes);
  const OdResult code = dwgErrorOf([&] {
    OdDbDatabaseFilerControllerPtr loader = odDbCreateLoader(stream.get(), false);
    loader->setAuditInfo(audit);
    loader->attach(loaded.db(), nullptr);
    odDbCloseFileController(loaded.db());
  });
  EXPECT_EQ(eOk, code);
  EXPECT_GE(audit->numErrors(), 1);
  bool sizeLine = false;
  for (const std::string& line : loaded.printed) sizeLine = sizeLine || line.find("invalid size") != std::string::npos;
  EXPECT_TRUE(sizeLine);
}

TEST_F(DwgWriterTest, AuxiliaryHeaderAndSummaryInformationReadBackWhatTheWriterWrote)
{
  RealDb source;
  {
    OdDbDatabaseSummaryInfoPtr written = odDbGetSummaryInfo(source.db());
    written->setTitle(OdString(u"Title"));
    written->setHyperlinkBase(OdString(u"http://base"));
    written->addCustomInfo(OdString(u"Key"), OdString(u"Value"));
    odDbPutSummaryInfo(written.get());
  }
  // The writer's sections into memory, then read back by a loader over the same bytes.
  OdSmartPtr<OdDwgFileWriter> writer = OdRxObjectImpl<OdDwgFileWriter>::createObject();
  OdMemoryStreamPtr out = OdMemoryStream::createNew(1024);
  writer->setStream(out.get());
  writer->setDatabase(source.db());
  writer->setDwgVersion(25, 0);
  OdDbDatabaseImpl::getImpl(source.db())->m_headerWriteCount = 6;
  writer->writeAuxHeaderSection();
  const OdUInt64 summaryAt = out->tell();
  writer->writeSummaryInfoSection();
  DwgBytes bytes = dwgStreamBytes(out.get());

  RealDb loaded(false);
  OdDwgFileLoaderPtr loader = OdRxObjectImpl<OdDwgFileLoader>::createObject();
  loader->setStream(dwgStreamOver(bytes).get());
  loader->setDatabase(loaded.db());
  loader->setDwgVersion(25, 0);
  ASSERT_EQ(eOk, dwgErrorOf([&] {
    loader->loadAuxHeader();
    EXPECT_EQ(summaryAt, loader->stream()->tell());
    loader->loadSummaryInfo();
  }));
  EXPECT_EQ(7u, OdDbDatabaseImpl::getImpl(loaded.db())->m_headerWriteCount) << "the save counted once";
  const OdDbDatabaseSummaryInfoPtr written = odDbGetSummaryInfo(source.db());
  const OdDbDatabaseSummaryInfoPtr read = odDbGetSummaryInfo(loaded.db());
  for (int i = 0; i < kSummaryTextCount; ++i)
    EXPECT_EQ(odDbSummaryText(*written, OdDbSummaryText(i)), odDbSummaryText(*read, OdDbSummaryText(i))) << i;
  ASSERT_EQ(1, read->customInfoCount());
  OdString key, value;
  read->customInfoAt(0, key, value);
  EXPECT_EQ(OdString(u"Key"), key);
  EXPECT_EQ(OdString(u"Value"), value);

  // A property count the section cannot hold is refused.
  DwgBytes damaged = bytes;
  // Before the count: the two properties ("Key", "Value" with their length words) and two RL.
  const size_t countAt = bytes.size() - 8 - (2 + 6) - (2 + 4) - 2;
  damaged[countAt] = 0xFF;
  damaged[countAt + 1] = 0xFF;
  OdDwgFileLoaderPtr second = OdRxObjectImpl<OdDwgFileLoader>::createObject();
  second->setStream(dwgStreamOver(damaged).get());
  second->setDatabase(loaded.db());
  second->setDwgVersion(25, 0);
  EXPECT_EQ(eInvalidInput, dwgErrorOf([&] {
    second->loadAuxHeader();
    second->loadSummaryInfo();
  }));
}
