// The 2004 and 2010 loaders: the read driver picks them for the sample drawings of their
// releases; drawings saved as 2004 and 2010 load back with their header values and records
// and written again as loaded give the same sections; cut and changed files end in a result code.
#include <cstring>
#include <random>
#include <set>
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/entities/OdDbLine.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbVbaProject.h"
#include "database/objects/OdDbVbaProjectImpl.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "filers/dwg/paged2004/OdDwgR18FileLoader.h"
#include "filers/dwg/paged2004/OdDwgR24FileLoader.h"
#include "filers/dwg/paged2004/OdDwgR24FileWriter.h"
#include "tests/filers/dwg/loader/DwgLoaderTestSupport.h"
#include "tests/filers/dwg/paged2004/R18FileTestSupport.h"
#include "tests/support/test_data.h"

namespace {
// Host services that do not ask for CRC checks, so that damage reaches the parsers.
class UncheckedHost : public OdDbHostAppServices2
{
public:
  bool fullCrcCheck() override { return false; }
};

// The result of a full load of the bytes into a new database, CRCs checked or not.
OdResult loadCode(DwgBytes bytes, bool checked)
{
  static OdStaticRxObject<UncheckedHost> host;
  if (checked) {
    RealDb db(false);
    return dwgLoadInto(db.db(), bytes);
  }
  OdDbDatabasePtr db = host.createDatabase(false, 0);
  return dwgLoadInto(db.get(), bytes);
}

// Host services that count the objects a load reports as read improperly.
class CountingHost : public OdDbHostAppServices2
{
public:
  void warningForObject(OdResult code, const OdDbObjectId& id) override
  {
    if (code == eObjectImproperlyRead) ++improperlyRead;
    OdDbHostAppServices2::warningForObject(code, id);
  }
  int improperlyRead = 0;
};

// A drawing of many layers (the objects section then spans pages) with changed header values.
DwgBytes savedDrawing(OdInt32 release, RealDb& rdb, std::vector<OdDbObjectId>& layers)
{
  for (int i = 0; i < 300; ++i) layers.push_back(rdb.addLayer(OdString(u"Layer ") + OdString(std::to_string(i).c_str(), 0)));
  rdb.addRegApp(OdString(u"MILLCORE_TEST"));
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(rdb.db());
  impl->setLTSCALE(2.5);
  impl->setTEXTSIZE(0.75);
  return dwgSave(rdb.db(), release);
}
}  // namespace

TEST_F(DwgWriterTest, R18SampleDrawingsAreReadByTheLoaderOfTheirRelease)
{
  MC_REQUIRE_DATA();
  for (const char* folder : {"dwg/r2004", "dwg/r2010"}) {
    const std::vector<std::string> files = r18SampleFiles(folder);
    EXPECT_FALSE(files.empty());
    for (const std::string& name : files) {
      SCOPED_TRACE(name);
      DwgBytes bytes = r18ReadFile(name);
      RealDb loaded(false);
      ASSERT_EQ(eOk, dwgLoadInto(loaded.db(), bytes, false));
      OdDwgFileLoader* loader = dwgAttachedLoader(loaded.db());
      EXPECT_NE(nullptr, dynamic_cast<OdDwgR18FileLoader*>(loader));
      EXPECT_EQ(std::string(folder) == "dwg/r2010", dynamic_cast<OdDwgR24FileLoader*>(loader) != nullptr);
      odDbCloseFileController(loaded.db());
    }
  }
}

TEST_F(DwgWriterTest, R18SavedDrawingsLoadBackAndSaveAgainToTheSameSections)
{
  for (OdInt32 release : {25, 29}) {
    SCOPED_TRACE(release);
    RealDb rdb;
    std::vector<OdDbObjectId> layers;
    savedDrawing(release, rdb, layers);
    OdUInt64 handseed = 0;
    DwgBytes first = dwgSavedWithoutReleaseConvertedObjects(rdb.db(), release, &handseed);
    RealDb loaded(false);
    ASSERT_EQ(eOk, dwgLoadInto(loaded.db(), first));
    OdDbDatabase* db = loaded.db();
    EXPECT_EQ(release, db->originalFileVersion());
    EXPECT_EQ(2.5, db->getLTSCALE());
    EXPECT_EQ(0.75, db->getTEXTSIZE());
    EXPECT_EQ(handseed, OdUInt64(OdDbDatabaseImpl::getImpl(db)->getHandseed()));
    EXPECT_NE(0u, OdDbDatabaseImpl::getImpl(db)->m_savedByVersion) << "the kit's identification block";
    for (int i : {0, 150, 299}) {
      const OdString name = OdString(u"Layer ") + OdString(std::to_string(i).c_str(), 0);
      const OdDbObjectId original = layers[size_t(i)];
      OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::castFrom(
          loaded.stubOf(OdUInt64(original.getHandle()), false).openObject(OdDbObject::kForRead).get());
      ASSERT_FALSE(layer.isNull());
      EXPECT_EQ(name, layer->getName());
    }

    DwgBytes second = release == 25 ? dwgWriteAsLoaded<OdDwgR18FileWriter>(db, release, first[11])
                                    : dwgWriteAsLoaded<OdDwgR24FileWriter>(db, release, first[11]);
    R18ReadFile a(first), b(second);
    ASSERT_EQ(eOk, a.readAll());
    ASSERT_EQ(eOk, b.readAll());
    for (const char* section : {"AcDb:Header", "AcDb:Classes", "AcDb:Handles", "AcDb:AcDbObjects"}) {
      EXPECT_FALSE(a.sectionBytes(section).empty()) << section;
      EXPECT_TRUE(a.sectionBytes(section) == b.sectionBytes(section)) << section << " differs after the load";
    }
  }
}

// A model space of 25,000 lines is a record of about 75 KB of handles: its bytes go before its
// entities are loaded, and what its reading left is told before that. Every line loads, in its
// place, and no record counts as read improperly.
TEST_F(DwgWriterTest, R18LargeBlockRecordLoadsEveryEntityAfterItsBytesGo)
{
  const int kLines = 25000;
  DwgBytes bytes;
  {
    RealDb rdb;
    OdDbBlockTableRecordPtr space =
        OdDbBlockTableRecord::castFrom(rdb.db()->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
    for (int i = 0; i < kLines; ++i) {
      OdDbLinePtr line = OdDbLine::createObject();
      line->setDatabaseDefaults(rdb.db());
      line->setEndPoint(OdGePoint3d(double(i), 1.0, 0.0));
      space->appendOdDbEntity(line.get());
    }
    space = OdDbBlockTableRecordPtr();
    bytes = dwgSave(rdb.db(), 25);
  }
  static OdStaticRxObject<CountingHost> host;
  host.improperlyRead = 0;
  OdDbDatabasePtr db = host.createDatabase(false, 0);
  ASSERT_EQ(eOk, dwgLoadInto(db.get(), bytes));
  OdDbBlockTableRecordPtr space =
      OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForRead).get());
  ASSERT_FALSE(space.isNull());
  int count = 0;
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step(), ++count) {
    OdDbLinePtr line = OdDbLine::castFrom(it->entity().get());
    ASSERT_FALSE(line.isNull()) << count;
    if (count % 5000 == 0 || count == kLines - 1) {
      EXPECT_EQ(OdGePoint3d(double(count), 1.0, 0.0), line->endPoint()) << count;
    }
  }
  EXPECT_EQ(kLines, count);
  EXPECT_EQ(0, host.improperlyRead);
}

// A section the load needs, renamed in the section map so that the file lacks it: 169 without
// an audit object; with one, an audit error and the load goes on, or recovery fails when the
// section is the object map or the objects.
TEST_F(DwgWriterTest, R18LoadOfADrawingLackingANeededSectionGivesItsCode)
{
  struct Case
  {
    const char* section;
    OdResult audited;
  };
  const Case cases[] = {{"AcDb:Header", eOk},
                        {"AcDb:Classes", eOk},
                        {"AcDb:Handles", eRecoveryFailed},
                        {"AcDb:AcDbObjects", eRecoveryFailed}};
  for (OdInt32 release : {25, 29}) {
    RealDb rdb;
    rdb.addLayer(OdString(u"Walls"));
    const DwgBytes original = dwgSave(rdb.db(), release);
    DwgBytes intact = r18RewriteMaps(original, nullptr);
    EXPECT_EQ(eOk, loadCode(intact, true)) << release << " rewritten maps";
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(release) + " " + c.section);
      DwgBytes lacking = r18RewriteMaps(original, [&](DwgBytes& map) {
        const long at = r18FindDescription(map, c.section);
        ASSERT_GE(at, 0);
        map[size_t(at) + 32] = 'X';
      });
      EXPECT_EQ(eDwgFileNeedsRecovery, loadCode(lacking, true));

      RealDb loaded(false);
      OdDbAuditInfo* audit = loaded.restartAudit(true);
      OdStreamBufPtr stream = dwgStreamOver(lacking);
      const OdResult code = dwgErrorOf([&] {
        OdDbDatabaseFilerControllerPtr loader = odDbCreateLoader(stream.get(), false);
        loader->setAuditInfo(audit);
        loader->attach(loaded.db(), nullptr);
        odDbCloseFileController(loaded.db());
      });
      EXPECT_EQ(c.audited, code);
      EXPECT_GE(audit->numErrors(), 1);
    }
  }
}

// Cuts and random byte changes (CRCs not checked, so that they reach
// the parsers) of a saved drawing and of a sample drawing of each release: each load ends in
// a code, and a file cut before the header block's copy never loads.
TEST_F(DwgWriterTest, R18LoadOfCutAndChangedDrawingsEndsInACode)
{
  std::vector<std::pair<std::string, DwgBytes>> drawings;
  for (OdInt32 release : {25, 29}) {
    RealDb rdb;
    rdb.addLayer(OdString(u"Walls"));
    drawings.emplace_back("saved " + std::to_string(release), dwgSave(rdb.db(), release));
  }
  if (!mc_data_dir().empty()) {
    for (const char* folder : {"dwg/r2004", "dwg/r2010"}) {
      const std::vector<std::string> files = r18SampleFiles(folder);
      if (!files.empty()) drawings.emplace_back(files.front(), r18ReadFile(files.front()));
    }
  }
  std::mt19937 gen(2010);
  for (const auto& drawing : drawings) {
    SCOPED_TRACE(drawing.first);
    const DwgBytes& original = drawing.second;
    DwgBytes scratch = original;
    R18ReadFile intact(scratch);
    ASSERT_EQ(eOk, intact.readStructure());
    // The copy of the header block at the end is not read by the load.
    const OdUInt64 readPart = intact.controller.headerBlock().secondHeaderAddress;
    ASSERT_LT(readPart, OdUInt64(original.size()));
    // A cut inside a page the load does not need (the preview's, or padding) can still load.
    int loadedCuts = 0;
    for (size_t i = 0; i < 120; ++i) {
      const size_t cut = original.size() * i / 120;
      DwgBytes bytes(original.begin(), original.begin() + long(cut));
      const OdResult code = loadCode(bytes, i % 2 == 0);
      if (cut < readPart && code == eOk) ++loadedCuts;
    }
    EXPECT_LE(loadedCuts, 2);
    std::set<int> codes;
    for (int round = 0; round < 150; ++round) {
      DwgBytes damaged = original;
      const int changes = 1 + int(gen() % 3);
      for (int k = 0; k < changes; ++k) damaged[gen() % damaged.size()] = OdUInt8(gen());
      codes.insert(int(loadCode(damaged, false)));
    }
    EXPECT_FALSE(codes.empty());
  }
}

// An object record whose size field claims 2^31 bytes (three size words) in the objects
// section of a 2004 or 2010 file: the load fails with 169 when it reads the record, checked
// or not, and nothing reads past the section.
TEST_F(DwgWriterTest, R18ObjectRecordOfSize2To31IsRefused)
{
  for (OdInt32 release : {25, 29}) {
    RealDb rdb;
    const OdDbObjectId walls = rdb.addLayer(OdString(u"Walls"));
    DwgBytes bytes = dwgSave(rdb.db(), release);
    DwgBytes scratch = bytes;
    R18ReadFile file(scratch);
    ASSERT_EQ(eOk, file.readAll());
    const OdInt64 offset = dwgRecordOffset(file.sectionBytes("AcDb:Handles"), walls);
    ASSERT_GE(offset, 0);
    EXPECT_EQ(eOk, dwgLoadChanged(bytes, true, [](OdDbDatabaseFilerController*) {})) << "unchanged";
    for (bool checked : {true, false}) {
      SCOPED_TRACE(std::to_string(release) + (checked ? " checked" : " unchecked"));
      bool changed = false;
      const OdResult code = dwgLoadChanged(bytes, checked, [&](OdDbDatabaseFilerController* loader) {
        OdDwgR18FileController* controller = dynamic_cast<OdDwgR18FileController*>(loader);
        OdDwgR18PagedStream* objects = controller ? controller->findSection(OD_T("AcDb:AcDbObjects")) : nullptr;
        if (!objects) return;
        // Reading the record's first byte brings its page into memory; its size words change there.
        objects->seek(offset, kOdSeekFromStart);
        objects->getByte();
        for (OdUInt32 i = 0; i < objects->pageRecordCount(); ++i) {
          OdDwgR18PagedStream::Page& page = objects->pageRecord(i);
          const OdUInt64 at = OdUInt64(offset);
          if (!page.data || at < page.start || at + 6 > page.start + page.validSize) continue;
          std::memcpy(page.data.get() + (at - page.start), kDwgRecordSize2To31, 6);
          changed = true;
        }
      });
      EXPECT_TRUE(changed);
      EXPECT_EQ(eDwgFileNeedsRecovery, code);
    }
  }
}

namespace {
// Reads the named section of the attached loader with the reader: false when the file has no
// such section, else whether the reader took every byte of it.
template <class Reader>
bool sectionReadWhole(OdDwgR18FileLoader* loader, const char* name, Reader reader)
{
  OdDwgR18PagedStream* section = loader->findSection(OdString(name, 0));
  if (!section || !section->length()) return false;
  section->rewind();
  loader->setStream(section);
  reader();
  return section->tell() == section->length();
}
}  // namespace

// The application information and the revision history of files of both formats read to
// their ends; the VBA project bytes come back from their section.
TEST_F(DwgWriterTest, R18AppInfoRevisionHistoryAndVbaProjectAreRead)
{
  for (OdInt32 release : {25, 29}) {
    SCOPED_TRACE(release);
    RealDb rdb;
    const OdUInt8 project[5] = {1, 2, 3, 4, 5};
    {
      OdDbVbaProjectPtr vba = OdDbVbaProject::createObject();
      OdBinaryData& data = static_cast<OdDbVbaProjectImpl*>(OdDbObjectImpl::getImpl(vba.get()))->m_projectData;
      for (OdUInt8 b : project) data.push_back(b);
      OdDbDictionaryPtr root =
          OdDbDictionary::castFrom(rdb.db()->getNamedObjectsDictionaryId().openObject(OdDbObject::kForWrite).get());
      root->setAt(OdString(u"VBAProject"), vba.get());
    }
    std::vector<OdDbObjectId> layers;
    DwgBytes bytes = savedDrawing(release, rdb, layers);
    RealDb loaded(false);
    ASSERT_EQ(eOk, dwgLoadInto(loaded.db(), bytes, false));
    auto* loader = dynamic_cast<OdDwgR18FileLoader*>(dwgAttachedLoader(loaded.db()));
    ASSERT_NE(nullptr, loader);
    EXPECT_TRUE(sectionReadWhole(loader, "AcDb:AppInfo", [&] { loader->loadAppInfo(); }));
    EXPECT_TRUE(sectionReadWhole(loader, "AcDb:RevHistory", [&] { loader->loadRevHistory(); }));
    loader->loadVbaProjectData(0, nullptr);  // nothing asked, nothing read
    OdUInt8 back[5] = {};
    loader->loadVbaProjectData(5, back);
    EXPECT_EQ(0, std::memcmp(project, back, 5));
    OdUInt8 tooMany[64] = {};
    EXPECT_EQ(eUnexpectedEndOfFile, dwgErrorOf([&] { loader->loadVbaProjectData(64, tooMany); }));
    odDbCloseFileController(loaded.db());
  }
  MC_REQUIRE_DATA();
  int read = 0;
  for (const char* folder : {"dwg/r2004", "dwg/r2010"}) {
    for (const std::string& name : r18SampleFiles(folder)) {
      SCOPED_TRACE(name);
      DwgBytes bytes = r18ReadFile(name);
      RealDb loaded(false);
      ASSERT_EQ(eOk, dwgLoadInto(loaded.db(), bytes, false));
      auto* loader = dynamic_cast<OdDwgR18FileLoader*>(dwgAttachedLoader(loaded.db()));
      ASSERT_NE(nullptr, loader);
      // The 2004 samples lay the record out otherwise: what does not read ends in a code (46).
      bool whole = false;
      const OdResult code =
          dwgErrorOf([&] { whole = sectionReadWhole(loader, "AcDb:AppInfo", [&] { loader->loadAppInfo(); }); });
      EXPECT_TRUE(code == eOk || code == eUnexpectedEndOfFile) << code;
      if (code == eOk && whole) ++read;
      OdDwgR18PagedStream* vba = loader->findSection(OD_T("AcDb:VBAProject"));
      OdUInt8 byte = 0;
      if (!vba || !vba->length()) {
        EXPECT_EQ(eDwgFileNeedsRecovery, dwgErrorOf([&] { loader->loadVbaProjectData(1, &byte); }));
      }
      OdDwgR18PagedStream* history = loader->findSection(OD_T("AcDb:RevHistory"));
      if (history && history->length()) {
        history->rewind();
        loader->setStream(history);
        EXPECT_EQ(eOk, dwgErrorOf([&] { loader->loadRevHistory(); }));
      }
      odDbCloseFileController(loaded.db());
    }
  }
  EXPECT_GT(read, 0);
}

namespace {
// A page of a section description: {number, stored size, start}.
struct ListedPage
{
  OdUInt32 number;
  OdUInt32 storedSize;
  OdUInt64 start;
};

// The named section's description in a decompressed section map given a new page list and
// length; false when the map has no such section.
bool relistPages(DwgBytes& map, const char* name, const std::vector<ListedPage>& pages, OdUInt64 length)
{
  const long at = r18FindDescription(map, name);
  if (at < 0) return false;
  const size_t head = size_t(at);
  const OdUInt32 count = odLe32(&map[head + 8]);
  map.erase(map.begin() + long(head + 96), map.begin() + long(head + 96 + 16 * size_t(count)));
  DwgBytes list(16 * pages.size());
  for (size_t i = 0; i < pages.size(); ++i) {
    odPutLe32(&list[16 * i], pages[i].number);
    odPutLe32(&list[16 * i + 4], pages[i].storedSize);
    odPutLe64(&list[16 * i + 8], pages[i].start);
  }
  map.insert(map.begin() + long(head + 96), list.begin(), list.end());
  odPutLe64(&map[head], length);
  odPutLe32(&map[head + 8], OdUInt32(pages.size()));
  return true;
}

// The header section of the sample, its first page listed count times over (at one page
// size after the other) or followed by count - 1 other pages of the file; the section's
// length covers the pages listed.
DwgBytes headerPagesListed(const DwgBytes& sample, OdUInt32 count, bool samePage)
{
  DwgBytes scratch = sample;
  R18ReadFile file(scratch);
  EXPECT_EQ(eOk, file.readStructure());
  OdDwgR18PagedStream* header = file.controller.findSection(OD_T("AcDb:Header"));
  if (!header || !header->pageRecordCount()) return DwgBytes();
  const OdDwgR18PagedStream::Page& first = header->pageRecord(0);
  const OdUInt32 pageSize = header->pageSize();
  std::vector<ListedPage> pages;
  for (OdUInt32 i = 0, other = 1; i < count; ++i) {
    OdUInt32 number = first.number;
    if (!samePage && i) {
      if (other == first.number) ++other;
      number = other++;
    }
    pages.push_back({number, first.storedSize, OdUInt64(i) * pageSize});
  }
  // A section map is taken no longer than the page entries the file could hold: a long list
  // needs a longer file, padded after the last page.
  DwgBytes padded = sample;
  if (padded.size() < 32 * size_t(count)) padded.resize(32 * size_t(count), 0);
  return r18RewriteMaps(padded, [&](DwgBytes& map) {
    EXPECT_TRUE(relistPages(map, "AcDb:Header", pages, OdUInt64(count) * pageSize));
  });
}
}  // namespace

// A section may name each page of the file once, and its pages hold at most 16 times the
// file: a description naming one page many times (a small file that would read as a large
// one) or too many pages is refused with 169, and recovery reads the drawing from its pages.
TEST_F(DwgWriterTest, R18SectionListingAPageTwiceOrTooManyPagesIsRefused)
{
  MC_REQUIRE_DATA();
  const DwgBytes sample = r18ReadFile(mc_data_path("dwg/r2004/Arc.dwg"));
  ASSERT_FALSE(sample.empty());
  // Arc.dwg is 62825 bytes: 16 times that holds 33 pages of 0x7400 bytes, and one page more
  // is allowed. Listed 20000 times, one page would make a section of 594 MB.
  struct Case
  {
    const char* name;
    OdUInt32 count;
    bool samePage;
    OdResult code;
  };
  const Case cases[] = {
      {"the first page alone", 1, true, eOk},
      {"one page listed twice", 2, true, eDwgFileNeedsRecovery},
      {"one page listed 20000 times", 20000, true, eDwgFileNeedsRecovery},
      {"34 pages: within 16 times the file", 34, false, eOk},
      {"40 pages: beyond 16 times the file", 40, false, eDwgFileNeedsRecovery},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DwgBytes bytes = headerPagesListed(sample, c.count, c.samePage);
    ASSERT_FALSE(bytes.empty());
    R18ReadFile file(bytes);
    EXPECT_EQ(c.code, file.readStructure());
    EXPECT_EQ(c.code, loadCode(bytes, false));
    if (c.code == eOk) continue;
    // Recovery does without the maps.
    RealDb recovered(false);
    OdDbAuditInfo* audit = recovered.restartAudit(true);
    OdStreamBufPtr stream = dwgStreamOver(bytes);
    EXPECT_EQ(eOk, dwgErrorOf([&] { odDbReadStream(recovered.db(), stream.get(), false, audit, OdString(), false); }));
  }
}

// The size that opens the header variables may not claim the zeros of a page the file leaves
// out: the load fails with 5 instead of reading them as header data.
TEST_F(DwgWriterTest, R18HeaderSizeReachingIntoALeftOutPageIsRefused)
{
  MC_REQUIRE_DATA();
  const DwgBytes sample = r18ReadFile(mc_data_path("dwg/r2004/Arc.dwg"));
  ASSERT_FALSE(sample.empty());
  DwgBytes scratch = sample;
  R18ReadFile file(scratch);
  ASSERT_EQ(eOk, file.readStructure());
  const OdUInt32 pageSize = file.controller.findSection(OD_T("AcDb:Header"))->pageSize();
  const OdUInt64 length = file.controller.findSection(OD_T("AcDb:Header"))->length();
  ASSERT_LT(length, pageSize);
  // The section one page longer: its second page is not in the file and reads as zeros.
  DwgBytes longer = r18RewriteMaps(sample, [&](DwgBytes& map) {
    const long at = r18FindDescription(map, "AcDb:Header");
    ASSERT_GE(at, 0);
    odPutLe64(&map[size_t(at)], OdUInt64(pageSize) + length);
  });
  EXPECT_EQ(eOk, loadCode(longer, false)) << "as long as before";
  // The size after the 16-byte sentinel and itself: to the end of the page in the file, and
  // one byte into the left-out page.
  for (OdUInt32 size : {pageSize - 20, pageSize - 19}) {
    SCOPED_TRACE(size);
    DwgBytes bytes = longer;
    ASSERT_TRUE(dwgEditPagedFirstPage(bytes, u"AcDb:Header", [&](std::vector<OdUInt8>& page) {
      odPutLe32(&page[16], size);
    }));
    EXPECT_EQ(size <= pageSize - 20 ? eOk : eInvalidInput, loadCode(bytes, false));
  }
}
