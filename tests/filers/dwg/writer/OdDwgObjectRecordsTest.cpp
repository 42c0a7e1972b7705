// Object records and the object map as written: the entry encoding, page splitting, every
// record framed with its CRC, type number and handle, records read back into objects, and
// the objects that never reach the file.
#include "filers/dwg/writer/OdDwgFileWriter.h"
#include <algorithm>
#include <set>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbBlockTableRecordImpl.h"
#include "database/classes/OdDbDwgClassMap.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/database/OdDbHandleMap.h"
#include "database/entities/OdDbEntityImpl.h"
#include "database/entities/OdDbLine.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/OdDbXrecord.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdErrorContextWithId.h"
#include "database/symtab/OdDbBlockTable.h"
#include "database/symtab/OdDbLayerTable.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "filers/dwg/OdDwgFileStream.h"
#include "runtime/OdRxObjectImpl.h"
#include "tests/filers/dwg/writer/DwgWriterTestSupport.h"

namespace {
DwgBytes mapEntry(OdUInt64 previousHandle, OdUInt64 previousOffset, OdUInt64 handle, OdUInt64 offset)
{
  OdUInt8 out[32];
  const OdUInt32 n = OdDwgFileWriter::encodeObjectMapEntry(previousHandle, previousOffset, handle, offset, out);
  return DwgBytes(out, out + n);
}

OdBinaryData binary(const DwgBytes& bytes) { return dwgBinary(bytes); }

// An extended record of the data (none: empty) under the key of the named objects
// dictionary; null when the dictionary does not open.
OdDbObjectId addXrecord(OdDbDatabase* db, const OdString& key, const OdResBuf* data)
{
  OdDbDictionaryPtr root = OdDbDictionary::castFrom(db->getNamedObjectsDictionaryId().openObject(OdDbObject::kForWrite).get());
  if (root.isNull()) return OdDbObjectId();
  OdDbXrecordPtr record = OdDbXrecord::createObject();
  if (data) record->setFromRbChain(data);
  return root->setAt(key, record.get());
}

// The handles of every live object that a file holds: all but the font table and its
// records, which live only in memory.
std::set<OdUInt64> liveHandles(OdDbDatabase* db)
{
  std::set<OdUInt64> handles;
  OdDbDatabaseImpl::getImpl(db)->handleMap()->forEach([&](OdDbStub* stub) {
    if (stub->isErased()) return;
    const OdString name = static_cast<OdDbObject*>(stub->object())->isA()->getClassName();
    if (name.left(13) == OdString(u"AcDbFontTable")) return;
    handles.insert(OdUInt64(stub->handle()));
  });
  return handles;
}
}  // namespace

TEST(OdDwgObjectMap, EntriesAreModularCharDifferences)
{
  struct Case
  {
    OdUInt64 ph, po, h, o;
    DwgBytes coded;
  };
  const Case cases[] = {
      {0, 0, 0x80, 0, {0x80, 0x01, 0x00}},
      {5, 100, 6, 99, {0x01, 0x41}},           // offset back by one
      {5, 100, 6, 164, {0x01, 0xC0, 0x00}},    // +64 needs a second byte
      {5, 100, 6, 163, {0x01, 0x3F}},          // +63 fits six bits
      {0, 0, 0x3FFF, 0x2000, {0xFF, 0x7F, 0x80, 0xC0, 0x00}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.coded, mapEntry(c.ph, c.po, c.h, c.o)) << std::hex << c.h << " " << c.o;
}

TEST(OdDwgObjectRecord, SizeIsWordsOf15Bits)
{
  const std::pair<OdUInt32, DwgBytes> cases[] = {
      {0, {0x00, 0x00}},
      {0x7FFF, {0xFF, 0x7F}},
      {0x8000, {0x00, 0x80, 0x01, 0x00}},
      {0x3FFFFFFF, {0xFF, 0xFF, 0xFF, 0x7F}},
      {0x40000000, {0x00, 0x80, 0x00, 0x80, 0x01, 0x00}},
  };
  for (const auto& c : cases) {
    OdUInt8 out[8];
    const OdUInt32 n = OdDwgFileWriter::encodeRecordSize(c.first, out);
    EXPECT_EQ(c.second, DwgBytes(out, out + n)) << std::hex << c.first;
  }
}

TEST_F(DwgWriterTest, AMapOfOnlyTheBaseEntryIsTwoEmptyPages)
{
  RealDb rdb;
  OdSmartPtr<OdDwgFileWriter> writer = OdRxObjectImpl<OdDwgFileWriter>::createObject();
  OdMemoryStreamPtr stream = OdMemoryStream::createNew(256);
  OdStreamWithCrc16Ptr crc = createCrc16Stream(stream.get());
  writer->setDatabase(rdb.db());
  writer->setStream(crc.get());
  writer->setDwgVersion(23, 6);
  writer->writeObjectMap();
  const OdUInt16 page = dwgCrc16(0xC0C1, DwgBytes{0x00, 0x02}, 0, 2);
  const DwgBytes one = {0x00, 0x02, OdUInt8(page >> 8), OdUInt8(page)};
  EXPECT_EQ(dwgConcat({one, one}), dwgStreamBytes(stream.get()));
  EXPECT_EQ(8u, writer->locator(OdDwgFileWriter::kObjectMapSection).size);
}

TEST_F(DwgWriterTest, EveryOwnedObjectHasOneFramedRecordWithItsTypeAndHandle)
{
  for (OdInt32 release : {19, 21, 23}) {
    SCOPED_TRACE(release);
    RealDb rdb;
    OdDbDatabase* db = rdb.db();
    rdb.addLayer(OdString(u"Walls"));
    rdb.addRegApp(OdString(u"MILLTEST"));
    // What the conversion to the release makes (round-trip data) is in the file and gone
    // from the drawing after the save.
    const OdUInt64 seed = OdDbDatabaseImpl::getImpl(db)->getHandseed();
    const DwgWrittenFile file = dwgParse(dwgSave(db, release));
    const DwgLocator& map = file.locators[2];
    const auto entries = dwgObjectMap(file, map.seeker, map.size);

    std::set<OdUInt64> written;
    OdUInt64 previous = 0;
    for (const auto& entry : entries) {
      EXPECT_GT(entry.first, previous) << "ascending handles";
      previous = entry.first;
      if (entry.first < seed) written.insert(entry.first);
      const DwgBytes record = dwgRecordAt(file, size_t(entry.second));
      ASSERT_FALSE(record.empty());
      const OdBinaryData bytes = binary(record);
      OdStaticRxObject<OdDwgStream> in;
      in.openForReadBytes(bytes);
      const OdUInt16 type = in.readBitShort();
      if (release == 23) {
        const OdUInt32 dataBits = in.readRawLong();
        EXPECT_LE(dataBits, record.size() * 8);
        EXPECT_GT(dataBits, in.tellBits());
      }
      EXPECT_EQ(entry.first, in.readHandle());
      // The type is the object's own fixed number or its class number.
      if (entry.first >= seed) {
        EXPECT_TRUE(db->idFromHandle(OdDbHandle(entry.first)).isErased()) << std::hex << entry.first;
        continue;
      }
      OdDbObjectPtr object = db->idFromHandle(OdDbHandle(entry.first)).openObject();
      ASSERT_FALSE(object.isNull()) << std::hex << entry.first;
      const OdUInt16 fixed = odDbGetDwgClassMap()->classNumber(object->isA());
      if (fixed && fixed < 77)
        EXPECT_EQ(fixed, type) << object->isA()->getClassName().c_str();
      else
        EXPECT_GE(type, fixed >= 77 && release == 23 && fixed < 80 ? fixed : 500);
    }
    EXPECT_EQ(liveHandles(db), written) << "every live object once";
  }
}

TEST_F(DwgWriterTest, LayerRecordsReadBackIntoEqualLayers)
{
  RealDb rdb;
  OdDbDatabase* db = rdb.db();
  OdDbObjectId walls = rdb.addLayer(OdString(u"Walls"));
  {
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::castFrom(walls.openObject(OdDbObject::kForWrite).get());
    ASSERT_FALSE(layer.isNull());
    layer->setIsOff(true);
  }
  const DwgWrittenFile file = dwgParse(dwgSave(db, 23));
  const auto entries = dwgObjectMap(file, file.locators[2].seeker, file.locators[2].size);
  OdSmartPtr<OdDwgFileWriter> controller = OdRxObjectImpl<OdDwgFileWriter>::createObject();
  controller->setDatabase(db);
  controller->setDwgVersion(23, 6);
  bool found = false;
  for (const auto& entry : entries) {
    if (entry.first != OdUInt64(walls.getHandle())) continue;
    found = true;
    const OdBinaryData bytes = binary(dwgRecordAt(file, size_t(entry.second)));
    OdStaticRxObject<OdDwgFileSplitStream> in;
    in.openForReadBytes(bytes, controller.get());
    in.setCurrentObject(walls);
    EXPECT_EQ(51, in.readObjectType());
    in.locateStringStream();
    EXPECT_EQ(entry.first, in.readHandle());
    EXPECT_EQ(0, in.readInt16()) << "no extended data";
    OdDbLayerTableRecordPtr back = OdDbLayerTableRecord::createObject();
    EXPECT_EQ(eOk, back->readDwgFields(&in));
    EXPECT_EQ(OdString(u"Walls"), back->getName());
    EXPECT_TRUE(back->isOff());
    OdUInt64 data = 0, handles = 0;
    OdInt64 strings = 0;
    in.streamPositions(data, strings, handles);
    EXPECT_EQ(in.handleStart(), data) << "the data part is read to its end";
  }
  EXPECT_TRUE(found);
}

TEST_F(DwgWriterTest, ObjectMapSplitsIntoPagesOfAtMost2032Bytes)
{
  RealDb rdb;
  for (int i = 0; i < 1500; ++i) rdb.addLayer(OdString(u"Layer") + OdString(std::to_string(i).c_str()));
  const OdUInt64 seed = OdUInt64(rdb.db()->handseed());
  const DwgWrittenFile file = dwgParse(dwgSave(rdb.db(), 23));
  std::vector<OdUInt32> pages;
  const auto entries = dwgObjectMap(file, file.locators[2].seeker, file.locators[2].size, &pages);
  ASSERT_GE(pages.size(), 3u) << "two full pages and the empty one at least";
  EXPECT_EQ(2u, pages.back());
  for (size_t i = 0; i + 1 < pages.size(); ++i) EXPECT_GT(pages[i], 2u);
  // Every page but the last full one stopped because the next entry did not fit.
  for (size_t i = 0; i + 2 < pages.size(); ++i) EXPECT_GT(pages[i] - 2 + 4, 2032u - 6) << "page " << i;
  // Every live object, and what the save's conversion made for the file only (the variable
  // dictionary's entries, under handles from the seed on).
  std::set<OdUInt64> written;
  for (const auto& entry : entries)
    if (entry.first < seed) written.insert(entry.first);
  EXPECT_EQ(liveHandles(rdb.db()), written);
  EXPECT_GE(entries.size(), written.size());
}

TEST_F(DwgWriterTest, ErasedObjectsNeverReachTheFile)
{
  RealDb rdb;
  OdDbObjectId gone = rdb.addLayer(OdString(u"Gone"));
  OdDbObjectId kept = rdb.addLayer(OdString(u"Kept"));
  {
    OdDbObjectPtr layer = gone.openObject(OdDbObject::kForWrite);
    ASSERT_EQ(eOk, layer->erase());
  }
  const DwgWrittenFile file = dwgParse(dwgSave(rdb.db(), 23));
  const auto entries = dwgObjectMap(file, file.locators[2].seeker, file.locators[2].size);
  std::set<OdUInt64> written;
  for (const auto& entry : entries) written.insert(entry.first);
  EXPECT_EQ(0u, written.count(OdUInt64(gone.getHandle())));
  EXPECT_EQ(1u, written.count(OdUInt64(kept.getHandle())));
}

TEST_F(DwgWriterTest, ClassNumberedObjectsGetTheirClassIntoTheClassMap)
{
  // The test class has no fixed type: its records carry 500 + its place in the class map.
  RealDb rdb;
  OdDbDatabase* db = rdb.db();
  ObjTestThingPtr thing = newThing();
  OdDbDictionaryPtr root = OdDbDictionary::castFrom(db->getNamedObjectsDictionaryId().openObject(OdDbObject::kForWrite).get());
  ASSERT_FALSE(root.isNull());
  const OdDbObjectId id = root->setAt(OdString(u"THING"), thing.get());
  root.release();
  thing.release();
  const DwgWrittenFile file = dwgParse(dwgSave(db, 21));
  const OdUInt32 number = db->classDictionary()->idOfKey(ObjTestThing::desc()->getClassName()) + 500;
  const auto entries = dwgObjectMap(file, file.locators[2].seeker, file.locators[2].size);
  for (const auto& entry : entries) {
    if (entry.first != OdUInt64(id.getHandle())) continue;
    const OdBinaryData bytes = binary(dwgRecordAt(file, size_t(entry.second)));
    OdStaticRxObject<OdDwgStream> in;
    in.openForReadBytes(bytes);
    EXPECT_EQ(number, in.readBitShort());
    return;
  }
  ADD_FAILURE() << "the object is not in the map";
}

TEST_F(DwgWriterTest, AnObjectStillOpenForWriteStopsTheSave)
{
  RealDb rdb;
  OdDbObjectId walls = rdb.addLayer(OdString(u"Walls"));
  OdDbObjectPtr open = walls.openObject(OdDbObject::kForWrite);
  OdDbLayerTableRecord::castFrom(open.get())->setIsOff(true);
  const OdInt32 before = rdb.db()->currentFormatVersion();
  EXPECT_EQ(eWasOpenForWrite, dwgErrorOf([&] { dwgSave(rdb.db(), 23); }));
  EXPECT_EQ(before, rdb.db()->currentFormatVersion()) << "the conversion is taken back";
  open.release();
  const DwgWrittenFile file = dwgParse(dwgSave(rdb.db(), 23));
  EXPECT_EQ(6u, file.count) << "a later save works";
}

// A save asks every entity for the graphics it keeps: one that keeps none is left as small as
// it was, without the record of its rarely used fields (a record for each entity of a large
// drawing was more memory than the entities themselves).
TEST_F(DwgWriterTest, SavingAnEntityWithoutGraphicsAddsNothingToIt)
{
  for (OdInt32 release : {21, 23, 25, 27, 29}) {
    SCOPED_TRACE(release);
    RealDb rdb;
    OdDbDatabase* db = rdb.db();
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().openObject(OdDbObject::kForWrite);
    OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
    line->setEndPoint(OdGePoint3d(1, 2, 0));
    const OdDbObjectId id = space->appendEntity(line.get());
    line.release();
    space.release();
    OdDbObjectPtr before = id.openObject();
    ASSERT_EQ(nullptr, OdDbObjectImpl::getImpl(before.get())->extrasIfAny());
    before.release();
    const DwgBytes saved = dwgSave(db, release);
    EXPECT_FALSE(saved.empty());
    OdDbObjectPtr after = id.openObject();
    EXPECT_EQ(nullptr, OdDbObjectImpl::getImpl(after.get())->extrasIfAny());
  }
}

TEST_F(DwgWriterTest, RecordsWrittenToAStreamWithoutCrcCarryZeroCrcs)
{
  // The later formats route the records into section streams of their own.
  RealDb rdb;
  const OdDbObjectId walls = rdb.addLayer(OdString(u"Walls"));
  OdSmartPtr<OdDwgFileWriter> writer = OdRxObjectImpl<OdDwgFileWriter>::createObject();
  OdMemoryStreamPtr stream = OdMemoryStream::createNew(256);
  writer->setDatabase(rdb.db());
  writer->setStream(stream.get());
  writer->setDwgVersion(23, 6);
  writer->addReference(walls, OdDbDwgFiler::kHardOwnershipRef);
  writer->writeObjects();
  const DwgFileBytes out{dwgStreamBytes(stream.get())};
  const OdUInt16 size = out.rs(0);
  ASSERT_EQ(out.bytes.size(), size_t(size) + 4) << "one record";
  EXPECT_EQ(0, out.rs(2 + size));
  const OdBinaryData bytes = dwgBinary(out.slice(2, size));
  OdStaticRxObject<OdDwgStream> in;
  in.openForReadBytes(bytes);
  EXPECT_EQ(51, in.readBitShort());
  in.readRawLong();
  EXPECT_EQ(OdUInt64(walls.getHandle()), in.readHandle());
}

TEST(OdDwgRecordCrc, FourBytesAtATimeEqualsByteByByte)
{
  // The byte-at-a-time CRC-16/ARC, from its polynomial.
  const auto reference = [](OdUInt16 crc, const DwgBytes& bytes) {
    for (OdUInt8 b : bytes) {
      crc = OdUInt16(crc ^ b);
      for (int k = 0; k < 8; ++k) crc = OdUInt16((crc & 1) ? (crc >> 1) ^ 0xA001 : crc >> 1);
    }
    return crc;
  };
  for (size_t length : {0, 1, 3, 4, 5, 7, 8, 31, 1000}) {
    const DwgBytes bytes = dwgRandomBytes(length, unsigned(length) + 3);
    for (OdUInt16 seed : {OdUInt16(0), OdUInt16(0xC0C1), OdUInt16(0x1234)})
      EXPECT_EQ(reference(seed, bytes), odCrc16Update(seed, bytes.data(), OdUInt32(bytes.size()))) << length;
  }
}

TEST_F(DwgWriterTest, XrecordsHaveTheirFixedTypeFromR2000AndAClassNumberBefore)
{
  RealDb rdb;
  OdDbDatabase* db = rdb.db();
  const OdDbObjectId id = addXrecord(db, OdString(u"XR"), nullptr);
  ASSERT_FALSE(id.isNull());
  const auto typeIn = [&](OdInt32 release) {
    const DwgWrittenFile file = dwgParse(dwgSave(db, release));
    for (const auto& entry : dwgObjectMap(file, file.locators[2].seeker, file.locators[2].size)) {
      if (entry.first != OdUInt64(id.getHandle())) continue;
      const OdBinaryData bytes = binary(dwgRecordAt(file, size_t(entry.second)));
      OdStaticRxObject<OdDwgStream> in;
      in.openForReadBytes(bytes);
      return int(in.readBitShort());
    }
    return -1;
  };
  EXPECT_EQ(79, typeIn(23));
  const int r14 = typeIn(21);
  const OdUInt32 index = db->classDictionary()->idOfKey(OdDbXrecord::desc()->getClassName());
  ASSERT_NE(kOdRxDictNoId, index) << "the save put the class into the class map";
  EXPECT_EQ(int(500 + index), r14);
}

// A record larger than the writer's run of pending records (an extended record of many
// strings here) is framed like any other: its CRC holds, the object map finds it, and the
// records lie one after the other in the file, the large one among them.
TEST_F(DwgWriterTest, ALargeRecordIsFramedBetweenTheOthers)
{
  RealDb rdb;
  OdDbDatabase* db = rdb.db();
  OdResBufPtr first = OdResBuf::newRb(1);
  first->setString(OdString(u"first of many strings"));
  OdResBufPtr last = first;
  for (int i = 0; i < 20000; ++i) {
    OdResBufPtr item = OdResBuf::newRb(1);
    item->setString(OdString(u"a string of the record"));
    last->setNext(item.get());
    last = item;
  }
  const OdDbObjectId id = addXrecord(db, OdString(u"LARGE"), first.get());
  ASSERT_FALSE(id.isNull());
  for (OdInt32 release : {21, 23}) {
    SCOPED_TRACE(release);
    const DwgWrittenFile file = dwgParse(dwgSave(db, release));
    auto entries = dwgObjectMap(file, file.locators[2].seeker, file.locators[2].size);
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    size_t largest = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
      size_t end = 0;
      const DwgBytes record = dwgRecordAt(file, size_t(entries[i].second), &end);
      if (entries[i].first == OdUInt64(id.getHandle())) largest = record.size();
      if (i + 1 < entries.size()) {
        EXPECT_EQ(size_t(entries[i + 1].second), end) << "after " << std::hex << entries[i].first;
      }
    }
    EXPECT_GT(largest, size_t(256 * 1024)) << "the record is larger than a run";
  }
}

// Model-space entities reach an R2000 file: the space's record names the first and the last
// live entity, and each entity's record links to its live neighbours in the list (an erased
// entity between them is passed over, so that the links are no handle steps). The entities'
// records are read back into stand-ins of the same handles, so that their links resolve as in
// the drawing (a record between two lines keeps their handles apart, so that every link is
// written out). A line that a block lists too (a damaged list) takes its links from the chain
// sent last, the space's (the block's record comes first). After the save no entity holds a
// link pair of its own.
TEST_F(DwgWriterTest, ModelSpaceLinesReachTheFileLinkedInListOrder)
{
  const struct Case
  {
    const char* what;
    int count;
    int erased;  // -1: none
    bool listedByBlock;  // the second line in a block too, between two lines of the block
  } cases[] = {{"two lines", 2, -1, false},
               {"four lines, the second erased", 4, 1, false},
               {"three lines, the second in a block too", 3, -1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RealDb rdb;
    OdDbDatabase* db = rdb.db();
    std::vector<OdDbObjectId> lines;
    {
      OdDbBlockTableRecordPtr space =
          OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
      ASSERT_FALSE(space.isNull());
      for (int i = 0; i < c.count; ++i) {
        OdDbLinePtr line = OdDbLine::createObject();
        line->setStartPoint(OdGePoint3d(i, 0, 0));
        line->setEndPoint(OdGePoint3d(i, 5, 0));
        lines.push_back(space->appendEntity(line.get()));
        rdb.addRegApp(OdString(u"GAP") + OdString(std::to_string(i).c_str(), 0));
      }
    }
    if (c.erased >= 0) {
      ASSERT_EQ(eOk, lines[size_t(c.erased)].openObject(OdDbObject::kForWrite)->erase(true));
      lines.erase(lines.begin() + c.erased);
    }
    std::vector<OdDbObjectId> blockLines;
    if (c.listedByBlock) {
      OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
      block->setName(OdString(u"SHARING"));
      OdDbObjectPtr table = db->getBlockTableId().openObject(OdDbObject::kForWrite);
      static_cast<OdDbBlockTable*>(table.get())->add(block.get());
      table.release();
      for (int i = 0; i < 2; ++i) {
        OdDbLinePtr line = OdDbLine::createObject();
        line->setEndPoint(OdGePoint3d(9, i, 0));
        blockLines.push_back(block->appendEntity(line.get()));
        if (i == 0) static_cast<OdDbBlockTableRecordImpl*>(OdDbObjectImpl::getImpl(block.get()))->entityIds().push_back(lines[1]);
      }
    }
    const DwgWrittenFile file = dwgParse(dwgSave(db, 23));
    for (const OdDbObjectId& id : blockLines) {
      OdDbEntityPtr entity = OdDbEntity::castFrom(id.openObject().get());
      EXPECT_FALSE(OdDbEntityImpl::getImpl(entity.get())->hasLinks()) << "links left after the save";
    }
    for (const OdDbObjectId& id : lines) {
      OdDbEntityPtr entity = OdDbEntity::castFrom(id.openObject().get());
      EXPECT_FALSE(OdDbEntityImpl::getImpl(entity.get())->hasLinks()) << "links left after the save";
    }
    const auto entries = dwgObjectMap(file, file.locators[2].seeker, file.locators[2].size);
    OdSmartPtr<OdDwgFileWriter> controller = OdRxObjectImpl<OdDwgFileWriter>::createObject();
    controller->setDatabase(db);
    controller->setDwgVersion(23, 6);
    // The record of the handle opened past its extended data (empty), or false without one.
    OdStaticRxObject<OdDwgFileSplitStream> in;
    OdBinaryData bytes;  // the stream reads them in place
    OdUInt16 type = 0;
    const auto open = [&](const OdDbObjectId& id) {
      for (const auto& entry : entries) {
        if (entry.first != OdUInt64(id.getHandle())) continue;
        bytes = binary(dwgRecordAt(file, size_t(entry.second)));
        in.openForReadBytes(bytes, controller.get());
        in.setCurrentObject(id);
        type = in.readObjectType();
        in.locateStringStream();
        EXPECT_EQ(entry.first, in.readHandle());
        EXPECT_EQ(0, in.readInt16()) << "no extended data";
        return true;
      }
      return false;
    };

    ASSERT_TRUE(open(db->getModelSpaceId()));
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::createObject();
    ASSERT_EQ(eOk, space->readDwgFields(&in));
    EXPECT_EQ(OdString(u"*Model_Space"), space->getName());
    // A stand-alone copy takes the first and the last entity as its list once they load.
    const OdDbBlockTableRecordImpl* spaceImpl = implOf(space.get());
    EXPECT_EQ(lines.front(), spaceImpl->m_firstLinked);
    EXPECT_EQ(lines.back(), spaceImpl->m_lastLinked);

    RealDb stand;
    for (size_t i = 0; i < lines.size(); ++i) {
      const OdDbObjectId line = lines[i];
      const OdDbObjectId previous = i ? lines[i - 1] : OdDbObjectId();
      const OdDbObjectId next = i + 1 < lines.size() ? lines[i + 1] : OdDbObjectId();
      SCOPED_TRACE(OdUInt64(line.getHandle()));
      ASSERT_TRUE(open(line));
      EXPECT_EQ(19, type) << "LINE";
      EXPECT_FALSE(in.readBool()) << "no proxy graphics";
      OdDbLinePtr back = OdDbLine::createObject();
      stand.add(back.get(), OdDbObjectId(), OdUInt64(line.getHandle()));
      ASSERT_EQ(eOk, back->readDwgFields(&in));
      OdDbLinePtr original = OdDbLine::castFrom(line.openObject().get());
      EXPECT_EQ(original->startPoint(), back->startPoint());
      EXPECT_EQ(original->endPoint(), back->endPoint());
      const OdDbEntityLinks links = OdDbEntityImpl::getImpl(back.get())->takeLinks();
      EXPECT_EQ(OdUInt64(previous.getHandle()), OdUInt64(links.m_previous.getHandle()));
      EXPECT_EQ(OdUInt64(next.getHandle()), OdUInt64(links.m_next.getHandle()));
    }
  }
}

// Blocks that lack their begin and end objects get them before the header takes the handle
// seed: every written handle is below the seed the file gives.
TEST_F(DwgWriterTest, BlocksGetTheirBeginAndEndBeforeTheHandleSeedIsWritten)
{
  RealDb rdb;
  OdDbDatabase* db = rdb.db();
  for (const OdDbObjectId& id : {db->getModelSpaceId(), db->getPaperSpaceId()}) {
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(id.openObject().get());
    ASSERT_FALSE(space.isNull());
    OdDbBlockTableRecordImpl* impl = implOf(space.get());
    impl->m_blockBeginId = impl->m_blockEndId = OdDbObjectId();
  }
  const DwgWrittenFile file = dwgParse(dwgSave(db, 23));
  const OdUInt32 seed = file.rl(file.locators[5].seeker + 79);
  EXPECT_EQ(OdUInt32(OdDbDatabaseImpl::getImpl(db)->getHandseed()), seed);
  for (const auto& entry : dwgObjectMap(file, file.locators[2].seeker, file.locators[2].size))
    EXPECT_LT(entry.first, OdUInt64(seed));
  for (const OdDbObjectId& id : {db->getModelSpaceId(), db->getPaperSpaceId()}) {
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(id.openObject().get());
    EXPECT_FALSE(implOf(space.get())->m_blockBeginId.isNull());
    EXPECT_FALSE(implOf(space.get())->m_blockEndId.isNull());
  }
}
