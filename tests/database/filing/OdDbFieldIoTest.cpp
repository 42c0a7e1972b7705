// DwgReader, DwgWriter and DxfTable: every value kind both ways, release conditions, counted
// arrays, and group-driven DXF reading in any order.
#include <gtest/gtest.h>
#include <cstdlib>

#include "database/entities/OdDbLine.h"
#include "database/objects/OdCmColor.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/filing/OdDxfGroupCodeKind.h"
#include "database/objects/OdDbDwgMemoryFiler.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeScale3d.h"
#include "geometry/OdGeVector2d.h"
#include "geometry/OdGeVector3d.h"
#include "runtime/OdArray.h"
#include "runtime/OdStaticRxObject.h"
#include "runtime/time/OdDbDateTime.h"
#include "tests/database/support/DbTestSupport.h"

namespace
{
// Files sample objects field by field and reads them back, first through the DWG memory filer,
// then through DXF text and binary streams. For DWG one template, fileSample, serves both
// directions, and the order of its calls is the layout of the stream. For DXF static tables tie
// group codes to members, so groups may come in any order; small extra tables cover R12 points,
// elevations and normals. Ids come from the newest TestDatabase, which a test must therefore
// create before it fills a sample. The unknown codes and the owner's width are shared by the whole
// file, and a test that checks one of them sets it first.
struct Item
{
  OdInt16 type = 0;
  OdGePoint3d at;
};

// One field of every kind the layer files.
struct Sample
{
  bool flag = false;
  OdInt8 i8 = 0;
  OdUInt8 u8 = 0;
  OdInt16 i16 = 0;
  OdInt32 i32 = 0;
  OdInt64 i64 = 0;
  // Filed through int16Low8, so a value must fit one byte to come back whole; the sample's 0xAB is
  // 171.
  int lowByte = 0;
  int byteFlag = 0;
  double real = 0.0;
  double angle = 0.0;
  OdString text;
  OdUInt64 handle = 0;
  OdGePoint2d p2;
  OdGePoint3d p3;
  OdGeVector2d v2;
  OdGeVector3d v3;
  OdGeScale3d scale = OdGeScale3d(1, 1, 1);
  OdGeVector3d direction;
  OdDbDateTime date;
  OdCmColor color;
  OdDbObjectId hardPointer, softPointer, hardOwner, softOwner;
  OdArray<Item> items;
  OdInt16 sinceR2004 = 0;  // filed from version 24 on
  OdInt16 upToR2000 = 0;   // filed up to version 23
  OdInt16 whenFlag = 0;    // filed only when flag is set
};

// Self is const Sample when writing and Sample when reading, so one list of calls describes both
// directions. Nothing in the stream names a field: a call added, dropped or moved shifts all that
// follows, and doing it here keeps writer and reader in step.
template <class Io, class Self>
void fileSample(Io& io, Self& d)
{
  io.boolean(d.flag);
  io.int8(d.i8);
  io.uint8(d.u8);
  io.int16(d.i16);
  io.int32(d.i32);
  io.int64(d.i64);
  io.int16Low8(d.lowByte);
  io.uint8Flag(d.byteFlag);
  io.real(d.real);
  // The angle goes as a plain real in radians; only the DXF form, group 50, turns it into degrees.
  io.real(d.angle);
  io.text(d.text);
  io.handle(d.handle);
  io.point2d(d.p2);
  io.point3d(d.p3);
  io.vector2d(d.v2);
  io.vector3d(d.v3);
  io.scale3d(d.scale);
  io.vectorAsPoint(d.direction);
  io.julianDate(d.date);
  io.color(d.color);
  io.hardPointer(d.hardPointer);
  io.softPointer(d.softPointer);
  io.hardOwnership(d.hardOwner);
  io.softOwnership(d.softOwner);
  // A constant without a member behind it. It still takes its place in the stream, so the reader
  // has to make the same call before it comes to the items.
  io.constInt32(7);
  // A 16-bit count goes ahead of the items. The lambda's auto parameters let it run with the
  // writer and a const item as well as with the reader and a new one.
  io.array16(d.items, 2, [](auto& inner, auto& item) {
    inner.int16(item.type);
    inner.point3d(item.at);
  });
  // The two limits meet without a gap, so exactly one of these fields is filed: at 23 the old one,
  // at 24 the new one.
  if (io.version() >= 24) io.int16(d.sinceR2004);
  if (io.version() <= 23) io.int16(d.upToR2000);
  // The reader can ask for the flag here only because it was filed first; moved below this line,
  // it would still hold its initial value.
  if (d.flag) io.int16(d.whenFlag);
}

// An object id that a DXF or memory filer can carry: an object of the newest test database
// under the handle (the null id without one).
OdDbObjectId idOf(const char* handle)
{
  // The handle text is hexadecimal, so "1F" is handle 31. Without a database the ids are all null,
  // and comparing them after a round trip would show nothing.
  TestDatabase* db = TestDatabase::newest();
  return db ? db->idOf(std::strtoull(handle, nullptr, 16)) : OdDbObjectId();
}

// The values differ from the members' initial ones, so that a field skipped on the way shows up as
// a mismatch. Several also sit where a wrong width or sign would change them.
Sample fullSample()
{
  Sample s;
  s.flag = true;
  s.i8 = -5;
  // Above 127: taken as a signed byte it would come back as -56.
  s.u8 = 200;
  s.i16 = -300;
  // Too large for 16 bits; cut to them it would be 4464.
  s.i32 = 70000;
  s.i64 = 1LL << 40;
  s.lowByte = 0xAB;
  s.byteFlag = 1;
  // 0.1 has no exact binary form, so the exact comparison after a DXF text round trip depends on
  // enough digits being written.
  s.real = 0.1;
  s.angle = 1.0;
  s.text = OdString(u"Text");
  s.handle = 0xBEEF;
  s.p2 = OdGePoint2d(1, 2);
  s.p3 = OdGePoint3d(1, 2, 3);
  s.v2 = OdGeVector2d(0, 1);
  s.v3 = OdGeVector3d(0, 1, 0);
  s.scale = OdGeScale3d(2, 3, 4);
  s.direction = OdGeVector3d(1, 0, 0);
  // 43200000 milliseconds are twelve hours, so both the day and the time part are non-zero.
  s.date.setJulianDate(2451545, 43200000);
  s.color.setColorIndex(3);
  s.hardPointer = idOf("1F");
  s.softPointer = idOf("20");
  s.hardOwner = idOf("21");
  s.softOwner = idOf("22");
  Item item;
  item.type = 2;
  item.at = OdGePoint3d(4, 5, 6);
  s.items.append(item);
  item.type = 5;
  s.items.append(item);
  s.sinceR2004 = 11;
  s.upToR2000 = 12;
  s.whenFlag = 13;
  return s;
}

// The items and the fields of release and presence conditions.
void expectSameTail(const Sample& a, const Sample& b, int version)
{
  // A failed ASSERT leaves only this helper, not the calling test. It must come before the loop,
  // which indexes both arrays by the size of the first.
  ASSERT_EQ(a.items.size(), b.items.size());
  for (unsigned i = 0; i < a.items.size(); ++i) {
    EXPECT_EQ(a.items[i].type, b.items[i].type);
    EXPECT_EQ(a.items[i].at, b.items[i].at);
  }
  // A field that was not filed must keep its initial 0 in the object read. At version 24 that
  // means 11 and 0 for the sample, at 23 it means 0 and 12.
  EXPECT_EQ(version >= 24 ? a.sinceR2004 : 0, b.sinceR2004);
  EXPECT_EQ(version <= 23 ? a.upToR2000 : 0, b.upToR2000);
  EXPECT_EQ(a.flag ? a.whenFlag : 0, b.whenFlag);
}

// Reals are compared without a tolerance, as the memory filer must give back the same value.
void expectSameDwgFields(const Sample& a, const Sample& b, int version)
{
  EXPECT_EQ(a.flag, b.flag);
  EXPECT_EQ(a.i8, b.i8);
  EXPECT_EQ(a.u8, b.u8);
  EXPECT_EQ(a.i16, b.i16);
  EXPECT_EQ(a.i32, b.i32);
  EXPECT_EQ(a.i64, b.i64);
  EXPECT_EQ(a.lowByte, b.lowByte);
  EXPECT_EQ(a.byteFlag, b.byteFlag);
  EXPECT_EQ(a.real, b.real);
  EXPECT_EQ(a.text, b.text);
  EXPECT_EQ(a.handle, b.handle);
  EXPECT_EQ(a.p2, b.p2);
  EXPECT_EQ(a.p3, b.p3);
  EXPECT_EQ(a.v2, b.v2);
  EXPECT_EQ(a.v3, b.v3);
  EXPECT_EQ(a.scale.sx, b.scale.sx);
  EXPECT_EQ(a.scale.sz, b.scale.sz);
  EXPECT_EQ(a.direction, b.direction);
  EXPECT_EQ(a.date.julianDay(), b.date.julianDay());
  EXPECT_EQ(a.date.msecsPastMidnight(), b.date.msecsPastMidnight());
  EXPECT_EQ(a.color.colorIndex(), b.color.colorIndex());
  EXPECT_EQ(a.hardPointer, b.hardPointer);
  EXPECT_EQ(a.softPointer, b.softPointer);
  EXPECT_EQ(a.hardOwner, b.hardOwner);
  EXPECT_EQ(a.softOwner, b.softOwner);
  expectSameTail(a, b, version);
}

// Holds the filer by value, and the writer and reader of a test work on it through a pointer, so
// the run must outlive both. The version is set before any field is filed because fileSample
// chooses fields by it.
struct DwgRun
{
  OdStaticRxObject<OdDbDwgMemoryFiler> filer;
  explicit DwgRun(int version)
  {
    filer.setFilerKind(OdDbFiler::kCopyFiler);
    filer.setVersion(version);
  }
};
}  // namespace

TEST(OdDbDwgFieldIo, EveryKindRoundTripsAndTheReaderStopsWhereTheWriterStopped)
{
  TestDatabase db;
  // 23 and 24 lie on the two sides of the release conditions; 21 and 29 lie further out.
  for (int version : {21, 23, 24, 29}) {
    for (bool flag : {false, true}) {
      SCOPED_TRACE(testing::Message() << "version " << version << " flag " << flag);
      Sample written = fullSample();
      written.flag = flag;
      DwgRun run(version);
      // The cast makes the template deduce a const Sample, as a writer must not change its source.
      DwgWriter out(&run.filer);
      fileSample(out, static_cast<const Sample&>(written));
      // The end position and the extra value behind it catch a reader that stops short or goes too
      // far, even where the fields themselves happen to agree.
      const OdUInt64 end = run.filer.tell();
      run.filer.writeInt16(0x5A5A);  // what follows the fields
      run.filer.rewind();
      Sample read;
      DwgReader in(&run.filer);
      fileSample(in, read);
      EXPECT_EQ(eOk, in.status());
      EXPECT_EQ(end, run.filer.tell());
      EXPECT_EQ(0x5A5A, run.filer.readInt16());
      expectSameDwgFields(written, read, version);
    }
  }
}

TEST(OdDbDwgFieldIo, ReleaseConditionsHoldBothWays)
{
  // The same object takes one 16-bit value more from R2004 on and one less after R2000.
  struct Case { const char* name; int version; bool since; bool upTo; };
  const Case cases[] = {
    {"R2000 has the old field only", 23, false, true},
    {"R2004 has the new field only", 24, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sample s;
    // Both bytes of each marker are the same, so the search below works whatever the byte order.
    // The flag stays false, so whenFlag adds nothing to the stream.
    s.sinceR2004 = 0x1111;
    s.upToR2000 = 0x2222;
    DwgRun run(c.version);
    DwgWriter out(&run.filer);
    fileSample(out, static_cast<const Sample&>(s));
    const std::vector<OdUInt8>& bytes = run.filer.bytes();
    // Looks for the two bytes next to each other at any offset, since the place of the field
    // depends on everything filed before it. Writing the bound as i + 1 < size keeps an empty
    // stream from wrapping round below zero.
    auto holds = [&](OdInt16 value) {
      for (size_t i = 0; i + 1 < bytes.size(); ++i)
        if (bytes[i] == OdUInt8(value & 0xFF) && bytes[i + 1] == OdUInt8(value >> 8)) return true;
      return false;
    };
    EXPECT_EQ(c.since, holds(0x1111));
    EXPECT_EQ(c.upTo, holds(0x2222));
  }
}

TEST(OdDbDwgFieldIo, ACountBeyondTheStreamIsRefusedBeforeAnythingIsAllocated)
{
  struct Case { const char* name; OdInt16 count; };
  const Case cases[] = {{"more items than bytes", 0x7FFF}, {"negative", -2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DwgRun run(29);
    // The count is written by hand, followed by only two bytes. 0x7FFF promises 32767 items, far
    // more than that can hold, and -2 is no count at all.
    run.filer.writeInt16(c.count);
    run.filer.writeInt16(1);
    run.filer.rewind();
    OdArray<Item> items;
    DwgReader in(&run.filer);
    in.array16(items, 8, [](auto& inner, auto& item) { inner.int16(item.type); });
    // The refusal is kept in the reader's status rather than thrown, so a caller has to ask for it
    // after reading.
    EXPECT_EQ(eObjectImproperlyRead, in.status());
    EXPECT_EQ(0u, items.size());
  }
}

TEST(OdDbDwgFieldIo, ReferencesByKindAndByteRunsRoundTrip)
{
  TestDatabase db;
  const OdDbObjectId ids[4] = {idOf("30"), idOf("31"), idOf("32"), idOf("33")};
  OdBinaryData blob;
  for (OdUInt8 b : {1, 2, 3, 250}) blob.append(b);
  DwgRun run(29);
  DwgWriter out(&run.filer);
  // The remainder keeps the index inside the four ids when kind is 4. Had that kind filed
  // anything, the byte count read later would be wrong.
  for (int kind = 0; kind < 5; ++kind) out.reference(kind, ids[kind % 4]);  // kind 4 files nothing
  OdUInt32 length = blob.length();
  // The count goes ahead of the run because bytes() files no length of its own; the reader has to
  // be told how many to take.
  out.count32(length, 8);
  out.bytes(blob, length);
  run.filer.rewind();
  DwgReader in(&run.filer);
  for (int kind = 0; kind < 4; ++kind) {
    OdDbObjectId id;
    in.reference(kind, id);
    EXPECT_EQ(ids[kind], id) << kind;
  }
  OdUInt32 n = 0;
  // An ASSERT, because the count read here decides how much the next call takes.
  ASSERT_TRUE(in.count32(n, 8));
  OdBinaryData back;
  in.bytes(back, n);
  EXPECT_EQ(eOk, in.status());
  EXPECT_TRUE(back == blob);
  // With nothing left over, the references, the count and the run were read in exactly the size
  // they were written.
  EXPECT_EQ(0u, run.filer.bytesLeft());
}

TEST(OdDbDwgFieldIo, AByteRunBeyondTheStreamIsRefusedBeforeItIsRead)
{
  DwgRun run(29);
  // The value does not matter; it only puts four bytes in the stream. The refused read must leave
  // them there, so the position has not moved.
  run.filer.writeInt32(7);
  run.filer.rewind();
  DwgReader in(&run.filer);
  OdBinaryData back;
  in.bytes(back, 1000);  // four bytes are left
  EXPECT_EQ(eObjectImproperlyRead, in.status());
  EXPECT_TRUE(back.isEmpty());
  EXPECT_EQ(4u, run.filer.bytesLeft());
}

static OdResult checkCountFits(DwgReader& in, OdInt32 count, int& line)
{
  // The check must stand on the very next line, or the number noted here is wrong. When its
  // condition fails, the macro returns the given code from this function, which is why it needs a
  // function of its own that returns OdResult.
  line = __LINE__ + 1;
  KIT_DWG_CHECK(in, count >= 0, eObjectImproperlyRead);
  return eOk;
}

TEST(OdDbDwgFieldIo, AFailedCheckNamesItsFileAndLineInItsText)
{
  DwgRun run(29);
  DwgReader in(&run.filer);
  EXPECT_TRUE(in.failureText().isEmpty());
  int line = 0;
  EXPECT_EQ(eObjectImproperlyRead, checkCountFits(in, -1, line));
  EXPECT_EQ(line, in.failedLine());
  // The text carries the file's name without its folder. The line comes from the helper, so edits
  // elsewhere in the file do not break the expectation.
  const OdString expected = OdString().format(u"Object improperly read (check at OdDbFieldIoTest.cpp line %d)", line);
  EXPECT_EQ(expected, in.failureText());
}

// ---- DXF ---------------------------------------------------------------------------------

namespace
{
// Custom rows: the items go as pairs 71/13, and 90 is written only when the flag is set.
void writeItems(OdDbDxfFiler* filer, const Sample& d, const OdDbObject*)
{
  // The type goes before the point because the reader opens an item at 71 and gives a following 13
  // to the last one opened.
  for (const Item& item : d.items) {
    filer->writeInt16(71, item.type);
    filer->writePoint3d(13, item.at);
  }
}
// Each 71 starts a new item, so 71, 13, 71, 13 gives two items, each with its own point.
void readItemType(OdDbDxfFiler* filer, Sample& d, OdDbObject*)
{
  Item item;
  item.type = filer->readInt16();
  d.items.append(item);
}
void readItemPoint(OdDbDxfFiler* filer, Sample& d, OdDbObject*)
{
  // A point that comes before any type makes its own item; otherwise there would be no last item
  // to put it in.
  if (d.items.isEmpty()) d.items.append(Item());
  filer->readPoint3d(d.items.last().at);
}
void writeWhenFlag(OdDbDxfFiler* filer, const Sample& d, const OdDbObject*)
{
  // Without the flag both groups are left out, and the object read keeps whenFlag at 0.
  if (!d.flag) return;
  filer->writeInt32(91, d.whenFlag);
  filer->writeInt32(1071, 1);  // read by no row
}
// Does not look at the flag, since 91 may come before 290 in the stream. The group is 32 bits wide
// and is narrowed to the member's 16.
void readWhenFlag(OdDbDxfFiler* filer, Sample& d, OdDbObject*) { d.whenFlag = OdInt16(filer->readInt32()); }
// Unknown groups: their codes are kept.
OdArray<int> g_unknownCodes;
// Notes the code and leaves the value unread; the table still goes on with the next group.
void keepUnknown(OdDbDxfFiler*, Sample&, OdDbObject*, int code) { g_unknownCodes.append(code); }

using R = DxfRows<Sample>;
// Rows marked r12 also take part in writeR12 and readR12; the others belong to the later form
// alone. A row with opt is left out when the member has the default given. since and upTo limit
// writing only: reading takes such a group at any version. Row 13 has no writer because the writer
// of row 71 already puts out both groups of an item. Codes that fit no row go to keepUnknown.
const DxfTable<Sample> kSampleDxf(OD_T("AcDbSample"), {
    R::field(290, &Sample::flag).opt(false),
    R::field(280, &Sample::i8),
    R::field(281, &Sample::u8).wire(DxfRow::kUInt8),
    R::field(70, &Sample::i16).r12(),
    R::field(90, &Sample::i32).r12(),
    R::field(160, &Sample::i64),
    R::field(40, &Sample::real).r12().opt(0.0),
    R::field(50, &Sample::angle).r12(),
    R::field(1, &Sample::text).r12(),
    R::field(5, &Sample::handle).wire(kDxfHandle),
    R::field(12, &Sample::p2),
    R::field(10, &Sample::p3).r12(),
    R::field(11, &Sample::v3).precision(16).opt(0.0, 0.0, 1.0),
    R::field(340, &Sample::softPointer).opt(),
    R::field(360, &Sample::hardOwner),
    R::custom(71, &readItemType, &writeItems),
    R::custom(13, &readItemPoint, nullptr),
    R::field(72, &Sample::sinceR2004).since(24),
    R::field(73, &Sample::upToR2000).upTo(23),
    R::custom(91, &readWhenFlag, &writeWhenFlag),
}, &keepUnknown);

TestFiling dxfOut(bool binary, int version) { return binary ? makeBinaryFiling(version) : makeAsciiFiling(version); }

void expectSameDxfFields(const Sample& a, const Sample& b, int version, bool r12)
{
  EXPECT_EQ(a.i16, b.i16);
  EXPECT_EQ(a.i32, b.i32);
  EXPECT_EQ(a.real, b.real);
  // The angle goes from radians to degrees and back, which may move its last digits; the other
  // reals must match exactly.
  EXPECT_NEAR(a.angle, b.angle, 1e-12);
  EXPECT_EQ(a.text, b.text);
  EXPECT_EQ(a.p3, b.p3);
  // The fields below have no r12 rows, so an R12 stream does not carry them.
  if (r12) return;
  EXPECT_EQ(a.flag, b.flag);
  EXPECT_EQ(a.i8, b.i8);
  EXPECT_EQ(a.u8, b.u8);
  EXPECT_EQ(a.i64, b.i64);
  EXPECT_EQ(a.handle, b.handle);
  EXPECT_EQ(a.p2, b.p2);
  EXPECT_EQ(a.v3, b.v3);
  EXPECT_EQ(a.softPointer, b.softPointer);
  EXPECT_EQ(a.hardOwner, b.hardOwner);
  expectSameTail(a, b, version);
}
}  // namespace

TEST(OdDbDxfFieldIo, EveryKindRoundTripsThroughTextAndBinary)
{
  TestDatabase db;
  struct Case { const char* name; bool binary; int version; bool r12; };
  const Case cases[] = {
    {"text R2000", false, 23, false}, {"text R2010", false, 29, false},
    {"binary R2000", true, 23, false}, {"binary R2010", true, 29, false},
    {"text R12", false, 16, true},   {"binary R12", true, 16, true},
  };
  for (const Case& c : cases) {
    for (bool flag : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.name << " flag " << flag);
      Sample written = fullSample();
      written.flag = flag;
      TestFiling out = dxfOut(c.binary, c.version);
      // The R12 form has no subclass marker, whereas write puts a 100 group with the table's name
      // in front. Each form must be read by its own counterpart.
      if (c.r12) kSampleDxf.writeR12(out.filer.get(), written);
      else kSampleDxf.write(out.filer.get(), written);
      // The next object's 0 group ends the reading. It must still be there afterwards, as the last
      // check of the loop shows, because the caller needs it to go on.
      out.filer->writeString(0, OdString(u"END"));
      TestFiling& in = out;
      in.rewind();
      Sample read;
      // The list is shared by all cases, and codes left from the one before would spoil the count.
      g_unknownCodes.clear();
      if (c.r12) {
        EXPECT_EQ(eOk, kSampleDxf.readR12(in.filer.get(), read));
      } else {
        EXPECT_EQ(eOk, kSampleDxf.read(in.filer.get(), read));
      }
      expectSameDxfFields(written, read, c.version, c.r12);
      // Only the group written for the flag is no row's.
      EXPECT_EQ(flag && !c.r12 ? 1u : 0u, g_unknownCodes.size());
      EXPECT_EQ(0, in.filer->nextCode());
    }
  }
}

TEST(OdDbDxfFieldIo, DefaultsAreLeftOutAndReleaseConditionsChooseTheRows)
{
  struct Case { const char* name; int version; bool has72; bool has73; };
  const Case cases[] = {{"R2000", 23, false, true}, {"R2004", 24, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sample s;
    // Set to the default of row 11 so that the row is left out.
    s.v3 = OdGeVector3d(0, 0, 1);
    TestFiling out = makeAsciiFiling(c.version);
    kSampleDxf.write(out.filer.get(), s);
    const std::string text = out.bytes();
    EXPECT_EQ(std::string::npos, text.find("290\r\n")) << "a default flag is left out";
    // Codes are padded to three places. The leading blank keeps this search from finding 340, and
    // the one for 11 from finding a longer code.
    EXPECT_EQ(std::string::npos, text.find(" 40\r\n")) << "a default real is left out";
    EXPECT_EQ(std::string::npos, text.find(" 11\r\n")) << "a default vector is left out";
    EXPECT_EQ(std::string::npos, text.find("340\r\n")) << "a null optional id is left out";
    // Row 360 has no opt, unlike 340, so even a null id is written.
    EXPECT_NE(std::string::npos, text.find("360\r\n")) << "a null id without a default is written";
    EXPECT_EQ(c.has72, text.find(" 72\r\n") != std::string::npos);
    EXPECT_EQ(c.has73, text.find(" 73\r\n") != std::string::npos);
  }
}

TEST(OdDbDxfFieldIo, GroupsAreReadInAnyOrderAndUnknownGroupsGoToTheHandler)
{
  TestDatabase db;
  // Shuffled rows, a group no row reads (999 is a comment, 1071 a long) and the end.
  const std::string text =
      "100\r\nAcDbSample\r\n 10\r\n1.0\r\n 20\r\n2.0\r\n 30\r\n3.0\r\n1071\r\n5\r\n  1\r\nabc\r\n"
      " 70\r\n7\r\n 13\r\n4.0\r\n 23\r\n5.0\r\n 33\r\n6.0\r\n 71\r\n2\r\n 73\r\n9\r\n"
      " 72\r\n8\r\n  0\r\nEND\r\n";
  TestFiling in = asciiReading(text, 24);
  Sample read;
  g_unknownCodes.clear();
  // The marker opens the rows. Groups 20, 30, 23 and 33 are the rest of the points 10 and 13 and
  // are taken with them, which is why a single unknown code remains below.
  EXPECT_EQ(eOk, kSampleDxf.read(in.filer.get(), read));
  EXPECT_EQ(OdGePoint3d(1, 2, 3), read.p3);
  EXPECT_EQ(OdString(u"abc"), read.text);
  EXPECT_EQ(7, read.i16);
  // A point before its type: the item is made by the point and the type starts another.
  ASSERT_EQ(2u, read.items.size());
  EXPECT_EQ(OdGePoint3d(4, 5, 6), read.items[0].at);
  EXPECT_EQ(2, read.items[1].type);
  // Rows of other releases are read from any file.
  EXPECT_EQ(8, read.sinceR2004);
  EXPECT_EQ(9, read.upToR2000);
  ASSERT_EQ(1u, g_unknownCodes.size());
  EXPECT_EQ(1071, g_unknownCodes[0]);
  EXPECT_EQ(0, in.filer->nextCode());
}

TEST(OdDbDxfFieldIo, R12ReadsPointCoordinatesOneByOne)
{
  // The coordinates of an R12 point come in any order and each is read alone.
  const std::string text = " 30\r\n3.0\r\n 10\r\n1.0\r\n 20\r\n2.0\r\n  0\r\nEND\r\n";
  TestFiling in = asciiReading(text, 16);
  Sample read;
  // The row for 10 also answers to 20 and 30, so a z that comes first is kept until x and y
  // arrive. The text needs no marker, as readR12 expects none.
  EXPECT_EQ(eOk, kSampleDxf.readR12(in.filer.get(), read));
  EXPECT_EQ(OdGePoint3d(1, 2, 3), read.p3);
}

TEST(OdDbDxfFieldIo, AMissingSubclassMarkerReadsNothing)
{
  TestFiling in = asciiReading(" 70\r\n7\r\n  0\r\nEND\r\n", 29);
  Sample read;
  // A missing marker is not an error: the result is eOk, and group 70 stays in the stream for
  // whoever reads next.
  EXPECT_EQ(eOk, kSampleDxf.read(in.filer.get(), read));
  EXPECT_EQ(0, read.i16);
  EXPECT_EQ(70, in.filer->nextCode());
}

namespace
{
// The R12 row kinds: a point 2D before release 12 whose z may be the elevation, a width whose
// default is the owner's.
double g_ownerWidth = 0.0;
// Ignores the object and returns the shared variable, so that a test can change the owner's
// default without building an owner.
double ownerWidth(const OdDbObject*) { return g_ownerWidth; }
// The null name means that the table has no subclass marker. Below version 12 flatBelow leaves out
// the z, and elevated fills a z that was not read from group 38.
const DxfTable<Sample> kPlanarDxf(static_cast<const OdChar*>(nullptr), {
    R::field(10, &Sample::p3).r12().flatBelow(12).elevated(),
    R::field(40, &Sample::real).r12().optOwner(&ownerWidth),
    R::elevation(38),
});
}  // namespace

TEST(OdDbDxfFieldIo, R12PointsAreFlatBeforeRelease12AndTakeTheElevation)
{
  Sample s;
  s.p3 = OdGePoint3d(1, 2, 3);
  for (int version : {11, 12}) {
    SCOPED_TRACE(version);
    TestFiling out = makeAsciiFiling(version);
    kPlanarDxf.writeR12(out.filer.get(), s);
    // At 11 the point goes without its 30 group, at 12 with it.
    EXPECT_EQ(version >= 12, out.bytes().find(" 30\r\n") != std::string::npos);
  }
  struct Case { const char* name; const char* text; double z; };
  const Case cases[] = {
    {"no z: the elevation", " 10\r\n1.0\r\n 20\r\n2.0\r\n 38\r\n5.0\r\n  0\r\nEND\r\n", 5.0},
    {"a z read wins", " 38\r\n5.0\r\n 10\r\n1.0\r\n 20\r\n2.0\r\n 30\r\n3.0\r\n  0\r\nEND\r\n", 3.0},
    {"no elevation", " 10\r\n1.0\r\n 20\r\n2.0\r\n  0\r\nEND\r\n", 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestFiling in = asciiReading(c.text, 16);
    Sample read;
    // Group 38 may come before or after the point, so it cannot simply overwrite z. In the second
    // case 5.0 is read first and the later 3.0 still wins.
    EXPECT_EQ(eOk, kPlanarDxf.readR12(in.filer.get(), read));
    EXPECT_EQ(OdGePoint3d(1, 2, c.z), read.p3);
  }
}

TEST(OdDbDxfFieldIo, AnOwnersDefaultIsLeftOut)
{
  Sample s;
  s.real = 2.0;
  // With an owner's width of 2.0 the equal value is left out; with 0.0 it is written. The last
  // turn also leaves the shared variable at its initial 0.0.
  for (double owner : {2.0, 0.0}) {
    SCOPED_TRACE(owner);
    g_ownerWidth = owner;
    TestFiling out = makeAsciiFiling(16);
    kPlanarDxf.writeR12(out.filer.get(), s);
    EXPECT_EQ(owner != 2.0, out.bytes().find(" 40\r\n") != std::string::npos);
  }
}

namespace
{
// The R12 rows of corner arrays and of planes: corners whose z each may be the elevation, an
// elevation kept as the z of a point group, and gathered normals with a least size.
struct Plane
{
  OdGePoint3d corners[2];
  double elevation = 0.0;
  OdGeVector3d normal = OdGeVector3d(0, 0, 1);
};
using P = DxfRows<Plane>;
// Rows are written in this order, so 38 comes ahead of the corners. Its value is taken from the
// first corner's z and goes out only up to version 11, just where flatBelow drops the corners' own
// z. elevatedEach decides for each corner separately whether group 38 fills its z.
const DxfTable<Plane> kCornersDxf(static_cast<const OdChar*>(nullptr), {
    P::elevation(38, [](const Plane& d) { return d.corners[0].z; }).opt(0.0).upTo(11),
    P::element(10, &Plane::corners, 0).r12().flatBelow(12).elevatedEach(),
    P::element(11, &Plane::corners, 1).r12().flatBelow(12).elevatedEach(),
});
// Only the z of point 10 has a member here; x and y are written as 0 and not kept when read.
const DxfTable<Plane> kElevationDxf(static_cast<const OdChar*>(nullptr), {
    P::pointZ(10, &Plane::elevation).r12().elevated(),
    P::elevation(38),
});
// A 2D point whose z groups are the elevation: 30 stands against the elevation group, 31 not.
struct FlatText
{
  OdGePoint2d position, alignment;
  double elevation = 0.0;
};
using F = DxfRows<FlatText>;
// Once a 30 has been read, elevated keeps group 38 from replacing the elevation. Row 31 lacks that
// mark, so a 38 prevails over a z that came from 31 alone.
const DxfTable<FlatText> kFlatDxf(static_cast<const OdChar*>(nullptr), {
    F::zOf(30, &FlatText::elevation).elevated(),
    F::zOf(31, &FlatText::elevation),
    F::field(10, &FlatText::position).r12(),
    F::field(11, &FlatText::alignment).r12(),
    F::elevation(38),
});
// The three coordinates are gathered first and then judged together by the length of the vector.
const DxfTable<Plane> kLeastLengthDxf(static_cast<const OdChar*>(nullptr), {
    P::normal(210, &Plane::normal).r12().leastNormal(1e-10),
});
// The same limit, but held against each coordinate instead of the length.
const DxfTable<Plane> kLeastCoordinateDxf(static_cast<const OdChar*>(nullptr), {
    P::normal(210, &Plane::normal).r12().leastCoordinate(1e-10),
});
}  // namespace

TEST(OdDbDxfFieldIo, R12CornersTakeTheElevationEachOnItsOwn)
{
  // A corner that brought its z keeps it; the other takes the elevation.
  TestFiling in = asciiReading(
      " 10\r\n1.0\r\n 20\r\n2.0\r\n 30\r\n3.0\r\n 11\r\n4.0\r\n 21\r\n5.0\r\n 38\r\n7.0\r\n  0\r\nEND\r\n", 16);
  Plane read;
  EXPECT_EQ(eOk, kCornersDxf.readR12(in.filer.get(), read));
  EXPECT_EQ(OdGePoint3d(1, 2, 3), read.corners[0]);
  // The second corner came without a 31 group, so its z is the 7.0 of group 38, while the first
  // keeps the 3.0 it brought.
  EXPECT_EQ(OdGePoint3d(4, 5, 7), read.corners[1]);
  // Before release 12 the corners go 2D after the first corner's z as the elevation.
  Plane s;
  s.corners[0] = OdGePoint3d(1, 2, 6);
  s.corners[1] = OdGePoint3d(4, 5, 6);
  for (int version : {11, 12}) {
    SCOPED_TRACE(version);
    TestFiling out = makeAsciiFiling(version);
    kCornersDxf.writeR12(out.filer.get(), s);
    const std::string text = out.bytes();
    EXPECT_EQ(version < 12, text.find(" 38\r\n") != std::string::npos);
    EXPECT_EQ(version >= 12, text.find(" 31\r\n") != std::string::npos);
    // Only the old form has a 38 group; at 12 the search would give npos and the comparison would
    // fail.
    if (version < 12) {
      EXPECT_LT(text.find(" 38\r\n"), text.find(" 10\r\n"));
    }
  }
}

TEST(OdDbDxfFieldIo, AnElevationKeptAsAPointsZ)
{
  struct Case { const char* name; const char* text; double elevation; };
  const Case cases[] = {
    {"the z", " 10\r\n1.0\r\n 20\r\n2.0\r\n 30\r\n3.0\r\n 38\r\n5.0\r\n  0\r\nEND\r\n", 3.0},
    {"no z: the elevation", " 10\r\n1.0\r\n 38\r\n5.0\r\n  0\r\nEND\r\n", 5.0},
    {"neither", " 10\r\n1.0\r\n 20\r\n2.0\r\n  0\r\nEND\r\n", 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestFiling in = asciiReading(c.text, 16);
    Plane read;
    // The second case leaves out y as well as z, and the elevation is still taken.
    EXPECT_EQ(eOk, kElevationDxf.readR12(in.filer.get(), read));
    EXPECT_EQ(c.elevation, read.elevation);
  }
  // Written as the point (0, 0, elevation); the later form reads the point whole.
  Plane s;
  s.elevation = 4.5;
  TestFiling out = makeAsciiFiling(29);
  // writeRows and readRows handle the rows without any marker, which suits a table whose name is
  // null.
  kElevationDxf.writeRows(out.filer.get(), s);
  out.filer->writeString(0, OdString(u"END"));
  out.rewind();
  Plane read;
  EXPECT_EQ(eOk, kElevationDxf.readRows(out.filer.get(), read));
  EXPECT_EQ(4.5, read.elevation);
}

TEST(OdDbDxfFieldIo, ZRowsOfFlatPointsAndTheElevation)
{
  struct Case { const char* name; const char* text; double elevation; };
  const Case cases[] = {
    {"30 against 38", " 38\r\n5.0\r\n 10\r\n1.0\r\n 20\r\n2.0\r\n 30\r\n3.0\r\n  0\r\nEND\r\n", 3.0},
    {"the last z", " 30\r\n3.0\r\n 31\r\n4.0\r\n 38\r\n5.0\r\n  0\r\nEND\r\n", 4.0},
    {"31 only: the elevation", " 31\r\n4.0\r\n 38\r\n5.0\r\n  0\r\nEND\r\n", 5.0},
    {"31 only, no elevation", " 31\r\n4.0\r\n 11\r\n1.0\r\n  0\r\nEND\r\n", 4.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestFiling in = asciiReading(c.text, 16);
    FlatText read;
    // In the second case 30 sets 3.0 and shuts out the 38, then 31 replaces it with 4.0. Without
    // the 30, as in the third case, the 5.0 of group 38 replaces the 4.0.
    EXPECT_EQ(eOk, kFlatDxf.readR12(in.filer.get(), read));
    EXPECT_EQ(c.elevation, read.elevation);
  }
  TestFiling in = asciiReading(" 10\r\n1.0\r\n 20\r\n2.0\r\n 21\r\n6.0\r\n  0\r\nEND\r\n", 16);
  FlatText read;
  EXPECT_EQ(eOk, kFlatDxf.readR12(in.filer.get(), read));
  EXPECT_EQ(OdGePoint2d(1, 2), read.position);
  // Group 21 is the y of point 11. It comes without an 11 group, so x keeps its initial 0.
  EXPECT_EQ(OdGePoint2d(0, 6), read.alignment);
}

TEST(OdDbDxfFieldIo, AGatheredNormalBelowItsLeastSizeKeepsTheCurrentNormal)
{
  TestDatabase db;
  OdDbObjectPtr line = OdDbLine::createObject();
  // Each case names its table, so both ways of measuring a normal go through the same loop.
  struct Case { const char* name; const DxfTable<Plane>* table; const char* text; OdGeVector3d normal; };
  const Case cases[] = {
    {"length: short", &kLeastLengthDxf, "210\r\n0.5e-10\r\n220\r\n0.5e-10\r\n  0\r\nEND\r\n", OdGeVector3d(0, 0, 1)},
    {"length: long", &kLeastLengthDxf, "220\r\n1.0\r\n230\r\n0.0\r\n  0\r\nEND\r\n", OdGeVector3d(0, 1, 0)},
    // Each coordinate at most 1e-10: the length (1.7e-10) does not count.
    {"coordinate: small", &kLeastCoordinateDxf, "210\r\n1e-10\r\n220\r\n1e-10\r\n230\r\n1e-10\r\n  0\r\nEND\r\n",
     OdGeVector3d(0, 0, 1)},
    {"coordinate: large", &kLeastCoordinateDxf, "220\r\n1.0\r\n230\r\n0.0\r\n  0\r\nEND\r\n", OdGeVector3d(0, 1, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestFiling in = asciiReading(c.text, 16);
    Plane read;
    // Two coordinates of 0.5e-10 give a length of about 0.7e-10, below the limit, so the plane
    // keeps (0, 0, 1). The long case has no 210 group and still gives (0, 1, 0).
    EXPECT_EQ(eOk, c.table->readR12(in.filer.get(), read, line.get()));
    EXPECT_EQ(c.normal, read.normal);
  }
}
