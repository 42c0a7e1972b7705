// OdAcisModelerGeometry: reading and writing through the ACIS model.
#include "modeler/geometry/OdAcisModelerGeometry.h"
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <utility>
#include <vector>
#include "modeler/acis/AcisCurveGeometry.h"
#include "modeler/acis/AcisSurfaceGeometry.h"
#include "modeler/brep/render/OdBrepRendererImpl.h"
#include "modeler/geometry/OdAcisBodyTransform.h"
#include "runtime/OdError.h"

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

int OdAcisModelerGeometry::edges(OdArray<OdModelerEdge>& out) const
{
  BodyTransform transform;
  const ACIS::Entity* body = m_file.firstBody();
  if (body && body->ref[2] && body->ref[2]->kind == ACIS::RecordKind::kTransform) {
    const std::vector<double> v = numbersOf(m_file, *body->ref[2]);
    if (v.size() >= 13) {
      for (int k = 0; k < 3; ++k) transform.axes[k] = vectorAt(v, size_t(3 * k));
      transform.translation = vectorAt(v, 9);
      transform.scale = v[12];
    }
  }
  int skipped = 0;
  for (size_t i = 0; i < m_file.entityCount(); ++i) {
    const ACIS::Entity* edge = m_file.entityAt(std::int64_t(i));
    if (!edge || edge->kind != ACIS::RecordKind::kEdge) continue;
    double a[3], b[3];
    const ACIS::Entity* curve = edge->ref[3];
    if (!ACIS::File::vertexPosition(edge->ref[0], a) || !ACIS::File::vertexPosition(edge->ref[1], b) || !curve) {
      ++skipped;
      continue;
    }
    OdModelerEdge wire;
    wire.start = transform.point(a);
    wire.end = transform.point(b);
    if (curve->kind == ACIS::RecordKind::kEllipse) {
      const std::vector<double> v = numbersOf(m_file, *curve);
      if (v.size() < 10) {
        ++skipped;
        continue;
      }
      wire.elliptical = true;
      wire.center = transform.point(v.data());
      wire.normal = transform.vector(vectorAt(v, 3));
      wire.majorAxis = transform.vector(vectorAt(v, 6));
      wire.radiusRatio = v[9];
      wire.closed = edge->ref[0] == edge->ref[1];
      // A reversed edge runs against its curve: drawn from its end to its start.
      if (edge->reversed) std::swap(wire.start, wire.end);
      if (wire.normal.isZeroLength() || wire.majorAxis.isZeroLength()) {
        ++skipped;
        continue;
      }
    } else if (curve->kind != ACIS::RecordKind::kStraight) {
      ++skipped;
      continue;
    }
    out.append(wire);
  }
  return skipped;
}

bool OdAcisModelerGeometry::draw(OdGiCommonDraw* context, unsigned mode) const
{
  try {
    // Every draw keeps the face meshes it makes: later draws (other views, other passes)
    // replay them until the body changes.
    m_renderer->enableCaching();
    return m_renderer->draw(context, mode);
  } catch (const OdError&) {
    return false;
  }
}

OdResult OdAcisModelerGeometry::transformBy(const OdGeMatrix3d& matrix, std::string& reason)
{
  std::string sat, before;
  if (!odAcisTransformedSat(m_file, matrix, sat, reason)) return eGeneralModelingFailure;
  if (!m_file.write(before)) {
    reason = m_file.lastError();
    return eGeneralModelingFailure;
  }
  const bool moved = m_file.read(sat.data(), sat.size(), nullptr, true);
  if (!moved) {
    reason = "the transformed body does not read: " + m_file.lastError();
    m_file.read(before.data(), before.size(), nullptr, true);  // the records read before, again
  }
  // The traversal root and the renderer's cache belong to the records read before.
  m_brep.attachModel(&m_file);
  m_renderer.reset(new OdBrepRendererImpl);
  m_renderer->setBrep(&m_brep);
  return moved ? eOk : eGeneralModelingFailure;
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
struct EdgeRun
{
  ACIS::CurveGeometry curve;
  OdGeVector3d start, end;
  double t0 = 0.0, t1 = 0.0;
};

bool edgeRun(const ACIS::File& file, const ACIS::Entity* edge, EdgeRun& run)
{
  double a[3], b[3];
  if (!edge || !ACIS::File::vertexPosition(edge->ref[kEdgeStartSlot], a) || !ACIS::File::vertexPosition(edge->ref[kEdgeEndSlot], b) ||
      !file.curveGeometry(edge->ref[kEdgeCurveSlot], run.curve) || !run.curve.evaluable())
    return false;
  run.start = vectorOf(a);
  run.end = vectorOf(b);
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

// Twice the signed area the run sweeps about the origin, along the normal: the integral of
// (P x P') . n.
double sweptArea2(const EdgeRun& run, const OdGeVector3d& normal)
{
  if (run.curve.kind != ACIS::CurveGeometry::kEllipticalArc) return run.start.crossProduct(run.end).dotProduct(normal);
  OdGeVector3d c, a, b;
  ellipseAxes(run.curve, c, a, b);
  const OdGeVector3d chord = a * (std::cos(run.t1) - std::cos(run.t0)) + b * (std::sin(run.t1) - std::sin(run.t0));
  return (c.crossProduct(chord) + a.crossProduct(b) * (run.t1 - run.t0)).dotProduct(normal);
}

double runLength(const EdgeRun& run)
{
  if (run.curve.kind != ACIS::CurveGeometry::kEllipticalArc) return (run.end - run.start).length();
  OdGeVector3d c, a, b;
  ellipseAxes(run.curve, c, a, b);
  // Gauss-Legendre, five points on each of 64 pieces: exact for circles, within 1e-12 of the
  // length for the ellipses of drawings.
  static const double nodes[5] = {0.0, 0.5384693101056831, -0.5384693101056831, 0.9061798459386640, -0.9061798459386640};
  static const double weights[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665, 0.2369268850561891,
                                    0.2369268850561891};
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

// The scale of the body's transform (1 without one).
double bodyScale(const ACIS::File& file) { return odAcisBodyPlacement(file).getCsXAxis().length(); }
}  // namespace

OdResult OdAcisModelerGeometry::getArea(double& area) const
{
  area = 0.0;
  for (size_t i = 0; i < m_file.entityCount(); ++i) {
    const ACIS::Entity* face = m_file.entityAt(std::int64_t(i));
    if (!face || face->kind != ACIS::RecordKind::kFace) continue;
    ACIS::SurfaceGeometry plane;
    if (!m_file.surfaceGeometry(face->ref[kFaceSurfaceSlot], plane) || plane.kind != ACIS::SurfaceGeometry::kPlane)
      return eNotImplementedYet;
    const OdGeVector3d normal = vectorOf(plane.normal);
    double twice = 0.0;
    size_t loops = 0;
    for (const ACIS::Entity* loop = face->ref[kFaceLoopSlot]; loop && loops <= m_file.entityCount();
         loop = loop->ref[kLoopNextSlot], ++loops) {
      const ACIS::Entity* first = m_file.loopFirstCoedge(loop);
      size_t steps = 0;
      for (const ACIS::Entity* coedge = first; coedge && steps <= m_file.entityCount(); ++steps) {
        EdgeRun run;
        if (!edgeRun(m_file, coedge->ref[kCoedgeEdgeSlot], run)) return eNotImplementedYet;
        const double swept = sweptArea2(run, normal);
        twice += coedge->reversed ? -swept : swept;
        coedge = coedge->ref[kCoedgeNextSlot];
        if (coedge == first) break;
      }
    }
    area += 0.5 * std::fabs(twice);
  }
  const double scale = bodyScale(m_file);
  area *= scale * scale;
  return eOk;
}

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

OdResult OdAcisModelerGeometry::explodeFaces(std::vector<OdModelerFacePart>& parts, std::string& reason) const
{
  for (size_t i = 0; i < m_file.entityCount(); ++i) {
    const ACIS::Entity* face = m_file.entityAt(std::int64_t(i));
    if (!face || face->kind != ACIS::RecordKind::kFace) continue;
    std::unique_ptr<ACIS::File> copy = m_file.extractFace(face);
    OdModelerFacePart part;
    if (!copy || !copy->write(part.data)) {
      reason = copy ? copy->lastError() : m_file.lastError();
      return eGeneralModelingFailure;
    }
    // The copy keeps no transform of the body: the body's goes on it (its own is the identity).
    if (const ACIS::Entity* body = m_file.firstBody())
      if (body->ref[2]) {
        std::string moved;
        if (!odAcisTransformedSat(*copy, odAcisBodyPlacement(m_file), moved, reason)) return eGeneralModelingFailure;
        part.data.swap(moved);
        if (!copy->read(part.data.data(), part.data.size(), nullptr, true)) {
          reason = copy->lastError();
          return eGeneralModelingFailure;
        }
      }
    part.binary = copy->isBinary();
    part.kind = copy->classifyModel();
    ACIS::SurfaceGeometry surface;
    part.round = m_file.surfaceGeometry(face->ref[kFaceSurfaceSlot], surface) &&
                 (surface.kind == ACIS::SurfaceGeometry::kSphere || surface.kind == ACIS::SurfaceGeometry::kTorus);
    parts.push_back(std::move(part));
  }
  return eOk;
}
