// OdDbXrecord: packed layouts, reading back, filing round trips and the DXF rules.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/filing/OdBagFiler.h"
#include "database/filing/OdDxfGroupCodeKind.h"
#include "database/objects/OdDbXrecord.h"
#include "database/objects/OdDbXrecordImpl.h"
#include "database/objects/OdDbDwgMemoryFiler.h"
#include "filers/dxf/OdDbCommonDxfFilerImpl.h"
#include "geometry/OdGePoint3d.h"
#include "runtime/OdError.h"
#include "runtime/OdRawDouble.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/support/ContainerTestSupport.h"
#include "tests/database/support/DbTestSupport.h"
#include "tests/database/support/LargestReadFiler.h"
#include "tests/database/support/RealDbFixture.h"

namespace {

OdResBufPtr chain(std::initializer_list<OdResBufPtr> items)
{
  OdResBufPtr first, last;
  for (const OdResBufPtr& rb : items) {
    if (last.isNull()) first = rb;
    else last->setNext(rb.get());
    last = rb;
  }
  return first;
}
OdResBufPtr str(int code, const OdString& s) { OdResBufPtr rb = OdResBuf::newRb(code); rb->setString(s); return rb; }
OdResBufPtr i16(int code, OdInt16 v) { OdResBufPtr rb = OdResBuf::newRb(code); rb->setInt16(v); return rb; }
OdResBufPtr dbl(int code, double v) { OdResBufPtr rb = OdResBuf::newRb(code); rb->setDouble(v); return rb; }
OdResBufPtr pt(int code, double x, double y, double z)
{
  OdResBufPtr rb = OdResBuf::newRb(code);
  rb->setPoint3d(OdGePoint3d(x, y, z));
  return rb;
}
OdResBufPtr handle(int code, OdUInt64 h) { OdResBufPtr rb = OdResBuf::newRb(code); rb->setHandle(h); return rb; }

std::vector<OdUInt8> bytesOf(const OdDbXrecord* x)
{
  const OdBinaryData& d = x->xrecImpl()->m_data;
  return std::vector<OdUInt8>(d.begin(), d.end());
}

// Same codes and values, in order.
void expectSameChain(const OdResBuf* a, const OdResBuf* b)
{
  for (; a && b; a = a->next().get(), b = b->next().get()) {
    EXPECT_EQ(a->restype(), b->restype());
    EXPECT_TRUE(a->isValueEqual(b)) << a->restype();
  }
  EXPECT_TRUE(a == nullptr && b == nullptr) << "chains differ in length";
}

}  // namespace

TEST(OdDbXrecord, PackedLayouts)
{
  OdDbXrecordPtr x = OdDbXrecord::createObject();
  EXPECT_EQ(1, x->mergeStyle());
  EXPECT_TRUE(x->isXlateReferences());
  EXPECT_TRUE(x->rbChain().isNull());  // empty: no chain

  OdResBufPtr data = chain({str(1, OD_T("abc")), i16(70, 5), pt(10, 1, 2, 3)});
  x->setFromRbChain(data.get());
  std::vector<OdUInt8> expected = {0x01, 0x00, 0x03, 0x00, 0x61, 0x00, 0x62, 0x00, 0x63, 0x00,
                                   0x46, 0x00, 0x05, 0x00, 0x0A, 0x00};
  std::vector<OdUInt8> wide = bytesOf(x.get());
  ASSERT_EQ(16u + 24u, wide.size());
  EXPECT_EQ(expected, std::vector<OdUInt8>(wide.begin(), wide.begin() + 16));
  double y;
  std::memcpy(&y, &wide[16 + 8], 8);
  EXPECT_EQ(2.0, y);
  expectSameChain(data.get(), x->rbChain().get());

  // The narrow layout: count, code page, the bytes.
  x->xrecImpl()->m_bPre2007Layout = true;
  x->setFromRbChain(data.get());
  std::vector<OdUInt8> narrow = bytesOf(x.get());
  ASSERT_EQ(8u + 4u + 26u, narrow.size());
  EXPECT_EQ((std::vector<OdUInt8>{0x01, 0x00, 0x03, 0x00}), std::vector<OdUInt8>(narrow.begin(), narrow.begin() + 4));
  EXPECT_EQ((std::vector<OdUInt8>{0x61, 0x62, 0x63}), std::vector<OdUInt8>(narrow.begin() + 5, narrow.begin() + 8));
  expectSameChain(data.get(), x->rbChain().get());
  EXPECT_EQ(OdUInt32(narrow.size()), odXrecordPackedSize(data.get(), true) + odXrecordPackedSize(data->next().get(), true) +
                                          odXrecordPackedSize(data->next()->next().get(), true));
}

// Texts and 16-bit values packed without result buffers are the bytes their buffers pack to.
TEST(OdDbXrecord, TextsAndShortsPackAsTheirResultBuffers)
{
  const struct { int code; OdString text; } texts[] = {
      {102, OD_T("RTVSPropertyOp12")}, {1, OdString()}, {2, OD_T("NAME")}, {8, OD_T("0")}, {1000, OD_T("x")}};
  for (bool pre2007 : {false, true}) {
    for (const auto& t : texts) {
      OdBinaryData direct, viaBuffer;
      odXrecordPackText(direct, t.code, t.text, pre2007);
      odXrecordPackItem(viaBuffer, str(t.code, t.text).get(), pre2007);
      EXPECT_TRUE(direct == viaBuffer) << t.code << (pre2007 ? " narrow" : " wide");
    }
  }
  for (OdInt16 v : {OdInt16(0), OdInt16(-1), OdInt16(32767)}) {
    OdBinaryData direct, viaBuffer;
    odXrecordPackInt16(direct, 70, v);
    odXrecordPackItem(viaBuffer, i16(70, v).get(), false);
    EXPECT_TRUE(direct == viaBuffer) << v;
  }
  // A code of another kind is refused with the data unchanged.
  OdBinaryData data;
  EXPECT_THROW(odXrecordPackText(data, 70, OD_T("x"), false), OdError);
  EXPECT_THROW(odXrecordPackInt16(data, 1, 5), OdError);
  EXPECT_THROW(odXrecordPackInt16(data, 90, 5), OdError);
  EXPECT_TRUE(data.isEmpty());
}

TEST(OdDbXrecord, DamagedDoublesReadAsZero)
{
  OdDbXrecordPtr x = OdDbXrecord::createObject();
  x->setFromRbChain(chain({dbl(40, 1.0), dbl(41, -0.0), pt(10, 4, 1, 5)}).get());
  OdBinaryData& d = x->xrecImpl()->m_data;
  const OdUInt8 inf[8] = {0, 0, 0, 0, 0, 0, 0xF0, 0x7F};
  const OdUInt8 nan[8] = {1, 0, 0, 0, 0, 0, 0xF8, 0x7F};
  std::memcpy(d.begin() + 2, inf, 8);
  std::memcpy(d.begin() + 20 + 2 + 8, nan, 8);  // y of the point
  OdResBufPtr back = x->rbChain();
  EXPECT_EQ(0.0, back->getDouble());
  EXPECT_FALSE(std::signbit(back->next()->getDouble()));
  EXPECT_EQ(OdGePoint3d(4, 0, 5), back->next()->next()->getPoint3d());
}

TEST(OdDbXrecord, BadItemsAndOpenState)
{
  OdDbXrecordPtr x = OdDbXrecord::createObject();
  // A code without kind stops packing; what came before stays. Code 5000 is skipped.
  OdResBufPtr bad = chain({i16(70, 1), OdResBuf::newRb(5000), OdResBuf::newRb(85), i16(71, 2)});
  EXPECT_EQ(eInvalidGroupCode, codeOf([&] { x->setFromRbChain(bad.get()); }));
  EXPECT_EQ(4u, bytesOf(x.get()).size());
  OdResBufPtr big = OdResBuf::newRb(310);
  OdBinaryData chunk;
  chunk.resize(256);
  big->setBinaryChunk(chunk);
  EXPECT_EQ(eInvalidInput, codeOf([&] { x->appendRbChain(big.get()); }));

  // Unwalkable data: the status form reports, the plain form raises.
  x->xrecImpl()->m_data.append(OdUInt8(85));
  x->xrecImpl()->m_data.append(OdUInt8(0));
  OdResult status = eOk;
  EXPECT_TRUE(x->rbChain(nullptr, &status).isNull());
  EXPECT_EQ(eInvalidGroupCode, status);
  EXPECT_EQ(eInvalidGroupCode, codeOf([&] { x->rbChain(); }));
  // Truncated data is an index error, not a read past the end.
  x->setFromRbChain(chain({dbl(40, 1.0)}).get());
  x->xrecImpl()->m_data.removeLast();
  EXPECT_EQ(eInvalidIndex, codeOf([&] { x->rbChain(); }));

  TestDatabase db;
  OdDbObjectId id = db.add(x.get());
  x.release();
  OdDbObjectPtr reader = id.openObject(OdDbObject::kForRead);
  OdDbXrecord* ro = static_cast<OdDbXrecord*>(reader.get());
  EXPECT_EQ(eNotOpenedForWrite, codeOf([&] { ro->setFromRbChain(nullptr); }));
  EXPECT_EQ(eNotOpenedForWrite, codeOf([&] { ro->setMergeStyle(2); }));
}

TEST(OdDbXrecord, DwgFilingConvertsTheLayoutToTheTarget)
{
  OdResBufPtr data = chain({str(1, OD_T("text")), str(300, OD_T("more")), i16(70, -3), dbl(40, 2.5)});
  struct Case { bool pre2007; OdInt32 version; };
  for (Case c : {Case{false, 29}, Case{false, 23}, Case{true, 23}, Case{true, 29}, Case{true, 21}}) {
    OdDbXrecordPtr x = OdDbXrecord::createObject();
    x->xrecImpl()->m_bPre2007Layout = c.pre2007;
    x->setFromRbChain(data.get());
    x->setMergeStyle(4);
    RecordingDwgFilerPtr filer = RecordingDwgFiler::create(OdDbFiler::kFileFiler, c.version);
    x->writeDwgFields(filer.get());
    EXPECT_TRUE(endsWith(filer->signature(), c.version >= 22 ? "lyh" : "ly")) << filer->signature();
    filer->rewind();
    OdDbXrecordPtr back = OdDbXrecord::createObject();
    ASSERT_EQ(eOk, back->readDwgFields(filer.get()));
    EXPECT_EQ(c.version < 26, back->xrecImpl()->m_bPre2007Layout);
    expectSameChain(data.get(), back->rbChain().get());
    EXPECT_EQ(c.version >= 22 ? 4 : 1, back->mergeStyle());
  }
}

TEST(OdDbXrecord, CopyFilersCarryTheDataAsResultBuffers)
{
  TestDatabase db;
  OdDbObjectPtr target = newPlainObject();
  OdDbObjectId id = db.add(target.get());
  OdDbXrecordPtr x = OdDbXrecord::createObject();
  x->setFromRbChain(chain({str(1, OD_T("a")), handle(360, OdUInt64(id.getHandle()))}).get());
  RecordingDwgFilerPtr filer = RecordingDwgFiler::create(OdDbFiler::kIdXlateFiler);
  filer->setDatabase(db.database());
  // Ids go through the filer's reference operations; handles resolve through the database.
  x->writeDwgFields(filer.get());
  // Code 1, code 360 with its id, the end mark -1, the merge style.
  EXPECT_TRUE(endsWith(filer->signature(), "hshOhph")) << filer->signature();
  filer->rewind();
  OdDbXrecordPtr back = OdDbXrecord::createObject();
  ASSERT_EQ(eOk, back->readDwgFields(filer.get()));
  OdResBufPtr rb = back->rbChain();
  ASSERT_FALSE(rb.isNull());
  EXPECT_EQ(OdString(OD_T("a")), rb->getString());
  EXPECT_EQ(360, rb->next()->restype());
  EXPECT_EQ(OdUInt64(id.getHandle()), rb->next()->getHandle());

  // Purge filers see only the references.
  RecordingDwgFilerPtr purge = RecordingDwgFiler::create(OdDbFiler::kPurgeFiler);
  x->writeDwgFields(purge.get());
  EXPECT_TRUE(endsWith(purge->signature(), "Oh")) << purge->signature();
}

TEST(OdDbXrecord, DxfRoundTripAndMergeStyleGroup)
{
  TestDatabase db;
  OdResBufPtr data = chain({str(1, OD_T("name")), i16(70, 12), dbl(40, 0.125), pt(10, 1.5, -2, 0)});
  for (int binary = 0; binary < 2; ++binary) {
    OdDbXrecordPtr x = OdDbXrecord::createObject();
    x->setFromRbChain(data.get());
    TestFiling out = binary ? makeBinaryFiling(23) : makeAsciiFiling(23);
    x->writeDxfFields(out.filer.get());
    out.filer->writeString(0, OD_T("ENDOBJ"));
    TestFiling in = binary ? binaryReading(out.bytes(), 23) : asciiReading(out.bytes(), 23);
    OdDbXrecordPtr back = OdDbXrecord::createObject();
    back->setMergeStyle(3);
    ASSERT_EQ(eOk, back->readDxfFields(in.filer.get()));
    EXPECT_EQ(1, back->mergeStyle());
    EXPECT_FALSE(back->xrecImpl()->m_bPre2007Layout);
    expectSameChain(data.get(), back->rbChain().get());
  }
  // Merge style 0 writes no 280; reading without 280 gives 1.
  OdDbXrecordPtr x = OdDbXrecord::createObject();
  x->setMergeStyle(0);
  x->setFromRbChain(chain({i16(70, 1)}).get());
  TestFiling out = makeAsciiFiling(23);
  x->writeDxfFields(out.filer.get());
  EXPECT_EQ(std::string::npos, withoutCr(out.bytes()).find("280\n"));
  x->setMergeStyle(2);
  TestFiling out2 = makeAsciiFiling(23);
  x->writeDxfFields(out2.filer.get());
  EXPECT_NE(std::string::npos, withoutCr(out2.bytes()).find("280\n     2\n"));
}

TEST(OdDbXrecord, DxfSplitsLongStringsAndDropsUnknownOwnedIds)
{
  TestDatabase db;
  OdDbXrecordPtr x = OdDbXrecord::createObject();
  x->setFromRbChain(chain({str(1, OdString(OdChar('x'), 3000)), handle(350, 0x777), handle(330, 0x778)}).get());
  TestFiling out = makeAsciiFiling(29);
  x->writeDxfFields(out.filer.get());
  std::string text = withoutCr(out.bytes());
  size_t groups = 0;
  for (size_t at = text.find("\n  1\n"); at != std::string::npos; at = text.find("\n  1\n", at + 1)) ++groups;
  EXPECT_EQ(12u, groups);
  EXPECT_NE(std::string::npos, text.find("\n" + std::string(195, 'x') + "\n"));
  EXPECT_EQ(std::string::npos, text.find("350\n"));
  EXPECT_NE(std::string::npos, text.find("330\n0\n"));
}

TEST(OdDbXrecord, DataThatOlderDxfCannotHold)
{
  OdDbXrecordPtr x = OdDbXrecord::createObject();
  OdResBufPtr flag = OdResBuf::newRb(290);
  flag->setBool(true);
  x->setFromRbChain(flag.get());
  EXPECT_FALSE(odXrecordDataFitsVersion(x.get(), 21));
  EXPECT_TRUE(odXrecordDataFitsVersion(x.get(), 22));
  OdResBufPtr color = OdResBuf::newRb(420);
  color->setInt32(0x102030);
  x->setFromRbChain(color.get());
  EXPECT_FALSE(odXrecordDataFitsVersion(x.get(), 23));
  EXPECT_TRUE(odXrecordDataFitsVersion(x.get(), 25));
}

TEST(OdDbXrecord, AuditRepairsMergeStyleAndUnreadableData)
{
  TestDatabase db;
  OdDbXrecordPtr x = OdDbXrecord::createObject();
  db.add(x.get());
  x->setFromRbChain(chain({i16(70, 1)}).get());
  x->setMergeStyle(9);
  OdDbAuditInfo* info = db.real().auditInfo();
  const std::vector<std::string>& reports = db.real().printed;
  info->setFixErrors(true);
  x->audit(info);
  EXPECT_EQ(1, info->numErrors());
  EXPECT_EQ(1, info->numFixes());
  EXPECT_EQ(1, x->mergeStyle());
  EXPECT_EQ(4u, x->xrecImpl()->m_data.length());  // readable data stays

  // An item whose code has no kind: reported and, when fixing, the data goes.
  x->xrecImpl()->m_data.append(OdUInt8(85));
  x->xrecImpl()->m_data.append(OdUInt8(0));
  info->setFixErrors(false);
  x->audit(info);
  ASSERT_EQ(2u, reports.size());
  EXPECT_EQ("XRecord contains invalid groupcode | Invalid | Removed", reports[1]);
  EXPECT_EQ(6u, x->xrecImpl()->m_data.length());
  info->setFixErrors(true);
  x->audit(info);
  EXPECT_TRUE(x->xrecImpl()->m_data.isEmpty());
}

TEST(OdDbXrecord, SavesToOlderReleasesDropWhatTheyCannotHold)
{
  TestDatabase db;
  OdResBufPtr flag = OdResBuf::newRb(290);
  flag->setBool(true);
  struct Case { int saveType; int version; bool dropped; };
  const Case cases[] = {{1, 21, true}, {2, 21, true}, {0, 21, false}, {1, 25, false}, {0, 16, true}, {1, 23, false}};
  for (const Case& c : cases) {
    OdDbXrecordPtr x = OdDbXrecord::createObject();
    const OdDbObjectId id = db.add(x.get());
    x->setFromRbChain(flag.get());
    // Without the DWG streams no round-trip proxy can be made, so the setting changes nothing.
    // (A database without undo lets an erased object go: its id stays behind erased.)
    x->xrecImpl()->prepareForSave(x.get(), c.saveType, c.version);
    EXPECT_EQ(c.dropped, id.isErased()) << c.saveType << " " << c.version;
  }
  // Any xrecord goes before an R12 save.
  OdDbXrecordPtr plain = OdDbXrecord::createObject();
  const OdDbObjectId plainId = db.add(plain.get());
  plain->xrecImpl()->prepareForSave(plain.get(), 0, 16);
  EXPECT_TRUE(plainId.isErased());
}

TEST(OdDbXrecord, OpenedByPathInTheExtensionDictionary)
{
  TestDatabase db;
  OdDbObjectPtr owner = newPlainObject();
  db.add(owner.get());
  OdArray<OdString> path;
  path.append(OD_T("APP"));
  path.append(OD_T("SETTINGS"));
  EXPECT_TRUE(odXrecordOpenPath(owner.get(), path, false).isNull());  // nothing there, nothing made
  OdDbXrecordPtr made = odXrecordOpenPath(owner.get(), path, true, 3);
  ASSERT_FALSE(made.isNull());
  EXPECT_EQ(3, made->mergeStyle());
  made->setFromRbChain(chain({i16(70, 42)}).get());
  OdDbObjectId madeId = made->objectId();
  made.release();
  OdDbXrecordPtr again = odXrecordOpenPath(owner.get(), path, false);
  ASSERT_FALSE(again.isNull());
  EXPECT_EQ(madeId, again->objectId());
  EXPECT_EQ(42, again->rbChain()->getInt16());
  again.release();
  // "APP" is a dictionary, not an xrecord.
  EXPECT_EQ(eNotThatKindOfClass, codeOf([&] { odXrecordOpenKey(owner.get(), OD_T("APP"), false); }));
  // A plain key beside it.
  EXPECT_FALSE(odXrecordOpenKey(owner.get(), OD_T("ONE"), true).isNull());
}

// A data count beyond what the stream holds is refused before the data is asked for.
TEST(OdDbXrecord, ADataCountBeyondTheStreamIsRefusedBeforeItIsRead)
{
  OdDbXrecordPtr x = OdDbXrecord::createObject();
  x->setFromRbChain(chain({str(1, OD_T("text")), i16(70, 3)}).get());
  OdStaticRxObject<OdDbDwgMemoryFiler> written;
  written.setFilerKind(OdDbFiler::kCopyFiler);
  written.setVersion(29);
  x->writeDwgFields(&written);
  // The count and the data as the record holds them.
  const OdBinaryData& data = x->xrecImpl()->m_data;
  std::vector<OdUInt8> counted(4);
  const OdUInt32 length = data.length();
  std::memcpy(counted.data(), &length, 4);
  counted.insert(counted.end(), data.begin(), data.end());
  std::vector<OdUInt8> bytes = written.bytes();
  auto at = std::search(bytes.begin(), bytes.end(), counted.begin(), counted.end());
  ASSERT_NE(bytes.end(), at);
  for (OdUInt32 count : {length + 1000u, 0x7FFFFFF0u}) {
    SCOPED_TRACE(count);
    std::memcpy(&*at, &count, 4);
    OdStaticRxObject<LargestReadFiler<OdDbDwgMemoryFiler>> damaged;
    damaged.setFilerKind(OdDbFiler::kCopyFiler);
    damaged.setVersion(29);
    damaged.writeBytes(bytes.data(), OdUInt32(bytes.size()));
    damaged.rewind();
    OdDbXrecordPtr back = OdDbXrecord::createObject();
    EXPECT_EQ(eObjectImproperlyRead, back->readDwgFields(&damaged));
    EXPECT_LE(damaged.largestRead, bytes.size());
  }
}

// The items go to a DXF file from their packed bytes in place: the groups are those that the
// items' result buffers give, in text and binary DXF, and a bag filer is handed the result
// buffers themselves.
TEST(OdDbXrecord, DxfItemsFromThePackedBytesAreTheResultBuffersGroups)
{
  TestDatabase db;
  auto rb = [](int code, auto set) {
    OdResBufPtr item = OdResBuf::newRb(code);
    set(item.get());
    return item;
  };
  OdBinaryData three;
  three.append(0x01);
  three.append(0xAB);
  three.append(0xFF);
  OdResBufPtr data = chain({rb(290, [](OdResBuf* r) { r->setBool(true); }),
                            rb(280, [](OdResBuf* r) { r->setInt8(-3); }), i16(70, -12345),
                            rb(90, [](OdResBuf* r) { r->setInt32(-2000000000); }),
                            rb(160, [](OdResBuf* r) { r->setInt64(-(OdInt64(1) << 40)); }), dbl(40, 0.1),
                            dbl(50, 1.25), pt(10, 1.5, -2, 1e-300), str(1, OD_T("text between")),
                            rb(310, [&](OdResBuf* r) { r->setBinaryChunk(three); }),
                            rb(311, [](OdResBuf* r) { r->setBinaryChunk(OdBinaryData()); }),
                            str(8, OD_T("NAME")), str(1003, OD_T("Layer \u00e9")), str(5, OD_T("1F")),
                            str(3, OdString())});
  EXPECT_EQ(kDxfName, odDxfGroupCodeKind(8));
  EXPECT_EQ(kDxfLayerName, odDxfGroupCodeKind(1003));
  EXPECT_EQ(kDxfHandle, odDxfGroupCodeKind(5));
  OdDbXrecordPtr x = OdDbXrecord::createObject();
  for (int step = 0; step < 6; ++step) {
    // Both layouts of the packed texts write the same groups.
    const int binary = step % 2;
    x->xrecImpl()->m_bPre2007Layout = step >= 4;
    x->setFromRbChain(data.get());
    if (step == 2) {
      // A text past 2047 characters goes out in pieces of 255.
      OdString longText;
      for (int i = 0; i < 2100; ++i) longText += OdChar(u'a' + i % 26);
      x->appendRbChain(str(1, longText).get());
    }
    TestFiling inPlace = binary ? makeBinaryFiling(23) : makeAsciiFiling(23);
    x->writeDxfFields(inPlace.filer.get());
    // The same fields with each item written from its result buffer.
    TestFiling byItem = binary ? makeBinaryFiling(23) : makeAsciiFiling(23);
    OdDbXrecordPtr empty = OdDbXrecord::createObject();
    empty->writeDxfFields(byItem.filer.get());
    for (OdResBufPtr item = x->rbChain(); !item.isNull(); item = item->next()) {
      const OdString text = item->restype() == 1 ? item->getString() : OdString();
      if (text.getLength() <= 2047) byItem.filer->writeResBuf(item.get());
      for (int at = 0; text.getLength() > 2047 && at < text.getLength(); at += 255)
        byItem.filer->writeString(1, text.mid(at, 255));
    }
    EXPECT_EQ(byItem.bytes(), inPlace.bytes()) << "step " << step;
  }
  x->xrecImpl()->m_bPre2007Layout = false;
  x->setFromRbChain(data.get());
  OdSmartPtr<OdBagFiler> bag = OdRxObjectImpl<OdBagFiler>::createObject();
  bag->setup(db.database(), 23, nullptr);
  x->writeDxfFields(bag.get());
  OdResBufPtr items = bag->head();
  while (!items.isNull() && items->restype() != 290) items = items->next();
  expectSameChain(data.get(), items.get());
}

// Data with an item that cannot be read fails the write before any item is written.
TEST(OdDbXrecord, DxfWriteOfDataWithAnUnreadableItemFailsBeforeItsItems)
{
  TestDatabase db;
  OdDbXrecordPtr x = OdDbXrecord::createObject();
  x->setFromRbChain(chain({i16(70, 7), i16(71, 8)}).get());
  OdBinaryData& bytes = x->xrecImpl()->m_data;
  bytes.resize(bytes.length() - 1);  // the last item cut short
  TestFiling out = makeAsciiFiling(23);
  EXPECT_THROW(x->writeDxfFields(out.filer.get()), OdError);
  EXPECT_EQ(std::string::npos, withoutCr(out.bytes()).find(" 70\n"));
}

// Reading DXF packs each item from the filer's value: the data holds the bytes that packing the
// groups read as result buffers gives (every kind, long and empty texts, ids), in text and
// binary DXF, read ahead or not, texts in a code page and in UTF-8, and no room past its items.
TEST(OdDbXrecord, DxfReadPacksTheBytesOfTheGroupsResultBuffers)
{
  TestDatabase db;
  auto rb = [](int code, auto set) {
    OdResBufPtr item = OdResBuf::newRb(code);
    set(item.get());
    return item;
  };
  OdBinaryData chunk;
  for (int i = 0; i < 127; ++i) chunk.append(OdUInt8(i * 7));
  for (int version : {23, 27}) {
    SCOPED_TRACE(version);
    const OdString accented = version >= 26 ? OdString(u"caf\u00E9 \u20AC") : OdString(u"plain");
    OdResBufPtr data = chain({rb(290, [](OdResBuf* r) { r->setBool(true); }),
                              rb(280, [](OdResBuf* r) { r->setInt8(-3); }), i16(70, -12345),
                              rb(90, [](OdResBuf* r) { r->setInt32(-2000000000); }),
                              rb(160, [](OdResBuf* r) { r->setInt64(-(OdInt64(1) << 40)); }), dbl(40, 0.1),
                              dbl(50, 1.25), pt(10, 1.5, -2, 1e-300), str(1, OD_T("text between")),
                              str(1, OdString(OdChar('y'), 300)), str(3, OdString()), str(1000, accented),
                              str(1005, OD_T("1F")), rb(310, [&](OdResBuf* r) { r->setBinaryChunk(chunk); }),
                              rb(311, [](OdResBuf* r) { r->setBinaryChunk(OdBinaryData()); }), handle(330, 0x778),
                              handle(340, 0)});
    OdDbXrecordPtr x = OdDbXrecord::createObject();
    x->setFromRbChain(data.get());
    for (int binary = 0; binary < 2; ++binary) {
      TestFiling out = binary ? makeBinaryFiling(version) : makeAsciiFiling(version);
      x->writeDxfFields(out.filer.get());
      out.filer->writeString(0, OD_T("ENDOBJ"));
      for (int ahead = 0; ahead < 2; ++ahead) {
        SCOPED_TRACE(binary ? "binary" : "text");
        SCOPED_TRACE(ahead ? "read ahead" : "from the stream");
        // The groups after the merge style, each read as a result buffer and packed.
        TestFiling groups = binary ? binaryReading(out.bytes(), version) : asciiReading(out.bytes(), version);
        OdBinaryData expected;
        bool items = false;
        for (int code = groups.filer->nextCode(); code != 0; code = groups.filer->nextCode()) {
          if (!items) {
            items = code == 280;
            continue;
          }
          groups.filer->pushBack();
          odXrecordPackItem(expected, groups.filer->nextResBuf().get(), false);
        }
        ASSERT_TRUE(items);
        TestFiling in = binary ? binaryReading(out.bytes(), version) : asciiReading(out.bytes(), version);
        static_cast<OdDbCommonDxfFilerImpl*>(in.filer.get())->setReadAhead(ahead != 0);
        OdDbXrecordPtr back = OdDbXrecord::createObject();
        ASSERT_EQ(eOk, back->readDxfFields(in.filer.get()));
        const OdBinaryData& read = back->xrecImpl()->m_data;
        EXPECT_EQ(std::vector<OdUInt8>(expected.begin(), expected.end()), bytesOf(back.get()));
        EXPECT_EQ(read.length(), read.physicalLength());
      }
    }
  }
}

namespace {
// The runs of `from` whose markers `present` lacks, packed in the other layout as a chain of
// result buffers gives them: the items unpacked, the runs' buffers copied and packed one by one.
bool runsThroughBuffers(const OdBinaryData& from, bool fromPre2007, bool toPre2007,
                        const std::unordered_set<std::u16string>& present, OdBinaryData& out)
{
  OdResBufPtr head, tail;
  bool taking = false;
  for (OdResBufPtr item = odXrecordUnpack(from, fromPre2007); !item.isNull(); item = item->next()) {
    if (item->restype() == 102) {
      const OdString text = item->getString();
      taking = present.count(std::u16string(text.c_str(), size_t(text.getLength()))) == 0;
    }
    if (!taking) continue;
    OdResBufPtr copy = OdResBuf::newRb(item->restype());
    copy->copyFrom(item.get());
    if (tail.isNull()) head = copy;
    else tail->setNext(copy.get());
    tail = copy;
  }
  for (const OdResBuf* rb = head.get(); rb; rb = rb->next().get())
    if (rb->restype() != 5000) odXrecordPackItem(out, rb, toPre2007);
  return !head.isNull();
}

// Packed data of every kind of value, with what only packed bytes can hold patched in: a flag
// byte of 2, a double whose bits are a NaN's payload, and in the narrow layout texts of another
// code page, with a byte above 0x7F, with a zero byte and with a backslash.
OdBinaryData packedOfEveryKind(bool pre2007)
{
  OdBinaryData data;
  std::vector<std::pair<OdUInt32, int>> patches;  // the offset of an item, and what to patch
  auto add = [&](const OdResBufPtr& rb, int patch) {
    patches.emplace_back(data.length(), patch);
    odXrecordPackItem(data, rb.get(), pre2007);
  };
  auto typed = [](int code, auto set) {
    OdResBufPtr rb = OdResBuf::newRb(code);
    set(rb.get());
    return rb;
  };
  add(str(1, OD_T("before the first marker")), 0);
  add(str(102, OD_T("{KEPT")), 0);
  add(str(1, OD_T("a kept run")), 0);
  add(i16(70, 7), 0);
  add(str(102, OD_T("{TAKEN")), 0);
  add(typed(290, [](OdResBuf* rb) { rb->setBool(true); }), 1);
  add(typed(280, [](OdResBuf* rb) { rb->setInt8(-3); }), 0);
  add(i16(70, -2), 0);
  add(typed(90, [](OdResBuf* rb) { rb->setInt32(-123456); }), 0);
  add(typed(160, [](OdResBuf* rb) { rb->setInt64(-1234567890123LL); }), 0);
  add(dbl(40, odRawDouble(0x7FF4000000000123ULL)), 0);
  add(dbl(50, 0.25), 0);
  add(pt(10, 1.5, -2.5, 3.0), 0);
  add(typed(310, [](OdResBuf* rb) {
        OdBinaryData bytes;
        for (OdUInt8 b : {0, 1, 0xFE, 0xFF}) bytes.append(b);
        rb->setBinaryChunk(bytes);
      }), 0);
  add(handle(330, 0x1F), 0);
  add(handle(360, 0x2A), 0);
  add(str(1005, OD_T("3B")), 0);
  add(str(1, OdString()), 0);
  add(str(1, OD_T("plain ASCII")), 0);
  add(str(1, OD_T("back\\slash")), 0);
  add(str(3, OD_T("another code page")), 2);
  add(str(1, OD_T("high byte")), 3);
  add(str(1, OD_T("zero byte")), 4);
  add(str(1, OdString(u"\u00E9t\u00E9 \u4E2D")), 0);
  add(str(102, OD_T("}")), 0);
  add(str(102, OD_T("{KEPT")), 0);
  add(str(1, OD_T("kept again")), 0);
  add(str(102, OdString(u"{TAKEN \u00E9")), 0);
  add(typed(290, [](OdResBuf* rb) { rb->setBool(false); }), 0);
  OdUInt8* bytes = data.mutableData();
  for (const auto& [at, patch] : patches) {
    OdUInt8* value = bytes + at + 2;
    if (patch == 1) value[0] = 2;
    if (pre2007 && patch == 2) value[2] = 30;
    if (pre2007 && patch == 3) value[3] = 0xE9;
    if (pre2007 && patch == 4) value[4] = 0;
  }
  return data;
}
}  // namespace

// The runs a save puts back into a round-trip record are taken from the packed bytes: the bytes
// and the markers found are those of unpacking the data into result buffers and packing the
// runs' buffers, in each pair of layouts, whatever the record holds.
TEST(OdDbXrecord, RunsTakenFromPackedDataAreTheBytesOfTheirBuffers)
{
  for (bool fromPre2007 : {false, true}) {
    const OdBinaryData from = packedOfEveryKind(fromPre2007);
    std::unordered_set<std::u16string> markers;
    odXrecordMarkerTexts(from, fromPre2007, markers);
    std::unordered_set<std::u16string> expectedMarkers;
    for (OdResBufPtr item = odXrecordUnpack(from, fromPre2007); !item.isNull(); item = item->next())
      if (item->restype() == 102)
        expectedMarkers.emplace(item->getString().c_str(), size_t(item->getString().getLength()));
    EXPECT_EQ(expectedMarkers, markers) << fromPre2007;
    EXPECT_EQ(4u, markers.size());
    for (bool toPre2007 : {false, true}) {
      SCOPED_TRACE(std::string(fromPre2007 ? "narrow" : "wide") + " to " + (toPre2007 ? "narrow" : "wide"));
      const std::vector<std::unordered_set<std::u16string>> presents = {
          {u"{KEPT"}, {}, markers, {u"{KEPT", u"}"}};
      for (const auto& present : presents) {
        OdBinaryData expected, taken;
        const bool expectedAny = runsThroughBuffers(from, fromPre2007, toPre2007, present, expected);
        EXPECT_EQ(expectedAny, odXrecordAppendRunsLacking(taken, toPre2007, from, fromPre2007, present));
        EXPECT_TRUE(expected == taken) << present.size() << " markers present: " << expected.length() << " bytes against "
                                       << taken.length();
      }
      // What is there already stays, the runs go behind it.
      OdBinaryData behind;
      behind.append(OdUInt8(0x46));
      EXPECT_TRUE(odXrecordAppendRunsLacking(behind, toPre2007, from, fromPre2007, {}));
      EXPECT_EQ(0x46, behind[0]);
    }
  }
  // Damaged data is refused as its unpacking refuses it, with nothing appended.
  OdBinaryData cut = packedOfEveryKind(true), out;
  cut.resize(cut.length() - 1);  // the last flag's value
  EXPECT_THROW(odXrecordAppendRunsLacking(out, true, cut, true, {}), OdError);
  EXPECT_TRUE(out.isEmpty());
}
