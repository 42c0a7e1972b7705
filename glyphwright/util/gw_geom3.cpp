// Space geometry and the transformation stack.
#include "glyphwright/util/gw_geom3.h"

#include <cmath>
#include <cstring>

static const double kPi = 3.141592653589793;
static const double kTwoPi = 6.283185307179586;
static const double kDeg = 57.29577951308232;

// Transformation state and its stacks.
struct gw_transform_state {
  double current[16];      // applied by transform_point
  double last_built[16];   // the last transformation built
  double inverse[16];      // inverse of the accumulated one
  double accumulated[16];  // product of the chain
  int active;              // a transformation is in force
  int set;                 // the current level has set one
  double doubles[2048];    // matrix stack: 64 values per level
  int double_count;
  int flags[128];          // flag stack
  int flag_count;
};
static gw_transform_state s_tf = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1},
                                  {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1},
                                  {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1},
                                  {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1},
                                  0, 0, {0}, 0, {0}, 0};

double dot3(const double* a, const double* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

void cross3(const double* a, const double* b, double* x, double* y, double* z)
{
  double rx = a[1] * b[2] - a[2] * b[1], ry = a[2] * b[0] - a[0] * b[2], rz = a[0] * b[1] - a[1] * b[0];
  *x = rx;
  *y = ry;
  *z = rz;
}

void snap_unit(double* x, double* y, double* z)
{
  double* v[3] = {x, y, z};
  for (double* c : v) {
    if (std::fabs(*c) < 1e-20) *c = 0;
    if (std::fabs(*c - 1) < 1e-20) *c = 1;
    if (std::fabs(*c + 1) < 1e-20) *c = -1;
  }
}

int normalize3(double* x, double* y, double* z)
{
  double l2 = *x * *x + *y * *y + *z * *z;
  if (!(l2 > 0)) {
    *x = *y = *z = 1;
    return 0;
  }
  double l = std::sqrt(l2);
  *x /= l;
  *y /= l;
  *z /= l;
  snap_unit(x, y, z);
  return 1;
}

void angle_between3(const double* a, const double* b, double* out)
{
  double d = dot3(a, b);
  *out = d >= 1 ? 0 : (d <= -1 ? kPi : std::acos(d));
}

void axis_rotation_matrix(double x, double y, double z, double angle, double* m)
{
  double c = std::cos(angle), s = std::sin(angle), t = 1 - c;
  m[0] = c + x * x * t;     m[1] = x * y * t - z * s; m[2] = x * z * t + y * s;
  m[3] = x * y * t + z * s; m[4] = c + y * y * t;     m[5] = y * z * t - x * s;
  m[6] = x * z * t - y * s; m[7] = y * z * t + x * s; m[8] = c + z * z * t;
}

void apply_matrix3(const double* m, double x, double y, double z, double* out)
{
  double r0 = m[0] * x + m[1] * y + m[2] * z, r1 = m[3] * x + m[4] * y + m[5] * z, r2 = m[6] * x + m[7] * y + m[8] * z;
  out[0] = r0;
  out[1] = r1;
  out[2] = r2;
}

void rotate_point_matrix(const double* m, const double* c, const double* p, double* out)
{
  double r[3];
  apply_matrix3(m, p[0] - c[0], p[1] - c[1], p[2] - c[2], r);
  out[0] = c[0] + r[0];
  out[1] = c[1] + r[1];
  out[2] = c[2] + r[2];
}

void rotate_about_axis(double ax, double ay, double az, double angle, double cx, double cy, double cz, double px,
                       double py, double pz, double* ox, double* oy, double* oz)
{
  double m[9], c[3] = {cx, cy, cz}, p[3] = {px, py, pz}, r[3];
  axis_rotation_matrix(ax, ay, az, -angle, m);
  rotate_point_matrix(m, c, p, r);
  snap_unit(&r[0], &r[1], &r[2]);
  *ox = r[0];
  *oy = r[1];
  *oz = r[2];
}

void rotate_in_place(double ax, double ay, double az, double angle, double* x, double* y, double* z)
{
  rotate_about_axis(ax, ay, az, angle, 0, 0, 0, *x, *y, *z, x, y, z);
}

void rotate_x_then_z(double* p, double angle_z, double angle_x)
{
  double m[9];
  axis_rotation_matrix(1, 0, 0, angle_x, m);
  apply_matrix3(m, p[0], p[1], p[2], p);
  axis_rotation_matrix(0, 0, 1, angle_z, m);
  apply_matrix3(m, p[0], p[1], p[2], p);
}

int ocs_x_axis(double nx, double ny, double nz, double* out)
{
  if (std::fabs(nx) < 1.0 / 64 && std::fabs(ny) < 1.0 / 64) {
    out[0] = nz;
    out[1] = 0;
    out[2] = -nx;
  } else {
    out[0] = -ny;
    out[1] = nx;
    out[2] = 0;
  }
  return normalize3(&out[0], &out[1], &out[2]);
}

void arbitrary_axis(double* out, const double* n)
{
  ocs_x_axis(n[0], n[1], n[2], out);
}

static bool differs(const double* a, const double* b)
{
  return std::fabs(a[0] - b[0]) > 0.005 || std::fabs(a[1] - b[1]) > 0.005 || std::fabs(a[2] - b[2]) > 0.005;
}

void orientation_angles(const double* normal, const double* x_axis, double* spin, double* tilt)
{
  const double z[3] = {0, 0, 1}, x[3] = {1, 0, 0};
  angle_between3(normal, z, tilt);
  angle_between3(x_axis, x, spin);
  double p[3] = {0, 0, 1};
  rotate_x_then_z(p, *spin, *tilt);
  if (differs(p, normal)) *spin = kTwoPi - *spin;
}

void angle_about_axis(double ax, double ay, double az, const double* u, const double* w, double* out)
{
  double a[3] = {u[0], u[1], u[2]}, b[3] = {w[0], w[1], w[2]};
  normalize3(&a[0], &a[1], &a[2]);
  normalize3(&b[0], &b[1], &b[2]);
  double ang;
  angle_between3(a, b, &ang);
  double r[3];
  rotate_about_axis(ax, ay, az, ang, 0, 0, 0, b[0], b[1], b[2], &r[0], &r[1], &r[2]);
  if (differs(r, a)) ang = kTwoPi - ang;
  if (ang >= kTwoPi) ang -= kTwoPi;
  *out = ang;
}

void euler_from_orientation(const double* normal, double spin, double tilt, double rotation_deg, double* x_deg,
                            double* y_deg, double* z_deg)
{
  double r = rotation_deg / kDeg;
  double d[3] = {std::cos(r), std::sin(r), 0};
  rotate_x_then_z(d, spin, tilt);
  double n[3] = {normal[0], normal[1], normal[2]};
  double e[3] = {d[0], d[1], d[2]};
  double m[9];
  axis_rotation_matrix(n[0], n[1], n[2], kPi / 2, m);
  apply_matrix3(m, e[0], e[1], e[2], e);

  double za;
  const double ex[3] = {1, 0, 0}, ey[3] = {0, 1, 0}, ez[3] = {0, 0, 1};
  if (std::fabs(e[0]) < 1.0 / 64 && std::fabs(e[1]) < 1.0 / 64) {
    double v[3] = {d[0], d[1], 0};
    angle_about_axis(0, 0, 1, ex, v, &za);
  } else {
    double v[3] = {e[0], e[1], 0};
    angle_about_axis(0, 0, 1, ey, v, &za);
  }
  axis_rotation_matrix(0, 0, 1, -za, m);
  apply_matrix3(m, n[0], n[1], n[2], n);
  apply_matrix3(m, d[0], d[1], d[2], d);
  apply_matrix3(m, e[0], e[1], e[2], e);

  double xa;
  if (std::fabs(n[1]) < 1.0 / 64 && std::fabs(n[2]) < 1.0 / 64) {
    double v[3] = {0, e[1], e[2]};
    angle_about_axis(1, 0, 0, ey, v, &xa);
  } else {
    double v[3] = {0, n[1], n[2]};
    angle_about_axis(1, 0, 0, ez, v, &xa);
  }
  axis_rotation_matrix(1, 0, 0, -xa, m);
  apply_matrix3(m, e[0], e[1], e[2], e);
  if (e[1] < 0) xa -= kPi;
  apply_matrix3(m, n[0], n[1], n[2], n);

  double ya;
  double v[3] = {n[0], 0, n[2]};
  angle_about_axis(0, 1, 0, ez, v, &ya);
  *x_deg = xa * kDeg;
  *y_deg = ya * kDeg;
  *z_deg = za * kDeg;
}

void ocs_euler_angles(const double* normal, double rotation_deg, double* x_deg, double* y_deg, double* z_deg,
                      double* spin, double* tilt)
{
  double xa[3];
  ocs_x_axis(normal[0], normal[1], normal[2], xa);
  orientation_angles(normal, xa, spin, tilt);
  euler_from_orientation(normal, *spin, *tilt, rotation_deg, x_deg, y_deg, z_deg);
}

void identity4(double* m)
{
  for (int i = 0; i < 16; ++i) m[i] = (i % 5 == 0) ? 1.0 : 0.0;
}
void identity4_ocs(double* m) { identity4(m); }

void set_matrix_columns(double* m, double a, double b, double c, double d, double e, double f, double g, double h,
                        double i)
{
  identity4(m);
  // Columns: (a, b, c), (d, e, f), (g, h, i).
  m[0] = a; m[4] = b; m[8] = c;
  m[1] = d; m[5] = e; m[9] = f;
  m[2] = g; m[6] = h; m[10] = i;
}

void ocs_matrix(const double* n, double* m)
{
  double x[3], y[3];
  arbitrary_axis(x, n);
  cross3(n, x, &y[0], &y[1], &y[2]);
  normalize3(&y[0], &y[1], &y[2]);
  set_matrix_columns(m, x[0], x[1], x[2], y[0], y[1], y[2], n[0], n[1], n[2]);
}

void ocs_to_wcs(const double* n, double* p)
{
  double m[16];
  ocs_matrix(n, m);
  double r0 = m[0] * p[0] + m[1] * p[1] + m[2] * p[2];
  double r1 = m[4] * p[0] + m[5] * p[1] + m[6] * p[2];
  double r2 = m[8] * p[0] + m[9] * p[1] + m[10] * p[2];
  p[0] = r0;
  p[1] = r1;
  p[2] = r2;
}

void copy3(double* d, const double* s) { d[0] = s[0]; d[1] = s[1]; d[2] = s[2]; }
void cross3_into(double* out, const double* a, const double* b) { cross3(a, b, &out[0], &out[1], &out[2]); }
double length3(const double* v) { return std::sqrt(dot3(v, v)); }
void unit3(double* out, const double* v)
{
  double l = length3(v);
  if (l == 0) { copy3(out, v); return; }
  out[0] = v[0] / l; out[1] = v[1] / l; out[2] = v[2] / l;
}
void scale3(double* out, const double* v, double f) { out[0] = v[0] * f; out[1] = v[1] * f; out[2] = v[2] * f; }

void copy_matrix4(const double* src, double* dst) { std::memmove(dst, src, 16 * sizeof(double)); }

void mul_matrix4(const double* a, const double* b, double* out)
{
  double r[16];
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      double s = 0;
      for (int k = 0; k < 4; ++k) s += a[i * 4 + k] * b[k * 4 + j];
      r[i * 4 + j] = s;
    }
  std::memcpy(out, r, sizeof r);
}

int invert_matrix4(double* a)
{
  int row_of[4], col_of[4], used[4] = {0, 0, 0, 0};
  for (int step = 0; step < 4; ++step) {
    double big = -1;
    int pr = -1, pc = -1;
    for (int r = 0; r < 4; ++r) {
      if (used[r]) continue;
      for (int c = 0; c < 4; ++c) {
        if (used[c]) continue;
        if (std::fabs(a[r * 4 + c]) > big) {
          big = std::fabs(a[r * 4 + c]);
          pr = r;
          pc = c;
        }
      }
    }
    if (pc < 0 || used[pc] || big < 1e-10) return -1;
    used[pc] = 1;
    if (pr != pc)
      for (int k = 0; k < 4; ++k) {
        double t = a[pr * 4 + k];
        a[pr * 4 + k] = a[pc * 4 + k];
        a[pc * 4 + k] = t;
      }
    row_of[step] = pr;
    col_of[step] = pc;
    double inv = 1.0 / a[pc * 4 + pc];
    a[pc * 4 + pc] = 1.0;
    for (int k = 0; k < 4; ++k) a[pc * 4 + k] *= inv;
    for (int r = 0; r < 4; ++r) {
      if (r == pc) continue;
      double f = a[r * 4 + pc];
      a[r * 4 + pc] = 0;
      for (int k = 0; k < 4; ++k) a[r * 4 + k] -= a[pc * 4 + k] * f;
    }
  }
  for (int step = 3; step >= 0; --step) {
    if (row_of[step] == col_of[step]) continue;
    for (int r = 0; r < 4; ++r) {
      double t = a[r * 4 + row_of[step]];
      a[r * 4 + row_of[step]] = a[r * 4 + col_of[step]];
      a[r * 4 + col_of[step]] = t;
    }
  }
  return 0;
}

void build_transform(double sx, double sy, double sz, double tx, double ty, double tz, double az, double ax, double ay,
                     double* out)
{
  double s[16], ry[16], rx[16], rz[16], t[16], tmp[16];
  identity4(s);
  s[0] = sx; s[5] = sy; s[10] = sz;
  identity4(ry);
  ry[0] = ry[10] = std::cos(ay); ry[2] = -std::sin(ay); ry[8] = std::sin(ay);
  identity4(rx);
  rx[5] = rx[10] = std::cos(ax); rx[6] = std::sin(ax); rx[9] = -std::sin(ax);
  identity4(rz);
  rz[0] = rz[5] = std::cos(az); rz[1] = std::sin(az); rz[4] = -std::sin(az);
  identity4(t);
  t[12] = tx; t[13] = ty; t[14] = tz;
  mul_matrix4(s, ry, tmp);
  mul_matrix4(tmp, rx, tmp);
  mul_matrix4(tmp, rz, tmp);
  mul_matrix4(tmp, t, out);
}

void push_double(double v)
{
  if (s_tf.double_count < 2048) s_tf.doubles[s_tf.double_count++] = v;
}
double pop_double(void)
{
  return s_tf.double_count > 0 ? s_tf.doubles[--s_tf.double_count] : 0.0;
}
void push_flag(int v)
{
  if (s_tf.flag_count < 128) s_tf.flags[s_tf.flag_count++] = v;
}
int pop_flag(void)
{
  return s_tf.flag_count > 0 ? s_tf.flags[--s_tf.flag_count] : 0;
}
void push_matrix_values(const double* m, int count)
{
  for (int i = 0; i < count; ++i) push_double(m[i]);
}
void pop_matrix_values(double* m, int count)
{
  for (int i = count - 1; i >= 0; --i) m[i] = pop_double();
}

int push_transform(void)
{
  // Beyond 32 levels nothing more is saved; the matching pop then restores the deepest level.
  if (s_tf.double_count + 64 > 2048 || s_tf.flag_count + 2 > 128) return -1;
  push_matrix_values(s_tf.current, 16);
  push_matrix_values(s_tf.last_built, 16);
  push_matrix_values(s_tf.inverse, 16);
  push_matrix_values(s_tf.accumulated, 16);
  push_flag(s_tf.active);
  push_flag(s_tf.set);
  s_tf.set = 0;
  return 0;
}

int pop_transform(void)
{
  if (s_tf.double_count < 64 || s_tf.flag_count < 2) {
    reset_transforms();
    return 0;
  }
  s_tf.set = pop_flag();
  s_tf.active = pop_flag();
  pop_matrix_values(s_tf.accumulated, 16);
  pop_matrix_values(s_tf.inverse, 16);
  pop_matrix_values(s_tf.last_built, 16);
  pop_matrix_values(s_tf.current, 16);
  if (s_tf.double_count == 0) s_tf.active = s_tf.set = 0;
  return 0;
}

void reset_transforms(void)
{
  identity4(s_tf.current);
  identity4(s_tf.accumulated);
  identity4(s_tf.inverse);
  s_tf.double_count = 0;
  s_tf.flag_count = 0;
  s_tf.active = 0;
  s_tf.set = 0;
}

int set_transform(double sx, double sy, double sz, double tx, double ty, double tz, double az, double ax, double ay,
                  int push)
{
  if (push) push_transform();
  else reset_transforms();
  build_transform(sx, sy, sz, tx, ty, tz, az, ax, ay, s_tf.last_built);
  if (s_tf.active) {
    mul_matrix4(s_tf.last_built, s_tf.current, s_tf.current);
    mul_matrix4(s_tf.last_built, s_tf.accumulated, s_tf.accumulated);
  } else {
    copy_matrix4(s_tf.last_built, s_tf.current);
    copy_matrix4(s_tf.last_built, s_tf.accumulated);
  }
  copy_matrix4(s_tf.accumulated, s_tf.inverse);
  invert_matrix4(s_tf.inverse);
  s_tf.active = 1;
  s_tf.set = 1;
  return 0;
}

void apply_matrix4(const double* m, double* x, double* y, double* z)
{
  double px = *x, py = *y, pz = *z;
  *x = px * m[0] + py * m[4] + pz * m[8] + m[12];
  *y = px * m[1] + py * m[5] + pz * m[9] + m[13];
  *z = px * m[2] + py * m[6] + pz * m[10] + m[14];
}

// The current matrix applies whatever the flags say: after the last pop it is the one that
// was in force before the push.
void transform_point(double* p)
{
  apply_matrix4(s_tf.current, &p[0], &p[1], &p[2]);
}
