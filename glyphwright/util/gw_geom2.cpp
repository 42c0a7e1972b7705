// Plane geometry and angles.
#include "glyphwright/util/gw_geom2.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

void wrap_rad_2pi(double* a)
{
  if (!std::isfinite(*a)) return;
  *a = std::fmod(*a, GW_TWO_PI);  // whole turns only: the result keeps its sign
}

void wrap_degrees_360(double* a, int inclusive)
{
  if (!std::isfinite(*a)) return;
  double r = std::fmod(*a, 360.0);
  if (inclusive && r == 0.0 && *a != 0.0) r = *a > 0 ? 360.0 : -360.0;
  *a = r;
}

void norm_degrees(double* a)
{
  if (!std::isfinite(*a)) return;
  double r = std::fmod(*a, 360.0);
  if (r < 0) r += 360.0;
  if (r >= 360.0) r = 0.0;
  *a = r;
}

void norm_radians(double* a)
{
  if (!std::isfinite(*a)) return;
  double r = std::fmod(*a, GW_TWO_PI);
  if (r < 0) r += GW_TWO_PI;
  if (r >= GW_TWO_PI) r = 0.0;
  *a = r;
}

void wrap_deg_180(double* a)
{
  for (int i = 0; i < 4 && *a > 180.0; ++i) *a -= 360.0;
  for (int i = 0; i < 4 && *a < -180.0; ++i) *a += 360.0;
}

void wrap_rad_pi(double* a)
{
  for (int i = 0; i < 4 && *a > GW_PI; ++i) *a -= GW_TWO_PI;
  for (int i = 0; i < 4 && *a < -GW_PI; ++i) *a += GW_TWO_PI;
}

double distance2(double x1, double y1, double x2, double y2)
{
  double d = (x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1);
  return d < 1e-50 ? 0.0 : std::sqrt(d);
}

double distance3(double x1, double y1, double z1, double x2, double y2, double z2)
{
  return std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1) + (z2 - z1) * (z2 - z1));
}

double distance3_pts(const double* a, const double* b)
{
  return distance3(a[0], a[1], a[2], b[0], b[1], b[2]);
}

double angle_of(double x1, double y1, double x2, double y2)
{
  double dx = x2 - x1, dy = y2 - y1;
  if (std::fabs(dx) < 1e-6) return dy < 0 ? -GW_HALF_PI : GW_HALF_PI;
  if (std::fabs(dy) < 1e-6) return dx < 0 ? GW_PI : 0.0;
  double a = std::atan(dy / dx);
  return dx < 0 ? a + GW_PI : a;
}

double angle_deg(double dy, double dx)
{
  if (std::fabs(dx) < 1e-10) return dy < 0 ? -90.0 : 90.0;
  double a = std::atan(dy / dx) * GW_DEG_PER_RAD;
  return dx < 0 ? a + 180.0 : a;
}

void polar_of(double x1, double y1, double x2, double y2, double* length, double* angle)
{
  double dx = x2 - x1, dy = y2 - y1;
  double l = std::sqrt(dx * dx + dy * dy);
  if (l < 1e-10) {
    *length = 0;
    *angle = 0;
    return;
  }
  double c = dx / l;
  if (c > 1) c = 1;
  if (c < -1) c = -1;
  double a = std::acos(c);
  *length = l;
  *angle = dy < 0 ? -a : a;
}

void polar_of3(const double* p1, const double* p2, double* length, double* angle)
{
  polar_of(p1[0], p1[1], p2[0], p2[1], length, angle);
}

void sweep_about_centre(double x1, double y1, double x2, double y2, double cx, double cy, double* sweep)
{
  if (std::fabs(x1 - x2) < 1e-10 && std::fabs(y1 - y2) < 1e-10) {
    *sweep = 0;
    return;
  }
  double l, a1, a2;
  polar_of(cx, cy, x1, y1, &l, &a1);
  polar_of(cx, cy, x2, y2, &l, &a2);
  if (a2 < 0) a2 += GW_TWO_PI;
  double d = a2 - a1;
  if (d < 0) d += GW_TWO_PI;
  else if (d > GW_TWO_PI) d -= GW_TWO_PI;
  *sweep = d;
}

void sweep_about_centre3(const double* p1, const double* p2, const double* c, double* sweep)
{
  sweep_about_centre(p1[0], p1[1], p2[0], p2[1], c[0], c[1], sweep);
}

void angle_between(double x1, double y1, double x2, double y2, double* out)
{
  if (x1 == x2 && y1 == y2) {
    *out = GW_TWO_PI;
    return;
  }
  double a1 = angle_of(0, 0, x1, y1), a2 = angle_of(0, 0, x2, y2);
  wrap_rad_2pi(&a1);
  wrap_rad_2pi(&a2);
  double d = a2 - a1;
  wrap_rad_2pi(&d);
  if (d < 0) d += GW_TWO_PI;
  *out = d;
}

void angle_between_at(double x1, double y1, double x2, double y2, double cx, double cy, double* out)
{
  angle_between(x1 - cx, y1 - cy, x2 - cx, y2 - cy, out);
}

int arc_turn(double a1, double a2, double a3, double* out)
{
  wrap_rad_pi(&a1);
  wrap_rad_pi(&a2);
  wrap_rad_pi(&a3);
  double d1 = a1 - a3, d2 = a2 - a3;
  wrap_rad_pi(&d1);
  wrap_rad_pi(&d2);
  *out = d2 - d1;
  return d1 < 0 ? 1 : 0;
}

int within_angle(double a1, double a2, double tolerance)
{
  wrap_rad_pi(&a1);
  wrap_rad_pi(&a2);
  return std::fabs(a1 - a2) <= tolerance ? 1 : 0;
}

void rotate_by(double x, double y, double angle, double* xo, double* yo)
{
  double c = std::cos(angle), s = std::sin(angle);
  *xo = x * c - y * s;
  *yo = x * s + y * c;
}

void rotate_xy(double* x, double* y, double angle)
{
  rotate_by(*x, *y, angle, x, y);
}

double copy_sign(double value, double sign_source)
{
  double m = std::fabs(value);
  return sign_source < 0 ? -m : m;
}

void arc_from_bulge(const double* start, const double* end, double bulge, double* centre, double* start_angle,
                    double* end_angle, double* radius)
{
  const double* p = start;
  const double* q = end;
  if (bulge < 0) {
    p = end;
    q = start;
    bulge = -bulge;
  }
  double h = distance2(p[0], p[1], q[0], q[1]) / 2;
  if (h <= 0 || bulge == 0) {
    // A zero chord or a straight segment has no arc: a point circle at the start.
    centre[0] = p[0];
    centre[1] = p[1];
    *radius = 0;
    *start_angle = *end_angle = 0;
    return;
  }
  double e = 2 * std::atan(h / (bulge * h)) - GW_HALF_PI;
  double r = h / std::cos(e);
  double g = angle_of(q[0], q[1], p[0], p[1]) - e;
  wrap_rad_2pi(&g);
  centre[0] = q[0] + r * std::cos(g);
  centre[1] = q[1] + r * std::sin(g);
  *radius = r;
  *start_angle = angle_deg(p[1] - centre[1], p[0] - centre[0]);
  *end_angle = angle_deg(q[1] - centre[1], q[0] - centre[0]);
}

static void foot_and_side(const double* a, const double* b, const double* p, double* t, double* s, double* h)
{
  double bx = b[0] - a[0], by = b[1] - a[1];
  double h2 = bx * bx + by * by;
  *h = std::sqrt(h2);
  if (h2 == 0) {
    *t = 0;
    *s = 0;
    return;
  }
  *t = ((p[0] - a[0]) * bx + (p[1] - a[1]) * by) / h2;
  *s = ((a[1] - p[1]) * bx - (a[0] - p[0]) * by) / h2;
}

static int position_of(double t)
{
  return t < 0 ? 0 : (t <= 1 ? 1 : 2);
}

static int side_of(double s)
{
  return s < -1e-10 ? 0 : (s > 1e-10 ? 2 : 1);
}

double project_point_on_line(const double* a, const double* b, const double* p, double* fx, double* fy, int* position,
                             int* side, double* along)
{
  double t, s, h;
  foot_and_side(a, b, p, &t, &s, &h);
  *fx = a[0] + t * (b[0] - a[0]);
  *fy = a[1] + t * (b[1] - a[1]);
  *position = position_of(t);
  *side = side_of(s);
  *along = std::fabs(h * t);
  return std::fabs(h * s);
}

int classify_point_line(const double* a, const double* b, const double* p, int* position)
{
  double t, s, h;
  foot_and_side(a, b, p, &t, &s, &h);
  *position = position_of(t);
  return side_of(s);
}

void line_equation(double x1, double y1, double x2, double y2, double* a, double* b, double* c)
{
  double A = y2 - y1, B = x1 - x2;
  if (std::fabs(A) < 1e-5) A = 0;
  if (std::fabs(B) < 1e-5) B = 0;
  if (A == 0 && B == 0) {
    B = 1;
  } else {
    double m = std::fmax(std::fabs(A), std::fabs(B));
    A /= m;
    B /= m;
  }
  *a = A;
  *b = B;
  *c = -(x1 * A + y1 * B);
}

void perpendicular_line(double a, double b, double x, double y, double* ao, double* bo, double* co)
{
  *ao = -b;
  *bo = a;
  *co = -(x * *ao + y * *bo);
}

void angle_between_normals(double a1, double b1, double a2, double b2, double* out)
{
  double d = a1 * a2 + b1 * b2;
  *out = std::fabs(d) < 1e-16 ? GW_HALF_PI : std::atan(std::fabs((a1 * b2 - a2 * b1) / d));
}

int intersect_line_equations(double a1, double b1, double c1, double a2, double b2, double c2, double* x, double* y)
{
  double ang;
  angle_between_normals(a1, b1, a2, b2, &ang);
  if (!(ang * GW_DEG_PER_RAD > 0.1)) return 0;
  double d = a1 * b2 - b1 * a2;
  *x = (b1 * c2 - b2 * c1) / d;
  *y = (a2 * c1 - a1 * c2) / d;
  return 1;
}

int intersect_lines(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4, double* x,
                    double* y)
{
  double a1, b1, c1, a2, b2, c2;
  line_equation(x1, y1, x2, y2, &a1, &b1, &c1);
  line_equation(x3, y3, x4, y4, &a2, &b2, &c2);
  return intersect_line_equations(a1, b1, c1, a2, b2, c2, x, y);
}

int circle_center_3pts(const double* p1, const double* p2, const double* p3, double* x, double* y)
{
  double a1, b1, c1, a2, b2, c2, pa1, pb1, pc1, pa2, pb2, pc2;
  line_equation(p1[0], p1[1], p2[0], p2[1], &a1, &b1, &c1);
  line_equation(p2[0], p2[1], p3[0], p3[1], &a2, &b2, &c2);
  perpendicular_line(a1, b1, (p1[0] + p2[0]) / 2, (p1[1] + p2[1]) / 2, &pa1, &pb1, &pc1);
  perpendicular_line(a2, b2, (p2[0] + p3[0]) / 2, (p2[1] + p3[1]) / 2, &pa2, &pb2, &pc2);
  return intersect_line_equations(pa1, pb1, pc1, pa2, pb2, pc2, x, y);
}

void extents_of(const double* pts, int count, double* min_x, double* min_y, double* min_z, double* max_x,
                double* max_y, double* max_z, int flat)
{
  *min_x = *min_y = 1e30;
  *max_x = *max_y = -1e30;
  if (!flat) {
    *min_z = 1e30;
    *max_z = -1e30;
  }
  for (int i = 0; i < count; ++i) {
    const double* p = pts + 3 * i;
    *min_x = std::fmin(*min_x, p[0]);
    *min_y = std::fmin(*min_y, p[1]);
    *max_x = std::fmax(*max_x, p[0]);
    *max_y = std::fmax(*max_y, p[1]);
    if (!flat) {
      *min_z = std::fmin(*min_z, p[2]);
      *max_z = std::fmax(*max_z, p[2]);
    }
  }
}

int same_point_xyz(double x1, double y1, double z1, double x2, double y2, double z2, int ignore_z)
{
  return std::fabs(x1 - x2) < 1e-10 && std::fabs(y1 - y2) < 1e-10 && (ignore_z || std::fabs(z1 - z2) < 1e-10);
}
int same_point(const double* a, const double* b, int ignore_z)
{
  return same_point_xyz(a[0], a[1], a[2], b[0], b[1], b[2], ignore_z);
}
int near_point_xyz(double x1, double y1, double z1, double x2, double y2, double z2, int ignore_z)
{
  return std::fabs(x1 - x2) < 1e-6 && std::fabs(y1 - y2) < 1e-6 && (ignore_z || std::fabs(z1 - z2) < 1e-6);
}
int near_point(const double* a, const double* b, int ignore_z)
{
  return near_point_xyz(a[0], a[1], a[2], b[0], b[1], b[2], ignore_z);
}
int same_point2_xy(double x1, double y1, double x2, double y2)
{
  return std::fabs(x1 - x2) < 1e-10 && std::fabs(y1 - y2) < 1e-10;
}
int same_point2(const double* a, const double* b)
{
  return same_point2_xy(a[0], a[1], b[0], b[1]);
}

int first_free(int* flags, int count)
{
  for (int i = 0; i < count; ++i)
    if (flags[i] == 0) {
      flags[i] = 1;
      return i;
    }
  return -1;
}

int chain_segments(const double* seg, int count, double** points_out, int* loop_count, int** loop_starts)
{
  *points_out = nullptr;
  *loop_starts = nullptr;
  *loop_count = 0;
  if (count <= 0) return 0;
  double* pts = static_cast<double*>(std::calloc(size_t(count) * 9, sizeof(double)));
  int* used = static_cast<int*>(std::calloc(size_t(count), sizeof(int)));
  int* starts = static_cast<int*>(std::calloc(size_t(count) + 1, sizeof(int)));
  if (!pts || !used || !starts) {
    std::free(pts);
    std::free(used);
    std::free(starts);
    return 0;
  }
  int n = 0;
  int loops = 0;
  int seed;
  // Each loop starts with the first unused segment; an open chain ends where no segment
  // continues it, and the next chain starts behind it (its closing point is kept).
  while ((seed = first_free(used, count)) >= 0) {
    int first = n;
    starts[loops] = first;
    std::memcpy(pts + 3 * n++, seg + 6 * seed, 3 * sizeof(double));
    std::memcpy(pts + 3 * n++, seg + 6 * seed + 3, 3 * sizeof(double));
    bool closed = false;
    for (bool grew = true; grew && !closed;) {
      grew = false;
      for (int i = seed + 1; i < count; ++i) {
        if (used[i]) continue;
        const double* a = seg + 6 * i;
        const double* b = a + 3;
        const double* last = pts + 3 * (n - 1);
        const double* far = nullptr;
        if (same_point2(a, last)) far = b;
        else if (same_point2(b, last)) far = a;
        if (!far) continue;
        used[i] = 1;
        std::memcpy(pts + 3 * n++, far, 3 * sizeof(double));
        grew = true;
        if (same_point2(far, pts + 3 * first)) {
          std::memcpy(pts + 3 * (n - 1), pts + 3 * first, 3 * sizeof(double));
          closed = true;
        }
        break;
      }
    }
    ++loops;
  }
  std::free(used);
  *points_out = pts;
  *loop_count = loops;
  *loop_starts = starts;
  return n;
}
