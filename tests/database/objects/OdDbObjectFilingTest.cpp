// Filing of the common object fields and of extended data: DWG round trips by filer kind and
// version, the DWG extended-data repairs, and DXF round trips through the text and binary filers.
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include "database/filing/OdDbDxfFiler.h"
#include "database/objects/OdDbXDataBuffer.h"
#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/objects/ObjectModelFixture.h"
#include "tests/database/support/DbTestSupport.h"
#include "tests/database/support/FileBitStream.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odDbObjectFilingTestFile {

typedef ObjectModelTest OdDbObjectFiling;

namespace {

OdDbDwgMemoryFilerPtr dwgFiler(FakeDatabase& fake, OdDbFiler::FilerType kind, OdInt32 version = 29)
{
  OdDbDwgMemoryFilerPtr filer = OdRxObjectImpl<OdDbDwgMemoryFiler>::createObject();
  filer->setFilerKind(kind);
  filer->setDatabase(fake.db());
  filer->setVersion(version);
  return filer;
}

OdResBufPtr chain(std::initializer_list<OdResBufPtr> items)
{
  OdResBufPtr head, tail;
  for (const OdResBufPtr& rb : items) {
    if (head.isNull()) head = rb;
    else tail->setNext(rb.get());
    tail = rb;
  }
  return head;
}

OdResBufPtr str(int code, const char16_t* text)
{
  OdResBufPtr rb = OdResBuf::newRb(code);
  rb->setString(OdString(text));
  return rb;
}

OdResBufPtr i16(int code, OdInt16 value)
{
  OdResBufPtr rb = OdResBuf::newRb(code);
  rb->setInt16(value);
  return rb;
}

// A resident thing with an owner, reactors (one null), an extension dictionary, a value, an owned
// object, a pointer and extended data of one application; closed again.
struct Sample
{
  OdDbObjectId id, owner, reactor, dictionary, ownedId, pointerId;
};

Sample makeSample(FakeDatabase& fake)
{
  fake.addRegApp(OdString(u"APP1"));
  Sample s;
  ObjTestThingPtr owner = newThing(), reactor = newThing(), dictionary = newThing(), owned = newThing(),
                  pointed = newThing(), thing = newThing();
  s.owner = fake.add(owner.get());
  s.reactor = fake.add(reactor.get());
  s.dictionary = fake.add(dictionary.get());
  s.ownedId = fake.add(owned.get());
  s.pointerId = fake.add(pointed.get());
  s.id = fake.add(thing.get(), s.owner);
  thing->addPersistentReactor(s.reactor);
  thing->addPersistentReactor(OdDbObjectId());
  OdDbObjectImpl::getImpl(thing.get())->m_extensionDictionary = s.dictionary;
  thing->setValue(42);
  thing->setOwned(s.ownedId);
  thing->setPointer(s.pointerId);
  EXPECT_EQ(eOk, thing->setXData(chain({str(1001, u"APP1"), str(1000, u"text"), i16(1070, 7)}).get()));
  return s;
}

ObjTestThingPtr open(const OdDbObjectId& id, OdDbObject::OpenMode mode = OdDbObject::kForRead)
{
  return ObjTestThing::castFrom(id.openObjectOrThrow(mode).get());
}

std::string xdataText(const OdDbObject* object)
{
  std::string text;
  for (OdResBufPtr rb = object->xData(); !rb.isNull(); rb = rb->next()) {
    text += std::to_string(rb->restype()) + "=";
    if (rb->restype() == 1070) text += std::to_string(rb->getInt16());
    else if (rb->restype() < 1010) text += narrow(rb->getString());
    text += ";";
  }
  return text;
}
}  // namespace

TEST_F(OdDbObjectFiling, DwgRoundTripByKindAndVersion)
{
  FakeDatabase fake;
  Sample s = makeSample(fake);
  const std::string xdata = "1001=APP1;1000=text;1070=7;";
  struct Case { OdDbFiler::FilerType kind; OdInt32 version; bool ownerCarried; size_t reactors; };
  const Case cases[] = {
      {OdDbFiler::kFileFiler, 29, true, 1},  // file filers drop null reactors
      {OdDbFiler::kFileFiler, 23, true, 1},
      {OdDbFiler::kCopyFiler, 29, false, 2},
      {OdDbFiler::kUndoFiler, 29, true, 2},
      {OdDbFiler::kWblockCloneFiler, 29, true, 2},
      {OdDbFiler::kIdFiler, 29, true, 2},  // extended data as result buffers
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.kind) * 100 + c.version);
    OdDbDwgMemoryFilerPtr filer = dwgFiler(fake, c.kind, c.version);
    open(s.id)->writeDwg(filer.get());
    filer->rewind();
    ObjTestThingPtr copy = newThing();
    fake.add(copy.get());
    ASSERT_EQ(eOk, copy->readDwg(filer.get()));
    EXPECT_EQ(filer->bytes().size(), filer->tell());
    EXPECT_EQ(42, copy->value());
    EXPECT_EQ(s.ownedId, copy->owned());
    EXPECT_EQ(s.pointerId, copy->pointer());
    EXPECT_EQ(c.ownerCarried ? s.owner : OdDbObjectId(), copy->ownerId());
    EXPECT_EQ(c.reactors, copy->getPersistentReactors().size());
    EXPECT_EQ(s.reactor, copy->getPersistentReactors()[0]);
    EXPECT_EQ(s.dictionary, OdDbObjectImpl::getImpl(copy.get())->m_extensionDictionary);
    EXPECT_EQ(xdata, xdataText(copy.get()));
    // Files below the wide-string version carry narrow strings.
    if (c.kind == OdDbFiler::kFileFiler) {
      EXPECT_EQ(c.version < 26, OdDbObjectImpl::getImpl(copy.get())->m_pXData->isNarrow());
    }
  }
}

// A file filer that keeps the ids in the data stream (the bit stream of a record) reads the
// reactors back: the count comes before the ids in both directions.
TEST_F(OdDbObjectFiling, DwgReactorsThroughOneFileStream)
{
  FakeDatabase fake;
  Sample s = makeSample(fake);
  for (int version : {21, 23, 29}) {
    SCOPED_TRACE(version);
    OdBinaryData bytes;
    const OdUInt32 bits = writeFileBits(open(s.id).get(), version, bytes);
    OdStaticRxObject<FileBitStream> in;
    in.m_version = version;
    in.openForRead(bytes, bits);
    ObjTestThingPtr copy = newThing();
    fake.add(copy.get());
    ASSERT_EQ(eOk, copy->readDwgFields(&in));
    EXPECT_EQ(bits, in.tellBits());
    ASSERT_EQ(1u, copy->getPersistentReactors().size());
    EXPECT_EQ(s.reactor, copy->getPersistentReactors()[0]);
    EXPECT_EQ(s.dictionary, OdDbObjectImpl::getImpl(copy.get())->m_extensionDictionary);
    EXPECT_EQ(42, copy->value());
    EXPECT_EQ(s.pointerId, copy->pointer());
  }
}

TEST_F(OdDbObjectFiling, DwgLayoutOfTheCommonFields)
{
  FakeDatabase fake;
  ObjTestThingPtr thing = newThing();
  fake.add(thing.get());
  auto size = [&](OdInt32 version) {
    OdDbDwgMemoryFilerPtr filer = dwgFiler(fake, OdDbFiler::kFileFiler, version);
    thing->OdDbObject::writeDwg(filer.get());
    const std::vector<OdUInt8>& bytes = filer->bytes();
    // No extended data: a single 16-bit 0 closes the object.
    EXPECT_EQ(0, bytes[bytes.size() - 1] | bytes[bytes.size() - 2]);
    return bytes.size();
  };
  // Version 24 and above: a boolean instead of a null extension dictionary id.
  EXPECT_EQ(size(23) + 1, size(24));
  // The undo filer puts the erase state first.
  OdDbDwgMemoryFilerPtr undo = dwgFiler(fake, OdDbFiler::kUndoFiler);
  OdDbObjectImpl::getImpl(thing.get())->setFlag(kOdDbImplEraseToggledByUndo, true);
  thing->writeDwgFields(undo.get());
  undo->rewind();
  EXPECT_EQ(2, undo->readUInt8());

  // A damaged reactor count ends at the end of the data, without reserving the count at once.
  OdDbDwgMemoryFilerPtr damaged = dwgFiler(fake, OdDbFiler::kFileFiler);
  damaged->writeSoftPointerId(OdDbObjectId());
  damaged->writeInt32(100000);
  damaged->writeSoftPointerId(OdDbObjectId());
  damaged->rewind();
  EXPECT_EQ(eUnexpectedEndOfFile, codeOf([&] { thing->readDwgFields(damaged.get()); }));
  EXPECT_TRUE(thing->getPersistentReactors().isEmpty());
}

TEST_F(OdDbObjectFiling, DwgExtendedDataRepairs)
{
  FakeDatabase fake;
  ObjTestThingPtr thing = newThing();
  fake.add(thing.get());
  OdDbDwgMemoryFilerPtr filer = dwgFiler(fake, OdDbFiler::kFileFiler);
  thing->writeDwgFields(filer.get());
  // An application whose handle no object has, then one of 40000 bytes.
  const OdUInt8 item[] = {70, 5, 0};  // 1070 = 5
  filer->writeInt16(3);
  filer->writeHandle(0x2A);
  filer->writeBytes(item, 3);
  OdDbObjectId big = fake.addRegApp(OdString(u"BIG"));
  std::vector<OdUInt8> large(40000, 0);
  filer->writeInt16(OdInt16(OdUInt16(large.size())));
  filer->writeHandle(big.getHandle());
  filer->writeBytes(large.data(), OdUInt32(large.size()));
  filer->writeInt16(0);
  filer->rewind();
  ASSERT_EQ(eOk, thing->readDwg(filer.get()));
  EXPECT_EQ("1001=_APP2A;1070=5;", xdataText(thing.get()));
  EXPECT_FALSE(fake.regAppId(OdString(u"_app2a")).isNull());
  ASSERT_EQ(2u, fake.warnings.size());
  EXPECT_NE(std::string::npos, fake.warnings[0].find("XData item RegApp \"2A\" Invalid"));
  EXPECT_NE(std::string::npos, fake.warnings[1].find("XData size exceeded"));

  // An application kept by name needs a database to find its id.
  ObjTestThingPtr loose = newThing();
  loose->setXData(chain({str(1001, u"APP"), i16(1070, 1)}).get());
  OdDbDwgMemoryFilerPtr out = dwgFiler(fake, OdDbFiler::kFileFiler);
  EXPECT_EQ(eNoDatabase, codeOf([&] { loose->writeDwg(out.get()); }));
  EXPECT_EQ(eNotOpenedForWrite, codeOf([&] {
    OdDbObjectImpl::getImpl(loose.get())->setFlag(kOdDbImplWriteEnabled, false);
    loose->readDwg(out.get());
  }));
}

// ---- DXF -------------------------------------------------------------------------------

namespace {
// Writes the object and an end marker, then reads it back into a new resident thing.
ObjTestThingPtr dxfRoundTrip(FakeDatabase& fake, const OdDbObjectId& id, bool binary, std::string* text = nullptr)
{
  TestFiling out = binary ? makeBinaryFiling() : makeAsciiFiling();
  out.controller->setDatabase(fake.db());
  open(id)->writeDxf(out.filer.get());
  out.filer->writeString(0, OdString(u"ENDSEC"));
  if (text) {
    *text = out.bytes();
    text->erase(std::remove(text->begin(), text->end(), '\r'), text->end());
  }
  TestFiling in = binary ? binaryReading(out.bytes()) : asciiReading(out.bytes());
  in.controller->setDatabase(fake.db());
  EXPECT_EQ(0, in.filer->nextCode());
  EXPECT_EQ(OdString(u"TESTTHING"), in.filer->readString());
  ObjTestThingPtr copy = newThing();
  fake.add(copy.get());
  EXPECT_EQ(eOk, copy->readDxf(in.filer.get()));
  return copy;
}
}  // namespace

TEST_F(OdDbObjectFiling, DxfRoundTripThroughTextAndBinaryFilers)
{
  for (bool binary : {false, true}) {
    SCOPED_TRACE(binary);
    FakeDatabase fake;
    Sample s = makeSample(fake);
    std::string text;
    ObjTestThingPtr copy = dxfRoundTrip(fake, s.id, binary, &text);
    EXPECT_EQ(42, copy->value());
    EXPECT_EQ(s.owner, copy->ownerId());
    ASSERT_EQ(1u, copy->getPersistentReactors().size());
    EXPECT_EQ(s.reactor, copy->getPersistentReactors()[0]);
    EXPECT_EQ(s.dictionary, OdDbObjectImpl::getImpl(copy.get())->m_extensionDictionary);
    EXPECT_EQ("1001=APP1;1000=text;1070=7;", xdataText(copy.get()));
    if (!binary) {
      EXPECT_NE(std::string::npos, text.find("102\n{ACAD_REACTORS\n330\n"));
      EXPECT_NE(std::string::npos, text.find("102\n{ACAD_XDICTIONARY\n360\n"));
      EXPECT_EQ(0u, text.find("  0\nTESTTHING\n  5\n"));
    }
  }
}

TEST_F(OdDbObjectFiling, DxfPassMarksOpenObjectsAndBraceGroups)
{
  FakeDatabase fake;
  Sample s = makeSample(fake);
  TestFiling out = makeAsciiFiling();
  out.controller->setDatabase(fake.db());
  {
    ObjTestThingPtr writer = open(s.id, OdDbObject::kForWrite);
    writer->setValue(1);
    EXPECT_EQ(eWasOpenForWrite, codeOf([&] { writer->writeDxf(out.filer.get()); }));
  }
  open(s.id)->writeDxf(out.filer.get());
  size_t once = out.bytes().size();
  open(s.id)->writeDxf(out.filer.get());
  EXPECT_EQ(once, out.bytes().size());
  ASSERT_EQ(1u, fake.warnings.size());
  EXPECT_NE(std::string::npos, fake.warnings[0].find("Duplicate ownership of reference ("));

  // A nested brace group inside the reactors; an application's own group passes item by item.
  std::string handle = narrow(s.reactor.getHandle().ascii());
  std::string input = "102\n{ACAD_REACTORS\n102\n{INNER\n330\n" + handle + "\n102\n}\n330\n" + handle +
                      "\n102\n}\n102\n{MYAPP\n330\n" + narrow(s.owner.getHandle().ascii()) +
                      "\n102\n}\n100\nObjTestThing\n90\n9\n0\nENDSEC\n";
  TestFiling in = asciiReading(input);
  in.controller->setDatabase(fake.db());
  ObjTestThingPtr copy = newThing();
  fake.add(copy.get());
  ASSERT_EQ(eOk, copy->readDxf(in.filer.get()));
  EXPECT_EQ(2u, copy->getPersistentReactors().size());
  EXPECT_EQ(s.owner, copy->ownerId());
  EXPECT_EQ(9, copy->value());

  // Extended data of an invalid group code is dropped with a warning.
  std::string bad = "100\nObjTestThing\n1001\nAPP1\n1070\n3\n1006\nx\n1000\nok\n0\nENDSEC\n";
  TestFiling badIn = asciiReading(bad);
  badIn.controller->setDatabase(fake.db());
  ObjTestThingPtr other = newThing();
  fake.add(other.get());
  fake.warnings.clear();
  ASSERT_EQ(eOk, other->readDxf(badIn.filer.get()));
  EXPECT_EQ("1001=APP1;1070=3;1000=ok;", xdataText(other.get()));
  EXPECT_EQ(1u, fake.warnings.size());
}

// The memory filer's bytes: appended values, bytes copied from the filer's own array onto its
// end (the array grows meanwhile), a write over earlier bytes after a step back that runs past
// the end, and an empty write.
TEST_F(OdDbObjectFiling, MemoryFilerWritesAppendOverwriteAndCopyItsOwnBytes)
{
  FakeDatabase fake;
  OdDbDwgMemoryFilerPtr filer = dwgFiler(fake, OdDbFiler::kCopyFiler);
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 64; ++i) filer->writeInt32(i);
    for (int copy = 0; copy < 8; ++copy) filer->writeBytes(filer->bytes().data() + 4, 8);
  }
  ASSERT_EQ(640u, filer->bytes().size());
  filer->seek(-4, 1);
  filer->writeInt32(1000);
  filer->writeInt32(1001);
  filer->writeBytes(nullptr, 0);
  EXPECT_EQ(644u, filer->bytes().size());
  filer->seek(0, 0);
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 64; ++i) ASSERT_EQ(i, filer->readInt32());
    for (int copy = 0; copy < 8; ++copy) {
      if (round == 1 && copy == 7) break;
      ASSERT_EQ(1, filer->readInt32());
      ASSERT_EQ(2, filer->readInt32());
    }
  }
  EXPECT_EQ(1, filer->readInt32());
  EXPECT_EQ(1000, filer->readInt32());
  EXPECT_EQ(1001, filer->readInt32());
  EXPECT_EQ(0u, filer->bytesLeft());
}

}  // namespace odDbObjectFilingTestFile
}  // namespace
