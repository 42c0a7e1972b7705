// 3D NURBS curve: bound block, straightness and planarity.
#include "geometry/impl/OdGeNurbCurve3dImpl.h"
#include "geometry/OdGeBoundBlock3d.h"
#include "geometry/OdGeLine3d.h"
#include "geometry/OdGePlane.h"
#include "geometry/OdGePlaneOfPoints.h"
#include "geometry/impl/OdGeLinearEnt3dImpl.h"
#include "geometry/impl/OdGeNurbsSampling.h"
#include <algorithm>
#include <cmath>

namespace {
// The largest value of sign × coordinate k of the curve on [a, b] by golden-section search: the
// piece between two neighbouring samples is flat to the sampling deviation, so it has one hump
// at most.
double odGeNurbsPeak(const OdGe_NurbCurve3dImpl& curve, unsigned k, double sign, double a, double b)
{
  const double r = 0.6180339887498949;
  double x1 = b - r * (b - a), x2 = a + r * (b - a);
  double f1 = sign * curve.evalPoint(x1)[k], f2 = sign * curve.evalPoint(x2)[k];
  for (int i = 0; i < 60 && b - a > 1e-14 * (1 + std::fabs(a)); ++i) {
    if (f1 < f2) {
      a = x1;
      x1 = x2;
      f1 = f2;
      x2 = a + r * (b - a);
      f2 = sign * curve.evalPoint(x2)[k];
    } else {
      b = x2;
      x2 = x1;
      f2 = f1;
      x1 = b - r * (b - a);
      f1 = sign * curve.evalPoint(x1)[k];
    }
  }
  return std::max(f1, f2);
}
}  // namespace

OdGeBoundBlock3d OdGe_NurbCurve3dImpl::orthoBoundBlock() const
{
  OdGePoint3dArray samples;
  OdGeDoubleArray params;
  appendSamplePoints(startParam(), endParam(), 0.0, samples, &params);
  OdGeBoundBlock3d box(samples[0], samples[0]);  // no sample: the array's invalid-index error
  for (OdUInt32 i = 1; i < samples.length(); ++i) box.extend(samples[i]);
  // An extreme of the curve may lie between two samples, up to the sampling deviation beyond
  // them: each piece whose samples come that close to a face of the box is searched for its
  // own extreme, so that the box holds every point of the curve and no more.
  const double reach = 2 * std::max(odGeNurbsControlSize(m_data->m_controlPoints) / 1000, 5e-10);
  OdGePoint3d low = box.minPoint(), high = box.maxPoint();
  for (unsigned k = 0; k < 3; ++k)
    for (double sign : {1.0, -1.0}) {
      double& face = sign > 0 ? high[k] : low[k];
      const double best = sign * face;
      double found = best;
      for (OdUInt32 i = 1; i < samples.length(); ++i)
        if (std::max(sign * samples[i - 1][k], sign * samples[i][k]) >= best - reach)
          found = std::max(found, odGeNurbsPeak(*this, k, sign, params[i - 1], params[i]));
      face = sign * found;
    }
  return box.set(low, high);
}

bool OdGe_NurbCurve3dImpl::isLinear(OdGeLine3d& line, const OdGeTolerance& tol) const
{
  OdGePoint3d start, end;
  if (!hasStartPoint(start) || !hasEndPoint(end) || start.isEqualTo(end, tol)) return false;
  const OdGeLinearEnt3dImpl carrier(start, end - start);
  for (int i = 0, n = numControlPoints(); i < n; ++i)
    if (!carrier.isOn(controlPointAt(i), tol)) return false;
  line.set(start, end - start);
  return true;
}

bool OdGe_NurbCurve3dImpl::isPlanar(OdGePlane& plane, const OdGeTolerance& tol) const
{
  OdGePoint3dArray points;
  for (int i = 0, n = numControlPoints(); i < n; ++i) points.append(controlPointAt(i));
  return odGeCalculatePlane(points, plane, tol) == 0;
}
