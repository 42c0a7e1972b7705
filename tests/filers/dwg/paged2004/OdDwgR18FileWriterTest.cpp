// Databases saved as 2004 and 2010 DWG through the write driver, read back by the structure
// reader: fixed header, header block, page and section maps, every page's checksums, the
// section list with its ids and page sizes, and what the section writers put into the
// decompressed sections (framing, CRCs, the object map pointing at checked records).
#include "database/objects/OdDbDatabaseSummaryInfo.h"
#include "filers/dwg/paged2004/OdDwgR18FileWriter.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbVbaProject.h"
#include "database/objects/OdDbVbaProjectImpl.h"
#include "filers/dwg/paged2004/OdDwgR24FileWriter.h"
#include "runtime/OdRxObjectImpl.h"
#include "database/core/database/OdDbDatabase.h"
#include "filers/dwg/OdDwgWriterIdentification.h"
#include "tests/filers/dwg/paged2004/R18FileTestSupport.h"
#include "tests/filers/dwg/writer/DwgWriterTestSupport.h"

namespace {
struct ReleaseCase
{
  OdInt32 release;
  const char* versionString;
  OdUInt32 appInfoPageSize;
};
// The application information takes the page of the release's files (0x80, 0x300) unless its
// data needs more: the 2004 record of 192 bytes goes in one page of that size.
const ReleaseCase kReleases[] = {{25, "AC1018", 192}, {29, "AC1024", 0x300}};

// The sections of a drawing without password, VBA data or summary information, in map order
// with their ids, page sizes and compression.
struct SectionRow
{
  const char* name;
  OdUInt32 id;
  OdUInt32 compression;
  OdUInt32 encryption;
};
const SectionRow kSections[] = {
    {"AcDb:FileDepList", 11, 1, 2}, {"AcDb:AppInfo", 10, 1, 0},    {"AcDb:Preview", 9, 1, 0},
    {"AcDb:RevHistory", 8, 2, 0},   {"AcDb:AcDbObjects", 7, 2, 0}, {"AcDb:ObjFreeSpace", 6, 2, 0},
    {"AcDb:Template", 5, 2, 0},     {"AcDb:Handles", 4, 2, 0},     {"AcDb:Classes", 3, 2, 0},
    {"AcDb:AuxHeader", 2, 2, 0},    {"AcDb:Header", 1, 2, 0},
};

// The body of a framed section at the start of a decompressed section: sentinel, RL size (and
// the extra RL of 2010), body, CRC-16 from 0xC0C1 over the size words and body, end sentinel.
DwgBytes framedBody(const DwgBytes& section, const OdUInt8 (&sentinel)[16], bool extraSize, size_t* end)
{
  DwgFileBytes f;
  f.bytes = section;
  if (!f.sentinelAt(0, sentinel)) {
    ADD_FAILURE() << "no start sentinel";
    return DwgBytes();
  }
  const OdUInt32 size = f.rl(16);
  const size_t body = extraSize ? 24 : 20;
  if (!f.has(body, size_t(size) + 18)) {
    ADD_FAILURE() << "a body of " << size << " bytes runs past the section";
    return DwgBytes();
  }
  EXPECT_EQ(f.rs(body + size), dwgCrc16(0xC0C1, f.bytes, 16, body - 16 + size)) << "CRC";
  EXPECT_TRUE(f.sentinelAt(body + 2 + size, sentinel, true)) << "end sentinel";
  if (end) *end = body + 18 + size;
  return f.slice(body, size);
}
}  // namespace

TEST_F(DwgWriterTest, R18FilesReadBackThroughTheStructureReader)
{
  // A few objects, and enough for the objects section to fill several pages.
  for (const ReleaseCase& c : kReleases)
  for (int layers : {2, 1500}) {
    SCOPED_TRACE(c.versionString);
    SCOPED_TRACE(layers);
    RealDb rdb;
    for (int i = 0; i < layers; ++i) rdb.addLayer(OdString(u"Layer ") + OdString(std::to_string(i).c_str(), 0));
    DwgBytes bytes = dwgSave(rdb.db(), c.release);
    ASSERT_GT(bytes.size(), 0x100u);

    // Fixed header.
    EXPECT_EQ(0, std::memcmp(bytes.data(), c.versionString, 6));
    EXPECT_EQ(3, bytes[0x0C]);
    EXPECT_EQ(29, bytes[0x11]);
    EXPECT_EQ(6, bytes[0x12]);
    EXPECT_EQ(OdUInt16(rdb.db()->getDWGCODEPAGE()), OdUInt16(bytes[0x13] | (bytes[0x14] << 8)));
    EXPECT_EQ(0u, odLe32(&bytes[0x18]));
    EXPECT_EQ(0x80u, odLe32(&bytes[0x28]));

    R18ReadFile file(bytes);
    ASSERT_EQ(eOk, file.readAll());
    const OdDwgR18FileController& r = file.controller;
    EXPECT_EQ(0, std::memcmp(&bytes[0xEC], r.maskSequence() + 236, 20));

    // Header block: data pages 1 to N, N + 1 unused, the section map N + 2 and the page map
    // N + 3, whose masked block copy ends the file.
    OdDwgR18HeaderBlock h = file.controller.headerBlock();
    const OdUInt32 n = h.pageMapPageNumber - 3;
    EXPECT_EQ(n + 2, h.sectionMapPageNumber);
    EXPECT_EQ(h.pageMapPageNumber, h.lastPageNumber);
    EXPECT_EQ(h.pageMapPageNumber, h.pageArraySize);
    EXPECT_EQ(n + 2, h.pageCount);
    EXPECT_EQ(0u, r.page(n + 1).number);
    EXPECT_EQ(0x100, r.page(1).address);
    EXPECT_EQ(OdInt64(h.pageMapAddress), r.page(h.pageMapPageNumber).address);
    EXPECT_EQ(bytes.size(), h.secondHeaderAddress + 0x6C);
    EXPECT_EQ(0, std::memcmp(&bytes[size_t(h.secondHeaderAddress)], &bytes[0x80], 0x6C));

    // The section list.
    ASSERT_EQ(sizeof kSections / sizeof kSections[0], r.sectionCount());
    for (OdUInt32 i = 0; i < r.sectionCount(); ++i) {
      const OdDwgR18PagedStream* s = r.section(i);
      EXPECT_EQ(kSections[i].name, r18Narrow(s->name()));
      EXPECT_EQ(kSections[i].id, s->sectionId()) << kSections[i].name;
      EXPECT_EQ(kSections[i].compression, s->compression()) << kSections[i].name;
      EXPECT_EQ(kSections[i].encryption, s->encryption()) << kSections[i].name;
    }
    EXPECT_EQ(c.appInfoPageSize, r.findSection(OD_T("AcDb:AppInfo"))->pageSize());
    EXPECT_EQ(1u, r.findSection(OD_T("AcDb:AppInfo"))->pageRecordCount());
    EXPECT_EQ(0x7400u, r.findSection(OD_T("AcDb:AcDbObjects"))->pageSize());
    EXPECT_EQ(0x400u, r.findSection(OD_T("AcDb:Preview"))->pageSize());
    // The application-information address is the first data byte of its section's page.
    const OdDwgR18PagedStream* appInfo = r.findSection(OD_T("AcDb:AppInfo"));
    EXPECT_EQ(r.page(appInfo->pageRecord(0).number).address + 32, OdInt64(odLe32(&bytes[0x2C])));

    // Section contents.
    const bool r2010 = c.release > 27;
    const DwgBytes revisions = file.sectionBytes("AcDb:RevHistory");
    const DwgBytes expectedRevisions = r2010 ? DwgBytes{0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0} : DwgBytes(12, 0);
    EXPECT_EQ(expectedRevisions, revisions);
    const DwgBytes aux = file.sectionBytes("AcDb:AuxHeader");
    ASSERT_EQ(123u, aux.size());
    EXPECT_EQ((DwgBytes{0xFF, 0x77, 0x01}), DwgBytes(aux.begin(), aux.begin() + 3));
    // The template: the description (none; from 2007 on the empty UTF-16 text) and MEASUREMENT.
    EXPECT_EQ(r2010 ? 6u : 4u, file.sectionBytes("AcDb:Template").size());
    const DwgBytes preview = file.sectionBytes("AcDb:Preview");
    ASSERT_GE(preview.size(), 16u);
    EXPECT_EQ(0, std::memcmp(preview.data(), kDwgPreviewSentinel, 16));
    // The preview address is the first data byte of the preview section.
    EXPECT_EQ(r.page(r.findSection(OD_T("AcDb:Preview"))->pageRecord(0).number).address + 32,
              OdInt64(odLe32(&bytes[0x0D])));

    size_t end = 0;
    const DwgBytes header = framedBody(file.sectionBytes("AcDb:Header"), kDwgHeaderSentinel, r2010, &end);
    ASSERT_GE(header.size(), 4u);
    // 2010 header data opens with its size in bits, the string and handle data after it.
    if (r2010) {
      EXPECT_LE(odLe32(header.data()), header.size() * 8);
    }
    // The writer identification block follows, chained to the section's CRC.
    DwgBytes headerSection = file.sectionBytes("AcDb:Header");
    ASSERT_EQ(end + 16, headerSection.size());
    OdFlatMemStreamPtr mark = OdFlatMemStream::createNew(&headerSection[end], 16);
    EXPECT_NE(0u, odDwgReadWriterIdentification(*mark, OdUInt16(headerSection[end - 18] | (headerSection[end - 17] << 8))));
    EXPECT_FALSE(framedBody(file.sectionBytes("AcDb:Classes"), kDwgClassesSentinel, r2010, nullptr).empty());

    // The objects section opens with RL 0x0DCA; the object map lists every record by its
    // offset in it.
    DwgFileBytes objects;
    objects.bytes = file.sectionBytes("AcDb:AcDbObjects");
    ASSERT_GE(objects.bytes.size(), 4u);
    EXPECT_EQ(0x0DCAu, objects.rl(0));
    DwgFileBytes handles;
    handles.bytes = file.sectionBytes("AcDb:Handles");
    const auto map = dwgObjectMap(handles, 0, handles.bytes.size());
    EXPECT_GT(map.size(), size_t(layers));
    if (layers > 1000) {
      EXPECT_GT(objects.bytes.size(), 2u * 0x7400);
    }
    for (const auto& entry : map) {
      ASSERT_GE(entry.second, 4);
      ASSERT_LT(size_t(entry.second), objects.bytes.size());
      if (!r2010) dwgRecordAt(objects, size_t(entry.second));  // the record's own CRC holds
    }
  }
}

TEST_F(DwgWriterTest, R18SummaryAndVbaSectionsAreSinglePagesAtTheirAddresses)
{
  OdBinaryData project;
  for (int i = 0; i < 300; ++i) project.append(OdUInt8(i * 7));
  for (const ReleaseCase& c : kReleases) {
    SCOPED_TRACE(c.versionString);
    RealDb rdb;
    {
      OdDbDatabaseSummaryInfoPtr info = odDbGetSummaryInfo(rdb.db());
      info->setTitle(OdString(u"Plan"));
      info->addCustomInfo(OdString(u"Job"), OdString(u"42"));
      odDbPutSummaryInfo(info.get());
    }
    {
      OdDbObjectPtr rootObject = rdb.db()->getNamedObjectsDictionaryId().openObject(OdDbObject::kForWrite);
      OdDbDictionary* root = dynamic_cast<OdDbDictionary*>(rootObject.get());
      ASSERT_NE(nullptr, root);
      OdDbVbaProjectPtr vba = OdDbVbaProject::createObject();
      static_cast<OdDbVbaProjectImpl*>(OdDbObjectImpl::getImpl(vba.get()))->m_projectData = project;
      root->setAt(OdString(u"VBAProject"), vba.get());
    }
    odDbConvertToVersion(rdb.db(), c.release, 0, 0);
    OdSmartPtr<OdDwgR18FileWriter> writer =
        c.release > 27 ? OdSmartPtr<OdDwgR18FileWriter>(OdRxObjectImpl<OdDwgR24FileWriter>::createObject().get())
                       : OdSmartPtr<OdDwgR18FileWriter>(OdRxObjectImpl<OdDwgR18FileWriter>::createObject());
    OdMemoryStreamPtr out = OdMemoryStream::createNew(4096);
    writer->setStreamAndPreview(out.get(), nullptr);
    writer->setDatabase(rdb.db());
    ASSERT_EQ(eOk, writer->execute());
    DwgBytes bytes = dwgStreamBytes(out.get());

    R18ReadFile file(bytes);
    ASSERT_EQ(eOk, file.readAll());
    const OdDwgR18FileController& r = file.controller;
    // Fourteen sections with the two optional ones: ids from 13 down, in map order.
    ASSERT_EQ(13u, r.sectionCount());
    EXPECT_EQ("AcDb:VBAProject", r18Narrow(r.section(1)->name()));
    EXPECT_EQ(13u, r.section(0)->sectionId());
    EXPECT_EQ(12u, r.section(1)->sectionId());
    EXPECT_EQ("AcDb:SummaryInfo", r18Narrow(r.section(4)->name()));
    struct Row
    {
      const char* name;
      size_t addressField;
      OdUInt32 pageSize;
    } rows[] = {{"AcDb:VBAProject", 0x24, (300 + 31) / 32 * 32 + 0x80}, {"AcDb:SummaryInfo", 0x20, 0}};
    for (const Row& row : rows) {
      SCOPED_TRACE(row.name);
      OdDwgR18PagedStream* s = r.findSection(OdString(row.name, 0));
      ASSERT_NE(nullptr, s);
      ASSERT_EQ(1u, s->pageRecordCount());
      EXPECT_EQ(r.page(s->pageRecord(0).number).address + 32, OdInt64(odLe32(&bytes[row.addressField])));
      EXPECT_GE(s->pageSize(), OdUInt32(s->length()));
      if (row.pageSize) {
        EXPECT_EQ(row.pageSize, s->pageSize());
      }
    }
    // The VBA section: its 16-byte head, the project bytes and RL 0.
    const DwgBytes vba = file.sectionBytes("AcDb:VBAProject");
    ASSERT_EQ(16u + 300 + 4, vba.size());
    EXPECT_EQ(0x1C, vba[9]);
    EXPECT_EQ(0x19, vba[12]);
    EXPECT_EQ(r18Bytes(project), DwgBytes(vba.begin() + 16, vba.begin() + 316));
    // The summary: the page is its data rounded up to 32, plus 32; the first text is "Plan".
    const DwgBytes summary = file.sectionBytes("AcDb:SummaryInfo");
    EXPECT_EQ((summary.size() + 31) / 32 * 32 + 32, r.findSection(OD_T("AcDb:SummaryInfo"))->pageSize());
    ASSERT_GE(summary.size(), 4u);
    EXPECT_EQ(5, summary[0]);
  }
}
