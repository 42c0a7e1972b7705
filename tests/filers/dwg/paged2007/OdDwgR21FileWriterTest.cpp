// The 2007 writer: a database saved as a 2007-format file through the write driver, located and
// read back section by section, with the sections' framing and contents as the R13 to R2000
// section writers make them.
#include "filers/dwg/paged2007/OdDwgR21FileWriter.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/io/OdDbReadDriver.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "filers/dwg/paged2004/OdDwgR18Bytes.h"
#include "filers/dwg/paged2007/OdDwgR21FileSection.h"
#include "runtime/OdFlatMemStream.h"
#include "runtime/OdRxObjectImpl.h"
#include "tests/filers/dwg/writer/DwgWriterTestSupport.h"

namespace {
// The bytes of a section of the file read through the controller.
DwgBytes sectionBytes(OdDwgR21FileSection* section)
{
  // The buffer takes its size from the section's own length, so a section of zero length gives an
  // empty result.
  DwgBytes bytes(static_cast<size_t>(section->length()));
  // Reading starts at the section's current position. The rewind makes the result the whole
  // section, whatever was read or written through it before.
  section->rewind();
  // An empty vector may have a null data pointer, so getBytes is not called for a section without
  // bytes.
  if (!bytes.empty()) section->getBytes(bytes.data(), OdUInt32(bytes.size()));
  return bytes;
}

// The values expected for one entry of the section map. The table's rows are compared with the
// reader's sections by index.
struct ExpectedSection
{
  const char16_t* name;
  OdUInt64 encoding;
  OdUInt64 hashCode;
};
// The order of the rows is part of the expectation: row i must match reader.section(i), so a new
// section has to be inserted at its place in the map. Encoding 1 marks sections whose data lies in
// the file as it is with parity appended, encoding 4 those with interleaved codewords.
const ExpectedSection kMapOrder[] = {
    {u"AcDb:FileDepList", 1, 0x6C4205CA}, {u"AcDb:AppInfo", 1, 0x3FA0043E},
    {u"AcDb:Preview", 1, 0x40AA0473},     {u"AcDb:RevHistory", 4, 0x60A205B3},
    {u"AcDb:AcDbObjects", 4, 0x674C05A9}, {u"AcDb:ObjFreeSpace", 4, 0x77E2061F},
    {u"AcDb:Template", 4, 0x4A1404CE},    {u"AcDb:Handles", 4, 0x3F6E0450},
    {u"AcDb:Classes", 4, 0x3F54045F},     {u"AcDb:AuxHeader", 4, 0x54F0050A},
    {u"AcDb:Header", 4, 0x32B803D9},
};
}  // namespace

TEST_F(DwgWriterTest, DatabaseSavedAs2007IsLocatedAndItsSectionsAreFramedAsTheSectionWritersMakeThem)
{
  RealDb rdb;
  // These 40 layers alone account for 40 handles, which is why the object map is later expected to
  // hold more than 40 entries.
  for (int i = 0; i < 40; ++i) rdb.addLayer(OdString().format(u"Layer %d", i));
  DwgBytes bytes;
  ASSERT_EQ(eOk, dwgErrorOf([&] { bytes = dwgSave(rdb.db(), 27); }));
  // 0x880 is 0x480 + 1024, the file position of the second page reserved for the page map.
  ASSERT_GT(bytes.size(), 0x880u);
  DwgFileBytes file{bytes};
  EXPECT_EQ(std::string("AC1021"), std::string(bytes.begin(), bytes.begin() + 6));
  EXPECT_EQ(3, file.rc(0x0C));
  EXPECT_EQ(29, file.rc(0x11));
  EXPECT_EQ(6, file.rc(0x12));
  EXPECT_EQ(OdUInt16(rdb.db()->getDWGCODEPAGE()), file.rs(0x13));
  EXPECT_EQ(0x80u, file.rl(0x28));

  OdFlatMemStreamPtr stream = OdFlatMemStream::createNew(bytes.data(), bytes.size());
  OdDwgR21FileController reader;
  reader.setFileStream(stream.get());
  ASSERT_EQ(eOk, dwgErrorOf([&] { reader.readStructure(); }));
  EXPECT_EQ(bytes.size(), reader.headerData().fileSize);
  // The header counts one entry more than the reader exposes: the 11 named sections and the
  // nameless one that closes the map make 12.
  EXPECT_EQ(OdUInt64(sizeof(kMapOrder) / sizeof(kMapOrder[0]) + 1), reader.headerData().sectionCount);
  // This has to stop the test on failure, since the loop below indexes kMapOrder with the reader's
  // count.
  ASSERT_EQ(sizeof(kMapOrder) / sizeof(kMapOrder[0]), reader.sectionCount());
  for (OdUInt32 i = 0; i < reader.sectionCount(); ++i) {
    SCOPED_TRACE(i);
    OdDwgR21FileSection* section = reader.section(i);
    EXPECT_EQ(OdString(kMapOrder[i].name), section->name());
    EXPECT_EQ(kMapOrder[i].encoding, section->encoding());
    EXPECT_EQ(kMapOrder[i].hashCode, section->hashCode());
    EXPECT_GT(section->length(), 0u);
  }
  // The addresses of the fixed header are the file positions of their sections' first pages.
  const auto firstPage = [&](const char16_t* name) {
    OdDwgR21FileSection* section = reader.findSection(OdString(name));
    // Page offsets count from 0x480, so a page at offset 0x800 lies at file position 0xC80. A
    // missing section or one without pages gives 0.
    return section && section->pageCount() ? OdUInt32(0x480 + reader.pageById(section->page(0).id).offset)
                                           : 0u;
  };
  EXPECT_EQ(firstPage(u"AcDb:Preview"), file.rl(0x0D));
  EXPECT_EQ(firstPage(u"AcDb:AppInfo"), file.rl(0x2C));
  // Uncompressed sections with appended parity lie in the file as they are.
  const DwgBytes appInfo = sectionBytes(reader.findSection(OdString(u"AcDb:AppInfo")));
  EXPECT_TRUE(appInfo == file.slice(file.rl(0x2C), appInfo.size()));
  EXPECT_EQ(2u, odLe32(appInfo.data()));
  // The length is a 16-bit count of characters, low byte first: 15 letters and the terminator make
  // 16. The text follows in two-byte characters, hence 'A' and then a zero byte.
  EXPECT_EQ(16, appInfo[4] | (appInfo[5] << 8)) << "\"AppInfoDataList\" and its terminator";
  EXPECT_EQ('A', appInfo[6]);
  EXPECT_EQ(0, appInfo[7]);
  EXPECT_TRUE((DwgBytes{0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}) ==
              sectionBytes(reader.findSection(OdString(u"AcDb:RevHistory"))));

  // Header variables and classes framed by their sentinels with their CRCs.
  DwgWrittenFile header, classes;
  header.bytes = sectionBytes(reader.findSection(OdString(u"AcDb:Header")));
  classes.bytes = sectionBytes(reader.findSection(OdString(u"AcDb:Classes")));
  size_t end = 0;
  EXPECT_FALSE(header.framedBody(0, kDwgHeaderSentinel, &end).empty());
  // Exactly 16 bytes must remain after the position framedBody reports, so anything more or less
  // at the section's end fails here.
  EXPECT_EQ(header.bytes.size(), end + 16) << "the writer mark follows";
  EXPECT_FALSE(classes.framedBody(0, kDwgClassesSentinel, &end).empty());

  // Every object-map entry points at a record of the objects section with its CRC.
  DwgFileBytes objects{sectionBytes(reader.findSection(OdString(u"AcDb:AcDbObjects")))};
  EXPECT_EQ(0x0DCAu, objects.rl(0));
  DwgFileBytes handles{sectionBytes(reader.findSection(OdString(u"AcDb:Handles")))};
  const auto map = dwgObjectMap(handles, 0, handles.bytes.size());
  EXPECT_GT(map.size(), 40u);
  for (const auto& entry : map) {
    if (entry.first == 0) continue;
    // The first four bytes of the section are the long checked above, so no record can start
    // before offset 4. The offset is signed and is checked before its conversion to size_t.
    ASSERT_GE(entry.second, 4);
    ASSERT_LT(size_t(entry.second), objects.bytes.size());
    EXPECT_FALSE(dwgRecordAt(objects, size_t(entry.second)).empty()) << std::hex << entry.first;
  }
}

namespace {
// The writer the driver made last, kept by a factory that stands in for the registered one.
OdSmartPtr<OdDwgR21FileWriter> s_lastWriter;
// The static pointer holds a reference of its own, which keeps the writer and its sections alive
// after the save has finished.
OdDbDatabaseFilerControllerPtr keptR21Writer(OdDbFiler*)
{
  s_lastWriter = OdRxObjectImpl<OdDwgR21FileWriter>::createObject();
  return OdDbDatabaseFilerControllerPtr(s_lastWriter.get());
}
}  // namespace

TEST_F(DwgWriterTest, WrittenSectionsReadBackEqual)
{
  RealDb rdb;
  for (int i = 0; i < 300; ++i) rdb.addLayer(OdString().format(u"A layer with a longer name %d", i));
  const OdDbControllerFactory registered = odDbControllerFactory("OdDwgR21FileWriter");
  odDbRegisterControllerFactory("OdDwgR21FileWriter", keptR21Writer);
  DwgBytes bytes;
  // The result is kept and asserted later. A failed assertion here would leave the test before the
  // registered factory is put back, and later saves would go through keptR21Writer.
  const OdResult saved = dwgErrorOf([&] { bytes = dwgSave(rdb.db(), 27); });
  odDbRegisterControllerFactory("OdDwgR21FileWriter", registered);
  OdSmartPtr<OdDwgR21FileWriter> writer = s_lastWriter;
  // The local pointer now holds the writer, so it goes away with this test and does not stay in
  // the static.
  s_lastWriter.release();
  ASSERT_EQ(eOk, saved);
  ASSERT_FALSE(writer.isNull());

  OdFlatMemStreamPtr stream = OdFlatMemStream::createNew(bytes.data(), bytes.size());
  OdDwgR21FileController reader;
  reader.setFileStream(stream.get());
  ASSERT_EQ(eOk, dwgErrorOf([&] { reader.readStructure(); }));
  OdDwgR21FileController& written = writer->fileController();
  ASSERT_EQ(written.sectionCount(), reader.sectionCount());
  for (OdUInt32 i = 0; i < written.sectionCount(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(written.section(i)->name(), reader.section(i)->name());
    EXPECT_TRUE(sectionBytes(written.section(i)) == sectionBytes(reader.section(i)));
  }
  // Few pages: the page map stays in the two reserved pages after 0x480.
  EXPECT_EQ(0u, reader.headerData().pageMapOffset);
  EXPECT_EQ(1024u, reader.headerData().pageMapCopyOffset);
  // Page ids do not follow file order: with 20 records, the first one carries id 23.
  EXPECT_EQ(OdInt64(reader.pageRecords().size() + 3), reader.pageRecords()[0].id);
}

TEST_F(DwgWriterTest, PreviewOf2007FilesIsAtItsFilePositionWithNothingAdded)
{
  RealDb rdb;
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(rdb.db());
  impl->m_previewHeader = dwgBinary(DwgBytes(80, 0));
  impl->m_previewBitmap = dwgBinary(DwgBytes(3000, 7));
  // The save is to write the two preview blocks set above.
  rdb.db()->setRetainOriginalPreview(true);
  OdMemoryStreamPtr stream = OdMemoryStream::createNew(4096);
  rdb.db()->writeStream(stream.get(), kDbSaveDwg, 27, true, 16);
  DwgWrittenFile file;
  file.bytes = dwgStreamBytes(stream.get());
  const size_t at = file.rl(0x0D);
  ASSERT_TRUE(file.sentinelAt(at, kDwgPreviewSentinel));
  EXPECT_EQ(2, file.rc(at + 20));
  // The directory begins with the count at 20, followed by two entries of 9 bytes each, a type
  // byte, an address and a size: 21 + 2 * 9 = 39. The addresses at 22 and 31 are positions in the
  // whole file.
  const size_t parts = at + 39;
  EXPECT_EQ(parts, file.rl(at + 22));
  EXPECT_EQ(parts + 80, file.rl(at + 31));
  EXPECT_EQ(DwgBytes(3000, 7), file.slice(parts + 80, 3000));
  // The closing sentinel comes right after both blocks, 80 + 3000 bytes.
  EXPECT_TRUE(file.sentinelAt(parts + 3080, kDwgPreviewSentinel, true));
}

TEST_F(DwgWriterTest, LayerRecordsOf2007FilesReadBackWithTheirStringStream)
{
  RealDb rdb;
  OdDbDatabase* db = rdb.db();
  // The accented letters lie outside ASCII, so the name comes back equal only if its characters
  // survive the string stream.
  const OdDbObjectId walls = rdb.addLayer(OdString(u"Walls \u00e9t\u00e9"));
  DwgBytes bytes = dwgSave(db, 27);
  OdFlatMemStreamPtr stream = OdFlatMemStream::createNew(bytes.data(), bytes.size());
  OdDwgR21FileController reader;
  reader.setFileStream(stream.get());
  reader.readStructure();
  DwgFileBytes objects{sectionBytes(reader.findSection(OdString(u"AcDb:AcDbObjects")))};
  DwgFileBytes handles{sectionBytes(reader.findSection(OdString(u"AcDb:Handles")))};
  // This writer saves nothing here. It gives the split stream its database and version, and both
  // are set before the record is opened.
  OdSmartPtr<OdDwgR21FileWriter> controller = OdRxObjectImpl<OdDwgR21FileWriter>::createObject();
  controller->setDatabase(db);
  controller->setDwgVersion(27, 25);
  bool found = false;
  for (const auto& entry : dwgObjectMap(handles, 0, handles.bytes.size())) {
    if (entry.first != OdUInt64(walls.getHandle())) continue;
    found = true;
    const OdBinaryData record = dwgBinary(dwgRecordAt(objects, size_t(entry.second)));
    OdStaticRxObject<OdDwgR21FileSplitStream> in;
    in.openForReadBytes(record, controller.get());
    in.setCurrentObject(walls);
    // The reads follow the record's layout: type, handle, size of extended data. readDwgFields
    // continues where they stop, so none may be left out or moved.
    EXPECT_EQ(51, in.readObjectType());
    in.locateStringStream();
    EXPECT_EQ(entry.first, in.readHandle());
    EXPECT_EQ(0, in.readInt16()) << "no extended data";
    OdDbLayerTableRecordPtr back = OdDbLayerTableRecord::createObject();
    EXPECT_EQ(eOk, back->readDwgFields(&in));
    EXPECT_EQ(OdString(u"Walls \u00e9t\u00e9"), back->getName());
  }
  // Without this check the test would pass when the map has no entry for the layer, since the loop
  // would then compare nothing.
  EXPECT_TRUE(found);
}
