// How the knots of a curve fitted through points are spaced.
#pragma once

namespace OdGe
{
enum OdGeKnotParameterization
{
  kChord = 0,                // by the chord lengths between fit points
  kSqrtChord = 1,            // by their square roots
  kUniform = 2,              // evenly
  kCustomParameterization = 15,
  kNotDefinedKnotParam = 16
};
}  // namespace OdGe
