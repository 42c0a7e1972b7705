// Tests of what the entities rely on in the geometry core: vector inequality, matrix scale
// tests, empty extents and the default tolerances of intervals and knot vectors.
#include "geometry/OdGeCircArc3d.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeInterval.h"
#include "geometry/OdGeKnotVector.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePlane.h"
#include "geometry/OdGePlaneOfPoints.h"
#include <cmath>
#include <gtest/gtest.h>

TEST(OdGeCoreServices, VectorInequalityByComponent)
{
  // Vectors compare with a tolerance: offsets of 5e-11 in all three components still count as
  // equal, while 2e-10 in a single one does not.
  EXPECT_FALSE(OdGeVector3d(1, 2, 3) != OdGeVector3d(1 + 5e-11, 2 - 5e-11, 3 + 5e-11));
  EXPECT_TRUE(OdGeVector3d(1, 2, 3) != OdGeVector3d(1, 2, 3 + 2e-10));
  // The part perpendicular to another vector.
  EXPECT_TRUE(OdGeVector3d(3, 4, 5).orthoProject(OdGeVector3d(0, 0, 2)).isEqualTo(OdGeVector3d(3, 4, 0)));
  // With a reference vector the angle is measured counter-clockwise about it over a full turn, so
  // -y lies at 270 degrees from x, not 90.
  EXPECT_NEAR(3 * M_PI / 2, OdGeVector3d::kXAxis.angleTo(-OdGeVector3d::kYAxis, OdGeVector3d::kZAxis), 1e-12);
}

TEST(OdGeCoreServices, MatrixScaleTests)
{
  const OdGeMatrix3d uniform = OdGeMatrix3d::rotation(0.3, OdGeVector3d::kZAxis) * OdGeMatrix3d::scaling(2.0);
  EXPECT_TRUE(uniform.isUniformlyScaledOrthogonal());
  EXPECT_NEAR(2.0, uniform.scale(), 1e-12);
  // Stretching one axis keeps the axes perpendicular but not equally long, so only the weaker test
  // passes. The scale reported is the longest axis, 3.
  const OdGeMatrix3d stretched = OdGeMatrix3d::scaling(1.0, 3.0, 1.0);
  EXPECT_FALSE(stretched.isUniformlyScaledOrthogonal());
  EXPECT_TRUE(stretched.isScaledOrthogonal());
  EXPECT_NEAR(3.0, stretched.scale(), 1e-12);
  EXPECT_NEAR(3.0, stretched.det(), 1e-12);
}

TEST(OdGeCoreServices, EmptyExtentsAndDefaultTolerances)
{
  // An empty box is inverted, with its minimum at 1e20 above its maximum at -1e20, and that is
  // what makes it invalid.
  const OdGeExtents3d box;
  EXPECT_EQ(1e20, box.minPoint().x);
  EXPECT_EQ(-1e20, box.maxPoint().z);
  EXPECT_FALSE(box.isValidExtents());
  EXPECT_EQ(1e-12, OdGeInterval().tolerance());
  EXPECT_EQ(1e-9, OdGeKnotVector().tolerance());
  const OdGePoint3d line[] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}};
  OdGePlane plane;
  // The result tells the failures apart: 13 for points on one line, which fix no plane, 12 for
  // points that do not share a plane, and 0 for success.
  EXPECT_EQ(13, odGeCalculatePlane(line, 3, plane));
  const OdGePoint3d bent[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 1}};
  // The first three points span z = 0 and the fourth lies 1 above it; without the fourth, the call
  // below succeeds.
  EXPECT_EQ(12, odGeCalculatePlane(bent, 4, plane));
  EXPECT_EQ(0, odGeCalculatePlane(bent, 3, plane));
}

TEST(OdGeCoreServices, CircArc3dForms)
{
  // The normal is given with length 2 and must come back as a unit vector. Without angles the arc
  // is a full circle.
  const OdGeCircArc3d circle(OdGePoint3d(1, 0, 0), OdGeVector3d(0, 0, 2), 3.0);
  EXPECT_TRUE(circle.normal().isEqualTo(OdGeVector3d::kZAxis));
  EXPECT_NEAR(2 * M_PI, circle.endAng() - circle.startAng(), 1e-12);
  // Angles count from the reference vector, here +y, so angle 0 is (0, 2, 0) and a quarter turn
  // about z leads to (-2, 0, 0).
  const OdGeCircArc3d arc(OdGePoint3d(), OdGeVector3d::kZAxis, OdGeVector3d::kYAxis, 2.0, 0, M_PI / 2);
  EXPECT_TRUE(arc.startPoint().isEqualTo(OdGePoint3d(0, 2, 0)));
  EXPECT_TRUE(arc.endPoint().isEqualTo(OdGePoint3d(-2, 0, 0), {1e-12, 1e-12}));
}
