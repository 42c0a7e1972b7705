// Public 2D curve rows that return bound blocks or fill points on curves.
#include "geometry/OdGeBoundBlock2d.h"
#include "geometry/OdGeLine2d.h"
#include "geometry/OdGePointOnCurve2d.h"
#include "geometry/impl/OdGeEntity2dImpl.h"

namespace
{
// Supplies the 2D curve calls whose results are bound blocks or points on curves, by passing them
// to the curve's implementation. This helper reaches that implementation through the entity base,
// and the methods below go through it for both their own curve and a second one. The cast is
// unchecked, so the entity must hold a curve implementation. Calls that fill an OdGePointOnCurve2d
// attach it to its curve before the search starts.
const OdGeCurve2dImpl* curveImpl(const OdGeCurve2d& curve)
{
  return static_cast<const OdGeCurve2dImpl*>(OdGeEntity2d::getImpl(&curve));
}
}  // namespace

OdGeBoundBlock2d OdGeCurve2d::boundBlock() const { return curveImpl(*this)->boundBlock(); }
OdGeBoundBlock2d OdGeCurve2d::boundBlock(const OdGeInterval& range) const { return curveImpl(*this)->boundBlock(range); }
OdGeBoundBlock2d OdGeCurve2d::orthoBoundBlock() const { return curveImpl(*this)->orthoBoundBlock(); }

OdGeBoundBlock2d OdGeCurve2d::orthoBoundBlock(const OdGeInterval& range) const
{
  return curveImpl(*this)->orthoBoundBlock(range);
}

bool OdGeCurve2d::getNormalPoint(const OdGePoint2d& point, OdGePointOnCurve2d& pointOnCurve,
                                 const OdGeTolerance& tol) const
{
  // The point is attached to this curve before the search and whatever the outcome, so a false
  // return still leaves it changed.
  pointOnCurve.setCurve(*this);
  return curveImpl(*this)->getNormalPoint(point, pointOnCurve, tol);
}

void OdGeCurve2d::getClosestPointTo(const OdGePoint2d& point, OdGePointOnCurve2d& pointOnCurve,
                                    const OdGeTolerance& tol) const
{
  pointOnCurve.setCurve(*this);
  curveImpl(*this)->getClosestPointTo(point, pointOnCurve, tol);
}

void OdGeCurve2d::getClosestPointTo(const OdGeCurve2d& curve, OdGePointOnCurve2d& pointOnThis,
                                    OdGePointOnCurve2d& pointOnOther, const OdGeTolerance& tol) const
{
  // Each output is tied to its own curve, so the two must be different objects: with one object
  // passed twice, the second setCurve would replace the first.
  pointOnThis.setCurve(*this);
  pointOnOther.setCurve(curve);
  curveImpl(*this)->getClosestPointTo(*curveImpl(curve), pointOnThis, pointOnOther, tol);
}

void OdGeCurve2d::getLocalClosestPoints(const OdGePoint2d& point, OdGePointOnCurve2d& approx,
                                        const OdGeInterval* range, const OdGeTolerance& tol) const
{
  approx.setCurve(*this);
  // The range pointer is passed on untested, null included.
  curveImpl(*this)->getLocalClosestPoints(point, approx, range, tol);
}

void OdGeCurve2d::getLocalClosestPoints(const OdGeCurve2d& curve, OdGePointOnCurve2d& approxOnThis,
                                        OdGePointOnCurve2d& approxOnOther, const OdGeInterval* rangeThis,
                                        const OdGeInterval* rangeOther, const OdGeTolerance& tol) const
{
  // Order matters in pairs: approxOnThis and rangeThis belong to this curve, approxOnOther and
  // rangeOther to the argument. Swapping only one pair would search a curve over the other's
  // range.
  approxOnThis.setCurve(*this);
  approxOnOther.setCurve(curve);
  curveImpl(*this)->getLocalClosestPoints(*curveImpl(curve), approxOnThis, approxOnOther, rangeThis, rangeOther, tol);
}
