// Plane geometry and angles: bulge arcs, directions, angle normalisation, distances, lines
// and their intersection, circles through three points, extents and segment chaining.
// Angles are radians unless a name says degrees; points of three doubles ignore z.
#pragma once

#define GW_PI 3.141592653589793
#define GW_HALF_PI 1.570796326794897
#define GW_TWO_PI 6.283185307179586
#define GW_DEG_PER_RAD 57.29577951308232

void arc_from_bulge(const double* start, const double* end, double bulge, double* centre, double* start_angle,
                    double* end_angle, double* radius);
double angle_of(double x1, double y1, double x2, double y2);
double angle_deg(double dy, double dx);
void polar_of(double x1, double y1, double x2, double y2, double* length, double* angle);
void polar_of3(const double* p1, const double* p2, double* length, double* angle);
void sweep_about_centre(double x1, double y1, double x2, double y2, double cx, double cy, double* sweep);
void sweep_about_centre3(const double* p1, const double* p2, const double* centre, double* sweep);
void angle_between(double x1, double y1, double x2, double y2, double* out);
void angle_between_at(double x1, double y1, double x2, double y2, double cx, double cy, double* out);
int arc_turn(double a1, double a2, double a3, double* out);
int within_angle(double a1, double a2, double tolerance);
void rotate_xy(double* x, double* y, double angle);
void rotate_by(double x, double y, double angle, double* x_out, double* y_out);
double copy_sign(double value, double sign_source);

void wrap_degrees_360(double* angle, int inclusive);
void norm_degrees(double* angle);
void norm_radians(double* angle);
void wrap_rad_2pi(double* angle);
void wrap_deg_180(double* angle);
void wrap_rad_pi(double* angle);

double distance2(double x1, double y1, double x2, double y2);
double distance3(double x1, double y1, double z1, double x2, double y2, double z2);
double distance3_pts(const double* a, const double* b);
double project_point_on_line(const double* a, const double* b, const double* p, double* foot_x, double* foot_y,
                             int* position, int* side, double* along);
int classify_point_line(const double* a, const double* b, const double* p, int* position);
void line_equation(double x1, double y1, double x2, double y2, double* a, double* b, double* c);
void perpendicular_line(double a, double b, double x, double y, double* a_out, double* b_out, double* c_out);
void angle_between_normals(double a1, double b1, double a2, double b2, double* out);
int intersect_line_equations(double a1, double b1, double c1, double a2, double b2, double c2, double* x, double* y);
int intersect_lines(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4, double* x,
                    double* y);
int circle_center_3pts(const double* p1, const double* p2, const double* p3, double* x, double* y);
void extents_of(const double* points, int count, double* min_x, double* min_y, double* min_z, double* max_x,
                double* max_y, double* max_z, int flat);
int same_point(const double* a, const double* b, int ignore_z);
int same_point_xyz(double x1, double y1, double z1, double x2, double y2, double z2, int ignore_z);
int near_point(const double* a, const double* b, int ignore_z);
int near_point_xyz(double x1, double y1, double z1, double x2, double y2, double z2, int ignore_z);
int same_point2(const double* a, const double* b);
int same_point2_xy(double x1, double y1, double x2, double y2);
// Joins segments (two points of three doubles each) into loops. The point list (3 points of
// room per segment) and the loop starts are allocated here; the caller frees both with free().
// Returns the number of points stored.
int chain_segments(const double* segments, int count, double** points_out, int* loop_count, int** loop_starts);
int first_free(int* flags, int count);
