// OdGeSurfaceCurve2dTo3dImpl: evaluation through the surface, parameter inversion over closed
// surfaces and adaptive sampling.
#include "geometry/impl/OdGeSurfaceCurve2dTo3dImpl.h"
#include "geometry/impl/OdGeEntity2dImpl.h"
#include "geometry/OdGeExtents2d.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeLine2d.h"
#include "geometry/OdGeSurface.h"
#include "runtime/OdError.h"
#include <cmath>

namespace
{
// Public values that adopt a copied implementation object.
class AdoptedCurve2d : public OdGeCurve2d
{
public:
  explicit AdoptedCurve2d(OdGeEntity2dImpl* impl) : OdGeCurve2d(impl) {}
};

class AdoptedSurface : public OdGeSurface
{
public:
  explicit AdoptedSurface(OdGeEntity3dImpl* impl) : OdGeSurface(impl) {}
};
}  // namespace

// Clones the implementation through its virtual copy, which keeps the concrete curve type, and
// wraps the clone in a new public object that the caller must delete. Null stays null, so an empty
// curve can be copied.
static OdGeCurve2d* copyCurve(const OdGeCurve2d* c)
{
  return c ? new AdoptedCurve2d(OdGeEntity2d::getImpl(c)->copy()) : nullptr;
}

static OdGeSurface* copySurface(const OdGeSurface* s)
{
  return s ? new AdoptedSurface(OdGeEntity3d::getImpl(s)->copy()) : nullptr;
}

// Works on private copies, so later edits of the arguments do not reach this curve, and
// transformBy or reverseParam here does not alter the caller's objects.
OdGeSurfaceCurve2dTo3dImpl::OdGeSurfaceCurve2dTo3dImpl(const OdGeCurve2d& curve, const OdGeSurface& surface)
  : m_curve(copyCurve(&curve)), m_surface(copySurface(&surface))
{
}

// The destructor deletes both pointers, so each object needs its own clones; sharing them would
// delete them twice.
OdGeSurfaceCurve2dTo3dImpl::OdGeSurfaceCurve2dTo3dImpl(const OdGeSurfaceCurve2dTo3dImpl& other)
  : OdGeCurve3dImpl(other), m_curve(copyCurve(other.m_curve)), m_surface(copySurface(other.m_surface))
{
}

OdGeSurfaceCurve2dTo3dImpl& OdGeSurfaceCurve2dTo3dImpl::operator=(const OdGeSurfaceCurve2dTo3dImpl& other)
{
  if (this == &other) return *this;
  // Both clones are made before the old pair is deleted, so an exception while copying leaves this
  // object with its previous curve and surface.
  OdGeCurve2d* c = copyCurve(other.m_curve);
  OdGeSurface* s = copySurface(other.m_surface);
  delete m_curve;
  delete m_surface;
  m_curve = c;
  m_surface = s;
  return *this;
}

OdGeSurfaceCurve2dTo3dImpl::~OdGeSurfaceCurve2dTo3dImpl()
{
  delete m_curve;
  delete m_surface;
}

// The cast relies on a 2D curve always holding a curve implementation. The callers that change the
// curve test ready() first.
const OdGeCurve2dImpl* OdGeSurfaceCurve2dTo3dImpl::curveImpl() const
{
  return static_cast<const OdGeCurve2dImpl*>(OdGeEntity2d::getImpl(m_curve));
}

OdGeCurve2dImpl* OdGeSurfaceCurve2dTo3dImpl::curveImpl()
{
  return static_cast<OdGeCurve2dImpl*>(OdGeEntity2d::getImpl(m_curve));
}

bool OdGeSurfaceCurve2dTo3dImpl::isKindOf(OdGeEntityKind kind) const
{
  return kind == OdGe::kSurfaceCurve2dTo3d || OdGeCurve3dImpl::isKindOf(kind);
}

OdGeEntityKind OdGeSurfaceCurve2dTo3dImpl::type() const { return OdGe::kSurfaceCurve2dTo3d; }
OdGeEntity3dImpl* OdGeSurfaceCurve2dTo3dImpl::copy() const { return new OdGeSurfaceCurve2dTo3dImpl(*this); }

// The error function may return, so each caller still needs a fallback answer after a false
// result.
bool OdGeSurfaceCurve2dTo3dImpl::ready() const
{
  if (m_curve && m_surface) return true;
  odGeErrorFunc(eNotInitializedYet);
  return false;
}

OdGeEntity3dImpl& OdGeSurfaceCurve2dTo3dImpl::transformBy(const OdGeMatrix3d& m)
{
  // Only the surface is moved: the 2D curve lives in the parameter plane and follows through
  // evaluation.
  if (ready()) m_surface->transformBy(m);
  return *this;
}

bool OdGeSurfaceCurve2dTo3dImpl::isOn(const OdGePoint3d&, const OdGeTolerance&) const
{
  odGeErrorFunc(eNotImplementedYet);
  return false;
}

void OdGeSurfaceCurve2dTo3dImpl::getInterval(OdGeInterval& interval) const
{
  if (ready())
    m_curve->getInterval(interval);
  else
    interval.set();
}

OdGeCurve3dImpl& OdGeSurfaceCurve2dTo3dImpl::reverseParam()
{
  if (ready()) curveImpl()->reverseParam();
  return *this;
}

bool OdGeSurfaceCurve2dTo3dImpl::setInterval(const OdGeInterval& interval)
{
  // The short circuit keeps curveImpl() from being used on an empty curve.
  return ready() && curveImpl()->setInterval(interval);
}

OdGePoint3d OdGeSurfaceCurve2dTo3dImpl::evalPoint(double t) const
{
  if (!ready()) return OdGePoint3d();
  OdGeInterval range(1e-12);
  m_curve->getInterval(range);
  // A closed curve is treated as periodic: over [0, 4], t = 9 is reduced to 5 and then to 1.
  // Parameters of an open curve are passed on as they are, even outside the range.
  if (range.isBounded() && m_curve->isClosed(OdGeTolerance{0.0001, 0.0001})) {
    const double l = range.length();
    // A zero length would never bring t into the range, and the loops would not end.
    if (l > 0) {
      while (range.lowerBound() > t) t += l;
      while (range.upperBound() < t) t -= l;
    }
  }
  return m_surface->evalPoint(m_curve->evalPoint(t));
}

OdGePoint3d OdGeSurfaceCurve2dTo3dImpl::evalPoint(double, int, OdGeVector3dArray&) const
{
  odGeErrorFunc(eNotImplementedYet);
  return OdGePoint3d();
}

double OdGeSurfaceCurve2dTo3dImpl::paramOf(const OdGePoint3d& point, const OdGeTolerance& tol) const
{
  if (!ready()) return 0.0;
  OdGePoint2d uv = m_surface->paramOf(point, tol);
  // An infinite coordinate marks a failed inversion. One more attempt is made with tolerances
  // 100000 times wider before the error is reported.
  if (std::isinf(uv.x) || std::isinf(uv.y)) {
    uv = m_surface->paramOf(point, OdGeTolerance{tol.equalVector() * 100000, tol.equalPoint() * 100000});
    if (std::isinf(uv.x) || std::isinf(uv.y)) odGeErrorFunc(eOutOfRange);
  }
  // On a closed surface the same point has parameters a whole period apart, and the surface
  // returns just one of them. It may lie a period away from where the 2D curve runs, so it is
  // shifted next to the curve before the curve is asked for its parameter.
  const bool closedU = m_surface->isClosedInU(), closedV = m_surface->isClosedInV();
  if (closedU || closedV) {
    OdGeInterval iu(1e-12), iv(1e-12), range(1e-12);
    m_surface->getEnvelope(iu, iv);
    m_curve->getInterval(range);
    OdGeExtents2d box;
    // Eleven samples, both ends included, estimate the region the curve covers in the parameter
    // plane.
    for (int k = 0; k <= 10 && range.isBounded(); ++k)
      box.addPoint(m_curve->evalPoint(range.lowerBound() + range.length() * k / 10));
    const double p = tol.equalPoint();
    // Moves w by whole periods towards [m, M], widened by p. With period 6.28 and a curve covering
    // 3 to 5, w = -2.28 becomes 4.
    auto pick = [p](double w, double period, double m, double M) {
      if (!(period > 0)) return w;
      while (w > M + p) w -= period;
      while (w < m - p) w += period;
      // When no shift lands inside, the nearer side wins. For [1, 2] and period 6, w = -0.5 is
      // raised to 5.5, which is 3.5 above; -0.5 is only 1.5 below, so it is restored.
      if (w > M + p && m - (w - period) < w - M) w -= period;
      return w;
    };
    // The envelope length serves as the period, so the envelope has to span exactly one turn.
    if (closedU) uv.x = pick(uv.x, iu.length(), box.minPoint().x, box.maxPoint().x);
    if (closedV) uv.y = pick(uv.y, iv.length(), box.minPoint().y, box.maxPoint().y);
  }
  return m_curve->paramOf(uv, tol);
}

// Compares the 3D ends, so a curve that is open in the parameter plane still counts as closed when
// it runs once round a closed surface.
bool OdGeSurfaceCurve2dTo3dImpl::isClosed(const OdGeTolerance& tol) const
{
  if (!ready()) return false;
  OdGeInterval range(1e-12);
  m_curve->getInterval(range);
  return evalPoint(range.lowerBound()).isEqualTo(evalPoint(range.upperBound()), tol);
}

bool OdGeSurfaceCurve2dTo3dImpl::hasStartPoint(OdGePoint3d& point) const
{
  if (!ready()) return false;
  OdGeInterval range(1e-12);
  m_curve->getInterval(range);
  point = evalPoint(range.lowerBound());
  return true;
}

bool OdGeSurfaceCurve2dTo3dImpl::hasEndPoint(OdGePoint3d& point) const
{
  if (!ready()) return false;
  OdGeInterval range(1e-12);
  m_curve->getInterval(range);
  point = evalPoint(range.upperBound());
  return true;
}

double OdGeSurfaceCurve2dTo3dImpl::defaultApproxEps() const
{
  OdGeInterval range(1e-12);
  m_curve->getInterval(range);
  OdGeExtents3d box;
  // Dividing by 9 makes the ten samples include both ends of the interval.
  for (int k = 0; k < 10; ++k) box.addPoint(evalPoint(range.lowerBound() + range.length() * k / 9));
  const OdGeVector3d d = box.maxPoint() - box.minPoint();
  const double extent = std::max(std::fabs(d.x), std::max(std::fabs(d.y), std::fabs(d.z)));
  return std::max(extent / 100, 5e-10);
}

// Appends only the points strictly between a and b, in parameter order: left half, middle, right
// half. The caller adds the ends. Subdivision stops on the distance between neighbours, not on
// deviation from the chord, so even a straight stretch is split until its points are within eps.
void OdGeSurfaceCurve2dTo3dImpl::refine(double a, const OdGePoint3d& pa, double b, const OdGePoint3d& pb, double eps,
                                        OdGePoint3dArray& points, OdGeDoubleArray* params, int depth) const
{
  // The depth bound keeps a pathological surface from recursing without end.
  if (pa.isEqualTo(pb, OdGeTolerance{eps, eps}) || std::fabs(a - b) <= 1e-10 || depth > 40) return;
  const double m = (a + b) / 2;
  const OdGePoint3d pm = evalPoint(m);
  refine(a, pa, m, pm, eps, points, params, depth + 1);
  points.append(pm);
  if (params) params->append(m);
  refine(m, pm, b, pb, eps, points, params, depth + 1);
}

void OdGeSurfaceCurve2dTo3dImpl::appendSamplePoints(double from, double to, double approxEps, OdGePoint3dArray& points,
                                                    OdGeDoubleArray* params) const
{
  if (!ready()) return;
  if (std::fabs(approxEps) <= 1e-10) approxEps = defaultApproxEps();
  // Thrown before anything is appended, so the caller's arrays are unchanged; equal parameters are
  // rejected too.
  if (from >= to) throw OdError(eInvalidInput);
  // The midpoint is a fixed seed: on a closed curve both ends coincide, and refining between them
  // directly would stop at once.
  const OdGePoint3d a = evalPoint(from), b = evalPoint(to), mid = evalPoint((from + to) / 2);
  points.append(a);
  // Each appended point has its parameter appended alongside, so the entries added to both arrays
  // stay in step.
  if (params) params->append(from);
  refine(from, a, (from + to) / 2, mid, approxEps, points, params, 0);
  points.append(mid);
  if (params) params->append((from + to) / 2);
  refine((from + to) / 2, mid, to, b, approxEps, points, params, 0);
  points.append(b);
  if (params) params->append(to);
}

// Encloses the samples only; the true curve may bulge slightly beyond the box between them. An
// unbounded interval gives a box to which no point was added.
OdGeExtents3d OdGeSurfaceCurve2dTo3dImpl::boundingBox() const
{
  OdGeExtents3d box;
  OdGeInterval range(1e-12);
  getInterval(range);
  if (!range.isBounded()) return box;
  OdGePoint3dArray points;
  getSamplePoints(range.lowerBound(), range.upperBound(), 0.0, points, nullptr);
  for (const OdGePoint3d& p : points) box.addPoint(p);
  return box;
}
