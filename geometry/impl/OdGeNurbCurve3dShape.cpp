// 3D NURBS curve: bound block, straightness and planarity.
#include "geometry/impl/OdGeNurbCurve3dImpl.h"
#include "geometry/OdGeBoundBlock3d.h"
#include "geometry/OdGeLine3d.h"
#include "geometry/OdGePlane.h"
#include "geometry/OdGePlaneOfPoints.h"
#include "geometry/impl/OdGeLinearEnt3dImpl.h"

OdGeBoundBlock3d OdGe_NurbCurve3dImpl::orthoBoundBlock() const
{
  OdGePoint3dArray samples;
  appendSamplePoints(startParam(), endParam(), 0.0, samples, nullptr);
  OdGeBoundBlock3d box(samples[0], samples[0]);  // no sample: the array's invalid-index error
  for (OdUInt32 i = 1; i < samples.length(); ++i) box.extend(samples[i]);
  return box;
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
