// The vertex cache on the 2D polylines of the sample DXF files: every vertex rebuilt from the
// cache, and again after the cache is dropped, equals the vertex that was read.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/entities/OdDb2dPolyline.h"
#include "database/entities/OdDb2dPolylineCache.h"
#include "database/entities/OdDb2dPolylineImpl.h"
#include "database/entities/OdDb2dVertex.h"
#include "database/entities/OdDbPolyline.h"
#include "database/objects/OdDbStub.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "tests/filers/dxf/loader/DxfLoadSupport.h"
#include "tests/support/test_data.h"

namespace {
struct VertexRow
{
  OdGePoint3d position;
  double start, end, bulge, tangent;
  OdInt32 identifier;
  int type;
  bool operator==(const VertexRow& o) const
  {
    return position == o.position && start == o.start && end == o.end && bulge == o.bulge &&
           tangent == o.tangent && identifier == o.identifier && type == o.type;
  }
};

std::vector<VertexRow> rowsOf(const OdDbObjectId& polylineId)
{
  std::vector<VertexRow> rows;
  OdDb2dPolylinePtr p = OdDb2dPolyline::castFrom(polylineId.openObject().get());
  for (OdDbObjectIteratorPtr it = p->vertexIterator(); !it->done(); it->step()) {
    OdDb2dVertexPtr v = OdDb2dVertex::castFrom(it->entity().get());
    if (v.isNull()) continue;
    rows.push_back(VertexRow{v->position(), v->startWidth(), v->endWidth(), v->bulge(), v->tangent(),
                             v->vertexIdentifier(), int(v->vertexType())});
  }
  return rows;
}

int unloadedVertices(const OdDbObjectId& polylineId)
{
  OdDb2dPolylinePtr p = OdDb2dPolyline::castFrom(polylineId.openObject().get());
  int n = 0;
  for (const OdDbObjectId& id : implOf(p.get())->m_entityIds) n += id.stub()->flagsSet(kOdDbStubNotLoaded2) ? 1 : 0;
  return n;
}

std::vector<OdDbObjectId> polylinesOf(OdDbDatabase* db)
{
  std::vector<OdDbObjectId> out;
  OdDbSymbolTablePtr blocks = OdDbSymbolTable::castFrom(db->getBlockTableId().openObject().get());
  for (OdDbSymbolTableIteratorPtr b = blocks->newIterator(); !b->done(); b->step()) {
    OdDbBlockTableRecordPtr owner = OdDbBlockTableRecord::castFrom(b->getRecordId().openObject().get());
    if (owner.isNull()) continue;
    for (OdDbObjectIteratorPtr e = owner->createEntityIterator(); !e->done(); e->step())
      if (!OdDb2dPolyline::castFrom(e->objectId().openObject().get()).isNull()) out.push_back(e->objectId());
  }
  return out;
}

using PolylineCacheRealFiles = DxfLoadTest;
}  // namespace

TEST_F(PolylineCacheRealFiles, CachedVerticesComeBackAsTheyWereRead)
{
  MC_REQUIRE_DATA();
  const std::string folder = mc_data_path("dxf/ascii");
  if (!std::filesystem::is_directory(folder)) GTEST_SKIP() << "no dxf/ascii samples";
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) files.push_back(entry.path().string());
  std::sort(files.begin(), files.end());
  int cached = 0, vertices = 0;
  for (const std::string& path : files) {
    if (load(dxfFileBytes(path)) != 0) continue;
    for (const OdDbObjectId& id : polylinesOf(drawing->db())) {
      SCOPED_TRACE(path);
      const std::vector<VertexRow> read = rowsOf(id);
      {
        OdDb2dPolylinePtr p = OdDb2dPolyline::castFrom(id.openObject().get());
        odDb2dPolylineBuildCache(p.get());
        if (!odDb2dPolylineCacheOf(implOf(p.get()))) continue;
        OdDbPolylinePtr drawn = OdDbPolyline::createObject();
        ASSERT_TRUE(odDb2dPolylineFillFromCache(drawn.get(), p.get()));
        size_t onPath = 0;
        for (const VertexRow& r : read) onPath += r.type == int(k2dSplineCtlVertex) ? 0 : 1;
        EXPECT_EQ(onPath, size_t(drawn->numVerts()));
      }
      ++cached;
      vertices += unloadedVertices(id);
      EXPECT_TRUE(read == rowsOf(id));  // rebuilt one by one from the cache
      {
        OdDb2dPolylinePtr p = OdDb2dPolyline::castFrom(id.openObject(OdDbObject::kForWrite).get());
        p->setElevation(p->elevation());  // opened for modify: the cache goes
      }
      EXPECT_EQ(0, unloadedVertices(id));
      EXPECT_TRUE(read == rowsOf(id));
    }
  }
  EXPECT_GT(cached, 0);
  EXPECT_GT(vertices, 0);
}
