// The 3D polyline: poly and vertex types, spline fitting and straightening, the curve queries
// over its path, drawing, explode, transform, audit and the DWG, DXF and R12 DXF fields.
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include <vector>
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDb3dPolyline.h"
#include "database/entities/OdDb3dPolylineVertex.h"
#include "database/entities/OdDbLine.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePlane.h"
#include "runtime/OdError.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/entities/DxfGroupList.h"
#include "tests/database/support/ContainerTestSupport.h"
#include "tests/database/symtab/SymtabDrawingTest.h"
#include "tests/support/RecordingGiDraw.h"

namespace
{
class Polyline3dTest : public SymtabDrawingTest
{
protected:
  Polyline3dTest() : SymtabDrawingTest(true) {}

  OdDb3dPolylinePtr polylineOf(const std::vector<OdGePoint3d>& points, bool closed = false)
  {
    OdDb3dPolylinePtr p = OdDb3dPolyline::createObject();
    add(p.get(), db->getModelSpaceId());
    for (const OdGePoint3d& point : points) {
      OdDb3dPolylineVertexPtr v = OdDb3dPolylineVertex::createObject();
      v->setPosition(point);
      p->appendVertex(v.get());
    }
    if (closed) p->makeClosed();
    // Closed once, the polyline gets its sequence end, as a finished list has.
    const OdDbObjectId id = p->objectId();
    p = nullptr;
    return OdDb3dPolyline::castFrom(id.openObject(OdDbObject::kForWrite).get());
  }
  // The vertex types in list order, as digits.
  std::string types(const OdDb3dPolyline* p)
  {
    std::string out;
    for (OdDbObjectIteratorPtr it = p->vertexIterator(); !it->done(); it->step())
      out += std::to_string(int(OdDb3dPolylineVertex::castFrom(it->entity().get())->vertexType()));
    return out;
  }
  std::vector<OdGePoint3d> positions(const OdDb3dPolyline* p)
  {
    std::vector<OdGePoint3d> out;
    for (OdDbObjectIteratorPtr it = p->vertexIterator(); !it->done(); it->step())
      out.push_back(OdDb3dPolylineVertex::castFrom(it->entity().get())->position());
    return out;
  }
  const std::vector<OdGePoint3d> kBend = {OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0), OdGePoint3d(10, 10, 0)};
};

TEST_F(Polyline3dTest, PolyAndVertexTypes)
{
  OdDb3dPolylinePtr p = OdDb3dPolyline::createObject();
  EXPECT_EQ(k3dSimplePoly, p->polyType());
  p->setPolyType(k3dCubicSplinePoly);
  EXPECT_EQ(k3dCubicSplinePoly, p->polyType());
  p->setPolyType(k3dQuadSplinePoly);
  EXPECT_EQ(k3dQuadSplinePoly, p->polyType());
  EXPECT_EQ(eInvalidInput, codeOf([&] { p->setPolyType(OdDb3dPolyType(3)); }));
  p->setPolyType(k3dSimplePoly);
  EXPECT_EQ(k3dSimplePoly, p->polyType());
  EXPECT_EQ(eInvalidInput, codeOf([&] { p->convertToPolyType(OdDb3dPolyType(7)); }));

  OdDb3dPolylineVertexPtr v = OdDb3dPolylineVertex::createObject();
  EXPECT_EQ(k3dSimpleVertex, v->vertexType());
  v->setVertexType(k3dFitVertex);
  EXPECT_EQ(k3dFitVertex, v->vertexType());
  v->setVertexType(k3dControlVertex);
  EXPECT_EQ(k3dControlVertex, v->vertexType());
  EXPECT_EQ(eInvalidInput, codeOf([&] { v->setVertexType(OdDb3dVertexType(3)); }));
}

TEST_F(Polyline3dTest, SplineFitCountsAndStraighten)
{
  struct Case
  {
    const char* name;
    int points;
    bool closed;
    OdDb3dPolyType type;
    int segments;
    OdResult result;
    int fitVertices;
  };
  const Case kCases[] = {
      {"open cubic of four", 4, false, k3dCubicSplinePoly, 8, eOk, 8 * 1 + 1},
      {"open quadratic of four", 4, false, k3dQuadSplinePoly, 8, eOk, 8 * 2 + 1},
      {"open cubic of three doubles the second point", 3, false, k3dCubicSplinePoly, 8, eOk, 8 + 1},
      {"closed cubic of four", 4, true, k3dCubicSplinePoly, 4, eOk, 4 * 4},
      {"two points are straightened", 2, false, k3dCubicSplinePoly, 8, eNotApplicable, 0},
  };
  const OdGePoint3d kFrame[] = {OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 1), OdGePoint3d(10, 10, 2),
                                OdGePoint3d(0, 10, 3)};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    OdDb3dPolylinePtr p = polylineOf(std::vector<OdGePoint3d>(kFrame, kFrame + c.points), c.closed);
    ASSERT_EQ(c.result, p->splineFit(c.type, OdInt16(c.segments)));
    const std::string list = types(p.get());
    if (c.result != eOk) {
      EXPECT_EQ(std::string(c.points, '0'), list);
      EXPECT_EQ(k3dSimplePoly, p->polyType());
      continue;
    }
    EXPECT_EQ(c.type, p->polyType());
    // The first frame point, the fit points, the other frame points.
    EXPECT_EQ("1" + std::string(c.fitVertices, '2') + std::string(c.points - 1, '1'), list);
    const std::vector<OdGePoint3d> at = positions(p.get());
    if (!c.closed) {
      EXPECT_TRUE(at[1].isEqualTo(kFrame[0]));
      EXPECT_TRUE(at[c.fitVertices].isEqualTo(kFrame[c.points - 1]));
    }
    // A second fit starts from the frame again; straighten leaves the frame.
    ASSERT_EQ(eOk, p->splineFit(c.type, OdInt16(c.segments)));
    EXPECT_EQ(list, types(p.get()));
    p->straighten();
    EXPECT_EQ(std::string(c.points, '0'), types(p.get()));
    EXPECT_EQ(k3dSimplePoly, p->polyType());
  }
  OdDb3dPolylinePtr p = polylineOf(std::vector<OdGePoint3d>(kFrame, kFrame + 4));
  EXPECT_EQ(eInvalidInput, p->splineFit(OdDb3dPolyType(0), 8));
  db->setSPLINETYPE(5);
  db->setSPLINESEGS(2);
  ASSERT_EQ(eOk, p->splineFit());
  EXPECT_EQ("1" + std::string(2 * 2 + 1, '2') + "111", types(p.get()));
}

TEST_F(Polyline3dTest, CurveQueriesOverThePath)
{
  OdDb3dPolylinePtr open = polylineOf(kBend);
  double v = 0.0;
  OdGePoint3d point;
  OdGeVector3d deriv;
  EXPECT_EQ(eOk, open->getEndParam(v));
  EXPECT_EQ(2.0, v);
  EXPECT_EQ(eOk, open->getPointAtParam(1.5, point));
  EXPECT_TRUE(point.isEqualTo(OdGePoint3d(10, 5, 0)));
  EXPECT_EQ(eOk, open->getDistAtParam(1.5, v));
  EXPECT_NEAR(15.0, v, 1e-12);
  EXPECT_EQ(eOk, open->getParamAtDist(15.0, v));
  EXPECT_NEAR(1.5, v, 1e-12);
  EXPECT_EQ(eInvalidInput, open->getDistAtParam(2.5, v));
  EXPECT_EQ(eOk, open->getDistAtParam(2.0, v));
  EXPECT_NEAR(20.0, v, 1e-12);
  EXPECT_EQ(eOk, open->getParamAtPoint(OdGePoint3d(5, 0, 0), v));
  EXPECT_NEAR(0.5, v, 1e-12);
  EXPECT_EQ(eInvalidInput, open->getParamAtPoint(OdGePoint3d(5, 5, 0), v));
  EXPECT_EQ(eOk, open->getFirstDeriv(2.0, deriv));
  EXPECT_EQ(OdGeVector3d(0, 10, 0), deriv);
  EXPECT_EQ(eInvalidInput, open->getPointAtParam(-1.0, point));
  // Far past the end, or not a number: refused without converting the parameter.
  for (double far : {1e300, std::nan("")}) {
    EXPECT_EQ(eInvalidInput, open->getPointAtParam(far, point));
    EXPECT_EQ(eInvalidInput, open->getFirstDeriv(far, deriv));
  }
  EXPECT_EQ(eOk, open->getEndPoint(point));
  EXPECT_EQ(kBend[2], point);
  EXPECT_TRUE(open->isPlanar());
  EXPECT_EQ(eOk, open->getArea(v));
  EXPECT_NEAR(50.0, v, 1e-9);

  OdDb3dPolylinePtr closed = polylineOf(kBend, true);
  EXPECT_EQ(eOk, closed->getEndParam(v));
  EXPECT_EQ(3.0, v);
  EXPECT_EQ(eOk, closed->getEndPoint(point));
  EXPECT_EQ(kBend[0], point);
  EXPECT_EQ(eOk, closed->getDistAtParam(3.0, v));
  EXPECT_NEAR(20.0 + std::sqrt(200.0), v, 1e-9);
  EXPECT_EQ(eOk, closed->getPointAtParam(3.0, point));
  EXPECT_EQ(kBend[0], point);

  OdDb3dPolylinePtr single = polylineOf({OdGePoint3d(1, 2, 3)});
  EXPECT_EQ(eDegenerateGeometry, single->getEndParam(v));
  OdDb3dPolylinePtr empty = polylineOf({});
  EXPECT_EQ(eDegenerateGeometry, empty->getStartPoint(point));
  EXPECT_EQ(eDegenerateGeometry, empty->getDistAtParam(0.0, v));

  OdDb3dPolylinePtr bent = polylineOf({OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 0), OdGePoint3d(1, 1, 5)});
  OdGePlane plane;
  int planarity = 1;
  EXPECT_EQ(eNonCoplanarGeometry, bent->getPlane(plane, planarity));
  EXPECT_EQ(0, planarity);
  EXPECT_FALSE(bent->isPlanar());

  // A fitted polyline's path is its fit points: the frame does not count.
  OdDb3dPolylinePtr fitted = polylineOf(kBend);
  ASSERT_EQ(eOk, fitted->splineFit(k3dQuadSplinePoly, 4));
  EXPECT_EQ(eOk, fitted->getEndParam(v));
  EXPECT_EQ(4.0, v);
}

TEST_F(Polyline3dTest, DrawExplodeTransformAndAudit)
{
  OdDb3dPolylinePtr p = polylineOf(kBend, true);
  OdRxObjectPtrArray lines;
  ASSERT_EQ(eOk, p->explode(lines));
  ASSERT_EQ(3u, lines.size());
  OdDbLinePtr closing = OdDbLine::castFrom(lines[2].get());
  EXPECT_EQ(kBend[2], closing->startPoint());
  EXPECT_EQ(kBend[0], closing->endPoint());
  OdRxObjectPtrArray one;
  ASSERT_EQ(eOk, polylineOf({OdGePoint3d(1, 1, 1)})->explode(one));
  EXPECT_EQ(1u, one.size());

  // The path, then with SPLFRAME the frame, both continuous.
  ASSERT_EQ(eOk, p->splineFit(k3dQuadSplinePoly, 1));
  for (bool frame : {false, true}) {
    db->setSPLFRAME(frame);
    OdStaticRxObject<RecordingWorldDraw> draw;
    draw.m_context.m_database = db;
    p->worldDraw(&draw);
    int polylines = 0;
    for (const std::string& line : draw.log) polylines += line.rfind("polyline", 0) == 0;
    EXPECT_EQ(frame ? 2 : 1, polylines);
  }
  db->setSPLFRAME(false);

  OdDb3dPolylinePtr q = polylineOf(kBend);
  ASSERT_EQ(eOk, q->transformBy(OdGeMatrix3d::translation(OdGeVector3d(0, 0, 2))));
  EXPECT_EQ(OdGePoint3d(10, 10, 2), positions(q.get())[2]);

  OdDb3dPolylinePtr lone = polylineOf({OdGePoint3d(3, 4, 5)});
  lone->setPolyType(k3dCubicSplinePoly);
  AuditRun report = auditRun(true);
  lone->audit(report.info());
  EXPECT_EQ(2, report.found());
  EXPECT_EQ(2, report.fixed());
  EXPECT_EQ(k3dSimplePoly, lone->polyType());
  ASSERT_EQ(2u, positions(lone.get()).size());
  EXPECT_EQ(OdGePoint3d(3, 4, 5), positions(lone.get())[1]);
}

TEST_F(Polyline3dTest, FilingOfTheFlagsAndTheVertices)
{
  OdDb3dPolylinePtr p = polylineOf(kBend, true);
  p->setPolyType(k3dCubicSplinePoly);
  TestFiling out = inDrawing(makeAsciiFiling(29));
  p->writeDxfFields(out.filer.get());
  std::string text = groupList(out.bytes());
  EXPECT_NE(std::string::npos, text.find("100=AcDb3dPolyline 66=1 10=0.0 20=0.0 30=0.0 70=13 75=6 ")) << text;
  EXPECT_EQ(text.size(), text.find("75=6 ") + 5) << text;
  TestFiling r12 = inDrawing(makeAsciiFiling(16));
  p->writeDxfFieldsR12(r12.filer.get());
  text = groupList(r12.bytes());
  EXPECT_NE(std::string::npos, text.find("10=0.0 20=0.0 30=0.0 66=1 70=13 75=6 ")) << text;

  TestFiling in = inDrawing(asciiReading("100\nAcDb3dPolyline\n 66\n1\n 10\n0\n 20\n0\n 30\n0\n 70\n9\n 75\n5\n  0\nEOF\n", 29));
  OdDb3dPolylinePtr read = OdDb3dPolyline::createObject();
  add(read.get());
  ASSERT_EQ(eOk, read->readDxfFields(in.filer.get()));
  EXPECT_TRUE(read->isClosed());
  EXPECT_EQ(k3dSimplePoly, read->polyType());  // 75 without flag 4

  RecordingDwgFilerPtr filer = RecordingDwgFiler::create(OdDbFiler::kFileFiler, 29);
  filer->setDatabase(db);
  p->writeDwgFields(filer.get());
  filer->rewind();
  OdDb3dPolylinePtr back = OdDb3dPolyline::createObject();
  add(back.get());
  ASSERT_EQ(eOk, back->readDwgFields(filer.get()));
  EXPECT_TRUE(back->isClosed());
  EXPECT_EQ(k3dCubicSplinePoly, back->polyType());
  EXPECT_EQ(3u, positions(back.get()).size());

  OdDb3dPolylineVertexPtr v = OdDb3dPolylineVertex::castFrom(p->vertexIterator()->entity().get());
  TestFiling vertexOut = inDrawing(makeAsciiFiling(29));
  v->writeDxfFields(vertexOut.filer.get());
  text = groupList(vertexOut.bytes());
  EXPECT_NE(std::string::npos, text.find("100=AcDbVertex 100=AcDb3dPolylineVertex 10=0.0 20=0.0 30=0.0 70=32 ")) << text;
  TestFiling vertexR12 = inDrawing(asciiReading(" 10\n1\n 20\n2\n 38\n4\n 70\n32\n  0\nEOF\n", 16));
  OdDb3dPolylineVertexPtr r12Vertex = OdDb3dPolylineVertex::createObject();
  add(r12Vertex.get());
  ASSERT_EQ(eOk, r12Vertex->readDxfFieldsR12(vertexR12.filer.get()));
  EXPECT_EQ(OdGePoint3d(1, 2, 4), r12Vertex->position());
}

}  // namespace
