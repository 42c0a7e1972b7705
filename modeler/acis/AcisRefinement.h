// ACIS::Refinement: the values of a mesh refinement record. From version 107 the record is a
// list of keyword and value pairs ended by "end_fields" (each keyword found by its first
// letters); before, a fixed row of old-form values. Internal to modeler/acis/.
#pragma once
#include <cstdint>

namespace ACIS {

struct Refinement
{
  // The fields in the order the keyword form is written.
  enum Field { kGrid, kTri, kSurf, kAdj, kGrad, kPostcheck, kStol, kNtol, kDsil, kFlatness, kPixarea, kHmax, kGridar, kMgrid,
               kUgrid, kVgrid, kFieldCount };
  // Each field's keyword as written ("grid " with its blank) and whether it holds a real.
  static const char* keyword(int field);
  static bool isReal(int field);
  // The field a keyword read names: by its first letter (and the second, third and its
  // length where letters are shared); -2 for "end_fields"; -3 for the two c-values, -1 for a
  // keyword that names nothing.
  static int fieldOf(const char* word, std::size_t length);

  double value[kFieldCount] = {1, 3, 0, 0, 0, 0, 0, 3.05551815032959, 0, 0, 0, 0, 0, 512, 0, 0};
  // The old form's own values: two integers, a real and an integer.
  std::int32_t oldLong[2] = {0, 0};
  double oldReal = 4.0;
  std::int32_t oldLast = 0;
};

}  // namespace ACIS
