// Plane and space geometry, the transformation stack and the spline fit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "glyphwright/util/gw_geom2.h"
#include "glyphwright/util/gw_geom3.h"
#include "glyphwright/util/gw_spline.h"

namespace {

const double kEps = 1e-9;

TEST(GwGeom2, BulgeArcs)
{
  double s[3] = {0, 0, 0}, e[3] = {2, 0, 0}, c[3], a1, a2, r;
  arc_from_bulge(s, e, 1, c, &a1, &a2, &r);
  EXPECT_NEAR(c[0], 1, kEps);
  EXPECT_NEAR(c[1], 0, kEps);
  EXPECT_NEAR(r, 1, kEps);
  EXPECT_NEAR(a1, 180, kEps);
  EXPECT_NEAR(a2, 0, kEps);
  arc_from_bulge(s, e, -1, c, &a1, &a2, &r);
  EXPECT_NEAR(c[0], 1, kEps);
  EXPECT_NEAR(a1, 0, kEps);
  EXPECT_NEAR(a2, 180, kEps);
  arc_from_bulge(s, e, 0.4142135623730950, c, &a1, &a2, &r);
  double span = a2 - a1;
  if (span < 0) span += 360;
  EXPECT_NEAR(span, 90, 1e-6);
  arc_from_bulge(s, s, 1, c, &a1, &a2, &r);  // no chord: no arc, no division by zero
  EXPECT_EQ(r, 0);
}

TEST(GwGeom2, AnglesTable)
{
  EXPECT_NEAR(angle_of(0, 0, 0, 0), GW_HALF_PI, kEps);
  EXPECT_NEAR(angle_of(0, 0, -1, 0), GW_PI, kEps);
  EXPECT_NEAR(angle_of(0, 0, -1, -1), 5 * GW_PI / 4, kEps);
  double a;
  angle_between(1, 1, 1, 1, &a);
  EXPECT_NEAR(a, GW_TWO_PI, kEps);
  angle_between(1, 0, 0, 1, &a);
  EXPECT_NEAR(a, GW_HALF_PI, kEps);
  angle_between(0, 1, 1, 0, &a);
  EXPECT_NEAR(a, 3 * GW_HALF_PI, kEps);
  sweep_about_centre(1, 1, 1, 1, 0, 0, &a);
  EXPECT_EQ(a, 0);
  sweep_about_centre(1, 0, 0, -1, 0, 0, &a);
  EXPECT_NEAR(a, 3 * GW_HALF_PI, kEps);
  EXPECT_NEAR(angle_deg(1, 0), 90, kEps);
  EXPECT_NEAR(angle_deg(-1, -1), 225, kEps);
  double d = 1000;
  wrap_deg_180(&d);
  EXPECT_NEAR(d, -80, kEps);
  d = 3000;
  wrap_deg_180(&d);
  EXPECT_NEAR(d, 1560, kEps);
  d = -30;
  norm_degrees(&d);
  EXPECT_NEAR(d, 330, kEps);
  d = 7;
  norm_radians(&d);
  EXPECT_NEAR(d, 7 - GW_TWO_PI, kEps);
}

TEST(GwGeom2, LinesAndCircles)
{
  double A, B, C;
  line_equation(0, 0, 0, 5, &A, &B, &C);
  EXPECT_EQ(A, 1);
  EXPECT_EQ(B, 0);
  EXPECT_EQ(C, 0);
  double x = 9, y = 9;
  double t = std::tan(0.05 / GW_DEG_PER_RAD);
  EXPECT_EQ(intersect_lines(0, 0, 10, 0, 0, 1, 10, 1 + 10 * t, &x, &y), 0);
  EXPECT_EQ(x, 9);
  EXPECT_EQ(intersect_lines(0, 0, 2, 2, 0, 2, 2, 0, &x, &y), 1);
  EXPECT_NEAR(x, 1, kEps);
  EXPECT_NEAR(y, 1, kEps);
  double p1[3] = {1, 0, 0}, p2[3] = {0, 1, 0}, p3[3] = {-1, 0, 0};
  EXPECT_EQ(circle_center_3pts(p1, p2, p3, &x, &y), 1);
  EXPECT_NEAR(x, 0, kEps);
  EXPECT_NEAR(y, 0, kEps);
  double q3[3] = {2, 0, 0}, q2[3] = {1.5, 0, 0};
  EXPECT_EQ(circle_center_3pts(p1, q2, q3, &x, &y), 0);

  double a[3] = {0, 0, 0}, b[3] = {10, 0, 0}, p[3] = {5, -3, 0}, fx, fy, along;
  int pos, side;
  EXPECT_NEAR(project_point_on_line(a, b, p, &fx, &fy, &pos, &side, &along), 3, kEps);
  EXPECT_NEAR(fx, 5, kEps);
  EXPECT_EQ(pos, 1);
  EXPECT_EQ(side, 2);
  double left[3] = {12, 1, 0};
  EXPECT_EQ(classify_point_line(a, b, left, &pos), 0);
  EXPECT_EQ(pos, 2);
}

TEST(GwGeom2, ExtentsAndPoints)
{
  double pts[6] = {1, 2, 3, -1, 5, 0};
  double mnx, mny, mnz = 77, mxx, mxy, mxz = 88;
  extents_of(pts, 2, &mnx, &mny, &mnz, &mxx, &mxy, &mxz, 1);
  EXPECT_EQ(mnx, -1);
  EXPECT_EQ(mxy, 5);
  EXPECT_EQ(mnz, 77);
  EXPECT_EQ(mxz, 88);
  extents_of(pts, 0, &mnx, &mny, &mnz, &mxx, &mxy, &mxz, 0);
  EXPECT_EQ(mnx, 1e30);
  EXPECT_EQ(mxz, -1e30);
  double u[3] = {1, 1, 0}, v[3] = {1 + 1e-11, 1, 5};
  EXPECT_EQ(same_point(u, v, 1), 1);
  EXPECT_EQ(same_point(u, v, 0), 0);
  int flags[3] = {1, 0, 0};
  EXPECT_EQ(first_free(flags, 3), 1);
  EXPECT_EQ(flags[1], 1);
}

TEST(GwGeom2, ChainSegmentsIntoLoop)
{
  // A square given out of order and with one segment reversed.
  double seg[] = {0, 0, 0, 1, 0, 0,   1, 1, 0, 0, 1, 0,   1, 0, 0, 1, 1, 0,   0, 0, 0, 0, 1, 0};
  double* pts = nullptr;
  int loops = 0;
  int* starts = nullptr;
  int n = chain_segments(seg, 4, &pts, &loops, &starts);
  ASSERT_EQ(n, 5);
  EXPECT_EQ(loops, 1);
  EXPECT_EQ(starts[0], 0);
  EXPECT_EQ(pts[3 * 4 + 0], 0);
  EXPECT_EQ(pts[3 * 4 + 1], 0);
  EXPECT_EQ(pts[3 * 2 + 0], 1);
  EXPECT_EQ(pts[3 * 2 + 1], 1);
  std::free(pts);
  std::free(starts);
}

TEST(GwGeom3, OcsAndRotations)
{
  double x[3];
  ocs_x_axis(0, 0, 1, x);
  EXPECT_EQ(x[0], 1);
  EXPECT_EQ(x[1], 0);
  ocs_x_axis(0, 0, -1, x);
  EXPECT_EQ(x[0], -1);
  ocs_x_axis(1, 0, 0, x);
  EXPECT_EQ(x[1], 1);
  double n[3] = {0, 0, -1}, p[3] = {1, 2, 3};
  ocs_to_wcs(n, p);
  EXPECT_NEAR(p[0], -1, kEps);
  EXPECT_NEAR(p[1], 2, kEps);
  EXPECT_NEAR(p[2], -3, kEps);
  double ox, oy, oz;
  rotate_about_axis(0, 0, 1, GW_HALF_PI, 0, 0, 0, 1, 0, 0, &ox, &oy, &oz);
  EXPECT_NEAR(ox, 0, 1e-15);
  EXPECT_EQ(oy, -1);
  double a;
  double u[3] = {1, 0, 0}, w[3] = {0, -1, 0};
  angle_about_axis(0, 0, 1, u, w, &a);
  EXPECT_NEAR(a, 3 * GW_HALF_PI, kEps);
  double zx = 0, zy = 0, zz = 0;
  EXPECT_EQ(normalize3(&zx, &zy, &zz), 0);
  EXPECT_EQ(zx, 1);
  EXPECT_EQ(zz, 1);
}

TEST(GwGeom3, MatricesAndStack)
{
  double m[16];
  identity4(m);
  m[4] = m[5] = m[6] = m[7] = 0;
  EXPECT_EQ(invert_matrix4(m), -1);
  double t[16], inv[16], prod[16];
  build_transform(2, 3, 4, 1, 2, 3, 0.3, 0.2, 0.1, t);
  copy_matrix4(t, inv);
  ASSERT_EQ(invert_matrix4(inv), 0);
  mul_matrix4(t, inv, prod);
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(prod[i], i % 5 == 0 ? 1 : 0, 1e-12);

  reset_transforms();
  set_transform(2, 2, 2, 1, 0, 0, 0, 0, 0, 0);
  double p[3] = {1, 1, 1};
  transform_point(p);
  EXPECT_NEAR(p[0], 3, kEps);
  EXPECT_NEAR(p[1], 2, kEps);
  set_transform(1, 1, 1, 0, 1, 0, 0, 0, 0, 1);
  double q[3] = {1, 1, 1};
  transform_point(q);
  EXPECT_NEAR(q[0], 3, kEps);
  EXPECT_NEAR(q[1], 4, kEps);
  EXPECT_NEAR(q[2], 2, kEps);
  pop_transform();
  double r[3] = {1, 1, 1};
  transform_point(r);
  EXPECT_NEAR(r[1], 2, kEps);
  reset_transforms();
  EXPECT_EQ(pop_double(), 0);
  EXPECT_EQ(pop_flag(), 0);
  for (int i = 0; i < 40; ++i) push_transform();  // deeper than the stacks: no overrun
  for (int i = 0; i < 40; ++i) pop_transform();
  reset_transforms();
}

TEST(GwSpline, TwoPointFit)
{
  double P[6] = {0, 0, 0, 3, 0, 0}, C[12], knots[8], t[3] = {1, 0, 0};
  EXPECT_EQ(fit_cubic_spline(3, P, C, 2, t, t, knots), 4);
  const double expected[4] = {0, 1, 2, 3};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(C[3 * i], expected[i], kEps);
  const double k[8] = {0, 0, 0, 0, 3, 3, 3, 3};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(knots[i], k[i]);
}

TEST(GwSpline, ThreeCollinearPoints)
{
  double P[9] = {0, 0, 0, 2, 0, 0, 4, 0, 0}, C[15], knots[9], t[3] = {1, 0, 0};
  EXPECT_EQ(fit_cubic_spline(3, P, C, 3, t, t, knots), 5);
  const double k[9] = {0, 0, 0, 0, 2, 4, 4, 4, 4};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(knots[i], k[i]);
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(C[3 * i + 1], 0, kEps);
    EXPECT_NEAR(C[3 * i + 2], 0, kEps);
  }
  // The fitted curve passes through the middle point.
  double N[4];
  int span = find_knot_span(5, 3, 2, knots);
  ASSERT_EQ(basis_functions(span, 3, 2, knots, N), 1);
  double x = 0;
  for (int j = 0; j < 4; ++j) x += N[j] * C[3 * (span - 3 + j)];
  EXPECT_NEAR(x, 2, 1e-9);
}

TEST(GwSpline, SpanAndBasis)
{
  const double k[9] = {0, 0, 0, 0, 1, 2, 2, 2, 2};
  EXPECT_EQ(find_knot_span(5, 3, 1.5, k), 4);
  EXPECT_EQ(find_knot_span(5, 3, 0.5, k), 3);
  double N[4];
  basis_functions(4, 3, 1.0, k, N);
  EXPECT_NEAR(N[0] + N[1] + N[2] + N[3], 1, 1e-12);
  EXPECT_NEAR(N[0], 0.25, 1e-12);
  EXPECT_EQ(N[3], 0);
  basis_functions(find_knot_span(4, 3, 2.0, k), 3, 2.0, k, N);  // the end knot, highest index 4
  EXPECT_NEAR(N[0] + N[1] + N[2] + N[3], 1, 1e-12);
  EXPECT_EQ(N[0], 0);
  gw_curve_flags c{0xF0};
  set_curve_flags(&c, 1, 0, 1);
  EXPECT_EQ(c.flags, 0xF5);
  int b0, b1, b2;
  get_curve_flags(&c, &b0, &b1, &b2);
  EXPECT_EQ(b0, 1);
  EXPECT_EQ(b1, 0);
  EXPECT_EQ(b2, 4);
}

}  // namespace
