// Proxy objects filed through DWG bit streams: the proxy record of each file version, the
// stored bits and references after it, the 2007 strings joined to and split from the data,
// the round-trip proxy of an object that a version cannot hold, restored afterwards, and
// the DXF filers over the DXF-coded data of a record or a file's stream.
#include <gtest/gtest.h>
#include <string>
#include "database/filing/OdDxfGroupCodeKind.h"
#include "database/filing/OdResBuf.h"
#include "geometry/OdGePoint3d.h"
#include "database/objects/OdDbDwgMemoryFiler.h"
#include "database/objects/OdDbProxyData.h"
#include "database/objects/OdDbProxyObject.h"
#include "filers/dwg/OdDwgFilersInit.h"
#include "filers/dwg/OdDwgProxyFiler.h"
#include "filers/dwg/OdProxy2OrigDxfFiler.h"
#include "filers/dwg/OdProxy2ProxyDxfFiler.h"
#include "geometry/OdGePoint2d.h"
#include "filers/dwg/OdDwgStream.h"
#include "runtime/OdError.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/core/database/CoreModuleTest.h"
#include "tests/database/objects/ObjectModelFixture.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace proxyDwgRecordTestFile {

namespace {

OdProxyClassPtr s_listed;  // a class of the drawing's class list

// A file-kind bit stream of one version whose references are handle references in line.
class FileStream : public OdDwgStream
{
public:
  FileStream(OdDbDatabase* db, OdInt32 version) : m_db(db), m_version(version) {}
  FilerType filerKind() const override { return kFileFiler; }
  OdDbDatabase* database() const override { return m_db; }
  OdInt32 fileVersion(OdInt32* maintenance = nullptr) const override
  {
    if (maintenance) *maintenance = 0;
    return m_version;
  }
  void writeSoftOwnershipId(const OdDbObjectId& id) override { writeReference(id, kSoftOwnershipRef); }
  void writeHardOwnershipId(const OdDbObjectId& id) override { writeReference(id, kHardOwnershipRef); }
  void writeSoftPointerId(const OdDbObjectId& id) override { writeReference(id, kSoftPointerRef); }
  void writeHardPointerId(const OdDbObjectId& id) override { writeReference(id, kHardPointerRef); }

private:
  OdDbDatabase* m_db;
  OdInt32 m_version;
};

// A proxy record standing alone: only its version word matters to the proxy filer.
struct TestRecord : OdProxyStuff
{
  OdDbObjectPtr openOwnObject() const override { return OdDbObjectPtr(); }
};

OdBinaryData bytesOf(std::initializer_list<OdUInt8> list)
{
  OdBinaryData data;
  for (OdUInt8 b : list) data.append(b);
  return data;
}

std::string bitText(const OdBinaryData& bytes, OdUInt64 from, OdUInt64 count)
{
  std::string text;
  for (OdUInt64 i = from; i < from + count; ++i) text += (bytes[OdUInt32(i / 8)] & (0x80 >> (i % 8))) ? '1' : '0';
  return text;
}

}  // namespace

// A new real drawing whose class list holds the listed class (put there by a proxy standing
// for it); its number is 500 plus its place in the list.
class ProxyDwgRecord : public CoreModuleTest
{
protected:
  void SetUp() override
  {
    CoreModuleTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    ObjTestThing::rxInit(0, 0, 0, OdString(OD_T("TESTTHING")), OdString(OD_T("Tests")));
    odDwgFilersInit();
    s_listed = OdProxyClass::create(OD_T("AcDbThing"), OD_T("THING"), OD_T("Thing app"), 0, false);
    fake.reset(new FakeDatabase);
    owned = fake->add(newThing().get(), OdDbObjectId(), 0x41);
    pointed = fake->add(newThing().get(), OdDbObjectId(), 0x1234);
    OdDbProxyObjectPtr lister = OdDbProxyObject::createObject();
    lister->proxyStuff()->m_pOriginalClass = s_listed.get();
    fake->db()->addClassOfObject(lister.get());
    const OdUInt32 place = fake->db()->classDictionary()->idOfKey(s_listed->getClassName());
    ASSERT_NE(kOdRxDictNoId, place);
    listedNumber = OdInt32(500 + place);
  }
  void TearDown() override
  {
    fake.reset();
    s_listed.release();
    odDwgFilersUninit();
    if (ObjTestThing::desc()) ObjTestThing::rxUninit();
    CoreModuleTest::TearDown();
  }

  // A proxy of the listed class holding 10 data bits and three references (one of a kind
  // outside 0 to 3).
  OdDbProxyObjectPtr proxyOf(OdUInt32 versionWord)
  {
    OdDbProxyObjectPtr proxy = OdDbProxyObject::createObject();
    OdProxyStuff* data = proxy->proxyStuff();
    data->m_pOriginalClass = s_listed.get();
    data->m_versionWord = versionWord;
    data->m_data = bytesOf({0xAB, 0xC0});
    data->m_dataBits = 10;
    data->m_references.append(OdProxyReference{owned, kProxyHardOwner});
    data->m_references.append(OdProxyReference{pointed, kProxySoftPointer});
    data->m_references.append(OdProxyReference{pointed, 7});
    return proxy;
  }

  std::unique_ptr<FakeDatabase> fake;
  OdDbObjectId owned;
  OdDbObjectId pointed;
  OdInt32 listedNumber = 0;
};

TEST_F(ProxyDwgRecord, FileRecordOfEachVersion)
{
  struct Case { OdInt32 version; bool textName; bool classIdFirst; };
  const Case cases[] = {{21, false, true}, {23, false, false}, {24, true, false}, {29, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    OdDbProxyObjectPtr proxy = proxyOf(0x00030000u | 27);
    OdBinaryData out;
    OdStaticRxObject<FileStream> w(fake->db(), c.version);
    w.openForWrite(out);
    proxy->writeDwgFields(&w);
    const OdUInt64 bits = w.tellBits();
    w.releaseBuffer();

    OdStaticRxObject<FileStream> r(fake->db(), c.version);
    r.openForRead(out, OdUInt32(bits));
    OdUInt64 handle = 1;
    EXPECT_EQ(OdDbDwgFiler::kSoftPointerRef, r.readReference(handle));  // owner: none
    EXPECT_EQ(0u, handle);
    EXPECT_EQ(0, r.readInt32());  // no reactors
    if (c.version > 23) EXPECT_TRUE(r.readBool());  // no extension dictionary
    else r.readReference(handle);
    if (c.classIdFirst) {
      EXPECT_EQ(499, r.readInt32());
      EXPECT_EQ(listedNumber, r.readInt32());
    } else {
      EXPECT_EQ(listedNumber, r.readInt32());
      if (c.textName) {
        EXPECT_EQ(0, r.readString().compare(OD_T("cn:AcDbThing")));
      }
      EXPECT_EQ(0x0003001B, r.readInt32());
      EXPECT_FALSE(r.readBool());
    }
    // Older layouts get the (empty) string trailer of the 2007 data: one 0 bit.
    const std::string stored = c.version <= 25 ? "10101011110" : "1010101111";
    EXPECT_EQ(stored, bitText(out, r.tellBits(), stored.size()));
    r.seek(OdInt64(stored.size()), 1);
    EXPECT_EQ(OdDbDwgFiler::kHardOwnershipRef, r.readReference(handle));
    EXPECT_EQ(0x41u, handle);
    EXPECT_EQ(OdDbDwgFiler::kSoftPointerRef, r.readReference(handle));
    EXPECT_EQ(0x1234u, handle);
    EXPECT_TRUE(r.atEnd());  // the reference of kind 7 is left out
  }
}

TEST_F(ProxyDwgRecord, AsItsOriginalClassOnlyTheStoredBitsFollow)
{
  OdDbProxyObjectPtr proxy = proxyOf(23);
  OdBinaryData out;
  OdStaticRxObject<FileStream> w(fake->db(), 23);
  w.openForWrite(out);
  proxy->proxyStuff()->checkSaveAsOriginal(&w, false);
  EXPECT_EQ(s_listed.get(), proxy->saveAsClass(OdDbProxyObject::desc()));
  proxy->proxyStuff()->writeDwgProxyData(&w);
  EXPECT_FALSE(proxy->proxyStuff()->m_bSaveAsOriginal);
  EXPECT_EQ(10u + 16 + 24, w.tellBits());
  EXPECT_EQ("1010101111", bitText(out, 0, 10));
}

TEST_F(ProxyDwgRecord, WritingFailures)
{
  // A class that the drawing's class list lacks.
  OdDbProxyObjectPtr proxy = proxyOf(27);
  proxy->proxyStuff()->m_pOriginalClass = OdProxyClass::create(OD_T("AcDbOther"), OD_T("OTHER"), OD_T(""), 0, false).get();
  OdBinaryData out;
  OdStaticRxObject<FileStream> w(fake->db(), 23);
  w.openForWrite(out);
  EXPECT_EQ(eInvalidKey, codeOf([&] { proxy->proxyStuff()->writeDwgProxyData(&w); }));

  // A file filer that is no bit stream.
  proxy = proxyOf(27);
  OdStaticRxObject<OdDbDwgMemoryFiler> memory;
  memory.setFilerKind(OdDbFiler::kFileFiler);
  memory.setVersion(23);
  memory.setDatabase(fake->db());
  EXPECT_EQ(eNotThatKindOfClass, codeOf([&] { proxy->proxyStuff()->writeDwgProxyData(&memory); }));
}

// A 2007 proxy saved in the 2004 layout carries its strings in the data; read back from that
// layout it gets them split out again, with its class, version and references.
TEST_F(ProxyDwgRecord, StringsOfA2007ProxyTravelInTheDataOfOlderLayouts)
{
  OdDbProxyObjectPtr proxy = proxyOf(27);
  OdProxyStuff* source = proxy->proxyStuff();
  source->m_strings = bytesOf({0x12, 0x34, 0x50});
  source->m_stringBits = 20;

  TestRecord target;  // the filer answers the 2004 layout
  target.m_versionWord = 25;
  OdStaticRxObject<OdDwgProxyFiler> filer(fake->db(), &target);
  OdBinaryData out;
  filer.openForWrite(out, nullptr);
  proxy->writeDwgFields(&filer);
  OdUInt32 bits = 0;
  filer.end(&bits);

  OdDbProxyObjectPtr back = OdDbProxyObject::createObject();
  filer.openForRead(out, bits, nullptr);
  ASSERT_EQ(eOk, back->readDwgFields(&filer));
  filer.end();
  const OdProxyStuff* read = back->proxyStuff();
  EXPECT_EQ(s_listed.get(), read->m_pOriginalClass.get());
  EXPECT_EQ(27u, read->m_versionWord);
  EXPECT_FALSE(read->m_bDataIsDxf);
  ASSERT_EQ(10u, read->m_dataBits);
  EXPECT_EQ("1010101111", bitText(read->m_data, 0, 10));
  ASSERT_EQ(20u, read->m_stringBits);
  EXPECT_EQ(bitText(source->m_strings, 0, 20), bitText(read->m_strings, 0, 20));
  ASSERT_EQ(2u, read->m_references.length());
  EXPECT_EQ(owned, read->m_references[0].id);
  EXPECT_EQ(kProxyHardOwner, read->m_references[0].kind);
  EXPECT_EQ(pointed, read->m_references[1].id);
}

TEST_F(ProxyDwgRecord, ReadingAnUnknownClassNumberFails)
{
  TestRecord target;
  target.m_versionWord = 23;
  OdStaticRxObject<OdDwgProxyFiler> filer(fake->db(), &target);
  OdBinaryData out;
  filer.openForWrite(out, nullptr);
  filer.writeSoftPointerId(OdDbObjectId());
  filer.writeInt32(0);
  filer.writeHardOwnershipId(OdDbObjectId());
  filer.writeInt32(777);  // no such class
  filer.writeInt32(23);
  filer.writeBool(false);
  OdUInt32 bits = 0;
  filer.end(&bits);
  filer.openForRead(out, bits, nullptr);
  OdDbProxyObjectPtr proxy = OdDbProxyObject::createObject();
  EXPECT_EQ(eNoClassId, codeOf([&] { proxy->readDwgFields(&filer); }));

  // A plain bit stream of file kind is no split stream: nothing can be read from it.
  OdStaticRxObject<FileStream> plain(fake->db(), 23);
  plain.openForRead(out, bits);
  proxy = OdDbProxyObject::createObject();
  proxy->proxyStuff()->m_pOriginalClass = s_listed.get();
  EXPECT_EQ(eNotThatKindOfClass, codeOf([&] { proxy->proxyStuff()->readDwgProxyData(&plain); }));
}

// The round-trip proxy of an object keeps the object's own fields and references; once it
// holds the object's identity it restores to an object of the class with the same values.
TEST_F(ProxyDwgRecord, RoundTripProxyRestoresTheObject)
{
  for (OdInt32 version : {23, 27}) {
    SCOPED_TRACE(version);
    ObjTestThingPtr thing = newThing();
    OdDbObjectId id = fake->add(thing.get());
    thing->setValue(300);
    thing->setOwned(owned);
    thing->setPointer(pointed);

    OdDbProxyObjectPtr proxy = odDbCreateProxyForVersion(thing.get(), version, 2);
    ASSERT_FALSE(proxy.isNull());
    const OdProxyStuff* data = proxy->proxyStuff();
    EXPECT_EQ(ObjTestThing::desc(), data->m_pOriginalClass.get());
    EXPECT_EQ(OdUInt32(version) | (2u << 16), data->m_versionWord);
    EXPECT_EQ(2u + 32, data->m_dataBits);  // the value as a bit-long with a raw long
    ASSERT_EQ(2u, data->m_references.length());
    EXPECT_EQ(owned, data->m_references[0].id);
    EXPECT_EQ(kProxyHardOwner, data->m_references[0].kind);
    EXPECT_EQ(pointed, data->m_references[1].id);
    EXPECT_EQ(kProxySoftPointer, data->m_references[1].kind);

    thing->handOverTo(proxy.get(), true, true);
    thing.release();
    EXPECT_EQ(id, proxy->objectId());
    ASSERT_EQ(eOk, restoreFromProxy(proxy.get(), nullptr));
    EXPECT_FALSE(proxy->isDatabaseResident());
    proxy.release();

    ObjTestThingPtr restored(dynamic_cast<ObjTestThing*>(id.openObject().get()));
    ASSERT_FALSE(restored.isNull());
    EXPECT_EQ(300, restored->value());
    EXPECT_EQ(owned, restored->owned());
    EXPECT_EQ(pointed, restored->pointer());
    EXPECT_TRUE(fake->warnings.empty());
  }
}

TEST_F(ProxyDwgRecord, ProxyFilerKeepsReferencesAndTextsApart)
{
  TestRecord target;
  target.m_versionWord = 27 | (5u << 16);
  OdStaticRxObject<OdDwgProxyFiler> filer(fake->db(), &target);
  OdInt32 maintenance = 0;
  EXPECT_EQ(27, filer.fileVersion(&maintenance));
  EXPECT_EQ(5, maintenance);
  EXPECT_EQ(OdDbFiler::kFileFiler, filer.filerKind());

  OdBinaryData data, strings;
  filer.openForWrite(data, &strings);
  filer.writeString(OD_T("ab"));
  filer.writeHardPointerId(pointed);
  filer.writeBool(true);
  OdUInt32 bits = 0, stringBits = 0;
  filer.end(&bits, &stringBits);
  EXPECT_EQ(1u, bits);
  EXPECT_EQ(2u + 8 + 32, stringBits);  // TU: count 2, then two UTF-16 units

  filer.openForRead(data, bits, &strings, stringBits);
  EXPECT_EQ(0, filer.readString().compare(OD_T("ab")));
  EXPECT_EQ(pointed, filer.readSoftOwnershipId());  // the kind asked for is not checked
  EXPECT_TRUE(filer.readBool());
  EXPECT_EQ(eInvalidIndex, codeOf([&] { filer.readHardPointerId(); }));

  // Without a string array texts are read from the data.
  filer.openForRead(data, bits, nullptr);
  EXPECT_EQ(eObjectImproperlyRead, codeOf([&] { filer.readString(); }));
}

// Saving a 2007 proxy to R14 records its identity as "ACAD" extended data; loading that file
// takes the record out again and splits the strings that travelled in the data.
TEST_F(ProxyDwgRecord, R14RoundTripThroughAcadExtendedData)
{
  if (fake->regAppId(OD_T("ACAD")).isNull()) fake->addRegApp(OD_T("ACAD"));
  OdDbProxyObjectPtr proxy = proxyOf(27);
  fake->add(proxy.get());
  OdProxyStuff* data = proxy->proxyStuff();
  data->m_strings = bytesOf({0x12, 0x34, 0x50});
  data->m_stringBits = 20;
  proxy->setXData(xdataApp(u"ACAD", 5).get());

  // Newer targets and targets not older than the data leave the proxy alone.
  data->prepareForSave(proxy.get(), 0, 23);
  EXPECT_FALSE(data->m_bWrapped);
  data->prepareForSave(proxy.get(), 0, 21);
  EXPECT_TRUE(data->m_bWrapped);
  OdResBufPtr rb = proxy->xData(OD_T("ACAD"));
  std::string codes;
  for (OdResBufPtr i = rb; !i.isNull(); i = i->next()) codes += std::to_string(i->restype()) + " ";
  EXPECT_EQ("1001 1070 1000 1071 1071 1070 ", codes);
  rb = rb->next()->next();
  EXPECT_EQ(0, rb->getString().compare(OD_T("AcadProxyRoundTripData")));
  EXPECT_EQ(listedNumber, rb->next()->getInt32());
  EXPECT_EQ(27, rb->next()->next()->getInt32());
  EXPECT_EQ(0, rb->next()->next()->next()->getInt16());

  // What an R14 file gives back: the strings inside the data, the proxy record's defaults.
  const OdProxyDwgStreamServices* services = odDbProxyDwgStreamServices();
  services->mergeStrings(data->m_data, data->m_dataBits, data->m_strings, data->m_stringBits);
  data->m_strings.clear();
  data->m_stringBits = 0;
  data->m_versionWord = 0;
  data->m_bDataIsDxf = true;

  EXPECT_EQ(eOk, data->completeLoad(proxy.get(), 0, 21));
  EXPECT_EQ(s_listed.get(), data->m_pOriginalClass.get());
  EXPECT_EQ(27u, data->m_versionWord);
  EXPECT_FALSE(data->m_bDataIsDxf);
  EXPECT_FALSE(data->m_bWrapped);
  EXPECT_EQ(10u, data->m_dataBits);
  ASSERT_EQ(20u, data->m_stringBits);
  EXPECT_EQ(0x12, data->m_strings[0]);
  codes.clear();
  for (OdResBufPtr i = proxy->xData(OD_T("ACAD")); !i.isNull(); i = i->next()) codes += std::to_string(i->restype()) + " ";
  EXPECT_EQ("1001 1070 ", codes);

  // A record whose followers are not the expected ones is left where it is.
  OdResBufPtr chain = xdataApp(u"ACAD", 1);
  OdResBufPtr marker = OdResBuf::newRb(1000);
  marker->setString(OD_T("AcadProxyRoundTripData"));
  OdResBufPtr wrong = OdResBuf::newRb(1070);
  wrong->setInt16(3);
  chain->next()->setNext(marker.get());
  marker->setNext(wrong.get());
  proxy->setXData(chain.get());
  data->m_versionWord = 0;
  EXPECT_EQ(eOk, data->completeLoad(proxy.get(), 0, 21));
  EXPECT_EQ(0u, data->m_versionWord);
  codes.clear();
  for (OdResBufPtr i = proxy->xData(OD_T("ACAD")); !i.isNull(); i = i->next()) codes += std::to_string(i->restype()) + " ";
  EXPECT_EQ("1001 1070 1000 1070 ", codes);
}

// Strings that cannot be split out of the data are reported; loading goes on.
TEST_F(ProxyDwgRecord, UnsplittableStringsAreReported)
{
  OdDbProxyObjectPtr proxy = proxyOf(27);
  fake->add(proxy.get());
  OdProxyStuff* data = proxy->proxyStuff();
  data->m_data = bytesOf({0xFF, 0xC0});  // ends in a 1 bit without room for a size
  data->m_dataBits = 10;
  EXPECT_EQ(eOk, data->completeLoad(proxy.get(), 0, 21));
  ASSERT_EQ(1u, fake->warnings.size());
  EXPECT_EQ("Proxy object of AC21 version uses unexpected format of binary data", fake->warnings[0]);
  EXPECT_EQ(10u, data->m_dataBits);
}

// DXF-coded proxy data (what R13 and R14 proxy records and DXF-read proxies hold) keeps every
// group in order through the DWG bit coding: texts inline below version 26 and in the string
// stream from 26, ids in the record's references with the kind of their code.
TEST_F(ProxyDwgRecord, DxfCodedDataKeepsItsGroups)
{
  const auto chainOf = [&] {
    OdResBufPtr first = OdResBuf::newRb(1), rb = first;
    first->setString(OD_T("name"));
    const auto add = [&](int code) {
      OdResBufPtr next = OdResBuf::newRb(code);
      rb->setNext(next.get());
      rb = next;
      return next;
    };
    add(70)->setInt16(-3);
    add(90)->setInt32(123456);
    add(160)->setInt64(OdInt64(1) << 40);
    add(40)->setDouble(2.5);
    add(10)->setPoint3d(OdGePoint3d(1, 2, 3));
    add(290)->setBool(true);
    add(280)->setInt8(-2);
    add(310)->setBinaryChunk(bytesOf({1, 2, 3}));
    add(340)->setHandle(0x1234);
    add(360)->setHandle(0x41);
    add(330)->setHandle(0);
    return first;
  };
  const auto text = [](OdResBufPtr rb) {
    std::string out;
    for (; !rb.isNull(); rb = rb->next()) {
      out += std::to_string(rb->restype()) + "=";
      const OdDxfCodeKind kind = odDxfGroupCodeKind(rb->restype());
      if (kind == kDxfName || kind == kDxfString) for (int i = 0; i < rb->getString().getLength(); ++i) out += char(rb->getString()[i]);
      else if (kind == kDxfInt16) out += std::to_string(rb->getInt16());
      else if (kind == kDxfInt32) out += std::to_string(rb->getInt32());
      else if (kind == kDxfInt64) out += std::to_string(rb->getInt64());
      else if (kind == kDxfDouble) out += std::to_string(rb->getDouble());
      else if (kind == kDxfPoint) out += std::to_string(rb->getPoint3d().z);
      else if (kind == kDxfBool) out += rb->getBool() ? "T" : "F";
      else if (kind == kDxfInt8) out += std::to_string(rb->getInt8());
      else if (kind == kDxfBinaryChunk) out += std::to_string(rb->getBinaryChunk().length());
      else out += std::to_string(rb->getHandle());
      out += " ";
    }
    return out;
  };
  const std::string expected = text(chainOf());
  struct Row
  {
    OdUInt32 versionWord;
    bool stringsApart;
  };
  for (const Row& row : {Row{0, false}, Row{21, false}, Row{27 | (3u << 16), true}}) {
    SCOPED_TRACE(row.versionWord);
    TestRecord record;
    record.m_bDataIsDxf = true;
    record.m_versionWord = row.versionWord;
    record.setDxfGroups(fake->db(), chainOf().get());
    EXPECT_EQ(row.stringsApart, record.m_stringBits > 0);
    EXPECT_EQ(row.stringsApart, !record.m_strings.isEmpty());
    ASSERT_EQ(3u, record.m_references.size());
    EXPECT_EQ(pointed, record.m_references[0].id);
    EXPECT_EQ(kProxyHardPointer, record.m_references[0].kind);
    EXPECT_EQ(owned, record.m_references[1].id);
    EXPECT_EQ(kProxyHardOwner, record.m_references[1].kind);
    EXPECT_TRUE(record.m_references[2].id.isNull());
    EXPECT_EQ(kProxySoftPointer, record.m_references[2].kind);
    EXPECT_EQ(expected, text(record.dxfGroups(fake->db())));
    EXPECT_TRUE(record.dxfGroupsReadable(fake->db()));
  }

  // Bits of another coding (a round-trip wrapper's own fields) do not read as groups, and a
  // record whose references outnumber its id groups is not whole either.
  TestRecord other;
  other.m_bDataIsDxf = true;
  other.m_data = bytesOf({0x40, 0x50, 0x39, 0x02, 0x40, 0xD0, 0x14, 0x16, 0x41, 0x10, 0x34, 0x09});
  other.m_dataBits = 96;
  EXPECT_FALSE(other.dxfGroupsReadable(fake->db()));
  TestRecord extra;
  extra.m_bDataIsDxf = true;
  extra.setDxfGroups(fake->db(), chainOf().get());
  extra.m_references.append(OdProxyReference{pointed, kProxySoftPointer});
  EXPECT_FALSE(extra.dxfGroupsReadable(fake->db()));
  extra.m_bDataIsDxf = false;
  extra.m_references.removeLast();
  EXPECT_FALSE(extra.dxfGroupsReadable(fake->db()));  // not DXF-coded at all
}


// Typed groups written through the record's DXF filer come back in order, texts kept apart
// from version 26 on, 2D points without z, angles as given, ids in order with the kinds of
// their codes; push back and the subclass test let a reader peek.
TEST_F(ProxyDwgRecord, RecordDxfFilerReadsBackWhatItWrote)
{
  struct Row
  {
    OdUInt32 versionWord;
    bool stringsApart;
  };
  for (const Row& row : {Row{21, false}, Row{25, false}, Row{26 | (2u << 16), true}}) {
    SCOPED_TRACE(row.versionWord);
    TestRecord record;
    record.m_versionWord = row.versionWord;
    OdStaticRxObject<OdProxy2OrigDxfFiler> out;
    out.openForWrite(fake->db(), &record);
    EXPECT_EQ(OdDbFiler::kFileFiler, out.filerKind());
    OdInt32 maintenance = -1;
    EXPECT_EQ(OdInt32(row.versionWord & 0xFFFF), out.fileVersion(&maintenance));
    EXPECT_EQ(OdInt32(row.versionWord >> 16), maintenance);
    out.writeSubclassMarker(OD_T("AcDbThing"));
    out.writeInt8(280, -2);
    out.writeUInt8(281, 200);
    out.writeBool(290, true);
    out.writePoint2d(10, OdGePoint2d(1.5, -2.5));
    out.writeAngle(50, 7.0);
    out.writeObjectId(330, pointed);
    out.writeObjectId(340, owned);
    out.writeObjectId(350, OdDbObjectId());
    out.writeObjectId(360, owned);
    out.writeString(1, OD_T("text"));
    out.finish();
    EXPECT_EQ(row.stringsApart, !record.m_strings.isEmpty());
    EXPECT_EQ(row.stringsApart, record.m_stringBits > 0);
    EXPECT_EQ((record.m_dataBits + 7) / 8, record.m_data.length());
    ASSERT_EQ(4u, record.m_references.size());
    const OdInt32 kinds[] = {kProxySoftPointer, kProxyHardPointer, kProxySoftOwner, kProxyHardOwner};
    for (unsigned k = 0; k < 4; ++k) EXPECT_EQ(kinds[k], record.m_references[k].kind);

    OdStaticRxObject<OdProxy2OrigDxfFiler> in;
    in.openForRead(fake->db(), &record);
    EXPECT_FALSE(in.atSubclass(OD_T("AcDbOther")));
    EXPECT_EQ(100, in.nextCode());  // the marker stayed next
    in.pushBack();
    EXPECT_TRUE(in.atSubclass(OD_T("AcDbThing")));
    EXPECT_EQ(280, in.nextCode());
    EXPECT_EQ(-2, in.readInt8());
    in.pushBack();  // the value can be read again after the same code
    EXPECT_EQ(280, in.nextCode());
    EXPECT_EQ(-2, in.readInt8());
    EXPECT_EQ(281, in.nextCode());
    EXPECT_EQ(200, in.readUInt8());
    EXPECT_EQ(290, in.nextCode());
    EXPECT_TRUE(in.readBool());
    EXPECT_EQ(10, in.nextCode());
    OdGePoint3d point(9, 9, 9);
    in.readPoint3d(point);
    EXPECT_EQ(OdGePoint3d(1.5, -2.5, 0.0), point);
    EXPECT_EQ(50, in.nextCode());
    EXPECT_EQ(7.0, in.readAngle());
    EXPECT_EQ(330, in.nextCode());
    EXPECT_EQ(OdUInt64(0x1234), in.readHandle());  // ids hold no stream data: the read stays open
    EXPECT_EQ(pointed, in.readObjectId());
    EXPECT_EQ(340, in.nextCode());
    EXPECT_EQ(owned, in.readObjectId());
    EXPECT_EQ(350, in.nextCode());  // its reference is skipped with it
    EXPECT_EQ(360, in.nextCode());
    EXPECT_EQ(owned, in.readObjectId());
    EXPECT_FALSE(in.atEndOfObjectData());
    EXPECT_EQ(1, in.nextCode());
    EXPECT_EQ("text", narrow(in.readString()));
    EXPECT_TRUE(in.atEndOfObjectData());
    EXPECT_TRUE(in.atObjectEnd());
    EXPECT_FALSE(in.hasMoreReferences());
    in.finish();
  }
}

TEST_F(ProxyDwgRecord, RecordDxfFilerRefusals)
{
  TestRecord empty;
  OdStaticRxObject<OdProxy2OrigDxfFiler> filer;
  filer.openForRead(fake->db(), &empty);
  EXPECT_TRUE(filer.atObjectEnd());
  EXPECT_TRUE(filer.atEndOfObjectData());
  EXPECT_FALSE(filer.atXData());
  EXPECT_EQ(eBadDxfSequence, codeOf([&] { filer.readInt16(); }));
  filer.finish();

  TestRecord record;
  filer.openForWrite(fake->db(), &record);
  OdBinaryData big;
  big.resize(65536, OdUInt8(1));
  EXPECT_EQ(eInvalidInput, codeOf([&] { filer.writeBinaryChunk(310, big); }));
  big.resize(65535);
  filer.writeBinaryChunk(310, big);
  filer.writeInt32(1071, 5);
  filer.writeObjectId(340, pointed);
  filer.finish();
  record.m_references.clear();  // fewer references than id groups

  filer.openForRead(fake->db(), &record);
  EXPECT_EQ(310, filer.nextCode());
  EXPECT_EQ(eBadDxfSequence, codeOf([&] { filer.nextCode(), filer.nextCode(), filer.readInt32(), filer.readInt32(); }));
  filer.finish();
  filer.openForRead(fake->db(), &record);
  EXPECT_EQ(310, filer.nextCode());
  OdBinaryData chunk;
  filer.readBinaryChunk(chunk);
  EXPECT_EQ(65535u, chunk.length());
  EXPECT_EQ(1071, filer.nextCode());
  EXPECT_EQ(5, filer.readInt32());
  EXPECT_EQ(340, filer.nextCode());
  EXPECT_EQ(eInvalidIndex, codeOf([&] { filer.readObjectId(); }));
  filer.finish();
}

// The file-stream filer writes ids as their codes alone; copying items turns one record's
// coding into another's.
TEST_F(ProxyDwgRecord, StreamDxfFilerAndCopiedItems)
{
  TestRecord source;
  source.m_versionWord = 21;
  OdStaticRxObject<OdProxy2OrigDxfFiler> out;
  out.openForWrite(fake->db(), &source);
  out.writeString(1, OD_T("a"));
  out.writeObjectId(340, pointed);
  out.writeInt16(70, 7);
  out.finish();

  OdStaticRxObject<OdProxy2ProxyDxfFiler> direct;
  OdStaticRxObject<OdDwgStream> stream;
  OdBinaryData bytes;
  stream.openForWrite(bytes);
  direct.openOnStream(&stream);
  direct.writeString(1, OD_T("a"));
  direct.writeObjectId(340, pointed);
  direct.writeInt16(70, 7);
  direct.finish();
  const OdUInt64 bits = stream.tellBits();
  stream.releaseBuffer();
  EXPECT_EQ(OdUInt64(source.m_dataBits), bits);  // the same bits: the id is not in the data either
  EXPECT_EQ(source.m_data, bytes);

  TestRecord target;
  target.m_versionWord = 27;
  OdStaticRxObject<OdProxy2OrigDxfFiler> in;
  in.openForRead(fake->db(), &source);
  out.openForWrite(fake->db(), &target);
  OdProxyDxfFiler::copyItems(&in, &out);
  in.finish();
  out.finish();
  EXPECT_FALSE(target.m_strings.isEmpty());
  ASSERT_EQ(1u, target.m_references.size());
  EXPECT_EQ(pointed, target.m_references[0].id);
  EXPECT_EQ(kProxyHardPointer, target.m_references[0].kind);
  const auto text = [&](const TestRecord& record) {
    std::string all;
    for (OdResBufPtr rb = record.dxfGroups(fake->db()); !rb.isNull(); rb = rb->next())
      all += std::to_string(rb->restype()) + " ";
    return all;
  };
  EXPECT_EQ("1 340 70 ", text(target));
  EXPECT_EQ(text(source), text(target));
}
}  // namespace proxyDwgRecordTestFile
}  // namespace
