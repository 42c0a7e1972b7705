// Proxy entities in DXF: ACAD_PROXY_ENTITY records of the sample drawings load as proxy
// entities with their data and graphics, and the DXF written from them reads back the same.
#include "database/classes/OdDbFilingPending.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/database/OdDbHandleMap.h"
#include "database/entities/OdDbEntityImpl.h"
#include "database/objects/OdDbXrecord.h"
#include "database/filing/OdDxfGroupCodeKind.h"
#include "database/filing/OdResBuf.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/OdDbProxyData.h"
#include "database/objects/OdDbStub.h"
#include "database/proxy/OdDbProxyEntity.h"
#include "tests/filers/dxf/loader/DxfLoadSupport.h"
#include "tests/filers/dxf/writer/DxfWriterTestSupport.h"
#include "tests/support/test_data.h"

namespace
{
struct Kept
{
  std::string className;
  OdBinaryData data, graphics;
  OdResBufPtr groups;  // the stored groups of the DXF form
  OdUInt32 dataBits = 0;
  bool dxfForm = false;
  size_t references = 0;
  bool operator==(const Kept& o) const
  {
    return className == o.className && data == o.data && graphics == o.graphics && dataBits == o.dataBits &&
           dxfForm == o.dxfForm && references == o.references;
  }
};

std::string narrow(const OdString& text)
{
  std::string out;
  for (int i = 0; i < text.getLength(); ++i) out += char(text[i]);
  return out;
}

// Two group lists with the same groups, doubles equal to 15 digits.
bool sameGroups(OdResBufPtr a, OdResBufPtr b)
{
  const auto near = [](double x, double y) { return std::fabs(x - y) <= 1e-14 * std::max(1.0, std::fabs(x)); };
  for (; !a.isNull() && !b.isNull(); a = a->next(), b = b->next()) {
    if (a->restype() != b->restype()) return false;
    const OdDxfCodeKind kind = odDxfGroupCodeKind(a->restype());
    if (kind == kDxfDouble || kind == kDxfAngle) {
      if (!near(a->getDouble(), b->getDouble())) return false;
    } else if (kind == kDxfPoint) {
      const OdGePoint3d p = a->getPoint3d(), q = b->getPoint3d();
      if (!near(p.x, q.x) || !near(p.y, q.y) || !near(p.z, q.z)) return false;
    } else {
      OdBinaryData x, y;
      odXrecordPackItem(x, a.get(), false);
      odXrecordPackItem(y, b.get(), false);
      if (x != y) return false;
    }
  }
  return a.isNull() && b.isNull();
}

std::map<OdUInt64, Kept> keptProxies(OdDbDatabase* db)
{
  std::vector<OdDbObjectId> ids;
  OdDbDatabaseImpl::getImpl(db)->handleMap()->forEach([&](OdDbStub* stub) { ids.push_back(OdDbObjectId(stub)); });
  std::map<OdUInt64, Kept> kept;
  for (const OdDbObjectId& id : ids) {
    OdDbObjectPtr object = id.openObject(OdDbObject::kForRead);
    OdDbProxyEntity* proxy = dynamic_cast<OdDbProxyEntity*>(object.get());
    if (!proxy) continue;
    const OdProxyStuff* d = proxy->proxyStuff();
    // Records of kit classes that do not file their fields yet have their own test.
    if (odDbClassFilingPending(d->m_pOriginalClass.get())) continue;
    Kept k;
    k.className = narrow(proxy->originalClassName());
    k.data = d->m_data;
    k.dataBits = d->m_dataBits;
    k.dxfForm = d->m_bDataIsDxf;
    if (k.dxfForm) k.groups = d->dxfGroups(db);
    k.references = d->m_references.size();
    k.graphics = OdDbEntityImpl::getImpl(proxy)->graphicsData();
    kept[OdUInt64(id.getHandle())] = k;
  }
  return kept;
}
}  // namespace

TEST_F(DxfLoadTest, ProxyEntityRecordsKeepTheirDataAndGraphicsThroughDxf)
{
  MC_REQUIRE_DATA();
  // (example_r14.dxf holds them too, but its DXF output does not read back yet for reasons
  // outside the proxies.)
  for (const char* name : {"dxf/ascii/r14/Leader.dxf"}) {
    SCOPED_TRACE(name);
    ASSERT_EQ(0, load(dxfFileBytes(mc_data_path(name))));
    const std::map<OdUInt64, Kept> before = keptProxies(drawing->db());
    ASSERT_FALSE(before.empty());
    for (const auto& entry : before) {
      EXPECT_FALSE(entry.second.className.empty()) << std::hex << entry.first;
      EXPECT_GT(entry.second.graphics.size(), 8u) << std::hex << entry.first;
    }
    EXPECT_GT(entityCounts()["AcDbProxyEntity"], 0);
    for (OdInt32 release : {21, 23}) {
      for (bool binary : {false, true}) {
        SCOPED_TRACE(std::to_string(release) + (binary ? " binary" : " text"));
        const std::string written = dxfSave(drawing->db(), release, binary);
        std::unique_ptr<RealDb> first = std::move(drawing);
        ASSERT_EQ(0, load(written));
        const std::map<OdUInt64, Kept> after = keptProxies(drawing->db());
        EXPECT_EQ(before.size(), after.size());
        for (const auto& entry : before) {
          auto found = after.find(entry.first);
          ASSERT_TRUE(found != after.end()) << std::hex << entry.first;
          const Kept& a = entry.second;
          const Kept& b = found->second;
          SCOPED_TRACE(a.className);
          EXPECT_EQ(a.className, b.className);
          // Text DXF carries doubles to 16 digits: stored groups compare by value there.
          if (binary || !a.dxfForm) EXPECT_EQ(a.data, b.data);
          else EXPECT_TRUE(sameGroups(a.groups, b.groups));
          EXPECT_EQ(a.dataBits, b.dataBits);
          EXPECT_EQ(a.dxfForm, b.dxfForm);
          EXPECT_EQ(a.references, b.references);
          EXPECT_EQ(a.graphics, b.graphics);
        }
        drawing = std::move(first);
      }
    }
  }
}

// A proxy keeps the release its data was written in (group 95): DXF-coded data of a 2010 file
// saved as R2000 DXF reads back as 2010 data (it read back as the file's release, 23).
TEST_F(DxfLoadTest, ProxiesKeepTheReleaseOfTheirDataThroughAnOlderDxf)
{
  MC_REQUIRE_DATA();
  const auto versions = [](OdDbDatabase* db) {
    std::map<OdUInt64, OdUInt32> out;
    OdDbDatabaseImpl::getImpl(db)->handleMap()->forEach([&](OdDbStub* stub) {
      OdDbObject* object = stub->isErased() ? nullptr : dynamic_cast<OdDbObject*>(stub->object());
      const OdProxyStuff* d = object ? OdDbObjectImpl::getImpl(object)->proxyStuff() : nullptr;
      if (d && d->m_bDataIsDxf) out[OdUInt64(stub->handle())] = d->m_versionWord & 0xFFFF;
    });
    return out;
  };
  ASSERT_EQ(0, load(dxfFileBytes(mc_data_path("dxf/ascii/r2010/Leader.dxf"))));
  const std::map<OdUInt64, OdUInt32> before = versions(drawing->db());
  ASSERT_FALSE(before.empty());
  for (const auto& entry : before) EXPECT_EQ(29u, entry.second) << std::hex << entry.first;
  for (bool binary : {false, true}) {
    SCOPED_TRACE(binary ? "binary" : "text");
    const std::string written = dxfSave(drawing->db(), 23, binary);
    std::unique_ptr<RealDb> first = std::move(drawing);
    ASSERT_EQ(0, load(written));
    EXPECT_EQ(before, versions(drawing->db()));
    drawing = std::move(first);
  }
}
