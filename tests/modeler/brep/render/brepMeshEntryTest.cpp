// The mesher's entry and the shaded pass give the same meshes: what the renderer keeps in its
// cache (drawing nothing) is, face for face and bit for bit, what wrMeshBrep hands its sink,
// for the normal angles the modeler measures with (2, 5 and 15 degrees) and the default
// parameters; and a sink that stops the pass keeps the faces done.
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "modeler/acis/AcisFile.h"
#include "modeler/brep/OdBrBrep.h"
#include "modeler/brep/mesh/wrMeshBrep.h"
#include "modeler/brep/render/wrRenderBrep.h"
#include "modeler/brep/render/wrRenderCache.h"
#include "tests/modeler/acis/acisSamples.h"
#include "tests/modeler/brep/brepClosedSpline.h"
#include "tests/modeler/brep/brepPrePass.h"
#include "tests/support/test_data.h"

namespace {
namespace brepMeshEntryTest {

// The kind must match as well as the values, so equal indices held in arrays of different kinds
// count as a difference. A failed assertion leaves this helper only; expectSameMesh then still
// runs its next comparison.
void expectSameIndices(const wrCompactIndexArray& a, const wrCompactIndexArray& b, const char* what)
{
  ASSERT_EQ(a.kind(), b.kind()) << what;
  ASSERT_EQ(a.count(), b.count()) << what;
  for (std::size_t i = 0; i < a.count(); ++i) ASSERT_EQ(a.at(i), b.at(i)) << what << " " << i;
}

void expectSameMesh(const wrFaceMesh& cached, const wrFaceMesh& direct)
{
  // The sizes are asserted before each loop because the loop runs to the cached length and indexes
  // the direct mesh with it.
  ASSERT_EQ(cached.vertices.size(), direct.vertices.size());
  for (std::size_t i = 0; i < cached.vertices.size(); ++i) {
    // Plain equality without a tolerance: a difference in the last bit fails, though 0.0 and -0.0
    // pass as equal.
    ASSERT_EQ(cached.vertices[i].x, direct.vertices[i].x) << i;
    ASSERT_EQ(cached.vertices[i].y, direct.vertices[i].y) << i;
    ASSERT_EQ(cached.vertices[i].z, direct.vertices[i].z) << i;
  }
  ASSERT_EQ(cached.faceNormals.size(), direct.faceNormals.size());
  const auto same = [](const OdGeVector3d& a, const OdGeVector3d& b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
  for (std::size_t i = 0; i < cached.faceNormals.size(); ++i) ASSERT_TRUE(same(cached.faceNormals[i], direct.faceNormals[i])) << i;
  ASSERT_EQ(cached.vertexNormals.size(), direct.vertexNormals.size());
  for (std::size_t i = 0; i < cached.vertexNormals.size(); ++i)
    ASSERT_TRUE(same(cached.vertexNormals[i], direct.vertexNormals[i])) << i;
  expectSameIndices(cached.triangles, direct.triangles, "triangles");
  expectSameIndices(cached.neighbours, direct.neighbours, "neighbours");
  ASSERT_EQ(cached.edgeVisibility.kind(), direct.edgeVisibility.kind());
  ASSERT_EQ(cached.edgeVisibility.size(), direct.edgeVisibility.size());
  for (std::size_t i = 0; i < cached.edgeVisibility.size(); ++i)
    ASSERT_EQ(cached.edgeVisibility.at(i), direct.edgeVisibility.at(i)) << i;
  ASSERT_EQ(cached.hasColor, direct.hasColor);
  // The flags are known to be equal here, so either both meshes have a colour to compare or
  // neither does.
  if (cached.hasColor) {
    EXPECT_TRUE(cached.color == direct.color);
  }
}

// Meshes the B-rep both ways with each set of parameters; returns the count of faces compared.
std::size_t compareBothWays(const OdBrBrep& brep)
{
  // A face counts once for each angle: a box with six faces, matching throughout, gives 4 * 6 =
  // 24.
  std::size_t faces = 0;
  for (double angle : {2.0, 5.0, 15.0, wrRenderParams().normalAngle}) {
    SCOPED_TRACE(angle);
    wrRenderParams params;
    params.normalAngle = angle;
    // The renderer fills this pointer during render and is itself a temporary, gone at the end of
    // that statement. The unique_ptr is therefore made afterwards, when the pointer has its value,
    // and frees the cache on the early returns too.
    wrRenderCache* cache = nullptr;
    const int skipped = wrRenderBrep(params, &cache).render(brep, nullptr);
    const std::unique_ptr<wrRenderCache> owned(cache);
    wrFaceMeshList list;
    const wrMeshResult result = wrMeshBrep(brep, params, list);
    EXPECT_EQ(skipped, result.skipped);
    EXPECT_EQ(wrMeshResult::kMeshed, result.status);
    // ASSERT macros need a function returning void, so the fatal cases here record a failure and
    // return by hand.
    if (!cache) {
      ADD_FAILURE() << "no cache";
      return faces;
    }
    EXPECT_EQ(result.skipped, cache->skippedFaces);
    // The loop below pairs the two lists by position, which needs equal lengths.
    if (cache->elements.size() != list.faces.size()) {
      ADD_FAILURE() << cache->elements.size() << " cached, " << list.faces.size() << " direct";
      return faces;
    }
    for (std::size_t i = 0; i < list.faces.size(); ++i) {
      SCOPED_TRACE(i);
      // The marker follows from the face's own index, not from its place in the list: index 0
      // gives 5, index 3 gives 17.
      EXPECT_EQ(OdGsMarker(4 * list.faces[i].index + 5), cache->elements[i].selectionMarker);
      expectSameMesh(cache->elements[i], list.faces[i].mesh);
      // A fatal failure inside expectSameMesh returns from that helper alone, so the loop has to
      // look for it and stop.
      if (::testing::Test::HasFatalFailure()) return faces;
    }
    faces += list.faces.size();
  }
  return faces;
}

TEST(BrepMeshEntry, GeneratedBodiesMeshAsTheShadedPassCachesThem)
{
  const std::vector<std::pair<const char*, std::function<bool(ACIS::File&)>>> bodies = {
      {"box", [](ACIS::File& f) { return f.buildBox(2, 3, 4); }},
      {"sphere", [](ACIS::File& f) { return f.buildSphere(1.5); }},
      {"torus", [](ACIS::File& f) { return f.buildTorus(3, 1); }},
      {"frustum", [](ACIS::File& f) { return f.buildFrustum(2, 1, 1, 0.5); }},
      {"wedge", [](ACIS::File& f) { return f.buildWedge(1, 2, 3); }},
      {"spline cylinder", [](ACIS::File& f) { return f.buildFromSat(brepClosedSplineCylinderSat(false)); }},
      {"spline cone", [](ACIS::File& f) { return f.buildFromSat(brepClosedSplineCylinderSat(true, true)); }},
  };
  for (const auto& body : bodies) {
    SCOPED_TRACE(body.first);
    BrepTestBody made;
    ASSERT_TRUE(body.second(made.file));
    // Guards against a pass in which no face was compared.
    EXPECT_GT(compareBothWays(made.brep), 0u);
  }
}

TEST(BrepMeshEntry, TheSampleSolidsMeshAsTheShadedPassCachesThem)
{
  MC_REQUIRE_DATA();
  for (const char* drawing : {"dwg/r2007/ATMOS-DC22S.dwg", "dxf/ascii/r2010/3dsolids.dxf"}) {
    SCOPED_TRACE(drawing);
    std::vector<AcisSample> samples;
    int skipped = 0;
    std::string reason;
    ASSERT_TRUE(acisSamplesOf(drawing, samples, skipped, reason)) << reason;
    std::size_t faces = 0;
    for (const AcisSample& sample : samples) {
      SCOPED_TRACE(sample.handle);
      BrepTestBody body;
      if (!body.file.read(sample.bytes.data(), sample.bytes.size())) continue;  // the reader's tests cover those
      faces += compareBothWays(body.brep);
      // Ends the test at the first sample with a fatal mismatch, while its handle is still in the
      // trace.
      if (HasFatalFailure()) return;
    }
    // Unreadable samples are passed over above, so each drawing must still yield at least one
    // compared face.
    EXPECT_GT(faces, 0u);
  }
}

// Stops after the given count of faces, as a drawing aborted part way does.
class StopAfter : public wrFaceMeshList
{
public:
  explicit StopAfter(std::size_t count) : m_count(count) {}
  // Looks at the faces the base list has collected: with a count of 2 it is false at none and one,
  // true from the second on.
  bool stopped() override { return faces.size() >= m_count; }

private:
  std::size_t m_count;
};

TEST(BrepMeshEntry, AStoppedPassKeepsTheFacesDoneAndMeshesNoFurther)
{
  BrepTestBody body;
  ASSERT_TRUE(body.file.buildBox(1, 1, 1));
  StopAfter sink(2);
  const wrMeshResult result = wrMeshBrep(body.brep, wrRenderParams(), sink);
  EXPECT_EQ(wrMeshResult::kMeshed, result.status);
  // The result counts all six faces of the box although the sink took two, and the four not
  // reached are not reported as skipped.
  EXPECT_EQ(6u, result.faceCount);
  EXPECT_EQ(0, result.skipped);
  EXPECT_EQ(2u, sink.faces.size());
  // A B-rep without a body has its own status, distinct from a stopped pass, and leaves the sink
  // empty.
  wrFaceMeshList none;
  EXPECT_EQ(wrMeshResult::kNoFaces, wrMeshBrep(OdBrBrep(), wrRenderParams(), none).status);
  EXPECT_TRUE(none.faces.empty());
}

}  // namespace brepMeshEntryTest
}  // namespace
