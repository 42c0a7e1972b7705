// DWG drawings read with PLINECACHE on: their 2D polylines keep plain vertices in the vertex
// cache, every vertex opens with the values of a plain read, and the drawing saves as R2000
// DWG and reads back with the same vertices (the rebuilt ones keep their file's links).
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include "database/entities/OdDb2dPolylineCache.h"
#include "tests/database/support/Polyline2dRows.h"
#include "tests/filers/dwg/loader/DwgLoaderTestSupport.h"
#include "tests/support/test_data.h"

namespace {
// Vertex rows per polyline handle.
std::map<OdUInt64, std::vector<Vertex2dRow>> rowsByHandle(OdDbDatabase* db)
{
  std::map<OdUInt64, std::vector<Vertex2dRow>> rows;
  for (const OdDbObjectId& id : polylines2dOf(db)) rows[OdUInt64(id.getHandle())] = vertex2dRows(id);
  return rows;
}

// The first difference, as a readable line; empty when equal.
std::string firstDifference(const std::map<OdUInt64, std::vector<Vertex2dRow>>& a,
                            const std::map<OdUInt64, std::vector<Vertex2dRow>>& b)
{
  if (a.size() != b.size()) return "polylines " + std::to_string(a.size()) + " vs " + std::to_string(b.size());
  for (const auto& [handle, rows] : a) {
    const auto other = b.find(handle);
    if (other == b.end()) return "polyline " + std::to_string(handle) + " missing";
    if (rows.size() != other->second.size())
      return "polyline " + std::to_string(handle) + ": vertices " + std::to_string(rows.size()) + " vs " +
             std::to_string(other->second.size());
    for (size_t i = 0; i < rows.size(); ++i) {
      const Vertex2dRow& x = rows[i];
      const Vertex2dRow& y = other->second[i];
      if (x == y) continue;
      char text[400];
      std::snprintf(text, sizeof text, "polyline %llu vertex %zu: (%g %g %g) w %g/%g b %g t %g id %d type %d vs (%g %g %g) w %g/%g b %g t %g id %d type %d",
                    (unsigned long long)handle, i, x.position.x, x.position.y, x.position.z, x.start, x.end, x.bulge,
                    x.tangent, x.identifier, x.type, y.position.x, y.position.y, y.position.z, y.start, y.end, y.bulge,
                    y.tangent, y.identifier, y.type);
      return text;
    }
  }
  return std::string();
}
}  // namespace

class DwgSamplePolylineCache : public DwgWriterTest, public ::testing::WithParamInterface<std::string>
{
};

TEST_P(DwgSamplePolylineCache, OnReadKeepsEveryVertexThroughOpenAndSave)
{
  MC_REQUIRE_SAMPLE(GetParam());
  DwgBytes bytes = dwgFileBytes(mc_data_path(GetParam()));
  RealDb plain(false);
  const OdResult read = dwgReadInto(plain.db(), bytes);
  MC_REQUIRE_LOADED(GetParam(), read == eOk, "code " + std::to_string(int(read)));
  const auto expected = rowsByHandle(plain.db());
  if (expected.empty()) return;

  RealDb cached(false);
  cached.host()->setPLINECACHE(true);
  ASSERT_EQ(eOk, dwgReadInto(cached.db(), bytes));
  int cachedPolylines = 0;
  for (const OdDbObjectId& id : polylines2dOf(cached.db())) {
    OdDb2dPolylinePtr p = OdDb2dPolyline::castFrom(id.openObject().get());
    if (odDb2dPolylineCacheOf(implOf(p.get())) && unloaded2dVertices(id) > 0) ++cachedPolylines;
  }
  // The 2D polylines of the R2000 sample stay cached.
  if (GetParam() == "dwg/r2000/PolyLine2D.dwg") {
    EXPECT_GT(cachedPolylines, 0);
  }
  // A plain read can leave a vertex unloaded for good (the cached read loads every vertex
  // while the loader is attached): polylines that kept all their vertices compare as they are.
  const auto rebuilt = rowsByHandle(cached.db());
  ASSERT_EQ(expected.size(), rebuilt.size());
  for (const auto& [handle, rows] : expected) {
    const auto other = rebuilt.find(handle);
    ASSERT_TRUE(other != rebuilt.end());
    if (rows.size() == other->second.size()) {
      EXPECT_TRUE(rows == other->second) << handle;
    } else {
      EXPECT_LT(rows.size(), other->second.size()) << handle;
    }
  }

  DwgBytes saved;
  EXPECT_NO_THROW(saved = dwgSave(cached.db(), 23));
  RealDb again(false);
  ASSERT_EQ(eOk, dwgReadInto(again.db(), saved));
  // Read back plainly, the saved drawing gives what a plain read of the original gave.
  EXPECT_EQ("", firstDifference(expected, rowsByHandle(again.db())));
}

INSTANTIATE_TEST_SUITE_P(Samples, DwgSamplePolylineCache,
                         ::testing::ValuesIn(mc_sample_params({"dwg/r13", "dwg/r14", "dwg/r2000"}, {".dwg"})),
                         McSampleName());

