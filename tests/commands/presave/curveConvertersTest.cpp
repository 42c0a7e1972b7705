// The polyline, spline and ellipse converters of the pre-save pass on drawings made in memory.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "commands/presave/presave_pass.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDb2dPolyline.h"
#include "database/entities/OdDb2dVertex.h"
#include "database/entities/OdDb3dPolyline.h"
#include "database/entities/OdDb3dPolylineVertex.h"
#include "database/entities/OdDbEllipse.h"
#include "database/entities/OdDbPolyline.h"
#include "database/entities/OdDbSpline.h"
#include "database/hatches/OdDbHatch.h"
#include "geometry/OdGeEllipArc2d.h"
#include "geometry/OdGeKnotVector.h"
#include "geometry/OdGeLine2d.h"
#include "geometry/OdGeNurbCurve2d.h"
#include "tests/commands/presave/PresaveDrawing.h"
#include "frontend/text_utf8.h"
#include "runtime/OdRxClass.h"

namespace {
// Builds polylines, splines, ellipses and hatches with known vertex counts, runs the pass with one
// explode bit or output flag and checks what the drawing holds afterwards. The builders add an
// entity and return its id, and the results are read back by counting entity kinds or by opening
// the id again. Most expectations are counts that follow from the input, such as lines from
// vertices or sample points from control points. Tests with several cases call SetUp themselves,
// so that no case sees the entities of another.
class PresaveCurves : public PresaveDrawing
{
public:
  OdDbObjectId polyline3d(const std::vector<OdGePoint3d>& points, bool closed = false)
  {
    OdDb3dPolylinePtr p = OdDb3dPolyline::createObject();
    // The polyline joins the drawing before its vertices are appended, and it is closed when p
    // goes at the return, before a test runs the pass.
    const OdDbObjectId id = add(p.get());
    for (const OdGePoint3d& point : points) {
      OdDb3dPolylineVertexPtr v = OdDb3dPolylineVertex::createObject();
      v->setPosition(point);
      p->appendVertex(v.get());
    }
    if (closed) p->makeClosed();
    return id;
  }
  OdDbObjectId polyline2d(int count, bool closed = false, double bulge = 0)
  {
    OdDb2dPolylinePtr p = OdDb2dPolyline::createObject();
    const OdDbObjectId id = add(p.get());
    for (int i = 0; i < count; ++i) {
      OdDb2dVertexPtr v = OdDb2dVertex::createObject();
      // The vertices zigzag between y 0 and y 1: (0, 0), (1, 1), (2, 0), (3, 1). No two
      // neighbouring segments lie on one line.
      v->setPosition(OdGePoint3d(i, i % 2, 0));
      // One arc is enough to make the polyline count as curved; the other segments stay straight.
      if (i == 0) v->setBulge(bulge);
      p->appendVertex(v.get());
    }
    if (closed) p->makeClosed();
    return id;
  }
  OdDbObjectId lightweight(int count)
  {
    OdDbPolylinePtr p = OdDbPolyline::createObject();
    // The vertices lie along the x axis, so count vertices give count - 1 segments.
    for (int i = 0; i < count; ++i) p->addVertexAt(unsigned(i), OdGePoint2d(i, 0));
    return add(p.get());
  }
  static presave_options lineOptions(int lines, int limit)
  {
    // Both settings matter to polylines alone: lines turns the breaking into LINE entities on, and
    // limit is the vertex count that decides which polylines are broken, with 0 for no limit.
    presave_options o;
    o.explode = kExplodePolylines;
    o.outputVersion = 23;
    o.polylineToLines = lines;
    o.polylineMaxVerts = limit;
    return o;
  }
};

TEST_F(PresaveCurves, WithoutTheLinesFlagPlanarPolylinesBecomeLightweight)
{
  polyline2d(3);
  // The heights differ by 0.00005 and still count as planar; the 0.001 of the next polyline does
  // not, and it stays a POLYLINE.
  const OdDbObjectId flat = polyline3d({{0, 0, 2}, {1, 0, 2.00005}, {1, 1, 2}});
  const OdDbObjectId steep = polyline3d({{0, 0, 0}, {1, 0, 0.001}});
  lightweight(4);
  // The limit of 2 has no effect without the flag: the lightweight polyline of 4 vertices is still
  // there afterwards. The three LWPOLYLINE are that one, the converted 2D polyline and the flat 3D
  // one.
  presave_entity_pass(db.get(), lineOptions(0, 2));
  EXPECT_TRUE(flat.isErased());
  EXPECT_FALSE(steep.isErased());
  EXPECT_EQ((std::map<std::string, int>{{"LWPOLYLINE", 3}, {"POLYLINE", 1}}), kinds());
  for (OdDbObjectIteratorPtr it = model()->newIterator(); !it->done(); it->step())
    if (OdDbPolylinePtr p = OdDbPolyline::castFrom(it->entity().get())) {
      // The converted 2D polyline also has 3 vertices, but at elevation 0, so the second condition
      // singles out the one made from the flat 3D polyline. Its elevation is 2.0 and not the mean
      // of the three heights, which would be about 2.0000167.
      if (p->numVerts() == 3 && p->elevation() != 0) {
        EXPECT_DOUBLE_EQ(2.0, p->elevation());
      }
    }
}

struct LinesCase
{
  const char* name;
  int limit;
  // Vertex counts of the 2D, the 3D and the lightweight polyline that are put into the same
  // drawing.
  int count2d, count3d, countLw;
  bool closed2d;
  std::map<std::string, int> made;
};

TEST_F(PresaveCurves, TheLinesFlagBreaksPolylinesByTheVertexLimit)
{
  // An open polyline of n vertices gives n - 1 lines and a closed one n. The first case makes 4 +
  // 1 + 1 = 6, the second 5 + 2 = 7. The limit works in opposite directions: with 5, the old-style
  // polylines of 6 vertices are broken and the shorter ones are not, while the lightweight one of
  // 3 is broken and the one of 6 stays.
  const LinesCase cases[] = {
      {"no limit, closed square", 0, 4, 2, 2, true, {{"LINE", 6}}},
      {"limit 5: 2D of 3 kept as lightweight, 3D of 6 to lines, lightweight of 3 to lines",
       5,
       3,
       6,
       3,
       false,
       {{"LINE", 7}, {"LWPOLYLINE", 1}}},
      {"limit 5: 2D of 6 to lines, steep 3D of 2 and lightweight of 6 stay",
       5,
       6,
       2,
       6,
       false,
       {{"LINE", 5}, {"LWPOLYLINE", 1}, {"POLYLINE", 1}}},
  };
  for (const LinesCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    polyline2d(c.count2d, c.closed2d);
    std::vector<OdGePoint3d> points;
    // The height rises with x, so the 3D polyline is not planar and cannot turn into a lightweight
    // one when it is kept.
    for (int i = 0; i < c.count3d; ++i) points.push_back(OdGePoint3d(i, 0, i));
    polyline3d(points);
    lightweight(c.countLw);
    presave_entity_pass(db.get(), lineOptions(1, c.limit));
    EXPECT_EQ(c.made, kinds());
  }
}

TEST_F(PresaveCurves, ArcsKeepA2dPolylineWholeAndFittedOnesStay)
{
  polyline2d(4, false, 0.5);
  const OdDbObjectId fitted = polyline2d(4);
  // The polyline is open for write only within this statement; it has to be closed again before
  // the pass opens it.
  OdDb2dPolyline::castFrom(fitted.openObject(OdDbObject::kForWrite).get())->setPolyType(k2dFitCurvePoly);
  presave_entity_pass(db.get(), lineOptions(1, 0));
  EXPECT_FALSE(fitted.isErased());
  EXPECT_EQ((std::map<std::string, int>{{"LWPOLYLINE", 1}, {"POLYLINE", 1}}), kinds());
  for (OdDbObjectIteratorPtr it = model()->newIterator(); !it->done(); it->step())
    if (OdDbPolylinePtr p = OdDbPolyline::castFrom(it->entity().get())) {
      // The bulge must come through the conversion, or the arc would turn into a straight segment.
      EXPECT_DOUBLE_EQ(0.5, p->getBulgeAt(0));
    }
}

TEST_F(PresaveCurves, EllipsesBecomePolylinesOfResolutionPointsPerHalfTurn)
{
  const double quarter = 1.5707963267948966;
  struct
  {
    double start, end;
    // A half turn gives 90 points, so the full turn gives 180 and the quarter 45. The last case
    // spans 5 degrees, which would be 2.5 points, and comes out at 10, the least number used.
    unsigned points;
  } cases[] = {{0, 4 * quarter, 180}, {0, quarter, 45}, {0, 5 / 57.29577951308232, 10}};
  for (const auto& c : cases) {
    SetUp();
    OdDbEllipsePtr e = OdDbEllipse::createObject();
    e->set(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1), OdGeVector3d(10, 0, 0), 0.5, c.start, c.end);
    add(e.get());
    // Lets go of the ellipse before the pass, which has to open and replace it.
    e.release();
    presave_options o;
    o.explode = kExplodeEllipses;
    o.outputVersion = 23;
    presave_entity_pass(db.get(), o);
    ASSERT_EQ((std::map<std::string, int>{{"POLYLINE", 1}}), kinds());
    OdDb3dPolylinePtr p = OdDb3dPolyline::castFrom(model()->newIterator()->entity().get());
    unsigned n = 0;
    // A 3D polyline keeps its vertices as objects of their own, so they are counted with the
    // iterator.
    for (OdDbObjectIteratorPtr v = p->vertexIterator(); !v->done(); v->step()) ++n;
    EXPECT_EQ(c.points, n);
  }
}

// A planar cubic spline of the control points (x, x * x % 3, 0), its knots clamped.
OdDbSplinePtr planarSpline(int controlPoints)
{
  // At least 4 control points are needed for degree 3. Clamped knots number controlPoints + 4: for
  // 6 points they are 0 0 0 0 1 2 3 3 3 3, ten in all.
  OdGePoint3dArray controls;
  for (int i = 0; i < controlPoints; ++i) controls.append(OdGePoint3d(i, (i * i) % 3, 0));
  OdGeDoubleArray knots;
  for (int i = 0; i < 4; ++i) knots.append(0.0);
  for (int i = 1; i < controlPoints - 3; ++i) knots.append(double(i));
  for (int i = 0; i < 4; ++i) knots.append(double(controlPoints - 3));
  OdDbSplinePtr s = OdDbSpline::createObject();
  // The empty array stands for the weights, as the spline is not rational.
  s->setNurbsData(3, false, false, false, controls, knots, OdGeDoubleArray(), 1e-10, 1e-10);
  return s;
}

struct SplineCase
{
  const char* name;
  int controlPoints;
  bool cv;
  // Size in bytes of the file that the drawing came from; the cases use it together with cv.
  long long inputSize;
  unsigned vertices;
};
// The plain rule gives 10 x 6 = 60 vertices. For 100 control points it would give 1000, which is
// over 480, so the count falls back to 100. With cv set, 30 control points give 4 x 30 = 120 for
// the large file and 180 for the small one, where the plain rule would give 300.
const SplineCase kSplines[] = {
    {"resolution times control points", 6, false, 0, 60},
    {"over 480: the control points", 100, false, 0, 100},
    {"/CV, a file of 2,000,000 bytes: at most 4 a control point", 30, true, 2000000, 120},
    {"/CV, a small file", 30, true, 1000, 180},
};

TEST_F(PresaveCurves, SplinesBecomePolylinesOfResolutionTimesControlPoints)
{
  for (const SplineCase& c : kSplines) {
    SCOPED_TRACE(c.name);
    SetUp();
    add(planarSpline(c.controlPoints).get());
    presave_options o;
    o.explode = kExplodeSplines;
    o.outputVersion = 23;
    o.cv = c.cv;
    o.inputSize = c.inputSize;
    presave_entity_pass(db.get(), o);
    ASSERT_EQ((std::map<std::string, int>{{"LWPOLYLINE", 1}}), kinds());
    OdDbPolylinePtr p = OdDbPolyline::castFrom(model()->newIterator()->entity().get());
    EXPECT_EQ(c.vertices, p->numVerts());
    OdGePoint2d last;
    p->getPointAt(p->numVerts() - 1, last);
    // Clamped knots make the curve end on its last control point, so the final sample must land
    // there: for 6 control points that is (5, 1), as 25 % 3 is 1.
    EXPECT_EQ(OdGePoint2d(c.controlPoints - 1, ((c.controlPoints - 1) * (c.controlPoints - 1)) % 3), last);
  }
}
// A hatch whose one edge loop is a line from (0, 0) to (10, 0) and a curve back: a cubic
// spline edge of 4 control points over (10, 8) and (0, 8), or half an ellipse of radii 5 and
// 3 about (5, 0); a second loop is a polyline.
OdDbHatchPtr curvedHatch(bool spline, bool solid)
{
  // Both shapes of the second edge start at (10, 0) and end at (0, 0), which closes the loop with
  // the line. The elliptic arc runs from angle 0 to half a turn about (5, 0).
  OdDbHatchPtr hatch = OdDbHatch::createObject();
  if (solid) hatch->setPattern(OdDbHatch::kPreDefined, OD_T("SOLID"));
  OdArray<OdGeCurve2d*> edges;
  edges.push_back(new OdGeLineSeg2d(OdGePoint2d(0, 0), OdGePoint2d(10, 0)));
  if (spline) {
    OdGePoint2dArray controls;
    for (const OdGePoint2d& p : {OdGePoint2d(10, 0), OdGePoint2d(10, 8), OdGePoint2d(0, 8), OdGePoint2d(0, 0)})
      controls.append(p);
    // Eight knots for 4 control points of degree 3 make a single span, so the curve starts and
    // ends on the outer control points.
    OdGeDoubleArray knots;
    for (double k : {0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 1.0}) knots.append(k);
    edges.push_back(new OdGeNurbCurve2d(3, OdGeKnotVector(knots), controls));
  } else {
    edges.push_back(new OdGeEllipArc2d(OdGePoint2d(5, 0), OdGeVector2d(1, 0), OdGeVector2d(0, 1), 5, 3, 0, 3.141592653589793));
  }
  EXPECT_EQ(eOk, hatch->appendLoop(OdDbHatch::kExternal, edges));
  // Three vertices without bulges. The loop is there to show that a polyline loop keeps its place
  // and type while the edge loop beside it is rewritten.
  OdArray<OdGePoint2d> square;
  for (const OdGePoint2d& p : {OdGePoint2d(2, 1), OdGePoint2d(3, 1), OdGePoint2d(3, 2)}) square.append(p);
  EXPECT_EQ(eOk, hatch->appendLoop(OdDbHatch::kPolyline, square, OdArray<double>()));
  return hatch;
}

TEST_F(PresaveCurves, HatchEdgesOfTheKindBecomeLineSegments)
{
  // The spline gives 10 x 4 = 40 sample points, hence 39 segments, and 40 edges with the line. The
  // half ellipse gives 90 points, hence 89 segments and 90 edges. Where the explode bit is for the
  // other kind of curve, the two edges stay as they were.
  const struct
  {
    const char* name;
    bool spline;
    OdUInt32 explode;
    unsigned edges;  // the line, then the curve's sample points less one
  } cases[] = {
      {"a spline edge: resolution times control points", true, kExplodeSplines, 1 + 10 * 4 - 1},
      {"an elliptic arc: resolution points per half turn", false, kExplodeEllipses, 1 + 90 - 1},
      {"a spline edge is left to the spline converter", true, kExplodeEllipses, 2},
      {"an elliptic arc is left to the ellipse converter", false, kExplodeSplines, 2},
  };
  for (const auto& c : cases) {
    for (const bool solid : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (solid ? ", solid" : ""));
      SetUp();
      const OdDbObjectId id = add(curvedHatch(c.spline, solid).get());
      presave_options o;
      o.explode = c.explode;
      o.outputVersion = 23;
      presave_entity_pass(db.get(), o);
      // Opened through the id from before the pass: the hatch is changed in place and not replaced
      // by a new one.
      OdDbHatchPtr hatch = OdDbHatch::castFrom(id.openObject().get());
      ASSERT_FALSE(hatch.isNull());
      ASSERT_EQ(2, hatch->numLoops());
      EXPECT_EQ(OdDbHatch::kExternal, hatch->loopTypeAt(0));
      EXPECT_EQ(OdDbHatch::kPolyline, hatch->loopTypeAt(1));
      OdArray<OdGeCurve2d*> edges;
      ASSERT_EQ(eOk, hatch->getLoopAt(0, edges));
      EXPECT_EQ(c.edges, edges.size());
      // These edges still include a curve, so the casts to line segments below would be wrong for
      // them.
      if (c.edges == 2) continue;
      // Line segments only, each starting where the one before ends, the last ending at the
      // loop's first point.
      for (unsigned i = 0; i < edges.size(); ++i) {
        ASSERT_EQ(OdGe::kLineSeg2d, edges[i]->type()) << i;
        const OdGeLineSeg2d* segment = static_cast<const OdGeLineSeg2d*>(edges[i]);
        // The remainder takes the last edge back to edge 0, so the closing of the loop is checked
        // like the other joints.
        const OdGeLineSeg2d* next = static_cast<const OdGeLineSeg2d*>(edges[(i + 1) % edges.size()]);
        EXPECT_TRUE(segment->endPoint().isEqualTo(next->startPoint())) << i;
      }
      // The straight edge is still a single edge at index 0, and the samples of the curve begin
      // where it ends.
      EXPECT_TRUE(static_cast<const OdGeLineSeg2d*>(edges[1])->startPoint().isEqualTo(OdGePoint2d(10, 0)));
    }
  }
}
// A hatch of polyline loops given as vertex lists.
OdDbHatchPtr polylineLoopHatch(const std::vector<std::vector<OdGePoint2d>>& loops, bool bulges)
{
  OdDbHatchPtr hatch = OdDbHatch::createObject();
  for (const auto& loop : loops) {
    OdArray<OdGePoint2d> vertices;
    OdArray<double> loopBulges;
    for (size_t i = 0; i < loop.size(); ++i) {
      vertices.append(loop[i]);
      // The bulge carries the vertex's index, 0, 0.25, 0.5, 0.75, so the test can tell which
      // vertex a surviving bulge belonged to.
      if (bulges) loopBulges.append(0.25 * double(i));
    }
    EXPECT_EQ(eOk, hatch->appendLoop(OdDbHatch::kPolyline, vertices, loopBulges));
  }
  return hatch;
}

TEST_F(PresaveCurves, DxfOutputCleansRepeatedVerticesOfHatchLoops)
{
  typedef std::vector<OdGePoint2d> Loop;
  // The second vertex repeats the first. Cleaning drops it with its bulge 0.25, and the bulges
  // left are 0, 0.5 and 0.75.
  const Loop square = {OdGePoint2d(0, 0), OdGePoint2d(0, 0), OdGePoint2d(10, 0), OdGePoint2d(10, 10)};
  // Two vertices are left once the repeated one goes, too few for a loop.
  const Loop thin = {OdGePoint2d(0, 0), OdGePoint2d(0, 0), OdGePoint2d(5, 5)};
  const Loop good = {OdGePoint2d(0, 0), OdGePoint2d(4, 0), OdGePoint2d(4, 4)};
  const struct
  {
    const char* name;
    std::vector<Loop> loops;
    bool dxf;
    int loopsLeft;  // -1: the hatch is erased
    Loop firstLoop;
    std::vector<double> firstBulges;
  } cases[] = {
      {"a repeated vertex goes, its bulge with it", {square}, true, 1,
       {OdGePoint2d(0, 0), OdGePoint2d(10, 0), OdGePoint2d(10, 10)}, {0.0, 0.5, 0.75}},
      {"a loop left with two vertices goes, and the hatch with its only loop", {thin}, true, -1, {}, {}},
      {"degenerate loops go, a good one stays", {thin, thin, good}, true, 1, good, {0.0, 0.25, 0.5}},
      {"DWG output leaves the hatch alone", {square}, false, 1, square, {0.0, 0.25, 0.5, 0.75}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    const OdDbObjectId id = add(polylineLoopHatch(c.loops, true).get());
    presave_options o;
    o.outputVersion = 23;
    // The test sets no explode bit, so the cleaning depends on the output format alone.
    if (c.dxf) o.output |= kOutputIsDxf;
    presave_entity_pass(db.get(), o);
    OdDbHatchPtr hatch = OdDbHatch::castFrom(id.openObject().get());
    if (c.loopsLeft < 0) {
      // An erased hatch is not opened by its id, so the pointer comes back null.
      EXPECT_TRUE(hatch.isNull());
      continue;
    }
    ASSERT_FALSE(hatch.isNull());
    ASSERT_EQ(c.loopsLeft, hatch->numLoops());
    EXPECT_EQ(OdDbHatch::kPolyline, hatch->loopTypeAt(0));
    OdArray<OdGePoint2d> vertices;
    OdArray<double> bulges;
    ASSERT_EQ(eOk, hatch->getLoopAt(0, vertices, bulges));
    EXPECT_EQ(c.firstLoop, Loop(vertices.begin(), vertices.end()));
    EXPECT_EQ(c.firstBulges, std::vector<double>(bulges.begin(), bulges.end()));
  }
}
}  // namespace
