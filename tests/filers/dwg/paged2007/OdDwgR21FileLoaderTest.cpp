// The 2007 loader: drawings saved by the 2007 writer load back with their header values and
// records; every 2007 sample drawing loads and every object of its map reads; damaged files
// end the load with a result code.
#include "filers/dwg/paged2007/OdDwgR21FileLoader.h"
#include <functional>
#include <random>
#include "database/symtab/OdDbLayerTableRecord.h"
#include "filers/dwg/paged2004/OdDwgR18Bytes.h"
#include "filers/dwg/paged2007/OdDwgR21FileSection.h"
#include "filers/dwg/paged2007/OdDwgR21FileWriter.h"
#include "tests/filers/dwg/loader/DwgLoaderTestSupport.h"
#include "tests/filers/dwg/paged2007/R21FileTestSupport.h"
#include "tests/support/test_data.h"

namespace {
// Writes the database as it stands as a 2007 file (no conversion to the release before).
DwgBytes dwgWriteAsLoaded2007(OdDbDatabase* db)
{
  return dwgWriteAsLoaded(db, 27, OdDbDatabaseImpl::getImpl(db)->m_originalMaintenance,
                          OdSmartPtr<OdDwgFileWriter>(OdRxObjectImpl<OdDwgR21FileWriter>::createObject().get()));
}

OdResult loadCode(DwgBytes bytes, bool checked) { return dwgLoadCode(bytes, checked); }
}  // namespace

TEST_F(DwgWriterTest, R21LoaderIsRegisteredWithTheReadDriver)
{
  EXPECT_NE(nullptr, odDbControllerFactory("OdDwgR21FileLoader"));
  EXPECT_NE(nullptr, OdDwgR21FileLoader::desc());
}

// Saved as 2007 and read through the read driver: the header values and records come back.
TEST_F(DwgWriterTest, DrawingSavedAs2007LoadsBackWithEqualHeaderValuesAndRecords)
{
  DwgSampleDrawing sample(OdString(u"Walls \u00e9t\u00e9"));
  // Every drawing read gets its default scales: the sample has them too, so both list the
  // scale class.
  sample.rdb.db()->getScaleListDictionaryId(true);
  DwgBytes first = dwgSave(sample.rdb.db(), 27);
  RealDb loaded(false);
  ASSERT_EQ(eOk, dwgReadInto(loaded.db(), first));
  OdDbDatabase* db = loaded.db();
  EXPECT_EQ(27, db->originalFileVersion());
  EXPECT_EQ(2.5, db->getLTSCALE());
  EXPECT_EQ(sample.rdb.db()->getDWGCODEPAGE(), db->getDWGCODEPAGE());
  EXPECT_EQ(sample.rdb.db()->classDictionary()->entryCount(), db->classDictionary()->entryCount());

  const auto open = [&](const OdDbObjectId& original) {
    return loaded.stubOf(OdUInt64(original.getHandle()), false).openObject(OdDbObject::kForRead);
  };
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::castFrom(open(sample.layer).get());
  ASSERT_FALSE(layer.isNull());
  EXPECT_EQ(OdString(u"Walls \u00e9t\u00e9"), layer->getName());
  dwgExpectSampleDictionaryAndXrecord(sample, loaded);
}

// Loaded by the 2007 loader alone (no conversions of the read driver) and written again by the
// 2007 writer as it stands: the header and classes data and every object record are the same.
TEST_F(DwgWriterTest, DrawingSavedAs2007LoadedAndWrittenAgainGivesTheSameSections)
{
  DwgSampleDrawing sample(OdString(u"Walls \u00e9t\u00e9"));
  const DwgBytes first = dwgSavedWithoutReleaseConvertedObjects(sample.rdb.db(), 27);
  RealDb loaded(false);
  DwgBytes input = first;
  ASSERT_EQ(eOk, dwgLoadInto(loaded.db(), input));
  EXPECT_EQ(0.75, loaded.db()->getTEXTSIZE());
  R21Sections a(first);
  R21Sections b(dwgWriteAsLoaded2007(loaded.db()));
  EXPECT_EQ(a.section(u"AcDb:Header"), b.section(u"AcDb:Header")) << "header variables";
  EXPECT_EQ(a.section(u"AcDb:Classes"), b.section(u"AcDb:Classes")) << "classes";
  dwgExpectSameRecords(a.records(), b.records());
}

TEST_F(DwgWriterTest, HeaderOnlyLoadOfA2007FileGivesItsHeaderValues)
{
  DwgSampleDrawing sample(OdString(u"Walls \u00e9t\u00e9"));
  DwgBytes bytes = dwgSave(sample.rdb.db(), 27);
  OdDwgR21FileLoaderPtr loader = OdRxObjectImpl<OdDwgR21FileLoader>::createObject();
  loader->setStream(dwgStreamOver(bytes).get());
  OdDbDatabasePtr db;
  ASSERT_EQ(eOk, dwgErrorOf([&] { db = loader->loadDbHeader(sample.rdb.host()); }));
  EXPECT_EQ(2.5, db->getLTSCALE());
  EXPECT_EQ(0.75, db->getTEXTSIZE());
  EXPECT_EQ(27, db->originalFileVersion());
  EXPECT_TRUE(OdDbDatabaseImpl::getImpl(db.get())->m_pFileController.isNull());
  // A file cut inside its section map gives a code and no database.
  DwgBytes cut(bytes.begin(), bytes.begin() + 0x500);
  loader = OdRxObjectImpl<OdDwgR21FileLoader>::createObject();
  loader->setStream(dwgStreamOver(cut).get());
  EXPECT_NE(eOk, dwgErrorOf([&] { db = loader->loadDbHeader(sample.rdb.host()); }));
}

// The classes data of a 2004-and-later file starts with the highest class number and a flag:
// the writer files them as BS, RC 0, RC 0 and B, which for numbers of 256 and above (class
// numbers start at 500) are the very bits of the BL and B that the loader reads.
TEST_F(DwgWriterTest, TheClassesPrefixOfTheWriterReadsAsTheLoadersHighestClassNumberAndFlag)
{
  for (OdUInt16 last : {OdUInt16(499), OdUInt16(500), OdUInt16(537), OdUInt16(0x7FFF), OdUInt16(0xFFFF)}) {
    SCOPED_TRACE(last);
    OdBinaryData data;
    OdStaticRxObject<OdDwgFileStream> out;
    out.openForWrite(data, nullptr);
    out.writeBitShort(last);
    out.writeRawChar(0);
    out.writeRawChar(0);
    out.writeBit(true);
    out.writeBitShort(500);
    out.releaseBuffer();
    OdStaticRxObject<OdDwgFileStream> in;
    in.openForReadBytes(data, nullptr);
    EXPECT_EQ(OdInt32(last), in.readInt32());
    EXPECT_TRUE(in.readBool());
    EXPECT_EQ(500, in.readBitShort());
  }
}

namespace {
// The sections of a written 2007 file copied into a new file of the controller's making, one
// of them left out.
DwgBytes copyWithout(const DwgBytes& source, const char16_t* leftOut)
{
  return r21CopySections(source, [&](const OdString& name, DwgBytes&) { return name != OdString(leftOut); });
}
}  // namespace

// A file without one of the sections the load needs fails with 169; without the template it
// loads.
TEST_F(DwgWriterTest, A2007FileWithoutARequiredSectionFailsWithNeedsRecovery)
{
  DwgSampleDrawing sample;
  const DwgBytes bytes = dwgSave(sample.rdb.db(), 27);
  const struct
  {
    const char16_t* section;
    OdResult code;
  } cases[] = {
      {u"AcDb:Handles", eDwgFileNeedsRecovery}, {u"AcDb:AcDbObjects", eDwgFileNeedsRecovery},
      {u"AcDb:Classes", eDwgFileNeedsRecovery}, {u"AcDb:Header", eDwgFileNeedsRecovery},
      {u"AcDb:Template", eOk},                  {u"AcDb:None", eOk},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(dwgNarrow(OdString(c.section)));
    DwgBytes copy = copyWithout(bytes, c.section);
    RealDb db(false);
    EXPECT_EQ(c.code, dwgLoadInto(db.db(), copy));
  }
}

namespace {
struct SampleRow
{
  const char* name;
  OdUInt32 objects;
  OdUInt32 proxies;
};
// The scale records, the objects the kit files (multileader, table and visual styles, cell
// style maps, table contents and geometries, materials, render settings, suns) and the entities it files (hatches, raster images, wipeouts,
// multileaders, PDF references, 3D solids and regions among them) are of their own class, not
// proxies. The counts take in the records kept for classes whose fields are not built.
const SampleRow kR21Samples[] = {
    {"dwg/r2007/ATMOS-DC22S.dwg", 424, 192},  // its sort-entities table, its suns, render settings and solids are no proxies
    {"dwg/r2007/Arc.dwg", 211, 2},
    {"dwg/r2007/Constraints.dwg", 219, 7},
    {"dwg/r2007/Ellipse.dwg", 211, 2},
    {"dwg/r2007/Leader.dwg", 245, 2},  // its leader context data are no proxy
    {"dwg/r2007/Line.dwg", 211, 2},
    {"dwg/r2007/Multiline.dwg", 211, 2},
    {"dwg/r2007/PolyLine3D.dwg", 218, 2},
    {"dwg/r2007/Polyline.dwg", 211, 2},
    {"dwg/r2007/Spline.dwg", 211, 2},
    {"dwg/r2007/Text.dwg", 212, 2},
    {"dwg/r2007/circle.dwg", 211, 2},
    {"dwg/r2007/example_2007.dwg", 540, 15},
    {"dwg/r2007/sample_AC1021.dwg", 925, 28},  // nor are its spatial filter, sort-entities tables and colour object
};
}  // namespace

TEST_F(DwgWriterTest, Every2007SampleDrawingLoadsAndReadsEveryObjectOfItsMap)
{
  MC_REQUIRE_DATA();
  for (const SampleRow& row : kR21Samples) {
    SCOPED_TRACE(row.name);
    DwgBytes bytes = dwgFileBytes(mc_data_path(row.name));
    ASSERT_FALSE(bytes.empty());
    {
      RealDb read(false);
      EXPECT_EQ(eOk, dwgReadInto(read.db(), bytes));
      EXPECT_FALSE(read.db()->getModelSpaceId().isNull());
    }
    const DwgOpenCounts counts = dwgExpectEveryObjectOpens(bytes, row.objects);
    std::string classes;
    for (const auto& entry : counts.proxyClasses) classes += entry.first + "=" + std::to_string(entry.second) + " ";
    EXPECT_EQ(row.proxies, counts.proxies) << classes;
  }
}

namespace {
// 200 cuts through the file and 300 rounds of one to four random byte changes: each load ends
// with a result code (CRCs checked for even rounds, not for odd ones); a cut inside the file
// header and the reserved pages never gives a drawing. The count of damaged files that loaded.
int expectDamageEndsWithACode(const DwgBytes& bytes)
{
  std::mt19937 random(2007);
  const size_t size = bytes.size();
  for (size_t k = 0; k < 200; ++k) {
    const size_t cut = size * k / 200;
    DwgBytes cutBytes(bytes.begin(), bytes.begin() + long(cut));
    const OdResult code = loadCode(cutBytes, k % 2 == 0);
    if (cut < 0x480) {
      EXPECT_NE(eOk, code) << "cut at " << cut;
    }
  }
  // What loads of a damaged file (unchecked) saves into a 2007 file that loads again with
  // every check on, or refuses the save with a code.
  int loaded = 0;
  for (int round = 0; round < 300; ++round) {
    DwgBytes damaged = bytes;
    const int flips = 1 + int(random() % 4);
    for (int i = 0; i < flips; ++i) damaged[random() % size] ^= OdUInt8(1 + random() % 255);
    if (round % 2 == 0) {
      loadCode(damaged, true);
      continue;
    }
    OdDbDatabasePtr db = dwgUncheckedDatabase();
    if (dwgLoadInto(db.get(), damaged) != eOk) continue;
    ++loaded;
    DwgBytes again;
    if (dwgErrorOf([&] { again = dwgSave(db.get(), 27); }) != eOk) continue;
    EXPECT_EQ(eOk, loadCode(again, true)) << "round " << round;
  }
  return loaded;
}
}  // namespace

TEST_F(DwgWriterTest, DamagedWritten2007FilesEndTheLoadWithACode)
{
  DwgSampleDrawing sample(OdString(u"Walls \u00e9t\u00e9"));
  // Most changes of a file this size fall in data the loader takes as it is.
  EXPECT_GT(expectDamageEndsWithACode(dwgSave(sample.rdb.db(), 27)), 0);
}

TEST_F(DwgWriterTest, DamagedSample2007FilesEndTheLoadWithACode)
{
  MC_REQUIRE_DATA();
  EXPECT_GT(expectDamageEndsWithACode(dwgFileBytes(mc_data_path("dwg/r2007/Line.dwg"))), 0);
}

// An object record whose size field claims 2^31 bytes in the objects section of a 2007 file:
// the load fails with 169 when it reads the record, checked or not.
TEST_F(DwgWriterTest, R21ObjectRecordOfSize2To31IsRefused)
{
  RealDb rdb;
  const OdDbObjectId walls = rdb.addLayer(OdString(u"Walls"));
  DwgBytes bytes = dwgSave(rdb.db(), 27);
  R21Sections sections(bytes);
  const OdInt64 offset = dwgRecordOffset(sections.section(u"AcDb:Handles"), walls);
  ASSERT_GE(offset, 0);
  EXPECT_EQ(eOk, dwgLoadChanged(bytes, true, [](OdDbDatabaseFilerController*) {})) << "unchanged";
  for (bool checked : {true, false}) {
    SCOPED_TRACE(checked ? "checked" : "unchecked");
    bool changed = false;
    const OdResult code = dwgLoadChanged(bytes, checked, [&](OdDbDatabaseFilerController* loader) {
      OdDwgR21FileLoader* r21 = dynamic_cast<OdDwgR21FileLoader*>(loader);
      OdDwgR21FileSection* objects = r21 ? r21->fileController().findSection(OD_T("AcDb:AcDbObjects")) : nullptr;
      if (!objects) return;
      // Reading the record's first byte brings its page into memory; its size words change there.
      objects->seek(offset, kOdSeekFromStart);
      objects->getByte();
      for (OdUInt32 i = 0; i < objects->pageCount(); ++i) {
        const OdDwgR21PagedStream::Page& page = objects->page(i);
        const OdUInt64 at = OdUInt64(offset);
        if (!page.data || at < page.dataOffset || at + 6 > page.dataOffset + page.dataSize) continue;
        std::memcpy(page.data.get() + (at - page.dataOffset), kDwgRecordSize2To31, 6);
        changed = true;
      }
    });
    EXPECT_TRUE(changed);
    EXPECT_EQ(eDwgFileNeedsRecovery, code);
  }
}

namespace {
// The file with its decompressed section map edited and written again in place, in a page of
// the size it had, and the header data made to describe it, both by the kit's own encoders;
// false when the map no longer fits its page.
bool rewriteSectionMap(DwgBytes& bytes, const std::function<void(std::vector<OdUInt8>&)>& edit)
{
  OdFlatMemStreamPtr stream = OdFlatMemStream::createNew(bytes.data(), bytes.size());
  OdDwgR21FileController file;
  file.setFileStream(stream.get());
  file.readFixedHeader();
  file.readFileHeader();
  file.readPageMap();
  OdDwgR21HeaderData header = file.headerData();
  const OdDwgR21FileController::PageEntry page = file.pageById(header.sectionMapId);
  std::vector<OdUInt8> map;
  file.readSystemPage(page.offset, header.sectionMapInfo(), header.sectionMapSeed(), map);
  edit(map);
  std::vector<OdUInt8> encoded;
  OdDwgR21SystemPageInfo info;
  if (dwgErrorOf([&] { file.writeSystemPage(map, OdUInt32(page.size), header.sectionMapSeed(), encoded, info); }) !=
          eOk ||
      encoded.size() > page.size)
    return false;
  std::copy(encoded.begin(), encoded.end(), bytes.begin() + long(OdDwgR21FileController::kPageAreaOffset + page.offset));
  header.setSectionMapInfo(info);
  OdUInt8 block[kOdDwgR21FileHeaderBlockSize];
  odDwgR21WriteFileHeaderBlock(header, file.random(), file.compressor(), block);
  std::copy(block, block + sizeof(block), bytes.begin() + OdDwgR21FileController::kHeaderBlockOffset);
  return true;
}

// The offset of the named entry in a section map, or -1.
long sectionEntry(const std::vector<OdUInt8>& map, const char16_t* name)
{
  for (size_t at = 0; at + 64 <= map.size();) {
    const OdUInt64 nameLength = odLe64(&map[at + 32]);
    const OdUInt64 pages = odLe64(&map[at + 56]);
    OdString found;
    for (OdUInt64 i = 0; i + 1 < nameLength && at + 64 + i + 1 < map.size(); i += 2)
      if (OdChar unit = OdChar(map[at + 64 + i] | (map[at + 65 + i] << 8))) found += unit;
    if (found == OdString(name)) return long(at);
    at += size_t(64 + nameLength + 56 * pages);
  }
  return -1;
}
}  // namespace

// A section may name each page once, its pages may hold at most 16 times the file and its
// gaps at most a page size for each page and one more: a 2007 section map that breaks one of
// these is refused with 5 before any page is read.
TEST_F(DwgWriterTest, R21SectionListingAPageTwiceOrTooMuchDataIsRefused)
{
  MC_REQUIRE_DATA();
  const DwgBytes sample = dwgFileBytes(mc_data_path("dwg/r2007/Arc.dwg"));
  ASSERT_FALSE(sample.empty());
  struct Case
  {
    const char* name;
    bool addPage;       // a second page after the gap, else the gap ends the section
    OdUInt64 idStep;    // of the added page (0: the first page again)
    OdUInt64 dataSize;  // of the added page (0: as the first)
    OdUInt64 gapPages;  // the gap before it in page sizes
    OdResult code;
  };
  // The header section has one page; the file is 75392 bytes.
  const Case cases[] = {
      {"a final gap of two page sizes", false, 0, 0, 2, eOk},
      {"a final gap of three page sizes", false, 0, 0, 3, eInvalidInput},
      {"the first page listed again", true, 0, 0, 0, eInvalidInput},
      {"a second page of 2 MB, beyond 16 times the file", true, 1, 0x200000, 0, eInvalidInput},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DwgBytes bytes = sample;
    ASSERT_TRUE(rewriteSectionMap(bytes, [&](std::vector<OdUInt8>& map) {
      const long at = sectionEntry(map, u"AcDb:Header");
      ASSERT_GE(at, 0);
      const size_t head = size_t(at);
      ASSERT_EQ(1u, odLe64(&map[head + 56]));
      const size_t first = head + 64 + size_t(odLe64(&map[head + 32]));
      std::vector<OdUInt8> added(map.begin() + long(first), map.begin() + long(first + 56));
      const OdUInt64 end = odLe64(&added[0]) + odLe64(&added[24]);
      const OdUInt64 gap = c.gapPages * odLe64(&map[head + 8]);
      if (!c.addPage) {
        odPutLe64(&map[head], end + gap);
        return;
      }
      const OdUInt64 size = c.dataSize ? c.dataSize : odLe64(&added[24]);
      odPutLe64(&added[0], end + gap);
      odPutLe64(&added[16], odLe64(&added[16]) + c.idStep);
      odPutLe64(&added[24], size);
      map.insert(map.begin() + long(first + 56), added.begin(), added.end());
      odPutLe64(&map[head], end + gap + size);
      odPutLe64(&map[head + 56], 2);
    }));
    OdFlatMemStreamPtr stream = OdFlatMemStream::createNew(bytes.data(), bytes.size());
    OdDwgR21FileController file;
    file.setFileStream(stream.get());
    EXPECT_EQ(c.code, dwgErrorOf([&] { file.readStructure(); }));
    EXPECT_EQ(c.code, loadCode(bytes, false));
  }
}
