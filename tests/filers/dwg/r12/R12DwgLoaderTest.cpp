// The R12 loader on small files made here: table records and their names, the records R12
// marks as deleted, entity records whose values are out of the ordinary, and extended data.
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "database/entities/OdDbCircle.h"
#include "database/entities/OdDbEntity.h"
#include "database/filing/OdResBuf.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "database/symtab/OdDbVXTableRebuild.h"
#include "database/symtab/OdDbVXTableRecord.h"
#include "filers/dwg/OdStreamWithCrc.h"
#include "filers/dwg/r12/OdDwgR12FileLoader.h"
#include "runtime/OdError.h"
#include "runtime/OdMemoryStream.h"
#include "tests/filers/dxf/loader/DxfLoadSupport.h"

namespace {
// Little-endian pieces of records.
struct Bytes
{
  std::string b;
  // Only the low byte is kept, which lets i16 and i32 pass wider or negative values down unmasked.
  // The reference returned by each call lets a record be written as one chain in field order.
  Bytes& u8(int v)
  {
    b += char(v & 0xFF);
    return *this;
  }
  // Low byte first, so 205 becomes CD 00 and -1 becomes FF FF.
  Bytes& i16(int v) { return u8(v).u8(v >> 8); }
  // The 64-bit parameter takes file offsets without narrowing; the low half goes first, so 0x6BF
  // is written BF 06 00 00.
  Bytes& i32(OdInt64 v) { return i16(int(v & 0xFFFF)).i16(int((v >> 16) & 0xFFFF)); }
  // The double's bytes are copied in host order, so the result is little-endian only on a
  // little-endian machine.
  Bytes& f64(double v)
  {
    char raw[8];
    std::memcpy(raw, &v, 8);
    b.append(raw, 8);
    return *this;
  }
  // The field is n bytes wide whatever the name's length: a longer text is cut, a shorter one
  // filled with zeros. The record sizes in build() depend on this.
  Bytes& text(const std::string& s, size_t n)
  {
    std::string t = s.substr(0, n);
    t.resize(n, '\0');
    b += t;
    return *this;
  }
};

// An "AC1009" file: header with count 205 and its CRC, then the entity records, the block
// entities, and the tables (records given without their CRC bytes, which are added).
struct R12File
{
  // Indexed by the kR12...Table constants; build() writes entries 1 to 10 and passes over entry 0.
  // A record's position here is the zero-based index by which entities and the header refer to it.
  std::vector<std::string> tables[11];
  std::string entities, blocks;
  // Zero-based position in the layer table, not a name; nothing here checks it against the table,
  // so a test can set one that does not fit.
  OdInt16 clayer = 0;
  OdInt16 paperViewport = 0;  // the current viewport's number (header 0x635)

  // The length counts the whole record: 4 bytes of type, flags and length, 4 of layer and options,
  // the body and 2 of CRC. A circle's body of three doubles gives 4 + 4 + 24 + 2 = 34. The CRC is
  // taken last, over everything before it, so the length must already be right.
  static std::string record(int type, int flags, int layer, int options, const std::string& body)
  {
    Bytes r;
    r.u8(type).u8(flags).i16(int(4 + 4 + body.size() + 2)).i16(layer).i16(options);
    r.b += body;
    const OdUInt16 crc = odCrc16Update(0xC0C1, reinterpret_cast<const OdUInt8*>(r.b.data()), OdUInt32(r.b.size()));
    r.i16(crc);
    return r.b;
  }
  // Flag 0x80 marks the record as deleted in R12. The fields come to 1 + 32 + 2 + 2 + 2 = 39
  // bytes, two short of the 41 that build() gives a layer record.
  static std::string layer(const std::string& name, int flags = 0, int color = 7)
  {
    return Bytes().u8(flags).text(name, 32).i16(-1).i16(color).i16(32767).b;
  }
  static std::string style(const std::string& name)
  {
    return Bytes().u8(0).text(name, 32).i16(-1).f64(0).f64(1).f64(0).u8(0).f64(0.2).text("txt", 64).text("", 64).b;
  }
  // The offset counts from the start of the block entities, not of the file: 0 names the first
  // record in blocks.
  static std::string block(const std::string& name, OdInt32 offset)
  {
    return Bytes().u8(0).text(name, 32).i16(-1).i32(offset).i32(0).b;
  }
  static std::string appid(const std::string& name) { return Bytes().u8(0).text(name, 32).i16(-1).b; }
  // The viewport offset, unlike a block's, counts from the start of the file; -1 stands for no
  // viewport. The number is the table position of the record to link to, and 0 leaves the link
  // null.
  static std::string vx(const std::string& name, OdInt32 viewportOffset, OdInt16 number)
  {
    return Bytes().u8(0).text(name, 32).i16(-1).i32(viewportOffset).i16(number).b;
  }
  // A paper-space VIEWPORT record of the number (55 bytes).
  static std::string viewport(OdInt16 number)
  {
    // Flag 0x40 goes with the extra byte that follows the options, here 0x04 and a 16-bit value.
    // The length 55 is written by hand: 11 bytes up to the first double, 40 of doubles, 2 of
    // number and 2 of CRC. A change to the fields must change it too, as well as the offsets the
    // VX test works out from it.
    Bytes r;
    r.u8(24).u8(0x40).i16(55).i16(0).i16(0).u8(0x04).i16(1);
    r.f64(5).f64(5).f64(0).f64(10).f64(10).i16(number);
    const OdUInt16 crc = odCrc16Update(0xC0C1, reinterpret_cast<const OdUInt8*>(r.b.data()), OdUInt32(r.b.size()));
    return r.i16(crc).b;
  }

  // Lays the file out as header, entities, block entities, tables. Section offsets are known only
  // once the parts are appended, so the header starts as zeros and is filled in along the way.
  std::string build() const
  {
    // Record size by table index, CRC bytes included. It runs parallel to the array of header
    // positions below; those do not rise with the index (table 2 is at 0x4A, table 3 at 0x36), so
    // an entry must be changed in both at the same place.
    static const int sizes[11] = {0, 45, 191, 41, 198, 153, 109, 253, 37, 324, 43};
    static const int at[11] = {0, 0x2C, 0x4A, 0x36, 0x40, 0x54, 0x3EF, 0x500, 0x512, 0x522, 0x69F};
    // The header takes 0x6BF bytes, its CRC being the last two, so the first entity record is at
    // 0x6BF. Tests use that number directly.
    std::string file(0x6BF, '\0');
    std::memcpy(&file[0], "AC1009", 6);
    // Overwrites bytes in place and never grows the file, so the target range must already exist.
    const auto put = [&](size_t offset, const std::string& bytes) { std::memcpy(&file[offset], bytes.data(), bytes.size()); };
    put(0x11, Bytes().i16(205).b);
    const OdInt64 entitiesStart = OdInt64(file.size());
    file += entities;
    const OdInt64 entitiesEnd = OdInt64(file.size());
    const OdInt64 blocksStart = OdInt64(file.size());
    file += blocks;
    const OdInt64 blocksSize = OdInt64(blocks.size());
    // Six 32-bit fields from 0x14 on: start and end of the entities, start and size of the block
    // entities, then the file's length so far, where the tables will begin, and a zero. This must
    // run before the tables are appended, or that fifth value would move.
    put(0x14, Bytes().i32(entitiesStart).i32(entitiesEnd).i32(blocksStart).i32(blocksSize).i32(OdInt64(file.size())).i32(0).b);
    for (int t = 1; t <= 10; ++t) {
      const OdInt64 offset = OdInt64(file.size());
      for (const std::string& r : tables[t]) {
        std::string whole = r;
        // A layer record of 39 bytes becomes 41 here, the last two being zeros. A record longer
        // than its table's size would be cut.
        whole.resize(size_t(sizes[t]), '\0');
        file += whole;
      }
      // A table header is 10 bytes: record size, 32-bit count, 32-bit offset at +6. An empty table
      // gets offset 0 instead of the place where the next table starts.
      put(size_t(at[t]), Bytes().i16(sizes[t]).i32(OdInt64(tables[t].size())).i32(tables[t].empty() ? 0 : offset).b);
    }
    put(0x14A, Bytes().i16(clayer).b);
    put(0x635, Bytes().i16(paperViewport).b);
    put(0x132, Bytes().f64(1.0).b);
    // Comes after every other put, since the CRC covers all header bytes before 0x6BD; a field
    // written later would make the load fail.
    const OdUInt16 crc = odCrc16Update(0, reinterpret_cast<const OdUInt8*>(file.data()), 0x6BD);
    put(0x6BD, Bytes().i16(crc ^ 0x6718).b);
    return file;
  }
};

// The layer is an index into the layer table; the centre is fixed at (1, 2), without z.
std::string circle(int layer, double radius)
{
  return R12File::record(3, 0, layer, 0, Bytes().f64(1).f64(2).f64(radius).b);
}

class R12DwgLoaderTest : public DxfLoadTest
{
protected:
  OdDbSymbolTablePtr table(const OdDbObjectId& id) { return OdDbSymbolTable::castFrom(id.openObject().get()); }
  // Names come in the iterator's order; tests only ask whether one is present.
  std::vector<std::string> names(const OdDbObjectId& id)
  {
    std::vector<std::string> out;
    for (OdDbSymbolTableIteratorPtr it = table(id)->newIterator(); !it->done(); it->step())
      out.push_back(it->getRecord()->getName().ansiChars());
    return out;
  }
  // Entities come in drawing order, which lets tests pick them by the position they had in the
  // file. An object that is no entity would leave a null pointer in the list.
  std::vector<OdDbEntityPtr> modelEntities()
  {
    std::vector<OdDbEntityPtr> out;
    OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(drawing->db()->getModelSpaceId().openObject().get());
    for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step())
      out.push_back(OdDbEntity::castFrom(it->objectId().openObject().get()));
    return out;
  }
  bool has(const std::vector<std::string>& list, const char* name)
  {
    for (const std::string& n : list)
      if (n == name) return true;
    return false;
  }
};

TEST_F(R12DwgLoaderTest, AFileMadeHereLoadsWithItsCrcsChecked)
{
  R12File file;
  file.tables[kR12LayerTable] = {R12File::layer("0"), R12File::layer("WALLS", 0, 3)};
  file.entities = circle(1, 2.0);
  ASSERT_EQ(0, load(file.build())) << warnings();
  const auto entities = modelEntities();
  ASSERT_EQ(1u, entities.size());
  OdDbCirclePtr c = OdDbCircle::castFrom(entities[0].get());
  ASSERT_FALSE(c.isNull());
  EXPECT_EQ(2.0, c->radius());
  EXPECT_EQ(OdString(OD_T("WALLS")), c->layer());
  // One changed byte of the record is caught by its CRC.
  std::string damaged = file.build();
  // The record's body starts at byte 8, so byte 12 lies inside the centre's x: type and length
  // stay readable and only the CRC can tell.
  damaged[0x6BF + 12] ^= 1;
  EXPECT_EQ(int(eCRCDoesNotMatch), load(damaged));
}

TEST_F(R12DwgLoaderTest, RecordNamesAreMadeUniqueAndEmptyNamesGetTheirIndex)
{
  const struct
  {
    const char* name;
    int firstFlags;
    bool reported;
  } cases[] = {
      {"plain duplicate: the second record is renamed", 0, true},
      {"the first is deleted in R12: it takes the new name", 0x80, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    R12File file;
    // Both WALLS records are used by a circle, so the one deleted in R12 is kept too and the names
    // must clash. The suffix is 2 in both cases, because the clash is found at the record with
    // index 2, whichever of the two is renamed.
    file.tables[kR12LayerTable] = {R12File::layer("0"), R12File::layer("WALLS", c.firstFlags), R12File::layer("WALLS")};
    // The unnamed style is at index 3, hence $TEMP_REC3 below.
    file.tables[kR12TextStyleTable] = {R12File::style("STANDARD"), R12File::style("A"), R12File::style("B"),
                                       R12File::style("")};
    file.entities = circle(1, 1.0) + circle(2, 1.0);
    // Loaded with recovery, as the test also looks for the printed report of the duplicate.
    ASSERT_EQ(0, load(file.build(), true)) << warnings();
    const auto layers = names(drawing->db()->getLayerTableId());
    EXPECT_TRUE(has(layers, "WALLS"));
    // The new name carries the index of the second record.
    EXPECT_TRUE(has(layers, "WALLS_2"));
    // The circle on the first WALLS record: it keeps the name unless it was deleted in R12.
    const auto entities = modelEntities();
    ASSERT_EQ(2u, entities.size());
    EXPECT_EQ(OdString(c.firstFlags ? OD_T("WALLS_2") : OD_T("WALLS")), entities[0]->layer());
    bool reported = false;
    for (const std::string& line : drawing->printed) reported |= line.find("Duplicate record name \"WALLS\"") != std::string::npos;
    EXPECT_EQ(c.reported, reported);
    EXPECT_TRUE(has(names(drawing->db()->getTextStyleTableId()), "$TEMP_REC3"));
  }
}

TEST_F(R12DwgLoaderTest, DeletedRecordsSurviveOnlyWhenReferred)
{
  R12File file;
  file.tables[kR12LayerTable] = {R12File::layer("0"), R12File::layer("GONE", 0x80), R12File::layer("KEPT", 0x80)};
  // Layer index 2 is KEPT; nothing refers to GONE at index 1.
  file.entities = circle(2, 1.0);
  ASSERT_EQ(0, load(file.build())) << warnings();
  const auto layers = names(drawing->db()->getLayerTableId());
  EXPECT_FALSE(has(layers, "GONE"));
  EXPECT_TRUE(has(layers, "KEPT"));
}

TEST_F(R12DwgLoaderTest, OutOfTheOrdinaryEntityValues)
{
  R12File file;
  file.tables[kR12LayerTable] = {R12File::layer("0")};
  file.tables[kR12BlockTable] = {R12File::block("B", 0)};
  file.tables[kR12RegAppTable] = {R12File::appid("ACAD")};
  file.blocks = R12File::record(12, 0, 0, 0, Bytes().f64(0).f64(0).b) + R12File::record(13, 0, 0, 0, "");
  // A negative radius; a multiple insert whose column count is 0; extended data that starts
  // with a 1070 item (not taken) and one whose 1002 item holds 5 (a closing brace).
  const std::string xdataIgnored = Bytes().u8(70).i16(5).b;
  // An item's code is its group code less 1000. Code 1 carries an index into the application
  // table, here 0 for ACAD, and code 2 a brace, where 5 rather than 0 or 1 is read as closing.
  const std::string xdataTaken = Bytes().u8(1).i16(0).u8(2).u8(5).b;
  const auto withXData = [](const std::string& items) {
    // With flag 0x40 the extra byte 0x02 announces extended data: a 16-bit size and the items, all
    // placed before the circle's own values.
    return R12File::record(3, 0x40, 0, 0, Bytes().u8(0x02).i16(int(items.size())).b + items + Bytes().f64(0).f64(0).f64(1).b);
  };
  // The insert's body is block index 0, the point (5, 5) and the column count that option 0x10
  // goes with. The class stays AcDbMInsertBlock even though that count is 0.
  file.entities = circle(0, -2.5) + R12File::record(14, 0, 0, 0x10, Bytes().i16(0).f64(5).f64(5).i16(0).b) +
                  withXData(xdataIgnored) + withXData(xdataTaken);
  ASSERT_EQ(0, load(file.build())) << warnings();
  const auto entities = modelEntities();
  ASSERT_EQ(4u, entities.size());
  EXPECT_EQ(0.0, OdDbCircle::castFrom(entities[0].get())->radius());
  EXPECT_EQ(OdString(OD_T("AcDbMInsertBlock")), entities[1]->isA()->getClassName());
  EXPECT_TRUE(entities[2]->xData().isNull());
  OdResBufPtr items = entities[3]->xData(OD_T("ACAD"));
  ASSERT_FALSE(items.isNull());
  // The first item is the application's name, so the brace is the one after it.
  ASSERT_FALSE(items->next().isNull());
  EXPECT_EQ(1002, items->next()->restype());
  EXPECT_EQ(OdString(OD_T("}")), items->next()->getString());
}

TEST_F(R12DwgLoaderTest, APolylineWithoutSequenceEndEndsTheList)
{
  R12File file;
  file.tables[kR12LayerTable] = {R12File::layer("0")};
  const std::string vertex = R12File::record(20, 0, 0, 0, Bytes().f64(1).f64(1).b);
  file.entities = circle(0, 1) + R12File::record(19, 0, 0, 0, "") + vertex + vertex + circle(0, 1);
  EXPECT_EQ(0, load(file.build())) << warnings();
  // The circle after the vertices cannot be one of them: the list ends after the polyline.
  EXPECT_EQ(2u, modelEntities().size());
  // The same polyline with the section ending right after its vertices: running out of records
  // must close it just as a foreign record does.
  file.entities = circle(0, 1) + R12File::record(19, 0, 0, 0, "") + vertex + vertex;
  EXPECT_EQ(0, load(file.build())) << warnings();
  EXPECT_EQ(2u, modelEntities().size());
}

TEST_F(R12DwgLoaderTest, AHeaderIndexBeyondTheTableLeavesTheCurrentLayer)
{
  R12File file;
  file.tables[kR12LayerTable] = {R12File::layer("0"), R12File::layer("A"), R12File::layer("B")};
  // Three layers have the indices 0 to 2, so 5 names none and the load still succeeds with layer 0
  // current.
  file.clayer = 5;
  ASSERT_EQ(0, load(file.build())) << warnings();
  OdDbLayerTableRecordPtr current =
      OdDbLayerTableRecord::castFrom(OdDbDatabaseImpl::getImpl(drawing->db())->getCLAYER().openObject().get());
  ASSERT_FALSE(current.isNull());
  EXPECT_EQ(OdString(OD_T("0")), current->getName());
  // The last valid index shows that the header field is read at all; without it the check above
  // would pass on a loader that ignores it.
  file.clayer = 2;
  ASSERT_EQ(0, load(file.build())) << warnings();
  current = OdDbLayerTableRecord::castFrom(OdDbDatabaseImpl::getImpl(drawing->db())->getCLAYER().openObject().get());
  EXPECT_EQ(OdString(OD_T("B")), current->getName());
}

// Two paper-space viewports with their VX records: the second record's number names the
// table position of the record it links to, and the header's viewport number picks the
// current record. Saved as R12 DWG and read again, the link and the current record stay, and
// each VX record points to its viewport's record.
TEST_F(R12DwgLoaderTest, VxRecordsLinkByTheirNumberAndTheHeaderNamesTheCurrentOne)
{
  R12File file;
  file.tables[kR12LayerTable] = {R12File::layer("0")};
  file.entities = R12File::viewport(1) + R12File::viewport(2);
  // The viewports must stay the first entities: the offsets are the header's length, 0x6BF, and
  // one record of 55 bytes further. The third record's number 1 links it to the second.
  file.tables[kR12VxTable] = {R12File::vx("", -1, 0), R12File::vx("", 0x6BF, 0), R12File::vx("", 0x6BF + 55, 1)};
  file.paperViewport = 2;
  std::string bytes = file.build();
  // Round 0 reads the file made here, saves it and checks the saved bytes; round 1 puts those
  // bytes through the same checks on the loaded records.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "made here" : "saved and read again");
    ASSERT_EQ(0, load(bytes)) << warnings();
    OdDbDatabaseImpl* db = OdDbDatabaseImpl::getImpl(drawing->db());
    std::vector<OdDbVXTableRecordPtr> records;
    for (OdDbSymbolTableIteratorPtr it = table(db->m_tableIds[kVXTable])->newIterator(); !it->done(); it->step())
      records.push_back(OdDbVXTableRecord::castFrom(it->getRecord().get()));
    ASSERT_EQ(3u, records.size());
    EXPECT_TRUE(records[0]->viewportId().isNull());
    ASSERT_FALSE(records[1]->viewportId().isNull());
    ASSERT_FALSE(records[2]->viewportId().isNull());
    EXPECT_TRUE(records[1]->nextId().isNull());
    EXPECT_EQ(records[1]->objectId(), records[2]->nextId());
    // Header number 2 matches the second VIEWPORT record, to which the VX record at position 2
    // points.
    EXPECT_EQ(records[2]->objectId(), odDbFirstVxRecordId(drawing->db()));
    EXPECT_EQ(OdString(OD_T("1")), records[1]->getName());
    if (round == 1) break;
    OdMemoryStreamPtr out = OdMemoryStream::createNew();
    odDbWriteStream(drawing->db(), out.get(), {kDbSaveDwg, 16, false, 16});
    bytes.assign(size_t(out->length()), '\0');
    // Writing leaves the stream at its end, so it is moved back before reading.
    out->seek(0, kOdSeekFromStart);
    out->getBytes(&bytes[0], OdUInt32(bytes.size()));
    ASSERT_EQ(2, OdUInt8(bytes[0x635])) << "the current viewport's number";
    // The VX records in the file point to the two VIEWPORT records.
    const size_t vxAt = OdUInt32(OdUInt8(bytes[0x69F + 6]) | OdUInt8(bytes[0x69F + 7]) << 8 |
                                 OdUInt8(bytes[0x69F + 8]) << 16 | OdUInt8(bytes[0x69F + 9]) << 24);
    // Starts at 1 because the record at position 0 has no viewport.
    for (int i = 1; i <= 2; ++i) {
      // Records are 43 bytes apart, and the viewport offset follows 1 + 32 + 2 = 35 bytes of
      // flags, name and a 16-bit field.
      const size_t field = vxAt + size_t(i) * 43 + 35;
      const size_t viewportAt = OdUInt32(OdUInt8(bytes[field]) | OdUInt8(bytes[field + 1]) << 8 |
                                         OdUInt8(bytes[field + 2]) << 16 | OdUInt8(bytes[field + 3]) << 24);
      // Must stop the test, since the next line indexes the bytes with this offset.
      ASSERT_LT(viewportAt, bytes.size());
      EXPECT_EQ(24, OdUInt8(bytes[viewportAt])) << "VX record " << i;
    }
  }
}

}  // namespace
