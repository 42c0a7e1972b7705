// OdGiDgLinetypeTaker: the wiring, the normal, dots and the strokes of a design-file linetype.
#include "graphics/gi/linetyper/OdGiDgLinetypeTaker.h"
#include <algorithm>
#include <cmath>
#include <vector>
#include "geometry/OdGeCircArc3d.h"
#include "geometry/OdGeEllipArc3d.h"
#include "geometry/OdGeInterval.h"
#include "geometry/OdGeNurbCurve3d.h"
#include "geometry/OdGeOffsetCurve3d.h"
#include "geometry/OdGePolyline3d.h"
#include "graphics/conveyor/simplifier/OdGiGeometrySimplifier.h"
#include "graphics/gi/OdGiSubEntityTraits.h"
#include "graphics/gi/linetyper/OdGiDgLinetypeDefinition.h"
#include "runtime/OdError.h"

namespace
{
const double kHalfPi = 1.5707963267948966;
const double kPi = 3.141592653589793;

// The lineweight, fill type and fill plane of the traits, given back on every way out; only
// changes are told to the drawing context.
class StrokeTraitsState
{
public:
  StrokeTraitsState(OdGiSubEntityTraits* traits, OdGiConveyorContext* context) : m_pTraits(traits), m_pContext(context)
  {
    if (!m_pTraits) return;
    m_weight = m_pTraits->lineWeight();
    m_fill = m_pTraits->fillType();
    m_hasPlane = m_pTraits->fillPlane(m_plane);
  }
  // addStroke keeps this object on its stack, so the traits come back after its emit calls on each
  // return. m_changed is set only when there are traits, so m_pTraits needs no second test.
  ~StrokeTraitsState()
  {
    if (!m_changed) return;
    m_pTraits->setLineWeight(m_weight);
    m_pTraits->setFillType(m_fill);
    m_pTraits->setFillPlane(m_hasPlane ? &m_plane : nullptr);
    if (m_pContext) m_pContext->onTraitsModified();
  }
  StrokeTraitsState(const StrokeTraitsState&) = delete;
  StrokeTraitsState& operator=(const StrokeTraitsState&) = delete;
  // Sets the fill (with the saved plane when `plane`) and, when given, the lineweight.
  void set(OdGiFillType fill, bool plane, const OdDb::LineWeight* weight)
  {
    if (!m_pTraits) return;
    const bool weightDiffers = weight && *weight != m_pTraits->lineWeight();
    if (!weightDiffers && fill == m_pTraits->fillType() && (plane == m_hasPlane || !plane)) return;
    if (weight) m_pTraits->setLineWeight(*weight);
    m_pTraits->setFillType(fill);
    m_pTraits->setFillPlane(plane && m_hasPlane ? &m_plane : nullptr);
    m_changed = true;
    if (m_pContext) m_pContext->onTraitsModified();
  }

private:
  OdGiSubEntityTraits* m_pTraits;
  OdGiConveyorContext* m_pContext;
  OdDb::LineWeight m_weight = OdDb::kLnWt000;
  OdGiFillType m_fill = kOdGiFillNever;
  OdGeVector3d m_plane;
  bool m_hasPlane = false;
  bool m_changed = false;
};

// Where the segment from a to b crosses the plane, given the signed distances of its ends.
OdGePoint3d crossing(const OdGePoint3d& a, const OdGePoint3d& b, double sa, double sb)
{
  // The callers pass one distance of at least 0 and one below 0, so the divisor is never zero.
  // With sa = 3 and sb = -1 the factor is 0.75.
  return a + (b - a) * (sa / (sa - sb));
}

// The pieces of open chains of points on the side of the plane the normal points to; pieces of
// fewer than two points go.
std::vector<OdGePoint3dArray> clipChains(const std::vector<OdGePoint3dArray>& chains,
                                         const OdGePoint3d& origin, const OdGeVector3d& normal)
{
  std::vector<OdGePoint3dArray> pieces;
  OdGePoint3dArray piece;
  auto keep = [&](const OdGePoint3d& p) {
    // A vertex lying on the plane would otherwise be kept twice, as itself and as the crossing.
    if (piece.isEmpty() || !p.isEqualTo(piece.last())) piece.append(p);
  };
  auto close = [&] {
    if (piece.size() >= 2) pieces.push_back(piece);
    piece.clear();
  };
  for (const OdGePoint3dArray& chain : chains) {
    for (OdUInt32 i = 0; i < chain.size(); ++i) {
      const double sa = (chain[i] - origin).dotProduct(normal);
      if (sa >= 0.0) keep(chain[i]);
      if (i + 1 == chain.size()) break;
      const double sb = (chain[i + 1] - origin).dotProduct(normal);
      if ((sa >= 0.0) == (sb >= 0.0)) continue;
      keep(crossing(chain[i], chain[i + 1], sa, sb));
      // Leaving ends the piece; on entering, the crossing just kept starts the next one. A chain
      // that runs out and back in thus gives two pieces, not one joined along the plane.
      if (sa >= 0.0) close();
    }
    close();
  }
  return pieces;
}
}  // namespace

OdGiDgLinetypeTaker::OdGiDgLinetypeTaker()
{
  if (!OdGiXform::desc() || !OdGiOrthoClipper::desc()) throw OdError(eNotInitializedYet);
  m_pXform = OdGiXform::createObject();
  m_pClipper = OdGiOrthoClipper::createObject();
  // Two ways meet at the transform's input: m_direct feeds it straight, m_clippedEntry passes the
  // clipper first.
  m_pXform->input().addSource(m_direct);
  m_pXform->input().addSource(m_pClipper->output());
  m_pClipper->input().addSource(m_clippedEntry);
}

OdGiDgLinetypeTaker::~OdGiDgLinetypeTaker()
{
  m_pClipper->input().removeSource(m_clippedEntry);
  m_pXform->input().removeSource(m_pClipper->output());
  m_pXform->input().removeSource(m_direct);
}

void OdGiDgLinetypeTaker::begin(OdGiConveyorGeometry& destination, const OdGiGeometrySimplifier& simplifier,
                                OdGiConveyorContext* context, OdGiSubEntityTraits* traits, const OdGeVector3d* normal,
                                const OdGeVector3d* extrusion)
{
  // These arguments are kept as pointers and must outlive the strokes that follow; only the normal
  // is copied.
  m_pDest = &destination;
  m_pSimplifier = &simplifier;
  m_pContext = context;
  m_pTraits = traits;
  m_pExtrusion = extrusion;
  // The length tables are recognised by the curve's address alone. Without this reset, a new
  // polyline at the address of an earlier one would be taken for it and keep the old lengths.
  m_pLengthsOf = nullptr;
  m_noNormal = !normal;
  m_normal = normal ? *normal : OdGeVector3d::kZAxis;
}

void OdGiDgLinetypeTaker::setCurve(const OdGeCurve3d* curve)
{
  m_pCurve = curve;
  // Another kind of curve leaves the tables and m_pLengthsOf alone, so coming back to the same
  // polyline costs no rebuild. The methods that read the tables compare pointers first.
  if (!curve || curve == m_pLengthsOf || !curve->isKindOf(OdGe::kPolyline3d)) return;
  const OdGePolyline3d& line = static_cast<const OdGePolyline3d&>(*curve);
  const int n = line.numVertices();
  m_vertices.resize(OdUInt32(n));
  m_vertexParams.resize(OdUInt32(n));
  double at = 0.0;
  for (int i = 0; i < n; ++i) {
    m_vertices[OdUInt32(i)] = line.vertexAt(i);
    if (i > 0) at += m_vertices[OdUInt32(i)].distanceTo(m_vertices[OdUInt32(i - 1)]);
    // Running chord length: vertices (0, 0, 0), (3, 4, 0), (3, 10, 0) give 0, 5, 11.
    m_vertexParams[OdUInt32(i)] = at;
  }
  m_pLengthsOf = curve;
}

const OdGeDoubleArray* OdGiDgLinetypeTaker::vertexLengths() const
{
  return m_pCurve && m_pCurve == m_pLengthsOf ? &m_vertexParams : nullptr;
}

OdUInt32 OdGiDgLinetypeTaker::segmentAt(double param) const
{
  const double* begin = m_vertexParams.getPtr();
  const OdUInt32 n = m_vertexParams.size();
  // upper_bound finds the first vertex beyond param, so a param on a vertex belongs to the segment
  // starting there. With lengths 0, 5, 11, param 5 gives segment 1; 11 would give 2 and is held at
  // the last segment, 1.
  const OdUInt32 after = OdUInt32(std::upper_bound(begin, begin + n, param) - begin);
  return std::min(after > 0 ? after - 1 : 0u, n - 2);
}

OdGePoint3d OdGiDgLinetypeTaker::pointAt(double param, OdGeVector3d* tangent)
{
  if (m_pCurve != m_pLengthsOf || m_vertexParams.size() < 2) {
    const OdGePoint3d p = m_pCurve->evalPoint(param, 1, m_derivatives);
    if (tangent) *tangent = unit(m_derivatives.isEmpty() ? OdGeVector3d() : m_derivatives[0]);
    return p;
  }
  OdUInt32 i = segmentAt(param);
  // A segment without length has no direction: the next one with some gives it.
  while (i + 2 < m_vertexParams.size() && m_vertexParams[i + 1] - m_vertexParams[i] <= 0.0) ++i;
  const double span = m_vertexParams[i + 1] - m_vertexParams[i];
  const OdGeVector3d chord = m_vertices[i + 1] - m_vertices[i];
  if (tangent) *tangent = unit(chord);
  // span is still zero only when no later segment has length; the vertex itself is then the
  // answer.
  return span > 0.0 ? m_vertices[i] + chord * ((param - m_vertexParams[i]) / span) : m_vertices[i];
}

bool OdGiDgLinetypeTaker::normal(OdGeVector3d& normal) const
{
  normal = m_normal;
  return m_noNormal;
}

void OdGiDgLinetypeTaker::prepareNormal()
{
  if (m_noNormal) {
    m_normal = OdGeVector3d::kZAxis;
    m_noNormal = false;
  }
  // Flipping the normal also exchanges left and right, which buildOutline and addCap take
  // counter-clockwise about it.
  if (m_normal.z < -kTolerance) m_normal = -m_normal;
}

bool OdGiDgLinetypeTaker::isAborted() const { return m_pContext && m_pContext->regenAbort(); }

void OdGiDgLinetypeTaker::addDot(double param, const DgLinetypeStroke&)
{
  const OdGePoint3d p = pointAt(param);
  m_pDest->emitPolyline(1, &p, &m_normal, m_pExtrusion, -1);
}

void OdGiDgLinetypeTaker::sample(const OdGeCurve3d& curve, double from, double to, double deviation)
{
  m_points.clear();
  m_params.clear();
  if (&curve != m_pLengthsOf) {
    curve.getSamplePoints(from, to, deviation, m_points, &m_params);
    return;
  }
  // A polyline is parameterised by length: its ends and the vertices between.
  m_points.append(pointAt(from));
  m_params.append(from);
  // The ends are computed, so only vertices strictly between them are added: lengths 0, 5, 11 with
  // from = 2 and to = 8 give points at 2, 5 and 8.
  for (OdUInt32 i = segmentAt(from) + 1; i + 1 < m_vertexParams.size() && m_vertexParams[i] < to; ++i) {
    if (m_vertexParams[i] <= from) continue;
    m_points.append(m_vertices[i]);
    m_params.append(m_vertexParams[i]);
  }
  m_points.append(pointAt(to));
  m_params.append(to);
}

// Parameters proportional to length, from 0, unless the curve is a polyline (already so).
static void proportionalParams(const OdGeCurve3d& curve, const OdGePoint3dArray& points, OdGeDoubleArray& params)
{
  if (curve.isKindOf(OdGe::kPolyline3d) || params.size() < 2) return;
  double length = 0.0;
  for (OdUInt32 i = 1; i < points.size(); ++i) length += points[i].distanceTo(points[i - 1]);
  const double first = params[0], span = params.last() - first;
  if (std::fabs(length - span) <= OdGiDgLinetypeApplierImpl::kTolerance || !(std::fabs(span) > 0.0)) return;
  // Parameters 2 to 4 over a sampled length of 10: the middle one, 3, becomes (3 - 2) * 10 / 2 =
  // 5, and the ends become 0 and 10.
  for (double& t : params) t = (t - first) * length / span;
}

void OdGiDgLinetypeTaker::addStroke(double from, double to, const DgLinetypeStroke& stroke, const double* cutEnd,
                                    const double* cutStart)
{
  const OdGeCurve3d* curve = OdGiDgLinetypeApplierImpl::originalOf(*m_pCurve);   // a caching curve's original
  if (!curve) curve = m_pCurve;
  // Used only to choose the deviation: an offset curve is judged by its base curve, while the
  // points come from curve itself. Kinds not tested below leave the deviation at 0.
  const OdGeCurve3d* shape = curve;
  if (shape->isKindOf(OdGe::kOffsetCurve3d)) shape = static_cast<const OdGeOffsetCurve3d*>(shape)->curve();
  double deviation = 0.0;
  if (shape->isKindOf(OdGe::kCircArc3d))
    deviation = m_pSimplifier->deviationFor(kOdGiMaxDevForCircle, static_cast<const OdGeCircArc3d*>(shape)->center());
  else if (shape->isKindOf(OdGe::kEllipArc3d))
    deviation = m_pSimplifier->deviationFor(kOdGiMaxDevForCurve, static_cast<const OdGeEllipArc3d*>(shape)->center());
  else if (shape->isKindOf(OdGe::kNurbCurve3d))
    deviation = m_pSimplifier->deviationFor(kOdGiMaxDevForCurve, static_cast<const OdGeNurbCurve3d*>(shape)->startPoint());

  StrokeTraitsState traits(m_pTraits, m_pContext);
  // A zero start width makes an outline only if the stroke may grow: without kWidthGrows,
  // buildOutline would hold 0 to 4 at 0 all along, so it goes out as a plain line.
  const bool wide =
      stroke.m_widthMode != DgLinetypeStroke::kWidthNone &&
      (std::fabs(stroke.m_startWidth) > kTolerance || std::fabs(stroke.m_endWidth) > kTolerance) &&
      (std::fabs(stroke.m_startWidth) > kTolerance || (stroke.m_flags & DgLinetypeStroke::kWidthGrows));
  if (!wide) {
    sample(*curve, cutStart ? *cutStart : from, cutEnd ? *cutEnd : to, deviation);
    if (!m_pExtrusion) traits.set(kOdGiFillNever, false, nullptr);
    m_pDest->emitPolyline(OdInt32(m_points.size()), m_points.getPtr(), &m_normal, m_pExtrusion, -1);
    return;
  }
  OdGePoint3d endPoint, startPoint;   // the cuts' planes
  OdGeVector3d endDirection, startDirection;
  if (!cutEnd && !cutStart) {
    sample(*curve, from, to, deviation);
    if (!buildOutline(stroke)) return;
  } else {
    // The outline of the whole stroke, the sampled part extended along the curve's direction at
    // the cuts, so that widths and caps are those of the uncut stroke; then cut.
    const double s = cutStart ? *cutStart : from, e = cutEnd ? *cutEnd : to;
    sample(*curve, s, e, deviation);
    proportionalParams(*curve, m_points, m_params);
    // With cuts inside the stroke, e > s keeps the divisors of both extensions below above zero.
    if (m_params.size() < 2 || !(e > s)) return;
    if (cutEnd) {
      endPoint = pointAt(*cutEnd, &endDirection);
      // The missing parameter range becomes a length at the average rate of the sampled part: 10
      // long from s = 0 to *cutEnd = 2, with to = 3, gives k = 10 / 2 * 1 = 5.
      const double k = (m_params.last() - m_params[0]) / (*cutEnd - s) * (to - *cutEnd);
      m_points.append(endPoint + endDirection * k);
      m_params.append(m_params.last() + k);
    }
    if (cutStart) {
      startPoint = pointAt(*cutStart, &startDirection);
      // Relies on the end's extension being done: m_params now spans from the start cut to the
      // stroke's full end, cut or not, which is what the divisor measures.
      const double k = (m_params.last() - m_params[0]) / (to - *cutStart) * (*cutStart - from);
      m_points.insertAt(0, startPoint - startDirection * k);
      m_params.insertAt(0, m_params[0] - k);
    }
    if (!buildOutline(stroke)) return;
    if (stroke.m_capMode != DgLinetypeStroke::kCapOpen) {
      // endDirection points out of the part to keep, hence the minus; startDirection already
      // points into it.
      if (cutEnd) clipOutline(endPoint, -endDirection);
      if (cutStart) clipOutline(startPoint, startDirection);
      if (m_outline.size() < 3) return;
    }
  }
  if (stroke.m_capMode != DgLinetypeStroke::kCapOpen) {
    const OdDb::LineWeight none = OdDb::kLnWt000;
    // The outline carries the width itself, so the polygon is filled and its lineweight set to 0.
    traits.set(kOdGiFillAlways, true, &none);
    m_pDest->emitPolygon(OdInt32(m_outline.size()), m_outline.getPtr(), &m_normal, m_pExtrusion);
    return;
  }
  // Open caps: the right edge and the left one, each cut on its own (cut as one outline, the two
  // would be joined along the cut).
  if (!m_pExtrusion) traits.set(kOdGiFillNever, false, nullptr);
  const OdGePoint3d* outline = m_outline.getPtr();
  // For kCapOpen addCap appends nothing, so the outline holds exactly two points per sampled
  // point: first the right edge forwards, then the left one backwards.
  const OdUInt32 half = m_outline.size() / 2;
  std::vector<OdGePoint3dArray> edges(2);
  edges[0].insertRange(0, outline, outline + half);
  edges[1].insertRange(0, outline + half, outline + m_outline.size());
  if (cutEnd) edges = clipChains(edges, endPoint, -endDirection);
  if (cutStart) edges = clipChains(edges, startPoint, startDirection);
  for (const OdGePoint3dArray& edge : edges)
    m_pDest->emitPolyline(OdInt32(edge.size()), edge.getPtr(), &m_normal, m_pExtrusion, -1);
}

// Turns m_points and m_params, as sampled and perhaps extended by addStroke, into m_outline: right
// side, end cap, left side backwards, start cap. On false, m_outline still holds an earlier
// result, so the caller must not use it.
bool OdGiDgLinetypeTaker::buildOutline(const DgLinetypeStroke& stroke)
{
  // Coincident points go, with their parameters.
  OdUInt32 kept = 0;
  for (OdUInt32 i = 0; i < m_points.size(); ++i) {
    // Equal neighbours would make a segment without direction, whose perpendicular says nothing
    // about the stroke's sides. Only neighbours are compared, so the ends of a closed curve both
    // stay.
    if (kept > 0 && m_points[i].isEqualTo(m_points[kept - 1])) continue;
    m_points[kept] = m_points[i];
    m_params[kept] = m_params[i];
    ++kept;
  }
  m_points.resize(kept);
  m_params.resize(kept);
  const OdUInt32 n = kept;
  if (n < 2) return false;

  const double hs = stroke.m_startWidth * 0.5 * m_scale;
  double he = stroke.m_endWidth * 0.5 * m_scale;
  // The end width falls back to the start's unless the flag for that change is set: hs = 2 and he
  // = 5 without kWidthGrows become 2 and 2.
  if ((hs > he && !(stroke.m_flags & DgLinetypeStroke::kWidthShrinks)) ||
      (hs < he && !(stroke.m_flags & DgLinetypeStroke::kWidthGrows)))
    he = hs;
  const bool left = stroke.m_widthMode == DgLinetypeStroke::kWidthLeft || stroke.m_widthMode == DgLinetypeStroke::kWidthBoth;
  const bool right =
      stroke.m_widthMode == DgLinetypeStroke::kWidthRight || stroke.m_widthMode == DgLinetypeStroke::kWidthBoth;
  // Extended caps add half widths, which are lengths, to the parameters below, so the parameters
  // must be lengths too.
  if (stroke.m_capMode == DgLinetypeStroke::kCapExtended) proportionalParams(*m_pCurve, m_points, m_params);
  double t0 = m_params[0], span = m_params[n - 1] - m_params[0];
  if (stroke.m_capMode == DgLinetypeStroke::kCapExtended) {
    // The taper counts the caps in: hs = 1, he = 3 and parameters 0 to 10 give t0 = -1 and span =
    // 14, so an inner point at 6 gets 1 + 7 / 14 * 2 = 2. The two end points still get hs and he.
    if (std::fabs(hs) > kTolerance) {
      t0 -= hs;
      span += hs;
    }
    if (std::fabs(he) > kTolerance) span += he;
  }
  const OdGeVector3d& normal = m_normal;
  auto perpendicular = [&](OdUInt32 a, OdUInt32 b) {
    return OdGiDgLinetypeApplierImpl::leftPerpendicular(m_points[a], m_points[b], normal);
  };
  // The offset points of each side, the left ones in reverse at the end.
  OdGePoint3dArray& outline = m_outline;
  // Running up the right and back down the left makes the outline counter-clockwise about the
  // normal. With n = 3, the left partner of point 2 is at index 3. A side without width follows
  // the sampled points.
  outline.resize(2 * n);
  auto put = [&](OdUInt32 i, const OdGeVector3d& offset) {
    outline[i] = right ? m_points[i] - offset : m_points[i];
    outline[2 * n - 1 - i] = left ? m_points[i] + offset : m_points[i];
  };
  put(0, std::fabs(hs) > kTolerance ? perpendicular(0, 1) * hs : OdGeVector3d());
  for (OdUInt32 i = 1; i + 1 < n; ++i) {
    const OdGeVector3d m = OdGiDgLinetypeApplierImpl::miter(perpendicular(i - 1, i), perpendicular(i, i + 1),
                                                            m_points[i] - m_points[i - 1], normal);
    const double w = std::fabs(span) > 0.0 ? hs + (m_params[i] - t0) / span * (he - hs) : hs;
    put(i, m * w);
  }
  put(n - 1, std::fabs(he) > kTolerance ? perpendicular(n - 2, n - 1) * he : OdGeVector3d());
  // Caps go between the sides: the end cap after the right side, the start cap at the close.
  const OdGeVector3d endDirection = unit(m_points[n - 1] - m_points[n - 2]);
  const OdGeVector3d startDirection = unit(m_points[1] - m_points[0]);
  const OdGePoint3d start = m_points[0], end = m_points[n - 1];
  m_clipped.clear();
  // m_clipped is scratch here: the left side is set aside so that addCap can append the end cap
  // straight after the right one. clipOutline reuses the same array.
  for (OdUInt32 i = n; i < 2 * n; ++i) m_clipped.append(outline[i]);   // the left side, reversed
  outline.resize(n);
  if (std::fabs(he) > kTolerance) addCap(stroke, true, end, endDirection, he, left, right);
  outline.append(m_clipped);
  if (std::fabs(hs) > kTolerance) addCap(stroke, false, start, startDirection, hs, left, right);
  return true;
}

void OdGiDgLinetypeTaker::addCap(const DgLinetypeStroke& stroke, bool atEnd, const OdGePoint3d& point,
                                 const OdGeVector3d& direction, double h, bool left, bool right)
{
  // r points to the left side: normal (0, 0, 1) and direction (1, 0, 0) give (0, 1, 0). It comes
  // from the stroke's direction, not from d, so + r is left at both ends.
  const OdGeVector3d r = unit(m_normal.crossProduct(direction));
  const OdGeVector3d d = atEnd ? direction : -direction;   // outwards
  if (stroke.m_capMode == DgLinetypeStroke::kCapExtended) {
    const OdGePoint3d out = point + d * h;
    // The corners follow the outline's order: right then left at the end, left then right at the
    // start. Swapped, the outline would cross itself.
    if (atEnd) {
      m_outline.append(right ? out - r * h : out);
      m_outline.append(left ? out + r * h : out);
    } else {
      m_outline.append(left ? out + r * h : out);
      m_outline.append(right ? out - r * h : out);
    }
    return;
  }
  int samples = 0;
  switch (stroke.m_capMode) {
  case DgLinetypeStroke::kCapArc16: samples = 16; break;
  case DgLinetypeStroke::kCapArc8: samples = 8; break;
  case DgLinetypeStroke::kCapArc10: samples = 10; break;
  case DgLinetypeStroke::kCapArcByDeviation: {
    const double deviation = m_pSimplifier->deviationFor(kOdGiMaxDevForCircle, point);
    double step = kPi / 8;
    // A chord over angle a on radius h strays h * (1 - cos(a / 2)) from its arc; this solves that
    // for the deviation. h = 10 and deviation 0.1 give about 0.283, so a half turn takes 12 steps
    // and 13 samples. h > deviation keeps the argument of acos between 0 and 1.
    if (deviation > 0.0 && h > deviation) step = std::min(step, 2.0 * std::acos(1.0 - deviation / h));
    // The minimum of 3 also keeps the division by samples - 1 in the loop below away from zero.
    samples = std::min(1000, std::max(3, int(std::ceil((left && right ? kPi : kHalfPi) / step)) + 1));
    break;
  }
  default: return;   // no cap points: a flat end closes straight across, an open one is not drawn
  }
  // Counter-clockwise about the normal, from the right side round the end to the left side
  // (at the start from the left side to the right one); a one-sided stroke turns a quarter.
  OdGeVector3d from;
  double sweep = kPi;
  bool fromSide = true, toSide = true;
  if (atEnd) {
    from = right ? -r : d;
    fromSide = right;
    toSide = left;
  } else {
    from = left ? r : d;
    fromSide = left;
    toSide = right;
  }
  if (!(left && right)) sweep = kHalfPi;
  for (int k = 0; k < samples; ++k) {
    // samples counts both ends of the arc: kCapArc8 adds 6 points to a two-sided stroke and 7 to a
    // one-sided one, whose arc has one end straight ahead of the point, on neither side.
    if ((k == 0 && fromSide) || (k == samples - 1 && toSide)) continue;   // that side's point already
    OdGeVector3d v = from;
    v.rotateBy(sweep * k / (samples - 1), m_normal);
    m_outline.append(point + v * h);
  }
}

// Cuts the closed outline by one plane in a single pass round its edges. An outline crossing the
// plane several times stays one polygon, its parts joined along the plane; one wholly outside
// becomes empty, and addStroke then draws nothing.
void OdGiDgLinetypeTaker::clipOutline(const OdGePoint3d& origin, const OdGeVector3d& normal)
{
  m_clipped.clear();
  const OdUInt32 n = m_outline.size();
  auto side = [&](const OdGePoint3d& p) { return (p - origin).dotProduct(normal); };
  auto keep = [&](const OdGePoint3d& p) {
    if (m_clipped.isEmpty() || !p.isEqualTo(m_clipped.last())) m_clipped.append(p);
  };
  for (OdUInt32 i = 0; i < n; ++i) {
    const OdGePoint3d& a = m_outline[i];
    const OdGePoint3d& b = m_outline[(i + 1) % n];
    const double sa = side(a), sb = side(b);
    if (sa >= 0.0) keep(a);
    if ((sa >= 0.0) != (sb >= 0.0)) keep(crossing(a, b, sa, sb));
  }
  // keep compares each point with the one before only, so the closing pair is tested here.
  if (m_clipped.size() > 1 && m_clipped.last().isEqualTo(m_clipped[0])) m_clipped.removeLast();
  m_outline = m_clipped;
}
