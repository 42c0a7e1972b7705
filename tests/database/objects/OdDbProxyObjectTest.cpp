// OdDbProxyObject: rules taken from the represented class, and stored data kept byte-exact
// through copy filers and both DXF filers.
#include <gtest/gtest.h>
#include "database/core/clone/OdDbIdMappingImpl.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxDictionary.h"
#include "database/objects/OdDbProxyData.h"
#include "database/objects/OdDbProxyObject.h"
#include "database/objects/OdDbProxyObjectImpl.h"
#include "runtime/OdError.h"
#include "tests/database/support/ContainerTestSupport.h"
#include "tests/database/core/database/CoreModuleTest.h"
#include "tests/database/support/DbTestSupport.h"
#include "tests/database/support/RealDbFixture.h"

namespace {

// One class listed in the drawing's class list (by a proxy that stands for it) while a
// fixture lives; its number is 500 plus its place in that list.
OdProxyClassPtr s_listed;

// The value, validation and default of each error an audit object is given.
class LineAudit : public OdDbAuditInfo
{
public:
  std::vector<std::string> lines;
  using OdDbAuditInfo::printError;
  void printError(const OdString&, const OdString& value, const OdString& validation,
                  const OdString& defaultValue) override
  {
    lines.push_back(narrow(value) + "|" + narrow(validation) + "|" + narrow(defaultValue));
  }
  static std::string narrow(const OdString& text)
  {
    std::string out;
    for (int i = 0; i < text.getLength(); ++i) out += char(text[i]);
    return out;
  }
};

// The database module started: the drawing's class list knows a proxy by its class.
struct ProxyFixture : CoreModuleTest
{
  StubDatabase db;
  int listedNumber = 0;
  void SetUp() override
  {
    CoreModuleTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    s_listed = OdProxyClass::create(OD_T("AcDbCustomThing"), OD_T("CUSTOMTHING"), OD_T("Custom application"), 0x81, false);
    OdDbProxyObjectPtr lister = newProxy(0x81);
    lister->proxyStuff()->m_pOriginalClass = s_listed.get();
    db.database()->addClassOfObject(lister.get());
    const OdUInt32 place = db.database()->classDictionary()->idOfKey(s_listed->getClassName());
    ASSERT_NE(kOdRxDictNoId, place);
    listedNumber = int(500 + place);
  }
  void TearDown() override
  {
    db.reset();
    s_listed.release();
    CoreModuleTest::TearDown();
  }
  // The DXF text of a class number as the filers write a 91 group.
  std::string numberText() const
  {
    std::string digits = std::to_string(listedNumber);
    return std::string(9 - digits.size(), ' ') + digits;
  }
  OdDbProxyObjectPtr newProxy(OdUInt32 flags)
  {
    OdDbProxyObjectPtr proxy = OdDbProxyObject::createObject();
    OdProxyClassPtr cls = OdProxyClass::create(OD_T("AcDbCustomThing"), OD_T("CUSTOMTHING"), OD_T("Custom application"),
                                               flags, false);
    proxy->proxyStuff()->m_pOriginalClass = cls.get();
    return proxy;
  }
  // A proxy with binary data (13 bits in 2 bytes), strings and one reference of each kind.
  OdDbProxyObjectPtr filledProxy()
  {
    OdDbProxyObjectPtr proxy = newProxy(0x81);
    OdProxyStuff* data = proxy->proxyStuff();
    data->m_pOriginalClass = s_listed.get();
    data->m_versionWord = 29 | (6u << 16);
    const OdUInt8 bytes[] = {0xA5, 0x1F};
    data->m_data.insertRange(0, bytes, bytes + 2);
    data->m_dataBits = 13;
    for (int kind = 0; kind < 4; ++kind) {
      OdDbObjectPtr target = newPlainObject();
      data->m_references.append(OdProxyReference{db.add(target.get()), kind});
    }
    return proxy;
  }
  static void expectSameData(const OdProxyStuff* a, const OdProxyStuff* b)
  {
    EXPECT_EQ(a->m_versionWord, b->m_versionWord);
    EXPECT_EQ(a->m_bDataIsDxf, b->m_bDataIsDxf);
    EXPECT_EQ(a->m_dataBits, b->m_dataBits);
    EXPECT_TRUE(a->m_data == b->m_data);
    EXPECT_EQ(a->m_stringBits, b->m_stringBits);
    EXPECT_TRUE(a->m_strings == b->m_strings);
    ASSERT_EQ(a->m_references.length(), b->m_references.length());
    for (OdUInt32 i = 0; i < a->m_references.length(); ++i) {
      EXPECT_EQ(a->m_references[i].kind, b->m_references[i].kind);
      EXPECT_EQ(OdUInt64(a->m_references[i].id.getHandle()), OdUInt64(b->m_references[i].id.getHandle()));
    }
  }
};

TEST_F(ProxyFixture, RulesFollowTheRepresentedClassFlags)
{
  struct Case { OdUInt32 flags; int merge; bool erase; bool clone; };
  const Case cases[] = {{0, 1, false, false}, {0x300, 2, false, false}, {0x200, 4, false, false}, {0x81, 1, true, true}};
  db.real().enableUndo();  // an erased object stays in the drawing
  for (const Case& c : cases) {
    OdDbProxyObjectPtr proxy = newProxy(c.flags);
    db.add(proxy.get());
    EXPECT_EQ(c.merge, proxy->mergeStyle()) << c.flags;
    EXPECT_EQ(c.erase, proxy->eraseAllowed());
    EXPECT_EQ(c.clone, proxy->cloningAllowed());
    EXPECT_EQ(c.erase ? eOk : eNotAllowedForThisProxy, proxy->erase());
    EXPECT_EQ(c.erase, proxy->isErased());
  }
  OdDbProxyObjectPtr proxy = newProxy(0);
  EXPECT_EQ(OdString(OD_T("AcDbCustomThing")), proxy->originalClassName());
  EXPECT_EQ(OdString(OD_T("CUSTOMTHING")), proxy->originalDxfName());
  EXPECT_EQ(OdString(OD_T("Custom application")), proxy->applicationDescription());
  EXPECT_TRUE(OdDbObjectImpl::getImpl(proxy.get())->flag(kOdDbImplProxy));
}

TEST_F(ProxyFixture, CopyFilersKeepTheDataByteExact)
{
  OdDbProxyObjectPtr proxy = filledProxy();
  proxy->proxyStuff()->m_strings.append(OdUInt8(0x42));
  proxy->proxyStuff()->m_stringBits = 8;
  for (OdDbFiler::FilerType kind : {OdDbFiler::kCopyFiler, OdDbFiler::kUndoFiler, OdDbFiler::kWblockCloneFiler}) {
    RecordingDwgFilerPtr filer = RecordingDwgFiler::create(kind);
    proxy->writeDwgFields(filer.get());
    filer->rewind();
    OdDbProxyObjectPtr back = OdDbProxyObject::createObject();
    ASSERT_EQ(eOk, back->readDwgFields(filer.get()));
    expectSameData(proxy->proxyStuff(), back->proxyStuff());
    EXPECT_EQ(kind == OdDbFiler::kWblockCloneFiler ? nullptr : s_listed.get(), back->proxyStuff()->m_pOriginalClass.get());
  }
  // Writing to a drawing file needs a DWG bit stream; this filer is none (and the streams
  // are not linked here).
  RecordingDwgFilerPtr file = RecordingDwgFiler::create(OdDbFiler::kFileFiler);
  EXPECT_EQ(eNotThatKindOfClass, codeOf([&] { proxy->writeDwgFields(file.get()); }));
}

TEST_F(ProxyFixture, DxfProxyGroupsRoundTripInBothFilers)
{
  OdDbProxyObjectPtr proxy = filledProxy();
  for (int binary = 0; binary < 2; ++binary) {
    TestFiling out = binary ? makeBinaryFiling(23) : makeAsciiFiling(23);
    proxy->writeDxfFields(out.filer.get());
    out.filer->writeString(0, OD_T("ENDOBJ"));
    if (!binary) {
      std::string text = withoutCr(out.bytes());
      EXPECT_NE(std::string::npos, text.find("100\nAcDbProxyObject\n 90\n      499\n 91\n" + numberText() +
                                             "\n 95\n   393245\n 70\n     0\n 93\n       13\n310\nA51F\n330\n"))
          << text;
      EXPECT_NE(std::string::npos, text.find(" 94\n        0\n  0\nENDOBJ"));
    }
    TestFiling in = binary ? binaryReading(out.bytes(), 23) : asciiReading(out.bytes(), 23);
    OdDbProxyObjectPtr back = OdDbProxyObject::createObject();
    ASSERT_EQ(eOk, back->readDxfFields(in.filer.get()));
    EXPECT_EQ(s_listed.get(), back->proxyStuff()->m_pOriginalClass.get());
    EXPECT_EQ(4u, back->proxyStuff()->m_references.length());
    EXPECT_EQ(proxy->proxyStuff()->m_dataBits, back->proxyStuff()->m_dataBits);
    EXPECT_TRUE(proxy->proxyStuff()->m_data == back->proxyStuff()->m_data);
    for (int kind = 0; kind < 4; ++kind) EXPECT_EQ(kind, back->proxyStuff()->m_references[kind].kind);
  }
}

TEST_F(ProxyFixture, ZombieMarkerUnknownClassAndOriginalGroups)
{
  // The R13 marker reads the same way.
  TestFiling zombie = asciiReading(
      "100\nAcDbZombieObject\n 90\n499\n 91\n" + std::to_string(listedNumber) + "\n 93\n8\n310\n7E\n  0\nENDOBJ\n", 19);
  OdDbProxyObjectPtr a = OdDbProxyObject::createObject();
  ASSERT_EQ(eOk, a->readDxfFields(zombie.filer.get()));
  EXPECT_EQ(s_listed.get(), a->proxyStuff()->m_pOriginalClass.get());
  ASSERT_EQ(1u, a->proxyStuff()->m_data.length());
  EXPECT_EQ(0x7E, a->proxyStuff()->m_data[0]);

  // A class number that the drawing does not list; with an audit object the read reports it
  // for the proxy, counted and fixed.
  TestFiling unknown = asciiReading("100\nAcDbProxyObject\n 90\n499\n 91\n777\n  0\nENDOBJ\n", 23);
  OdDbProxyObjectPtr b = OdDbProxyObject::createObject();
  EXPECT_EQ(eNoClassId, b->readDxfFields(unknown.filer.get()));
  TestFiling audited = asciiReading("100\nAcDbProxyObject\n 90\n499\n 91\n999\n  0\nENDOBJ\n", 23);
  LineAudit audit;
  audited.controller->setAuditInfo(&audit);
  OdDbProxyObjectPtr e = OdDbProxyObject::createObject();
  EXPECT_EQ(eNoClassId, e->readDxfFields(audited.filer.get()));
  ASSERT_EQ(1u, audit.lines.size());
  EXPECT_EQ("Proxy Class Id - 999|Invalid|Skip", audit.lines[0]);
  EXPECT_EQ(1, audit.numErrors());
  EXPECT_EQ(1, audit.numFixes());
  audited.controller->setAuditInfo(nullptr);

  // The groups of an unknown class are kept and written back as they came.
  const std::string own = "100\nAcDbCustomThing\n  1\nsome text\n 40\n2.5\n 70\n     3\n";
  TestFiling original = asciiReading(own + "  0\nENDOBJ\n", 23);
  OdDbProxyObjectPtr c = OdDbProxyObject::createObject();
  c->proxyStuff()->m_pOriginalClass = s_listed.get();
  ASSERT_EQ(eOk, c->readDxfFields(original.filer.get()));
  EXPECT_TRUE(c->proxyStuff()->m_bDataIsDxf);
  TestFiling same = makeAsciiFiling(23);
  c->writeDxfFields(same.filer.get());
  EXPECT_EQ(own, withoutCr(same.bytes()));
  EXPECT_EQ(nullptr, c->saveAsClass(nullptr));  // the mark lasts for one write only
  // To a newer version it goes out as a proxy carrying the groups.
  TestFiling newer = makeAsciiFiling(29);
  c->writeDxfFields(newer.filer.get());
  std::string text = withoutCr(newer.bytes());
  EXPECT_EQ(0u, text.find("100\nAcDbProxyObject\n"));
  EXPECT_NE(std::string::npos, text.find(" 70\n     1\n" + own));
  // Without any class the reader answers 288.
  TestFiling none = asciiReading(own + "  0\nENDOBJ\n", 23);
  OdDbProxyObjectPtr d = OdDbProxyObject::createObject();
  EXPECT_EQ(eNoClassId, d->readDxfFields(none.filer.get()));
}

namespace {
}  // namespace

// A real clone mapping of one context, without a destination: a clone that is let through
// stops at the missing database, one that is refused raises 208 first.
TEST_F(ProxyFixture, CloningFollowsTheClassFlagsAndTheCloneContext)
{
  struct Case { OdUInt32 flags; int context; bool deepAllowed; bool wblockAllowed; };
  const Case cases[] = {
      {0x80, 8, true, true},   {0, 8, false, false}, {0, 9, false, true},  {0, 3, false, true},
      {0, 6, false, true},     {0, 10, false, true}, {0, 7, false, false}, {0, 11, false, false},
  };
  for (const Case& c : cases) {
    OdSmartPtr<OdDbIdMappingImpl> mapping = OdRxObjectImpl<OdDbIdMappingImpl>::createObject();
    mapping->setDeepCloneContext(c.context);
    OdDbProxyObjectPtr proxy = newProxy(c.flags);
    db.add(proxy.get());
    const OdResult deep = codeOf([&] { proxy->cloneForDeepClone(mapping.get()); });
    const OdResult wblock = codeOf([&] { proxy->cloneForWblock(mapping.get()); });
    EXPECT_EQ(c.deepAllowed, deep != eNotAllowedForThisProxy) << c.flags << " " << c.context;
    EXPECT_EQ(c.wblockAllowed, wblock != eNotAllowedForThisProxy) << c.flags << " " << c.context;
  }
}

}  // namespace
