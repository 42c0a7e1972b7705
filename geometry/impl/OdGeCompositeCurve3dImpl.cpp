// OdGeCompositeCurve3dImpl: parameter mapping between the chain and its components.
#include "geometry/impl/OdGeCompositeCurve3dImpl.h"
#include "geometry/OdGeCurve3d.h"
#include "geometry/OdGeLineSeg3d.h"
#include "runtime/OdError_InvalidIndex.h"
#include <cmath>
#include <limits>

namespace
{
// A public curve that adopts a copied implementation object.
class ComponentCurve : public OdGeCurve3d
{
public:
  explicit ComponentCurve(OdGeEntity3dImpl* impl) : OdGeCurve3d(impl) {}
};
}  // namespace

// Clones the implementation through its virtual copy, so the concrete curve type is kept, and
// wraps the clone in a new public curve owned by the shared pointer.
static OdGeCurve3dSharedPtr copyOf(const OdGeCurve3d& curve)
{
  return OdGeCurve3dSharedPtr(new ComponentCurve(OdGeEntity3d::getImpl(&curve)->copy()));
}

static const OdGeCurve3dImpl* compositePartImpl(const OdGeCurve3d& curve)
{
  return static_cast<const OdGeCurve3dImpl*>(OdGeEntity3d::getImpl(&curve));
}

OdGeCompositeCurve3dImpl::OdGeCompositeCurve3dImpl()
{
  const OdGeLineSeg3d unit(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  const OdGeCurve3d* one = &unit;
  // setCurveList copies the segment, so the chain does not depend on the local object after the
  // constructor ends.
  setCurveList(&one, 1);
}

OdGeCompositeCurve3dImpl::OdGeCompositeCurve3dImpl(const OdGeCompositeCurve3dImpl& other) : OdGeCurve3dImpl(other)
{
  *this = other;
}

OdGeCompositeCurve3dImpl& OdGeCompositeCurve3dImpl::operator=(const OdGeCompositeCurve3dImpl& other)
{
  if (this == &other) return *this;
  OdGeCurve3dSharedPtrArray copies;
  // The copies are complete before m_curves is replaced, and the two chains then have no component
  // in common.
  for (OdUInt32 i = 0; i < other.m_curves.length(); ++i) copies.append(copyOf(*other.m_curves[i]));
  m_curves = copies;
  m_lengths = other.m_lengths;
  m_intervals = other.m_intervals;
  // The cached values are copied and not recomputed, because update() would put the range back to
  // the whole chain and lose one given by setInterval.
  m_interval = other.m_interval;
  return *this;
}

OdGeCompositeCurve3dImpl::~OdGeCompositeCurve3dImpl() = default;

bool OdGeCompositeCurve3dImpl::isKindOf(OdGeEntityKind kind) const
{
  return kind == OdGe::kCompositeCrv3d || OdGeCurve3dImpl::isKindOf(kind);
}

OdGeEntityKind OdGeCompositeCurve3dImpl::type() const
{
  return OdGe::kCompositeCrv3d;
}

OdGeEntity3dImpl* OdGeCompositeCurve3dImpl::copy() const
{
  return new OdGeCompositeCurve3dImpl(*this);
}

bool OdGeCompositeCurve3dImpl::isEqualTo(const OdGeEntity3dImpl* other, const OdGeTolerance& tol) const
{
  if (!other || other->type() != type()) return false;
  const OdGeCompositeCurve3dImpl& c = *static_cast<const OdGeCompositeCurve3dImpl*>(other);
  // Equal counts come first, as the loops below index both chains together.
  if (m_curves.length() != c.m_curves.length() || m_lengths.length() != c.m_lengths.length() ||
      m_intervals.length() != c.m_intervals.length())
    return false;
  for (OdUInt32 i = 0; i < m_curves.length(); ++i)
    if (!m_curves[i]->isEqualTo(*c.m_curves[i], tol)) return false;
  // tol applies to the components only; lengths and ranges use a fixed 1e-10. Two chains with the
  // same components but different ranges set by setInterval are unequal.
  for (OdUInt32 i = 0; i < m_lengths.length(); ++i)
    if (std::fabs(m_lengths[i] - c.m_lengths[i]) > 1e-10) return false;
  for (OdUInt32 i = 0; i < m_intervals.length(); ++i)
    if (std::fabs(m_intervals[i].lowerBound() - c.m_intervals[i].lowerBound()) > 1e-10 ||
        std::fabs(m_intervals[i].upperBound() - c.m_intervals[i].upperBound()) > 1e-10)
      return false;
  return std::fabs(m_interval.lowerBound() - c.m_interval.lowerBound()) <= 1e-10 &&
         std::fabs(m_interval.upperBound() - c.m_interval.upperBound()) <= 1e-10;
}

// Rebuilds the cached lengths and parameter ranges from the components. Must run after each change
// to m_curves or to a component's geometry, since the parameter mapping reads only these caches.
void OdGeCompositeCurve3dImpl::update()
{
  const OdUInt32 n = m_curves.length();
  OdGeDoubleArray lengths;
  OdArray<OdGeInterval> intervals;
  double total = 0.0;
  for (OdUInt32 i = 0; i < n; ++i) {
    OdGeInterval range(1e-12);
    m_curves[i]->getInterval(range);
    // An unbounded component is reported and has no finite length, so it enters the chain with
    // length 0 and the arrays keep one entry per component.
    if (!range.isBounded()) odGeErrorFunc(eInvalidInput);
    const double l = range.isBounded() ? m_curves[i]->length(range.lowerBound(), range.upperBound(), OdGeTolerance{1e-10, 1e-10}) : 0.0;
    intervals.append(range);
    lengths.append(l);
    total += l;
  }
  m_lengths = lengths;
  m_intervals = intervals;
  // The range becomes 0 to the total length, which discards a range set earlier.
  m_interval = OdGeInterval(0.0, total, 0.0);
}

void OdGeCompositeCurve3dImpl::setCurveList(const OdGeCurve3d* const* curves, int count)
{
  OdGeCurve3dSharedPtrArray copies;
  for (int i = 0; i < count; ++i) copies.append(copyOf(*curves[i]));
  m_curves = copies;
  update();
}

void OdGeCompositeCurve3dImpl::setCurveList(const OdGeCurve3dSharedPtrArray& curves)
{
  // The caller keeps pointers to the same curves, so a later transformBy or reverseParam on this
  // chain changes them for the caller as well.
  m_curves = curves;
  update();
}

OdGeEntity3dImpl& OdGeCompositeCurve3dImpl::transformBy(const OdGeMatrix3d& m)
{
  for (OdUInt32 i = 0; i < m_curves.length(); ++i) m_curves[i]->transformBy(m);
  // A scaling matrix changes the component lengths, and the composite parameter is built on them.
  update();
  return *this;
}

void OdGeCompositeCurve3dImpl::getInterval(OdGeInterval& interval) const
{
  interval = m_interval;
}

OdGeCurve3dImpl& OdGeCompositeCurve3dImpl::reverseParam()
{
  OdGeCurve3dSharedPtrArray reversed;
  // Both the order and each component's direction are turned, so that the old end becomes the
  // start. The decrement inside the condition lets the unsigned index reach 0 and skips an empty
  // chain.
  for (OdUInt32 i = m_curves.length(); i-- > 0;) {
    m_curves[i]->reverseParam();
    reversed.append(m_curves[i]);
  }
  m_curves = reversed;
  update();
  return *this;
}

bool OdGeCompositeCurve3dImpl::setInterval(const OdGeInterval& interval)
{
  if (!interval.isBounded()) return false;
  // Only the reported range changes. The components and their lengths stay, so parameters keep
  // their meaning and are not measured from the new lower bound.
  m_interval = interval;
  return true;
}

// Brings a parameter of a closed chain into the range by whole laps; an open chain returns it
// unchanged. With length 10 and range 0 to 10, 23 becomes 3 and -4 becomes 6, while 10 stays 10.
// If the range is shorter than a lap, the upper limit wins.
double OdGeCompositeCurve3dImpl::normalize(double t, double lo, double hi) const
{
  if (!isClosed(OdGeTolerance{1e-5, 1e-5})) return t;
  double total = 0.0;
  for (OdUInt32 i = 0; i < m_lengths.length(); ++i) total += m_lengths[i];
  // With a zero total the loops below would never end; the negated test also catches NaN.
  if (!(total > 0.0)) return t;
  while (t < lo) t += total;
  while (t > hi) t -= total;
  return t;
}

double OdGeCompositeCurve3dImpl::localToGlobalParam(double x, int n) const
{
  // An empty chain fails here for index 0 too.
  if (n < 0 || OdUInt32(n) >= m_lengths.length()) throw OdError_InvalidIndex();
  double sum = 0.0;
  for (int i = 0; i < n; ++i) sum += m_lengths[OdUInt32(i)];
  // The component's own parameter need not be arc length, so it is measured from the start of the
  // component. With lengths 2 and 3, a point 1 along the second component maps to 3.
  double part = compositePartImpl(*m_curves[OdUInt32(n)])->length(m_intervals[OdUInt32(n)].lowerBound(), x, OdGeTolerance{1e-10, 1e-10});
  // A local parameter past the component's end is held at the joint and does not run into the next
  // component.
  if (part > m_lengths[OdUInt32(n)]) part = m_lengths[OdUInt32(n)];
  return sum + part;
}

double OdGeCompositeCurve3dImpl::globalToLocalParam(double t, int& index) const
{
  double total = 0.0;
  for (OdUInt32 i = 0; i < m_lengths.length(); ++i) total += m_lengths[i];
  // Wraps against the full chain and not m_interval, because the walk below counts from the first
  // component's start.
  const double a = normalize(t, 0.0, total);
  const int n = int(m_curves.length());
  index = 0;
  if (n == 0) {
    odGeErrorFunc(eInvalidInput);
    return 0.0;
  }
  double c = 0.0;
  for (int i = 0; i < n; ++i) {
    double d = c + m_lengths[OdUInt32(i)];
    // The last component accepts a little more, so that a parameter equal to the total survives
    // rounding in the sums.
    if (i == n - 1) d += 1e-10;
    // With lengths 2 and 3, parameter 3.5 passes the first component and lands 1.5 along the
    // second; 2 exactly belongs to the end of the first. Components of zero length are skipped for
    // the next one, if there is one, as they have no length to measure along.
    if (a <= d) {
      while (i + 1 < n && m_lengths[OdUInt32(i)] == 0.0) ++i;
      index = i;
      return compositePartImpl(*m_curves[OdUInt32(i)])->paramAtLength(m_intervals[OdUInt32(i)].lowerBound(), a - c, true,
                                                              OdGeTolerance{1e-10, 1e-10});
    }
    c = d;
  }
  // Reached when the parameter lies beyond the end of an open chain; index is still 0.
  odGeErrorFunc(eInvalidInput);
  return 0.0;
}

double OdGeCompositeCurve3dImpl::paramOf(const OdGePoint3d& point, const OdGeTolerance& tol) const
{
  double best = std::numeric_limits<double>::infinity(), bestParam = 0.0;
  int bestIndex = 0;
  for (OdUInt32 i = 0; i < m_curves.length(); ++i) {
    const double t = m_curves[i]->paramOf(point, tol);
    const double d = point.distanceTo(m_curves[i]->evalPoint(t));
    // The strict comparison keeps the earlier component when two are equally near, as at a joint.
    if (d < best) {
      best = d;
      bestParam = t;
      bestIndex = int(i);
    }
  }
  // For an empty chain no component was found, and localToGlobalParam throws the invalid-index
  // error.
  return normalize(localToGlobalParam(bestParam, bestIndex), m_interval.lowerBound(), m_interval.upperBound());
}

double OdGeCompositeCurve3dImpl::length(double fromParam, double toParam, const OdGeTolerance&) const
{
  // The parameter is itself arc length, so this is a plain difference, negative when toParam comes
  // first.
  return toParam - fromParam;
}

double OdGeCompositeCurve3dImpl::paramAtLength(double datum, double length, bool forward, const OdGeTolerance&) const
{
  return forward ? datum + length : datum - length;
}

bool OdGeCompositeCurve3dImpl::hasStartPoint(OdGePoint3d& point) const
{
  return !m_curves.isEmpty() && m_curves.first()->hasStartPoint(point);
}

bool OdGeCompositeCurve3dImpl::hasEndPoint(OdGePoint3d& point) const
{
  return !m_curves.isEmpty() && m_curves.last()->hasEndPoint(point);
}

OdGePoint3d OdGeCompositeCurve3dImpl::evalPoint(double param) const
{
  int n = 0;
  const double x = globalToLocalParam(param, n);
  // Checked after the mapping, which has by then reported the empty chain as invalid input.
  if (m_curves.isEmpty()) return OdGePoint3d();
  return m_curves[OdUInt32(n)]->evalPoint(x);
}

OdGePoint3d OdGeCompositeCurve3dImpl::evalPoint(double param, int numDeriv, OdGeVector3dArray& derivatives) const
{
  int n = 0;
  const double x = globalToLocalParam(param, n);
  if (m_curves.isEmpty()) return OdGePoint3d();
  return m_curves[OdUInt32(n)]->evalPoint(x, numDeriv, derivatives);
}

void OdGeCompositeCurve3dImpl::appendSamplePoints(double fromParam, double toParam, double approxEps,
                                                  OdGePoint3dArray& points, OdGeDoubleArray* params) const
{
  int i0 = 0, i1 = 0;
  const double x0 = globalToLocalParam(fromParam, i0);
  const double x1 = globalToLocalParam(toParam, i1);
  auto piece = [&](int i, double from, double to) {
    // Marks where this component's parameters begin. They arrive in its local terms and are
    // rewritten in place as composite ones, while entries before the mark are left alone.
    const OdUInt32 first = params ? params->length() : 0;
    m_curves[OdUInt32(i)]->appendSamplePoints(from, to, approxEps, points, params);
    if (params)
      for (OdUInt32 k = first; k < params->length(); ++k) (*params)[k] = localToGlobalParam((*params)[k], i);
  };
  // With lengths 2, 3 and 4, sampling from 1 to 6 takes the rest of the first component, the whole
  // second one and a length of 1 on the third. If the mapped end comes before the mapped start,
  // nothing is appended.
  if (i0 < i1) {
    piece(i0, x0, m_intervals[OdUInt32(i0)].upperBound());
    for (int i = i0 + 1; i < i1; ++i) piece(i, m_intervals[OdUInt32(i)].lowerBound(), m_intervals[OdUInt32(i)].upperBound());
    piece(i1, m_intervals[OdUInt32(i1)].lowerBound(), x1);
  } else if (i0 == i1 && x1 >= x0) {
    piece(i0, x0, x1);
  }
}
