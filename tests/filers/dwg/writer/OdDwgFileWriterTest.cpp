// The R13 to R2000 file layout as the writer lays it out, byte by byte: file header with its
// locators and CRC, auxiliary header, preview, header variables, classes, template, padding,
// objects, object map, object free space and second header.
#include "filers/dwg/writer/OdDwgFileWriter.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/io/OdDbDwgHeaderFiling.h"
#include "database/core/io/OdDbReadDriver.h"
#include "database/objects/OdDbDictionary.h"
#include "filers/dwg/OdDwgFileStream.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/time/OdDbDateTime.h"
#include "tests/filers/dwg/writer/DwgWriterTestSupport.h"

namespace {
// One row per drawing release that the tests loop over: the release number handed to the save, and
// the values expected in the bytes that come out. Adding a row makes both looping tests run for
// that release.
struct ReleaseCase
{
  OdInt32 release;
  const char* versionString;
  OdUInt8 maintenance;
  OdUInt32 locators;    // listed in the file header
  OdUInt16 headerXor;   // applied to the file header's CRC
};
// The row order matters: the classes test takes kReleases[2] as the row of release 23, so a row
// put in before it would give that test the wrong controller version.
const ReleaseCase kReleases[] = {
    {19, "AC1012", 0, 5, 0x3CC4},
    {21, "AC1014", 9, 6, 0x8461},
    {23, "AC1015", 6, 6, 0x8461},
};

// A writer used only as the controller of a read-back stream: the source database resolves
// the handles read.
OdSmartPtr<OdDwgFileWriter> readingController(OdDbDatabase* db, const ReleaseCase& c)
{
  // The controller gets a database and a version but no output stream, since it is there to serve
  // reads and writes nothing itself.
  OdSmartPtr<OdDwgFileWriter> controller = OdRxObjectImpl<OdDwgFileWriter>::createObject();
  controller->setDatabase(db);
  controller->setDwgVersion(c.release, c.maintenance);
  return controller;
}
}  // namespace

// Walks the saved file with one running offset, `at`. The start of a section is compared with the
// place where the one before it ended, so a gap or an overlap fails at the first section that is
// out of place. An offset step changed here shifts the checks that follow it.
TEST_F(DwgWriterTest, FileLayoutOfEachReleaseHasItsSectionsInOrderWithSentinelsAndCrcs)
{
  for (const ReleaseCase& c : kReleases) {
    SCOPED_TRACE(c.versionString);
    RealDb rdb;
    rdb.addLayer(OdString(u"Walls"));
    const DwgWrittenFile file = dwgParse(dwgSave(rdb.db(), c.release));
    // A fatal assertion inside a helper ends only that helper, so the failure is looked at here
    // before the parsed offsets are used. HasFailure covers the whole test so far, which means
    // that a failed release also stops the loop before the next one.
    ASSERT_FALSE(HasFailure());

    // File header.
    EXPECT_EQ(std::string(c.versionString), std::string(file.bytes.begin(), file.bytes.begin() + 6));
    for (int i = 6; i < 11; ++i) EXPECT_EQ(0, file.rc(size_t(i)));
    EXPECT_EQ(c.maintenance, file.rc(0x0B));
    EXPECT_EQ(1, file.rc(0x0C));
    EXPECT_EQ(c.release > 21 ? 0x1D : 0, file.rc(0x11));
    EXPECT_EQ(c.release > 21 ? 0x06 : 0, file.rc(0x12));
    EXPECT_EQ(OdUInt16(rdb.db()->getDWGCODEPAGE()), file.rs(0x13));
    ASSERT_EQ(c.locators, file.count);
    // A locator takes nine bytes, a number byte and two 32-bit values, after 0x19 fixed bytes.
    // Five locators end at 25 + 45 = 70, six at 25 + 54 = 79.
    ASSERT_EQ(0x19u + 9 * c.locators, file.headerEnd);
    // The CRC runs from the first byte of the file up to its own position, with seed 0, and is
    // then XORed with the constant of the row. It takes two bytes, hence the step of headerEnd + 2
    // to the sentinel.
    EXPECT_EQ(OdUInt16(dwgCrc16(0, file.bytes, 0, file.headerEnd) ^ c.headerXor), file.rs(file.headerEnd));
    size_t at = file.headerEnd + 2;
    EXPECT_TRUE(file.sentinelAt(at, kDwgFileHeaderSentinel));
    at += 16;

    // Auxiliary header (R14 on).
    if (c.release >= 20) {
      EXPECT_EQ(at, file.locators[5].seeker);
      ASSERT_EQ(123u, file.locators[5].size);
      EXPECT_EQ(0xFF, file.rc(at));
      EXPECT_EQ(0x77, file.rc(at + 1));
      EXPECT_EQ(0x01, file.rc(at + 2));
      EXPECT_EQ(c.release, file.rs(at + 3));
      EXPECT_EQ(c.maintenance, file.rs(at + 5));
      // The save count is stored twice: whole in 32 bits here, and as two 16-bit values at +15 and
      // +17. A first save gives 1, then 1 and 0; the test with a large count shows how the split
      // goes on.
      const OdUInt32 saves = file.rl(at + 7);
      EXPECT_EQ(1u, saves) << "the first save of a new drawing";
      EXPECT_EQ(0xFFFFFFFFu, file.rl(at + 11));
      EXPECT_EQ(saves, file.rs(at + 15));
      EXPECT_EQ(0, file.rs(at + 17));
      const OdDbDateTime created = rdb.db()->getTDUCREATE();
      EXPECT_EQ(OdUInt32(created.julianDay()), file.rl(at + 63));
      EXPECT_EQ(OdUInt32(created.msecsPastMidnight()), file.rl(at + 67));
      // The seed of a new drawing is small enough to be written as it is; the cap for large seeds
      // has its own test.
      EXPECT_EQ(OdUInt32(OdDbDatabaseImpl::getImpl(rdb.db())->getHandseed()), file.rl(at + 79));
      EXPECT_EQ(saves, file.rl(at + 103));
      at += 123;
    } else {
      EXPECT_EQ(0u, file.locators[5].size);
    }

    // Preview: no preview data gives the two sentinels, size 1 and count 0.
    EXPECT_EQ(at, file.rl(0x0D));
    EXPECT_TRUE(file.sentinelAt(at, kDwgPreviewSentinel));
    EXPECT_EQ(1u, file.rl(at + 16));
    EXPECT_EQ(0, file.rc(at + 20));
    EXPECT_TRUE(file.sentinelAt(at + 21, kDwgPreviewSentinel, true));
    // An empty preview still takes 16 bytes of sentinel, 4 of size, 1 of count and 16 of closing
    // sentinel, 37 in all. The size of 1 counts the count byte alone.
    at += 37;

    // Header variables, the writer mark, classes.
    EXPECT_EQ(at, file.locators[0].seeker);
    size_t end = 0;
    const DwgBytes header = file.framedBody(at, kDwgHeaderSentinel, &end);
    EXPECT_FALSE(header.empty());
    EXPECT_EQ(end - at, file.locators[0].size);
    // The writer mark fills 16 bytes between the header variables and the classes. No locator
    // covers it: the first one ends before it and the second one starts after it.
    at = end + 16;
    EXPECT_EQ(at, file.locators[1].seeker);
    file.framedBody(at, kDwgClassesSentinel, &end);
    EXPECT_EQ(end - at, file.locators[1].size);
    at = end;

    // R13: the template and 124 zero words; later releases: 128 zero words.
    if (c.release == 19) {
      EXPECT_EQ(at, file.locators[4].seeker);
      EXPECT_EQ(4u, file.locators[4].size);
      EXPECT_EQ(0, file.rs(at));
      EXPECT_EQ(OdUInt16(rdb.db()->getMEASUREMENT()), file.rs(at + 2));
      at += 4;
    }
    // In R13 124 words of four bytes make 496 bytes, and with the template before them the stretch
    // is 500 bytes long, not the 512 of the later releases.
    const size_t padding = c.release == 19 ? 124 * 4 : 512;
    for (size_t i = 0; i < padding; ++i) ASSERT_EQ(0, file.rc(at + i)) << "padding byte " << i;
    const size_t objectsStart = at + padding;

    // Objects fill the space up to the map, one record after the other.
    const DwgLocator& map = file.locators[2];
    const std::vector<std::pair<OdUInt64, OdInt64>> entries = dwgObjectMap(file, map.seeker, map.size);
    ASSERT_FALSE(entries.empty());
    std::vector<OdInt64> offsets;
    for (const auto& e : entries) offsets.push_back(e.second);
    // The map pairs handles with offsets, and its order need not be the order in the file. Sorting
    // by offset lets the loop below walk the records as they lie.
    std::sort(offsets.begin(), offsets.end());
    size_t next = objectsStart;
    for (OdInt64 offset : offsets) {
      // The end of one record has to be the start of the next. An offset listed twice fails here
      // as well, because `next` has moved past that record by then.
      ASSERT_EQ(next, size_t(offset));
      dwgRecordAt(file, size_t(offset), &next);
    }
    // The last record ends exactly where the map starts, so no unlisted bytes lie between them.
    EXPECT_EQ(next, map.seeker);

    // Object free space right after the map.
    at = map.seeker + map.size;
    const DwgLocator& free = file.locators[3];
    EXPECT_EQ(at, free.seeker);
    // The byte at +20 holds 4, and four values of eight bytes follow it: 21 + 32 = 53. The third
    // starts at +37 and the fourth at +45, the two whose low halves are checked below.
    ASSERT_EQ(53u, free.size);
    EXPECT_EQ(0u, file.rl(at));
    EXPECT_EQ(rdb.db()->idCount(), file.rl(at + 4));
    const OdDbDateTime updated = c.release <= 21 ? rdb.db()->getTDUUPDATE() : rdb.db()->getTDUPDATE();
    EXPECT_EQ(OdUInt32(updated.julianDay()), file.rl(at + 8));
    // The offset recorded here is that of the first object, after the padding and not before it.
    EXPECT_EQ(objectsStart, file.rl(at + 16));
    EXPECT_EQ(4, file.rc(at + 20));
    EXPECT_EQ(0x200u, file.rl(at + 37));
    EXPECT_EQ(0xFFFFFFFFu, file.rl(at + 45));
    at += 53;

    // Second header: its position, version, locators as in the file header, the root handles.
    ASSERT_TRUE(file.sentinelAt(at, kDwgSecondHeaderSentinel));
    // The size field counts itself (4), the body and the CRC (2), and after R13 also the eight
    // zero bytes behind the CRC. A body of 200 bytes is thus counted as 206 in R13 and as 214
    // later.
    const OdUInt32 counted = file.rl(at + 16);
    const OdUInt32 bodySize = counted - (c.release == 19 ? 6 : 14);
    // Seed 0xC0C1 is used here, unlike the file header's 0. The CRC covers the size field and the
    // body, but neither the opening sentinel nor the zero bytes after it.
    EXPECT_EQ(file.rs(at + 20 + bodySize), dwgCrc16(0xC0C1, file.bytes, at + 16, 4 + bodySize));
    size_t after = at + 22 + bodySize;
    if (c.release > 19) {
      EXPECT_EQ(0u, file.rl(after));
      EXPECT_EQ(0u, file.rl(after + 4));
      after += 8;
    }
    EXPECT_TRUE(file.sentinelAt(after, kDwgSecondHeaderSentinel, true));
    // The body is read through a bit stream because its bit shorts do not fill whole bytes, so the
    // fields after the first of them no longer start at byte offsets.
    const DwgBytes body = file.slice(at + 20, bodySize);
    OdStaticRxObject<OdDwgStream> in;
    const OdBinaryData bytes = dwgBinary(body);
    in.openForReadBytes(bytes);
    EXPECT_EQ(OdInt32(at), in.readInt32());
    for (int i = 0; i < 6; ++i) EXPECT_EQ(OdUInt8(c.versionString[i]), in.readRawChar());
    for (int i = 0; i < 5; ++i) EXPECT_EQ(0, in.readRawChar());
    EXPECT_EQ(c.maintenance, in.readRawChar());
    EXPECT_EQ(1, in.readRawChar());
    EXPECT_EQ(0x0617, in.readBitShort());
    EXPECT_EQ(OdUInt16(rdb.db()->getDWGCODEPAGE()), in.readRawShort());
    EXPECT_EQ(OdInt32(c.locators), in.readInt32());
    for (OdUInt32 i = 0; i < c.locators; ++i) {
      const OdUInt8 number = in.readRawChar();
      // The number indexes the file header's locators below, so a value out of range has to end
      // the test here.
      ASSERT_LT(number, 6);
      // The template follows the second header from R14 on: it still holds its placeholder.
      const bool placeholder = number == 4 && c.release > 19;
      EXPECT_EQ(placeholder ? 0 : OdInt32(file.locators[number].seeker), in.readInt32());
      EXPECT_EQ(placeholder ? 1 : OdInt32(file.locators[number].size), in.readInt32());
    }
    EXPECT_EQ(14, in.readBitShort());
    // The position in this array is the root number stored in the file, so the order must not
    // change. Slot 0 stays null because it stands for the handle seed, which belongs to no object.
    const OdDbObjectId roots[14] = {OdDbObjectId(),
                                    rdb.db()->getBlockTableId(),
                                    rdb.db()->getLayerTableId(),
                                    rdb.db()->getTextStyleTableId(),
                                    rdb.db()->getLinetypeTableId(),
                                    rdb.db()->getViewTableId(),
                                    rdb.db()->getUCSTableId(),
                                    rdb.db()->getViewportTableId(),
                                    rdb.db()->getRegAppTableId(),
                                    rdb.db()->getDimStyleTableId(),
                                    OdDbDatabaseImpl::getImpl(rdb.db())->m_tableIds[kVXTable],
                                    rdb.db()->getNamedObjectsDictionaryId(),
                                    rdb.db()->getMLineStyleDictionaryId(false),
                                    rdb.db()->getGroupDictionaryId(false)};
    for (int i = 0; i < 14; ++i) {
      const OdUInt8 n = in.readRawChar();
      EXPECT_EQ(i, in.readRawChar());
      OdUInt64 handle = 0;
      // Handle bytes come highest first and without a fixed width: n = 2 with the bytes 01 2F
      // gives 0x12F. With n = 0 the handle stays 0, which matches a root that is null.
      for (OdUInt8 b = 0; b < n; ++b) handle = (handle << 8) | in.readRawChar();
      if (i == 0)
        EXPECT_EQ(OdDbDatabaseImpl::getImpl(rdb.db())->getHandseed(), handle);
      else
        EXPECT_EQ(OdUInt64(roots[i].getHandle()), handle) << "root " << i;
    }
    // Rounded up to whole bytes, the bits read must equal the body, so nothing but fill bits may
    // follow the last handle.
    EXPECT_EQ(body.size(), (in.tellBits() + 7) / 8);
    after += 16;

    // Template after the second header from R14 on; the file ends there.
    if (c.release > 19) {
      EXPECT_EQ(after, file.locators[4].seeker);
      EXPECT_EQ(4u, file.locators[4].size);
      after += 4;
    }
    // Nothing may trail the last section. For R13 that is the closing sentinel of the second
    // header, for the later releases the four bytes of the template.
    EXPECT_EQ(after, file.bytes.size());
  }
}

// Saves changed variables, then reads the section alone into a second, bare database with the
// reader's own header code, so the writer and the reader are held to the same field order.
TEST_F(DwgWriterTest, HeaderVariablesReadBackThroughTheHeaderFiling)
{
  for (const ReleaseCase& c : kReleases) {
    SCOPED_TRACE(c.versionString);
    RealDb rdb;
    OdDbDatabase* db = rdb.db();
    db->setLTSCALE(2.5);
    db->setFILLETRAD(0.375);
    db->setORTHOMODE(true);
    const DwgWrittenFile file = dwgParse(dwgSave(db, c.release));
    const DwgBytes body = file.framedBody(file.locators[0].seeker, kDwgHeaderSentinel);
    ASSERT_FALSE(body.empty());

    RealDb back(false);
    // Declared before the stream, which is given a plain pointer to it, so that the controller is
    // destroyed after the stream.
    OdSmartPtr<OdDwgFileWriter> controller = readingController(db, c);
    OdStaticRxObject<OdDwgFileSplitStream> in;
    const OdBinaryData bytes = dwgBinary(body);
    in.openForReadBytes(bytes, controller.get());
    // The section is one run of bits with the handles among the data, so they must not be looked
    // for in a separate stream.
    in.useHandleStream(false);
    OdDbDimBlockNames names;
    ASSERT_EQ(eOk, dwgErrorOf([&] { odDbReadDwgHeader(OdDbDatabaseImpl::getImpl(back.db()), &in, names); }));
    EXPECT_EQ(body.size(), (in.tellBits() + 7) / 8) << "the record fills the section";
    EXPECT_DOUBLE_EQ(2.5, back.db()->getLTSCALE());
    EXPECT_DOUBLE_EQ(0.375, back.db()->getFILLETRAD());
    EXPECT_TRUE(back.db()->getORTHOMODE());
    // The controller resolves handles in the source database, so the ids that land in `back` can
    // be compared directly with those of `db`.
    EXPECT_EQ(db->getBlockTableId(), back.db()->getBlockTableId());
    EXPECT_EQ(db->getLayerTableId(), back.db()->getLayerTableId());
    EXPECT_EQ(db->getNamedObjectsDictionaryId(), back.db()->getNamedObjectsDictionaryId());
    EXPECT_EQ(db->getCLAYER(), back.db()->getCLAYER());
    EXPECT_EQ(db->getTDUCREATE().julianDay(), back.db()->getTDUCREATE().julianDay());
  }
}

// The counter lives in the database, so two saves of the same one give 1 and then 2. Release 23 is
// used because the count is read from the auxiliary header, which R13 does not have.
TEST_F(DwgWriterTest, SaveCounterGoesUpWithEverySave)
{
  RealDb rdb;
  const DwgWrittenFile first = dwgParse(dwgSave(rdb.db(), 23));
  const DwgWrittenFile second = dwgParse(dwgSave(rdb.db(), 23));
  EXPECT_EQ(1u, first.rl(first.locators[5].seeker + 7));
  EXPECT_EQ(2u, second.rl(second.locators[5].seeker + 7));
  EXPECT_EQ(2u, rdb.db()->headerWriteCount());
}

TEST_F(DwgWriterTest, ClassesSectionListsTheClassMapFromNumber500)
{
  RealDb rdb;
  OdDbDatabase* db = rdb.db();
  ObjTestThingPtr thing = newThing();
  thing->setValue(7);
  OdDbDictionaryPtr root = OdDbDictionary::castFrom(db->getNamedObjectsDictionaryId().openObjectOrThrow(OdDbObject::kForWrite).get());
  ASSERT_FALSE(root.isNull());
  root->setAt(OdString(u"TEST_THING"), thing.get());
  // The dictionary was opened for write, so it is let go before the save, and the new object with
  // it.
  root.release();
  thing.release();
  const DwgWrittenFile file = dwgParse(dwgSave(db, 23));
  const DwgBytes body = file.framedBody(file.locators[1].seeker, kDwgClassesSentinel);
  ASSERT_FALSE(body.empty());

  RealDb back(false);
  OdSmartPtr<OdDwgFileWriter> controller = readingController(db, kReleases[2]);
  OdStaticRxObject<OdDwgFileSplitStream> in;
  const OdBinaryData bytes = dwgBinary(body);
  in.openForReadBytes(bytes, controller.get());
  OdRxDictionary* classes = db->classDictionary();
  ASSERT_GT(classes->entryCount(), 0u);
  bool sawThing = false;
  // The stored number follows the position in the map, not the count of entries read: an empty
  // position is skipped without reading anything, yet the entry at 3 is still numbered 503.
  for (OdUInt32 i = 0; i < classes->entryCount(); ++i) {
    OdRxObjectPtr entry = classes->valueById(i);
    if (entry.isNull()) continue;
    OdRxClass* cls = static_cast<OdRxClass*>(entry.get());
    EXPECT_EQ(500 + i, in.readBitShort());
    // Just the low 15 bits of the flags reach the file, so flags of 0x8401 would read back as
    // 0x0401.
    EXPECT_EQ(OdUInt16(cls->getProxyFlags() & 0x7FFF), in.readBitShort());
    EXPECT_EQ(cls->getApplicationName(), in.readString());
    EXPECT_EQ(cls->getClassName(), in.readString());
    EXPECT_EQ(cls->getDxfClassName(), in.readString());
    EXPECT_FALSE(in.readBool()) << "a registered class is no zombie";
    EXPECT_EQ(0x1F3, in.readBitShort()) << "no entity class here";
    if (cls == ObjTestThing::desc()) sawThing = true;
  }
  // Without this the loop could pass on other classes alone; the object put into the dictionary
  // above has to bring its own class into the section.
  EXPECT_TRUE(sawThing);
  EXPECT_EQ(body.size(), (in.tellBits() + 7) / 8);
}

TEST_F(DwgWriterTest, WriterIsRegisteredWithTheWriteDriverWhileTheModuleRuns)
{
  const char* const writers[] = {"OdDwgFileWriter", "OdDwgR21FileWriter"};
  // Looked up before the module stops as well, since a writer that was never registered would also
  // pass the second loop.
  for (const char* name : writers) EXPECT_NE(nullptr, odDbControllerFactory(name)) << name;
  stopModule();
  for (const char* name : writers) EXPECT_EQ(nullptr, odDbControllerFactory(name)) << name;
}

// Sets both values just past their limits. The save itself adds one to the count, so 0x7FFF
// becomes 0x8000, the first count that no longer fits the lower of the two 16-bit values.
TEST_F(DwgWriterTest, AuxiliaryHeaderSplitsLargeSaveCountsAndCapsTheHandleSeed)
{
  RealDb rdb;
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(rdb.db());
  impl->m_headerWriteCount = 0x7FFF;
  impl->setHANDSEED(0x80000000u);
  const DwgWrittenFile file = dwgParse(dwgSave(rdb.db(), 23));
  const size_t at = file.locators[5].seeker;
  EXPECT_EQ(0x8000u, file.rl(at + 7));
  // The low value stops at 0x7FFF and the rest goes into the next one: 0x8000 - 0x7FFF = 1. It is
  // no split into 16-bit halves, which would give 0x8000 and 0.
  EXPECT_EQ(0x7FFF, file.rs(at + 15));
  EXPECT_EQ(1, file.rs(at + 17));
  EXPECT_EQ(0xFFFFFFFFu, file.rl(at + 79)) << "a seed of 0x7FFFFFFF or more";
  EXPECT_EQ(0x7FFE, file.rs(at + 89));
}

// Uses two parts of different lengths, 80 and 5 bytes, so that swapped entries or offsets show up
// in the numbers.
TEST_F(DwgWriterTest, PreviewPartsAreListedWithTheirFileOffsets)
{
  RealDb rdb;
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(rdb.db());
  impl->m_previewHeader = dwgBinary(DwgBytes(80, 0));
  impl->m_previewBitmap = dwgBinary(DwgBytes{1, 2, 3, 4, 5});
  rdb.db()->setRetainOriginalPreview(true);
  OdMemoryStreamPtr stream = OdMemoryStream::createNew(4096);
  rdb.db()->writeStream(stream.get(), kDbSaveDwg, 23, true, 16);
  const DwgWrittenFile file = dwgParse(dwgStreamBytes(stream.get()));
  const size_t at = file.rl(0x0D);
  ASSERT_TRUE(file.sentinelAt(at, kDwgPreviewSentinel));
  const OdUInt32 overall = file.rl(at + 16);
  EXPECT_EQ(2, file.rc(at + 20));
  // Code, start, length of each part, then the parts in the same order.
  EXPECT_EQ(1, file.rc(at + 21));
  EXPECT_EQ(80u, file.rl(at + 26));
  EXPECT_EQ(2, file.rc(at + 30));
  EXPECT_EQ(5u, file.rl(at + 35));
  // The list starts at +21 and has nine bytes per part, one for the code and four each for start
  // and length: 21 + 2 * 9 = 39.
  const size_t parts = at + 39;
  EXPECT_EQ(parts, file.rl(at + 22));
  // Starts are offsets from the beginning of the file, not from the preview, so they change
  // whenever something before the preview changes its length.
  EXPECT_EQ(parts + 80, file.rl(at + 31));
  EXPECT_EQ(DwgBytes({1, 2, 3, 4, 5}), file.slice(parts + 80, 5));
  // The overall size runs from the count byte to the end of the last part: 1 + 18 + 85 = 104. By
  // the same rule an empty preview has size 1.
  EXPECT_EQ(parts + 85 - (at + 20), overall);
  EXPECT_TRUE(file.sentinelAt(parts + 85, kDwgPreviewSentinel, true));
  // The closing sentinel takes 16 bytes, 85 + 16 = 101, and the header variables follow at once.
  EXPECT_EQ(parts + 101, file.locators[0].seeker);
}
