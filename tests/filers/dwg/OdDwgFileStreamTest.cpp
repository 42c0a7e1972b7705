// DWG file and split streams: records of R2000, 2007 and 2010 with their handle and string
// streams, relative references against the current object, ownership registration, and a
// proxy record carried through a split record.
#include <gtest/gtest.h>
#include <string>
#include "database/filing/OdDbFilerController.h"
#include "database/objects/OdDbProxyData.h"
#include "database/objects/OdDbProxyObject.h"
#include "database/objects/OdDbStub.h"
#include "filers/dwg/OdDwgFileStream.h"
#include "filers/dwg/OdDwgFilersInit.h"
#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/core/database/CoreModuleTest.h"
#include "tests/database/objects/ObjectModelFixture.h"

namespace {

class Controller : public OdDbFilerController
{
};

// Bits count from the high end of each byte: bit 60 is in byte 7 under the mask 0x80 >> 4 = 0x08.
// The caller keeps from + count within the data, since nothing here checks it.
std::string bitText(const OdBinaryData& bytes, OdUInt64 from, OdUInt64 count)
{
  std::string text;
  for (OdUInt64 i = from; i < from + count; ++i) text += (bytes[OdUInt32(i / 8)] & (0x80 >> (i % 8))) ? '1' : '0';
  return text;
}

// Same bit order as bitText, so expected bytes can be compared with a stream that starts in the
// middle of a byte.
std::string byteBits(std::initializer_list<OdUInt8> bytes)
{
  std::string text;
  for (OdUInt8 b : bytes)
    for (int i = 7; i >= 0; --i) text += ((b >> i) & 1) ? '1' : '0';
  return text;
}

// The split stream of the 2007 or the 2010 format.
OdSmartPtr<OdDwgR21FileSplitStream> splitStreamOf(OdInt32 version)
{
  // Both formats are handed out through the 2007 class, so a test can drive either with the same
  // calls.
  if (version >= 29) return OdRxObjectImpl<OdDwgR24FileSplitStream, OdDwgR21FileSplitStream>::createObject();
  return OdRxObjectImpl<OdDwgR21FileSplitStream>::createObject();
}

// An empty real database, so that the tests choose the handles of their objects.
class OdDwgFileStreams : public CoreModuleTest
{
protected:
  void SetUp() override
  {
    CoreModuleTest::SetUp();
    // A base fixture that failed or skipped may have left no runtime to register classes in, so
    // nothing more is set up.
    if (HasFatalFailure() || IsSkipped()) return;
    ObjTestThing::rxInit(0, 0, 0, OdString(OD_T("TESTTHING")), OdString(OD_T("Tests")));
    odDwgFilersInit();
    fake.reset(new FakeDatabase(false));
    // Handle 0x41 takes one byte in a reference and 0x1234 takes two, so both lengths occur in the
    // streams below.
    owned = fake->add(newThing().get(), OdDbObjectId(), 0x41);
    pointed = fake->add(newThing().get(), OdDbObjectId(), 0x1234);
    controller.setDatabase(fake->db());
    controller.setDwgVersion(23, 0);
  }
  void TearDown() override
  {
    // The controller lets go of the database before the database is destroyed.
    controller.setDatabase(nullptr);
    fake.reset();
    odDwgFilersUninit();
    // gtest calls TearDown even after SetUp has returned early, when this class may not have been
    // registered.
    if (ObjTestThing::desc()) ObjTestThing::rxUninit();
    CoreModuleTest::TearDown();
  }

  std::unique_ptr<FakeDatabase> fake;
  OdStaticRxObject<Controller> controller;
  OdDbObjectId owned;
  OdDbObjectId pointed;
};

TEST_F(OdDwgFileStreams, R2000RecordKeepsItsReferencesAfterTheData)
{
  // The writer fills two buffers, and releaseBuffer puts the references behind the data in the
  // first. The order of writing across the two kinds of field therefore does not show in the
  // record, only the order within each.
  OdBinaryData data, handles;
  OdStaticRxObject<OdDwgFileSplitStream> w;
  w.openSplitForWrite(data, handles, &controller);
  EXPECT_EQ(OdDbFiler::kFileFiler, w.filerKind());
  EXPECT_EQ(23, w.fileVersion());
  w.writeObjectType(500);
  w.writeSizePlaceholder();
  w.writeInt32(7);
  w.writeHardOwnershipId(owned);
  w.writeSoftPointerId(pointed);
  w.writeHardPointerId(OdDbObjectId());
  w.writeHardOwnershipId(fake->stubOf(0x99, true));  // no object behind it: the null reference
  const OdUInt32 length = w.releaseBuffer();
  EXPECT_EQ(length, data.length());
  // Only the live owned object is registered, so that the writer writes it as well.
  ASSERT_EQ(1u, controller.references().length());
  EXPECT_EQ(owned, controller.references()[0].id());
  EXPECT_EQ(OdDbDwgFiler::kHardOwnershipRef, controller.references()[0].kind());

  // Type (18 bits), size (32), value (10): the handle stream starts at bit 60.
  const std::string refs = byteBits({0x31, 0x41, 0x42, 0x12, 0x34, 0x50, 0x30});
  // 60 data bits and 56 reference bits make 116, rounded up to 15 bytes.
  ASSERT_EQ((60 + refs.size() + 7) / 8, data.length());
  EXPECT_EQ(refs, bitText(data, 60, refs.size()));

  // Emptied so that the count after reading comes from the reader alone.
  controller.clearReferences();
  OdStaticRxObject<OdDwgFileSplitStream> r;
  r.openForReadBytes(data, &controller);
  EXPECT_EQ(500, r.readObjectType());
  // Must follow the object type and precede the fields: it takes in the 32-bit size, from which
  // the start of the handles is known, and leaves the stream at the value 7.
  r.locateStringStream();
  EXPECT_EQ(60u, r.handleStart());
  EXPECT_EQ(7, r.readInt32());
  // The end meant here is that of the data at bit 60, although 56 bits of references still follow.
  EXPECT_TRUE(r.atEnd());
  EXPECT_EQ(owned, r.readHardOwnershipId());
  EXPECT_EQ(pointed, r.readSoftPointerId());
  EXPECT_TRUE(r.readHardPointerId().isNull());
  EXPECT_TRUE(r.readSoftOwnershipId().isNull());  // a handle without an object gives the null id
  ASSERT_EQ(1u, controller.references().length());
  EXPECT_EQ(owned, controller.references()[0].id());
}

TEST_F(OdDwgFileStreams, RelativeReferencesCountFromTheCurrentObject)
{
  struct Case { OdUInt8 code; OdUInt64 value; OdUInt64 expected; OdInt32 kind; };
  // With the current object at 0x20, code 6 is the next handle (0x21), 8 the previous (0x1F), 10
  // adds the value (0x20 + 5 = 0x25) and 12 subtracts it (0x20 - 5 = 0x1B). Codes 4 and 5 hold the
  // handle itself.
  const Case cases[] = {
      {6, 0, 0x21, 0}, {8, 0, 0x1F, 0}, {10, 5, 0x25, 0}, {12, 5, 0x1B, 0}, {5, 0x1234, 0x1234, 1}, {4, 0x41, 0x41, 0},
  };
  // The targets have to exist, because a handle without an object would read as the null id.
  for (OdUInt64 h : {0x1F, 0x21, 0x25, 0x1B}) fake->add(newThing().get(), OdDbObjectId(), h);
  const OdDbObjectId current = fake->add(newThing().get(), OdDbObjectId(), 0x20);
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.code));
    OdBinaryData bytes;
    OdStaticRxObject<OdDwgStream> w;
    w.openForWrite(bytes);
    w.writeHandleRef(c.code, c.value);
    w.releaseBuffer();
    OdStaticRxObject<OdDwgFileSplitStream> r;
    // The buffer holds nothing but the reference, so it is read from the data itself and not from
    // a separate handle stream.
    r.useHandleStream(false);
    r.openForReadBytes(bytes, &controller);
    r.setCurrentObject(current);
    OdDbObjectId id;
    // Starts at a value no case expects, so a kind left unset fails the check.
    OdInt32 kind = -1;
    r.readHandleRef(id, kind);
    EXPECT_EQ(c.expected, OdUInt64(id.getHandle()));
    EXPECT_EQ(c.kind, kind);
  }
  for (OdUInt8 code : {0, 1, 7, 9, 11, 13, 15}) {
    SCOPED_TRACE(int(code));
    OdBinaryData bytes;
    // One byte with the code in the high half and no handle bytes, such as 0x70 for code 7.
    bytes.append(OdUInt8(code << 4));
    OdStaticRxObject<OdDwgFileSplitStream> r;
    r.useHandleStream(false);
    r.openForReadBytes(bytes, &controller);
    OdDbObjectId id;
    OdInt32 kind = 0;
    EXPECT_EQ(eDwgFileNeedsRecovery, codeOf([&] { r.readHandleRef(id, kind); }));
    // The refused reference is not consumed: the position is back at its first bit.
    EXPECT_EQ(0u, r.tellBits());
  }

  // An ownership reference gives its target an owner when it has none.
  const OdDbObjectId orphan = fake->add(newThing().get(), OdDbObjectId(), 0x77);
  OdBinaryData bytes;
  OdStaticRxObject<OdDwgStream> w;
  w.openForWrite(bytes);
  w.writeHandleRef(2, 0x77);
  w.writeHandleRef(3, 0x41);
  w.releaseBuffer();
  // Set before the read, so that the second reference meets a target that already has an owner.
  fake->stubOf(0x41, false).stub()->setOwnerId(pointed);
  OdStaticRxObject<OdDwgFileSplitStream> r;
  r.useHandleStream(false);
  r.openForReadBytes(bytes, &controller);
  r.setCurrentObject(current);
  EXPECT_EQ(orphan, r.readSoftOwnershipId());
  EXPECT_EQ(current, orphan.stub()->ownerId());
  EXPECT_EQ(owned, r.readHardOwnershipId());
  EXPECT_EQ(pointed, owned.stub()->ownerId());  // an owner already set stays
}

TEST_F(OdDwgFileStreams, InlineReferencesAndNoStringStream)
{
  OdBinaryData data;
  OdStaticRxObject<OdDwgR21FileSplitStream> w;
  // Opened with one buffer only, so the reference directly follows the single bit, at bit 1.
  w.openForWrite(data, &controller);
  w.writeBit(true);
  w.writeHardPointerId(pointed);
  w.releaseBuffer();

  OdStaticRxObject<OdDwgR21FileSplitStream> r;
  r.useHandleStream(false);
  r.openForReadBytes(data, &controller);
  r.readBit();
  r.locateStringStream();  // reads and moves nothing
  EXPECT_EQ(1u, r.tellBits());
  EXPECT_EQ(pointed, r.readHardPointerId());
}

TEST_F(OdDwgFileStreams, Records2007And2010CarryStringsBeforeTheirHandles)
{
  for (OdInt32 version : {27, 29}) {
    for (bool withText : {false, true}) {
      SCOPED_TRACE(testing::Message() << version << (withText ? " text" : ""));
      controller.setDwgVersion(version, 0);
      OdBinaryData data, handles, strings;
      OdSmartPtr<OdDwgR21FileSplitStream> w = splitStreamOf(version);
      w->openSplitForWrite(data, handles, strings, &controller);
      w->writeObjectType(0x1F5);
      // A 2007 record carries its size itself; for 2010 the reader is told the handle start below.
      if (version == 27) w->writeSizePlaceholder();
      w->writeInt16(3);
      if (withText) w->writeString(OD_T("ab"));
      w->writeSoftPointerId(pointed);
      w->releaseBuffer();
      // Object type 2 + 16 bits (BS) or 2 + 8 (OT), then the RL size for 2007, then BS 3.
      const OdUInt64 dataBits = (version == 29 ? 10 : 18 + 32) + 10;
      // The text takes 42 bits: 10 for its length and 16 for each of two characters. Behind it
      // come 17 more, a 16-bit size and the flag bit. For 2007 the data bits are 60, so the
      // handles start at 119 with text and at 61 without.
      const OdUInt64 handleStart = version == 29 ? w->handleStart() : dataBits + (withText ? 42 + 17 : 1);
      if (version == 29) {
        EXPECT_EQ(dataBits + (withText ? 42 + 17 : 1), handleStart);
      }
      // Without strings the data ends with a single 0 bit before the handle stream.
      EXPECT_EQ(withText ? "1" : "0", bitText(data, handleStart - 1, 1));
      EXPECT_EQ(byteBits({0x42, 0x12, 0x34}), bitText(data, handleStart, 24));

      OdSmartPtr<OdDwgR21FileSplitStream> r = splitStreamOf(version);
      r->openForReadBytes(data, &controller);
      EXPECT_EQ(0x1F5, r->readObjectType());
      // Has to come before locateStringStream, since the string flag is the last bit before the
      // handles.
      if (version == 29) r->setHandleStart(handleStart);
      r->locateStringStream();
      EXPECT_EQ(handleStart, r->handleStart());
      EXPECT_EQ(3, r->readInt16());
      EXPECT_TRUE(r->atEnd());
      // The string comes from its own stream, so it can still be read after the data has reached
      // its end.
      if (withText) {
        EXPECT_EQ(0, r->readString().compare(OD_T("ab")));
      }
      EXPECT_TRUE(r->stringStream()->atEnd());
      EXPECT_EQ(pointed, r->readSoftPointerId());
    }
  }
}

TEST_F(OdDwgFileStreams, ObjectTypesOf2010)
{
  struct Case { OdUInt16 type; OdUInt64 bits; };
  // Types up to 0xFF, and those from 0x1F0 to 0x2EF less 0x1F0, fit one byte: 2 + 8 = 10 bits.
  // Others take 2 + 16 = 18. The cases sit on both sides of the limits: 0x2EF gives 0xFF and still
  // fits, 0x2F0 does not.
  const Case cases[] = {{0x10, 10}, {0xFF, 10}, {0x1F0, 10}, {0x2EF, 10}, {0x100, 18}, {0x2F0, 18}, {0x1EF, 18}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    OdBinaryData data;
    OdStaticRxObject<OdDwgR24FileSplitStream> w;
    w.openForWrite(data, &controller);
    w.writeObjectType(c.type);
    EXPECT_EQ(c.bits, w.tellBits());
    w.releaseBuffer();
    OdStaticRxObject<OdDwgR24FileSplitStream> r;
    r.openForReadBytes(data, &controller);
    EXPECT_EQ(c.type, r.readObjectType());
  }
}

// A proxy record written into an R2000 split record and read back from it: class number,
// version word, stored bits and references, the padding of the handle data dropped.
TEST_F(OdDwgFileStreams, ProxyRecordThroughASplitRecord)
{
  // The class goes into the drawing's class list with the proxy standing for it.
  OdProxyClassPtr listed = OdProxyClass::create(OD_T("AcDbThing"), OD_T("THING"), OD_T("Thing app"), 0, false);
  OdDbProxyObjectPtr proxy = OdDbProxyObject::createObject();
  OdProxyStuff* data = proxy->proxyStuff();
  data->m_pOriginalClass = listed.get();
  // The class must be set in the proxy first, and listed before the record is read, where the
  // class number is turned back into this same class object.
  fake->db()->addClassOfObject(proxy.get());
  data->m_versionWord = 0x00020018;  // written by a 2004 release
  data->m_data.append(OdUInt8(0xE7));
  // Of 0xE7, which is 11100111, only the first five bits, 11100, belong to the data.
  data->m_dataBits = 5;
  data->m_references.append(OdProxyReference{owned, kProxyHardOwner});
  data->m_references.append(OdProxyReference{pointed, kProxyHardPointer});

  OdBinaryData record, handles;
  OdStaticRxObject<OdDwgFileSplitStream> w;
  w.openSplitForWrite(record, handles, &controller);
  w.writeObjectType(499);
  w.writeSizePlaceholder();
  proxy->writeDwgFields(&w);
  w.releaseBuffer();

  OdStaticRxObject<OdDwgFileSplitStream> r;
  r.openForReadBytes(record, &controller);
  EXPECT_EQ(499, r.readObjectType());
  r.locateStringStream();
  OdDbProxyObjectPtr back = OdDbProxyObject::createObject();
  ASSERT_EQ(eOk, back->readDwgFields(&r));
  const OdProxyStuff* read = back->proxyStuff();
  EXPECT_EQ(listed.get(), read->m_pOriginalClass.get());
  EXPECT_EQ(0x00020018u, read->m_versionWord);
  ASSERT_EQ(5u, read->m_dataBits);
  // The mask keeps the five stored bits, 0xE7 & 0xF8 = 0xE0, and leaves the value of the other
  // three open.
  EXPECT_EQ(0xE0, read->m_data[0] & 0xF8);
  // Exactly the two written references come back: zero bits that fill up the last byte are not
  // taken for another one.
  ASSERT_EQ(2u, read->m_references.length());
  EXPECT_EQ(owned, read->m_references[0].id);
  EXPECT_EQ(kProxyHardOwner, read->m_references[0].kind);
  EXPECT_EQ(pointed, read->m_references[1].id);
  EXPECT_EQ(kProxyHardPointer, read->m_references[1].kind);
}

}  // namespace
