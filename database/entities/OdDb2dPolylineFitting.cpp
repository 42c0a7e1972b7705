// OdDb2dPolyline: straightening, the curve fit by biarcs and the B-spline fit.
#include <cmath>
#include <vector>
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDb2dPolyline.h"
#include "database/entities/OdDb2dPolylineImpl.h"
#include "database/entities/OdDb2dVertex.h"
#include "database/entities/OdDb2dVertexImpl.h"
#include "database/blocks/OdDbSequenceEndContainer.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGeVector2d.h"
#include "runtime/OdError.h"

namespace
{

// Bits of m_vertexFlags. 0x01 or 0x08 marks a vertex that a fit generated and that the next fit
// erases, 0x02 a tangent that was given and is kept, 0x10 a frame point, which the path leaves
// out.
enum : OdUInt8
{
  kVertexCurveFit = 0x01,
  kVertexTangent = 0x02,
  kVertexSplineFit = 0x08,
  kVertexFrame = 0x10,
};

enum : OdUInt16
{
  kFitClosed = 0x01,
  kFitCurveFit = 0x02,
  kFitSplineFit = 0x04,
};

const double kFitTol = 1e-10;
const double kFitPi = 3.14159265358979323846;

bool nearZero(double v, double tol = kFitTol) { return v <= tol && v >= -tol; }

// The vertices in list order (erased ones skipped), open for write.
std::vector<OdDb2dVertexPtr> writableVertices(const OdDb2dPolylineImpl& impl)
{
  // The whole list is gathered before a caller erases or inserts vertices, so no iterator runs
  // over a list that is changing.
  std::vector<OdDb2dVertexPtr> vertices;
  for (OdDbObjectIteratorPtr it = impl.newIterator(); !it->done(); it->step()) {
    OdDb2dVertexPtr vertex = OdDb2dVertex::castFrom(it->entity(OdDbObject::kForWrite).get());
    if (!vertex.isNull()) vertices.push_back(vertex);
  }
  return vertices;
}

OdDb2dVertexImpl* vertexImpl(const OdDb2dVertexPtr& vertex) { return implOf(vertex.get()); }

// Erases the vertices a fit generated; each other vertex loses its bulge and goes to keep.
template <class Keep>
void fitDropGenerated(const OdDb2dPolylineImpl& impl, Keep keep)
{
  for (const OdDb2dVertexPtr& vertex : writableVertices(impl)) {
    OdDb2dVertexImpl* v = vertexImpl(vertex);
    if (v->m_vertexFlags & (kVertexCurveFit | kVertexSplineFit)) {
      vertex->erase(true);
      continue;
    }
    // A curve fit puts bulges on the vertices it started from; without this reset their segments
    // would stay curved once the joints are gone.
    vertex->setBulge(0.0);
    keep(vertex, v);
  }
}

// The tangent at point i (direction a, +1 or -1) of the circle through it and the next two
// points that way, along the chord c (0: from i to the next, 1: between the next two, 2: from i
// to the last); false when there is none.
bool circleTangent(const std::vector<OdGePoint2d>& P, int i, int a, bool closed, int c, OdGeVector2d& tangent)
{
  const int n = int(P.size());
  if (n < 3) return false;
  if (!closed) {
    if (a > 0 && i > n - 3) return false;
    if (a < 0 && (i < 2 || i > n - 1)) return false;
  }
  // The second modulo brings negative indices into range, as % keeps the sign: k = -1 with n = 5
  // gives -1, then 4.
  auto at = [n](int k) { return ((k % n) + n) % n; };
  const OdGePoint2d& r = P[at(i)];
  const OdGePoint2d& s = P[at(i + a)];
  const OdGePoint2d& u = P[at(i + 2 * a)];
  if (r.isEqualTo(s) || s.isEqualTo(u)) return false;
  const OdGeVector2d d0 = s - r, d1 = u - s, d2 = u - r;
  const double sign = d0.crossProduct(d2) > 0.0 ? -1.0 : 1.0;
  const double sine = std::sin(d0.angleTo(d2));
  const OdGeVector2d& v = c == 0 ? d0 : c == 1 ? d1 : d2;
  // Points in a line have no circle: half stays pi/2, the rotation below is 0 and the chord itself
  // is the tangent.
  double half = kFitPi / 2.0;
  if (sine != 0.0) {
    // The law of sines gives the radius from d1 and the angle opposite it at r. For (0,0), (1,0),
    // (1,1) and c = 0 the radius is 0.7071, half is 45 degrees, and d0 turned by -45 degrees is
    // the tangent at (0,0).
    const double radius = d1.length() / (2.0 * sine);
    double ratio = v.length() / (2.0 * radius);
    if (ratio > 1.0) ratio = 1.0;
    if (ratio < -1.0) ratio = -1.0;
    half = std::acos(ratio);
  }
  tangent = v;
  tangent.rotateBy((kFitPi / 2.0 - half) * sign);
  // Walking backwards, the chords point against the vertex order, so the tangent is reversed.
  if (a < 0) tangent = -tangent;
  return true;
}

// The signed angle from a to b, taken into [0, 2 pi).
double turn(const OdGeVector2d& a, const OdGeVector2d& b)
{
  double angle = std::atan2(a.crossProduct(b), a.dotProduct(b));
  if (angle < 0.0) angle += 2.0 * kFitPi;
  return angle;
}

OdGeVector2d normalised(OdGeVector2d v)
{
  const double length = v.length();
  return length > 0.0 ? v / length : v;
}

// The curve fit over the vertices (only the spline points when splinePoints is set).
void fitCurve(OdDb2dPolyline* polyline, OdDb2dPolylineImpl* impl, bool splinePoints)
{
  // Collects points and given tangents, estimates the missing tangents, then replaces each usable
  // segment by two arcs meeting in a new joint vertex. vertices, P, given and T share one index.
  std::vector<OdDb2dVertexPtr> vertices;
  std::vector<OdGePoint2d> P;
  std::vector<bool> given;
  std::vector<OdGeVector2d> T;
  int distinct = 0;
  for (const OdDb2dVertexPtr& vertex : writableVertices(*impl)) {
    if (splinePoints && vertex->vertexType() != k2dSplineFitVertex) continue;
    const OdDb2dVertexImpl* v = vertexImpl(vertex);
    const OdGePoint2d p(v->m_position.x, v->m_position.y);
    // Counts changes from the point before, so A, B, A counts 3 and A, A, B counts 2.
    if (P.empty() || !p.isEqualTo(P.back())) ++distinct;
    const bool tangent = (v->m_vertexFlags & kVertexTangent) != 0;
    vertices.push_back(vertex);
    P.push_back(p);
    given.push_back(tangent);
    T.push_back(tangent ? OdGeVector2d(std::cos(v->m_tangent), std::sin(v->m_tangent)) : OdGeVector2d(0.0, 0.0));
  }
  // Set ahead of the early return: a polyline with too few points is marked as curve fitted too,
  // though its segments stay straight.
  impl->m_polyFlags |= kFitCurveFit;
  if (distinct <= 2) return;
  const int n = int(P.size());
  const bool closed = (impl->m_polyFlags & kFitClosed) != 0;

  // The turning weight at each point: the sine of the turn at the point before it.
  std::vector<double> w(n, 0.0);
  // The index is shifted by one: w[D] holds the turn at D - 1 and w[D + 2] the turn at D + 1. For
  // an open polyline w[0] and w[1] stay 0.
  for (int i = 0; i < n; ++i) {
    if (i < 2 && !closed) continue;
    const int p = i == 0 ? n - 1 : i - 1;
    const int q = i - 2 < 0 ? i - 2 + n : i - 2;
    OdGeVector2d u1 = P[p] - P[q], u2 = P[i] - P[p];
    if (u1.isZeroLength() || u2.isZeroLength()) continue;
    u1 = normalised(u1);
    u2 = normalised(u2);
    w[i] = std::fabs(u1.crossProduct(u2));
  }

  // Tangents where none is given.
  for (int D = 0; D < n; ++D) {
    if (given[D]) continue;
    OdGeVector2d K = D == 0 ? (closed ? P[0] - P[n - 1] : OdGeVector2d(0.0, 0.0)) : P[D] - P[D - 1];
    OdGeVector2d X = D == n - 1 ? (closed ? P[0] - P[n - 1] : OdGeVector2d(0.0, 0.0)) : P[D + 1] - P[D];
    const double lengthK = K.length(), lengthX = X.length();
    K = normalised(K);
    X = normalised(X);
    OdGeVector2d tangent;
    if (lengthK > kFitTol && lengthX > kFitTol) {
      double wa = w[(D + 2) % n], wb = w[D];
      if (nearZero(wa) && nearZero(wb)) {
        // With no turn at either neighbour, the circle through D - 1, D and D + 1 decides. The
        // middle point of an open polyline of three takes this way.
        if (circleTangent(P, D == 0 ? n - 1 : D - 1, 1, closed, 1, tangent)) T[D] = tangent;
      } else {
        if (nearZero(wa)) wa = 1.0;
        if (nearZero(wb)) wb = 1.0;
        // Each chord is weighted by the length of the other, so the shorter one counts more.
        // Chords (1,0) and (0,2) with both weights 0.5 give (1, 0.5).
        T[D] = K * (wa * lengthX) + X * (wb * lengthK);
      }
    } else if (lengthK > kFitTol) {
      if (circleTangent(P, D, -1, closed, 0, tangent)) T[D] = tangent;
    } else if (lengthX > kFitTol) {
      if (circleTangent(P, D, 1, closed, 0, tangent)) T[D] = tangent;
    }
  }
  // Repeating the first point lets the loop below treat the closing segment like the others.
  // vertices is not extended, as a segment uses it by its start index alone.
  if (closed) {
    P.push_back(P[0]);
    T.push_back(T[0]);
  }

  const int g = int(P.size());
  for (int k = 0; k + 1 < g; ++k) {
    const int E = k, D = k + 1;
    const OdGeVector2d F = P[D] - P[E];
    const double length = F.length();
    if (length <= kFitTol || T[E].isZeroLength() || T[D].isZeroLength()) continue;
    double alpha = F.angleTo(T[E]);
    const double beta = F.angleTo(T[D]);
    // A tangent along the chord would make the sines that the radii are divided by vanish, so such
    // a segment keeps no arc.
    if (nearZero(alpha, 1e-6) || nearZero(alpha - kFitPi, 1e-6) || nearZero(beta, 1e-6) ||
        nearZero(beta - kFitPi, 1e-6))
      continue;
    const bool de = F.crossProduct(T[E]) > 0.0;
    const bool dd = F.crossProduct(T[D]) > 0.0;
    OdGePoint2d m;
    double s1 = 0.0, s2 = 0.0, r1 = 0.0, r2 = 0.0;
    if (de == dd && std::fabs(alpha - beta) > kFitTol) {
      // The curve turns the other way between the points: two arcs of opposite sense.
      double betaPrime = kFitPi - beta;
      // The chord and the two tangent lines must form a triangle. With alpha 60 and beta 30
      // degrees, betaPrime is 150 and the sum 210, so the angles become 120 and 30, leaving gamma
      // 30.
      if (alpha + betaPrime > kFitPi) {
        alpha = kFitPi - alpha;
        betaPrime = kFitPi - betaPrime;
      }
      const double gamma = kFitPi - (alpha + betaPrime);
      // Parallel tangents across the chord meet nowhere: the segment stays straight.
      if (nearZero(std::sin(gamma)) || nearZero(std::sin(gamma / 2.0))) continue;
      const double A = std::sin(betaPrime) * length / std::sin(gamma);
      const double B = std::sin(alpha) * length / std::sin(gamma);
      const double kk = std::sqrt(A * B);
      if (nearZero(kk)) continue;
      r1 = (A * A + kk * kk - 2.0 * kk * A * std::cos(gamma / 2.0)) / (2.0 * kk * std::sin(gamma / 2.0));
      r2 = (kk * kk + B * B - 2.0 * kk * B * std::cos(gamma / 2.0)) / (2.0 * kk * std::sin(gamma / 2.0));
      const OdGeVector2d H = normalised(OdGeVector2d(T[E]).rotateBy(de ? -kFitPi / 2.0 : kFitPi / 2.0));
      const OdGeVector2d I = normalised(OdGeVector2d(T[D]).rotateBy(dd ? kFitPi / 2.0 : -kFitPi / 2.0));
      const OdGePoint2d c1 = P[E] + H * r1;
      const OdGePoint2d c2 = P[D] + I * r2;
      const OdGeVector2d J = c2 - c1;
      // Dividing the line of centres as r1 to r2 gives the point where two circles touching from
      // outside meet: with radii 1 and 3, a quarter of the way from c1.
      m = c1 + J * (r1 / (r1 + r2));
      s1 = turn(J, -H);
      s2 = turn(J, I);
      if (!de) {
        s1 = 2.0 * kFitPi - s1;
        s2 = 2.0 * kFitPi - s2;
      }
    } else if (de == dd) {
      // Equal angles mean parallel tangents, so the arcs are alike and meet in the chord's middle,
      // each sweeping 2 alpha. Length 4 and alpha 30 degrees give radius 2 and a sweep of 60
      // degrees.
      m = P[E] + F / 2.0;
      const double L = kFitPi / 2.0 - alpha;
      s1 = s2 = kFitPi - 2.0 * L;
      r1 = r2 = (length / 4.0) / std::cos(L);
    } else {
      // The curve keeps its sense: two arcs of one sense meeting on the chord's bisector.
      const double h = std::sin(kFitPi - (alpha / 2.0 + beta / 2.0));
      const double C1 = std::sin(beta / 2.0) * length / h;
      const double C2 = std::sin(alpha / 2.0) * length / h;
      m = P[E] + normalised(F).rotateBy(de ? alpha / 2.0 : -alpha / 2.0) * C1;
      s1 = alpha;
      s2 = beta;
      r1 = std::cos(alpha / 2.0) * C1 / std::sin(alpha);
      r2 = std::cos(beta / 2.0) * C2 / std::sin(beta);
    }
    // A bulge is the tangent of a quarter of the sweep, negative for a clockwise arc. An arc that
    // leaves to the left of the chord, or arrives from its left side, runs clockwise.
    double bulge1 = std::tan(s1 / 4.0), bulge2 = std::tan(s2 / 4.0);
    if (de) bulge1 = -bulge1;
    if (!dd) bulge2 = -bulge2;
    OdDb2dVertexImpl* e = vertexImpl(vertices[E]);
    const double L1 = r1 * s1, L2 = r2 * s2;
    const double sw = e->m_startWidth, ew = e->m_endWidth;
    // The joint takes the width reached after the first arc: widths 0 to 4 over arc lengths 1 and
    // 3 give 1. Start vertex and joint share it, so the outline has no step.
    const double wj = L1 + L2 != 0.0 ? sw + (ew - sw) * L1 / (L1 + L2) : sw;
    vertices[E]->setEndWidth(wj);
    vertices[E]->setBulge(bulge1);
    OdDb2dVertexPtr joint = OdDb2dVertex::createObject();
    OdDb2dVertexImpl* j = vertexImpl(joint);
    // The flag byte is copied before setVertexType; copied afterwards, it would overwrite any bits
    // that call sets.
    j->m_vertexFlags = e->m_vertexFlags;
    j->m_tangent = e->m_tangent;
    joint->setPosition(OdGePoint3d(m.x, m.y, impl->m_elevation));
    joint->setVertexType(k2dCurveFitVertex);
    joint->setStartWidth(wj);
    joint->setEndWidth(ew);
    joint->setBulge(bulge2);
    polyline->insertVertexAt(vertices[E]->objectId(), joint.get());
  }
}
}  // namespace

void OdDb2dPolyline::straighten()
{
  OdDb2dPolylineImpl* impl = writeImpl(this);
  fitDropGenerated(
      *impl, [](const OdDb2dVertexPtr&, OdDb2dVertexImpl* v) { v->m_vertexFlags &= OdUInt8(~kVertexFrame); });
  impl->m_polyFlags &= OdUInt16(~(kFitCurveFit | kFitSplineFit));
}

OdResult OdDb2dPolyline::curveFit()
{
  OdDb2dPolylineImpl* impl = writeImpl(this);
  // Joints of an earlier fit must go first, or they would be taken as points to fit through.
  straighten();
  fitCurve(this, impl, false);
  return eOk;
}

OdResult OdDb2dPolyline::convertToPolyType(OdDb2dPolyType type)
{
  switch (type) {
  case k2dSimplePoly: straighten(); return eOk;
  case k2dFitCurvePoly: return curveFit();
  case k2dQuadSplinePoly:
  case k2dCubicSplinePoly: {
    OdDbDatabase* db = database();
    return splineFit(type, db ? db->getSPLINESEGS() : OdInt16(8));
  }
  default: throw OdError(eInvalidInput);
  }
}

OdResult OdDb2dPolyline::splineFit()
{
  OdDbDatabase* db = database();
  if (!db) return eNoDatabase;
  const OdInt16 type = db->getSPLINETYPE();
  if (type != 5 && type != 6) return eInvalidInput;
  return splineFit(type == 5 ? k2dQuadSplinePoly : k2dCubicSplinePoly, db->getSPLINESEGS());
}

// A segment count of 0 asks for one point of an open frame and none of a closed one.
OdResult OdDb2dPolyline::splineFit(OdDb2dPolyType type, OdInt16 segments)
{
  if (type != k2dQuadSplinePoly && type != k2dCubicSplinePoly) return eInvalidInput;
  const int degree = type == k2dQuadSplinePoly ? 2 : 3;
  // The sign selects arcs, the magnitude the count: -8 asks for 8 segments and a curve fit over
  // the resulting points.
  const bool arcs = segments < 0;
  const int count = arcs ? -int(segments) : int(segments);
  OdDb2dPolylineImpl* impl = writeImpl(this);
  OdGePoint3dArray frame;
  double w0 = 0.0, w1 = 0.0;
  OdDbObjectId anchor;
  fitDropGenerated(*impl, [&](const OdDb2dVertexPtr& vertex, OdDb2dVertexImpl* v) {
    v->m_vertexFlags |= kVertexFrame;
    if (frame.isEmpty()) {
      w0 = v->m_startWidth;
      anchor = vertex->objectId();
    }
    w1 = v->m_endWidth;
    frame.push_back(OdGePoint3d(v->m_position.x, v->m_position.y, 0.0));
  });
  // Two points or fewer make no spline; straighten takes back the frame marks set just above.
  if (frame.size() <= 2) {
    straighten();
    return eNotApplicable;
  }
  int asked = 0;
  OdGePoint3dArray samples;
  try {
    samples = odDbSplineFitSamples(frame, degree, (impl->m_polyFlags & kFitClosed) != 0, count, asked);
  } catch (const OdError& error) {
    return error.code();
  }
  setPolyType(type);
  double total = 0.0;
  for (unsigned i = 1; i < samples.size(); ++i) total += samples[i - 1].distanceTo(samples[i]);
  // Widths run linearly along the samples; coinciding samples all take the first width.
  const double slope = total > 0.0 ? (w1 - w0) / total : 0.0;
  double run = 0.0;
  for (unsigned i = 0; i < samples.size(); ++i) {
    OdDb2dVertexPtr point = OdDb2dVertex::createObject();
    point->setPosition(OdGePoint3d(samples[i].x, samples[i].y, impl->m_elevation));
    point->setStartWidth(w0 + slope * run);
    // run advances between the two widths, so the end width of a point equals the start width of
    // the next; the last point has both equal.
    if (i + 1 < samples.size()) run += samples[i].distanceTo(samples[i + 1]);
    point->setEndWidth(w0 + slope * run);
    implOf(point.get())->m_vertexFlags = kVertexSplineFit;
    // Moving the anchor to the new point keeps the samples in order; they all follow the first
    // frame vertex.
    anchor = insertVertexAt(anchor, point.get());
  }
  if (arcs) fitCurve(this, impl, true);
  return eOk;
}
