// Cubic B-spline fitting through points with given end tangents, with the knot-span search
// and basis functions, small vector operations and three flag bits of a curve record.
#pragma once

// A curve record's flag byte: bit 0, bit 1 and bit 2 are the three curve flags.
struct gw_curve_flags {
  unsigned char flags;
};

// Fits n points (n >= 2); controls needs room for n + 2 points (three doubles each). When
// knots_out is not null it receives the n + 6 knots. Returns n + 2.
int fit_cubic_spline(int degree, const double* fit_points, double* controls, int n, const double* start_tangent,
                     const double* end_tangent, double* knots_out = nullptr);
int solve_inner_controls(int n, const double* fit_points, double* controls, const double* knots, int degree,
                         double* out);
int find_knot_span(int m, int degree, double u, const double* knots);
int basis_functions(int span, int degree, double u, const double* knots, double* out);
void vec3_sub(double* out, const double* a, const double* b);
void vec3_add(double* out, const double* a, const double* b);
double vec3_length(const double* v);
void vec3_scale(double* out, const double* v, double factor);
void get_curve_flags(const gw_curve_flags* curve, int* bit0, int* bit1, int* bit2);
gw_curve_flags* set_curve_flags(gw_curve_flags* curve, int bit0, int bit1, int bit2);
