// OdAcisModelerGeometry: reading and writing through the ACIS model.
#include "modeler/geometry/OdAcisModelerGeometry.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <utility>
#include <vector>
#include "modeler/acis/AcisCurveGeometry.h"
#include "modeler/acis/AcisSlots.h"
#include <memory>
#include "geometry/OdGeInterval.h"
#include "geometry/OdGeNurbCurve3d.h"
#include "modeler/acis/OdIBrEdge.h"
#include "modeler/acis/AcisSurfaceGeometry.h"
#include "modeler/brep/mesh/wrMeshBrep.h"
#include "modeler/brep/render/OdBrepRendererImpl.h"
#include "modeler/geometry/OdAcisBodyTransform.h"
#include "modeler/geometry/OdModelerCurveCuts.h"
#include "modeler/geometry/OdModelerGeometryModule.h"
#include "modeler/geometry/OdModelerPlanarBoolean.h"
#include "modeler/geometry/OdModelerPolyhedra.h"
#include "geometry/OdGeExtents3d.h"
#include "modeler/geometry/OdModelerRegionLoops.h"
#include "modeler/geometry/OdModelerBoredSolid.h"
#include "modeler/geometry/OdModelerJoinedBodies.h"
#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"

OdAcisModelerGeometry::OdAcisModelerGeometry() : m_renderer(new OdBrepRendererImpl)
{
  m_brep.attachModel(&m_file);
  m_renderer->setBrep(&m_brep);
}

OdAcisModelerGeometry::~OdAcisModelerGeometry() = default;

bool OdAcisModelerGeometry::read(const std::string& data, std::string& reason)
{
  if (m_file.read(data.data(), data.size(), nullptr, true)) return true;
  reason = m_file.lastError();
  return false;
}

int OdAcisModelerGeometry::acisVersion() const { return m_file.version(); }

bool OdAcisModelerGeometry::writeAcis(OdUInt32 word, std::string& out, std::string& reason) const
{
  static_assert(kSat == ACIS::File::kSat && kSab == ACIS::File::kSab, "the format bits of the model");
  if (m_file.write(out, word)) return true;
  reason = m_file.lastError();
  return false;
}

namespace
{
double le64(const char* p)
{
  std::uint64_t bits = 0;
  for (int i = 7; i >= 0; --i) bits = bits << 8 | static_cast<unsigned char>(p[i]);
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return std::isfinite(value) ? value : 0.0;
}

std::int32_t le32(const char* p)
{
  std::uint32_t bits = 0;
  for (int i = 3; i >= 0; --i) bits = bits << 8 | static_cast<unsigned char>(p[i]);
  return static_cast<std::int32_t>(bits);
}

void wordsAsNumbers(const std::string& text, std::vector<double>& out)
{
  std::istringstream words(text);
  std::string word;
  while (words >> word) {
    char* end = nullptr;
    const double value = std::strtod(word.c_str(), &end);
    if (end && *end == '\0' && std::isfinite(value)) out.push_back(value);
  }
}

// The numbers of a record's fields in order (a position or vector gives three), the history
// number of the head left out: what the geometry records hold.
std::vector<double> numbersOf(const ACIS::File& file, const ACIS::Entity& entity)
{
  std::vector<double> out;
  bool history = file.version() >= 700;
  const std::vector<ACIS::Token>& tokens = file.tokens();
  for (std::uint32_t i = entity.fieldBegin; i < entity.tokenEnd && i < tokens.size(); ++i) {
    const ACIS::Token& token = tokens[i];
    const std::string bytes = file.tokenBytes(token);
    const size_t before = out.size();
    switch (token.kind) {
      case ACIS::Token::kSatNumber: wordsAsNumbers(bytes, out); break;
      case ACIS::Token::kLong:
        if (bytes.size() >= 5) out.push_back(le32(bytes.data() + 1));
        break;
      case ACIS::Token::kDouble:
        if (bytes.size() >= 9) out.push_back(le64(bytes.data() + 1));
        break;
      case ACIS::Token::kPosition:
      case ACIS::Token::kVector:
        if (bytes.size() >= 25)
          for (int k = 0; k < 3; ++k) out.push_back(le64(bytes.data() + 1 + 8 * k));
        break;
      case ACIS::Token::kLiteral:
        if (bytes.size() > 5) wordsAsNumbers(bytes.substr(5), out);
        break;
      default: break;
    }
    if (history && out.size() > before) {
      out.erase(out.begin() + std::ptrdiff_t(before));
      history = false;
    }
  }
  return out;
}

OdGeVector3d vectorAt(const std::vector<double>& v, size_t at) { return OdGeVector3d(v[at], v[at + 1], v[at + 2]); }

// The body's transform: three axes, a translation and a scale (identity without one).
struct BodyTransform
{
  OdGeVector3d axes[3] = {OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, OdGeVector3d::kZAxis};
  OdGeVector3d translation;
  double scale = 1.0;
  OdGePoint3d point(const double xyz[3]) const
  {
    const OdGeVector3d v = (axes[0] * xyz[0] + axes[1] * xyz[1] + axes[2] * xyz[2]) * scale + translation;
    return OdGePoint3d(v.x, v.y, v.z);
  }
  OdGeVector3d vector(const OdGeVector3d& d) const { return (axes[0] * d.x + axes[1] * d.y + axes[2] * d.z) * scale; }
};
}  // namespace

namespace
{
BodyTransform transformOf(const ACIS::File& file)
{
  BodyTransform transform;
  const ACIS::Entity* body = file.firstBody();
  if (body && body->ref[2] && body->ref[2]->kind == ACIS::RecordKind::kTransform) {
    const std::vector<double> v = numbersOf(file, *body->ref[2]);
    if (v.size() >= 13) {
      for (int k = 0; k < 3; ++k) transform.axes[k] = vectorAt(v, size_t(3 * k));
      transform.translation = vectorAt(v, 9);
      transform.scale = v[12];
    }
  }
  return transform;
}

// The edge as a line, an arc of an ellipse or (on an intcurve) a NURBS curve, the transform
// applied: false for an edge without its vertices or on another curve.
bool wireOf(const ACIS::File& file, const BodyTransform& transform, const ACIS::Entity* edge, OdModelerEdge& wire)
{
  double a[3], b[3];
  const ACIS::Entity* curve = edge->ref[3];
  if (!ACIS::File::vertexPosition(edge->ref[0], a) || !ACIS::File::vertexPosition(edge->ref[1], b) || !curve) return false;
  wire.start = transform.point(a);
  wire.end = transform.point(b);
  if (curve->kind == ACIS::RecordKind::kIntcurve) {
    const auto* view = dynamic_cast<const OdIBrEdge*>(file.brEntity(edge));
    std::unique_ptr<OdGeCurve3d> nurbs(view ? view->newCurve() : nullptr);
    if (!nurbs || nurbs->type() != OdGe::kNurbCurve3d) return false;
    nurbs->transformBy(odAcisBodyPlacement(file));
    wire.spline.reset(static_cast<OdGeNurbCurve3d*>(nurbs.release()));
    return true;
  }
  if (curve->kind == ACIS::RecordKind::kEllipse) {
    const std::vector<double> v = numbersOf(file, *curve);
    if (v.size() < 10) return false;
    wire.elliptical = true;
    wire.center = transform.point(v.data());
    wire.normal = transform.vector(vectorAt(v, 3));
    wire.majorAxis = transform.vector(vectorAt(v, 6));
    wire.radiusRatio = v[9];
    wire.closed = edge->ref[0] == edge->ref[1];
    // A reversed edge runs against its curve: drawn from its end to its start.
    if (edge->reversed) std::swap(wire.start, wire.end);
    return !wire.normal.isZeroLength() && !wire.majorAxis.isZeroLength();
  }
  return curve->kind == ACIS::RecordKind::kStraight;
}
}  // namespace

int OdAcisModelerGeometry::edges(OdArray<OdModelerEdge>& out) const
{
  const BodyTransform transform = transformOf(m_file);
  int skipped = 0;
  for (size_t i = 0; i < m_file.entityCount(); ++i) {
    const ACIS::Entity* edge = m_file.entityAt(std::int64_t(i));
    if (!edge || edge->kind != ACIS::RecordKind::kEdge) continue;
    OdModelerEdge wire;
    if (wireOf(m_file, transform, edge, wire))
      out.append(wire);
    else
      ++skipped;
  }
  return skipped;
}

bool OdAcisModelerGeometry::edgeCurves(std::vector<std::shared_ptr<OdGeCurve3d>>& curves) const
{
  const OdGeMatrix3d placement = odAcisBodyPlacement(m_file);
  for (size_t i = 0; i < m_file.entityCount(); ++i) {
    const ACIS::Entity* edge = m_file.entityAt(std::int64_t(i));
    if (!edge || edge->kind != ACIS::RecordKind::kEdge) continue;
    const auto* view = dynamic_cast<const OdIBrEdge*>(m_file.brEntity(edge));
    std::shared_ptr<OdGeCurve3d> curve(view ? view->newCurve() : nullptr);
    if (!curve) return false;
    curve->transformBy(placement);
    curves.push_back(curve);
  }
  return true;
}

bool OdAcisModelerGeometry::draw(OdGiCommonDraw* context, unsigned mode, const OdInt32* isolinePair) const
{
  try {
    // Every draw keeps the face meshes it makes: later draws (other views, other passes)
    // replay them until the body changes.
    m_renderer->enableCaching();
    applyRenderSettings();
    // The renderer's modes are the body's; the pair is its explicit isoline counts, handed over
    // second first: the renderer's first count makes the lines of constant u, which a surface
    // counts as its V isolines (its U isolines run in the U direction).
    static_assert(kDrawIsolines == OdBrepRenderer::kRenderIsolines && kDrawEdges == OdBrepRenderer::kRenderEdges &&
                      kDrawFacets == OdBrepRenderer::kRenderShaded &&
                      kDrawIsolinePair == OdBrepRenderer::kRenderIsolinesExplicit,
                  "the body's draw modes are the renderer's");
    int counts[2] = {0, 0};
    if (isolinePair) {
      counts[0] = int(isolinePair[1]);
      counts[1] = int(isolinePair[0]);
    }
    return m_renderer->draw(context, mode, isolinePair ? counts : nullptr);
  } catch (const OdError&) {
    return false;
  }
}

void OdAcisModelerGeometry::applyRenderSettings() const
{
  // A change of settings meshes the faces anew: the cache keeps the parameters it was made with.
  const ModelerRenderSettings& settings = odModelerRenderSettings();
  m_params.gridLineLimit = settings.renderLimit;
  m_params.maxEdgeLength = settings.maxFacetEdgeLength;
  m_params.normalAngle = settings.normalTolerance;
  m_params.auxTolerance1 = settings.renderValue1;
  m_params.auxTolerance2 = settings.renderValue2;
  m_params.gridMode = settings.nurbSurfaceParam;
  m_params.gridOption = settings.pointsPerEdge;
  m_params.flagA = settings.useFacetRes;
  m_params.wireFlag = settings.fastMode;
  m_renderer->setRenderParams(&m_params);
}

bool OdAcisModelerGeometry::drawSilhouettes(OdGiViewportDraw* context) const
{
  try {
    m_renderer->enableCaching();
    // The outline lies on the meshes of the settings in force (the drawing's FACETRES among
    // them), not on those of whatever draw came last.
    applyRenderSettings();
    return m_renderer->drawSilhouettes(context);
  } catch (const OdError&) {
    return false;
  }
}

bool OdAcisModelerGeometry::setFacetRes(double facetRes)
{
  ModelerRenderSettings& settings = odModelerRenderSettings();
  if (!m_renderer || !settings.useFacetRes || !(facetRes >= 0.01 && facetRes <= 10.0)) return false;
  const double tolerance = 12.342 - 8.8289 * std::log10(facetRes);
  if (std::fabs(tolerance - settings.normalTolerance) > 1e-10) {
    settings.normalTolerance = tolerance;
    if (m_renderer->isCachingEnabled()) {
      m_renderer->disableCaching(true);
      m_renderer->enableCaching();
    }
  }
  return true;
}

bool OdAcisModelerGeometry::replaceRecords(const std::string& sat, std::string& reason)
{
  // The records as they are, in their own format, to read again when the new ones do not read;
  // an empty body (a new entity's) has none to keep.
  const bool keep = m_file.firstBody() != nullptr;
  std::string before;
  if (keep && !m_file.write(before, m_file.isBinary() ? std::uint32_t(ACIS::File::kSab) : 0u)) {
    reason = m_file.lastError();
    return false;
  }
  const bool replaced = m_file.read(sat.data(), sat.size(), nullptr, true);
  if (!replaced) {
    reason = "the new body does not read: " + m_file.lastError();
    if (keep) m_file.read(before.data(), before.size(), nullptr, true);
    else m_file.clear();
  }
  // The traversal root and the renderer's cache belong to the records read before.
  m_brep.attachModel(&m_file);
  m_renderer.reset(new OdBrepRendererImpl);
  m_renderer->setBrep(&m_brep);
  return replaced;
}

OdResult OdAcisModelerGeometry::transformBy(const OdGeMatrix3d& matrix, std::string& reason)
{
  std::string data, whyNotSat;
  if (!odAcisTransformedSat(m_file, matrix, data, whyNotSat)) {
    // SAB without a SAT form: moved in its own bytes when its transform record can take it.
    if (!m_file.isBinary() || !odAcisTransformedSab(m_file, matrix, data, reason)) {
      reason = whyNotSat + (reason.empty() ? "" : "; " + reason);
      return eGeneralModelingFailure;
    }
  }
  return replaceRecords(data, reason) ? eOk : eGeneralModelingFailure;
}

namespace
{
// The reference slots of the records walked here.
const int kFaceLoopSlot = 1, kFaceSurfaceSlot = 4, kLoopNextSlot = 0, kLoopCoedgeSlot = 1, kCoedgeNextSlot = 0,
          kCoedgeEdgeSlot = 3, kEdgeStartSlot = 0, kEdgeEndSlot = 1, kEdgeCurveSlot = 3;
const double kFullTurn = 2.0 * 3.14159265358979323846;

OdGeVector3d vectorOf(const double xyz[3]) { return OdGeVector3d(xyz[0], xyz[1], xyz[2]); }

// One edge as its curve and the range of the curve it runs over, from its start vertex to its
// end vertex (t1 below t0 when it runs against its curve).
// An edge on an intcurve runs over its NURBS curve (spline) instead.
struct EdgeRun
{
  ACIS::CurveGeometry curve;
  OdGeVector3d start, end;
  double t0 = 0.0, t1 = 0.0;
  std::shared_ptr<OdGeCurve3d> spline;
};

// The NURBS run of an edge on an intcurve, from its start vertex; false when the curve's ends
// are not the edge's vertices.
bool splineRun(const ACIS::File& file, const ACIS::Entity* edge, EdgeRun& run)
{
  const auto* view = dynamic_cast<const OdIBrEdge*>(file.brEntity(edge));
  run.spline.reset(view ? view->newCurve() : nullptr);
  if (!run.spline) return false;
  OdGeInterval range;
  run.spline->getInterval(range);
  run.t0 = range.lowerBound();
  run.t1 = range.upperBound();
  const OdGeTolerance near{1e-9 * (1.0 + run.start.length()), 1e-9 * (1.0 + run.start.length())};
  const OdGePoint3d start(run.start.x, run.start.y, run.start.z), end(run.end.x, run.end.y, run.end.z);
  // A spline run against its parameter (a closed one always runs with it).
  if (!start.isEqualTo(end, near) && run.spline->evalPoint(run.t0).isEqualTo(end, near) &&
      run.spline->evalPoint(run.t1).isEqualTo(start, near))
    std::swap(run.t0, run.t1);
  return run.spline->evalPoint(run.t0).isEqualTo(start, near) && run.spline->evalPoint(run.t1).isEqualTo(end, near);
}

bool edgeRun(const ACIS::File& file, const ACIS::Entity* edge, EdgeRun& run)
{
  double a[3], b[3];
  if (!edge || !ACIS::File::vertexPosition(edge->ref[kEdgeStartSlot], a) || !ACIS::File::vertexPosition(edge->ref[kEdgeEndSlot], b) ||
      !file.curveGeometry(edge->ref[kEdgeCurveSlot], run.curve))
    return false;
  run.start = vectorOf(a);
  run.end = vectorOf(b);
  if (!run.curve.evaluable())
    return edge->ref[kEdgeCurveSlot]->kind == ACIS::RecordKind::kIntcurve && splineRun(file, edge, run);
  if (run.curve.kind != ACIS::CurveGeometry::kEllipticalArc) return true;
  run.t0 = run.curve.paramOf(a);
  double sweep = run.curve.paramOf(b) - run.t0;
  if (edge->ref[kEdgeStartSlot] == edge->ref[kEdgeEndSlot]) sweep = 0.0;
  // Counter-clockwise about the curve's normal, or against it for a reversed edge; a closed
  // edge runs a full turn.
  if (edge->reversed) sweep = -sweep;
  while (sweep <= 1e-12) sweep += kFullTurn;
  while (sweep > kFullTurn + 1e-12) sweep -= kFullTurn;
  run.t1 = run.t0 + (edge->reversed ? -sweep : sweep);
  return true;
}

// The curve's axes of an elliptical run: the point at t is centre + cos t major + sin t minor.
void ellipseAxes(const ACIS::CurveGeometry& curve, OdGeVector3d& centre, OdGeVector3d& major, OdGeVector3d& minor)
{
  centre = vectorOf(curve.origin);
  major = vectorOf(curve.majorAxis);
  minor = vectorOf(curve.normal).crossProduct(major) * curve.ratio;
}

// Gauss-Legendre nodes and weights of five points on [-1, 1].
const double kNodes[5] = {0.0, 0.5384693101056831, -0.5384693101056831, 0.9061798459386640, -0.9061798459386640};
const double kWeights[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665, 0.2369268850561891,
                            0.2369268850561891};

// The integral of f(P, P') along a spline run from t0 to t1: five points on each of 16 pieces of
// each knot span (exact for the areas of polynomial spans of degree up to 4, within rounding for
// the rational arcs of drawings).
template <class F>
double alongSpline(const EdgeRun& run, F f)
{
  std::vector<double> breaks;
  if (run.spline->type() == OdGe::kNurbCurve3d) {
    const auto* nurbs = static_cast<const OdGeNurbCurve3d*>(run.spline.get());
    for (int i = 0; i < nurbs->numKnots(); ++i) breaks.push_back(nurbs->knotAt(i));
  }
  const double low = std::min(run.t0, run.t1), high = std::max(run.t0, run.t1);
  breaks.push_back(low);
  breaks.push_back(high);
  std::sort(breaks.begin(), breaks.end());
  double sum = 0.0;
  for (size_t i = 1; i < breaks.size(); ++i) {
    const double a = std::max(low, breaks[i - 1]), b = std::min(high, breaks[i]);
    if (!(b > a)) continue;
    const int pieces = 16;
    const double h = (b - a) / pieces;
    for (int p = 0; p < pieces; ++p)
      for (int k = 0; k < 5; ++k) {
        OdGeVector3dArray derivatives;
        const OdGePoint3d at = run.spline->evalPoint(a + h * (p + 0.5 + 0.5 * kNodes[k]), 1, derivatives);
        sum += kWeights[k] * 0.5 * h * f(at.asVector(), derivatives.isEmpty() ? OdGeVector3d() : derivatives[0]);
      }
  }
  return run.t1 < run.t0 ? -sum : sum;
}

// Twice the signed area the run sweeps about the origin, along the normal: the integral of
// (P x P') . n.
double sweptArea2(const EdgeRun& run, const OdGeVector3d& normal)
{
  if (run.spline)
    return alongSpline(run, [&](const OdGeVector3d& p, const OdGeVector3d& d) { return p.crossProduct(d).dotProduct(normal); });
  if (run.curve.kind != ACIS::CurveGeometry::kEllipticalArc) return run.start.crossProduct(run.end).dotProduct(normal);
  OdGeVector3d c, a, b;
  ellipseAxes(run.curve, c, a, b);
  const OdGeVector3d chord = a * (std::cos(run.t1) - std::cos(run.t0)) + b * (std::sin(run.t1) - std::sin(run.t0));
  return (c.crossProduct(chord) + a.crossProduct(b) * (run.t1 - run.t0)).dotProduct(normal);
}

double runLength(const EdgeRun& run)
{
  if (run.spline) return std::fabs(alongSpline(run, [](const OdGeVector3d&, const OdGeVector3d& d) { return d.length(); }));
  if (run.curve.kind != ACIS::CurveGeometry::kEllipticalArc) return (run.end - run.start).length();
  OdGeVector3d c, a, b;
  ellipseAxes(run.curve, c, a, b);
  // Gauss-Legendre, five points on each of 64 pieces: exact for circles, within 1e-12 of the
  // length for the ellipses of drawings.
  const double* nodes = kNodes;
  const double* weights = kWeights;
  const int pieces = 64;
  const double h = (run.t1 - run.t0) / pieces;
  double length = 0.0;
  for (int i = 0; i < pieces; ++i)
    for (int k = 0; k < 5; ++k) {
      const double t = run.t0 + h * (i + 0.5 + 0.5 * nodes[k]);
      length += weights[k] * 0.5 * std::fabs(h) * (b * std::cos(t) - a * std::sin(t)).length();
    }
  return length;
}

// A face's integrals added to the total; a face whose loops run clockwise in the frame gives
// them negated.
void addFaceMoments(const OdPlanarMoments& each, OdPlanarMoments& total)
{
  const double sense = each.area < 0.0 ? -1.0 : 1.0;
  total.area += sense * each.area;
  total.x += sense * each.x;
  total.y += sense * each.y;
  total.xx += sense * each.xx;
  total.yy += sense * each.yy;
  total.xy += sense * each.xy;
}

// Calls f(run, reversed) for each coedge of each loop of the face, in loop order; false when an
// edge has no run (f is not called for it or what follows).
template <class F>
bool eachFaceRun(const ACIS::File& file, const ACIS::Entity* face, F f)
{
  size_t loops = 0;
  for (const ACIS::Entity* loop = face->ref[kFaceLoopSlot]; loop && loops <= file.entityCount();
       loop = loop->ref[kLoopNextSlot], ++loops) {
    const ACIS::Entity* start = file.loopFirstCoedge(loop);
    size_t steps = 0;
    for (const ACIS::Entity* coedge = start; coedge && steps <= file.entityCount(); ++steps) {
      EdgeRun run;
      if (!edgeRun(file, coedge->ref[kCoedgeEdgeSlot], run)) return false;
      f(run, coedge->reversed);
      coedge = coedge->ref[kCoedgeNextSlot];
      if (coedge == start) break;
    }
  }
  return true;
}

// The integral of f(P, P') along any run in the drawing's coordinates (the placement applied):
// a line on one piece, an elliptical arc on 64 and a spline on 16 per knot span, five
// Gauss-Legendre points each; signed by the run's direction.
template <class F>
double alongRun(const EdgeRun& run, const OdGeMatrix3d& placement, F f)
{
  const auto placed = [&](const OdGeVector3d& p, const OdGeVector3d& d) {
    return f((placement * (OdGePoint3d::kOrigin + p)).asVector(), placement * d);
  };
  if (run.spline) return alongSpline(run, placed);
  double sum = 0.0;
  if (run.curve.kind != ACIS::CurveGeometry::kEllipticalArc) {
    const OdGeVector3d d = run.end - run.start;
    for (int k = 0; k < 5; ++k) sum += kWeights[k] * 0.5 * placed(run.start + d * (0.5 + 0.5 * kNodes[k]), d);
    return sum;
  }
  OdGeVector3d c, a, b;
  ellipseAxes(run.curve, c, a, b);
  const int pieces = 64;
  const double h = (run.t1 - run.t0) / pieces;
  for (int i = 0; i < pieces; ++i)
    for (int k = 0; k < 5; ++k) {
      const double t = run.t0 + h * (i + 0.5 + 0.5 * kNodes[k]);
      sum += kWeights[k] * 0.5 * h * placed(c + a * std::cos(t) + b * std::sin(t), b * std::cos(t) - a * std::sin(t));
    }
  return sum;
}

// The extents of a run in the frame's axes: its ends, an elliptical arc's extreme points along
// each axis, a spline's points at 64 steps of each knot span.
void runExtents(const EdgeRun& run, const OdGeMatrix3d& placement, const OdGePoint3d& origin, const OdGeVector3d axes[2],
                OdGePoint2d& low, OdGePoint2d& high, bool& first)
{
  std::vector<OdGeVector3d> points = {run.start, run.end};
  if (run.spline) {
    const double t0 = std::min(run.t0, run.t1), t1 = std::max(run.t0, run.t1);
    const int steps = 64 * 16;
    for (int i = 1; i < steps; ++i) points.push_back(run.spline->evalPoint(t0 + (t1 - t0) * i / steps).asVector());
  } else if (run.curve.kind == ACIS::CurveGeometry::kEllipticalArc) {
    OdGeVector3d c, a, b;
    ellipseAxes(run.curve, c, a, b);
    const double t0 = std::min(run.t0, run.t1), t1 = std::max(run.t0, run.t1);
    for (const OdGeVector3d& axis : {axes[0], axes[1]}) {
      const OdGeVector3d localAxis = placement.inverse() * axis;
      const double t = std::atan2(b.dotProduct(localAxis), a.dotProduct(localAxis));
      for (double extreme : {t, t + 3.14159265358979323846})
        for (int turn = -2; turn <= 2; ++turn) {
          const double at = extreme + turn * 2.0 * 3.14159265358979323846;
          if (at >= t0 && at <= t1) points.push_back(c + a * std::cos(at) + b * std::sin(at));
        }
    }
  }
  for (const OdGeVector3d& local : points) {
    const OdGeVector3d p = placement * (OdGePoint3d::kOrigin + local) - origin;
    const OdGePoint2d q(p.dotProduct(axes[0]), p.dotProduct(axes[1]));
    if (first) low = high = q;
    first = false;
    low.set(std::min(low.x, q.x), std::min(low.y, q.y));
    high.set(std::max(high.x, q.x), std::max(high.y, q.y));
  }
}

// The area integrals of a region of any edges in a frame (origin, unit axes) of its plane, by
// Green's theorem over each face's loops; false when an edge is on a curve with no run, a face
// is not planar or the frame is not in its plane (bad says which of the last).
bool regionMoments(const ACIS::File& file, const OdGePoint3d& origin, const OdGeVector3d axes[2], OdPlanarMoments& total,
                   OdGePoint2d& low, OdGePoint2d& high, bool& bad)
{
  const OdGeMatrix3d placement = odAcisBodyPlacement(file);
  const OdGeVector3d normal = axes[0].crossProduct(axes[1]);
  bool first = true;
  bad = false;
  for (size_t i = 0; i < file.entityCount(); ++i) {
    const ACIS::Entity* face = file.entityAt(std::int64_t(i));
    if (!face || face->kind != ACIS::RecordKind::kFace) continue;
    ACIS::SurfaceGeometry plane;
    if (!file.surfaceGeometry(face->ref[kFaceSurfaceSlot], plane) || plane.kind != ACIS::SurfaceGeometry::kPlane) return false;
    const OdGeVector3d planeNormal = placement * vectorOf(plane.normal);
    const OdGeVector3d toPlane = placement * (OdGePoint3d::kOrigin + vectorOf(plane.origin)) - origin;
    if (!planeNormal.isParallelTo(normal) || std::fabs(toPlane.dotProduct(normal)) > 1e-9 * (1.0 + toPlane.length())) {
      bad = true;
      return false;
    }
    OdPlanarMoments each;
    const bool walked = eachFaceRun(file, face, [&](const EdgeRun& run, bool reversed) {
      const double sense = reversed ? -1.0 : 1.0;
      const auto integral = [&](auto g) {
        return sense * alongRun(run, placement, [&](const OdGeVector3d& p, const OdGeVector3d& d) {
                 const OdGeVector3d q = p - origin.asVector();
                 return g(q.dotProduct(axes[0]), q.dotProduct(axes[1]), d.dotProduct(axes[0]), d.dotProduct(axes[1]));
               });
      };
      each.area += integral([](double x, double y, double dx, double dy) { return 0.5 * (x * dy - y * dx); });
      each.x += integral([](double x, double, double, double dy) { return 0.5 * x * x * dy; });
      each.y += integral([](double, double y, double dx, double) { return -0.5 * y * y * dx; });
      each.xx += integral([](double x, double, double, double dy) { return x * x * x * dy / 3.0; });
      each.yy += integral([](double, double y, double dx, double) { return -y * y * y * dx / 3.0; });
      each.xy += integral([](double x, double y, double, double dy) { return 0.5 * x * x * y * dy; });
      runExtents(run, placement, origin, axes, low, high, first);
    });
    if (!walked) return false;
    addFaceMoments(each, total);
  }
  return !first;
}

// The scale of the body's transform (1 without one).
double bodyScale(const ACIS::File& file) { return odAcisBodyPlacement(file).getCsXAxis().length(); }
}  // namespace

OdResult OdAcisModelerGeometry::getPerimeter(double& perimeter) const
{
  perimeter = 0.0;
  for (size_t i = 0; i < m_file.entityCount(); ++i) {
    const ACIS::Entity* edge = m_file.entityAt(std::int64_t(i));
    if (!edge || edge->kind != ACIS::RecordKind::kEdge) continue;
    EdgeRun run;
    if (!edgeRun(m_file, edge, run)) return eNotImplementedYet;
    perimeter += runLength(run);
  }
  perimeter *= bodyScale(m_file);
  return eOk;
}

OdResult OdAcisModelerGeometry::getPlane(OdGePoint3d& origin, OdGeVector3d& normal) const
{
  for (size_t i = 0; i < m_file.entityCount(); ++i) {
    const ACIS::Entity* face = m_file.entityAt(std::int64_t(i));
    if (!face || face->kind != ACIS::RecordKind::kFace) continue;
    ACIS::SurfaceGeometry plane;
    if (!m_file.surfaceGeometry(face->ref[kFaceSurfaceSlot], plane) || plane.kind != ACIS::SurfaceGeometry::kPlane)
      return eDegenerateGeometry;
    const OdGeMatrix3d placement = odAcisBodyPlacement(m_file);
    origin = OdGePoint3d(plane.origin[0], plane.origin[1], plane.origin[2]).transformBy(placement);
    normal = vectorOf(plane.normal).transformBy(placement).normal();
    if (face->reversed) normal = -normal;
    return eOk;
  }
  return eDegenerateGeometry;
}

int OdAcisModelerGeometry::bodyKind() const { return m_file.classifyModel(); }

namespace
{
// One face of the body copied into a body of its own, the body's transform on it.
bool facePart(const ACIS::File& file, const ACIS::Entity* face, OdModelerFacePart& part, std::string& reason)
{
  std::unique_ptr<ACIS::File> copy = file.extractFace(face);
  if (!copy || !copy->write(part.data)) {
    reason = copy ? copy->lastError() : file.lastError();
    return false;
  }
  // The copy keeps no transform of the body: the body's goes on it (its own is the identity).
  if (const ACIS::Entity* body = file.firstBody())
    if (body->ref[2]) {
      std::string moved;
      if (!odAcisTransformedSat(*copy, odAcisBodyPlacement(file), moved, reason)) return false;
      part.data.swap(moved);
      if (!copy->read(part.data.data(), part.data.size(), nullptr, true)) {
        reason = copy->lastError();
        return false;
      }
    }
  part.binary = copy->isBinary();
  part.kind = copy->classifyModel();
  ACIS::SurfaceGeometry surface;
  part.round = file.surfaceGeometry(face->ref[kFaceSurfaceSlot], surface) &&
               (surface.kind == ACIS::SurfaceGeometry::kSphere || surface.kind == ACIS::SurfaceGeometry::kTorus);
  return true;
}
}  // namespace

OdResult OdAcisModelerGeometry::explodeFaces(std::vector<OdModelerFacePart>& parts, std::string& reason) const
{
  for (size_t i = 0; i < m_file.entityCount(); ++i) {
    const ACIS::Entity* face = m_file.entityAt(std::int64_t(i));
    if (!face || face->kind != ACIS::RecordKind::kFace) continue;
    OdModelerFacePart part;
    if (!facePart(m_file, face, part, reason)) return eGeneralModelingFailure;
    parts.push_back(std::move(part));
  }
  return eOk;
}

OdResult OdAcisModelerGeometry::subentity(int type, OdInt64 number, OdModelerFacePart& face, OdModelerEdge& edge,
                                          OdGePoint3d& point) const
{
  if (type < 1 || type > 3) return eInvalidInput;
  const ACIS::Entity* found = m_file.entityBySubNumber(type, number);
  if (!found) return eInvalidIndex;
  std::string reason;
  if (type == 1) return facePart(m_file, found, face, reason) ? eOk : eGeneralModelingFailure;
  if (type == 2) return wireOf(m_file, transformOf(m_file), found, edge) ? eOk : eNotImplementedYet;
  double xyz[3];
  if (!ACIS::File::vertexPosition(found, xyz)) return eInvalidIndex;
  point = transformOf(m_file).point(xyz);
  return eOk;
}

namespace
{
// One edge of a planar face in the drawing's coordinates, as its coedge runs: straight from its
// start, or an arc of a circle about its centre through the point a quarter of the way along,
// sweeping the angle given.
struct FaceEdge
{
  OdGePoint3d start;
  bool arc = false;
  OdGePoint3d center, quarter;
  double sweep = 0.0;
  // An edge on an ellipse or a spline instead: its number among the curves, and points along
  // it after its start.
  int curve = -1;
  std::vector<OdGePoint3d> along;
};

// The curves of the elliptical and spline edges met, each as its coedge runs.
struct FaceCurves
{
  std::vector<OdModelerEdge> edges;
};

// The edge run the other way.
OdModelerEdge reversedEdge(const OdModelerEdge& edge)
{
  OdModelerEdge out = edge;
  std::swap(out.start, out.end);
  if (edge.spline) {
    std::shared_ptr<OdGeNurbCurve3d> back(new OdGeNurbCurve3d(*edge.spline));
    back->reverseParam();
    out.spline = back;
  } else if (edge.elliptical) {
    out.normal = -edge.normal;
  }
  return out;
}

// One planar face: its normal and its loops.
struct PlanarFace
{
  OdGeVector3d normal;
  std::vector<std::vector<FaceEdge>> loops;
};

OdGePoint3d placed(const OdGeMatrix3d& placement, const OdGeVector3d& v) { return OdGePoint3d(v.x, v.y, v.z).transformBy(placement); }

// The coedge's edge on an ellipse or a clamped spline added to the curves, run as the coedge
// runs, with points along it; false for another curve or a spline edge over part of its curve.
bool curveEdge(const ACIS::File& file, const ACIS::Entity* coedge, FaceEdge& edge, FaceCurves& curves)
{
  OdModelerEdge wire;
  const ACIS::Entity* record = coedge->ref[kCoedgeEdgeSlot];
  if (!record || !wireOf(file, transformOf(file), record, wire) || !(wire.elliptical || wire.spline)) return false;
  if (wire.elliptical) {
    wire.normal.normalize();
  } else if (!wire.spline->evalPoint(wire.spline->startParam()).isEqualTo(wire.start) ||
             !wire.spline->evalPoint(wire.spline->endParam()).isEqualTo(wire.end)) {
    return false;
  }
  if (coedge->reversed) wire = reversedEdge(wire);
  std::vector<OdGePoint3d> points;
  odModelerEdgePoints(wire, 64, points);
  edge.curve = int(curves.edges.size());
  edge.along.assign(points.begin() + 1, points.end() - 1);
  curves.edges.push_back(wire);
  return true;
}

// One planar face of the body: false with the reason when an edge is neither straight nor
// (with arcs) an arc of a circle, nor (with curves) on an ellipse or a clamped spline over its
// whole range.
bool planarFaceOf(const ACIS::File& file, const ACIS::Entity* face, const ACIS::SurfaceGeometry& plane, bool arcs,
                  PlanarFace& planar, std::string& reason, FaceCurves* curves)
{
  const OdGeMatrix3d placement = odAcisBodyPlacement(file);
  planar.normal = vectorOf(plane.normal).transformBy(placement).normal();
  if (face->reversed) planar.normal = -planar.normal;
  size_t loops = 0;
  for (const ACIS::Entity* loop = face->ref[kFaceLoopSlot]; loop && loops <= file.entityCount();
       loop = loop->ref[kLoopNextSlot], ++loops) {
    std::vector<FaceEdge> edges;
    const ACIS::Entity* first = file.loopFirstCoedge(loop);
    size_t steps = 0;
    for (const ACIS::Entity* coedge = first; coedge && steps <= file.entityCount(); ++steps) {
      EdgeRun run;
      if (!edgeRun(file, coedge->ref[kCoedgeEdgeSlot], run)) {
        reason = "an edge is not evaluated";
        return false;
      }
      FaceEdge edge;
      edge.start = placed(placement, coedge->reversed ? run.end : run.start);
      const bool curved = run.curve.kind == ACIS::CurveGeometry::kEllipticalArc
                              ? !arcs || std::fabs(run.curve.ratio - 1.0) > 1e-9
                              : run.curve.kind != ACIS::CurveGeometry::kLineSegment;
      if (curved && curves && !curveEdge(file, coedge, edge, *curves)) {
        reason = "an edge's curve is not taken";
        return false;
      }
      if (curved && curves) {
      } else if (run.curve.kind == ACIS::CurveGeometry::kEllipticalArc) {
        if (!arcs || std::fabs(run.curve.ratio - 1.0) > 1e-9) {
          reason = "an edge is not straight";
          return false;
        }
        OdGeVector3d centre, major, minor;
        ellipseAxes(run.curve, centre, major, minor);
        const double from = coedge->reversed ? run.t1 : run.t0, to = coedge->reversed ? run.t0 : run.t1;
        const double t = from + 0.25 * (to - from);
        edge.arc = true;
        edge.center = placed(placement, centre);
        edge.quarter = placed(placement, centre + major * std::cos(t) + minor * std::sin(t));
        edge.sweep = std::fabs(to - from);
      } else if (run.curve.kind != ACIS::CurveGeometry::kLineSegment) {
        reason = "an edge is not straight";
        return false;
      }
      edges.push_back(edge);
      coedge = coedge->ref[kCoedgeNextSlot];
      if (coedge == first) break;
    }
    if (edges.empty()) {
      reason = "a loop has no edge";
      return false;
    }
    planar.loops.push_back(edges);
  }
  return true;
}

// The body's faces: false with the reason when a face is not planar or is not taken by
// planarFaceOf.
bool planarFaces(const ACIS::File& file, bool arcs, std::vector<PlanarFace>& faces, std::string& reason,
                 FaceCurves* curves = nullptr)
{
  for (size_t i = 0; i < file.entityCount(); ++i) {
    const ACIS::Entity* face = file.entityAt(std::int64_t(i));
    if (!face || face->kind != ACIS::RecordKind::kFace) continue;
    ACIS::SurfaceGeometry plane;
    if (!file.surfaceGeometry(face->ref[kFaceSurfaceSlot], plane) || plane.kind != ACIS::SurfaceGeometry::kPlane) {
      reason = "a face is not planar";
      return false;
    }
    PlanarFace planar;
    if (!planarFaceOf(file, face, plane, arcs, planar, reason, curves)) return false;
    faces.push_back(planar);
  }
  if (faces.empty()) {
    reason = "the body has no face";
    return false;
  }
  return true;
}

// A plane's coordinates: a point of the plane and two perpendicular unit axes in it.
struct PlaneFrame
{
  OdGePoint3d origin;
  OdGeVector3d u, v, normal;
  OdGePoint2d flat(const OdGePoint3d& p) const
  {
    const OdGeVector3d d = p - origin;
    return OdGePoint2d(d.dotProduct(u), d.dotProduct(v));
  }
  double offset(const OdGePoint3d& p) const { return std::fabs((p - origin).dotProduct(normal)); }
  OdGePoint3d placed(const OdGePoint2d& p) const { return origin + u * p.x + v * p.y; }
};

// The faces' loops in the plane's coordinates; false when a point lies farther than the
// tolerance from the plane.
bool flatFaces(const std::vector<PlanarFace>& faces, const PlaneFrame& frame, double tolerance,
               std::vector<OdPlanarFace>& out)
{
  for (const PlanarFace& face : faces) {
    OdPlanarFace flatFace;
    for (const std::vector<FaceEdge>& loop : face.loops) {
      OdPlanarLoop edges;
      for (const FaceEdge& edge : loop) {
        if (frame.offset(edge.start) > tolerance) return false;
        OdPlanarEdge flatEdge;
        flatEdge.start = frame.flat(edge.start);
        if (edge.curve >= 0) {
          flatEdge.source = edge.curve;
          edges.push_back(flatEdge);
          for (const OdGePoint3d& p : edge.along) {
            if (frame.offset(p) > tolerance) return false;
            flatEdge.start = frame.flat(p);
            edges.push_back(flatEdge);
          }
          continue;
        }
        if (edge.arc) {
          if (frame.offset(edge.center) > tolerance || frame.offset(edge.quarter) > tolerance) return false;
          flatEdge.arc = true;
          flatEdge.center = frame.flat(edge.center);
          const OdGePoint2d quarter = frame.flat(edge.quarter);
          const bool counterClockwise = (flatEdge.start - flatEdge.center).crossProduct(quarter - flatEdge.center) > 0.0;
          flatEdge.sweep = counterClockwise ? edge.sweep : -edge.sweep;
        }
        edges.push_back(flatEdge);
      }
      flatFace.push_back(edges);
    }
    out.push_back(flatFace);
  }
  return true;
}

// Integrals over a solid, about a reference point r0: its volume, first and second moments,
// the area of its faces, and the box of the points met on them.
struct SolidIntegrals
{
  double volume = 0.0, first[3] = {0, 0, 0}, second[3][3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, area = 0.0;
  OdGeExtents3d box;
  bool curved = false;  // a curved face was met
};

// The Gauss-Legendre points and weights of order n on [-1, 1] (by Newton's steps on the
// Legendre polynomial).
void gaussLegendre(int n, std::vector<double>& nodes, std::vector<double>& weights)
{
  nodes.assign(size_t(n), 0.0);
  weights.assign(size_t(n), 0.0);
  for (int i = 0; i < n; ++i) {
    double x = std::cos(3.14159265358979323846 * (i + 0.75) / (n + 0.5)), derivative = 1.0;
    for (int step = 0; step < 100; ++step) {
      double p0 = 1.0, p1 = x;
      for (int k = 2; k <= n; ++k) {
        const double p2 = ((2.0 * k - 1.0) * x * p1 - (k - 1.0) * p0) / k;
        p0 = p1;
        p1 = p2;
      }
      derivative = n * (x * p1 - p0) / (x * x - 1.0);
      const double dx = p1 / derivative;
      x -= dx;
      if (std::fabs(dx) <= 1e-16) break;
    }
    nodes[size_t(i)] = x;
    weights[size_t(i)] = 2.0 / ((1.0 - x * x) * derivative * derivative);
  }
}

// The divergence theorem at one point of the boundary: p its place from r0 and dA its outward
// area element (times the rule's weight). A homogeneous f of degree k integrates over the solid
// to the boundary integral of f (p . n) / (k + 3).
void addFlux(SolidIntegrals& sum, const OdGeVector3d& p, const OdGeVector3d& dA)
{
  const double g = p.dotProduct(dA);
  sum.volume += g / 3.0;
  for (unsigned a = 0; a < 3; ++a) {
    sum.first[a] += g / 4.0 * p[a];
    for (unsigned b = 0; b < 3; ++b) sum.second[a][b] += g / 5.0 * p[a] * p[b];
  }
  sum.area += dA.length();
}

// A planar face's share: over its loops (lines and arcs of circles) in the plane's coordinates,
// exactly.
bool addPlanarFace(const PlanarFace& face, const OdGePoint3d& r0, SolidIntegrals& sum)
{
  if (face.loops.empty() || face.loops[0].empty()) return false;
  PlaneFrame frame;
  frame.origin = face.loops[0][0].start;
  frame.normal = face.normal;
  frame.u = face.normal.perpVector().normal();
  frame.v = face.normal.crossProduct(frame.u);
  double size = 0.0;
  for (const std::vector<FaceEdge>& loop : face.loops)
    for (const FaceEdge& edge : loop) size = std::max(size, edge.start.distanceTo(frame.origin) + edge.start.distanceTo(edge.center));
  std::vector<OdPlanarFace> flat;
  if (!flatFaces(std::vector<PlanarFace>(1, face), frame, 1e-9 * (1.0 + size), flat)) return false;
  OdPlanarMoments m;
  for (const OdPlanarLoop& loop : flat[0]) {
    odPlanarLoopMoments(loop, m);
    for (const OdPlanarEdge& edge : loop) {
      sum.box.addPoint(frame.placed(edge.start));
      if (!edge.arc) continue;
      const double r = edge.start.distanceTo(edge.center), a0 = std::atan2(edge.start.y - edge.center.y, edge.start.x - edge.center.x);
      for (int k = 1; k < 64; ++k) {
        const double a = a0 + edge.sweep * k / 64.0;
        sum.box.addPoint(frame.placed(OdGePoint2d(edge.center.x + r * std::cos(a), edge.center.y + r * std::sin(a))));
      }
    }
  }
  const OdGeVector3d q = frame.origin - r0, a = frame.u, b = frame.v;
  const double d = q.dotProduct(frame.normal);
  sum.volume += d / 3.0 * m.area;
  for (unsigned i = 0; i < 3; ++i) {
    sum.first[i] += d / 4.0 * (m.area * q[i] + m.x * a[i] + m.y * b[i]);
    for (unsigned j = 0; j < 3; ++j)
      sum.second[i][j] += d / 5.0 * (m.area * q[i] * q[j] + m.x * (a[i] * q[j] + q[i] * a[j]) + m.y * (b[i] * q[j] + q[i] * b[j]) +
                                     m.xx * a[i] * a[j] + m.yy * b[i] * b[j] + m.xy * (a[i] * b[j] + b[i] * a[j]));
  }
  sum.area += std::fabs(m.area);
  return true;
}

// The heights along a cylinder's or cone's axis that bound its face: each loop one whole
// circle about the axis (or the apex, a loop of one edge without curve); false for another
// face.
bool coneHeights(const ACIS::File& file, const ACIS::Entity* face, const ACIS::SurfaceGeometry& cone, std::vector<double>& heights)
{
  const OdGeVector3d origin = vectorOf(cone.origin), axis = vectorOf(cone.normal);
  const double base = vectorOf(cone.uAxis).length();
  size_t loops = 0;
  for (const ACIS::Entity* loop = face->ref[kFaceLoopSlot]; loop; loop = loop->ref[kLoopNextSlot]) {
    if (++loops > 2) return false;
    const ACIS::Entity* coedge = file.loopFirstCoedge(loop);
    if (!coedge || coedge->ref[kCoedgeNextSlot] != coedge) return false;
    const ACIS::Entity* edge = coedge->ref[kCoedgeEdgeSlot];
    if (!edge) return false;
    if (!edge->ref[kEdgeCurveSlot]) {
      // The apex: where the radius comes to nothing.
      if (std::fabs(cone.sine) <= 1e-12) return false;
      heights.push_back(-base * cone.cosine / cone.sine);
      continue;
    }
    EdgeRun run;
    if (!edgeRun(file, edge, run) || run.curve.kind != ACIS::CurveGeometry::kEllipticalArc || std::fabs(run.curve.ratio - 1.0) > 1e-9 ||
        edge->ref[kEdgeStartSlot] != edge->ref[kEdgeEndSlot])
      return false;
    const OdGeVector3d centre = vectorOf(run.curve.origin) - origin;
    const double h = centre.dotProduct(axis), radius = vectorOf(run.curve.majorAxis).length();
    const double scale = 1.0 + base + std::fabs(h);
    if ((centre - axis * h).length() > 1e-9 * scale || !vectorOf(run.curve.normal).isParallelTo(axis) ||
        std::fabs(radius - (base + h * cone.sine / cone.cosine)) > 1e-9 * scale)
      return false;
    heights.push_back(h);
  }
  if (heights.size() != 2 || std::fabs(heights[0] - heights[1]) <= 0.0) return false;
  std::sort(heights.begin(), heights.end());
  return true;
}

// A curved face's share, by rules over its parameters: whole spheres and tori (faces without
// loops) and cylinders and cones between circles about their axes (or a circle and the apex).
// False for another face.
bool addCurvedFace(const ACIS::File& file, const ACIS::Entity* face, const ACIS::SurfaceGeometry& surface,
                   const OdGeMatrix3d& placement, const OdGePoint3d& r0, SolidIntegrals& sum)
{
  using Kind = ACIS::SurfaceGeometry;
  const OdGeVector3d centre = vectorOf(surface.origin), axis = vectorOf(surface.normal).normal();
  OdGeVector3d e1 = vectorOf(surface.uAxis);
  if (axis.isZeroLength() || e1.isZeroLength()) return false;
  e1 = (e1 - axis * e1.dotProduct(axis)).normal();
  const OdGeVector3d e2 = axis.crossProduct(e1);
  // The surface's point, its derivatives along u (about the axis) and v, and the way out from
  // the surface's middle there; over u in [0, 2 pi] and v in [v0, v1].
  std::function<void(double, double, OdGeVector3d&, OdGeVector3d&, OdGeVector3d&, OdGeVector3d&)> at;
  double v0 = 0.0, v1 = 0.0;
  bool out = true, periodicV = false;
  const double pi = 3.14159265358979323846;
  if (surface.kind == Kind::kSphere && !face->ref[kFaceLoopSlot]) {
    const double r = std::fabs(surface.radius);
    v0 = -0.5 * pi;
    v1 = 0.5 * pi;
    out = surface.radius > 0.0;
    at = [=](double u, double v, OdGeVector3d& p, OdGeVector3d& pu, OdGeVector3d& pv, OdGeVector3d& away) {
      const OdGeVector3d radial = e1 * std::cos(u) + e2 * std::sin(u);
      away = radial * std::cos(v) + axis * std::sin(v);
      p = centre + away * r;
      pu = (e2 * std::cos(u) - e1 * std::sin(u)) * (r * std::cos(v));
      pv = (axis * std::cos(v) - radial * std::sin(v)) * r;
    };
  } else if (surface.kind == Kind::kTorus && !face->ref[kFaceLoopSlot]) {
    const double big = surface.majorRadius, r = std::fabs(surface.minorRadius);
    if (!(big > r)) return false;
    v0 = 0.0;
    v1 = 2.0 * pi;
    periodicV = true;
    out = surface.minorRadius > 0.0;
    at = [=](double u, double v, OdGeVector3d& p, OdGeVector3d& pu, OdGeVector3d& pv, OdGeVector3d& away) {
      const OdGeVector3d radial = e1 * std::cos(u) + e2 * std::sin(u);
      away = radial * std::cos(v) + axis * std::sin(v);
      p = centre + radial * big + away * r;
      pu = (e2 * std::cos(u) - e1 * std::sin(u)) * (big + r * std::cos(v));
      pv = (axis * std::cos(v) - radial * std::sin(v)) * r;
    };
  } else if ((surface.kind == Kind::kCone || surface.kind == Kind::kCylinder) && std::fabs(surface.ratio - 1.0) <= 1e-9 &&
             std::fabs(surface.cosine) > 1e-12) {
    std::vector<double> heights;
    if (!coneHeights(file, face, surface, heights)) return false;
    v0 = heights[0];
    v1 = heights[1];
    out = !surface.reversed;
    const double base = vectorOf(surface.uAxis).length(), slope = surface.sine / surface.cosine;
    at = [=](double u, double h, OdGeVector3d& p, OdGeVector3d& pu, OdGeVector3d& pv, OdGeVector3d& away) {
      const OdGeVector3d radial = e1 * std::cos(u) + e2 * std::sin(u);
      const double rho = base + h * slope;
      away = radial;
      p = centre + axis * h + radial * rho;
      pu = (e2 * std::cos(u) - e1 * std::sin(u)) * rho;
      pv = axis + radial * slope;
    };
  } else {
    return false;
  }
  if (face->reversed) out = !out;
  // About the axis: the trapezoid rule of 64 points, exact for the few turns the integrands
  // make; along v the same when it turns round, else Gauss-Legendre of order 20.
  const int nu = 64;
  std::vector<double> vs, ws;
  if (periodicV) {
    for (int k = 0; k < nu; ++k) {
      vs.push_back(v0 + (v1 - v0) * k / nu);
      ws.push_back((v1 - v0) / nu);
    }
  } else {
    gaussLegendre(20, vs, ws);
    for (size_t k = 0; k < vs.size(); ++k) {
      vs[k] = 0.5 * (v0 + v1) + 0.5 * (v1 - v0) * vs[k];
      ws[k] *= 0.5 * (v1 - v0);
    }
  }
  for (int i = 0; i < nu; ++i) {
    const double u = 2.0 * pi * i / nu;
    for (size_t k = 0; k < vs.size(); ++k) {
      OdGeVector3d p, pu, pv, away;
      at(u, vs[k], p, pu, pv, away);
      OdGeVector3d normal = pu.crossProduct(pv);
      if ((normal.dotProduct(away) > 0.0) != out) normal = -normal;
      // Placed where the body is: the point moved, the element through the derivatives.
      const OdGePoint3d placedPoint = OdGePoint3d(p.x, p.y, p.z).transformBy(placement);
      OdGeVector3d dA = OdGeVector3d(pu).transformBy(placement).crossProduct(OdGeVector3d(pv).transformBy(placement));
      if (dA.dotProduct(OdGeVector3d(normal).transformBy(placement)) < 0.0) dA = -dA;
      addFlux(sum, placedPoint - r0, dA * (ws[k] * 2.0 * pi / nu));
    }
  }
  // The box over a grid that holds the ends and quarters of both ranges.
  for (int i = 0; i < nu; ++i)
    for (int k = 0; k <= 32; ++k) {
      OdGeVector3d p, pu, pv, away;
      at(2.0 * pi * i / nu, v0 + (v1 - v0) * k / 32.0, p, pu, pv, away);
      sum.box.addPoint(OdGePoint3d(p.x, p.y, p.z).transformBy(placement));
    }
  return true;
}

// The solid's integrals face by face about r0 (a point of its first surface), exactly (within
// rounding) when every face is a plane bounded by lines and arcs of circles or a face
// addCurvedFace takes; false otherwise.
bool exactIntegrals(const ACIS::File& file, SolidIntegrals& sum, OdGePoint3d& r0)
{
  const OdGeMatrix3d placement = odAcisBodyPlacement(file);
  bool any = false;
  for (size_t i = 0; i < file.entityCount(); ++i) {
    const ACIS::Entity* face = file.entityAt(std::int64_t(i));
    if (!face || face->kind != ACIS::RecordKind::kFace) continue;
    ACIS::SurfaceGeometry surface;
    if (!file.surfaceGeometry(face->ref[kFaceSurfaceSlot], surface)) return false;
    if (!any) r0 = OdGePoint3d(surface.origin[0], surface.origin[1], surface.origin[2]).transformBy(placement);
    any = true;
    if (surface.kind == ACIS::SurfaceGeometry::kPlane) {
      PlanarFace planar;
      std::string reason;
      if (!planarFaceOf(file, face, surface, true, planar, reason, nullptr) || !addPlanarFace(planar, r0, sum)) return false;
    } else if (!addCurvedFace(file, face, surface, placement, r0, sum)) {
      return false;
    } else {
      sum.curved = true;
    }
  }
  return any;
}

// The symmetric 3 x 3 matrix's eigenvalues (ascending) and unit eigenvectors, by Jacobi
// rotations.
void symmetricEigen(double m[3][3], double values[3], OdGeVector3d vectors[3])
{
  double v[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int sweep = 0; sweep < 50; ++sweep) {
    const double off = std::fabs(m[0][1]) + std::fabs(m[0][2]) + std::fabs(m[1][2]);
    if (off <= 1e-300) break;
    for (int p = 0; p < 2; ++p)
      for (int q = p + 1; q < 3; ++q) {
        if (m[p][q] == 0.0) continue;
        const double theta = (m[q][q] - m[p][p]) / (2.0 * m[p][q]);
        const double t = (theta >= 0 ? 1.0 : -1.0) / (std::fabs(theta) + std::sqrt(theta * theta + 1.0));
        const double c = 1.0 / std::sqrt(t * t + 1.0), s = t * c;
        for (int k = 0; k < 3; ++k) {
          const double kp = m[k][p], kq = m[k][q];
          m[k][p] = c * kp - s * kq;
          m[k][q] = s * kp + c * kq;
        }
        for (int k = 0; k < 3; ++k) {
          const double pk = m[p][k], qk = m[q][k];
          m[p][k] = c * pk - s * qk;
          m[q][k] = s * pk + c * qk;
        }
        for (int k = 0; k < 3; ++k) {
          const double kp = v[k][p], kq = v[k][q];
          v[k][p] = c * kp - s * kq;
          v[k][q] = s * kp + c * kq;
        }
      }
  }
  int order[3] = {0, 1, 2};
  std::sort(order, order + 3, [&](int a, int b) { return m[a][a] < m[b][b]; });
  for (int i = 0; i < 3; ++i) {
    values[i] = m[order[i]][order[i]];
    vectors[i] = OdGeVector3d(v[0][order[i]], v[1][order[i]], v[2][order[i]]);
  }
}
// The triangles of the mesh of each face (neighbouring normals at most the angle apart), three
// corners each, placed where the body is; false when a face does not mesh.
bool faceMeshes(const OdBrBrep& brep, double normalAngle, std::vector<std::vector<OdGePoint3d>>& meshes)
{
  wrRenderParams params;
  params.normalAngle = normalAngle;
  wrFaceMeshList faces;
  const wrMeshResult result = wrMeshBrep(brep, params, faces);
  if (result.skipped != 0) return false;
  OdGeMatrix3d placement;
  if (!brep.getTransformation(placement)) placement.setToIdentity();
  for (const wrMeshedFace& face : faces.faces) {
    const wrFaceMesh& mesh = face.mesh;
    meshes.emplace_back();
    for (size_t i = 0; i + 2 < mesh.triangles.count(); i += 3)
      for (size_t k = 0; k < 3; ++k)
        meshes.back().push_back(OdGePoint3d(mesh.vertices[mesh.triangles.at(i + k)]).transformBy(placement));
  }
  return true;
}

// The boundary of a solid of planar faces as triangles facing out, each on its face's plane,
// and a tolerance for the body's size; false with the reason for another body.
bool solidBoundary(const ACIS::File& file, const OdBrBrep& brep, std::vector<OdPolyPolygon>& out, double& tolerance,
                   std::string& reason)
{
  std::vector<PlanarFace> faces;
  if (file.classifyModel() != 2) {
    reason = "the body is not a solid";
    return false;
  }
  if (!planarFaces(file, false, faces, reason)) return false;
  std::vector<std::vector<OdGePoint3d>> meshes;
  if (!faceMeshes(brep, 15.0, meshes)) {
    reason = "a face does not mesh";
    return false;
  }
  OdGeExtents3d box;
  for (const std::vector<OdGePoint3d>& mesh : meshes)
    for (const OdGePoint3d& p : mesh) box.addPoint(p);
  if (!box.isValidExtents()) {
    reason = "the solid has no face";
    return false;
  }
  tolerance = 1e-9 * (1.0 + box.maxPoint().distanceTo(box.minPoint()) + OdGeVector3d(box.maxPoint().asVector()).length());
  for (const std::vector<OdGePoint3d>& mesh : meshes) {
    // The face's plane: the mean of its triangles' normals through their corners' mean.
    OdGeVector3d sum;
    OdGeVector3d centre;
    for (size_t i = 0; i + 2 < mesh.size(); i += 3) {
      sum += (mesh[i + 1] - mesh[i]).crossProduct(mesh[i + 2] - mesh[i]);
      centre += mesh[i].asVector() + mesh[i + 1].asVector() + mesh[i + 2].asVector();
    }
    if (mesh.empty() || sum.isZeroLength()) continue;
    OdPolyPlane plane;
    plane.normal = sum.normal();
    plane.offset = plane.normal.dotProduct(centre / double(mesh.size()));
    for (size_t i = 0; i + 2 < mesh.size(); i += 3) {
      OdPolyPolygon triangle;
      triangle.points.assign(mesh.begin() + std::ptrdiff_t(i), mesh.begin() + std::ptrdiff_t(i + 3));
      triangle.plane = plane;
      for (const OdGePoint3d& p : triangle.points)
        if (std::fabs(plane.normal.dotProduct(p.asVector()) - plane.offset) > 1e3 * tolerance) {
          reason = "a face is not flat";
          return false;
        }
      if ((triangle.points[1] - triangle.points[0]).crossProduct(triangle.points[2] - triangle.points[0]).isZeroLength())
        continue;
      out.push_back(triangle);
    }
  }
  // A mirrored body's mesh faces inwards.
  if (odPolyhedralVolume(out) < 0.0)
    for (OdPolyPolygon& polygon : out) {
      std::reverse(polygon.points.begin(), polygon.points.end());
      polygon.plane.normal = -polygon.plane.normal;
      polygon.plane.offset = -polygon.plane.offset;
    }
  return true;
}
}  // namespace

namespace
{
// The part of the elliptical or spline edge from one of its parameters to another, along the
// edge or against it. A spline's part lies within its range; an ellipse's part may run over the
// ellipse's start.
OdModelerEdge curvePart(const OdModelerEdge& curve, double begin, double finish, bool forward)
{
  double from, to;
  odModelerEdgeRange(curve, from, to);
  const double low = forward ? begin : finish, high = forward ? finish : begin;
  const double close = 1e-12 * (1.0 + std::fabs(from) + std::fabs(to));
  if (low <= from + close && high >= to - close) return forward ? curve : reversedEdge(curve);
  OdModelerEdge part = curve;
  part.closed = false;
  if (curve.spline) {
    // A spline splits into splines.
    std::unique_ptr<OdGeNurbCurve3d> piece(new OdGeNurbCurve3d(*curve.spline));
    if (low > from + close) {
      OdGeCurve3d *head = nullptr, *tail = nullptr;
      piece->getSplitCurves(low, head, tail);
      delete static_cast<OdGeNurbCurve3d*>(head);
      piece.reset(static_cast<OdGeNurbCurve3d*>(tail));
    }
    if (piece && high < to - close) {
      OdGeCurve3d *head = nullptr, *tail = nullptr;
      piece->getSplitCurves(high, head, tail);
      delete static_cast<OdGeNurbCurve3d*>(tail);
      piece.reset(static_cast<OdGeNurbCurve3d*>(head));
    }
    if (piece) part.spline = std::shared_ptr<OdGeNurbCurve3d>(piece.release());
  }
  part.start = odModelerEdgePointAt(curve, low);
  part.end = odModelerEdgePointAt(curve, high);
  return forward ? part : reversedEdge(part);
}
}  // namespace

namespace
{
bool frustumOf(const ACIS::File& file, OdGePoint3d& base, OdGePoint3d& top, double radii[2]);
}  // namespace

bool OdAcisModelerGeometry::joinApart(const OdAcisModelerGeometry& other, std::string& reason)
{
  if (!odAcisBodyPlacement(m_file).isEqualTo(odAcisBodyPlacement(other.m_file), OdGeTolerance{1e-12, 1e-12})) {
    reason = "solids apart under different placements are not joined into one body";
    return false;
  }
  std::string first, second, joined;
  const OdUInt32 word = kSat | 700;
  if (!writeAcis(word, first, reason) || !other.writeAcis(word, second, reason) ||
      !odModelerJoinedSat(first, second, joined, reason))
    return false;
  return replaceRecords(joined, reason);
}

bool OdAcisModelerGeometry::boreThrough(const OdAcisModelerGeometry& cylinder, std::string& reason)
{
  OdGePoint3d base, top;
  double radii[2] = {0.0, 0.0};
  if (!frustumOf(cylinder.m_file, base, top, radii) || std::fabs(radii[0] - radii[1]) > 1e-12 * (1.0 + radii[0])) return false;
  std::vector<OdPolyPolygon> boundary;
  double tolerance = 0.0;
  std::string why, sat;
  if (!solidBoundary(m_file, m_brep, boundary, tolerance, why)) return false;
  const double size = radii[0] + OdGeVector3d(base.asVector()).length() + OdGeVector3d(top.asVector()).length();
  if (!odModelerBoredSolidSat(boundary, std::max(tolerance, 1e-9 * (1.0 + size)), base, top, radii[0], sat, why)) return false;
  if (replaceRecords(sat, why)) return true;
  reason = why;
  return false;
}

bool OdAcisModelerGeometry::isEmpty() const { return !m_file.firstBody(); }

OdResult OdAcisModelerGeometry::booleanOperation(int operation, const OdModelerGeometry* other, std::string& reason)
{
  if (operation < kPlanarUnion || operation > kPlanarSubtraction || !other) {
    reason = "no such operation, or no other body";
    return eInvalidInput;
  }
  const OdAcisModelerGeometry* with = dynamic_cast<const OdAcisModelerGeometry*>(other);
  if (with && !isEmpty() && !with->isEmpty() && bodyKind() == 2 && with->bodyKind() == 2) {
    // A ball with a ball, a ball or a round frustum with a solid of planes, apart or one within
    // the other: the result is one of the operands, or nothing. Overlapping, a union apart and a
    // cavity give 3.
    switch (shapeRelation(*with)) {
      case 1:
        if (operation == kPlanarIntersection) clearBody();
        if (operation != kPlanarUnion) return eOk;
        return joinApart(*with, reason) ? eOk : eNotImplementedYet;
      case 2:
        if (operation == kPlanarSubtraction) clearBody();
        if (operation != kPlanarUnion) return eOk;
        return copyBody(*with, reason) ? eOk : eNotImplementedYet;
      case 3:
        if (operation == kPlanarUnion) return eOk;
        if (operation == kPlanarIntersection) return copyBody(*with, reason) ? eOk : eNotImplementedYet;
        reason = "a cavity in a curved solid is not made";
        return eNotImplementedYet;
      case 4:
        if (operation == kPlanarSubtraction && boreThrough(*with, reason)) return eOk;
        if (reason.empty()) reason = "the solids' curved faces cross";
        return eNotImplementedYet;
      default:
        break;
    }
    std::vector<OdPolyPolygon> result;
    const OdResult code = solidBoolean(operation, *with, result, reason);
    if (code != eOk) return code;
    return replaceBySolid(result, reason);
  }
  if (!with || isEmpty() || with->isEmpty() || bodyKind() != 3 || with->bodyKind() != 3) {
    reason = "booleans are made of two regions only";
    return eNotImplementedYet;
  }
  std::vector<PlanarFace> a, b;
  FaceCurves curves;
  if (!planarFaces(m_file, true, a, reason, &curves) || !planarFaces(with->m_file, true, b, reason, &curves))
    return eNotImplementedYet;
  // The plane of the first face holds every point of both.
  const OdGePoint3d origin = a[0].loops[0][0].start;
  const OdGeVector3d normal = a[0].normal;
  double size = OdGeVector3d(origin.x, origin.y, origin.z).length();
  for (const std::vector<PlanarFace>* body : {&a, &b})
    for (const PlanarFace& face : *body)
      for (const std::vector<FaceEdge>& loop : face.loops)
        for (const FaceEdge& edge : loop) size = std::max(size, edge.start.distanceTo(origin) + edge.start.distanceTo(edge.center));
  const double tolerance = 1e-9 * (1.0 + size);
  PlaneFrame frame;
  frame.origin = origin;
  frame.normal = normal;
  frame.u = normal.perpVector().normal();
  frame.v = normal.crossProduct(frame.u);
  std::vector<OdPlanarFace> flatA, flatB;
  if (!flatFaces(a, frame, tolerance, flatA) || !flatFaces(b, frame, tolerance, flatB)) {
    reason = "the regions do not lie in one plane";
    return eNotImplementedYet;
  }
  // Elliptical and spline edges go in as chains of chords, with corners where the true curves
  // meet the other region; elsewhere the chords must keep clear of the other region's edges (by
  // more than they stray from their curves), so that every cut on a curve falls on a corner.
  std::vector<OdPlanarCurve> flatCurves;
  for (const OdModelerEdge& curve : curves.edges) {
    OdPlanarCurve flat;
    odModelerEdgeRange(curve, flat.from, flat.to);
    flat.closed = curve.closed || curve.start.isEqualTo(curve.end, OdGeTolerance{tolerance, tolerance});
    const OdModelerEdge* on = &curve;
    flat.at = [on, &frame](double t) { return frame.flat(odModelerEdgePointAt(*on, t)); };
    flatCurves.push_back(flat);
  }
  std::vector<OdPlanarChain> chains = odPlanarCurveChains(flatCurves, 64);
  std::vector<OdGePoint2d> meetings;
  const OdPlanarStray stray = [&](int source, const OdGePoint2d& p, const OdGePoint2d& q) {
    return size_t(source) < chains.size() ? odPlanarPieceStray(flatCurves[size_t(source)], chains[size_t(source)], p, q) : 0.0;
  };
  // Where the chords come near the other region's edges without a meeting point, the pieces
  // are halved (a few times) until they keep clear.
  for (int round = 0; !curves.edges.empty(); ++round) {
    std::vector<OdPlanarPiece> close;
    if (!odPlanarCutCurves(flatA, flatB, flatCurves, chains, tolerance, meetings, reason)) return eNotImplementedYet;
    if (odPlanarCurvesApart(flatA, flatB, stray, meetings, tolerance, &close)) break;
    if (round == 8 || !odPlanarHalvePieces(chains, flatCurves, close, 2048)) {
      reason = "an elliptical or spline edge touches the other region";
      return eNotImplementedYet;
    }
  }
  std::vector<OdPlanarFace> result;
  if (!odPlanarBoolean(operation, flatA, flatB, tolerance, result, reason)) return eGeneralModelingFailure;
  if (result.empty()) {
    clearBody();
    return eOk;
  }
  const double near = 100.0 * tolerance;
  std::vector<std::vector<OdModelerLoop>> faces;
  for (const OdPlanarFace& flatFace : result) {
    faces.emplace_back();
    for (const OdPlanarLoop& edges : flatFace) {
      OdModelerLoop loop;
      const size_t n = edges.size();
      // The pieces of a curve back as the ranges of that curve they cover: from where a run of
      // pieces starts.
      size_t first = 0;
      while (first < n && edges[first].source == edges[(first + n - 1) % n].source) ++first;
      if (first == n) first = 0;
      for (size_t step = 0; step < n; ++step) {
        const size_t i = (first + step) % n;
        if (edges[i].source >= 0) {
          size_t k = 1;
          while (step + k < n && edges[(i + k) % n].source == edges[i].source) ++k;
          std::vector<OdGePoint2d> corners;
          for (size_t j = 0; j <= k; ++j) corners.push_back(edges[(i + j) % n].start);
          const size_t source = size_t(edges[i].source);
          std::vector<std::pair<double, double>> ranges;
          if (!odPlanarChainRun(chains[source], flatCurves[source].closed, corners, near, ranges)) {
            reason = "a curve of the result is cut where it meets no edge";
            return eNotImplementedYet;
          }
          const OdModelerEdge& curve = curves.edges[source];
          if (curve.elliptical) {
            // An elliptical arc may run over its ellipse's start.
            const bool forward = ranges[0].first < ranges[0].second;
            loop.push_back(curvePart(curve, ranges.front().first, ranges.back().second, forward));
          } else {
            for (const std::pair<double, double>& range : ranges)
              loop.push_back(curvePart(curve, range.first, range.second, range.first < range.second));
          }
          step += k - 1;
          continue;
        }
        OdModelerEdge edge;
        edge.start = frame.placed(edges[i].start);
        edge.end = frame.placed(edges[(i + 1) % edges.size()].start);
        if (edges[i].arc) {
          edge.elliptical = true;
          edge.center = frame.placed(edges[i].center);
          edge.normal = edges[i].sweep > 0.0 ? normal : -normal;
          edge.majorAxis = edge.start - edge.center;
          edge.closed = edges.size() == 1;
        }
        loop.push_back(edge);
      }
      faces.back().push_back(loop);
    }
  }
  std::string sat;
  if (!odModelerPlanarFacesSat(faces, normal, sat)) {
    reason = "the result has an edge of no length";
    return eGeneralModelingFailure;
  }
  return replaceRecords(sat, reason) ? eOk : eGeneralModelingFailure;
}

OdResult OdAcisModelerGeometry::meshArea(double& area) const
{
  area = 0.0;
  std::vector<std::vector<OdGePoint3d>> meshes;
  if (!faceMeshes(m_brep, 2.0, meshes)) return eNotImplementedYet;
  for (const std::vector<OdGePoint3d>& mesh : meshes)
    for (size_t i = 0; i + 2 < mesh.size(); i += 3)
      area += 0.5 * (mesh[i + 1] - mesh[i]).crossProduct(mesh[i + 2] - mesh[i]).length();
  return eOk;
}

void OdAcisModelerGeometry::clearBody()
{
  m_file.clear();
  m_brep.attachModel(&m_file);
  m_renderer.reset(new OdBrepRendererImpl);
  m_renderer->setBrep(&m_brep);
}

OdResult OdAcisModelerGeometry::solidBoolean(int operation, const OdAcisModelerGeometry& other,
                                             std::vector<OdPolyPolygon>& result, std::string& reason) const
{
  std::vector<OdPolyPolygon> a, b;
  double toleranceA = 0.0, toleranceB = 0.0;
  if (!solidBoundary(m_file, m_brep, a, toleranceA, reason) || !solidBoundary(other.m_file, other.m_brep, b, toleranceB, reason))
    return eNotImplementedYet;
  if (!odPolyhedralBoolean(operation, a, b, std::max(toleranceA, toleranceB), result, reason)) return eGeneralModelingFailure;
  // Pieces of no volume (solids that only touch) are nothing.
  const double size = std::min(std::fabs(odPolyhedralVolume(a)), std::fabs(odPolyhedralVolume(b)));
  if (std::fabs(odPolyhedralVolume(result)) <= 1e-9 * size) result.clear();
  return eOk;
}

OdResult OdAcisModelerGeometry::replaceBySolid(const std::vector<OdPolyPolygon>& boundary, std::string& reason)
{
  if (boundary.empty()) {
    clearBody();
    return eOk;
  }
  double tolerance = 0.0;
  for (const OdPolyPolygon& polygon : boundary)
    for (const OdGePoint3d& p : polygon.points) tolerance = std::max(tolerance, p.asVector().length());
  tolerance = 1e-9 * (1.0 + tolerance);
  std::string sat;
  if (!odPolyhedralSolidSat(boundary, tolerance, sat, reason)) return eGeneralModelingFailure;
  return replaceRecords(sat, reason) ? eOk : eGeneralModelingFailure;
}

namespace
{
// The placement of the file's body when it keeps shapes (orthogonal, uniformly scaled), with
// its scale; false for another.
bool shapeKeepingPlacement(const ACIS::File& file, OdGeMatrix3d& placement, double& scale)
{
  placement = odAcisBodyPlacement(file);
  const OdGeVector3d x = placement.getCsXAxis(), y = placement.getCsYAxis(), z = placement.getCsZAxis();
  scale = x.length();
  return scale > 0.0 && std::fabs(y.length() - scale) <= 1e-12 * scale && std::fabs(z.length() - scale) <= 1e-12 * scale &&
         std::fabs(x.dotProduct(y)) <= 1e-12 * scale * scale && std::fabs(x.dotProduct(z)) <= 1e-12 * scale * scale &&
         std::fabs(y.dotProduct(z)) <= 1e-12 * scale * scale;
}

// The faces of the file.
std::vector<const ACIS::Entity*> facesOf(const ACIS::File& file)
{
  std::vector<const ACIS::Entity*> faces;
  for (size_t i = 0; i < file.entityCount(); ++i) {
    const ACIS::Entity* face = file.entityAt(std::int64_t(i));
    if (face && face->kind == ACIS::RecordKind::kFace) faces.push_back(face);
  }
  return faces;
}

// The ball a solid of one whole sphere face is, placed where the body is (a placement that keeps
// shapes); false for another solid.
bool ballOf(const ACIS::File& file, OdGePoint3d& centre, double& radius)
{
  const std::vector<const ACIS::Entity*> faces = facesOf(file);
  ACIS::SurfaceGeometry sphere;
  if (faces.size() != 1 || faces[0]->ref[kFaceLoopSlot] || faces[0]->reversed ||
      !file.surfaceGeometry(faces[0]->ref[kFaceSurfaceSlot], sphere) || sphere.kind != ACIS::SurfaceGeometry::kSphere ||
      !(sphere.radius > 0.0))
    return false;
  OdGeMatrix3d placement;
  double scale = 0.0;
  if (!shapeKeepingPlacement(file, placement, scale)) return false;
  centre = OdGePoint3d(sphere.origin[0], sphere.origin[1], sphere.origin[2]).transformBy(placement);
  radius = sphere.radius * scale;
  return true;
}

// The round frustum (a cylinder, a cone) a solid is: one face on a cylinder or cone between two
// whole circles about its axis, or a circle and the apex, and a plane across the axis at each
// circle. The centres of its ends and their radii (0 at an apex), placed where the body is (a
// placement that keeps shapes); false for another solid.
bool frustumOf(const ACIS::File& file, OdGePoint3d& base, OdGePoint3d& top, double radii[2])
{
  const std::vector<const ACIS::Entity*> faces = facesOf(file);
  if (faces.size() < 2 || faces.size() > 3) return false;
  const ACIS::Entity* side = nullptr;
  ACIS::SurfaceGeometry surfaces[3], cone;
  for (size_t i = 0; i < faces.size(); ++i) {
    if (!file.surfaceGeometry(faces[i]->ref[kFaceSurfaceSlot], surfaces[i])) return false;
    if (surfaces[i].kind == ACIS::SurfaceGeometry::kPlane) continue;
    if (side) return false;
    side = faces[i];
    cone = surfaces[i];
  }
  std::vector<double> heights;
  if (!side || (cone.kind != ACIS::SurfaceGeometry::kCylinder && cone.kind != ACIS::SurfaceGeometry::kCone) ||
      !(cone.cosine > 0.0) || std::fabs(cone.ratio - 1.0) > 1e-9 || cone.reversed != side->reversed ||
      !coneHeights(file, side, cone, heights))
    return false;
  const OdGeVector3d origin = vectorOf(cone.origin), axis = vectorOf(cone.normal).normal();
  const double size = 1.0 + origin.length() + std::fabs(heights[0]) + std::fabs(heights[1]);
  const double baseRadius = vectorOf(cone.uAxis).length(), slope = cone.sine / cone.cosine;
  // Each plane lies across the axis at an end that is a circle, and each such end has one.
  int circles = 0, ends = 0;
  for (int k = 0; k < 2; ++k) {
    radii[k] = baseRadius + heights[size_t(k)] * slope;
    if (radii[k] <= 1e-9 * size) radii[k] = 0.0;
    else circles |= 1 << k;
  }
  for (size_t i = 0; i < faces.size(); ++i) {
    const ACIS::SurfaceGeometry& plane = surfaces[i];
    if (plane.kind != ACIS::SurfaceGeometry::kPlane) continue;
    if (!vectorOf(plane.normal).isParallelTo(axis, OdGeTolerance{1e-9, 1e-9})) return false;
    const double h = (vectorOf(plane.origin) - origin).dotProduct(axis);
    if (std::fabs(h - heights[0]) <= 1e-9 * size) ends |= 1;
    else if (std::fabs(h - heights[1]) <= 1e-9 * size) ends |= 2;
    else return false;
  }
  OdGeMatrix3d placement;
  double scale = 0.0;
  if (circles == 0 || ends != circles || int(faces.size()) != 1 + (circles == 3 ? 2 : 1) ||
      !shapeKeepingPlacement(file, placement, scale))
    return false;
  base = OdGePoint3d::kOrigin + (origin + axis * heights[0]);
  top = OdGePoint3d::kOrigin + (origin + axis * heights[1]);
  base.transformBy(placement);
  top.transformBy(placement);
  radii[0] *= scale;
  radii[1] *= scale;
  return true;
}

// The point of the triangle nearest to p.
OdGePoint3d nearestOnTriangle(const OdGePoint3d& p, const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c)
{
  const OdGeVector3d ab = b - a, ac = c - a, ap = p - a;
  const double d1 = ab.dotProduct(ap), d2 = ac.dotProduct(ap);
  if (d1 <= 0.0 && d2 <= 0.0) return a;
  const OdGeVector3d bp = p - b;
  const double d3 = ab.dotProduct(bp), d4 = ac.dotProduct(bp);
  if (d3 >= 0.0 && d4 <= d3) return b;
  const double vc = d1 * d4 - d3 * d2;
  if (vc <= 0.0 && d1 >= 0.0 && d3 <= 0.0) return a + ab * (d1 / (d1 - d3));
  const OdGeVector3d cp = p - c;
  const double d5 = ab.dotProduct(cp), d6 = ac.dotProduct(cp);
  if (d6 >= 0.0 && d5 <= d6) return c;
  const double vb = d5 * d2 - d1 * d6;
  if (vb <= 0.0 && d2 >= 0.0 && d6 <= 0.0) return a + ac * (d2 / (d2 - d6));
  const double va = d3 * d6 - d5 * d4;
  if (va <= 0.0 && (d4 - d3) >= 0.0 && (d5 - d6) >= 0.0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  const double denominator = 1.0 / (va + vb + vc);
  return a + ab * (vb * denominator) + ac * (vc * denominator);
}

// How a convex round solid and the solid the polygons bound (facing out) lie, from whether the
// polygons reach into the round one's inside (enters), all corners lie in it (within) and it
// holds a point inside the other (at): 1 apart (at most touching), 2 the round one within the
// other, 3 the other within it, 4 overlapping.
int roundAndPolyhedron(bool enters, bool within, const std::vector<OdPolyPolygon>& boundary, const OdGePoint3d& at)
{
  const bool inside = odPolyhedronEncloses(boundary, at);
  if (!inside && !enters) return 1;
  if (inside && !enters) return 2;
  // A solid of planes lies in a convex solid when its corners do.
  if (within) return 3;
  return 4;
}

// How a ball and the solid the polygons bound lie (as roundAndPolyhedron); 0 for no boundary.
int ballAndPolyhedron(const OdGePoint3d& centre, double radius, const std::vector<OdPolyPolygon>& boundary, double tolerance)
{
  double nearest = -1.0, farthest = 0.0;
  for (const OdPolyPolygon& polygon : boundary) {
    for (const OdGePoint3d& p : polygon.points) farthest = std::max(farthest, p.distanceTo(centre));
    for (size_t i = 1; i + 1 < polygon.points.size(); ++i) {
      const double d = nearestOnTriangle(centre, polygon.points[0], polygon.points[i], polygon.points[i + 1]).distanceTo(centre);
      if (nearest < 0.0 || d < nearest) nearest = d;
    }
  }
  if (nearest < 0.0) return 0;
  return roundAndPolyhedron(nearest < radius - tolerance, farthest <= radius + tolerance, boundary, centre);
}

// The least of the convex function over the segment, by ternary search.
double leastOnSegment(const std::function<double(const OdGePoint3d&)>& f, const OdGePoint3d& p, const OdGePoint3d& q)
{
  double low = 0.0, high = 1.0;
  for (int step = 0; step < 100; ++step) {
    const double a = low + (high - low) / 3.0, b = high - (high - low) / 3.0;
    if (f(p + (q - p) * a) <= f(p + (q - p) * b)) high = b;
    else low = a;
  }
  return std::min({f(p), f(q), f(p + (q - p) * (0.5 * (low + high)))});
}

// The least of the convex function over the convex polygon (its corners in order, in one plane):
// over its sides, and inside it by ternary searches across and along it.
double leastOnPolygon(const std::function<double(const OdGePoint3d&)>& f, const std::vector<OdGePoint3d>& polygon)
{
  const size_t n = polygon.size();
  double least = f(polygon[0]);
  for (size_t i = 0; i < n; ++i) least = std::min(least, leastOnSegment(f, polygon[i], polygon[(i + 1) % n]));
  OdGeVector3d normal;
  for (size_t i = 1; i + 1 < n; ++i) normal += (polygon[i] - polygon[0]).crossProduct(polygon[i + 1] - polygon[0]);
  size_t longest = 1;
  for (size_t i = 1; i < n; ++i)
    if (polygon[i].distanceTo(polygon[0]) > polygon[longest].distanceTo(polygon[0])) longest = i;
  const OdGeVector3d u = polygon[longest] - polygon[0];
  if (n < 3 || normal.length() <= 1e-12 * u.lengthSqrd()) return least;
  const OdGeVector3d across = normal.normal().crossProduct(u.normal());
  // Across the polygon at x along u: the chord between its sides.
  double lowX = 0.0, highX = 0.0;
  for (const OdGePoint3d& p : polygon) {
    const double x = (p - polygon[0]).dotProduct(u.normal());
    lowX = std::min(lowX, x);
    highX = std::max(highX, x);
  }
  const auto chordLeast = [&](double x) {
    double lowY = 0.0, highY = 0.0;
    bool any = false;
    for (size_t i = 0; i < n; ++i) {
      const OdGePoint3d& a = polygon[i];
      const OdGePoint3d& b = polygon[(i + 1) % n];
      const double xa = (a - polygon[0]).dotProduct(u.normal()), xb = (b - polygon[0]).dotProduct(u.normal());
      if ((xa - x) * (xb - x) > 0.0 || xa == xb) continue;
      const OdGePoint3d at = a + (b - a) * ((x - xa) / (xb - xa));
      const double y = (at - polygon[0]).dotProduct(across);
      lowY = any ? std::min(lowY, y) : y;
      highY = any ? std::max(highY, y) : y;
      any = true;
    }
    if (!any) return least;
    const OdGePoint3d foot = polygon[0] + u.normal() * x;
    return leastOnSegment(f, foot + across * lowY, foot + across * highY);
  };
  double low = lowX, high = highX;
  for (int step = 0; step < 100; ++step) {
    const double a = low + (high - low) / 3.0, b = high - (high - low) / 3.0;
    if (chordLeast(a) <= chordLeast(b)) high = b;
    else low = a;
  }
  return std::min(least, chordLeast(0.5 * (low + high)));
}

// How a round frustum (the centres of its ends, their radii: a cylinder when they are equal, a
// cone when one is 0) and the solid the polygons bound lie (as roundAndPolyhedron); 0 for no
// boundary. A polygon reaches into the frustum when its part between the end planes (kept in by
// the tolerance) comes nearer to the axis than the radius there: for a cylinder the distance
// across the axis, else the least of the (convex) distance beyond the frustum's side.
int frustumAndPolyhedron(const OdGePoint3d& base, const OdGePoint3d& top, const double radii[2],
                         const std::vector<OdPolyPolygon>& boundary, double tolerance)
{
  const OdGeVector3d axis = (top - base).normal();
  const double height = base.distanceTo(top), slope = (radii[1] - radii[0]) / height;
  const bool cylinder = std::fabs(radii[1] - radii[0]) <= tolerance;
  const OdGeVector3d e1 = axis.perpVector().normal(), e2 = axis.crossProduct(e1);
  const auto beyond = [&](const OdGePoint3d& p) {
    const OdGeVector3d r = p - base;
    const double along = r.dotProduct(axis);
    return (r - axis * along).length() - (radii[0] + slope * along);
  };
  bool enters = false, within = true, any = false;
  for (const OdPolyPolygon& polygon : boundary) {
    for (const OdGePoint3d& p : polygon.points) {
      const double along = (p - base).dotProduct(axis);
      within = within && along >= -tolerance && along <= height + tolerance && beyond(p) <= tolerance;
    }
    for (size_t i = 1; i + 1 < polygon.points.size() && !enters; ++i) {
      any = true;
      // The triangle cut to the slab between the end planes.
      const std::vector<OdGePoint3d> piece = odPolygonBetweenPlanes({polygon.points[0], polygon.points[i], polygon.points[i + 1]},
                                                                    base, axis, tolerance, height - tolerance);
      if (piece.empty()) continue;
      if (cylinder) {
        std::vector<OdGePoint2d> flat;
        for (const OdGePoint3d& p : piece) flat.emplace_back((p - base).dotProduct(e1), (p - base).dotProduct(e2));
        enters = odDistanceToConvexPolygon(flat) < radii[0] - tolerance;
      } else {
        enters = leastOnPolygon(beyond, piece) < -tolerance;
      }
    }
  }
  if (!any) return 0;
  // A point well inside: on the axis a third of the way from the wider end.
  const double t = radii[0] >= radii[1] ? 1.0 / 3.0 : 2.0 / 3.0;
  return roundAndPolyhedron(enters, within, boundary, base + (top - base) * t);
}
}  // namespace

int OdAcisModelerGeometry::shapeRelation(const OdAcisModelerGeometry& other) const
{
  // Balls and round frusta, cylinders and cones (the round solids) against balls or solids of
  // planes.
  struct Round
  {
    int kind = 0;  // 1 a ball, 2 a frustum
    OdGePoint3d centre, top;
    double radius = 0.0, radii[2] = {0.0, 0.0};
  } round[2];
  const OdAcisModelerGeometry* bodies[2] = {this, &other};
  for (int i = 0; i < 2; ++i) {
    if (ballOf(bodies[i]->m_file, round[i].centre, round[i].radius)) round[i].kind = 1;
    else if (frustumOf(bodies[i]->m_file, round[i].centre, round[i].top, round[i].radii)) round[i].kind = 2;
  }
  if (!round[0].kind && !round[1].kind) return 0;
  if (round[0].kind && round[1].kind) {
    if (round[0].kind != 1 || round[1].kind != 1) return 0;
    const double tolerance = 1e-9 * (1.0 + round[0].radius + OdGeVector3d(round[0].centre.asVector()).length());
    const double between = round[0].centre.distanceTo(round[1].centre);
    if (between >= round[0].radius + round[1].radius - tolerance) return 1;
    if (between + round[0].radius <= round[1].radius + tolerance) return 2;
    if (between + round[1].radius <= round[0].radius + tolerance) return 3;
    return 4;
  }
  const int k = round[0].kind ? 0 : 1;
  const Round& shape = round[k];
  const double size = shape.radius + shape.radii[0] + shape.radii[1] + OdGeVector3d(shape.centre.asVector()).length() +
                      OdGeVector3d(shape.top.asVector()).length();
  const double tolerance = 1e-9 * (1.0 + size);
  std::vector<OdPolyPolygon> boundary;
  double planarTolerance = 0.0;
  std::string reason;
  if (!solidBoundary(bodies[1 - k]->m_file, bodies[1 - k]->m_brep, boundary, planarTolerance, reason)) return 0;
  const double within = std::max(tolerance, planarTolerance);
  const int relation = shape.kind == 1 ? ballAndPolyhedron(shape.centre, shape.radius, boundary, within)
                                       : frustumAndPolyhedron(shape.centre, shape.top, shape.radii, boundary, within);
  // Said of the round solid; turned round when it is the other.
  if (k == 1 && (relation == 2 || relation == 3)) return 5 - relation;
  return relation;
}

bool OdAcisModelerGeometry::copyBody(const OdAcisModelerGeometry& other, std::string& reason)
{
  std::string sat;
  return other.writeAcis(kSat, sat, reason) && replaceRecords(sat, reason);
}

OdResult OdAcisModelerGeometry::checkInterference(const OdModelerGeometry* other, bool makeCommon, bool& interfere,
                                                  OdModelerGeometryPtr& common, std::string& reason) const
{
  interfere = false;
  const OdAcisModelerGeometry* with = dynamic_cast<const OdAcisModelerGeometry*>(other);
  if (!with) {
    reason = "no other body";
    return eInvalidInput;
  }
  if (isEmpty() || with->isEmpty() || bodyKind() != 2 || with->bodyKind() != 2) {
    reason = "interference is found between solids only";
    return eNotImplementedYet;
  }
  // A ball against a ball, a ball or a round frustum against a solid of planes: decided
  // exactly; the common volume is made when one lies within the other (a copy of it), else not
  // (3). Other solids go on to the boxes.
  const int relation = shapeRelation(*with);
  if (relation == 1) return eOk;
  if (relation >= 2) {
    interfere = true;
    if (!makeCommon) return eOk;
    if (relation == 4) {
      reason = "the common volume of a curved solid is not made";
      return eNotImplementedYet;
    }
    OdSmartPtr<OdAcisModelerGeometry> made = OdRxObjectImpl<OdAcisModelerGeometry>::createObject();
    if (!made->copyBody(relation == 2 ? *this : *with, reason)) return eNotImplementedYet;
    common = made;
    return eOk;
  }
  // Solids whose boxes are apart share nothing, whatever their faces: each box is its mesh's,
  // grown by what the mesh may lie inside its faces. Its points are on the faces; a triangle
  // across 1.5 grid steps of angle a on a circle of radius r (at most half the box's diagonal
  // d) sags r a^2 / 8 inside it, with a the larger of the 15 degrees of the normals and the
  // third of a quarter circle a spline face is cut in (31.5 degrees): 0.0425 d, grown to 0.05 d.
  OdGeExtents3d boxes[2];
  const OdAcisModelerGeometry* bodies[2] = {this, with};
  for (int i = 0; i < 2; ++i) {
    std::vector<std::vector<OdGePoint3d>> meshes;
    if (!faceMeshes(bodies[i]->m_brep, 15.0, meshes)) continue;
    for (const std::vector<OdGePoint3d>& mesh : meshes)
      for (const OdGePoint3d& p : mesh) boxes[i].addPoint(p);
    if (!boxes[i].isValidExtents()) continue;
    const double by = 0.05 * boxes[i].maxPoint().distanceTo(boxes[i].minPoint()) + 1e-9;
    const OdGeVector3d grow(by, by, by);
    boxes[i].set(boxes[i].minPoint() - grow, boxes[i].maxPoint() + grow);
  }
  if (boxes[0].isValidExtents() && boxes[1].isValidExtents() && boxes[0].isDisjoint(boxes[1])) return eOk;
  std::vector<OdPolyPolygon> result;
  const OdResult code = solidBoolean(1, *with, result, reason);
  if (code != eOk) return code;
  interfere = !result.empty();
  if (!interfere || !makeCommon) return eOk;
  OdSmartPtr<OdAcisModelerGeometry> made = OdRxObjectImpl<OdAcisModelerGeometry>::createObject();
  const OdResult built = made->replaceBySolid(result, reason);
  if (built != eOk) return built;
  common = made;
  return eOk;
}

namespace
{
// The integrals over the solid bounded by the triangles (facing out, three corners each),
// about their first corner, summed over the tetrahedra from it to each triangle.
void meshIntegrals(const std::vector<OdGePoint3d>& triangles, SolidIntegrals& sum, OdGePoint3d& r)
{
  r = triangles[0];
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    for (size_t j = i; j < i + 3; ++j) sum.box.addPoint(triangles[j]);
    const OdGeVector3d p[3] = {triangles[i] - r, triangles[i + 1] - r, triangles[i + 2] - r};
    const double v = p[0].dotProduct(p[1].crossProduct(p[2])) / 6.0;
    sum.volume += v;
    sum.area += 0.5 * (p[1] - p[0]).crossProduct(p[2] - p[0]).length();
    for (unsigned a = 0; a < 3; ++a) {
      const double sumA = p[0][a] + p[1][a] + p[2][a];
      sum.first[a] += v * sumA / 4.0;
      for (unsigned b = 0; b < 3; ++b) {
        const double sumB = p[0][b] + p[1][b] + p[2][b];
        sum.second[a][b] += v / 20.0 * (p[0][a] * p[0][b] + p[1][a] * p[1][b] + p[2][a] * p[2][b] + sumA * sumB);
      }
    }
  }
}

// The exact integrals of the solid, when exactIntegrals takes its faces; those over curved
// faces are kept only while they agree with a coarse mesh's (volume within 2 %), as a guard
// against a face taken the wrong way. The mesh's normals are 5 degrees apart: its triangles,
// across at most 1.5 grid steps, then keep above 99 % of the volume (sin(a) / a per closed
// direction); 15 degrees would lose up to 5 %.
bool checkedExactIntegrals(const ACIS::File& file, const OdBrBrep& brep, SolidIntegrals& sum, OdGePoint3d& r0)
{
  sum = SolidIntegrals();
  if (!exactIntegrals(file, sum, r0) || !(std::fabs(sum.volume) > 0.0)) return false;
  if (!sum.curved) return true;
  std::vector<std::vector<OdGePoint3d>> meshes;
  if (!faceMeshes(brep, 5.0, meshes)) return false;
  std::vector<OdGePoint3d> triangles;
  for (const std::vector<OdGePoint3d>& mesh : meshes) triangles.insert(triangles.end(), mesh.begin(), mesh.end());
  if (triangles.empty()) return false;
  SolidIntegrals coarse;
  OdGePoint3d r;
  meshIntegrals(triangles, coarse, r);
  return std::fabs(std::fabs(coarse.volume) - std::fabs(sum.volume)) <= 0.02 * std::fabs(sum.volume);
}
}  // namespace

OdResult OdAcisModelerGeometry::getMassProp(MassProperties& properties) const
{
  properties = MassProperties();
  if (bodyKind() != 2) return eNotImplementedYet;
  // Exactly over the faces (planes bounded by lines and arcs, whole spheres and tori, cylinders
  // and cones between circles), else over triangles of the boundary: a fan over each loop of a
  // body of planes and lines, else the mesher's mesh of its faces (neighbouring normals
  // at most two degrees apart: on analytic faces the figures come within about 0.05 % of the
  // shape's; spline faces are cut at their knots and the grid mode's steps), placed where the
  // body is.
  SolidIntegrals sum;
  OdGePoint3d r;
  if (!checkedExactIntegrals(m_file, m_brep, sum, r)) {
    sum = SolidIntegrals();
    std::vector<OdGePoint3d> triangles;
    std::vector<PlanarFace> faces;
    std::string reason;
    if (planarFaces(m_file, false, faces, reason)) {
      for (const PlanarFace& face : faces)
        for (const std::vector<FaceEdge>& loop : face.loops)
          for (size_t i = 1; i + 1 < loop.size(); ++i)
            triangles.insert(triangles.end(), {loop[0].start, loop[i].start, loop[i + 1].start});
    } else {
      std::vector<std::vector<OdGePoint3d>> meshes;
      if (!faceMeshes(m_brep, 2.0, meshes)) return eNotImplementedYet;
      for (const std::vector<OdGePoint3d>& mesh : meshes) triangles.insert(triangles.end(), mesh.begin(), mesh.end());
    }
    if (triangles.empty()) return eNotImplementedYet;
    meshIntegrals(triangles, sum, r);
  }
  double volume = sum.volume, first[3], second[3][3];
  for (unsigned a = 0; a < 3; ++a) {
    first[a] = sum.first[a];
    for (unsigned b = 0; b < 3; ++b) second[a][b] = sum.second[a][b];
  }
  // Loops that run inwards (a mirrored body) give the same integrals negated.
  if (volume < 0.0) {
    volume = -volume;
    for (unsigned a = 0; a < 3; ++a) {
      first[a] = -first[a];
      for (unsigned b = 0; b < 3; ++b) second[a][b] = -second[a][b];
    }
  }
  if (!(volume > 0.0)) return eDegenerateGeometry;
  properties.volume = volume;
  const OdGeVector3d offset(first[0] / volume, first[1] / volume, first[2] / volume);
  properties.centroid = r + offset;
  // The second moments about the drawing's origin and about the centroid.
  double world[3][3], central[3][3];
  for (unsigned a = 0; a < 3; ++a)
    for (unsigned b = 0; b < 3; ++b) {
      world[a][b] = second[a][b] + r[a] * first[b] + r[b] * first[a] + r[a] * r[b] * volume;
      central[a][b] = second[a][b] - offset[a] * offset[b] * volume;
    }
  for (unsigned a = 0; a < 3; ++a) {
    properties.momentsOfInertia[a] = world[(a + 1) % 3][(a + 1) % 3] + world[(a + 2) % 3][(a + 2) % 3];
    properties.productsOfInertia[a] = world[a][(a + 1) % 3];
    properties.radiiOfGyration[a] = std::sqrt(properties.momentsOfInertia[a] / volume);
  }
  double inertia[3][3];
  const double trace = central[0][0] + central[1][1] + central[2][2];
  for (unsigned a = 0; a < 3; ++a)
    for (unsigned b = 0; b < 3; ++b) inertia[a][b] = (a == b ? trace : 0.0) - central[a][b];
  symmetricEigen(inertia, properties.principalMoments, properties.principalAxes);
  properties.minPoint = sum.box.minPoint();
  properties.maxPoint = sum.box.maxPoint();
  return eOk;
}

OdResult OdAcisModelerGeometry::getArea(double& area) const
{
  area = 0.0;
  for (size_t i = 0; i < m_file.entityCount(); ++i) {
    const ACIS::Entity* face = m_file.entityAt(std::int64_t(i));
    if (!face || face->kind != ACIS::RecordKind::kFace) continue;
    ACIS::SurfaceGeometry plane;
    if (!m_file.surfaceGeometry(face->ref[kFaceSurfaceSlot], plane) || plane.kind != ACIS::SurfaceGeometry::kPlane) {
      // Curved faces exactly where their shapes are taken, else over their mesh.
      SolidIntegrals sum;
      OdGePoint3d r0;
      if (!exactIntegrals(m_file, sum, r0)) return meshArea(area);
      area = sum.area;
      return eOk;
    }
    const OdGeVector3d normal = vectorOf(plane.normal);
    double twice = 0.0;
    const bool walked = eachFaceRun(m_file, face, [&](const EdgeRun& run, bool reversed) {
      const double swept = sweptArea2(run, normal);
      twice += reversed ? -swept : swept;
    });
    if (!walked) return eNotImplementedYet;
    area += 0.5 * std::fabs(twice);
  }
  const double scale = bodyScale(m_file);
  area *= scale * scale;
  return eOk;
}

OdResult OdAcisModelerGeometry::getAreaProp(const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis,
                                            AreaProperties& properties) const
{
  properties = AreaProperties();
  std::vector<PlanarFace> faces;
  std::string reason;
  if (bodyKind() != 3) return eNotImplementedYet;
  if (!planarFaces(m_file, true, faces, reason)) {
    if (xAxis.isZeroLength() || yAxis.isZeroLength() || !xAxis.isPerpendicularTo(yAxis)) return eInvalidInput;
    const OdGeVector3d axes[2] = {xAxis.normal(), yAxis.normal()};
    OdPlanarMoments total;
    bool bad = false;
    if (!regionMoments(m_file, origin, axes, total, properties.minPoint, properties.maxPoint, bad))
      return bad ? eInvalidInput : eNotImplementedYet;
    return finishAreaProp(total, properties);
  }
  if (xAxis.isZeroLength() || yAxis.isZeroLength() || !xAxis.isPerpendicularTo(yAxis) ||
      !xAxis.crossProduct(yAxis).isParallelTo(faces[0].normal))
    return eInvalidInput;
  PlaneFrame frame;
  frame.origin = origin;
  frame.u = xAxis.normal();
  frame.v = yAxis.normal();
  frame.normal = frame.u.crossProduct(frame.v);
  double size = OdGeVector3d(origin.x, origin.y, origin.z).length();
  for (const PlanarFace& face : faces)
    for (const std::vector<FaceEdge>& loop : face.loops)
      for (const FaceEdge& edge : loop) size = std::max(size, edge.start.distanceTo(origin) + edge.start.distanceTo(edge.center));
  std::vector<OdPlanarFace> flat;
  if (!flatFaces(faces, frame, 1e-9 * (1.0 + size), flat)) return eInvalidInput;
  OdPlanarMoments total;
  bool first = true;
  for (const OdPlanarFace& face : flat) {
    OdPlanarMoments each;
    for (const OdPlanarLoop& loop : face) {
      odPlanarLoopMoments(loop, each);
      // The extents: the corners, and where an arc passes its circle's quarter points.
      for (const OdPlanarEdge& edge : loop) {
        std::vector<OdGePoint2d> points(1, edge.start);
        if (edge.arc) {
          const double r = edge.start.distanceTo(edge.center);
          const double a0 = std::atan2(edge.start.y - edge.center.y, edge.start.x - edge.center.x);
          for (int k = 0; k < 4; ++k) {
            const double quarter = k * 1.5707963267948966;
            double along = edge.sweep > 0.0 ? quarter - a0 : a0 - quarter;
            along = std::fmod(along, 2.0 * 3.14159265358979323846);
            if (along < 0.0) along += 2.0 * 3.14159265358979323846;
            if (along <= std::fabs(edge.sweep))
              points.push_back(OdGePoint2d(edge.center.x + r * std::cos(quarter), edge.center.y + r * std::sin(quarter)));
          }
        }
        for (const OdGePoint2d& p : points) {
          if (first) properties.minPoint = properties.maxPoint = p;
          first = false;
          properties.minPoint.set(std::min(properties.minPoint.x, p.x), std::min(properties.minPoint.y, p.y));
          properties.maxPoint.set(std::max(properties.maxPoint.x, p.x), std::max(properties.maxPoint.y, p.y));
        }
      }
    }
    addFaceMoments(each, total);
  }
  return finishAreaProp(total, properties);
}

OdResult OdAcisModelerGeometry::finishAreaProp(const OdPlanarMoments& total, AreaProperties& properties) const
{
  if (!(total.area > 0.0)) return eDegenerateGeometry;
  const OdResult measured = getPerimeter(properties.perimeter);
  if (measured != eOk) return measured;
  properties.area = total.area;
  properties.centroid.set(total.x / total.area, total.y / total.area);
  properties.momentsOfInertia[0] = total.yy;
  properties.momentsOfInertia[1] = total.xx;
  properties.productOfInertia = total.xy;
  for (int k = 0; k < 2; ++k) properties.radiiOfGyration[k] = std::sqrt(properties.momentsOfInertia[k] / total.area);
  // About the centroid: the moments about axes through it, and their principal directions.
  const OdGePoint2d& c = properties.centroid;
  double inertia[3][3] = {{total.yy - total.area * c.y * c.y, -(total.xy - total.area * c.x * c.y), 0.0},
                          {-(total.xy - total.area * c.x * c.y), total.xx - total.area * c.x * c.x, 0.0},
                          {0.0, 0.0, 0.0}};
  double values[3];
  OdGeVector3d axes[3];
  symmetricEigen(inertia, values, axes);
  // The smallest of the three is the zero of the plane's normal.
  int k = 0;
  for (int i = 0; i < 3 && k < 2; ++i) {
    if (std::fabs(axes[i].z) > 0.5) continue;
    properties.principalMoments[k] = values[i];
    properties.principalAxes[k] = OdGeVector2d(axes[i].x, axes[i].y).normal();
    ++k;
  }
  return eOk;
}

OdResult OdAcisModelerGeometry::separateBody(OdArray<OdModelerGeometryPtr>& parts)
{
  std::vector<std::unique_ptr<ACIS::File>> lumps;
  if (!m_file.splitLumps(lumps)) return eGeneralModelingFailure;
  OdArray<OdModelerGeometryPtr> made;
  for (const std::unique_ptr<ACIS::File>& lump : lumps) {
    std::string bytes, reason;
    OdSmartPtr<OdAcisModelerGeometry> body = OdRxObjectImpl<OdAcisModelerGeometry>::createObject();
    if (!lump->write(bytes) || !body->read(bytes, reason)) return eGeneralModelingFailure;
    made.append(OdModelerGeometryPtr(body.get()));
  }
  for (const OdModelerGeometryPtr& body : made) parts.append(body);
  return eOk;
}

template <class Build>
OdResult OdAcisModelerGeometry::replaceByPrimitive(Build build)
{
  ACIS::File made;
  std::string sat, reason;
  if (!build(made) || !made.write(sat)) return eGeneralModelingFailure;
  return replaceRecords(sat, reason) ? eOk : eGeneralModelingFailure;
}

OdResult OdAcisModelerGeometry::createBox(double xLength, double yLength, double zLength)
{
  return replaceByPrimitive([&](ACIS::File& file) { return file.buildBox(xLength, yLength, zLength); });
}

OdResult OdAcisModelerGeometry::createExtrudedSheet(const OdDbEntity* profile, const OdGeVector3d& sweep)
{
  std::string sat, reason;
  const OdResult made = odModelerExtrudedSheetSat(profile, sweep, sat);
  if (made != eOk) return made;
  return replaceRecords(sat, reason) ? eOk : eGeneralModelingFailure;
}

OdResult OdAcisModelerGeometry::checkSweepProfile(OdDbEntity* profile, OdInt32& planarity, OdGePoint3d& point,
                                                  OdGeVector3d& normal, bool& closed, double& approxArcLength, bool) const
{
  return odModelerSweepProfileCheck(profile, planarity, point, normal, closed, approxArcLength);
}

OdResult OdAcisModelerGeometry::checkSweepPath(OdDbEntity* path, bool) const { return odModelerSweepPathCheck(path); }

OdResult OdAcisModelerGeometry::createSphere(double radius)
{
  return replaceByPrimitive([&](ACIS::File& file) { return file.buildSphere(radius); });
}

OdResult OdAcisModelerGeometry::createWedge(double xLength, double yLength, double zLength)
{
  return replaceByPrimitive([&](ACIS::File& file) { return file.buildWedge(xLength, yLength, zLength); });
}

OdResult OdAcisModelerGeometry::createTorus(double majorRadius, double minorRadius)
{
  return replaceByPrimitive([&](ACIS::File& file) { return file.buildTorus(majorRadius, minorRadius); });
}

OdResult OdAcisModelerGeometry::createFrustum(double height, double xRadius, double yRadius, double topXRadius)
{
  return replaceByPrimitive([&](ACIS::File& file) { return file.buildFrustum(height, xRadius, yRadius, topXRadius); });
}

// Per-face and per-edge attributes. Each edit reads the File again with the attributes
// appended, so the traversal root and the renderer start on the new records.

void OdAcisModelerGeometry::restartOnEditedRecords()
{
  m_brep.attachModel(&m_file);
  m_renderer.reset(new OdBrepRendererImpl);
  m_renderer->setBrep(&m_brep);
}

OdResult OdAcisModelerGeometry::setSubentColor(int type, OdInt64 number, OdUInt32 colorWord, OdUInt16 colorIndex)
{
  if ((type != 1 && type != 2) || number < 1) return eInvalidInput;
  const ACIS::Entity* found = m_file.entityBySubNumber(type, number);
  if (!found) return eInvalidInput;
  // The edges of a face's loops after the first, by record position (the edit keeps positions:
  // attributes are appended after the records read).
  std::vector<std::int64_t> laterEdges;
  bool hasLoop = false;
  if (type == 1) {
    size_t steps = 0;
    const ACIS::Entity* loop = found->ref[ACIS::kFaceLoop];
    hasLoop = loop != nullptr;
    for (loop = loop ? loop->ref[ACIS::kLoopNext] : nullptr; loop && steps <= m_file.entityCount();
         loop = loop->ref[ACIS::kLoopNext], ++steps) {
      const ACIS::Entity* first = m_file.loopFirstCoedge(loop);
      for (const ACIS::Entity* c = first; c && steps <= m_file.entityCount(); c = c->ref[ACIS::kCoedgeNext], ++steps) {
        const ACIS::Entity* edge = c->ref[ACIS::kCoedgeEdge];
        if (edge && edge->kind == ACIS::RecordKind::kEdge) laterEdges.push_back(edge->number);
        if (c->ref[ACIS::kCoedgeNext] == first) break;
      }
    }
  }
  const int kinds = 1 | 2;
  bool done = m_file.setColour(found, colorWord, colorIndex, kinds, false);
  std::sort(laterEdges.begin(), laterEdges.end());
  laterEdges.erase(std::unique(laterEdges.begin(), laterEdges.end()), laterEdges.end());
  for (size_t i = 0; done && i < laterEdges.size(); ++i)
    done = m_file.setColour(m_file.entityAt(laterEdges[i]), colorWord, colorIndex, kinds, false);
  restartOnEditedRecords();
  if (!done) return eGeneralModelingFailure;
  return type == 1 && !hasLoop ? eInvalidInput : eOk;
}

OdResult OdAcisModelerGeometry::getSubentColor(int type, OdInt64 number, bool& isColorWord, OdUInt32& colorWord,
                                               OdUInt16& colorIndex) const
{
  if ((type != 1 && type != 2) || number < 1) return eInvalidInput;
  const ACIS::Entity* found = m_file.entityBySubNumber(type, number);
  if (!found) return eInvalidInput;
  std::vector<double> values;
  const ACIS::Entity* attribute = m_file.findAttribute(found, "truecolor-adesk-attrib");
  if (attribute && m_file.recordNumbers(attribute, values) && !values.empty()) {
    isColorWord = true;
    colorWord = std::uint32_t(std::int32_t(values[0]));
    return eOk;
  }
  values.clear();
  attribute = m_file.findAttribute(found, "color-adesk-attrib");
  if (attribute && m_file.recordNumbers(attribute, values) && !values.empty() && values[0] >= 0.0 && values[0] <= 256.0) {
    isColorWord = false;
    colorIndex = OdUInt16(values[0]);
    return eOk;
  }
  return eNotApplicable;
}

OdResult OdAcisModelerGeometry::setSubentMaterial(int type, OdInt64 number, OdUInt64 materialHandle)
{
  if (type != 1 || number < 1 || !m_file.entityBySubNumber(1, number)) return eInvalidInput;
  const bool done = m_file.setFaceMaterial(1, number, std::uint32_t(materialHandle), std::uint32_t(materialHandle >> 32));
  restartOnEditedRecords();
  return done ? eOk : eDeletedEntry;
}

OdResult OdAcisModelerGeometry::getSubentMaterial(int type, OdInt64 number, OdUInt64& materialHandle) const
{
  if (number < 1 || (type >= 1 && type <= 3 && !m_file.entityBySubNumber(type, number))) return eInvalidInput;
  if (type != 1) return eDeletedEntry;
  std::vector<double> values;
  const ACIS::Entity* attribute = m_file.findAttribute(m_file.entityBySubNumber(1, number), "material-adesk-attrib");
  if (!attribute || !m_file.recordNumbers(attribute, values) || values.size() < 2) return eDeletedEntry;
  materialHandle = OdUInt64(std::uint32_t(std::int32_t(values[0]))) | OdUInt64(std::uint32_t(std::int32_t(values[1]))) << 32;
  return eOk;
}

OdResult OdAcisModelerGeometry::setSubentMaterialMapper(int type, OdInt64 number, const double matrix[16],
                                                        OdUInt8 projection, OdUInt8 tiling, OdUInt8 autoTransform)
{
  if (type != 1 || number < 1 || !m_file.entityBySubNumber(1, number)) return eInvalidInput;
  const bool done = m_file.setFaceMaterialMapper(1, number, matrix, projection, tiling, autoTransform);
  restartOnEditedRecords();
  return done ? eOk : eDeletedEntry;
}

OdResult OdAcisModelerGeometry::getSubentMaterialMapper(int type, OdInt64 number, double matrix[16], OdUInt8& projection,
                                                        OdUInt8& tiling, OdUInt8& autoTransform) const
{
  if (number < 1 || (type >= 1 && type <= 3 && !m_file.entityBySubNumber(type, number))) return eInvalidInput;
  if (type != 1) return eDeletedEntry;
  std::vector<double> values;
  const ACIS::Entity* attribute =
      m_file.findAttribute(m_file.entityBySubNumber(1, number), "materialmapper-adesk-attrib");
  if (!attribute || !m_file.recordNumbers(attribute, values) || values.size() < 19) return eDeletedEntry;
  projection = OdUInt8(std::int32_t(values[0]));
  tiling = OdUInt8(std::int32_t(values[1]));
  autoTransform = OdUInt8(std::int32_t(values[2]));
  std::copy(values.begin() + 3, values.begin() + 19, matrix);
  return eOk;
}
