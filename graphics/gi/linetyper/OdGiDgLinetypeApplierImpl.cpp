// OdGiDgLinetypeApplierImpl: the component walk, the segment walk of polylines, offset curves,
// the layout of a component's iterations and the walk of its strokes.
#include "graphics/gi/linetyper/OdGiDgLinetypeApplierImpl.h"
#include <cmath>
#include <memory>
#include "geometry/OdGeCachingCurve3d.h"
#include "geometry/OdGeInterval.h"
#include "geometry/OdGeLineSeg3d.h"
#include "geometry/OdGeOffsetCurve3d.h"
#include "geometry/OdGePolyline3d.h"
#include "graphics/gi/linetyper/OdGiDgLinetypeDefinition.h"
#include "runtime/OdError.h"

namespace
{
// Upper bound on the iterations of one component. A layout that would need more returns false, and
// that ends the whole apply() with false.
const OdInt32 kDgMaxRepetitions = 50000;

// Restores the applier's state on every way out of a segment walk.
template <class T>
class KeepOnExit
{
public:
  // The value is copied here, so the guard has to be declared before the member is changed, and
  // the member must outlive the guard.
  explicit KeepOnExit(T& value) : m_ref(value), m_value(value) {}
  ~KeepOnExit() { m_ref = m_value; }
  KeepOnExit(const KeepOnExit&) = delete;
  KeepOnExit& operator=(const KeepOnExit&) = delete;

private:
  T& m_ref;
  T m_value;
};
}  // namespace

OdGeVector3d OdGiDgLinetypeApplierImpl::unit(OdGeVector3d v)
{
  v.normalizeGetLength();
  return v;
}

// An external curve is cast to a caching curve without a further check, so no other kind of
// external curve may be passed in. The result can be null, which walkComponent tests for.
const OdGeCurve3d* OdGiDgLinetypeApplierImpl::originalOf(const OdGeCurve3d& curve)
{
  if (curve.type() != OdGe::kExternalCurve3d) return &curve;
  return static_cast<const OdGeCachingCurve3d&>(curve).originalCurve();
}

// The unit vector to the left of a to b, seen with the normal towards the viewer: normal +Z and
// direction +X give +Y. Coinciding points have no direction, so some perpendicular of the normal
// stands in.
OdGeVector3d OdGiDgLinetypeApplierImpl::leftPerpendicular(const OdGePoint3d& a, const OdGePoint3d& b,
                                                          const OdGeVector3d& normal)
{
  const OdGeVector3d d = b - a;
  return unit(d.isZeroLength() ? normal.perpVector() : normal.crossProduct(d));
}

// The offset direction at a corner, lengthened so that both adjoining segments keep their
// distance. Going +X then +Y, the perpendiculars are +Y and -X; their unit bisector is divided by
// 0.707 and becomes (-1, 1), so an offset of 2 moves the corner by (-2, 2).
OdGeVector3d OdGiDgLinetypeApplierImpl::miter(const OdGeVector3d& a, const OdGeVector3d& b, const OdGeVector3d& u,
                                              const OdGeVector3d& normal)
{
  OdGeVector3d m = a + b;
  if (m.isZeroLength()) m = b.crossProduct(-normal);   // a reversal
  m.normalizeGetLength();
  if (!u.isZeroLength()) {
    const double f = unit(u).crossProduct(m).length();
    // In a full reversal m runs along the segment and f is about zero; m then stays a unit vector
    // instead of growing without limit.
    if (std::fabs(f) > kTolerance) m /= f;
  }
  return m;
}

bool OdGiDgLinetypeApplierImpl::apply(const OdGeCurve3d& curve)
{
  OdGeInterval interval;
  curve.getInterval(interval);
  if (!interval.isBounded()) throw OdError(eDegenerateGeometry);
  // Having nothing to draw counts as success; false means that a walk failed or was aborted.
  if (!m_pDefinition) return true;
  for (const DgLinetypeComponent& component : m_pDefinition->m_components)
    if (!walkComponent(component, curve)) return false;
  return true;
}

// Draws one component: segment by segment if asked, otherwise over the whole curve or its offset,
// then the end symbols. The taker must always know the curve whose parameters it receives, so it
// is switched along with the curve and set back to the caller's curve before returning.
bool OdGiDgLinetypeApplierImpl::walkComponent(const DgLinetypeComponent& c, const OdGeCurve3d& curve)
{
  // layout() looks for the first stroke with an end symbol only while this is -1, so a value left
  // by the previous component would be taken for this one.
  m_firstEndStroke = -1;
  m_taker.setCurve(&curve);
  if (c.m_strokes.isEmpty()) return true;
  m_taker.prepareNormal();
  bool laidOut = false;
  if ((c.m_flags & DgLinetypeComponent::kSegmentMode) && m_vertexFeatures) {
    const bool walked = walkSegments(c, curve);
    m_taker.setCurve(&curve);
    if (!walked) return false;
    // The nested walks leave the index here. With no such stroke the segments have already drawn
    // everything.
    if (m_firstEndStroke == -1) return true;
    laidOut = true;   // only the start, end and vertex symbols are left for the whole curve
  }
  // The offset curve lives for this walk.
  std::unique_ptr<OdGeCurve3d> offset;
  const OdGeCurve3d* use = &curve;
  if (std::fabs(c.m_offset) > kTolerance) {
    OdGeVector3d normal;
    m_taker.normal(normal);
    const double d = c.m_offset * m_scale;
    if (curve.isKindOf(OdGe::kPolyline3d)) {
      const OdGePolyline3d& line = static_cast<const OdGePolyline3d&>(curve);
      const int n = line.numVertices();
      OdGePoint3dArray points;
      points.resize(OdUInt32(n));
      for (int i = 0; i < n; ++i) {
        const OdGePoint3d p = line.vertexAt(i);
        if (n < 2) {
          points[OdUInt32(i)] = p;
          continue;
        }
        // An end vertex has one neighbour only, so it moves straight along that segment's
        // perpendicular, without a miter.
        if (i == 0 || i == n - 1) {
          const OdGePoint3d a = line.vertexAt(i == 0 ? 0 : n - 2), b = line.vertexAt(i == 0 ? 1 : n - 1);
          points[OdUInt32(i)] = p + leftPerpendicular(a, b, normal) * d;
          continue;
        }
        const OdGePoint3d a = line.vertexAt(i - 1), b = line.vertexAt(i + 1);
        const OdGeVector3d m = miter(leftPerpendicular(a, p, normal), leftPerpendicular(p, b, normal), p - a, normal);
        points[OdUInt32(i)] = p + m * d;
      }
      offset.reset(new OdGePolyline3d(points));
    } else {
      const OdGeCurve3d* original = originalOf(curve);   // a caching curve: offset what it caches
      if (!original) return false;
      offset.reset(new OdGeOffsetCurve3d(*original, normal, d));
    }
    use = offset.get();
    m_taker.setCurve(use);
  }
  if (!laidOut) {
    const bool walked = layout(c, *use) && walk(c, *use);
    if (!walked || m_firstEndStroke == -1) {
      m_taker.setCurve(&curve);
      return walked;
    }
  }
  // Within a segment the end symbols are held back; the outer call places them once for the whole
  // curve.
  const bool placed = m_inSegment || placeEndSymbols(c, *use);
  m_taker.setCurve(&curve);
  return placed;
}

// Runs the component on each polyline segment as a curve of its own, so the pattern and its phase
// start afresh at every vertex. The guards put back the vertex features, the segment flag and the
// parameter range on return or on an exception.
bool OdGiDgLinetypeApplierImpl::walkSegments(const DgLinetypeComponent& c, const OdGeCurve3d& curve)
{
  NoVertexFeatures noFeatures(*this);   // segments are not split again
  KeepOnExit<bool> keepInSegment(m_inSegment);
  KeepOnExit<double> keepLo(m_lo), keepHi(m_hi);
  m_inSegment = true;
  if (!curve.isKindOf(OdGe::kPolyline3d)) return false;
  const OdGePolyline3d& line = static_cast<const OdGePolyline3d&>(curve);
  const int n = line.numVertices();
  for (int i = 1; i < n; ++i) {
    const OdGePoint3d a = line.vertexAt(i - 1), b = line.vertexAt(i);
    if (a.distanceTo(b) <= kTolerance) continue;
    const OdGeLineSeg3d segment(a, b);
    if (!walkComponent(c, segment)) return false;
  }
  return true;
}

// Decides how often the pattern repeats and how it is phased, stretched or clipped, all left in
// members that walk() reads, so it must run first. The cases are tried in order: centred, then
// fitted or limited, then plain repetition.
bool OdGiDgLinetypeApplierImpl::layout(const DgLinetypeComponent& c, const OdGeCurve3d& curve)
{
  OdGeInterval interval;
  curve.getInterval(interval);
  m_lo = interval.lowerBound();
  m_hi = interval.upperBound();
  if (m_lo > m_hi - kTolerance) return false;
  const OdGeTolerance lengthTol = {kTolerance, kTolerance};
  const double length = curve.length(m_lo, m_hi, lengthTol);
  const double s = m_scale;
  m_effectiveScale = s;
  m_stretchableCount = 0;
  m_stretchedLength = 0.0;
  m_phaseRemainder = 0.0;
  m_clipAtEnd = m_phaseActive = m_centred = false;
  m_repetitions = 0;

  double p = m_pDefinition->m_patternLength, stretchable = 0.0;
  if (std::fabs(p) <= kTolerance) {
    bool rigid = false;
    for (OdUInt32 i = 0; i < c.m_strokes.size(); ++i) {
      const DgLinetypeStroke& stroke = c.m_strokes[i];
      p += stroke.m_length;
      if (stroke.m_flags & DgLinetypeStroke::kStretchable) {
        ++m_stretchableCount;
        stretchable += stroke.m_length;
      }
      if (m_firstEndStroke == -1 && stroke.hasEndSymbol()) m_firstEndStroke = OdInt32(i);
      if (stroke.m_flags & DgLinetypeStroke::kRigid) rigid = true;
    }
    // One rigid stroke is enough to switch off stretching for the whole component.
    if (rigid) m_stretchableCount = 0;
  }
  p *= s;
  if (std::fabs(p) <= kTolerance) return true;   // nothing repeats: only a continuous component draws

  double k = 0.0;
  const bool fitted = (c.m_flags & DgLinetypeComponent::kFitted) != 0;
  if (fitted) {
    if (m_stretchableCount != 0) k = -c.m_phase;
  } else if (std::fabs(c.m_phase) > kTolerance) {
    m_phaseActive = true;
    m_phaseRemainder = c.m_phase;
  } else if (c.m_flags & DgLinetypeComponent::kCentred) {
    m_centred = true;
    const double first = c.m_strokes[0].m_length * s;
    const double n0 = std::floor(length / p + kTolerance);
    // Centring gives the first stroke of the first and last iterations the same adjusted length.
    // With dash 6, gap 4 and a curve of 48, n0 is 4 and the remainder (48 - 34) / 2 = 7; five
    // iterations then give 7 + 4 + 30 + 7 = 48.
    m_phaseRemainder = (length - (n0 * p - first)) * 0.5;
    const double n = first > m_phaseRemainder ? n0 : n0 + 1;
    if (n > kDgMaxRepetitions) return false;
    m_repetitions = OdInt32(n);
    if (m_repetitions != 0) return true;
    m_centred = false;
  }

  if (m_stretchableCount != 0 && (c.m_flags & (DgLinetypeComponent::kFitted | DgLinetypeComponent::kLimited))) {
    double n = (c.m_flags & DgLinetypeComponent::kLimited) ? double(c.m_iterations)
                                                           : std::floor(length / p - kTolerance);
    if (n <= 0.0) n = 1.0;
    if (n > kDgMaxRepetitions) return false;
    m_repetitions = OdInt32(n);
    double span = length / n;
    // Strokes are stretched, never shrunk: if the pattern does not fit into its share of the
    // curve, the count is cleared and the plain layout below takes over.
    if (span < p) {
      m_repetitions = 0;
    } else {
      if (fitted) span += k * stretchable * s / n;
      // The surplus is split evenly among the stretchable strokes. For a curve of 99 and a pattern
      // of 10 with one stretchable stroke of 6, n is 9, the span 11 and the stroke becomes 11 - 4
      // = 7.
      m_stretchedLength = (span - (p - stretchable * s)) / m_stretchableCount;
      if (std::fabs(k) > kTolerance) {
        const double cut = std::ceil(length / span);
        if (!(cut <= kDgMaxRepetitions)) return false;
        m_repetitions = OdInt32(cut);
        m_clipAtEnd = true;
      }
      if (m_phaseActive) {
        if (m_repetitions + 1 > kDgMaxRepetitions) return false;
        ++m_repetitions;
        m_clipAtEnd = true;
        m_phaseRemainder = std::fmod(m_phaseRemainder, span);
        if (m_phaseRemainder < 0.0) m_phaseRemainder += span;
      }
    }
  }
  if (m_repetitions != 0) return true;
  if (p > length) {   // shorter than one iteration: one, cut
    m_repetitions = 1;
    m_clipAtEnd = true;
    return true;
  }
  const double n = std::ceil(length / p - kTolerance);
  // Written as a negation so that a NaN is refused as well, before the conversion to an integer.
  if (!(n <= kDgMaxRepetitions)) return false;
  m_clipAtEnd = true;
  m_repetitions = OdInt32(n);
  if (m_phaseActive) {
    // The phase shifts the pattern back: one iteration more reaches the curve's end.
    if (m_repetitions + 1 > kDgMaxRepetitions) return false;
    ++m_repetitions;
    m_phaseRemainder = std::fmod(m_phaseRemainder, p);
    // fmod keeps the sign of the phase, so a negative one is wrapped into the pattern: -3 with a
    // pattern of 10 becomes 7.
    if (m_phaseRemainder < 0.0) m_phaseRemainder += p;
  }
  return true;
}

bool OdGiDgLinetypeApplierImpl::walk(const DgLinetypeComponent& c, const OdGeCurve3d& curve)
{
  if (!c.m_strokes.isEmpty() && std::fabs(c.m_length) <= kTolerance) {
    // A component without length is continuous: its first stroke covers the whole range.
    m_taker.addStroke(m_lo, m_hi, c.m_strokes[0], nullptr, nullptr);
    return true;
  }
  if (m_repetitions <= 0) return true;
  const double walkTol = m_deviation > kTolerance ? m_deviation : kTolerance;
  const OdGeTolerance tol = {walkTol, walkTol};
  int abortCounter = 10;
  double cutEnd = 0.0, cutStart = 0.0;
  bool hasCutEnd = false, hasCutStart = false;
  double m = m_lo;
  const OdUInt32 count = c.m_strokes.size();
  for (OdInt32 r = 0; r < m_repetitions; ++r) {
    for (OdUInt32 i = 0; i < count; ++i) {
      // The abort query is made on every tenth stroke rather than on each one.
      if (--abortCounter == 0) {
        if (m_taker.isAborted()) return false;
        abortCounter = 10;
      }
      const DgLinetypeStroke& stroke = c.m_strokes[i];
      double len = m_effectiveScale * stroke.m_length;
      if (m_centred && i == 0 && (r == 0 || r == m_repetitions - 1)) len = m_phaseRemainder;
      else if ((stroke.m_flags & DgLinetypeStroke::kStretchable) && std::fabs(m_stretchedLength) > kTolerance)
        len = m_stretchedLength;
      if (m_phaseActive && std::fabs(m_phaseRemainder) > kTolerance) {
        if (len <= m_phaseRemainder) {   // skipped by the phase
          m_phaseRemainder -= len;
          continue;
        }
        // The phase ends inside this stroke, so the stroke starts before the curve's start and
        // cutStart marks where it becomes visible. With phase 2 and a dash of 6, the dash begins 2
        // early and 4 of it remain.
        cutStart = m;
        hasCutStart = true;
        m = curve.paramAtLength(m, m_phaseRemainder, false, tol);
        m_phaseRemainder = 0.0;
      } else if (m_phaseActive) {
        hasCutStart = false;
      }
      double t = m;
      if (stroke.isDash()) {
        if (std::fabs(len) > kTolerance) {
          t = curve.paramAtLength(m, len, true, tol);
          if (t > m) {
            if (m_clipAtEnd && t > m_hi) {
              cutEnd = m_hi;
              hasCutEnd = true;
            }
            // The stroke is passed at its full extent with the cuts beside it, so the taker can
            // tell a clipped dash from a short one.
            m_taker.addStroke(m, t, stroke, hasCutEnd ? &cutEnd : nullptr, hasCutStart ? &cutStart : nullptr);
          }
        } else {
          m_taker.addDot(m, stroke);
        }
      } else if (std::fabs(len) > kTolerance) {
        t = curve.paramAtLength(m, len, true, tol);
      }
      // Symbols from the first end-symbol stroke onwards are left to placeEndSymbols. If there is
      // none, -1 converts to the largest unsigned value and every index passes.
      if (stroke.m_symbolPosition != 0 && stroke.m_symbolId && OdUInt32(i) < OdUInt32(m_firstEndStroke) && m < t) {
        if (m_clipAtEnd && t > m_hi) {
          cutEnd = m_hi;
          hasCutEnd = true;
        }
        m_taker.addSymbol(m, t, stroke, hasCutEnd ? &cutEnd : nullptr, hasCutStart ? &cutStart : nullptr);
      }
      m = t;
      // Reaching the end stops the walk even if iterations remain, such as the extra one added for
      // a phase.
      if (t >= m_hi) return true;
    }
  }
  return true;
}

// Callers must have found an end-symbol stroke, since the index is used as the loop's start. The
// flags are tried in order, so a stroke marked for both start and end is placed at the start only.
bool OdGiDgLinetypeApplierImpl::placeEndSymbols(const DgLinetypeComponent& c, const OdGeCurve3d& curve)
{
  OdGeInterval interval;
  curve.getInterval(interval);
  const double lo = interval.lowerBound(), hi = interval.upperBound();
  const bool polyline = curve.isKindOf(OdGe::kPolyline3d);
  for (OdUInt32 i = OdUInt32(m_firstEndStroke); i < c.m_strokes.size(); ++i) {
    const DgLinetypeStroke& stroke = c.m_strokes[i];
    if (!stroke.m_symbolId) continue;
    if (stroke.m_symbolFlags & DgLinetypeStroke::kSymbolAtStart) {
      m_taker.addSymbol(lo, lo, stroke, nullptr, nullptr);
    } else if (stroke.m_symbolFlags & DgLinetypeStroke::kSymbolAtEnd) {
      m_taker.addSymbol(hi, hi, stroke, nullptr, nullptr);
    } else if ((stroke.m_symbolFlags & DgLinetypeStroke::kSymbolAtVertices) && m_vertexFeatures && polyline) {
      // A polyline is parameterised by arc length from its first vertex.
      if (const OdGeDoubleArray* lengths = m_taker.vertexLengths())
        for (OdUInt32 j = 1; j + 1 < lengths->size(); ++j) {
          // Only inner vertices get here: with vertex lengths 0, 3 and 7 the symbol is placed at 3
          // alone.
          const double param = lo + (*lengths)[j];
          m_taker.addSymbol(param, param, stroke, nullptr, nullptr);
        }
    }
  }
  m_firstEndStroke = -1;
  return true;
}
