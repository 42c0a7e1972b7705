// Space geometry: vectors, rotations about an axis, the object coordinate system of an
// extrusion direction, orientation angles and a stack of 4 by 4 transformations (row vectors,
// translation in the fourth row).
#pragma once

double dot3(const double* a, const double* b);
void cross3(const double* a, const double* b, double* x, double* y, double* z);
int normalize3(double* x, double* y, double* z);
void snap_unit(double* x, double* y, double* z);
void angle_between3(const double* a, const double* b, double* out);
void axis_rotation_matrix(double x, double y, double z, double angle, double* out3x3);
void apply_matrix3(const double* m, double x, double y, double z, double* out);
void rotate_point_matrix(const double* m, const double* centre, const double* point, double* out);
void rotate_about_axis(double ax, double ay, double az, double angle, double cx, double cy, double cz, double px,
                       double py, double pz, double* ox, double* oy, double* oz);
void rotate_in_place(double ax, double ay, double az, double angle, double* x, double* y, double* z);
void rotate_x_then_z(double* point, double angle_z, double angle_x);
int ocs_x_axis(double nx, double ny, double nz, double* out);
void orientation_angles(const double* normal, const double* x_axis, double* spin, double* tilt);
void angle_about_axis(double ax, double ay, double az, const double* u, const double* w, double* out);
void ocs_euler_angles(const double* normal, double rotation_deg, double* x_deg, double* y_deg, double* z_deg,
                      double* spin, double* tilt);
void euler_from_orientation(const double* normal, double spin, double tilt, double rotation_deg, double* x_deg,
                            double* y_deg, double* z_deg);

void arbitrary_axis(double* out, const double* normal);
void ocs_matrix(const double* normal, double* out4x4);
void ocs_to_wcs(const double* normal, double* point);
void set_matrix_columns(double* out4x4, double a, double b, double c, double d, double e, double f, double g,
                        double h, double i);
void identity4_ocs(double* out4x4);
void copy3(double* dst, const double* src);
void cross3_into(double* out, const double* a, const double* b);
void unit3(double* out, const double* v);
double length3(const double* v);
void scale3(double* out, const double* v, double factor);

void identity4(double* m);
void copy_matrix4(const double* src, double* dst);
void mul_matrix4(const double* a, const double* b, double* out);
int invert_matrix4(double* m);
void build_transform(double sx, double sy, double sz, double tx, double ty, double tz, double az, double ax, double ay,
                     double* out);
int set_transform(double sx, double sy, double sz, double tx, double ty, double tz, double az, double ax, double ay,
                  int push);
void transform_point(double* point);
void apply_matrix4(const double* m, double* x, double* y, double* z);
int push_transform(void);
int pop_transform(void);
void reset_transforms(void);
void push_matrix_values(const double* m, int count);
void pop_matrix_values(double* m, int count);
void push_double(double value);
double pop_double(void);
void push_flag(int value);
int pop_flag(void);
