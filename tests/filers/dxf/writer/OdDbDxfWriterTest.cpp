// The DXF file layout as the writer lays it out: sections, tables and blocks per release,
// CLASS records, the preview, the OBJECTS queue, group-code widths of binary files and the
// DXF-out events.
#include "filers/dxf/writer/OdDbDxfWriter.h"
#include <cstdio>
#include <map>
#include <set>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbFileAccess.h"
#include "database/core/database/OdRxEvent.h"
#include "database/core/io/OdDbReadDriver.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "database/entities/OdDbArc.h"
#include "database/entities/OdDbCircle.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbSpline.h"
#include "database/entities/OdDbXline.h"
#include "database/hatches/OdDbHatch.h"
#include "database/objects/OdDbXrecord.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbProxyData.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "geometry/OdGeKnotVector.h"
#include "runtime/OdError.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/support/RealDbFixture.h"
#include "tests/filers/dxf/writer/DxfWriterTestSupport.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odDbDxfWriterTestFile {

namespace {
// One row of expected file layout. The names are kept as one blank-separated string, so a missing,
// extra or misplaced section or table shows as a readable text difference.
struct ReleaseCase
{
  OdInt32 release;
  const char* sections;  // in file order, with a preview present
  const char* tables;
};
// The rows fix where the layout changes: VPORT and UCS join at 13, APPID and DIMSTYLE at 16,
// CLASSES, OBJECTS and BLOCK_RECORD at 19, THUMBNAILIMAGE at 23. A change of order within a row
// fails the test too.
const ReleaseCase kReleases[] = {
    {9, "HEADER TABLES BLOCKS ENTITIES", "LTYPE LAYER STYLE VIEW"},
    {11, "HEADER TABLES BLOCKS ENTITIES", "LTYPE LAYER STYLE VIEW"},
    {13, "HEADER TABLES BLOCKS ENTITIES", "VPORT LTYPE LAYER STYLE VIEW UCS"},
    {16, "HEADER TABLES BLOCKS ENTITIES", "VPORT LTYPE LAYER STYLE VIEW UCS APPID DIMSTYLE"},
    {19, "HEADER CLASSES TABLES BLOCKS ENTITIES OBJECTS",
     "VPORT LTYPE LAYER STYLE VIEW UCS APPID DIMSTYLE BLOCK_RECORD"},
    {21, "HEADER CLASSES TABLES BLOCKS ENTITIES OBJECTS",
     "VPORT LTYPE LAYER STYLE VIEW UCS APPID DIMSTYLE BLOCK_RECORD"},
    {23, "HEADER CLASSES TABLES BLOCKS ENTITIES OBJECTS THUMBNAILIMAGE",
     "VPORT LTYPE LAYER STYLE VIEW UCS APPID DIMSTYLE BLOCK_RECORD"},
    {25, "HEADER CLASSES TABLES BLOCKS ENTITIES OBJECTS THUMBNAILIMAGE",
     "VPORT LTYPE LAYER STYLE VIEW UCS APPID DIMSTYLE BLOCK_RECORD"},
    {27, "HEADER CLASSES TABLES BLOCKS ENTITIES OBJECTS THUMBNAILIMAGE",
     "VPORT LTYPE LAYER STYLE VIEW UCS APPID DIMSTYLE BLOCK_RECORD"},
    {29, "HEADER CLASSES TABLES BLOCKS ENTITIES OBJECTS THUMBNAILIMAGE",
     "VPORT LTYPE LAYER STYLE VIEW UCS APPID DIMSTYLE BLOCK_RECORD"},
};

// Joins with single blanks and none at the ends, so {"HEADER", "TABLES"} gives "HEADER TABLES" and
// an empty list gives an empty string.
std::string joined(const std::vector<std::string>& words)
{
  std::string out;
  for (const std::string& w : words) out += (out.empty() ? "" : " ") + w;
  return out;
}

// The group-2 names of the TABLE records of the TABLES section.
std::string tableNames(const std::vector<DxfGroup>& tables)
{
  std::vector<std::string> names;
  // The bound is written i + 1 < size() because size() - 1 would wrap around for an empty section.
  // A name counts only when its group 2 directly follows the TABLE group.
  for (size_t i = 0; i + 1 < tables.size(); ++i)
    if (tables[i].code == 0 && tables[i].value == "TABLE" && tables[i + 1].code == 2) names.push_back(tables[i + 1].value);
  return joined(names);
}

// Counts by group 0 alone. The name of the BLOCK_RECORD table, for instance, stands in a group 2
// and so does not add to the number of BLOCK_RECORD records.
int count(const std::vector<DxfGroup>& groups, const std::string& type)
{
  int n = 0;
  for (const DxfGroup& g : groups)
    if (g.code == 0 && g.value == type) ++n;
  return n;
}

// Records of the type whose group 67 says paper space.
int paperCount(const std::vector<DxfGroup>& groups, const std::string& type)
{
  int n = 0;
  for (size_t i = 0; i < groups.size(); ++i) {
    if (groups[i].code != 0 || groups[i].value != type) continue;
    // The scan ends at the next group 0, so a group 67 of a following record is never credited to
    // this one.
    for (size_t j = i + 1; j < groups.size() && groups[j].code != 0; ++j)
      if (groups[j].code == 67 && groups[j].value == "1") ++n;
  }
  return n;
}

const OdUInt8 kPreview[3] = {1, 2, 3};
}  // namespace

// Saves one drawing in ten releases, as text and as binary, and compares the groups read back with
// kReleases and with block and entity counts taken from the drawing.
TEST_F(DxfWriterTest, EachReleaseHasItsSectionsTablesAndBlocksInOrder)
{
  RealDb rdb;
  OdDbDatabase* db = rdb.db();
  dxfSampleDrawing(db);
  db->setPreviewBitmap(kPreview, 3);
  // Counted before the first save, from the drawing itself. It serves as the expected number for
  // releases up to 16, whose files have no BLOCK_RECORD table to count.
  const int blockRecords = dxfBlockRecordCount(db);
  int furtherLayouts = 0;
  {
    // The inner scope lets go of the block table and its records before the saves start.
    OdSmartPtr<OdDbSymbolTable> table = db->getBlockTableId().openObject(OdDbObject::kForRead);
    for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
      OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(it->getRecord().get());
      const OdDbObjectId id = it->getRecordId();
      // Model space and the first paper space are layouts as well, so they are ruled out by id.
      // What remains are the layouts whose blocks releases up to 16 leave out.
      if (!block.isNull() && block->isLayout() && id != db->getModelSpaceId() && id != db->getPaperSpaceId())
        ++furtherLayouts;
    }
  }
  // The block counts below lean on this number: with no further layout, the term for releases up
  // to 16 would be zero and prove nothing.
  ASSERT_EQ(1, furtherLayouts) << "the sample drawing's second layout";
  for (const ReleaseCase& c : kReleases)
    for (bool binary : {false, true}) {
      SCOPED_TRACE(std::to_string(c.release) + (binary ? " binary" : " text"));
      const std::vector<DxfGroup> groups = dxfGroupsOfFile(dxfSave(db, c.release, binary, 16, true));
      // Stops here on an empty result, because groups.back() below needs at least one group.
      ASSERT_FALSE(groups.empty());
      EXPECT_EQ(c.sections, joined(dxfSectionNames(groups)));
      EXPECT_EQ("EOF", groups.back().value);
      EXPECT_EQ(c.tables, tableNames(dxfSection(groups, "TABLES")));
      // Up to R10 the two layout blocks are left out; their entities go to ENTITIES, paper
      // space only from R11 on.
      const std::vector<DxfGroup> blocks = dxfSection(groups, "BLOCKS");
      // From R13 on, each record of the block table has its block (R14 and older hold one
      // paper space only: the conversion has taken the others away); R12 and older hold
      // neither the blocks of the further layouts.
      const int layouts = (c.release <= 13 ? 2 : 0) + (c.release <= 16 ? furtherLayouts : 0);
      // With the one further layout, 2 + 1 = 3 blocks are taken off up to release 13, 0 + 1 = 1 at
      // release 16 and none later. From 19 on the number comes from the written file, since the
      // conversion may have dropped paper spaces that the drawing in memory still has.
      const int records = c.release > 16 ? count(dxfSection(groups, "TABLES"), "BLOCK_RECORD") : blockRecords;
      EXPECT_EQ(records - layouts, count(blocks, "BLOCK"));
      EXPECT_EQ(records - layouts, count(blocks, "ENDBLK"));
      EXPECT_EQ(1, count(blocks, "LINE")) << "the line of the block PART only";
      const std::vector<DxfGroup> entities = dxfSection(groups, "ENTITIES");
      // Two lines lie in model space and one in paper space. Up to release 13 the paper space line
      // is not written, which leaves 2 here and 0 in the next check.
      EXPECT_EQ(c.release <= 13 ? 2 : 3, count(entities, "LINE"));
      EXPECT_EQ(c.release <= 13 ? 0 : 1, paperCount(entities, "LINE"));
      EXPECT_EQ(1, count(entities, "CIRCLE"));
    }
}

TEST_F(DxfWriterTest, ThePreviewGoesInChunksOf127BytesAndAnEmptyOneIsLeftOut)
{
  RealDb rdb;
  OdDbDatabase* db = rdb.db();
  struct PreviewCase
  {
    // Size of the preview in bytes, which is also the number expected in group 90.
    OdUInt32 size;
    // Bytes expected in each group 310, in file order; empty when the whole section must be
    // missing.
    std::vector<size_t> chunks;
  };
  // 127 and 128 sit on both sides of the chunk limit: the first fills one chunk exactly and must
  // not be followed by an empty one, the second spills a single byte. 300 splits into 127 + 127 +
  // 46.
  const PreviewCase cases[] = {{0, {}}, {1, {1}}, {127, {127}}, {128, {127, 1}}, {300, {127, 127, 46}}};
  for (const PreviewCase& c : cases) {
    SCOPED_TRACE(c.size);
    std::vector<OdUInt8> bytes(c.size);
    // Cut to a byte, the pattern repeats only after 256 steps, so chunks that are swapped or
    // written twice change the hex text: the first chunk starts with 0, the second with 127 * 7 =
    // 889, which is 121 as a byte.
    for (OdUInt32 i = 0; i < c.size; ++i) bytes[i] = OdUInt8(i * 7);
    db->setPreviewBitmap(bytes.data(), c.size);
    // 23 is the lowest release in kReleases that has a THUMBNAILIMAGE section.
    const std::vector<DxfGroup> groups = dxfGroupsOfFile(dxfSave(db, 23, false, 16, true));
    const std::vector<DxfGroup> section = dxfSection(groups, "THUMBNAILIMAGE");
    if (c.chunks.empty()) {
      EXPECT_TRUE(section.empty());
      continue;
    }
    ASSERT_FALSE(section.empty());
    // The total length comes first, in group 90; the loop below therefore starts at index 1 and
    // expects nothing but group 310.
    EXPECT_EQ(90, section[0].code);
    EXPECT_EQ(std::to_string(c.size), section[0].value);
    std::string hex;
    std::vector<size_t> chunks;
    for (size_t i = 1; i < section.size(); ++i) {
      EXPECT_EQ(310, section[i].code);
      // Two hex digits stand for one byte, so a full chunk of 127 bytes is a text of 254
      // characters.
      chunks.push_back(section[i].value.size() / 2);
      hex += section[i].value;
    }
    EXPECT_EQ(c.chunks, chunks);
    static const char kDigits[] = "0123456789ABCDEF";
    std::string expected;
    // High digit first and in capitals: the byte 0x1C becomes "1C". The chunks are compared as one
    // joined text, which shows that no byte is lost at a seam.
    for (OdUInt8 b : bytes) expected += std::string{kDigits[b >> 4], kDigits[b & 15]};
    EXPECT_EQ(expected, hex);
  }
}

// Registers one unknown class with the flags 0x8001, then compares its complete CLASS record,
// codes and values in order, for releases on both sides of the two format changes.
TEST_F(DxfWriterTest, ClassRecordsCarryTheReleasesFlagsAndTheProxyAndEntityMarks)
{
  RealDb rdb;
  OdDbDatabase* db = rdb.db();
  // A class the kit does not know, kept by the drawing as a proxy class.
  OdProxyClassPtr unknown =
      OdProxyClass::create(OdString(u"AcDbThing"), OdString(u"THING"), OdString(u"ThingApp"), 0x8001, true);
  db->classDictionary()->insertOrReplace(OdString(u"AcDbThing"), unknown.get());
  struct ClassCase
  {
    OdInt32 release;
    // Text expected in group 90. 0x8001 is 32769 and release 19 writes it whole; from 21 on the
    // bit 0x8000 is gone and 1 is left.
    const char* flags;
    // Whether the record has a group 91, which the cases expect from release 25 on.
    bool count;
  };
  const ClassCase cases[] = {{19, "32769", false}, {21, "1", false}, {23, "1", false}, {25, "1", true}, {29, "1", true}};
  for (const ClassCase& c : cases) {
    SCOPED_TRACE(c.release);
    const std::vector<DxfGroup> classes = dxfSection(dxfGroupsOfFile(dxfSave(db, c.release, false)), "CLASSES");
    size_t at = 0;
    while (at < classes.size() && !(classes[at].code == 1 && classes[at].value == "THING")) ++at;
    // Without this stop a missing class would send the loop below past the end of the section.
    ASSERT_LT(at, classes.size());
    std::string record;
    // The search stopped at group 1, so the record starts one group earlier, at its group 0. That
    // first group 0 has to be let through by its index, while the next one ends the record.
    for (size_t i = at - 1; i < classes.size() && (i == at - 1 || classes[i].code != 0); ++i)
      record += std::to_string(classes[i].code) + "=" + classes[i].value + " ";
    // For release 25 the text is "0=CLASS 1=THING 2=AcDbThing 3=ThingApp 90=1 91=1 280=1 281=1 ",
    // with the blank at the end that the loop leaves.
    EXPECT_EQ(std::string("0=CLASS 1=THING 2=AcDbThing 3=ThingApp 90=") + c.flags + " " + (c.count ? "91=1 " : "") +
                  "280=1 281=1 ",
              record);
  }
  // A class the kit knows is no proxy, and an object class no entity.
  EXPECT_FALSE(odClassWasProxy(OdDbLine::desc()));
  EXPECT_TRUE(odClassWasProxy(unknown.get()));
  // The item class id tells entities from other objects: 0x1F2 for the line, 0x1F3 for the
  // database class.
  EXPECT_EQ(0x1F2, odClassItemClassId(OdDbLine::desc()));
  EXPECT_EQ(0x1F3, odClassItemClassId(OdDbDatabase::desc()));
}

TEST_F(DxfWriterTest, ObjectsStartWithTheNamedObjectsDictionaryAndEveryRecordIsWrittenOnce)
{
  RealDb rdb;
  OdDbDatabase* db = rdb.db();
  dxfSampleDrawing(db);
  char nod[32];
  // Handles appear in DXF as capital hex digits without leading zeros, so the expected text is
  // made in the same form.
  std::snprintf(nod, sizeof nod, "%llX", static_cast<unsigned long long>(OdUInt64(db->getNamedObjectsDictionaryId().getHandle())));
  // These are the releases of kReleases that have an OBJECTS section.
  for (OdInt32 release : {19, 21, 23, 25, 27, 29}) {
    SCOPED_TRACE(release);
    const std::vector<DxfGroup> groups = dxfGroupsOfFile(dxfSave(db, release, true));
    const std::vector<DxfGroup> objects = dxfSection(groups, "OBJECTS");
    ASSERT_GE(objects.size(), 2u);
    EXPECT_EQ("DICTIONARY", objects[0].value);
    EXPECT_EQ(5, objects[1].code);
    EXPECT_EQ(nod, objects[1].value);
    // Every record's handle once in the file, and every owned object among them.
    std::set<std::string> handles;
    std::vector<std::string> owned;
    for (size_t i = 0; i + 1 < groups.size(); ++i) {
      // DIMSTYLE records carry their handle in group 105 instead of 5. Only a group directly after
      // group 0 is looked at, so a TABLE record, which has its name first, is not covered by this
      // check.
      if (groups[i].code == 0 && (groups[i + 1].code == 5 || groups[i + 1].code == 105)) {
        EXPECT_TRUE(handles.insert(groups[i + 1].value).second) << groups[i + 1].value << " written twice";
      }
      // Groups 350 to 369 are the owning references, soft and then hard; "0" is the null handle
      // and names no object.
      if (groups[i].code >= 350 && groups[i].code <= 369 && groups[i].value != "0") owned.push_back(groups[i].value);
    }
    // Checked after the whole file is read, because an owner can name objects that are written
    // after it.
    for (const std::string& h : owned) EXPECT_EQ(1u, handles.count(h)) << "owned object " << h << " not written";
  }
}

TEST_F(DxfWriterTest, BinaryGroupCodesTakeOneByteUpToR12AndTwoFromR13)
{
  RealDb rdb;
  // Two releases on each side of the change in width.
  for (OdInt32 release : {9, 16, 19, 29}) {
    SCOPED_TRACE(release);
    const std::string bytes = dxfSave(rdb.db(), release, true);
    ASSERT_GT(bytes.size(), 32u);
    // The sentinel is 18 letters and blanks, CR, LF and 0x1A, 21 bytes in all, and a closing zero
    // makes 22. The zero is added separately because the string is built with an explicit length.
    EXPECT_EQ(std::string("AutoCAD Binary DXF\r\n\x1A", 21) + '\0', bytes.substr(0, 22));
    // Group 0 "SECTION" first.
    const size_t text = release <= 18 ? 23 : 24;
    EXPECT_EQ(0, bytes[22]);
    if (release > 18) {
      EXPECT_EQ(0, bytes[23]);
    }
    // Strings in a binary file end with a zero byte, hence 8 bytes for the 7 letters.
    EXPECT_EQ(std::string("SECTION", 7) + '\0', bytes.substr(text, 8));
  }
}

namespace {
// Adds one word for each event to a single text, so a comparison shows order, repeats and missing
// events at once.
class DxfOutLog : public OdRxEventReactor
{
public:
  void beginDxfOut(OdDbDatabase*) override { log += "begin "; }
  void abortDxfOut(OdDbDatabase*) override { log += "abort "; }
  void dxfOutComplete(OdDbDatabase*) override { log += "complete "; }
  std::string log;
};

// Takes the first kilobyte, then fails every write.
class FailingStream : public OdStreamBuf
{
public:
  OdUInt64 tell() override { return m_length; }
  OdUInt64 length() override { return m_length; }
  OdUInt64 seek(OdInt64, OdInt32) override { return m_length; }
  // Goes through putBytes so that single bytes count towards the same limit.
  void putByte(OdUInt8 value) override { putBytes(&value, 1); }
  void putBytes(const void*, OdUInt32 count) override
  {
    // Tested before the length grows: at 1000 bytes a write of 24 still fits, while one of 25
    // throws and leaves the length at 1000.
    if (m_length + count > 1024) throw OdError(eFileWriteError);
    m_length += count;
  }

private:
  OdUInt64 m_length = 0;
};
}  // namespace

TEST_F(DxfWriterTest, ReactorsHearTheWriteBeginAndCompleteOrAbort)
{
  // The event service may already be running for other tests. It is started, and stopped at the
  // end, only if this test found none.
  const bool started = odRxEvent().isNull();
  if (started) odRxEventInit();
  OdRxEventPtr service = odRxEvent();
  ASSERT_FALSE(service.isNull());
  // The reactor lives on the stack while the service keeps it in its list, so it has to be removed
  // before this function returns.
  OdStaticRxObject<DxfOutLog> reactor;
  service->addReactor(&reactor);
  {
    RealDb rdb;
    dxfSave(rdb.db(), 29, false);
    EXPECT_EQ("begin complete ", reactor.log);
    // A stream that fails in the middle of the file stops the write.
    reactor.log.clear();
    OdStaticRxObject<FailingStream> failing;
    // The error must reach the caller and not be swallowed by the write; the log then has to show
    // an abort and no completion.
    EXPECT_THROW(rdb.db()->writeStream(&failing, kDbSaveDxf, 29, false, 16), OdError);
    EXPECT_EQ("begin abort ", reactor.log);
  }
  service->removeReactor(&reactor);
  // The reference is given up before the service is shut down.
  service.release();
  if (started) odRxEventUninit();
}

// Enters one xrecord in the root dictionary and again in a dictionary below it, so the writer
// meets the same object by two ways.
TEST_F(DxfWriterTest, AnObjectOfTwoOwnersIsWrittenOnceAndTheHostWarned)
{
  RealDb rdb;
  OdDbDatabase* db = rdb.db();
  OdDbObjectId shared, second;
  {
    OdDbDictionaryPtr root = db->getNamedObjectsDictionaryId().openObject(OdDbObject::kForWrite);
    OdDbXrecordPtr xrecord = OdDbXrecord::createObject();
    shared = root->setAt(OdString(u"SHARED"), xrecord.get());
    OdDbDictionaryPtr other = OdDbDictionary::createObject();
    second = root->setAt(OdString(u"OTHER"), other.get());
    other->setAt(OdString(u"AGAIN"), xrecord.get());
  }
  ASSERT_FALSE(shared.isNull());
  // Drops what building the drawing may have reported, so that the count below is that of the save
  // alone.
  rdb.warnings.clear();
  const std::vector<DxfGroup> objects = dxfSection(dxfGroupsOfFile(dxfSave(db, 29, false)), "OBJECTS");
  char handle[32];
  std::snprintf(handle, sizeof handle, "%llX", static_cast<unsigned long long>(OdUInt64(shared.getHandle())));
  int written = 0;
  for (size_t i = 0; i + 1 < objects.size(); ++i)
    if (objects[i].code == 0 && objects[i + 1].code == 5 && objects[i + 1].value == handle) ++written;
  EXPECT_EQ(1, written);
  // Stops unless there is exactly one warning, since the next line reads the first element.
  ASSERT_EQ(1u, rdb.warnings.size());
  EXPECT_NE(std::string::npos, rdb.warnings[0].find(handle)) << rdb.warnings[0];
}

// Another writer's DWG has a dictionary entry name a symbol table (the root dictionary's
// ACAD_COLOR naming the VX table): the entry keeps its handle, and tables and their records
// stay where tables go: in TABLES once, and the VX table, which DXF has no section for, nowhere.
TEST_F(DxfWriterTest, ADictionaryEntryNamingASymbolTableLeavesTheTableInTables)
{
  RealDb rdb;
  OdDbDatabase* db = rdb.db();
  const OdDbObjectId layers = db->getLayerTableId();
  OdDbObjectId layerZero;
  {
    OdDbSymbolTablePtr table = layers.openObject(OdDbObject::kForWrite);
    // The handle of the first record in the layer table, whichever it is, stands for a table
    // record in the checks below.
    layerZero = table->newIterator()->getRecordId();
    OdDbObjectPtr record = layerZero.openObject(OdDbObject::kForWrite);
    OdDbDictionaryPtr root = db->getNamedObjectsDictionaryId().openObject(OdDbObject::kForWrite);
    // The entries as such a file's load leaves them: the objects keep their owners.
    OdDbObjectPtr vx = odDbVxTableId(db).openObject(OdDbObject::kForWrite);
    ASSERT_FALSE(vx.isNull());
    // The owners are noted before setAt and put back afterwards, leaving entries that name the
    // objects without owning them.
    const OdDbObjectId tableOwner = table->ownerId(), recordOwner = record->ownerId(), vxOwner = vx->ownerId();
    root->setAt(OdString(u"A_TABLE"), table.get());
    root->setAt(OdString(u"A_LAYER"), record.get());
    root->setAt(OdString(u"ACAD_COLOR"), vx.get());
    table->setOwnerId(tableOwner);
    record->setOwnerId(recordOwner);
    vx->setOwnerId(vxOwner);
  }
  const auto hex = [](const OdDbObjectId& id) {
    char text[32];
    std::snprintf(text, sizeof text, "%llX", static_cast<unsigned long long>(OdUInt64(id.getHandle())));
    return std::string(text);
  };
  for (OdInt32 release : {19, 23, 29}) {
    SCOPED_TRACE(release);
    // Warnings are compared per release, so those of the save before must go.
    rdb.warnings.clear();
    const std::vector<DxfGroup> groups = dxfGroupsOfFile(dxfSave(db, release, false));
    const std::vector<DxfGroup> objects = dxfSection(groups, "OBJECTS");
    // The root dictionary is the first object: its entries name the table and the record.
    std::map<std::string, std::string> entries;
    // Index 2 skips the root dictionary's group 0 and handle, and the next group 0 ends it. An
    // entry is a name in group 3 directly followed by a handle in group 350.
    for (size_t i = 2; i + 1 < objects.size() && objects[i].code != 0; ++i)
      if (objects[i].code == 3 && objects[i + 1].code == 350) entries[objects[i].value] = objects[i + 1].value;
    // A missing entry reads as an empty string from the map and so fails the comparison.
    EXPECT_EQ(hex(layers), entries["A_TABLE"]);
    EXPECT_EQ(hex(layerZero), entries["A_LAYER"]);
    EXPECT_EQ(hex(odDbVxTableId(db)), entries["ACAD_COLOR"]);
    EXPECT_EQ(0, count(objects, "TABLE"));
    EXPECT_EQ(0, count(objects, "LAYER"));
    // Each record's handle is its first group 5 (a TABLE record has its name before it).
    int tableRecords = 0, layerRecords = 0, vxRecords = 0;
    for (size_t i = 0; i < groups.size(); ++i) {
      if (groups[i].code != 0) continue;
      size_t at = i + 1;
      while (at < groups.size() && groups[at].code != 0 && groups[at].code != 5) ++at;
      // A record that ends before a group 5 turns up is passed over.
      if (at == groups.size() || groups[at].code != 5) continue;
      // The comparison adds 1 when it holds and 0 otherwise. The loop runs over the whole file, so
      // a second copy in any section would be noticed.
      tableRecords += groups[at].value == hex(layers);
      layerRecords += groups[at].value == hex(layerZero);
      vxRecords += groups[at].value == hex(odDbVxTableId(db));
    }
    EXPECT_EQ(1, tableRecords);
    EXPECT_EQ(1, layerRecords);
    EXPECT_EQ(0, vxRecords);
    // R14 DXF names the drawing's layouts, which it cannot hold, and nothing else.
    const std::vector<std::string> expected =
        release == 19 ? std::vector<std::string>{"3 LAYOUT record(s) left out: R13 and R14 DXF hold no layouts"}
                      : std::vector<std::string>{};
    EXPECT_EQ(expected, rdb.warnings);
  }
}

// The places a save asks for bound every real of a text DXF, also those the writers keep in
// full otherwise: radii, spline knots, points and tolerances, hatch vertices, directions and
// normals, and the header's dates.
TEST_F(DxfWriterTest, EveryRealTakesThePlacesTheSaveAsksFor)
{
  RealDb rdb;
  OdDbDatabase* db = rdb.db();
  // A third has no finite decimal form, so it fills all the places a writer allows.
  const double third = 1.0 / 3.0;
  const OdGeVector3d slanted(third, 2 * third, 2 * third);  // of unit length
  // Appends an entity to model space and lets go of it; the block itself closes when the lambda
  // returns.
  auto add = [db](auto& entity) {
    OdSmartPtr<OdDbBlockTableRecord> space = db->getModelSpaceId().openObject(OdDbObject::kForWrite);
    space->appendEntity(entity.get());
    entity.release();  // closed before the save
  };
  OdSmartPtr<OdDbCircle> circle = OdDbCircle::createObject();
  circle->setRadius(1 + third);
  add(circle);
  OdSmartPtr<OdDbArc> arc = OdDbArc::createObject();
  arc->setRadius(2 + third);
  arc->setNormal(slanted);
  arc->setEndAngle(third);
  add(arc);
  OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
  line->setEndPoint(OdGePoint3d(third, 1, 0));
  line->setNormal(slanted);
  add(line);
  OdSmartPtr<OdDbSpline> spline = OdDbSpline::createObject();
  OdGePoint3dArray controlPoints;
  for (int i = 0; i < 4; ++i) controlPoints.append(OdGePoint3d(i + third, i * i + third, 0));
  const double k = 1 + third;
  OdGeDoubleArray knots;
  // Degree 3 with 4 control points needs 4 + 3 + 1 = 8 knots. The upper four are 1.333..., so the
  // knots too have more than 3 places.
  for (double knot : {0.0, 0.0, 0.0, 0.0, k, k, k, k}) knots.append(knot);
  spline->setNurbsData(3, false, false, false, controlPoints, OdGeKnotVector(knots, 1e-10), OdGeDoubleArray(), 1e-10);
  add(spline);
  OdSmartPtr<OdDbXline> xline = OdDbXline::createObject();
  xline->setOriginPoint(OdGePoint3d(third, third, 0));
  xline->setDirection(slanted);
  add(xline);
  OdSmartPtr<OdDbHatch> hatch = OdDbHatch::createObject();
  hatch->setPattern(OdDbHatch::kPreDefined, OdString(u"SOLID"));
  OdArray<OdGePoint2d> vertices;
  for (const OdGePoint2d& v : {OdGePoint2d(third, 0), OdGePoint2d(1, third), OdGePoint2d(third, 1)}) vertices.append(v);
  ASSERT_EQ(eOk, hatch->appendLoop(OdDbHatch::kExternal | OdDbHatch::kPolyline, vertices, OdArray<double>()));
  add(hatch);
  // The reals of more places than asked, in the sections' records.
  auto longReals = [](const std::vector<DxfGroup>& groups, size_t places, std::map<std::string, std::string>* where) {
    int n = 0;
    std::string record;
    // The last group 0 value names the record, which gives keys such as "ARC 210". A later real
    // with the same key replaces the earlier one in the map, while the count still includes both.
    for (const DxfGroup& g : groups) {
      if (g.code == 0) record = g.value;
      // The code ranges that hold reals. Texts and integers are left out, since a text may contain
      // a point without being a number.
      const bool real = (g.code >= 10 && g.code <= 59) || (g.code >= 110 && g.code <= 149) ||
                        (g.code >= 210 && g.code <= 239) || (g.code >= 1010 && g.code <= 1059);
      const size_t point = g.value.find('.');
      if (!real || point == std::string::npos) continue;
      // "0.3333" has 6 - 1 - 1 = 4 places and is counted when 3 are asked for; "1.5E-10" has 3 - 1
      // - 1 = 1 and is not.
      const size_t exponent = g.value.find('E', point);  // the places end at an exponent
      if ((exponent == std::string::npos ? g.value.size() : exponent) - point - 1 <= places) continue;
      ++n;
      if (where) (*where)[record + " " + std::to_string(g.code)] = g.value;
    }
    return n;
  };
  std::map<std::string, std::string> full;
  // Counter-check at the default number of places: the same search must find long reals here, or
  // the zero expected further down would prove nothing.
  EXPECT_LT(0, longReals(dxfGroupsOfFile(dxfSave(db, 29, false)), 3, &full));
  // "SECTION 40" stands for the header: its variables have no group 0 of their own, so the reals
  // there are filed under the SECTION record.
  for (const char* kept : {"CIRCLE 40", "ARC 40", "ARC 210", "LINE 210", "SPLINE 40", "SPLINE 10", "XLINE 11",
                           "HATCH 10", "SECTION 40"})
    EXPECT_EQ(1u, full.count(kept)) << kept << ": the drawing holds no such real";
  for (OdInt32 release : {16, 29}) {
    SCOPED_TRACE(release);
    std::map<std::string, std::string> left;
    const std::vector<DxfGroup> groups = dxfGroupsOfFile(dxfSave(db, release, false, 3));
    EXPECT_EQ(0, longReals(groups, 3, &left)) << ::testing::PrintToString(left);
    std::string record, radius;
    for (const DxfGroup& g : groups) {
      if (g.code == 0) record = g.value;
      if (record == "CIRCLE" && g.code == 40) radius = g.value;
    }
    // The radius 1 + 1/3 must come out rounded to three places, which shows that the value is
    // still written and not merely left out.
    EXPECT_EQ("1.333", radius);
  }
}

TEST_F(DxfWriterTest, TheWriterIsRegisteredWithTheWriteDriverAndAsARunTimeClass)
{
  // Stops on null because the lines below call methods on the class description.
  ASSERT_NE(nullptr, OdDbDxfWriter::desc());
  EXPECT_EQ(OdString(u"OdDbDxfWriter"), OdDbDxfWriter::desc()->getClassName());
  EXPECT_EQ(OdDbFilerController::desc(), OdDbDxfWriter::desc()->getParentClass());
  // The factory is found by the class name as text, so a changed name would break the lookup even
  // with the function unchanged.
  EXPECT_EQ(&odDxfNewWriter, odDbControllerFactory("OdDbDxfWriter"));
  // Without a DXF filer the factory makes nothing.
  EXPECT_TRUE(odDxfNewWriter(nullptr).isNull());
}

}  // namespace odDbDxfWriterTestFile
}  // namespace
