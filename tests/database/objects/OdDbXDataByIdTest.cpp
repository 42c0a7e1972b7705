// Extended data kept by application id inside a database: when a buffer takes that form,
// unregistered applications, DWG round trips by id, and the audit's repair of a record
// whose id names no registered application.
#include <gtest/gtest.h>
#include <string>
#include "database/objects/OdDbXDataBuffer.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdStreamBuf.h"
#include "database/core/audit/OdDbAuditInfo.h"
#include "tests/database/objects/ObjectModelFixture.h"

namespace {
class XDataById : public ObjectModelTest
{
protected:
  static const OdDbXDataBuffer* bufferOf(const OdDbObject* object)
  {
    return OdDbObjectImpl::getImpl(object)->m_pXData;
  }
  // "NAME=value;" for each application's 1070 items, in buffer order.
  static std::string describe(const OdDbObject* object)
  {
    std::string out;
    for (OdResBufPtr rb = object->xData(); !rb.isNull(); rb = rb->next()) {
      if (rb->restype() == 1001) out += (out.empty() ? "" : ";") + narrow(rb->getString()) + "=";
      else if (rb->restype() == 1070) out += std::to_string(rb->getInt16());
    }
    return out;
  }
};

TEST_F(XDataById, AnEmptyBufferInADatabaseKeepsApplicationsById)
{
  FakeDatabase fake;
  fake.addRegApp(OD_T("APP"));
  ObjTestThingPtr thing = newThing();
  ASSERT_EQ(eOk, thing->setXData(xdataApp(u"APP", 1).get()));
  EXPECT_FALSE(bufferOf(thing.get())->keepsAppsById());  // no database yet: by name

  fake.add(thing.get());
  ASSERT_EQ(eOk, thing->setXData(xdataApp(u"app", 2).get()));
  EXPECT_FALSE(bufferOf(thing.get())->keepsAppsById());  // the buffer keeps its form
  EXPECT_EQ("app=2", describe(thing.get()));             // by name: the name as last given

  // Once emptied, the next data is stored by id: the id, the size, one 1070 item.
  OdResBufPtr removeApp = OdResBuf::newRb(1001);
  removeApp->setString(OD_T("APP"));
  ASSERT_EQ(eOk, thing->setXData(removeApp.get()));
  ASSERT_EQ(eOk, thing->setXData(xdataApp(u"App", 3).get()));
  const OdDbXDataBuffer* buffer = bufferOf(thing.get());
  ASSERT_TRUE(buffer->keepsAppsById());
  EXPECT_EQ(sizeof(void*) + 2 + 3, size_t(buffer->bytes().size()));
  OdDbXDataBuffer::Record record;
  ASSERT_TRUE(buffer->findRecord(OD_T("app"), record));
  EXPECT_EQ(fake.regAppId(OD_T("APP")), record.appId);
  EXPECT_EQ("APP=3", describe(thing.get()));  // by id: the registered application's name

  // An application the database does not have is refused; the data stays as it was.
  EXPECT_EQ(eInvalidRegApp, codeOf([&] { thing->setXData(xdataApp(u"NOPE", 4).get()); }));
  EXPECT_EQ("APP=3", describe(thing.get()));
}

TEST_F(XDataById, ChainsGivenByIdReplaceTheRecordOfThatApplication)
{
  FakeDatabase fake;
  const OdDbObjectId one = fake.addRegApp(OD_T("ONE"));
  fake.addRegApp(OD_T("TWO"));
  ObjTestThingPtr thing = newThing();
  fake.add(thing.get());
  OdResBufPtr chain = xdataApp(u"ONE", 1);
  OdResBuf::last(chain.get())->setNext(xdataApp(u"TWO", 2).get());
  ASSERT_EQ(eOk, thing->setXData(chain.get()));

  OdResBufPtr byId = OdResBuf::newRb(5006);
  byId->setObjectId(one);
  OdResBufPtr value = OdResBuf::newRb(1070);
  value->setInt16(7);
  byId->setNext(value.get());
  OdDbObjectImpl* impl = OdDbObjectImpl::getImpl(thing.get());
  ASSERT_EQ(eOk, impl->setXData(byId.get(), true, 65535, true));
  EXPECT_EQ("ONE=7;TWO=2", describe(thing.get()));
  // A by-id chain must start with its application's id.
  EXPECT_EQ(eInvalidResBuf, codeOf([&] { impl->setXData(value.get(), true, 65535, true); }));
}

TEST_F(XDataById, DwgFilingCarriesTheApplicationId)
{
  FakeDatabase fake;
  fake.addRegApp(OD_T("APP"));
  ObjTestThingPtr source = newThing(), copy = newThing();
  fake.add(source.get());
  fake.add(copy.get());
  ASSERT_EQ(eOk, source->setXData(xdataApp(u"APP", 5).get()));
  for (OdDbFiler::FilerType kind : {OdDbFiler::kCopyFiler, OdDbFiler::kIdXlateFiler}) {
    SCOPED_TRACE(int(kind));
    OdDbDwgMemoryFilerPtr filer = OdRxObjectImpl<OdDbDwgMemoryFiler>::createObject();
    filer->setFilerKind(kind);
    filer->setDatabase(fake.db());
    source->writeDwg(filer.get());
    filer->seek(0, kOdSeekFromStart);
    ASSERT_EQ(eOk, copy->readDwg(filer.get()));
    ASSERT_NE(nullptr, bufferOf(copy.get()));
    EXPECT_TRUE(bufferOf(copy.get())->keepsAppsById());
    EXPECT_EQ("APP=5", describe(copy.get()));
  }
}

TEST_F(XDataById, AuditRebindsARecordWhoseIdNamesNoApplication)
{
  FakeDatabase fake;
  fake.addRegApp(OD_T("APP"));
  ObjTestThingPtr thing = newThing(), stray = newThing();
  fake.add(thing.get());
  const OdDbObjectId strayId = fake.add(stray.get());
  // A record bound to an object that is no registered application.
  OdResBufPtr byId = OdResBuf::newRb(5006);
  byId->setObjectId(strayId);
  OdResBufPtr value = OdResBuf::newRb(1070);
  value->setInt16(9);
  byId->setNext(value.get());
  ASSERT_EQ(eOk, OdDbObjectImpl::getImpl(thing.get())->setXData(byId.get(), true, 65535, true));

  for (bool fix : {false, true}) {
    SCOPED_TRACE(fix);
    OdDbAuditInfo* info = fake.restartAudit(fix);
    thing->audit(info);
    EXPECT_EQ(1, info->numErrors());
    EXPECT_EQ(fix ? 1 : 0, info->numFixes());
  }
  // Fixed: the data now belongs to "_APP" and the stray object's handle.
  const OdString name = OdString(OD_T("_APP")) + strayId.getHandle().ascii();
  EXPECT_FALSE(fake.regAppId(name).isNull());
  EXPECT_EQ(narrow(name) + "=9", describe(thing.get()));
  thing->audit(fake.restartAudit(true));
  EXPECT_EQ(0, fake.auditInfo()->numErrors());
}

namespace {
// A wblock-clone filer that keeps the references it is given.
class ReferenceRecorder : public OdDbDwgMemoryFiler
{
public:
  ReferenceRecorder() { setFilerKind(kWblockCloneFiler); }
  bool usesReferences() const override { return true; }
  void addReference(const OdDbObjectId& id, ReferenceType kind) override { refs.push_back({id, kind}); }
  std::vector<std::pair<OdDbObjectId, ReferenceType>> refs;
};
}  // namespace

TEST_F(XDataById, WblockTakesTheApplicationsAndTheLayersTheDataNames)
{
  FakeDatabase fake;
  const OdDbObjectId app = fake.addRegApp(OD_T("APP"));
  ObjTestThingPtr thing = newThing();
  const OdDbObjectId layerId = fake.addLayer(OD_T("WALLS"));
  fake.add(thing.get());
  OdResBufPtr chain = OdResBuf::newRb(1001);
  chain->setString(OD_T("APP"));
  OdResBufPtr layerItem = OdResBuf::newRb(1003);
  layerItem->setString(OD_T("WALLS"));
  chain->setNext(layerItem.get());
  OdResBufPtr missing = OdResBuf::newRb(1003);
  missing->setString(OD_T("NO SUCH LAYER"));  // stored as the zero handle: no reference
  layerItem->setNext(missing.get());
  ASSERT_EQ(eOk, thing->setXData(chain.get()));

  OdSmartPtr<ReferenceRecorder> filer = OdRxObjectImpl<ReferenceRecorder>::createObject();
  filer->setDatabase(fake.db());
  thing->writeDwg(filer.get());
  ASSERT_EQ(2u, filer->refs.size());
  EXPECT_EQ(app, filer->refs[0].first);
  EXPECT_EQ(layerId, filer->refs[1].first);
  for (const auto& ref : filer->refs) EXPECT_EQ(OdDbDwgFiler::kHardPointerRef, ref.second);
}

}  // namespace
