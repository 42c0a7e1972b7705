// ACIS::ABc_NURBSEllipse: an elliptical or circular arc as an exact rational quadratic NURBS
// curve, split into one to four segments of equal angle, each with a middle control point where
// the end tangents meet, weighted with the cosine of half the segment angle. Internal to
// modeler/acis/.
#pragma once
#include "modeler/acis/AcisNurbsCurve.h"

class OdGeEllipArc3d;

namespace ACIS {

// The part of an arc to convert.
struct ABc_EllipseParams
{
  const OdGeEllipArc3d* arc = nullptr;  // angles are parameters of this arc
  double startAngle = 0, endAngle = 0;
  // 1: knots over [start angle, end angle]; 2: over [parameter start, parameter end] when that
  // is not empty; else over [0, 1].
  int mode = 1;
  double paramStart = 0, paramEnd = 1;
  int minimumSegments = 1;  // 1 to 4
};

// The segments a sweep angle takes: 1 up to a quarter turn, 2 up to a half, 3 up to three
// quarters, else 4.
int segmentCountForSweep(double angle);

class ABc_NURBSEllipse : public ABc_NURBSCurve
{
public:
  ABc_NURBSEllipse() = default;
  // The arc as a NURBS curve; without control points when the tangent construction fails.
  explicit ABc_NURBSEllipse(const ABc_EllipseParams& params);
  ABc_NURBSEllipse(const ABc_NURBSEllipse& other) = default;
  ABc_NURBSEllipse& operator=(const ABc_NURBSEllipse& other) = default;
  ~ABc_NURBSEllipse() override;

  double startAngle() const { return m_startAngle; }
  double segmentAngle() const { return m_segmentAngle; }
  int segmentCount() const { return m_segmentCount; }

private:
  double m_startAngle = 0, m_segmentAngle = 0;
  int m_segmentCount = 0;
};

}  // namespace ACIS
