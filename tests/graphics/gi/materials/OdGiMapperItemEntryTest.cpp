// The mapper item entry: the planar default, an entity record over a material's, box, cylinder
// and sphere rules with the seam mended face by face, flat object extents, copies.
#include <gtest/gtest.h>
#include <cmath>
#include "graphics/gi/materials/OdGiMapperItemEntry.h"
#include "graphics/gi/materials/OdGiNoiseGenerator.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "tests/graphics/GraphicsTestSupport.h"

namespace
{
namespace mapperItemEntryTestFile
{
// Checks how one mapper entry turns points into texture coordinates and how it merges two mapping
// records. The entries come from newEntry() and the mappings from record(), which go in through
// setMapper(). The rule test then calls updateTransforms() and asks for coordinates one triangle
// or one vertex list at a time. The expected values are worked out by hand from the points. Both
// tests hold a GraphicsKitScope before they make an entry and keep it to their end.
OdGiMapperItemEntryPtr newEntry() { return madeByClass<OdGiMapperItemEntry>(); }

// Sets the five fields these tests vary. Projection, tilings and auto transform are plain integers
// of one type, so swapped arguments would still compile.
OdGiMapperData record(OdInt32 projection, OdInt32 u, OdInt32 v, OdInt32 autoTransform, const OdGeMatrix3d& m)
{
  OdGiMapperData r;
  r.projection = projection;
  r.uTiling = u;
  r.vTiling = v;
  r.autoTransform = autoTransform;
  r.transform = m;
  return r;
}

TEST(MapperItemEntry, ANewEntryMapsPlanarAndAnEntityRecordTakesTheMaterialsKinds)
{
  GraphicsKitScope kit;
  OdGiMapperItemEntryPtr entry = newEntry();
  ASSERT_FALSE(entry.isNull());
  const OdGePoint3d shell[4] = {OdGePoint3d(0, 0, 5), OdGePoint3d(2, 0, 5), OdGePoint3d(2, 3, 5), OdGePoint3d(0, 3, 5)};
  // A face is its vertex count followed by that many indices, so the list length passed below is 5
  // although the shell has 4 vertices.
  const OdInt32 faces[5] = {4, 0, 1, 2, 3};
  OdGePoint2d uv[4];
  // No mapper has been set and no normals are given, so this is the default mapping: x and y pass
  // through unchanged and the constant z of 5 has no effect.
  entry->computeTextureCoords(4, shell, uv, 5, faces, OdGiMapperItemEntry::kShellFaces, nullptr, nullptr, nullptr);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(OdGePoint2d(shell[i].x, shell[i].y), uv[i]) << i;
  EXPECT_TRUE(entry->dependsOnVertices());

  const OdGeMatrix3d t = OdGeMatrix3d::translation(OdGeVector3d(1, 2, 3));
  const OdGeMatrix3d m = OdGeMatrix3d::translation(OdGeVector3d(0.5, 0, 0));
  // The zeros in the first record give way to the second record's sphere, 4, 3 and object. The
  // transforms are not merged: mapper() keeps m from the second, while t from the first comes back
  // inverted as vertexTransform().
  entry->setMapper(record(0, 0, 0, 0, t), record(OdGiMapperItemEntry::kSphere, 4, 3, OdGiMapperItemEntry::kObject, m));
  EXPECT_EQ(OdGiMapperItemEntry::kSphere, entry->mapper().projection);
  EXPECT_EQ(4, entry->mapper().uTiling);
  EXPECT_EQ(3, entry->mapper().vTiling);
  EXPECT_EQ(OdGiMapperItemEntry::kObject, entry->mapper().autoTransform);
  EXPECT_TRUE(entry->mapper().transform.isEqualTo(m));
  EXPECT_TRUE(entry->vertexTransform().isEqualTo(t.inverse()));
  EXPECT_TRUE(entry->hasEntityMapper());
  EXPECT_FALSE(entry->dependsOnVertices());
  EXPECT_TRUE(entry->dependsOnObject());

  // A flat box keeps a height scale of 1.
  entry->setAutoObjectExtents(OdGeExtents3d(OdGePoint3d(1, 1, 4), OdGePoint3d(3, 5, 4)));
  // The extents measure 3 - 1 = 2, 5 - 1 = 4 and 4 - 4 = 0. The zero becomes 1, because a zero
  // axis would leave a matrix that cannot be inverted.
  const OdGeMatrix3d& box = entry->autoObjectMatrix();
  EXPECT_NEAR(2.0, box.getCsXAxis().length(), 1e-12);
  EXPECT_NEAR(4.0, box.getCsYAxis().length(), 1e-12);
  EXPECT_NEAR(1.0, box.getCsZAxis().length(), 1e-12);
  // A copy takes everything; another class is refused.
  OdGiMapperItemEntryPtr copy = newEntry();
  copy->copyFrom(entry.get());
  EXPECT_EQ(OdGiMapperItemEntry::kSphere, copy->mapper().projection);
  EXPECT_TRUE(copy->hasEntityMapper());
  try {
    // The source is a real object of another class, so it is the class that gets refused and not a
    // null pointer.
    copy->copyFrom(odGiCreateNoiseGenerator(1).get());
    ADD_FAILURE() << "nothing was taken for an entry";
  } catch (const OdError& e) {
    EXPECT_EQ(eNotApplicable, e.code());
  }
}

TEST(MapperItemEntry, BoxCylinderAndSphereRules)
{
  GraphicsKitScope kit;
  OdGiMapperItemEntryPtr entry = newEntry();
  ASSERT_FALSE(entry.isNull());
  // The points lie in the plane y = 0, yet the normal handed in picks the box side. The same
  // triangle can therefore be mapped with two different normals below.
  const OdGePoint3d triangle[3] = {OdGePoint3d(0.25, 0, 0.5), OdGePoint3d(0.75, 0, 0.5), OdGePoint3d(0.25, 0, 0.9)};
  OdGePoint2d uv[3];
  // Box: a face towards -Y gives (1 - x, z); a normal (1, 1, 0) goes to the X axis.
  entry->setMapper(record(OdGiMapperItemEntry::kBox, 1, 1, OdGiMapperItemEntry::kNone, OdGeMatrix3d::kIdentity));
  entry->updateTransforms();
  entry->computeTriangleCoords(triangle, OdGeVector3d(0, -1, 0), uv);
  // For the first corner, 1 - 0.25 = 0.75 and z stays 0.5.
  EXPECT_EQ(OdGePoint2d(0.75, 0.5), uv[0]);
  EXPECT_EQ(OdGePoint2d(0.25, 0.5), uv[1]);
  entry->computeTriangleCoords(triangle, OdGeVector3d(1, 1, 0), uv);
  EXPECT_EQ(OdGePoint2d(0.0, 0.5), uv[0]) << "(y, z)";

  // Cylinder: a quad across the seam behind the axis is mended, one away from it is not.
  entry->setMapper(record(OdGiMapperItemEntry::kCylinder, 1, 1, OdGiMapperItemEntry::kNone, OdGeMatrix3d::kIdentity));
  entry->updateTransforms();
  const double a = 0.3;   // radians each side of the +X axis, where u is 0 and 1
  // The quad's corners sit at angles -0.3 and 0.3, at heights 0 and 1. Its raw u values are about
  // 0.952 and 0.048, which would run the texture backwards over most of its width. Adding 1 to the
  // smaller gives 1.048, and the quad spans only about 0.095.
  const OdGePoint3d seam[4] = {OdGePoint3d(std::cos(-a), std::sin(-a), 0), OdGePoint3d(std::cos(a), std::sin(a), 0),
                               OdGePoint3d(std::cos(a), std::sin(a), 1), OdGePoint3d(std::cos(-a), std::sin(-a), 1)};
  const OdInt32 quad[5] = {4, 0, 1, 2, 3};
  const OdGeVector3d sideNormal(1, 0, 0);
  OdGePoint2d out[4];
  entry->computeTextureCoords(4, seam, out, 5, quad, OdGiMapperItemEntry::kShellFaces, &sideNormal, nullptr, nullptr);
  const double low = 1.0 - a / (2 * 3.141592653589793), high = 1.0 + a / (2 * 3.141592653589793);
  EXPECT_NEAR(low, out[0].x, 1e-12);
  EXPECT_NEAR(high, out[1].x, 1e-12) << "moved past 1";
  EXPECT_NEAR(1.0, out[2].y, 1e-12);
  // These corners lie around the -X axis, where u is about 0.469 and 0.531. They are already
  // neighbours, so a needless shift by 1 would push one past the limit checked below.
  const OdGePoint3d away[4] = {OdGePoint3d(-1, 0.2, 0), OdGePoint3d(-1, -0.2, 0), OdGePoint3d(-1, -0.2, 1),
                               OdGePoint3d(-1, 0.2, 1)};
  entry->computeTextureCoords(4, away, out, 5, quad, OdGiMapperItemEntry::kShellFaces, &sideNormal, nullptr, nullptr);
  EXPECT_LT(out[0].x, 1.0);
  EXPECT_LT(out[1].x, 1.0);

  // Sphere: the poles.
  entry->setMapper(record(OdGiMapperItemEntry::kSphere, 1, 1, OdGiMapperItemEntry::kNone, OdGeMatrix3d::kIdentity));
  entry->updateTransforms();
  // At a pole x and y are both 0, so the angle around the axis is undefined and u is pinned to
  // 0.5. The third point only completes the triangle and its result is not checked.
  const OdGePoint3d poles[3] = {OdGePoint3d(0, 0, 1), OdGePoint3d(0, 0, -1), OdGePoint3d(1, 0, 0)};
  entry->computeTextureCoords(3, poles, uv, 0, nullptr, OdGiMapperItemEntry::kTriangles, nullptr, nullptr, nullptr);
  EXPECT_NEAR(0.5, uv[0].x, 1e-12);
  EXPECT_NEAR(1.0, uv[0].y, 1e-12);
  EXPECT_NEAR(0.5, uv[1].x, 1e-12);
  EXPECT_NEAR(0.0, uv[1].y, 1e-12);
}
}  // namespace mapperItemEntryTestFile
}  // namespace
