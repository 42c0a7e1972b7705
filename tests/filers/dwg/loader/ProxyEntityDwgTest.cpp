// Proxy entities of the sample drawings: entities of classes the kit lacks load as proxy
// entities with their graphics, and keep their class's data byte for byte through a save in
// their own release.
#include <algorithm>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/classes/OdDbFilingPending.h"
#include "database/core/io/OdDbClassNumbers.h"
#include "database/dimensions/OdDbArcDimension.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbEntityImpl.h"
#include "database/entities/OdDbSubDMesh.h"
#include "database/proxy/OdDbProxyEntity.h"
#include "filers/dwg/paged2004/OdDwgR18FileWriter.h"
#include "filers/dwg/paged2004/OdDwgR24FileWriter.h"
#include "tests/filers/dwg/loader/DwgLoaderTestSupport.h"
#include "graphics/gi/OdGiWorldDraw.h"
#include "graphics/gi/OdGiWorldGeometry.h"
#include "tests/support/test_data.h"

namespace
{
// The sample drawings that hold proxy entities, with their count.
struct ProxySample
{
  const char* name;
  OdUInt32 proxies;
};
// Two subdivision meshes of sample_AC1014, sample_AC1015 and Surface load as meshes (below);
// the arc-length dimension of each example drawing, raster images, wipeouts, multileaders,
// underlay references and surfaces load as their classes.
const ProxySample kProxySamples[] = {
    {"dwg/r13/example_r13.dwg", 0},   {"dwg/r14/Leader.dwg", 0},         {"dwg/r14/sample_AC1014.dwg", 0},
    {"dwg/r2000/TS1.dwg", 0},         {"dwg/r2000/example_2000.dwg", 0}, {"dwg/r2000/sample_AC1015.dwg", 0},
    {"dwg/r2004/Leader.dwg", 0},      {"dwg/r2004/Surface.dwg", 0},      {"dwg/r2004/Underlay.dwg", 0},
    {"dwg/r2010/Leader.dwg", 0},      {"dwg/r2010/example_2010.dwg", 0},
};

// What a proxy entity keeps of its class, by handle.
struct Kept
{
  std::string className;
  OdBinaryData data, strings, graphics;
  OdUInt32 dataBits = 0, stringBits = 0;
  std::vector<std::pair<OdUInt64, OdInt32>> references;
  bool operator==(const Kept& o) const
  {
    return className == o.className && data == o.data && strings == o.strings && graphics == o.graphics &&
           dataBits == o.dataBits && stringBits == o.stringBits && references == o.references;
  }
};

std::map<OdUInt64, Kept> keptProxies(OdDbDatabase* db)
{
  std::map<OdUInt64, Kept> kept;
  std::vector<OdDbObjectId> ids;
  OdDbDatabaseImpl::getImpl(db)->handleMap()->forEach([&](OdDbStub* stub) { ids.push_back(OdDbObjectId(stub)); });
  for (const OdDbObjectId& id : ids) {
    OdDbObjectPtr object;
    try {
      object = id.openObject(OdDbObject::kForRead);
    } catch (const OdError&) {
      continue;
    }
    OdDbProxyEntity* proxy = dynamic_cast<OdDbProxyEntity*>(object.get());
    if (!proxy) continue;
    OdDbStub* stub = id.stub();
    const OdProxyStuff* d = proxy->proxyStuff();
    // Records of kit classes without their filing are kept as proxies too (KeptRecordsTest).
    if (odDbClassFilingPending(d->m_pOriginalClass.get())) continue;
    Kept k;
    k.className = d->m_pOriginalClass.isNull() ? "" : dwgNarrow(d->m_pOriginalClass->getClassName());
    k.data = d->m_data;
    k.strings = d->m_strings;
    k.dataBits = d->m_dataBits;
    k.stringBits = d->m_stringBits;
    k.graphics = OdDbEntityImpl::getImpl(proxy)->graphicsData();
    for (const OdProxyReference& ref : d->m_references) k.references.emplace_back(OdUInt64(ref.id.getHandle()), ref.kind);
    kept[OdUInt64(stub->handle())] = k;
  }
  return kept;
}

DwgBytes writeInOwnRelease(OdDbDatabase* db)
{
  OdInt32 maintenance = 0;
  const OdInt32 release = db->originalFileVersion(&maintenance);
  if (release >= 29) return dwgWriteAsLoaded<OdDwgR24FileWriter>(db, release, maintenance);
  if (release >= 25) return dwgWriteAsLoaded<OdDwgR18FileWriter>(db, release, maintenance);
  return dwgWriteAsLoaded(db, release, maintenance);
}
}  // namespace

TEST_F(DwgWriterTest, ProxyEntitiesOfTheSampleDrawingsKeepTheirDataThroughASave)
{
  MC_REQUIRE_DATA();
  for (const ProxySample& sample : kProxySamples) {
    SCOPED_TRACE(sample.name);
    DwgBytes bytes = dwgFileBytes(mc_data_path(sample.name));
    ASSERT_FALSE(bytes.empty());
    RealDb loaded(false);
    ASSERT_EQ(eOk, dwgLoadInto(loaded.db(), bytes));
    const std::map<OdUInt64, Kept> before = keptProxies(loaded.db());
    std::string classes;
    for (const auto& entry : before) classes += entry.second.className + " ";
    EXPECT_EQ(sample.proxies, before.size()) << classes;
    for (const auto& entry : before) {
      EXPECT_FALSE(entry.second.className.empty());
      EXPECT_GT(entry.second.graphics.size(), 0u) << std::hex << entry.first;
    }
    DwgBytes saved = writeInOwnRelease(loaded.db());
    RealDb again(false);
    const OdResult reloaded = dwgLoadInto(again.db(), saved);
    EXPECT_EQ(eOk, reloaded);
    if (reloaded != eOk) continue;
    const std::map<OdUInt64, Kept> after = keptProxies(again.db());
    EXPECT_EQ(before.size(), after.size());
    for (const auto& entry : before) {
      auto found = after.find(entry.first);
      ASSERT_TRUE(found != after.end()) << std::hex << entry.first;
      EXPECT_TRUE(entry.second == found->second) << "proxy " << std::hex << entry.first << " " << entry.second.className;
    }
  }
}

// The R13 sample holds proxy records of round-trip wrappers whose data is the wrapped
// object's own fields, not DXF-coded groups: saved as DXF they go out as proxy data bits
// (the save failed with 67 "Invalid group code" reading those bits as groups), and the DXF
// reads back with every proxy.
TEST_F(DwgWriterTest, R13SampleWithWrapperProxiesSavesAsDxfAndReadsBack)
{
  MC_REQUIRE_DATA();
  DwgBytes bytes = dwgFileBytes(mc_data_path("dwg/r13/example_r13.dwg"));
  if (bytes.empty()) GTEST_SKIP() << "example_r13.dwg absent";
  RealDb loaded(false);
  ASSERT_EQ(eOk, dwgReadInto(loaded.db(), bytes));
  // The proxies by handle with the names of their classes.
  const auto proxies = [](OdDbDatabase* db) {
    std::map<OdUInt64, std::string> found;
    OdDbDatabaseImpl::getImpl(db)->handleMap()->forEach([&](OdDbStub* stub) {
      if (stub->isErased()) return;
      if (OdDbObject* object = dynamic_cast<OdDbObject*>(stub->object()))
        if (OdProxyStuff* data = OdDbObjectImpl::getImpl(object)->proxyStuff())
          if (!odDbClassFilingPending(data->m_pOriginalClass.get()))  // kept records: KeptRecordsTest
            found[OdUInt64(stub->handle())] =
              data->m_pOriginalClass.isNull() ? std::string("?") : dwgNarrow(data->m_pOriginalClass->getClassName());
    });
    return found;
  };
  const std::map<OdUInt64, std::string> before = proxies(loaded.db());
  // The load takes the 13 wrappers' round-trip records back: each names its own class.
  ASSERT_LE(13u, before.size());
  ASSERT_EQ(0, std::count_if(before.begin(), before.end(),
                             [](const auto& entry) { return entry.second == "AcDbProxyObjectWrapper"; }));
  // The cell style map below the table style, which R13 and R14 DXF leave out with the style
  // dictionary, the data table of the table's round-trip record and the association objects
  // of dimensions are classes of their own: no proxy goes with what a save leaves out.
  for (const OdInt32 release : {19, 21, 23, 29}) {
    for (const int type : {int(kDbSaveDxf), int(kDbSaveBinaryDxf)}) {
      SCOPED_TRACE(std::to_string(release) + " " + std::to_string(type));
      OdMemoryStreamPtr stream = OdMemoryStream::createNew(4096);
      EXPECT_EQ(eOk, dwgErrorOf([&] { loaded.db()->writeStream(stream.get(), type, release, false, 16); }));
      DwgBytes saved = dwgStreamBytes(stream.get());
      ASSERT_GT(saved.size(), 1000u);
      RealDb again(false);
      ASSERT_EQ(eOk, dwgReadInto(again.db(), saved));
      EXPECT_EQ(before, proxies(again.db()));
    }
  }
}

namespace
{
// An application's entity class: not one of the kit's, so a drawing lists it among its classes.
class AppMark : public OdDbEntity
{
public:
  KIT_RX_DECLARE(AppMark);
  explicit AppMark(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
  bool subWorldDraw(OdGiWorldDraw* draw) const override
  {
    const OdGePoint3d points[2] = {OdGePoint3d(1, 1, 0), OdGePoint3d(5, 4, 0)};
    draw->geometry().polyline(2, points);
    return true;
  }
};
OdRxObjectPtr newAppMark() { return OdRxObjectPtr(new OdObjectWithImpl<AppMark, OdDbEntityImpl>(), kOdRxObjAttach); }
}  // namespace

KIT_RX_DEFINE_CONS(AppMark, OdDbEntity, newAppMark);

// A DWG file gets the graphics of an entity of an application's class, so that a reader
// without the class shows it: read where the class is not registered, the entity is a proxy
// that holds them. The kit's own entities write none.
TEST_F(DwgWriterTest, AnApplicationEntityCarriesItsGraphicsInDwg)
{
  for (OdInt32 release : {OdInt32(21), OdInt32(23), OdInt32(27), OdInt32(29)}) {
    SCOPED_TRACE(release);
    DwgBytes bytes;
    {
      AppMark::rxInit(19, 0, 0, OD_T("APPMARK"), OD_T("Test application"));
      RealDb rdb;
      OdDbDatabase* db = rdb.db();
      odDbAddClass(db, AppMark::desc(), false);
      OdDbBlockTableRecordPtr model = db->getModelSpaceId().openObject(OdDbObject::kForWrite);
      OdSmartPtr<AppMark> mark = AppMark::createObject();
      model->appendOdDbEntity(mark.get());
      OdDbLinePtr line = OdDbLine::createObject();
      model->appendOdDbEntity(line.get());
      mark.release();
      line.release();
      model.release();
      bytes = dwgSave(db, release);
      AppMark::rxUninit();
    }
    RealDb back(false);
    ASSERT_EQ(eOk, dwgReadInto(back.db(), bytes));
    OdDbBlockTableRecordPtr model = back.db()->getModelSpaceId().openObject();
    int proxies = 0;
    for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) {
      OdDbEntityPtr entity = it->entity();
      const OdBinaryData& graphics = OdDbEntityImpl::getImpl(entity.get())->graphicsData();
      if (OdDbProxyEntity::castFrom(entity.get()).isNull()) {
        EXPECT_TRUE(graphics.isEmpty()) << entity->isA()->getClassName().ansiChars();
        continue;
      }
      ++proxies;
      EXPECT_FALSE(graphics.isEmpty());
    }
    EXPECT_EQ(1, proxies);
  }
}

// The subdivision meshes that older drawings keep as proxies of their class are read as meshes.
TEST_F(DwgWriterTest, SubdivisionMeshesOfTheSampleDrawingsLoadAsMeshes)
{
  MC_REQUIRE_DATA();
  for (const char* name : {"dwg/r14/sample_AC1014.dwg", "dwg/r2000/sample_AC1015.dwg", "dwg/r2004/Surface.dwg"}) {
    SCOPED_TRACE(name);
    DwgBytes bytes = dwgFileBytes(mc_data_path(name));
    ASSERT_FALSE(bytes.empty());
    RealDb loaded(false);
    ASSERT_EQ(eOk, dwgLoadInto(loaded.db(), bytes));
    std::vector<OdDbObjectId> ids;
    OdDbDatabaseImpl::getImpl(loaded.db())->handleMap()->forEach([&](OdDbStub* stub) { ids.push_back(OdDbObjectId(stub)); });
    int meshes = 0;
    for (const OdDbObjectId& id : ids) {
      OdDbSubDMeshPtr mesh;
      try {
        mesh = OdDbSubDMesh::castFrom(id.openObject(OdDbObject::kForRead).get());
      } catch (const OdError&) {
        continue;
      }
      if (mesh.isNull()) continue;
      ++meshes;
      OdInt32 vertices = 0, faces = 0;
      EXPECT_EQ(eOk, mesh->vertexCount(vertices));
      EXPECT_EQ(eOk, mesh->faceCount(faces));
      EXPECT_LT(0, vertices);
      EXPECT_LT(0, faces);
    }
    EXPECT_EQ(2, meshes);
  }
}
