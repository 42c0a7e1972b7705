// A surface shows its own isoline counts (U and V), not the drawing's ISOLINES, which 3D solids
// follow; its display wires are recorded for its counts and made again when they change. Its
// ACIS data go through streams, and it hands queries and the edge edit to its body.
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbCircle.h"
#include "database/modeler/OdDb3dSolid.h"
#include "database/modeler/OdDb3dSolidImpl.h"
#include "database/modeler/OdDbSurface.h"
#include "database/modeler/OdDbSurfaceImpl.h"
#include "database/modeler/OdDbSurfaceProfile.h"
#include "frontend/kit.h"
#include "runtime/OdMemoryStream.h"
#include "runtime/OdStaticRxObject.h"
#include "database/entities/OdDbLine.h"
#include "tests/support/RecordingGiDraw.h"

namespace
{
// Surfaces made by the modeler, and what the display of a body draws with the drawing's
// ISOLINES as given.
class SurfaceBody : public testing::Test
{
protected:
  FrontEndKit kit;
  OdDbDatabasePtr db;
  OdStaticRxObject<RecordingWorldDraw> draw;

  void SetUp() override
  {
    db = kit.host().createDatabase(true);
    draw.m_context.m_database = db.get();
  }
  // A cylinder sheet of radius 1 and height 2: the extruded surface of a circle's thickness.
  OdDbSurfacePtr cylinder()
  {
    OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setRadius(1);
    circle->setThickness(2);
    OdDbSurfacePtr made;
    EXPECT_EQ(eOk, odDbCreateSurfaceFromEntity(circle.get(), made));
    return made;
  }
  std::vector<std::string> displayed(const OdDbModelerGeometryImpl* impl, OdInt16 isolines)
  {
    db->setISOLINES(isolines);
    draw.log.clear();
    EXPECT_TRUE(impl->drawBody(&draw));
    return draw.log;
  }
};

// The curves drawn: polylines, circles, arcs, elliptical arcs and NURBS curves.
size_t curvesIn(const std::vector<std::string>& log)
{
  return size_t(std::count_if(log.begin(), log.end(), [](const std::string& line) {
    for (const char* kind : {"polyline", "circle", "arc", "ellipArc", "nurbs"})
      if (line.rfind(kind, 0) == 0) return true;
    return false;
  }));
}

TEST_F(SurfaceBody, ASurfaceDrawsItsOwnCountsWhateverTheDrawingsIsolines)
{
  OdDbSurfacePtr surface = cylinder();
  ASSERT_FALSE(surface.isNull());
  const OdDbSurfaceImpl* impl = static_cast<const OdDbSurfaceImpl*>(OdDbObjectImpl::getImpl(surface.get()));
  ASSERT_NE(nullptr, impl->modeler());
  // The drawing's ISOLINES changes nothing of a surface's display.
  const std::vector<std::string> atSix = displayed(impl, 4);
  EXPECT_EQ(atSix, displayed(impl, 12));
  EXPECT_EQ(6, impl->m_isolines);
  EXPECT_EQ(6, impl->m_isolinesV);
  // Its own counts do: a table of pairs, each drawn anew (not replayed from the last record).
  struct Case
  {
    OdUInt16 u, v;
  };
  const Case cases[] = {{0, 0}, {3, 0}, {0, 3}, {3, 3}, {12, 12}};
  std::vector<size_t> counts;
  for (const Case& each : cases) {
    SCOPED_TRACE(testing::Message() << each.u << " " << each.v);
    surface->setUIsolines(each.u);
    surface->setVIsolines(each.v);
    const std::vector<std::string> log = displayed(impl, 4);
    EXPECT_EQ(log, displayed(impl, 8)) << "the recorded wires replayed";
    EXPECT_EQ(OdInt32(each.u), impl->m_isolines);
    EXPECT_EQ(OdInt32(each.v), impl->m_isolinesV);
    counts.push_back(curvesIn(log));
  }
  // No isolines draw the edges alone; more of either count draws more.
  EXPECT_LT(counts[0], counts[1]);
  EXPECT_LT(counts[0], counts[2]);
  EXPECT_LT(counts[1], counts[3]);
  EXPECT_LT(counts[2], counts[3]);
  EXPECT_LT(counts[3], counts[4]);
  surface->setUIsolines(6);
  surface->setVIsolines(6);
  EXPECT_EQ(atSix, displayed(impl, 4));
}

// A 3D solid keeps the drawing's ISOLINES: its wires are recorded for that count alone (the
// body draws the draw context's count).
TEST_F(SurfaceBody, ASolidFollowsTheDrawingsIsolines)
{
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  ASSERT_EQ(eOk, solid->makeFrustum(2, 1, 1, 1));
  const OdDb3dSolidImpl* impl = implOf(solid.get());
  displayed(impl, 4);
  EXPECT_EQ(4, impl->m_isolines);
  EXPECT_EQ(-1, impl->m_isolinesV);
  displayed(impl, 12);
  EXPECT_EQ(12, impl->m_isolines);
  EXPECT_EQ(-1, impl->m_isolinesV);
}

namespace
{
std::string streamText(OdMemoryStream* stream)
{
  std::string text(size_t(stream->length()), '\0');
  stream->rewind();
  if (!text.empty()) stream->getBytes(&text[0], OdUInt32(text.size()));
  return text;
}

OdMemoryStreamPtr streamOf(const std::string& bytes)
{
  OdMemoryStreamPtr stream = OdMemoryStream::createNew();
  if (!bytes.empty()) stream->putBytes(bytes.data(), OdUInt32(bytes.size()));
  stream->rewind();
  return stream;
}
}  // namespace

// The data written to a stream read into another surface give the same body; data that are not
// ACIS, or that the modeler cannot read, leave the surface as it was.
TEST_F(SurfaceBody, TheBodyGoesThroughStreamsAndBadDataLeaveTheSurface)
{
  OdDbSurfacePtr surface = cylinder();
  OdMemoryStreamPtr out = OdMemoryStream::createNew();
  ASSERT_EQ(eOk, surface->writeBodyToStream(out.get(), 0));
  const std::string sat = streamText(out.get());
  EXPECT_EQ(readImpl(surface.get())->acisData().data, sat);
  EXPECT_EQ(eInvalidInput, surface->writeBodyToStream(nullptr, 0));

  OdDbSurfacePtr copy = OdDbSurface::createObject();
  OdMemoryStreamPtr empty = OdMemoryStream::createNew();
  EXPECT_EQ(eOk, copy->writeBodyToStream(empty.get(), 0)) << "a surface without data writes nothing";
  EXPECT_EQ(0u, empty->length());
  int version = -1;
  const struct
  {
    const char* what;
    std::string bytes;
    OdResult expected;
  } refused[] = {
      {"no bytes", std::string(), eInvalidInput},
      {"not ACIS", std::string("hello world"), eInvalidInput},
      {"the body's records cut in half", sat.substr(0, sat.size() / 2), eGeneralModelingFailure},
  };
  for (const auto& each : refused) {
    SCOPED_TRACE(each.what);
    OdMemoryStreamPtr in = streamOf(each.bytes);
    EXPECT_EQ(each.expected, copy->readBodyFromStream(in.get(), version));
    EXPECT_TRUE(copy->isNull());
    EXPECT_EQ(-1, version);
  }
  EXPECT_EQ(eInvalidInput, copy->readBodyFromStream(nullptr, version));

  OdMemoryStreamPtr in = streamOf(sat);
  ASSERT_EQ(eOk, copy->readBodyFromStream(in.get(), version));
  EXPECT_EQ(readImpl(surface.get())->modeler()->acisVersion(), version);
  ASSERT_FALSE(copy->isNull());
  double area = 0, expected = 0;
  ASSERT_EQ(eOk, readImpl(copy.get())->modeler()->getArea(area));
  ASSERT_EQ(eOk, readImpl(surface.get())->modeler()->getArea(expected));
  EXPECT_DOUBLE_EQ(expected, area);
  // Another ACIS version asked of the writer.
  OdMemoryStreamPtr older = OdMemoryStream::createNew();
  ASSERT_EQ(eOk, copy->writeBodyToStream(older.get(), 400 | OdModelerGeometry::kSat));
  EXPECT_EQ(0u, streamText(older.get()).rfind("400 ", 0));
}

// The queries and the edge edit reach the body, which answers what this modeler knows: no
// property, relation or edge edit (3), zero pair and flag values. Bad arguments are refused
// before the body is asked, and the open state is checked.
TEST_F(SurfaceBody, TheBodyQueriesAndTheEdgeEditAnswerTheModelersCodes)
{
  OdDbSurfacePtr surface = cylinder();
  OdDbSurfacePtr other = cylinder();
  OdDbSurfacePtr none = OdDbSurface::createObject();
  OdRxObjectPtr property;
  OdInt32 relation = 0;
  EXPECT_EQ(eNotImplementedYet, surface->queryBodyProperty(property));
  EXPECT_EQ(eNotImplementedYet, surface->queryBodyRelation(other.get(), relation));
  EXPECT_EQ(eInvalidInput, surface->queryBodyRelation(none.get(), relation));
  EXPECT_EQ(eInvalidInput, surface->queryBodyRelation(nullptr, relation));
  EXPECT_EQ(eInvalidInput, none->queryBodyProperty(property));
  EXPECT_EQ(0u, surface->bodyPairValue(1));
  EXPECT_EQ(0, surface->bodyFlagValue(1));
  EXPECT_EQ(0u, none->bodyPairValue(1));

  const std::string before = readImpl(surface.get())->acisData().data;
  OdDbLinePtr curve = OdDbLine::createObject();
  OdArray<OdDbSubentId> edges;
  OdArray<const OdDbEntity*> curves;
  EXPECT_EQ(eInvalidInput, surface->editEdges(edges, curves, false, 1e-6)) << "nothing to edit";
  edges.append(OdDbSubentId(OdDb::kFaceSubentType, 1));
  curves.append(curve.get());
  EXPECT_EQ(eInvalidInput, surface->editEdges(edges, curves, false, 1e-6)) << "a face is no edge";
  edges[0] = OdDbSubentId(OdDb::kEdgeSubentType, 1);
  curves[0] = nullptr;
  EXPECT_EQ(eInvalidInput, surface->editEdges(edges, curves, false, 1e-6)) << "no curve";
  curves[0] = curve.get();
  EXPECT_EQ(eNotImplementedYet, surface->editEdges(edges, curves, true, 1e-6));
  EXPECT_EQ(before, readImpl(surface.get())->acisData().data) << "unchanged after a failed edit";
  EXPECT_EQ(eInvalidInput, none->editEdges(edges, curves, true, 1e-6));
}
}  // namespace
