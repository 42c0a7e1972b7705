// Recovery of R2000 drawings whose records are read but fail: an entity whose graphics length
// runs past its record is kept partly read, or, as a proxy entity, becomes an erased text; a
// record whose handle differs from its map entry is loaded under the entry's id.
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/text/OdDbText.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/entities/OdDbLine.h"
#include "database/objects/OdDbStub.h"
#include "tests/filers/dwg/recover/DwgRecoverTestSupport.h"

namespace {
// A drawing holding one line, saved as R2000; the line's handle and the handle just below it,
// which a line erased before the save leaves to no record.
struct LineDrawing
{
  DwgBytes bytes;
  OdUInt64 line = 0;
  OdUInt64 unused = 0;
};

LineDrawing lineDrawing()
{
  RealDb rdb;
  LineDrawing out;
  OdDbBlockTableRecordPtr space =
      OdDbBlockTableRecord::castFrom(rdb.db()->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
  OdDbLinePtr erased = OdDbLine::createObject();
  out.unused = OdUInt64(space->appendEntity(erased.get()).getHandle());
  erased->erase(true);
  erased.release();
  OdDbLinePtr entity = OdDbLine::createObject();
  entity->setEndPoint(OdGePoint3d(5, 5, 0));
  out.line = OdUInt64(space->appendEntity(entity.get()).getHandle());
  entity.release();
  space.release();
  out.bytes = dwgSave(rdb.db(), 23);
  return out;
}

// Bits of a record's data, most significant first within a byte.
struct RecordBits
{
  DwgBytes& bytes;
  size_t start;  // the file offset of the record's data
  size_t bit = 0;

  bool get()
  {
    const bool value = (bytes[start + bit / 8] >> (7 - bit % 8)) & 1;
    ++bit;
    return value;
  }
  OdUInt32 get(int count)
  {
    OdUInt32 value = 0;
    while (count--) value = (value << 1) | OdUInt32(get());
    return value;
  }
  void put(bool value)
  {
    OdUInt8& b = bytes[start + bit / 8];
    const OdUInt8 mask = OdUInt8(0x80 >> (bit % 8));
    b = value ? OdUInt8(b | mask) : OdUInt8(b & ~mask);
    ++bit;
  }
  void putByte(OdUInt8 value)
  {
    for (int i = 7; i >= 0; --i) put((value >> i) & 1);
  }
  // A bit-coded short: 00 sixteen bits, 01 eight bits, 10 zero, 11 256.
  void skipShort()
  {
    const OdUInt32 code = get(2);
    if (code == 0) get(16);
    if (code == 1) get(8);
  }
  void skipHandle()
  {
    get(4);
    get(int(get(4)) * 8);
  }
};

// The line's record given another object type (19 stays a line) and a graphics length of
// 2^30 bytes: its type, data size, handle and empty extended data are passed, then the
// graphics flag is set and the length written over the bits that follow.
DwgBytes withOversizedGraphics(const LineDrawing& drawing, OdUInt8 type)
{
  DwgBytes bytes = drawing.bytes;
  const DwgRecordPlace place = dwgRecordPlace(dwgParse(bytes), drawing.line);
  if (!place.found) return DwgBytes();
  RecordBits bits{bytes, place.data};
  if (bits.get(2) != 1 || bits.get(8) != 19) return DwgBytes();  // a line's type: 8 bits
  bits.bit = 2;
  bits.putByte(type);
  bits.get(32);  // the data size in bits
  bits.skipHandle();
  if (bits.get(2) != 2) return DwgBytes();  // no extended data
  if (bits.get()) return DwgBytes();        // a line has no graphics
  bits.bit -= 1;
  bits.put(true);
  for (OdUInt8 b : {OdUInt8(0), OdUInt8(0), OdUInt8(0), OdUInt8(0x40)}) bits.putByte(b);
  dwgResealRecord(bytes, place);
  return bytes;
}
}  // namespace

// The graphics length of an entity at least as large as its record: reported and the load
// fails; a line is then kept as far as it was read, a proxy entity (the record given the
// type of an OLE frame, which the kit reads into a proxy) becomes an erased text that names its
// class.
TEST_F(DwgWriterTest, AnEntityWhoseGraphicsRunPastItsRecordIsKeptOrBecomesAnErasedText)
{
  const LineDrawing drawing = lineDrawing();
  struct Case
  {
    const char* name;
    OdUInt8 type;
    const char* action;  // of the report of the failed object
  };
  const Case cases[] = {{"a line", 19, "Recover"}, {"a proxy entity", 43, "Removed"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DwgBytes bytes = withOversizedGraphics(drawing, c.type);
    ASSERT_FALSE(bytes.empty());
    {
      RealDb plain(false);
      EXPECT_NE(eOk, dwgReadInto(plain.db(), bytes)) << "the file needs recovery";
    }
    RealDb db(false);
    DwgRecordingAudit audit;
    OdStreamBufPtr stream = dwgStreamOver(bytes);
    ASSERT_EQ(eOk, dwgErrorOf([&] { odDbReadStream(db.db(), stream.get(), false, &audit, OdString(), false); }));
    const OdDbObjectId id = OdDbAccess::idFromHandle(db.db(), drawing.line, false);
    ASSERT_FALSE(id.isNull());
    const std::string text = dwgNarrow(OdDbHandle(drawing.line).ascii());
    const std::string failed = c.type == 19 ? "AcDbLine(" + text + ")" : "AcDbProxyEntity(" + text + ")";
    EXPECT_EQ(1u, audit.containing("GrData of entity " + failed + " has invalid length 1073741824||Skip").size());
    EXPECT_EQ(1u, audit.containing("Object " + failed + " has invalid data||" + c.action).size());
    if (c.type == 19) {
      EXPECT_FALSE(id.isErased());
      EXPECT_FALSE(OdDbLine::castFrom(id.openObject().get()).isNull());
    } else {
      EXPECT_TRUE(id.isErased());
      OdDbTextPtr replacement = OdDbText::castFrom(id.openObject(OdDbObject::kForRead, true).get());
      ASSERT_FALSE(replacement.isNull());
      EXPECT_EQ("AcDbProxyEntity", dwgNarrow(replacement->textString()));
    }
    const DwgRecoverOutcome out = dwgRecover(bytes, true, nullptr, 23);
    EXPECT_EQ(eOk, out.code);
    EXPECT_EQ(0, out.auditErrors);
    EXPECT_EQ(eOk, out.saveCode);
    EXPECT_EQ(eOk, out.rereadCode);
    EXPECT_EQ(eOk, out.dxfCode);
    EXPECT_EQ(eOk, out.dxfRereadCode);
  }
}

// The map's entry for the line names another handle (one no record carries): the record is
// loaded under the entry's id after one report giving both handles, and the line goes back
// into model space.
TEST_F(DwgWriterTest, ARecordWhoseHandleDiffersFromItsEntryLoadsUnderTheEntrysId)
{
  const LineDrawing drawing = lineDrawing();
  DwgBytes bytes = drawing.bytes;
  const DwgWrittenFile file = dwgParse(bytes);
  DwgMapEntries entries = dwgMapEntries(file);
  const DwgMapEntries::iterator entry = dwgMapEntry(entries, drawing.line);
  ASSERT_NE(entries.end(), entry);
  // A handle no record carries, which keeps the entry's place in the map.
  const OdUInt64 moved = drawing.unused;
  ASSERT_TRUE(entry == entries.begin() || (entry - 1)->first < moved);
  ASSERT_LT(moved, drawing.line);
  entry->first = moved;
  ASSERT_TRUE(dwgRewriteObjectMap(bytes, entries));
  // Nothing references the moved entry; a broken header CRC makes recovery put the entities
  // that nothing reaches back into their blocks, which loads it.
  const DwgLocator& header = file.locators[0];
  bytes[header.seeker + 20 + file.rl(header.seeker + 16)] ^= 0x5A;

  RealDb db(false);
  DwgRecordingAudit audit;
  OdStreamBufPtr stream = dwgStreamOver(bytes);
  ASSERT_EQ(eOk, dwgErrorOf([&] { odDbReadStream(db.db(), stream.get(), false, &audit, OdString(), false); }));
  const std::string entryText = "(" + dwgNarrow(OdDbHandle(moved).ascii()) + ")";
  const std::string readText = "(" + dwgNarrow(OdDbHandle(drawing.line).ascii()) + ")";
  EXPECT_EQ(1u, audit.containing("Object AcDbLine" + entryText + " has handle different from ObjectMap Handle " +
                                 readText + "|" + entryText + "|" + entryText)
                    .size());
  EXPECT_FALSE(OdDbLine::castFrom(OdDbAccess::idFromHandle(db.db(), moved, false).openObject().get()).isNull());
  EXPECT_TRUE(OdDbAccess::idFromHandle(db.db(), drawing.line, false).openObject().isNull());
  {
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(db.db()->getModelSpaceId().openObject().get());
    ASSERT_FALSE(space.isNull());
    bool listed = false;
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
      listed = listed || OdUInt64(it->objectId().getHandle()) == moved;
    EXPECT_TRUE(listed);
  }
  dwgExpectRecoveredClean(dwgRecover(bytes, true));
}

namespace {
// The drawing's line was loaded whole from the damaged bytes, and recovering them again finds
// nothing more to mend.
void expectTheLineLoadedAndRecoveredClean(RealDb& db, const LineDrawing& drawing, const DwgBytes& bytes)
{
  OdDbLinePtr line =
      OdDbLine::castFrom(OdDbAccess::idFromHandle(db.db(), drawing.line, false).openObject().get());
  ASSERT_FALSE(line.isNull());
  EXPECT_EQ(OdGePoint3d(5, 5, 0), line->endPoint());
  line.release();
  dwgExpectRecoveredClean(dwgRecover(bytes, true));
}
}  // namespace

// A record that fails its CRC but whose data read whole is reported with its entry's id and
// loaded.
TEST_F(DwgWriterTest, ARecordThatFailsItsCrcIsReportedWithItsEntrysIdAndLoaded)
{
  const LineDrawing drawing = lineDrawing();
  DwgBytes bytes = drawing.bytes;
  const DwgRecordPlace place = dwgRecordPlace(dwgParse(bytes), drawing.line);
  ASSERT_TRUE(place.found);
  bytes[place.data + place.size] ^= 0x5A;

  RealDb db(false);
  DwgRecordingAudit audit;
  OdStreamBufPtr stream = dwgStreamOver(bytes);
  ASSERT_EQ(eOk, dwgErrorOf([&] { odDbReadStream(db.db(), stream.get(), false, &audit, OdString(), false); }));
  const std::string text = "(" + dwgNarrow(OdDbHandle(drawing.line).ascii()) + ")";
  EXPECT_EQ(1u, audit.containing(".dwg file|CRC does not match in Object " + text + "||").size());
  EXPECT_TRUE(audit.containing("Object " + text + "||Skip").empty());
  EXPECT_TRUE(audit.containing("has invalid data").empty());
  expectTheLineLoadedAndRecoveredClean(db, drawing, bytes);
}

// A record whose stored size passes the bytes before the object map is reported with its
// entry's id and read with the bytes left up to the map less its CRC: the line is kept. The
// sizes: one that runs into the map but stays within the file, and 32767 (the largest of one
// size word), which passes the whole file.
TEST_F(DwgWriterTest, ARecordWhoseSizePassesTheObjectMapIsResizedAndLoaded)
{
  const LineDrawing drawing = lineDrawing();
  const DwgWrittenFile file = dwgParse(drawing.bytes);
  const DwgRecordPlace place = dwgRecordPlace(file, drawing.line);
  ASSERT_TRUE(place.found);
  const size_t map = file.locators[2].seeker;
  const size_t fileSize = drawing.bytes.size();
  ASSERT_LT(place.data, map);
  ASSERT_LT(map + 8, fileSize);
  ASSERT_LT(fileSize, 32767u);
  ASSERT_EQ(place.offset + 2, place.data) << "one size word";
  const std::string text = "(" + dwgNarrow(OdDbHandle(drawing.line).ascii()) + ")";
  for (const size_t size : {map - place.data + 4, size_t(32767)}) {
    SCOPED_TRACE(size);
    DwgBytes bytes = drawing.bytes;
    bytes[place.offset] = OdUInt8(size);
    bytes[place.offset + 1] = OdUInt8(size >> 8);

    RealDb db(false);
    DwgRecordingAudit audit;
    OdStreamBufPtr stream = dwgStreamOver(bytes);
    ASSERT_EQ(eOk, dwgErrorOf([&] { odDbReadStream(db.db(), stream.get(), false, &audit, OdString(), false); }));
    EXPECT_EQ(1u, audit.containing(".dwg file|Object " + text + " has invalid size " + std::to_string(size) +
                                   "||Resize")
                      .size());
    EXPECT_TRUE(audit.containing("Object " + text + "||Skip").empty());
    expectTheLineLoadedAndRecoveredClean(db, drawing, bytes);
  }
}
