// OdGeTolerance: the pair of tolerances every geometric comparison uses.
#pragma once

// The vector value serves lengths, directions, vector components and matrix elements; the point
// value serves distances between points. A plain aggregate: OdGeTolerance tol = {1e-3, 1e-6};
struct OdGeTolerance
{
  double m_vector = 1e-10;  // lengths, directions, components, matrix elements
  double m_point = 1e-10;   // distances between points, points on planes, collinearity

  double equalVector() const { return m_vector; }
  double equalPoint() const { return m_point; }
  void setEqualVector(double value) { m_vector = value; }
  void setEqualPoint(double value) { m_point = value; }
};
