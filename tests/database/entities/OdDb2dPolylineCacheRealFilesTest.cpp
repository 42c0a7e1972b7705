// The vertex cache on the 2D polylines of the sample DXF files: every vertex rebuilt from the
// cache, and again after the cache is dropped, equals the vertex that was read.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "database/entities/OdDb2dPolylineCache.h"
#include "database/entities/OdDbPolyline.h"
#include "tests/database/support/Polyline2dRows.h"
#include "tests/filers/dxf/loader/DxfLoadSupport.h"
#include "tests/support/test_data.h"

namespace {
using PolylineCacheRealFiles = DxfLoadTest;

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
    const int read = load(dxfFileBytes(path));
    if (!MC_LOADED_OR_REFUSED(path, read == 0, "code " + std::to_string(read))) continue;
    for (const OdDbObjectId& id : polylines2dOf(drawing->db())) {
      SCOPED_TRACE(path);
      const std::vector<Vertex2dRow> read = vertex2dRows(id);
      {
        OdDb2dPolylinePtr p = OdDb2dPolyline::castFrom(id.openObject().get());
        odDb2dPolylineBuildCache(p.get());
        if (!odDb2dPolylineCacheOf(implOf(p.get()))) continue;
        OdDbPolylinePtr drawn = OdDbPolyline::createObject();
        ASSERT_TRUE(odDb2dPolylineFillFromCache(drawn.get(), p.get()));
        size_t onPath = 0;
        for (const Vertex2dRow& r : read) onPath += r.type == int(k2dSplineCtlVertex) ? 0 : 1;
        EXPECT_EQ(onPath, size_t(drawn->numVerts()));
      }
      ++cached;
      vertices += unloaded2dVertices(id);
      EXPECT_TRUE(read == vertex2dRows(id));  // rebuilt one by one from the cache
      {
        OdDb2dPolylinePtr p = OdDb2dPolyline::castFrom(id.openObject(OdDbObject::kForWrite).get());
        p->setElevation(p->elevation());  // opened for modify: the cache goes
      }
      EXPECT_EQ(0, unloaded2dVertices(id));
      EXPECT_TRUE(read == vertex2dRows(id));
    }
  }
  EXPECT_GT(cached, 0);
  EXPECT_GT(vertices, 0);
}

}  // namespace
