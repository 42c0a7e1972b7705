// The 2D polyline's vertex cache: building it, unloaded vertices rebuilt on open, updates of a
// rebuilt vertex, dropping on modification, kept vertices, and drawing from the cache.
#include <gtest/gtest.h>

#include "database/core/host/OdDbHostAppServices.h"
#include "database/entities/OdDb2dPolyline.h"
#include "database/entities/OdDb2dPolylineCache.h"
#include "database/entities/OdDb2dPolylineImpl.h"
#include "database/entities/OdDb2dVertex.h"
#include "database/entities/OdDbPolyline.h"
#include "database/objects/OdDbStub.h"
#include "runtime/OdError.h"
#include "tests/database/symtab/SymtabDrawingTest.h"

namespace {
// Checks the vertex cache of the 2D polyline through object ids and stubs, with no file involved.
// A test adds a polyline to model space, closes it and builds its cache, after which the stubs of
// the cached vertices are marked as not loaded. Opening such a vertex id rebuilds the vertex from
// the cache, while changing the polyline itself rebuilds all of its vertices and drops the cache.
// The helpers take ids and close what they open, so each step meets a closed polyline.
class PolylineCacheTest : public SymtabDrawingTest
{
protected:
  PolylineCacheTest() : SymtabDrawingTest(true) {}

  // A resident polyline of n vertices at (i, 2i); each vertex goes through `shape` first.
  template <class Shape>
  OdDbObjectId polyline(int n, Shape shape)
  {
    OdDb2dPolylinePtr p = OdDb2dPolyline::createObject();
    const OdDbObjectId id = add(p.get(), db->getModelSpaceId());
    for (int i = 0; i < n; ++i) {
      OdDb2dVertexPtr v = OdDb2dVertex::createObject();
      v->setPosition(OdGePoint3d(i, 2.0 * i, 0));
      // The shape sets widths, bulge or type while the vertex is still loose, so the polyline
      // receives it complete.
      shape(i, v.get());
      p->appendVertex(v.get());
    }
    return id;
  }
  OdDbObjectId plain(int n)
  {
    return polyline(n, [](int, OdDb2dVertex*) {});
  }
  std::vector<OdDbObjectId> vertexIds(const OdDbObjectId& id)
  {
    // The ids are taken from the polyline's own list and not from an iterator, because opening a
    // vertex would rebuild it and change the number that unloadedCount reports.
    OdDb2dPolylinePtr p = OdDb2dPolyline::castFrom(id.openObject().get());
    const OdLinkedArray<OdDbObjectId>& ids = implOf(p.get())->entityIds();
    return std::vector<OdDbObjectId>(ids.begin(), ids.end());
  }
  const OdDb2dPolylineCache* build(const OdDbObjectId& id)
  {
    OdDb2dPolylinePtr p = OdDb2dPolyline::castFrom(id.openObject().get());
    // The polyline is opened for read only, since a change to it drops the cache. The returned
    // pointer stays usable after p closes, but not after another build or a change to the
    // polyline.
    odDb2dPolylineBuildCache(p.get());
    return odDb2dPolylineCacheOf(implOf(p.get()));
  }
  // Reads the flag on the stub without opening the id; an open would rebuild the vertex and clear
  // what is being tested.
  static bool unloaded(const OdDbObjectId& id) { return id.stub()->flagsSet(kOdDbStubNotLoaded2); }
  size_t unloadedCount(const OdDbObjectId& id)
  {
    size_t n = 0;
    for (const OdDbObjectId& v : vertexIds(id)) n += unloaded(v) ? 1 : 0;
    return n;
  }
};

// An array exists only when some vertex needs it. The common width 0.25 is kept as a single
// number, the plain z, flags, tangents and identifiers leave empty arrays, and one bulge is enough
// for a bulge array of full length.
TEST_F(PolylineCacheTest, PlainVerticesLeaveOnlyPointsAndAreRebuiltOnOpen)
{
  const OdDbObjectId id = polyline(1000, [](int i, OdDb2dVertex* v) {
    v->setStartWidth(0.25);
    v->setEndWidth(0.25);
    if (i == 9) v->setBulge(0.5);
  });
  const OdDb2dPolylineCache* cache = build(id);
  ASSERT_NE(nullptr, cache);
  EXPECT_EQ(1000u, cache->m_points.length());
  EXPECT_EQ(0.25, cache->m_commonWidth);
  EXPECT_TRUE(cache->m_z.isEmpty());
  EXPECT_TRUE(cache->m_flags.isEmpty());
  EXPECT_TRUE(cache->m_widths.isEmpty());
  EXPECT_TRUE(cache->m_tangents.isEmpty());
  EXPECT_TRUE(cache->m_identifiers.isEmpty());
  // Only the 10th vertex has a bulge: the array starts with nine zeros.
  ASSERT_EQ(1000u, cache->m_bulges.length());
  for (OdUInt32 i = 0; i < 9; ++i) EXPECT_EQ(0.0, cache->m_bulges[i]);
  EXPECT_EQ(0.5, cache->m_bulges[9]);
  EXPECT_EQ(1000u, unloadedCount(id));

  // Vertex i was placed at (i, 2i), so entry 500 has to come back at (500, 1000).
  const OdDbObjectId v500 = vertexIds(id)[500];
  OdDb2dVertexPtr vertex = OdDb2dVertex::castFrom(v500.openObject().get());
  ASSERT_FALSE(vertex.isNull());
  EXPECT_EQ(OdGePoint3d(500, 1000, 0), vertex->position());
  EXPECT_EQ(0.25, vertex->startWidth());
  EXPECT_EQ(0.25, vertex->endWidth());
  EXPECT_EQ(0.0, vertex->bulge());
  EXPECT_EQ(id, vertex->ownerId());
  EXPECT_EQ(v500, vertex->objectId());
  EXPECT_FALSE(unloaded(v500));
  // Opening rebuilds one vertex and leaves the rest alone: 1000 - 1 = 999.
  EXPECT_EQ(999u, unloadedCount(id));
  EXPECT_EQ(0.5, OdDb2dVertex::castFrom(vertexIds(id)[9].openObject().get())->bulge());
  EXPECT_EQ(1000u, cache->m_points.length());  // the cache is unchanged
}

// A change to a rebuilt vertex reaches the cache entry of the same index. The polyline is not
// opened for write, so the cache stays in place.
TEST_F(PolylineCacheTest, ModifyingARebuiltVertexUpdatesItsEntries)
{
  const OdDbObjectId id = polyline(6, [](int i, OdDb2dVertex* v) { v->setBulge(i == 2 ? 1.0 : 0.0); });
  const OdDb2dPolylineCache* cache = build(id);
  ASSERT_NE(nullptr, cache);
  const OdDbObjectId v2 = vertexIds(id)[2];
  {
    // The block closes the vertex before the cache is looked at.
    OdDb2dVertexPtr vertex = OdDb2dVertex::castFrom(v2.openObject(OdDbObject::kForWrite).get());
    vertex->setBulge(0.0);
    vertex->setPosition(OdGePoint3d(7, 8, 3));
    vertex->setVertexIdentifier(42);
  }
  OdDb2dPolylinePtr p = OdDb2dPolyline::castFrom(id.openObject().get());
  ASSERT_EQ(cache, odDb2dPolylineCacheOf(implOf(p.get())));  // the vertex's close kept it
  EXPECT_EQ(0.0, cache->m_bulges[2]);
  EXPECT_EQ(OdGePoint2d(7, 8), cache->m_points[2]);
  // Arrays that come into being on an update get an entry for every point.
  ASSERT_EQ(6u, cache->m_z.length());
  EXPECT_EQ(3.0, cache->m_z[2]);
  ASSERT_EQ(6u, cache->m_identifiers.length());
  EXPECT_EQ(42, cache->m_identifiers[2]);
  // Vertex 5 was not touched, so its entry in the new array is the default 0.
  EXPECT_EQ(0, cache->m_identifiers[5]);
}

// The setter, not an open of the vertices, brings all 20 back: no vertex id is opened before the
// count is taken.
TEST_F(PolylineCacheTest, OpeningThePolylineForModifyRebuildsEveryVertex)
{
  const OdDbObjectId id = plain(20);
  ASSERT_NE(nullptr, build(id));
  EXPECT_EQ(20u, unloadedCount(id));
  {
    OdDb2dPolylinePtr p = OdDb2dPolyline::castFrom(id.openObject(OdDbObject::kForWrite).get());
    p->setElevation(1.5);
    EXPECT_EQ(nullptr, odDb2dPolylineCacheOf(implOf(p.get())));
    // Dropping the cache also leaves no transient reactor behind on the polyline.
    EXPECT_TRUE(implOf(p.get())->transientReactors().isEmpty());
  }
  EXPECT_EQ(0u, unloadedCount(id));
  int i = 0;
  for (const OdDbObjectId& v : vertexIds(id)) {
    OdDb2dVertexPtr vertex = OdDb2dVertex::castFrom(v.openObject().get());
    ASSERT_FALSE(vertex.isNull());
    EXPECT_EQ(OdGePoint3d(i, 2.0 * i, 0), vertex->position());
    ++i;
  }
}

// The limit is half of the vertices. With 3 of 5 decorated no cache is built and nothing is
// unloaded; with 3 of 6 the cache is built and 6 - 3 = 3 vertices are unloaded, the decorated ones
// keeping their objects.
TEST_F(PolylineCacheTest, MostlyDecoratedVerticesKeepTheirObjectsAndNoCache)
{
  struct KeepCase { const char* name; int n; int decorated; bool cached; };
  const KeepCase kCases[] = {
      {"more than half with extension dictionaries", 5, 3, false},
      {"exactly half", 6, 3, true},
      {"none", 4, 0, true},
  };
  for (const KeepCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const OdDbObjectId id = plain(c.n);
    const std::vector<OdDbObjectId> ids = vertexIds(id);
    // The temporary pointer closes each vertex at the end of the statement, before build runs.
    for (int i = 0; i < c.decorated; ++i) ids[size_t(i)].openObject(OdDbObject::kForWrite)->createExtensionDictionary();
    const bool cached = build(id) != nullptr;
    EXPECT_EQ(c.cached, cached);
    EXPECT_EQ(c.cached ? size_t(c.n - c.decorated) : 0u, unloadedCount(id));
  }
}

TEST_F(PolylineCacheTest, CompleteLoadBuildsTheCacheOnlyWithPlinecache)
{
  for (bool on : {false, true}) {
    SCOPED_TRACE(on);
    db->appServices()->setPLINECACHE(on);
    const OdDbObjectId id = plain(3);
    OdDb2dPolylinePtr p = OdDb2dPolyline::castFrom(id.openObject().get());
    implOf(p.get())->completeLoad(p.get(), 0, 29);
    EXPECT_EQ(on, odDb2dPolylineCacheOf(implOf(p.get())) != nullptr);
    EXPECT_EQ(on ? 3u : 0u, unloadedCount(id));
  }
  // The setting belongs to the host services, so it is turned off again here. The loop has only
  // EXPECT checks, so a failed one does not skip this line.
  db->appServices()->setPLINECACHE(false);
}

// Vertices 1 and 3 are control points, so 0, 2 and 4 remain and result k comes from vertex 2k. For
// k = 1 that is vertex 2: point (2, 4), widths 2 and 2.5, bulge 0.2.
TEST_F(PolylineCacheTest, TheDrawingPolylineLeavesOutSplineControlVertices)
{
  const OdDbObjectId id = polyline(5, [](int i, OdDb2dVertex* v) {
    v->setVertexType(i % 2 ? k2dSplineCtlVertex : k2dSplineFitVertex);
    v->setStartWidth(i);
    v->setEndWidth(i + 0.5);
    v->setBulge(0.1 * i);
  });
  ASSERT_NE(nullptr, build(id));
  OdDb2dPolylinePtr p = OdDb2dPolyline::castFrom(id.openObject().get());
  OdDbPolylinePtr lightweight = OdDbPolyline::createObject();
  ASSERT_TRUE(odDb2dPolylineFillFromCache(lightweight.get(), p.get()));
  ASSERT_EQ(3u, lightweight->numVerts());
  for (unsigned k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    OdGePoint2d point;
    lightweight->getPointAt(k, point);
    EXPECT_EQ(OdGePoint2d(2.0 * k, 4.0 * k), point);
    double start = 0, end = 0;
    lightweight->getWidthsAt(k, start, end);
    EXPECT_EQ(2.0 * k, start);
    EXPECT_EQ(2.0 * k + 0.5, end);
    EXPECT_DOUBLE_EQ(0.2 * k, lightweight->getBulgeAt(k));
  }
  EXPECT_EQ(5u, unloadedCount(id));  // nothing was rebuilt

  // Without a cache nothing is filled.
  const OdDbObjectId other = plain(2);
  OdDb2dPolylinePtr q = OdDb2dPolyline::castFrom(other.openObject().get());
  EXPECT_FALSE(odDb2dPolylineFillFromCache(lightweight.get(), q.get()));
}

TEST_F(PolylineCacheTest, AnUnloadedVertexOfAnotherOwnerRaises63)
{
  const OdDbObjectId id = plain(2);
  ASSERT_NE(nullptr, build(id));
  const OdDbObjectId v = vertexIds(id)[0];
  // Only the owner in the stub changes. The polyline still lists the vertex and has its cache, so
  // the open fails because of the owner alone.
  v.stub()->setOwnerId(db->getModelSpaceId());
  int code = 0;
  try {
    v.openObject();
  } catch (const OdError& e) {
    code = int(e.code());
  }
  EXPECT_EQ(63, code);
  EXPECT_TRUE(unloaded(v));  // still the stand-in
  v.stub()->setOwnerId(id);
  // The failed open did no lasting harm: with the owner put back, the same id opens.
  EXPECT_FALSE(v.openObject().isNull());
}

// A drawing's load completes a polyline more than once (the loader, then its block): the
// second build must not strand the vertices of the first.
TEST_F(PolylineCacheTest, BuildingAgainReplacesTheCacheAndKeepsEveryVertex)
{
  const OdDbObjectId id = polyline(4, [](int i, OdDb2dVertex* v) { v->setBulge(0.25 * i); });
  const OdDb2dPolylineCache* first = build(id);
  ASSERT_NE(nullptr, first);
  // From here on first must not be read, as this build replaces that cache. All four vertices are
  // already unloaded, so their values have to be carried over from it.
  const OdDb2dPolylineCache* second = build(id);
  ASSERT_NE(nullptr, second);
  EXPECT_EQ(4u, second->m_points.length());
  EXPECT_EQ(4u, unloadedCount(id));
  int i = 0;
  for (const OdDbObjectId& v : vertexIds(id)) {
    OdDb2dVertexPtr vertex = OdDb2dVertex::castFrom(v.openObject().get());
    ASSERT_FALSE(vertex.isNull());
    EXPECT_EQ(OdGePoint3d(i, 2.0 * i, 0), vertex->position());
    EXPECT_EQ(0.25 * i, vertex->bulge());
    ++i;
  }
}

}  // namespace
