// The wires of a modeler body's display: a grabber records the circles, arcs and polylines a
// solid draws while passing every call on, the wires replay as drawn, and the silhouette cache
// keeps them per viewport.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/entities/OdDbEllipse.h"
#include "database/entities/OdDbLine.h"
#include "database/objects/OdDbDwgMemoryFiler.h"
#include "runtime/OdStaticRxObject.h"
#include "database/modeler/OdDb3dSolid.h"
#include "database/objects/OdCmColor.h"
#include "database/modeler/OdDb3dSolidImpl.h"
#include "database/modeler/OdDbRegion.h"
#include "database/modeler/OdDbRegionImpl.h"
#include "database/modeler/wrSilhouetteCache.h"
#include "database/modeler/wrWire.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "database/symtab/OdDbViewportTable.h"
#include "database/symtab/OdDbViewportTableRecord.h"
#include "frontend/kit.h"
#include "modeler/geometry/OdModelerGeometryModule.h"
#include "geometry/OdGeCircArc3d.h"
#include "geometry/OdGeExtents3d.h"
#include "tests/modeler/brep/brepRecordingDraw.h"
#include "tests/modeler/geometry/modelerTestBodies.h"
#include "tests/support/RecordingGiDraw.h"

namespace {

// The recording draw, with the points of three-point circles kept too.
class WireRecordingDraw : public BrepRecordingDraw
{
public:
  void circle(const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& third) override
  {
    BrepRecordingDraw::circle(first, second, third);
    calls.back().points = {transforms.back() * first, transforms.back() * second, transforms.back() * third};
  }
};

bool samePoints(const std::vector<OdGePoint3d>& a, const std::vector<OdGePoint3d>& b)
{
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (!a[i].isEqualTo(b[i])) return false;
  return true;
}

class ModelerWires : public testing::Test
{
protected:
  FrontEndKit kit;
};

TEST_F(ModelerWires, AGrabberRecordsWhatASolidDrawsAndPassesItOn)
{
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  ASSERT_EQ(eOk, solid->makeFrustum(4, 1, 1, 0.5));
  OdDb3dSolidImpl* impl = implOf(solid.get());
  ASSERT_NE(nullptr, impl->modeler());
  // Its edges (two circles), then its isolines (lines on the cone).
  const unsigned modes[] = {OdModelerGeometry::kDrawEdges, OdModelerGeometry::kDrawIsolines};

  WireRecordingDraw plain;
  for (unsigned mode : modes) ASSERT_TRUE(impl->modeler()->draw(&plain, mode));
  WireRecordingDraw real;
  real.setTrueColor(OdCmEntityColor(10, 20, 30));
  wrWireArray wires;
  {
    OdGiWorldGeomGrabber grabber(wires, &real);
    for (unsigned mode : modes) ASSERT_TRUE(impl->modeler()->draw(&grabber, mode));
  }
  // Everything reached the real context as it reaches it without the grabber.
  ASSERT_EQ(plain.calls.size(), real.calls.size());
  for (size_t i = 0; i < plain.calls.size(); ++i) {
    EXPECT_EQ(plain.calls[i].kind, real.calls[i].kind);
    EXPECT_TRUE(samePoints(plain.calls[i].points, real.calls[i].points)) << i;
  }
  // One wire per circle, arc and polyline; the frustum's two circles among them.
  const int recorded = real.count("circle") + real.count("circle3") + real.count("arc") + real.count("arc3") +
                       real.count("polyline");
  ASSERT_EQ(size_t(recorded), wires.size());
  EXPECT_EQ(2, real.count("circle"));
  EXPECT_LT(0, real.count("polyline"));
  int circles = 0;
  for (const wrWire& wire : wires) circles += wire.kind == wrWire::kWireCircle3P;
  EXPECT_EQ(2, circles);

  // The wires replay as the calls that made them, under the colours they were drawn with; the
  // context's colour is restored after.
  WireRecordingDraw again;
  again.setTrueColor(OdCmEntityColor(1, 2, 3));
  impl->replayWires(&again, wires);
  ASSERT_EQ(wires.size(), again.calls.size());
  size_t w = 0;
  for (const BrepRecordingDraw::Call& call : real.calls) {
    if (call.kind == "shell" || call.kind == "ellipse" || call.kind == "nurbs") continue;
    const BrepRecordingDraw::Call& replayed = again.calls[w++];
    EXPECT_EQ(call.color, replayed.color);  // the colour in force when it was drawn
    // A circle or arc comes back through three of its points: the same curve.
    const size_t n = replayed.points.size();
    ASSERT_FALSE(call.points.empty());
    if (call.kind == "polyline") {
      EXPECT_TRUE(samePoints(call.points, replayed.points));
    } else {
      ASSERT_EQ(3u, n);
      EXPECT_TRUE(replayed.points.front().isEqualTo(call.points.front()) ||
                  call.kind == "circle") << call.kind;
    }
  }
  EXPECT_EQ(OdCmEntityColor(1, 2, 3).color(), again.trueColor().color());
}

TEST_F(ModelerWires, EachCallIsRecordedAsTheWireItGives)
{
  WireRecordingDraw real;
  wrWireArray wires;
  OdGiWorldGeomGrabber grabber(wires, &real);
  // A full circle: three points on it, the first at the angle -pi.
  grabber.circle(OdGePoint3d(1, 1, 0), 1.0, OdGeVector3d::kZAxis);
  ASSERT_EQ(1u, wires.size());
  EXPECT_EQ(wrWire::kWireCircle3P, wires[0].kind);
  ASSERT_EQ(3u, wires[0].points.size());
  const OdGeCircArc3d circle(OdGePoint3d(1, 1, 0), OdGeVector3d::kZAxis, 1.0);
  EXPECT_TRUE(wires[0].points[0].isEqualTo(OdGePoint3d(1, 1, 0) - circle.refVec()));
  for (const OdGePoint3d& p : wires[0].points) EXPECT_NEAR(1.0, p.distanceTo(OdGePoint3d(1, 1, 0)), 1e-12);
  // An arc by its centre: start, middle and end.
  grabber.circularArc(OdGePoint3d::kOrigin, 2.0, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, std::acos(-1.0),
                      kOdGiArcSimple);
  ASSERT_EQ(2u, wires.size());
  EXPECT_EQ(wrWire::kWireArc3P, wires[1].kind);
  EXPECT_TRUE(wires[1].points[0].isEqualTo(OdGePoint3d(2, 0, 0)));
  EXPECT_TRUE(wires[1].points[1].isEqualTo(OdGePoint3d(0, 2, 0)));
  EXPECT_TRUE(wires[1].points[2].isEqualTo(OdGePoint3d(-2, 0, 0)));
  // The selection marker m gives the field -(trunc((m - 1) / 4)); a replay hands the marker of
  // the same sub-entity.
  grabber.setSelectionMarker(9);
  EXPECT_EQ(9, real.marker);
  const OdGePoint3d one[] = {OdGePoint3d(5, 5, 5)};
  grabber.polyline(1, one, nullptr, -1);
  ASSERT_EQ(3u, wires.size());
  EXPECT_EQ(wrWire::kWirePolyline, wires[2].kind);
  EXPECT_EQ(-2, wires[2].marker);
  EXPECT_EQ(0, wires[0].marker);  // marker 0: -(trunc(-1 / 4))
  // Shells, texts and meshes pass unrecorded.
  const OdInt32 faces[] = {3, 0, 1, 2};
  const OdGePoint3d tri[] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(0, 1, 0)};
  grabber.shell(3, tri, 4, faces, nullptr, nullptr, nullptr);
  grabber.mesh(1, 3, tri, nullptr, nullptr, nullptr);
  EXPECT_EQ(3u, wires.size());
  EXPECT_EQ(1, real.count("shell"));
  EXPECT_EQ(1, real.count("mesh"));
  // The grabber is the context's own traits and geometry.
  EXPECT_EQ(static_cast<OdGiSubEntityTraits*>(&grabber), &grabber.subEntityTraits());
  EXPECT_EQ(static_cast<OdGiGeometry*>(&grabber), &grabber.rawGeometry());

  // The one-point polyline is never replayed; the circle and arc are; markers come back.
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  OdDb3dSolidImpl* impl = implOf(solid.get());
  WireRecordingDraw replay;
  impl->replayWires(&replay, wires);
  ASSERT_EQ(2u, replay.calls.size());
  EXPECT_EQ("circle3", replay.calls[0].kind);
  EXPECT_EQ("arc3", replay.calls[1].kind);
  EXPECT_EQ(1, replay.calls[0].marker);
  EXPECT_TRUE(samePoints(replay.calls[1].points, {OdGePoint3d(2, 0, 0), OdGePoint3d(0, 2, 0), OdGePoint3d(-2, 0, 0)}));
  // A wire with a transform is drawn under it.
  wrWire placed = wires[1];
  placed.hasTransform = true;
  placed.xAxis = OdGeVector3d::kXAxis;
  placed.yAxis = OdGeVector3d::kYAxis;
  placed.zAxis = OdGeVector3d::kZAxis;
  placed.origin = OdGePoint3d(0, 0, 7);
  wrWireArray moved;
  moved.append(placed);
  impl->replayWires(&replay, moved);
  ASSERT_EQ(3u, replay.calls.size());
  EXPECT_TRUE(replay.calls[2].points[0].isEqualTo(OdGePoint3d(2, 0, 7)));
  EXPECT_EQ(1u, replay.transforms.size());
}

TEST_F(ModelerWires, AnEdgeCurveWireDrawsThatCurveOfTheEdgesBody)
{
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  OdDb3dSolidImpl* impl = implOf(solid.get());
  impl->m_edgesBody = OdDbAcisBlock{true, false, kModelerDisc, {}};
  wrWireArray wires;
  wrWire edge;
  edge.kind = wrWire::kWireEdgeCurve;
  edge.edgeIndex = 0;
  wires.append(edge);
  edge.edgeIndex = 1;  // beyond the one edge curve: nothing
  wires.append(edge);
  WireRecordingDraw replay;
  impl->replayWires(&replay, wires);
  ASSERT_EQ(1u, replay.calls.size());
  EXPECT_EQ("ellipse", replay.calls[0].kind);
  EXPECT_NEAR(2.0, replay.calls[0].points[0].distanceTo(OdGePoint3d::kOrigin), 1e-12);
  // Without an edges body nothing is drawn.
  impl->clearWireframe();
  impl->replayWires(&replay, wires);
  EXPECT_EQ(1u, replay.calls.size());
}

// A stored cache read from a file without an edges body (a cone's four isolines and its base
// circle as an edge curve): the edge-curve wire draws the body's own edge, the disc's circle
// of radius 2, rather than nothing.
TEST_F(ModelerWires, AnEdgeCurveWireWithoutAnEdgesBodyDrawsTheBodysOwnEdge)
{
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  OdDb3dSolidImpl* impl = implOf(solid.get());
  impl->setAcisData(OdDbAcisBlock{true, false, kModelerDisc, {}});
  ASSERT_NE(nullptr, impl->modeler());
  ASSERT_FALSE(impl->m_edgesBody.present);
  wrWireArray wires;
  wrWire isoline;
  isoline.kind = wrWire::kWirePolyline;
  isoline.points.append(OdGePoint3d(-2, 0, 0));
  isoline.points.append(OdGePoint3d(2, 0, 0));
  wires.append(isoline);
  wrWire edge;
  edge.kind = wrWire::kWireEdgeCurve;
  edge.edgeIndex = 0;
  wires.append(edge);
  WireRecordingDraw replay;
  impl->replayWires(&replay, wires);
  ASSERT_EQ(2u, replay.calls.size());
  EXPECT_EQ("polyline", replay.calls[0].kind);
  EXPECT_EQ("ellipse", replay.calls[1].kind);
  ASSERT_FALSE(replay.calls[1].points.empty());
  EXPECT_NEAR(2.0, replay.calls[1].points[0].distanceTo(OdGePoint3d::kOrigin), 1e-12);
}

TEST_F(ModelerWires, TheSilhouetteCacheKeepsOneEntryPerViewport)
{
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  ASSERT_EQ(eOk, solid->makeFrustum(4, 1, 1, 0.5));
  OdDb3dSolidImpl* impl = implOf(solid.get());
  ASSERT_NE(nullptr, impl->modeler());
  wrSilhouetteCache cache;
  EXPECT_TRUE(cache.nothingComputed);
  EXPECT_TRUE(cache.unbound);
  OdDbDatabasePtr db = kit.host().createDatabase(true);
  const OdDbObjectId ids[2] = {db->getModelSpaceId(), db->getPaperSpaceId()};
  WireRecordingDraw real;
  for (int i = 0; i < 2; ++i) {
    cache.append(wrSilhouette());
    wrSilhouette& entry = cache.last();
    entry.viewportId = ids[i];
    entry.viewportNumber = i;
    entry.cameraLocation = OdGePoint3d(0, 0, 10 + i);
    entry.upVector = OdGeVector3d(0, 2, 0);
    OdGiWorldGeomGrabber grabber(entry.wires, &real);
    ASSERT_TRUE(impl->modeler()->draw(&grabber, OdModelerGeometry::kDrawEdges));
  }
  cache.markComputed();
  EXPECT_FALSE(cache.nothingComputed);
  ASSERT_EQ(2u, cache.size());
  EXPECT_EQ(&cache[1], cache.findByViewport(ids[1]));
  EXPECT_EQ(nullptr, cache.findByViewport(OdDbObjectId()));
  EXPECT_EQ(&cache[0], cache.findByNumber(0));
  EXPECT_EQ(nullptr, cache.findByNumber(5));

  // The view: the direction to the camera, the up vector and the perspective flag.
  const wrSilhouette& entry = cache[0];
  EXPECT_TRUE(entry.matchesView(OdGeVector3d::kZAxis, OdGeVector3d::kYAxis, false));
  EXPECT_FALSE(entry.matchesView(OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, false));
  EXPECT_FALSE(entry.matchesView(OdGeVector3d::kZAxis, OdGeVector3d::kYAxis, true));
  EXPECT_FALSE(entry.matchesView(OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, false));
  wrSilhouette atTarget;
  atTarget.upVector = OdGeVector3d::kYAxis;
  EXPECT_FALSE(atTarget.matchesView(OdGeVector3d::kZAxis, OdGeVector3d::kYAxis, false));

  // A move changes the entries' transforms, the wires stay; replayed under the transform they
  // are where the moved body draws.
  const OdGeMatrix3d shift = OdGeMatrix3d::translation(OdGeVector3d(3, 0, 0));
  const size_t wireCount = cache[0].wires.size();
  cache.transformBy(shift);
  EXPECT_EQ(wireCount, cache[0].wires.size());
  EXPECT_TRUE(cache[1].transform.isEqualTo(shift));
  WireRecordingDraw replay;
  replay.pushModelTransform(cache[0].transform);
  impl->replayWires(&replay, cache[0].wires);
  replay.popModelTransform();
  ASSERT_EQ(OdResult(eOk), solid->transformBy(shift));
  WireRecordingDraw moved;
  ASSERT_TRUE(impl->modeler()->draw(&moved, OdModelerGeometry::kDrawEdges));
  ASSERT_EQ(moved.calls.size(), replay.calls.size());
  for (size_t i = 0; i < moved.calls.size(); ++i) {
    for (const OdGePoint3d& p : replay.calls[i].points) EXPECT_GE(p.x, 3.0 - 1.0 - 1e-9);
    if (moved.calls[i].kind == "polyline") {
      EXPECT_TRUE(samePoints(moved.calls[i].points, replay.calls[i].points));
    }
  }

  // A colour for every wire, the entries marked applied.
  cache.setPrimitiveColor(OdCmEntityColor(7, 8, 9).color());
  for (const wrSilhouette& s : cache) {
    EXPECT_TRUE(s.coloursApplied);
    for (const wrWire& wire : s.wires) EXPECT_EQ(OdInt32(OdCmEntityColor(7, 8, 9).color()), wire.color);
  }
  // Unnumbered entries go; the others keep their order.
  cache.unnumberAll();
  cache[1].viewportNumber = 0;
  cache.removeUnnumbered();
  ASSERT_EQ(1u, cache.size());
  EXPECT_EQ(ids[1], cache[0].viewportId);
  cache.reset();
  EXPECT_TRUE(cache.isEmpty());
  EXPECT_TRUE(cache.nothingComputed);
}

}  // namespace

namespace {

// Entries read from a file name their viewports by place in viewport order: the first draw binds
// them to the viewports' ids, a save numbers them again and drops those of viewports gone.
TEST_F(ModelerWires, SilhouettesAreBoundAndNumberedByViewportOrder)
{
  OdDbDatabasePtr db = kit.host().createDatabase(true);
  db->setTILEMODE(true);
  OdDbViewportTablePtr table = OdDbViewportTable::castFrom(db->getViewportTableId().openObject(OdDbObject::kForWrite).get());
  ASSERT_FALSE(table.isNull());
  OdArray<OdDbObjectId> records;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) records.append(it->getRecordId());
  for (int i = 0; i < 2; ++i) {
    OdDbViewportTableRecordPtr record = OdDbViewportTableRecord::createObject();
    record->setName(OdString(u"*Active"));
    records.append(table->add(record.get()));
  }
  ASSERT_EQ(3u, records.size());
  wrSilhouetteCache cache;
  for (OdInt64 n : {2, 0, 7}) {
    cache.append(wrSilhouette());
    cache.last().viewportNumber = n;
  }
  // Saved without a draw: the numbers stay as read.
  cache.numberByViewportOrder(db.get());
  EXPECT_EQ(3u, cache.size());
  EXPECT_TRUE(cache.unbound);
  cache.bindViewports(db.get());
  EXPECT_FALSE(cache.unbound);
  EXPECT_EQ(records[2], cache[0].viewportId);
  EXPECT_EQ(records[0], cache[1].viewportId);
  EXPECT_TRUE(cache[2].viewportId.isNull());  // no eighth viewport
  EXPECT_EQ(&cache[0], cache.findByViewport(records[2]));
  // A deleted viewport: its entry goes, the others are numbered in viewport order.
  cache.markComputed();
  OdDbObjectPtr first = records[0].openObject(OdDbObject::kForWrite);
  ASSERT_EQ(eOk, first->erase());
  cache.numberByViewportOrder(db.get());
  ASSERT_EQ(1u, cache.size());
  EXPECT_EQ(records[2], cache[0].viewportId);
  EXPECT_EQ(1, cache[0].viewportNumber);
}

}  // namespace

namespace {
size_t polylinesIn(const std::vector<std::string>& log)
{
  return size_t(std::count_if(log.begin(), log.end(), [](const std::string& line) { return line.rfind("polyline", 0) == 0; }));
}

TEST_F(ModelerWires, TheDisplayReplaysItsWiresWhileIsolinesAndColourStay)
{
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  ASSERT_EQ(eOk, solid->makeBox(1, 2, 3));
  OdDb3dSolidImpl* impl = implOf(solid.get());
  OdStaticRxObject<RecordingWorldDraw> draw;
  // The first display records its twelve edges as wires, made for 4 isolines (no database).
  ASSERT_TRUE(impl->drawBody(&draw));
  EXPECT_EQ(12u, polylinesIn(draw.log));
  EXPECT_EQ(4, impl->m_isolines);
  ASSERT_EQ(12u, impl->m_wires.size());
  // The next one replays the cache, not the body: a cache cut to one wire draws one edge.
  impl->m_wires.resize(1);
  draw.log.clear();
  EXPECT_TRUE(impl->drawBody(&draw));
  EXPECT_EQ(1u, polylinesIn(draw.log));
  // Another ISOLINES, or wires from a file under a true colour: drawn by the body again and
  // recorded anew.
  OdDbDatabasePtr db = kit.host().createDatabase(true);
  db->setISOLINES(8);
  draw.m_context.m_database = db.get();
  auto redraws = [&]() {
    impl->m_wires.resize(1);
    draw.log.clear();
    impl->drawBody(&draw);
    return polylinesIn(draw.log) == 12 && impl->m_wires.size() == 12;
  };
  EXPECT_TRUE(redraws());
  EXPECT_EQ(8, impl->m_isolines);
  // Another entity colour: the wires replayed in it.
  solid->setColorIndex(1);
  draw.log.clear();
  impl->drawBody(&draw);
  EXPECT_EQ(12u, polylinesIn(draw.log));
  for (const wrWire& wire : impl->m_wires) EXPECT_EQ(OdInt32(OdCmEntityColor::fromIndex(1).color()), wire.color);
  impl->m_wireColoursApplied = false;
  OdCmColor trueColour;
  trueColour.setRGB(1, 2, 3);
  solid->setColor(trueColour);
  EXPECT_TRUE(redraws());
  // A moved body draws under its placement: its wires carry it, and a replay draws the same.
  OdDb3dSolidPtr moved = OdDb3dSolid::createObject();
  ASSERT_EQ(eOk, moved->makeBox(1, 2, 3));
  ASSERT_EQ(eOk, moved->transformBy(OdGeMatrix3d::translation(OdGeVector3d(5, 6, 7)) *
                                    OdGeMatrix3d::rotation(0.5, OdGeVector3d::kZAxis)));
  OdDb3dSolidImpl* movedImpl = implOf(moved.get());
  OdStaticRxObject<RecordingWorldDraw> plain;
  ASSERT_TRUE(movedImpl->modeler()->draw(&plain, OdModelerGeometry::kDrawEdges));
  ASSERT_NE(std::string::npos, plain.log[0].find("push")) << "the renderer places the body by a model transform";
  OdStaticRxObject<RecordingWorldDraw> first, again;
  movedImpl->drawBody(&first);
  ASSERT_EQ(12u, movedImpl->m_wires.size());
  EXPECT_TRUE(movedImpl->m_wires[0].hasTransform);
  movedImpl->drawBody(&again);
  EXPECT_EQ(first.log, again.log);
  std::vector<std::string> lines, plainLines;
  for (const std::string& line : first.log) if (line.rfind("polyline", 0) == 0) lines.push_back(line);
  for (const std::string& line : plain.log) if (line.rfind("polyline", 0) == 0) plainLines.push_back(line);
  EXPECT_EQ(plainLines, lines) << "the edges in the body's own coordinates, as the body draws them";
  const auto push = std::find_if(first.log.begin(), first.log.end(), [](const std::string& line) { return line.rfind("push", 0) == 0; });
  ASSERT_NE(first.log.end(), push);
  EXPECT_EQ(plain.log[0], *push) << "under the body's placement";
  // Extents and explode draw the body itself, and keep the cache as it is.
  impl->m_wires.resize(1);
  draw.m_regenType = kOdGiForExtents;
  draw.log.clear();
  impl->drawBody(&draw);
  EXPECT_EQ(12u, polylinesIn(draw.log));
  EXPECT_EQ(1u, impl->m_wires.size());
}
// A cone filed in DWG with its ACIS data whole and stored wires that hold only the four lines
// of its silhouette cross (as a genuine R2000 drawing holds them): its display draws the base
// circle from the body, the same as the cone filed without stored wires draws. Stored wires
// that hold the circle are replayed as they are.
TEST_F(ModelerWires, StoredWiresWithoutTheCurvedEdgesGiveWayToTheBody)
{
  OdDb3dSolidPtr cone = OdDb3dSolid::createObject();
  ASSERT_EQ(eOk, cone->makeFrustum(4, 1, 1, 0));
  ASSERT_NE(nullptr, implOf(cone.get())->modeler());
  // The cone filed and read back with the wires given (none: without stored wires).
  const auto filed = [&](const wrWireArray& wires) {
    OdDb3dSolidImpl* impl = implOf(cone.get());
    impl->clearWireframe();
    if (!wires.isEmpty()) {
      impl->m_isolines = 4;
      impl->m_wires = wires;
    }
    OdStaticRxObject<OdDbDwgMemoryFiler> filer;
    filer.setFilerKind(OdDbFiler::kFileFiler);
    filer.setVersion(25);
    impl->writeDwgModeler(&filer, cone.get());
    filer.rewind();
    OdDb3dSolidPtr back = OdDb3dSolid::createObject();
    EXPECT_EQ(eOk, implOf(back.get())->readDwgModeler(&filer, back.get()));
    EXPECT_EQ(wires.size(), implOf(back.get())->m_wires.size());
    return back;
  };
  const auto line = [](const OdGePoint3d& a, const OdGePoint3d& b) {
    wrWire wire;
    wire.kind = wrWire::kWirePolyline;
    wire.color = OdInt32(OdCmEntityColor::fromIndex(7).color());
    wire.points.append(a);
    wire.points.append(b);
    return wire;
  };
  wrWireArray cross;
  // The frustum stands on z = -2 with its apex at z = 2.
  const OdGePoint3d apex(0, 0, 2);
  for (const OdGePoint3d& foot : {OdGePoint3d(1, 0, -2), OdGePoint3d(0, 1, -2), OdGePoint3d(-1, 0, -2), OdGePoint3d(0, -1, -2)})
    cross.append(line(foot, apex));
  const auto drawn = [](OdDb3dSolid* solid) {
    OdStaticRxObject<RecordingWorldDraw> draw;
    EXPECT_TRUE(implOf(solid)->drawBody(&draw));
    return draw.log;
  };
  OdDb3dSolidPtr bare = filed(wrWireArray());
  const std::vector<std::string> fromBody = drawn(bare.get());
  ASSERT_GT(fromBody.size(), 4u);
  OdDb3dSolidPtr short4 = filed(cross);
  EXPECT_EQ(fromBody, drawn(short4.get())) << "drawn as the cone without stored wires";
  EXPECT_LT(4u, implOf(short4.get())->m_wires.size()) << "the body's wires recorded in place of the four lines";
  // With a base circle among them the stored wires are complete: replayed as they are (a
  // circle of another radius tells them from the body's).
  wrWireArray whole = cross;
  wrWire base;
  wireFromCircle(base, OdGePoint3d(0, 0, -2), 0.5, OdGeVector3d::kZAxis);
  whole.append(base);
  OdDb3dSolidPtr complete = filed(whole);
  const std::vector<std::string> replayed = drawn(complete.get());
  ASSERT_EQ(5u, replayed.size());
  EXPECT_EQ(4u, polylinesIn(replayed));
  EXPECT_NE(fromBody, replayed);
  EXPECT_EQ(5u, implOf(complete.get())->m_wires.size());
}

TEST_F(ModelerWires, ExtentsMeasureAtLeastFourIsolinesSoAnEdgelessSphereHasABox)
{
  OdDbDatabasePtr db = kit.host().createDatabase(true);
  OdDb3dSolidPtr sphere = OdDb3dSolid::createObject();
  ASSERT_EQ(eOk, sphere->makeSphere(5));
  ASSERT_EQ(eOk, sphere->transformBy(OdGeMatrix3d::translation(OdGeVector3d(10, 20, 30))));
  OdDb3dSolidImpl* impl = implOf(sphere.get());
  OdStaticRxObject<RecordingWorldDraw> draw;
  draw.m_context.m_database = db.get();
  draw.m_regenType = kOdGiForExtents;
  auto drawn = [&](OdInt16 isolines) {
    db->setISOLINES(isolines);
    draw.log.clear();
    impl->drawBody(&draw);
    return draw.log.size();
  };
  // ISOLINES 0 or 2 still measures 4 lines; more than 4 measures that many.
  const size_t atZero = drawn(0);
  EXPECT_GT(atZero, 0u) << "a sphere has no edges: only its isolines give it a box";
  EXPECT_EQ(atZero, drawn(2));
  EXPECT_EQ(atZero, drawn(4));
  EXPECT_GT(drawn(12), atZero);
  EXPECT_EQ(-1, impl->m_isolines) << "the display's wire record is left alone";
  // The box itself, through the entity's extents.
  db->setISOLINES(0);
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
  ASSERT_FALSE(space.isNull());
  ASSERT_FALSE(space->appendOdDbEntity(sphere.get()).isNull());
  OdGeExtents3d extents;
  ASSERT_EQ(eOk, sphere->getGeomExtents(extents));
  EXPECT_TRUE(extents.minPoint().isEqualTo(OdGePoint3d(5, 15, 25), OdGeTolerance{0.05, 0.05})) << extents.minPoint().x;
  EXPECT_TRUE(extents.maxPoint().isEqualTo(OdGePoint3d(15, 25, 35), OdGeTolerance{0.05, 0.05})) << extents.maxPoint().x;
}
TEST_F(ModelerWires, AnOlderFilesGraphicsAreFacetsOrEdgesByTheHostsSetting)
{
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  ASSERT_EQ(eOk, solid->makeBox(1, 2, 3));
  OdStaticRxObject<RecordingWorldDraw> draw;
  const auto count = [&](const char* kind) {
    return size_t(std::count_if(draw.log.begin(), draw.log.end(), [&](const std::string& line) { return line.rfind(kind, 0) == 0; }));
  };
  // Without a database: the edges.
  solid->saveAs(&draw, 16);
  EXPECT_EQ(12u, count("polyline"));
  EXPECT_EQ(0u, count("shell"));
  // A database whose host keeps "AcisSaveAsMode" at 0: the faces; at 1: the edges again.
  OdDbDatabasePtr db = kit.host().createDatabase(true);
  draw.m_context.m_database = db.get();
  const OdInt16 before = kit.host().getAcisSaveAsMode();
  for (const OdInt16 mode : {0, 1}) {
    SCOPED_TRACE(mode);
    kit.host().setAcisSaveAsMode(mode);
    draw.log.clear();
    solid->saveAs(&draw, 23);
    EXPECT_EQ(mode == 0 ? 0u : 12u, count("polyline"));
    EXPECT_EQ(mode == 0, count("shell") > 0);
    // Taking it apart (explode, an R12 save) and proxy graphics draw by the same setting.
    for (const OdGiRegenType regen : {kOdGiForExplode, kOdGiSaveWorldDrawForProxy}) {
      draw.log.clear();
      draw.m_regenType = regen;
      solid->worldDraw(&draw);
      EXPECT_EQ(mode == 0 ? 0u : 12u, count("polyline")) << regen;
      EXPECT_EQ(mode == 0, count("shell") > 0) << regen;
    }
    draw.m_regenType = kOdGiStandardDisplay;
    // A region explodes into its boundary curves all the same (a hatch is bounded by them).
    OdRxObjectPtrArray faces, curves;
    ASSERT_EQ(eOk, solid->explode(faces));
    ASSERT_EQ(6u, faces.size());
    OdDbRegionPtr region = OdDbRegion::castFrom(faces[0].get());
    ASSERT_FALSE(region.isNull());
    OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get())->appendEntity(region.get());
    ASSERT_EQ(eOk, region->explode(curves));
    EXPECT_EQ(4u, curves.size());
    for (const OdRxObjectPtr& curve : curves) EXPECT_FALSE(OdDbLine::castFrom(curve.get()).isNull());
  }
  kit.host().setAcisSaveAsMode(before);
  EXPECT_EQ(0u, implOf(solid.get())->m_wires.size()) << "no display cache made";
}

TEST_F(ModelerWires, SilhouettesAreDrawnPerViewportAndReplayedWhileItsViewStays)
{
  OdDbDatabasePtr db = kit.host().createDatabase(true);
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  ASSERT_EQ(eOk, solid->makeFrustum(4, 1, 1, 1));
  OdDb3dSolidImpl* impl = implOf(solid.get());
  OdStaticRxObject<RecordingWorldDraw> world;
  world.m_context.m_database = db.get();
  RecordingViewportDraw draw(world);
  draw.m_viewportObject = db->getModelSpaceId();
  // Seen from the side: the two generators of the cylinder where its side turns away.
  draw.m_viewport.m_cameraLocation = OdGePoint3d(10, 0, 0);
  draw.m_viewport.m_viewDirection = OdGeVector3d::kXAxis;
  // DISPSILH off: the world draw is all, and no viewport draws anything.
  EXPECT_FALSE(impl->silhouettesShown(solid.get(), &world));
  impl->drawSilhouettes(&draw);
  EXPECT_TRUE(world.log.empty());
  EXPECT_TRUE(impl->m_silhouettes.isEmpty());
  db->setDISPSILH(true);
  EXPECT_TRUE(impl->silhouettesShown(solid.get(), &world));
  world.m_regenType = kOdGiForExtents;
  EXPECT_FALSE(impl->silhouettesShown(solid.get(), &world));
  world.m_regenType = kOdGiStandardDisplay;
  // The first draw asks the modeler and records the outline as the viewport's entry.
  impl->drawSilhouettes(&draw);
  const size_t drawn = polylinesIn(world.log);
  EXPECT_GE(drawn, 2u);
  ASSERT_EQ(1u, impl->m_silhouettes.size());
  const wrSilhouette& entry = impl->m_silhouettes[0];
  EXPECT_EQ(drawn, entry.wires.size());
  EXPECT_EQ(OdDbObjectId(db->getModelSpaceId()), entry.viewportId);
  EXPECT_EQ(OdGePoint3d(10, 0, 0), entry.cameraLocation);
  EXPECT_FALSE(impl->m_silhouettes.nothingComputed);
  // The same view replays the entry: an entry cut to one wire draws one line.
  impl->m_silhouettes[0].wires.resize(1);
  world.log.clear();
  impl->drawSilhouettes(&draw);
  EXPECT_EQ(1u, polylinesIn(world.log));
  // Another view is drawn by the modeler again, into the same entry.
  draw.m_viewport.m_cameraLocation = OdGePoint3d(0, 10, 0);
  draw.m_viewport.m_viewDirection = OdGeVector3d::kYAxis;
  world.log.clear();
  impl->drawSilhouettes(&draw);
  EXPECT_EQ(drawn, polylinesIn(world.log));
  ASSERT_EQ(1u, impl->m_silhouettes.size());
  EXPECT_EQ(drawn, impl->m_silhouettes[0].wires.size());
  // Regions show none.
  OdDbRegionPtr region = OdDbRegion::createObject();
  EXPECT_FALSE(implOf(region.get())->silhouettesShown(region.get(), &world));
}


// The silhouettes lie on meshes of the drawing's facet resolution, whatever was drawn before: a
// sphere's outline seen at FACETRES 10 has more sides than at 0.01, with no other draw between.
TEST_F(ModelerWires, SilhouettesFollowTheDrawingsFacetResolution)
{
  struct Restore
  {
    ModelerRenderSettings saved = odModelerRenderSettings();
    ~Restore() { odModelerRenderSettings() = saved; }
  } restore;
  odModelerRenderSettings() = ModelerRenderSettings();
  odModelerRenderSettings().useFacetRes = true;
  OdDbDatabasePtr db = kit.host().createDatabase(true);
  db->setDISPSILH(true);
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  ASSERT_EQ(eOk, solid->makeSphere(5));
  OdDb3dSolidImpl* impl = implOf(solid.get());
  OdStaticRxObject<RecordingWorldDraw> world;
  world.m_context.m_database = db.get();
  RecordingViewportDraw draw(world);
  draw.m_viewportObject = db->getModelSpaceId();
  draw.m_viewport.m_cameraLocation = OdGePoint3d(10, 0, 0);
  draw.m_viewport.m_viewDirection = OdGeVector3d::kXAxis;
  auto sides = [&](double facetRes) {
    db->setFACETRES(facetRes);
    impl->m_silhouettes.clear();  // the view stays: only a new entry asks the modeler again
    world.log.clear();
    impl->drawSilhouettes(&draw);
    EXPECT_NEAR(12.342 - 8.8289 * std::log10(facetRes), odModelerRenderSettings().normalTolerance, 1e-9);
    return polylinesIn(world.log);
  };
  const size_t coarse = sides(0.01), fine = sides(10.0), coarseAgain = sides(0.01);
  EXPECT_GE(coarse, 4u);
  // The coarse outline is held to the deviation bound (a thousandth of the size), the fine one
  // to the 3.5 degrees FACETRES 10 gives: 66 and 104 sides at this commit.
  EXPECT_GT(fine, coarse + coarse / 4) << coarse << " sides at 0.01";
  EXPECT_EQ(coarse, coarseAgain);
}

}  // namespace

namespace {

// The region an elliptical arc over the upper half of an ellipse (semi-axes 2 and 1) and its
// chord bound, moved by the vector.
OdDbRegionPtr halfOval(const OdGeVector3d& moved)
{
  OdDbEllipsePtr arc = OdDbEllipse::createObject();
  arc->set(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, OdGeVector3d(2, 0, 0), 0.5, 0, std::acos(-1.0));
  OdDbLinePtr chord = OdDbLine::createObject();
  chord->setStartPoint(OdGePoint3d(-2, 0, 0));
  chord->setEndPoint(OdGePoint3d(2, 0, 0));
  OdArray<OdDbEntity*> curves;
  curves.append(arc.get());
  curves.append(chord.get());
  OdRxObjectPtrArray made;
  if (OdDbRegion::createFromCurves(curves, made) != eOk || made.size() != 1) return OdDbRegionPtr();
  OdDbRegionPtr region = OdDbRegion::castFrom(made[0].get());
  if (region->transformBy(OdGeMatrix3d::translation(moved)) != eOk) return OdDbRegionPtr();
  return region;
}

TEST_F(ModelerWires, AnEllipticalEdgeIsRecordedAsItsEdgeCurveAndReplayedWithoutTheBody)
{
  const OdGeVector3d moved(5, 6, 7);
  OdDbRegionPtr region = halfOval(moved);
  ASSERT_FALSE(region.isNull());
  OdDbRegionImpl* impl = implOf(region.get());
  ASSERT_NE(nullptr, impl->modeler());
  OdStaticRxObject<RecordingWorldDraw> body, first, again;
  ASSERT_TRUE(impl->modeler()->draw(&body, OdModelerGeometry::kDrawEdges));
  ASSERT_TRUE(impl->drawIsolinesCached(&first, *impl->modeler()));
  // Recorded: the arc as the edge curve it is, the chord as a polyline.
  ASSERT_EQ(4, impl->m_isolines);
  ASSERT_EQ(2u, impl->m_wires.size());
  const auto arcWire = std::find_if(impl->m_wires.begin(), impl->m_wires.end(),
                                    [](const wrWire& wire) { return wire.kind == wrWire::kWireEdgeCurve; });
  ASSERT_NE(impl->m_wires.end(), arcWire);
  EXPECT_FALSE(arcWire->hasTransform);
  EXPECT_EQ(impl->m_wires[0].color, impl->m_wires[1].color);
  // Drawn where the body draws it: the body's arc under its placement, the wire's placed.
  auto arcsIn = [](const std::vector<std::string>& log) {
    std::vector<std::string> arcs;
    for (const std::string& line : log)
      if (line.rfind("ellipArc", 0) == 0) arcs.push_back(line.substr(0, line.find(" major")));
    return arcs;
  };
  ASSERT_EQ(1u, arcsIn(body.log).size());
  EXPECT_EQ(std::vector<std::string>{"ellipArc " + gi_recording::xyz(OdGePoint3d::kOrigin)}, arcsIn(body.log));
  EXPECT_EQ(std::vector<std::string>{"ellipArc " + gi_recording::xyz(OdGePoint3d::kOrigin + moved)}, arcsIn(first.log));
  // The next display replays the cache: a second copy of the arc's wire draws the arc twice.
  impl->m_wires.append(*arcWire);
  ASSERT_TRUE(impl->drawIsolinesCached(&again, *impl->modeler()));
  EXPECT_EQ(2u, arcsIn(again.log).size());
  EXPECT_EQ(3u, impl->m_wires.size());

  // Filed in DWG, wires that name the body's own edges are left out (no edges body names them):
  // the reader draws anew. The part left is the one the original program's files give a body
  // without wires (4 isolines, no wires).
  auto filed = [](const OdDbRegion* from) {
    OdStaticRxObject<OdDbDwgMemoryFiler> filer;
    filer.setFilerKind(OdDbFiler::kFileFiler);
    filer.setVersion(23);
    readImpl(from)->writeDwgModeler(&filer, from);
    filer.rewind();
    OdDbRegionPtr back = OdDbRegion::createObject();
    EXPECT_EQ(eOk, implOf(back.get())->readDwgModeler(&filer, back.get()));
    return back;
  };
  OdDbRegionPtr back = filed(region.get());
  EXPECT_EQ(4, readImpl(back.get())->m_isolines);
  EXPECT_TRUE(readImpl(back.get())->m_wires.isEmpty());
  EXPECT_NE(nullptr, readImpl(back.get())->modeler());
  // With the edges body they name, they go.
  impl->m_edgesBody = impl->acisData();
  back = filed(region.get());
  EXPECT_EQ(4, readImpl(back.get())->m_isolines);
  EXPECT_EQ(3u, readImpl(back.get())->m_wires.size());
}

}  // namespace
