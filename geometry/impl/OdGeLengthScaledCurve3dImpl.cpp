// OdGeLengthScaledCurve3dImpl: lengths through the source curve; everything else refused.
#include "geometry/impl/OdGeLengthScaledCurve3dImpl.h"
#include "geometry/OdGeCurve3d.h"
#include "runtime/OdError.h"
#include <cmath>

// Measures a source curve with its arc lengths multiplied by a factor. Lengths are multiplied on
// the way out and divided on the way in, while parameters stay those of the source. The edits,
// evaluations and remaining queries overridden here end in one helper that throws.
[[noreturn]] static void refuseLengthScaled()
{
  throw OdError(eNotImplementedYet);
}

OdGeLengthScaledCurve3dImpl::~OdGeLengthScaledCurve3dImpl() = default;

// The copy holds the same source pointer, so the source must outlive the copy too.
OdGeEntity3dImpl* OdGeLengthScaledCurve3dImpl::copy() const { return new OdGeLengthScaledCurve3dImpl(*this); }

bool OdGeLengthScaledCurve3dImpl::isEqualTo(const OdGeEntity3dImpl* other, const OdGeTolerance& tol) const
{
  const OdGeLengthScaledCurve3dImpl* o = dynamic_cast<const OdGeLengthScaledCurve3dImpl*>(other);
  // Two curves without a source compare unequal, even to themselves. The factors are compared with
  // a fixed absolute 1e-10, not with tol.
  if (!o || !m_source || !o->m_source) return false;
  return m_source->isEqualTo(*o->m_source, tol) && std::fabs(m_factor - o->m_factor) <= 1e-10;
}

OdGeEntity3dImpl& OdGeLengthScaledCurve3dImpl::transformBy(const OdGeMatrix3d&) { refuseLengthScaled(); }
void OdGeLengthScaledCurve3dImpl::getInterval(OdGeInterval& interval) const { m_source->getInterval(interval); }
OdGeCurve3dImpl& OdGeLengthScaledCurve3dImpl::reverseParam() { refuseLengthScaled(); }
OdGeCurve3dImpl& OdGeLengthScaledCurve3dImpl::setInterval() { refuseLengthScaled(); }
bool OdGeLengthScaledCurve3dImpl::setInterval(const OdGeInterval&) { refuseLengthScaled(); }
double OdGeLengthScaledCurve3dImpl::paramOf(const OdGePoint3d&, const OdGeTolerance&) const { refuseLengthScaled(); }
bool OdGeLengthScaledCurve3dImpl::isPeriodic(double&) const { refuseLengthScaled(); }

double OdGeLengthScaledCurve3dImpl::length(double fromParam, double toParam, const OdGeTolerance& tol) const
{
  return m_source->length(fromParam, toParam, tol) * m_factor;
}

double OdGeLengthScaledCurve3dImpl::paramAtLength(double datum, double length, bool forward, const OdGeTolerance& tol) const
{
  // The requested length is in scaled units and is converted first: with factor 2, a length of 10
  // becomes 5 on the source. This needs a nonzero factor.
  return static_cast<const OdGeCurve3dImpl*>(OdGeEntity3d::getImpl(m_source))->paramAtLength(datum, length / m_factor, forward, tol);
}

bool OdGeLengthScaledCurve3dImpl::hasStartPoint(OdGePoint3d&) const { refuseLengthScaled(); }
bool OdGeLengthScaledCurve3dImpl::hasEndPoint(OdGePoint3d&) const { refuseLengthScaled(); }
OdGePoint3d OdGeLengthScaledCurve3dImpl::evalPoint(double) const { refuseLengthScaled(); }
OdGePoint3d OdGeLengthScaledCurve3dImpl::evalPoint(double, int, OdGeVector3dArray&) const { refuseLengthScaled(); }

void OdGeLengthScaledCurve3dImpl::appendSamplePoints(double, double, double, OdGePoint3dArray&, OdGeDoubleArray*) const
{
  refuseLengthScaled();
}
