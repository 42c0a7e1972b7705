// OdDbMline: the closest point of its drawn geometry. The multiline draws for explode (every
// element as two-point lines, caps and joints left out on request) into a collector that
// measures each curve it receives against the target.
#include "database/entities/OdDbExplodeDrawBase.h"
#include "database/entities/OdDbMline.h"
#include "database/entities/OdDbMlineImpl.h"
#include "database/objects/OdDbObjectImpl.h"
#include "geometry/OdGeCircArc3d.h"
#include "geometry/OdGeEllipArc3d.h"
#include "geometry/OdGeLine3d.h"
#include "geometry/OdGeLineSeg3d.h"
#include "geometry/OdGePlane.h"
#include "runtime/gi/OdGiDrawable.h"
#include "runtime/OdError.h"

namespace
{
const double kTwoPi = 6.28318530717958647692;

// The collector: every polyline, circle, arc and elliptic arc is a candidate; the rest (fill
// polygons, text, meshes) is ignored. Lives on the stack.
class MlineClosestPointDraw : public OdDbExplodeDrawBase
{
public:
  MlineClosestPointDraw(bool extend, const OdGePoint3d& target) : m_extend(extend), m_target(target) {}

  bool m_found = false;
  OdGePoint3d m_best;

  void polyline(OdInt32 n, const OdGePoint3d* points, const OdGeVector3d*, OdGsMarker) override
  {
    if (n == 1) {
      candidate(points[0]);
      return;
    }
    for (OdInt32 i = 0; i + 1 < n; ++i) {
      if (points[i] == points[i + 1]) {
        candidate(points[i]);
        continue;
      }
      if (m_extend) candidate(OdGeLine3d(points[i], points[i + 1]));
      else candidate(OdGeLineSeg3d(points[i], points[i + 1]));
    }
  }
  void circle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal) override
  {
    if (radius > 0.0 && !normal.isZeroLength()) candidate(OdGeCircArc3d(center, normal, radius));
  }
  void circle(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c) override
  {
    if (collinear(a, b, c)) return;
    OdGeCircArc3d full(a, b, c);
    full.setAngles(0.0, kTwoPi);
    candidate(full);
  }
  void circularArc(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c, OdGiArcType) override
  {
    if (collinear(a, b, c)) return;
    OdGeCircArc3d arc(a, b, c);
    if (m_extend) arc.setAngles(0.0, kTwoPi);
    candidate(arc);
  }
  void circularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal, const OdGeVector3d& start,
                   double sweep, OdGiArcType) override
  {
    if (!(radius > 0.0) || normal.isZeroLength() || start.isZeroLength()) return;
    if (m_extend) {
      candidate(OdGeCircArc3d(center, normal, radius));
      return;
    }
    OdGeVector3d from = start;
    if (sweep < 0.0) {  // the same arc, counter-clockwise from its other end
      from.rotateBy(sweep, normal);
      sweep = -sweep;
    }
    candidate(OdGeCircArc3d(center, normal, from, radius, 0.0, sweep));
  }
  void ellipArc(const OdGeEllipArc3d& arc, const OdGePoint3d*, OdGiArcType) override
  {
    if (!m_extend) {
      candidate(arc);
      return;
    }
    OdGeEllipArc3d full(arc);
    full.setAngles(0.0, kTwoPi);
    candidate(full);
  }

  // Nested drawables draw straight into the collector; everything else is not measured.
  void draw(const OdGiDrawable* drawable) override
  {
    if (drawable) drawable->dispatchWorldDraw(this);
  }
  void polygon(OdInt32, const OdGePoint3d*) override {}
  void pline(const OdGiPolyline&, OdUInt32, OdUInt32) override {}
  void mesh(OdInt32, OdInt32, const OdGePoint3d*, const OdGiEdgeData*, const OdGiFaceData*, const OdGiVertexData*) override {}
  void shell(OdInt32, const OdGePoint3d*, OdInt32, const OdInt32*, const OdGiEdgeData*, const OdGiFaceData*,
             const OdGiVertexData*) override
  {
  }
  void text(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, const OdChar*, OdInt32, bool,
            const OdGiTextStyle*) override
  {
  }
  void text(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, double, double, double,
            const OdString&) override
  {
  }
  void xline(const OdGePoint3d&, const OdGePoint3d&) override {}
  void ray(const OdGePoint3d&, const OdGePoint3d&) override {}
  void nurbs(const OdGeNurbCurve3d&) override {}
  void worldLine(const OdGePoint3d*) override {}
  void pushClipBoundary(OdGiClipBoundary*) override {}
  void popClipBoundary() override {}

private:
  static bool collinear(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c)
  {
    return (b - a).crossProduct(c - a).isZeroLength();
  }
  // Measured in model space against the target taken there.
  void candidate(const OdGeCurve3d& curve)
  {
    const OdGePoint3d target = m_transforms.size() > 1 ? m_transforms.back().inverse() * m_target : m_target;
    candidate(curve.closestPointTo(target));
  }
  // A point in model space, compared in world space; strictly nearer replaces, an equal distance keeps the earlier.
  void candidate(const OdGePoint3d& modelPoint)
  {
    const OdGePoint3d point = m_transforms.back() * modelPoint;
    const double distance = point.distanceTo(m_target);
    if (m_found && !(distance < m_distance)) return;
    m_found = true;
    m_best = point;
    m_distance = distance;
  }

  bool m_extend;
  OdGePoint3d m_target;
  double m_distance = 0.0;
};
}  // namespace

OdResult OdDbMline::closestPointTo(const OdGePoint3d& target, OdGePoint3d& closest, bool extend,
                                   bool noCapsAndJoints) const
{
  assertReadEnabled();
  MlineClosestPointDraw collector(extend, target);
  // The transient flag, set without opening for write and restored in every case.
  OdDbMlineImpl* impl = implOf(this);
  const OdInt16 kept = impl->m_flags;
  if (noCapsAndJoints) impl->m_flags = OdInt16(impl->m_flags | OdDbMlineImpl::kTransientNoCaps);
  try {
    worldDraw(&collector);
  } catch (const OdError& e) {
    impl->m_flags = kept;
    return e.code();
  }
  impl->m_flags = kept;
  if (!collector.m_found) return eDegenerateGeometry;
  closest = collector.m_best;
  return eOk;
}

OdResult OdDbMline::projectedClosestPointTo(const OdGePoint3d& target, const OdGeVector3d& direction,
                                            OdGePoint3d& closest, bool extend, bool noCapsAndJoints) const
{
  assertReadEnabled();
  OdGePlane plane;
  this->plane(plane);
  OdGePoint3d projected;
  if (!plane.project(target, direction, projected)) return eInvalidInput;
  return closestPointTo(projected, closest, extend, noCapsAndJoints);
}
