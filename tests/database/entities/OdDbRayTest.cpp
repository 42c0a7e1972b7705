// The ray and the construction line: their curve queries side by side, the direction as set
// and as read, drawing, transform, DXF groups and what an R12 save makes of them.
#include <gtest/gtest.h>
#include <string>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbRay.h"
#include "database/entities/OdDbXline.h"
#include "database/entities/OdDbXlineImpl.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePlane.h"
#include "runtime/OdError.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/symtab/SymtabDrawingTest.h"
#include "tests/support/RecordingGiDraw.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odDbRayTestFile {

namespace
{
class RayTest : public SymtabDrawingTest
{
protected:
  RayTest() : SymtabDrawingTest(true) {}
  template <class T>
  OdSmartPtr<T> make(bool inDrawing = false)
  {
    OdSmartPtr<T> made = T::createObject();
    // With this base and the unit direction (0.6, 0.8, 0) a parameter t is the point (1 + 0.6t, 2
    // + 0.8t, 0): 5 gives (4,6,0) and -5 gives (-2,-2,0).
    made->setOriginPoint(OdGePoint3d(1, 2, 0));
    made->setDirection(OdGeVector3d(3, 4, 0));  // (0.6, 0.8, 0)
    // Queries and drawing work on a loose object; the save test needs it in model space, where a
    // line can take its place.
    if (inDrawing) add(made.get(), db->getModelSpaceId());
    return made;
  }
};

// One query of both classes: the ray's answer and the construction line's.
struct QueryCase
{
  const char* name;
  // A plain function pointer, so the lambdas in the table cannot capture; where a point or vector
  // is checked, one coordinate of it goes into value.
  OdResult (*query)(const OdDbCurve* curve, double& value);
  OdResult ray, xline;
  double rayValue, xlineValue;  // checked where the answer is eOk
};

// The ray refuses parameter -5 and the point (-2,-2,0), where the construction line answers y = 2
// - 4 = -2 and -5. The distance at -3 is 3 for both, without a refusal by the ray. Parameter and
// distance agree because the direction is a unit vector. (4,5,0) is offset by (3,3,0), which is
// not along (3,4,0), so both refuse it.
const QueryCase kQueries[] = {
    {"start parameter", [](const OdDbCurve* c, double& v) { return c->getStartParam(v); }, eOk, eNotApplicable, 0.0, 0.0},
    {"end parameter", [](const OdDbCurve* c, double& v) { return c->getEndParam(v); }, eNotApplicable, eNotApplicable, 0, 0},
    {"start point", [](const OdDbCurve* c, double& v) { OdGePoint3d p; OdResult r = c->getStartPoint(p); v = p.x; return r; },
     eOk, eNotApplicable, 1.0, 0.0},
    {"end point", [](const OdDbCurve* c, double& v) { OdGePoint3d p; return c->getEndPoint(p); }, eNotApplicable,
     eNotApplicable, 0, 0},
    {"point behind the base",
     [](const OdDbCurve* c, double& v) { OdGePoint3d p; OdResult r = c->getPointAtParam(-5.0, p); v = p.y; return r; },
     eInvalidInput, eOk, 0.0, -2.0},
    {"parameter of a point behind the base",
     [](const OdDbCurve* c, double& v) { return c->getParamAtPoint(OdGePoint3d(-2, -2, 0), v); }, eInvalidInput, eOk, 0.0, -5.0},
    {"parameter of a point ahead", [](const OdDbCurve* c, double& v) { return c->getParamAtPoint(OdGePoint3d(4, 6, 0), v); },
     eOk, eOk, 5.0, 5.0},
    {"parameter of the base point", [](const OdDbCurve* c, double& v) { return c->getParamAtPoint(OdGePoint3d(1, 2, 0), v); },
     eOk, eOk, 0.0, 0.0},
    {"parameter of a point off the line",
     [](const OdDbCurve* c, double& v) { return c->getParamAtPoint(OdGePoint3d(4, 5, 0), v); }, eInvalidInput, eInvalidInput,
     0, 0},
    {"distance at a negative parameter", [](const OdDbCurve* c, double& v) { return c->getDistAtParam(-3.0, v); }, eOk, eOk,
     3.0, 3.0},
    {"parameter at a distance", [](const OdDbCurve* c, double& v) { return c->getParamAtDist(7.0, v); }, eOk, eOk, 7.0, 7.0},
    {"first derivative", [](const OdDbCurve* c, double& v) { OdGeVector3d d; OdResult r = c->getFirstDeriv(9.0, d); v = d.y; return r; },
     eOk, eOk, 0.8, 0.8},
    {"area", [](const OdDbCurve* c, double& v) { return c->getArea(v); }, eOk, eOk, 0.0, 0.0},
};

TEST_F(RayTest, CurveQueriesDifferOnlyWhereTheRayHasItsStart)
{
  OdDbRayPtr ray = make<OdDbRay>();
  OdDbXlinePtr xline = make<OdDbXline>();
  for (const QueryCase& c : kQueries) {
    SCOPED_TRACE(c.name);
    // No row expects -99, so a query that answers eOk without setting the value fails; the reset
    // further down keeps the ray's answer from passing for the construction line's.
    double value = -99.0;
    EXPECT_EQ(c.ray, c.query(ray.get(), value));
    if (c.ray == eOk) {
      EXPECT_NEAR(c.rayValue, value, 1e-12);
    }
    value = -99.0;
    EXPECT_EQ(c.xline, c.query(xline.get(), value));
    if (c.xline == eOk) {
      EXPECT_NEAR(c.xlineValue, value, 1e-12);
    }
  }
  for (const OdDbCurve* curve : {static_cast<const OdDbCurve*>(ray.get()), static_cast<const OdDbCurve*>(xline.get())}) {
    EXPECT_FALSE(curve->isClosed());
    EXPECT_FALSE(curve->isPeriodic());
    OdGeExtents3d extents;
    EXPECT_EQ(eInvalidExtents, curve->getGeomExtents(extents));
    OdGePlane plane;
    int planarity = 0;
    EXPECT_EQ(eOk, curve->getPlane(plane, planarity));
    EXPECT_EQ(2, planarity);
    // A straight line lies in endlessly many planes, so the test asks for a normal at right angles
    // to the direction and not for one particular plane.
    EXPECT_NEAR(0.0, plane.normal().dotProduct(OdGeVector3d(0.6, 0.8, 0)), 1e-12);
  }
}

TEST_F(RayTest, TheSetterNormalisesAFileKeepsTheDirectionAsRead)
{
  OdDbXlinePtr xline = OdDbXline::createObject();
  xline->setDirection(OdGeVector3d(0, 0, 5));
  EXPECT_EQ(OdGeVector3d(0, 0, 1), xline->direction());
  // A vector this short counts as having no direction, so the setter throws.
  EXPECT_THROW(xline->setDirection(OdGeVector3d(0, 0, 1e-12)), OdError);

  TestFiling in = asciiReading("100\nAcDbXline\n 10\n1.0\n 20\n2.0\n 30\n3.0\n 11\n0.0\n 21\n0.0\n 31\n5.0\n  0\nENDSEC\n");
  // The fields are read through the implementation object, past the setter, so the length 5
  // survives. Code that uses direction() after a read cannot count on a unit vector.
  ASSERT_EQ(eOk, static_cast<OdDbXlineImpl*>(OdDbObjectImpl::getImpl(xline))->readDxf(in.filer.get(), xline.get(), true));
  EXPECT_EQ(OdGeVector3d(0, 0, 5), xline->direction());
  EXPECT_EQ(OdGePoint3d(1, 2, 3), xline->originPoint());
}

TEST_F(RayTest, DrawsItsOwnPrimitiveThroughBasePlusDirection)
{
  OdStaticRxObject<RecordingWorldDraw> ray, xline;
  EXPECT_TRUE(make<OdDbRay>()->worldDraw(&ray));
  EXPECT_TRUE(make<OdDbXline>()->worldDraw(&xline));
  ASSERT_EQ(1u, ray.log.size());
  // The second point is the base plus the unit direction, 1 + 0.6 and 2 + 0.8, not the base plus
  // the (3,4,0) that was set.
  EXPECT_EQ("ray (1,2,0) (1.6,2.8,0)", ray.log[0]);
  ASSERT_EQ(1u, xline.log.size());
  EXPECT_EQ("xline (1,2,0) (1.6,2.8,0)", xline.log[0]);
}

TEST_F(RayTest, TransformMovesTheBaseAndKeepsTheDirectionUnit)
{
  OdDbRayPtr ray = make<OdDbRay>();
  OdGeMatrix3d m;
  m.setToScaling(3.0);
  // preMultBy makes the move act after the scaling: (1,2,0) becomes (3,6,0) and then (3,6,1). In
  // the other order z would end as 3.
  m.preMultBy(OdGeMatrix3d::translation(OdGeVector3d(0, 0, 1)));
  EXPECT_EQ(eOk, ray->transformBy(m));
  EXPECT_TRUE(ray->originPoint().isEqualTo(OdGePoint3d(3, 6, 1)));
  // Scaling alone would give (1.8, 2.4, 0), so the transform has to bring the direction back to
  // length 1.
  EXPECT_TRUE(ray->direction().isEqualTo(OdGeVector3d(0.6, 0.8, 0)));
}

TEST_F(RayTest, R12GetsNoRecordButALineFromTheBasePoint)
{
  // The DXF writer of R12 and older writes nothing for the class, not even the entity's part.
  OdDbRayPtr ray = make<OdDbRay>(true);
  TestFiling r12 = makeAsciiFiling(16);
  ray->writeDxfFields(r12.filer.get());
  EXPECT_EQ("", r12.bytes());
  TestFiling r2000 = makeAsciiFiling(23);
  ray->writeDxfFields(r2000.filer.get());
  EXPECT_NE(std::string::npos, r2000.bytes().find("AcDbRay"));

  // A save to R12 puts a line from the base point through base + direction in its place; a
  // save to 2000 keeps it.
  for (bool isRay : {true, false}) {
    SCOPED_TRACE(isRay ? "ray" : "xline");
    OdDbEntityPtr entity = isRay ? OdDbEntityPtr(make<OdDbRay>(true)) : OdDbEntityPtr(make<OdDbXline>(true));
    // The colour is a marker: finding 5 on the line later shows that it was carried over from the
    // replaced entity.
    entity->setColorIndex(5);
    const OdDbObjectId id = entity->objectId();
    OdDbObjectImpl::getImpl(entity)->prepareForSave(entity.get(), 0, 23);
    // The ray must still open as a ray, while for the construction line the same cast gives null.
    // This save comes first because the next one replaces the object.
    EXPECT_EQ(isRay, !OdDbRay::castFrom(id.openObject().get()).isNull());
    OdDbObjectImpl::getImpl(entity)->prepareForSave(entity.get(), 0, 16);
    // The line is found under the id of the entity it replaces, so references by id lead to the
    // line from then on.
    OdDbLinePtr line = OdDbLine::castFrom(id.openObject().get());
    ASSERT_FALSE(line.isNull());
    EXPECT_TRUE(line->startPoint().isEqualTo(OdGePoint3d(1, 2, 0)));
    EXPECT_TRUE(line->endPoint().isEqualTo(OdGePoint3d(1.6, 2.8, 0)));
    EXPECT_EQ(5, line->colorIndex());
  }
}
}  // namespace

}  // namespace odDbRayTestFile
}  // namespace
